#pragma once
#include <QString>

#include <optional>

namespace tornaly {
struct SessionContext;
}

namespace tornaly::accounts {

// A line's rate from the rates window, opened on the line's currency or on
// the dollar: nothing when the line is in the local currency (no window
// opens) or the window was closed without a choice.
std::optional<double> SatirKuruSec(const SessionContext& ctx, const QString& satirDovizi, bool usd);

// A line's base as typed into its cell, in either case, with or without the
// Turkish letters: "TL", "T" or the local currency's code; "USD" or "U" the
// dollar; "DÖVİZ", "DVZ" or "D" the line's currency. Any other text is none.
std::optional<QChar> SatirParaBazi(const QString& yazilan, const QString& yerelPara);
// Writes the base typed into a line's cell into `baz`; a text that names no
// base is refused with a message and leaves `baz` as it was.
bool SatirParaBaziYaz(const QString& yazilan, const QString& yerelPara, QChar& baz);

} // namespace tornaly::accounts
