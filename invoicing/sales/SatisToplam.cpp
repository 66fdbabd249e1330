#include "invoicing/sales/SatisToplam.h"
#include "money/Money.h"
#include "util/DateCode.h"

#include <map>

namespace tornaly::invoicing {

bool SatisMetinSatiri(const SatisSatir& s)
{
    return s.SAT_TIP == QLatin1String("A");
}

double KDVsizBrFyt(const SatisSatir& s)
{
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
    s.ISK_TUT = (tutar - kalem) * yuzde / 100.0 + kalem;
    s.GER_TUT = tutar - s.ISK_TUT;
}

SatisToplamlar SatisToplamHesapla(const QList<SatisSatir>& satirlar, const SatisToplamGirdisi& g)
{
    long double brut = 0, kdv = 0, isk = 0, kalem = 0;
    for (const SatisSatir& s : satirlar) {
        if (s.STOK_KODU.isEmpty())
            continue;
        brut += SatisSatirTutari(s);
        kalem += KALEM_ISK(s);
        isk += s.ISK_TUT;
        kdv += s.KDV * s.GER_TUT * 0.01L;
    }
    const long double baslik = isk - kalem;
    const double oran = KdvTevkifatOrani(g.KDVTEV);
    SatisToplamlar t;
    t.kalemIskonto = double(kalem);
    const bool yuvarla = g.FatYuvarTip == QLatin1String("Y") || g.FatYuvarTip == QLatin1String("A");
    const auto r = [&](long double v) { return RoundByType(g.FatYuvarTip, 2, double(v)); };
    // Every figure to the kuruş and the net from the rounded ones: the figures
    // shown add up, and the stored ones are the shown ones.
    const double tevkifat = yuvarla ? r(kdv * oran) : RoundHalfUp2(double(kdv * oran));
    const FaturaToplami f = FaturaToplamiYuvarla(g.FatYuvarTip, double(brut), double(isk), double(kdv), tevkifat);
    t.KDVTEV_TUT = f.tevkifat;
    t.BRUTTUT = f.brut;
    t.INR_YUZD = f.iskonto;
    t.TOP_ISK = FaturaTutariYuvarla(g.FatYuvarTip, double(baslik));
    t.KDVTUT = f.kdv;
    t.NETTUT = f.net();
    if (g.TL_KURDEGER > 0 && g.DOVIZ_KODU != g.YerelPara)
        t.NETTUT_DVZ = yuvarla ? r(t.NETTUT / g.TL_KURDEGER) : t.NETTUT / g.TL_KURDEGER;
    else if (g.TL_KURDEGER > 0)
        t.NETTUT_DVZ = RoundByType(g.FatYuvarTip, 2, t.NETTUT);
    return t;
}

QList<SatisKdvMatrahi> SatisKdvMatrahlari(const QList<SatisSatir>& satirlar)
{
    std::map<double, double> m;
    for (const SatisSatir& s : satirlar)
        if (!SatisMetinSatiri(s))
            m[s.KDV] += s.GER_TUT;
    QList<SatisKdvMatrahi> r;
    for (const auto& [kdv, matrah] : m)
        r << SatisKdvMatrahi{kdv, matrah};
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
