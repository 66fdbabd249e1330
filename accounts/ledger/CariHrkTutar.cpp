/*
 * Converts an amount between local currency, dollars and the row's own currency, and settles which
 * two rates a row uses. The rate helper takes the local-currency rule first, then a rate already
 * on the row, then the rate of the movement date. The dollar rate's source is passed in as a
 * callable, so it is read only when the earlier choices fail.
 */
#include "accounts/ledger/CariHrkTutar.h"

#include "services/KurBul.h"

namespace tornaly::accounts {

UcTutar UcTutarHesapla(QChar paraBaz, double girilen, double tlKurDeger, double tlUsDeger)
{
    UcTutar t;
    // Example: base U, 100 with TL_USDEGER 32 and TL_KURDEGER 35 gives local 3200 and currency
    // 3200 / 35 ≈ 91.43. Any letter other than U or D is treated as local.
    if (paraBaz == QLatin1Char('U')) {
        t.usd = girilen;
        t.tl = girilen * tlUsDeger;
        t.dvz = t.tl / tlKurDeger;
    } else if (paraBaz == QLatin1Char('D')) {
        t.dvz = girilen;
        t.tl = girilen * tlKurDeger;
        t.usd = t.tl / tlUsDeger;
    } else {
        t.tl = girilen;
        t.dvz = t.tl / tlKurDeger;
        t.usd = t.tl / tlUsDeger;
    }
    return t;
}

namespace {
// Both 0 and 1 mean that no rate was entered.
bool kurYok(double kur)
{
    return kur == 0.0 || kur == 1.0;
}
} // namespace

namespace {

template <class UsdKuru>
SatirKurlari kurlariBelirle(const SessionContext& ctx, const Db& db, const QString& dovizKodu, double tlKurDeger,
                            double tlUsDeger, const QDate& tarih, UsdKuru usdKuru)
{
    SatirKurlari k;
    if (YerelParaMi(ctx, dovizKodu))
        k.tlKurDeger = 1.0;
    else if (!kurYok(tlKurDeger))
        k.tlKurDeger = tlKurDeger;
    else
        k.tlKurDeger = KurBul(ctx, db, dovizKodu, 2, tarih);

    const QString usd = QStringLiteral("USD");
    if (YerelParaMi(ctx, usd))
        k.tlUsDeger = 1.0;
    else if (!kurYok(tlUsDeger))
        k.tlUsDeger = tlUsDeger;
    else if (dovizKodu.trimmed().compare(usd, Qt::CaseInsensitive) == 0 && k.tlKurDeger)
        k.tlUsDeger = k.tlKurDeger;
    else
        k.tlUsDeger = usdKuru();
    return k;
}

} // namespace

SatirKurlari SatirKurlariniBelirle(const SessionContext& ctx, const Db& db, const QString& dovizKodu,
                                   double tlKurDeger, double tlUsDeger, const QDate& tarih)
{
    return kurlariBelirle(ctx, db, dovizKodu, tlKurDeger, tlUsDeger, tarih,
                          [&] { return KurBul(ctx, db, QStringLiteral("USD"), 2, tarih); });
}

SatirKurlari SatirKurlariniBelirle(const SessionContext& ctx, const Db& db, const QString& dovizKodu,
                                   double tlKurDeger, double tlUsDeger, const QDate& tarih,
                                   const std::optional<double>& okunanUsdKuru)
{
    return kurlariBelirle(ctx, db, dovizKodu, tlKurDeger, tlUsDeger, tarih, [&] { return okunanUsdKuru; });
}

} // namespace tornaly::accounts
