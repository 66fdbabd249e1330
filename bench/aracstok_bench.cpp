// What the user does: the sales manager asks for the vehicle stock on a given
// day (the vehicles on hand, counted and valued).
//
// The vehicle stock on a day over TORNALY_BENCH_ARAC_ROWS (100,000) portfolio
// vehicles, each with its purchase invoice, bought over three years and two
// in three of them sold. Measured:
// - the stock totals as a run makes them: the criteria read, the statement
//   built and its count and sums read through the layer;
// - the bare aggregate of the same rows through the engine's own client
//   (sqlite3, libpq), prepared once.
#include "BenchSize.h"
#include "BenchSupport.h"
#include "EngineRef.h"
#include "db/Schema.h"
#include "reports/ReportsSchema.h"
#include "reports/workshop/AracRaporlari.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace tornaly;
using namespace tornaly::reports;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

int vehicles() { return BenchSize("TORNALY_BENCH_ARAC_ROWS", 100000); }

const QDate kGun(2025, 6, 15);

struct StokDb {
    QTemporaryDir dir;
    ConnectionProfile profile;
    QString name = S("aracstok_bench");
    Db db;
    int rows = 0;
    StokDb()
    {
        reports::RegisterSchema();
        profile = BenchProfile(dir.path(), S("aracstok"));
        CreateDatabase(profile, DatabaseKind::Company);
        db = Db::open(profile, name);
        rows = vehicles();
        Transaction tx(db);
        const QString n = S("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < :ROWS) ");
        const auto fill = [&](const QString& sql) {
            Query q(db, n + sql);
            q.bind(S("ROWS"), rows);
            q.bind(S("T"), QDateTime(QDate(2024, 1, 1), QTime(9, 0)));
            q.exec();
        };
        db.exec(S("INSERT INTO MODEL (ARC_MODEL_KODU, ARC_MODEL_ADI, MARKA, MODEL, OZEL1, SATIS_FIYAT_DOVIZ) VALUES "
                  "('M0', 'Sedan', 'VRN', 'SEDAN', 'ZZ', 100), ('M1', 'Van', 'VRN', 'VAN', 'ZZ', 200),"
                  " ('M2', 'Hatch', 'VRN', 'HB', 'ZZ', 300)"));
        // Bought one every ~15 minutes from 2024; sold 1 to 90 days later.
        const QString alis = db.backend() == Backend::PostgreSQL
                                 ? S("CAST(:T AS TIMESTAMP) + (I * 947) * INTERVAL '1 second'")
                                 : S("DATETIME(:T, '+' || (I * 947) || ' seconds')");
        const QString satis = db.backend() == Backend::PostgreSQL
                                  ? S("CAST(:T AS TIMESTAMP) + (I * 947 + 86400 * (1 + I % 90)) * INTERVAL '1 second'")
                                  : S("DATETIME(:T, '+' || (I * 947 + 86400 * (1 + I % 90)) || ' seconds')");
        fill(S("INSERT INTO ARCPRTFY (SASE_NO, MOTOR_NO, MODEL_KOD, RENK_KOD, ALIS_NO, ALIS_TRH, SATIS_NO, SATIS_TRH) "
               "SELECT 'VIN' || CAST(I AS VARCHAR(10)), 'MTR' || CAST(I AS VARCHAR(10)), 'M' || CAST(I % 3 AS VARCHAR(2)), "
               "'R' || CAST(I % 5 AS VARCHAR(2)), I, %1, CASE WHEN I % 3 <> 0 THEN I END, "
               "CASE WHEN I % 3 <> 0 THEN %2 END FROM N")
                 .arg(alis, satis));
        fill(S("INSERT INTO AALIS (ALIS_NO, TIP, CARIKOD, FATARIH, FATIRSNO, SASE_NO, NETTUT, KDVTUT, IND_KUR) "
               "SELECT I, 'A', 'D1', :T, 'F' || CAST(I AS VARCHAR(10)), 'VIN' || CAST(I AS VARCHAR(10)), "
               "10000 + I % 997, 1800, 30 FROM N"));
        tx.commit();
        db.exec(S("ANALYZE"));
    }
    ~StokDb()
    {
        db = Db();
        Db::close(name);
        DropDatabase(profile);
    }
};

StokDb& stokDb()
{
    static std::unique_ptr<StokDb> p;
    if (!p) {
        p = std::make_unique<StokDb>();
        AtBenchEnd([] { p.reset(); });
    }
    return *p;
}

void BM_AracStok_Gunde(benchmark::State& state)
{
    StokDb& s = stokDb();
    qint64 adet = 0;
    for (auto _ : state) {
        TSorgu sorgu;
        sorgu.GeriDon = QLatin1Char('T');
        sorgu.SorguStrA = kGun.toString(S("dd.MM.yyyy"));
        AracStokKriter k;
        QString hata;
        AracStokKriterOku(sorgu, &k, &hata);
        const AracStokToplam t = AracStokToplami(s.db, k);
        adet = t.adet;
        benchmark::DoNotOptimize(t.gerTut);
    }
    state.counters["stock"] = double(adet);
    state.counters["vehicles"] = s.rows;
}

void BM_AracStok_CiplakToplam_Engine(benchmark::State& state)
{
    StokDb& s = stokDb();
    Engine e(s.db);
    EngineQuery q(e, S("SELECT COUNT(*), SUM(A.NETTUT-A.KDVTUT), SUM(M.SATIS_FIYAT_DOVIZ) FROM ARCPRTFY P"
                       " LEFT JOIN MODEL M ON M.ARC_MODEL_KODU=P.MODEL_KOD LEFT JOIN AALIS A ON A.ALIS_NO=P.ALIS_NO"
                       " WHERE P.ALIS_TRH<:A AND (P.SATIS_TRH>=:B OR P.SATIS_TRH IS NULL)"));
    qint64 adet = 0;
    for (auto _ : state) {
        q.bindValue(S("A"), kGun.addDays(1).startOfDay());
        q.bindValue(S("B"), kGun.addDays(1).startOfDay());
        q.exec();
        q.next();
        adet = q.value(0).toLongLong();
        benchmark::DoNotOptimize(q.value(1));
    }
    state.counters["stock"] = double(adet);
}

} // namespace

BENCHMARK(BM_AracStok_Gunde)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AracStok_CiplakToplam_Engine)->Unit(benchmark::kMillisecond)->UseRealTime();
