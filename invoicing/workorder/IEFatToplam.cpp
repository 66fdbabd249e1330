/*
 * Works out the line amounts and header totals of a work-order invoice. The line helpers use
 * GARANTI_TIP to decide whether a line is billed (M, I, K, D) and PARCA_ISCILIK to spot text
 * lines; lines that are not billed give 0. IEFatToplamHesapla feeds each billed line into three
 * FaturaSatirToplami sums (all lines, parts, labour) and adds the other lines up as warranty. It
 * then fills the header amounts and their currency twins on a copy of the previous totals. The
 * discount commands rewrite ISKONTO and then call SatirTutarlariniHesapla, so GER_TUT and ISK_TUT
 * follow the new percent.
 */
#include "invoicing/workorder/IEFatToplam.h"
#include "money/Money.h"
#include "util/DateCode.h"

#include <cmath>

namespace tornaly::invoicing {

bool MusteriOdemeli(const QString& t)
{
    return t == QLatin1String("M") || t == QLatin1String("I") || t == QLatin1String("K") || t == QLatin1String("D");
}

bool MetinSatiri(const IEFatSatir& s)
{
    return s.PARCA_ISCILIK == QLatin1String("A");
}

double SatirTutar(const IEFatSatir& s)
{
    return MusteriOdemeli(s.GARANTI_TIP) ? s.BIRIM_FIYAT * s.MIKTAR : 0.0;
}

double SatirKdvTutar(const IEFatSatir& s)
{
    if (!MusteriOdemeli(s.GARANTI_TIP))
        return 0.0;
    // The rate is cut to a whole number: 18.5 is taxed at 18.
    const double oran = std::trunc(s.KDV);
    // VAT is taken on the discounted amount: rate 18, price 100, quantity 2 and discount 10 give
    // 0.18 * 200 * 0.9 = 32.4.
    return oran / 100.0 * SatirTutar(s) * (100.0 - s.ISKONTO) / 100.0;
}

QString SatirAciklama(const IEFatSatir& s)
{
    if (s.EXPER == QLatin1String("E"))
        return QStringLiteral("EKSP");
    if (s.GARANTI_TIP == QLatin1String("S"))
        return QStringLiteral("SRV.GR");
    if (s.GARANTI_TIP == QLatin1String("M") || s.GARANTI_TIP == QLatin1String("K") || s.GARANTI_TIP == QLatin1String("D"))
        return QStringLiteral(" ");
    return QStringLiteral("GAR");
}

double SatirFiyatKdvli(const IEFatSatir& s)
{
    // Uses the full KDV, not the truncated rate, and applies to every line whether billed or not:
    // KDV 18 and price 50 give 59.
    return (s.KDV + 100.0) * s.BIRIM_FIYAT * 0.01;
}

double SatirTutarKdvli(const IEFatSatir& s)
{
    // ISK_TUT is the stored lira discount, which SatirTutarlariniHesapla works out from the
    // untaxed price.
    return s.MIKTAR * SatirFiyatKdvli(s) - s.ISK_TUT;
}

double SatirNetTutar(const IEFatSatir& s)
{
    return MusteriOdemeli(s.GARANTI_TIP) ? (100.0 - s.ISKONTO) / 100.0 * s.BIRIM_FIYAT * s.MIKTAR : 0.0;
}

void SatirTutarlariniHesapla(IEFatSatir& s)
{
    if (MusteriOdemeli(s.GARANTI_TIP)) {
        s.GER_TUT = SatirNetTutar(s);
        // Quantity 2, price 100 and discount 10 give ISK_TUT 20 and GER_TUT 180.
        s.ISK_TUT = s.MIKTAR * s.BIRIM_FIYAT * s.ISKONTO / 100.0;
    } else {
        s.GER_TUT = 0;
        s.ISK_TUT = 0;
    }
}

void DovizFiyatDoldur(QList<IEFatSatir>& satirlar, const QString& faturaDoviz, const QString& yerelPara, double kur)
{
    // A local or empty currency, or a rate that is not positive (NaN included), leaves every line
    // untouched.
    if (faturaDoviz.isEmpty() || faturaDoviz == yerelPara || !(kur > 0))
        return;
    for (IEFatSatir& s : satirlar) {
        // Lines that already have a currency price keep it, along with their own rate.
        if (MetinSatiri(s) || s.FYT_DOVIZ > 0)
            continue;
        s.FYT_DOVIZ = s.BIRIM_FIYAT / kur;
        s.DOVIZ_KODU = faturaDoviz;
        // The line is priced at the rate its currency price came from: its
        // lira price stays, and the save finds the rate the line needs.
        s.TL_KURDEGER = kur;
    }
}

namespace {

// A twin follows its lira value only while that value is positive.
void ikiz(double lira, double kur, double& dvz)
{
    // With lira 100 and rate 25 the twin becomes 4. A positive lira value with a rate that is not
    // positive sets the twin to 0.
    if (lira > 0)
        dvz = kur > 0 ? lira / kur : 0.0;
}

} // namespace

IEFatToplamlar IEFatToplamHesapla(const QList<IEFatSatir>& satirlar, const IEFatToplamGirdisi& g,
                                  const IEFatToplamlar& onceki)
{
    // As a tax inspector adds them up: every line's amount and net to the
    // kuruş as shown, the VAT of each (whole) rate that rate of its base.
    FaturaSatirToplami toplam(g.FatYuvarTip), parca, iscilik;
    long double garanti = 0;
    bool nulltoplam = false;

    for (const IEFatSatir& s : satirlar) {
        const double tutar = SatirTutar(s);
        const bool musteri = MusteriOdemeli(s.GARANTI_TIP);
        // The flag is set by any non-text line with quantity 0, warranty lines included, or by a
        // billed line with amount 0. garantiBedelsiz turns this check off.
        if (!MetinSatiri(s) && !g.garantiBedelsiz && (s.MIKTAR == 0 || (tutar == 0 && musteri)))
            nulltoplam = true;
        if (musteri) {
            const double net = SatirNetTutar(s);
            // The parts and labour sums get rate 0 because only their gross and discount are read.
            // The overall sum gets the truncated rate.
            if (s.PARCA_ISCILIK == QLatin1String("P"))
                parca.ekle(tutar, net, 0);
            else if (s.PARCA_ISCILIK == QLatin1String("I"))
                iscilik.ekle(tutar, net, 0);
            toplam.ekle(tutar, net, std::trunc(s.KDV));
        } else {
            garanti += tutar;
        }
    }

    // For Y and A, the VAT times the KDVTEV withholding ratio is rounded by RoundByType. Any other
    // letter rounds it half-up to two decimals.
    const bool yuvarla = g.FatYuvarTip == QLatin1String("Y") || g.FatYuvarTip == QLatin1String("A");
    const double tevkifatsiz = toplam.kdv() * KdvTevkifatOrani(g.KDVTEV);
    const FaturaToplami f =
        toplam.toplam(yuvarla ? RoundByType(g.FatYuvarTip, 2, tevkifatsiz) : RoundHalfUp2(tevkifatsiz));

    // Starting from onceki keeps the twins of values that are now 0 or less.
    IEFatToplamlar t = onceki;
    t.nulltoplam = nulltoplam;
    const double kur = g.TL_KURDEGER;
    t.BRUT_TUTAR = f.brut;
    ikiz(t.BRUT_TUTAR, kur, t.BRUT_TUTAR_DVZ);
    t.GARANTI_TUTAR = FaturaTutariYuvarla(g.FatYuvarTip, double(garanti));
    t.INDIRIM = f.iskonto;
    ikiz(t.INDIRIM, kur, t.INDIRIM_DVZ);
    t.TOPLAM_TUTAR = f.ara();
    ikiz(t.TOPLAM_TUTAR, kur, t.TOPLAM_TUTAR_DVZ);
    t.KDV_TUTARI = f.kdv;
    ikiz(t.KDV_TUTARI, kur, t.KDV_TUTARI_DVZ);
    t.IND_TUT_PAR = parca.brut();
    ikiz(t.IND_TUT_PAR, kur, t.IND_TUT_PAR_DVZ);
    t.IND_YUZ_PAR = parca.iskonto();
    ikiz(t.IND_YUZ_PAR, kur, t.IND_YUZ_PAR_DVZ);
    t.IND_TUT_ISCI = iscilik.brut();
    ikiz(t.IND_TUT_ISCI, kur, t.IND_TUT_ISCI_DVZ);
    t.IND_YUZ_ISCI = iscilik.iskonto();
    ikiz(t.IND_YUZ_ISCI, kur, t.IND_YUZ_ISCI_DVZ);
    t.KDVTEV_TUT = f.tevkifat;
    ikiz(t.KDVTEV_TUT, kur, t.KDVTEV_TUT_DVZ);
    t.NET_TUTAR = f.net();
    // Unlike the other twins, NETTUT_DVZ is always recomputed, and it becomes 0 when the rate is
    // 0.
    t.NETTUT_DVZ = kur != 0 ? t.NET_TUTAR / kur : 0.0;
    return t;
}

IskontoSonucu IskontoSiniri(const IEFatSatir& s, double yeniOran, double maxIskPrc, double maxIskIsc)
{
    IskontoSonucu r{yeniOran, {}};
    if (s.PARCA_ISCILIK == QLatin1String("P") && maxIskPrc != 0 && yeniOran > maxIskPrc) {
        r.oran = maxIskPrc;
        r.mesaj = QStringLiteral("Yetkiniz dahilinde uygulayabileceğiniz Max. Parça İskontosu %%1 olarak belirlenmiştir.")
                      .arg(FormatMoney(maxIskPrc, QStringLiteral("0.##")));
    } else if (s.PARCA_ISCILIK == QLatin1String("I") && maxIskIsc != 0 && yeniOran > maxIskIsc) {
        r.oran = maxIskIsc;
        r.mesaj = QStringLiteral("Yetkiniz dahilinde uygulayabileceğiniz Max. İşçilik/Masraf İskontosu %%1 olarak belirlenmiştir.")
                      .arg(FormatMoney(maxIskIsc, QStringLiteral("0.##")));
    }
    return r;
}

bool Yuvarla(QList<IEFatSatir>& satirlar, double hedef, double netTutar)
{
    // A net of 0 has no ratio to scale by: the command does nothing rather
    // than writing infinite discounts.
    if (!(hedef > 0) || netTutar == 0)
        return false;
    // Target 900 and net 1000 give 0.9. A 10% discount then becomes 100 - 90 * 0.9 = 19%.
    const double katsayi = hedef / netTutar;
    for (IEFatSatir& s : satirlar) {
        if (MetinSatiri(s))
            continue;
        // Only M, K and D lines take a new discount; I, G, S and other lines keep theirs.
        if (s.GARANTI_TIP != QLatin1String("M") && s.GARANTI_TIP != QLatin1String("K") && s.GARANTI_TIP != QLatin1String("D"))
            continue;
        const double brut = s.MIKTAR * s.BIRIM_FIYAT;
        // A zero gross would divide by zero in the formula below.
        if (brut == 0)
            continue;
        s.ISKONTO = (1.0 - ((100.0 - s.ISKONTO) / 100.0 * brut * katsayi) / brut) * 100.0;
        SatirTutarlariniHesapla(s);
    }
    return true;
}

void SatirIskontoUygula(QList<IEFatSatir>& satirlar, double oran)
{
    for (IEFatSatir& s : satirlar) {
        if (MetinSatiri(s))
            continue;
        // Warranty lines take the percent too, but their GER_TUT and ISK_TUT stay 0.
        s.ISKONTO = oran;
        SatirTutarlariniHesapla(s);
    }
}

const QStringList& TevkifatKodlari()
{
    // The codes and the captions are parallel lists: the caption at index i belongs to the code at
    // index i.
    static const QStringList k{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                               QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"),
                               QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("a")};
    return k;
}

const QStringList& TevkifatBasliklari()
{
    static const QStringList k{QStringLiteral("Tevkifat Yok"), QStringLiteral("1/2"), QStringLiteral("1/3"),
                               QStringLiteral("2/3"), QStringLiteral("3/3"), QStringLiteral("1/10"),
                               QStringLiteral("9/10"), QStringLiteral("1/6"), QStringLiteral("5/10"),
                               QStringLiteral("7/10"), QStringLiteral("4/5")};
    return k;
}

QString TevkifatBasligi(const QString& kod)
{
    const qsizetype i = TevkifatKodlari().indexOf(kod);
    // Code "0" (index 0, no withholding) and unknown codes both give an empty caption.
    return i > 0 ? TevkifatBasliklari().at(i) : QString();
}

} // namespace tornaly::invoicing
