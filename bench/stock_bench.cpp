// What the user does: the parts clerk saves a stock document again (its ledger
// rows rewritten), opens the stock browse and searches it by part number or by
// name.
//
// The stock ledger and the stock browse: re-posting a 50-line document
// through the ledger writer against the same statements written as plain
// prepared statements, and the stock browse over 100,000 parts (first page,
// "starts with" on the part number, a search in the names) against the bare
// query, with the plan PostgreSQL chooses.
#include "BenchSupport.h"
#include "EngineRef.h"
#include "db/Database.h"
#include "db/Schema.h"
#include "stock/StockSchema.h"
#include "stock/cards/StokArama.h"
#include "stock/ledger/DepoHrk.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>

using namespace tornaly;
using namespace tornaly::stock;

namespace {

// Any TORNALY_TEST_BACKEND other than "postgres", including unset, gives a sqlite file
// dir/tag.sqlite.
ConnectionProfile benchProfile(const QString& dir, const QString& tag)
{
    if (qEnvironmentVariable("TORNALY_TEST_BACKEND") == QLatin1String("postgres")) {
        // Each PostgreSQL database gets bench_, the tag, and the first ten characters of a fresh
        // UUID. This keeps concurrent runs from sharing a database.
        const QString name = QStringLiteral("bench_") + tag + QUuid::createUuid().toString(QUuid::Id128).left(10);
        return ConnectionProfile::postgres(qEnvironmentVariable("TORNALY_TEST_PGHOST"),
                                           qEnvironmentVariableIntValue("TORNALY_TEST_PGPORT"), name,
                                           qEnvironmentVariable("TORNALY_TEST_PGUSER"));
    }
    return ConnectionProfile::sqlite(dir + QStringLiteral("/") + tag + QStringLiteral(".sqlite"));
}

// StockDb holds one company database with a STOK table of the given size. dir holds the sqlite
// file, if any. name is the connection name that the destructor closes.
struct StockDb {
    QTemporaryDir dir;
    ConnectionProfile profile;
    QString name = QStringLiteral("stock_bench");
    Db db;
    explicit StockDb(int parts)
    {
        stock::RegisterSchema();
        profile = benchProfile(dir.path(), QStringLiteral("stock"));
        CreateDatabase(profile, DatabaseKind::Company);
        db = Db::open(profile, name);
        Transaction tx(db);
        // The part number is 'P', then 100000 + (I*7919) % 900000, then '-' and I. For example, I
        // = 1 gives 'P107919-1'. The multiplier scatters prefixes, so order by code is not order
        // by STOK_NO, and the -I suffix keeps every code distinct. Names repeat every 1,000 parts.
        Query q(db, QStringLiteral(
                        "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < :ROWS) "
                        "INSERT INTO STOK (STOK_NO, STOK_KOD_NO, STOK_ADI_TR, STOK_ADI_ING, PAY, KDV, FYT_KUR, SAT_FYT_TL, "
                        "GRUP_NO) SELECT I, 'P' || CAST(100000 + (I * 7919) % 900000 AS VARCHAR(10)) || '-' || CAST(I AS VARCHAR(10)), "
                        "'Parça ' || CAST(I % 1000 AS VARCHAR(10)) || ' Fren Balatası', 'Part', 'P', 20, 'TL', "
                        "10 + I % 500, 'G' || CAST(I % 20 AS VARCHAR(5)) FROM N"));
        q.bind(QStringLiteral("ROWS"), parts).exec();
        tx.commit();
        // On PostgreSQL only STOK is analyzed. On sqlite, plain ANALYZE covers the whole file.
        if (db.backend() == Backend::PostgreSQL)
            db.exec(QStringLiteral("ANALYZE STOK"));
        else
            db.exec(QStringLiteral("ANALYZE"));
    }
    ~StockDb()
    {
        db = Db();
        Db::close(name);
        DropDatabase(profile);
    }
};

// A single 100,000-part database is built on first use and shared by every benchmark in this file.
StockDb& stockDb()
{
    static std::unique_ptr<StockDb> p;
    if (!p)
        p = std::make_unique<StockDb>(100000);
    return *p;
}

// Builds n lines of one sale, all dated June 1, 2026. 1 + i % 40 repeats after forty lines, so
// fifty lines reuse ten values. The string alternates between "1" for odd i and "3" for even i,
// and 1 + i % 3 cycles through 1..3.
QList<DepoHrkSatiri> lines(int n)
{
    QList<DepoHrkSatiri> out;
    const QDateTime t(QDate(2026, 6, 1), QTime(10, 0));
    for (int i = 1; i <= n; ++i)
        out << DepoHrkHareket(u'S', i, QStringLiteral("120.01"), 1 + i % 40, i % 2 ? QStringLiteral("1") : QStringLiteral("3"), t,
                              1 + i % 3, 12.5);
    return out;
}

// Re-posting one 50-line sale through the writer: delete its set, insert 50
// rows, keep STOKMIK, one transaction per post.
void BM_LedgerRepost50_Writer(benchmark::State& state)
{
    StockDb& s = stockDb();
    const auto rows = lines(50);
    DepoHrkYazici writer(s.db);
    // Document 900001 is separate from the 900002 used by the plain statements, so neither path
    // rewrites the other's rows.
    const DepoHrkBelge belge = DepoHrkBelge::Belge(900001, u'S');
    // Every iteration posts the same document. Its delete therefore removes exactly the fifty rows
    // the previous iteration wrote, and the table size stays steady.
    for (auto _ : state) {
        Transaction tx(s.db);
        writer.yaz(belge, rows);
        tx.commit();
    }
    state.counters["rows"] = 50;
}
BENCHMARK(BM_LedgerRepost50_Writer)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The same statements as prepared statements in one transaction, through
// plain Qt and through the engine's own client (libpq in one pipeline).
template <class Side>
void plainStatements(benchmark::State& state)
{
    StockDb& s = stockDb();
    const auto rows = lines(50);
    Side side(s.db);
    // All three statements are prepared once. Each iteration only binds and executes them.
    typename Side::Query del(side), ins(side), mik(side);
    del.prepare(QStringLiteral("DELETE FROM DEPOHRK WHERE SATISNO = :SATISNO AND TIP = :TIP "
                               "RETURNING STOK_NO, DEPO_KODU, GIRMIK, CIKMIK"));
    ins.prepare(QStringLiteral("INSERT INTO DEPOHRK (SATISNO, ISEMRINO, TIP, SIRANO, CARIKOD, STOK_NO, DEPO_KODU, TARIH, AY, YIL, "
                               "GIRMIK, CIKMIK, FIYAT, FYT_USD, SERINO) VALUES (:SATISNO, NULL, :TIP, :SIRANO, :CARIKOD, "
                               ":STOK_NO, :DEPO_KODU, :TARIH, :AY, :YIL, :GIRMIK, :CIKMIK, :FIYAT, NULL, NULL)"));
    // The upsert adds the net change to an existing quantity, or creates the row with that change.
    mik.prepare(QStringLiteral("INSERT INTO STOKMIK (STOK_NO, DEPO_KOD, MIKTAR) VALUES (:STOK_NO, :DEPO_KOD, :MIKTAR) "
                               "ON CONFLICT (STOK_NO, DEPO_KOD) DO UPDATE SET MIKTAR = STOKMIK.MIKTAR + excluded.MIKTAR"));
    // The date is converted once to the backend's stored form and bound as text on every insert.
    const QString tarih = Query::toDbValue(rows.first().TARIH, s.db.backend()).toString();
    for (auto _ : state) {
        typename Side::Tx tx(side);
        // fark holds the net quantity change per (stock number, depot). RETURNING gives each
        // deleted row's old GIRMIK and CIKMIK, which are subtracted; new rows add theirs. Example:
        // an old line out 2 and a new line out 2 give -(0-2) + (0-2) = 0.
        std::map<std::pair<double, QString>, double> fark;
        del.bindValue(QStringLiteral(":SATISNO"), 900002.0);
        del.bindValue(QStringLiteral(":TIP"), QStringLiteral("S"));
        del.exec();
        while (del.next())
            fark[{del.value(0).toDouble(), del.value(1).toString()}] -= del.value(2).toDouble() - del.value(3).toDouble();
        for (const DepoHrkSatiri& r : rows) {
            ins.bindValue(QStringLiteral(":SATISNO"), 900002.0);
            ins.bindValue(QStringLiteral(":TIP"), r.TIP);
            ins.bindValue(QStringLiteral(":SIRANO"), r.SIRANO);
            ins.bindValue(QStringLiteral(":CARIKOD"), r.CARIKOD);
            ins.bindValue(QStringLiteral(":STOK_NO"), r.STOK_NO);
            ins.bindValue(QStringLiteral(":DEPO_KODU"), r.DEPO_KODU);
            ins.bindValue(QStringLiteral(":TARIH"), tarih);
            ins.bindValue(QStringLiteral(":AY"), 6);
            ins.bindValue(QStringLiteral(":YIL"), 2026);
            ins.bindValue(QStringLiteral(":GIRMIK"), r.GIRMIK);
            ins.bindValue(QStringLiteral(":CIKMIK"), r.CIKMIK);
            ins.bindValue(QStringLiteral(":FIYAT"), r.FIYAT);
            ins.exec();
            fark[{r.STOK_NO, r.DEPO_KODU}] += r.GIRMIK - r.CIKMIK;
        }
        // Pairs whose change nets to zero are skipped, so an unchanged re-post writes no STOKMIK
        // rows. std::map keeps the updates in the same key order on every run.
        for (const auto& [k, m] : fark) {
            if (m == 0)
                continue;
            mik.bindValue(QStringLiteral(":STOK_NO"), k.first);
            mik.bindValue(QStringLiteral(":DEPO_KOD"), k.second);
            mik.bindValue(QStringLiteral(":MIKTAR"), m);
            mik.exec();
        }
        tx.commit();
    }
    state.counters["rows"] = 50;
}
// QtSide and Engine each supply the Query and Tx types, so one body times both clients.
void BM_LedgerRepost50_PlainStatements(benchmark::State& state) { plainStatements<QtSide>(state); }
void BM_LedgerRepost50_Engine(benchmark::State& state) { plainStatements<Engine>(state); }
BENCHMARK(BM_LedgerRepost50_PlainStatements)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_LedgerRepost50_Engine)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The browse's list statement as the form opens it, first page of 256 rows.
void runBrowse(benchmark::State& state, const StokAramaKriteri& k)
{
    StockDb& s = stockDb();
    // The statement is built once. Each iteration creates, orders and opens a fresh model, so all
    // of the model's opening work is timed.
    const SqlText sql = StokListeSorgusu(s.db.dialect(), k);
    int rows = 0;
    for (auto _ : state) {
        BoundQueryModel m;
        m.setStatement(s.db, sql.text(), sql.binds);
        m.setOrderKeys({QStringLiteral("STOK_NO")});
        m.open();
        rows = m.rowCount();
    }
    state.counters["rows"] = rows;
}

// The bare query: the identical statement read by one plain query, 256 rows.
void runBare(benchmark::State& state, const StokAramaKriteri& k)
{
    StockDb& s = stockDb();
    const SqlText sql = StokListeSorgusu(s.db.dialect(), k);
    // LIMIT 256 matches the browse's first page. The query is prepared once and re-bound on each
    // iteration.
    Query q(s.db, sql.text() + QStringLiteral(" LIMIT 256"));
    int rows = 0;
    for (auto _ : state) {
        q.bindAll(sql.binds).exec();
        rows = 0;
        while (q.next())
            ++rows;
    }
    state.counters["rows"] = rows;
}

// The engine's own client: the identical statement prepared once, 256 rows.
void runEngine(benchmark::State& state, const StokAramaKriteri& k)
{
    StockDb& s = stockDb();
    const SqlText sql = StokListeSorgusu(s.db.dialect(), k);
    Engine e(s.db);
    EngineQuery q(e, sql.text() + QStringLiteral(" LIMIT 256"));
    int rows = 0;
    for (auto _ : state) {
        q.bindAll(sql.binds);
        q.exec();
        rows = q.readAll();
    }
    state.counters["rows"] = rows;
}

// The code search: a starts-with match on the part number with the text p1234.
StokAramaKriteri kodArama()
{
    StokAramaKriteri k;
    k.kutu = StokAramaKutusu::Kod;
    k.metin = QStringLiteral("p1234");
    return k;
}
// The name search, with three words to look for in the names.
StokAramaKriteri adArama()
{
    StokAramaKriteri k;
    k.kutu = StokAramaKutusu::Ad;
    k.metin = QStringLiteral("parça 12 fren");
    return k;
}

void BM_StockBrowse_FirstPage(benchmark::State& state) { runBrowse(state, {}); }
void BM_StockBrowse_FirstPage_Bare(benchmark::State& state) { runBare(state, {}); }
void BM_StockBrowse_CodeStartsWith(benchmark::State& state) { runBrowse(state, kodArama()); }
void BM_StockBrowse_CodeStartsWith_Bare(benchmark::State& state) { runBare(state, kodArama()); }
void BM_StockBrowse_NameContains(benchmark::State& state) { runBrowse(state, adArama()); }
void BM_StockBrowse_NameContains_Bare(benchmark::State& state) { runBare(state, adArama()); }
void BM_StockBrowse_FirstPage_Engine(benchmark::State& state) { runEngine(state, {}); }
void BM_StockBrowse_CodeStartsWith_Engine(benchmark::State& state) { runEngine(state, kodArama()); }
void BM_StockBrowse_NameContains_Engine(benchmark::State& state) { runEngine(state, adArama()); }
BENCHMARK(BM_StockBrowse_FirstPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StockBrowse_FirstPage_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StockBrowse_CodeStartsWith_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StockBrowse_NameContains_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StockBrowse_FirstPage_Bare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StockBrowse_CodeStartsWith)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StockBrowse_CodeStartsWith_Bare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StockBrowse_NameContains)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StockBrowse_NameContains_Bare)->Unit(benchmark::kMillisecond);

// Not a timing: prints the plans of the browse's statements once.
void BM_StockBrowse_ShowPlans(benchmark::State& state)
{
    StockDb& s = stockDb();
    // The framework requires the state loop to run. The plans are printed after it, once, since
    // Iterations(1) is set.
    for (auto _ : state) {
    }
    const bool pg = s.db.backend() == Backend::PostgreSQL;
    StokAramaKriteri ilk;
    ilk.ilkAcilis = true;
    StokAramaKriteri kod;
    kod.kutu = StokAramaKutusu::Kod;
    kod.metin = QStringLiteral("p1234");
    // The three statements are the first opening, the code search and the name search.
    for (const StokAramaKriteri& k : {ilk, kod, adArama()}) {
        SqlText sql = StokListeSorgusu(s.db.dialect(), k);
        QString text = sql.text();
        // Only the non-first-opening statements get LIMIT 256, as in the bare and engine runs.
        if (!k.ilkAcilis)
            text += QStringLiteral(" LIMIT 256");
        // The plan of the statement with its values in place (EXPLAIN takes no binds).
        for (auto it = sql.binds.cbegin(); it != sql.binds.cend(); ++it)
            text.replace(QLatin1Char(':') + it.key(), QLatin1Char('\'') + it.value().toString() + QLatin1Char('\''));
        QSqlQuery q(s.db.sql());
        // PostgreSQL uses EXPLAIN. SQLite needs EXPLAIN QUERY PLAN to return a readable plan.
        q.exec((pg ? QStringLiteral("EXPLAIN ") : QStringLiteral("EXPLAIN QUERY PLAN ")) + text);
        // Prints at most the first 160 characters of the statement, with whitespace collapsed.
        std::fprintf(stderr, "-- plan of: %s\n", qPrintable(text.simplified().left(160)));
        // PostgreSQL returns each plan line in column 0. SQLite's EXPLAIN QUERY PLAN puts the text
        // in column 3, after id, parent and an unused column.
        while (q.next())
            std::fprintf(stderr, "   %s\n", qPrintable(q.value(pg ? 0 : 3).toString()));
    }
}
BENCHMARK(BM_StockBrowse_ShowPlans)->Iterations(1);

} // namespace
