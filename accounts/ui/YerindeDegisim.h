#pragma once
#include <QString>
#include <functional>

class QAbstractItemModel;
class QTableView;

namespace tornaly::accounts {

// A list of names whose grid corrects a name in its cell: a double click,
// F2 or a typed key opens the cell, and the text left with Enter goes to
// `degistir` with the list's row (under the guard: a refusal is said and the
// cell keeps the old name). `degistir` stores it and has the list read again
// once the editor has closed. The grid shows `liste` through a model of its
// own: rows and a header's sort are the list's.
void YerindeDuzenlenir(QTableView* grid, QAbstractItemModel* liste, int kolon,
                       std::function<void(int row, const QString& yeni)> degistir);

} // namespace tornaly::accounts
