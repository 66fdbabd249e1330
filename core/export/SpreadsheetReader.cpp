/*
 * Reads the first sheet of an Excel workbook, either the zip-based format or the old binary one,
 * into a SheetTable. Its first row gives the column names and each later row carries each cell's
 * text and typed value. The zip format is parsed from its XML parts: the workbook and its
 * relationships locate the sheet, shared strings and styles resolve cell text and number formats,
 * and day numbers become dates by the workbook's epoch. The old format is checked at its header
 * and then read cell by cell through FreeXL. Both paths collect rows of Cell and hand them to
 * toTable, and failures are thrown as SpreadsheetError with a Turkish message.
 */
#include "export/SpreadsheetReader.h"
#include "util/ZipReader.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>

#include <freexl.h>

namespace tornaly {

namespace {

QString shownPath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Declared noreturn so that it can end a value-returning function, as it does in firstSheetMember.
[[noreturn]] void damaged(const QString& path)
{
    throw SpreadsheetError(QStringLiteral("%1 okunamadı: dosya bozuk ya da bir Excel dosyası değil.").arg(shownPath(path)));
}

void checkFile(const QString& path)
{
    const QFileInfo fi(path);
    // A missing path or a folder is reported as not found, and a zero-length file as empty, before
    // any parser sees it.
    if (!fi.isFile())
        throw SpreadsheetError(QStringLiteral("%1 dosyası bulunamadı.").arg(shownPath(path)));
    if (fi.size() == 0)
        throw SpreadsheetError(QStringLiteral("%1 dosyası boş.").arg(shownPath(path)));
}

// Column letters of a cell reference ("AB12") as a zero-based index.
int columnOf(const QString& ref)
{
    int col = 0;
    int letters = 0;
    for (const QChar c : ref) {
        if (c < QLatin1Char('A') || c > QLatin1Char('Z'))
            break;
        // Base 26 without a zero digit: for "AB12", A gives 1, then B gives 1*26+2 = 28, and 27 is
        // returned. A digit or a lowercase letter ends the scan, and a reference with no leading
        // capital gives -1.
        col = col * 26 + (c.unicode() - 'A' + 1);
        ++letters;
    }
    return letters ? col - 1 : -1;
}

// The text of an <si> or <is> element: every <t> inside it, runs included.
QString inlineText(QXmlStreamReader& x)
{
    // The element's name is copied now because name() follows the reader; the loop stops at the
    // matching end tag and leaves the reader there.
    const QStringView end = x.name();
    const QString endName = end.toString();
    QString text;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("t"))
            text += x.readElementText();
        else if (x.isStartElement() && x.name() == QLatin1String("rPh"))
            x.skipCurrentElement(); // phonetic hints are not part of the value
        else if (x.isEndElement() && x.name() == endName)
            break;
    }
    return text;
}

QStringList sharedStrings(const ZipReader& zip, const QString& path)
{
    QStringList strings;
    // A workbook may lack this part; any "s" cell is then out of range of the empty list and
    // counts as damage.
    if (!zip.contains(QStringLiteral("xl/sharedStrings.xml")))
        return strings;
    bool ok = false;
    const QByteArray data = zip.read(QStringLiteral("xl/sharedStrings.xml"), &ok);
    if (!ok)
        damaged(path);
    QXmlStreamReader x(data);
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("si"))
            strings << inlineText(x);
    }
    if (x.hasError())
        damaged(path);
    return strings;
}

// The member of the workbook's first sheet, as the workbook lists its sheets.
QString firstSheetMember(const ZipReader& zip, const QString& path, QString& sheetName)
{
    bool ok = false;
    const QByteArray wb = zip.read(QStringLiteral("xl/workbook.xml"), &ok);
    if (!ok)
        damaged(path);
    QString rid;
    QXmlStreamReader x(wb);
    // Stops at the first sheet element with an attribute whose local name is id, which covers the
    // prefixed relationship id; sheetName keeps that sheet's name.
    while (!x.atEnd() && rid.isEmpty()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("sheet")) {
            sheetName = x.attributes().value(QLatin1String("name")).toString();
            for (const auto& a : x.attributes())
                if (a.name() == QLatin1String("id"))
                    rid = a.value().toString();
        }
    }
    if (rid.isEmpty())
        throw SpreadsheetError(QStringLiteral("%1 dosyasında sayfa yok.").arg(shownPath(path)));
    const QByteArray rels = zip.read(QStringLiteral("xl/_rels/workbook.xml.rels"), &ok);
    if (!ok)
        damaged(path);
    QXmlStreamReader r(rels);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("Relationship")
            && r.attributes().value(QLatin1String("Id")) == rid) {
            QString target = r.attributes().value(QLatin1String("Target")).toString();
            // A target given from the package root drops its slash, and a relative one gets the
            // xl/ folder, so "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml".
            if (target.startsWith(QLatin1Char('/')))
                return target.mid(1);
            return QStringLiteral("xl/") + target;
        }
    }
    // No relationship carries the sheet's id, so the workbook points nowhere.
    damaged(path);
}

// The container of an old-format workbook: FreeXL believes its header's
// sector size and allocation-table count, so they are checked against the
// file first. Files of another kind are left to FreeXL to refuse.
void checkCompoundHeader(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        damaged(path);
    const QByteArray h = f.read(512);
    static const QByteArray signature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    // Files without the eight-byte signature are not checked here.
    if (!h.startsWith(signature))
        return;
    // A signed file shorter than the 512-byte header cannot be complete.
    if (h.size() < 512)
        damaged(path);
    // Little-endian readers of the header fields at a byte offset.
    const auto u16 = [&](int i) { return quint32(quint8(h[i])) | quint32(quint8(h[i + 1])) << 8; };
    const auto u32 = [&](int i) { return u16(i) | u16(i + 2) << 16; };
    const quint32 shift = u16(0x1E);
    // Only shifts 9 and 12 are accepted, giving sectors of 512 or 4096 bytes.
    if (shift != 9 && shift != 12)
        damaged(path);
    const qint64 sector = qint64(1) << shift;
    // The sectors after the header, rounded up: shift 9 with a 1536-byte file gives (1024+511)/512
    // = 2. The field at 0x2C must then lie between 1 and this count, and the one at 0x30 must be
    // below it.
    const qint64 sectors = (f.size() - 512 + sector - 1) / sector;
    if (sectors <= 0 || u32(0x2C) == 0 || qint64(u32(0x2C)) > sectors || qint64(u32(0x30)) >= sectors)
        damaged(path);
}

// A read cell: its text and its typed value.
struct Cell {
    QString text;
    QVariant value;
};
using CellRow = QList<Cell>;

SheetTable toTable(QList<CellRow> cells, const QString& path)
{
    // Trailing empty rows carry no record.
    while (!cells.isEmpty() && std::all_of(cells.last().cbegin(), cells.last().cend(),
                                           [](const Cell& c) { return c.text.trimmed().isEmpty(); }))
        cells.removeLast();
    if (cells.isEmpty())
        throw SpreadsheetError(QStringLiteral("%1 dosyasının ilk sayfası boş.").arg(shownPath(path)));
    SheetTable t;
    for (const CellRow& row : std::as_const(cells)) {
        QStringList texts;
        for (const Cell& c : row)
            texts << c.text;
        t.grid << texts;
    }
    // The first remaining row names the columns. Blank headers at the end are dropped and the rest
    // trimmed, so n counts up to the last named column.
    t.columns = t.grid.first();
    while (!t.columns.isEmpty() && t.columns.last().trimmed().isEmpty())
        t.columns.removeLast();
    for (QString& c : t.columns)
        c = c.trimmed();
    const qsizetype n = t.columns.size();
    // Each data row is cut or padded to n. With headers "Ad" and "Soyad", a row of three cells
    // loses its third, and a row of one gets an empty text and a null value. grid keeps every row,
    // header included, as read.
    for (qsizetype r = 1; r < cells.size(); ++r) {
        QStringList texts = t.grid.at(r);
        texts.resize(n);
        t.rows << texts;
        QVariantList values;
        for (const Cell& c : std::as_const(cells[r]))
            values << c.value;
        values.resize(n);
        t.values << values;
    }
    return t;
}

// What a cell's number format makes of its number.
enum class DateKind : char { None, Date, DateTime, Time };

DateKind builtInKind(int id)
{
    // These are built-in format ids, which styles may use without declaring a format. Ids outside
    // these ranges, 0 among them, leave the number as it is.
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || (id >= 34 && id <= 36) || (id >= 50 && id <= 58))
        return DateKind::Date;
    if (id == 22)
        return DateKind::DateTime;
    if ((id >= 18 && id <= 21) || id == 32 || id == 33 || (id >= 45 && id <= 47))
        return DateKind::Time;
    return DateKind::None;
}

// A format code's kind, from the letters of its first section outside
// quoted text, escaped characters and bracketed parts ("[Red]", "[$TL-41F]").
DateKind customKind(const QString& code)
{
    bool year = false, day = false, month = false, hour = false, second = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i).toLower();
        // Only the first section of the code is looked at.
        if (c == QLatin1Char(';'))
            break;
        if (c == QLatin1Char('"')) {
            const qsizetype end = code.indexOf(QLatin1Char('"'), i + 1);
            if (end < 0)
                break;
            i = end;
        } else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*')) {
            // The character after these is literal, so it is skipped along with them.
            ++i;
        } else if (c == QLatin1Char('[')) {
            const qsizetype end = code.indexOf(QLatin1Char(']'), i + 1);
            if (end < 0)
                break;
            // Elapsed hours, minutes or seconds ("[h]:mm") are a time.
            const QString inner = code.mid(i + 1, end - i - 1).toLower();
            if (!inner.isEmpty() && std::all_of(inner.cbegin(), inner.cend(), [](QChar k) {
                    return k == QLatin1Char('h') || k == QLatin1Char('m') || k == QLatin1Char('s');
                }))
                hour = true;
            i = end;
        } else if (c == QLatin1Char('y')) {
            year = true;
        } else if (c == QLatin1Char('d')) {
            day = true;
        } else if (c == QLatin1Char('m')) {
            month = true;
        } else if (c == QLatin1Char('h')) {
            hour = true;
        } else if (c == QLatin1Char('s')) {
            second = true;
        }
    }
    // An m counts as a month only when no h or s appears anywhere in the section: "mm:ss" is a
    // Time, "dd.mm.yyyy" a Date, "yyyy-mm-dd hh:mm" a DateTime, "[h]:mm" a Time and "0.00" None.
    const bool date = year || day || (month && !hour && !second);
    const bool time = hour || second;
    if (date && time)
        return DateKind::DateTime;
    if (date)
        return DateKind::Date;
    return time ? DateKind::Time : DateKind::None;
}

// The kind of each cell style (the "s" attribute of a cell indexes this list).
QList<DateKind> cellStyleKinds(const ZipReader& zip, const QString& path)
{
    QList<DateKind> kinds;
    if (!zip.contains(QStringLiteral("xl/styles.xml")))
        return kinds;
    bool ok = false;
    const QByteArray data = zip.read(QStringLiteral("xl/styles.xml"), &ok);
    if (!ok)
        damaged(path);
    QHash<int, DateKind> custom;
    QList<int> formats;
    bool inCellXfs = false;
    QXmlStreamReader x(data);
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("numFmt")) {
            // A declared format takes precedence over a built-in one of the same id, through the
            // lookup after the loop.
            custom.insert(x.attributes().value(QLatin1String("numFmtId")).toInt(),
                          customKind(x.attributes().value(QLatin1String("formatCode")).toString()));
        } else if (x.isStartElement() && x.name() == QLatin1String("cellXfs")) {
            inCellXfs = true;
        } else if (x.isEndElement() && x.name() == QLatin1String("cellXfs")) {
            inCellXfs = false;
        } else if (inCellXfs && x.isStartElement() && x.name() == QLatin1String("xf")) {
            formats << x.attributes().value(QLatin1String("numFmtId")).toInt();
        }
    }
    if (x.hasError())
        damaged(path);
    for (const int id : std::as_const(formats))
        kinds << custom.value(id, builtInKind(id));
    return kinds;
}

// Whether the workbook counts its days from 1904 (workbookPr date1904).
bool counts1904(const ZipReader& zip)
{
    bool ok = false;
    // An unreadable workbook part gives the 1900 count here; ReadXlsx has already read that part
    // successfully by then.
    const QByteArray wb = zip.read(QStringLiteral("xl/workbook.xml"), &ok);
    QXmlStreamReader x(wb);
    while (ok && !x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("workbookPr")) {
            const auto v = x.attributes().value(QLatin1String("date1904"));
            return v == QLatin1String("1") || v == QLatin1String("true");
        }
    }
    return false;
}

QString dateText(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    case QMetaType::QTime: {
        const QTime t = v.toTime();
        // Seconds are shown only when they are not zero: 14:05:00 as "14:05", 14:05:30 as
        // "14:05:30".
        return t.toString(t.second() ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm"));
    }
    default: return v.toString();
    }
}

// A day number as the format shows it. Day 0 of the 1900 count is
// 1899-12-30 (the count takes 1900 for a leap year, so its first two months
// start a day later); numbers outside the calendar stay numbers.
QVariant fromSerial(double serial, DateKind kind, bool from1904)
{
    // The negated test also sends NaN back as a plain number.
    if (!(serial >= 0 && serial < 2958466))
        return serial;
    qint64 day = qint64(std::floor(serial));
    // The fraction of the day becomes whole seconds, rounded: 45000.5 gives day 45000 and 43200
    // seconds, that is 12:00.
    qint64 secs = qRound64((serial - double(day)) * 86400.0);
    // Rounding near midnight can reach a full day: 0.999999999 gives 86400 seconds and becomes the
    // next day at 00:00.
    if (secs >= 86400) {
        ++day;
        secs -= 86400;
    }
    // Serial 59 counts from 1899-12-31 and gives 1900-02-28, and serial 61 counts from 1899-12-30
    // and gives 1900-03-01; serial 60, a day the real calendar lacks, also gives 1900-02-28.
    const QDate base = from1904 ? QDate(1904, 1, 1) : day < 60 ? QDate(1899, 12, 31) : QDate(1899, 12, 30);
    const QDate date = base.addDays(day);
    const QTime time = QTime(0, 0).addSecs(int(secs));
    switch (kind) {
    case DateKind::Date: return date;
    case DateKind::DateTime: return QDateTime(date, time);
    case DateKind::Time: return time;
    case DateKind::None: break;
    }
    return serial;
}

QString numberText(double v)
{
    // Up to 15 significant digits, so 0.1+0.2 shows as "0.3" and 42.0 as "42"; very large or small
    // values take exponent form.
    return QString::number(v, 'g', 15);
}

} // namespace

QVariant SheetTable::value(int row, int column) const
{
    // A row or column out of range gives a null QVariant; row 0 is the first data row after the
    // header.
    if (row < 0 || row >= values.size() || column < 0 || column >= values.at(row).size())
        return {};
    return values.at(row).at(column);
}

int SheetTable::columnIndex(const QString& name) const
{
    // Returns the first header equal to name ignoring case, or -1 when there is none.
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

SheetTable ReadSpreadsheet(const QString& path)
{
    // Only an xlsx suffix, in any letter case, takes the XML path; any other suffix is tried as
    // the old format.
    if (QFileInfo(path).suffix().toLower() == QLatin1String("xlsx"))
        return ReadXlsx(path);
    return ReadXls(path);
}

SheetTable ReadXlsx(const QString& path)
{
    checkFile(path);
    const ZipReader zip(path);
    // The archive must open, pass ZipReader's verify() and hold the workbook part, or the file is
    // called damaged.
    if (!zip.isOpen() || !zip.verify() || !zip.contains(QStringLiteral("xl/workbook.xml")))
        damaged(path);
    QString sheetName;
    const QString member = firstSheetMember(zip, path, sheetName);
    const QStringList strings = sharedStrings(zip, path);
    bool ok = false;
    const QByteArray data = zip.read(member, &ok);
    if (!ok)
        damaged(path);

    const QList<DateKind> styles = cellStyleKinds(zip, path);
    const bool from1904 = counts1904(zip);

    QList<CellRow> grid;
    QXmlStreamReader x(data);
    int rowIndex = -1;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        if (x.name() == QLatin1String("row")) {
            const auto r = x.attributes().value(QLatin1String("r"));
            // A row without an r attribute follows the previous one; r is one-based, so r="1"
            // gives index 0.
            rowIndex = r.isEmpty() ? rowIndex + 1 : r.toInt() - 1;
            // A row index past the sheet's last row, like a column past 16383 below, is taken as
            // damage rather than growing the grid up to it.
            if (rowIndex < 0 || rowIndex > 1048575)
                damaged(path);
            continue;
        }
        // Cells that come before any row element are ignored.
        if (x.name() != QLatin1String("c") || rowIndex < 0)
            continue;
        const QString ref = x.attributes().value(QLatin1String("r")).toString();
        const QString type = x.attributes().value(QLatin1String("t")).toString();
        const auto styleAttr = x.attributes().value(QLatin1String("s"));
        const int style = styleAttr.isEmpty() ? -1 : styleAttr.toInt();
        // A missing or out-of-range style index means no date format.
        const DateKind kind = style >= 0 && style < styles.size() ? styles.at(style) : DateKind::None;
        int col = columnOf(ref);
        if (col < 0) {
            // A cell without a usable reference takes the column after the last one already filled
            // in its row.
            col = grid.size() > rowIndex ? int(grid.at(rowIndex).size()) : 0;
        }
        if (col > 16383)
            damaged(path);
        QString value;
        // Reads the raw value up to the cell's end tag, from the v text or from an inline string's
        // is element; other children such as a formula's f are passed over.
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("v"))
                value = x.readElementText();
            else if (x.isStartElement() && x.name() == QLatin1String("is"))
                value = inlineText(x);
            else if (x.isEndElement() && x.name() == QLatin1String("c"))
                break;
        }
        // Types not handled below, such as formula strings or errors, keep this raw text as both
        // their text and their value.
        Cell cell{value, value.isEmpty() ? QVariant() : QVariant(value)};
        if (type == QLatin1String("s")) {
            bool okIndex = false;
            const int i = value.toInt(&okIndex);
            // A shared-string index that is not a number or lies outside the list counts as
            // damage.
            if (!okIndex || i < 0 || i >= strings.size())
                damaged(path);
            cell = {strings.at(i), strings.at(i)};
        } else if (type == QLatin1String("b")) {
            cell = {value == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE"),
                    value == QLatin1String("1")};
        } else if (type == QLatin1String("d")) {
            // A date written as text of the ISO form.
            const QDateTime dt = QDateTime::fromString(value, Qt::ISODate);
            if (dt.isValid()) {
                // The ISO value is narrowed to what the cell's style shows: a date, unless the
                // style says date-time or time.
                cell.value = kind == DateKind::DateTime ? QVariant(dt)
                           : kind == DateKind::Time     ? QVariant(dt.time())
                                                        : QVariant(dt.date());
                cell.text = dateText(cell.value);
            } else if (const QDate d = QDate::fromString(value, Qt::ISODate); d.isValid()) {
                cell = {dateText(d), d};
            }
        } else if (type.isEmpty() || type == QLatin1String("n")) {
            bool isNumber = false;
            const double number = value.toDouble(&isNumber);
            if (isNumber) {
                // A number with a date style goes through fromSerial; if it comes back as a
                // double, the raw text is kept.
                cell.value = kind == DateKind::None ? QVariant(number) : fromSerial(number, kind, from1904);
                if (cell.value.typeId() != QMetaType::Double)
                    cell.text = dateText(cell.value);
            }
        }
        // Rows and cells are created on demand, so rows and columns that were skipped stay as
        // empty cells.
        while (grid.size() <= rowIndex)
            grid.append(CellRow());
        CellRow& row = grid[rowIndex];
        if (row.size() <= col)
            row.resize(col + 1);
        row[col] = cell;
    }
    if (x.hasError())
        damaged(path);
    SheetTable t = toTable(grid, path);
    t.sheetName = sheetName;
    return t;
}

SheetTable ReadXls(const QString& path)
{
    checkFile(path);
    // The header is checked before FreeXL opens the file, because FreeXL trusts those fields.
    checkCompoundHeader(path);
    const void* h = nullptr;
    const QByteArray name = QFile::encodeName(path);
    const int rc = freexl_open(name.constData(), &h);
    // Closes the handle on every way out, including the throws from damaged; it is built after
    // freexl_open, so it copies the handle as that call left it.
    struct Closer {
        const void* h;
        ~Closer()
        {
            if (h)
                freexl_close(h);
        }
    } closer{h};
    if (rc != FREEXL_OK)
        damaged(path);
    unsigned int sheets = 0;
    // A workbook of the old format always has a sheet: none means its records were damaged.
    if (freexl_get_info(h, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0)
        damaged(path);
    unsigned int password = 0;
    if (freexl_get_info(h, FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK && password == FREEXL_BIFF_OBFUSCATED)
        throw SpreadsheetError(QStringLiteral("%1 dosyası parola ile korunuyor; okunamadı.").arg(shownPath(path)));
    // Only the first sheet, index 0, is read.
    if (freexl_select_active_worksheet(h, 0) != FREEXL_OK)
        damaged(path);
    SheetTable t;
    const char* sheetName = nullptr;
    if (freexl_get_worksheet_name(h, 0, &sheetName) == FREEXL_OK && sheetName)
        t.sheetName = QString::fromUtf8(sheetName);
    unsigned int rows = 0;
    unsigned short cols = 0;
    if (freexl_worksheet_dimensions(h, &rows, &cols) != FREEXL_OK)
        damaged(path);
    QList<CellRow> grid;
    // Every position within the sheet's dimensions is read, blank ones included, so every row has
    // exactly cols cells.
    for (unsigned int r = 0; r < rows; ++r) {
        CellRow row;
        for (unsigned short c = 0; c < cols; ++c) {
            FreeXL_CellValue v;
            if (freexl_get_cell_value(h, r, c, &v) != FREEXL_OK)
                damaged(path);
            Cell cell;
            switch (v.type) {
            // An integer keeps its decimal text and is stored as a double for the value.
            case FREEXL_CELL_INT: cell = {QString::number(v.value.int_value), double(v.value.int_value)}; break;
            case FREEXL_CELL_DOUBLE: cell = {numberText(v.value.double_value), v.value.double_value}; break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT: {
                const QString text = QString::fromUtf8(v.value.text_value);
                cell = {text, text};
                break;
            }
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME: {
                // FreeXL gives these as "2026-12-31", "2026-12-31 14:05:00" and "14:05:00".
                const QString text = QString::fromUtf8(v.value.text_value);
                QVariant typed;
                if (v.type == FREEXL_CELL_DATE)
                    typed = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
                else if (v.type == FREEXL_CELL_DATETIME)
                    typed = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                else
                    typed = QTime::fromString(text, QStringLiteral("HH:mm:ss"));
                // The parse counts only if the variant has the expected type and is valid;
                // otherwise FreeXL's text is kept as both text and value.
                const bool valid = (typed.typeId() == QMetaType::QDate && typed.toDate().isValid())
                                || (typed.typeId() == QMetaType::QDateTime && typed.toDateTime().isValid())
                                || (typed.typeId() == QMetaType::QTime && typed.toTime().isValid());
                cell = valid ? Cell{dateText(typed), typed} : Cell{text, text};
                break;
            }
            // Blank cells and other types stay an empty Cell, with empty text and a null value.
            default: break;
            }
            row << cell;
        }
        grid << row;
    }
    SheetTable result = toTable(grid, path);
    result.sheetName = t.sheetName;
    return result;
}

} // namespace tornaly
