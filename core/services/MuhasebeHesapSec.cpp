/*
 * Holds two pickers that accounting installs, each in a program hook slot. The general ledger-code
 * picker is called with a mode and gives an empty code when absent. The card ledger-code picker is
 * handed back as is, for callers to test. The file also lists the card's ledger-code columns and
 * says which of them need the right.
 */
#include "services/MuhasebeHesapSec.h"
#include "services/ProgramHooks.h"

namespace tornaly {

namespace {
MuhasebeHesapSecFn& secici()
{
    static MuhasebeHesapSecFn& fn = NewProgramHook<MuhasebeHesapSecFn>();
    return fn;
}

KartMuhKodSeciciFn& kartSecici()
{
    static KartMuhKodSeciciFn& fn = NewProgramHook<KartMuhKodSeciciFn>();
    return fn;
}
} // namespace

void SetMuhasebeHesapSec(MuhasebeHesapSecFn fn)
{
    secici() = std::move(fn);
}

bool MuhasebeHesapSecVar()
{
    return bool(secici());
}

QString MuhasebeHesapSec(SessionContext& ctx, int mode, QWidget* owner)
{
    return secici() ? secici()(ctx, mode, owner) : QString();
}

void SetKartMuhKodSecici(KartMuhKodSeciciFn secici)
{
    kartSecici() = std::move(secici);
}

const KartMuhKodSeciciFn& KartMuhKodSecici()
{
    return kartSecici();
}

// Returns nine column and caption pairs, built anew on each call, in the card's order.
QList<QPair<QString, QString>> KartMuhKodlari()
{
    return {{QStringLiteral("MUH_S"), QStringLiteral("Satış Muhasebe Kodu")},
            {QStringLiteral("MUH_A"), QStringLiteral("Alış Muh Kodu")},
            {QStringLiteral("MUH_ISK_S"), QStringLiteral("Satış İsk.Muhasebe Kodu")},
            {QStringLiteral("MUH_ISK_A"), QStringLiteral("Alış İsk Muh Kodu")},
            {QStringLiteral("MUH_IADE_S"), QStringLiteral("Satış İade Muh. Kodu")},
            {QStringLiteral("MUH_IADE_A"), QStringLiteral("Alış İade Muh. Kodu")},
            {QStringLiteral("MUH_KDV_A"), QStringLiteral("KDV Alış-Satış-İade Muh Kodu")},
            {QStringLiteral("MUH_GRSAT"), QStringLiteral("Garanti Satış Muh.Kodu")},
            {QStringLiteral("MUH_GRSATISK"), QStringLiteral("Garanti Satış İsk.Muh.Kodu")}};
}

// Example: MUH_S needs the right; MUH_KDV_A does not, and neither do the two columns matched by
// the MUH_GRSAT prefix.
bool KartMuhKoduHakIster(const QString& kolon)
{
    return kolon != QLatin1String("MUH_KDV_A") && !kolon.startsWith(QLatin1String("MUH_GRSAT"));
}

} // namespace tornaly
