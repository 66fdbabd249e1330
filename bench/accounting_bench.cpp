// What the user does: the bookkeeper transfers a work-order invoice to the
// ledger: its voucher is written.
//
// Posting a 30-line work-order invoice into its voucher (read, group, check,
// number, write, mark the invoice) against the same voucher rows written by
// prepared statements in one transaction (plain Qt, and the engine's own
// client); each with ledgers of 10,000 and of 1,000,000 rows (LedgerRows()).
#include "BenchSupport.h"
#include "EngineRef.h"

#include "accounting/AccountingSchema.h"
#include "accounting/chart/HesapPlani.h"
#include "accounting/transfer/MuhEntegre.h"
#include "context/SessionContext.h"
#include "db/Database.h"
#include "db/Schema.h"
#include "sql/SqlHelpers.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

using namespace tornaly;
using namespace tornaly::accounting;

namespace {

// Voucher lines are kLines+2: the customer, one sales account per line, and the VAT.
constexpr int kLines = 30;

// A throwaway company database for one ledger size, kept in a temporary directory, together with
// the session context that the posting reads.
struct AccountingDb {
    QTemporaryDir dir;
    ConnectionProfile profile;
    QString name;
    Db db;
    SessionContext ctx;
    // The SATIS_NO of the next invoice that invoice() writes, starting at 1.
    double nextInvoice = 1;

    explicit AccountingDb(int ledgerRows)
    {
        // The schema is registered before CreateDatabase, so the accounting tables are created
        // with the database.
        accounting::RegisterSchema();
        name = QStringLiteral("accounting_bench%1").arg(ledgerRows);
        profile = BenchProfile(dir.path(), name);
        CreateDatabase(profile, DatabaseKind::Company);
        db = Db::open(profile, name);
        FillLedgers(db, ledgerRows);
        ctx.Database1 = db;
        ctx.CalismaYili = QStringLiteral("2026");
        ctx.AktifKullanici.name = QStringLiteral("Bench");
        // Rounded invoice totals: the posting brings its credits to the header's figures.
        ctx.FatYuvarTip = QStringLiteral("Y");
        // The invoice, stock and labour tables come with the schema of the
        // libraries the accounting builds on.
        for (const char* k : {"MUH_S", "MUH_ISK_S", "MUH_IADE_A", "MUH_GRSAT", "MUH_GRSATISK", "MUH_KDV_A"})
            if (!db.dialect().columnExists(db, QStringLiteral("STOK"), QLatin1String(k)))
                db.exec(QStringLiteral("ALTER TABLE STOK ADD COLUMN %1 VARCHAR(30)").arg(QLatin1String(k)));
        db.exec(QStringLiteral("INSERT INTO PARAMUH (ISK_DUS) VALUES ('D')"));
        db.exec(QStringLiteral("INSERT INTO CARI (CARI_KOD, FIRMA_ADI, MUH_KOD) VALUES ('C1', 'Müşteri', '120.01')"));
        db.exec(QStringLiteral("INSERT INTO MUHKDV VALUES ('K1', 'Genel')"));
        db.exec(QStringLiteral("INSERT INTO MUHKDVAYR (MUHKDV_KOD, KDV, MUH_KDV_S) VALUES ('K1', 20, '391.01')"));
        // Adds a chart account whose class, group and main account come from kebir. For example,
        // "600.07" with 600 gives class 6, group 60, main account 600 and MUAVIN "07".
        auto hesap = [&](const QString& kod, int kebir) {
            db.exec(QStringLiteral("INSERT INTO HSPLAN (HKOD, HESAP_ADI, HSINIF, HGRUBU, KEBIR, MUAVIN) "
                                   "VALUES (:K, :K, :S, :G, :KB, :M)"),
                    {{QStringLiteral("K"), kod}, {QStringLiteral("S"), kebir / 100}, {QStringLiteral("G"), kebir / 10},
                     {QStringLiteral("KB"), kebir}, {QStringLiteral("M"), kod.mid(4)}});
        };
        hesap(QStringLiteral("120.01"), 120);
        hesap(QStringLiteral("391.01"), 391);
        // Stock items P1 to P30 each send their sales to their own 600.NN account and their VAT
        // through K1, which maps 20% to 391.01.
        for (int i = 1; i <= kLines; ++i) {
            const QString muh = QStringLiteral("600.%1").arg(i, 2, 10, QLatin1Char('0'));
            hesap(muh, 600);
            db.exec(QStringLiteral("INSERT INTO STOK (STOK_NO, STOK_KOD_NO, MUH_S, MUH_KDV_A) VALUES (:N, :K, :M, 'K1')"),
                    {{QStringLiteral("N"), i}, {QStringLiteral("K"), QStringLiteral("P%1").arg(i)},
                     {QStringLiteral("M"), muh}});
        }
    }
    ~AccountingDb()
    {
        // The handle is released before the connection is closed and the database dropped.
        db = Db();
        Db::close(name);
        DropDatabase(profile);
    }

    // Writes one invoice of kLines lines at 100 each, in its own transaction: gross 3000, VAT 600,
    // net 3600. The header's figures are derived from kLines in the same way.
    double invoice()
    {
        const double no = nextInvoice++;
        Transaction tx(db);
        db.exec(QStringLiteral("INSERT INTO SERFAT (SATIS_NO, CARI_KOD, NET_TUTAR, TARIH, FAT_NO, FAT_TUR, KDVTEV_TUT, "
                               "ENT_KOD, BRUT_TUTAR, INDIRIM, TOPLAM_TUTAR, KDV_TUTARI) VALUES (:N, 'C1', :T, :D, :F, 'I', 0, 0, :B, 0, :B, :K)"),
                {{QStringLiteral("N"), no}, {QStringLiteral("T"), 1.2 * 100 * kLines},
                 {QStringLiteral("B"), 100.0 * kLines}, {QStringLiteral("K"), 0.2 * 100 * kLines},
                 {QStringLiteral("D"), QDateTime(QDate(2026, 4, 2), QTime())},
                 {QStringLiteral("F"), QStringLiteral("IE%1").arg(no)}});
        for (int i = 1; i <= kLines; ++i)
            db.exec(QStringLiteral("INSERT INTO SERFATDT (SATIS_NO, SIRA, PARCA_ISCILIK, PI_KOD, KDV, GER_TUT, ISK_TUT) "
                                   "VALUES (:N, :S, 'P', :K, 20, 100, 0)"),
                    {{QStringLiteral("N"), no}, {QStringLiteral("S"), i}, {QStringLiteral("K"), QStringLiteral("P%1").arg(i)}});
        tx.commit();
        return no;
    }
};

// One database per ledger size, the ledgers filled with that many rows.
AccountingDb& adb(int ledgerRows)
{
    // Each ledger size is built once per process and shared by every benchmark that asks for it;
    // AtBenchEnd drops it.
    static std::map<int, std::unique_ptr<AccountingDb>> dbs;
    auto& p = dbs[ledgerRows];
    if (!p) {
        p = std::make_unique<AccountingDb>(ledgerRows);
        AtBenchEnd([ledgerRows] { dbs.erase(ledgerRows); });
    }
    return *p;
}

void BM_PostWorkOrderInvoice30Lines(benchmark::State& state)
{
    // Only MuhasebeKayit is timed; the invoice is written with the clock paused. After the loop,
    // the lines of the highest voucher number are counted.
    AccountingDb& a = adb(int(state.range(0)));
    int lines = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const double no = a.invoice();
        state.ResumeTiming();
        const auto r = MuhasebeKayit(a.ctx, a.db, MuhasebeEntegreIstegi{QLatin1Char('I'), false, {}, no});
        if (r.sonuc != MuhasebeSonucu::Yazildi)
            state.SkipWithError("not posted");
        benchmark::DoNotOptimize(r.fisNo);
    }
    Query q(a.db, QStringLiteral("SELECT COUNT(*) FROM FISAYR WHERE FISNO=(SELECT MAX(FISNO) FROM FIS)"));
    q.exec();
    if (q.next())
        lines = q.value(0).toInt();
    state.counters["voucher_lines"] = lines;
}
BENCHMARK(BM_PostWorkOrderInvoice30Lines)->Apply(LedgerGrowth)->Unit(benchmark::kMicrosecond);

// The same voucher (head, 32 lines, the invoice's mark) by prepared
// statements in one transaction, prepared before the timed loop: through
// plain Qt, and through the engine's own client (libpq in one pipeline).
template <class Side>
void bare(benchmark::State& state)
{
    // The same body runs over QtSide and over Engine; the three statements are prepared before the
    // loop.
    AccountingDb& a = adb(int(state.range(0)));
    Side side(a.db);
    typename Side::Query h(side), l(side), u(side);
    h.prepare(QStringLiteral("INSERT INTO FIS (FISNO, TARIH, TUR, BORC, ALACAK, AY, ENT_REF_NO, ENT_TIP, YEVMIYE_NO, "
                             "ACIKLAMA, FISNUMARA, BELGENO, BELGE_TUR, INS_USER) "
                             "VALUES (?, '2026-04-02 00:00:00.000', 'M', 3600, 3600, 4, ?, 'I', ?, ?, ?, ?, 'FT', 'Bench')"));
    l.prepare(QStringLiteral("INSERT INTO FISAYR (FISNO, FA_ID, SIRANO, HSPKODU, ACIKLAMA, BORC, ALACAK, DOVIZ_KOD, "
                             "TARIH, AY, ENT_REF_NO, ENT_REF_TIP, HSINIF, HGRUBU, KEBIR, MUAVIN, YEVMIYE_NO, "
                             "FISNUMARA, TUR, BELGE_TUR, BELGE_NO) VALUES (?, ?, ?, ?, ?, ?, ?, 'TL', "
                             "'2026-04-02 00:00:00.000', 4, ?, 'I', ?, ?, ?, ?, ?, 'M0000001', 'M', 'FT', 'IE')"));
    u.prepare(QStringLiteral("UPDATE SERFAT SET FIS_NO=? WHERE SATIS_NO=?"));
    // The counter is static, so voucher numbers keep rising across both sides and both ledger
    // sizes in one process and never repeat.
    static double bareNo = 1e7;
    for (auto _ : state) {
        state.PauseTiming();
        const double inv = a.invoice();
        state.ResumeTiming();
        const double no = ++bareNo;
        // On Engine this starts the pipeline; every exec below is only sent, and tx.commit reads
        // all the results at once.
        typename Side::Tx tx(side);
        h.addBindValue(no);
        h.addBindValue(inv);
        h.addBindValue(no);
        h.addBindValue(QStringLiteral("IE nolu İşemri Fat. C1-Müşteri Hes.a Satış"));
        h.addBindValue(QStringLiteral("M0000001"));
        h.addBindValue(QStringLiteral("IE"));
        h.exec();
        for (int i = 0; i < kLines + 2; ++i) {
            const bool musteri = i == 0, kdv = i == kLines + 1;
            const QString kod = musteri ? QStringLiteral("120.01")
                                : kdv   ? QStringLiteral("391.01")
                                        : QStringLiteral("600.%1").arg(i, 2, 10, QLatin1Char('0'));
            const int kebir = kod.left(3).toInt();
            l.addBindValue(no);
            // For example, voucher 10000001 gives FA_ID 1000000100 to 1000000131, one per line.
            l.addBindValue(no * 100 + i);
            l.addBindValue(i + 1);
            l.addBindValue(kod);
            l.addBindValue(QStringLiteral("IE No.lu Sat.Fat., C1-Müşteri, Stok Hrk."));
            l.addBindValue(musteri ? 3600.0 : 0.0);
            l.addBindValue(musteri ? 0.0 : kdv ? 600.0 : 100.0);
            l.addBindValue(inv);
            l.addBindValue(kebir / 100);
            l.addBindValue(kebir / 10);
            l.addBindValue(kebir);
            l.addBindValue(kod.mid(4));
            l.addBindValue(no);
            l.exec();
        }
        // Marks the invoice with its voucher, as the posting does.
        u.addBindValue(no);
        u.addBindValue(inv);
        u.exec();
        tx.commit();
    }
    state.counters["voucher_lines"] = kLines + 2;
}
void BM_PostWorkOrderInvoice30LinesBare(benchmark::State& state) { bare<QtSide>(state); }
void BM_PostWorkOrderInvoice30LinesEngine(benchmark::State& state) { bare<Engine>(state); }
BENCHMARK(BM_PostWorkOrderInvoice30LinesBare)->Apply(LedgerGrowth)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PostWorkOrderInvoice30LinesEngine)->Apply(LedgerGrowth)->Unit(benchmark::kMicrosecond);

// The chart picker's balance strip, read on every row move
// (HesapBakiyesiOku): the busy account 770, under which every ledger line
// lies, and one code of the 500 below it, against the engine's client
// reading the same kept totals, and summing the lines themselves (what the
// kept totals spare), each prepared once.
const QString kBusyCode = QStringLiteral("770");
const QString kOneCode = QStringLiteral("770.499");
// Times the layer's own balance read. A sum of zero or less after the loop means the account was
// not found in the ledger.
void chartBalance(benchmark::State& state, const QString& kod)
{
    AccountingDb& a = adb(int(state.range(0)));
    double tutar = 0;
    for (auto _ : state) {
        CountOn();
        const HesapBakiyesi b = HesapBakiyesiOku(a.db, kod);
        tutar = b.borc + b.alacak;
        CountOff();
    }
    if (tutar <= 0)
        state.SkipWithError("the account has no balance");
    state.counters["ledger_rows"] = double(state.range(0));
}
// Builds the same prefix condition the layer uses, and prepares it once before the loop. Each
// iteration rebinds, executes and reads the single sum row. `table` chooses between the kept
// totals (HSPBAKIYE) and summing the ledger lines (FISAYR).
void chartBalanceEngine(benchmark::State& state, const QString& kod, const char* table)
{
    AccountingDb& a = adb(int(state.range(0)));
    QVariantMap binds;
    const QString where = PrefixCondition(a.db, QStringLiteral("HSPKODU"), kod, QStringLiteral("K"), binds);
    Engine e(a.db);
    EngineQuery q(e, QStringLiteral("SELECT SUM(BORC), SUM(ALACAK) FROM %1 WHERE ").arg(QLatin1String(table)) + where);
    for (auto _ : state) {
        CountOn();
        q.bindAll(binds);
        q.exec();
        benchmark::DoNotOptimize(q.readAll());
        CountOff();
    }
    state.counters["ledger_rows"] = double(state.range(0));
}
void BM_ChartBalanceBusy(benchmark::State& state) { chartBalance(state, kBusyCode); }
void BM_ChartBalanceBusy_Engine(benchmark::State& state) { chartBalanceEngine(state, kBusyCode, "HSPBAKIYE"); }
void BM_ChartBalanceBusy_LedgerSum_Engine(benchmark::State& state) { chartBalanceEngine(state, kBusyCode, "FISAYR"); }
void BM_ChartBalanceOneCode(benchmark::State& state) { chartBalance(state, kOneCode); }
void BM_ChartBalanceOneCode_Engine(benchmark::State& state) { chartBalanceEngine(state, kOneCode, "HSPBAKIYE"); }
void BM_ChartBalanceOneCode_LedgerSum_Engine(benchmark::State& state)
{
    chartBalanceEngine(state, kOneCode, "FISAYR");
}
BENCHMARK(BM_ChartBalanceBusy)->Apply(LedgerGrowth)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChartBalanceBusy_Engine)->Apply(LedgerGrowth)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChartBalanceBusy_LedgerSum_Engine)->Apply(LedgerGrowth)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChartBalanceOneCode)->Apply(LedgerGrowth)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChartBalanceOneCode_Engine)->Apply(LedgerGrowth)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChartBalanceOneCode_LedgerSum_Engine)->Apply(LedgerGrowth)->Unit(benchmark::kMicrosecond);

} // namespace
