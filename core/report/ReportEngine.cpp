/*
 * Lays a Report out as pages of items placed in millimetres. Engine walks the data source once:
 * the first record opens page one, and each record is compared with the group keys to close the
 * groups from the outermost changed key inward and reopen them. It then places the detail band and
 * any sub-detail rows. Aggregates are added as bands are placed and put back if a band moves to a
 * new page. newPage prints the previous page's footer before the new page's headers. After the
 * last row come the open group footers, the summary and the last footer, and only then is {PAGES}
 * filled in. Text is measured on a 1200-dpi image.
 */
#include "report/ReportEngine.h"

#include "report/ReportChart.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <algorithm>
#include <limits>

namespace tornaly::report {

namespace {

// Resolution used only for measuring text; each mm is 1200 / 25.4 ≈ 47.24 device pixels.
constexpr double kMeasureDpi = 1200.0;
// Tolerance so rounding in mm sums is not read as "past the limit" or "below the body top".
constexpr double kEps = 1e-6;

const QImage& measureDevice()
{
    // A 1-pixel image set to 1200 dpi (1200 / 0.0254 rounds to 47244 dots per metre); font metrics
    // on it use that resolution, so pixel sizes convert to mm. Built once and shared.
    static const QImage img = [] {
        QImage i(1, 1, QImage::Format_Mono);
        const int dpm = int(kMeasureDpi / 0.0254 + 0.5);
        i.setDotsPerMeterX(dpm);
        i.setDotsPerMeterY(dpm);
        return i;
    }();
    return img;
}

ReportFont resolve(const ReportFont& f, const ReportFont& base)
{
    ReportFont r = f;
    // An empty family takes the base's, else DejaVu Sans; a size of 0 or less takes the base's,
    // else 8 pt.
    if (r.family.isEmpty())
        r.family = base.family.isEmpty() ? QStringLiteral("DejaVu Sans") : base.family;
    if (r.pointSize <= 0)
        r.pointSize = base.pointSize > 0 ? base.pointSize : 8;
    return r;
}

} // namespace

QFont ToQFont(const ReportFont& f)
{
    QFont font(f.family);
    // A size of 0 or less prints at 8 pt.
    font.setPointSizeF(f.pointSize > 0 ? f.pointSize : 8);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setKerning(true);
    return font;
}

double TextHeightMm(const QString& text, const ReportFont& font, double widthMm)
{
    QFontMetricsF fm(ToQFont(font), &measureDevice());
    const double pxPerMm = kMeasureDpi / 25.4;
    // Wraps at the width turned into pixels, 40 mm giving about 1890 px, inside a very tall box so
    // the height is never cut; 0.5 mm is added to the result. The font is used as given, so
    // callers pass a resolved one.
    const QRectF r = fm.boundingRect(QRectF(0, 0, widthMm * pxPerMm, 1e7), Qt::TextWordWrap | Qt::AlignLeft, text);
    return r.height() / pxPerMm + 0.5;
}

double TextWidthMm(const QString& text, const ReportFont& font)
{
    if (text.isEmpty())
        return 0;
    // Resolving against an empty base gives DejaVu Sans 8 pt defaults; empty text measures 0.
    QFontMetricsF fm(ToQFont(resolve(font, {})), &measureDevice());
    return fm.horizontalAdvance(text) / (kMeasureDpi / 25.4);
}

class Engine {
public:
    explicit Engine(const Report& r) : R(r)
    {
        // A report without a print time uses the current moment, so every date item in one run
        // shows the same time.
        printTime = r.printTime.isValid() ? r.printTime : QDateTime::currentDateTime();
        // Aggregates are found by name; for a repeated name the later index wins, since
        // QHash::insert replaces.
        for (int i = 0; i < R.aggregates.size(); ++i)
            aggIndex.insert(R.aggregates[i].name, i);
        agg.resize(R.aggregates.size());
        doc.title = r.title;
        doc.page = r.page;
        pageSize = r.page.pageSizeMm();
        const int ng = int(R.groups.size());
        groupOpen.fill(false, ng);
        groupFirst.resize(ng);
        groupKeys.resize(ng);
    }

    Document run();

private:
    // `has` marks that a first value arrived, so Min and Max take it as is instead of comparing
    // with 0.
    struct AggState {
        double value = 0;
        qint64 count = 0;
        bool has = false;
    };

    // Held by reference: the Report must outlive the Engine, as it does inside Render.
    const Report& R;
    Document doc;
    QSizeF pageSize;
    QDateTime printTime;
    QHash<QString, int> aggIndex;
    QVector<AggState> agg;
    int pageNo = 0;
    // The current print position in mm from the top edge of the paper; bodyTop is y just after the
    // page's headers, so y equal to it means the body is still empty.
    double y = 0;
    double bodyTop = 0;
    int bandSeq = 0;
    int rowNo = 0;
    int groupRowNo = 0;
    QVector<bool> groupOpen;
    QVector<Record> groupFirst;
    QVector<QVariant> groupKeys;
    bool reportAggsStarted = false;

    RenderContext ctx(const Record& rec, const Record* master) const
    {
        RenderContext c;
        c.m_record = &rec;
        c.m_master = master;
        // Totals are read through this lambda at evaluation time, so a band sees the aggregates as
        // they stand when it is placed.
        c.m_total = [this](const QString& n) { return total(n); };
        c.m_page = pageNo;
        c.m_row = rowNo;
        c.m_groupRow = groupRowNo;
        c.m_printTime = printTime;
        return c;
    }

    double total(const QString& name) const
    {
        const int i = aggIndex.value(name, -1);
        if (i < 0)
            return 0;
        // An unknown name gives 0; Count returns the number of rows, the other functions the
        // running value.
        return R.aggregates[i].func == AggFunc::Count ? double(agg[i].count) : agg[i].value;
    }

    double bottomLimit() const
    {
        // With a footer distance set, the body stops at whichever comes first of the bottom margin
        // and the footer's top: on 297 mm paper with a 10 mm margin, footerMm 5 and a 12 mm
        // footer, the limit is min(287, 280) = 280. Without it the limit is 297 - 10 - 12 = 275.
        const double footer = R.pageFooter.isUsed() ? R.pageFooter.height : 0;
        if (R.page.footerMm > 0)
            return std::min(pageSize.height() - R.page.marginsMm.bottom(), footerTop());
        return pageSize.height() - R.page.marginsMm.bottom() - footer;
    }

    // Where the page footer starts: at its distance from the paper's bottom
    // edge when it has one, else on the bottom margin.
    double footerTop() const
    {
        const double footer = R.pageFooter.isUsed() ? R.pageFooter.height : 0;
        const double kenar = R.page.footerMm > 0 ? R.page.footerMm : R.page.marginsMm.bottom();
        return pageSize.height() - kenar - footer;
    }

    void resetAgg(int i, const Record* rec, const Record* master)
    {
        const Aggregate& a = R.aggregates[i];
        agg[i] = AggState{};
        // An opening function seeds the total from a record; with no record it starts at 0.
        if (a.opening && rec)
            agg[i].value = a.opening(ctx(*rec, master));
    }

    void accumulate(const QString& subDetail, const RenderContext& c)
    {
        // Only aggregates whose subDetail name matches count; master rows pass an empty name. A
        // failed condition skips the row entirely, count included.
        for (int i = 0; i < R.aggregates.size(); ++i) {
            const Aggregate& a = R.aggregates[i];
            if (a.subDetail != subDetail)
                continue;
            if (a.condition && !a.condition(c))
                continue;
            AggState& s = agg[i];
            // A value function wins over the field; Count computes the value as well but adds only
            // to the count.
            const double v = a.value ? a.value(c) : c.num(a.field);
            switch (a.func) {
            case AggFunc::Sum: s.value += v; break;
            case AggFunc::Count: break;
            case AggFunc::Min: s.value = s.has ? std::min(s.value, v) : v; break;
            case AggFunc::Max: s.value = s.has ? std::max(s.value, v) : v; break;
            }
            ++s.count;
            s.has = true;
        }
    }

    QString substitute(const QString& text, const RenderContext& c) const
    {
        // Each [name] is replaced by that value formatted with no format, so "Toplam: [TUTAR]"
        // becomes the label with the value in place; in "[a[b]]" only "[b]" matches.
        static const QRegularExpression re(QStringLiteral("\\[([^\\[\\]]+)\\]"));
        QString out;
        qsizetype last = 0;
        auto it = re.globalMatch(text);
        while (it.hasNext()) {
            const auto m = it.next();
            out += text.mid(last, m.capturedStart() - last);
            out += FormatValue(c.value(m.captured(1)), {});
            last = m.capturedEnd();
        }
        out += text.mid(last);
        return out;
    }

    static void shrinkToFit(LayoutItem& it)
    {
        constexpr double kSmallest = 4.0;
        const double need = TextWidthMm(it.text, it.font);
        if (need <= it.rect.width() || need <= 0)
            return;
        // The size shrinks by the width ratio with a 1% margin but never below 4 pt: 10 pt text
        // needing 50 mm in 40 mm becomes 10 × 40 / 50 × 0.99 = 7.92 pt.
        it.font.pointSize = std::max(kSmallest, it.font.pointSize * it.rect.width() / need * 0.99);
    }

    QList<LayoutItem> evalBand(const Band& b, const RenderContext& c, double& height) const
    {
        QList<LayoutItem> items;
        // The band's height is its designed height, grown to the bottom of its lowest item, such
        // as a stretched memo.
        height = b.height;
        for (const Element& e : b.elements) {
            // Invisible elements and those whose printIf fails add nothing, not even height.
            if (!e.visible || (e.printIf && !e.printIf(c)))
                continue;
            LayoutItem it;
            it.band = b.name;
            it.bandKind = b.kind;
            it.element = e.name;
            it.kind = e.kind;
            it.rect = e.rect;
            it.font = resolve(e.font, R.font);
            it.align = e.align;
            it.wordWrap = e.wordWrap;
            it.frame = e.frame;
            it.penWidth = e.penWidth;
            auto formatted = [&](const QVariant& v) {
                it.value = v;
                it.text = e.display ? e.display(v) : FormatValue(v, e.format);
            };
            switch (e.kind) {
            case ElementKind::Label: it.text = e.text; break;
            case ElementKind::Field: formatted(c.value(e.field)); break;
            case ElementKind::Expression: formatted(e.expr ? e.expr(c) : QVariant()); break;
            case ElementKind::Memo: {
                it.text = substitute(e.text, c);
                if (e.stretch) {
                    const double need = TextHeightMm(it.text, it.font, e.rect.width());
                    if (need > it.rect.height())
                        it.rect.setHeight(need);
                }
                break;
            }
            case ElementKind::Line:
            case ElementKind::Box: break;
            case ElementKind::Image: it.image = e.image; break;
            case ElementKind::Barcode:
                it.text = e.field.isEmpty() ? e.text : c.str(e.field);
                it.barcodeSymbology = e.barcodeSymbology;
                it.barcodeOptions = e.barcodeOptions;
                break;
            case ElementKind::Chart: it.image = ChartImage(e.chart, e.rect.size()); break;
            case ElementKind::PageNumber:
                it.text = QString(e.text).replace(QLatin1String("{PAGE}"), QString::number(pageNo));
                break;
            case ElementKind::PrintDate:
                it.text = QString(e.text)
                              .replace(QLatin1String("{DATE}"), printTime.toString(QStringLiteral("dd.MM.yyyy")))
                              .replace(QLatin1String("{TIME}"), printTime.toString(QStringLiteral("HH:mm")));
                break;
            case ElementKind::RowNumber:
                // An empty text counts rows over the whole report, any text counts rows within the
                // current group.
                it.value = e.text.isEmpty() ? rowNo : groupRowNo;
                it.text = it.value.toString();
                break;
            case ElementKind::Total: formatted(c.total(e.field)); break;
            }
            // Shrinking applies to single-line, unwrapped, non-empty text only.
            if (e.shrinkToFit && !it.wordWrap && !it.text.isEmpty() && !it.text.contains(QLatin1Char('\n')))
                shrinkToFit(it);
            height = std::max(height, it.rect.bottom());
            items.append(it);
        }
        return items;
    }

    void emitItems(QList<LayoutItem>& items, double height)
    {
        ++bandSeq;
        // Items are moved from band coordinates onto the page: x by the left margin, y by the
        // current print position; then y moves down by the band's height.
        const double x0 = R.page.marginsMm.left();
        for (LayoutItem& it : items) {
            it.rect.translate(x0, y);
            it.bandSeq = bandSeq;
            doc.pages.last().items.append(std::move(it));
        }
        y += height;
    }

    // Bands printed at fixed places (headers, footers): no page-break test.
    void placeFixed(const Band& b, const Record& rec, const Record* master)
    {
        if (!b.isUsed())
            return;
        double h = 0;
        QList<LayoutItem> items = evalBand(b, ctx(rec, master), h);
        emitItems(items, h);
    }

    // Bands of the body: moved to a new page when they do not fit. `accum`
    // names the rows whose aggregates the band counts (nullptr: none).
    bool place(const Band& b, const Record& rec, const Record* master, const QString* accum, double keepWith = 0)
    {
        // The detail band's condition was asked before its groups were opened.
        if (b.kind != BandKind::Detail && b.printIf && !b.printIf(ctx(rec, master)))
            return false;
        // A page break before the band is taken only when the body already holds something, so a
        // band at the top of a page does not leave a blank page.
        if (b.newPageBefore && y > bodyTop + kEps)
            newPage(rec, master);
        // The totals are saved before this row is added; if the band moves, the old page's footer
        // must not include the row, page totals start over, and the row is then added again on the
        // new page.
        const QVector<AggState> saved = agg;
        if (accum)
            accumulate(*accum, ctx(rec, master));
        // An unused band still counts its row into the aggregates.
        if (!b.isUsed())
            return true;
        double h = 0;
        QList<LayoutItem> items = evalBand(b, ctx(rec, master), h);
        // keepWith asks for room below the band too, as a group header does for one detail row; a
        // band that does not fit even on an empty body is placed anyway instead of breaking page
        // after page.
        if (y + h + keepWith > bottomLimit() + kEps && y > bodyTop + kEps) {
            agg = saved;
            newPage(rec, master);
            if (accum)
                accumulate(*accum, ctx(rec, master));
            items = evalBand(b, ctx(rec, master), h);
        }
        emitItems(items, h);
        return true;
    }

    void finishPage(const Record& rec, const Record* master)
    {
        if (!R.pageFooter.isUsed())
            return;
        // The page footer goes at its fixed place, whatever y the body reached.
        y = footerTop();
        placeFixed(R.pageFooter, rec, master);
    }

    void newPage(const Record& rec, const Record* master)
    {
        // The previous page gets its footer before the new page is added, with the record that
        // caused the break.
        if (pageNo > 0)
            finishPage(rec, master);
        ++pageNo;
        bandSeq = 0;
        doc.pages.append(RenderedPage{});
        // The page header starts at its own distance from the top when one is set, else at the top
        // margin.
        y = R.page.headerMm > 0 ? R.page.headerMm : R.page.marginsMm.top();
        for (int i = 0; i < R.aggregates.size(); ++i)
            if (R.aggregates[i].scope == AggScope::Page)
                resetAgg(i, nullptr, nullptr);
        placeFixed(R.pageHeader, rec, master);
        // A header inside the top margin leaves the body at the margin.
        if (R.page.headerMm > 0)
            y = std::max(y, R.page.marginsMm.top());
        // The title band prints only on the first page; each open group with repeatHeader prints
        // its header again with the group's first record.
        if (pageNo == 1)
            placeFixed(R.titleBand, rec, master);
        placeFixed(R.columnHeader, rec, master);
        for (int g = 0; g < R.groups.size(); ++g)
            if (groupOpen[g] && R.groups[g].repeatHeader)
                placeFixed(R.groups[g].header, groupFirst[g], nullptr);
        bodyTop = y;
    }

    QVariant keyOf(const Group& g, const Record& rec) const
    {
        return g.key ? g.key(rec) : rec.value(g.keyField);
    }

    // A group header is kept on the same page as one detail row of this height.
    double detailHeight() const { return R.detail.isUsed() ? R.detail.height : 0; }

    void closeGroups(int from, const Record& last)
    {
        // Closes from the innermost group out to `from`, each footer printed with the group's last
        // record.
        for (int g = int(R.groups.size()) - 1; g >= from; --g) {
            if (!groupOpen[g])
                continue;
            place(R.groups[g].footer, last, nullptr, nullptr);
            groupOpen[g] = false;
        }
    }

    void openGroups(int from, const Record& rec)
    {
        // Opens from `from` inward; group aggregates restart seeded by the first record, and the
        // group row number starts over.
        for (int g = from; g < R.groups.size(); ++g) {
            const Group& grp = R.groups[g];
            for (int i = 0; i < R.aggregates.size(); ++i)
                if (R.aggregates[i].scope == AggScope::Group && R.aggregates[i].group == grp.name)
                    resetAgg(i, &rec, nullptr);
            groupRowNo = 0;
            if (grp.newPage && (y > bodyTop + kEps))
                newPage(rec, nullptr);
            groupFirst[g] = rec;
            groupKeys[g] = keyOf(grp, rec);
            place(grp.header, rec, nullptr, nullptr, detailHeight());
            groupOpen[g] = true;
        }
    }

    void subDetails(const Record& master)
    {
        // For each master row, a sub-detail without a source, or whose source gives none, prints
        // nothing; a source with no rows prints neither header nor footer.
        for (const SubDetail& s : R.subDetails) {
            if (!s.source)
                continue;
            SourcePtr src = s.source(master);
            if (!src)
                continue;
            src->open();
            Record sub;
            bool any = false;
            Record lastSub;
            while (src->next(sub)) {
                // The header goes before the first sub row only, kept together with one sub-detail
                // row.
                if (!any)
                    place(s.header, sub, &master, nullptr, s.detail.isUsed() ? s.detail.height : 0);
                any = true;
                place(s.detail, sub, &master, &s.name);
                lastSub = sub;
            }
            if (any)
                place(s.footer, lastSub, &master, nullptr);
        }
    }
};

Document Engine::run()
{
    // An empty name, matching aggregates that count master rows.
    const QString masterRows; // aggregates of master rows have no sub-detail name
    Record prev;
    Record rec;
    bool first = true;
    if (R.source)
        R.source->open();
    while (R.source && R.source->next(rec)) {
        // The first record resets every aggregate that is not per group (report ones seeded by it)
        // and opens page one, so the page is opened only once a record is in hand.
        if (first) {
            for (int i = 0; i < R.aggregates.size(); ++i)
                if (R.aggregates[i].scope != AggScope::Group)
                    resetAgg(i, R.aggregates[i].scope == AggScope::Report ? &rec : nullptr, nullptr);
            newPage(rec, nullptr);
        }
        // With hiddenRowsKeepGroups a hidden row still breaks and opens groups but prints no
        // detail; without it the row is skipped and is not kept as prev.
        const bool hidden = R.detail.printIf && !R.detail.printIf(ctx(rec, nullptr));
        if (hidden && !R.detail.hiddenRowsKeepGroups)
            continue;
        // broken is the outermost group whose key changed; group count when none changed, so
        // nothing closes or opens, and 0 on the first record, so every group opens.
        int broken = first ? 0 : int(R.groups.size());
        if (!first) {
            for (int g = 0; g < R.groups.size(); ++g)
                if (keyOf(R.groups[g], rec) != groupKeys[g]) {
                    broken = g;
                    break;
                }
            closeGroups(broken, prev);
        }
        openGroups(broken, rec);
        if (!hidden) {
            ++rowNo;
            ++groupRowNo;
            place(R.detail, rec, nullptr, &masterRows);
            subDetails(rec);
        }
        prev = rec;
        first = false;
    }
    if (first) {
        // Nothing to list: the frame of the report is still printed.
        newPage(prev, nullptr);
    } else {
        closeGroups(0, prev);
    }
    place(R.summary, prev, nullptr, nullptr);
    finishPage(prev, nullptr);

    // The page count is known only now, so {PAGES} is filled in afterwards, and only in page
    // number items.
    const QString pages = QString::number(pageNo);
    for (RenderedPage& p : doc.pages)
        for (LayoutItem& it : p.items)
            if (it.kind == ElementKind::PageNumber)
                it.text.replace(QLatin1String("{PAGES}"), pages);
    return doc;
}

Document Render(const Report& report)
{
    Engine e(report);
    return e.run();
}

QString Document::dump() const
{
    QString out;
    for (int p = 0; p < pages.size(); ++p) {
        for (const LayoutItem& it : pages[p].items) {
            // One line per item: page, band, element, text and the rectangle in mm to one decimal.
            out += QStringLiteral("page %1 | %2 | %3 | %4 | %5,%6,%7,%8\n")
                       .arg(p + 1)
                       .arg(it.band, it.element, it.text)
                       .arg(it.rect.x(), 0, 'f', 1)
                       .arg(it.rect.y(), 0, 'f', 1)
                       .arg(it.rect.width(), 0, 'f', 1)
                       .arg(it.rect.height(), 0, 'f', 1);
        }
    }
    return out;
}

QList<LayoutItem> Document::find(int page, const QString& name) const
{
    QList<LayoutItem> out;
    // Pages are numbered from 1; a page outside the range gives an empty list. Items match by band
    // name or element name.
    if (page < 1 || page > pages.size())
        return out;
    for (const LayoutItem& it : pages[page - 1].items)
        if (it.band == name || it.element == name)
            out.append(it);
    return out;
}

QStringList Document::texts(int page) const
{
    QStringList out;
    if (page < 1 || page > pages.size())
        return out;
    QList<LayoutItem> items = pages[page - 1].items;
    // Reading order: items whose tops differ by at most 0.5 mm count as one line and are ordered
    // by x; the stable sort keeps placement order for ties.
    std::stable_sort(items.begin(), items.end(), [](const LayoutItem& a, const LayoutItem& b) {
        if (std::abs(a.rect.y() - b.rect.y()) > 0.5)
            return a.rect.y() < b.rect.y();
        return a.rect.x() < b.rect.x();
    });
    for (const LayoutItem& it : items)
        if (!it.text.isEmpty() && it.kind != ElementKind::Barcode)
            out << it.text;
    return out;
}

} // namespace tornaly::report
