#include "DispozFixture.h"
#include "guard/FormGuard.h"
#include "services/KurBul.h"
#include "services/TeklifSecici.h"
#include "settings/Settings.h"
#include "stock/ledger/DepoHrk.h"
#include "workshop/partsissue/IsDetay.h"

#include <atomic>
#include <functional>
#include <stdexcept>
#include <thread>

using namespace tornaly;
using namespace tornaly::workshop;
using tornaly::test::DispozTest;

namespace {

// Adds helpers that load the fixture's work order in edit mode, read the issued quantity of a
// line, and check the movement rows.
class PartsIssueTest : public DispozTest {
protected:
    // Loads work order wo and opens it with YPDuzenle only when it already has lines; a document
    // with no lines is returned as loaded.
    IsDetayBelgesi load()
    {
        IsDetayBelgesi b = IsDetayYukle(db, ctx, wo);
        if (!b.parcalar.isEmpty()) {
            EXPECT_TRUE(YPDuzenle(ctx, b, EvetHayir())); // the question about the last delivery is answered Yes
        }
        return b;
    }
    // Filters by SIRANO alone; the tests keep lines of only one work order in ISEAYRIN, so the
    // number identifies the line.
    double verilen(int sira)
    {
        return scalar(QStringLiteral("SELECT VERILEN_MIKTAR FROM ISEAYRIN WHERE SIRANO = :S"), {{QStringLiteral("S"), sira}})
            .toDouble();
    }
    void expectPairs()
    {
        // every stored line has exactly one I and one G row
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ISEAYRIN A WHERE (SELECT COUNT(*) FROM DEPOHRK H WHERE "
                                       "H.ISEMRINO = A.ISEMRI_NO AND H.SIRANO = A.SIRANO AND H.TIP = 'I') <> 1 OR "
                                       "(SELECT COUNT(*) FROM DEPOHRK H WHERE H.ISEMRINO = A.ISEMRI_NO AND "
                                       "H.SIRANO = A.SIRANO AND H.TIP = 'G') <> 1")),
                  0);
        // Besides the pairing, the work-order movement count must be twice the line count, so no
        // movement outlives a deleted line.
        EXPECT_EQ(ledgerRows(QStringLiteral("ISEMRINO IS NOT NULL")), 2 * count(QStringLiteral("SELECT COUNT(*) FROM ISEAYRIN")));
        expectLedgerInStep();
    }
};

TEST_F(PartsIssueTest, IssueAndReturnSequenceLeavesItsLedgerRows)
{
    // Warehouse 1 starts with 5 of part 1; issuing 3 moves them to warehouse 2, giving 5 - 3 = 2
    // and 0 + 3 = 3 below.
    IsDetayBelgesi b = load();
    // YPTESLIMEDEN is P1 on the loaded work order and is still P1 after the save.
    EXPECT_EQ(b.isemri.value(QStringLiteral("YPTESLIMEDEN")).toString(), QStringLiteral("P1"));
    ASSERT_EQ(AlisEkle(db, ctx, b, 1), 0);
    ASSERT_EQ(AlisEkle(db, ctx, b, 1), 0); // the same part raises the line's quantity
    ASSERT_EQ(b.parcalar.size(), 1);
    EXPECT_DOUBLE_EQ(b.parcalar[0].value(QStringLiteral("STOK_MIKTAR")).toDouble(), 2);
    // Quantity and delivery are both raised to 3, so the whole line is handed over in this save.
    b.parcalar[0][QStringLiteral("STOK_MIKTAR")] = 3.0;
    b.parcalar[0][QStringLiteral("TESLIM_MIKTAR")] = 3.0;
    const YPKayitSonucu r1 = IsDetayKaydet(db, ctx, b);
    ASSERT_TRUE(r1.kaydedildi);
    EXPECT_TRUE(r1.sorun.isEmpty());
    EXPECT_DOUBLE_EQ(verilen(1), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT YPTESLIMEDEN FROM ISEMRI")).toString(), QStringLiteral("P1"));
    EXPECT_DOUBLE_EQ(stokmik(1, QStringLiteral("1")), 2);
    EXPECT_DOUBLE_EQ(stokmik(1, QStringLiteral("2")), 3);
    expectPairs();

    // a return of 1
    b = load();
    // Reloading asks about the last delivery, load answers Yes, and the line's TESLIM_MIKTAR is
    // reset to 0.
    EXPECT_EQ(messages.lastText(), QStringLiteral("Son Teslim Edilen Miktarlar sıfırlanacaktır,\r\n Değiştirmek İstiyormusunuz?"));
    EXPECT_DOUBLE_EQ(b.parcalar[0].value(QStringLiteral("TESLIM_MIKTAR")).toDouble(), 0);
    // A negative delivery is a return: 3 issued minus 1 leaves 2, and one piece goes back, so
    // warehouse 1 goes from 2 to 3 and warehouse 2 from 3 to 2.
    b.parcalar[0][QStringLiteral("TESLIM_MIKTAR")] = -1.0;
    const YPKayitSonucu r2 = IsDetayKaydet(db, ctx, b);
    ASSERT_TRUE(r2.kaydedildi);
    EXPECT_DOUBLE_EQ(verilen(1), 2);
    EXPECT_TRUE(r2.bekleyenVar); // the window tells BekleyenParcaMetni()
    EXPECT_DOUBLE_EQ(stokmik(1, QStringLiteral("1")), 3);
    EXPECT_DOUBLE_EQ(stokmik(1, QStringLiteral("2")), 2);
    expectPairs();

    // a return larger than what was issued is refused for the line
    b = load();
    // Returning 5 of the 2 issued: the save still succeeds, but the line is reported in sorun and
    // neither VERILEN_MIKTAR nor the stock moves.
    b.parcalar[0][QStringLiteral("TESLIM_MIKTAR")] = -5.0;
    const YPKayitSonucu r3 = IsDetayKaydet(db, ctx, b);
    ASSERT_TRUE(r3.kaydedildi);
    EXPECT_EQ(r3.sorun, QStringLiteral(" P-1 .... Parça P-1 .. iade miktar teslim miktardan fazla olamaz!"));
    EXPECT_DOUBLE_EQ(verilen(1), 2);
    EXPECT_DOUBLE_EQ(stokmik(1, QStringLiteral("1")), 3);

    // a deleted line loses its movements at the save
    b = load();
    // Yes answers the delete question; the line leaves the document now, and its movements go at
    // the save.
    messages.answer(MsgYes);
    ASSERT_TRUE(ParcaSatirSil(db, ctx, b, 0, EvetHayir()));
    ASSERT_TRUE(IsDetayKaydet(db, ctx, b).kaydedildi);
    EXPECT_EQ(ledgerRows(QStringLiteral("ISEMRINO IS NOT NULL")), 0);
    // Every issued piece is back in warehouse 1 (5 again), and no work-order movement is left.
    EXPECT_DOUBLE_EQ(stokmik(1, QStringLiteral("1")), 5);
    expectPairs();
}

TEST_F(PartsIssueTest, TwoLinesOfOnePartCannotTakeMoreThanTheWarehouseHolds)
{
    // Runs once refusing and once allowing negative stock; each run first clears the lines and the
    // work order's movements.
    for (const bool negatif : {false, true}) {
        SCOPED_TRACE(negatif);
        ctx.NegatifStok = negatif;
        db.exec(QStringLiteral("DELETE FROM ISEAYRIN"));
        stock::DepoHrkSil(db, stock::DepoHrkBelge::Isemri(wo));
        IsDetayBelgesi b = load();
        ASSERT_EQ(AlisEkle(db, ctx, b, 3), 0); // 2 in stock
        b.parcalar[0][QStringLiteral("STOK_MIKTAR")] = 2.0;
        b.parcalar[0][QStringLiteral("TESLIM_MIKTAR")] = 2.0;
        QVariantMap ikinci = b.parcalar[0];
        ikinci[QStringLiteral("SIRANO")] = 2;
        ikinci[QStringLiteral("STOK_MIKTAR")] = 1.0;
        ikinci[QStringLiteral("TESLIM_MIKTAR")] = 1.0;
        // A second line of the same part asks for 1 more while the first takes both pieces, so 2 +
        // 1 is more than the 2 held.
        b.parcalar << ikinci;
        const YPKayitSonucu r = IsDetayKaydet(db, ctx, b);
        ASSERT_TRUE(r.kaydedildi);
        // In both runs the shortage is reported for A-3 with stokta:0, the stock left once the
        // first line took its 2.
        EXPECT_EQ(r.sorun, QStringLiteral(" A-3 .... Parça A-3 .. stokta:0\r\n"));
        EXPECT_DOUBLE_EQ(verilen(1), 2);
        // Without negative stock the second line issues nothing; with it the line issues 1 and the
        // warehouse goes to -1.
        EXPECT_DOUBLE_EQ(verilen(2), negatif ? 1 : 0);
        EXPECT_DOUBLE_EQ(stokmik(3, QStringLiteral("1")), negatif ? -1 : 0);
        // The problem-panel text ends with a different closing line for each setting.
        EXPECT_TRUE(SorunPaneliMetni(ctx, r.sorun).endsWith(negatif ? QStringLiteral("STOK MİKTARLARI NEGATİF(-) SEVİYEYE DÜŞTÜ !")
                                                                    : QStringLiteral("STOK MİKTARLARI YETERLİ DEĞİL !")));
        expectPairs();
    }
}

TEST_F(PartsIssueTest, ResavingCountsTheWorkOrdersOwnIssueOnce)
{
    IsDetayBelgesi b = load();
    // Part 3 holds 2 in warehouse 1, so issuing 2 empties it.
    ASSERT_EQ(AlisEkle(db, ctx, b, 3), 0);
    b.parcalar[0][QStringLiteral("STOK_MIKTAR")] = 2.0;
    b.parcalar[0][QStringLiteral("TESLIM_MIKTAR")] = 2.0;
    ASSERT_TRUE(IsDetayKaydet(db, ctx, b).kaydedildi);
    EXPECT_DOUBLE_EQ(stokmik(3, QStringLiteral("1")), 0);
    b = load(); // nothing new: the two already issued still fit
    // The resave has to count the 2 this work order already issued as its own; counted as stock
    // taken by others, the check would see 0 left and report a shortage.
    const YPKayitSonucu r = IsDetayKaydet(db, ctx, b);
    ASSERT_TRUE(r.kaydedildi);
    EXPECT_TRUE(r.sorun.isEmpty());
    EXPECT_DOUBLE_EQ(verilen(1), 2);
    EXPECT_DOUBLE_EQ(stokmik(3, QStringLiteral("1")), 0);
}

TEST_F(PartsIssueTest, NoQuantityRowForTheWarehouseLeavesTheDeliveryOpen)
{
    insert(QStringLiteral("DEPO"), {{QStringLiteral("SIRA"), 3}, {QStringLiteral("DEPO_KODU"), QStringLiteral("3")},
                                    {QStringLiteral("DEPO_ADI"), QStringLiteral("Yan")}});
    IsDetayBelgesi b = load();
    ASSERT_EQ(AlisEkle(db, ctx, b, 1), 0);
    b.parcalar[0][QStringLiteral("DEPO_KODU")] = QStringLiteral("3");
    // The save succeeds but issues nothing, and the line keeps TESLIM_MIKTAR 1 as a delivery still
    // open.
    ASSERT_TRUE(IsDetayKaydet(db, ctx, b).kaydedildi);
    EXPECT_DOUBLE_EQ(verilen(1), 0);
    EXPECT_DOUBLE_EQ(b.parcalar[0].value(QStringLiteral("TESLIM_MIKTAR")).toDouble(), 1);
    expectPairs();
}

TEST_F(PartsIssueTest, AFailedSaveChangesNothingAndARetryAddsTheDeliveryOnce)
{
    IsDetayBelgesi b = load();
    ASSERT_EQ(AlisEkle(db, ctx, b, 1), 0);
    // The first save issues 1, so warehouse 1 goes from 5 to 4.
    ASSERT_TRUE(IsDetayKaydet(db, ctx, b).kaydedildi);
    b = load();
    // The change under test orders 3 and delivers 2 more, which makes 3 issued once a save
    // succeeds.
    b.parcalar[0][QStringLiteral("STOK_MIKTAR")] = 3.0;
    b.parcalar[0][QStringLiteral("TESLIM_MIKTAR")] = 2.0;
    // Each pass makes IsDetayKaydet throw at one named step; the checks after it demand that
    // nothing of the save stays, in the database or in the document.
    for (const char* step : {"kontrol", "parcalar", "toplamlar", "hareketler"}) {
        SCOPED_TRACE(step);
        // The save calls fail with each step's name, and it throws only at the chosen step.
        const auto fail = [step](const char* at) {
            if (qstrcmp(at, step) == 0)
                throw std::runtime_error("enjekte");
        };
        const YPKayitSonucu r = IsDetayKaydet(db, ctx, b, fail);
        EXPECT_FALSE(r.kaydedildi);
        // The thrown text comes back in hata with the Hata: prefix instead of leaving the call.
        EXPECT_EQ(r.hata, QStringLiteral("Hata:enjekte"));
        EXPECT_DOUBLE_EQ(verilen(1), 1);
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT STOK_MIKTAR FROM ISEAYRIN")).toDouble(), 1);
        EXPECT_DOUBLE_EQ(stokmik(1, QStringLiteral("1")), 4);
        EXPECT_NEAR(scalar(QStringLiteral("SELECT PAR_TOP_TUTAR FROM ISEMRI")).toDouble(), 100, 1e-9);
        // The document still shows the old issued quantity and stays in edit mode, so the same
        // document can be saved again.
        EXPECT_DOUBLE_EQ(b.parcalar[0].value(QStringLiteral("VERILEN_MIKTAR")).toDouble(), 1);
        EXPECT_TRUE(b.duzenleme);
    }
    // The retry adds the delivery once: 1 + 2 = 3 issued, and 4 - 2 = 2 left in warehouse 1.
    ASSERT_TRUE(IsDetayKaydet(db, ctx, b).kaydedildi);
    EXPECT_DOUBLE_EQ(verilen(1), 3);
    EXPECT_DOUBLE_EQ(stokmik(1, QStringLiteral("1")), 2);
    expectPairs();
}

// A line's warehouse is one of the warehouse list: a code that is not there
// (or the name typed for the code) is refused and the line keeps its own.
TEST_F(PartsIssueTest, ALineTakesOnlyAListedWarehouse)
{
    // Warehouse 3 is named Yan Depo, so YAN DEPO below is its name typed in the code field.
    db.exec(QStringLiteral("INSERT INTO DEPO (SIRA, DEPO_KODU, DEPO_ADI) VALUES (3, '3', 'Yan Depo')"));
    IsDetayBelgesi b = load();
    ASSERT_EQ(AlisEkle(db, ctx, b, 1), 0);
    // Listed codes 3 and 1 pass without a message; 9 and the name are not codes; 2 is listed but
    // refused as the service warehouse.
    const struct {
        const char* depo;
        bool alinir;
        const char* mesaj;
    } cases[] = {
        {"3", true, ""},
        {"1", true, ""},
        {"9", false, "Depo listesinde böyle bir depo yok!"},
        {"YAN DEPO", false, "Depo listesinde böyle bir depo yok!"},
        {"2", false, "Servis Deposunu seçemezsiniz!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.depo);
        messages.clear();
        // Each case checks a fresh copy of the line, so one case's change does not carry into the
        // next.
        QVariantMap s = b.parcalar[0];
        s[QStringLiteral("DEPO_KODU")] = QString::fromUtf8(c.depo);
        EXPECT_EQ(Guard([&] { ParcaSatirKontrol(db, ctx, b, s); }), c.alinir);
        EXPECT_EQ(messages.lastText(), QString::fromUtf8(c.mesaj));
    }
}

TEST_F(PartsIssueTest, BadInputGetsItsMessage)
{
    IsDetayBelgesi b = load();
    ASSERT_EQ(AlisEkle(db, ctx, b, 1), 0);
    QVariantMap s = b.parcalar[0];
    // Delivering 2 on a line that orders 1.
    s[QStringLiteral("TESLIM_MIKTAR")] = 2.0;
    EXPECT_FALSE(Guard([&] { ParcaSatirKontrol(db, ctx, b, s); }));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Verilen Miktar Sipariş Miktarından Büyük Olamaz"));
    s = b.parcalar[0];
    s[QStringLiteral("DEPO_KODU")] = QStringLiteral("2");
    EXPECT_FALSE(Guard([&] { ParcaSatirKontrol(db, ctx, b, s); }));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Servis Deposunu seçemezsiniz!"));
    s = b.parcalar[0];
    s[QStringLiteral("TESLIM_TRH")] = QDateTime(QDate(2024, 1, 1), QTime(0, 0));
    EXPECT_FALSE(Guard([&] { ParcaSatirKontrol(db, ctx, b, s); }));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Teslim Tarihi Araç Giriş Tarihinden Küçük Olamaz!"));
    s = b.parcalar[0];
    // GBP has no rate, so the check must fail instead of pricing the line.
    s[QStringLiteral("DOVIZ_KODU")] = QStringLiteral("GBP");
    s[QStringLiteral("FYT_DOVIZ")] = 3.0;
    messages.clear();
    EXPECT_FALSE(ParcaSatirKontrol(db, ctx, b, s)); // no rate: never booked at 1
    EXPECT_TRUE(messages.texts().isEmpty()) << "a service told the clerk itself";
    b.bildirim = MesajKutusu(); // the window holding the document tells it
    EXPECT_FALSE(ParcaSatirKontrol(db, ctx, b, s));
    EXPECT_EQ(messages.lastText(), KurYokMesaji(QStringLiteral("GBP"), b.girisTarihi()));

    // The work order is closed in the database after b was loaded and opened: a fresh load cannot
    // be opened, and b's save is refused at the write.
    db.exec(QStringLiteral("UPDATE ISEMRI SET KAPANDI = 'E'"));
    IsDetayBelgesi k = IsDetayYukle(db, ctx, wo);
    EXPECT_FALSE(Guard([&] { YPDuzenle(ctx, k); }));
    EXPECT_EQ(messages.lastText(), QStringLiteral("İşemri Kapalı yada Seçilmemiş!"));
    // a save started before the close is refused, nothing written
    const YPKayitSonucu r = IsDetayKaydet(db, ctx, b);
    EXPECT_FALSE(r.kaydedildi);
    EXPECT_EQ(r.hata, QStringLiteral("Hata:İşemri Kapalı yada Seçilmemiş!"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ISEAYRIN")), 0);
    // With diger20 set to H, YPDuzenle refuses with the permission message instead.
    ctx.AktifKullanici.diger20 = QStringLiteral("H");
    EXPECT_FALSE(Guard([&] { YPDuzenle(ctx, k); }));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Yedek Parça Düzeltme Yetkiniz Yok..."));
}

// An import tells the refusal of each item its line checks refuse, in its
// place, lists the item and goes on with the others; the service itself
// shows nothing.
TEST_F(PartsIssueTest, AnImportTellsEachRefusedItemAndGoesOn)
{
    IsDetayBelgesi b = load();
    ASSERT_EQ(AlisEkle(db, ctx, b, 1), 0);
    b.parcalar[0][QStringLiteral("DEPO_KODU")] = QStringLiteral("2"); // the service warehouse
    SayimTablolari okunan;
    // P1 would raise the existing line, whose warehouse 2 the line check refuses, so that line
    // stays at 1; P2 becomes a second line of 3.
    okunan.rxSayim << SayimSatiri{QStringLiteral("P1"), 2, QStringLiteral("P-1"), {}, {}, {}}
                   << SayimSatiri{QStringLiteral("P2"), 3, QStringLiteral("P-2"), {}, {}, {}};
    QList<QPair<MsgIcon, QString>> denilen;
    // The muhatap answers questions with EvetHayir and collects each message with its icon in
    // denilen instead of showing it.
    const YPMuhatap m{EvetHayir(), [&](MsgIcon i, const QString& t) { denilen << qMakePair(i, t); }};
    messages.clear();
    const SayimAktarimi r = SayimdanEkle(db, ctx, b, okunan, m);
    EXPECT_EQ(r.eklenen, 1);
    EXPECT_EQ(r.aktarilamayan, QStringList{QStringLiteral("P1 (2)")});
    EXPECT_EQ(denilen, (QList<QPair<MsgIcon, QString>>{
                           {MsgIcon::Information, QStringLiteral("Servis Deposunu seçemezsiniz!")}}));
    // The shared recorder saw nothing: the refusal went only through m.
    EXPECT_TRUE(messages.texts().isEmpty());
    ASSERT_EQ(b.parcalar.size(), 2);
    EXPECT_DOUBLE_EQ(b.parcalar[0].value(QStringLiteral("STOK_MIKTAR")).toDouble(), 1);
    EXPECT_DOUBLE_EQ(b.parcalar[1].value(QStringLiteral("STOK_MIKTAR")).toDouble(), 3);
}

TEST_F(PartsIssueTest, StockSearchBindsTheTypedText)
{
    // Card 1 (P-1) names A-3 as its old number, so a search for P-1 also brings card A-3.
    db.exec(QStringLiteral("UPDATE STOK SET ESKI_PART_NO = 'A-3' WHERE STOK_NO = 1"));
    const auto kodlar = [&](int mod, const QString& t) {
        QVariantMap binds;
        // Mode, text and u'T' go to the builder, and the typed text reaches the query through
        // binds.
        Query q(db, StokAramaSorgusu(db.dialect(), mod, t, u'T', binds));
        q.bindAll(binds).exec();
        QStringList out;
        while (q.next())
            out << q.str(QStringLiteral("STOK_KOD_NO"));
        return out;
    };
    // A code holding the text anywhere is found; the card named as the old
    // number of a code starting with the text comes along, and a card is not
    // found by its own old number.
    const struct {
        const char* metin;
        QStringList beklenen;
    } cases[] = {{"P-1", {QStringLiteral("A-3"), QStringLiteral("P-1")}},
                 {"-1", {QStringLiteral("P-1")}},
                 {"-2", {QStringLiteral("P-2")}},
                 {"A-", {QStringLiteral("A-3")}}};
    for (const auto& c : cases)
        EXPECT_EQ(kodlar(0, QString::fromLatin1(c.metin)), c.beklenen) << c.metin;
    // Lower-case p- finds as many cards as P-, so the match ignores case.
    EXPECT_EQ(kodlar(0, QStringLiteral("p-")).size(), kodlar(0, QStringLiteral("P-")).size());
    // In mode 1 a quote trick finds nothing.
    EXPECT_TRUE(kodlar(1, QStringLiteral("' OR '1'='1")).isEmpty());
}

} // namespace

namespace {
// Runs as the configured company, with part 1 batch-tracked and received in two batches before
// each test.
class BatchSerialTest : public PartsIssueTest {
protected:
    void SetUp() override
    {
        PartsIssueTest::SetUp();
        // OzelFirmaId is set to this company for the test and cleared again in TearDown, so later
        // tests do not see it.
        WriteSetting(QStringLiteral("Kalvesa"), QStringLiteral("SERVIS"), QStringLiteral("OzelFirmaId"),
                     QString::number(ctx.FirmaId));
        db.exec(QStringLiteral("UPDATE STOK SET SERITAKIP = 'E' WHERE STOK_NO = 1"));
        // Batch A has 2 in stock, batch B 1.
        receiveBatch(QStringLiteral("PARTI-A"), 2);
        receiveBatch(QStringLiteral("PARTI-B"), 1);
    }
    void TearDown() override
    {
        WriteSetting(QStringLiteral("Kalvesa"), QStringLiteral("SERVIS"), QStringLiteral("OzelFirmaId"), QString());
        PartsIssueTest::TearDown();
    }
    // Writes one receipt movement of part 1 into warehouse 1 carrying the batch name, each on a
    // fresh slip number from ++slip.
    void receiveBatch(const QString& seri, double miktar)
    {
        stock::DepoHrkSatiri s = stock::DepoHrkHareket(u'A', 1, {}, 1, QStringLiteral("1"),
                                                       QDateTime(QDate(2025, 1, 2), QTime(9, 0)), miktar, 10.0);
        s.SERINO = seri;
        stock::DepoHrkYaz(db, stock::DepoHrkBelge::Belge(++slip, u'A'), {s});
    }
};
} // namespace

TEST_F(BatchSerialTest, ATrackedPartWaitsForItsBatchAndTheIssueTakesIt)
{
    IsDetayBelgesi b = load();
    ASSERT_EQ(AlisEkle(db, ctx, b, 1), 0);
    // A new line of a tracked part gets the placeholder text instead of a batch.
    EXPECT_EQ(b.parcalar[0].value(QStringLiteral("SERINO")).toString(), QStringLiteral("SERI/PARTI NO GIRINIZ"));
    // A tracked part's line lets its batch be picked.
    EXPECT_NO_THROW(SeriNoSecilebilir(db, b, b.parcalar[0]));
    EXPECT_EQ(PartiSeriKalan(db, 1, QStringLiteral("PARTI-A")), 2);

    struct Case {
        const char* name;
        QString seri;
        double miktar;
        bool saved;
    };
    // The cases run in order on the same line; only the last one saves, and each refused one
    // leaves ISEAYRIN empty.
    const QList<Case> cases{
        {"the placeholder has no stock", QStringLiteral("SERI/PARTI NO GIRINIZ"), 1, false},
        {"more than the batch holds", QStringLiteral("PARTI-B"), 2, false},
        {"an unknown batch", QStringLiteral("PARTI-X"), 1, false},
        {"within the batch", QStringLiteral("PARTI-A"), 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        b.parcalar[0][QStringLiteral("SERINO")] = c.seri;
        b.parcalar[0][QStringLiteral("STOK_MIKTAR")] = c.miktar;
        b.parcalar[0][QStringLiteral("TESLIM_MIKTAR")] = c.miktar;
        const YPKayitSonucu r = IsDetayKaydet(db, ctx, b);
        EXPECT_EQ(r.kaydedildi, c.saved);
        // Refusals come back in hata; nothing goes to the message recorder.
        EXPECT_TRUE(messages.texts().isEmpty());
        if (!c.saved) {
            EXPECT_EQ(r.hata, QStringLiteral("Hata:Parti/Seri yetersiz/tanımsız stok"));
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ISEAYRIN")), 0);
        }
    }
    // The line and its issue movement carry the batch, in the same save.
    EXPECT_EQ(scalar(QStringLiteral("SELECT SERINO FROM ISEAYRIN")).toString(), QStringLiteral("PARTI-A"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT SERINO FROM DEPOHRK WHERE TIP = 'I'")).toString(), QStringLiteral("PARTI-A"));
    // Issuing 2 from PARTI-A empties it, and PARTI-B keeps its 1.
    EXPECT_EQ(PartiSeriKalan(db, 1, QStringLiteral("PARTI-A")), 0);
    EXPECT_EQ(PartiSeriKalan(db, 1, QStringLiteral("PARTI-B")), 1);
}

TEST_F(BatchSerialTest, DeliveredLinesKeepTheirBatchAndStay)
{
    IsDetayBelgesi b = load();
    // Part 1 is tracked and gets PARTI-A with 1 delivered; part 2 is untracked and delivers
    // nothing.
    ASSERT_EQ(AlisEkle(db, ctx, b, 1), 0);
    ASSERT_EQ(AlisEkle(db, ctx, b, 2), 1);
    b.parcalar[0][QStringLiteral("SERINO")] = QStringLiteral("PARTI-A");
    b.parcalar[0][QStringLiteral("TESLIM_MIKTAR")] = 1.0;
    b.parcalar[1][QStringLiteral("TESLIM_MIKTAR")] = 0.0;
    ASSERT_TRUE(IsDetayKaydet(db, ctx, b).kaydedildi) << messages.texts().join(QLatin1Char('\n')).toStdString();
    b = load();
    struct Case {
        const char* name;
        std::function<void()> action;
        QString message;
    };
    // Each action is refused with exactly one message, and none of them changes the document, as
    // the checks after the loop show.
    const QList<Case> cases{
        {"changing the batch of a delivered line", [&] { SeriNoDegisebilir(b, b.parcalar[0]); },
         QStringLiteral("Teslim edilen seri/parti mevcut! Bunlar iade edilmeden seri/parti değiştirilemez!")},
        {"picking a batch for an untracked part", [&] { SeriNoSecilebilir(db, b, b.parcalar[1]); },
         QStringLiteral("Bu üründe parti/seri no takibi yok!")},
        {"deleting a delivered line", [&] { ParcaSatirSil(db, ctx, b, 0); },
         QStringLiteral("Teslim edilen miktar mevcut! Bunlar iade edilmeden silinemez!")},
    };
    for (const Case& c : cases) {
        messages.clear();
        EXPECT_FALSE(Guard(c.action)) << c.name;
        EXPECT_EQ(messages.texts(), QStringList{c.message}) << c.name;
    }
    EXPECT_EQ(b.parcalar.size(), 2);
    EXPECT_EQ(b.parcalar[0].value(QStringLiteral("SERINO")).toString(), QStringLiteral("PARTI-A"));
}

TEST_F(PartsIssueTest, F9AddsThePartOfABarcodeAndRefusesAnUnknownOne)
{
    // Only the full barcode is assigned, and it belongs to part 2.
    db.exec(QStringLiteral("UPDATE STOK SET BARKOD = '8690000000011' WHERE STOK_NO = 2"));
    IsDetayBelgesi b = load();
    struct Case {
        const char* name;
        QString barkod;
        QString stokHakki;
        int lines;         // parts lines afterwards
        QString message;   // empty: none
    };
    // A partial barcode does not match, and a user whose stock right is O gets the same
    // unknown-barcode message as a real unknown.
    const QList<Case> cases{
        {"an unknown barcode", QStringLiteral("1234"), QStringLiteral("Y"), 0,
         QStringLiteral("Aranan Barkod Bir Ürüne Atanmamış.")},
        {"a typed part of the barcode", QStringLiteral("869000"), QStringLiteral("Y"), 0,
         QStringLiteral("Aranan Barkod Bir Ürüne Atanmamış.")},
        {"a user who may only look", QStringLiteral("8690000000011"), QStringLiteral("O"), 0,
         QStringLiteral("Aranan Barkod Bir Ürüne Atanmamış.")},
        {"the barcode of a part", QStringLiteral("8690000000011"), QStringLiteral("Y"), 1, QString()},
    };
    for (const Case& c : cases) {
        messages.clear();
        ctx.AktifKullanici.stok = c.stokHakki;
        // Guard absorbs a refusal, so the line count alone shows whether the part was added.
        Guard([&] { AlisEkle(db, ctx, b, BarkodluParca(db, ctx, c.barkod)); });
        EXPECT_EQ(b.parcalar.size(), c.lines) << c.name;
        EXPECT_EQ(messages.texts(), c.message.isEmpty() ? QStringList{} : QStringList{c.message}) << c.name;
    }
    EXPECT_EQ(b.parcalar.value(0).value(QStringLiteral("STOK_NO")).toDouble(), 2);
}

// Eight parts counters issue into one work order at once, each from the copy
// it read before any of them saved: every one adds a line of its own and hands
// one more piece over on the line they share. The saves wait for each other
// on the work order's head and each starts from what the others wrote: every
// save is kept, no delivery is lost, and nobody sees a database error.
TEST_F(PartsIssueTest, EightCountersIssuingIntoOneWorkOrderAllSave)
{
    // 100 more of part 1 are received, so its stock is 105 and never runs short.
    receive(1, 100);
    IsDetayBelgesi ilk = load();
    // A first line of part 1 with 8 ordered and none delivered is saved before the counters start.
    ASSERT_EQ(AlisEkle(db, ctx, ilk, 1), 0);
    ilk.parcalar[0][QStringLiteral("STOK_MIKTAR")] = 8.0;
    ilk.parcalar[0][QStringLiteral("TESLIM_MIKTAR")] = 0.0;
    ASSERT_TRUE(IsDetayKaydet(db, ctx, ilk).kaydedildi);
    messages.clear();

    const int n = 8;
    // okunan counts finished reads and kaydedilen counts successful saves.
    std::atomic<int> okunan{0};
    std::atomic<int> kaydedilen{0};
    // Runs the lambda on n workstations, each with its own connection own; the returned list holds
    // their errors.
    const QStringList hatalar = test::OnWorkstations(database->profile(), n, [&](const Db& own, int) {
        SessionContext c = ctx;
        c.Database1 = own;
        IsDetayBelgesi b;
        {
            // Every copy is read before any of them is saved (a reader that
            // fails still lets the others go on).
            struct Okundu {
                std::atomic<int>& n;
                ~Okundu() { ++n; }
            } okundu{okunan};
            b = IsDetayYukle(own, c, wo);
        }
        // All n copies must be read before any save, so every save starts from a copy older than
        // the others' saves.
        while (okunan.load() < n)
            std::this_thread::yield();
        if (!YPDuzenle(c, b, EvetHayir()))
            throw std::runtime_error("Düzenle refused");
        b.parcalar[0][QStringLiteral("TESLIM_MIKTAR")] = 1.0;
        QVariantMap yeni = b.parcalar[0];
        yeni[QStringLiteral("SIRANO")] = 2;
        yeni[QStringLiteral("STOK_NO")] = 2.0;
        yeni[QStringLiteral("STOK_KOD_NO")] = QStringLiteral("P-2");
        yeni[QStringLiteral("STOK_MIKTAR")] = 1.0;
        yeni[QStringLiteral("VERILEN_MIKTAR")] = 0.0;
        yeni[QStringLiteral("TESLIM_MIKTAR")] = 1.0;
        b.parcalar << yeni;
        const YPKayitSonucu r = IsDetayKaydet(own, c, b);
        if (!r.kaydedildi)
            throw std::runtime_error(r.hata.toStdString());
        ++kaydedilen;
    });
    ASSERT_TRUE(hatalar.isEmpty()) << hatalar.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(kaydedilen.load(), n) << messages.texts().join(QStringLiteral(" | ")).toStdString();
    // The only message allowed is the pending-parts notice.
    for (const QString& t : messages.texts())
        EXPECT_TRUE(t == QStringLiteral("Bu İşemrine ait Bekleyen Parçalar var.")) << t.toStdString();
    EXPECT_DOUBLE_EQ(verilen(1), n);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ISEAYRIN WHERE STOK_NO = 2 AND VERILEN_MIKTAR = 1")), n);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(DISTINCT SIRANO) FROM ISEAYRIN")), n + 1);
    // Part 1: 105 held and n handed over, one by each counter. Part 2: 10 in warehouse 1 at the
    // start, with n moved to warehouse 2.
    EXPECT_DOUBLE_EQ(stokmik(1, QStringLiteral("1")), 105 - n);
    EXPECT_DOUBLE_EQ(stokmik(2, QStringLiteral("1")), 10 - n);
    EXPECT_DOUBLE_EQ(stokmik(2, QStringLiteral("2")), n);
    expectPairs();
}

// Two counters change the same line from their copies: the second is told in
// words what the other did, and nothing of its save is written.
TEST_F(PartsIssueTest, ALineAnotherCounterChangedMeanwhileIsNotOverwritten)
{
    IsDetayBelgesi ilk = load();
    ASSERT_EQ(AlisEkle(db, ctx, ilk, 1), 0);
    ASSERT_EQ(AlisEkle(db, ctx, ilk, 2), 1);
    ilk.parcalar[1][QStringLiteral("TESLIM_MIKTAR")] = 0.0; // nothing handed over: the line may be deleted
    ASSERT_TRUE(IsDetayKaydet(db, ctx, ilk).kaydedildi);
    // a and b are both opened before either saves; they change different lines, so the second save
    // keeps both changes instead of refusing.
    IsDetayBelgesi a = load(), b = load();
    a.parcalar[0][QStringLiteral("STOK_FIYATI")] = 120.0;
    b.parcalar[1][QStringLiteral("ISK_ORAN")] = 5.0; // another field of another line: both are kept
    ASSERT_TRUE(IsDetayKaydet(db, ctx, a).kaydedildi);
    ASSERT_TRUE(IsDetayKaydet(db, ctx, b).kaydedildi);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT STOK_FIYATI FROM ISEAYRIN WHERE SIRANO = 1")).toDouble(), 120);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT ISK_ORAN FROM ISEAYRIN WHERE SIRANO = 2")).toDouble(), 5);
    EXPECT_DOUBLE_EQ(b.parcalar[0].value(QStringLiteral("STOK_FIYATI")).toDouble(), 120);

    struct Case {
        const char* name;
        std::function<void(IsDetayBelgesi&)> baskasi, bizim;
        QString mesaj;
    };
    // In both cases another copy saves first; ours then changes the same line's price, or a line
    // the other copy deleted.
    const QList<Case> cases{
        {"the same price", [](IsDetayBelgesi& d) { d.parcalar[0][QStringLiteral("STOK_FIYATI")] = 130.0; },
         [](IsDetayBelgesi& d) { d.parcalar[0][QStringLiteral("STOK_FIYATI")] = 140.0; },
         QStringLiteral("Bu iş emrinin 1. satırını (P-1) siz açtıktan sonra başka bir kullanıcı değiştirdi. "
                        "Değişiklikleriniz saklanmadı; iş emrini yeniden açınız.")},
        {"a line deleted elsewhere", [&](IsDetayBelgesi& d) { messages.answer(MsgYes); ParcaSatirSil(db, ctx, d, 1, EvetHayir()); },
         [](IsDetayBelgesi& d) { d.parcalar[1][QStringLiteral("ISK_ORAN")] = 7.0; },
         QStringLiteral("Bu iş emrinin 2. satırını (P-2) siz açtıktan sonra başka bir kullanıcı sildi. "
                        "Değişiklikleriniz saklanmadı; iş emrini yeniden açınız.")},
    };
    for (const Case& c : cases) {
        IsDetayBelgesi o = load(), biz = load();
        c.baskasi(o);
        ASSERT_TRUE(IsDetayKaydet(db, ctx, o).kaydedildi) << c.name;
        // The sum of prices and discounts serves as a fingerprint of ISEAYRIN and is compared
        // after the refused save.
        const QVariant once = scalar(QStringLiteral("SELECT SUM(STOK_FIYATI + COALESCE(ISK_ORAN, 0)) FROM ISEAYRIN"));
        c.bizim(biz);
        messages.clear();
        const YPKayitSonucu r = IsDetayKaydet(db, ctx, biz);
        EXPECT_FALSE(r.kaydedildi) << c.name;
        EXPECT_EQ(r.hata, QStringLiteral("Hata:") + c.mesaj) << c.name;
        // The refusal is only in hata; nothing is shown.
        EXPECT_TRUE(messages.texts().isEmpty()) << c.name;
        EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(STOK_FIYATI + COALESCE(ISK_ORAN, 0)) FROM ISEAYRIN")), once) << c.name;
        expectPairs();
    }
}

// The user's discount limit cuts a discount the user types, with its
// message; a discount the program fills in (the customer's, a package's)
// stays, and a later change of another cell does not cut it either.
TEST_F(PartsIssueTest, TheDiscountLimitCutsOnlyATypedDiscount)
{
    // Customer M001 gets a 20 % parts discount, and the user's limit is 10.
    db.exec(QStringLiteral("UPDATE CARI SET IND_YUZ_PAR = 20 WHERE CARI_KOD = 'M001'"));
    ctx.AktifKullanici.max_isk_prc = 10;
    IsDetayBelgesi b = load();
    b.bildirim = MesajKutusu(); // told as the window holding it tells
    ASSERT_EQ(AlisEkle(db, ctx, b, 1), 0);
    // The customer's 20 is filled in above the limit of 10 and is not cut, and no message is
    // shown.
    EXPECT_DOUBLE_EQ(b.parcalar[0].value(QStringLiteral("ISK_ORAN")).toDouble(), 20);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QStringLiteral(" | ")).toStdString();

    struct Durum {
        const char* ad;
        const char* alan;
        QVariant deger;
        bool iskontoDegisti;
        double beklenen;
        bool mesaj;
    };
    const Durum durumlar[] = {
        {"quantity typed", "STOK_MIKTAR", 1.0, false, 20, false},
        {"discount typed above the limit", "ISK_ORAN", 25.0, true, 10, true},
        {"discount typed within the limit", "ISK_ORAN", 7.5, true, 7.5, false},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        messages.clear();
        QVariantMap s = b.parcalar[0];
        s[QLatin1String(d.alan)] = d.deger;
        // The last argument tells the check whether the discount itself was typed, and only then
        // is the limit applied.
        ASSERT_TRUE(ParcaSatirKontrol(db, ctx, b, s, true, d.iskontoDegisti));
        EXPECT_DOUBLE_EQ(s.value(QStringLiteral("ISK_ORAN")).toDouble(), d.beklenen);
        EXPECT_EQ(messages.texts(), d.mesaj ? QStringList{QStringLiteral(
                                                  "Yetkiniz dahilinde uygulayabileceğiniz Max. Parça İskontosu %10 "
                                                  "olarak belirlenmiştir.")}
                                            : QStringList{});
    }
    // A package's discount is the package's.
    messages.clear();
    // The package's discount of 15 is above the limit, yet it stays without a message.
    const int i = PaketEkle(db, ctx, b,
                            {{QStringLiteral("STOK_KOD_NO"), QStringLiteral("P-2")},
                             {QStringLiteral("STOK_ADI_TR"), QStringLiteral("Parça P-2")},
                             {QStringLiteral("MIKTAR"), 1.0},
                             {QStringLiteral("BRFYT"), 30.0},
                             {QStringLiteral("KDV"), 18.0},
                             {QStringLiteral("ISK_ORAN"), 15.0}});
    ASSERT_GE(i, 0);
    EXPECT_DOUBLE_EQ(b.parcalar[i].value(QStringLiteral("ISK_ORAN")).toDouble(), 15);
    EXPECT_TRUE(messages.texts().isEmpty());
}

namespace {
// A damage work order (type H) whose insurance expert listed part P-1:
// 3 pieces at 77, 5 % off. Part P-2 is not on the list.
class ExpertListPartsTest : public PartsIssueTest {
protected:
    // Sets the customer discount to 20 and installs an expert list offering only P-1 for parts;
    // TearDown removes the list.
    void SetUp() override
    {
        PartsIssueTest::SetUp();
        db.exec(QStringLiteral("UPDATE CARI SET IND_YUZ_PAR = 20 WHERE CARI_KOD = 'M001'"));
        SetEksperListesi([](const Db&, const QString&, EksperKalem k) {
            QList<EksperSatiri> out;
            if (k == EksperKalem::Parca)
                out << EksperSatiri{QStringLiteral("P-1"), QStringLiteral("Parça P-1"), 3, 77, 18, 5};
            return out;
        });
    }
    void TearDown() override
    {
        SetEksperListesi({});
        PartsIssueTest::TearDown();
    }
    // Changes the type of work order wo; H is the damage type the tests use.
    void setType(const QString& tip)
    {
        db.exec(QStringLiteral("UPDATE ISEMRI SET IE_TIP = :T WHERE IS_EMRI_NO = :N"),
                {{QStringLiteral("T"), tip}, {QStringLiteral("N"), wo}});
    }
    // A package row of 2 at 90 with no discount.
    static QVariantMap paket(const QString& kod)
    {
        return {{QStringLiteral("STOK_KOD_NO"), kod}, {QStringLiteral("STOK_ADI_TR"), QStringLiteral("Paket ") + kod},
                {QStringLiteral("MIKTAR"), 2.0},      {QStringLiteral("BRFYT"), 90.0},
                {QStringLiteral("ISK_ORAN"), 0.0},    {QStringLiteral("KDV"), 18.0}};
    }
    struct Line {
        QString exp;
        double miktar, fiyat, iskonto;
    };
    // EXP is trimmed, so a blank but padded mark compares as empty.
    static Line line(const QVariantMap& r)
    {
        return {r.value(QStringLiteral("EXP")).toString().trimmed(), r.value(QStringLiteral("STOK_MIKTAR")).toDouble(),
                r.value(QStringLiteral("STOK_FIYATI")).toDouble(), r.value(QStringLiteral("ISK_ORAN")).toDouble()};
    }
    // Beyond the four figures, every line must have no foreign-currency price, code or rate.
    static void expectLine(const QVariantMap& r, const Line& e)
    {
        const Line l = line(r);
        EXPECT_EQ(l.exp, e.exp);
        EXPECT_DOUBLE_EQ(l.miktar, e.miktar);
        EXPECT_DOUBLE_EQ(l.fiyat, e.fiyat);
        EXPECT_DOUBLE_EQ(l.iskonto, e.iskonto);
        for (const char* c : {"FYT_DOVIZ", "DOVIZ_KODU", "TL_KURDEGER"})
            EXPECT_TRUE(r.value(QLatin1String(c)).toString().isEmpty()) << c;
    }
};
} // namespace

// A part added to a damage work order takes the expert's row for it (the
// expert's quantity, price and discount, marked "E"); a package part keeps
// the package's figures but is marked as the expert's. Other parts, and
// other work orders, are priced from the card and the customer.
TEST_F(ExpertListPartsTest, ADamageWorkOrderTakesItsPartsFromTheExpertsList)
{
    struct Durum {
        const char* ad;
        const char* tip;
        bool paketten;
        const char* kod;
        Line beklenen;
    };
    // Unlisted P-2 on damage gives 1 at 33.3333 with the customer's 20; listed P-1 on type A gives
    // 1 at the card price 100 with 20.
    const Durum durumlar[] = {
        {"listed part, damage", "H", false, "P-1", {QStringLiteral("E"), 3, 77, 5}},
        {"unlisted part, damage", "H", false, "P-2", {QString(), 1, 33.3333, 20}},
        {"listed part, ordinary work order", "A", false, "P-1", {QString(), 1, 100, 20}},
        {"listed package part, damage", "H", true, "P-1", {QStringLiteral("E"), 2, 90, 0}},
        {"unlisted package part, damage", "H", true, "P-2", {QString(), 2, 90, 0}},
        {"listed package part, ordinary work order", "A", true, "P-1", {QString(), 2, 90, 0}},
    };
    // Each case sets the type and then reloads; the document has no lines yet, so the new line is
    // index 0.
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        setType(QLatin1String(d.tip));
        IsDetayBelgesi b = load();
        const QString kod = QLatin1String(d.kod);
        const int i = d.paketten ? PaketEkle(db, ctx, b, paket(kod))
                                 : AlisEkle(db, ctx, b, kod == QLatin1String("P-1") ? 1 : 2);
        ASSERT_EQ(i, 0);
        expectLine(b.parcalar.at(i), d.beklenen);
    }
}

// On a damage work order a second add of the expert's part asks; a new line
// asked for is the customer's (card price, customer discount, no mark), and
// "No" raises the expert's line by one.
TEST_F(ExpertListPartsTest, ASecondLineOfTheExpertsPartIsTheCustomers)
{
    setType(QStringLiteral("H"));
    // Runs once answering the question Yes (a new line) and once No.
    for (const bool yeni : {true, false}) {
        SCOPED_TRACE(yeni ? "new line" : "one more");
        IsDetayBelgesi b = load();
        ASSERT_EQ(AlisEkle(db, ctx, b, 1), 0);
        // This muhatap answers every question with yeni and shows nothing.
        const YPMuhatap m{[yeni](const QString&) { return yeni; }, {}};
        const int i = AlisEkle(db, ctx, b, 1, m);
        ASSERT_EQ(i, yeni ? 1 : 0);
        ASSERT_EQ(b.parcalar.size(), yeni ? 2 : 1);
        // The expert's line keeps 3 when a new line is made and goes to 4 otherwise; the new line
        // has card price 100 and discount 0.
        expectLine(b.parcalar.at(0), {QStringLiteral("E"), yeni ? 3.0 : 4.0, 77, 5});
        if (yeni)
            expectLine(b.parcalar.at(1), {QString(), 1, 100, 0});
    }
}

// The configured company gives every add a line of its own; another
// company's second add of a part raises its line.
TEST_F(PartsIssueTest, TheConfiguredCompanyAddsEachPartAsALineOfItsOwn)
{
    // Clears OzelFirmaId when the test ends, however it ends.
    struct Temizle {
        ~Temizle() { WriteSetting(QStringLiteral("Kalvesa"), QStringLiteral("SERVIS"), QStringLiteral("OzelFirmaId"), QString()); }
    } temizle;
    for (const bool ozel : {true, false}) {
        SCOPED_TRACE(ozel ? "configured company" : "another company");
        WriteSetting(QStringLiteral("Kalvesa"), QStringLiteral("SERVIS"), QStringLiteral("OzelFirmaId"),
                     ozel ? QString::number(ctx.FirmaId) : QString());
        IsDetayBelgesi b = load();
        ASSERT_EQ(AlisEkle(db, ctx, b, 2), 0);
        // The second add of part 2 returns index 1 for the configured company and 0 for another.
        ASSERT_EQ(AlisEkle(db, ctx, b, 2), ozel ? 1 : 0);
        QList<double> miktarlar;
        for (const QVariantMap& r : std::as_const(b.parcalar))
            miktarlar << r.value(QStringLiteral("STOK_MIKTAR")).toDouble();
        // The configured company gets two lines of 1 each; another company gets one line of 2.
        EXPECT_EQ(miktarlar, ozel ? QList<double>({1, 1}) : QList<double>({2}));
    }
}
