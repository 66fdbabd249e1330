// What the user does: the service adviser opens a day of the stall chart and
// saves a plan of 10 jobs.
//
// Workshop planning: the stall chart's day over 50 stalls and
// TORNALY_BENCH_PLAN_JOBS (200,000) planned jobs, against the bare day query
// through the engine's own client; the chart's drawing of that day (the part
// the window's thread does); and a 10-line plan save with its locks and clash
// check against the same statements as plain prepared statements in one
// transaction, through plain Qt and through the engine, and against the
// engine writing the rows alone.
#include "BenchSize.h"
#include "BenchSupport.h"
#include "EngineRef.h"
#include "db/Schema.h"
#include "workshop/WorkshopSchema.h"
#include "workshop/planning/Planlama.h"
#include "workshop/planning/StolGrafik.h"

#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace tornaly;
using namespace tornaly::workshop;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

constexpr int kStalls = 50;
constexpr int kLines = 10;
int jobs() { return BenchSize("TORNALY_BENCH_PLAN_JOBS", 200000); }
// 200 jobs a day: four per stall, 08:00, 10:30, 13:00 and 15:30, two hours each.
const QDate kFirstDay(2025, 1, 1);
QDate middleDay() { return kFirstDay.addDays(jobs() / 200 / 2); }

const QString kBareDay = S("SELECT STOLKOD, ISEMRINO, BASTRH, TAHBIT, TAHSURE FROM IEPMEK WHERE BITRH IS NULL "
                           "AND BASTRH >= :D1 AND BASTRH < :D2 ORDER BY STOLKOD, BASTRH");

struct PlanDb {
    QTemporaryDir dir;
    ConnectionProfile profile;
    QString name = S("planning_bench");
    Db db;
    int saves = 0;
    PlanDb()
    {
        workshop::RegisterSchema();
        profile = BenchProfile(dir.path(), S("planning"));
        CreateDatabase(profile, DatabaseKind::Company);
        db = Db::open(profile, name);
        Transaction tx(db);
        for (int s = 0; s < kStalls; ++s)
            db.exec(S("INSERT INTO STOL (STOLKOD, LIFTVARMI) VALUES (:K, 'E')"), {{S("K"), S("S%1").arg(s, 2, 10, QLatin1Char('0'))}});
        for (int p = 0; p < kLines; ++p)
            db.exec(S("INSERT INTO ISCIUSTA (ISCI_KOD, ISCI_ADI, ISCI_TIP) VALUES (:K, :A, 'U')"),
                    {{S("K"), S("U%1").arg(p)}, {S("A"), S("USTA %1").arg(p)}});
        const bool pg = db.backend() == Backend::PostgreSQL;
        const QString bas = pg ? S("TIMESTAMP '2025-01-01 08:00:00' + (I / 200) * INTERVAL '1 day' + ((I / 50) % 4) * 150 * INTERVAL '1 minute'")
                               : S("strftime('%Y-%m-%d %H:%M:%S.000', '2025-01-01 08:00:00', '+' || (I / 200) || ' days', "
                                   "'+' || (((I / 50) % 4) * 150) || ' minutes')");
        const QString bit = pg ? S("(%1) + INTERVAL '2 hours'").arg(bas)
                               : S("strftime('%Y-%m-%d %H:%M:%S.000', '2025-01-01 10:00:00', '+' || (I / 200) || ' days', "
                                   "'+' || (((I / 50) % 4) * 150) || ' minutes')");
        Query q(db, S("WITH RECURSIVE N(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < :ROWS - 1) "
                      "INSERT INTO IEPMEK (ISEMRINO, SIRANO, ATOLYE, STOLKOD, TAHSURE, BASTRH, TAHBIT) "
                      "SELECT 'W' || CAST(I AS VARCHAR(10)), 1, 'M', 'S' || SUBSTR(CAST(100 + I % 50 AS VARCHAR(3)), 2), 2, %1, %2 FROM N")
                      .arg(bas, bit));
        q.bind(S("ROWS"), jobs()).exec();
        tx.commit();
        db.exec(S("ANALYZE"));
    }
    ~PlanDb()
    {
        db = Db();
        Db::close(name);
        DropDatabase(profile);
    }
};

PlanDb& planDb()
{
    static std::unique_ptr<PlanDb> p;
    if (!p) {
        p = std::make_unique<PlanDb>();
        AtBenchEnd([] { p.reset(); });
    }
    return *p;
}

void BM_StolGrafikGunu(benchmark::State& state)
{
    PlanDb& s = planDb();
    int n = 0;
    for (auto _ : state)
        n = int(StolGrafikOku(s.db, middleDay()).size());
    state.counters["rows"] = n;
}

// The chart's two statements as the engine's client runs them.
void BM_StolGrafikGunu_BareQuery_Engine(benchmark::State& state)
{
    PlanDb& s = planDb();
    Engine e(s.db);
    EngineQuery stollar(e, StolGrafikStollari());
    EngineQuery isler(e, StolGrafikIsleri());
    int n = 0;
    for (auto _ : state) {
        stollar.exec();
        n = stollar.readAll();
        isler.bindValue(S("D1"), Query::toDbValue(QDateTime(middleDay(), QTime(0, 0)), s.db.backend()));
        isler.bindValue(S("D2"), Query::toDbValue(QDateTime(middleDay().addDays(1), QTime(0, 0)), s.db.backend()));
        isler.exec();
        n += isler.readAll();
    }
    state.counters["rows"] = n;
}

// The day's jobs alone, without the work order and customer columns.
void BM_StolGrafikGunu_JobsOnly_Engine(benchmark::State& state)
{
    PlanDb& s = planDb();
    Engine e(s.db);
    EngineQuery q(e, kBareDay);
    int n = 0;
    for (auto _ : state) {
        q.bindValue(S("D1"), Query::toDbValue(QDateTime(middleDay(), QTime(0, 0)), s.db.backend()));
        q.bindValue(S("D2"), Query::toDbValue(QDateTime(middleDay().addDays(1), QTime(0, 0)), s.db.backend()));
        q.exec();
        n = q.readAll();
    }
    state.counters["rows"] = n;
}

// What the window's thread does with a day read by the worker: the bars, one
// minute tick and the chart's painting (into an image of the window's size).
// Its time is the longest pause a redraw gives the window.
void BM_StolGrafikCizim_UiThread(benchmark::State& state)
{
    PlanDb& s = planDb();
    const QList<StolGrafikSatiri> okunan = StolGrafikOku(s.db, middleDay());
    const QDateTime simdi(middleDay(), QTime(11, 0));
    TGanttGrafik grafik;
    grafik.resize(1200, 2 * kStalls * 18 + 60);
    QImage resim(grafik.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QList<StolGrafikSatiri> tablo = okunan;
        QList<GanttCubuk> c = StolGrafikCiz(tablo, middleDay(), simdi);
        QStringList adlar;
        for (const StolGrafikSatiri& t : std::as_const(tablo)) {
            while (adlar.size() < t.GANUM + 2)
                adlar << QString();
            adlar[t.GANUM] = t.STOLKOD;
        }
        grafik.setSatirAdlari(adlar);
        StolGrafikTik(tablo, c, simdi);
        grafik.setCubuklar(c);
        grafik.setEksenGun(middleDay(), 60);
        grafik.render(&resim);
        benchmark::DoNotOptimize(resim.constBits());
    }
}

// A new plan of ten lines on ten stalls and people, on a day of its own.
IsPlani yeniPlan(int n)
{
    IsPlani p;
    p.ISEMRINO = S("B%1").arg(n);
    const QDateTime gun(QDate(2030, 1, 1).addDays(n), QTime(8, 0));
    for (int i = 0; i < kLines; ++i) {
        PlanSatiri& l = p.satirlar[SatirEkle(p)];
        l.YAPILACAKIS = S("İŞ %1").arg(i);
        l.STOLKOD = S("S%1").arg(i, 2, 10, QLatin1Char('0'));
        l.PERSON_KOD = S("U%1").arg(i);
        l.TAHSURE = 2.0;
        l.BASTRH = gun.addSecs(i * 600);
    }
    return p;
}

void BM_PlanSakla10(benchmark::State& state)
{
    PlanDb& s = planDb();
    for (auto _ : state) {
        IsPlani p = yeniPlan(++s.saves);
        IsPlanKaydet(s.db, p);
    }
}

// The save's own statements written by a plain client: on PostgreSQL the
// stalls and people locked in code order (failing when a card is missing),
// the head, the ten lines and the clash question (failing on a clash), all
// sent with the commit in one round trip; on SQLite the write transaction
// holds the database, and the check's answer is read before the commit.
// `denetimli` false leaves only the head and the lines.
template <typename Side>
void plainSave(benchmark::State& state, bool denetimli)
{
    PlanDb& s = planDb();
    Side side(s.db);
    const bool pg = s.db.backend() == Backend::PostgreSQL;
    typename Side::Query head(side), line(side), stollar(side), kisiler(side), denetim(side);
    head.prepare(S("INSERT INTO IEPLAN (ISEMRINO, IEBASTRH) VALUES (:N, :T)"));
    line.prepare(S("INSERT INTO IEPMEK (ISEMRINO, SIRANO, ATOLYE, YAPILACAKIS, STOLKOD, PERSON_KOD, TAHSURE, BASTRH, "
                   "BITRH, TAHBIT) VALUES (:N, :S, :A, :Y, :ST, :P, :TS, :B, :BI, :TB)"));
    if (pg) {
        QString kodlar;
        for (int i = 0; i < kLines; ++i)
            kodlar += (i ? S(", :K") : S(":K")) + QString::number(i);
        const QString kilit = S("SELECT 1 / (CASE WHEN COUNT(*) = :ADET THEN 1 ELSE 0 END) FROM (SELECT %2 FROM %1 "
                                "WHERE %2 IN (%3) ORDER BY %2 FOR UPDATE) K");
        stollar.prepare(kilit.arg(S("STOL"), S("STOLKOD"), kodlar));
        kisiler.prepare(kilit.arg(S("ISCIUSTA"), S("ISCI_KOD"), kodlar));
    }
    denetim.prepare(pg ? PlanCakismaSorusu() : PlanDenetimSorgusu());
    for (auto _ : state) {
        const IsPlani p = yeniPlan(++s.saves);
        typename Side::Tx tx(side);
        if (denetimli && pg) {
            for (auto* q : {&stollar, &kisiler}) {
                q->bindValue(S(":ADET"), kLines);
                for (int i = 0; i < kLines; ++i)
                    q->bindValue(S(":K%1").arg(i), q == &stollar ? p.satirlar[i].STOLKOD : p.satirlar[i].PERSON_KOD);
                q->exec();
            }
        }
        head.bindValue(S(":N"), p.ISEMRINO);
        head.bindValue(S(":T"), Query::toDbValue(QDateTime(), s.db.backend()));
        head.exec();
        for (const PlanSatiri& l : p.satirlar) {
            line.bindValue(S(":N"), p.ISEMRINO);
            line.bindValue(S(":S"), l.SIRANO);
            line.bindValue(S(":A"), l.ATOLYE);
            line.bindValue(S(":Y"), l.YAPILACAKIS);
            line.bindValue(S(":ST"), l.STOLKOD);
            line.bindValue(S(":P"), l.PERSON_KOD);
            line.bindValue(S(":TS"), l.TAHSURE);
            line.bindValue(S(":B"), Query::toDbValue(l.BASTRH, s.db.backend()));
            line.bindValue(S(":BI"), QVariant(QMetaType(QMetaType::QString)));
            line.bindValue(S(":TB"), Query::toDbValue(IsBitisi(l.BASTRH, l.TAHSURE.toDouble()), s.db.backend()));
            line.exec();
        }
        if (denetimli) {
            denetim.bindValue(S(":N"), p.ISEMRINO);
            denetim.exec();
            // SQLite: every line's answer is read, as the save reads it.
            while (!pg && denetim.next())
                if (!denetim.value(5).isNull() || !denetim.value(6).isNull())
                    state.SkipWithError("clash");
        }
        tx.commit();
    }
}

void BM_PlanSakla10_PlainStatements(benchmark::State& state) { plainSave<QtSide>(state, true); }
void BM_PlanSakla10_Engine(benchmark::State& state) { plainSave<Engine>(state, true); }
// The head and the lines alone: what the locks and the check add.
void BM_PlanSakla10_Engine_WritesOnly(benchmark::State& state) { plainSave<Engine>(state, false); }

} // namespace

BENCHMARK(BM_StolGrafikGunu)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_StolGrafikGunu_BareQuery_Engine)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_StolGrafikGunu_JobsOnly_Engine)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_StolGrafikCizim_UiThread)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_PlanSakla10)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_PlanSakla10_PlainStatements)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_PlanSakla10_Engine)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_PlanSakla10_Engine_WritesOnly)->Unit(benchmark::kMicrosecond)->UseRealTime();
