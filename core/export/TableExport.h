#pragma once
#include <QString>
#include <QVariant>

class QAbstractItemModel;
class QTableView;

namespace tornaly {

enum class ExportFormat { Xlsx, Html, Xml, Text, Pdf };

// Writes the rows of a model (all rows, the visible columns of `view` in
// their shown order when a view is given). Throws std::runtime_error with a
// Turkish text when the file cannot be written. In a workbook a cell it cannot
// hold (a text over 32,767 characters, a number that is not finite) reads
// "<Hatalı Veri!>".
void ExportModel(const QAbstractItemModel& model, ExportFormat format, const QString& path,
                 const QTableView* view = nullptr);

// What a grid cell becomes in a workbook: amounts ("1.234,56") are numbers
// with the money format, balances ("1.234,56 (A)") signed numbers (credit
// negative) whose format shows the side, dates ("31.12.2026") dates, whole
// numbers held as numbers plain numbers. A whole number shown as text ("12",
// "1.234") is a number in a column the grid aligns to the right (quantities,
// VAT rates), as the grids show their figures; elsewhere it stays text
// (codes such as "0012" or "120.001"). Other texts stay text.
struct GridCell {
    enum Kind { Text, Money, Balance, Date, DateTime, Number } kind = Text;
    QVariant value;
};
GridCell GridCellFor(const QVariant& shown, bool rightAligned = false);

// The extension a format gets ("xlsx", "html", "xml", "txt", "pdf").
QString ExportExtension(ExportFormat format);

// The list export of every grid: asks for a file, writes it by the letter
// (E spreadsheet, H HTML, T text, X XML, P PDF) and opens it. Cancelling does nothing.
// Returns the written path, empty when nothing was written.
QString GridExport(const QString& letter, const QTableView* grid, bool expand, bool unused = false);

} // namespace tornaly
