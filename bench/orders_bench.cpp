// What the user does: the parts manager runs the order suggestion; the parts
// clerk sends a saved order to the importer's central database.
//
// Parts orders:
// - the order suggestion over TORNALY_BENCH_ORDER_PARTS (50,000) parts and a
//   year of sales (TORNALY_BENCH_ORDER_SALES, 500,000 issue rows): the whole
//   run (one statement read, the workstation's rows replaced) against the one
//   bare aggregate of the same sales through the engine's own client;
// - sending a saved 25-line order to a stand-in central database (claim,
//   one central transaction, stamp) against the same claim, inserts and stamp
//   written by plain prepared statements of the engine's own client.
// Between two sends the order is made sendable again with the timer stopped.
#include "BenchSize.h"
#include "BenchSupport.h"
#include "EngineRef.h"
#include "aftersales/AftersalesSchema.h"
#include "context/SessionContext.h"
#include "db/Schema.h"
#include "invoicing/InvoicingSchema.h"
#include "invoicing/orders/VerSip.h"
#include "invoicing/orders/VerSipAktarim.h"
#include "invoicing/orders/VerSipGonder.h"
#include "sql/SqlHelpers.h"
#include "util/FormHelpers.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace tornaly;
using namespace tornaly::invoicing;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

int parts() { return BenchSize("TORNALY_BENCH_ORDER_PARTS", 50000); }
int sales() { return BenchSize("TORNALY_BENCH_ORDER_SALES", 500000); }

// The fixed today: the issues are dated from 364 days before it up to it, and the suggestion's
// period is worked out from it, so the results do not hang on the day of the run.
const QDate kBugun(2025, 12, 31);

// Holds the company database (parts, stock, a year of issues and one saved 25-line order) and the
// central database the sends write to; all four benchmarks share the one instance.
struct OrderDb {
    QTemporaryDir dir;
    ConnectionProfile profile, merkezProfile;
    QString name = S("orders_bench"), merkezName = S("orders_bench_merkez");
    Db db, merkez;
    SessionContext ctx;
    // Number of the saved order; geriAl and both send benchmarks find the order by it.
    double siparisNo = 0;
    OrderDb()
    {
        invoicing::RegisterSchema();
        aftersales::RegisterSchema();
        profile = BenchProfile(dir.path(), S("orders"));
        CreateDatabase(profile, DatabaseKind::Company);
        db = Db::open(profile, name);
        merkezProfile = BenchProfile(dir.path(), S("ordersmerkez"));
        CreateDatabase(merkezProfile, DatabaseKind::Central);
        merkez = Db::open(merkezProfile, merkezName);
        // Session values the order functions read; UretBKod and TedBKod are what the engine send
        // writes to the central rows as BAYI and CARI.
        ctx.Database1 = db;
        ctx.CalismaYili = S("2025");
        ctx.UretBKod = S("B042");
        ctx.TedBKod = S("T042");
        ctx.ServisDepoKodu = S("2");
        ctx.AktifKullanici.login = S("bench");
        ctx.AktifKullanici.ver_sip = S("Y");
        // One transaction around every fill, committed only once the issue rows are in.
        Transaction tx(db);
        const auto fill = [&](const char* sql, int rows) {
            // The recursive N yields I = 1 up to :ROWS, so a rows value of 3 gives I = 1, 2, 3 and
            // three inserted rows.
            Query q(db, S("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < :ROWS) ") + S(sql));
            q.bind(S("ROWS"), rows);
            // Only the issue statement names :T; the part and stock statements get no date bound.
            if (q.placeholders().contains(S("T"), Qt::CaseInsensitive))
                q.bind(S("T"), QDateTime(kBugun.addDays(-364), QTime(9, 0)));
            q.exec();
        };
        fill("INSERT INTO STOK (STOK_NO, STOK_KOD_NO, STOK_ADI_TR, SAT_FYT_TL, KDV, QTY, KRITIK_SEV, PAY) "
             "SELECT I, 'P' || CAST(100000 + I AS VARCHAR(10)), 'PARÇA ' || CAST(I AS VARCHAR(10)), 10 + I % 500, 20, "
             "1 + I % 4, I % 3, 'P' FROM N",
             parts());
        // Stock in warehouse '1' is I % 7, so every seventh part has none.
        fill("INSERT INTO STOKMIK (STOK_NO, DEPO_KOD, MIKTAR) SELECT I, '1', I % 7 FROM N", parts());
        // A year of issues, spread over the parts and the days; one in ten a return.
        const QString gun = db.backend() == Backend::PostgreSQL
                                ? S("CAST(:T AS TIMESTAMP) + (I % 365) * INTERVAL '1 day'")
                                : S("DATETIME(:T, '+' || (I % 365) || ' days')");
        // Every tenth row is a return ('G', one unit in); the rest are sales ('S', 1 to 3 units
        // out). Row 10 with 50,000 parts goes to part 1 + 70 = 71, dated 10 days after :T. The
        // std::string temporary lasts to the end of the full expression, so its c_str stays valid
        // through the fill call.
        fill(("INSERT INTO DEPOHRK (TIP, STOK_NO, DEPO_KODU, TARIH, GIRMIK, CIKMIK) SELECT "
              "CASE WHEN I % 10 = 0 THEN 'G' ELSE 'S' END, 1 + (I * 7) % " +
              QString::number(parts()).toStdString() + ", '1', " + gun.toStdString() +
              ", CASE WHEN I % 10 = 0 THEN 1 ELSE 0 END, CASE WHEN I % 10 = 0 THEN 0 ELSE 1 + I % 3 END FROM N")
                 .c_str(),
             sales());
        tx.commit();
        // Statistics are gathered after the commit so the planner sees the filled tables.
        db.exec(S("ANALYZE"));

        // The order the send benchmarks send again and again.
        VerSip s = YeniVerSip(ctx, db);
        s.SIPARIS_TRH = kBugun;
        s.SIPARIS_TURU = S("S");
        s.CARI_KODU = S("D001");
        for (int i = 1; i <= 25; ++i) {
            // Lines take stock numbers 13, 26, … 325, one step of 13 per line.
            const auto k = SipStokOku(db, double(i * 13));
            VerSipParcaEkle(ctx, db, s, *k);
        }
        VerSipKaydet(ctx, db, s);
        siparisNo = s.SIPARIS_NO;
    }
    // Handles are let go before their connections are closed and both databases dropped.
    ~OrderDb()
    {
        db = Db();
        merkez = Db();
        Db::close(name);
        Db::close(merkezName);
        DropDatabase(profile);
        DropDatabase(merkezProfile);
    }
    // The order sendable again and the centre empty.
    void geriAl()
    {
        // TED_AKTAR back to 0 so the send's claim, which only matches TED_AKTAR = 0, succeeds
        // again; the centre is emptied so every send inserts into an empty table.
        db.exec(S("UPDATE VERSIPMA SET TED_AKTAR = 0, TED_AKTRH = NULL, TED_AKUSR = NULL WHERE SIPARIS_NO = :N"),
                {{S("N"), siparisNo}});
        merkez.exec(S("DELETE FROM BAYIYPSP"));
    }
};

// Built on the first call and reused by later calls; the end hook resets it, which runs the
// destructor and drops both databases.
OrderDb& orderDb()
{
    static std::unique_ptr<OrderDb> p;
    if (!p) {
        p = std::make_unique<OrderDb>();
        AtBenchEnd([] { p.reset(); });
    }
    return *p;
}

// Computed from the day after kBugun with 12 as its length argument; both suggestion benchmarks
// use the same period.
TavsiyeDonemi yil() { return TavsiyeDonemiHesapla(kBugun.addDays(1), 12); }

void BM_OrderSuggestion(benchmark::State& state)
{
    OrderDb& o = orderDb();
    const TavsiyeDonemi d = yil();
    for (auto _ : state)
        SP_SIPHAZIRLA(o.ctx, o.db, d);
    state.counters["parts"] = parts();
    // Counted once after the timed loop, from STKAYTMP, the workstation table the run leaves its
    // rows in.
    state.counters["rows"] = SqlLookup(o.db, S("SELECT COUNT(*) FROM STKAYTMP")).toDouble();
}

void BM_OrderSuggestion_EngineAggregate(benchmark::State& state)
{
    OrderDb& o = orderDb();
    const TavsiyeDonemi d = yil();
    Engine e(o.db);
    // Net sales per part: units out minus units returned. :SON is the day after BUGUN at midnight,
    // so the last day is counted in full under the strict < comparison.
    EngineQuery q(e, S("SELECT STOK_NO, SUM(CIKMIK) - SUM(GIRMIK) AS SAT FROM DEPOHRK "
                       "WHERE TIP IN ('S', 'C', 'I', 'G') AND TARIH >= :TRH AND TARIH < :SON GROUP BY STOK_NO"));
    int n = 0;
    for (auto _ : state) {
        q.bindAll({{S("TRH"), QDateTime(d.TRH, QTime(0, 0))}, {S("SON"), QDateTime(d.BUGUN.addDays(1), QTime(0, 0))}});
        q.exec();
        // readAll reads every row; n is the row count of the last run.
        n = q.readAll();
    }
    state.counters["rows"] = n;
}

void BM_OrderSend_25Lines(benchmark::State& state)
{
    OrderDb& o = orderDb();
    for (auto _ : state) {
        // The reset is kept out of the measured time.
        state.PauseTiming();
        o.geriAl();
        state.ResumeTiming();
        MerkezeAktar(o.ctx, o.db, o.merkez, o.siparisNo);
    }
    state.counters["lines"] = 25;
}

void BM_OrderSend_25Lines_Engine(benchmark::State& state)
{
    OrderDb& o = orderDb();
    // Read once before the loop; every send writes the same 25 lines.
    const VerSip s = *VerSipOku(o.db, o.siparisNo);
    const QString istasyon = SetWorkstationId(o.ctx.AktifKullanici).text;
    Engine yerel(o.db), merkez(o.merkez);
    // Claims the order by setting TED_AKTAR to 2; the TED_AKTAR = 0 condition lets only an unsent
    // order be claimed.
    EngineQuery sahiplen(yerel, S("UPDATE VERSIPMA SET TED_AKTAR = 2, TED_AKUSR = :W WHERE SIPARIS_NO = :N "
                                  "AND TED_AKTAR = 0"));
    EngineQuery ins(merkez, S("INSERT INTO BAYIYPSP(BAYI_KOD, SIP_KOD, CARI_KOD, BAYI_SIPNO, TARIH, SIP_TIP, SIRA_NO, "
                              "STOK_KOD, MIKTAR, INS_USER, VERSIYON, SON_SATIR, YIL) VALUES(:BAYI, :NO, :CARI, :SIPNO, "
                              ":TARIH, :TIP, :SIRA, :KOD, :MIK, :INS_USER, 1, :SON_SATIR, 2025)"));
    // The stamp sets TED_AKTAR to 1 with the time and the workstation.
    EngineQuery damga(yerel, S("UPDATE VERSIPMA SET TED_AKTAR = 1, TED_AKTRH = :T, TED_AKUSR = :W WHERE SIPARIS_NO = :N"));
    const QDateTime tarih(s.SIPARIS_TRH, QTime(0, 0));
    for (auto _ : state) {
        state.PauseTiming();
        o.geriAl();
        state.ResumeTiming();
        sahiplen.bindAll({{S("W"), istasyon}, {S("N"), s.SIPARIS_NO}});
        sahiplen.exec();
        {
            // Only the central inserts share one transaction; the claim before it and the stamp
            // after it run on the local database outside it.
            Engine::Tx tx(merkez);
            for (int i = 0; i < s.satirlar.size(); ++i) {
                const VerSipSatir& l = s.satirlar.at(i);
                ins.bindAll({{S("BAYI"), o.ctx.UretBKod}, {S("NO"), s.SIP_NO_MAL}, {S("CARI"), o.ctx.TedBKod},
                             {S("SIPNO"), s.SIPARIS_NO}, {S("TARIH"), tarih}, {S("TIP"), s.SIPARIS_TURU},
                             {S("SIRA"), l.SIRA_NO}, {S("KOD"), l.STOK_KODU}, {S("MIK"), l.SIP_MIK},
                             {S("INS_USER"), istasyon}, {S("SON_SATIR"), i + 1 == s.satirlar.size() ? 1 : 0}});
                ins.exec();
            }
            tx.commit();
        }
        damga.bindAll({{S("T"), QDateTime::currentDateTime()}, {S("W"), istasyon}, {S("N"), s.SIPARIS_NO}});
        damga.exec();
    }
    state.counters["lines"] = 25;
}

} // namespace

BENCHMARK(BM_OrderSuggestion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrderSuggestion_EngineAggregate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrderSend_25Lines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrderSend_25Lines_Engine)->Unit(benchmark::kMillisecond);
