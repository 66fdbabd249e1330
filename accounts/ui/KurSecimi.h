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

} // namespace tornaly::accounts
