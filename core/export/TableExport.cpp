/*
 * Exports the rows and columns a table view shows to an .xlsx workbook, HTML, XML, tab-separated
 * text or a PDF. collect first makes the model load all its rows, then records the visible columns
 * in their shown order and the unhidden rows; the Sheet it returns reads each cell from the model
 * only when a writer asks for it. The workbook writer passes each cell through GridCellFor, so
 * grid texts such as "1.234,56 (A)" become signed numbers with a number format. The other writers
 * use displayText. GridExport picks the format by letter, asks for a path and calls ExportModel,
 * showing any failure as an error.
 */
#include "export/TableExport.h"
#include "export/SafeFile.h"
#include "messages/Messages.h"
#include "platform/Desktop.h"
#include "sql/SqlHelpers.h"

#include <QAbstractItemModel>
#include <QAbstractProxyModel>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextStream>
#include <QXmlStreamWriter>
#include <QPdfWriter>
#include <QTextDocument>
#include <QRegularExpression>
#include <QDateTime>
#include <algorithm>
#include <cmath>

#include <xlsxwriter.h>

namespace tornaly {

namespace {

// The rows and columns a view shows, read from its model as they are
// written: the cells are not copied out first.
struct Sheet {
    // Neither pointer is owned: the model and view must outlive the Sheet, and the view, when
    // given, must show this same model, since its hidden rows and columns are read by index.
    const QAbstractItemModel* model = nullptr;
    const QTableView* view = nullptr;
    QStringList headers;
    QList<int> columns;
    // The r taken by row() and cell() is a position in this list, not a model row.
    QList<int> rows; // the model's rows, those the view hides left out
    int rowCount() const { return int(rows.size()); }
    QVariantList row(int r) const
    {
        QVariantList out;
        out.reserve(columns.size());
        for (int i = 0; i < columns.size(); ++i)
            out << shown(model->index(rows.at(r), columns.at(i)));
        return out;
    }
    // The cell's value as a workbook takes it, by what it shows and how the
    // grid aligns it.
    GridCell cell(int r, int i) const
    {
        const QModelIndex x = model->index(rows.at(r), columns.at(i));
        // An unset alignment role reads as 0, which counts as not right-aligned.
        const int align = model->data(x, Qt::TextAlignmentRole).toInt();
        return GridCellFor(shown(x), (align & Qt::AlignRight) != 0);
    }
    // What the grid shows at a cell: the model's display value, or the text
    // a delegate of the grid's own shows for it in words (a code's caption).
    // Numbers and dates a delegate merely formats stay typed.
    QVariant shown(const QModelIndex& x) const
    {
        const QVariant v = model->data(x, Qt::DisplayRole);
        // Only a view's QStyledItemDelegate is consulted; with no view, or another kind of
        // delegate, the model's value is kept.
        const auto* d = view ? qobject_cast<const QStyledItemDelegate*>(view->itemDelegateForIndex(x)) : nullptr;
        if (!d || v.isNull())
            return v;
        const QString text = d->displayText(v, view->locale());
        // Comparing with the base class's text tells whether the delegate changes the rendering at
        // all.
        if (text == d->QStyledItemDelegate::displayText(v, view->locale()))
            return v; // a delegate that shows the cell as any grid does
        if (v.typeId() == QMetaType::QString)
            return text;
        // Example: an int 3 that a delegate shows as a caption contains letters, so the caption is
        // exported; one shown as "3,00" has none and stays the int.
        const bool words = std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetter(); });
        return words ? QVariant(text) : v;
    }
};

// A money text as the grids show it: "1.234,56", "-12,50", with or without
// the balance side "(B)" / "(A)" or "B" / "A" after it.
const QRegularExpression& moneyText()
{
    // The static local is built once and reused. "1.234,56 (A)" captures "1.234,56" and "A";
    // "1234,56" fails, because digits after the first one to three must come in dot-separated
    // groups of three.
    static const QRegularExpression re(
        QStringLiteral("^\\s*(-?\\d{1,3}(?:\\.\\d{3})*,\\d{1,4})\\s*(?:\\(?([BA])\\)?)?\\s*$"));
    return re;
}

// A whole number as the grids show it: "12", "-3", "1.234"; no leading zero,
// so that a code such as "0012" never reads as one.
const QRegularExpression& wholeText()
{
    // Note that "120.001" also matches as a grouped number, so only the right-alignment check in
    // GridCellFor keeps such codes as text.
    static const QRegularExpression re(
        QStringLiteral("^\\s*(-?(?:[1-9]\\d{0,2}(?:\\.\\d{3})+|[1-9]\\d*|0))\\s*$"));
    return re;
}

} // namespace

// Typed values are classified by type alone, so any double counts as Money. Strings are then tried
// as money, then as a whole number, then as a date. Anything else, a bool for example, stays Text
// with its value unchanged.
GridCell GridCellFor(const QVariant& shown, bool rightAligned)
{
    GridCell c;
    c.value = shown;
    switch (shown.typeId()) {
    case QMetaType::Double: case QMetaType::Float:
        c.kind = GridCell::Money;
        return c;
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort:
        c.kind = GridCell::Number;
        return c;
    case QMetaType::QDate: c.kind = GridCell::Date; return c;
    case QMetaType::QDateTime: c.kind = GridCell::DateTime; return c;
    default: break;
    }
    if (shown.typeId() != QMetaType::QString)
        return c;
    const QString t = shown.toString();
    if (const QRegularExpressionMatch m = moneyText().match(t); m.hasMatch()) {
        QString digits = m.captured(1);
        digits.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double v = digits.toDouble(&ok);
        if (ok) {
            // A balance keeps its side as the cell's format: debit positive,
            // credit negative, so that the column sums to the net balance.
            const QString side = m.captured(2);
            c.kind = side.isEmpty() ? GridCell::Money : GridCell::Balance;
            // Example: "12,50 (A)" gives -12.5, and "-12,50 B" gives 12.5, because a named side
            // overrides the sign. Without a side, the parsed sign is kept.
            c.value = side == QLatin1String("A") ? -std::abs(v) : (side == QLatin1String("B") ? std::abs(v) : v);
            return c;
        }
    }
    // Example: a right-aligned "1.234" becomes the integer 1234; a left-aligned one falls through
    // to the date checks.
    if (const QRegularExpressionMatch m = wholeText().match(t); rightAligned && m.hasMatch()) {
        c.kind = GridCell::Number;
        c.value = m.captured(1).remove(QLatin1Char('.')).toLongLong();
        return c;
    }
    // fromString must consume the whole text, so a date with a time fails the first format and
    // matches the second or third.
    for (const auto& [format, kind] : {std::pair{QStringLiteral("dd.MM.yyyy"), GridCell::Date},
                                       std::pair{QStringLiteral("dd.MM.yyyy HH:mm"), GridCell::DateTime},
                                       std::pair{QStringLiteral("dd.MM.yyyy HH:mm:ss"), GridCell::DateTime}}) {
        const QDateTime dt = QDateTime::fromString(t.trimmed(), format);
        if (dt.isValid()) {
            c.kind = kind;
            c.value = kind == GridCell::Date ? QVariant(dt.date()) : QVariant(dt);
            return c;
        }
    }
    return c;
}

namespace {

Sheet collect(const QAbstractItemModel& constModel, const QTableView* view)
{
    // Only fetching mutates the model, which requires a non-const reference.
    auto& model = const_cast<QAbstractItemModel&>(constModel);
    // A list of the database reads the rest of its rows at once (a chunk at
    // a time), not page by page.
    const QAbstractItemModel* source = &model;
    // The proxy chain is unwrapped to reach the base model. The canFetchMore loop below then runs
    // on the outer model, so that it too reflects every row.
    while (const auto* proxy = qobject_cast<const QAbstractProxyModel*>(source))
        source = proxy->sourceModel();
    if (auto* list = qobject_cast<BoundQueryModel*>(const_cast<QAbstractItemModel*>(source)))
        list->fetchAll();
    while (model.canFetchMore(QModelIndex()))
        model.fetchMore(QModelIndex());
    QList<int> columns;
    if (view) {
        const QHeaderView* h = view->horizontalHeader();
        // Headers are walked in visual order, so a column the user has moved is exported where it
        // is shown.
        for (int visual = 0; visual < h->count(); ++visual) {
            const int logical = h->logicalIndex(visual);
            if (!h->isSectionHidden(logical))
                columns << logical;
        }
    } else {
        // With no view, every column is exported in model order, and every row is exported.
        for (int c = 0; c < model.columnCount(); ++c)
            columns << c;
    }
    Sheet s;
    s.model = &model;
    s.view = view;
    s.columns = columns;
    for (int c : columns)
        s.headers << model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    // The rows as the view shows them: its model is the filtered, sorted one;
    // rows it hides are left out.
    for (int r = 0; r < model.rowCount(); ++r)
        if (!view || !view->isRowHidden(r))
            s.rows << r;
    return s;
}


// Used for HTML alignment and as the numeric fallback in writeXlsxCell. Bools and strings do not
// count.
bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// All five formats belong to the workbook and stay valid until workbook_close.
struct XlsxFormats {
    lxw_format* bold;
    lxw_format* date;
    lxw_format* dateTime;
    lxw_format* money;
    lxw_format* balance;
};

// Writes one cell; an error when the workbook cannot hold it (a text longer
// than a cell takes, a number that is not finite).
lxw_error writeXlsxCell(lxw_worksheet* ws, lxw_row_t rr, lxw_col_t cc, const GridCell& cell, const XlsxFormats& f)
{
    const QVariant& v = cell.value;
    // Only Money and Balance get a number format; whole numbers are written without one.
    const bool money = cell.kind == GridCell::Money || cell.kind == GridCell::Balance;
    if (money || cell.kind == GridCell::Number || isNumber(v)) {
        const double d = v.toDouble();
        // NaN or infinity returns an error, which the caller replaces with the error placeholder.
        if (!std::isfinite(d))
            return LXW_ERROR_PARAMETER_VALIDATION;
        return worksheet_write_number(ws, rr, cc, d,
                                      !money ? nullptr : cell.kind == GridCell::Balance ? f.balance : f.money);
    }
    // A QDate converts to midnight, so its time fields are zero. Seconds are written as whole
    // seconds, and milliseconds are dropped.
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime) {
        const QDateTime dt = v.toDateTime();
        lxw_datetime d{dt.date().year(), dt.date().month(), dt.date().day(), dt.time().hour(),
                       dt.time().minute(), double(dt.time().second())};
        return worksheet_write_datetime(ws, rr, cc, &d, v.typeId() == QMetaType::QDate ? f.date : f.dateTime);
    }
    // libxlsxwriter rejects a string over a cell's limit with an error, which leads to the
    // placeholder.
    return worksheet_write_string(ws, rr, cc, v.toString().toUtf8().constData(), nullptr);
}

bool writeXlsxTo(const Sheet& s, const QString& path)
{
    const QByteArray file = QFile::encodeName(path);
    // A null workbook returns false to SaveThroughTemporary.
    lxw_workbook* wb = workbook_new(file.constData());
    if (!wb)
        return false;
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    // Aggregate initialisation follows the field order bold, date, dateTime, money, balance.
    XlsxFormats f{workbook_add_format(wb), workbook_add_format(wb), workbook_add_format(wb), workbook_add_format(wb),
                  workbook_add_format(wb)};
    format_set_bold(f.bold);
    format_set_num_format(f.date, "dd.mm.yyyy");
    format_set_num_format(f.dateTime, "dd.mm.yyyy hh:mm");
    format_set_num_format(f.money, "#,##0.00");
    // Debit balances positive with "(B)", credit balances negative shown with "(A)".
    format_set_num_format(f.balance, "#,##0.00\\ \"(B)\";#,##0.00\\ \"(A)\";0,00");
    // Headings occupy row 0 in bold, so data row r is written to row r + 1.
    for (int c = 0; c < s.headers.size(); ++c)
        worksheet_write_string(ws, 0, lxw_col_t(c), s.headers.at(c).toUtf8().constData(), f.bold);
    for (int r = 0; r < s.rowCount(); ++r) {
        for (int c = 0; c < s.columns.size(); ++c) {
            const GridCell cell = s.cell(r, c);
            // An invalid QVariant leaves the cell empty.
            if (cell.value.isNull())
                continue;
            const auto rr = lxw_row_t(r + 1);
            const auto cc = lxw_col_t(c);
            // A cell the workbook cannot hold says so; the row goes on.
            if (writeXlsxCell(ws, rr, cc, cell, f) != LXW_NO_ERROR)
                worksheet_write_string(ws, rr, cc, "<Hatalı Veri!>", nullptr);
        }
    }
    // The file is written only at workbook_close, so its result decides success.
    return workbook_close(wb) == LXW_NO_ERROR;
}

void writeXlsx(const Sheet& s, const QString& path)
{
    // The actual write goes to whatever path SaveThroughTemporary passes to the lambda.
    SaveThroughTemporary(path, [&](const QString& temporary) { return writeXlsxTo(s, temporary); });
}

// Dates are written as day.month.year and date-times to the minute, so seconds are dropped.
// Everything else uses QVariant::toString.
QString displayText(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    return v.toString();
}

// Cells are right-aligned by their typed value, so a figure the model holds as text stays
// left-aligned. All texts are HTML-escaped.
void writeHtml(const Sheet& s, const QString& path)
{
    SaveFileStream(path, [&](QIODevice& f) {
    QTextStream out(&f);
    out.setEncoding(QStringConverter::Utf8);
    out << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"></head><body>\n<table border=\"1\">\n<tr>";
    for (const QString& h : s.headers)
        out << "<th>" << h.toHtmlEscaped() << "</th>";
    out << "</tr>\n";
    for (int r = 0; r < s.rowCount(); ++r) {
        const QVariantList row = s.row(r);
        out << "<tr>";
        for (const QVariant& v : row)
            out << (isNumber(v) ? "<td align=\"right\">" : "<td>") << displayText(v).toHtmlEscaped() << "</td>";
        out << "</tr>\n";
    }
    out << "</table>\n</body></html>\n";
    out.flush();
    // The lambda's result tells SaveFileStream whether writing succeeded.
    return out.status() == QTextStream::Ok;
    });
}

// The grid as a table on landscape A4 pages, headings repeated on each page.
void writePdf(const Sheet& s, const QString& path)
{
    // The whole table is built in memory first. The <thead> is what lets QTextDocument repeat the
    // headings on each page.
    QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\" width=\"100%\"><thead><tr>");
    for (const QString& h : s.headers)
        html += QStringLiteral("<th>") + h.toHtmlEscaped() + QStringLiteral("</th>");
    html += QStringLiteral("</tr></thead>");
    for (int r = 0; r < s.rowCount(); ++r) {
        const QVariantList row = s.row(r);
        html += QStringLiteral("<tr>");
        for (int i = 0; i < row.size(); ++i) {
            const QVariant& v = row.at(i);
            // The kind only chooses the alignment: the cell still prints its displayText, so
            // "1.234,56 (A)" appears as the grid shows it.
            const GridCell c = s.cell(r, i);
            const bool right = c.kind == GridCell::Number || c.kind == GridCell::Money || c.kind == GridCell::Balance;
            html += (right ? QStringLiteral("<td align=\"right\">") : QStringLiteral("<td>")) + displayText(v).toHtmlEscaped()
                    + QStringLiteral("</td>");
        }
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    SaveThroughTemporary(path, [&](const QString& temporary) {
        QPdfWriter w(temporary);
        w.setCreator(QStringLiteral("Tornaly"));
        w.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10),
                                    QPageLayout::Millimeter));
        QTextDocument doc;
        QFont f = doc.defaultFont();
        f.setPointSizeF(8);
        doc.setDefaultFont(f);
        doc.setHtml(html);
        // Sizing the document to the paint rectangle in points lets the 100%-wide table fit inside
        // the 10 mm margins.
        doc.setPageSize(w.pageLayout().paintRectPoints().size());
        doc.print(&w);
        return true;
    });
}

// Every character other than a letter, digit or underscore becomes "_". A name that is empty or
// starts with another character gets a 1-based "K<n>_" prefix. Example: "2. Adres" in column index
// 2 becomes "K3_2__Adres", and an empty heading in the first column becomes "K1_".
QString xmlName(const QString& header, int column)
{
    QString n;
    for (const QChar c : header)
        n += (c.isLetterOrNumber() || c == QLatin1Char('_')) ? c : QLatin1Char('_');
    if (n.isEmpty() || !(n.at(0).isLetter() || n.at(0) == QLatin1Char('_')))
        n.prepend(QStringLiteral("K%1_").arg(column + 1));
    return n;
}

void writeXml(const Sheet& s, const QString& path)
{
    SaveFileStream(path, [&](QIODevice& f) {
    QXmlStreamWriter w(&f);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("LISTE"));
    QStringList names;
    for (int c = 0; c < s.headers.size(); ++c)
        names << xmlName(s.headers.at(c), c);
    for (int r = 0; r < s.rowCount(); ++r) {
        const QVariantList row = s.row(r);
        w.writeStartElement(QStringLiteral("SATIR"));
        for (int c = 0; c < row.size(); ++c)
            w.writeTextElement(names.at(c), displayText(row.at(c)));
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return !w.hasError();
    });
}

void writeText(const Sheet& s, const QString& path)
{
    SaveFileStream(path, [&](QIODevice& f) {
    QTextStream out(&f);
    out.setEncoding(QStringConverter::Utf8);
    // One heading line, then one line per row; every cell is joined with tabs.
    out << s.headers.join(QLatin1Char('\t')) << '\n';
    for (int r = 0; r < s.rowCount(); ++r) {
        const QVariantList row = s.row(r);
        QStringList cells;
        for (const QVariant& v : row)
            cells << displayText(v);
        out << cells.join(QLatin1Char('\t')) << '\n';
    }
    out.flush();
    return out.status() == QTextStream::Ok;
    });
}

} // namespace

// A value outside the enum yields an empty string.
QString ExportExtension(ExportFormat format)
{
    switch (format) {
    case ExportFormat::Xlsx: return QStringLiteral("xlsx");
    case ExportFormat::Html: return QStringLiteral("html");
    case ExportFormat::Xml: return QStringLiteral("xml");
    case ExportFormat::Text: return QStringLiteral("txt");
    case ExportFormat::Pdf: return QStringLiteral("pdf");
    }
    return {};
}

// collect runs for every format, so all rows are fetched before any writing starts.
void ExportModel(const QAbstractItemModel& model, ExportFormat format, const QString& path, const QTableView* view)
{
    const Sheet s = collect(model, view);
    switch (format) {
    case ExportFormat::Xlsx: writeXlsx(s, path); break;
    case ExportFormat::Html: writeHtml(s, path); break;
    case ExportFormat::Xml: writeXml(s, path); break;
    case ExportFormat::Text: writeText(s, path); break;
    case ExportFormat::Pdf: writePdf(s, path); break;
    }
}

QString GridExport(const QString& letter, const QTableView* grid, bool, bool)
{
    if (!grid || !grid->model())
        return {};
    ExportFormat format = ExportFormat::Xlsx;
    // Only the first letter counts, in any case. An empty or unknown letter falls back to the
    // workbook format.
    const QChar l = letter.toUpper().isEmpty() ? QLatin1Char('E') : letter.toUpper().at(0);
    if (l == QLatin1Char('H'))
        format = ExportFormat::Html;
    else if (l == QLatin1Char('T'))
        format = ExportFormat::Text;
    else if (l == QLatin1Char('X'))
        format = ExportFormat::Xml;
    else if (l == QLatin1Char('P'))
        format = ExportFormat::Pdf;
    const QString ext = ExportExtension(format);
    const QString name = AskExportFile(QStringLiteral("Export Dosyasını Kaydet"),
                                       QStringLiteral("Seçtiğiniz Export Biçimi (*.%1)").arg(ext), ext);
    if (name.isEmpty())
        return {};
    // Only std::exception failures are caught here: they are shown to the user, nothing is opened
    // and an empty path is returned.
    try {
        ExportModel(*grid->model(), format, name, grid);
    } catch (const std::exception& e) {
        ShowError(QString::fromUtf8(e.what()));
        return {};
    }
    // The file is opened only after it was written without an exception.
    OpenDocument(name);
    return name;
}

} // namespace tornaly
