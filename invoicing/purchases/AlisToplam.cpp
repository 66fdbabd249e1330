#include "invoicing/purchases/AlisToplam.h"

#include "guard/IslemReddi.h"
#include "money/Money.h"
#include "util/DateCode.h"

#include <cmath>

namespace tornaly::invoicing {

namespace {
bool alisYerelMi(const QString& doviz, const QString& yerelPara) { return doviz.isEmpty() || doviz == yerelPara; }
} // namespace

AlisSatirDegerleri AlisSatirHesapla(const AlisSatir& s, double yuzde)
{
    AlisSatirDegerleri d;
    if (s.KDV_DAHIL == QLatin1String("D")) {
        d.KDVliBrFyt = s.FIYAT_TL;
        d.KDVsizBrFyt = s.FIYAT_TL * 100 / (s.KDV + 100);
    } else {
        d.KDVliBrFyt = s.FIYAT_TL * (s.KDV + 100) * 0.01;
        d.KDVsizBrFyt = s.FIYAT_TL;
    }
    d.TUTAR = d.KDVsizBrFyt * s.MIKTAR;
    d.KALEM_ISK = (d.KDVsizBrFyt * s.ISK_ORAN / 100) * s.MIKTAR;
    // Starts from the typed price: on a price with VAT it holds the VAT.
    d.ISK_FIYAT = (s.FIYAT_TL - s.FIYAT_TL * s.ISK_ORAN / 100) * (100 - yuzde) / 100;
    d.ISKLU_TUTAR = d.ISK_FIYAT * s.MIKTAR;
    return d;
}

void AlisSatirPost(AlisSatir& s, double yuzde, const QString& yerelPara, const AlisKurBul& kurBul)
{
    if (s.KDV_DAHIL != QLatin1String("D") && s.KDV_DAHIL != QLatin1String("H"))
        s.KDV_DAHIL = QStringLiteral("H");
    if (s.SAT_TIP.isEmpty())
        s.SAT_TIP = QStringLiteral("P");
    if (s.SAT_TIP == QLatin1String("A")) {
        s.STOK_KODU.clear();
        s.MIKTAR = 0;
        s.FIYAT_TL = 0;
        s.KDV = 0;
    }
    // The conversion comes first, so that the stored amounts agree with the
    // converted price at once (a later re-post would give the same values).
    if (!alisYerelMi(s.DOVIZ_KODU, yerelPara)) {
        if ((s.TL_KURDEGER == 0 || s.TL_KURDEGER == 1) && kurBul)
            s.TL_KURDEGER = kurBul(s.DOVIZ_KODU);
        // A line with no foreign price yet keeps the local price typed on it.
        if (s.FIYAT_DOVIZ != 0)
            s.FIYAT_TL = s.FIYAT_DOVIZ * s.TL_KURDEGER;
    } else {
        s.TL_KURDEGER = 0;
        s.FIYAT_DOVIZ = 0;
        s.DOVIZ_KODU.clear();
    }
    const AlisSatirDegerleri d = AlisSatirHesapla(s, yuzde);
    s.ISK_TUT = (d.TUTAR - d.KALEM_ISK) * yuzde / 100 + d.KALEM_ISK;
    s.GER_TUT = d.TUTAR - s.ISK_TUT + s.MASRAF_TL;
}

void KalemleriYenidenHesapla(QList<AlisSatir>& satirlar, double yuzde, const QString& yerelPara, const AlisKurBul& kurBul)
{
    for (AlisSatir& s : satirlar)
        AlisSatirPost(s, yuzde, yerelPara, kurBul);
}

void AlisToplamHesapla(QList<AlisSatir>& satirlar, AlisBaslikToplam& b, const QString& yerelPara,
                       const AlisKurBul& kurBul, bool yaz)
{
    if (yaz)
        KalemleriYenidenHesapla(satirlar, b.YUZDE, yerelPara, kurBul);
    int kalem = 0;
    double miktar = 0, masraf = 0;
    FaturaSatirToplami satirToplami;
    for (AlisSatir& s : satirlar) {
        if (s.SAT_TIP != QLatin1String("A")) {
            ++kalem;
            miktar += std::nearbyint(s.MIKTAR); // half to even
        }
        satirToplami.ekle(AlisSatirHesapla(s, b.YUZDE).TUTAR, s.GER_TUT, s.KDV);
        masraf += s.MASRAF_TL;
    }
    b.kalemSayisi = kalem;
    b.miktarToplam = miktar;
    if (!yaz)
        return;
    // As a tax inspector adds them up: the VAT base is the sum of the lines'
    // real amounts as shown, which hold the expenses put on the lines; the
    // discount is what the gross exceeds that base less those expenses.
    const double kdv = satirToplami.kdv();
    const double iskonto = RoundHalfUp2(satirToplami.iskonto() + RoundHalfUp2(masraf));
    const FaturaToplami f{satirToplami.brut(), iskonto, kdv, RoundTo2(kdv * KdvTevkifatOrani(b.KDVTEV)),
                          RoundHalfUp2(b.MASRAFTUT_TL)};
    b.BRUTTUT = f.brut;
    b.INR_YUZD = f.iskonto;
    b.KDVTUT = f.kdv;
    b.KDVTEV_TUT = f.tevkifat;
    b.NETTUT = f.net();
    if (!alisYerelMi(b.DOVIZ_KODU, yerelPara) && b.TL_KURDEGER > 0)
        b.NETTUT_DVZ = b.NETTUT / b.TL_KURDEGER;
}

double AlisYuvarlaYuzde(const AlisBaslikToplam& b, double hedef)
{
    if (b.NETTUT == 0 || b.BRUTTUT == 0)
        throw IslemReddi(QStringLiteral("Toplam tutar sıfır iken yuvarlama yapılamaz."), MsgIcon::Warning);
    return (1 - b.ARA_TOPLAM() * (hedef / b.NETTUT) / b.BRUTTUT) * 100;
}

void AlisMasrafDagit(QList<AlisSatir>& satirlar, const AlisBaslikToplam& b)
{
    const double taban = b.BRUTTUT - b.INR_YUZD;
    if (satirlar.isEmpty() || !(b.BRUTTUT > 0) || taban == 0)
        throw IslemReddi(QStringLiteral("Toplam tutar sıfır iken masraf dağıtılamaz."), MsgIcon::Warning);
    const double oran = b.MASRAFTUT_TL / taban;
    for (AlisSatir& s : satirlar) {
        const AlisSatirDegerleri d = AlisSatirHesapla(s, b.YUZDE);
        if (d.TUTAR > 0)
            s.MASRAF_TL = d.ISKLU_TUTAR * oran;
    }
}

} // namespace tornaly::invoicing
