// What the user does: the invoicing clerk opens the chooser of the work orders
// not invoiced yet.
//
// "Fat.Kesilmemiş" as the invoicing chooser opens it: a year of
// TORNALY_BENCH_WORK_ORDERS (50,000) closed work orders with ten lines each
// (six parts, four labour; 500,000 lines), eight in ten invoiced in full,
// one in ten for its parts only, one in ten not at all. Measured:
// - the list's first page through the layer (its own statement, closed work
//   orders with something left to invoice, the first 100 rows read);
// - the bare sub-query that picks those work orders, through the engine's
//   own client (sqlite3, libpq), every row read.
// The plan of each statement is printed once, so the indexes in use show.
#include "BenchSize.h"
#include "BenchSupport.h"
#include "EngineRef.h"
#include "db/Schema.h"
#include "invoicing/InvoicingSchema.h"
#include "workshop/workorders/WorkOrders.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace tornaly;
using namespace tornaly::workshop;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

int workOrders() { return BenchSize("TORNALY_BENCH_WORK_ORDERS", 50000); }

constexpr int kPage = 100;
constexpr int kYear = 2025;

struct StatusDb {
    QTemporaryDir dir;
    ConnectionProfile profile;
    QString name = S("invoicestatus_bench");
    Db db;
    int rows = 0;
    StatusDb()
    {
        invoicing::RegisterSchema();
        profile = BenchProfile(dir.path(), S("invoicestatus"));
        CreateDatabase(profile, DatabaseKind::Company);
        db = Db::open(profile, name);
        rows = workOrders();
        Transaction tx(db);
        // N: the work orders; K: a line's place within its work order.
        const QString no = S("'S' || SUBSTR(CAST(1000000 + I AS VARCHAR(10)), 2)");
        const auto fill = [&](const QString& sql) {
            FillFromSeries(db, rows, sql, {{S("T"), QDateTime(QDate(kYear, 6, 1), QTime(9, 0))}});
        };
        fill(S("INSERT INTO ISEMRI (IS_EMRI_NO, FYILI, IS_ENO, IE_TIP, CARI_KOD, SASI_NO, PLAKA_NO, KM, ARAC_GIRIS_TRH, "
               "TAHMINI_TES_TRH, KAPANDI, IPTAL, TOP_TUTAR) SELECT %1, %2, CAST(I % 10000 AS VARCHAR(10)), 'A', "
               "'C' || CAST(I % 5000 AS VARCHAR(10)), 'VNK1SED20' || CAST(I AS VARCHAR(10)), '34T' || CAST(I AS VARCHAR(10)), "
               "10000, :T, :T, 'E', 'H', 1000 FROM N")
                 .arg(no)
                 .arg(kYear));
        fill(S("INSERT INTO ISEAYRIN (ISEMRI_NO, FYILI, SIRANO, STOK_KOD_NO, STOK_MIKTAR, VERILEN_MIKTAR, STOK_FIYATI, "
               "GARANTI_TIPI) SELECT %1, %2, J, 'P' || CAST((I * 7 + J) % 3000 AS VARCHAR(10)), 1 + J % 3, 1 + J % 3, "
               "150, 'M' FROM N CROSS JOIN K")
                 .arg(no)
                 .arg(kYear));
        fill(S("INSERT INTO ISCILIK (ISEMRI_NO, FYILI, SIRANO, ARIZA_KODU, SURE, QTY, ISCILIK_B_FIYATI, GARANTI_TIPI) "
               "SELECT %1, %2, J, 'L' || CAST((I + J) % 500 AS VARCHAR(10)), 1.5, 1, 1450, 'M' FROM N CROSS JOIN K "
               "WHERE J <= 4")
                 .arg(no)
                 .arg(kYear));
        // Nine in ten work orders have their invoice.
        fill(S("INSERT INTO SERFAT (SATIS_NO, FAT_NO, FAT_TUR, TURU, IS_EMRI_NO, CARI_KOD, TARIH, NET_TUTAR) "
               "SELECT I, 'F' || CAST(I AS VARCHAR(12)), 'I', 'F', %1, 'C' || CAST(I % 5000 AS VARCHAR(10)), :T, 1200 "
               "FROM N WHERE I % 10 <> 9")
                 .arg(no));
        fill(S("INSERT INTO SERFATDT (SATIS_NO, SIRA, PARCA_ISCILIK, PI_KOD, MIKTAR, KDV, GARANTI_TIP, IENO, REFSIRA) "
               "SELECT I, J, 'P', 'P' || CAST((I * 7 + J) % 3000 AS VARCHAR(10)), 1 + J % 3, 20, 'M', %1, J "
               "FROM N CROSS JOIN K WHERE I % 10 <> 9")
                 .arg(no));
        // One in ten invoices bills the parts alone.
        fill(S("INSERT INTO SERFATDT (SATIS_NO, SIRA, PARCA_ISCILIK, PI_KOD, MIKTAR, KDV, GARANTI_TIP, IENO, REFSIRA) "
               "SELECT I, 6 + J, 'I', 'L' || CAST((I + J) % 500 AS VARCHAR(10)), 1.5, 20, 'M', %1, J "
               "FROM N CROSS JOIN K WHERE J <= 4 AND I % 10 < 8")
                 .arg(no));
        tx.commit();
        db.exec(S("ANALYZE"));
    }
    ~StatusDb()
    {
        db = Db();
        Db::close(name);
        DropDatabase(profile);
    }
};

StatusDb& statusDb()
{
    static std::unique_ptr<StatusDb> p;
    if (!p) {
        p = std::make_unique<StatusDb>();
        AtBenchEnd([] { p.reset(); });
    }
    return *p;
}

// The chooser's list: closed work orders of the year with something left to invoice.
Sorgu chooserList()
{
    IEBrFiltre f;
    f.yil = QString::number(kYear);
    f.durum = IEBrFiltre::Durum::Kapali;
    f.fatura = IEBrFiltre::Fatura::Kesilmemis;
    f.calismaYili = kYear;
    Sorgu s;
    IEBrSorgu(statusDb().db, f, s);
    return s;
}

// The plan of the statement with its values written in (EXPLAIN takes none).
void printPlan(const Db& db, const Sorgu& s, const char* what)
{
    QString text = s.statement;
    for (auto it = s.binds.cbegin(); it != s.binds.cend(); ++it)
        text.replace(QLatin1Char(':') + it.key(), it.value().typeId() == QMetaType::Int
                                                      ? it.value().toString()
                                                      : QLatin1Char('\'') + it.value().toString() + QLatin1Char('\''));
    QSqlQuery q(db.sql());
    q.exec((db.backend() == Backend::PostgreSQL ? S("EXPLAIN ") : S("EXPLAIN QUERY PLAN ")) + text);
    std::fprintf(stderr, "-- plan: %s\n", what);
    while (q.next())
        std::fprintf(stderr, "   %s\n", qPrintable(q.value(db.backend() == Backend::PostgreSQL ? 0 : 3).toString()));
}

void BM_FatKesilmemis_FirstPage(benchmark::State& state)
{
    StatusDb& s = statusDb();
    const Sorgu list = chooserList();
    printPlan(s.db, list, "chooser list");
    int n = 0;
    for (auto _ : state) {
        Query q(s.db, list.statement);
        q.bindAll(list.binds).exec();
        n = 0;
        while (n < kPage && q.next()) {
            benchmark::DoNotOptimize(q.value(0));
            ++n;
        }
    }
    state.counters["rows"] = n;
    state.counters["workOrders"] = s.rows;
}

void BM_FatKesilmemis_BareSubQuery_Engine(benchmark::State& state)
{
    StatusDb& s = statusDb();
    // The sub-query of the list's invoice-status filter on its own, as the engine runs it.
    const Sorgu bare{IEFaturaDurumSorgusu(s.db, IEBrFiltre::Fatura::Kesilmemis), {{S("FYIL"), kYear}}};
    printPlan(s.db, bare, "bare sub-query");
    Engine e(s.db);
    EngineQuery q(e, bare.statement);
    int n = 0;
    for (auto _ : state) {
        q.bindAll(bare.binds);
        q.exec();
        n = q.readAll();
    }
    // One in five work orders has something left: the parts-only and the uninvoiced.
    state.counters["rows"] = n;
}

} // namespace

BENCHMARK(BM_FatKesilmemis_FirstPage)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FatKesilmemis_BareSubQuery_Engine)->Unit(benchmark::kMillisecond)->UseRealTime();
