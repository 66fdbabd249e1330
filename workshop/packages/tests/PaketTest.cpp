/*
 * Tests for stored service packages. The fixture builds each package from short line lists, saves
 * it, and reads single header columns back by number and type. The tests cover line and header
 * totals, merging a part added twice, the model rule for each type, lookup by number under a type,
 * copying, rollback of a failed save, which types may be deleted, price refresh from the cards,
 * list filters and searches, and refusal of a stale copy. They also check that the configured
 * company's work order takes its linked packages' lines when it is saved. `ozelFirma` switches
 * that company setting on, and `TearDown` clears it again so later tests run without it.
 */
#include "../../dispositions/tests/DispozFixture.h"
#include "guard/FormGuard.h"
#include "settings/Settings.h"
#include "workshop/packages/Paket.h"
#include "workshop/vehicles/RecordIo.h"
#include "workshop/workorders/IsEmriKart.h"
#include "workshop/workorders/forms/IsEmri.h"
#include "util/Utf8.h"

using namespace tornaly;
using namespace tornaly::workshop;
using tornaly::test::DispozTest;

namespace {
using tornaly::text::S;

// Packages over the parts-issue fixture: parts P-1 (100), P-2, A-3 (50) and
// labour M100 (VS1 200, ZZ 150), Z200 (ZZ 100); segment SEDAN has labour code VS1.
class PaketTest : public DispozTest {
protected:
    // A stored package with the given parts (code, quantity, price, discount,
    // VAT) and labour (code, time, price, discount, VAT).
    struct Satir {
        const char* kod;
        // `miktar` is a part's quantity or a labour line's time, depending on which list the row
        // goes into.
        double miktar, fiyat, isk, kdv;
    };
    // Opens a new package (number -1), sets its model and a name made from the type, fills MIKTAR
    // or FRT_ZAMAN from `miktar`, and saves it. The returned copy supplies `no()` and `tip()` for
    // later queries. An empty model saves only for type T, as
    // OnlyTechnicalCampaignsSaveWithoutAModel shows.
    IPaket paket(const QString& tip, const QList<Satir>& parcalar, const QList<Satir>& iscilikler,
                 const QString& model = S("SEDAN"))
    {
        IPaket p = IPaketAc(db, -1, tip);
        p.baslik[S("MODEL")] = model;
        p.baslik[S("ADI")] = S("PAKET ") + tip;
        for (const Satir& s : parcalar)
            p.parcalar << QVariantMap{{S("STOK_KOD_NO"), S(s.kod)}, {S("STOK_ADI_TR"), S("Parça ") + S(s.kod)},
                                      {S("MIKTAR"), s.miktar}, {S("BRFYT"), s.fiyat}, {S("ISK_ORAN"), s.isk},
                                      {S("KDV"), s.kdv}};
        for (const Satir& s : iscilikler)
            p.iscilikler << QVariantMap{{S("FRT_KODU"), S(s.kod)}, {S("FRT_ADI"), S("İşçilik ") + S(s.kod)},
                                        {S("FRT_ZAMAN"), s.miktar}, {S("BRFYT"), s.fiyat}, {S("ISK_ORAN"), s.isk},
                                        {S("KDV"), s.kdv}};
        IPaketKaydet(db, p);
        return p;
    }
    // Filters on MERBAY as well as IPNO, because one number can exist under several types. `kolon`
    // is placed into the SQL text, so callers pass only literal column names.
    QVariant header(const IPaket& p, const char* kolon)
    {
        return scalar(S("SELECT %1 FROM IPAKET WHERE IPNO = :N AND MERBAY = :T").arg(S(kolon)),
                      {{S("N"), p.no()}, {S("T"), p.tip()}});
    }
    void ozelFirma(bool on)
    {
        // Stores the fixture company's id as the configured company, or an empty value so that no
        // company is configured.
        WriteSetting(S("Kalvesa"), S("SERVIS"), S("OzelFirmaId"), on ? QString::number(ctx.FirmaId) : QString());
    }
    void TearDown() override
    {
        // Clears the setting before the base teardown, so a test that switched it on does not leak
        // into the next test.
        ozelFirma(false);
        DispozTest::TearDown();
    }
};

TEST_F(PaketTest, LineAmountsAndHeaderTotals)
{
    // One discounted part and one labour line: the totals the list shows.
    const IPaket p = paket(S("S"), {{"P-1", 2, 50, 10, 18}}, {{"M100", 1.5, 200, 0, 20}});
    // Part P-1: 2 × 50 = 100 gross, less 10% is 90; 18% VAT on 90 is 16.2, giving 106.2. Labour:
    // 1.5 × 200 = 300, plus 20% VAT (60) is 360.
    EXPECT_DOUBLE_EQ(scalar(S("SELECT TUTAR FROM IPARCAYR")).toDouble(), 90);
    EXPECT_DOUBLE_EQ(scalar(S("SELECT GER_TUT FROM IPARCAYR")).toDouble(), 106.2);
    EXPECT_DOUBLE_EQ(scalar(S("SELECT GER_TUT FROM IPAKFRT")).toDouble(), 360);
    // The header holds gross amounts (part 100 + labour 300 = 400) and the discount separately
    // (10). VAT is 16.2 + 60 = 76.2, so the total is 400 − 10 + 76.2 = 466.2. NEAR allows for
    // rounding in the floating sums.
    EXPECT_DOUBLE_EQ(header(p, "PARTUT").toDouble(), 100);
    EXPECT_DOUBLE_EQ(header(p, "ISCTUT").toDouble(), 300);
    EXPECT_DOUBLE_EQ(header(p, "TUTAR").toDouble(), 400);
    EXPECT_DOUBLE_EQ(header(p, "ISK_TUT").toDouble(), 10);
    EXPECT_NEAR(header(p, "KDV_TUT").toDouble(), 16.2 + 60, 1e-9);
    EXPECT_NEAR(header(p, "GER_TUT").toDouble(), 466.2, 1e-9);
}

TEST_F(PaketTest, TheSamePartTwiceRaisesItsQuantity)
{
    IPaket p = IPaketAc(db, -1, S("S"));
    const QVariantMap stok{{S("STOK_KOD_NO"), S("P-1")}, {S("STOK_ADI_TR"), S("Parça P-1")}, {S("SAT_FYT_TL"), 100.0},
                           {S("KDV"), 18.0}};
    // Both adds return index 0. The second one raises the existing line's quantity instead of
    // adding a line.
    EXPECT_EQ(PaketParcaEkle(p, stok), 0);
    EXPECT_EQ(PaketParcaEkle(p, stok), 0);
    ASSERT_EQ(p.parcalar.size(), 1);
    EXPECT_DOUBLE_EQ(p.parcalar[0].value(S("MIKTAR")).toDouble(), 2);
    // 2 × 100 plus 18% VAT = 236. The header totals are worked out in memory, without a save.
    EXPECT_DOUBLE_EQ(p.baslik.value(S("GER_TUT")).toDouble(), 236);
}

TEST_F(PaketTest, OnlyTechnicalCampaignsSaveWithoutAModel)
{
    struct Case {
        const char* tip;
        bool saklanir;
    };
    // Only a technical campaign (T) saves without a model; B and S are refused and nothing is
    // stored.
    for (const Case& c : {Case{"T", true}, Case{"B", false}, Case{"S", false}}) {
        IPaket p = IPaketAc(db, -1, S(c.tip));
        const bool ok = Guard([&] { IPaketKaydet(db, p); });
        EXPECT_EQ(ok, c.saklanir) << c.tip;
        // The count is by number alone, so a refused save must leave no header under any type.
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM IPAKET WHERE IPNO = :N"), {{S("N"), p.no()}}), c.saklanir ? 1 : 0) << c.tip;
        if (!c.saklanir) {
            EXPECT_EQ(messages.lastText(), S("Lütfen Model Bilgisini Seçiniz.")) << c.tip;
        }
    }
}

TEST_F(PaketTest, ANumberMissingUnderItsTypeOpensANewPackageWithAFreshNumber)
{
    // Stored as B; opening that number as S must not find it.
    const IPaket b = paket(S("B"), {{"P-1", 1, 100, 0, 18}}, {});
    // The same number under another type is not that package.
    const IPaket s = IPaketAc(db, b.no(), S("S"));
    // A number not stored under the given type opens a new empty package with a fresh number.
    EXPECT_TRUE(s.yeni);
    EXPECT_NE(s.no(), b.no());
    EXPECT_TRUE(s.parcalar.isEmpty());
    const IPaket again = IPaketAc(db, b.no(), S("B"));
    EXPECT_FALSE(again.yeni);
    EXPECT_EQ(again.parcalar.size(), 1);
}

TEST_F(PaketTest, ACopyIsANewServicePackageWithEveryPriceField)
{
    // The server date is fixed, so the copy's TARIH can be compared with an exact day.
    const test::FixedServerClock clock(QDateTime(QDate(2025, 6, 15), QTime(10, 0)));
    const IPaket b = paket(S("B"), {{"P-1", 2, 50, 10, 18}}, {{"M100", 1.5, 200, 5, 20}});
    // Copying a B package gives a new package of type S with its own number, dated today.
    IPaket k = IPaketKopyala(db, b.no(), S("B"));
    EXPECT_TRUE(k.yeni);
    EXPECT_EQ(k.tip(), S("S"));
    EXPECT_NE(k.no(), b.no());
    EXPECT_EQ(Query::toDate(k.baslik.value(S("TARIH"))), QDate(2025, 6, 15));
    IPaketKaydet(db, k);
    // After saving, the copy's lines keep the source's price (200), discount (5) and VAT (18), and
    // its total equals the source's.
    EXPECT_DOUBLE_EQ(scalar(S("SELECT BRFYT FROM IPAKFRT WHERE MERBAY = 'S'")).toDouble(), 200);
    EXPECT_DOUBLE_EQ(scalar(S("SELECT ISK_ORAN FROM IPAKFRT WHERE MERBAY = 'S'")).toDouble(), 5);
    EXPECT_DOUBLE_EQ(scalar(S("SELECT KDV FROM IPARCAYR WHERE MERBAY = 'S'")).toDouble(), 18);
    EXPECT_DOUBLE_EQ(header(k, "GER_TUT").toDouble(), header(b, "GER_TUT").toDouble());
}

TEST_F(PaketTest, AFailedSaveKeepsThePackageAsItWas)
{
    IPaket p = paket(S("S"), {{"P-1", 1, 100, 0, 18}}, {});
    // Two lines of one part break the key half way through the save.
    p.parcalar << p.parcalar.first() << p.parcalar.first();
    p.parcalar[1][S("MIKTAR")] = 7.0;
    p.baslik[S("ADI")] = S("DEĞİŞTİ");
    EXPECT_FALSE(Guard([&] { IPaketKaydet(db, p); }));
    // Neither the header's new name nor the extra lines remain: the stored package is still
    // exactly the one saved first.
    EXPECT_EQ(header(p, "ADI").toString(), S("PAKET S"));
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM IPARCAYR")), 1);
    EXPECT_DOUBLE_EQ(scalar(S("SELECT MIKTAR FROM IPARCAYR")).toDouble(), 1);
}

TEST_F(PaketTest, OnlyTheDealersOwnPackagesAreDeleted)
{
    struct Case {
        const char* tip;
        bool silinir;
    };
    // Only the dealer's own packages (S) may be deleted; B and T are refused with a message.
    for (const Case& c : {Case{"S", true}, Case{"B", false}, Case{"T", false}}) {
        const IPaket p = paket(S(c.tip), {{"P-1", 1, 100, 0, 18}}, {{"Z200", 1, 100, 0, 18}});
        messages.clear();
        EXPECT_EQ(Guard([&] { IPaketSil(db, p.no(), p.tip()); }), c.silinir) << c.tip;
        // The query counts the header only while exactly one part line and one labour line remain
        // under that number. So 1 means the header and both lines survived the refusal, and 0
        // means the header is gone.
        const int kalan = count(S("SELECT COUNT(*) FROM IPAKET WHERE IPNO = :N")
                                    + S(" AND (SELECT COUNT(*) FROM IPARCAYR WHERE IPNO = :N) = 1")
                                    + S(" AND (SELECT COUNT(*) FROM IPAKFRT WHERE IPNO = :N) = 1"),
                                {{S("N"), p.no()}});
        EXPECT_EQ(kalan, c.silinir ? 0 : 1) << c.tip;
        if (!c.silinir) {
            EXPECT_EQ(messages.lastText(), S("Merkez Bilgisi Değiştirilemez")) << c.tip;
        }
    }
}

TEST_F(PaketTest, PriceRefreshTakesTheCardsAndKeepsPricesWithoutACard)
{
    // M100 has a card for the model's labour code VS1 (200); Z200 only for
    // ZZ, so it keeps its price; X-9 has no stock card and keeps its price.
    const IPaket p = paket(S("S"), {{"P-1", 2, 80, 10, 8}, {"X-9", 1, 40, 0, 18}},
                           {{"M100", 1, 150, 0, 18}, {"Z200", 2, 70, 0, 18}});
    // Refreshes the stored package's prices from the stock and labour cards for the package's
    // model.
    IPaketFiyatGuncelle(db, p.no(), p.tip());
    auto fiyat = [&](const char* tablo, const char* kolon, const char* kod) {
        return scalar(S("SELECT BRFYT FROM %1 WHERE %2 = :K").arg(S(tablo), S(kolon)), {{S("K"), S(kod)}}).toDouble();
    };
    // P-1 takes its card's price (100) and VAT (18) in place of 80 and 8. X-9 has no card and
    // keeps 40.
    EXPECT_DOUBLE_EQ(fiyat("IPARCAYR", "STOK_KOD_NO", "P-1"), 100);
    EXPECT_DOUBLE_EQ(scalar(S("SELECT KDV FROM IPARCAYR WHERE STOK_KOD_NO = 'P-1'")).toDouble(), 18);
    EXPECT_DOUBLE_EQ(fiyat("IPARCAYR", "STOK_KOD_NO", "X-9"), 40);
    // M100 takes the price of its card for SEDAN's labour code VS1 (200). Z200 has a card only for
    // ZZ and keeps 70.
    EXPECT_DOUBLE_EQ(fiyat("IPAKFRT", "FRT_KODU", "M100"), 200);
    EXPECT_DOUBLE_EQ(fiyat("IPAKFRT", "FRT_KODU", "Z200"), 70);
    // Parts: 2 × 100 + 40 = 240. Labour: 1 × 200 + 2 × 70 = 340. P-1's line amount is 200 less 10%
    // = 180.
    EXPECT_DOUBLE_EQ(header(p, "PARTUT").toDouble(), 240);
    EXPECT_DOUBLE_EQ(header(p, "ISCTUT").toDouble(), 340);
    EXPECT_DOUBLE_EQ(scalar(S("SELECT TUTAR FROM IPARCAYR WHERE STOK_KOD_NO = 'P-1'")).toDouble(), 180);
}

TEST_F(PaketTest, ListFilters)
{
    paket(S("S"), {}, {}, S("SEDAN"));
    paket(S("B"), {}, {}, S("HB"));
    paket(S("T"), {}, {}, QString());
    // Gives only the B package group F, so the group filter has exactly one match.
    db.exec(S("UPDATE IPAKET SET CGRUP = 'F' WHERE MERBAY = 'B'"));
    struct Case {
        const char* ad;
        PaketFiltresi f;
        QStringList tipler;
    };
    // The filter fields are group, model and type, in that order. A service filter (S) lists S and
    // B packages.
    const QList<Case> cases{
        {"service shows S and B", {{}, {}, S("S")}, {S("B"), S("S")}},
        {"technical campaigns", {{}, {}, S("T")}, {S("T")}},
        {"all", {}, {S("B"), S("S"), S("T")}},
        {"model", {{}, S("HB"), {}}, {S("B")}},
        {"group", {S("F"), {}, {}}, {S("B")}},
        {"typed quote is a value", {{}, S("' OR '1'='1"), {}}, {}},
    };
    for (const Case& c : cases) {
        QStringList tipler;
        for (const QVariantMap& r : PaketListesi(db, c.f, PaketSirasi::No))
            tipler << r.value(S("MERBAY")).toString();
        // Sorted, because the test checks which types are listed, not their order.
        tipler.sort();
        EXPECT_EQ(tipler, c.tipler) << c.ad;
    }
}

TEST_F(PaketTest, SearchesMatchPrefixesAndTheModelsLabourCode)
{
    // The prefix "P-" finds P-1 and P-2.
    EXPECT_EQ(PaketStokAra(db, false, S("P-")).size(), 2);
    EXPECT_EQ(PaketStokAra(db, false, S("%")).size(), 0); // a typed % is a character here
    // With the model's labour code only M100's VS1 card matches. Without a code both of M100's
    // cards (VS1 and ZZ) are returned.
    EXPECT_EQ(PaketIscilikAra(db, false, S("M1"), S("VS1")).size(), 1);
    EXPECT_EQ(PaketIscilikAra(db, false, S("M1"), QString()).size(), 2);
    // The first argument switches the search to names; this text matches one row.
    EXPECT_EQ(PaketIscilikAra(db, true, S("İşçilik Z"), QString()).size(), 1);
}

// The configured company's work order takes its package links' lines with the save.
TEST_F(PaketTest, WorkOrderSaveCopiesItsPackagesOnce)
{
    // The configured company is switched on; without it, package lines are not copied (see the
    // next test).
    ozelFirma(true);
    addPart(4, S("S-4"), 10);
    // S-4 is serial-tracked with VAT 8 on its card, so the copied line must take the card's VAT
    // and get the serial placeholder.
    db.exec(S("UPDATE STOK SET SERITAKIP = 'E', KDV = 8 WHERE STOK_KOD_NO = 'S-4'"));
    // The work order already has labour M100 and part P-2.
    insert(S("ISCILIK"), {{S("ISEMRI_NO"), wo}, {S("FYILI"), 2025}, {S("SIRANO"), 1}, {S("ARIZA_KODU"), S("M100")},
                          {S("SURE"), 1.0}, {S("QTY"), 1}, {S("ISCILIK_B_FIYATI"), 200.0}});
    insert(S("ISEAYRIN"), {{S("ISEMRI_NO"), wo}, {S("FYILI"), 2025}, {S("SIRANO"), 1}, {S("STOK_NO"), 2.0},
                           {S("STOK_KOD_NO"), S("P-2")}, {S("STOK_MIKTAR"), 1.0}});
    // Z200's card VAT becomes 20, unlike the package's 18, to show which VAT the work order takes.
    db.exec(S("UPDATE FRT SET KDV = 20 WHERE FRT_KODU = 'Z200'"));
    const IPaket p = paket(S("B"), {{"P-2", 1, 30, 0, 18}, {"S-4", 2, 12, 5, 18}, {"X-9", 1, 40, 0, 18}},
                           {{"M100", 1, 150, 0, 18}, {"Z200", 2, 90, 10, 18}});

    IsEmriKart kart(ctx);

    kart.sorular = IsEmriKartSorulari();
    ASSERT_TRUE(kart.ac(wo));
    kart.paketler << IsEmriPaketi{p.no(), S("B"), 0};
    kart.row[S("TESLIM_TRH")] = QDateTime(QDate(2023, 1, 1), QTime(0, 0));
    // The failure message is printed if the save does not report Kaydedildi.
    ASSERT_EQ(kart.sakla(), KayitSonucu::Kaydedildi) << messages.lastText().toStdString();

    EXPECT_EQ(count(S("SELECT COUNT(*) FROM ISEMRIPKT WHERE ISEMRINO = :N AND PAKETTIP = 'B'"), {{S("N"), wo}}), 1);
    // Labour: M100 skipped, Z200 added with the package's price and discount and the card's VAT.
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM ISCILIK")), 2);
    const QVariantMap z = ReadRow(db, S("SELECT * FROM ISCILIK WHERE ARIZA_KODU = 'Z200'"), {});
    EXPECT_EQ(z.value(S("SIRANO")).toInt(), 2);
    EXPECT_DOUBLE_EQ(z.value(S("ISCILIK_B_FIYATI")).toDouble(), 90);
    EXPECT_DOUBLE_EQ(z.value(S("TOPLAM")).toDouble(), 180);
    EXPECT_DOUBLE_EQ(z.value(S("ISK_ORAN")).toDouble(), 10);
    EXPECT_DOUBLE_EQ(z.value(S("KDV")).toDouble(), 20);
    EXPECT_EQ(z.value(S("GARANTI_TIPI")).toString(), S("K"));
    // Parts: P-2 skipped, X-9 has no card; S-4 is tracked and takes the card's VAT.
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM ISEAYRIN")), 2);
    const QVariantMap s4 = ReadRow(db, S("SELECT * FROM ISEAYRIN WHERE STOK_KOD_NO = 'S-4'"), {});
    EXPECT_DOUBLE_EQ(s4.value(S("STOK_NO")).toDouble(), 4);
    EXPECT_DOUBLE_EQ(s4.value(S("STOK_MIKTAR")).toDouble(), 2);
    EXPECT_DOUBLE_EQ(s4.value(S("STOK_FIYATI")).toDouble(), 12);
    EXPECT_DOUBLE_EQ(s4.value(S("ISK_ORAN")).toDouble(), 5);
    EXPECT_DOUBLE_EQ(s4.value(S("KDV")).toDouble(), 8);
    EXPECT_EQ(s4.value(S("SERINO")).toString(), S("SERI/PARTI NO GIRINIZ"));
    // The copied part line records the package it came from.
    EXPECT_DOUBLE_EQ(s4.value(S("PAKETNO")).toDouble(), p.no());
    EXPECT_GT(scalar(S("SELECT IS_TOP_TUTAR FROM ISEMRI WHERE IS_EMRI_NO = :N"), {{S("N"), wo}}).toDouble(), 200);

    // Saving again adds nothing twice.
    ASSERT_TRUE(kart.degistir());
    ASSERT_EQ(kart.sakla(), KayitSonucu::Kaydedildi);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM ISCILIK")), 2);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM ISEAYRIN")), 2);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM ISEMRIPKT")), 1);
}

TEST_F(PaketTest, OtherCompaniesKeepTheirWorkOrdersFreeOfPackages)
{
    // Without the configured company, linking a package to a work order stores no link row and
    // adds no lines.
    const IPaket p = paket(S("B"), {{"P-1", 1, 30, 0, 18}}, {{"Z200", 1, 90, 0, 18}});
    IsEmriKart kart(ctx);
    kart.sorular = IsEmriKartSorulari();
    ASSERT_TRUE(kart.ac(wo));
    kart.paketler << IsEmriPaketi{p.no(), S("B"), 0};
    kart.row[S("TESLIM_TRH")] = QDateTime(QDate(2023, 1, 1), QTime(0, 0));
    ASSERT_EQ(kart.sakla(), KayitSonucu::Kaydedildi);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM ISEMRIPKT")), 0);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM ISCILIK")), 0);
}

} // namespace

TEST_F(PaketTest, AStaleCopyIsNotSavedOverAnotherWorkstationsChange)
{
    const IPaket p = paket(S("S"), {{"P-1", 1, 100, 0, 18}}, {});
    struct Case {
        const char* ad;
        // Runs between opening `benim` and saving it, so that copy no longer matches what is
        // stored.
        std::function<void()> baskasi; // what the other workstation does meanwhile
    };
    const QList<Case> cases{
        {"saved it", [&] {
             IPaket o = IPaketAc(db, p.no(), p.tip());
             o.baslik[S("ADI")] = S("ÖTEKİ");
             IPaketKaydet(db, o);
         }},
        {"refreshed its prices", [&] { IPaketFiyatGuncelle(db, p.no(), p.tip()); }},
        {"deleted it", [&] { IPaketSil(db, p.no(), p.tip()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ad);
        // Opened before the other workstation's action, so this copy is the stale one.
        IPaket benim = IPaketAc(db, p.no(), p.tip());
        c.baskasi();
        const QString onceAdi = header(p, "ADI").toString();
        const int oncekiSatir = count(S("SELECT COUNT(*) FROM IPARCAYR"));
        benim.baslik[S("ADI")] = S("BENİM");
        // Clearing the lines would delete the stored part line if the save went through; the line
        // count below catches that.
        benim.parcalar.clear();
        messages.clear();
        // Each of the three cases (saved, prices refreshed, deleted) must refuse the stale save
        // with the package-changed message and leave the stored name and lines as the other
        // workstation left them.
        EXPECT_FALSE(Guard([&] { IPaketKaydet(db, benim); }));
        EXPECT_EQ(messages.lastText(), PaketDegismisMesaji());
        EXPECT_EQ(header(p, "ADI").toString(), onceAdi);
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM IPARCAYR")), oncekiSatir);
    }
}

TEST_F(PaketTest, AFreshCopySavesAgainAndAgain)
{
    const IPaket p = paket(S("S"), {{"P-1", 1, 100, 0, 18}}, {});
    IPaket taze = IPaketAc(db, p.no(), p.tip());
    taze.baslik[S("ADI")] = S("TAZE");
    // The second save is not taken for a stale copy, so a save leaves the copy in step with what
    // it stored.
    IPaketKaydet(db, taze);
    IPaketKaydet(db, taze);
    EXPECT_EQ(header(p, "ADI").toString(), S("TAZE"));
}
