// What the user does: the bookkeeper opens a money list from the report menu
// (the sales invoices, the bank movements from a day on, the accounts with
// their balances) and looks at its first page and footer.
//
// The money lists of the report menu over TORNALY_BENCH_LIST_ROWS (100,000)
// rows each of CARIHRK, BANKHRKA and SATISAYR: what a list does before it
// shows (its first grid page and the server totals of its footer; the bank
// list also its accounts' openings), against the bare statements through the
// engine's own client: the same first page, the same aggregate (the sales
// list's as the list reads it: a page of each branch, each branch summed).
// And each list's window shown and painted as the user opens it, against a
// plain Qt window holding the same first page and the engine's page alone.
#include "BenchSize.h"
#include "BenchSupport.h"
#include "EngineRef.h"
#include "PlainWindow.h"
#include "SalesListRef.h"
#include "context/SessionContext.h"
#include "db/Schema.h"
#include "reports/ReportsSchema.h"
#include "reports/accounts/BankaHrk.h"
#include "reports/accounts/CariList.h"
#include "reports/invoicing/SatFat.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <thread>

using namespace tornaly;
using namespace tornaly::reports;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

int listRows() { return BenchSize("TORNALY_BENCH_LIST_ROWS", 100000); }

struct ListsDb {
    QTemporaryDir dir;
    ConnectionProfile profile;
    QString name = S("finance_lists_bench");
    Db db;
    SessionContext ctx;
    int rows = 0;
    ListsDb()
    {
        reports::RegisterSchema();
        profile = BenchProfile(dir.path(), S("financelists"));
        CreateDatabase(profile, DatabaseKind::Company);
        db = Db::open(profile, name);
        ctx.Database1 = db;
        rows = listRows();
        Transaction tx(db);
        // PostgreSQL needs the days' type in a CASE; SQLite keeps the value as bound.
        const bool pg = db.backend() == Backend::PostgreSQL;
        const auto fill = [&](const char* sql) {
            QString text = S(sql);
            if (!pg)
                text.replace(S("CAST(:T1 AS TIMESTAMP)"), S(":T1")).replace(S("CAST(:T2 AS TIMESTAMP)"), S(":T2"));
            Query q(db, S("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < :ROWS) ") + text);
            q.bind(S("ROWS"), rows)
                .bind(S("T1"), QDateTime(QDate(2025, 1, 15), QTime(10, 0)))
                .bind(S("T2"), QDateTime(QDate(2025, 6, 1), QTime(10, 0)))
                .exec();
        };
        fill("INSERT INTO CARI (CARI_KOD, FIRMA_ADI, CARI_GRP_KOD) SELECT 'C' || CAST(I - 1 AS VARCHAR(10)), "
             "'MÜŞTERİ ' || CAST(I - 1 AS VARCHAR(10)), 'K' FROM N WHERE I <= 5000");
        fill("INSERT INTO CARIHRK (CARI_NO, SIRANO, CARI_KOD, TARIH, CRHRK_TUR, REF_NO, BORC, ALACAK, ODENDI_MI) "
             "SELECT I, 1, 'C' || CAST(I % 5000 AS VARCHAR(10)), CASE WHEN I % 4 = 0 THEN CAST(:T1 AS TIMESTAMP) ELSE CAST(:T2 AS TIMESTAMP) END, 'S', I, "
             "CASE WHEN I % 2 = 0 THEN 100 + I % 37 ELSE 0 END, CASE WHEN I % 2 = 1 THEN 90 + I % 41 ELSE 0 END, 'H' "
             "FROM N");
        fill("INSERT INTO BANKA (BANKA_KOD, BANKA_ADI) SELECT 'B' || CAST(I AS VARCHAR(3)), 'BANKA' FROM N WHERE I <= 2");
        fill("INSERT INTO BANKAYR (BANKA_KOD, HESAP_NO, HESAP_ADI, HESAR_TURU) SELECT 'B' || CAST(1 + I % 2 AS "
             "VARCHAR(3)), 'H' || CAST(I AS VARCHAR(3)), 'Ticari', '1' FROM N WHERE I <= 10");
        fill("INSERT INTO BANKHRKA (HRK_NO, SIRANO, TARIH, TIP, BANKA_KOD, HESAP_NO, CARI_KOD, BORC, ALACAK, BORC_DVZ, "
             "ALACAK_DVZ, BORC_USD, ALACAK_USD, DOVIZ_KODU) SELECT I, 1, CASE WHEN I % 4 = 0 THEN CAST(:T1 AS TIMESTAMP) ELSE CAST(:T2 AS TIMESTAMP) END, "
             "'G', 'B' || CAST(1 + (1 + I % 10) % 2 AS VARCHAR(3)), 'H' || CAST(1 + I % 10 AS VARCHAR(3)), "
             "'C' || CAST(I % 5000 AS VARCHAR(10)), CASE WHEN I % 3 = 0 THEN 50 ELSE 0 END, "
             "CASE WHEN I % 3 <> 0 THEN 70 ELSE 0 END, 0, 0, 0, 0, 'TL' FROM N");
        fill("INSERT INTO SATIS (SATIS_NO, CARIKOD, TIP, FATIRSNO, FATARIH, VADETRH, BRUTTUT, INR_YUZD, KDVTUT, NETTUT, "
             "DOVIZ_KODU, TL_KURDEGER) SELECT I, 'C' || CAST(I % 5000 AS VARCHAR(10)), 'F', 'F' || CAST(I AS "
             "VARCHAR(10)), CASE WHEN I % 4 = 0 THEN CAST(:T1 AS TIMESTAMP) ELSE CAST(:T2 AS TIMESTAMP) END, CAST(:T2 AS TIMESTAMP), 100 + I % 50, 5, 19, 114 + I % 50, 'TL', 1 "
             "FROM N");
        fill("INSERT INTO SATISAYR (SATIS_NO, SIRANO, SAT_TIP, STOK_KODU, STOK_ADI, MIKTAR, FIYAT, KDV, GER_TUT, PER_KOD) "
             "SELECT I, 1, 'P', 'P-' || CAST(I % 2000 AS VARCHAR(10)), 'PARÇA', 1, 100 + I % 50, 20, 95 + I % 50, 'P1' "
             "FROM N");
        tx.commit();
        SettleAsAutovacuum(db);
    }
    ~ListsDb()
    {
        db = Db();
        Db::close(name);
        DropDatabase(profile);
    }
};

ListsDb& listsDb()
{
    static std::unique_ptr<ListsDb> p;
    if (!p) {
        p = std::make_unique<ListsDb>();
        AtBenchEnd([] { p.reset(); });
    }
    return *p;
}

TSorgu tamam()
{
    TSorgu s;
    s.GeriDon = QLatin1Char('T');
    s.SorguSecLInt = s.SorguSecLInt1 = s.SorguInt = -1;
    return s;
}

// Statements of the engine side, each with its own values, run in order and
// read to their end.
using Statements = QList<QPair<QString, QVariantMap>>;

void runEngine(benchmark::State& state, const Statements& statements)
{
    ListsDb& s = listsDb();
    Engine e(s.db);
    std::vector<std::unique_ptr<EngineQuery>> qs;
    for (const auto& st : statements)
        qs.push_back(std::make_unique<EngineQuery>(e, st.first));
    int n = 0;
    for (auto _ : state) {
        CountOn();
        n = 0;
        for (size_t i = 0; i < qs.size(); ++i) {
            qs[i]->bindAll(statements.at(int(i)).second);
            qs[i]->exec();
            n += qs[i]->readAll();
        }
        CountOff();
    }
    state.counters["rows"] = n;
}

// What a list form does before it shows: its first page and its footer
// (read off the window's thread; the opening waits until its sums are shown,
// as the engine's side runs the footer's statement too).
template <class Make>
void runList(benchmark::State& state, Make make)
{
    ListsDb& s = listsDb();
    ReportMenuEnv env{&s.ctx, nullptr, nullptr};
    int n = 0;
    for (auto _ : state) {
        CountOn();
        auto f = make(env);
        f->open();
        f->waitForFooter();
        n = f->rowCount();
        CountOff();
    }
    state.counters["rows"] = n;
    state.counters["ledger"] = s.rows;
}

const QString kPage = QStringLiteral(" LIMIT 256");

// A first page's statement with its values.
using Page = QPair<QString, QVariantMap>;

// The sales invoice list, every invoice, in account order, with its five sums.
void BM_SalesInvoiceList(benchmark::State& state)
{
    runList(state, [](ReportMenuEnv& env) { return SatFatListesi(env, tamam()); });
}
// The list's own statement through the engine: each branch's first page in
// account order, merged, and its five sums, each branch summed.
void salesEngine(benchmark::State& state, const TSorgu& sorgu)
{
    const auto [sql, b] = SalesListStatement(listsDb().db, sorgu);
    runEngine(state, {{SalesListEnginePage(sql), b}, {SalesListEngineTotals(sql), b}});
}
void BM_SalesInvoiceList_Engine(benchmark::State& state) { salesEngine(state, tamam()); }
BENCHMARK(BM_SalesInvoiceList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SalesInvoiceList_Engine)->Unit(benchmark::kMillisecond);

// The same list narrowed to invoices with a part in a code range (its lines).
TSorgu parcaAraligi()
{
    TSorgu s = tamam();
    s.str5 = S("P-10");
    s.str6 = S("P-11");
    return s;
}
void BM_SalesInvoiceList_PartRange(benchmark::State& state)
{
    runList(state, [](ReportMenuEnv& env) { return SatFatListesi(env, parcaAraligi()); });
}
void BM_SalesInvoiceList_PartRange_Engine(benchmark::State& state) { salesEngine(state, parcaAraligi()); }
BENCHMARK(BM_SalesInvoiceList_PartRange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SalesInvoiceList_PartRange_Engine)->Unit(benchmark::kMillisecond);

// The bank list from a start day: each account's opening, the first page in
// date order with its running balance, the footer's sums.
TSorgu bankaAraligi()
{
    TSorgu s = tamam();
    s.SorguStrA = S("01.03.2025");
    s.SorguStrB = S("31.12.2025");
    return s;
}
void BM_BankList(benchmark::State& state)
{
    ListsDb& s = listsDb();
    BankaKriter k;
    QString hata;
    BankaKriterOku(bankaAraligi(), &k, &hata);
    int acilis = 0;
    runList(state, [&](ReportMenuEnv& env) {
        acilis = int(BankaAcilislari(s.db, k).size());
        return BankaHrkListesi(env, bankaAraligi());
    });
    state.counters["accounts"] = acilis;
}
// The list's first page in date order with its running balance, as the
// window's statement reads it.
Page bankaSayfasi()
{
    BankaKriter k;
    QString hata;
    BankaKriterOku(bankaAraligi(), &k, &hata);
    QVariantMap page;
    const QString sql = BankaHrkSql(
        k, S("ORDER BY BANKHRKA.TARIH, BANKHRKA.HRK_NO NULLS FIRST, BANKHRKA.SIRANO NULLS FIRST"), &page);
    return {sql + kPage, page};
}
void BM_BankList_Engine(benchmark::State& state)
{
    // The list's own statement for its first page (the same columns and
    // joins; the grid's order: the date, then the movement and line with
    // their NULLs first, which the index serves), the openings and the
    // footer's sums written bare.
    const Page page = bankaSayfasi();
    const QVariantMap b{{S("BAS"), QDateTime(QDate(2025, 3, 1), QTime(0, 0))},
                        {S("SON"), QDateTime(QDate(2026, 1, 1), QTime(0, 0))}};
    const QVariantMap once{{S("BAS"), QDateTime(QDate(2025, 3, 1), QTime(0, 0))}};
    runEngine(state, {{S("SELECT BANKA_KOD, HESAP_NO, SUM(BORC), SUM(ALACAK), SUM(BORC_DVZ), SUM(ALACAK_DVZ)"
                         " FROM BANKHRKA WHERE TARIH<:BAS"
                         " GROUP BY BANKA_KOD, HESAP_NO"),
                       once},
                      {page.first, page.second},
                      {S("SELECT COUNT(*), SUM(ALACAK), SUM(BORC) FROM BANKHRKA WHERE TARIH>=:BAS AND TARIH<:SON"), b}});
}
BENCHMARK(BM_BankList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BankList_Engine)->Unit(benchmark::kMillisecond);

// What a list's footer would pay before its sums if each opening read them
// on a thread and connection of its own, opened and closed with the read.
// The footer's reads now run on readers kept for the session, so a list
// pays this once per reader and session, not per opening (the sums
// themselves are timed in the lists above). Not a pair.
void BM_BankList_FooterConnection(benchmark::State& state)
{
    ListsDb& s = listsDb();
    const ConnectionProfile profile = s.db.profile();
    for (auto _ : state) {
        std::thread t([&profile] {
            const QString name = S("finance_lists_footer");
            {
                const Db own = Db::open(profile, name);
                benchmark::DoNotOptimize(own.isValid());
            }
            Db::close(name);
        });
        t.join();
    }
}
BENCHMARK(BM_BankList_FooterConnection)->Unit(benchmark::kMillisecond);

// The current-account list with each account's balance (it has no footer).
void BM_AccountList(benchmark::State& state)
{
    runList(state, [](ReportMenuEnv& env) { return CariListesi(env, tamam()); });
}
Page cariSayfasi()
{
    CariListeKriter k;
    QString hata;
    CariListeKriterOku(tamam(), &k, &hata);
    QVariantMap b;
    // The window's own first page: the rows it reads before it shows.
    const QString sql = CariListeSql(k, S("ORDER BY CARI.CARI_KOD"), &b) + S(" LIMIT %1").arg(CariListeSayfasi);
    return {sql, b};
}
void BM_AccountList_Engine(benchmark::State& state)
{
    // The list's own statement (each account's sums and last dates).
    const Page page = cariSayfasi();
    runEngine(state, {{page.first, page.second}});
}
BENCHMARK(BM_AccountList)->Unit(benchmark::kMillisecond);
// The same list opened again on a form made once: the query layer alone,
// without the making of the window.
void BM_AccountList_Reopen(benchmark::State& state)
{
    ListsDb& s = listsDb();
    ReportMenuEnv env{&s.ctx, nullptr, nullptr};
    auto f = CariListesi(env, tamam());
    for (auto _ : state)
        f->open();
    state.counters["rows"] = f->rowCount();
}
BENCHMARK(BM_AccountList_Reopen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AccountList_Engine)->Unit(benchmark::kMillisecond);

// --- The list windows as the user opens them, against a plain Qt window ---
//
// Each list's window made, opened, shown and painted (its footer's sums
// waited for off the clock), against a plain Qt window (a QTableView over a
// hand-written model) holding the same first page, made, shown and painted
// the same way, and against the engine's own client reading that page.

// The program's window at its own size, opened once off the clock.
template <class Make>
QSize windowSize(Make make)
{
    ListsDb& s = listsDb();
    ReportMenuEnv env{&s.ctx, nullptr, nullptr};
    auto f = make(env);
    f->open();
    f->show();
    QApplication::processEvents();
    f->waitForFooter();
    return f->size();
}

// With `untilSums` the clock and the count run on until the footer shows
// its sums (read off the window's thread once the grid has painted): the
// work every opening costs the machine, not only what the user waits for
// before the first rows.
template <class Make>
void listWindow(benchmark::State& state, Make make, bool untilSums = false)
{
    ListsDb& s = listsDb();
    ReportMenuEnv env{&s.ctx, nullptr, nullptr};
    windowSize(make); // a first opening off the clock
    int n = 0;
    const auto sums = [](QWidget* w) { static_cast<report::TListeForm*>(w)->waitForFooter(); };
    for (auto _ : state) {
        CountOn();
        auto f = make(env);
        f->open();
        n = f->rowCount();
        if (untilSums)
            ShowOnce(state, std::move(f), sums, [](QWidget*) {});
        else
            ShowOnce(state, std::move(f), sums);
    }
    state.counters["rows"] = n;
}

// The engine's first page (the statement `page` gives), read once per iteration.
void pageEngine(benchmark::State& state, Page (*page)())
{
    const Page p = page();
    runEngine(state, {{p.first, p.second}});
}

// The plain window over the first page `page` gives, as the engine read it.
// With `sums`, the engine's client reads the footer's sums on the clock
// after each painting (the plain window shows none).
template <class Make>
void plainWindow(benchmark::State& state, Make make, Page (*page)(), const Statements& sums = {})
{
    ListsDb& s = listsDb();
    const QSize size = windowSize(make);
    const Page p = page();
    Engine e(s.db);
    EngineQuery q(e, p.first);
    const PlainPage rows = ReadPlainPage(q, p.second);
    std::vector<std::unique_ptr<EngineQuery>> qs;
    for (const auto& st : sums)
        qs.push_back(std::make_unique<EngineQuery>(e, st.first));
    PlainWindowOpenings(state, rows, size, [&] {
        for (size_t i = 0; i < qs.size(); ++i) {
            qs[i]->bindAll(sums.at(int(i)).second);
            qs[i]->exec();
            qs[i]->readAll();
        }
    });
}

auto cariListesi = [](ReportMenuEnv& env) { return CariListesi(env, tamam()); };
auto bankaListesi = [](ReportMenuEnv& env) { return BankaHrkListesi(env, bankaAraligi()); };
auto satisListesi = [](ReportMenuEnv& env) { return SatFatListesi(env, tamam()); };

Page satisSayfasi()
{
    const auto [sql, b] = SalesListStatement(listsDb().db, tamam());
    return {SalesListEnginePage(sql), b};
}

void BM_AccountList_Window(benchmark::State& state) { listWindow(state, cariListesi); }
void BM_AccountList_PlainWindow(benchmark::State& state) { plainWindow(state, cariListesi, cariSayfasi); }
void BM_AccountList_Page_Engine(benchmark::State& state) { pageEngine(state, cariSayfasi); }
void BM_BankList_Window(benchmark::State& state) { listWindow(state, bankaListesi); }
void BM_BankList_PlainWindow(benchmark::State& state) { plainWindow(state, bankaListesi, bankaSayfasi); }
void BM_BankList_Page_Engine(benchmark::State& state) { pageEngine(state, bankaSayfasi); }
// The bank list's window opened without its footer's read (the footer left
// empty): what reading the sums beside the opening costs the opening's
// clock, though the read runs on a reader and connection of its own. Not a
// pair: the bound of the window against the plain window alone.
void BM_BankList_WindowWithoutFooter(benchmark::State& state)
{
    listWindow(state, [](ReportMenuEnv& env) {
        auto f = BankaHrkListesi(env, bankaAraligi());
        f->footer = nullptr;
        return f;
    });
}
void BM_SalesInvoiceList_Window(benchmark::State& state) { listWindow(state, satisListesi); }
void BM_SalesInvoiceList_PlainWindow(benchmark::State& state) { plainWindow(state, satisListesi, satisSayfasi); }
void BM_SalesInvoiceList_Page_Engine(benchmark::State& state) { pageEngine(state, satisSayfasi); }
// The bank and sales list windows until their footer's sums show, against
// the plain window and the engine's client reading the same sums.
Statements bankaToplamlari()
{
    return {{S("SELECT COUNT(*), SUM(ALACAK), SUM(BORC) FROM BANKHRKA WHERE TARIH>=:BAS AND TARIH<:SON"),
             {{S("BAS"), QDateTime(QDate(2025, 3, 1), QTime(0, 0))}, {S("SON"), QDateTime(QDate(2026, 1, 1), QTime(0, 0))}}}};
}
Statements satisToplamlari()
{
    const auto [sql, b] = SalesListStatement(listsDb().db, tamam());
    return {{SalesListEngineTotals(sql), b}};
}
void BM_BankList_WindowWithSums(benchmark::State& state) { listWindow(state, bankaListesi, true); }
void BM_BankList_PlainWindowWithSums(benchmark::State& state)
{
    plainWindow(state, bankaListesi, bankaSayfasi, bankaToplamlari());
}
void BM_SalesInvoiceList_WindowWithSums(benchmark::State& state) { listWindow(state, satisListesi, true); }
void BM_SalesInvoiceList_PlainWindowWithSums(benchmark::State& state)
{
    plainWindow(state, satisListesi, satisSayfasi, satisToplamlari());
}
BENCHMARK(BM_AccountList_Window)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AccountList_PlainWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AccountList_Page_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BankList_Window)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BankList_PlainWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BankList_Page_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BankList_WindowWithoutFooter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SalesInvoiceList_Window)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SalesInvoiceList_PlainWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SalesInvoiceList_Page_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BankList_WindowWithSums)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BankList_PlainWindowWithSums)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SalesInvoiceList_WindowWithSums)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SalesInvoiceList_PlainWindowWithSums)->Unit(benchmark::kMillisecond);

} // namespace
