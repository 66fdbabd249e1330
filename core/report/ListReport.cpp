/*
 * Builds a list-style Report from a fluent builder. The setters record page, heading and column
 * choices, the column calls append Column entries, and hidden(), display() and closingCaption()
 * change the column added last, so they must follow it. build() computes column places with
 * place() and fills the page header, column header, detail, group, page footer and summary bands
 * in turn. For every totals column it registers Aggregate entries under names made by
 * groupTotal(), pageTotal() and grandTotal(); the total elements look their values up by those
 * same names. build() is const and reads only the recorded state.
 */
#include "report/ListReport.h"
#include "money/MoneyFormat.h"
#include <algorithm>

namespace tornaly::report {

namespace {
// All these sizes are in millimetres. kRow is the height of a detail line and of every totals row.
constexpr double kRow = 4.6;      // detail line height, mm
constexpr double kPad = 1.0;      // gap between columns, mm
// This gap is added only between a right-aligned column and a left-aligned column that follows it,
// and it is scaled with the columns when they must be narrowed.
constexpr double kSagSolAyrac = 2.5; // more of it after a right-aligned column before a left-aligned one, mm
const Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
const Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
const Qt::Alignment kCentre = Qt::AlignHCenter | Qt::AlignVCenter;
} // namespace

ListReportBuilder::ListReportBuilder(const QString& title) : m_title(title) {}

// Computed and running-balance columns pass an empty field, because their values come from
// functions and not from a source field.
ListReportBuilder::Column ListReportBuilder::makeColumn(const QString& name, const QString& field,
                                                        const QString& caption, double width, const QString& format,
                                                        Qt::Alignment align)
{
    Column c;
    c.name = name;
    c.field = field;
    c.caption = caption;
    c.width = width;
    c.format = format;
    c.align = align;
    return c;
}

ListReportBuilder& ListReportBuilder::source(SourcePtr src)
{
    m_source = std::move(src);
    return *this;
}
ListReportBuilder& ListReportBuilder::landscape(bool on)
{
    m_landscape = on;
    return *this;
}
ListReportBuilder& ListReportBuilder::paper(QPageSize::PageSizeId id)
{
    m_paper = id;
    return *this;
}
ListReportBuilder& ListReportBuilder::margins(const QMarginsF& mm)
{
    m_margins = mm;
    return *this;
}
ListReportBuilder& ListReportBuilder::headerFooterDistance(double mm)
{
    m_headerFooterMm = mm;
    return *this;
}
ListReportBuilder& ListReportBuilder::company(const QString& n)
{
    m_company = n;
    return *this;
}
// Replaces any earlier list. Lines are trimmed and blank ones are dropped, so addHeading reserves
// space only for lines that print.
ListReportBuilder& ListReportBuilder::companyLines(const QStringList& lines)
{
    m_companyLines.clear();
    for (const QString& l : lines)
        if (!l.trimmed().isEmpty())
            m_companyLines << l.trimmed();
    return *this;
}
ListReportBuilder& ListReportBuilder::subtitle(const QString& t)
{
    m_subtitle = t;
    return *this;
}
ListReportBuilder& ListReportBuilder::printDateCaption(const QString& caption)
{
    m_printDateCaption = caption;
    return *this;
}
ListReportBuilder& ListReportBuilder::name(const QString& n)
{
    m_name = n;
    return *this;
}
ListReportBuilder& ListReportBuilder::fontSize(double pt)
{
    m_fontSize = pt;
    return *this;
}

// The field also serves as the column's name, which later names its elements and its aggregates.
ListReportBuilder& ListReportBuilder::text(const QString& field, const QString& caption, double w)
{
    m_columns.append(makeColumn(field, field, caption, w, {}, kLeft));
    return *this;
}
ListReportBuilder& ListReportBuilder::date(const QString& field, const QString& caption, double w)
{
    m_columns.append(makeColumn(field, field, caption, w, QStringLiteral("dd.MM.yyyy"), kLeft));
    return *this;
}
ListReportBuilder& ListReportBuilder::number(const QString& field, const QString& caption, double w,
                                             const QString& format)
{
    m_columns.append(makeColumn(field, field, caption, w, format, kRight));
    return *this;
}
// An empty format falls back to MoneyDisplayFormat(). Of the column kinds added here, only this
// one sets totals, so it decides which columns get group, page and grand sums.
ListReportBuilder& ListReportBuilder::money(const QString& field, const QString& caption, double w, bool totals,
                                            const QString& format)
{
    Column c = makeColumn(field, field, caption, w, format.isEmpty() ? MoneyDisplayFormat() : format, kRight);
    c.totals = totals;
    m_columns.append(c);
    return *this;
}
// VCenter is added to the caller's horizontal alignment. place() reads the AlignRight bit of that
// alignment to decide the wider gap.
ListReportBuilder& ListReportBuilder::computed(const QString& n, const QString& caption, double w,
                                               std::function<QVariant(const RenderContext&)> fn,
                                               const QString& format, Qt::Alignment align)
{
    Column c = makeColumn(n, {}, caption, w, format, align | Qt::AlignVCenter);
    c.fn = std::move(fn);
    m_columns.append(c);
    return *this;
}
// addDetail turns `delta` into a Sum aggregate named after the column, with `opening` as its start
// value. `resetGroup` restarts the sum, either by a group's name or by a field passed to
// groupBy().
ListReportBuilder& ListReportBuilder::runningBalance(const QString& n, const QString& caption, double w,
                                                     std::function<double(const RenderContext&)> delta,
                                                     std::function<double(const RenderContext&)> opening,
                                                     const QString& resetGroup,
                                                     std::function<QString(const QVariant&)> display)
{
    Column c = makeColumn(n, {}, caption, w, MoneyDisplayFormat(), kRight);
    c.delta = std::move(delta);
    c.opening = std::move(opening);
    c.resetGroup = resetGroup;
    c.display = std::move(display);
    m_columns.append(c);
    return *this;
}
// Acts on the last column added and does nothing when there is none. A hidden column takes no
// place and leaves no gap.
ListReportBuilder& ListReportBuilder::hidden(bool on)
{
    if (!m_columns.isEmpty())
        m_columns.last().hidden = on;
    return *this;
}
ListReportBuilder& ListReportBuilder::display(std::function<QString(const QVariant&)> fn)
{
    if (!m_columns.isEmpty())
        m_columns.last().display = std::move(fn);
    return *this;
}
ListReportBuilder& ListReportBuilder::closingCaption(const QString& caption)
{
    if (!m_columns.isEmpty())
        m_columns.last().closingCaption = caption;
    return *this;
}
// Groups are numbered in the order they are added. The first group becomes "Grup1", but its sums
// are named with index 0, for example "Tutar#G0".
ListReportBuilder& ListReportBuilder::groupBy(const QString& field, std::function<QString(const RenderContext&)> header,
                                              std::function<QString(const RenderContext&)> footer, bool newPage,
                                              bool repeatHeader)
{
    m_groups.append(GroupDef{field, std::move(header), std::move(footer), newPage, repeatHeader});
    return *this;
}
ListReportBuilder& ListReportBuilder::pageTotals(bool on)
{
    m_pageTotals = on;
    return *this;
}
ListReportBuilder& ListReportBuilder::carriedTotals(bool on)
{
    m_carried = on;
    return *this;
}
ListReportBuilder& ListReportBuilder::summary(const QString& caption)
{
    m_summary = caption;
    return *this;
}

// Sets the caption and switches on the count. A later summary() call changes the caption but
// leaves the count on.
ListReportBuilder& ListReportBuilder::summaryCount(const QString& caption)
{
    m_summary = caption;
    m_summaryCount = true;
    return *this;
}

// One name serves both the count aggregate and the element that prints it in the summary.
QString ListReportBuilder::lineCount()
{
    return QStringLiteral("SatirSayisi");
}
ListReportBuilder& ListReportBuilder::rowCondition(std::function<bool(const RenderContext&)> fn)
{
    m_rowCondition = std::move(fn);
    return *this;
}

// Example: groupTotal("Tutar", 1) gives "Tutar#G1", the sum of the second group. These names join
// the aggregates that addSums registers to the elements that totalsRow places.
QString ListReportBuilder::groupTotal(const QString& field, int group)
{
    return field + QStringLiteral("#G") + QString::number(group);
}
QString ListReportBuilder::pageTotal(const QString& field) { return field + QStringLiteral("#P"); }
QString ListReportBuilder::grandTotal(const QString& field) { return field + QStringLiteral("#R"); }

// Column places: hidden columns leave no gap.
struct ListReportBuilder::Layout {
    struct Placed {
        const Column* c;
        double x;
        double w;
    };
    QList<Placed> cols;
    double used = 0;        // the width the columns take
    // Stays at `used` when no column has totals.
    double firstTotalX = 0; // where the first column with totals starts
    double captionW = 0;    // a totals row's caption, left of it

    bool anyTotals() const
    {
        return std::any_of(cols.begin(), cols.end(), [](const Placed& p) { return p.c->totals; });
    }
    // The caption, if given, is right-aligned in the band from x 0 to captionW. Each totals column
    // gets a total element, and `agg` maps the column's field to the aggregate name it reads.
    void totalsRow(Band& b, double y, const QString& caption, std::function<QString(const QString&)> agg,
                   bool bold) const
    {
        if (!caption.isEmpty()) {
            Element cap = Label(0, y, captionW, kRow, caption, kRight);
            cap.font.bold = bold;
            b.add(Named(cap, QStringLiteral("Caption")));
        }
        for (const Placed& p : cols) {
            if (!p.c->totals)
                continue;
            Element e = TotalEl(p.x, y, p.w, kRow, agg(p.c->field), p.c->format);
            e.name = p.c->name;
            e.font.bold = bold;
            b.add(e);
        }
    }
    // Registers one aggregate per totals column for the given scope. It must use the same naming
    // function as the totalsRow call that prints them.
    void addSums(Report& r, AggScope scope, const QString& group, std::function<QString(const QString&)> name) const
    {
        for (const Placed& p : cols) {
            if (!p.c->totals)
                continue;
            Aggregate a;
            a.name = name(p.c->field);
            a.field = p.c->field;
            a.scope = scope;
            a.group = group;
            r.aggregates.append(a);
        }
    }
};

Report ListReportBuilder::build() const
{
    Report r;
    r.name = m_name;
    r.title = m_title;
    r.source = m_source;
    r.font.pointSize = m_fontSize;
    r.page.landscape = m_landscape;
    r.page.paperId = m_paper;
    r.page.sizeMm = QPageSize(m_paper).size(QPageSize::Millimeter);
    r.page.marginsMm = m_margins;
    r.page.headerMm = m_headerFooterMm;
    r.page.footerMm = m_headerFooterMm;
    // The printable width is the page width between the left and right margins.
    const double width = r.page.pageSizeMm().width() - r.page.marginsMm.left() - r.page.marginsMm.right();
    const Layout l = place(width);
    // Heading, over the width the columns take.
    const double span = l.used >= 100 ? l.used : width;
    addPageHeader(r, span);
    addColumnHeader(r, l, span);
    addDetail(r, l);
    addGroups(r, l);
    addPageFooter(r, l);
    // Grand sums are registered only when there is something to total. The page footer and the
    // summary print them.
    if (l.anyTotals())
        l.addSums(r, AggScope::Report, {}, grandTotal);
    addSummary(r, l);
    return r;
}

ListReportBuilder::Layout ListReportBuilder::place(double width) const
{
    // Columns wider together than the paper are narrowed alike, so that the
    // last one never runs past the margin.
    // A column read from its right edge (an amount, a number) followed by
    // one read from its left edge gets a wider gap: their headings and
    // values would otherwise read as one ("Toplam Kapanış").
    const auto sagdan = [](const Column* c) { return c && (c->align & Qt::AlignRight); };
    const auto ayrac = [&](const Column* once, const Column& c) {
        return sagdan(once) && !sagdan(&c) ? kSagSolAyrac : 0.0;
    };
    double natural = 0;
    const Column* once = nullptr;
    for (const Column& c : m_columns)
        if (!c.hidden) {
            natural += c.width + kPad + ayrac(once, c);
            once = &c;
        }
    // The sum `natural` includes one trailing gap, which is taken off before comparing with the
    // width. The check `natural > kPad` keeps fit at 1 when no column is visible.
    const double fit = natural - kPad > width && natural > kPad ? width / (natural - kPad) : 1.0;
    Layout l;
    double x = 0;
    once = nullptr;
    for (const Column& c : m_columns) {
        if (c.hidden)
            continue;
        // Example: A is 100 mm and right-aligned, B is 80 mm and left-aligned, and the width is
        // 170 mm. Then natural is 184.5 and fit is 170/183.5, about 0.926. A sits at 0 with a
        // width of 92.6, and B at about 95.9 with a width of 74.1.
        x += ayrac(once, c) * fit;
        l.cols.append({&c, x, c.width * fit});
        x += (c.width + kPad) * fit;
        once = &c;
    }
    if (fit < 1.0)
        x += kPad * (1.0 - fit); // the last gap is not printed
    // This is clamped to 0 to `width`. With no visible columns it is 0.
    l.used = std::min(width, std::max(0.0, x - kPad));
    l.firstTotalX = l.used;
    for (const Layout::Placed& p : l.cols)
        if (p.c->totals) {
            l.firstTotalX = p.x;
            break;
        }
    // The caption space keeps at least 20 mm even when the first totals column starts at or near
    // the left edge.
    l.captionW = std::max(20.0, l.firstTotalX - kPad);
    return l;
}

void ListReportBuilder::addPageHeader(Report& r, double span) const
{
    Band& ph = r.pageHeader;
    // With a header distance set, only the page number (left) and the print date and time (right)
    // go here. The heading then moves into the column header.
    if (m_headerFooterMm > 0) {
        // One line inside the top margin; the heading goes over the column titles.
        ph.height = 5;
        ph.add(PageNo(0, 0, 60, 5, QStringLiteral("Sayfa No : {PAGE} / {PAGES}")));
        ph.add(PrintDateEl(span - 60, 0, 60, 5, m_printDateCaption + QStringLiteral("{DATE} {TIME}")));
        return;
    }
    ph.height = addHeading(ph, span, 0);
    // The print date and page number at the right, after the company's lines.
    const qsizetype yer = (m_company.isEmpty() ? 0 : 1) + m_companyLines.size();
    ph.elements.insert(yer, PrintDateEl(span - 60, 0, 60, 5, m_printDateCaption + QStringLiteral("{DATE}")));
    ph.elements.insert(yer + 1, PageNo(span - 60, 5, 60, 5, QStringLiteral("Sayfa No : {PAGE} / {PAGES}")));
}

double ListReportBuilder::addHeading(Band& b, double span, double y0) const
{
    // The company's lines push the title down, so that they never overlap.
    constexpr double kLine = 4.2;
    // Company lines start 5 mm below the top, under the company name, so the title moves down by
    // one line height for each of them.
    const double ek = m_companyLines.size() * kLine;
    // A subtitle of several lines (two date ranges) gets a line each.
    const int altSatir = m_subtitle.isEmpty() ? 0 : int(m_subtitle.count(QLatin1Char('\n'))) + 1;
    const double altEk = altSatir > 1 ? (altSatir - 1) * kLine : 0;
    // The title keeps clear of the print date and page lines at the right,
    // or of the company's name; alone in its band it starts at the top.
    const double ust = m_headerFooterMm > 0 && m_company.isEmpty() && m_companyLines.isEmpty() ? 0 : 6;
    if (!m_company.isEmpty())
        b.add(Bold(Named(Label(0, y0, span * 0.6, 5, m_company), QStringLiteral("Firma"))));
    for (int i = 0; i < m_companyLines.size(); ++i)
        b.add(Named(Label(0, y0 + 5 + i * kLine, span * 0.6, kLine, m_companyLines.at(i)),
                    QStringLiteral("FirmaSatir%1").arg(i + 1)));
    b.add(Sized(Bold(Named(Label(0, y0 + ust + ek, span, 7, m_title, kCentre), QStringLiteral("Baslik"))), 12));
    if (!m_subtitle.isEmpty())
        b.add(Named(Label(0, y0 + ust + 7 + ek, span, 5 + altEk, m_subtitle, kCentre), QStringLiteral("AltBaslik")));
    // Returns the height the heading needs. Example: a company with one line and a one-line
    // subtitle give 21 + 4.2 = 25.2. With no company, no subtitle and the heading in the column
    // header, it gives 17 - 6 = 11.
    return (m_subtitle.isEmpty() ? 17 : 21) + ek + altEk - (6 - ust);
}

void ListReportBuilder::addColumnHeader(Report& r, const Layout& l, double span) const
{
    Band& ch = r.columnHeader;
    // With the page header inside the margin the heading comes first here.
    const double y0 = m_headerFooterMm > 0 ? addHeading(ch, span, 0) : 0;
    // A caption longer than its column (about 0.6 em a letter, bold) wraps
    // onto a second line instead of being cut or running into the next one.
    const double harf = m_fontSize * 0.3528 * 0.62;
    const bool sar = std::any_of(l.cols.begin(), l.cols.end(), [&](const Layout::Placed& p) {
        return p.c->caption.size() * harf > p.w;
    });
    // If any caption is too wide, every caption wraps and the whole header gets the taller 9 mm
    // height, so the titles stay level.
    const double basH = sar ? 9.0 : 5.0;
    ch.height = y0 + basH + 1.5;
    ch.add(HLine(0, y0 + 0.3, l.used, 0.35));
    for (const Layout::Placed& p : l.cols) {
        Element e = Bold(Named(Label(p.x, y0 + 0.8, p.w, basH, p.c->caption, p.c->align | Qt::AlignVCenter),
                               p.c->name));
        e.wordWrap = sar;
        ch.add(e);
    }
    ch.add(HLine(0, y0 + basH + 1.0, l.used, 0.35));
}

// Detail elements are chosen per column: a running balance becomes an aggregate plus a total
// element, a function becomes an expression, and anything else reads its field.
void ListReportBuilder::addDetail(Report& r, const Layout& l) const
{
    r.detail.height = kRow;
    r.detail.printIf = m_rowCondition;
    for (const Layout::Placed& p : l.cols) {
        const Column& c = *p.c;
        Element e;
        if (c.delta) {
            Aggregate a;
            a.name = c.name;
            a.func = AggFunc::Sum;
            a.value = c.delta;
            a.opening = c.opening;
            // Without a reset group, the balance keeps the aggregate's default scope and runs on
            // across groups.
            if (!c.resetGroup.isEmpty()) {
                a.scope = AggScope::Group;
                a.group = c.resetGroup;
                // A group named by its field starts the balance again at that group.
                for (int g = 0; g < m_groups.size(); ++g)
                    if (m_groups[g].field == c.resetGroup)
                        a.group = QStringLiteral("Grup") + QString::number(g + 1);
            }
            r.aggregates.append(a);
            // The total element reads the aggregate by the column's name, the same name set just
            // above.
            e = TotalEl(p.x, 0, p.w, kRow, c.name, c.format);
        } else if (c.fn) {
            e = Expr(p.x, 0, p.w, kRow, c.fn, c.format, c.align | Qt::AlignVCenter);
        } else {
            e = Field(p.x, 0, p.w, kRow, c.field, c.format, c.align | Qt::AlignVCenter);
        }
        e.name = c.name;
        e.display = c.display;
        // Values wider than their column shrink to fit instead of being cut.
        e.shrinkToFit = true;
        r.detail.add(e);
    }
}

void ListReportBuilder::addGroups(Report& r, const Layout& l) const
{
    for (int g = 0; g < m_groups.size(); ++g) {
        const GroupDef& def = m_groups[g];
        Group grp;
        grp.name = QStringLiteral("Grup") + QString::number(g + 1);
        grp.keyField = def.field;
        grp.newPage = def.newPage;
        grp.repeatHeader = def.repeat;
        // Without a header function the group header band has a height of 0. Each nesting level
        // indents its header by 3 mm.
        grp.header = Band{BandKind::GroupHeader, grp.name + QStringLiteral("Baslik"), def.header ? 6.0 : 0.0};
        if (def.header) {
            auto fn = def.header;
            grp.header.add(Bold(Named(Expr(g * 3.0, 1, l.used - g * 3.0, 5, [fn](const RenderContext& c) {
                                            return QVariant(fn(c));
                                        }),
                                       QStringLiteral("GrupBaslik"))));
        }
        // A footer band with a rule over the totals area is always added, even when there is no
        // footer function or totals column.
        grp.footer = Band{BandKind::GroupFooter, grp.name + QStringLiteral("Toplam"), kRow + 2.5};
        grp.footer.add(HLine(l.firstTotalX, 0.4, std::max(0.0, l.used - l.firstTotalX), 0.2));
        const auto footer = def.footer;
        if (footer)
            grp.footer.add(Bold(Named(Expr(0, 0.8, l.captionW, kRow, [footer](const RenderContext& c) {
                                          return QVariant(footer(c));
                                      }, {}, kRight),
                                      QStringLiteral("GrupToplamBaslik"))));
        // Empty caption: the footer function's expression, set just above, acts as the caption in
        // the caption space.
        l.totalsRow(grp.footer, 0.8, {}, [g](const QString& f) { return groupTotal(f, g); }, true);
        l.addSums(r, AggScope::Group, grp.name, [g](const QString& f) { return groupTotal(f, g); });
        r.groups.append(grp);
    }
}

// Page footer: this page's sums and the running sums from the first page.
void ListReportBuilder::addPageFooter(Report& r, const Layout& l) const
{
    // Page sums print only when both page totals were asked for and some column has totals.
    if (!m_pageTotals || !l.anyTotals())
        return;
    Band& pf = r.pageFooter;
    // Two rows (page and grand) or three with the carried row, plus 1.5 mm for the rule.
    pf.height = (m_carried ? 3 : 2) * kRow + 1.5;
    pf.add(HLine(0, 0.3, l.used, 0.35));
    l.totalsRow(pf, 0.8, QStringLiteral("Sayfa Toplamı"), pageTotal, false);
    l.totalsRow(pf, 0.8 + kRow, QStringLiteral("Genel Toplam"), grandTotal, true);
    if (m_carried) {
        pf.add(Named(Label(0, 0.8 + 2 * kRow, l.captionW, kRow, QStringLiteral("Devreden Toplam"), kRight),
                     QStringLiteral("Caption")));
        for (const Layout::Placed& p : l.cols) {
            if (!p.c->totals)
                continue;
            const QString f = p.c->field;
            // The carried amount is the grand sum less this page's sum. Example: a grand total of
            // 1000 and a page sum of 300 show 700.
            Element e = Expr(p.x, 0.8 + 2 * kRow, p.w, kRow, [f](const RenderContext& c) {
                return QVariant(c.total(grandTotal(f)) - c.total(pageTotal(f)));
            }, p.c->format, kRight);
            e.name = p.c->name;
            pf.add(e);
        }
    }
    // Page-scope aggregates are registered only here, so pageTotal() names exist only when this
    // footer prints.
    l.addSums(r, AggScope::Page, {}, pageTotal);
}

// A counted summary prints even on a list without amounts: the count is its figure.
void ListReportBuilder::addSummary(Report& r, const Layout& l) const
{
    // Nothing prints without a caption, or when there are neither totals nor a count.
    if (m_summary.isEmpty() || !(l.anyTotals() || m_summaryCount))
        return;
    Band& s = r.summary;
    s.height = kRow + 3;
    s.add(HLine(0, 0.5, l.used, 0.35));
    // Two close rules, 0.6 mm apart, set the closing row off from the detail.
    s.add(HLine(0, 1.1, l.used, 0.35));
    // Captions over the sums that name them, in a row of their own.
    double y = 1.6;
    for (const Layout::Placed& p : l.cols)
        if (p.c->totals && !p.c->closingCaption.isEmpty()) {
            Element cap = Label(p.x, 1.6, p.w, kRow, p.c->closingCaption, kRight);
            cap.font.bold = true;
            s.add(Named(cap, p.c->name + QStringLiteral("Baslik")));
            y = 1.6 + kRow;
        }
    s.height += y - 1.6;
    if (!m_summaryCount) {
        l.totalsRow(s, y, m_summary, grandTotal, true);
        return;
    }
    // The count stands right of the caption, before the first total.
    Aggregate a;
    a.name = lineCount();
    a.func = AggFunc::Count;
    // A Count aggregate needs no value from the row, so the function returns 0.
    a.value = [](const RenderContext&) { return 0.0; };
    r.aggregates.append(a);
    // The count takes at most 16 mm and a third of the caption space. Example: captionW 20 gives
    // about 6.7 mm, and captionW 60 gives 16 mm. The caption shrinks by that width plus 1 mm.
    const double countW = std::min(16.0, l.captionW / 3);
    Element cap = Label(0, y, l.captionW - countW - 1, kRow, m_summary, kRight);
    cap.font.bold = true;
    s.add(Named(cap, QStringLiteral("Caption")));
    Element n = TotalEl(l.captionW - countW, y, countW, kRow, lineCount(), QStringLiteral(",0"));
    n.name = lineCount();
    n.font.bold = true;
    s.add(n);
    // Empty caption: the summary caption has already been placed to the left of the count.
    l.totalsRow(s, y, {}, grandTotal, true);
}

} // namespace tornaly::report
