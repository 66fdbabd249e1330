// What the user does: the service manager runs the service summary by warranty
// type.
//
// The service summary's cross-tabs by warranty type over
// TORNALY_BENCH_SERVIS_ORDERS (10,000) closed work orders with ten lines each
// (six parts, four labour; 100,000 lines). Measured:
// - the three cross-tabs as a run makes them: the grouped rows read once per
//   statement, then rows, columns, sub-totals and totals laid out;
// - the bare GROUP BY statements through the engine's own client (sqlite3,
//   libpq), every row read.
#include "BenchSize.h"
#include "BenchSupport.h"
#include "EngineRef.h"
#include "db/Schema.h"
#include "reports/ReportsSchema.h"
#include "reports/workshop/ServisIcmal.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace tornaly;
using namespace tornaly::reports;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// The work-order count comes through BenchSize from the environment variable, with 10,000 as the
// fallback. Both benchmarks and the "lines" counter scale from it.
int orders() { return BenchSize("TORNALY_BENCH_SERVIS_ORDERS", 10000); }

// IcmalDb builds one throwaway company database and fills it with the same data on every run. The
// sqlite file, if any, lives under dir. rows is the number of work orders, and every table below
// is sized from it.
struct IcmalDb {
    QTemporaryDir dir;
    ConnectionProfile profile;
    QString name = S("servisicmal_bench");
    Db db;
    int rows = 0;
    IcmalDb()
    {
        reports::RegisterSchema();
        profile = BenchProfile(dir.path(), S("servisicmal"));
        CreateDatabase(profile, DatabaseKind::Company);
        db = Db::open(profile, name);
        rows = orders();
        Transaction tx(db);
        // This prefix goes on every fill statement. N counts 1..ROWS, so it gives one row per work
        // order. K counts 1..6, so N CROSS JOIN K gives six lines per order.
        const QString n = S("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < :ROWS), "
                            "K(J) AS (SELECT 1 UNION ALL SELECT J + 1 FROM K WHERE J < 6) ");
        // The work-order number is 'S' plus the last six digits of 1000000 + I. For example, I =
        // 42 gives 1000042, then '000042', then 'S000042'. Every insert uses the same expression,
        // so lines join back to their order.
        const QString no = S("'S' || SUBSTR(CAST(1000000 + I AS VARCHAR(10)), 2)");
        // ROWS is always bound. T is bound only when the statement text mentions :T.
        const auto fill = [&](const QString& sql) {
            Query q(db, n + sql);
            q.bind(S("ROWS"), rows);
            if (sql.contains(S(":T")))
                q.bind(S("T"), QDateTime(QDate(2026, 6, 1), QTime(9, 0)));
            q.exec();
        };
        // Builds 500 labour codes, with KBMY cycling through six letters by I % 6.
        fill(S("INSERT INTO FRT (MODEL_KODU, FRT_KODU, FRT_ADI, KBMY) SELECT 'ZZ', 'L' || CAST(I AS VARCHAR(10)), 'İşçilik', "
               "SUBSTR('BDHKMX', 1 + I % 6, 1) FROM N WHERE I <= 500"));
        // Builds 3,000 parts, with PAY cycling through five letters by I % 5.
        fill(S("INSERT INTO STOK (STOK_NO, STOK_KOD_NO, STOK_ADI_TR, PAY) SELECT I, 'P' || CAST(I AS VARCHAR(10)), 'Parça', "
               "SUBSTR('PSYAZ', 1 + I % 5, 1) FROM N WHERE I <= 3000"));
        // Closed over June, a few a day.
        fill(S("INSERT INTO ISEMRI (IS_EMRI_NO, FYILI, IE_TIP, CARI_KOD, SASI_NO, ARAC_GIRIS_TRH, TAHMINI_TES_TRH, KAPANDI, "
               "YABANCI_ARAC) SELECT %1, 2026, 'A', 'C1', 'VRN' || CAST(I AS VARCHAR(10)), :T, :T, 'E', 'H' FROM N")
                 .arg(no));
        // Spreads the closing dates across June. For 'S000042', SUBSTR(IS_EMRI_NO, 5, 3) is '042',
        // and 42 % 29 = 13, so the date becomes June 14. Offsets run from 0 to 28, so every date
        // stays within haziran(). addDaysExpr lets the dialect write the date arithmetic for each
        // backend.
        db.exec(S("UPDATE ISEMRI SET TAHMINI_TES_TRH = ") +
                db.dialect().addDaysExpr(S("TAHMINI_TES_TRH"), S("CAST(SUBSTR(IS_EMRI_NO, 5, 3) AS INTEGER) % 29")));
        // Six part lines per order. The code 1 + (I*7+J) % 3000 always falls within the 3,000 STOK
        // rows. The warranty type changes per line, by (I+J) % 4.
        fill(S("INSERT INTO ISEAYRIN (ISEMRI_NO, FYILI, SIRANO, STOK_KOD_NO, STOK_MIKTAR, VERILEN_MIKTAR, STOK_FIYATI, "
               "GARANTI_TIPI) SELECT %1, 2026, J, 'P' || CAST(1 + (I * 7 + J) % 3000 AS VARCHAR(10)), 1 + J % 3, 1 + J % 3, "
               "100, SUBSTR('GSMK', 1 + (I + J) % 4, 1) FROM N CROSS JOIN K")
                 .arg(no));
        // J <= 4 gives four labour lines per order. Unlike the parts, the warranty type here
        // depends only on the order, through I % 4.
        fill(S("INSERT INTO ISCILIK (ISEMRI_NO, FYILI, SIRANO, ARIZA_KODU, SURE, QTY, ISCILIK_B_FIYATI, GARANTI_TIPI) "
               "SELECT %1, 2026, J, 'L' || CAST(1 + (I + J) % 520 AS VARCHAR(10)), 1.5, 1, 80, SUBSTR('GSMK', 1 + I % 4, 1) "
               "FROM N CROSS JOIN K WHERE J <= 4")
                 .arg(no));
        tx.commit();
        // ANALYZE runs after the commit so the planner's statistics reflect the loaded rows.
        db.exec(S("ANALYZE"));
    }
    ~IcmalDb()
    {
        // The handle is released before Db::close(name), so the named connection is no longer held
        // when it closes. The database is dropped last.
        db = Db();
        Db::close(name);
        DropDatabase(profile);
    }
};

// The database is built on first use and shared by both benchmarks. AtBenchEnd resets the pointer,
// which runs the destructor and drops the database at the end of the run.
IcmalDb& icmalDb()
{
    static std::unique_ptr<IcmalDb> p;
    if (!p) {
        p = std::make_unique<IcmalDb>();
        AtBenchEnd([] { p.reset(); });
    }
    return *p;
}

// Covers June 1 to 30, which includes every closing date set by the UPDATE above.
ServisIcmalKapsam haziran() { return TarihKapsami(QDate(2026, 6, 1), QDate(2026, 6, 30)); }

void BM_ServisIcmal_CaprazTablolar(benchmark::State& state)
{
    IcmalDb& s = icmalDb();
    const ServisIcmalKapsam k = haziran();
    double toplam = 0;
    for (auto _ : state) {
        // Each iteration rebuilds all the cross-tabs from the database. Only the value in each
        // table's last row and last column is summed.
        const QList<report::CrossTab> t = GarantiCaprazTablolari(s.db, k);
        toplam = 0;
        for (const report::CrossTab& c : t)
            toplam += c.value(int(c.rows().size()) - 1, int(c.cols().size()) - 1);
        benchmark::DoNotOptimize(toplam);
    }
    // The total is reported so runs on different backends can be checked against each other.
    state.counters["total"] = toplam;
    state.counters["lines"] = s.rows * 10;
}

void BM_ServisIcmal_CiplakGroupBy_Engine(benchmark::State& state)
{
    IcmalDb& s = icmalDb();
    const ServisIcmalKapsam k = haziran();
    Engine e(s.db);
    // Both statements are prepared once, outside the loop. Only binding, executing and reading are
    // timed.
    EngineQuery isc(e, IscilikDagilimSql(s.db, k));
    EngineQuery par(e, ParcaDagilimSql(s.db, k));
    int n = 0;
    for (auto _ : state) {
        // The range's bind values are applied again before each execution.
        isc.bindAll(k.kosul.binds());
        isc.exec();
        n = isc.readAll();
        par.bindAll(k.kosul.binds());
        par.exec();
        n += par.readAll();
        benchmark::DoNotOptimize(n);
    }
    state.counters["rows"] = n;
}

} // namespace

BENCHMARK(BM_ServisIcmal_CaprazTablolar)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ServisIcmal_CiplakGroupBy_Engine)->Unit(benchmark::kMillisecond)->UseRealTime();
