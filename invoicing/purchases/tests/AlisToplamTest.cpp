/*
 * Tests the purchase arithmetic. AlisSatirPost fills a line's derived fields and AlisSatirHesapla
 * returns its values. AlisToplamHesapla fills a header's totals from its lines. AlisYuvarlaYuzde
 * finds a header percentage that meets a target net, and AlisMasrafDagit spreads the header's
 * expenses over the lines. Each test builds its lines with satir and compares the results with
 * hand-worked figures. The test that checks refusals installs a ScriptedMessages service and
 * removes it again at its end.
 */
#include "invoicing/purchases/AlisToplam.h"
#include "guard/FormGuard.h"
#include "messages/ScriptedMessages.h"
#include "money/Money.h"

#include <gtest/gtest.h>

using namespace tornaly;
using namespace tornaly::invoicing;

namespace {

// Only the TL price, quantity, VAT rate, VAT-included flag and line discount rate are set; every
// other field keeps its default. The cases use "D" for a price that includes VAT and "H" for one
// that does not.
AlisSatir satir(double fiyat, double miktar, double kdv = 0, const char* dahil = "H", double isk = 0)
{
    AlisSatir s;
    s.FIYAT_TL = fiyat;
    s.MIKTAR = miktar;
    s.KDV = kdv;
    s.KDV_DAHIL = QString::fromLatin1(dahil);
    s.ISK_ORAN = isk;
    return s;
}

TEST(AlisToplamTest, LineValuesFollowTheTypedPriceAndBothDiscounts)
{
    struct Case {
        const char* ad;
        AlisSatir s;
        double yuzde;
        double kdvsiz, tutar, kalemIsk, iskFiyat, iskluTutar, iskTut, gerTut;
    };
    // Case one: 118 including 18 % VAT is 118 / 1.18 = 100 without VAT. Case two: 100 x 2 = 200,
    // and 10 % off the line gives 20. The price 90 less 5 % off the header is 85.5, and 85.5 x 2 =
    // 171. ISK_TUT is 20 + 9 = 29.
    const Case cases[] = {
        // A price with VAT: the discounted amount keeps the VAT, TUTAR does not.
        {"118 with VAT 18 included", satir(118, 1, 18, "D"), 0, 100, 100, 0, 118, 118, 0, 100},
        {"line and header discount", satir(100, 2, 0, "H", 10), 5, 100, 200, 20, 85.5, 171, 29, 171},
        {"unknown VAT flag counts as without", satir(50, 3, 20, "X"), 0, 50, 150, 0, 50, 150, 0, 150},
    };
    for (const Case& c : cases) {
        AlisSatir s = c.s;
        // The line is posted first, with the header percentage and an empty rate lookup. ISK_TUT
        // and GER_TUT are read back from the line itself; the other values come from the struct
        // that AlisSatirHesapla returns.
        AlisSatirPost(s, c.yuzde, QStringLiteral("TL"), {});
        const AlisSatirDegerleri d = AlisSatirHesapla(s, c.yuzde);
        EXPECT_DOUBLE_EQ(d.KDVsizBrFyt, c.kdvsiz) << c.ad;
        EXPECT_DOUBLE_EQ(d.TUTAR, c.tutar) << c.ad;
        EXPECT_DOUBLE_EQ(d.KALEM_ISK, c.kalemIsk) << c.ad;
        EXPECT_DOUBLE_EQ(d.ISK_FIYAT, c.iskFiyat) << c.ad;
        EXPECT_DOUBLE_EQ(d.ISKLU_TUTAR, c.iskluTutar) << c.ad;
        EXPECT_DOUBLE_EQ(s.ISK_TUT, c.iskTut) << c.ad;
        EXPECT_DOUBLE_EQ(s.GER_TUT, c.gerTut) << c.ad;
    }
}

TEST(AlisToplamTest, HeaderTotalsWithVatWithholdingAndExpenses)
{
    struct Case {
        const char* ad;
        QString kdvtev;
        double masraf;
        double kdvtut, tevkifat, net;
    };
    // The single line gives 171 after both discounts, and 18 % VAT on 171 is 30.78. Withholding
    // "5" takes a tenth: 3.078 becomes 3.08, and the net is 201.78 - 3.08 = 198.70. The expenses
    // of 10 enter the net without VAT: 211.78.
    const Case cases[] = {
        {"no withholding", QStringLiteral("0"), 0, 30.78, 0, 201.78},
        {"1/10 withheld, rounded to cents", QStringLiteral("5"), 0, 30.78, 3.08, 198.70},
        {"expenses enter the net once", QStringLiteral("0"), 10, 30.78, 0, 211.78},
    };
    for (const Case& c : cases) {
        QList<AlisSatir> l{satir(100, 2, 18, "H", 10)};
        AlisBaslikToplam b;
        b.YUZDE = 5;
        b.KDVTEV = c.kdvtev;
        b.MASRAFTUT_TL = c.masraf;
        b.DOVIZ_KODU = QStringLiteral("TL");
        // The currency total is set beforehand so that the check below shows a TL document leaves
        // it as it was.
        b.NETTUT_DVZ = 7.0;
        AlisToplamHesapla(l, b, QStringLiteral("TL"), {});
        EXPECT_DOUBLE_EQ(b.BRUTTUT, 200) << c.ad;
        EXPECT_DOUBLE_EQ(b.INR_YUZD, 29) << c.ad;
        EXPECT_NEAR(b.KDVTUT, c.kdvtut, 1e-9) << c.ad;
        EXPECT_DOUBLE_EQ(b.KDVTEV_TUT, c.tevkifat) << c.ad;
        EXPECT_NEAR(b.NETTUT, c.net, 1e-9) << c.ad;
        // A document in local money keeps its currency total.
        EXPECT_EQ(b.NETTUT_DVZ, 7.0) << c.ad;
    }
}

// The figures a purchase shows and stores add up as a tax inspector adds
// them: "Ara Toplam" is the sum of the lines' real amounts as shown (the
// expenses put on the lines included), the VAT of each rate that rate of its
// lines, the net the two together.
TEST(AlisToplamTest, ShownFiguresAddUpAsATaxInspectorAddsThem)
{
    struct Case {
        const char* ad;
        QList<AlisSatir> satirlar;
        double yuzde, masraf;
        double brut, iskonto, ara, kdv, net;
    };
    // An expense of 10 spread on three lines of 100: each shows 103,33.
    QList<AlisSatir> masrafli(3, satir(100, 1, 20));
    for (AlisSatir& s : masrafli)
        s.MASRAF_TL = 10.0 / 3;
    // Case one: 1087.5 x 0.95 = 1033.125, shown as 1033.13; 5310 x 0.95 = 5044.50. The subtotal is
    // 6077.63, and its VAT 1215.526 becomes 1215.53. Case three: 18.045 becomes 18.05 and 10.005
    // becomes 10.01, so the VAT is 28.06. Case four: the VAT is 309.99 x 20 % = 61.998, which
    // becomes 62.
    const Case cases[] = {
        // 2.175 at 50 % and 1.770 x 3, 5 % off the header: 1.033,13 + 5.044,50.
        {"the counter sale's figures bought", {satir(2175, 1, 20, "H", 50), satir(1770, 3, 20)}, 5, 0, 7485, 1407.37,
         6077.63, 1215.53, 7293.16},
        {"two lines each over half a kuruş", {satir(33.335, 1, 20), satir(33.335, 1, 20)}, 0, 0, 66.68, 0, 66.68,
         13.34, 80.02},
        {"two rates, each rounded", {satir(100.25, 1, 18), satir(100.05, 1, 10)}, 0, 0, 200.3, 0, 200.3, 28.06,
         228.36},
        // The subtotal is the lines' 309,99; the kuruş their shares lose
        // shows in the discount.
        {"an expense spread on the lines", masrafli, 0, 10, 300, 0.01, 309.99, 62, 371.99},
    };
    // Whole kuruş as integers, so that the sums below compare exactly.
    const auto kurus = [](double v) { return qRound64(v * 100); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ad);
        QList<AlisSatir> l = c.satirlar;
        AlisBaslikToplam b;
        b.YUZDE = c.yuzde;
        b.MASRAFTUT_TL = c.masraf;
        b.KDVTEV = QStringLiteral("0");
        b.DOVIZ_KODU = QStringLiteral("TL");
        AlisToplamHesapla(l, b, QStringLiteral("TL"), {});
        EXPECT_NEAR(b.BRUTTUT, c.brut, 1e-9);
        EXPECT_NEAR(b.INR_YUZD, c.iskonto, 1e-9);
        EXPECT_NEAR(b.ARA_TOPLAM(), c.ara, 1e-9);
        EXPECT_NEAR(b.KDVTUT, c.kdv, 1e-9);
        EXPECT_NEAR(b.NETTUT, c.net, 1e-9);
        qint64 satirlar = 0;
        for (const AlisSatir& s : l)
            satirlar += kurus(RoundHalfUp2(s.GER_TUT));
        // The subtotal must equal the lines' GER_TUT, each rounded half up to cents, and subtotal
        // plus VAT must equal the net to the kuruş.
        EXPECT_EQ(kurus(b.ARA_TOPLAM()), satirlar);
        EXPECT_EQ(kurus(b.ARA_TOPLAM()) + kurus(b.KDVTUT), kurus(b.NETTUT));
    }
}

TEST(AlisToplamTest, ItemCountAndQuantityTotalRoundHalfToEven)
{
    QList<AlisSatir> l{satir(1, 2.5), satir(1, 3.5), satir(0, 0)};
    // The third line is of type "A". Its absence from kalemSayisi, which is 2, shows such a line
    // is not counted.
    l[2].SAT_TIP = QStringLiteral("A");
    l[2].STOK_ADI = QStringLiteral("not");
    AlisBaslikToplam b;
    AlisToplamHesapla(l, b, QStringLiteral("TL"), {}, false);
    EXPECT_EQ(b.kalemSayisi, 2);
    EXPECT_DOUBLE_EQ(b.miktarToplam, 6); // 2.5 -> 2, 3.5 -> 4
}

TEST(AlisToplamTest, ForeignLineTakesTheDaysRateOnlyInPlaceOfZeroOrOne)
{
    struct Case {
        double kur;
        double beklenen;
    };
    // A rate of 0 or 1 is replaced by the lookup's 35, so the price is 350 and GER_TUT 700. A rate
    // of 30 stays, giving 300 and 600.
    for (const Case& c : {Case{0, 35}, Case{1, 35}, Case{30, 30}}) {
        AlisSatir s = satir(0, 2);
        s.DOVIZ_KODU = QStringLiteral("USD");
        s.FIYAT_DOVIZ = 10;
        s.TL_KURDEGER = c.kur;
        AlisSatirPost(s, 0, QStringLiteral("TL"), [](const QString&) { return 35.0; });
        EXPECT_DOUBLE_EQ(s.TL_KURDEGER, c.beklenen) << c.kur;
        EXPECT_DOUBLE_EQ(s.FIYAT_TL, 10 * c.beklenen) << c.kur;
        EXPECT_DOUBLE_EQ(s.GER_TUT, 20 * c.beklenen) << c.kur;
    }
}

TEST(AlisToplamTest, RoundingToATargetAndSpreadingExpenses)
{
    // One VAT rate and no line discount: the target is met exactly.
    QList<AlisSatir> tek{satir(100, 2, 18)};
    AlisBaslikToplam t;
    AlisToplamHesapla(tek, t, QStringLiteral("TL"), {});
    // The totals are computed first; the percentage that reaches 200 is then applied and the
    // totals are computed again.
    t.YUZDE = AlisYuvarlaYuzde(t, 200);
    AlisToplamHesapla(tek, t, QStringLiteral("TL"), {});
    EXPECT_NEAR(t.NETTUT, 200, 1e-9);

    // Expenses spread over lines with a line and a header discount add up.
    QList<AlisSatir> l{satir(100, 2, 18), satir(30, 1, 8, "H", 50)};
    AlisBaslikToplam b;
    b.YUZDE = 5;
    // The header totals are computed before the expenses are spread.
    AlisToplamHesapla(l, b, QStringLiteral("TL"), {});
    b.MASRAFTUT_TL = 17;
    AlisMasrafDagit(l, b);
    double pay = 0;
    for (const AlisSatir& s : l)
        pay += s.MASRAF_TL;
    EXPECT_NEAR(pay, 17, 1e-9);
}

// Price 0 makes every total zero. Both calls show their message and are stopped, so Guard returns
// false, and the line receives no expense share.
TEST(AlisToplamTest, RoundingAndSpreadingRefuseZeroTotals)
{
    ScriptedMessages messages;
    SetMessageService(&messages);
    QList<AlisSatir> l{satir(0, 1)};
    AlisBaslikToplam b;
    AlisToplamHesapla(l, b, QStringLiteral("TL"), {});
    b.MASRAFTUT_TL = 10;
    EXPECT_FALSE(Guard([&] { AlisYuvarlaYuzde(b, 100); }));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Toplam tutar sıfır iken yuvarlama yapılamaz."));
    EXPECT_FALSE(Guard([&] { AlisMasrafDagit(l, b); }));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Toplam tutar sıfır iken masraf dağıtılamaz."));
    EXPECT_EQ(l[0].MASRAF_TL, 0);
    SetMessageService(nullptr);
}

} // namespace
