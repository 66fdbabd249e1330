// What the user does: the reception looks a vehicle up in the picker by the
// last digits of its chassis number or part of its plate.
//
// The vehicle picker over 100,000 vehicles: a search by the last digits of a
// chassis number and by part of a plate, through the vehicle list's own
// statement and through a bare prepared statement with the same text, so the
// layer's share shows. On PostgreSQL the plan of each search is printed once.
#include "BenchSupport.h"
#include "workshop/WorkshopSchema.h"
#include "workshop/vehicles/Vehicles.h"
#include "EngineRef.h"
#include "db/Database.h"
#include "db/Schema.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace tornaly;
using namespace tornaly::workshop;

namespace {

constexpr int kVehicles = 100000;

// Owns the temporary directory, the connection profile and the open handle; one instance serves
// every benchmark in the process through vehicles().
struct VehicleDb {
    QTemporaryDir dir;
    ConnectionProfile profile;
    QString name = QStringLiteral("vehiclebench");
    Db db;
    VehicleDb()
    {
        workshop::RegisterSchema();
        // TORNALY_TEST_BACKEND set to postgres points the bench at the server named by the other
        // TORNALY_TEST_PG variables, under a database name ending in ten characters of a fresh
        // UUID so separate runs get separate databases; any other value gives a SQLite file in the
        // temporary directory.
        if (qEnvironmentVariable("TORNALY_TEST_BACKEND") == QLatin1String("postgres"))
            profile = ConnectionProfile::postgres(qEnvironmentVariable("TORNALY_TEST_PGHOST"),
                                                  qEnvironmentVariableIntValue("TORNALY_TEST_PGPORT"),
                                                  QStringLiteral("bench_vehicles_") + QUuid::createUuid().toString(QUuid::Id128).left(10),
                                                  qEnvironmentVariable("TORNALY_TEST_PGUSER"));
        else
            profile = ConnectionProfile::sqlite(dir.path() + QStringLiteral("/vehicles.sqlite"));
        CreateDatabase(profile, DatabaseKind::Company);
        db = Db::open(profile, name);
        // One model row carrying the code 'VRN16' that every vehicle row below uses.
        db.exec(QStringLiteral("INSERT INTO MODEL (ARC_MODEL_KODU, ARC_MODEL_ADI, MARKA, MODEL, OZEL1) "
                               "VALUES ('VRN16', 'VARNEK 1.6', 'VARNEK', 'SEDAN', 'VS1')"));
        // Chassis numbers "VNK1SED20" + 8 digits, plates "34" + three letters + number.
        Query q(db, QStringLiteral(
                        "INSERT INTO ARAC (SASE_NO, MOTOR_NO, PLAKA, ARC_MODEL_KODU, ARC_MODEL_TRH) "
                        "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < :ROWS) "
                        "SELECT 'VNK1SED20' || SUBSTR(CAST(100000000 + I * 7919 % 99999989 AS VARCHAR(12)), 2, 8), "
                        "'M' || CAST(I AS VARCHAR(10)), "
                        "CAST(10 + I % 71 AS VARCHAR(3)) || SUBSTR('ABCDEFGHJKLMNPRSTUVYZ', 1 + I % 21, 1) || "
                        "SUBSTR('ABCDEFGHJKLMNPRSTUVYZ', 1 + I / 21 % 21, 1) || CAST(100 + I % 9877 AS VARCHAR(5)), "
                        "'VRN16', 2024 FROM N"));
        // By precedence the chassis digits are (I * 7919 % 99999989) + 100000000, a nine-digit
        // number whose leading 1 SUBSTR drops: for I = 1 that is 100007919, giving
        // VNK1SED2000007919. The plate for I = 1 is 11, letters 2 and 1 of the table (B, A), then
        // 101: 11BA101.
        q.bind(QStringLiteral("ROWS"), kVehicles).exec();
        // Statistics are gathered after the fill so the planner, and the plans printed below, see
        // 100,000 rows; on PostgreSQL only ARAC is analysed.
        db.exec(db.backend() == Backend::PostgreSQL ? QStringLiteral("ANALYZE ARAC") : QStringLiteral("ANALYZE"));
    }
    ~VehicleDb()
    {
        // The handle is released before the named connection is closed, and both before the
        // database is dropped.
        db = Db();
        Db::close(name);
        DropDatabase(profile);
    }
};

// File-scope so the post routine below can reset it after deleting.
VehicleDb* g_db = nullptr;

VehicleDb& vehicles()
{
    if (!g_db) {
        g_db = new VehicleDb;
        // Dropped while the application object still lives.
        qAddPostRoutine([] {
            delete g_db;
            g_db = nullptr;
        });
    }
    return *g_db;
}

// Prints the plan of one search to stderr once per label per process, and only on PostgreSQL.
void printPlan(const Db& db, const AracListeSorgusu& s, const char* what)
{
    if (db.backend() != Backend::PostgreSQL)
        return;
    // Static, so repeated runs under the same label print nothing after the first.
    static QStringList shown;
    if (shown.contains(QString::fromLatin1(what)))
        return;
    shown << QString::fromLatin1(what);
    // EXPLAIN takes no parameters: the benchmark's own constant goes in as text.
    QString text = s.statement;
    QString value = s.binds.value(QStringLiteral("ARANAN")).toString();
    // Single quotes are doubled so the value stays one SQL string literal, e.g. O'K becomes
    // 'O''K'.
    value.replace(QLatin1Char('\''), QStringLiteral("''"));
    text.replace(QStringLiteral(":ARANAN"), QLatin1Char('\'') + value + QLatin1Char('\''));
    QSqlQuery q(db.sql());
    q.exec(QStringLiteral("EXPLAIN ") + text);
    std::fprintf(stderr, "-- plan: %s\n", what);
    while (q.next())
        std::fprintf(stderr, "   %s\n", qPrintable(q.value(0).toString()));
}

// Builds, binds and steps the layer's Query to the end in every iteration, so the layer's per-call
// setup is inside the measured time.
void runLayer(benchmark::State& state, AracAramaAlani alan, const QString& typed, const char* what)
{
    VehicleDb& v = vehicles();
    const AracListeSorgusu s = AracAramaSorgu(v.db, alan, typed);
    printPlan(v.db, s, what);
    qint64 rows = 0;
    for (auto _ : state) {
        Query q(v.db, s.statement);
        q.bindAll(s.binds).exec();
        while (q.next())
            ++rows;
    }
    // Rows are summed over all iterations and kAvgIterations divides by their number, so the
    // counter reads rows per search.
    state.counters["rows"] = benchmark::Counter(double(rows), benchmark::Counter::kAvgIterations);
}

// Prepares once outside the loop and only rebinds :ARANAN and executes inside it; forward-only
// lets Qt skip keeping rows already read.
void runBare(benchmark::State& state, AracAramaAlani alan, const QString& typed)
{
    VehicleDb& v = vehicles();
    const AracListeSorgusu s = AracAramaSorgu(v.db, alan, typed);
    QSqlQuery q(v.db.sql());
    q.setForwardOnly(true);
    q.prepare(s.statement);
    qint64 rows = 0;
    for (auto _ : state) {
        q.bindValue(QStringLiteral(":ARANAN"), s.binds.value(QStringLiteral("ARANAN")));
        q.exec();
        while (q.next())
            ++rows;
    }
    state.counters["rows"] = benchmark::Counter(double(rows), benchmark::Counter::kAvgIterations);
}

// The engine's own client: the same statement prepared once.
void runEngine(benchmark::State& state, AracAramaAlani alan, const QString& typed)
{
    VehicleDb& v = vehicles();
    const AracListeSorgusu s = AracAramaSorgu(v.db, alan, typed);
    Engine e(v.db);
    EngineQuery q(e, s.statement);
    qint64 rows = 0;
    for (auto _ : state) {
        q.bindAll(s.binds);
        q.exec();
        // readAll's return is added up as the row count, matching the other two runners' counters.
        rows += q.readAll();
    }
    state.counters["rows"] = benchmark::Counter(double(rows), benchmark::Counter::kAvgIterations);
}

// Each Layer, Bare and Engine run of a search gets the same typed text, so only the path through
// the code differs; the plate text carries a blank and lower case.
void BM_ChassisLastDigits_Engine(benchmark::State& s) { runEngine(s, AracAramaAlani::Sase, QStringLiteral("4567")); }
void BM_Plate_Engine(benchmark::State& s) { runEngine(s, AracAramaAlani::Plaka, QStringLiteral("34 ab")); }
void BM_ChassisLastDigits_Layer(benchmark::State& s) { runLayer(s, AracAramaAlani::Sase, QStringLiteral("4567"), "chassis"); }
void BM_ChassisLastDigits_Bare(benchmark::State& s) { runBare(s, AracAramaAlani::Sase, QStringLiteral("4567")); }
void BM_Plate_Layer(benchmark::State& s) { runLayer(s, AracAramaAlani::Plaka, QStringLiteral("34 ab"), "plate"); }
void BM_Plate_Bare(benchmark::State& s) { runBare(s, AracAramaAlani::Plaka, QStringLiteral("34 ab")); }

} // namespace

// Real time, since on PostgreSQL the work happens in the server process and would not show in this
// process's CPU time.
BENCHMARK(BM_ChassisLastDigits_Layer)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ChassisLastDigits_Bare)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Plate_Layer)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Plate_Bare)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ChassisLastDigits_Engine)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Plate_Engine)->Unit(benchmark::kMillisecond)->UseRealTime();
