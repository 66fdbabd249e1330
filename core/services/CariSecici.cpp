/*
 * Holds the one current-account picker the accounts library installs in a program hook slot and
 * calls it; without one, the choice is an empty code.
 */
#include "services/CariSecici.h"
#include "services/ProgramHooks.h"

namespace tornaly {

namespace {
CariSeciciFn& cariSecici()
{
    static CariSeciciFn& f = NewProgramHook<CariSeciciFn>();
    return f;
}
} // namespace

void SetCoreCariSecici(CariSeciciFn secici) { cariSecici() = std::move(secici); }

bool CoreCariSeciciVar() { return bool(cariSecici()); }

QString CoreCariSecimi(SessionContext& ctx, QWidget* owner)
{
    return cariSecici() ? cariSecici()(ctx, owner) : QString();
}

} // namespace tornaly
