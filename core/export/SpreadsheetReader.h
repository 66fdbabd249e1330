#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <stdexcept>

namespace tornaly {

// The first sheet of a workbook: the first row names the columns, every
// later row is one record. Each cell comes twice: as text (a number as its
// digits, a date as "31.12.2026") and typed in `values`: a number as a
// double, a date-styled cell as a QDate (QDateTime when its style shows the
// time too, QTime for a time alone), a logical cell as a bool, text as a
// QString, an empty cell as an invalid QVariant.
struct SheetTable {
    QString sheetName;
    QStringList columns;
    QList<QStringList> rows;    // each as long as `columns`
    QList<QVariantList> values; // the typed cells of `rows`, each as long as `columns`
    QList<QStringList> grid;    // every row as read, the first one included (for sheets without a heading row)

    int columnIndex(const QString& name) const;  // -1 when missing (case-insensitive)
    // The typed cell; invalid outside the table.
    QVariant value(int row, int column) const;
};

// A workbook that cannot be read; the text is for the user.
class SpreadsheetError : public std::runtime_error {
public:
    explicit SpreadsheetError(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

// Reads the first sheet of an .xlsx workbook (through the zip reader) or of an
// .xls workbook (through FreeXL), chosen by the extension in any case.
// Throws SpreadsheetError for a missing, empty, damaged or wrong-kind file.
SheetTable ReadSpreadsheet(const QString& path);
SheetTable ReadXlsx(const QString& path);
SheetTable ReadXls(const QString& path);

} // namespace tornaly
