#pragma once
#include <Qt>

class QAbstractItemView;

namespace tornaly {

// Amount cells wide enough to show their amounts, the one rule of every line
// grid: a cell that stands right-aligned (an amount) asks for at least the
// room of "1.234.567,89" in the grid's font, so a column sized to its
// contents shows a seven-digit amount whole, however small the amounts it
// holds when it is sized. A table's amount column also widens to that room
// as soon as a line with an amount cell is added or a cell is set, before
// any resizing of the grid, and is never narrowed by it. Text cells keep
// their own width. A grid with a delegate of its own keeps it.
void TutarHucreleriniSigdir(QAbstractItemView* grid);

// The length a text cell takes, where its column has one (a figure under this
// role of the cell): the grid's delegate above opens the cell with an editor
// that takes no more, so the rest of a text typed too long is not taken.
inline constexpr int HucreUzunluguRolu = Qt::UserRole + 700;

} // namespace tornaly
