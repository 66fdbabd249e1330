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

// A line's base as typed into its cell: "D…" the line currency, "U…" the
// dollar, anything else the local currency.
QChar SatirParaBazi(const QString& yazilan);

} // namespace tornaly::accounts
