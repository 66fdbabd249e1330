#pragma once
#include <QString>
#include <functional>

class QWidget;

namespace tornaly {

struct SessionContext;

// The current-account picker for the core's own windows; the accounts
// library installs it. The chosen account code, empty when none was chosen.
using CariSeciciFn = std::function<QString(SessionContext&, QWidget* owner)>;
void SetCoreCariSecici(CariSeciciFn secici);
bool CoreCariSeciciVar();
QString CoreCariSecimi(SessionContext& ctx, QWidget* owner);

} // namespace tornaly
