#include "invoicing/sales/SatisToplam.h"
#include "money/Money.h"

#include <gtest/gtest.h>

using namespace tornaly::invoicing;
using tornaly::RoundByType;
using tornaly::RoundHalfUp2;

namespace {

SatisSatir satir(double miktar, double fiyat, double kdv, double isk = 0, const QString& dahil = QStringLiteral("H"))
{
    SatisSatir s;
    s.STOK_KODU = QStringLiteral("P1");
    s.MIKTAR = miktar;
    s.FIYAT = fiyat;
    s.KDV = kdv;
    s.ISK_ORAN = isk;
    s.KDV_DAHIL = dahil;
    return s;
}

} // namespace

TEST(SatisToplam, LineAmountsFollowTheVatFlagAndBothDiscounts)
{
    struct Case {
        const char* ad;
        SatisSatir s;
        double yuzde, kdvsiz, tutar, iskTut, gerTut;
    };
    const Case cases[] = {
        {"price with VAT", satir(2, 118, 18, 0, QStringLiteral("D")), 0, 100, 200, 0, 200},
        {"line then header discount", satir(2, 100, 18, 10), 5, 100, 200, 29, 171},
        {"header discount alone", satir(1, 1000, 20), 20, 1000, 1000, 200, 800},
        // A negative header percentage (a "Yuvarla" above the total) raises the line.
        {"negative header percentage", satir(1, 100, 20), -10, 100, 100, -10, 110},
    };
    for (const Case& c : cases) {
        SatisSatir s = c.s;
        SatisSatirTutarlari(s, c.yuzde);
        EXPECT_NEAR(KDVsizBrFyt(s), c.kdvsiz, 1e-9) << c.ad;
        EXPECT_NEAR(SatisSatirTutari(s), c.tutar, 1e-9) << c.ad;
        EXPECT_NEAR(s.ISK_TUT, c.iskTut, 1e-9) << c.ad;
        EXPECT_NEAR(s.GER_TUT, c.gerTut, 1e-9) << c.ad;
    }
}

TEST(SatisToplam, RoundingLetterDecidesWhatIsRounded)
{
    // A VAT of 30.781: Y stores 30.79, A 30.78, any other letter 30.78 (half up).
    SatisSatir s = satir(1, 307.81, 10);
    SatisSatirTutarlari(s, 0);
    const double kdv = s.GER_TUT * 0.10;
    ASSERT_NEAR(kdv, 30.781, 1e-3);
    struct Case {
        const char* harf;
        double kdvtut;
    };
    const Case cases[] = {{"Y", 30.79}, {"A", 30.78}, {"", 30.78}};
    for (const Case& c : cases) {
        SatisToplamGirdisi g;
        g.FatYuvarTip = QString::fromLatin1(c.harf);
        g.DOVIZ_KODU = QStringLiteral("TL");
        const SatisToplamlar t = SatisToplamHesapla({s}, g);
        EXPECT_NEAR(t.KDVTUT, c.kdvtut, 1e-9) << c.harf;
        EXPECT_NEAR(t.NETTUT, t.BRUTTUT - t.INR_YUZD + t.KDVTUT, 1e-9) << c.harf;
    }
}

// The figures the window shows and the sale stores add up as a tax inspector
// adds them: the subtotal is the sum of the lines' amounts as shown, the VAT
// of each rate that rate of its lines (by the rounding letter), the gross
// less the discount the subtotal, the subtotal and VAT less the withholding
// the net; the printed VAT table holds the same bases and VAT.
TEST(SatisToplam, ShownFiguresAddUpAsATaxInspectorAddsThem)
{
    struct Case {
        const char* ad;
        QList<SatisSatir> satirlar;
        double yuzde;
        const char* harf;
        QString kdvtev;
        double brut, iskonto, ara, kdv, tevkifat, net;
    };
    const QList<SatisSatir> rapor{satir(1, 2175, 20, 50), satir(3, 1770, 20)};
    const Case cases[] = {
        // 2.175 x 1 at 50 % and 1.770 x 3, 5 % off the header: the lines show
        // 1.033,13 (1.033,125) and 5.044,50, the subtotal their 6.077,63.
        {"the counter sale of the report", rapor, 5, "", QStringLiteral("0"), 7485, 1407.37, 6077.63, 1215.53, 0,
         7293.16},
        {"the same rounded up", rapor, 5, "Y", QStringLiteral("0"), 7485, 1407.37, 6077.63, 1215.53, 0, 7293.16},
        {"the same rounded down", rapor, 5, "A", QStringLiteral("0"), 7485, 1407.37, 6077.63, 1215.52, 0, 7293.15},
        {"two of the second line", {satir(1, 2175, 20, 50), satir(2, 1770, 20)}, 5, "", QStringLiteral("0"), 5715,
         1318.87, 4396.13, 879.23, 0, 5275.36},
        {"without the header discount", {satir(1, 2175, 20, 50), satir(2, 1770, 20)}, 0, "", QStringLiteral("0"),
         5715, 1087.5, 4627.5, 925.5, 0, 5553},
        // 3 x 33,335 = 100,005 shown as 100,01; VAT 8 % 8,0008.
        {"thirds of a kuruş", {satir(3, 33.335, 8)}, 0, "", QStringLiteral("0"), 100.01, 0, 100.01, 8, 0, 108.01},
        // Two lines of 33,335 each shown as 33,34: 66,68, not the 66,67 of
        // their unrounded sum.
        {"two lines each over half a kuruş", {satir(1, 33.335, 20), satir(1, 33.335, 20)}, 0, "", QStringLiteral("0"),
         66.68, 0, 66.68, 13.34, 0, 80.02},
        // 18 % of 100,25 is 18,045 and 10 % of 100,05 is 10,005: each rate's
        // VAT to the kuruş, 18,05 + 10,01.
        {"two rates, each rounded", {satir(1, 100.25, 18), satir(1, 100.05, 10)}, 0, "", QStringLiteral("0"), 200.3,
         0, 200.3, 28.06, 0, 228.36},
        // VAT inclusive 118 at 18 %, 7 % off: 93 net, VAT 16,74; half withheld 8,37.
        {"VAT inclusive with withholding", {satir(1, 118, 18, 0, QStringLiteral("D"))}, 7, "", QStringLiteral("8"),
         100, 7, 93, 16.74, 8.37, 101.37},
    };
    const auto kurus = [](double v) { return qRound64(v * 100); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ad);
        QList<SatisSatir> l = c.satirlar;
        for (SatisSatir& s : l)
            SatisSatirTutarlari(s, c.yuzde);
        SatisToplamGirdisi g;
        g.YUZDE = c.yuzde;
        g.FatYuvarTip = QString::fromLatin1(c.harf);
        g.KDVTEV = c.kdvtev;
        g.DOVIZ_KODU = QStringLiteral("TL");
        const SatisToplamlar t = SatisToplamHesapla(l, g);
        EXPECT_NEAR(t.BRUTTUT, c.brut, 1e-9);
        EXPECT_NEAR(t.INR_YUZD, c.iskonto, 1e-9);
        EXPECT_NEAR(t.ARA_TOPLAM(), c.ara, 1e-9);
        EXPECT_NEAR(t.KDVTUT, c.kdv, 1e-9);
        EXPECT_NEAR(t.KDVTEV_TUT, c.tevkifat, 1e-9);
        EXPECT_NEAR(t.NETTUT, c.net, 1e-9);
        // The inspector's sums: the lines as shown, each rate's VAT.
        qint64 satirlar = 0;
        for (const SatisSatir& s : l)
            satirlar += kurus(RoundHalfUp2(s.GER_TUT));
        EXPECT_EQ(kurus(t.ARA_TOPLAM()), satirlar);
        EXPECT_EQ(kurus(t.BRUTTUT) - kurus(t.INR_YUZD), kurus(t.ARA_TOPLAM()));
        EXPECT_EQ(kurus(t.ARA_TOPLAM()) + kurus(t.KDVTUT) - kurus(t.KDVTEV_TUT), kurus(t.NETTUT));
        const auto vergi = [&](double v) {
            return g.FatYuvarTip.isEmpty() ? RoundHalfUp2(v) : RoundByType(g.FatYuvarTip, 2, v);
        };
        qint64 matrah = 0, kdv = 0;
        for (const SatisKdvMatrahi& m : SatisKdvMatrahlari(l)) {
            matrah += kurus(m.matrah);
            kdv += kurus(vergi(m.kdvTutari()));
        }
        EXPECT_EQ(matrah, kurus(t.ARA_TOPLAM()));
        EXPECT_EQ(kdv, kurus(t.KDVTUT));
    }
}

TEST(SatisToplam, WithholdingCurrencyAndTextLines)
{
    QList<SatisSatir> l{satir(1, 1000, 20), satir(2, 50, 10, 10)};
    SatisSatir metin;
    metin.SAT_TIP = QStringLiteral("A");
    metin.STOK_ADI = QStringLiteral("not");
    l << metin;
    for (SatisSatir& s : l)
        SatisSatirTutarlari(s, 0);
    struct Case {
        const char* ad;
        QString kdvtev, doviz;
        double kur, kdvtevTut, net, netDvz;
    };
    // VAT 200 + 9 = 209; gross 1100, discount 10.
    const Case cases[] = {
        {"no withholding", QStringLiteral("0"), QStringLiteral("TL"), 1, 0, 1299, 1299},
        {"5/10 withheld", QStringLiteral("8"), QStringLiteral("TL"), 1, 104.5, 1194.5, 1194.5},
        {"9/10 withheld", QStringLiteral("6"), QStringLiteral("TL"), 1, 188.1, 1110.9, 1110.9},
        {"euro document", QStringLiteral("0"), QStringLiteral("EUR"), 40, 0, 1299, 32.475},
        {"no rate", QStringLiteral("0"), QStringLiteral("EUR"), 0, 0, 1299, 0},
    };
    for (const Case& c : cases) {
        SatisToplamGirdisi g;
        g.KDVTEV = c.kdvtev;
        g.DOVIZ_KODU = c.doviz;
        g.TL_KURDEGER = c.kur;
        const SatisToplamlar t = SatisToplamHesapla(l, g);
        EXPECT_NEAR(t.KDVTEV_TUT, c.kdvtevTut, 1e-9) << c.ad;
        EXPECT_NEAR(t.NETTUT, c.net, 1e-9) << c.ad;
        EXPECT_NEAR(t.NETTUT_DVZ, c.netDvz, 1e-9) << c.ad;
        EXPECT_NEAR(t.kalemIskonto, 10, 1e-9) << c.ad;
    }
    const QList<SatisKdvMatrahi> m = SatisKdvMatrahlari(l);
    ASSERT_EQ(m.size(), 2);
    EXPECT_EQ(m[0].KDV, 10);
    EXPECT_NEAR(m[0].matrah, 90, 1e-9);
    EXPECT_NEAR(m[1].kdvTutari(), 200, 1e-9);
}

TEST(SatisToplam, YuvarlaFindsThePercentageAndRefusesAZeroTotal)
{
    double y = 0;
    EXPECT_TRUE(SatisYuvarlaYuzde(1000, 1250, &y));
    EXPECT_NEAR(y, 20, 1e-9);
    EXPECT_FALSE(SatisYuvarlaYuzde(1000, 0, &y));
    EXPECT_FALSE(SatisYuvarlaYuzde(0, 1250, &y));
}
