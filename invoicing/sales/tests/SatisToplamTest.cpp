#include "invoicing/sales/SatisToplam.h"

#include <gtest/gtest.h>

using namespace tornaly::invoicing;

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
    // A VAT of 30.781: Y stores 30.79, A 30.78, any other letter keeps it.
    SatisSatir s = satir(1, 307.81, 10);
    SatisSatirTutarlari(s, 0);
    const double kdv = s.GER_TUT * 0.10;
    ASSERT_NEAR(kdv, 30.781, 1e-3);
    struct Case {
        const char* harf;
        double kdvtut;
    };
    const Case cases[] = {{"Y", 30.79}, {"A", 30.78}, {"", kdv}};
    for (const Case& c : cases) {
        SatisToplamGirdisi g;
        g.FatYuvarTip = QString::fromLatin1(c.harf);
        g.DOVIZ_KODU = QStringLiteral("TL");
        const SatisToplamlar t = SatisToplamHesapla({s}, g);
        EXPECT_NEAR(t.KDVTUT, c.kdvtut, 1e-9) << c.harf;
        EXPECT_NEAR(t.NETTUT, t.BRUTTUT - t.INR_YUZD + t.KDVTUT, 1e-9) << c.harf;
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
