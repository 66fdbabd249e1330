// What the user does: a user runs a report of their own (a statement they
// typed) from the user queries.
//
// A user-defined report's statement over 100,000 rows with a 1,000-row
// limit, run the guarded way (text check, reading connection, read-only
// transaction, reading role on PostgreSQL), beside the bare statement with
// LIMIT through the engine's own client on the same database.
#include "BenchSupport.h"
#include "EngineRef.h"
#include "db/Database.h"
#include "db/Schema.h"
#include "reports/ReportsSchema.h"
#include "reports/userdefined/KullaniciSorgu.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace tornaly;

namespace {

constexpr int kSatir = 100000;
constexpr int kSinir = 1000;
const QString kSorgu = QStringLiteral("SELECT NO, AD, TUTAR, TARIH FROM RBBENCH ORDER BY NO");

struct UserQueryDb {
    QTemporaryDir dir;
    ConnectionProfile profile;
    Db db;
    Db okuyucu;
    UserQueryDb()
    {
        reports::RegisterSchema();
        profile = BenchProfile(dir.path(), QStringLiteral("userquery"));
        CreateDatabase(profile, DatabaseKind::Company);
        db = Db::open(profile, QStringLiteral("userquerybench"));
        db.exec(QStringLiteral("CREATE TABLE RBBENCH (NO INTEGER NOT NULL PRIMARY KEY, AD VARCHAR(40), "
                               "TUTAR DOUBLE PRECISION, TARIH TIMESTAMP)"));
        db.exec(QStringLiteral("INSERT INTO RBBENCH (NO, AD, TUTAR, TARIH) "
                               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                               "SELECT i, 'Müşteri ' || i, i * 1.25, :T FROM n")
                    .arg(kSatir),
                {{QStringLiteral("T"), QDateTime(QDate(2026, 3, 1), QTime(10, 0))}});
        okuyucu = reports::SaltOkunurBaglanti(db, QStringLiteral("userquerybench-okur"));
    }
    ~UserQueryDb()
    {
        okuyucu = Db();
        db = Db();
        Db::close(QStringLiteral("userquerybench-okur"));
        Db::close(QStringLiteral("userquerybench"));
        DropDatabase(profile);
    }
};

UserQueryDb& data()
{
    static UserQueryDb* d = nullptr;
    if (!d) {
        d = new UserQueryDb;
        AtBenchEnd([] { delete d; });
    }
    return *d;
}

void BM_UserQuery_Guarded(benchmark::State& state)
{
    UserQueryDb& d = data();
    for (auto _ : state) {
        const reports::KullaniciSorguSonucu s = reports::KullaniciSorguCalistir(d.okuyucu, kSorgu, kSinir);
        if (s.satirlar.size() != kSinir || !s.kesildi)
            state.SkipWithError("wrong rows");
        benchmark::DoNotOptimize(&s.satirlar);
    }
}
BENCHMARK(BM_UserQuery_Guarded)->Unit(benchmark::kMillisecond);

void BM_UserQuery_EngineWithLimit(benchmark::State& state)
{
    UserQueryDb& d = data();
    Engine e(d.db);
    Engine::Query q(e, kSorgu + QStringLiteral(" LIMIT %1").arg(kSinir));
    for (auto _ : state) {
        q.exec();
        if (q.readAll() != kSinir)
            state.SkipWithError("wrong rows");
    }
}
BENCHMARK(BM_UserQuery_EngineWithLimit)->Unit(benchmark::kMillisecond);

} // namespace
