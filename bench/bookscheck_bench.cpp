// The books check over years of ledgers that agree: current-account rows
// over 5,000 accounts, stock movements over 5,000 parts with their kept
// quantities, and two-line balanced vouchers, at the ledger sizes of the
// growth benchmarks. The counter "bulgu" is what the check found (a few
// counters stand behind the filled numbers; nothing else).
#include "BenchSupport.h"

#include "accounting/check/DefterKontrol.h"
#include "context/SessionContext.h"
#include "db/Database.h"
#include "db/Schema.h"
#include "reports/ReportsSchema.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

using namespace tornaly;

namespace {

struct CheckDb {
    QTemporaryDir dir;
    ConnectionProfile profile;
    QString name;
    Db db;
    SessionContext ctx;

    explicit CheckDb(int rows) : name(QStringLiteral("bookscheck_bench_%1").arg(rows))
    {
        reports::RegisterSchema();
        profile = BenchProfile(dir.path(), name);
        CreateDatabase(profile, DatabaseKind::Company);
        db = Db::open(profile, name);
        ctx.Database1 = db;
        ctx.CalismaYili = QStringLiteral("2025");
        ctx.CalismaYiliNo = 2025;
        FillLedgers(db, rows);
        // The cards, chart codes, kept quantities and counter lines the
        // filled rows need to agree with each other.
        Transaction tx(db);
        FillFromSeries(db, 5000,
                       QStringLiteral("INSERT INTO CARI (CARI_KOD, FIRMA_ADI) SELECT 'G' || CAST(I - 1 AS VARCHAR(10)), "
                                      "'Eski cari' FROM N"));
        FillFromSeries(db, 5000,
                       QStringLiteral("INSERT INTO STOK (STOK_NO, STOK_KOD_NO) SELECT 90000000 + I - 1, "
                                      "'E' || CAST(I AS VARCHAR(10)) FROM N"));
        FillFromSeries(db, 500,
                       QStringLiteral("INSERT INTO HSPLAN (HKOD, HESAP_ADI, HSINIF, HGRUBU, KEBIR) SELECT "
                                      "'770.' || CAST(I - 1 AS VARCHAR(10)), 'Gider', 7, 77, 770 FROM N"));
        db.exec(QStringLiteral("INSERT INTO STOKMIK (STOK_NO, DEPO_KOD, MIKTAR) SELECT STOK_NO, DEPO_KODU, "
                               "SUM(GIRMIK - CIKMIK) FROM DEPOHRK GROUP BY STOK_NO, DEPO_KODU"));
        db.exec(QStringLiteral("INSERT INTO FISAYR (FISNO, FA_ID, SIRANO, HSPKODU, ACIKLAMA, BORC, ALACAK, DOVIZ_KOD, "
                               "TARIH, AY, HSINIF, HGRUBU, KEBIR, MUAVIN, YEVMIYE_NO, FISNUMARA, TUR) SELECT FISNO, "
                               "FA_ID + 100000000, 2, HSPKODU, ACIKLAMA, ALACAK, BORC, DOVIZ_KOD, TARIH, AY, HSINIF, "
                               "HGRUBU, KEBIR, MUAVIN, YEVMIYE_NO, FISNUMARA, TUR FROM FISAYR"));
        db.exec(QStringLiteral("UPDATE FIS SET BORC=10, ALACAK=10"));
        tx.commit();
        db.exec(QStringLiteral("ANALYZE"));
    }
    ~CheckDb()
    {
        db = Db();
        Db::close(name);
        DropDatabase(profile);
    }
};

CheckDb& checkDb(int rows)
{
    static std::map<int, std::unique_ptr<CheckDb>> dbs;
    auto& p = dbs[rows];
    if (!p) {
        p = std::make_unique<CheckDb>(rows);
        AtBenchEnd([] { dbs.clear(); });
    }
    return *p;
}

void BM_BooksCheck(benchmark::State& state)
{
    CheckDb& c = checkDb(int(state.range(0)));
    qsizetype bulgu = 0;
    for (auto _ : state) {
        const accounting::DefterKontrolSonucu r = accounting::DefterleriKontrolEt(c.ctx, c.db);
        bulgu = r.bulgular.size();
        benchmark::DoNotOptimize(bulgu);
    }
    state.counters["bulgu"] = double(bulgu);
}
BENCHMARK(BM_BooksCheck)->Apply(LedgerGrowth)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
