/*
 * Tests the campaign functions on a work-order fixture with five vehicles. The first part covers
 * the list of vehicles that did not come in during a period and the criteria that narrow it, and
 * saving that list together with its campaign. It also covers campaign numbering, read-only centre
 * campaigns, chassis from a sheet, the picker for a reception day and the work order's campaign
 * mark. The second part covers technical campaign documents, their chassis lists, done marks and
 * chassis search. A subclass adds a central database for reporting done work. Each test builds its
 * rows with fixture helpers and the functions under test, then reads the tables back directly.
 */
#include "../../workorders/tests/WorkOrderFixture.h"
#include "db/udbconn.h"
#include "guard/FormGuard.h"
#include "guard/IslemReddi.h"
#include "workshop/campaigns/Kampanya.h"
#include "workshop/workorders/WorkOrders.h"
#include "util/Utf8.h"

using namespace tornaly;
using namespace tornaly::workshop;
using tornaly::test::TestDatabase;
using tornaly::test::WorkOrderTest;

namespace {
using tornaly::text::S;
// Hour and minute default to zero, so at(2025, 1, 1) is midnight at the start of that day.
QDateTime at(int y, int m, int d, int h = 0, int min = 0) { return QDateTime(QDate(y, m, d), QTime(h, min)); }

// Seventeen-character chassis numbers; SetUp gives kV1 to kV4 to M001 and kV5 to the fleet F001.
const char kV1[] = "VF1KAMP0000000001";
const char kV2[] = "VF1KAMP0000000002";
const char kV3[] = "VF1KAMP0000000003";
const char kV4[] = "VF1KAMP0000000004";
const char kV5[] = "VF1KAMP0000000005";
} // namespace

// Five owned vehicles of model VRN1600 (segment SEDAN, 2024): owners M001
// (group K) and F001 (group F, a fleet).
class KampanyaTest : public WorkOrderTest {
protected:
    void SetUp() override
    {
        WorkOrderTest::SetUp();
        addCustomer(S("F001"), S("FİLO A.Ş."));
        // M001's phone and province are set here because the saved list copies the owner's data;
        // the İSTANBUL check later relies on it.
        db.exec(S("UPDATE CARI SET CARI_GRP_KOD = 'K', TEL1 = '2120000000', ILI = 'İSTANBUL' WHERE CARI_KOD = 'M001'"));
        db.exec(S("UPDATE CARI SET CARI_GRP_KOD = 'F' WHERE CARI_KOD = 'F001'"));
        for (const char* s : {kV1, kV2, kV3, kV4})
            addVehicle(S(s), QString(), S("M001"));
        addVehicle(S(kV5), QString(), S("F001"));
    }
    // Chassis are trimmed, so stored padding does not break the comparisons with the constants.
    QStringList saseler(const QList<QVariantMap>& rows)
    {
        QStringList l;
        for (const QVariantMap& r : rows)
            l << r.value(S("SASE_NO")).toString().trimmed();
        return l;
    }
    // January 2025; the first test shows both ends count as whole days.
    KampanyaKriteri ocak() const
    {
        KampanyaKriteri k;
        k.gelmeBas = QDate(2025, 1, 1);
        k.gelmeSon = QDate(2025, 1, 31);
        return k;
    }
    // KampIEYeni already takes a number (SNO) for the map, before anything is saved.
    QVariantMap kampanya(const QString& adi = S("BAHAR"))
    {
        QVariantMap k = KampIEYeni(db);
        k[S("ADI")] = adi;
        return k;
    }
    // Every order is open, not cancelled and owned by M001, so only the chassis and reception time
    // vary between tests.
    void workOrderAt(const QString& no, const QVariant& sase, const QDateTime& giris)
    {
        insert(S("ISEMRI"), {{S("IS_EMRI_NO"), no},   {S("FYILI"), 2025},       {S("SASI_NO"), sase},
                             {S("IE_TIP"), S("A")},   {S("KAPANDI"), S("H")},   {S("IPTAL"), S("H")},
                             {S("CARI_KOD"), S("M001")}, {S("ARAC_GIRIS_TRH"), giris}});
    }
};

TEST_F(KampanyaTest, TheListHoldsTheVehiclesThatDidNotComeInThePeriod)
{
    // Received on the first day at midnight and on the last day in the
    // afternoon: inside. The day before and the day after: outside. A work
    // order without a chassis inside the period must not empty the list.
    workOrderAt(S("W000101"), S(kV1), at(2025, 1, 1));
    // A 15:30 reception on the last day still counts, so the period's end covers the whole day.
    workOrderAt(S("W000102"), S(kV2), at(2025, 1, 31, 15, 30));
    workOrderAt(S("W000103"), S(kV3), at(2025, 2, 1));
    workOrderAt(S("W000104"), S(kV4), at(2024, 12, 31, 23, 59));
    // A null string variant stores SASI_NO as NULL.
    workOrderAt(S("W000105"), QVariant(QMetaType(QMetaType::QString)), at(2025, 1, 15));
    // Ordered by owner, then chassis: the fleet F001 comes first.
    EXPECT_EQ(saseler(KampanyaAracListesi(db, ocak())), (QStringList{S(kV5), S(kV3), S(kV4)}));
}

TEST_F(KampanyaTest, CriteriaNarrowTheList)
{
    // Only kV2 becomes 2022; the other four stay 2024. There are no work orders here, so the "all"
    // case lists all five.
    db.exec(S("UPDATE ARAC SET ARC_MODEL_TRH = 2022 WHERE SASE_NO = :S"), {{S("S"), S(kV2)}});
    struct Case {
        const char* ad;
        std::function<void(KampanyaKriteri&)> kur;
        QStringList beklenen;
    };
    const QList<Case> cases{
        {"all", [](KampanyaKriteri&) {}, {S(kV5), S(kV1), S(kV2), S(kV3), S(kV4)}},
        {"fleet customers only", [](KampanyaKriteri& k) { k.cariGrup = S("F"); }, {S(kV5)}},
        {"one model year", [](KampanyaKriteri& k) { k.yil = 2022; }, {S(kV2)}},
        {"a year range", [](KampanyaKriteri& k) { k.yil = 2023; k.yil2 = 2025; }, {S(kV5), S(kV1), S(kV3), S(kV4)}},
        {"the model segment", [](KampanyaKriteri& k) { k.model = S("SEDAN"); }, {S(kV5), S(kV1), S(kV2), S(kV3), S(kV4)}},
        {"another segment", [](KampanyaKriteri& k) { k.model = S("HB"); }, {}},
        {"a segment typed with a quote", [](KampanyaKriteri& k) { k.model = S("X' OR '1'='1"); }, {}},
    };
    for (const Case& c : cases) {
        // Each case starts from fresh January criteria, so one case's changes do not carry into
        // the next.
        KampanyaKriteri k = ocak();
        c.kur(k);
        EXPECT_EQ(saseler(KampanyaAracListesi(db, k)), c.beklenen) << c.ad;
    }
}

TEST_F(KampanyaTest, KeepingTheListWritesTheCampaignAndItsVehiclesTogether)
{
    // kV1 came in during January, and the model year 2024 keeps the other four, so four vehicles
    // are written.
    workOrderAt(S("W000101"), S(kV1), at(2025, 1, 10));
    QVariantMap k = kampanya();
    KampanyaKriteri kr = ocak();
    kr.yil = 2024;
    EXPECT_EQ(KampanyaListeSakla(db, k, kr), 4);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM KAMPIEAY WHERE SNO = :S"), {{S("S"), k.value(S("SNO"))}}), 4);
    // The campaign row keeps the criteria it was built from: MODEL_YILI from kr.yil and
    // GELMESONTRH from gelmeSon.
    const QVariantMap kayit = KampIEOku(db, k.value(S("SNO")).toDouble());
    EXPECT_EQ(kayit.value(S("ADI")).toString(), S("BAHAR"));
    EXPECT_EQ(kayit.value(S("MODEL_YILI")).toInt(), 2024);
    EXPECT_EQ(Query::toDate(kayit.value(S("GELMESONTRH"))), QDate(2025, 1, 31));
    // The owner's data comes with each vehicle.
    EXPECT_EQ(scalar(S("SELECT ILI FROM KAMPIEAY WHERE SASE_NO = :S"), {{S("S"), S(kV2)}}).toString(), S("İSTANBUL"));
    EXPECT_EQ(scalar(S("SELECT MODEL FROM KAMPIEAY WHERE SASE_NO = :S"), {{S("S"), S(kV2)}}).toString(), S("SEDAN"));

    // A list that finds nothing keeps nothing, not even the campaign.
    QVariantMap bos = kampanya(S("BOŞ"));
    KampanyaKriteri hic = ocak();
    hic.model = S("HB");
    // With HB no vehicle matches, so the call returns 0 and leaves no campaign row for that
    // number.
    EXPECT_EQ(KampanyaListeSakla(db, bos, hic), 0);
    EXPECT_TRUE(KampIEOku(db, bos.value(S("SNO")).toDouble()).isEmpty());
}

TEST_F(KampanyaTest, NumbersAreUsedUpEvenWhenACampaignIsNotKept)
{
    // Two new maps in a row take consecutive numbers even though neither is saved.
    const double ilk = KampIEYeni(db).value(S("SNO")).toDouble();
    const double ikinci = KampIEYeni(db).value(S("SNO")).toDouble();
    EXPECT_EQ(ikinci, ilk + 1);
    const QVariantMap yeni = KampIEYeni(db);
    // A new campaign's default visit window starts 180 days before its end date.
    EXPECT_EQ(Query::toDate(yeni.value(S("GELMESONTRH"))).addDays(-180), Query::toDate(yeni.value(S("GELMEBASTRH"))));
}

TEST_F(KampanyaTest, ACentreCampaignIsReadOnlyButCanBeDeleted)
{
    QVariantMap k = kampanya();
    KampanyaListeSakla(db, k, ocak());
    // KAYNAK 'M' marks a campaign as one from the centre; it is re-read so the map carries that
    // mark, as the window would.
    db.exec(S("UPDATE KAMPIE SET KAYNAK = 'M' WHERE SNO = :S"), {{S("S"), k.value(S("SNO"))}});
    k = KampIEOku(db, k.value(S("SNO")).toDouble()); // as its window reads it again
    const int once = count(S("SELECT COUNT(*) FROM KAMPIEAY"));
    struct Case {
        const char* ad;
        std::function<void()> yap;
    };
    const QList<Case> cases{
        {"change its data", [&] { k[S("ADI")] = S("DEĞİŞTİ"); KampIEKaydet(db, k); }},
        {"remove a vehicle", [&] { KampIEAracSil(db, k.value(S("SNO")).toDouble(), S(kV1)); }},
        {"add chassis from a sheet", [&] { KampIEExcelSase(db, k, {S("VF1YENI0000000009")}); }},
    };
    for (const Case& c : cases) {
        messages.clear();
        // Each action must be refused with the centre-campaign message, with the vehicle rows and
        // the name unchanged.
        EXPECT_FALSE(Guard(c.yap)) << c.ad;
        EXPECT_EQ(messages.lastText(), MerkezKampanyaMesaji()) << c.ad;
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM KAMPIEAY")), once) << c.ad;
        EXPECT_EQ(scalar(S("SELECT ADI FROM KAMPIE")).toString(), S("BAHAR")) << c.ad;
    }
    // Deleting is allowed, and it removes the campaign's vehicle rows with it.
    KampIESil(db, k.value(S("SNO")).toDouble());
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM KAMPIE")), 0);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM KAMPIEAY")), 0);
}

TEST_F(KampanyaTest, ChassisFromASheetAreStoredOnceWithTheirOwners)
{
    const QVariantMap k = kampanya(S("LİSTE"));
    // The campaign row is written with the first import.
    EXPECT_EQ(KampIEExcelSase(db, k, {S(kV1), S("  "), S(" VF1BILINMEYEN0001 "), S(kV1)}), 2);
    // kV1 is already stored, so only kV2 is added.
    EXPECT_EQ(KampIEExcelSase(db, k, {S(kV1), S(kV2)}), 1);
    EXPECT_FALSE(KampIEOku(db, k.value(S("SNO")).toDouble()).isEmpty());
    EXPECT_EQ(saseler(KampIEAraclari(db, k.value(S("SNO")).toDouble())),
              (QStringList{S("VF1BILINMEYEN0001"), S(kV1), S(kV2)}));
    // The owner is taken from the vehicle's record; kV1 belongs to M001.
    EXPECT_EQ(scalar(S("SELECT CARI_KOD FROM KAMPIEAY WHERE SASE_NO = :S"), {{S("S"), S(kV1)}}).toString().trimmed(),
              S("M001"));
}

TEST_F(KampanyaTest, ThePickerOffersTheCampaignsOfTheReceptionDay)
{
    // Three campaigns of January: one for every SEDAN of 2020-2025, one per
    // chassis listing V1, one for hatchbacks.
    auto yeni = [&](const char* ad, int detayli, const QVariant& model, int y1, int y2, const QDate& son) {
        QVariantMap k = kampanya(S(ad));
        k[S("TIP")] = S("G");
        k[S("KAMPBASTRH")] = at(2025, 1, 1);
        k[S("KAMPSONTRH")] = QDateTime(son, QTime(0, 0));
        k[S("DETAYLI")] = detayli;
        k[S("MODEL")] = model;
        k[S("MODEL_YILI")] = y1;
        k[S("MODEL_YILI2")] = y2;
        KampIEKaydet(db, k);
        return k.value(S("SNO")).toDouble();
    };
    const double genel = yeni("GENEL", 0, S("SEDAN"), 2020, 2025, QDate(2025, 1, 31));
    const double sase = yeni("ŞASE", 1, QVariant(), 0, 0, QDate(2025, 1, 20));
    yeni("HB", 0, S("HB"), 0, 0, QDate(2025, 1, 31));
    // It is re-read so the import gets the saved campaign's map.
    KampIEExcelSase(db, KampIEOku(db, sase), {S(kV1)});
    auto sec = [&](const char* s, const QDate& gun, int yil = 2024) {
        QList<double> l;
        for (const QVariantMap& r : KampanyaSecListesi(db, S(s), S("VRN1600"), yil, gun))
            l << r.value(S("SNO")).toDouble();
        return l;
    };
    // Traces for VRN1600, which is SEDAN. The HB campaign is never offered. The chassis campaign
    // needs kV1 and a day up to 20 January, and 2019 is outside 2020-2025.
    EXPECT_EQ(sec(kV1, QDate(2025, 1, 1)), (QList<double>{genel, sase}));
    EXPECT_EQ(sec(kV1, QDate(2025, 1, 20)), (QList<double>{genel, sase})); // its last day
    EXPECT_EQ(sec(kV1, QDate(2025, 1, 21)), QList<double>{genel});         // ended the day before
    EXPECT_EQ(sec(kV2, QDate(2025, 1, 10)), QList<double>{genel});         // not on the chassis list
    EXPECT_EQ(sec(kV2, QDate(2025, 1, 10), 2019), QList<double>{});        // model year outside
    EXPECT_EQ(sec(kV2, QDate(2024, 12, 31)), QList<double>{});             // before the start
}

TEST_F(KampanyaTest, TheWorkOrderThatTakesTheCampaignMarksItsVehicle)
{
    const QVariantMap k = kampanya();
    KampIEExcelSase(db, k, {S("VF1AAA11111111111")});
    const QVariantMap diger = kampanya(S("DİĞER"));
    KampIEExcelSase(db, diger, {S("VF1AAA11111111111")});
    addVehicle(S("VF1AAA11111111111"), S("34AB12"), S("M001"));
    QVariantMap row = validRow();
    // KAMPIE_NO ties the order to campaign k; both campaigns list the same chassis, so the mark
    // must land on k's row alone.
    row[S("KAMPIE_NO")] = k.value(S("SNO"));
    ASSERT_EQ(IsEmriKaydet(db, ctx, row, true, 0), KayitSonucu::Kaydedildi);
    const QString no = row.value(S("IS_EMRI_NO")).toString();
    // Listed this way, k's vehicles hold the chassis once the saved order takes the campaign.
    EXPECT_EQ(saseler(KampIEAraclari(db, k.value(S("SNO")).toDouble(), true)), QStringList{S("VF1AAA11111111111")});
    EXPECT_EQ(scalar(S("SELECT KAMPIE_NO FROM ISEMRI WHERE IS_EMRI_NO = :N"), {{S("N"), no}}).toDouble(),
              k.value(S("SNO")).toDouble());
    // Moving the work order to the other campaign moves the mark.
    row[S("KAMPIE_NO")] = diger.value(S("SNO"));
    ASSERT_EQ(IsEmriKaydet(db, ctx, row, false, 0), KayitSonucu::Kaydedildi);
    // After the move, k's listing is empty and the other campaign's row holds the order number.
    EXPECT_TRUE(KampIEAraclari(db, k.value(S("SNO")).toDouble(), true).isEmpty());
    EXPECT_EQ(scalar(S("SELECT ISEMRINO FROM KAMPIEAY WHERE SNO = :S"), {{S("S"), diger.value(S("SNO"))}}).toString(), no);
}

// ---- Technical campaigns ----

TEST_F(KampanyaTest, DocumentsAreNumberedFromOneThousand)
{
    // Numbers are taken when the map is made: the first is 1000, the next 1001, and a new document
    // is active (AKTIF 'E').
    QVariantMap a = KampDocYeni(db);
    QVariantMap b = KampDocYeni(db);
    EXPECT_EQ(a.value(S("DOC_NO")).toInt(), 1000);
    EXPECT_EQ(b.value(S("DOC_NO")).toInt(), 1001);
    EXPECT_EQ(a.value(S("AKTIF")).toString(), S("E"));
    messages.clear();
    // A document without a campaign code is refused with that message, and no row is written.
    EXPECT_FALSE(Guard([&] { KampDocKaydet(db, a); }));
    EXPECT_EQ(messages.lastText(), S("Kampanya Kodunu Giriniz!"));
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM KAMPDOC")), 0);
    a[S("KAMPKOD")] = S("KLM-1");
    KampDocKaydet(db, a);
    EXPECT_EQ(scalar(S("SELECT KAMPKOD FROM KAMPDOC WHERE DOC_NO = 1000")).toString(), S("KLM-1"));
}

TEST_F(KampanyaTest, ChassisListRules)
{
    QVariantMap d = KampDocYeni(db);
    d[S("KAMPKOD")] = S("KLM-1");
    KampDocKaydet(db, d);
    const int no = d.value(S("DOC_NO")).toInt();
    // It returns true when the chassis is added and false when it is already listed; neither case
    // fails.
    EXPECT_TRUE(KampanyaAracEkle(db, no, S(kV1)));
    EXPECT_FALSE(KampanyaAracEkle(db, no, S(kV1))); // already there: nothing fails
    // A sheet imported twice adds each chassis once; blank cells are skipped.
    const QStringList sayfa{S(kV2), S("   "), S(" VF1TRIM000000001 "), S(kV1)};
    // From the sheet, kV2 and the trimmed VF1TRIM chassis are new; the blank is skipped and kV1 is
    // already listed, so 2 are added. The second import adds 0.
    EXPECT_EQ(KampanyaExcelSase(db, no, sayfa), 2);
    EXPECT_EQ(KampanyaExcelSase(db, no, sayfa), 0);
    QStringList l;
    for (const QVariantMap& r : KampanyaAraclari(db, no))
        l << r.value(S("SASE_NO")).toString();
    EXPECT_EQ(l, (QStringList{S(kV1), S(kV2), S("VF1TRIM000000001")}));
    // "Kamp.Yapıldı" twice leaves the mark as it was.
    EXPECT_EQ(KampanyaYapildiDegistir(db, no, S(kV1)), 1);
    EXPECT_FALSE(TeknikKampanyaVar(db, S(kV1)));
    EXPECT_EQ(KampanyaYapildiDegistir(db, no, S(kV1)), 0);
    EXPECT_TRUE(TeknikKampanyaVar(db, S(kV1)));
    // The chassis search keeps the user's % and _ as wildcards.
    EXPECT_EQ(KampAracAra(db, S("VF1KAMP%")).size(), 5);
    EXPECT_EQ(KampAracAra(db, S("VF1KAMP_000000001")).size(), 1);
    // Deleting the document also removes its chassis rows.
    KampDocSil(db, no);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM KAMPANYA")), 0);
}

// "Şase &Ara" lists every vehicle its pattern matches, however many: a list
// cut without a word would hide the vehicles after the cut.
TEST_F(KampanyaTest, TheChassisSearchListsEveryMatch)
{
    for (int i = 0; i < 520; ++i)
        addVehicle(S("VF1COK%1").arg(i, 11, 10, QLatin1Char('0')), QString(), S("M001"));
    const QList<QVariantMap> bulunan = KampAracAra(db, S("VF1COK%"));
    ASSERT_EQ(bulunan.size(), 520);
    // The last result is the highest chassis, so the search returns matches in chassis order.
    EXPECT_EQ(bulunan.last().value(S("SASE_NO")).toString().trimmed(), S("VF1COK00000000519"));
}

// The chassis pattern takes the user's wildcards, "%" and "_", and small
// letters find the chassis numbers stored in capitals.
TEST_F(KampanyaTest, TheChassisSearchTakesTheUsersWildcards)
{
    for (const char* sase : {"VF1ABC00000000001", "VF1ABD00000000002", "VF2ABC00000000003"})
        addVehicle(S(sase), QString(), S("M001"));
    const struct {
        const char* desen;
        int adet;
    } cases[] = {{"VF1AB_%", 2}, {"VF_ABC%", 2}, {"vf1abc%", 1}, {"%C00000000003", 1}, {"VF1AB_00000000001", 1}};
    for (const auto& c : cases)
        EXPECT_EQ(KampAracAra(db, S(c.desen)).size(), c.adet) << c.desen;
}

TEST_F(KampanyaTest, AVehicleIsNotAddedToAnUnsavedDocument)
{
    const QVariantMap d = KampDocYeni(db);
    messages.clear();
    // A new document's number is taken before it is saved, so adding a chassis to it is refused
    // and no row is written.
    EXPECT_FALSE(Guard([&] { KampanyaAracEkle(db, d.value(S("DOC_NO")).toInt(), S(kV1)); }));
    EXPECT_EQ(messages.lastText(), S("Önce Kampanya Dokümanını Saklayınız!"));
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM KAMPANYA")), 0);
}

class KampanyaMerkezTest : public KampanyaTest {
protected:
    void SetUp() override
    {
        KampanyaTest::SetUp();
        // B01 is the dealer code that the report to the centre must carry.
        ctx.UretBKod = S("B01");
        central = std::make_unique<TestDatabase>(DatabaseKind::Central);
        merkez = central->db();
        QVariantMap d = KampDocYeni(db);
        d[S("KAMPKOD")] = S("KLM-1");
        KampDocKaydet(db, d);
        doc = d.value(S("DOC_NO")).toInt();
        // Each test starts with a saved document KLM-1 that lists kV1 with its done mark open.
        KampanyaAracEkle(db, doc, S(kV1));
    }
    void TearDown() override
    {
        // The named central connection is closed before the handle and the test database are let
        // go, then the base fixture tears down.
        Db::close(TDBConn::MerkezName);
        merkez = Db();
        central.reset();
        KampanyaTest::TearDown();
    }
    int merkezSayisi()
    {
        Query q(merkez, S("SELECT COUNT(*) FROM KAMPYAPILAN"));
        q.exec();
        // It returns -1 when the count query gives no row.
        return q.next() ? q.value(0).toInt() : -1;
    }
    std::unique_ptr<TestDatabase> central;
    Db merkez;
    int doc = 0;
};

TEST_F(KampanyaMerkezTest, TheWorkDoneIsReportedOnceAsThisDealer)
{
    // The report writes the dealer code, campaign code and work order to the centre, sets the
    // local done mark to 1 and leaves kV1 with no open technical campaign.
    TeknikKampanyaMerkezeGonder(merkez, db, ctx, doc, S(kV1), S("W000001"));
    Query q(merkez, S("SELECT BAYI_KOD, KAMPKOD, ISEMRI_NO FROM KAMPYAPILAN WHERE SASE_NO = :S"));
    q.bind(S("S"), S(kV1)).exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.str(S("BAYI_KOD")).trimmed(), S("B01"));
    EXPECT_EQ(q.str(S("KAMPKOD")).trimmed(), S("KLM-1"));
    EXPECT_EQ(q.str(S("ISEMRI_NO")).trimmed(), S("W000001"));
    EXPECT_EQ(scalar(S("SELECT YAPILDI FROM KAMPANYA WHERE SASE_NO = :S"), {{S("S"), S(kV1)}}).toInt(), 1);
    EXPECT_TRUE(AracTeknikKampanyalari(db, S(kV1)).isEmpty());

    // Put back here by hand, a second report is refused and the mark stays open.
    KampanyaYapildiDegistir(db, doc, S(kV1));
    messages.clear();
    EXPECT_FALSE(Guard([&] { TeknikKampanyaMerkezeGonder(merkez, db, ctx, doc, S(kV1), S("W000001")); }));
    EXPECT_EQ(messages.lastText(), S("Bu Kampanya Merkeze Daha Önce Gönderilmiş!"));
    EXPECT_EQ(scalar(S("SELECT YAPILDI FROM KAMPANYA WHERE SASE_NO = :S"), {{S("S"), S(kV1)}}).toInt(), 0);
    EXPECT_EQ(merkezSayisi(), 1);
}

TEST_F(KampanyaMerkezTest, AFailureAtTheCentreLeavesTheLocalMarkOpen)
{
    // With the centre's table gone, the report fails, and the local done mark must stay 0.
    merkez.exec(S("DROP TABLE KAMPYAPILAN"));
    EXPECT_FALSE(Guard([&] { TeknikKampanyaMerkezeGonder(merkez, db, ctx, doc, S(kV1), S("W000001")); }));
    EXPECT_EQ(scalar(S("SELECT YAPILDI FROM KAMPANYA WHERE SASE_NO = :S"), {{S("S"), S(kV1)}}).toInt(), 0);
}
