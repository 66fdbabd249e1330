// Counter sales. Saving a 40-line sale with dispatch note (kind R) with its
// stock rows, current-account row and accounting voucher, against the same
// rows written by prepared statements in one transaction through plain Qt and
// through the engine's own client; and the sales browser over TORNALY_BENCH_SALES
// (200,000) sales: its first page and a number search, against the bare
// indexed queries through the engine's own client.
#include "BenchSize.h"
#include "BenchSupport.h"
#include "EngineRef.h"
#include "accounting/AccountingSchema.h"
#include "accounting/transfer/MuhEntegre.h"
#include "aftersales/AftersalesSchema.h"
#include "context/SessionContext.h"
#include "db/Schema.h"
#include "invoicing/InvoicingSchema.h"
#include "invoicing/numbering/FatNo.h"
#include "invoicing/sales/Satis.h"
#include "invoicing/sales/forms/SatisBak.h"
#include "messages/ScriptedMessages.h"
#include "sql/SqlHelpers.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <type_traits>

using namespace tornaly;
using namespace tornaly::invoicing;

namespace {

// Decodes a UTF-8 literal into a QString, so names such as AYŞE YILMAZ and MÜŞTERİ reach the SQL
// intact.
QString S(const char* s) { return QString::fromUtf8(s); }

// Lines per sale. It sets both the number of seeded STOK items and the number of draft lines, and
// it feeds the "lines" counter.
constexpr int kSatir = 40;

// Fixture for the save benchmarks. It seeds the account plan, the parameter rows, one customer and
// 40 stock items, then builds the draft taslak once; every save starts from a copy of it.
struct SaleDb {
    QTemporaryDir dir;
    ConnectionProfile profile;
    QString name = S("sales_bench");
    Db db;
    SessionContext ctx;
    ScriptedMessages messages;
    Satis taslak;

    SaleDb()
    {
        accounting::RegisterSchema();
        aftersales::RegisterSchema();
        accounting::MuhasebeBaglantisiniKur();
        // Hands out a pointer to the member messages, so the destructor clears it first and the
        // service never points at a destroyed object.
        SetMessageService(&messages);
        profile = BenchProfile(dir.path(), S("sales"));
        CreateDatabase(profile, DatabaseKind::Company);
        db = Db::open(profile, name);
        ctx.Database1 = db;
        // The period covers 2026. The sale date 2026-06-01 and the stock entries dated 2026-01-02
        // both fall inside it.
        ctx.CalismaYili = S("2026");
        ctx.DonemBasTarih = QDate(2026, 1, 1);
        ctx.DonemBitTarih = QDate(2026, 12, 31);
        ctx.AktifKullanici.satis = S("Y");
        ctx.AktifKullanici.diger10 = S("Y");
        ctx.AktifKullanici.depo = S("99");
        Transaction tx(db);
        // Each code is split on '.'. For "120.01", p is ["120", "01"], so KEBIR is 120, HSINIF
        // 120/100 = 1, HGRUBU 120/10 = 12 and MUAVIN "01". For "120", MUAVIN is a null string
        // variant.
        for (const char* k : {"120", "120.01", "391", "391.01", "600", "600.01"}) {
            const QStringList p = QString::fromLatin1(k).split(QLatin1Char('.'));
            const int kebir = p.at(0).toInt();
            db.exec(S("INSERT INTO HSPLAN (HKOD, HESAP_ADI, HSINIF, HGRUBU, KEBIR, MUAVIN) VALUES (:K, :A, :S, :G, :KB, :M)"),
                    {{S("K"), QString::fromLatin1(k)}, {S("A"), QString::fromLatin1(k)}, {S("S"), kebir / 100}, {S("G"), kebir / 10}, {S("KB"), kebir},
                     {S("M"), p.size() > 1 ? QVariant(p.at(1)) : QVariant(QMetaType(QMetaType::QString))}});
        }
        db.exec(S("INSERT INTO PARAMUH (S_MUH_KAY, ISK_DUS) VALUES ('O', 'D')"));
        db.exec(S("INSERT INTO MUHKDV VALUES ('K1', 'Genel')"));
        // KDV 20 maps to 391.01. The stocks point at K1 and 600.01, and the customer at 120.01;
        // these three accounts are the three voucher lines plainStatements writes.
        db.exec(S("INSERT INTO MUHKDVAYR (MUHKDV_KOD, KDV, MUH_KDV_S) VALUES ('K1', 20, '391.01')"));
        db.exec(S("INSERT INTO CARI (CARI_KOD, FIRMA_ADI, MUH_KOD) VALUES ('M001', 'AYŞE YILMAZ', '120.01')"));
        // Each item gets a STOK row, a STOKMIK quantity of 1000000000 in depot 1, and a matching
        // 'A' DEPOHRK entry. At 2 per line per save, that quantity lasts 500,000,000 saves.
        for (int i = 1; i <= kSatir; ++i) {
            db.exec(S("INSERT INTO STOK (STOK_NO, STOK_KOD_NO, STOK_ADI_TR, KDV, MUH_S, MUH_KDV_A) "
                      "VALUES (:N, :K, :A, 20, '600.01', 'K1')"),
                    {{S("N"), i}, {S("K"), S("P%1").arg(i)}, {S("A"), S("P%1").arg(i)}});
            db.exec(S("INSERT INTO STOKMIK (STOK_NO, DEPO_KOD, MIKTAR) VALUES (:N, '1', 1000000000)"), {{S("N"), i}});
            db.exec(S("INSERT INTO DEPOHRK (SATISNO, TIP, SIRANO, CARIKOD, STOK_NO, DEPO_KODU, TARIH, AY, YIL, GIRMIK, "
                      "CIKMIK, FIYAT) VALUES (1, 'A', :N, 'T', :SN, '1', :T, 1, 2026, 1000000000, 0, 1)"),
                    {{S("N"), i}, {S("SN"), i}, {S("T"), QDateTime(QDate(2026, 1, 2), QTime(0, 0))}});
        }
        // The seed is committed before the draft is built, so the draft's lookups run outside this
        // transaction.
        tx.commit();
        taslak = YeniSatis(ctx, db);
        taslak.set(S("FATARIH"), QDateTime(QDate(2026, 6, 1), QTime(0, 0)));
        // The customer M001 and the type R are set on the draft before any lines are added.
        SatisCariAta(ctx, db, taslak, S("M001"));
        SatisTipSec(ctx, db, taslak, S("R"));
        for (int i = 1; i <= kSatir; ++i) {
            SatisSatir l;
            l.SIRANO = i;
            l.STOK_NO = i;
            l.STOK_KODU = S("P%1").arg(i);
            l.STOK_ADI = l.STOK_KODU;
            l.MIKTAR = 2;
            l.FIYAT = 10.0 * i;
            l.KDV = 20;
            l.ISK_ORAN = 5;
            l.DEPO_KODU = S("1");
            taslak.satirlar << l;
        }
        // plainStatements reads the totals and each line's ISK_TUT and GER_TUT from this draft;
        // none of them are set above.
        UpdateTotals(ctx, db, taslak);
    }
    // The message service is cleared, then the handle is released before closing by name, and the
    // database is dropped last.
    ~SaleDb()
    {
        SetMessageService(nullptr);
        db = Db();
        Db::close(name);
        DropDatabase(profile);
    }
};

// Built on first use, before any timed loop. The AtBenchEnd callback resets p, which runs the
// destructor.
SaleDb& saleDb()
{
    static std::unique_ptr<SaleDb> p;
    if (!p) {
        p = std::make_unique<SaleDb>();
        AtBenchEnd([] { p.reset(); });
    }
    return *p;
}

// The save command of a new sale: checks, totals, the number under its lock,
// every posting, and then the voucher.
void BM_SatisKaydet40(benchmark::State& state)
{
    // The copy and the number draws are paused, so only SatisKaydet is timed. Each iteration gets
    // a fresh SATIS_NO and invoice number, so every timed save is a new sale.
    SaleDb& s = saleDb();
    for (auto _ : state) {
        state.PauseTiming();
        Satis f = s.taslak;
        f.set(S("SATIS_NO"), SatisNoAl(s.db));
        f.onerilenFatNo = FatNoOku(s.db).numara();
        f.set(S("FATIRSNO"), f.onerilenFatNo);
        state.ResumeTiming();
        // The iteration counts as failed when SatisKaydet does not report kaydedildi, or when the
        // sale has no positive FIS_NO.
        if (!SatisKaydet(s.ctx, s.db, f).kaydedildi || f.deger(S("FIS_NO")).toDouble() <= 0)
            state.SkipWithError("save failed");
    }
    state.counters["lines"] = kSatir;
}
BENCHMARK(BM_SatisKaydet40)->Unit(benchmark::kMicrosecond)->Apply(TwoSeconds);

// The same rows by prepared statements in one transaction (plain Qt): the
// series, the header, the lines, the stock rows with the kept quantities, the
// account row, and a voucher of three lines with its mark on the sale.
template <class Side>
void plainStatements(benchmark::State& state)
{
    // Side is QtSide or Engine and supplies the Query and Tx types. The rest of the body is the
    // same for both.
    SaleDb& s = saleDb();
    Side side(s.db);
    using Q = typename Side::Query;
    // FOR UPDATE is added only on PostgreSQL.
    const bool pg = s.db.backend() == Backend::PostgreSQL;
    Q lock(side), dupe(side), seri(side), head(side), line(side), depo(side), mik(side), cari(side), fis(side),
        fisSatir(side), isaret(side);
    // lock and dupe run as the save's checks do, but their results are not used; only their cost
    // enters the timing.
    lock.prepare(S("SELECT SABITHARF, FATNO FROM NEWSATIS") + (pg ? S(" FOR UPDATE") : QString()));
    dupe.prepare(S("SELECT SATIS_NO FROM SATIS WHERE FATIRSNO = :F AND SATIS_NO <> :S"));
    seri.prepare(S("UPDATE NEWSATIS SET FATNO = FATNO + 1"));
    head.prepare(S("INSERT INTO SATIS (SATIS_NO, CARIKOD, TIP, FATIRSNO, FATARIH, IRS_NO, IRSTARIH, BRUTTUT, INR_YUZD, "
                   "KDVTUT, NETTUT, YUZDE, KDVTEV, DOVIZ_KODU, TL_KURDEGER) VALUES (:SNO, 'M001', 'R', :FATNO, :FTRH, :IRSNO, :ITRH, 1, 1, 1, "
                   "1, 0, '0', 'TL', 1)"));
    line.prepare(S("INSERT INTO SATISAYR (SATIS_NO, SIRANO, SAT_TIP, STOK_NO, STOK_KODU, STOK_ADI, MIKTAR, FIYAT, KDV, "
                   "KDV_DAHIL, ISK_ORAN, ISK_TUT, GER_TUT, DEPO_KODU) VALUES (:S, :SI, 'P', :SN, :K, :K, :M, :F, 20, 'H', "
                   "5, :IT, :G, '1')"));
    depo.prepare(S("INSERT INTO DEPOHRK (SATISNO, TIP, SIRANO, CARIKOD, STOK_NO, DEPO_KODU, TARIH, AY, YIL, GIRMIK, CIKMIK, "
                   "FIYAT) VALUES (:S, 'S', :SI, 'M001', :SN, '1', :T, 6, 2026, 0, :M, :F)"));
    mik.prepare(S("UPDATE STOKMIK SET MIKTAR = MIKTAR - :M WHERE STOK_NO = :SN AND DEPO_KOD = '1'"));
    cari.prepare(S("INSERT INTO CARIHRK (CARI_NO, CARI_KOD, TARIH, VADE_TRH, CRHRK_TUR, ALT_TIP, REF_NO, BORC, BORC_DVZ, "
                   "DOVIZ_KODU, PARA_BAZ, TL_KURDEGER, ACIKLAMA, BELGE_NO, AY, YIL) VALUES (:N, 'M001', :T, :T2, 'S', 'B', :S, "
                   ":B, :B2, 'TL', 'D', 1, 'x', :F, 6, 2026)"));
    fis.prepare(S("INSERT INTO FIS (FISNO, TARIH, TUR, BORC, ALACAK, AY, ENT_REF_NO, ENT_TIP, ACIKLAMA, BELGENO, BELGE_TUR) "
                  "VALUES (:N, :T, 'M', :B, :B2, 6, :S, 'S', 'x', :F, 'FT')"));
    fisSatir.prepare(S("INSERT INTO FISAYR (FISNO, FA_ID, SIRANO, HSPKODU, ACIKLAMA, BORC, ALACAK, TARIH, AY, ENT_REF_NO, "
                       "ENT_REF_TIP, HSINIF, HGRUBU, KEBIR, MUAVIN, TUR) VALUES (:N, :FA, :I, :H, 'x', :B, :A, :T, 6, :S, "
                       "'S', 1, 12, 120, '01', 'M')"));
    isaret.prepare(S("UPDATE SATIS SET FIS_NO = :N WHERE SATIS_NO = :S"));
    // The date is converted once to the backend's stored form and bound as text to every date
    // column.
    const QString tarih = Query::toDbValue(QDateTime(QDate(2026, 6, 1), QTime(0, 0)), s.db.backend()).toString();
    const Satis& t = s.taslak;
    // Numbers go on across the runs the framework makes of this body; each
    // side has a range of its own.
    constexpr double ilk = std::is_same_v<Side, Engine> ? 5000000 : 9000000;
    static double no = ilk, cariNo = ilk, fisNo = ilk;
    static int faId = int(ilk);
    for (auto _ : state) {
        ++no;
        const QString fatNo = S("PL%1").arg(qint64(no));
        typename Side::Tx tx(side);
        lock.exec();
        lock.next();
        dupe.bindValue(S(":F"), fatNo);
        dupe.bindValue(S(":S"), no);
        dupe.exec();
        seri.exec();
        head.bindValue(S(":SNO"), no);
        head.bindValue(S(":FATNO"), fatNo);
        head.bindValue(S(":FTRH"), tarih);
        head.bindValue(S(":IRSNO"), fatNo);
        head.bindValue(S(":ITRH"), tarih);
        head.exec();
        // Three statements per line, so 40 lines make 120.
        for (const SatisSatir& l : t.satirlar) {
            line.bindValue(S(":S"), no);
            line.bindValue(S(":SI"), l.SIRANO);
            line.bindValue(S(":SN"), l.STOK_NO);
            line.bindValue(S(":K"), l.STOK_KODU);
            line.bindValue(S(":M"), l.MIKTAR);
            line.bindValue(S(":F"), l.FIYAT);
            line.bindValue(S(":IT"), l.ISK_TUT);
            line.bindValue(S(":G"), l.GER_TUT);
            line.exec();
            depo.bindValue(S(":S"), no);
            depo.bindValue(S(":SI"), l.SIRANO);
            depo.bindValue(S(":SN"), l.STOK_NO);
            depo.bindValue(S(":T"), tarih);
            depo.bindValue(S(":M"), l.MIKTAR);
            // The unit price written to DEPOHRK is the line amount over its quantity; with MIKTAR
            // 2, that is half of GER_TUT.
            depo.bindValue(S(":F"), l.GER_TUT / l.MIKTAR);
            depo.exec();
            mik.bindValue(S(":M"), l.MIKTAR);
            mik.bindValue(S(":SN"), l.STOK_NO);
            mik.exec();
        }
        // The account row and the voucher both take NETTUT from the draft's computed totals.
        const double net = t.toplamlar.NETTUT;
        cari.bindValue(S(":N"), ++cariNo);
        cari.bindValue(S(":T"), tarih);
        cari.bindValue(S(":S"), no);
        cari.bindValue(S(":T2"), tarih);
        cari.bindValue(S(":B"), net);
        cari.bindValue(S(":B2"), net);
        cari.bindValue(S(":F"), fatNo);
        cari.exec();
        fis.bindValue(S(":N"), ++fisNo);
        fis.bindValue(S(":T"), tarih);
        fis.bindValue(S(":B"), net);
        fis.bindValue(S(":B2"), net);
        fis.bindValue(S(":S"), no);
        fis.bindValue(S(":F"), fatNo);
        fis.exec();
        // The three lines balance: 120.01 is debited net, while 600.01 is credited ARA_TOPLAM and
        // 391.01 is credited KDVTUT. HSINIF, HGRUBU, KEBIR and MUAVIN are fixed at 1, 12, 120 and
        // '01' for all three.
        const std::tuple<const char*, double, double> satirlar[] = {
            {"120.01", net, 0}, {"600.01", 0, t.toplamlar.ARA_TOPLAM()}, {"391.01", 0, t.toplamlar.KDVTUT}};
        int i = 0;
        for (const auto& [h, b, a] : satirlar) {
            fisSatir.bindValue(S(":N"), fisNo);
            // FA_ID grows by one per voucher line and carries on across runs, like the other
            // static counters.
            fisSatir.bindValue(S(":FA"), ++faId);
            fisSatir.bindValue(S(":I"), ++i);
            fisSatir.bindValue(S(":H"), S(h));
            fisSatir.bindValue(S(":B"), b);
            fisSatir.bindValue(S(":A"), a);
            fisSatir.bindValue(S(":T"), tarih);
            fisSatir.bindValue(S(":S"), no);
            fisSatir.exec();
        }
        // The sale is marked with its voucher number, and the transaction is committed after that.
        isaret.bindValue(S(":N"), fisNo);
        isaret.bindValue(S(":S"), no);
        isaret.exec();
        tx.commit();
    }
    state.counters["lines"] = kSatir;
}
void BM_SatisPlainStatements40(benchmark::State& state) { plainStatements<QtSide>(state); }
void BM_SatisEngine40(benchmark::State& state) { plainStatements<Engine>(state); }
BENCHMARK(BM_SatisPlainStatements40)->Unit(benchmark::kMicrosecond)->Apply(TwoSeconds);
BENCHMARK(BM_SatisEngine40)->Unit(benchmark::kMicrosecond)->Apply(TwoSeconds);

// ---- the browser ---------------------------------------------------------------

int sales() { return BenchSize("TORNALY_BENCH_SALES", 200000); }

// A database separate from SaleDb, so the save benchmarks' inserts never change the rows the
// browser benchmarks list.
struct BrowseDb {
    QTemporaryDir dir;
    ConnectionProfile profile;
    QString name = S("sales_browse_bench");
    Db db;
    SessionContext ctx;
    int rows = 0;
    BrowseDb()
    {
        invoicing::RegisterSchema();
        aftersales::RegisterSchema();
        profile = BenchProfile(dir.path(), S("salesbrowse"));
        CreateDatabase(profile, DatabaseKind::Company);
        db = Db::open(profile, name);
        ctx.Database1 = db;
        ctx.AktifKullanici.satis = S("Y");
        ctx.AktifKullanici.diger27 = S("H");
        rows = sales();
        Transaction tx(db);
        // Both seeds bind ROWS = rows. The CARI seed walks the same N but keeps only I <= 5000, so
        // a size below 5000 yields fewer customers.
        const auto fill = [&](const char* sql) {
            Query q(db, S("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < :ROWS) ") + S(sql));
            q.bind(S("ROWS"), rows).bind(S("T"), QDateTime(QDate(2025, 6, 1), QTime(0, 0))).exec();
        };
        // Customer 'C' || I % 5000 gives C0..C4999, matching the CARI codes 'C' || (I - 1).
        // FATIRSNO runs S1..S200000, so S123 is exactly one sale once rows ≥ 123.
        fill("INSERT INTO SATIS (SATIS_NO, CARIKOD, TIP, FATIRSNO, FATARIH, BRUTTUT, YUZDE, INR_YUZD, KDVTUT, NETTUT, "
             "ODE_TIP, PER_KOD) SELECT I, 'C' || CAST(I % 5000 AS VARCHAR(10)), 'R', 'S' || CAST(I AS VARCHAR(12)), :T, "
             "1000, 0, 0, 200, 1200, 'A', 'P01' FROM N");
        fill("INSERT INTO CARI (CARI_KOD, FIRMA_ADI) SELECT 'C' || CAST(I - 1 AS VARCHAR(10)), "
             "'MÜŞTERİ ' || CAST(I - 1 AS VARCHAR(10)) FROM N WHERE I <= 5000");
        tx.commit();
        // Statistics are gathered after the bulk load, so the planner sees 200,000 sales.
        db.exec(S("ANALYZE"));
    }
    ~BrowseDb()
    {
        db = Db();
        Db::close(name);
        DropDatabase(profile);
    }
};

BrowseDb& browseDb()
{
    static std::unique_ptr<BrowseDb> p;
    if (!p) {
        p = std::make_unique<BrowseDb>();
        AtBenchEnd([] { p.reset(); });
    }
    return *p;
}

// The browser's list as it opens (the first page read into the grid), and a
// number search from its search field.
void BM_SatisBak_FirstPage(benchmark::State& state)
{
    // The form is built once, outside the loop; each iteration reopens its list. The "rows"
    // counter is the grid's row count after the last run.
    BrowseDb& s = browseDb();
    TFormSatisBak f(s.ctx, 0);
    for (auto _ : state)
        f.listeyiAc();
    state.counters["rows"] = f.TableBak->rowCount();
    state.counters["sales"] = s.rows;
}
void BM_SatisBak_NumberSearch(benchmark::State& state)
{
    BrowseDb& s = browseDb();
    TFormSatisBak f(s.ctx, 0);
    // The search text is set once; each iteration runs the filter button handler and then the
    // search.
    f.Tanim->setText(S("S123"));
    for (auto _ : state) {
        f.BtnFiltreClick();
        f.Ara();
    }
    state.counters["rows"] = f.TableBak->rowCount();
}
// The footer's whole count, made once the first page is on the screen.
void BM_SatisBak_Count(benchmark::State& state)
{
    // Only kayitSayisi is timed, on a form already built.
    BrowseDb& s = browseDb();
    TFormSatisBak f(s.ctx, 0);
    qint64 n = 0;
    for (auto _ : state)
        n = f.kayitSayisi();
    state.counters["rows"] = double(n);
}
// The same count bare: the sales under the list's own conditions (the
// clerk's own sales, by the user's right).
void BM_SatisBak_Count_Engine(benchmark::State& state)
{
    BrowseDb& s = browseDb();
    TFormSatisBak f(s.ctx, 0);
    // "SELECT COUNT(*)" is joined directly to this text, so kaynakSql must return text starting
    // with a space and its FROM clause. PPER is bound only when the conditions for the user's
    // rights put it there.
    const QString kaynak = f.kaynakSql(false);
    Engine e(s.db);
    EngineQuery q(e, S("SELECT COUNT(*)") + kaynak);
    for (auto _ : state) {
        if (kaynak.contains(S(":PPER")))
            q.bindValue(S("PPER"), s.ctx.AktifKullanici.per_kod);
        q.exec();
        q.readAll();
    }
}
// Registration order decides run order, so the counts run before the page and search cases.
BENCHMARK(BM_SatisBak_Count)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SatisBak_Count_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SatisBak_FirstPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SatisBak_NumberSearch)->Unit(benchmark::kMillisecond);

// The bare indexed queries: the page of the newest sales with their
// customers' names and what was paid against each (the account, bank and
// cheque rows of the sale, as the list shows its payment state), and the
// sale of one printed number (after the first page, as the browser reads
// it). `odemeli` false: the page without the payments.
void bare(benchmark::State& state, bool arama, bool odemeli)
{
    BrowseDb& s = browseDb();
    Engine e(s.db);
    QString odenen;
    if (odemeli) {
        QStringList toplamlar;
        // A table is added only if the dialect reports it exists. With all three present, ODENEN
        // is three COALESCE(SUM) subqueries joined by " + ", each keyed by REF_NO = SATIS_NO and
        // REF_TIP 'S'.
        const auto toplam = [&](const char* alan, const char* tablo) {
            if (s.db.dialect().tableExists(s.db, S(tablo)))
                toplamlar << S("COALESCE((SELECT SUM(P.%1) FROM %2 P WHERE P.REF_NO = SATIS.SATIS_NO AND P.REF_TIP = 'S'), 0)")
                                 .arg(QLatin1String(alan), QLatin1String(tablo));
        };
        toplam("ALACAK", "CARIHRK");
        toplam("BORC", "BANKHRK");
        toplam("TUTAR_T", "CSBORDRO");
        odenen = S(", ") + toplamlar.join(S(" + ")) + S(" AS ODENEN");
    }
    const QString sec = S("SELECT SATIS.SATIS_NO, SATIS.TIP, SATIS.FATIRSNO, SATIS.FATARIH, SATIS.CARIKOD, CARI.FIRMA_ADI, "
                          "SATIS.BRUTTUT, SATIS.YUZDE, SATIS.INR_YUZD, SATIS.KDVTUT, SATIS.NETTUT, SATIS.ODE_TIP, "
                          "SATIS.IRS_NO, SATIS.IRSTARIH, SATIS.VADETRH, SATIS.FIS_NO, SATIS.STATU, SATIS.EF_STATU, "
                          "SATIS.ACIKLAMA") + odenen + S(" FROM SATIS LEFT OUTER JOIN CARI ON SATIS.CARIKOD = CARI.CARI_KOD ");
    // Newest SATIS_NO first, capped at the model's default page size. The search query reuses the
    // same cap.
    const QString limit = S(" ORDER BY SATIS.SATIS_NO DESC LIMIT ") + QString::number(BoundQueryModel::DefaultPageSize);
    EngineQuery ilk(e, sec + limit);
    EngineQuery no(e, sec + S("WHERE SATIS.FATIRSNO = :F") + limit);
    int n = 0;
    // The first page runs in every iteration, search cases included, as the browser reads it
    // before a number search.
    for (auto _ : state) {
        ilk.exec();
        n = ilk.readAll();
        if (arama) {
            no.bindValue(S("F"), S("S123"));
            no.exec();
            n = no.readAll();
        }
    }
    state.counters["rows"] = n;
}
// The first two run with the payment sums and the last two without; each pair is a first page and
// a number search.
void BM_SatisBak_FirstPage_Engine(benchmark::State& state) { bare(state, false, true); }
void BM_SatisBak_NumberSearch_Engine(benchmark::State& state) { bare(state, true, true); }
void BM_SatisBak_FirstPage_NoPayments_Engine(benchmark::State& state) { bare(state, false, false); }
void BM_SatisBak_NumberSearch_NoPayments_Engine(benchmark::State& state) { bare(state, true, false); }
BENCHMARK(BM_SatisBak_FirstPage_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SatisBak_NumberSearch_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SatisBak_FirstPage_NoPayments_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SatisBak_NumberSearch_NoPayments_Engine)->Unit(benchmark::kMillisecond);

} // namespace
