#include "invoicing/quotes/TeklifToplam.h"
#include "money/Money.h"

#include <gtest/gtest.h>

using namespace tornaly::invoicing;
using Satir = TeklifToplam::Satir;

namespace {

TEST(TeklifToplamTest, VatRateRoundsHalfToEven)
{
    const struct {
        double oran, beklenen;
    } cases[] = {{18.5, 18}, {17.5, 18}, {18.4, 18}, {18.6, 19}, {8, 8}, {0.5, 0}, {1.5, 2}, {0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(TeklifToplam::KdvOrani(c.oran), c.beklenen) << c.oran;
}

TEST(TeklifToplamTest, TotalsOfLinesAndDiscounts)
{
    struct Case {
        const char* ad;
        QList<Satir> satirlar;
        double yuzde;
        double parca, iscilik, indirim, genelIsk, net, kdv, toplam;
    };
    const QList<Case> cases{
        // 1000 gross, 100 line discounts, 180 VAT, 10 % general discount.
        {"general and line discounts", {{10, 100, 20, 10, false}}, 10, 1000, 0, 100, 90, 810, 162, 972},
        {"no discount", {{2, 50, 20, 0, false}, {1.5, 200, 20, 0, true}}, 0, 100, 300, 0, 0, 400, 80, 480},
        // 18.5 counts as 18: the VAT is 18 % of the discounted amount.
        {"rate with decimals", {{1, 1000, 18.5, 0, false}}, 0, 1000, 0, 0, 0, 1000, 180, 1180},
        {"17.5 counts as 18", {{1, 100, 17.5, 50, true}}, 0, 0, 100, 50, 0, 50, 9, 59},
        {"mixed rates", {{1, 100, 20, 0, false}, {1, 100, 10, 0, false}, {2, 50, 1, 0, true}}, 0, 200, 100, 0, 0, 300, 31, 331},
        {"full general discount", {{1, 100, 20, 0, false}}, 100, 100, 0, 0, 100, 0, 0, 0},
        {"empty quote", {}, 15, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const TeklifToplam t(c.satirlar, c.yuzde);
        EXPECT_DOUBLE_EQ(t.PARCA_TUT, c.parca) << c.ad;
        EXPECT_DOUBLE_EQ(t.ISCILIK_TUT, c.iscilik) << c.ad;
        EXPECT_DOUBLE_EQ(t.BRUT, c.parca + c.iscilik) << c.ad;
        EXPECT_DOUBLE_EQ(t.INDIRIM, c.indirim) << c.ad;
        EXPECT_DOUBLE_EQ(t.GENEL_ISK_TUT, c.genelIsk) << c.ad;
        EXPECT_DOUBLE_EQ(t.TOPLAM_TUTAR, c.net) << c.ad;
        EXPECT_NEAR(t.KDVTUT, c.kdv, 1e-9) << c.ad;
        EXPECT_NEAR(t.NETTUT, c.toplam, 1e-9) << c.ad;
    }
}

// The figures a quote shows add up as a tax inspector adds them: the gross
// is the sum of the lines' amounts as shown, less the line and the general
// discounts the taxable total, which is the sum of the printed VAT bases; the
// VAT of each rate that rate of its base, and the total the two together.
TEST(TeklifToplamTest, ShownFiguresAddUpAsATaxInspectorAddsThem)
{
    struct Case {
        const char* ad;
        QList<Satir> satirlar;
        double yuzde;
        double brut, indirim, genelIsk, net, kdv, toplam;
    };
    const QList<Case> cases{
        // 2.175 at 50 % and 1.770 x 3, 5 % general discount: 6.077,625 taxable.
        {"the counter sale's figures", {{1, 2175, 20, 50, false}, {3, 1770, 20, 0, false}}, 5, 7485, 1087.5, 319.87,
         6077.63, 1215.53, 7293.16},
        {"two lines each over half a kuruş", {{1, 33.335, 20, 0, false}, {1, 33.335, 20, 0, true}}, 0, 66.68, 0, 0,
         66.68, 13.34, 80.02},
        {"two rates, each rounded", {{1, 100.25, 18, 0, false}, {1, 100.05, 10, 0, true}}, 0, 200.3, 0, 0, 200.3,
         28.06, 228.36},
    };
    const auto kurus = [](double v) { return qRound64(v * 100); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ad);
        const TeklifToplam t(c.satirlar, c.yuzde);
        EXPECT_NEAR(t.BRUT, c.brut, 1e-9);
        EXPECT_NEAR(t.INDIRIM, c.indirim, 1e-9);
        EXPECT_NEAR(t.GENEL_ISK_TUT, c.genelIsk, 1e-9);
        EXPECT_NEAR(t.TOPLAM_TUTAR, c.net, 1e-9);
        EXPECT_NEAR(t.KDVTUT, c.kdv, 1e-9);
        EXPECT_NEAR(t.NETTUT, c.toplam, 1e-9);
        qint64 satirlar = 0;
        for (const Satir& s : c.satirlar)
            satirlar += kurus(tornaly::RoundHalfUp2(TeklifToplam::Tutar(s)));
        EXPECT_EQ(kurus(t.BRUT), satirlar);
        EXPECT_EQ(kurus(t.PARCA_TUT) + kurus(t.ISCILIK_TUT), kurus(t.BRUT));
        EXPECT_EQ(kurus(t.BRUT) - kurus(t.INDIRIM) - kurus(t.GENEL_ISK_TUT), kurus(t.TOPLAM_TUTAR));
        EXPECT_EQ(kurus(t.TOPLAM_TUTAR) + kurus(t.KDVTUT), kurus(t.NETTUT));
        qint64 matrah = 0, kdv = 0;
        for (const TeklifToplam::KdvDilimi& d : t.kdvDilimleri())
            matrah += kurus(d.matrah), kdv += kurus(d.kdv);
        EXPECT_EQ(matrah, kurus(t.TOPLAM_TUTAR));
        EXPECT_EQ(kdv, kurus(t.KDVTUT));
    }
}

TEST(TeklifToplamTest, AmountsAreNotRounded)
{
    // 3 x 33.333 at 20 % with 7.5 % off: every figure keeps its decimals.
    const Satir s{3, 33.333, 20, 7.5, false};
    EXPECT_DOUBLE_EQ(TeklifToplam::Tutar(s), 99.999);
    EXPECT_NEAR(TeklifToplam::KdvTutar(s), 0.2 * 99.999 * 0.925, 1e-12);
    EXPECT_NEAR(TeklifToplam::IskluKdvliTutar(s), 99.999 * 0.925 * 1.2, 1e-12);
}

TEST(TeklifToplamTest, VatBreakdownSumsToTheQuoteVat)
{
    struct Case {
        const char* ad;
        QList<Satir> satirlar;
        double yuzde;
        QList<TeklifToplam::KdvDilimi> beklenen;
    };
    const QList<Case> cases{
        // Parts at 18 and 8, labour at 18: two lines, 18 collects parts and labour.
        {"two rates", {{1, 100, 18, 0, false}, {1, 50, 8, 0, false}, {2, 100, 18, 0, true}}, 0,
         {{18, 300, 54}, {8, 50, 4}}},
        {"three rates in order of appearance", {{1, 100, 1, 0, false}, {1, 100, 20, 0, false}, {1, 100, 10, 0, true}}, 0,
         {{1, 100, 1}, {20, 100, 20}, {10, 100, 10}}},
        // A general discount of 10 % lowers every base and VAT by 10 %; the
        // line discount lowers its own line, as it does in the quote's VAT.
        {"discounts", {{1, 100, 20, 50, false}, {1, 100, 20, 0, true}}, 10, {{20, 135, 27}}},
        {"a fourth rate stays out", {{1, 100, 1, 0, false}, {1, 100, 8, 0, false}, {1, 100, 10, 0, false}, {1, 100, 20, 0, false}}, 0,
         {{1, 100, 1}, {8, 100, 8}, {10, 100, 10}}},
        {"rate 0 prints no line", {{1, 100, 0, 0, false}, {1, 100, 20, 0, true}}, 0, {{20, 100, 20}}},
    };
    for (const Case& c : cases) {
        const TeklifToplam t(c.satirlar, c.yuzde);
        const auto d = t.kdvDilimleri(3);
        ASSERT_EQ(d.size(), c.beklenen.size()) << c.ad;
        double kdv = 0;
        for (int i = 0; i < d.size(); ++i) {
            EXPECT_EQ(d.at(i).oran, c.beklenen.at(i).oran) << c.ad;
            EXPECT_NEAR(d.at(i).matrah, c.beklenen.at(i).matrah, 1e-9) << c.ad;
            EXPECT_NEAR(d.at(i).kdv, c.beklenen.at(i).kdv, 1e-9) << c.ad;
            kdv += d.at(i).kdv;
        }
        if (QString::fromUtf8(c.ad) != QLatin1String("a fourth rate stays out")) {
            EXPECT_NEAR(kdv, t.KDVTUT, 1e-9) << c.ad;
        }
    }
}

} // namespace
