// What the user does: a clerk opens the current-account movements list, scrolls
// it, and exports or prints it whole; the account card, the picker and the risk
// check read an account's balance.
//
// The browse form over the current-account ledger: how long a list of
// 200,000 ledger rows takes from opening to its first page (rows are read a
// page at a time on both backends, not all at once), with and without its
// totals footer, the next page, reading every row, and the balance of an
// account in ten years of history (one of thousands, and one busy account);
// a page near the end of the list beside the
// first page of the same size, and the memory the held rows take beside what
// their values weigh. Each beside the engine's own client (sqlite3, libpq)
// reading the same rows by keyset with a statement prepared once.
#include "BenchSupport.h"
#include "EngineRef.h"
#include "accounts/AccountsSchema.h"
#include "accounts/ledger/CariHrk.h"
#include "browse/brListe.h"
#include "db/Database.h"
#include "db/Schema.h"
#include "export/TableExport.h"

#include <QFile>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUuid>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

using namespace tornaly;

namespace {

constexpr int kAccounts = 5000;

// A company database whose ledger holds `rows` rows spread over kAccounts accounts.
struct LedgerDb {
    QTemporaryDir dir;
    ConnectionProfile profile;
    QString name;
    Db db;
    explicit LedgerDb(int rows)
    {
        accounts::RegisterSchema();
        name = QStringLiteral("ledger%1").arg(rows);
        profile = BenchProfile(dir.path(), name);
        CreateDatabase(profile, DatabaseKind::Company);
        db = Db::open(profile, name);
        // History is not what is measured; filling a million rows through it is slow.
        if (db.backend() == Backend::SQLite) {
            for (const char* t : {"CLOG_CARIHRK_INS", "CLOG_CARIHRK_UPD", "CLOG_CARIHRK_DEL"})
                db.exec(QStringLiteral("DROP TRIGGER %1").arg(QLatin1String(t)));
        } else {
            db.exec(QStringLiteral("DROP TRIGGER CLOG_CARIHRK_TRG ON CARIHRK"));
        }
        Query q(db, QStringLiteral(
                        "INSERT INTO CARIHRK (CARI_NO, SIRANO, CARI_KOD, TARIH, CRHRK_TUR, REF_NO, BORC, ALACAK, "
                        "DOVIZ_KODU, PARA_BAZ, TL_KURDEGER, ACIKLAMA, AY, YIL) "
                        "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < :ROWS) "
                        "SELECT I, 1, 'C' || CAST(I % :ACC AS VARCHAR(10)), :TARIH, 'S', I, "
                        "CASE WHEN I % 3 = 0 THEN 0 ELSE 100.25 + I % 97 END, "
                        "CASE WHEN I % 3 = 0 THEN 80.5 ELSE 0 END, 'TL', 'T', 1, 'Satış faturası', 5, 2026 FROM N"));
        q.bind(QStringLiteral("ROWS"), rows).bind(QStringLiteral("ACC"), kAccounts)
            .bind(QStringLiteral("TARIH"), QDateTime(QDate(2026, 5, 1), QTime(10, 0)));
        q.exec();
        if (db.backend() == Backend::PostgreSQL)
            db.exec(QStringLiteral("ANALYZE CARIHRK"));
    }
    ~LedgerDb()
    {
        db = Db();
        Db::close(name);
        DropDatabase(profile);
    }
};

LedgerDb& ledger(int rows)
{
    static std::map<int, std::unique_ptr<LedgerDb>> dbs;
    auto& p = dbs[rows];
    if (!p) {
        p = std::make_unique<LedgerDb>(rows);
        // Closed and dropped before the application object goes.
        AtBenchEnd([rows] { dbs.erase(rows); });
    }
    return *p;
}

// The ledger browse as a form opens it: its own order, the key settling ties.
void setUpLedgerBrowse(TFormListeBr& form)
{
    form.TableBrSql.lines = {QStringLiteral("SELECT CARI_NO, SIRANO, CARI_KOD, TARIH, CRHRK_TUR, REF_NO, BORC, "
                                            "ALACAK, ACIKLAMA"),
                             QStringLiteral("FROM CARIHRK"), QStringLiteral("WHERE 1=1"), QString(),
                             QStringLiteral("ORDER BY CARI_KOD, TARIH")};
    form.setkeyfield(QStringLiteral("CARI_NO"));
}

// Open to first page: the list statement runs and the grid shows its first
// rows; `rows_fetched` tells how many rows came from the server, `statements`
// how many statements read them.
void BM_BrowseOpenToFirstPage(benchmark::State& state)
{
    LedgerDb& l = ledger(int(state.range(0)));
    int fetched = 0;
    int statements = 0;
    for (auto _ : state) {
        TFormListeBr form(l.db);
        setUpLedgerBrowse(form);
        form.openTable();
        form.dbgridbr->setCurrentIndex(form.TableBr->index(0, 0));
        benchmark::DoNotOptimize(form.TableBr->index(0, 2).data());
        fetched = form.TableBr->rowCount();
        statements = form.TableBr->pagesRead();
    }
    state.counters["rows_in_table"] = double(state.range(0));
    state.counters["rows_fetched"] = fetched;
    state.counters["statements"] = statements;
}
BENCHMARK(BM_BrowseOpenToFirstPage)->Arg(200000)->Apply(LedgerGrowth)->Unit(benchmark::kMillisecond);

// The two parts of that open apart: the window with its grid and buttons and
// no list, and the paged model's first page with no window (the list page
// itself, beside the engine's below).
void BM_BrowseWindowWithoutList(benchmark::State& state)
{
    LedgerDb& l = ledger(int(state.range(0)));
    for (auto _ : state) {
        TFormListeBr form(l.db);
        setUpLedgerBrowse(form);
    }
}
BENCHMARK(BM_BrowseWindowWithoutList)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_BrowseModelFirstPage(benchmark::State& state)
{
    LedgerDb& l = ledger(int(state.range(0)));
    TFormListeBr form(l.db);
    setUpLedgerBrowse(form);
    for (auto _ : state) {
        BoundQueryModel m;
        m.setStatement(l.db, form.TableBrSql.text());
        m.setOrderKeys({QStringLiteral("CARI_NO")});
        m.open();
        benchmark::DoNotOptimize(m.rowCount());
    }
    state.counters["rows_in_table"] = double(state.range(0));
}
BENCHMARK(BM_BrowseModelFirstPage)->Arg(200000)->Apply(LedgerGrowth)->Unit(benchmark::kMillisecond);

// The engine's own keyset page: the list's columns in its order, the key
// settling ties, from a given row's key on; prepared once.
const QString kEngineColumns = QStringLiteral("SELECT CARI_NO, SIRANO, CARI_KOD, TARIH, CRHRK_TUR, REF_NO, BORC, "
                                              "ALACAK, ACIKLAMA FROM CARIHRK");
const QString kEngineOrder = QStringLiteral(" ORDER BY CARI_KOD, TARIH, CARI_NO LIMIT :N");

void BM_BrowseFirstPage_Engine(benchmark::State& state)
{
    LedgerDb& l = ledger(int(state.range(0)));
    Engine e(l.db);
    EngineQuery q(e, kEngineColumns + kEngineOrder);
    int rows = 0;
    for (auto _ : state) {
        q.bindValue(QStringLiteral("N"), BoundQueryModel::DefaultPageSize);
        q.exec();
        rows = q.readAll();
    }
    state.counters["rows_in_table"] = double(state.range(0));
    state.counters["rows_fetched"] = rows;
}
BENCHMARK(BM_BrowseFirstPage_Engine)->Arg(200000)->Apply(LedgerGrowth)->Unit(benchmark::kMillisecond);

// The list narrowed by the grid filter as the filter dialog sets it (debits
// of at least 190 whose description contains "fatura"): the conditions run
// in the database with their values bound, and the first page is read as
// the unfiltered one is. Beside it the engine's own client reading the same
// page with the same conditions, prepared once.
QList<FiltreKosulu> ledgerFilter()
{
    FiltreKosulu borc;
    borc.alan = borc.kolon = QStringLiteral("BORC");
    borc.tur = AramaTuru::Sayisal;
    borc.islec = FiltreIslec::BuyukEsit;
    borc.deger = QStringLiteral("190");
    FiltreKosulu aciklama;
    aciklama.alan = aciklama.kolon = QStringLiteral("ACIKLAMA");
    aciklama.tur = AramaTuru::Metin;
    aciklama.islec = FiltreIslec::Icerir;
    aciklama.deger = QStringLiteral("fatura");
    return {borc, aciklama};
}

void BM_BrowseFilteredFirstPage(benchmark::State& state)
{
    LedgerDb& l = ledger(int(state.range(0)));
    TFormListeBr form(l.db);
    setUpLedgerBrowse(form);
    int fetched = 0;
    for (auto _ : state) {
        if (!form.setFiltre(ledgerFilter()))
            state.SkipWithError("filter refused");
        benchmark::DoNotOptimize(form.TableBr->index(0, 2).data());
        fetched = form.TableBr->rowCount();
    }
    state.counters["rows_in_table"] = double(state.range(0));
    state.counters["rows_fetched"] = fetched;
}
BENCHMARK(BM_BrowseFilteredFirstPage)->Apply(LedgerGrowth)->Unit(benchmark::kMillisecond);

void BM_BrowseFilteredFirstPage_Engine(benchmark::State& state)
{
    LedgerDb& l = ledger(int(state.range(0)));
    const AramaKosulu k = FiltreKosullariOlustur(l.db.dialect(), ledgerFilter());
    Engine e(l.db);
    EngineQuery q(e, kEngineColumns + QStringLiteral(" WHERE 1=1") + k.kosul + kEngineOrder);
    int rows = 0;
    for (auto _ : state) {
        for (auto it = k.binds.cbegin(); it != k.binds.cend(); ++it)
            q.bindValue(it.key(), it.value());
        q.bindValue(QStringLiteral("N"), BoundQueryModel::DefaultPageSize);
        q.exec();
        rows = q.readAll();
    }
    state.counters["rows_in_table"] = double(state.range(0));
    state.counters["rows_fetched"] = rows;
}
BENCHMARK(BM_BrowseFilteredFirstPage_Engine)->Apply(LedgerGrowth)->Unit(benchmark::kMillisecond);

// The same with the totals footer (count and the sums of both amounts over the
// whole list, computed by the server).
void BM_BrowseOpenToFirstPageWithTotals(benchmark::State& state)
{
    LedgerDb& l = ledger(int(state.range(0)));
    int fetched = 0;
    for (auto _ : state) {
        TFormListeBr form(l.db);
        setUpLedgerBrowse(form);
        form.setTotals({QStringLiteral("BORC"), QStringLiteral("ALACAK")});
        form.openTable();
        form.dbgridbr->setCurrentIndex(form.TableBr->index(0, 0));
        benchmark::DoNotOptimize(form.totals().sums.value(0));
        fetched = form.TableBr->rowCount();
    }
    state.counters["rows_in_table"] = double(state.range(0));
    state.counters["rows_fetched"] = fetched;
}
BENCHMARK(BM_BrowseOpenToFirstPageWithTotals)->Arg(200000)->Unit(benchmark::kMillisecond);

// Scrolling a page further down: the next statement of the pager.
void BM_BrowseNextPage(benchmark::State& state)
{
    LedgerDb& l = ledger(int(state.range(0)));
    TFormListeBr form(l.db);
    setUpLedgerBrowse(form);
    for (auto _ : state) {
        state.PauseTiming();
        form.openTable();
        state.ResumeTiming();
        form.TableBr->fetchMore();
        benchmark::DoNotOptimize(form.TableBr->rowCount());
    }
    state.counters["rows_in_table"] = double(state.range(0));
}
BENCHMARK(BM_BrowseNextPage)->Arg(200000)->Unit(benchmark::kMillisecond);

// What export and print pay: open and read every row.
void BM_BrowseOpenAndReadAll(benchmark::State& state)
{
    LedgerDb& l = ledger(int(state.range(0)));
    int fetched = 0;
    int statements = 0;
    for (auto _ : state) {
        TFormListeBr form(l.db);
        setUpLedgerBrowse(form);
        form.openTable();
        form.TableBr->fetchAll();
        fetched = form.TableBr->rowCount();
        statements = form.TableBr->pagesRead();
    }
    state.counters["rows_in_table"] = double(state.range(0));
    state.counters["rows_fetched"] = fetched;
    state.counters["statements"] = statements;
}
BENCHMARK(BM_BrowseOpenAndReadAll)->Arg(200000)->Unit(benchmark::kMillisecond);

// What the export button pays: the list opened, every row read and written
// to a text file as the grid shows it. The list reads the rows after its
// first page to the end a chunk at a time (on PostgreSQL a cursor fetched
// 8,192 rows at a time; SQLite steps row by row anyway), and the file is
// written from the rows as the list holds them. `_OneResult` is the same
// list read to its end as one result (what the reading did before: the
// PostgreSQL client built the whole result in memory, and the list copied it);
// `_Engine` reads the same rows through the engine's client as one result
// and writes the same cells' values as text, with no list between.
void exportList(benchmark::State& state, bool oneResult)
{
    LedgerDb& l = ledger(int(state.range(0)));
    TFormListeBr form(l.db);
    setUpLedgerBrowse(form);
    // A statement that limits itself is read in one go.
    const QString statement = form.TableBrSql.text() + (oneResult ? QStringLiteral("\nLIMIT 100000000") : QString());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("liste.txt"));
    int rows = 0;
    for (auto _ : state) {
        BoundQueryModel m;
        m.setStatement(l.db, statement);
        m.setOrderKeys({QStringLiteral("CARI_NO")});
        m.open();
        ExportModel(m, ExportFormat::Text, path);
        rows = m.rowCount();
    }
    state.counters["rows_in_table"] = double(state.range(0));
    state.counters["rows_written"] = rows;
}
void BM_BrowseExport(benchmark::State& state) { exportList(state, false); }
void BM_BrowseExport_OneResult(benchmark::State& state) { exportList(state, true); }
BENCHMARK(BM_BrowseExport)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrowseExport_OneResult)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_BrowseExport_Engine(benchmark::State& state)
{
    LedgerDb& l = ledger(int(state.range(0)));
    Engine e(l.db);
    EngineQuery q(e, kEngineColumns + QStringLiteral(" ORDER BY CARI_KOD, TARIH, CARI_NO"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("liste.txt"));
    int rows = 0;
    for (auto _ : state) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            state.SkipWithError("the file cannot be written");
            break;
        }
        QTextStream out(&f);
        q.exec();
        rows = 0;
        while (q.next()) {
            for (int c = 0; c < 9; ++c)
                out << (c ? "\t" : "") << q.value(c).toString();
            out << '\n';
            ++rows;
        }
        out.flush();
    }
    state.counters["rows_in_table"] = double(state.range(0));
    state.counters["rows_written"] = rows;
}
BENCHMARK(BM_BrowseExport_Engine)->Arg(200000)->Unit(benchmark::kMillisecond);

// A page near the end of the list (rows 191,808 on, read after the rows
// before them) beside the first page of the same size: keyset paging makes
// the place in the list cost nothing.
constexpr int kPage = BoundQueryModel::MaxPageSize;

void BM_BrowseFirstPageOfMaxSize(benchmark::State& state)
{
    LedgerDb& l = ledger(int(state.range(0)));
    TFormListeBr form(l.db);
    setUpLedgerBrowse(form);
    form.TableBr->setPageSize(kPage);
    for (auto _ : state) {
        form.openTable();
        benchmark::DoNotOptimize(form.TableBr->rowCount());
    }
    state.counters["rows_read"] = form.TableBr->rowCount();
    state.counters["keyset"] = form.TableBr->isKeyset();
}
BENCHMARK(BM_BrowseFirstPageOfMaxSize)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_BrowsePageNearTheEnd(benchmark::State& state)
{
    LedgerDb& l = ledger(int(state.range(0)));
    TFormListeBr form(l.db);
    setUpLedgerBrowse(form);
    form.TableBr->setPageSize(kPage);
    int at = 0;
    for (auto _ : state) {
        state.PauseTiming();
        form.openTable();
        while (form.TableBr->rowCount() < int(state.range(0)) - 2 * kPage)
            form.TableBr->fetchMore();
        at = form.TableBr->rowCount();
        state.ResumeTiming();
        form.TableBr->fetchMore();
        benchmark::DoNotOptimize(form.TableBr->rowCount());
    }
    state.counters["first_row_of_page"] = at;
}
BENCHMARK(BM_BrowsePageNearTheEnd)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(5);

// The engine's own keyset pages of the same size: the first one, and the one
// after the same row near the end.
void enginePage(benchmark::State& state, bool nearTheEnd)
{
    LedgerDb& l = ledger(int(state.range(0)));
    QVariantList key{QString(), QString(), 0.0};
    if (nearTheEnd) {
        Query k(l.db, QStringLiteral("SELECT CARI_KOD, TARIH, CARI_NO FROM CARIHRK ORDER BY CARI_KOD, TARIH, CARI_NO "
                                     "LIMIT 1 OFFSET :O"));
        k.bind(QStringLiteral("O"), int(state.range(0)) - 2 * kPage - 1).exec();
        k.next();
        key = {k.value(0), k.value(1), k.value(2)};
    }
    Engine e(l.db);
    EngineQuery q(e, kEngineColumns +
                         (nearTheEnd ? QStringLiteral(" WHERE (CARI_KOD, TARIH, CARI_NO) > (:K, :T, :C)") : QString()) +
                         kEngineOrder);
    int rows = 0;
    for (auto _ : state) {
        if (nearTheEnd) {
            q.bindValue(QStringLiteral("K"), key.at(0));
            q.bindValue(QStringLiteral("T"), key.at(1));
            q.bindValue(QStringLiteral("C"), key.at(2));
        }
        q.bindValue(QStringLiteral("N"), kPage);
        q.exec();
        rows = q.readAll();
    }
    state.counters["rows_read"] = rows;
}
void BM_BrowseFirstPageOfMaxSize_Engine(benchmark::State& state) { enginePage(state, false); }
void BM_BrowsePageNearTheEnd_Engine(benchmark::State& state) { enginePage(state, true); }
BENCHMARK(BM_BrowseFirstPageOfMaxSize_Engine)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrowsePageNearTheEnd_Engine)->Arg(200000)->Unit(benchmark::kMillisecond);

long residentBytes()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() > 1 ? parts.at(1).toLong() * 4096 : 0;
}

// Memory of the whole list held by the grid: resident growth per row beside
// the weight of the row's values (8 bytes a number or timestamp, the UTF-8
// length of a text).
void BM_BrowseMemoryPerHeldRow(benchmark::State& state)
{
    LedgerDb& l = ledger(int(state.range(0)));
    double perRow = 0, rawPerRow = 0, storePerRow = 0;
    for (auto _ : state) {
        auto form = std::make_unique<TFormListeBr>(l.db);
        setUpLedgerBrowse(*form);
        const long before = residentBytes();
        form->openTable();
        form->TableBr->fetchAll();
        const long after = residentBytes();
        const int rows = form->TableBr->rowCount();
        double raw = 0;
        for (int r = 0; r < rows; r += 97) {
            for (int c = 0; c < form->TableBr->columnCount(); ++c) {
                const QVariant v = form->TableBr->data(form->TableBr->index(r, c), Qt::EditRole);
                raw += v.typeId() == QMetaType::QString ? double(v.toString().toUtf8().size()) : 8.0;
            }
        }
        rawPerRow = raw / double((rows + 96) / 97);
        perRow = double(after - before) / rows;
        storePerRow = double(form->TableBr->heldBytes()) / rows;
    }
    state.counters["resident_bytes_per_row"] = perRow;
    state.counters["store_bytes_per_row"] = storePerRow;
    state.counters["raw_bytes_per_row"] = rawPerRow;
    state.counters["ratio"] = storePerRow / rawPerRow;
}
BENCHMARK(BM_BrowseMemoryPerHeldRow)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(1);

// A ledger of ten years as a dealer's books hold it: `rows` movements of
// kAccounts accounts, each account's rows spread over the ten years, and one
// busy account (a fleet customer) with kBusyRows rows of its own, a dozen a
// day. The rows only stand for history, so they are set up in bulk by the
// engine in one transaction, the history trigger held back while they go in.
constexpr int kBusyRows = 50000;
const QString kBusyAccount = QStringLiteral("CBUSY");

struct HistoryDb {
    QTemporaryDir dir;
    ConnectionProfile profile;
    QString name;
    Db db;
    int months = 0; // months in which the busy account moved
    explicit HistoryDb(int rows)
    {
        accounts::RegisterSchema();
        name = QStringLiteral("history%1").arg(rows);
        profile = BenchProfile(dir.path(), name);
        CreateDatabase(profile, DatabaseKind::Company);
        db = Db::open(profile, name);
        const bool pg = db.backend() == Backend::PostgreSQL;
        // The day of a row, D days after the first day of the ten years, and its month.
        const QString day = pg ? QStringLiteral("CAST(:T0 AS TIMESTAMP) + D * INTERVAL '1 day'")
                               : QStringLiteral("strftime('%Y-%m-%d %H:%M:%f', :T0, '+' || D || ' days')");
        const QString year = pg ? QStringLiteral("CAST(EXTRACT(YEAR FROM T) AS SMALLINT)")
                                : QStringLiteral("CAST(strftime('%Y', T) AS INTEGER)");
        const QString month = pg ? QStringLiteral("CAST(EXTRACT(MONTH FROM T) AS SMALLINT)")
                                 : QStringLiteral("CAST(strftime('%m', T) AS INTEGER)");
        Transaction tx(db);
        if (pg) {
            db.exec(QStringLiteral("ALTER TABLE CARIHRK DISABLE TRIGGER CLOG_CARIHRK_TRG"));
        } else {
            Query t(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type='trigger' AND tbl_name='CARIHRK'"));
            t.exec();
            QStringList names;
            while (t.next())
                names << t.value(0).toString();
            for (const QString& n : names)
                db.exec(QStringLiteral("DROP TRIGGER %1").arg(n));
        }
        // K: the account, D: the day. An account's n-th row lies n tenths of
        // its span further on, a few days apart from the other accounts'.
        const QString insert = QStringLiteral(
            "INSERT INTO CARIHRK (CARI_NO, SIRANO, CARI_KOD, TARIH, CRHRK_TUR, REF_NO, BORC, ALACAK, BORC_USD, "
            "ALACAK_USD, DOVIZ_KODU, PARA_BAZ, TL_KURDEGER, ACIKLAMA, AY, YIL) "
            "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < :ROWS), "
            "R AS (SELECT I, %1 AS K, %2 AS D FROM N), "
            "X AS (SELECT I, K, %3 AS T FROM R) "
            "SELECT :BASE + I, 1, K, T, 'S', :BASE + I, CASE WHEN I % 3 = 0 THEN 0 ELSE 100.25 + I % 97 END, "
            "CASE WHEN I % 3 = 0 THEN 80.5 ELSE 0 END, 0, 0, 'TL', 'T', 1, 'Satış faturası', %4, %5 FROM X");
        const QDateTime first(QDate(2016, 1, 1), QTime(10, 0));
        const int perAccount = qMax(1, (rows + kAccounts - 1) / kAccounts);
        Query background(db, insert.arg(QStringLiteral("'C' || CAST(I % :ACC AS VARCHAR(10))"),
                                        QStringLiteral("((I / :ACC) * 3650 / :PER + I % :ACC % 30) % 3650"), day, year,
                                        month));
        background.bind(QStringLiteral("ROWS"), rows).bind(QStringLiteral("ACC"), kAccounts)
            .bind(QStringLiteral("PER"), perAccount).bind(QStringLiteral("T0"), first)
            .bind(QStringLiteral("BASE"), 0).exec();
        Query busy(db, insert.arg(QStringLiteral("'%1'").arg(kBusyAccount), QStringLiteral("I % 3650"), day, year,
                                  month));
        busy.bind(QStringLiteral("ROWS"), kBusyRows).bind(QStringLiteral("T0"), first)
            .bind(QStringLiteral("BASE"), 5000000).exec();
        tx.commit();
        // As autovacuum leaves ten years of rows.
        SettleAsAutovacuum(db);
        Query m(db, QStringLiteral("SELECT COUNT(*), SUM(N) FROM (SELECT YIL, AY, COUNT(*) AS N FROM CARIHRK "
                                   "WHERE CARI_KOD=:K GROUP BY YIL, AY) X"));
        m.bind(QStringLiteral("K"), kBusyAccount).exec();
        m.next();
        months = m.value(0).toInt();
        const double fromLedger = ledgerBalance(kBusyAccount);
        if (m.value(1).toInt() != kBusyRows || months != 120 ||
            qAbs(accounts::CariBakiyeOku(db, kBusyAccount).bakiye() - fromLedger) > 0.005)
            qFatal("history set-up: the balance does not agree with the ledger");
    }
    double ledgerBalance(const QString& kod) const
    {
        Query q(db, QStringLiteral("SELECT SUM(BORC) - SUM(ALACAK) FROM CARIHRK WHERE CARI_KOD=:K"));
        q.bind(QStringLiteral("K"), kod).exec();
        return q.next() ? q.value(0).toDouble() : 0;
    }
    ~HistoryDb()
    {
        db = Db();
        Db::close(name);
        DropDatabase(profile);
    }
};

HistoryDb& history(int rows)
{
    static std::map<int, std::unique_ptr<HistoryDb>> dbs;
    auto& p = dbs[rows];
    if (!p) {
        p = std::make_unique<HistoryDb>(rows);
        AtBenchEnd([rows] { dbs.erase(rows); });
    }
    return *p;
}

// The account's balance as the program reads it (the card, the picker, the
// risk check): its ledger rows summed.
const QString kBalanceStatement = QStringLiteral(
    "SELECT SUM(BORC) AS BORCT, SUM(ALACAK) AS ALAT, SUM(BORC_USD) AS BORCU, SUM(ALACAK_USD) AS ALAU FROM CARIHRK "
    "WHERE CARI_KOD=:CARI_KOD");

QString someAccount(int i) { return QStringLiteral("C%1").arg((i * 7919) % kAccounts); }

// The balance of an account of the crowd (a few rows a year), a different one each time.
void BM_BalanceOfOneAccount(benchmark::State& state)
{
    HistoryDb& h = history(int(state.range(0)));
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(accounts::CariBakiyeOku(h.db, someAccount(i++)).bakiye());
    state.counters["rows_in_table"] = double(state.range(0) + kBusyRows);
}
BENCHMARK(BM_BalanceOfOneAccount)->Apply(LedgerGrowth)->Unit(benchmark::kMicrosecond);

// The same statement on the engine's own client, prepared once.
void BM_BalanceOfOneAccount_Engine(benchmark::State& state)
{
    HistoryDb& h = history(int(state.range(0)));
    Engine e(h.db);
    EngineQuery q(e, kBalanceStatement);
    int i = 0;
    for (auto _ : state) {
        q.bindValue(QStringLiteral("CARI_KOD"), someAccount(i++));
        q.exec();
        benchmark::DoNotOptimize(q.readAll());
    }
    state.counters["rows_in_table"] = double(state.range(0) + kBusyRows);
}
BENCHMARK(BM_BalanceOfOneAccount_Engine)->Apply(LedgerGrowth)->Unit(benchmark::kMicrosecond);

// The busy account's balance: 50,000 rows of its own over 120 months.
void BM_BalanceOfBusyAccount(benchmark::State& state)
{
    HistoryDb& h = history(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(accounts::CariBakiyeOku(h.db, kBusyAccount).bakiye());
    state.counters["own_rows"] = kBusyRows;
    state.counters["months"] = h.months;
}
BENCHMARK(BM_BalanceOfBusyAccount)->Apply(LedgerGrowth)->Unit(benchmark::kMicrosecond);

void busyOnEngine(benchmark::State& state, const QString& statement)
{
    HistoryDb& h = history(int(state.range(0)));
    Engine e(h.db);
    EngineQuery q(e, statement);
    for (auto _ : state) {
        q.bindValue(QStringLiteral("CARI_KOD"), kBusyAccount);
        q.exec();
        benchmark::DoNotOptimize(q.readAll());
    }
    state.counters["own_rows"] = kBusyRows;
    state.counters["months"] = h.months;
}
// The same statement on the engine's own client, prepared once.
void BM_BalanceOfBusyAccount_Engine(benchmark::State& state) { busyOnEngine(state, kBalanceStatement); }
BENCHMARK(BM_BalanceOfBusyAccount_Engine)->Apply(LedgerGrowth)->Unit(benchmark::kMicrosecond);

} // namespace
