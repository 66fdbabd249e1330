// What the user does: the parts clerk opens the stock price grid and types a
// part number to jump to it; the parts manager imports a price file of cards.
//
// The stock price grid over 100,000 cards (its first page, and positioning
// on a typed code) against the bare indexed query through the engine's own
// client, and the card import of a 20,000-row dBase file (staging and
// adding every card) against its rows written by plain prepared statements
// in one transaction through the engine's client.
#include "BenchSupport.h"
#include "EngineRef.h"
#include "db/Database.h"
#include "db/Schema.h"
#include "stock/StockSchema.h"
#include "stock/import/FytXfer.h"
#include "stock/prices/FytList.h"

#include <QTemporaryDir>
#include <QUuid>
#include <benchmark/benchmark.h>
#include <memory>
#include <shapefil.h>

using namespace tornaly;
using namespace tornaly::stock;

namespace {

// Picks the backend from the environment. When TORNALY_TEST_BACKEND is "postgres", it builds a
// PostgreSQL profile whose database name is "bench_", then the tag, then the first ten characters
// of a fresh UUID, so each run gets its own database. Otherwise it uses an SQLite file named after
// the tag inside the given directory.
ConnectionProfile benchProfile(const QString& dir, const QString& tag)
{
    if (qEnvironmentVariable("TORNALY_TEST_BACKEND") == QLatin1String("postgres")) {
        const QString name = QStringLiteral("bench_") + tag + QUuid::createUuid().toString(QUuid::Id128).left(10);
        return ConnectionProfile::postgres(qEnvironmentVariable("TORNALY_TEST_PGHOST"),
                                           qEnvironmentVariableIntValue("TORNALY_TEST_PGPORT"), name,
                                           qEnvironmentVariable("TORNALY_TEST_PGUSER"));
    }
    return ConnectionProfile::sqlite(dir + QStringLiteral("/") + tag + QStringLiteral(".sqlite"));
}

// Owns a throwaway company database for one benchmark. `dir` is declared before `profile`, so the
// directory exists before benchProfile reads its path.
struct BenchDb {
    QTemporaryDir dir;
    ConnectionProfile profile;
    QString name;
    Db db;
    BenchDb(const QString& tag, int parts) : name(QStringLiteral("central_bench_") + tag)
    {
        stock::RegisterSchema();
        profile = benchProfile(dir.path(), tag);
        CreateDatabase(profile, DatabaseKind::Company);
        db = Db::open(profile, name);
        // With zero parts the database is left empty; the import benchmarks use that so each run
        // starts from no cards.
        if (parts > 0) {
            Transaction tx(db);
            Query q(db, QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < :ROWS) "
                                       "INSERT INTO STOK (STOK_NO, STOK_KOD_NO, STOK_ADI_TR, SAT_FYT_TL, KAR_ORAN) "
                                       "SELECT I, 'P' || CAST(100000 + I AS VARCHAR(10)), 'Parça', 10 + I % 500, 20 FROM N"));
            q.bind(QStringLiteral("ROWS"), parts).exec();
            tx.commit();
            // Statistics are gathered after the seed and before any timing. On PostgreSQL this
            // covers only STOK.
            db.exec(db.backend() == Backend::PostgreSQL ? QStringLiteral("ANALYZE STOK") : QStringLiteral("ANALYZE"));
        }
    }
    // The handle is released first, then the named connection is closed and the database dropped,
    // before the temporary directory goes.
    ~BenchDb()
    {
        db = Db();
        Db::close(name);
        DropDatabase(profile);
    }
};

// Built on first use and shared by all four price-grid benchmarks, so the 100,000-card seed runs
// once.
BenchDb& gridDb()
{
    static std::unique_ptr<BenchDb> p;
    if (!p)
        p = std::make_unique<BenchDb>(QStringLiteral("grid"), 100000);
    return *p;
}

void gridPage(benchmark::State& state, const QString& aranan)
{
    BenchDb& b = gridDb();
    for (auto _ : state) {
        // The model is rebuilt every iteration, so the timing covers building the filter's query
        // text, setting order key and page size, and opening the first 64-row page.
        FytListModeli m(b.db, true);
        FytListeSuzgeci s;
        s.aranan = aranan;
        const SqlText t = FytListeSorgusu(s);
        m.kaynak()->setStatement(b.db, t.text(), t.binds);
        m.kaynak()->setOrderKeys({QStringLiteral("STOK_KOD_NO")});
        m.kaynak()->setPageSize(64);
        m.kaynak()->open();
        benchmark::DoNotOptimize(m.rowCount());
    }
}

// One prepared query is reused and only rebound each iteration. An empty key matches every code
// and gives the first 64. "P17" sorts before "P170000" as a prefix, so the page starts at that
// code (I = 70000).
void gridEngine(benchmark::State& state, const QString& aranan)
{
    BenchDb& b = gridDb();
    Engine e(b.db);
    EngineQuery q(e, QStringLiteral("SELECT STOK_NO, STOK_KOD_NO, STOK_ADI_TR, ALIS_FYT_TL, ALIS_FYT_USD, SAT_FYT_TL, "
                                    "SAT_FYT_USD, FYT_KUR, ALIS_FYT_DOVIZ, SAT_FYT_DOVIZ, ISKGRUP, KAR_ORAN, MERKEZ FROM STOK "
                                    "WHERE STOK_KOD_NO >= :K ORDER BY STOK_KOD_NO LIMIT 64"));
    for (auto _ : state) {
        q.bindValue(QStringLiteral(":K"), aranan);
        q.exec();
        benchmark::DoNotOptimize(q.readAll());
    }
}

void BM_PriceGrid_FirstPage(benchmark::State& state) { gridPage(state, {}); }
void BM_PriceGrid_FirstPage_Engine(benchmark::State& state) { gridEngine(state, QString()); }
void BM_PriceGrid_Position(benchmark::State& state) { gridPage(state, QStringLiteral("P17")); }
void BM_PriceGrid_Position_Engine(benchmark::State& state) { gridEngine(state, QStringLiteral("P17")); }
BENCHMARK(BM_PriceGrid_FirstPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PriceGrid_FirstPage_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PriceGrid_Position)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PriceGrid_Position_Engine)->Unit(benchmark::kMillisecond);

// Row count of the generated dBase file; also reported in the "rows" counter.
constexpr int ImportRows = 20000;

// Rewrites the dBase file on each call with shapelib: 20,000 rows coded D0..D19999, one fixed
// name, and prices 10 + r % 100, so 10..109 with two decimals.
QString dbfDosyasi(const QString& dir)
{
    const QString yol = dir + QStringLiteral("/import.dbf");
    DBFHandle h = DBFCreate(QFile::encodeName(yol).constData());
    DBFAddField(h, "STOK_KOD", FTString, 25, 0);
    DBFAddField(h, "ADI", FTString, 45, 0);
    DBFAddField(h, "FIYAT", FTDouble, 12, 2);
    for (int r = 0; r < ImportRows; ++r) {
        DBFWriteStringAttribute(h, r, 0, QStringLiteral("D%1").arg(r).toLatin1().constData());
        DBFWriteStringAttribute(h, r, 1, "PARCA ADI");
        DBFWriteDoubleAttribute(h, r, 2, 10 + r % 100);
    }
    DBFClose(h);
    return yol;
}

void BM_Import20000_Dbf(benchmark::State& state)
{
    // Each call of this function gets its own empty database and file, apart from the shared grid
    // database.
    BenchDb b(QStringLiteral("import"), 0);
    const auto kaynak = KaynakTabloAc(dbfDosyasi(b.dir.path()));
    const QList<AlanEslesmesi> h{{QStringLiteral("STOK_KOD"), QStringLiteral("STOK_KOD_NO")},
                                 {QStringLiteral("ADI"), QStringLiteral("STOK_ADI_TR")},
                                 {QStringLiteral("FIYAT"), QStringLiteral("SAT_FYT_TL")}};
    for (auto _ : state) {
        // Staging the file is followed by the card update; both are timed together, as the import
        // performs them.
        DosyayiSorgula(b.db, AktarimTuru::Stok, *kaynak, h);
        KartlariGuncelle(b.db, AktarimTuru::Stok, h, true);
        state.PauseTiming();
        // STOK is emptied off the clock, so every iteration adds all 20,000 cards to an empty
        // table instead of updating cards it added before.
        b.db.exec(QStringLiteral("DELETE FROM STOK"));
        state.ResumeTiming();
    }
    state.counters["rows"] = ImportRows;
}

void BM_Import20000_Dbf_Engine(benchmark::State& state)
{
    BenchDb b(QStringLiteral("importref"), 0);
    const auto kaynak = KaynakTabloAc(dbfDosyasi(b.dir.path()));
    Engine e(b.db);
    EngineQuery ins(e, QStringLiteral("INSERT INTO STOK (STOK_NO, STOK_KOD_NO, STOK_ADI_TR, SAT_FYT_TL) "
                                      "VALUES (:N, :K, :A, :F)"));
    for (auto _ : state) {
        Engine::Tx tx(e);
        for (int r = 0; r < kaynak->satirSayisi(); ++r) {
            const QVector<QVariant> v = kaynak->satir(r);
            // Numbers restart at 1 each iteration; the DELETE after the commit leaves STOK empty,
            // as on the import side.
            ins.bindValue(QStringLiteral(":N"), double(r + 1));
            ins.bindValue(QStringLiteral(":K"), v[0]);
            ins.bindValue(QStringLiteral(":A"), v[1]);
            ins.bindValue(QStringLiteral(":F"), v[2]);
            ins.exec();
        }
        tx.commit();
        state.PauseTiming();
        b.db.exec(QStringLiteral("DELETE FROM STOK"));
        state.ResumeTiming();
    }
    state.counters["rows"] = ImportRows;
}
// A fixed three iterations, since each one writes 20,000 rows.
BENCHMARK(BM_Import20000_Dbf)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Import20000_Dbf_Engine)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
