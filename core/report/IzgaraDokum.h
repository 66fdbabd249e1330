#pragma once
#include <QString>

class QTableView;

namespace tornaly::report {

// The print preview of a grid as it is shown: every row of its list (the
// pages not read yet too), in its order, its shown columns in their places
// and widths with their captions, under `title`.
void IzgaraOnizle(QTableView* grid, const QString& title, const QString& name);

} // namespace tornaly::report
