// What the user does: the service manager runs the month's technician
// efficiency report.
//
// The monthly technician efficiency over TORNALY_BENCH_PDKS_BLOCKS (100,000)
// booked time blocks of 40 technicians in one month, on 20,000 work orders
// with two labour lines each (one of them shared with an assistant).
// Measured:
// - the efficiency as a run makes it: the statement built, booked, sold,
//   assistant and PDI time summed by the server, the shift hours and the
//   ratios per technician;
// - the same aggregate statement through the engine's own client (sqlite3,
//   libpq), prepared once, every row read.
#include "BenchSize.h"
#include "BenchSupport.h"
#include "EngineRef.h"
#include "db/Schema.h"
#include "reports/ReportsSchema.h"
#include "reports/workshop/PdksRaporlari.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace tornaly;
using namespace tornaly::reports;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

int blocks() { return BenchSize("TORNALY_BENCH_PDKS_BLOCKS", 100000); }

PdksVerimKriter Mart()
{
    PdksVerimKriter k;
    k.bas = QDate(2026, 3, 1);
    k.son = QDate(2026, 3, 31);
    return k;
}

struct PdksDb {
    QTemporaryDir dir;
    ConnectionProfile profile;
    QString name = S("pdksverim_bench");
    Db db;
    int rows = 0;
    PdksDb()
    {
        reports::RegisterSchema();
        profile = BenchProfile(dir.path(), S("pdksverim"));
        CreateDatabase(profile, DatabaseKind::Company);
        db = Db::open(profile, name);
        rows = blocks();
        Transaction tx(db);
        const QString n = S("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < :ROWS) ");
        const auto fill = [&](const QString& sql, int count) {
            Query q(db, n + sql);
            q.bind(S("ROWS"), count);
            if (sql.contains(S(":T")))
                q.bind(S("T"), QDateTime(QDate(2026, 3, 1), QTime(8, 0)));
            q.exec();
        };
        const QString tarih = db.backend() == Backend::PostgreSQL
                                  ? S("CAST(:T AS TIMESTAMP) + (I % 31) * INTERVAL '1 day'")
                                  : S("DATETIME(:T, '+' || (I % 31) || ' days')");
        fill(S("INSERT INTO ISCIUSTA (ISCI_KOD, ISCI_ADI, BOLUMU) SELECT 'T' || CAST(I AS VARCHAR(5)), "
               "'Teknisyen ' || CAST(I AS VARCHAR(5)), SUBSTR('MEKBYN', 1 + I % 6, 1) FROM N"),
             40);
        fill(S("INSERT INTO PEROKUM (TARIH, PER_KOD, IENO, IS_TIP, TIPKOD, FIILISURE) SELECT %1, "
               "'T' || CAST(1 + I % 40 AS VARCHAR(5)), 'W' || CAST(I % 20000 AS VARCHAR(6)), "
               "CASE WHEN I % 10 < 7 THEN 'I' WHEN I % 10 = 7 THEN 'W1' WHEN I % 10 = 8 THEN '003' ELSE 'WW2' END, "
               "'I', 20 + I % 80 FROM N")
                 .arg(tarih),
             rows);
        fill(S("INSERT INTO ISCILIK (ISEMRI_NO, FYILI, SIRANO, ARIZA_KODU, SURE, QTY, ONARAN_KISI, S, YARD_PER) "
               "SELECT 'W' || CAST(I AS VARCHAR(6)), 2026, 1, 'L', 100, 1, 'T' || CAST(1 + I % 40 AS VARCHAR(5)), "
               "NULL, NULL FROM N"),
             20000);
        fill(S("INSERT INTO ISCILIK (ISEMRI_NO, FYILI, SIRANO, ARIZA_KODU, SURE, QTY, ONARAN_KISI, S, YARD_PER) "
               "SELECT 'W' || CAST(I AS VARCHAR(6)), 2026, 2, 'L', 50, 2, 'T' || CAST(1 + I % 40 AS VARCHAR(5)), "
               "'E', 'T' || CAST(1 + (I + 1) % 40 AS VARCHAR(5)) FROM N"),
             20000);
        tx.commit();
        db.exec(S("ANALYZE"));
    }
    ~PdksDb()
    {
        db = Db();
        Db::close(name);
        DropDatabase(profile);
    }
};

PdksDb& pdksDb()
{
    static std::unique_ptr<PdksDb> p;
    if (!p) {
        p = std::make_unique<PdksDb>();
        AtBenchEnd([] { p.reset(); });
    }
    return *p;
}

void BM_PdksVerim_Ay(benchmark::State& state)
{
    PdksDb& s = pdksDb();
    int n = 0;
    for (auto _ : state) {
        const QList<PdksVerimSatiri> r = PdksVerim(s.db, Mart());
        n = int(r.size());
        benchmark::DoNotOptimize(PdksVerimToplami(r).etkinlik);
    }
    state.counters["technicians"] = n;
    state.counters["blocks"] = s.rows;
}

void BM_PdksVerim_CiplakToplam_Engine(benchmark::State& state)
{
    PdksDb& s = pdksDb();
    Engine e(s.db);
    QVariantMap binds;
    EngineQuery q(e, PdksVerimSql(Mart(), &binds));
    int n = 0;
    for (auto _ : state) {
        q.bindAll(binds);
        q.exec();
        n = q.readAll();
    }
    state.counters["rows"] = n;
}

} // namespace

BENCHMARK(BM_PdksVerim_Ay)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PdksVerim_CiplakToplam_Engine)->Unit(benchmark::kMillisecond)->UseRealTime();
