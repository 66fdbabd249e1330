#pragma once
#include "report/ReportModel.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

class QObject;
class QStandardItemModel;

namespace tornaly::report {

// What a cross-tab sums: rows and columns keyed by one or more fields
// (outermost first), a value field summed in each cell (or the rows counted
// when it is empty), with sub-totals for every outer key and grand totals.
struct CrossTabSpec {
    QString caption;         // printed above the table
    QStringList rowFields;
    QStringList rowCaptions; // headings of the row-key columns
    QStringList colFields;
    QString valueField;      // empty: each row counts 1
    QString format = QStringLiteral("#,0;-#,0");
    bool subTotals = true;
    QString subTotalText = QStringLiteral("Toplam");
    QString grandTotalText = QStringLiteral("Genel Toplam");
    // The text a key shows (level 0 is the outermost); empty: the value as is.
    std::function<QString(int level, const QVariant& key)> rowText;
    std::function<QString(int level, const QVariant& key)> colText;
};

class CrossTab {
public:
    // A row or a column of the table. `depth` is how many keys it holds: all
    // of them for a detail line, fewer for a sub-total, none for the grand total.
    struct Line {
        QVector<QVariant> keys;
        int depth = 0;
    };

    CrossTab() = default;
    // Reads the source once; key values are sorted numerically when both
    // are numbers, else as text, nulls first.
    static CrossTab build(const CrossTabSpec& spec, ReportSource& source);
    static CrossTab build(const CrossTabSpec& spec, const SourcePtr& source) { return build(spec, *source); }

    const CrossTabSpec& spec() const { return m_spec; }
    const QList<Line>& rows() const { return m_rows; }
    const QList<Line>& cols() const { return m_cols; }
    int rowLevels() const { return int(m_spec.rowFields.size()); }
    int colLevels() const { return int(m_spec.colFields.size()); }
    bool isEmpty() const { return m_leafCount == 0; }

    // The sum in a cell (row and column lines by index); 0 when nothing fell in it.
    double value(int row, int col) const;
    // Whether any source row fell in the cell.
    bool filled(int row, int col) const;
    // The cell as printed: formatted, empty when nothing fell in it.
    QString text(int row, int col) const;
    // A line's heading at one key level: the key's text, the sub-total text
    // after the key it totals, the grand-total text on level 0; empty elsewhere.
    QString rowHeading(int row, int level) const;
    QString colHeading(int col, int level) const;
    // Finds a line by its keys (texts of the key values); -1 when absent.
    int findRow(const QStringList& keys) const;
    int findCol(const QStringList& keys) const;

private:
    static QString keyOf(const QVector<QVariant>& keys, int depth);
    QString heading(const Line& l, int level, bool row) const;
    CrossTabSpec m_spec;
    QList<Line> m_rows, m_cols;
    QHash<QString, int> m_rowIndex, m_colIndex;
    QHash<qint64, double> m_sum;
    QHash<qint64, int> m_count;
    int m_leafCount = 0;
};

// The table for a grid on screen: the row-key columns, then one column per
// column line; headings join the column's key texts with " / ".
QStandardItemModel* CrossTabModel(const CrossTab& tab, QObject* parent);

// A print of one or more cross-tabs, one under the other, through the banded
// layer. Columns that do not fit across the page continue in further blocks
// with the row headings repeated. The caller may add to the title and summary.
struct CrossTabPrint {
    QString title;
    QString criteria;       // a line under the title
    QString company;
    bool landscape = true;
    double rowHeadingMm = 30;
    double cellMm = 20;
};
Report CrossTabReport(const CrossTabPrint& print, const QList<CrossTab>& tabs);

} // namespace tornaly::report
