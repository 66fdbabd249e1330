/*
 * Reads the layout rows of pre-printed stationery from their tables and lays a document out on
 * that fixed paper. LayoutRow holds one record under upper-case column names and turns its _S/_U
 * columns into millimetre positions. ReadLayout, ReadInitialLayout and WarrantyClaimPageStart pick
 * a row either by its SATIR value or by its place in ID order. PlaceColumns and PlaceWidthColumns
 * turn a row into a column block that the caller puts into a PrePrintedForm. RenderPrePrinted then
 * pages the form's lines, with header items on every page, carried totals between pages and the
 * last-page items once, and it collects the names of items that miss the paper for OffPageMessage.
 */
#include "report/PrePrinted.h"
#include "report/PageSetup.h"

#include <QRectF>
#include <QSqlField>
#include <QSqlRecord>
#include <cmath>

namespace tornaly::report {

// Rounds the stored value to the nearest whole millimetre with lround, so 12.5 gives 13; a value
// that does not convert to a number reads as 0, as NULL does.
int LayoutRow::mm(const QString& column) const
{
    const QVariant v = m_values.value(column.toUpper());
    if (!v.isValid() || v.isNull())
        return 0;
    bool ok = false;
    const int n = int(std::lround(v.toDouble(&ok)));
    return ok ? n : 0;
}

QString LayoutRow::text(const QString& column) const
{
    const QVariant v = m_values.value(column.toUpper());
    return v.isNull() ? QString() : v.toString();
}

// The x comes from item+"_S" and the y from item+"_U", so "OZEL3" reads OZEL3_S and OZEL3_U.
QPointF LayoutRow::at(const QString& item) const
{
    return {double(mm(item + QStringLiteral("_S"))), double(mm(item + QStringLiteral("_U")))};
}

QPointF LayoutRow::pageStart() const
{
    // An SB_SX column that is present but NULL still wins here and reads as (0, 0); only a record
    // without that column falls back to SAYFA_S/SAYFA_U.
    if (m_values.contains(QStringLiteral("SB_SX")))
        return {double(mm(QStringLiteral("SB_SX"))), double(mm(QStringLiteral("SB_UX")))};
    return at(QStringLiteral("SAYFA"));
}

void LayoutRow::set(const QString& column, const QVariant& value)
{
    // Upper-casing the key lets lookups match whatever case the driver reports; a repeated column
    // name overwrites the earlier value.
    m_values.insert(column.toUpper(), value);
}

namespace {

// Rows of these tables are chosen by their SATIR value rather than by their place in ID order.
bool hasRowRole(const QString& table)
{
    return table == LayoutWorkOrderClosing || table == LayoutDeclaration;
}

// readNth and ReadLayout paste the name into their SQL text, so only the four layout table
// constants pass; any other name throws std::invalid_argument.
void checkTable(const QString& table)
{
    // The table name is one of ours, never typed text.
    if (table != LayoutInvoice && table != LayoutWorkOrder && !hasRowRole(table))
        throw std::invalid_argument("unknown layout table");
}

// Reads only the query's next row, copying every field by name; with no row, found stays false and
// every lookup gives 0 or an empty string.
LayoutRow readRow(Query& q)
{
    LayoutRow row;
    if (!q.next())
        return row;
    row.found = true;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i)
        row.set(rec.fieldName(i), rec.value(i));
    return row;
}

LayoutRow readNth(const Db& db, const QString& table, int nth)
{
    checkTable(table);
    if (hasRowRole(table)) {
        Query q(db, QStringLiteral("SELECT * FROM %1 WHERE SATIR=:satir").arg(table));
        q.bind(QStringLiteral("satir"), nth).exec();
        return readRow(q);
    }
    Query q(db, QStringLiteral("SELECT * FROM %1 ORDER BY ID").arg(table));
    q.exec();
    // The loop steps over nth-1 rows and readRow takes one more: nth 1 skips nothing, and nth 2
    // reads the second-lowest ID; too few rows give an empty row with found false.
    for (int i = 1; i < nth; ++i)
        if (!q.next())
            return {};
    return readRow(q);
}

} // namespace

LayoutRow ReadLayout(const Db& db, const QString& table, int designId)
{
    checkTable(table);
    // designId is ignored for SATIR tables; an ID of 0 or less, or an ID with no row, falls
    // through to the first row.
    if (designId > 0 && !hasRowRole(table)) {
        Query q(db, QStringLiteral("SELECT * FROM %1 WHERE ID=:id").arg(table));
        q.bind(QStringLiteral("id"), designId).exec();
        LayoutRow row = readRow(q);
        if (row.found)
            return row;
    }
    return readNth(db, table, 1);
}

LayoutRow ReadInitialLayout(const Db& db, const QString& table)
{
    return readNth(db, table, 2);
}

QPointF WarrantyClaimPageStart(const Db& db)
{
    // The OZEL3 pair of the first KOORIE row; without a row mm gives 0, so the start is (0, 0).
    return readNth(db, LayoutWorkOrder, 1).at(QStringLiteral("OZEL3"));
}

void MovePrintout(Document& document, QPointF startMm)
{
    // A (0, 0) start changes nothing, so the pages are not walked.
    if (startMm.isNull())
        return;
    for (RenderedPage& page : document.pages)
        for (LayoutItem& item : page.items)
            item.rect.translate(startMm);
}

void ApplyFontStyle(ReportFont& font, const QString& styleText)
{
    // Both flags are cleared first, so an empty text, one starting with 'N', or any text no test
    // matches gives a regular font.
    font.bold = false;
    font.italic = false;
    if (styleText.isEmpty())
        return;
    if (styleText.at(0) == QLatin1Char('N'))
        return;
    if (styleText.at(0) == QChar(0x0130)) { // "İtalik"
        font.italic = true;
        return;
    }
    // "Kalın" is five characters, and "Kalın ve İtalik" is fifteen, so it reaches the size > 14
    // test below and gets both flags.
    if (styleText.size() == 5) {
        font.bold = true;
        return;
    }
    if (styleText.size() > 14) {
        font.bold = true;
        font.italic = true;
    }
}

PageSettings LayoutPage(const QString& pageName, int widthMm, int heightMm, bool landscape)
{
    const PaperChoice paper = PaperFor(pageName, landscape ? QStringLiteral("Y") : QStringLiteral("D"), widthMm,
                                       heightMm);
    PageSettings p;
    p.paperId = paper.reportPaper;
    p.sizeMm = paper.reportSizeMm;
    p.landscape = paper.landscape;
    // Margins are zeroed, as RenderPrePrinted also does for its document, so no margin shifts the
    // layout positions.
    p.marginsMm = {0, 0, 0, 0};
    p.printerPaperCode = paper.printerPaperCode;
    if (pageName == PageMektup) {
        // The pre-printed "Mektup" page is 230,2 x 274,9 mm, on the printer's 10 x 11 inch paper.
        p.paperId = QPageSize::Custom;
        p.sizeMm = QSizeF(230.2, 274.9);
        p.printerSizeMm = QSizeF(254, 279.4);
    } else if (pageName == PageLegal) {
        // The pre-printed "Legal" page is 203,2 x 355,6 mm, on the printer's legal paper.
        p.paperId = QPageSize::Custom;
        p.sizeMm = QSizeF(203.2, 355.6);
        p.printerSizeMm = QSizeF(215.9, 355.6);
    }
    return p;
}

InvoicePage ReadInvoicePage(const Db& db)
{
    // Defaults hold when SAYFA has no row: A4 portrait at 210 x 297, DejaVu Sans at 9 points,
    // found false.
    InvoicePage ip;
    ip.page = LayoutPage(PageA4, 210, 297);
    ip.font = ReportFont{QStringLiteral("DejaVu Sans"), 9, false, false};
    // The table keeps one row; the lowest rowid-free order is not defined, so
    // a tidy table is what the page-setup form leaves behind.
    Query q(db, QStringLiteral("SELECT * FROM SAYFA"));
    q.exec();
    if (!q.next())
        return ip;
    ip.found = true;
    // Any nonzero PRBICIMI means landscape.
    ip.page = LayoutPage(q.str(QStringLiteral("SAYFAISIM")), int(q.integer(QStringLiteral("SAYFAGEN"))),
                         int(q.integer(QStringLiteral("SAYFAYUK"))), q.integer(QStringLiteral("PRBICIMI")) != 0);
    const QString family = q.str(QStringLiteral("FONTADI")).trimmed();
    // A blank family or a size of 0 or less keeps the default font.
    if (!family.isEmpty())
        ip.font.family = family;
    const qint64 size = q.integer(QStringLiteral("FONTSIZE"));
    if (size > 0)
        ip.font.pointSize = double(size);
    ApplyFontStyle(ip.font, q.str(QStringLiteral("FONTSTYLE")));
    ip.fontForWholeReport = q.integer(QStringLiteral("FONT_AYAR")) == 1;
    ip.noCompanyHeader = q.integer(QStringLiteral("MATBU_BILGI_BASMA")) == 1;
    return ip;
}

QList<PlacedColumn> PlaceColumns(int blockLeft, const QList<ColumnSpec>& columns, double gapMm)
{
    QList<PlacedColumn> out;
    for (const ColumnSpec& c : columns) {
        // Widths below 0 clamp to 0, but such a column still moves the next one on by gapMm.
        PlacedColumn p{c.item, 0, double(qMax(0, c.width))};
        if (c.left > 0)
            p.left = c.left;
        else if (out.isEmpty())
            p.left = blockLeft;
        else
            p.left = out.last().left + out.last().width + gapMm;
        out.append(p);
    }
    return out;
}

QList<PlacedColumn> PlaceColumns(const LayoutRow& row, const QStringList& items, double gapMm)
{
    QList<ColumnSpec> specs;
    for (const QString& item : items)
        specs.append({item, row.mm(item + QStringLiteral("_S")), row.mm(item + QStringLiteral("_U"))});
    return PlaceColumns(row.mm(QStringLiteral("SUTB_S")), specs, gapMm);
}

QList<PlacedColumn> PlaceWidthColumns(const LayoutRow& row, const QStringList& items, double gapMm)
{
    QList<PlacedColumn> out;
    double left = row.mm(QStringLiteral("SUTB_S"));
    for (const QString& item : items) {
        const double width = qMax(0, row.mm(item + QStringLiteral("_U")));
        out.append({item, left, width});
        // With SUTB_S 15, gap 2 and widths 20, 0 and 30, the lefts are 15, 37 and 39; a zero-width
        // column still takes up one gap.
        left += width + gapMm;
    }
    return out;
}

PrePrintedItem ItemAt(const LayoutRow& row, const QString& item, const QString& text, double width,
                      Qt::Alignment align)
{
    // The item is placed at the row's item_S, item_U and is not bold.
    return PrePrintedItem{item, row.at(item), text, width, align, false};
}

namespace {

// One writer serves every page of a render: m_seq keeps counting across pages, and each item,
// table line or carried line gets one number, so all the cells of one line share a bandSeq.
class PageWriter {
public:
    PageWriter(const PrePrintedForm& form, QStringList& offPage) : m_form(form), m_offPage(offPage)
    {
        m_font = form.font;
        if (m_font.family.isEmpty())
            m_font.family = QStringLiteral("DejaVu Sans");
        if (m_font.pointSize <= 0)
            m_font.pointSize = 9;
        // The paper rectangle starts at (0, 0) in millimetres; text() tests every item against it
        // after adding the page start.
        m_paper = QRectF(QPointF(0, 0), form.page.pageSizeMm());
    }

    void text(RenderedPage& page, const QString& band, const QString& name, double x, double y, double w,
              const QString& text, Qt::Alignment align, bool bold = false, int symbology = 0, double h = 0,
              bool fixedPitch = false)
    {
        // The page start is added to every position; the width is at least 1 mm, and the height is
        // the form's line height unless h is positive.
        const QRectF rect(m_form.pageStart.x() + x, m_form.pageStart.y() + y, qMax(1.0, w),
                          h > 0 ? h : m_form.lineHeight);
        // A rectangle that touches the paper even partly is kept; one wholly off the paper is
        // skipped, and its name is recorded once however many times it misses.
        if (!m_paper.intersects(rect)) {
            if (!m_offPage.contains(name))
                m_offPage.append(name);
            return;
        }
        LayoutItem item;
        item.band = band;
        // Any band name other than "Detail" or "Summary" becomes a page header.
        item.bandKind = band == QLatin1String("Detail") ? BandKind::Detail
                        : band == QLatin1String("Summary") ? BandKind::Summary
                                                            : BandKind::PageHeader;
        item.bandSeq = m_seq;
        item.element = name;
        item.kind = symbology > 0 ? ElementKind::Barcode : ElementKind::Label;
        item.barcodeSymbology = symbology;
        item.text = text;
        item.value = text;
        item.rect = rect;
        item.font = m_font;
        item.font.bold = item.font.bold || bold;
        if (fixedPitch)
            item.font.family = QStringLiteral("DejaVu Sans Mono");
        item.align = align;
        page.items.append(item);
    }

    void items(RenderedPage& page, const QString& band, const QList<PrePrintedItem>& list)
    {
        for (const PrePrintedItem& it : list) {
            ++m_seq;
            const qsizetype onceki = page.items.size();
            text(page, band, it.name, it.pos.x(), it.pos.y(), it.width, it.text, it.align, it.bold,
                 it.barcodeSymbology, it.height, it.fixedPitch);
            // Checking the count keeps the barcode options off the page's previous item when
            // text() skipped this one.
            if (page.items.size() > onceki) // placed on the paper
                page.items.last().barcodeOptions = it.barcodeOptions;
        }
    }

    void line(RenderedPage& page, double y, const QStringList& cells)
    {
        ++m_seq;
        for (int c = 0; c < m_form.columns.size(); ++c) {
            const PlacedColumn& col = m_form.columns.at(c);
            // Columns of zero width, cells beyond the list and empty cells print nothing; a
            // missing alignment is left and vertically centred.
            if (col.width <= 0 || c >= cells.size() || cells.at(c).isEmpty())
                continue;
            const Qt::Alignment align = c < m_form.columnAlign.size() ? m_form.columnAlign.at(c)
                                                                      : Qt::AlignLeft | Qt::AlignVCenter;
            text(page, QStringLiteral("Detail"), col.item, col.left, y, col.width, cells.at(c), align);
        }
    }

    void carried(RenderedPage& page, double y, double amount, bool foot)
    {
        QString caption = m_form.carriedCaption;
        if (foot && !m_form.carriedFootCaption.isEmpty())
            caption = m_form.carriedFootCaption;
        ++m_seq;
        for (int c = 0; c < m_form.columns.size(); ++c) {
            const PlacedColumn& col = m_form.columns.at(c);
            const Qt::Alignment align = c < m_form.columnAlign.size() ? m_form.columnAlign.at(c)
                                                                      : Qt::AlignLeft | Qt::AlignVCenter;
            // The caption column is tested first, so if it is also the amount column only the
            // caption prints. The caption ends at the column's right edge: a column at 100 that is
            // 20 wide, with carriedCaptionWidth 45, gives a 45 mm caption from 75, aligned right.
            if (col.item == m_form.carriedCaptionColumn) {
                const double w = qMax(col.width, m_form.carriedCaptionWidth);
                if (w > 0)
                    text(page, QStringLiteral("Detail"), col.item, col.left + col.width - w, y, w, caption,
                         m_form.carriedCaptionWidth > 0 ? Qt::AlignRight | Qt::AlignVCenter : align);
            } else if (col.item == m_form.carriedAmountColumn && col.width > 0) {
                text(page, QStringLiteral("Detail"), col.item, col.left, y, col.width,
                     m_form.amountText ? m_form.amountText(amount) : QString::number(amount, 'f', 2), align);
            }
        }
    }

private:
    // Both references must outlive the writer; m_offPage is the result's list, which the caller
    // receives.
    const PrePrintedForm& m_form;
    QStringList& m_offPage;
    ReportFont m_font;
    QRectF m_paper;
    int m_seq = 0;
};

double linesBottomOf(const PrePrintedForm& form)
{
    // An explicit linesBottom wins; otherwise the lines stop at the highest last-page item
    // strictly below linesTop.
    if (form.linesBottom > 0)
        return form.linesBottom;
    double bottom = 0;
    for (const PrePrintedItem& it : form.lastPage)
        if (it.pos.y() > form.linesTop && (bottom <= 0 || it.pos.y() < bottom))
            bottom = it.pos.y();
    if (bottom > 0)
        return bottom;
    // Without such an item the lines stop 10 mm above the paper's foot, measured from the page
    // start: 297 mm paper with a start y of 5 gives 282.
    return form.page.pageSizeMm().height() - form.pageStart.y() - 10;
}

} // namespace

PrePrintedResult RenderPrePrinted(const PrePrintedForm& form)
{
    PrePrintedResult result;
    result.document.title = form.title;
    result.document.page = form.page;
    result.document.page.marginsMm = {0, 0, 0, 0};

    const bool carry = !form.lineAmounts.isEmpty();
    const double lineHeight = form.lineHeight > 0 ? form.lineHeight : 4.5;
    // With linesTop 60, a bottom of 105 and 4.5 mm lines, 45 / 4.5 gives 10 lines; the small
    // epsilon keeps a quotient such as 9.9999999 from dropping to 9.
    int capacity = int(std::floor((linesBottomOf(form) - form.linesTop) / lineHeight + 1e-9));
    // A carried line needs a line of its own at either end of a page.
    capacity = qMax(capacity, carry ? 3 : 1);
    result.linesPerPage = capacity;

    PageWriter writer(form, result.offPage);
    const int total = int(form.lines.size());
    int next = 0;
    double carriedSum = 0;
    bool first = true;
    // A do-while writes one page even with no lines, carrying the header and the last-page items.
    do {
        RenderedPage page;
        writer.items(page, QStringLiteral("PageHeader"), form.everyPage);
        int slot = 0;
        if (!first && carry) {
            writer.carried(page, form.linesTop, carriedSum, false);
            ++slot;
        }
        // The page is the last when the remaining lines fit in its free capacity.
        const bool last = total - next <= capacity - slot;
        const bool foot = carry && form.carriedAtFoot;
        // A page that continues keeps one slot for the foot carried line. With capacity 10,
        // carried totals at the foot and 25 lines, page 1 prints 9 lines and a foot line; page 2
        // prints a top line, 8 lines and a foot line; page 3 prints a top line, the last 8 lines
        // and the summary.
        const int room = last ? capacity - slot : capacity - slot - (foot ? 1 : 0);
        for (int i = 0; i < room && next < total; ++i, ++slot, ++next) {
            writer.line(page, form.linesTop + slot * lineHeight, form.lines.at(next));
            // Lines beyond lineAmounts add nothing, so each top carried line shows the sum of
            // every line printed on the earlier pages.
            if (carry && next < form.lineAmounts.size())
                carriedSum += form.lineAmounts.at(next);
        }
        if (last)
            writer.items(page, QStringLiteral("Summary"), form.lastPage);
        else if (foot)
            writer.carried(page, form.linesTop + slot * lineHeight, carriedSum, true);
        result.document.pages.append(page);
        first = false;
    } while (next < total);
    return result;
}

QString OffPageMessage(const QStringList& items)
{
    // An empty list gives an empty message; otherwise the names are joined with ", ".
    if (items.isEmpty())
        return {};
    return QStringLiteral("Tasarımdaki şu alanlar sayfanın dışında kaldığı için basılmadı: %1")
        .arg(items.join(QStringLiteral(", ")));
}

} // namespace tornaly::report
