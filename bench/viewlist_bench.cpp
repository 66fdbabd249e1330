// What the user does: opens "Satış Faturaları Listesi" from the report menu
// over every sale of the company (counter documents and work-order invoices
// alike, 10,000 and 1,000,000 of them over ten years and 5,000 accounts) and
// waits for its first page: in the account order it opens in, and again for
// one year's sales; until the window's footer (the count and five sums over
// the whole list, read off the window's thread) shows its figures, until the
// first page shows with the footer's sums still being read, and the list
// alone. Each beside the engine's own client (sqlite3,
// libpq) running the same work with statements prepared outside the timed
// loop: the list's own branches each cut at a page and merged, the footer's
// sums; and, for the figure before the list read each branch apart, the list
// layer and the engine over the one combined view.
#include "BenchSupport.h"
#include "EngineRef.h"
#include "SalesListRef.h"
#include "context/SessionContext.h"
#include "db/Schema.h"
#include "report/ListePattern.h"
#include "reports/ReportsSchema.h"
#include "reports/invoicing/SatFat.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

using namespace tornaly;
using namespace tornaly::reports;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// A company whose sales are `rows` documents, half at the counter and half
// work-order invoices, numbered apart from one shared counter, their days
// spread over 2016 to 2025.
struct SalesDb {
    QTemporaryDir dir;
    ConnectionProfile profile;
    QString name;
    Db db;
    SessionContext ctx;
    explicit SalesDb(int rows)
    {
        reports::RegisterSchema();
        name = S("viewlist%1").arg(rows);
        profile = BenchProfile(dir.path(), name);
        CreateDatabase(profile, DatabaseKind::Company);
        db = Db::open(profile, name);
        ctx.Database1 = db;
        const bool pg = db.backend() == Backend::PostgreSQL;
        Transaction tx(db);
        const auto fill = [&](QString text) {
            if (!pg)
                text.replace(S("CAST(:T AS TIMESTAMP)"), S(":T"));
            Query q(db, S("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < :ROWS) ") + text);
            q.bind(S("ROWS"), rows).bind(S("T"), QDateTime(QDate(2016, 1, 1), QTime(10, 0))).exec();
        };
        fill(S("INSERT INTO CARI (CARI_KOD, FIRMA_ADI, CARI_GRP_KOD) SELECT 'C' || CAST(I - 1 AS VARCHAR(10)), "
             "'MÜŞTERİ ' || CAST(I - 1 AS VARCHAR(10)), 'K' FROM N WHERE I <= 5000"));
        const QString gun = pg ? S("CAST(:T AS TIMESTAMP) + (I % 3650) * INTERVAL '1 day'")
                               : S("DATETIME(:T, '+' || (I % 3650) || ' days')");
        fill(S("INSERT INTO SATIS (SATIS_NO, CARIKOD, TIP, FATIRSNO, FATARIH, VADETRH, BRUTTUT, INR_YUZD, "
                       "KDVTUT, NETTUT, DOVIZ_KODU, TL_KURDEGER) SELECT 2 * I, 'C' || CAST(I % 5000 AS VARCHAR(10)), "
                       "'F', 'A' || CAST(I AS VARCHAR(10)), %1, %1, 100 + I % 50, 5, 19, 114 + I % 50, 'TL', 1 "
                       "FROM N WHERE 2 * I <= :ROWS")
                 .arg(gun));
        fill(S("INSERT INTO SERFAT (SATIS_NO, FAT_NO, FAT_TUR, TURU, IS_EMRI_NO, CARI_KOD, TARIH, VADE_TRH, "
                       "BRUT_TUTAR, INDIRIM, TOPLAM_TUTAR, KDV_TUTARI, NET_TUTAR, EF_STATU, PER_KOD) SELECT 2 * I - 1, "
                       "'S' || CAST(I AS VARCHAR(12)), 'I', 'F', 'B' || CAST(I AS VARCHAR(10)), "
                       "'C' || CAST((I * 7) % 5000 AS VARCHAR(10)), %1, %1, 1000, 0, 1000, 200, 1200, 0, 'P01' "
                       "FROM N WHERE 2 * I - 1 <= :ROWS")
                 .arg(gun));
        tx.commit();
        db.exec(S("ANALYZE"));
    }
    ~SalesDb()
    {
        db = Db();
        Db::close(name);
        DropDatabase(profile);
    }
};

SalesDb& salesDb(int rows)
{
    static std::map<int, std::unique_ptr<SalesDb>> dbs;
    auto& p = dbs[rows];
    if (!p) {
        p = std::make_unique<SalesDb>(rows);
        AtBenchEnd([rows] { dbs.erase(rows); });
    }
    return *p;
}

TSorgu tamam(bool birYil)
{
    TSorgu s;
    s.GeriDon = QLatin1Char('T');
    s.SorguSecLInt = s.SorguSecLInt1 = s.SorguInt = -1;
    if (birYil) {
        s.SorguStrA = S("01.01.2025");
        s.SorguStrB = S("31.12.2025");
    }
    return s;
}

// The list's statement in its first order, with its values, as the window
// makes it on the company of `state`.
QPair<QString, QVariantMap> listeSql(const benchmark::State& state, bool birYil)
{
    return SalesListStatement(salesDb(int(state.range(0))).db, tamam(birYil));
}

// The window as the user opens it: made, opened, shown and painted, its
// footer's sums read off the window's thread once the grid has painted.
// With `ileToplamlar` the time runs until the footer shows them; without,
// until the first page is painted with the footer saying its sums are being
// read (the sums are waited for out of the time).
void pencere(benchmark::State& state, bool birYil, bool ileToplamlar)
{
    SalesDb& s = salesDb(int(state.range(0)));
    ReportMenuEnv env{&s.ctx, nullptr, nullptr};
    // One opening off the clock: the first opening of a process (its
    // statements prepared, the file's pages read) does not decide how many
    // openings a repetition times.
    {
        auto f = SatFatListesi(env, tamam(birYil));
        f->open();
        f->show();
        QApplication::processEvents();
        f->waitForFooter();
    }
    int n = 0;
    for (auto _ : state) {
        auto f = SatFatListesi(env, tamam(birYil));
        f->open();
        n = f->rowCount();
        f->show();
        QApplication::processEvents();
        if (ileToplamlar)
            f->waitForFooter();
        // Closed off the clock, as the plain windows are.
        state.PauseTiming();
        f->waitForFooter();
        f.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rows"] = n;
    state.counters["sales"] = double(state.range(0));
}

// The list layer's first page alone (no window, no footer), over
// `statement` ordered by the account and the invoice number.
void ilkSayfa(benchmark::State& state, const QString& statement, const QVariantMap& binds)
{
    SalesDb& s = salesDb(int(state.range(0)));
    {
        BoundQueryModel m; // off the clock, as the engine's side
        m.setStatement(s.db, statement, binds);
        m.setOrderKeys({S("SATIS_NO")});
        m.open();
    }
    int n = 0;
    for (auto _ : state) {
        BoundQueryModel m;
        m.setStatement(s.db, statement, binds);
        m.setOrderKeys({S("SATIS_NO")});
        m.open();
        n = m.rowCount();
    }
    state.counters["rows"] = n;
    state.counters["sales"] = double(state.range(0));
}

// The list's own statement: a branch per document table.
void BM_SalesList_FirstPage(benchmark::State& state)
{
    const auto [sql, b] = listeSql(state, false);
    ilkSayfa(state, sql, b);
}
// Before: the same columns and order over the one combined view.
QString tekGorunum(const QString& liste)
{
    QString sql = liste.left(liste.indexOf(S("\nUNION ALL\n")));
    sql.replace(S("FROM V_SATIS_BANKO SATIS"), S("FROM V_SATIS SATIS"));
    return sql + S(" ORDER BY SATIS.CARIKOD,SATIS.SATIS_NO");
}
void BM_SalesList_FirstPage_OneView(benchmark::State& state)
{
    const auto [sql, b] = listeSql(state, false);
    ilkSayfa(state, tekGorunum(sql), b);
}

void motor(benchmark::State& state, const QStringList& statements, const QVariantMap& binds)
{
    SalesDb& s = salesDb(int(state.range(0)));
    Engine e(s.db);
    std::vector<std::unique_ptr<EngineQuery>> qs;
    for (const QString& st : statements)
        qs.push_back(std::make_unique<EngineQuery>(e, st));
    for (auto& q : qs) { // off the clock, as the window's side
        q->bindAll(binds);
        q->exec();
        q->readAll();
    }
    int n = 0;
    for (auto _ : state) {
        n = 0;
        for (auto& q : qs) {
            q->bindAll(binds);
            q->exec();
            n += q->readAll();
        }
    }
    state.counters["rows"] = n;
    state.counters["sales"] = double(state.range(0));
}

void BM_SalesList_FirstPage_Engine(benchmark::State& state)
{
    const auto [sql, b] = listeSql(state, false);
    motor(state, {SalesListEnginePage(sql)}, b);
}
// Before, on the engine: the combined view's first page as one statement.
void BM_SalesList_FirstPage_OneView_Engine(benchmark::State& state)
{
    const auto [sql, b] = listeSql(state, false);
    motor(state, {tekGorunum(sql) + S(" LIMIT ") + QString::number(BoundQueryModel::DefaultPageSize)}, b);
}

void BM_SalesList_Window(benchmark::State& state) { pencere(state, false, true); }
void BM_SalesList_Window_Engine(benchmark::State& state)
{
    const auto [sql, b] = listeSql(state, false);
    motor(state, {SalesListEnginePage(sql), SalesListEngineTotals(sql)}, b);
}
void BM_SalesList_OneYear_Window(benchmark::State& state) { pencere(state, true, true); }
void BM_SalesList_OneYear_Window_Engine(benchmark::State& state)
{
    const auto [sql, b] = listeSql(state, true);
    motor(state, {SalesListEnginePage(sql), SalesListEngineTotals(sql)}, b);
}

// The window's first page with its sums pending, against the engine's page.
void BM_SalesList_Window_TotalsPending(benchmark::State& state) { pencere(state, false, false); }
void BM_SalesList_Window_TotalsPending_Engine(benchmark::State& state)
{
    const auto [sql, b] = listeSql(state, false);
    motor(state, {SalesListEnginePage(sql)}, b);
}
void BM_SalesList_OneYear_Window_TotalsPending(benchmark::State& state) { pencere(state, true, false); }
void BM_SalesList_OneYear_Window_TotalsPending_Engine(benchmark::State& state)
{
    const auto [sql, b] = listeSql(state, true);
    motor(state, {SalesListEnginePage(sql)}, b);
}

BENCHMARK(BM_SalesList_FirstPage)->Apply(LedgerGrowth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SalesList_FirstPage_Engine)->Apply(LedgerGrowth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SalesList_FirstPage_OneView)->Apply(LedgerGrowth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SalesList_FirstPage_OneView_Engine)->Apply(LedgerGrowth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SalesList_Window)->Apply(LedgerGrowth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SalesList_Window_Engine)->Apply(LedgerGrowth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SalesList_OneYear_Window)->Apply(LedgerGrowth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SalesList_OneYear_Window_Engine)->Apply(LedgerGrowth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SalesList_Window_TotalsPending)->Apply(LedgerGrowth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SalesList_Window_TotalsPending_Engine)->Apply(LedgerGrowth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SalesList_OneYear_Window_TotalsPending)->Apply(LedgerGrowth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SalesList_OneYear_Window_TotalsPending_Engine)->Apply(LedgerGrowth)->Unit(benchmark::kMillisecond);

} // namespace
