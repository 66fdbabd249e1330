#pragma once

class QString;
class QTableView;

namespace tornaly {

// Keeps a grid's first column on the left while the grid scrolls sideways:
// a second view named `ad`, over the same model and selection, stands over
// the grid's first column, follows its rows, their heights and the column's
// width, and is typed in as the grid is. The cursor passes between the two as
// one grid (Left from the second column, Right and Tab from the first).
// Columns the model adds later stay hidden in it; a model whose columns
// change on a reset is not for it. Returns the view, owned by the grid.
QTableView* IlkKolonuSabitle(QTableView* grid, const QString& ad);

} // namespace tornaly
