// What the user does: the parts manager runs the year's average cost and the
// FIFO cost analysis.
//
// The cost analysis over a year of 100,000 ledger rows in three warehouses:
// the yearly average against the bare GROUP BY of its sources, and the FIFO
// walk against one ordered scan of its rows plus its results written by
// plain prepared statements in one transaction, both on the engine's own client.
#include "BenchSize.h"
#include "BenchSupport.h"
#include "EngineRef.h"
#include "context/SessionContext.h"
#include "db/Schema.h"
#include "reports/ReportsSchema.h"
#include "reports/stock/Maliyet.h"
#include "reports/stock/StokCalisma.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace tornaly;
using namespace tornaly::reports;

namespace {

// Builds one throwaway company database holding a year of generated ledger rows and times four
// things over it. The first two compare the yearly average cost through MaliyetAnalizi with the
// bare GROUP BY of its sources. The other two compare the FIFO run through FifoCalistir with one
// scan plus a rewrite of that run's results. CostDb is built on the first call to costDb() and
// shared by all four benchmarks, so the FIFO benchmarks leave FIFOLIFO and STKAYMAL filled for
// whichever runs next. Every seeded date lies in 2026, and the constructor checks this before any
// timing starts; an AtBenchEnd callback, not a destructor, closes the connection and drops the
// database.
struct CostDb {
    QTemporaryDir dir;
    ConnectionProfile profile;
    QString name = QStringLiteral("stockcost_bench");
    Db db;
    SessionContext ctx;
    // Ledger size asked for, kept for the ledger counter; at the default of 100,000 the DEPOHRK
    // fills below add up to exactly this many rows.
    int rows = 0;

    // A date of 2026 from the row number: twelve months, 28 days.
    QString tarih(const QString& i) const
    {
        // Month runs 1 to 12 and day 1 to 28, so every date is valid. For the expression "I + 3"
        // with I = 10: 1 + 13 % 12 = 2 and 1 + 13 % 28 = 14, giving 14 February 2026 at 10:00. The
        // argument is SQL text, so it is evaluated per row.
        const QString ay = QStringLiteral("(1 + (%1) % 12)").arg(i), gun = QStringLiteral("(1 + (%1) % 28)").arg(i);
        // PostgreSQL builds a timestamp with make_timestamp; any other backend gets the date as
        // text built by printf inside the SQL.
        if (db.backend() == Backend::PostgreSQL)
            return QStringLiteral("make_timestamp(2026, %1, %2, 10, 0, 0)").arg(ay, gun);
        // Not through arg(): it would read printf's "%02d" as its own markers.
        return QStringLiteral("printf('2026-%02d-%02d 10:00:00.000', ") + ay + QStringLiteral(", ") + gun +
               QLatin1Char(')');
    }
    // Prefixes sql with a recursive counter N(I) for I = 1..n, so one statement writes n rows; n
    // below 1 still yields the row I = 1, because the anchor SELECT 1 is unconditional.
    void doldur(const QString& sql, int n)
    {
        Query q(db, QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < :ROWS) ") +
                        sql);
        q.bind(QStringLiteral("ROWS"), n).exec();
    }
    CostDb()
    {
        reports::RegisterSchema();
        profile = BenchProfile(dir.path(), QStringLiteral("stockcost"));
        CreateDatabase(profile, DatabaseKind::Company);
        db = Db::open(profile, name);
        ctx.Database1 = db;
        // No seeded row uses warehouse "2" or TIP 'C', so in the GROUP BY benchmark every row
        // passes DEPO_KODU <> :SRV and the TIP = 'C' branch matches nothing.
        ctx.ServisDepoKodu = QStringLiteral("2");
        ctx.CalismaYiliNo = 2026;
        rows = BenchSize("TORNALY_BENCH_COST_ROWS", 100000);
        // At 100,000 rows this gives 2000 parts, 30,000 documents of each kind and 10,000 transfer
        // rows. The ledger then gets 30,000 purchase rows, 30,000 sale rows, 5,000 + 5,000
        // transfer rows and 100,000 − 60,000 − 10,000 = 30,000 wastage rows.
        const int parts = 2000, belge = rows * 3 / 10, transfer = rows / 10;
        // All fills share one transaction, committed before the date check and ANALYZE.
        Transaction tx(db);
        db.exec(QStringLiteral("INSERT INTO DEPO (SIRA, DEPO_KODU, DEPO_ADI) VALUES (3, '3', 'Şube'), (4, '4', 'Dış')"));
        doldur(QStringLiteral("INSERT INTO STOK (STOK_NO, STOK_KOD_NO, STOK_ADI_TR, PAY) "
                              "SELECT I, 'P-' || CAST(I AS VARCHAR(10)), 'Parça', 'P' FROM N"),
               parts);
        // Warehouse from I % 3: 0 gives '1', 1 gives '3', 2 gives '4'; a document line and its
        // ledger row use the same I, so they land in the same warehouse.
        const QString depo = QStringLiteral("CASE I % 3 WHEN 0 THEN '1' WHEN 1 THEN '3' ELSE '4' END");
        // Purchases and sales: a document line and its ledger row each.
        doldur(QStringLiteral("INSERT INTO ALIS (ALIS_NO, TIP, FATARIH) SELECT I, 'F', %1 FROM N").arg(tarih("I")),
               belge);
        doldur(QStringLiteral("INSERT INTO ALISAYR (ALIS_NO, SIRANO, SAT_TIP, STOK_NO, MIKTAR, GER_TUT, DEPO_KODU) "
                              "SELECT I, 1, 'P', 1 + I % %1, 10, 10 * (5 + I % 7), %2 FROM N")
                   .arg(parts)
                   .arg(depo),
               belge);
        doldur(QStringLiteral("INSERT INTO SATIS (SATIS_NO, CARIKOD, TIP, FATARIH) SELECT I, 'C1', 'F', %1 FROM N")
                   .arg(tarih("I + 3")),
               belge);
        // Sale lines are 7 units at 12.5, so GER_TUT is 87.5 on every line.
        doldur(QStringLiteral("INSERT INTO SATISAYR (SATIS_NO, SIRANO, SAT_TIP, STOK_NO, MIKTAR, GER_TUT, DEPO_KODU) "
                              "SELECT I, 1, 'P', 1 + I % %1, 7, 7 * 12.5, %2 FROM N")
                   .arg(parts)
                   .arg(depo),
               belge);
        // The 'A' rows mirror the purchase lines (same part, warehouse, date and quantity 10); the
        // 'S' rows below mirror the sale lines, dated from I + 3 like the SATIS heads.
        doldur(QStringLiteral("INSERT INTO DEPOHRK (SATISNO, TIP, SIRANO, STOK_NO, DEPO_KODU, TARIH, GIRMIK, CIKMIK, "
                              "FIYAT, FYT_USD) SELECT I, 'A', 1, 1 + I % %1, %2, %3, 10, 0, 5 + I % 7, 0.1 FROM N")
                   .arg(parts)
                   .arg(depo, tarih("I")),
               belge);
        doldur(QStringLiteral("INSERT INTO DEPOHRK (SATISNO, TIP, SIRANO, STOK_NO, DEPO_KODU, TARIH, GIRMIK, CIKMIK, "
                              "FIYAT, FYT_USD) SELECT I, 'S', 1, 1 + I % %1, %2, %3, 0, 7, 12.5, 0.3 FROM N")
                   .arg(parts)
                   .arg(depo, tarih("I + 3")),
               belge);
        // Transfers (two rows each), cash-slip lines and wastage make up the rest.
        doldur(QStringLiteral("INSERT INTO DEPOHRK (SATISNO, TIP, SIRANO, STOK_NO, DEPO_KODU, TARIH, GIRMIK, CIKMIK, "
                              "FIYAT) SELECT 500000 + I, 'O', 1, 1 + I % %1, '1', %2, 0, 2, 6 FROM N")
                   .arg(parts)
                   .arg(tarih("I + 5")),
               transfer / 2);
        // Inbound half of each transfer: same SATISNO and date as the outbound row above, 2 units
        // into '3' instead of out of '1', told apart by SIRANO.
        doldur(QStringLiteral("INSERT INTO DEPOHRK (SATISNO, TIP, SIRANO, STOK_NO, DEPO_KODU, TARIH, GIRMIK, CIKMIK, "
                              "FIYAT) SELECT 500000 + I, 'O', 100001, 1 + I % %1, '3', %2, 2, 0, 6 FROM N")
                   .arg(parts)
                   .arg(tarih("I + 5")),
               transfer / 2);
        doldur(QStringLiteral("INSERT INTO DEPOHRK (SATISNO, TIP, SIRANO, STOK_NO, DEPO_KODU, TARIH, GIRMIK, CIKMIK, "
                              "FIYAT) SELECT 600000 + I, CASE WHEN I % 2 = 0 THEN 'M' ELSE 'F' END, 1, 1 + I % %1, "
                              "%2, %3, 0, 1, 15 FROM N")
                   .arg(parts)
                   .arg(depo, tarih("I + 9")),
               rows - 2 * belge - transfer);
        tx.commit();
        // Every row must carry a date of the year, or the walks measure another ledger.
        Query bad(db, QStringLiteral("SELECT COUNT(*) FROM DEPOHRK WHERE NOT (TARIH >= :B AND TARIH < :E)"));
        bad.bind(QStringLiteral("B"), QDateTime(QDate(2026, 1, 1), QTime(0, 0)))
            .bind(QStringLiteral("E"), QDateTime(QDate(2027, 1, 1), QTime(0, 0)))
            .exec();
        // A failed query counts like a nonzero result: either aborts the process before any timing
        // starts.
        if (!bad.next() || bad.value(0).toInt() != 0)
            qFatal("stockcost bench: ledger rows without a 2026 date");
        // Refreshes the planner's statistics after the bulk fill, so the timed statements are
        // planned against the filled tables.
        db.exec(QStringLiteral("ANALYZE"));
        // Handles are cleared before Db::close(name) and the drop; capturing this is sound because
        // the CostDb object is never deleted.
        AtBenchEnd([this] {
            db = Db();
            ctx.Database1 = Db();
            Db::close(name);
            DropDatabase(profile);
        });
    }
};

CostDb& costDb()
{
    // Built by whichever benchmark runs first, before its timed loop; the pointer is never freed,
    // so only the AtBenchEnd callback ends the database.
    static CostDb* p = nullptr;
    if (!p)
        p = new CostDb; // ended by AtBenchEnd before Qt's SQL layer
    return *p;
}

// Yearly-average criteria over all of 2026, the span that holds every seeded ledger date.
MaliyetKriter yilTamami()
{
    MaliyetKriter k;
    k.yontem = MaliyetYontemi::Yillik;
    k.bas = QDate(2026, 1, 1);
    k.son = QDate(2026, 12, 31);
    return k;
}

void BM_YillikOrtalama_Layer(benchmark::State& state)
{
    CostDb& c = costDb();
    for (auto _ : state) {
        const QVector<MaliyetSatiri> rows = MaliyetAnalizi(c.db, c.ctx, yilTamami());
        benchmark::DoNotOptimize(rows.size());
    }
    state.counters["ledger"] = c.rows;
}
BENCHMARK(BM_YillikOrtalama_Layer)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The sources summed per part by the server and read, nothing else.
void BM_YillikOrtalama_EngineGroupBy(benchmark::State& state)
{
    CostDb& c = costDb();
    Engine e(c.db);
    // Four UNION ALL branches sum per part the purchase lines, the sale lines, the ledger's
    // in-year movements and the balance before :B. With this data the third branch keeps only the
    // 'M' and 'F' wastage rows, since 'A', 'S' and 'O' are outside its TIP list. The fourth branch
    // matches nothing, because every TARIH is in 2026.
    EngineQuery q(e, QStringLiteral(
                         "SELECT H.STOK_NO, SUM(H.GM), SUM(H.GT), SUM(H.CM), SUM(H.CT), SUM(H.DM), SUM(H.DGM), "
                         "SUM(H.DGT) FROM (SELECT LA.STOK_NO, LA.MIKTAR AS GM, LA.GER_TUT AS GT, 0.0 AS CM, 0.0 AS CT, "
                         "0.0 AS DM, 0.0 AS DGM, 0.0 AS DGT FROM ALIS A JOIN ALISAYR LA ON LA.ALIS_NO = A.ALIS_NO "
                         "WHERE A.TIP IN ('F','R','A','E') AND LA.SAT_TIP = 'P' AND A.FATARIH >= :B AND A.FATARIH < :E "
                         "UNION ALL SELECT LS.STOK_NO, 0.0, 0.0, LS.MIKTAR, LS.GER_TUT, 0.0, 0.0, 0.0 FROM SATIS S "
                         "JOIN SATISAYR LS ON LS.SATIS_NO = S.SATIS_NO WHERE S.TIP IN ('F','R','A','E') AND "
                         "LS.SAT_TIP = 'P' AND S.FATARIH >= :B AND S.FATARIH < :E "
                         "UNION ALL SELECT STOK_NO, GIRMIK, GIRMIK * FIYAT, CIKMIK, CIKMIK * FIYAT, 0.0, 0.0, 0.0 "
                         "FROM DEPOHRK WHERE ((TIP IN ('D','L','F','R','U','T','Z','M') AND DEPO_KODU <> :SRV) OR "
                         "(TIP = 'C' AND DEPO_KODU = :SRV)) AND TARIH >= :B AND TARIH < :E "
                         "UNION ALL SELECT STOK_NO, 0.0, 0.0, 0.0, 0.0, GIRMIK - CIKMIK, GIRMIK, GIRMIK * FIYAT "
                         "FROM DEPOHRK WHERE ((TIP IN ('A','S','D','L','F','R','U','T','Z','M') AND DEPO_KODU <> :SRV) "
                         "OR (TIP = 'C' AND DEPO_KODU = :SRV)) AND TARIH < :B) H GROUP BY H.STOK_NO"));
    // Binding is inside the timed loop, so the Query::toDbValue conversions count each run; :B and
    // :E give the half-open span from 2026-01-01 up to 2027-01-01.
    for (auto _ : state) {
        q.bindValue(QStringLiteral("B"), Query::toDbValue(QDateTime(QDate(2026, 1, 1), QTime(0, 0)), c.db.backend()));
        q.bindValue(QStringLiteral("E"), Query::toDbValue(QDateTime(QDate(2027, 1, 1), QTime(0, 0)), c.db.backend()));
        q.bindValue(QStringLiteral("SRV"), QStringLiteral("2"));
        q.exec();
        benchmark::DoNotOptimize(q.readAll());
    }
    state.counters["ledger"] = c.rows;
}
BENCHMARK(BM_YillikOrtalama_EngineGroupBy)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_Fifo_Layer(benchmark::State& state)
{
    CostDb& c = costDb();
    // Only the last run's written-row count survives, as the written counter.
    qint64 yazilan = 0;
    for (auto _ : state)
        yazilan = FifoCalistir(c.db, c.ctx, 2026, {}, {}).satirlar;
    state.counters["ledger"] = c.rows;
    state.counters["written"] = double(yazilan);
}
BENCHMARK(BM_Fifo_Layer)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// One ordered scan of the rows the walk reads, then the walk's results
// (taken from a run of the layer beforehand) written by prepared statements
// in one transaction.
void BM_Fifo_EngineScanAndWrite(benchmark::State& state)
{
    CostDb& c = costDb();
    // One untimed FIFO run fills FIFOLIFO and the STKAYMAL rows with YIL 2026 and AY 200; these
    // are then copied as the fixed rows each iteration writes.
    FifoCalistir(c.db, c.ctx, 2026, {}, {});
    QVector<QVariantList> fifo, set;
    {
        // The braces end both Qt queries before the engine client is created.
        Query q(c.db, QStringLiteral("SELECT STOK_NO, DEPO_KODU, TARIH, TIP, REF, KTARIH, KTIP, KREF, GIRMIK, GIRTUT, "
                                     "GIRTUT_USD, MALIYET, MALIYET_USD, CIKMIK, CIKTUT, CIKTUT_USD FROM FIFOLIFO"));
        q.exec();
        while (q.next()) {
            QVariantList v;
            // FIFOLIFO values go through Query::toDbValue so they bind in the backend's form; the
            // STKAYMAL values below are kept as read.
            for (int i = 0; i < 16; ++i)
                v << Query::toDbValue(q.value(i), c.db.backend());
            fifo << v;
        }
        Query s(c.db, QStringLiteral("SELECT STOK_NO, DEPO_KODU, DB_MIK, DB_TUT, GIR_MIK, GIR_TUT, CIK_MIK, CIK_TUT, "
                                     "SAT_MAL, MIKTAR, MALIYET FROM STKAYMAL WHERE YIL = 2026 AND AY = 200"));
        s.exec();
        while (s.next()) {
            QVariantList v;
            for (int i = 0; i < 11; ++i)
                v << s.value(i);
            set << v;
        }
    }
    // Writes go to a temporary table with FIFOLIFO's columns and no rows (WHERE 1 = 0), leaving
    // FIFOLIFO as the untimed run left it; IF NOT EXISTS lets a second call of this benchmark
    // reuse the table.
    c.db.exec(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS FIFOLIFO_REF AS SELECT * FROM FIFOLIFO WHERE 1 = 0"));
    Engine e(c.db);
    // Reads incoming rows except TIP 'G' and outgoing rows except TIP 'I', ordered by part, date
    // and then the ordering text HareketSirasi returns for this connection.
    EngineQuery scan(e, QStringLiteral("SELECT STOK_NO, DEPO_KODU, TARIH, TIP, SATISNO, GIRMIK, CIKMIK, FIYAT, FYT_USD "
                                       "FROM DEPOHRK WHERE (GIRMIK > 0 AND TIP <> 'G') OR (CIKMIK > 0 AND TIP <> 'I') "
                                       "ORDER BY STOK_NO, TARIH, ") +
                               HareketSirasi(c.db));
    EngineQuery bosalt(e, QStringLiteral("DELETE FROM FIFOLIFO_REF"));
    EngineQuery sil(e, QStringLiteral("DELETE FROM STKAYMAL WHERE YIL = 2026 AND AY = 200"));
    EngineQuery ekle(e, QStringLiteral("INSERT INTO FIFOLIFO_REF (STOK_NO, DEPO_KODU, TARIH, TIP, REF, KTARIH, KTIP, "
                                       "KREF, GIRMIK, GIRTUT, GIRTUT_USD, MALIYET, MALIYET_USD, CIKMIK, CIKTUT, "
                                       "CIKTUT_USD) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    EngineQuery setEkle(e, QStringLiteral("INSERT INTO STKAYMAL (YIL, AY, STOK_NO, DEPO_KODU, DB_MIK, DB_TUT, GIR_MIK, "
                                          "GIR_TUT, CIK_MIK, CIK_TUT, SAT_MAL, MIKTAR, MALIYET) VALUES (2026, 200, ?, "
                                          "?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // Each iteration is one engine transaction. The scanned rows are only read; the written values
    // are the fixed copies. Deleting the STKAYMAL set before reinserting it stops those rows from
    // piling up across iterations.
    for (auto _ : state) {
        Engine::Tx tx(e);
        scan.exec();
        benchmark::DoNotOptimize(scan.readAll());
        bosalt.exec();
        sil.exec();
        // Values bind positionally in column order: 16 per FIFOLIFO row and 11 per set row, with
        // YIL and AY written into the statement.
        for (const QVariantList& v : fifo) {
            for (const QVariant& x : v)
                ekle.addBindValue(x);
            ekle.exec();
        }
        for (const QVariantList& v : set) {
            for (const QVariant& x : v)
                setEkle.addBindValue(x);
            setEkle.exec();
        }
        tx.commit();
    }
    state.counters["ledger"] = c.rows;
    // The written counter counts only the FIFOLIFO rows; the STKAYMAL rows are written too but not
    // counted.
    state.counters["written"] = double(fifo.size());
}
BENCHMARK(BM_Fifo_EngineScanAndWrite)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
