/*
 * Holds the quote chooser and the expertise list reader in program hook slots and forwards each
 * call to them; without one installed, the chooser gives -1 and the reader an empty list.
 */
#include "services/TeklifSecici.h"
#include "services/ProgramHooks.h"

namespace tornaly {

namespace {
TeklifSeciciFn& teklifSecici()
{
    static TeklifSeciciFn& f = NewProgramHook<TeklifSeciciFn>();
    return f;
}
} // namespace

void SetTeklifSecici(TeklifSeciciFn f) { teklifSecici() = std::move(f); }

bool TeklifSeciciVar() { return bool(teklifSecici()); }

double TeklifSecimi(SessionContext& ctx, const QString& filter, QWidget* owner)
{
    return teklifSecici() ? teklifSecici()(ctx, filter, owner) : -1;
}

namespace {
EksperListesiFn& eksperOkuyucu()
{
    static EksperListesiFn& f = NewProgramHook<EksperListesiFn>();
    return f;
}
} // namespace

void SetEksperListesi(EksperListesiFn fn) { eksperOkuyucu() = std::move(fn); }

bool EksperListesiVar() { return bool(eksperOkuyucu()); }

QList<EksperSatiri> EksperListesi(const Db& db, const QString& isEmriNo, EksperKalem kalem)
{
    // Without a reader, the work-order windows get no rows to take over.
    return eksperOkuyucu() ? eksperOkuyucu()(db, isEmriNo, kalem) : QList<EksperSatiri>{};
}

} // namespace tornaly
