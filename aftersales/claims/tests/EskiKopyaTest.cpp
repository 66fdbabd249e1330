/*
 * Checks, for the service follow-up report and the warranty claim, that saving a stale copy of a
 * record is refused. Each card is a SurumluKart holding a name and five steps: create a record,
 * load a copy that can later be saved with new text, read the stored text, count the rows and
 * delete the record. The test builds both cards against one database and hands each one to
 * EskiKopyaReddedilir. The fixture prepares the database and context that every step uses.
 */
#include "aftersales/AftersalesSchema.h"
#include "aftersales/claims/Claims.h"
#include "aftersales/phone/TelRap.h"
#include "sql/SqlHelpers.h"
#include "testsupport/EskiKopyaSupport.h"
#include "testsupport/TestSupport.h"
#include "aftersales/claims/tests/GarantiliIsEmri.h"

#include <memory>

namespace tornaly::aftersales {
namespace {
using test::EskiKopyaReddedilir;
using test::KopyaKaydet;
using test::ReddiMetni;
using test::SurumluKart;

class EskiKopyaTest : public test::DbTest {
protected:
    void registerSchema() override { aftersales::RegisterSchema(); }
    // Each test starts from the DbTest setup, then fills the shared context and writes the
    // warranty work-order data with GarantiliIsEmriYaz.
    void SetUp() override
    {
        DbTest::SetUp();
        ctx.Database1 = db;
        ctx.CalismaYiliNo = 2026;
        ctx.ClaimKodNo = 7;
        test::GarantiliIsEmriYaz(db);
    }
    QVariant deger(const QString& sql) { return SqlLookup(db, sql); }
};

// Every card of the area refuses a save over a newer copy or of a record
// deleted meanwhile.
TEST_F(EskiKopyaTest, ASaveOverANewerCopyOrADeletedRecordIsRefused)
{
    const SurumluKart kartlar[] = {
        {"service follow-up report",
         [&] {
             QVariantMap r = SerTelRapYeni(db, ctx);
             r[QStringLiteral("PER_KOD")] = QStringLiteral("P1");
             r[QStringLiteral("CARI_KOD")] = QStringLiteral("C1");
             r[QStringLiteral("ARC_10")] = QStringLiteral("A");
             SerTelRapKaydet(db, r);
         },
         [&]() -> KopyaKaydet {
             // The loaded record is held in a shared pointer, so the returned saver keeps its own
             // snapshot after the loader returns and saves that snapshot rather than the row now
             // in the table.
             auto r = std::make_shared<QVariantMap>(*SerTelRapOku(db, 1));
             return [this, r](const QString& metin) {
                 (*r)[QStringLiteral("ACIKLAMA")] = metin;
                 // The save runs inside ReddiMetni, and the saver returns ReddiMetni's result.
                 return ReddiMetni([&] { SerTelRapKaydet(db, *r); });
             };
         },
         [&] { return deger(QStringLiteral("SELECT ACIKLAMA FROM SRTELRAP")).toString(); },
         [&] { return deger(QStringLiteral("SELECT COUNT(*) FROM SRTELRAP")).toInt(); }, [&] { SerTelRapSil(db, 1); }},
        {"warranty claim",
         [&] {
             std::optional<Claim> c = ClaimYeni(ctx, db, QStringLiteral("IE1"));
             // ASSERT_TRUE leaves only this lambda on failure, not the whole test.
             ASSERT_TRUE(c.has_value());
             // The user enters the model and the damage code.
             c->m[QStringLiteral("CL_ARACTIP")] = QStringLiteral("GOLF");
             c->hatalar.front().CD_HATAKOD = QStringLiteral("H01");
             ClaimSakla(ctx, db, *c);
         },
         [&]() -> KopyaKaydet {
             // The table holds a single claim, so a query without WHERE finds its number.
             const double no = deger(QStringLiteral("SELECT CL_CLAIMNO FROM CLAIMM")).toDouble();
             auto c = std::make_shared<Claim>(*ClaimOku(db, no));
             return [this, c](const QString& metin) {
                 c->m[QStringLiteral("CL_ACIKLA")] = metin;
                 return ReddiMetni([&] { ClaimSakla(ctx, db, *c); });
             };
         },
         [&] { return deger(QStringLiteral("SELECT CL_ACIKLA FROM CLAIMM")).toString(); },
         [&] { return deger(QStringLiteral("SELECT COUNT(*) FROM CLAIMM")).toInt(); },
         [&] {
             // A yes answer is queued before ClaimSil runs.
             messages.answer(MsgYes);
             ClaimSil(db, deger(QStringLiteral("SELECT CL_CLAIMNO FROM CLAIMM")).toDouble());
         }},
    };
    // Both cards go through the same EskiKopyaReddedilir check.
    for (const SurumluKart& k : kartlar)
        EskiKopyaReddedilir(k);
}

} // namespace
} // namespace tornaly::aftersales
