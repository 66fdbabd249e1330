/*
 * Checks that four record kinds refuse a save made from an older copy: a black-list entry on the
 * central database, and a daily work control card, a campaign and a technical campaign document on
 * the local one. The fixture gives the shared context the local database, dealer code "B01" and
 * user "P07", and opens a central test database whose handle is kept in merkez. Each card entry
 * supplies five actions: create one record, read it now and return a saver for that copy, read its
 * text field, count its rows, and delete it. Every entry goes to EskiKopyaReddedilir.
 */
#include "../../workorders/tests/WorkOrderFixture.h"
#include "db/udbconn.h"
#include "sql/SqlHelpers.h"
#include "testsupport/EskiKopyaSupport.h"
#include "workshop/attendance/CalismaKarti.h"
#include "workshop/campaigns/Kampanya.h"
#include "workshop/vehicles/KaraListe.h"

#include <functional>
#include <memory>

namespace tornaly::workshop {
namespace {
using test::EskiKopyaReddedilir;
using test::KopyaKaydet;
using test::ReddiMetni;
using test::SurumluKart;
using test::TestDatabase;
using test::WorkOrderTest;

// This dealer "B01" on a stand-in central server for the black list.
class EskiKopyaTest : public WorkOrderTest {
protected:
    void SetUp() override
    {
        // The base SetUp must run first because it creates db, which the next line hands to the
        // context.
        WorkOrderTest::SetUp();
        ctx.Database1 = db;
        // KaraListeSil later takes this code from ctx.UretBKod, so the delete addresses the same
        // dealer's entry.
        ctx.UretBKod = QStringLiteral("B01");
        ctx.AktifKullanici.per_kod = QStringLiteral("P07");
        central = std::make_unique<TestDatabase>(DatabaseKind::Central);
        merkez = central->db();
    }
    void TearDown() override
    {
        // Teardown runs in reverse order: the named central connection and the merkez handle are
        // released before their TestDatabase is destroyed, and only then does the base fixture
        // tear down.
        Db::close(TDBConn::MerkezName);
        merkez = Db();
        central.reset();
        WorkOrderTest::TearDown();
    }
    // Returns SqlLookup's value for the query. The callers' queries have no WHERE clause, so they
    // rely on each table holding only the single record its card created.
    static QVariant deger(const Db& d, const QString& sql) { return SqlLookup(d, sql); }
    std::unique_ptr<TestDatabase> central;
    Db merkez;
};

} // namespace

// Every card of the area refuses a save over a newer copy or of a record
// deleted meanwhile.
TEST_F(EskiKopyaTest, ASaveOverANewerCopyOrADeletedRecordIsRefused)
{
    // Lets each query be written as a plain char literal; it is converted from Latin-1 to a
    // QString.
    const auto kayitNo = [](const Db& d, const char* sql) { return deger(d, QString::fromLatin1(sql)); };
    const SurumluKart kartlar[] = {
        {"black list",
         [&] {
             QVariantMap r = KaraListeYeni(ctx, QStringLiteral("AHMET"));
             KaraListeKaydet(merkez, ctx, r);
         },
         [&]() -> KopyaKaydet {
             // The record is read once, at this call, and held by a shared pointer inside the
             // returned saver. Every later call therefore writes this same older copy, whatever
             // has been saved since.
             auto r = std::make_shared<QVariantMap>(KaraListeOku(merkez, kayitNo(merkez, "SELECT REC_ID FROM KARALISTE").toInt()));
             return [this, r](const QString& metin) {
                 (*r)[QStringLiteral("ACIKLAMA")] = metin;
                 // The save runs inside ReddiMetni, which gets the lambda and returns a value as
                 // the saver's result.
                 return ReddiMetni([&] { KaraListeKaydet(merkez, ctx, *r); });
             };
         },
         [&] { return kayitNo(merkez, "SELECT ACIKLAMA FROM KARALISTE").toString(); },
         [&] { return kayitNo(merkez, "SELECT COUNT(*) FROM KARALISTE").toInt(); },
         [&] { KaraListeSil(merkez, ctx.UretBKod, kayitNo(merkez, "SELECT REC_ID FROM KARALISTE").toInt()); }},
        {"daily work control card",
         [&] {
             CalismaKarti k;
             k.PER_KOD = QStringLiteral("P07");
             k.TARIH = QDate(2026, 3, 2);
             CalismaKartiKaydet(db, k);
         },
         [&]() -> KopyaKaydet {
             auto k = std::make_shared<CalismaKarti>(CalismaKartiOku(db, kayitNo(db, "SELECT KONT_KART_NO FROM PERWORKM").toDouble()));
             return [this, k](const QString& metin) {
                 // The text written here goes into PER_KOD, cut to its first 11 characters, and
                 // PER_KOD is the field read back two lambdas below.
                 k->PER_KOD = metin.left(11);
                 return ReddiMetni([&] { CalismaKartiKaydet(db, *k); });
             };
         },
         [&] { return kayitNo(db, "SELECT PER_KOD FROM PERWORKM").toString(); },
         [&] { return kayitNo(db, "SELECT COUNT(*) FROM PERWORKM").toInt(); },
         [&] { CalismaKartiSil(db, kayitNo(db, "SELECT KONT_KART_NO FROM PERWORKM").toDouble()); }},
        {"campaign",
         [&] {
             QVariantMap k = KampIEYeni(db);
             k[QStringLiteral("ADI")] = QStringLiteral("BAHAR");
             KampIEKaydet(db, k);
             k[QStringLiteral("ADI")] = QStringLiteral("YAZ");
             // The second save reuses map k, which the first save may have changed, and should
             // still leave one KAMPIE row for the count and delete lambdas.
             KampIEKaydet(db, k); // a new campaign's window saves it again
         },
         [&]() -> KopyaKaydet {
             auto k = std::make_shared<QVariantMap>(KampIEOku(db, kayitNo(db, "SELECT SNO FROM KAMPIE").toDouble()));
             return [this, k](const QString& metin) {
                 (*k)[QStringLiteral("ADI")] = metin;
                 return ReddiMetni([&] { KampIEKaydet(db, *k); });
             };
         },
         [&] { return kayitNo(db, "SELECT ADI FROM KAMPIE").toString(); },
         [&] { return kayitNo(db, "SELECT COUNT(*) FROM KAMPIE").toInt(); },
         [&] { KampIESil(db, kayitNo(db, "SELECT SNO FROM KAMPIE").toDouble()); }},
        {"technical campaign document",
         [&] {
             QVariantMap d = KampDocYeni(db);
             d[QStringLiteral("KAMPKOD")] = QStringLiteral("KLM-1");
             KampDocKaydet(db, d);
             KampDocKaydet(db, d); // a new document's window saves it again
         },
         [&]() -> KopyaKaydet {
             auto d = std::make_shared<QVariantMap>(KampDocOku(db, kayitNo(db, "SELECT DOC_NO FROM KAMPDOC").toInt()));
             return [this, d](const QString& metin) {
                 (*d)[QStringLiteral("YAZI")] = metin;
                 return ReddiMetni([&] { KampDocKaydet(db, *d); });
             };
         },
         [&] { return kayitNo(db, "SELECT YAZI FROM KAMPDOC").toString(); },
         [&] { return kayitNo(db, "SELECT COUNT(*) FROM KAMPDOC").toInt(); },
         [&] { KampDocSil(db, kayitNo(db, "SELECT DOC_NO FROM KAMPDOC").toInt()); }},
    };
    // Each card runs on its own, with no state shared between them.
    for (const SurumluKart& k : kartlar)
        EskiKopyaReddedilir(k);
}

} // namespace tornaly::workshop
