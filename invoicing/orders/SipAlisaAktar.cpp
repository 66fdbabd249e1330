#include "invoicing/orders/SipAlisaAktar.h"

#include "context/SessionContext.h"
#include "invoicing/purchases/Alis.h"
#include "sql/SqlHelpers.h"
#include "util/Utf8.h"

#include <algorithm>
#include <optional>

namespace tornaly::invoicing {

namespace {
using text::S;

// The header percentage a delivery brings from its order's kind: a stock
// order ("S") the stock-order discount, an urgent order ("A") the urgent-order
// one; any other kind brings none.
std::optional<double> siparisTuruIskontosu(const Db& db, double siparisNo)
{
    const QString tur =
        SqlLookup(db, S("SELECT SIPARIS_TURU FROM VERSIPMA WHERE SIPARIS_NO = :N"), siparisNo).toString().trimmed();
    if (tur != QLatin1String("S") && tur != QLatin1String("A"))
        return std::nullopt;
    Query q(db, S("SELECT STOK_ISKONTO, ACIL_ISKONTO FROM PARAMET"));
    q.exec();
    if (!q.next())
        return 0.0;
    return q.num(tur == QLatin1String("S") ? S("STOK_ISKONTO") : S("ACIL_ISKONTO"));
}

// An order line delivered now, with the dollar price the order line keeps.
struct Alinan {
    SipAktarSatir o;
    double fiyatUsd = 0;
};

// The lines delivered now, by part code; parts sourced from the
// distributor's centre (any STOK.MERKEZ mark) are never taken.
QList<Alinan> alinanlar(const Db& db, const QList<SipAktarSatir>& satirlar)
{
    Query kart(db, S("SELECT MERKEZ FROM STOK WHERE STOK_NO = :N"));
    Query usd(db, S("SELECT FIYAT_USD FROM VERSIPDE WHERE SIP_NO = :N AND SIRA_NO = :S"));
    QList<Alinan> r;
    for (const SipAktarSatir& o : satirlar) {
        if (o.SON_GELEN <= 0)
            continue;
        Alinan a{o};
        kart.bind(S("N"), o.STOK_NO).exec();
        // Any mark but an empty one or 0 (the card's "none").
        const QString isaret = kart.next() ? kart.value(S("MERKEZ")).toString().trimmed() : QString();
        const bool merkez = !isaret.isEmpty() && isaret != QLatin1String("0");
        kart.finish();
        if (merkez)
            continue;
        usd.bind(S("N"), o.SIP_NO).bind(S("S"), o.SIRA_NO).exec();
        if (usd.next())
            a.fiyatUsd = usd.num(S("FIYAT_USD"));
        usd.finish();
        r << a;
    }
    std::stable_sort(r.begin(), r.end(), [](const Alinan& x, const Alinan& y) { return x.o.STOK_KODU < y.o.STOK_KODU; });
    return r;
}

} // namespace

void SiparisiAlisaEkle(const SessionContext& ctx, const Db& db, AlisBelge& b, const QList<SipAktarSatir>& satirlar)
{
    const QList<Alinan> alinan = alinanlar(db, satirlar);
    if (alinan.isEmpty())
        return;
    if (const auto yuzde = siparisTuruIskontosu(db, alinan.first().o.SIP_NO))
        b.set(S("YUZDE"), *yuzde);
    for (const Alinan& a : alinan) {
        const SipAktarSatir& o = a.o;
        AlisSatir* hedef = nullptr;
        for (AlisSatir& s : b.satirlar)
            if (s.SIP_NO == o.SIP_NO && s.SIP_SIRA == o.SIRA_NO)
                hedef = &s;
        if (!hedef) {
            AlisSatir s;
            s.SIRANO = b.yeniSiraNo();
            s.SAT_TIP = S("P");
            s.STOK_NO = o.STOK_NO;
            s.STOK_KODU = o.STOK_KODU;
            s.STOK_ADI = o.STOK_ADI;
            // The supplier bills what was ordered: the order line's price,
            // its currency and rate, and its VAT.
            s.KDV = o.KDV;
            s.FIYAT_TL = o.BRM_FYT;
            s.FIYAT_DOVIZ = o.FYT_DOVIZ;
            s.DOVIZ_KODU = o.DOVIZ_KODU;
            s.TL_KURDEGER = o.TL_KURDEGER;
            s.FIYAT_USD = a.fiyatUsd;
            s.DEPO_KODU = AlisVarsayilanDepo(ctx);
            s.SIP_NO = o.SIP_NO;
            s.SIP_SIRA = o.SIRA_NO;
            b.satirlar << s;
            hedef = &b.satirlar.last();
        }
        hedef->MIKTAR = o.SON_GELEN;
    }
}

} // namespace tornaly::invoicing
