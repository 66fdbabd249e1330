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

namespace {
EksperListesiFn& eksperOkuyucu()
{
    static EksperListesiFn f;
    return f;
}
} // namespace

void SetEksperListesi(EksperListesiFn fn) { eksperOkuyucu() = std::move(fn); }

bool EksperListesiVar() { return bool(eksperOkuyucu()); }

QList<EksperSatiri> EksperListesi(const Db& db, const QString& isEmriNo, EksperKalem kalem)
{
    return eksperOkuyucu() ? eksperOkuyucu()(db, isEmriNo, kalem) : QList<EksperSatiri>{};
}

} // namespace tornaly
