// What the user does: the damage assessor saves an expertise file; the service
// manager opens the year's chart of complaint areas.
//
// The damage desk's two measured paths:
// - saving an expertise file of 40 parts and 20 labour lines (the estimate
//   rewritten) among TORNALY_BENCH_DAMAGE_FILES (2,000) earlier files against
//   the same statements prepared through the engine's own client in one
//   transaction;
// - the complaint-area chart over TORNALY_BENCH_COMPLAINTS (100,000) reports
//   of a year against the bare indexed sums run through the engine's client.
#include "BenchSize.h"
#include "BenchSupport.h"
#include "EngineRef.h"
#include "aftersales/AftersalesSchema.h"
#include "aftersales/expertise/Expert.h"
#include "aftersales/phone/TelRap.h"
#include "db/Schema.h"
#include "invoicing/InvoicingSchema.h"

#include <QTemporaryDir>
#include <QTime>
#include <benchmark/benchmark.h>
#include <memory>

using namespace tornaly;
using namespace tornaly::aftersales;

namespace {

// Converts a UTF-8 literal, so the Turkish letters in names and values survive.
QString S(const char* s) { return QString::fromUtf8(s); }

// The report and file counts are looked up by these environment names, with the defaults passed
// alongside.
int complaints() { return BenchSize("TORNALY_BENCH_COMPLAINTS", 100000); }
int earlierFiles() { return BenchSize("TORNALY_BENCH_DAMAGE_FILES", 2000); }

// Holds one temporary company database with work order H000001, a year of phone reports, and
// earlier expertise files of 40 parts and 20 labour rows each. It is built once and shared.
struct DamageDb {
    QTemporaryDir dir;
    ConnectionProfile profile;
    QString name = S("damage_bench");
    Db db;
    DamageDb()
    {
        aftersales::RegisterSchema();
        invoicing::RegisterSchema();
        profile = BenchProfile(dir.path(), S("damage"));
        CreateDatabase(profile, DatabaseKind::Company);
        db = Db::open(profile, name);
        db.exec(S("INSERT INTO ISEMRI (IS_EMRI_NO, FYILI, IE_TIP, CARI_KOD, PLAKA_NO) VALUES ('H000001', 2026, 'H', "
                  "'C1', '34ABC01')"));
        Transaction tx(db);
        Query q(db, S("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < :ROWS) "
                      "INSERT INTO TELRAP (SNO, AD_SOYAD, ARATRH, MYIL, MODEL_KOD, SIKAYETCI, ISTTAMKALITE, MUSDAVRAN, "
                      "PERSON, FIYAT, RANDEVU, ZAMANTES, PARCA, MKATALAN, GRNIYET, DIGDEPT, URUN) SELECT I, 'MÜŞTERİ', ")
                      + (db.backend() == Backend::PostgreSQL ? S("CAST(:G AS TIMESTAMP) + (I % 365) * INTERVAL '1 day'")
                                                            : S("datetime(:G, '+' || (I % 365) || ' days')"))
                      + S(", 2020 + I % 6, 'CLIO', I % 2, I % 2, I % 3 / 2, I % 5 / 4, I % 2, I % 7 / 6, I % 2, "
                          "I % 4 / 3, I % 2, I % 9 / 8, I % 2, I % 11 / 10 FROM N"));
        q.bind(S("ROWS"), complaints()).bind(S("G"), QDateTime(QDate(2025, 1, 1), QTime(10, 0))).exec();
        // The desk's earlier files, so that the tables have the size of a
        // working year and their plans reach rows by key.
        const auto doldur = [&](const QString& sql, int rows) {
            Query f(db, S("WITH RECURSIVE N(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < :ROWS - 1) ") + sql);
            f.bind(S("ROWS"), rows).exec();
        };
        doldur(S("INSERT INTO EXPER (IS_EMRI_NO, STATU, KAYIT_SURUM) SELECT 'X' || CAST(100000 + I AS VARCHAR(6)), '0', 0 "
                 "FROM N"),
               earlierFiles());
        doldur(S("INSERT INTO EXPERPAR (IS_EMRI_NO, SIRANO, PARCA_NO, YP_AD, ADET, BRFIYAT, KDV, ISK_ORAN, TOPLAM) "
                 "SELECT 'X' || CAST(100000 + I / 40 AS VARCHAR(6)), 1 + I % 40, 'P-' || CAST(I % 40 AS VARCHAR(3)), "
                 "'PARÇA', 1, 100, 20, 0, 100 FROM N"),
               earlierFiles() * 40);
        doldur(S("INSERT INTO EXPERISC (IS_EMRI_NO, ISCILIK_KOD, ISCILIK_AD, SURE, BRFIYAT, KDV, ISK_ORAN, TOPLAM) "
                 "SELECT 'X' || CAST(100000 + I / 20 AS VARCHAR(6)), 'L-' || CAST(I % 20 AS VARCHAR(3)), 'İŞÇİLİK', 1, "
                 "1450, 20, 0, 1450 FROM N"),
               earlierFiles() * 20);
        tx.commit();
        // Statistics are gathered after the commit, so the planner sees the filled tables.
        db.exec(S("ANALYZE"));
    }
    ~DamageDb()
    {
        db = Db();
        Db::close(name);
        DropDatabase(profile);
    }
};

DamageDb& damageDb()
{
    static std::unique_ptr<DamageDb> p;
    if (!p) {
        p = std::make_unique<DamageDb>();
        AtBenchEnd([] { p.reset(); });
    }
    return *p;
}

// The file with its 40 parts and 20 labour lines, saved once and read back as
// the desk opens it, so each benchmark starts from the stored copy.
ExpertDosya estimate(const Db& db)
{
    if (auto kayitli = ExpertYukle(db, S("H000001"))) {
        kayitli->tahminDegisti = true;
        return *kayitli;
    }
    ExpertDosya d = YeniExpert();
    d.bas[S("IS_EMRI_NO")] = S("H000001");
    d.bas[S("PLAKA_NO")] = S("34ABC01");
    for (int i = 1; i <= 40; ++i) {
        ExpertParca p;
        p.SIRANO = i;
        p.PARCA_NO = S("P-%1").arg(i);
        p.YP_AD = S("PARÇA %1").arg(i);
        // For i = 4 the line has 2 units at 104 with a 4% discount.
        p.ADET = 1 + i % 3;
        p.BRFIYAT = 100 + i;
        p.KDV = 20;
        p.ISK_ORAN = i % 10;
        d.parcalar << p;
    }
    for (int i = 1; i <= 20; ++i) {
        ExpertIscilik r;
        r.ISCILIK_KOD = S("L-%1").arg(i);
        r.ISCILIK_AD = S("İŞÇİLİK %1").arg(i);
        r.SURE = 0.5 * i;
        r.BRFIYAT = 1450;
        r.KDV = 20;
        d.iscilikler << r;
    }
    d.tahminDegisti = true;
    SessionContext ctx;
    ExpertKaydet(ctx, db, d);
    return estimate(db);
}

void BM_ExpertSave(benchmark::State& state)
{
    DamageDb& p = damageDb();
    SessionContext ctx;
    ExpertDosya d = estimate(p.db);
    for (auto _ : state) {
        // The flag is set again before every save, so each save is told the estimate changed and
        // rewrites its rows.
        d.tahminDegisti = true;
        ExpertKaydet(ctx, p.db, d);
    }
    state.counters["lines"] = 60;
}

// The same writes bare: lock, freeze read, file row, the estimate's rows.
void BM_ExpertSave_Engine(benchmark::State& state)
{
    DamageDb& p = damageDb();
    const ExpertDosya d = estimate(p.db);
    Engine e(p.db);
    // The dialect's row-lock suffix is appended, so the same locking read works on both backends.
    const QString kilit = S("SELECT KAPANDI FROM ISEMRI WHERE IS_EMRI_NO = :IE") + p.db.dialect().rowLockSuffix();
    EngineQuery lock(e, kilit);
    // Checks whether an invoice of type 'E' exists for the order; the row is fetched but its value
    // is not used.
    EngineQuery fatura(e, S("SELECT 1 FROM SERFAT WHERE IS_EMRI_NO = :IE AND FAT_TUR = 'E'"));
    EngineQuery bas(e, S("UPDATE EXPER SET PLAKA_NO = :P, T_YP_TUT = :T, T_ISCILIK_TUT = :I, T_HASAR_KDVLI = :K, "
                         "HASAR_TUT = :H WHERE IS_EMRI_NO = :IE"));
    // The estimate is rewritten by deleting both line tables for the file, then inserting all 20
    // labour and 40 parts lines again, all inside one transaction.
    EngineQuery silI(e, S("DELETE FROM EXPERISC WHERE IS_EMRI_NO = :IE"));
    EngineQuery silP(e, S("DELETE FROM EXPERPAR WHERE IS_EMRI_NO = :IE"));
    EngineQuery insI(e, S("INSERT INTO EXPERISC (IS_EMRI_NO, ISCILIK_KOD, ISCILIK_AD, SURE, BRFIYAT, KDV, ISK_ORAN, TOPLAM) "
                          "VALUES (:IE, :K, :A, :S, :F, :KDV, :ISK, :T)"));
    EngineQuery insP(e, S("INSERT INTO EXPERPAR (IS_EMRI_NO, SIRANO, PARCA_NO, YP_AD, ADET, BRFIYAT, KDV, ISK_ORAN, TOPLAM) "
                          "VALUES (:IE, :S, :K, :A, :M, :F, :KDV, :ISK, :T)"));
    const QString ie = S("H000001");
    for (auto _ : state) {
        Engine::Tx tx(e);
        lock.bindValue(S("IE"), ie);
        lock.exec();
        fatura.bindValue(S("IE"), ie);
        fatura.exec();
        fatura.next();
        bas.bindValue(S("P"), S("34ABC01"));
        bas.bindValue(S("T"), 1.0);
        bas.bindValue(S("I"), 1.0);
        bas.bindValue(S("K"), 1.0);
        bas.bindValue(S("H"), 1.0);
        bas.bindValue(S("IE"), ie);
        bas.exec();
        silI.bindValue(S("IE"), ie);
        silI.exec();
        silP.bindValue(S("IE"), ie);
        silP.exec();
        for (const ExpertIscilik& r : d.iscilikler) {
            insI.bindValue(S("IE"), ie);
            insI.bindValue(S("K"), r.ISCILIK_KOD);
            insI.bindValue(S("A"), r.ISCILIK_AD);
            insI.bindValue(S("S"), r.SURE);
            insI.bindValue(S("F"), r.BRFIYAT);
            insI.bindValue(S("KDV"), r.KDV);
            insI.bindValue(S("ISK"), r.ISK_ORAN);
            insI.bindValue(S("T"), r.TOPLAM);
            insI.exec();
        }
        for (const ExpertParca& r : d.parcalar) {
            insP.bindValue(S("IE"), ie);
            insP.bindValue(S("S"), r.SIRANO);
            insP.bindValue(S("K"), r.PARCA_NO);
            insP.bindValue(S("A"), r.YP_AD);
            insP.bindValue(S("M"), r.ADET);
            insP.bindValue(S("F"), r.BRFIYAT);
            insP.bindValue(S("KDV"), r.KDV);
            insP.bindValue(S("ISK"), r.ISK_ORAN);
            insP.bindValue(S("T"), r.TOPLAM);
            insP.exec();
        }
        tx.commit();
    }
    state.counters["lines"] = 60;
}

void BM_ComplaintChart(benchmark::State& state)
{
    DamageDb& p = damageDb();
    double n = 0;
    for (auto _ : state)
        n = SikayetDagilimi(p.db, QDate(2025, 1, 1), QDate(2025, 12, 31)).value(0).second;
    state.counters["reports"] = complaints();
    state.counters["first"] = n;
}

void BM_ComplaintChart_Engine(benchmark::State& state)
{
    DamageDb& p = damageDb();
    Engine e(p.db);
    // Sums all eleven flags over the half-open range [1 January 2025, 1 January 2026), which
    // covers every generated report, including those at 10:00 on 31 December.
    EngineQuery q(e, S("SELECT SUM(ISTTAMKALITE), SUM(MUSDAVRAN), SUM(PERSON), SUM(FIYAT), SUM(RANDEVU), SUM(ZAMANTES), "
                       "SUM(PARCA), SUM(MKATALAN), SUM(GRNIYET), SUM(DIGDEPT), SUM(URUN) FROM TELRAP "
                       "WHERE ARATRH >= :B AND ARATRH < :S"));
    double n = 0;
    for (auto _ : state) {
        q.bindValue(S("B"), QDateTime(QDate(2025, 1, 1), QTime(0, 0)));
        q.bindValue(S("S"), QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
        q.exec();
        q.next();
        // The first sum is ISTTAMKALITE, filled with I % 2, so with 100,000 reports it comes to
        // 50,000.
        n = q.value(0).toDouble();
    }
    state.counters["reports"] = complaints();
    state.counters["first"] = n;
}

} // namespace

// Wall-clock time is measured, so time spent waiting on the database server counts, not only this
// thread's CPU time.
BENCHMARK(BM_ExpertSave)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExpertSave_Engine)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ComplaintChart)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ComplaintChart_Engine)->Unit(benchmark::kMillisecond)->UseRealTime();
