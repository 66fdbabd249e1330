#pragma once

class QAbstractItemView;

namespace tornaly::accounts {

// A line's base ("H.Baz") chosen in its cell from a drop-down of "TL", "USD"
// and "DÖVİZ": a letter typed on the cell picks by the old keys (D the
// line's currency, U the dollar, any other the local currency; Backspace
// changes nothing), and a choice made in the list goes into the cell at once.
// The cell then holds the word chosen.
void ParaBaziSecimiKur(QAbstractItemView* grid, int kolon);

} // namespace tornaly::accounts
