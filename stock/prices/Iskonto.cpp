/*
 * Finds the discount or special-price rule that applies to a sale and writes its rate, price and
 * currency into the caller's fields. IskontoSorgusuHazirla turns blank inputs into nulls,
 * IskontoKuraliBul picks the rule and IskontoUygula writes it out; GetIskonto chains the three.
 */
#include "stock/prices/Iskonto.h"
#include "stock/prices/StokFiyatlari.h"
#include "db/NullIfEmpty.h"

namespace tornaly::stock {

IskontoSorgusu IskontoSorgusuHazirla(const QString& CARI, const QString& CGRUP, const QString& ODE_KOD,
                                    double STOK_NO)
{
    IskontoSorgusu s;
    s.CARI = NullIfBlank(CARI);
    s.CGRUP = NullIfBlank(CGRUP);
    s.ODE_KOD = NullIfBlank(ODE_KOD);
    // A part number of 0 or less binds a typed null, which matches no part-specific rule.
    s.STOK_NO = STOK_NO > 0 ? QVariant(STOK_NO) : QVariant(QMetaType(QMetaType::Double));
    return s;
}

void IskontoUygula(const SessionContext& ctx, const IskontoKurali& k, IskontoAlanlari& a)
{
    // A null FIYAT_TUR means no rule was found, and every output is left untouched.
    if (k.FIYAT_TUR.isNull())
        return;
    double dovizFiyat, tlFiyat, iskonto;
    // "-" keeps the prices and passes the rate on as the discount. Any other ISLEM raises both
    // prices by the rate instead, for example 200 with ORAN 10 gives 220, and the discount is 0.
    if (k.ISLEM == QLatin1String("-")) {
        dovizFiyat = k.FIYAT_DOVIZ;
        tlFiyat = k.FIYAT_TL;
        iskonto = k.ORAN;
    } else {
        dovizFiyat = k.FIYAT_DOVIZ * (100.0 + k.ORAN) / 100.0;
        tlFiyat = k.FIYAT_TL * (100.0 + k.ORAN) / 100.0;
        iskonto = 0;
    }
    if (a.iskonto)
        *a.iskonto = iskonto;
    const QString kod = k.DOVIZ_KOD.trimmed();
    // The currency price and code are written only for a code other than the local currency;
    // otherwise both are set to typed nulls. Each output pointer may be null and is then skipped.
    const bool yabanci = !kod.isEmpty() && kod != ctx.YerelPara;
    if (yabanci && a.dovizFiyat) {
        *a.dovizFiyat = dovizFiyat;
        if (a.doviz)
            *a.doviz = kod;
    } else {
        if (a.dovizFiyat)
            *a.dovizFiyat = QVariant(QMetaType(QMetaType::Double));
        if (a.doviz)
            *a.doviz = QVariant(QMetaType(QMetaType::QString));
    }
    if (a.tlFiyat)
        *a.tlFiyat = tlFiyat;
}

void GetIskonto(const SessionContext& ctx, const Db& db, const QString& CARI, const QString& CGRUP,
                const QString& ODE_KOD, IskontoAlanlari& alanlar, double STOK_NO)
{
    IskontoUygula(ctx, IskontoKuraliBul(db, IskontoSorgusuHazirla(CARI, CGRUP, ODE_KOD, STOK_NO)), alanlar);
}

} // namespace tornaly::stock
