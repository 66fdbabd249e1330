// What the user does: the service adviser saves a large quote, opens the quote
// list and searches it by number or by customer.
//
// Quotes:
// - saving a quote of 150 parts and 50 labour lines (the header under its
//   lock, the lines replaced) against the same rows written by plain prepared
//   statements of the engine's own client in one transaction;
// - the quote list over TORNALY_BENCH_QUOTES (50,000) quotes of 5,000
//   accounts: the first page, a search by number and a search by customer
//   name, through the list's paged model against the bare indexed page.
#include "BenchSize.h"
#include "BenchSupport.h"
#include "EngineRef.h"
#include "aftersales/AftersalesSchema.h"
#include "context/SessionContext.h"
#include "db/Schema.h"
#include "invoicing/InvoicingSchema.h"
#include "invoicing/quotes/Teklif.h"
#include "sql/SqlHelpers.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace tornaly;
using namespace tornaly::invoicing;

namespace {

// Decodes a UTF-8 literal into a QString, so literals holding Ü, Ş, İ or Ç reach the SQL text and
// the binds intact. Every string in this file goes through it.
QString S(const char* s) { return QString::fromUtf8(s); }

// Row count for TEKLIF, read through BenchSize under the key TORNALY_BENCH_QUOTES with 50000 as
// the default. The seed and arama() both call it, so the searched number follows the chosen size.
int quotes() { return BenchSize("TORNALY_BENCH_QUOTES", 50000); }

// One database shared by every quote benchmark. dir is declared before profile, so the temporary
// directory exists when BenchProfile takes its path. Members are destroyed in reverse order, so
// dir outlives the destructor body that drops the database.
struct QuoteDb {
    QTemporaryDir dir;
    ConnectionProfile profile;
    QString name = S("quote_bench");
    Db db;
    SessionContext ctx;
    QuoteDb()
    {
        invoicing::RegisterSchema();
        aftersales::RegisterSchema();
        profile = BenchProfile(dir.path(), S("quotes"));
        CreateDatabase(profile, DatabaseKind::Company);
        // Opened under the connection name held in name; the destructor closes by that same name.
        db = Db::open(profile, name);
        ctx.Database1 = db;
        // The year 2025 is the year of every seeded TEKLIFTRH and of the date buyukTeklif puts on
        // its quote.
        ctx.CalismaYili = S("2025");
        ctx.AktifKullanici.teklif = S("Y");
        // All three seed inserts run in one transaction, and it is committed before the NEWTEKLF
        // update and ANALYZE.
        Transaction tx(db);
        const auto fill = [&](const char* sql, int rows) {
            Query q(db, S("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < :ROWS) ") + S(sql));
            q.bind(S("ROWS"), rows);
            if (q.placeholders().contains(S("T"), Qt::CaseInsensitive))
                q.bind(S("T"), QDateTime(QDate(2025, 6, 1), QTime(0, 0)));
            q.exec();
        };
        // CARI gets codes C1..C5000 named MÜŞTERİ 1..MÜŞTERİ 5000.
        fill("INSERT INTO CARI (CARI_KOD, FIRMA_ADI) SELECT 'C' || CAST(I AS VARCHAR(10)), "
             "'MÜŞTERİ ' || CAST(I AS VARCHAR(10)) FROM N", 5000);
        // TEKNO runs from 1001 to 1000 + quotes(). CARI_KODU is 'C' || (1 + I % 5000), so
        // customers cycle: I = 4999 gives C5000, I = 5000 gives C1. STATU 1 puts every row through
        // the list's T.STATU = 1 filter.
        fill("INSERT INTO TEKLIF (TEKNO, CARI_KODU, TEKLIFTRH, PLAKA_NO, DURUM, STATU, PARCA_TUT, ISCILIK_TUT, BRUT, "
             "KDVTUT, NETTUT, KAYIT_SURUM) SELECT 1000 + I, 'C' || CAST(1 + I % 5000 AS VARCHAR(10)), :T, "
             "'34T' || CAST(I AS VARCHAR(10)), 'R', 1, 100, 50, 150, 30, 180, 1 FROM N", quotes());
        // 150 STOK rows coded P1..P150, the same codes buyukTeklif gives its part lines.
        fill("INSERT INTO STOK (STOK_NO, STOK_KOD_NO, STOK_ADI_TR, SAT_FYT_TL, KDV) SELECT I, 'P' || CAST(I AS VARCHAR(10)), "
             "'PARÇA ' || CAST(I AS VARCHAR(10)), 100 + I, 20 FROM N", 150);
        tx.commit();
        // YENINO is set to 1000000, above every seeded TEKNO (1001..51000 at the default size).
        db.exec(S("UPDATE NEWTEKLF SET YENINO = 1000000"));
        // Statistics are gathered after the load, so the planner sees the full tables when the
        // list and lock queries run.
        db.exec(S("ANALYZE"));
    }
    // The handle is cleared before Db::close(name), so this object holds no copy of the connection
    // being closed. The drop comes last.
    ~QuoteDb()
    {
        db = Db();
        Db::close(name);
        DropDatabase(profile);
    }
};

// Built on first use, so the seed cost falls before the timed loop of whichever benchmark asks
// first. The callback given to AtBenchEnd resets p, and that runs the destructor's close and drop.
QuoteDb& quoteDb()
{
    static std::unique_ptr<QuoteDb> p;
    if (!p) {
        p = std::make_unique<QuoteDb>();
        AtBenchEnd([] { p.reset(); });
    }
    return *p;
}

// 150 part lines and 50 labour lines make the 200 rows behind the "lines" counter. The customer C1
// exists in the seed.
Teklif buyukTeklif(QuoteDb& q)
{
    Teklif t = YeniTeklif(q.ctx, q.db);
    t.CARI_KODU = S("C1");
    t.TEKLIFTRH = QDate(2025, 6, 1);
    for (int i = 1; i <= 150; ++i)
        t.parcalar.append(TeklifParca{S("P%1").arg(i), S("PARÇA %1").arg(i), 1, 100.0 + i, 20, 0, 0, {}, 0, {}});
    for (int i = 1; i <= 50; ++i)
        t.iscilikler.append(TeklifIscilik{S("L%1").arg(i), S("İŞÇİLİK %1").arg(i), 1.5, 200, 20, 0});
    return t;
}

// The second and later saves of one quote: header under its lock, lines replaced.
void BM_QuoteSave_150Parts50Labour(benchmark::State& state)
{
    // The first save happens outside the loop, so every timed TeklifKaydet is a second or later
    // save of the same quote.
    QuoteDb& q = quoteDb();
    Teklif t = buyukTeklif(q);
    TeklifKaydet(q.ctx, q.db, t);
    for (auto _ : state)
        TeklifKaydet(q.ctx, q.db, t);
    // 150 part lines plus 50 labour lines.
    state.counters["lines"] = 200;
}

// The baseline writes the same statements TeklifKaydet is compared against: lock, header update,
// both line deletes and 200 inserts. They are prepared once and rerun in one transaction per
// iteration.
void BM_QuoteSave_150Parts50Labour_Engine(benchmark::State& state)
{
    QuoteDb& q = quoteDb();
    Teklif t = buyukTeklif(q);
    // Same untimed first save as the other side, so the timed loop starts from the same stored
    // state.
    TeklifKaydet(q.ctx, q.db, t);
    Engine e(q.db);
    // The locking clause comes from the dialect, so this text fits the backend the profile opened.
    EngineQuery kilit(e, S("SELECT KAYIT_SURUM FROM TEKLIF WHERE TEKNO = :N") + q.db.dialect().rowLockSuffix());
    // The same header and line columns the quote's save writes.
    EngineQuery baslik(e, S("UPDATE TEKLIF SET CARI_KODU = :C, TEKLIFTRH = :T, SASE_NO = :SA, PLAKA_NO = :PL, "
                            "MOTOR_NO = :MO, MODEL = :MD, KM = :KM, IE_TIP = :IE, PER_KOD = :PK, DURUM = :DU, "
                            "STATU = :ST, ACIKLAMA = :A0, ACIKLAMA1 = :A1, ACIKLAMA2 = :A2, PARCA_TUT = :P, "
                            "ISCILIK_TUT = :I, BRUT = :B, INDIRIM = :IN, YUZDE = :Y, KDVTUT = :K, NETTUT = :NT, "
                            "KAYIT_SURUM = KAYIT_SURUM + 1 WHERE TEKNO = :N"));
    // The old lines are deleted before reinserting, so each iteration leaves the same 200 line
    // rows instead of adding to them.
    EngineQuery silP(e, S("DELETE FROM TEKPARCA WHERE TEKNO = :N"));
    EngineQuery silI(e, S("DELETE FROM TEKISCI WHERE TEKNO = :N"));
    EngineQuery parca(e, S("INSERT INTO TEKPARCA (TEKNO, STOK_KOD_NO, STOK_ADI_TR, MIKTAR, BRFYT, KDV, ISKONTO, "
                           "FYT_DOVIZ, DOVIZ_KODU, TL_KURDEGER, BIRIMI) VALUES (:N, :K, :A, :M, :F, :V, :I, :FD, :DK, "
                           ":TK, :BR)"));
    EngineQuery iscilik(e, S("INSERT INTO TEKISCI (TEKNO, FRT_KODU, FRT_ADI, FRT_ZAMAN, BRMFYT, KDV, ISKONTO) "
                             "VALUES (:N, :K, :A, :M, :F, :V, :I)"));
    // The quote date as midnight, built once and bound as T on every update.
    const QDateTime gun(t.TEKLIFTRH, QTime(0, 0));
    for (auto _ : state) {
        // Each iteration is its own transaction, ended by the commit at the bottom of the loop.
        Engine::Tx tx(e);
        kilit.bindValue(S("N"), t.TEKNO);
        // The lock rows are read before the header update, as the save takes its lock first.
        kilit.exec();
        kilit.readAll();
        // The totals columns get the constants 1.0 to 5.0, with INDIRIM 0.0. Only the writing of
        // the header is measured, not any totals calculation.
        baslik.bindAll({{S("C"), t.CARI_KODU}, {S("T"), gun}, {S("SA"), t.SASE_NO}, {S("PL"), t.PLAKA_NO},
                        {S("MO"), t.MOTOR_NO}, {S("MD"), t.MODEL}, {S("KM"), t.KM}, {S("IE"), t.IE_TIP},
                        {S("PK"), t.PER_KOD}, {S("DU"), t.DURUM}, {S("ST"), t.STATU}, {S("A0"), t.ACIKLAMA},
                        {S("A1"), t.ACIKLAMA1}, {S("A2"), t.ACIKLAMA2}, {S("P"), 1.0}, {S("I"), 2.0},
                        {S("B"), 3.0}, {S("IN"), 0.0}, {S("Y"), t.YUZDE}, {S("K"), 4.0}, {S("NT"), 5.0},
                        {S("N"), t.TEKNO}});
        baslik.exec();
        silP.bindValue(S("N"), t.TEKNO);
        silP.exec();
        silI.bindValue(S("N"), t.TEKNO);
        silI.exec();
        for (const TeklifParca& p : t.parcalar) {
            // FD, DK, TK and BR are bound as null QVariants on every part line.
            parca.bindAll({{S("N"), t.TEKNO}, {S("K"), p.STOK_KOD_NO}, {S("A"), p.STOK_ADI_TR}, {S("M"), p.MIKTAR},
                           {S("F"), p.BRFYT}, {S("V"), p.KDV}, {S("I"), p.ISKONTO}, {S("FD"), QVariant()},
                           {S("DK"), QVariant()}, {S("TK"), QVariant()}, {S("BR"), QVariant()}});
            parca.exec();
        }
        for (const TeklifIscilik& l : t.iscilikler) {
            iscilik.bindAll({{S("N"), t.TEKNO}, {S("K"), l.FRT_KODU}, {S("A"), l.FRT_ADI}, {S("M"), l.FRT_ZAMAN},
                             {S("F"), l.BRMFYT}, {S("V"), l.KDV}, {S("I"), l.ISKONTO}});
            iscilik.exec();
        }
        tx.commit();
    }
    state.counters["lines"] = 200;
}

// The list's statement as the quote list builds it, by what is searched.
struct Arama {
    QString kosul, sira;
    QVariantMap binds;
};
// tur 1 looks up 1000 + quotes() / 2; at the default size that is 26000, one existing row. tur 2
// escapes 'müşteri 4321' and appends %. Of the seeded names, only MÜŞTERİ 4321 starts with that
// text if matched without regard to case. Its quotes are I = 4320, 9320, …, 49320, which is 10
// rows at the default size.
Arama arama(const Db& db, int tur)
{
    if (tur == 1)
        return {S(" AND T.TEKNO = :NO"), S("TEKNO"), {{S("NO"), 1000 + quotes() / 2}}};
    if (tur == 2)
        return {S(" AND ") + db.dialect().ciLike(S("C.FIRMA_ADI"), S("AD")), S("FIRMA_ADI"),
                {{S("AD"), Dialect::escapeLike(S("müşteri 4321")) + QLatin1Char('%')}}};
    // Any other tur gives the unfiltered list, highest TEKNO first.
    return {QString(), S("TEKNO DESC"), {}};
}
// WHERE 1=1 keeps the statement valid whether kosul is empty or not. The LEFT OUTER JOIN keeps
// quotes whose CARI_KODU has no CARI row.
QString listeSql(const Arama& a)
{
    return S("SELECT CASE T.DURUM WHEN 'O' THEN 'Onaylandı' WHEN 'R' THEN 'Onaylanmadı' WHEN 'B' THEN 'Beklemede' "
             "ELSE '' END AS DURUM, T.TEKNO, T.TEKLIFTRH, T.CARI_KODU, C.FIRMA_ADI, T.SASE_NO, T.PLAKA_NO, "
             "T.MODEL, T.ISCILIK_TUT, T.PARCA_TUT, T.BRUT, T.KDVTUT, T.NETTUT, T.ACIKLAMA "
             "FROM TEKLIF T LEFT OUTER JOIN CARI C ON (T.CARI_KODU = C.CARI_KOD) WHERE 1=1 AND T.STATU = 1") +
           a.kosul + S(" ORDER BY ") + a.sira;
}

// A fresh model per iteration, so each one measures building and opening the list from nothing. n
// holds rowCount from the last open.
void runList(benchmark::State& state, int tur)
{
    QuoteDb& q = quoteDb();
    const Arama a = arama(q.db, tur);
    int n = 0;
    for (auto _ : state) {
        BoundQueryModel m;
        m.setOrderKeys({S("TEKNO")}); // as the quote list keys its rows
        // For the customer search, FIRMA_ADI is passed along with TEKNO.
        m.setNeverNull(tur == 2 ? QStringList{S("TEKNO"), S("FIRMA_ADI")} : QStringList{S("TEKNO")});
        m.setStatement(q.db, listeSql(a), a.binds);
        m.open();
        n = m.rowCount();
    }
    state.counters["rows"] = n;
}

// Same statement text plus a LIMIT of the model's default page size, prepared once and rebound per
// iteration. readAll's return value goes to the "rows" counter.
void runBare(benchmark::State& state, int tur)
{
    QuoteDb& q = quoteDb();
    const Arama a = arama(q.db, tur);
    Engine e(q.db);
    EngineQuery s(e, listeSql(a) + S(" LIMIT ") + QString::number(BoundQueryModel::DefaultPageSize));
    int n = 0;
    for (auto _ : state) {
        s.bindAll(a.binds);
        s.exec();
        n = s.readAll();
    }
    state.counters["rows"] = n;
}

// Each list case has a model run and a bare run with the same tur: 0 is the first page, 1 the
// number search, 2 the customer search.
void BM_QuoteList_FirstPage(benchmark::State& s) { runList(s, 0); }
void BM_QuoteList_FirstPage_Engine(benchmark::State& s) { runBare(s, 0); }
void BM_QuoteList_ByNumber(benchmark::State& s) { runList(s, 1); }
void BM_QuoteList_ByNumber_Engine(benchmark::State& s) { runBare(s, 1); }
void BM_QuoteList_ByCustomer(benchmark::State& s) { runList(s, 2); }
void BM_QuoteList_ByCustomer_Engine(benchmark::State& s) { runBare(s, 2); }

} // namespace

// Wall-clock time in milliseconds. The save cases include the database's own work, not just this
// thread's CPU time.
BENCHMARK(BM_QuoteSave_150Parts50Labour)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_QuoteSave_150Parts50Labour_Engine)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_QuoteList_FirstPage)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_QuoteList_FirstPage_Engine)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_QuoteList_ByNumber)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_QuoteList_ByNumber_Engine)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_QuoteList_ByCustomer)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_QuoteList_ByCustomer_Engine)->Unit(benchmark::kMillisecond)->UseRealTime();
