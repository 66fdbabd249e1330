#pragma once

class QAbstractItemView;

namespace tornaly::accounts {

// A line's base ("H.Baz") chosen in its cell from a drop-down of "TL", "USD"
// and "DÖVİZ": the first letter typed on the cell picks by the old keys (D the
// line's currency, U the dollar, any other the local currency) and the rest of
// a word typed in full ("döviz", "usd") changes nothing; Backspace changes
// nothing but lets the next letter pick again; a choice made in the list goes
// into the cell at once. The cell then holds the word chosen.
void ParaBaziSecimiKur(QAbstractItemView* grid, int kolon);

} // namespace tornaly::accounts
