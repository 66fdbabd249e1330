/*
 * Seeds the demo company with three technician cards, one maintenance labour code card and two
 * sold portfolio vehicles, all on top of the labour lines an earlier demo step wrote for
 * technicians T01 to T03. The sayi lambda runs a count query, and every step is guarded by such a
 * count, so running it again adds nothing twice. Technicians and the labour card are added one by
 * one where missing. The two vehicles are added only while no portfolio vehicle has a sale number
 * yet.
 */
#include "reports/demo/ReportsDemo.h"

#include "db/Database.h"
#include "sql/SqlHelpers.h"

namespace tornaly::reports {

// The demo's technicians get personnel cards, its maintenance labour code a
// card, and two sold vehicles of the portfolio have never been to the workshop.
void SeedServisDemo3(const Db& db)
{
    // Returns the first column of the first row as a number, or 0 when the query yields no row.
    const auto sayi = [&](const QString& sql, const QVariantMap& binds = {}) {
        Query q(db, sql);
        q.bindAll(binds).exec();
        return q.next() ? q.value(0).toLongLong() : 0;
    };
    // Without the earlier demo's work-order labour for these technicians there is nothing to
    // attach cards to, so nothing is seeded.
    if (sayi(QStringLiteral("SELECT COUNT(*) FROM ISCILIK WHERE ONARAN_KISI IN ('T01','T02','T03')")) == 0)
        return;
    struct Usta {
        const char *kod, *ad, *gorev, *medeni, *mezuniyet, *tel;
        int cocuk, dogumYili, baslamaYili;
    };
    // Fields follow Usta: code, name, role, marital letter, schooling, phone, children, birth
    // year, start year.
    const Usta ustalar[] = {{"T01", "AHMET YILMAZ", "Usta", "E", "Meslek Lisesi", "0532 210 10 01", 2, 1979, 2012},
                            {"T02", "MEHMET KAYA", "Kalfa", "B", "Meslek Lisesi", "0533 220 20 02", 0, 1994, 2019},
                            {"T03", "AYŞE DEMİR", "Elektrikçi", "E", "Meslek Yüksekokulu", "0542 230 30 03", 1, 1988, 2015}};
    const QDate bugunUsta = ServerNow(db).date();
    // Each technician is inserted only when no card with its code exists, so existing cards are
    // kept as they are.
    for (const Usta& u : ustalar)
        if (sayi(QStringLiteral("SELECT COUNT(*) FROM ISCIUSTA WHERE ISCI_KOD=:K"),
                 {{QStringLiteral("K"), QString::fromLatin1(u.kod)}}) == 0)
            db.exec(QStringLiteral("INSERT INTO ISCIUSTA (ISCI_KOD, ISCI_ADI, GOREVI, MEDENI_DURUM, COCUK, DTAR, MEZUNIYET,"
                                   " IS_BAS_TRH, IS_TEC_YIL, TEL1) VALUES (:K, :A, :G, :M, :C, :D, :MZ, :B, :Y, :T)"),
                    {{QStringLiteral("K"), QString::fromUtf8(u.kod)},
                     {QStringLiteral("A"), QString::fromUtf8(u.ad)},
                     {QStringLiteral("G"), QString::fromUtf8(u.gorev)},
                     {QStringLiteral("M"), QString::fromLatin1(u.medeni)},
                     {QStringLiteral("C"), u.cocuk},
                     {QStringLiteral("D"), QDate(u.dogumYili, 3, 14).startOfDay()},
                     {QStringLiteral("MZ"), QString::fromUtf8(u.mezuniyet)},
                     {QStringLiteral("B"), QDate(u.baslamaYili, 9, 1).startOfDay()},
                     {QStringLiteral("Y"), bugunUsta.year() - u.baslamaYili},
                     {QStringLiteral("T"), QString::fromLatin1(u.tel)}});
    // The periodic-maintenance labour code is 1.5 hours at 200 with 20 VAT, added only if BK-01 is
    // absent.
    if (sayi(QStringLiteral("SELECT COUNT(*) FROM FRT WHERE FRT_KODU='BK-01'")) == 0)
        db.exec(QStringLiteral("INSERT INTO FRT (MODEL_KODU, FRT_KODU, FRT_ADI, KBMY, FRT_ZAMAN, BIRIM_FIYAT_TL, KDV)"
                               " VALUES ('ZZ', 'BK-01', 'PERİYODİK BAKIM', 'M', 1.5, 200, 20)"));
    // Any portfolio vehicle that already has a sale number means this step ran before, so the sold
    // vehicles are not added again.
    if (sayi(QStringLiteral("SELECT COUNT(*) FROM ARCPRTFY WHERE SATIS_NO IS NOT NULL")) > 0)
        return;
    // The buying customer is the first vehicle owner in chassis order; with no owned vehicle there
    // is no buyer, so no sale is seeded.
    Query c(db, QStringLiteral("SELECT CARI_KOD FROM ARAC WHERE CARI_KOD IS NOT NULL ORDER BY SASE_NO"));
    c.exec();
    if (!c.next())
        return;
    const QString cari = c.value(0).toString();
    Query m(db, QStringLiteral("SELECT ARC_MODEL_KODU FROM MODEL ORDER BY ARC_MODEL_KODU"));
    m.exec();
    // With no model card the model column gets a null string instead.
    const QVariant model = m.next() ? m.value(0) : QVariant(QMetaType(QMetaType::QString));
    const QDateTime bugun = ServerNow(db);
    // The chassis numbers are new, not taken from ARAC. For i=0 the car is bought 70 days ago and
    // sold 40 days ago; for i=1 it is bought 100 days ago and sold 70 days ago.
    for (int i = 0; i < 2; ++i)
        db.exec(QStringLiteral("INSERT INTO ARCPRTFY (SASE_NO, PLAKA, MODEL_KOD, MODEL_YIL, RENK_KOD, ALIS_NO, ALIS_TRH,"
                               " SATIS_NO, SATIS_TRH, SATIS_CARI) VALUES (:S, :P, :M, :Y, 'BYZ1', :AN, :AT, :N, :T, :C)"),
                {{QStringLiteral("S"), QStringLiteral("DEMOSATIS%1").arg(i + 1)},
                 {QStringLiteral("P"), QStringLiteral("34 DMO %1").arg(i + 1)},
                 {QStringLiteral("M"), model},
                 {QStringLiteral("Y"), bugun.date().year()},
                 {QStringLiteral("AN"), 900101.0 + i},
                 {QStringLiteral("AT"), bugun.addDays(-70 - 30 * i)},
                 {QStringLiteral("N"), 900001.0 + i},
                 {QStringLiteral("T"), bugun.addDays(-40 - 30 * i)},
                 {QStringLiteral("C"), cari}});
}

} // namespace tornaly::reports
