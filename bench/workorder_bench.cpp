// What the user does: the service adviser opens the work-order list of a month
// and a vehicle's history; the reception looks a plate up.
//
// Work orders at the size of a busy workshop: 200,000 work orders over two
// years with two parts lines each, on 100,000 vehicles. Measured through the
// layer and through a bare prepared statement with the same text:
// - the work-order list filtered to one month (the list's own statement);
// - the past work orders of one chassis (the vehicle history);
// - the reception's plate look-up, blanks and case ignored.
// The plan of each statement is printed once, so the index in use shows.
#include "BenchSupport.h"
#include "EngineRef.h"
#include "workshop/WorkshopSchema.h"
#include "workshop/workorders/WorkOrders.h"
#include "db/BatchInsert.h"
#include "db/Database.h"
#include "db/Schema.h"
#include "messages/ScriptedMessages.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdio>

using namespace tornaly;
using namespace tornaly::workshop;

namespace {

// 7919 shares no factor with 100,000, so i and i + 100,000 map to the same vehicle below and the
// 200,000 orders cover every vehicle exactly twice.
constexpr int kVehicles = 100000;
constexpr int kWorkOrders = 200000;
// Day indices 0 to 729 from here reach 2026-12-31, so entries cover 2025 and 2026.
const QDate kFirstDay(2025, 1, 1);

// Vehicle i's chassis is the prefix and i in eight zero-padded digits, e.g. 4242 gives
// VNK1SED2000004242.
QString chassis(int i) { return QStringLiteral("VNK1SED20%1").arg(i, 8, 10, QLatin1Char('0')); }
// 10 + i % 71, letters picked by i % 21 and i / 21 % 21, then 100 + i % 9877, upper case without
// blanks. For 4242: 63, A (index 0), P (index 13), 4342, giving 63AP4342.
QString plate(int i)
{
    static const QString letters = QStringLiteral("ABCDEFGHJKLMNPRSTUVYZ");
    return QString::number(10 + i % 71) + letters.at(i % 21) + letters.at(i / 21 % 21) + QString::number(100 + i % 9877);
}

struct WorkOrderDb {
    QTemporaryDir dir;
    ConnectionProfile profile;
    QString name = QStringLiteral("workorderbench");
    Db db;
    WorkOrderDb()
    {
        workshop::RegisterSchema();
        profile = BenchProfile(dir.path(), QStringLiteral("workorders"));
        CreateDatabase(profile, DatabaseKind::Company);
        db = Db::open(profile, name);
        // One transaction around both fills; nothing is committed until after the last flush.
        Transaction tx(db);
        {
            // Values go in the listed column order, and each row needs all six before endRow: five
            // in the first chained call, CARI_KOD in the second.
            BatchInsert b(db, QStringLiteral("ARAC"),
                          {QStringLiteral("SASE_NO"), QStringLiteral("MOTOR_NO"), QStringLiteral("PLAKA"),
                           QStringLiteral("ARC_MODEL_KODU"), QStringLiteral("ARC_MODEL_TRH"), QStringLiteral("CARI_KOD")});
            for (int i = 0; i < kVehicles; ++i) {
                b.value(chassis(i)).value(QStringLiteral("M%1").arg(i)).value(plate(i)).value(QStringLiteral("VRN16")).value(2020 + i % 6);
                b.value(QStringLiteral("C%1").arg(i % 5000));
                b.endRow();
            }
            // flush sends whatever rows the batch still holds, before the transaction commits.
            b.flush();
        }
        {
            BatchInsert w(db, QStringLiteral("ISEMRI"),
                          {QStringLiteral("IS_EMRI_NO"), QStringLiteral("FYILI"), QStringLiteral("IS_ENO"),
                           QStringLiteral("IE_TIP"), QStringLiteral("CARI_KOD"), QStringLiteral("SASI_NO"),
                           QStringLiteral("PLAKA_NO"), QStringLiteral("KM"), QStringLiteral("ARAC_GIRIS_TRH"),
                           QStringLiteral("KAPANDI"), QStringLiteral("IPTAL"), QStringLiteral("TOP_TUTAR")});
            BatchInsert p(db, QStringLiteral("ISEAYRIN"),
                          {QStringLiteral("ISEMRI_NO"), QStringLiteral("FYILI"), QStringLiteral("SIRANO"),
                           QStringLiteral("STOK_KOD_NO"), QStringLiteral("STOK_MIKTAR"), QStringLiteral("VERILEN_MIKTAR"),
                           QStringLiteral("STOK_FIYATI")});
            for (int i = 0; i < kWorkOrders; ++i) {
                // Each vehicle comes back about twice; days spread over two years.
                const int v = int((qint64(i) * 7919) % kVehicles);
                // Day index i % 730, hour 8 to 16, minute i % 60.
                const QDateTime giris(kFirstDay.addDays(i % 730), QTime(8 + i % 9, i % 60));
                // Numbers S000001 to S200000, one per order; the part lines reuse it to refer to
                // their order.
                const QString no = QStringLiteral("S%1").arg(i + 1, 6, 10, QLatin1Char('0'));
                // FYILI is the entry year; IS_ENO is i % 10000 in four digits, so it repeats
                // across the table.
                w.value(no).value(giris.date().year()).value(QStringLiteral("%1").arg(i % 10000, 4, 10, QLatin1Char('0')));
                w.value(QStringLiteral("A")).value(QStringLiteral("C%1").arg(v % 5000)).value(chassis(v)).value(plate(v));
                // KM runs 10,000 to 99,999; every tenth order has KAPANDI H, the rest E.
                w.value(double(10000 + i % 90000)).value(giris).value(i % 10 == 0 ? QStringLiteral("H") : QStringLiteral("E"));
                w.value(QStringLiteral("H")).value(double(1000 + i % 5000));
                w.endRow();
                // Two part lines per order, SIRANO 1 and 2, keyed by the order's number and year:
                // 400,000 lines in all.
                for (int s = 1; s <= 2; ++s) {
                    p.value(no).value(giris.date().year()).value(s).value(QStringLiteral("P%1").arg(i % 3000));
                    p.value(2.0).value(s == 1 ? 2.0 : 1.0).value(150.0);
                    p.endRow();
                }
            }
            w.flush();
            p.flush();
        }
        tx.commit();
        db.exec(db.backend() == Backend::PostgreSQL ? QStringLiteral("ANALYZE") : QStringLiteral("ANALYZE"));
    }
    ~WorkOrderDb()
    {
        db = Db();
        Db::close(name);
        DropDatabase(profile);
    }
};

// Built on first use and deleted through AtBenchEnd, so every benchmark in the process shares one
// fill.
WorkOrderDb& workOrders()
{
    static WorkOrderDb* w = nullptr;
    if (!w) {
        w = new WorkOrderDb;
        AtBenchEnd([] { delete w; });
    }
    return *w;
}

// The plan of the statement with its values written in (EXPLAIN takes none).
void printPlan(const Db& db, const Sorgu& s, const char* what)
{
    static QStringList shown;
    if (shown.contains(QString::fromLatin1(what)))
        return;
    shown << QString::fromLatin1(what);
    QString text = s.statement;
    QStringList keys = s.binds.keys();
    // Longest names first, so a key that begins another (say P and PLAKA) cannot overwrite the
    // start of the longer placeholder.
    std::sort(keys.begin(), keys.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const QString& k : keys) {
        const QVariant v = s.binds.value(k);
        QString lit;
        // Date-times become quoted text in a fixed format, integers stay bare, anything else is
        // quoted with its quotes doubled.
        if (v.typeId() == QMetaType::QDateTime)
            lit = QLatin1Char('\'') + v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QLatin1Char('\'');
        else if (v.typeId() == QMetaType::Int)
            lit = v.toString();
        else
            lit = QLatin1Char('\'') + v.toString().replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
        text.replace(QLatin1Char(':') + k, lit);
    }
    QSqlQuery q(db.sql());
    // PostgreSQL's EXPLAIN returns one text column; SQLite's EXPLAIN QUERY PLAN returns id,
    // parent, notused and detail, so column 3 is the readable step.
    q.exec((db.backend() == Backend::PostgreSQL ? QStringLiteral("EXPLAIN ") : QStringLiteral("EXPLAIN QUERY PLAN ")) + text);
    std::fprintf(stderr, "-- plan: %s\n", what);
    while (q.next())
        std::fprintf(stderr, "   %s\n", qPrintable(q.value(db.backend() == Backend::PostgreSQL ? 0 : 3).toString()));
}

// Builds the layer's Query in every iteration, so its per-call setup is timed; the plan is printed
// before the loop, outside the measurement.
void runLayer(benchmark::State& state, const Sorgu& s, const char* what)
{
    WorkOrderDb& w = workOrders();
    printPlan(w.db, s, what);
    qint64 rows = 0;
    for (auto _ : state) {
        Query q(w.db, s.statement);
        q.bindAll(s.binds).exec();
        while (q.next())
            ++rows;
    }
    state.counters["rows"] = benchmark::Counter(double(rows), benchmark::Counter::kAvgIterations);
}

// Prepared once; each iteration rebinds every value under its colon-prefixed name, executes and
// steps to the end.
void runBare(benchmark::State& state, const Sorgu& s)
{
    WorkOrderDb& w = workOrders();
    QSqlQuery q(w.db.sql());
    q.setForwardOnly(true);
    q.prepare(s.statement);
    qint64 rows = 0;
    for (auto _ : state) {
        for (auto it = s.binds.cbegin(); it != s.binds.cend(); ++it)
            q.bindValue(QLatin1Char(':') + it.key(), it.value());
        q.exec();
        while (q.next())
            ++rows;
    }
    // Summed over all iterations and divided by their number, so the counter reads rows per
    // statement.
    state.counters["rows"] = benchmark::Counter(double(rows), benchmark::Counter::kAvgIterations);
}

// The engine's own client: the same statement prepared once.
void runEngine(benchmark::State& state, const Sorgu& s)
{
    WorkOrderDb& w = workOrders();
    Engine e(w.db);
    EngineQuery q(e, s.statement);
    qint64 rows = 0;
    for (auto _ : state) {
        q.bindAll(s.binds);
        q.exec();
        rows += q.readAll();
    }
    state.counters["rows"] = benchmark::Counter(double(rows), benchmark::Counter::kAvgIterations);
}

// Every status, entry between 1 and 31 March 2026, ordered by entry; the fill puts about 274
// orders on each day index.
Sorgu monthList()
{
    WorkOrderDb& w = workOrders();
    IEBrFiltre f;
    f.durum = IEBrFiltre::Durum::Tumu;
    f.girisBas = QDate(2026, 3, 1);
    f.girisSon = QDate(2026, 3, 31);
    f.sira = IEBrFiltre::Sira::Giris;
    Sorgu s;
    IEBrSorgu(w.db, f, s);
    return s;
}

// Vehicle 4242's chassis, which the fill gives exactly two work orders.
Sorgu history() { return IEGecmisSorgu(chassis(4242), QString()); }

// The reception's exact plate statement, as AracAra sends it.
Sorgu plateLookUp()
{
    WorkOrderDb& w = workOrders();
    // Stored plates are already upper case without blanks, so plate(4242) matches vehicle 4242's
    // row; the dialect supplies the upper-case expression applied to the column.
    return {QStringLiteral("SELECT SASE_NO, PLAKA, CARI_KOD FROM ARAC WHERE REPLACE(%1, ' ', '') = :P")
                .arg(w.db.dialect().upperExpr(QStringLiteral("PLAKA"))),
            {{QStringLiteral("P"), plate(4242)}}};
}

// Each statement is built anew on every benchmark call, opening the shared database first if
// needed.
void BM_MonthList_Layer(benchmark::State& s) { runLayer(s, monthList(), "month list"); }
void BM_MonthList_Engine(benchmark::State& s) { runEngine(s, monthList()); }
void BM_VehicleHistory_Engine(benchmark::State& s) { runEngine(s, history()); }
void BM_PlateLookUp_Engine(benchmark::State& s) { runEngine(s, plateLookUp()); }
void BM_MonthList_Bare(benchmark::State& s) { runBare(s, monthList()); }
void BM_VehicleHistory_Layer(benchmark::State& s) { runLayer(s, history(), "vehicle history"); }
void BM_VehicleHistory_Bare(benchmark::State& s) { runBare(s, history()); }
void BM_PlateLookUp_Layer(benchmark::State& s) { runLayer(s, plateLookUp(), "plate look-up"); }
void BM_PlateLookUp_Bare(benchmark::State& s) { runBare(s, plateLookUp()); }

// The whole reception look-up routine, typed with blanks and in lower case.
void BM_ReceptionByPlate(benchmark::State& state)
{
    WorkOrderDb& w = workOrders();
    ScriptedMessages messages;
    // The plate as typed at reception: 63AP4342 lower-cased with a blank inserted after the second
    // character, 63 ap4342.
    const QString typed = plate(4242).toLower().insert(2, QLatin1Char(' '));
    qint64 rows = 0;
    for (auto _ : state)
        rows += AracAra(w.db, AracAlani::Plaka, typed).size();
    state.counters["rows"] = benchmark::Counter(double(rows), benchmark::Counter::kAvgIterations);
}

} // namespace

// Look-ups report microseconds and the month list milliseconds; real time includes waits on the
// database server.
BENCHMARK(BM_MonthList_Layer)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MonthList_Bare)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_VehicleHistory_Layer)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_VehicleHistory_Bare)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_PlateLookUp_Layer)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_PlateLookUp_Bare)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_MonthList_Engine)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_VehicleHistory_Engine)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_PlateLookUp_Engine)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_ReceptionByPlate)->Unit(benchmark::kMicrosecond)->UseRealTime();
