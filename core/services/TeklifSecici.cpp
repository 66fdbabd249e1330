#include "services/TeklifSecici.h"

namespace tornaly {

namespace {
TeklifSeciciFn& teklifSecici()
{
    static TeklifSeciciFn f;
    return f;
}
} // namespace

void SetTeklifSecici(TeklifSeciciFn f) { teklifSecici() = std::move(f); }

bool TeklifSeciciVar() { return bool(teklifSecici()); }

double TeklifSecimi(SessionContext& ctx, const QString& filter, QWidget* owner)
{
    return teklifSecici() ? teklifSecici()(ctx, filter, owner) : -1;
}

} // namespace tornaly
