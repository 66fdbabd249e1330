/*
 * Checks the invoice-total arithmetic against worked figures without a database. Each test builds
 * lines through satir, which fills the lines' amounts, then feeds them with an input from girdi to
 * IEFatToplamHesapla and compares the totals to two decimals. Other cases check the helpers that
 * edit lines before totalling: the foreign-price fill, line preparation, discount caps and the
 * scaling toward a target net. All figures are in lira with kuruş, and most comparisons allow
 * 1e-9.
 */
#include "invoicing/workorder/IEFatToplam.h"
#include "money/Money.h"

#include <gtest/gtest.h>

using namespace tornaly::invoicing;
using tornaly::RoundHalfUp2;

namespace {

IEFatSatir satir(const QString& tur, double fiyat, double miktar, double iskonto, double kdv,
                 const QString& garanti = QStringLiteral("M"))
{
    IEFatSatir s;
    s.PARCA_ISCILIK = tur;
    s.BIRIM_FIYAT = fiyat;
    s.MIKTAR = miktar;
    s.ISKONTO = iskonto;
    s.KDV = kdv;
    s.GARANTI_TIP = garanti;
    // Without this call GER_TUT and ISK_TUT stay unset, and tests that read them or total the line
    // would see no discount.
    SatirTutarlariniHesapla(s);
    return s;
}

// The defaults are code "0" (nothing withheld), an empty rounding letter (half up) and a rate of
// 1, so the currency twins equal the lira figures.
IEFatToplamGirdisi girdi(const QString& tev = QStringLiteral("0"), const QString& yuvar = {}, double kur = 1)
{
    IEFatToplamGirdisi g;
    g.KDVTEV = tev;
    g.FatYuvarTip = yuvar;
    g.TL_KURDEGER = kur;
    return g;
}

} // namespace

TEST(IEFatToplam, LineAmountsAndHeaderOfOnePartLine)
{
    const IEFatSatir s = satir(QStringLiteral("P"), 100.0, 2, 10, 18);
    EXPECT_DOUBLE_EQ(SatirTutar(s), 200.0);
    // 100 x 2 = 200, less 10 % = 180, and 18 % of 180 = 32,40; the VAT is taken after the
    // discount, not on the gross.
    EXPECT_NEAR(SatirKdvTutar(s), 32.40, 1e-9);
    EXPECT_NEAR(s.GER_TUT, 180.0, 1e-9);
    EXPECT_NEAR(s.ISK_TUT, 20.0, 1e-9);

    const IEFatToplamlar t = IEFatToplamHesapla({s}, girdi());
    EXPECT_NEAR(t.BRUT_TUTAR, 200.00, 1e-9);
    EXPECT_NEAR(t.INDIRIM, 20.00, 1e-9);
    EXPECT_NEAR(t.TOPLAM_TUTAR, 180.00, 1e-9);
    EXPECT_NEAR(t.KDV_TUTARI, 32.40, 1e-9);
    EXPECT_NEAR(t.NET_TUTAR, 212.40, 1e-9);
    // The PAR fields carry the part lines' gross and discount, so with no labour line the labour
    // gross is 0.
    EXPECT_NEAR(t.IND_TUT_PAR, 200.00, 1e-9);
    EXPECT_NEAR(t.IND_YUZ_PAR, 20.00, 1e-9);
    EXPECT_DOUBLE_EQ(t.IND_TUT_ISCI, 0);
    EXPECT_FALSE(t.nulltoplam);
}

TEST(IEFatToplam, WithholdingByCode)
{
    struct Case {
        const char* kod;
        double tevkifat;
        double net;
    };
    // Each expectation is a share of the 32,40 VAT: "8" half, "2" a third, "4" all, "a" 0,8. An
    // unknown code ("x") withholds nothing, like "0", and the net is 212,40 less the withheld
    // part.
    const Case cases[] = {
        {"0", 0.00, 212.40}, {"8", 16.20, 196.20}, {"2", 10.80, 201.60}, {"4", 32.40, 180.00},
        {"a", 25.92, 186.48}, {"x", 0.00, 212.40},
    };
    const IEFatSatir s = satir(QStringLiteral("P"), 100.0, 2, 10, 18);
    for (const Case& c : cases) {
        const IEFatToplamlar t = IEFatToplamHesapla({s}, girdi(QString::fromLatin1(c.kod)));
        EXPECT_NEAR(t.KDVTEV_TUT, c.tevkifat, 1e-9) << c.kod;
        EXPECT_NEAR(t.NET_TUTAR, c.net, 1e-9) << c.kod;
    }
}

// The rounding letter rounds each rate's VAT (and the withholding); the
// gross, discount and subtotal are the sums of the lines as shown.
TEST(IEFatToplam, RoundingByInvoiceRoundingType)
{
    // One labour line of 66,6675, shown as 66,67, at 15 % VAT: VAT 10,0005;
    // withheld in full (code 4).
    struct Case {
        const char* tip;
        double brut, kdv, tevkifat;
    };
    const Case cases[] = {
        {"", 66.67, 10.00, 10.00}, // half up
        {"Y", 66.67, 10.01, 10.01}, // raised to the next kuruş
        {"A", 66.67, 10.00, 10.00}, // cut down to the kuruş
    };
    // VAT is taken on the shown 66,67, giving 10,0005, not on 66,6675; only the letter then
    // decides the last kuruş.
    const IEFatSatir s = satir(QStringLiteral("I"), 66.6675, 1, 0, 15);
    for (const Case& c : cases) {
        const IEFatToplamlar t = IEFatToplamHesapla({s}, girdi(QStringLiteral("4"), QString::fromLatin1(c.tip)));
        EXPECT_NEAR(t.BRUT_TUTAR, c.brut, 1e-9) << c.tip;
        EXPECT_NEAR(t.IND_TUT_ISCI, c.brut, 1e-9) << c.tip;
        EXPECT_NEAR(t.KDV_TUTARI, c.kdv, 1e-9) << c.tip;
        EXPECT_NEAR(t.KDVTEV_TUT, c.tevkifat, 1e-9) << c.tip;
    }
    // Half of a VAT of 20,01 is exactly half a kuruş: withheld 10,01.
    const IEFatSatir yarim = satir(QStringLiteral("P"), 100.05, 1, 0, 20);
    EXPECT_NEAR(IEFatToplamHesapla({yarim}, girdi(QStringLiteral("1"))).KDVTEV_TUT, 10.01, 1e-9);
}

// The figures the invoice shows and stores add up as a tax inspector adds
// them: the gross is the sum of the lines' amounts as shown, the subtotal the
// sum of their amounts after discount, the VAT of each whole rate that rate
// of its lines, the net the subtotal and VAT less the withholding; parts and
// labour each add up the same way.
TEST(IEFatToplam, ShownFiguresAddUpAsATaxInspectorAddsThem)
{
    struct Case {
        const char* ad;
        QList<IEFatSatir> satirlar;
        const char* tip;
        const char* tev;
        double brut, indirim, toplam, kdv, tevkifat, net;
    };
    // In the first case the subtotal is 1.033,13 + 5.044,50 = 6.077,63. Its VAT is 1.215,526,
    // which gives 1.215,53 half up and 1.215,52 with "A". The net is 6.077,63 + 1.215,53 =
    // 7.293,16. In the withheld case half of 886,16 is 443,08.
    const Case cases[] = {
        // 2.175 at 52,5 % and 1.770 x 3 at 5 %: 1.033,13 (1.033,125) and 5.044,50.
        {"the counter sale's figures",
         {satir(QStringLiteral("P"), 2175, 1, 52.5, 20), satir(QStringLiteral("I"), 1770, 3, 5, 20)}, "", "0", 7485,
         1407.37, 6077.63, 1215.53, 0, 7293.16},
        {"the same rounded down", {satir(QStringLiteral("P"), 2175, 1, 52.5, 20), satir(QStringLiteral("I"), 1770, 3, 5, 20)},
         "A", "0", 7485, 1407.37, 6077.63, 1215.52, 0, 7293.15},
        // 2.175 at 50,5 % and 1.770 x 2 at 5,25 %, half withheld.
        {"withheld", {satir(QStringLiteral("P"), 2175, 1, 50.5, 20), satir(QStringLiteral("I"), 1770, 2, 5.25, 20)},
         "", "8", 5715, 1284.22, 4430.78, 886.16, 443.08, 4873.86},
        {"two lines each over half a kuruş",
         {satir(QStringLiteral("P"), 33.335, 1, 0, 20), satir(QStringLiteral("P"), 33.335, 1, 0, 20)}, "", "0", 66.68,
         0, 66.68, 13.34, 0, 80.02},
        // 18,5 % counts as 18: 18 % of 100,25 is 18,045; 10 % of 100,05 is 10,005.
        {"two rates, each rounded",
         {satir(QStringLiteral("P"), 100.25, 1, 0, 18.5), satir(QStringLiteral("I"), 100.05, 1, 0, 10)}, "", "0",
         200.3, 0, 200.3, 28.06, 0, 228.36},
    };
    // Working in whole kuruş lets the checks below use exact equality, where double sums would
    // drift.
    const auto kurus = [](double v) { return qRound64(v * 100); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ad);
        const IEFatToplamlar t =
            IEFatToplamHesapla(c.satirlar, girdi(QString::fromLatin1(c.tev), QString::fromLatin1(c.tip)));
        EXPECT_NEAR(t.BRUT_TUTAR, c.brut, 1e-9);
        EXPECT_NEAR(t.INDIRIM, c.indirim, 1e-9);
        EXPECT_NEAR(t.TOPLAM_TUTAR, c.toplam, 1e-9);
        EXPECT_NEAR(t.KDV_TUTARI, c.kdv, 1e-9);
        EXPECT_NEAR(t.KDVTEV_TUT, c.tevkifat, 1e-9);
        EXPECT_NEAR(t.NET_TUTAR, c.net, 1e-9);
        // The sums are rebuilt from each line rounded on its own. In the two 33,335 lines this
        // gives 33,34 + 33,34 = 66,68, where rounding the total would give 66,67.
        qint64 brut = 0, net = 0;
        for (const IEFatSatir& s : c.satirlar) {
            brut += kurus(RoundHalfUp2(SatirTutar(s)));
            net += kurus(RoundHalfUp2(s.GER_TUT));
        }
        EXPECT_EQ(kurus(t.BRUT_TUTAR), brut);
        EXPECT_EQ(kurus(t.TOPLAM_TUTAR), net);
        EXPECT_EQ(kurus(t.BRUT_TUTAR) - kurus(t.INDIRIM), kurus(t.TOPLAM_TUTAR));
        EXPECT_EQ(kurus(t.TOPLAM_TUTAR) + kurus(t.KDV_TUTARI) - kurus(t.KDVTEV_TUT), kurus(t.NET_TUTAR));
        EXPECT_EQ(kurus(t.IND_TUT_PAR) + kurus(t.IND_TUT_ISCI), kurus(t.BRUT_TUTAR));
        EXPECT_EQ(kurus(t.IND_YUZ_PAR) + kurus(t.IND_YUZ_ISCI), kurus(t.INDIRIM));
    }
}

TEST(IEFatToplam, VatRateCutToWholeNumberAndWhoPays)
{
    // 18,5 is cut to 18, so 100 gives 18,00, not 18,50.
    EXPECT_NEAR(SatirKdvTutar(satir(QStringLiteral("P"), 100, 1, 0, 18.5)), 18.0, 1e-9);

    const QList<IEFatSatir> satirlar{
        satir(QStringLiteral("P"), 500, 1, 0, 18, QStringLiteral("G")), // warranty: listed at 0
        satir(QStringLiteral("P"), 100, 1, 0, 18, QStringLiteral("S")),
        satir(QStringLiteral("I"), 50, 2, 0, 18, QStringLiteral("D")), // other: billed
    };
    const IEFatToplamlar t = IEFatToplamHesapla(satirlar, girdi());
    EXPECT_DOUBLE_EQ(SatirTutar(satirlar[0]), 0);
    EXPECT_DOUBLE_EQ(satirlar[0].GER_TUT, 0);
    // A gross of 100 with a labour gross of 100 means only the D line is counted. The S line's 100
    // stays out of the gross and the VAT, and the G line's 500 is already zeroed.
    EXPECT_NEAR(t.BRUT_TUTAR, 100.0, 1e-9);
    EXPECT_NEAR(t.KDV_TUTARI, 18.0, 1e-9) << "a D line counts in the VAT";
    EXPECT_NEAR(t.IND_TUT_ISCI, 100.0, 1e-9);
    EXPECT_DOUBLE_EQ(t.GARANTI_TUTAR, 0);
    EXPECT_FALSE(t.nulltoplam) << "unbilled lines at 0 are fine";

    EXPECT_EQ(SatirAciklama(satirlar[0]), QStringLiteral("GAR"));
    EXPECT_EQ(SatirAciklama(satirlar[1]), QStringLiteral("SRV.GR"));
    EXPECT_EQ(SatirAciklama(satirlar[2]), QStringLiteral(" "));
}

TEST(IEFatToplam, ZeroQuantityOrPriceMarksTheInvoice)
{
    struct Case {
        double fiyat, miktar;
        const char* garanti;
        bool bedelsiz;
        bool beklenen;
    };
    // A zero price or quantity on an M line flags the invoice. A G line is flagged for zero
    // quantity but not for zero price. garantiBedelsiz clears the flag for a zero-priced M line.
    const Case cases[] = {
        {100, 0, "M", false, true}, {0, 1, "M", false, true}, {0, 1, "G", false, false},
        {100, 0, "G", false, true}, {0, 1, "M", true, false}, {100, 1, "M", false, false},
    };
    for (const Case& c : cases) {
        IEFatToplamGirdisi g = girdi();
        g.garantiBedelsiz = c.bedelsiz;
        const IEFatToplamlar t =
            IEFatToplamHesapla({satir(QStringLiteral("P"), c.fiyat, c.miktar, 0, 18, QString::fromLatin1(c.garanti))}, g);
        EXPECT_EQ(t.nulltoplam, c.beklenen) << c.fiyat << " " << c.miktar << " " << c.garanti;
    }
    IEFatSatir metin;
    metin.PARCA_ISCILIK = QStringLiteral("A");
    EXPECT_FALSE(IEFatToplamHesapla({metin}, girdi()).nulltoplam) << "text lines carry no amounts";
}

TEST(IEFatToplam, CurrencyTwins)
{
    const IEFatSatir s = satir(QStringLiteral("P"), 100.0, 2, 10, 18);
    // Each twin is the lira figure over the rate: 200 / 36 and 212,40 / 36.
    IEFatToplamlar t = IEFatToplamHesapla({s}, girdi(QStringLiteral("0"), {}, 36.0));
    EXPECT_NEAR(t.BRUT_TUTAR_DVZ, 200.0 / 36.0, 1e-9);
    EXPECT_NEAR(t.NETTUT_DVZ, 212.4 / 36.0, 1e-9);

    // Rate 0: positive values get twin 0; a value of 0 keeps its old twin.
    IEFatToplamlar onceki;
    onceki.KDVTEV_TUT_DVZ = 7;
    onceki.IND_TUT_ISCI_DVZ = 3;
    // The withholding and the labour gross are 0 here, so they keep 7 and 3 from onceki, while the
    // positive gross and net fall to 0.
    t = IEFatToplamHesapla({s}, girdi(QStringLiteral("0"), {}, 0.0), onceki);
    EXPECT_DOUBLE_EQ(t.BRUT_TUTAR_DVZ, 0);
    EXPECT_DOUBLE_EQ(t.NETTUT_DVZ, 0);
    EXPECT_DOUBLE_EQ(t.KDVTEV_TUT_DVZ, 7);
    EXPECT_DOUBLE_EQ(t.IND_TUT_ISCI_DVZ, 3);

    // Lines of a euro invoice get their euro price and the invoice's rate;
    // their lira price stays.
    QList<IEFatSatir> satirlar{s};
    // 100 lira at 40 gives 2,5 euro; the line's lira price is left at 100.
    DovizFiyatDoldur(satirlar, QStringLiteral("EUR"), QStringLiteral("TL"), 40.0);
    EXPECT_NEAR(satirlar[0].FYT_DOVIZ, 2.5, 1e-12);
    EXPECT_EQ(satirlar[0].DOVIZ_KODU, QStringLiteral("EUR"));
    EXPECT_DOUBLE_EQ(satirlar[0].TL_KURDEGER, 40.0);
    EXPECT_DOUBLE_EQ(satirlar[0].BIRIM_FIYAT, 100.0);
}

TEST(IEFatToplam, ForeignLinePriceFollowsRate)
{
    IEFatSatir s = satir(QStringLiteral("P"), 0, 2, 0, 20);
    s.DOVIZ_KODU = QStringLiteral("EUR");
    s.FYT_DOVIZ = 10;
    // A line rate of 0 or 1 is replaced by the looked-up 35,5, so a 10 euro price becomes 355 lira
    // and, at quantity 2, 710.
    for (double eski : {0.0, 1.0}) {
        s.TL_KURDEGER = eski;
        SatirHazirla(s, QStringLiteral("TL"), [](const QString&) { return 35.5; });
        EXPECT_DOUBLE_EQ(s.TL_KURDEGER, 35.5);
        EXPECT_DOUBLE_EQ(s.BIRIM_FIYAT, 355.0);
        EXPECT_DOUBLE_EQ(s.GER_TUT, 710.0);
    }
    // Any other line rate stays, so the lira price is 10 x 30 = 300 and the lookup is ignored.
    s.TL_KURDEGER = 30;
    SatirHazirla(s, QStringLiteral("TL"), [](const QString&) { return 35.5; });
    EXPECT_DOUBLE_EQ(s.BIRIM_FIYAT, 300.0) << "a line's own rate is kept";

    // A text line ("A") loses its amounts, and its warranty type is reset to M.
    IEFatSatir metin = satir(QStringLiteral("A"), 10, 1, 5, 18, QStringLiteral("G"));
    SatirHazirla(metin, QStringLiteral("TL"), [](const QString&) { return 1.0; });
    EXPECT_EQ(metin.GARANTI_TIP, QStringLiteral("M"));
    EXPECT_DOUBLE_EQ(metin.BIRIM_FIYAT, 0);
    EXPECT_DOUBLE_EQ(metin.GER_TUT, 0);
}

TEST(IEFatToplam, DiscountCaps)
{
    struct Case {
        const char* tur;
        double oran, maxPrc, maxIsc, beklenen;
        bool mesaj;
    };
    const Case cases[] = {
        {"P", 25, 20, 0, 20, true}, {"P", 15, 20, 0, 15, false}, {"P", 25, 0, 10, 25, false},
        {"I", 25, 0, 10, 10, true}, {"A", 90, 5, 5, 90, false},
    };
    for (const Case& c : cases) {
        IEFatSatir s;
        s.PARCA_ISCILIK = QString::fromLatin1(c.tur);
        const IskontoSonucu r = IskontoSiniri(s, c.oran, c.maxPrc, c.maxIsc);
        EXPECT_DOUBLE_EQ(r.oran, c.beklenen) << c.tur;
        EXPECT_EQ(!r.mesaj.isEmpty(), c.mesaj) << c.tur;
    }
    IEFatSatir p;
    // The message shows the cap with a decimal comma, and a whole cap without decimals.
    EXPECT_EQ(IskontoSiniri(p, 30, 12.5, 0).mesaj,
              QStringLiteral("Yetkiniz dahilinde uygulayabileceğiniz Max. Parça İskontosu %12,5 olarak belirlenmiştir."));
    p.PARCA_ISCILIK = QStringLiteral("I");
    EXPECT_EQ(IskontoSiniri(p, 30, 0, 10).mesaj,
              QStringLiteral("Yetkiniz dahilinde uygulayabileceğiniz Max. İşçilik/Masraf İskontosu %10 olarak belirlenmiştir."));
}

TEST(IEFatToplam, YuvarlaScalesBilledLines)
{
    QList<IEFatSatir> satirlar{
        satir(QStringLiteral("P"), 100, 2, 10, 18),
        satir(QStringLiteral("I"), 50, 1, 0, 18, QStringLiteral("I")), // goodwill keeps its discount
    };
    // The goodwill labour line adds nothing, so net is 212,40 from the part line alone.
    const double net = IEFatToplamHesapla(satirlar, girdi()).NET_TUTAR;

    QList<IEFatSatir> ayni = satirlar;
    ASSERT_TRUE(Yuvarla(ayni, net, net));
    EXPECT_NEAR(ayni[0].ISKONTO, 10, 1e-9) << "a target equal to the net changes nothing";

    // Halving to 106,20 needs the part line at 106,20 / 1,18 = 90, which is 200 less 55 %. The
    // goodwill line's discount stays 0.
    ASSERT_TRUE(Yuvarla(satirlar, net / 2, net));
    EXPECT_NEAR(satirlar[0].ISKONTO, 55, 1e-9);
    EXPECT_DOUBLE_EQ(satirlar[1].ISKONTO, 0);

    // Nothing to scale: no target, or a net of 0.
    QList<IEFatSatir> sifir{satir(QStringLiteral("P"), 0, 1, 0, 18)};
    // A net of 0 gives nothing to scale by; the function returns false and leaves the line's
    // discount unchanged.
    EXPECT_FALSE(Yuvarla(sifir, 100, 0));
    EXPECT_DOUBLE_EQ(sifir[0].ISKONTO, 0);
    EXPECT_FALSE(Yuvarla(satirlar, 0, net));

    // Every line gets the given rate, replacing the 55 set above, and its amounts are recomputed:
    // 200 less 5 % = 190.
    SatirIskontoUygula(satirlar, 5);
    EXPECT_DOUBLE_EQ(satirlar[0].ISKONTO, 5);
    EXPECT_NEAR(satirlar[0].GER_TUT, 190, 1e-9);
}
