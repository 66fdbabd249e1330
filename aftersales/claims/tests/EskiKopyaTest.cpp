#include "aftersales/AftersalesSchema.h"
#include "aftersales/claims/Claims.h"
#include "aftersales/phone/TelRap.h"
#include "sql/SqlHelpers.h"
#include "testsupport/EskiKopyaSupport.h"
#include "testsupport/TestSupport.h"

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
    void SetUp() override
    {
        DbTest::SetUp();
        ctx.Database1 = db;
        ctx.CalismaYiliNo = 2026;
        ctx.ClaimKodNo = 7;
        db.exec(QStringLiteral("INSERT INTO CARI (CARI_KOD, AKTARILDI) VALUES ('C1', 1)"));
        db.exec(QStringLiteral("INSERT INTO ISEMRI (IS_EMRI_NO, FYILI, CARI_KOD, SASI_NO, MOTOR_NO, PLAKA_NO, KM, "
                               "TESLIM_TRH, ARAC_GIRIS_TRH, TAHMINI_TES_TRH) VALUES ('IE1', 2026, 'C1', "
                               "'WVWZZZ1JZXW000001', 'M123', '34ABC01', 45000, :T, :G, :B)"),
                {{QStringLiteral("G"), QDateTime(QDate(2026, 3, 1), QTime(9, 0))},
                 {QStringLiteral("T"), QDateTime(QDate(2025, 1, 10), QTime())},
                 {QStringLiteral("B"), QDateTime(QDate(2026, 3, 2), QTime())}});
        db.exec(QStringLiteral("INSERT INTO ISEAYRIN (ISEMRI_NO, FYILI, SIRANO, STOK_KOD_NO, STOK_MIKTAR, STOK_FIYATI, "
                               "GARANTI_TIPI) VALUES ('IE1', 2026, 1, 'P1', 1, 100, 'G')"));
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
             auto r = std::make_shared<QVariantMap>(*SerTelRapOku(db, 1));
             return [this, r](const QString& metin) {
                 (*r)[QStringLiteral("ACIKLAMA")] = metin;
                 return ReddiMetni([&] { SerTelRapKaydet(db, *r); });
             };
         },
         [&] { return deger(QStringLiteral("SELECT ACIKLAMA FROM SRTELRAP")).toString(); },
         [&] { return deger(QStringLiteral("SELECT COUNT(*) FROM SRTELRAP")).toInt(); }, [&] { SerTelRapSil(db, 1); }},
        {"warranty claim",
         [&] {
             std::optional<Claim> c = ClaimYeni(ctx, db, QStringLiteral("IE1"));
             ASSERT_TRUE(c.has_value());
             // The user enters the model and the damage code.
             c->m[QStringLiteral("CL_ARACTIP")] = QStringLiteral("GOLF");
             c->hatalar.front().CD_HATAKOD = QStringLiteral("H01");
             ClaimSakla(ctx, db, *c);
         },
         [&]() -> KopyaKaydet {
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
             messages.answer(MsgYes);
             ClaimSil(db, deger(QStringLiteral("SELECT CL_CLAIMNO FROM CLAIMM")).toDouble());
         }},
    };
    for (const SurumluKart& k : kartlar)
        EskiKopyaReddedilir(k);
}

} // namespace
} // namespace tornaly::aftersales
