/*
 * Computes a counter sale's line and header amounts. A line's amount is quantity times the
 * VAT-free unit price. Its own discount comes off first, and the header percentage applies to what
 * remains. SatisToplamHesapla feeds each stock line's amount, discounted amount and VAT rate into
 * FaturaSatirToplami to get the gross, discount, VAT, withholding and net. SatisKdvMatrahlari
 * groups the discounted amounts by rate, and SatisYuvarlaYuzde solves the header percentage for a
 * target net.
 */
#include "invoicing/sales/SatisToplam.h"
#include "money/Money.h"
#include "util/DateCode.h"


namespace tornaly::invoicing {

bool SatisMetinSatiri(const SatisSatir& s)
{
    return s.SAT_TIP == QLatin1String("A");
}

double KDVsizBrFyt(const SatisSatir& s)
{
    // A VAT-inclusive price is divided back out: FIYAT 118 at KDV 18 gives 118 * 100 / 118 = 100.
    return s.KDV_DAHIL == QLatin1String("D") ? s.FIYAT * 100.0 / (s.KDV + 100.0) : s.FIYAT;
}

double KDVliBrFyt(const SatisSatir& s)
{
    return s.KDV_DAHIL == QLatin1String("D") ? s.FIYAT : s.FIYAT * (s.KDV + 100.0) * 0.01;
}

double SatisSatirTutari(const SatisSatir& s)
{
    return s.MIKTAR * KDVsizBrFyt(s);
}

double KALEM_ISK(const SatisSatir& s)
{
    return s.ISK_ORAN * SatisSatirTutari(s) / 100.0;
}

void SatisSatirTutarlari(SatisSatir& s, double yuzde)
{
    const double tutar = SatisSatirTutari(s);
    const double kalem = KALEM_ISK(s);
    // With a line amount of 1000 and ISK_ORAN 10, kalem is 100. YUZDE 5 then takes 5% of the
    // remaining 900, which is 45, so ISK_TUT is 145 and GER_TUT is 855.
    s.ISK_TUT = (tutar - kalem) * yuzde / 100.0 + kalem;
    s.GER_TUT = tutar - s.ISK_TUT;
}

SatisToplamlar SatisToplamHesapla(const QList<SatisSatir>& satirlar, const SatisToplamGirdisi& g)
{
    FaturaSatirToplami satirToplami(g.FatYuvarTip);
    long double kalem = 0;
    for (const SatisSatir& s : satirlar) {
        // Lines without a stock code, text lines among them, count nowhere in the totals or in the
        // line discount.
        if (s.STOK_KODU.isEmpty())
            continue;
        satirToplami.ekle(SatisSatirTutari(s), s.GER_TUT, s.KDV);
        kalem += KALEM_ISK(s);
    }
    // Only the letters Y and A round the withholding by the rounding type; any other letter rounds
    // it half up to two decimals.
    const bool yuvarla = g.FatYuvarTip == QLatin1String("Y") || g.FatYuvarTip == QLatin1String("A");
    // The withholding is the ratio of the VAT shown.
    const double tevkifatsiz = satirToplami.kdv() * KdvTevkifatOrani(g.KDVTEV);
    const FaturaToplami f =
        satirToplami.toplam(yuvarla ? RoundByType(g.FatYuvarTip, 2, tevkifatsiz) : RoundHalfUp2(tevkifatsiz));
    SatisToplamlar t;
    t.kalemIskonto = RoundHalfUp2(double(kalem));
    t.KDVTEV_TUT = f.tevkifat;
    t.BRUTTUT = f.brut;
    t.INR_YUZD = f.iskonto;
    // TOP_ISK is the header discount alone: the whole discount less the line discounts rounded to
    // the kuruş.
    t.TOP_ISK = RoundHalfUp2(f.iskonto - t.kalemIskonto);
    t.KDVTUT = f.kdv;
    t.NETTUT = f.net();
    // A foreign document's net is divided by its rate. A local one with a positive rate keeps the
    // net, rounded by type. With no positive rate, NETTUT_DVZ stays 0.
    if (g.TL_KURDEGER > 0 && g.DOVIZ_KODU != g.YerelPara)
        t.NETTUT_DVZ = yuvarla ? RoundByType(g.FatYuvarTip, 2, t.NETTUT / g.TL_KURDEGER) : t.NETTUT / g.TL_KURDEGER;
    else if (g.TL_KURDEGER > 0)
        t.NETTUT_DVZ = RoundByType(g.FatYuvarTip, 2, t.NETTUT);
    return t;
}

QList<SatisKdvMatrahi> SatisKdvMatrahlari(const QList<SatisSatir>& satirlar)
{
    FaturaSatirToplami t;
    for (const SatisSatir& s : satirlar)
        if (!SatisMetinSatiri(s))
            t.ekle(0, s.GER_TUT, s.KDV);
    QList<SatisKdvMatrahi> r;
    for (const FaturaSatirToplami::KdvDilimi& d : t.dilimler())
        r << SatisKdvMatrahi{d.oran, d.matrah};
    return r;
}

bool SatisYuvarlaYuzde(double hedef, double sifirYuzdeNet, double* yuzde)
{
    if (!(hedef > 0) || sifirYuzdeNet == 0)
        return false;
    *yuzde = (1.0 - hedef / sifirYuzdeNet) * 100.0;
    return true;
}

} // namespace tornaly::invoicing
