/*
 * Builds a cross table of sums of a value, or counts of records, by row keys and column keys, with
 * optional sub-totals and a grand total. It then turns the table into an item model or a printed
 * report. CrossTab::build reads the source once into leaf cells, derives the row and column lines
 * from the keys seen, and adds each cell into every line whose keys begin its own. For print, one
 * layout measures all tables together and splits their columns into blocks that fit the page
 * width. Each block is then flattened into records whose fields the group header and the detail
 * band read by name.
 */
#include "report/CrossTab.h"

#include "report/ReportEngine.h"

#include <QStandardItemModel>
#include <cmath>
#include <algorithm>
#include <map>

namespace tornaly::report {

namespace {

bool isNumber(const QVariant& v)
{
    // Only these types compare as numbers; anything else, strings of digits included, compares as
    // text.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

int compareKey(const QVariant& a, const QVariant& b)
{
    // Null or invalid keys sort before all others and equal each other. Two numbers compare by
    // value, so 2 comes before 10, whereas as text "10" would come first.
    const bool an = a.isNull() || !a.isValid(), bn = b.isNull() || !b.isValid();
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    if (isNumber(a) && isNumber(b)) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    return QString::compare(a.toString(), b.toString());
}

struct KeyLess {
    // Compares key by key; when one list begins the other, the shorter sorts first.
    bool operator()(const QVector<QVariant>& a, const QVector<QVariant>& b) const
    {
        for (int i = 0; i < std::min(a.size(), b.size()); ++i)
            if (const int c = compareKey(a[i], b[i]))
                return c < 0;
        return a.size() < b.size();
    }
};

QString keyText(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return {};
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
        const double d = v.toDouble();
        // Whole doubles below 1e15 in size print without decimals, so 3.0 and an int 3 both give
        // "3" and fall into the same cell.
        if (d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
    }
    return v.toString();
}

// Detail lines in key order, each followed by the sub-totals its group ends
// with, and the grand total last.
QList<CrossTab::Line> linesOf(const std::map<QVector<QVariant>, int, KeyLess>& leaves, int levels, bool subTotals)
{
    // Example: with two levels, sub-totals on and keys (A,x), (A,y), (B,x), the lines are (A,x),
    // (A,y), (A), (B,x), (B) and the grand total. common counts the leading keys a line shares
    // with the next one. A sub-total is added for each depth above common and below the leaf.
    QList<CrossTab::Line> out;
    const QVector<QVector<QVariant>> keys = [&] {
        QVector<QVector<QVariant>> k;
        for (const auto& [key, _] : leaves)
            k << key;
        return k;
    }();
    for (int i = 0; i < keys.size(); ++i) {
        out.append({keys[i], levels});
        int common = 0;
        if (i + 1 < keys.size())
            while (common < levels && compareKey(keys[i][common], keys[i + 1][common]) == 0)
                ++common;
        if (subTotals)
            for (int d = levels - 1; d > common; --d)
                out.append({keys[i].mid(0, d), d});
    }
    // A table with no key levels gets no total line here; build gives it one itself.
    if (levels > 0)
        out.append({{}, 0});
    return out;
}

// Whether line `b` repeats the key of line `a` on `level`: both hold the
// same keys up to it and `b` is not the sub-total of that key.
bool repeatsAbove(const CrossTab::Line& a, const CrossTab::Line& b, int level, int levels)
{
    // A line no deeper than level has no key there. A sub-total closing this level shows its key
    // with the sub-total text. Neither counts as a repeat.
    if (a.depth <= level || b.depth <= level || (b.depth == level + 1 && b.depth < levels))
        return false;
    for (int i = 0; i <= level; ++i)
        if (compareKey(a.keys[i], b.keys[i]) != 0)
            return false;
    return true;
}

} // namespace

QString CrossTab::keyOf(const QVector<QVariant>& keys, int depth)
{
    QStringList parts;
    for (int i = 0; i < depth; ++i)
        parts << keyText(keys[i]);
    // The depth leads the text, so lines of different depth never share a key. For example, the
    // grand total gives "0\x1f" while a one-level line with an empty key gives "1\x1f". The
    // separator keeps "AB","C" apart from "A","BC".
    return QString::number(depth) + QLatin1Char('\x1f') + parts.join(QLatin1Char('\x1f'));
}

CrossTab CrossTab::build(const CrossTabSpec& spec, ReportSource& source)
{
    CrossTab t;
    t.m_spec = spec;
    const int nr = int(spec.rowFields.size()), nc = int(spec.colFields.size());
    // Leaf cells first, keyed by their texts; the lines come from the keys seen.
    std::map<QVector<QVariant>, int, KeyLess> rowLeaves, colLeaves;
    struct Cell {
        QVector<QVariant> r, c;
        double sum = 0;
        int count = 0;
    };
    // Cells are keyed by their row and column key texts joined with 0x1e, so keys that print alike
    // share one cell.
    QHash<QString, Cell> cells;
    source.open();
    Record rec;
    while (source.next(rec)) {
        QVector<QVariant> r, c;
        for (const QString& f : spec.rowFields)
            r << rec.value(f);
        for (const QString& f : spec.colFields)
            c << rec.value(f);
        rowLeaves.emplace(r, 0);
        colLeaves.emplace(c, 0);
        Cell& cell = cells[keyOf(r, nr) + QLatin1Char('\x1e') + keyOf(c, nc)];
        // The first record of a cell supplies its key values for the totals below.
        if (cell.count == 0) {
            cell.r = r;
            cell.c = c;
        }
        // Without a value field each record adds 1, so the table counts records.
        cell.sum += spec.valueField.isEmpty() ? 1.0 : rec.value(spec.valueField).toDouble();
        ++cell.count;
    }
    // The number of distinct row and column key pairs seen.
    t.m_leafCount = int(cells.size());
    t.m_rows = linesOf(rowLeaves, nr, spec.subTotals);
    t.m_cols = linesOf(colLeaves, nc, spec.subTotals);
    // Without row keys (or column keys) the table has the one total line.
    if (nr == 0)
        t.m_rows = {Line{{}, 0}};
    if (nc == 0)
        t.m_cols = {Line{{}, 0}};
    // The indexes map each line's keyOf text to its position. m_sum and m_count are stored row by
    // row, width columns each.
    for (int i = 0; i < t.m_rows.size(); ++i)
        t.m_rowIndex.insert(keyOf(t.m_rows[i].keys, t.m_rows[i].depth), i);
    for (int i = 0; i < t.m_cols.size(); ++i)
        t.m_colIndex.insert(keyOf(t.m_cols[i].keys, t.m_cols[i].depth), i);
    const qint64 width = t.m_cols.size();
    // Each leaf adds to every line whose keys are a prefix of its own.
    for (const Cell& cell : std::as_const(cells)) {
        // Depth runs from the leaf down to 0, the grand total, and prefixes without a line (such
        // as sub-totals when they are off) are skipped. For example, with one row level and one
        // column level, cell (A, x) adds to (A, x), (A, total), (total, x) and (total, total).
        for (int dr = nr; dr >= 0; --dr) {
            const int ri = t.m_rowIndex.value(keyOf(cell.r, dr), -1);
            if (ri < 0)
                continue;
            for (int dc = nc; dc >= 0; --dc) {
                const int ci = t.m_colIndex.value(keyOf(cell.c, dc), -1);
                if (ci < 0)
                    continue;
                t.m_sum[ri * width + ci] += cell.sum;
                t.m_count[ri * width + ci] += cell.count;
            }
        }
    }
    return t;
}

// A position nothing was added to reads as 0. filled tells a real zero apart from an empty cell.
double CrossTab::value(int row, int col) const { return m_sum.value(qint64(row) * m_cols.size() + col, 0.0); }

bool CrossTab::filled(int row, int col) const { return m_count.value(qint64(row) * m_cols.size() + col, 0) > 0; }

QString CrossTab::text(int row, int col) const
{
    return filled(row, col) ? FormatValue(value(row, col), m_spec.format) : QString();
}

QString CrossTab::heading(const Line& l, int level, bool row) const
{
    const int levels = row ? rowLevels() : colLevels();
    const auto& fn = row ? m_spec.rowText : m_spec.colText;
    if (l.depth == 0)
        return level == 0 ? m_spec.grandTotalText : QString();
    if (level < l.depth) {
        const QString t = fn ? fn(level, l.keys[level]) : keyText(l.keys[level]);
        // On the last key of a sub-total line the sub-total text follows the key. For line (A) of
        // a two-level table, level 0 gives "A" plus subTotalText and level 1 stays blank.
        return l.depth < levels && level == l.depth - 1 ? t + QLatin1Char(' ') + m_spec.subTotalText : t;
    }
    return {};
}

QString CrossTab::rowHeading(int row, int level) const { return heading(m_rows[row], level, true); }

QString CrossTab::colHeading(int col, int level) const { return heading(m_cols[col], level, false); }

// The keys are taken as strings and matched through keyOf's texts, so "3" finds a line whose key
// is the double 3.0. The number of keys sets the depth, and an empty list finds the grand total
// line.
int CrossTab::findRow(const QStringList& keys) const
{
    QVector<QVariant> k;
    for (const QString& s : keys)
        k << s;
    return m_rowIndex.value(keyOf(k, int(k.size())), -1);
}

int CrossTab::findCol(const QStringList& keys) const
{
    QVector<QVariant> k;
    for (const QString& s : keys)
        k << s;
    return m_colIndex.value(keyOf(k, int(k.size())), -1);
}

QStandardItemModel* CrossTabModel(const CrossTab& tab, QObject* parent)
{
    const int nr = tab.rowLevels();
    // One column per row level holds the headings, then one column per table column follows. The
    // model gets parent and takes the items set into it.
    auto* m = new QStandardItemModel(int(tab.rows().size()), nr + int(tab.cols().size()), parent);
    for (int l = 0; l < nr; ++l)
        m->setHeaderData(l, Qt::Horizontal, tab.spec().rowCaptions.value(l, tab.spec().rowFields.value(l)));
    for (int c = 0; c < tab.cols().size(); ++c) {
        QStringList parts;
        // At least one level is read, so a table without column keys still heads its single column
        // with the grand total text.
        for (int l = 0; l < std::max(1, tab.colLevels()); ++l)
            if (const QString h = tab.colHeading(c, l); !h.isEmpty())
                parts << h;
        m->setHeaderData(nr + c, Qt::Horizontal, parts.join(QStringLiteral(" / ")));
    }
    for (int r = 0; r < tab.rows().size(); ++r) {
        const bool total = tab.rows()[r].depth < nr;
        for (int l = 0; l < nr; ++l) {
            auto* it = new QStandardItem(tab.rowHeading(r, l));
            it->setEditable(false);
            if (total) {
                QFont f = it->font();
                f.setBold(true);
                it->setFont(f);
            }
            m->setItem(r, l, it);
        }
        for (int c = 0; c < tab.cols().size(); ++c) {
            auto* it = new QStandardItem(tab.text(r, c));
            it->setEditable(false);
            // UserRole holds the number itself, or an invalid value for an empty cell.
            it->setData(tab.filled(r, c) ? QVariant(tab.value(r, c)) : QVariant(), Qt::UserRole);
            it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Cells on a total line or in a total column print bold.
            if (total || tab.cols()[c].depth < tab.colLevels()) {
                QFont f = it->font();
                f.setBold(true);
                it->setFont(f);
            }
            m->setItem(r, nr + c, it);
        }
    }
    return m;
}

namespace {

// Where a cross table's parts stand on the paper.
struct CrossTabLayout {
    double width = 0;
    int rowLevels = 1, colLevels = 1;
    ReportFont bold;
    QVector<double> headW; // per row level: its heading's width
    QVector<double> headX; // per row level: where its heading starts
    double headTotal = 0;  // the row headings together
    double cellW = 0;
    double baslikW = 0;    // the widest column heading on one line
    int perBlock = 1;      // the columns printed beside the row headings
};

// Cells and row headings grow to their widest amount and word (bold
// where totals print bold), so that nothing is cut at its frame; a
// column heading wider than its cell ("Genel Toplam") takes two lines.
void measureCrossTabs(const CrossTabPrint& print, const QList<CrossTab>& tabs, CrossTabLayout& l)
{
    // A text's width is measured in the bold font, plus 2 mm.
    const auto sigar = [](const QString& t, const ReportFont& f) { return TextWidthMm(t, f) + 2.0; };
    const auto enUzunKelime = [&](const QString& t) {
        double w = 0;
        for (const QString& k : t.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            w = std::max(w, sigar(k, l.bold));
        return w;
    };
    l.headW = QVector<double>(l.rowLevels, print.rowHeadingMm);
    l.cellW = print.cellMm;
    for (const CrossTab& t : tabs) {
        for (int k = 0; k < t.rowLevels(); ++k) {
            l.headW[k] = std::max(l.headW[k], sigar(t.spec().rowCaptions.value(k), l.bold));
            for (int r = 0; r < t.rows().size(); ++r)
                l.headW[k] = std::max(l.headW[k], sigar(t.rowHeading(r, k), l.bold));
        }
        for (int c = 0; c < t.cols().size(); ++c) {
            for (int k = 0; k < t.colLevels(); ++k) {
                // A cell is at least as wide as the longest word of any column heading, so a
                // heading wraps only between words. baslikW keeps the widest whole heading, which
                // later decides whether wrapping is needed.
                l.cellW = std::max(l.cellW, enUzunKelime(t.colHeading(c, k)));
                l.baslikW = std::max(l.baslikW, sigar(t.colHeading(c, k), l.bold));
            }
            for (int r = 0; r < t.rows().size(); ++r)
                if (t.filled(r, c))
                    l.cellW = std::max(l.cellW, sigar(t.text(r, c), l.bold));
        }
    }
}

CrossTabLayout crossTabLayout(const CrossTabPrint& print, const QList<CrossTab>& tabs, double width)
{
    CrossTabLayout l;
    l.width = width;
    for (const CrossTab& t : tabs) {
        // Levels start at 1, so the layout keeps one heading column and one heading line even for
        // tables without keys.
        l.rowLevels = std::max(l.rowLevels, t.rowLevels());
        l.colLevels = std::max(l.colLevels, t.colLevels());
    }
    l.bold.bold = true;
    measureCrossTabs(print, tabs, l);
    // At least one column beside the row headings fits across the page.
    for (double& h : l.headW) {
        // Each heading is capped at the half width shared among the levels, unless rowHeadingMm is
        // larger. For example, 277 mm with two levels allows at most 69.25 mm each.
        h = std::min(h, std::max(print.rowHeadingMm, (width / 2) / l.rowLevels));
        l.headTotal += h;
    }
    l.cellW = std::min(l.cellW, width - l.headTotal);
    l.headX = QVector<double>(l.rowLevels + 1, 0);
    for (int i = 0; i < l.rowLevels; ++i)
        l.headX[i + 1] = l.headX[i] + l.headW[i];
    // Columns per block: with width 190, headings 60 and cells 25 mm, five columns fit beside the
    // headings. At least one is always placed.
    l.perBlock = std::max(1, int((width - l.headTotal) / l.cellW));
    return l;
}

// Line r of one block of columns: its group, its row headings, the block's
// column headings and its cells.
QVector<QVariant> crossTabRecord(const CrossTab& t, int r, const QString& group, const QString& cap, int first,
                                 int count, int rowLevels, int colLevels, int perBlock)
{
    QVector<QVariant> rec;
    // The field order here must match the list built in crossTabRecords; changing one needs the
    // same change in the other.
    rec << group << cap << count << (t.rows()[r].depth < t.rowLevels());
    // A key repeated from the line above is left blank, so groups read as merged cells.
    for (int l = 0; l < rowLevels; ++l) {
        const bool repeated = r > 0 && repeatsAbove(t.rows()[r - 1], t.rows()[r], l, t.rowLevels());
        rec << (repeated ? QString() : t.rowHeading(r, l)) << t.spec().rowCaptions.value(l);
    }
    for (int l = 0; l < colLevels; ++l)
        for (int s = 0; s < perBlock; ++s) {
            const int c = first + s;
            // A column heading prints at a block's first slot and wherever it does not repeat the
            // column before; slots past count stay blank.
            const bool shown = s < count
                && (s == 0 || !repeatsAbove(t.cols()[c - 1], t.cols()[c], l, t.colLevels()));
            rec << (shown ? t.colHeading(c, l) : QString());
        }
    for (int s = 0; s < perBlock; ++s) {
        const int c = first + s;
        const bool in = s < count && t.filled(r, c);
        rec << (in ? QVariant(t.value(r, c)) : QVariant())
            << (s < count && (t.rows()[r].depth < t.rowLevels() || t.cols()[c].depth < t.colLevels()));
    }
    return rec;
}

// One record per printed line; each block of columns is a group whose
// header carries that block's column headings.
SourcePtr crossTabRecords(const QList<CrossTab>& tabs, int rowLevels, int colLevels, int perBlock)
{
    QStringList fields{QStringLiteral("GRP"), QStringLiteral("CAP"), QStringLiteral("NCOL"), QStringLiteral("TOTAL")};
    for (int l = 0; l < rowLevels; ++l)
        fields << QStringLiteral("R%1").arg(l) << QStringLiteral("RC%1").arg(l);
    for (int l = 0; l < colLevels; ++l)
        for (int s = 0; s < perBlock; ++s)
            fields << QStringLiteral("H%1_%2").arg(l).arg(s);
    for (int s = 0; s < perBlock; ++s)
        fields << QStringLiteral("V%1").arg(s) << QStringLiteral("VT%1").arg(s);
    QVector<QVector<QVariant>> rows;
    for (int ti = 0; ti < tabs.size(); ++ti) {
        const CrossTab& t = tabs[ti];
        const int ncols = int(t.cols().size());
        // Blocks round up, so 12 columns at 5 per block give 3 blocks of 5, 5 and 2.
        const int blocks = std::max(1, (ncols + perBlock - 1) / perBlock);
        for (int b = 0; b < blocks; ++b) {
            const int first = b * perBlock, count = std::min(perBlock, ncols - first);
            QString cap = t.spec().caption;
            // Blocks after the first carry their number, e.g. "(2/3)".
            if (b > 0)
                cap += QStringLiteral(" (%1/%2)").arg(b + 1).arg(blocks);
            for (int r = 0; r < t.rows().size(); ++r)
                rows << crossTabRecord(t, r, QStringLiteral("%1.%2").arg(ti).arg(b), cap, first, count, rowLevels,
                                       colLevels, perBlock);
        }
    }
    return RecordsSource(fields, rows);
}

void addCrossTabTitle(Report& rep, const CrossTabPrint& print, double width)
{
    // The title band grows by 5 mm when a criteria line is printed.
    rep.titleBand.height = print.criteria.isEmpty() ? 14 : 19;
    rep.titleBand.add(Sized(Bold(Label(0, 0, width, 6, print.company)), 9));
    rep.titleBand.add(Named(Sized(Bold(Label(0, 6, width, 7, print.title, Qt::AlignCenter)), 12),
                            QStringLiteral("QRLabelBaslik")));
    if (!print.criteria.isEmpty())
        rep.titleBand.add(Named(Label(0, 13, width, 5, print.criteria, Qt::AlignCenter), QStringLiteral("QRLKriter")));
    rep.pageHeader.height = 5;
    rep.pageHeader.add(PrintDateEl(0, 0, width / 2, 5, QStringLiteral("Döküm Tarihi : {DATE}"), Qt::AlignLeft | Qt::AlignVCenter));
    rep.pageHeader.add(PageNo(width / 2, 0, width / 2, 5));
}

// Each block of columns under its caption and headings.
Group crossTabGroup(const QList<CrossTab>& tabs, const CrossTabLayout& l, double lineH)
{
    Group g;
    g.name = QStringLiteral("CrossTab");
    g.keyField = QStringLiteral("GRP");
    g.repeatHeader = true;
    double headLineH = lineH;
    // Heading lines grow only when some heading is wider than a cell. Each heading is then
    // measured wrapped at the cell width.
    if (l.baslikW > l.cellW)
        for (const CrossTab& t : tabs)
            for (int c = 0; c < t.cols().size(); ++c)
                for (int k = 0; k < t.colLevels(); ++k)
                    headLineH = std::max(headLineH, TextHeightMm(t.colHeading(c, k), l.bold, l.cellW));
    // 8 mm is left for the caption, then one heading line per column level; the row captions stand
    // on the last line.
    g.header = Band(BandKind::GroupHeader, QStringLiteral("CrossTabHeader"), 8 + headLineH * l.colLevels);
    g.header.add(Named(Sized(Bold(Field(0, 2, l.width, 5, QStringLiteral("CAP"))), 9), QStringLiteral("CrossTabCaption")));
    for (int k = 0; k < l.rowLevels; ++k) {
        Element e = Bold(
            Field(l.headX[k], 8 + headLineH * (l.colLevels - 1), l.headW[k], headLineH, QStringLiteral("RC%1").arg(k)));
        e.frame = true;
        g.header.add(e);
    }
    for (int k = 0; k < l.colLevels; ++k)
        for (int s = 0; s < l.perBlock; ++s) {
            Element e = Bold(Field(l.headTotal + s * l.cellW, 8 + headLineH * k, l.cellW, headLineH,
                                   QStringLiteral("H%1_%2").arg(k).arg(s), {}, Qt::AlignCenter));
            e.wordWrap = headLineH > lineH;
            e.frame = true;
            // Slots past the block's column count print nothing.
            e.printIf = [s](const RenderContext& c) { return s < c.value(QStringLiteral("NCOL")).toInt(); };
            g.header.add(e);
        }
    g.footer = Band(BandKind::GroupFooter, QStringLiteral("CrossTabFooter"), 4);
    return g;
}

// A line's row headings and cells, bold on total lines and columns.
void addCrossTabDetail(Report& rep, const CrossTabLayout& l, const QString& format, double lineH)
{
    rep.detail.height = lineH;
    for (int k = 0; k < l.rowLevels; ++k) {
        Element e = Field(l.headX[k], 0, l.headW[k], lineH, QStringLiteral("R%1").arg(k));
        e.frame = true;
        // Each heading and cell is added twice, plain and bold, and printIf lets only one of the
        // pair print per line. TOTAL decides for headings and VT for cells.
        e.font.bold = false;
        Element b = Bold(e);
        e.printIf = [](const RenderContext& c) { return !c.value(QStringLiteral("TOTAL")).toBool(); };
        b.printIf = [](const RenderContext& c) { return c.value(QStringLiteral("TOTAL")).toBool(); };
        rep.detail.add(e);
        rep.detail.add(b);
    }
    for (int s = 0; s < l.perBlock; ++s) {
        const QString vt = QStringLiteral("VT%1").arg(s);
        Element e = Named(Field(l.headTotal + s * l.cellW, 0, l.cellW, lineH, QStringLiteral("V%1").arg(s), format,
                                Qt::AlignRight | Qt::AlignVCenter),
                          QStringLiteral("V%1").arg(s));
        e.frame = true;
        Element b = Bold(e);
        e.printIf = [s, vt](const RenderContext& c) {
            return s < c.value(QStringLiteral("NCOL")).toInt() && !c.value(vt).toBool();
        };
        b.printIf = [s, vt](const RenderContext& c) {
            return s < c.value(QStringLiteral("NCOL")).toInt() && c.value(vt).toBool();
        };
        rep.detail.add(e);
        rep.detail.add(b);
    }
}

} // namespace

Report CrossTabReport(const CrossTabPrint& print, const QList<CrossTab>& tabs)
{
    Report rep;
    rep.title = print.title;
    rep.page.landscape = print.landscape;
    // The usable width is the page, landscape when asked, less its left and right margins.
    const double width = rep.page.pageSizeMm().width() - rep.page.marginsMm.left() - rep.page.marginsMm.right();
    const CrossTabLayout l = crossTabLayout(print, tabs, width);
    rep.source = crossTabRecords(tabs, l.rowLevels, l.colLevels, l.perBlock);
    addCrossTabTitle(rep, print, width);
    // The first table's format serves every table; with no tables a default format is used.
    const QString format = tabs.isEmpty() ? QStringLiteral("#,0;-#,0") : tabs.first().spec().format;
    const double lineH = 4.5;
    rep.groups << crossTabGroup(tabs, l, lineH);
    addCrossTabDetail(rep, l, format, lineH);
    return rep;
}

} // namespace tornaly::report
