/*
 * Sets up a 2026 working year with service warehouse "2", adds warehouse "3" and parts 1 to 3.
 * Tests then write documents through alis and satis: belge writes the invoice header and line, and
 * hrk writes the matching ledger row and STOKMIK quantity. The document numbers and ledger row
 * numbers all come from the single counter ref. temizle empties the tables these write, plus
 * STKAYMAL, so a test can build a fresh ledger.
 */
#pragma once
// A small ledger for the cost tests: parts, warehouses ("1" main, "2"
// service, "3" branch), invoices and ledger rows written as the documents
// would write them.
#include "reports/ReportsSchema.h"
#include "reports/stock/Maliyet.h"
#include "testsupport/TestSupport.h"

namespace tornaly::test {

// The year defaults to 2026, the fixture's working year. Every movement is stamped at 10:00.
inline QDateTime gun(int m, int d, int y = 2026) { return QDateTime(QDate(y, m, d), QTime(10, 0)); }

class StokMaliyetTest : public DbTest {
protected:
    void registerSchema() override { reports::RegisterSchema(); }
    void SetUp() override
    {
        // The base SetUp runs first, so db exists before the context and rows are set.
        DbTest::SetUp();
        ctx.Database1 = db;
        ctx.ServisDepoKodu = QStringLiteral("2");
        ctx.CalismaYiliNo = 2026;
        ctx.CalismaYili = QStringLiteral("2026");
        db.exec(QStringLiteral("INSERT INTO DEPO (SIRA, DEPO_KODU, DEPO_ADI) VALUES (3, '3', 'Şube Depo')"));
        for (int p = 1; p <= 3; ++p)
            db.exec(QStringLiteral("INSERT INTO STOK (STOK_NO, STOK_KOD_NO, STOK_ADI_TR, BIRIMI, PAY) "
                                   "VALUES (:N, :K, :A, 'AD', 'P')"),
                    {{QStringLiteral("N"), p},
                     {QStringLiteral("K"), QStringLiteral("P-%1").arg(p)},
                     {QStringLiteral("A"), QStringLiteral("Parça %1").arg(p)}});
    }
public:
    void temizle()
    {
        // Line tables are deleted before their headers. ref is not reset, so numbers keep rising
        // across repeated fills.
        for (const char* t : {"DEPOHRK", "ALISAYR", "ALIS", "SATISAYR", "SATIS", "STKAYMAL", "STOKMIK"})
            db.exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
    }
    // One ledger row; `ref` is the document number.
    void hrk(double stok, const char* depo, const QDateTime& t, const char* tip, double gir, double cik, double fyt)
    {
        // Each row takes the next ref, so a ledger row's SATISNO differs from its document's
        // number. For example, alis gives the document 1 and its ledger row 2. FYT_USD is the
        // price divided by 40.
        db.exec(QStringLiteral("INSERT INTO DEPOHRK (SATISNO, TIP, SIRANO, STOK_NO, DEPO_KODU, TARIH, AY, YIL, GIRMIK, "
                               "CIKMIK, FIYAT, FYT_USD) VALUES (:R, :T, 1, :S, :D, :TR, :AY, :YIL, :G, :C, :F, :U)"),
                {{QStringLiteral("R"), ++ref},
                 {QStringLiteral("T"), QString::fromLatin1(tip)},
                 {QStringLiteral("S"), stok},
                 {QStringLiteral("D"), QString::fromLatin1(depo)},
                 {QStringLiteral("TR"), t},
                 {QStringLiteral("AY"), t.date().month()},
                 {QStringLiteral("YIL"), t.date().year()},
                 {QStringLiteral("G"), gir},
                 {QStringLiteral("C"), cik},
                 {QStringLiteral("F"), fyt},
                 {QStringLiteral("U"), fyt / 40}});
        // What the ledger writer keeps beside its rows.
        db.exec(QStringLiteral("INSERT INTO STOKMIK (STOK_NO, DEPO_KOD, MIKTAR) VALUES (:S, :D, :M) ON CONFLICT "
                               "(STOK_NO, DEPO_KOD) DO UPDATE SET MIKTAR = STOKMIK.MIKTAR + excluded.MIKTAR"),
                {{QStringLiteral("S"), stok}, {QStringLiteral("D"), QString::fromLatin1(depo)},
                 {QStringLiteral("M"), gir - cik}});
    }
    // A purchase invoice line (`tip` F, or A/E for a customer's return) and its ledger row.
    void alis(const char* tip, const QDateTime& t, double stok, const char* depo, double mik, double tutar)
    {
        belge(QStringLiteral("ALIS"), QStringLiteral("ALIS_NO"), QString(), tip, t, stok, depo, mik, tutar);
        // The ledger price is the unit price. For example, 5 units for 250 gives 50.
        hrk(stok, depo, t, "A", mik, 0, tutar / mik);
    }
    // A sales invoice line (`tip` F, or A/E for a return to the supplier) and its ledger row.
    void satis(const char* tip, const QDateTime& t, double stok, const char* depo, double mik, double tutar)
    {
        // Sales always name account C1, while purchases name no account.
        belge(QStringLiteral("SATIS"), QStringLiteral("SATIS_NO"), QStringLiteral("C1"), tip, t, stok, depo, mik, tutar);
        hrk(stok, depo, t, "S", 0, mik, tutar / mik);
    }
    void belge(const QString& tablo, const QString& no, const QString& cari, const char* tip, const QDateTime& t,
               double stok, const char* depo, double mik, double tutar)
    {
        const double n = ++ref;
        // The CARIKOD column and its :C placeholder are added only when cari is not empty. For
        // ALIS the header gets ALIS_NO, TIP and FATARIH only.
        db.exec(QStringLiteral("INSERT INTO %1 (%2, TIP, FATARIH%3) VALUES (:N, :T, :TR%4)")
                    .arg(tablo, no, cari.isEmpty() ? QString() : QStringLiteral(", CARIKOD"),
                         cari.isEmpty() ? QString() : QStringLiteral(", :C")),
                {{QStringLiteral("N"), n},
                 {QStringLiteral("T"), QString::fromLatin1(tip)},
                 {QStringLiteral("TR"), t},
                 {QStringLiteral("C"), cari}});
        // The line table is the header's name plus "AYR", for example ALISAYR or SATISAYR.
        db.exec(QStringLiteral("INSERT INTO %1AYR (%2, SIRANO, SAT_TIP, STOK_NO, MIKTAR, GER_TUT, DEPO_KODU) "
                               "VALUES (:N, 1, 'P', :S, :M, :G, :D)")
                    .arg(tablo, no),
                {{QStringLiteral("N"), n},
                 {QStringLiteral("S"), stok},
                 {QStringLiteral("M"), mik},
                 {QStringLiteral("G"), tutar},
                 {QStringLiteral("D"), QString::fromLatin1(depo)}});
    }
    double tek(const QString& sql, const QVariantMap& b = {})
    {
        Query q(db, sql);
        q.bindAll(b).exec();
        // Returns 0.0 when the query gives no row.
        return q.next() ? q.value(0).toDouble() : 0.0;
    }
    // Shared by hrk and belge. It starts at 0 for each test.
    double ref = 0;
};

} // namespace tornaly::test
