// A busy dealer group's ten years (dealergroup/DealerGroup.h): what the
// users do on it, each beside the engine's floor for the same work, the
// floor's statements prepared outside the timed loop on the engine's own
// client (sqlite3 C API, libpq):
// - the service adviser opens the work-order list (the open orders, the
//   list's own statement) and searches it by a plate over every year;
// - the reception's plate look-up of a vehicle, and the vehicle's history
//   (its past work orders, their parts and labour lines);
// - the bookkeeper prints a customer's statement for last year (the busy
//   account, a twentieth of all rows; `_EveryRow` reads it the way it was
//   read before, every row of the account's years);
// - the parts clerk saves a counter sale of five lines with its stock rows,
//   account row and voucher; the cashier saves a work-order invoice;
// - the bookkeeper runs the day's bulk posting over 30 sales;
// - the month's stock figures are stored, and last year's average cost
//   report is run.
// The save floors write the very rows one save of the layer wrote (read back
// after it, renumbered) as the save's path does: the number in a transaction
// of its own, the reads the save makes, the document, then its voucher in a
// transaction of its own (`_OneCommit`: the same rows in one transaction
// with only the counter's lock, as the floors were before). The rows are
// taken away again after the loop and the counters put back, so the data set
// stays as found.
//
// TORNALY_DEALER_SCALE sets the data set's scale (default 0.02; 1.0 is the
// full set); TORNALY_DEALER_DB opens a data set dealergroup_data left instead.
#include "BenchSupport.h"
#include "DealerGroupBench.h"
#include "EngineRef.h"
#include "accounting/transfer/TopluMuh.h"
#include "accounts/statements/CariEkstre.h"
#include "reports/stock/Maliyet.h"
#include "workshop/workorders/WorkOrders.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <random>

using namespace tornaly;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

struct Set : dealergroup::BenchSet {
    std::mt19937_64 dice{4242};
    int nextReady = 0;
};

Set& set()
{
    static Set* s = nullptr;
    if (!s) {
        s = new Set;
        AtBenchEnd([] {
            // The benchmarks leave the books as they found them: in agreement.
            const QStringList findings = dealergroup::BooksCheck(s->c.ctx, s->c.db);
            std::fprintf(stderr, "-- books check after the benchmarks: %d finding(s)\n", int(findings.size()));
            for (const QString& f : findings.mid(0, 20))
                std::fprintf(stderr, "--   %s\n", qPrintable(f));
            dealergroup::SetThreadClerk(nullptr);
            delete s;
        });
    }
    return *s;
}

// --- reads: the layer's statement through the layer, and the engine's floor ---

void layerRead(benchmark::State& state, const workshop::Sorgu& q)
{
    Set& s = set();
    qint64 rows = 0;
    for (auto _ : state) {
        CountOn();
        {
            Query r(s.c.db, q.statement);
            r.bindAll(q.binds).exec();
            const int columns = r.record().count();
            while (r.next())
                for (int i = 0; i < columns; ++i) {
                    benchmark::DoNotOptimize(r.value(i));
                    ++rows;
                }
        }
        CountOff();
    }
    state.counters["values"] = benchmark::Counter(double(rows), benchmark::Counter::kAvgIterations);
}

void engineRead(benchmark::State& state, const QList<workshop::Sorgu>& qs)
{
    Set& s = set();
    Engine e(s.c.db);
    std::vector<std::unique_ptr<EngineQuery>> prepared;
    for (const workshop::Sorgu& q : qs)
        prepared.push_back(std::make_unique<EngineQuery>(e, q.statement));
    qint64 rows = 0;
    for (auto _ : state) {
        CountOn();
        for (int i = 0; i < qs.size(); ++i) {
            prepared[size_t(i)]->bindAll(qs[i].binds);
            prepared[size_t(i)]->exec();
            rows += prepared[size_t(i)]->readAll();
        }
        CountOff();
    }
    state.counters["rows"] = benchmark::Counter(double(rows), benchmark::Counter::kAvgIterations);
}

workshop::Sorgu openList()
{
    workshop::IEBrFiltre f; // as the window opens: the open work orders of the working year
    f.yil = set().c.ctx.CalismaYili;
    workshop::Sorgu q;
    workshop::IEBrSorgu(set().c.db, f, q);
    return q;
}

workshop::Sorgu plateSearch()
{
    workshop::IEBrFiltre f;
    f.durum = workshop::IEBrFiltre::Durum::Tumu;
    f.plaka = dealergroup::Plate(1 + 4242 % set().c.sizes.vehicles);
    workshop::Sorgu q;
    workshop::IEBrSorgu(set().c.db, f, q);
    return q;
}

QList<workshop::Sorgu> vehicleHistory()
{
    // The vehicle that came back most often.
    const QString sase = dealergroup::Chassis(1 + (7919 % set().c.sizes.vehicles));
    return {workshop::IEGecmisSorgu(sase, {}), workshop::IEGecmisParcaSorgu(sase, {}),
            workshop::IEGecmisIscilikSorgu(sase, {})};
}

void BM_WorkOrderListOpen_Layer(benchmark::State& st) { layerRead(st, openList()); }
void BM_WorkOrderListOpen_Engine(benchmark::State& st) { engineRead(st, {openList()}); }
void BM_WorkOrderListPlate_Layer(benchmark::State& st) { layerRead(st, plateSearch()); }
void BM_WorkOrderListPlate_Engine(benchmark::State& st) { engineRead(st, {plateSearch()}); }
BENCHMARK(BM_WorkOrderListOpen_Layer)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WorkOrderListOpen_Engine)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WorkOrderListPlate_Layer)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WorkOrderListPlate_Engine)->Unit(benchmark::kMillisecond)->UseRealTime();

// The reception's look-up, typed with a blank and in lower case.
void BM_PlateLookUp_Layer(benchmark::State& state)
{
    Set& s = set();
    const QString typed = dealergroup::Plate(4242 % s.c.sizes.vehicles + 1).toLower().insert(2, QLatin1Char(' '));
    qint64 rows = 0;
    for (auto _ : state) {
        CountOn();
        rows += workshop::AracAra(s.c.db, workshop::AracAlani::Plaka, typed).size();
        CountOff();
    }
    state.counters["rows"] = benchmark::Counter(double(rows), benchmark::Counter::kAvgIterations);
}
// The floor reads what the look-up reads: the columns the card takes over,
// in the look-up's order (it read three columns, unordered, before).
void BM_PlateLookUp_Engine(benchmark::State& state)
{
    Set& s = set();
    engineRead(state, {{S("SELECT SASE_NO, MOTOR_NO, ARC_MODEL_KODU, ARC_MODEL_TRH, CARI_KOD, PLAKA, ARC_RENK_KODU, "
                          "GARANTI_BAS, GARANTI_BIT, GAR_SERI_NO1, FAT_TRH, KAMPANYA, TRF_CIKIS_TRH, IC_RENK FROM ARAC "
                          "WHERE REPLACE(%1, ' ', '') = :P ORDER BY PLAKA, SASE_NO")
                            .arg(s.c.db.dialect().upperExpr(S("PLAKA"))),
                        {{S("P"), dealergroup::Plate(4242 % s.c.sizes.vehicles + 1)}}}});
}
BENCHMARK(BM_PlateLookUp_Layer)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_PlateLookUp_Engine)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_VehicleHistory_Layer(benchmark::State& state)
{
    Set& s = set();
    const QList<workshop::Sorgu> qs = vehicleHistory();
    qint64 rows = 0;
    for (auto _ : state) {
        CountOn();
        for (const workshop::Sorgu& q : qs) {
            Query r(s.c.db, q.statement);
            r.bindAll(q.binds).exec();
            const int columns = r.record().count();
            while (r.next()) {
                for (int i = 0; i < columns; ++i)
                    benchmark::DoNotOptimize(r.value(i));
                ++rows;
            }
        }
        CountOff();
    }
    state.counters["rows"] = benchmark::Counter(double(rows), benchmark::Counter::kAvgIterations);
}
void BM_VehicleHistory_Engine(benchmark::State& st) { engineRead(st, vehicleHistory()); }
BENCHMARK(BM_VehicleHistory_Layer)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_VehicleHistory_Engine)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The busy account's statement for last year: its rows, and what it carried in.
accounts::CariHrkFiltre lastYear()
{
    accounts::CariHrkFiltre f;
    const int y = set().c.today.year() - 1;
    f.bas = QDate(y, 1, 1);
    f.son = QDate(y, 12, 31);
    return f;
}
void BM_CustomerStatementYear_Layer(benchmark::State& state)
{
    Set& s = set();
    qint64 rows = 0;
    for (auto _ : state) {
        const accounts::EkstreVerisi v =
            accounts::EkstreVerisiOku(s.c.db, S("C1"), S("Müşteri 1"), lastYear(), accounts::EkstreSecenekleri{});
        rows += v.satirlar.size();
    }
    state.counters["rows"] = benchmark::Counter(double(rows), benchmark::Counter::kAvgIterations);
}
void BM_CustomerStatementYear_Engine(benchmark::State& state)
{
    Set& s = set();
    const accounts::CariHrkFiltre f = lastYear();
    const QVariant b = Query::toDbValue(QDateTime(f.bas, QTime(0, 0)), s.c.db.backend());
    const QVariant e = Query::toDbValue(QDateTime(f.son.addDays(1), QTime(0, 0)), s.c.db.backend());
    engineRead(state, {{S("SELECT * FROM CARIHRK WHERE CARI_KOD = :K AND TARIH >= :B AND TARIH < :E "
                          "ORDER BY TARIH, CARI_NO, SIRANO"),
                        {{S("K"), S("C1")}, {S("B"), b}, {S("E"), e}}},
                       {S("SELECT SUM(BORC), SUM(ALACAK) FROM CARIHRK WHERE CARI_KOD = :K AND TARIH < :B"),
                        {{S("K"), S("C1")}, {S("B"), b}}},
                       {S("SELECT SUM(BORC), SUM(ALACAK) FROM CARIHRK WHERE CARI_KOD = :K"), {{S("K"), S("C1")}}}});
}
// The same statement read as it was read before: every row of the account's
// years with their plates and cheque states, the year kept in memory, the
// carried balance and the account's totals summed from the ledger rows.
void BM_CustomerStatementYear_EveryRow(benchmark::State& state)
{
    Set& s = set();
    qint64 rows = 0;
    for (auto _ : state) {
        const accounts::CariHrkFiltre f = lastYear();
        const QVector<accounts::CariHrkSatiri> v = accounts::Filtrele(accounts::CariHareketleri(s.c.db, S("C1")), f);
        benchmark::DoNotOptimize(accounts::CariDevirOku(s.c.db, S("C1"), f.bas));
        benchmark::DoNotOptimize(accounts::CariToplamOku(s.c.db, S("C1")));
        rows += v.size();
    }
    state.counters["rows"] = benchmark::Counter(double(rows), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CustomerStatementYear_Layer)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CustomerStatementYear_EveryRow)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CustomerStatementYear_Engine)->Unit(benchmark::kMillisecond)->UseRealTime();

// --- saves: the layer's save, and the very rows it wrote written again ---

// A table a save writes, the column that orders its rows (the new rows lie
// above the largest before the save) and the columns a copy renumbers.
struct Trace {
    const char* table;
    QString key;
    QStringList renumber;
};

QList<Trace> traces(const Db& db)
{
    const QString stockKey = db.backend() == Backend::PostgreSQL ? S("HRK_ID") : S("rowid");
    return {{"SATIS", S("SATIS_NO"), {S("SATIS_NO"), S("FATIRSNO"), S("IRS_NO")}},
            {"SATISAYR", S("SATIS_NO"), {S("SATIS_NO")}},
            {"SERFAT", S("SATIS_NO"), {S("SATIS_NO"), S("FAT_NO")}},
            {"SERFATDT", S("SATIS_NO"), {S("SATIS_NO")}},
            {"DEPOHRK", stockKey, {S("SATISNO")}},
            {"ARAMAPER", S("ARAMA_ID"), {S("SATIS_NO")}},
            {"CARIHRK", S("CARI_NO"), {S("CARI_NO"), S("REF_NO")}},
            {"FIS", S("FISNO"), {S("FISNO"), S("YEVMIYE_NO"), S("FISNUMARA"), S("ENT_REF_NO")}},
            {"FISAYR", S("FA_ID"), {S("FISNO"), S("FA_ID"), S("YEVMIYE_NO"), S("FISNUMARA"), S("ENT_REF_NO")}}};
}

constexpr double kCopyBase = 100000000.0, kCopyStep = 10000000.0;

struct Footprint {
    struct Rows {
        QString table;
        QStringList columns;
        QList<QVariantList> rows;
        QList<int> renumbered;
    };
    QList<Rows> tables;
    QMap<QString, double> before;

    void mark(const Db& db)
    {
        for (const Trace& t : traces(db)) {
            Query q(db, S("SELECT MAX(%1) FROM %2").arg(t.key, S(t.table)));
            q.exec();
            before[S(t.table)] = q.next() ? q.value(0).toDouble() : 0;
        }
    }
    void read(const Db& db)
    {
        for (const Trace& t : traces(db)) {
            QSqlQuery q(db.sql());
            q.prepare(S("SELECT * FROM %1 WHERE %2 > :M").arg(S(t.table), t.key));
            q.bindValue(S(":M"), before.value(S(t.table)));
            q.exec();
            Rows r;
            r.table = S(t.table);
            const QSqlRecord rec = q.record();
            for (int i = 0; i < rec.count(); ++i)
                if (rec.fieldName(i).compare(S("HRK_ID"), Qt::CaseInsensitive) != 0 &&
                    rec.fieldName(i).compare(S("ARAMA_ID"), Qt::CaseInsensitive) != 0)
                    r.columns << rec.fieldName(i).toUpper();
            for (int i = 0; i < r.columns.size(); ++i)
                if (t.renumber.contains(r.columns[i]))
                    r.renumbered << i;
            while (q.next()) {
                QVariantList v;
                for (const QString& c : r.columns)
                    v << q.value(c);
                r.rows << v;
            }
            if (!r.rows.isEmpty())
                tables << r;
        }
    }
    int rowCount() const
    {
        int n = 0;
        for (const Rows& r : tables)
            n += int(r.rows.size());
        return n;
    }
};

// The warehouse quantity each row of a footprint's table moves (a stock
// row's; none for another table's rows), made ready for `q` before the clock.
std::vector<EngineRow> stockMoves(const EngineQuery& q, const Footprint::Rows& r)
{
    std::vector<EngineRow> moves;
    if (r.table != QLatin1String("DEPOHRK"))
        return moves;
    for (const QVariantList& row : r.rows)
        moves.push_back(q.ready({{S("M"), row[r.columns.indexOf(S("GIRMIK"))].toDouble() -
                                              row[r.columns.indexOf(S("CIKMIK"))].toDouble()},
                                 {S("S"), row[r.columns.indexOf(S("STOK_NO"))]},
                                 {S("D"), row[r.columns.indexOf(S("DEPO_KODU"))]}}));
    return moves;
}

// Runs a read with its values made ready and reads its rows as a client would.
void readRows(EngineQuery& q, const EngineRow& values = {})
{
    q.bindRow(values);
    q.exec();
    q.readAll();
}

// A footprint's rows as copy `copy` writes them, made ready before the
// clock: the renumbered columns renumbered, every column that holds the
// customer's code set to `customer` (unless empty) and the columns named in
// `cleared` null.
QVariant renumber(const QVariant& v, int copy)
{
    if (v.isNull())
        return v;
    if (v.typeId() == QMetaType::QString)
        return v.toString().left(16) + S("/%1").arg(copy);
    return v.toDouble() + kCopyBase + kCopyStep * copy;
}
std::vector<EngineRow> copyRows(const Footprint::Rows& r, int copy, const QString& customer, Backend b,
                                const QStringList& cleared = {})
{
    std::vector<EngineRow> rows;
    for (const QVariantList& row : r.rows) {
        EngineRow values;
        for (int i = 0; i < r.columns.size(); ++i) {
            const QString& c = r.columns[i];
            const bool isCustomer =
                !customer.isEmpty() && (c == QLatin1String("CARIKOD") || c == QLatin1String("CARI_KOD"));
            values.emplace_back(cleared.contains(c)         ? QVariant(QMetaType(QMetaType::Double))
                                : isCustomer                ? QVariant(customer)
                                : r.renumbered.contains(i) ? renumber(row[i], copy)
                                                            : row[i],
                                b);
        }
        rows.push_back(std::move(values));
    }
    return rows;
}

// Writes a table's rows made ready, and the warehouse quantities they move.
void insertRows(EngineQuery& insert, const std::vector<EngineRow>& rows, EngineQuery& stock,
                const std::vector<EngineRow>& moves)
{
    for (size_t i = 0; i < rows.size(); ++i) {
        insert.bindRow(rows[i]);
        insert.exec();
        if (i < moves.size()) {
            stock.bindRow(moves[i]);
            stock.exec();
        }
    }
}

QString insertStatement(const Footprint::Rows& r)
{
    QStringList marks;
    for (const QString& c : r.columns)
        marks << QLatin1Char(':') + c;
    return S("INSERT INTO %1 (%2) VALUES (%3)").arg(r.table, r.columns.join(S(", ")), marks.join(S(", ")));
}

constexpr const char* kStockMove = "UPDATE STOKMIK SET MIKTAR = MIKTAR + :M WHERE STOK_NO = :S AND DEPO_KOD = :D";

// The floor: the counter row read under its lock and moved, then every row
// of the footprint inserted by a prepared statement, and the warehouse
// quantities its stock rows move, in one transaction. With `customers`, copy
// i is written for customers[i] (every column that holds the customer's
// code), as the user's saves are each for another customer: copies of one
// customer's rows would find his pages in memory from the copy before, the
// user's next sale finds another customer's pages on the disk. Every value
// is made ready before the clock (prepare), as a client holding its data
// typed would have it.
class FloorWriter {
public:
    FloorWriter(Engine& e, const Db& db, const Footprint& f, const QString& counter,
                const QStringList& customers = {})
        : m_f(f), m_customers(customers), m_backend(db.backend())
    {
        const bool pg = db.backend() == Backend::PostgreSQL;
        m_lock = std::make_unique<EngineQuery>(e, S("SELECT YENINO FROM %1%2").arg(counter, pg ? S(" FOR UPDATE") : QString()));
        m_move = std::make_unique<EngineQuery>(e, S("UPDATE %1 SET YENINO = YENINO + 1").arg(counter));
        m_stock = std::make_unique<EngineQuery>(e, S(kStockMove));
        for (const Footprint::Rows& r : f.tables) {
            m_inserts.push_back(std::make_unique<EngineQuery>(e, insertStatement(r)));
            m_moves.push_back(stockMoves(*m_stock, r));
        }
    }
    // The rows of copies 0 to copies - 1.
    void prepare(int copies)
    {
        m_copies.clear();
        for (int copy = 0; copy < copies; ++copy) {
            const QString customer = m_customers.isEmpty() ? QString() : m_customers[copy % m_customers.size()];
            std::vector<std::vector<EngineRow>> tables;
            for (const Footprint::Rows& r : m_f.tables)
                tables.push_back(copyRows(r, copy, customer, m_backend));
            m_copies.push_back(std::move(tables));
        }
    }
    void write(int copy)
    {
        const std::vector<std::vector<EngineRow>>& rows = m_copies.at(size_t(copy));
        m_lock->exec();
        m_lock->next();
        m_move->exec();
        for (size_t t = 0; t < m_inserts.size(); ++t)
            insertRows(*m_inserts[t], rows[t], *m_stock, m_moves[t]);
    }

private:
    const Footprint& m_f;
    const QStringList m_customers;
    const Backend m_backend;
    std::unique_ptr<EngineQuery> m_lock, m_move, m_stock;
    std::vector<std::unique_ptr<EngineQuery>> m_inserts;
    std::vector<std::vector<EngineRow>> m_moves;                   // per table, per row
    std::vector<std::vector<std::vector<EngineRow>>> m_copies;      // per copy, per table, per row
};

// Takes the floor's copies away again, with the quantities they moved.
void removeCopies(const Db& db)
{
    Transaction tx(db);
    db.exec(S("UPDATE STOKMIK SET MIKTAR = MIKTAR - COALESCE((SELECT SUM(H.GIRMIK - H.CIKMIK) FROM DEPOHRK H WHERE "
              "H.SATISNO >= :B AND H.STOK_NO = STOKMIK.STOK_NO AND H.DEPO_KODU = STOKMIK.DEPO_KOD), 0)"),
            {{S("B"), kCopyBase}});
    for (const Trace& t : traces(db))
        db.exec(S("DELETE FROM %1 WHERE %2 >= :B").arg(S(t.table), t.renumber.first()), {{S("B"), kCopyBase}});
    tx.commit();
}

// The floor of a save as the user's path does it: the document's number in a
// transaction of its own (the clerk opens a new document and the window shows
// it), the cards the save reads (the customer's, the posting parameters; for
// a work-order invoice also the work order's lines and the customer's
// balance), the document in its transaction (the invoice-number series under
// its lock with the check that the number is free, the parts' stock
// quantities or, for an invoice, their cards, in one statement, the ledger
// row's number, the rows, the quantities, a work order's marks and closing),
// and its voucher in a transaction of its own after that commit (the stored
// document locked and read, the voucher numbers, the chart rows of its
// lines, the voucher, the document's voucher mark). An invoice's copy reads
// and marks another work order waiting for its invoice each time (from
// `workOrders`, "NO|YEAR"), as each save invoices a new one; the marks write
// the values the lines hold. Every statement is prepared once, before the
// clock runs.
class PathFloor {
public:
    PathFloor(Engine& e, const Db& db, const Footprint& f, const QStringList& customers,
              const QStringList& workOrders = {})
        : m_f(f), m_customers(customers), m_pg(db.backend() == Backend::PostgreSQL)
    {
        const QString lock = m_pg ? S(" FOR UPDATE") : QString();
        for (int t = 0; t < f.tables.size(); ++t) {
            const Footprint::Rows& r = f.tables[t];
            if (r.table == QLatin1String("SATIS") || r.table == QLatin1String("SERFAT"))
                m_head = t;
            (voucherTable(r.table) ? m_voucherTables : m_documentTables) << t;
            m_inserts.push_back(std::make_unique<EngineQuery>(e, insertStatement(r)));
        }
        if (m_head < 0)
            throw std::runtime_error("the save wrote no document head");
        const Footprint::Rows& h = f.tables[m_head];
        const QString head = h.table;
        m_invoice = head == QLatin1String("SERFAT");
        const QString fatNo = m_invoice ? S("FAT_NO") : S("FATIRSNO");
        m_number = std::make_unique<EngineQuery>(e, S("UPDATE NEWSATIS SET YENINO = COALESCE(YENINO, 0) + 1 RETURNING YENINO - 1"));
        m_card = std::make_unique<EngineQuery>(e, S("SELECT * FROM CARI WHERE CARI_KOD = :K"));
        m_params = std::make_unique<EngineQuery>(e, S("SELECT * FROM PARAMUH"));
        m_series = std::make_unique<EngineQuery>(e, S("SELECT SABITHARF, FATNO FROM NEWSATIS") + lock);
        m_free = std::make_unique<EngineQuery>(e, S("SELECT SATIS_NO FROM %1 WHERE %2 = :F").arg(head, fatNo));
        m_seriesMove = std::make_unique<EngineQuery>(e, S("UPDATE NEWSATIS SET FATNO = COALESCE(FATNO, 0) + 1"));
        m_ledgerNo = std::make_unique<EngineQuery>(e, S("UPDATE NEWCARI SET YENINO = COALESCE(YENINO, 0) + 1"));
        m_stock = std::make_unique<EngineQuery>(e, S(kStockMove));
        for (const Footprint::Rows& r : f.tables)
            m_moves.push_back(stockMoves(*m_stock, r));
        m_lockDocument = std::make_unique<EngineQuery>(e, S("UPDATE %1 SET FIS_NO = FIS_NO WHERE SATIS_NO = :S").arg(head));
        m_readHead = std::make_unique<EngineQuery>(e, S("SELECT * FROM %1 WHERE SATIS_NO = :S").arg(head));
        m_readLines = std::make_unique<EngineQuery>(
            e, S("SELECT * FROM %1 WHERE SATIS_NO = :S").arg(m_invoice ? S("SERFATDT") : S("SATISAYR")));
        m_voucherNo = std::make_unique<EngineQuery>(
            e, S("UPDATE NEWFIS SET YENINO = COALESCE(YENINO, 1) + 1, YEVMIYE_NO = COALESCE(YEVMIYE_NO, 1) + 1 WHERE ID = 1"));
        m_voucherLineNo = std::make_unique<EngineQuery>(e, S("UPDATE NEWFISAYR SET YENINO = COALESCE(YENINO, 1) + :N"));
        m_markDocument = std::make_unique<EngineQuery>(e, S("UPDATE %1 SET FIS_NO = :F WHERE SATIS_NO = :S").arg(head));
        m_satisNo = h.rows.value(0).value(int(h.columns.indexOf(S("SATIS_NO"))));
        m_fatNo = h.rows.value(0).value(int(h.columns.indexOf(fatNo)));
        for (const Footprint::Rows& r : f.tables) {
            if (r.table == QLatin1String("DEPOHRK"))
                for (const QVariantList& row : r.rows)
                    if (!m_parts.contains(row[r.columns.indexOf(S("STOK_NO"))]))
                        m_parts << row[r.columns.indexOf(S("STOK_NO"))];
            if (r.table == QLatin1String("FIS"))
                m_fisNo = r.rows.value(0).value(int(r.columns.indexOf(S("FISNO"))));
            if (r.table == QLatin1String("FISAYR")) {
                m_voucherLines = int(r.rows.size());
                for (const QVariantList& row : r.rows)
                    if (!m_accounts.contains(row[r.columns.indexOf(S("HSPKODU"))].toString()))
                        m_accounts << row[r.columns.indexOf(S("HSPKODU"))].toString();
            }
        }
        // One statement for every part and one for every account, as the save asks.
        QStringList parts, accounts;
        for (int i = 0; i < m_parts.size(); ++i)
            parts << S(":P%1").arg(i);
        for (int i = 0; i < m_accounts.size(); ++i)
            accounts << S(":K%1").arg(i);
        m_part = std::make_unique<EngineQuery>(
            e, (m_invoice ? S("SELECT STOK_KOD_NO, STOK_NO FROM STOK WHERE STOK_NO IN (%1)")
                          : S("SELECT STOK_NO, DEPO_KOD, MIKTAR FROM STOKMIK WHERE STOK_NO IN (%1)"))
                   .arg(parts.isEmpty() ? S("NULL") : parts.join(S(", "))));
        m_chart = std::make_unique<EngineQuery>(
            e, S("SELECT HKOD, HSINIF, HGRUBU, KEBIR, MUAVIN, TALI, DETAY FROM HSPLAN WHERE HKOD IN (%1)")
                   .arg(accounts.isEmpty() ? S("NULL") : accounts.join(S(", "))));
        if (m_invoice) {
            for (const QString& w : workOrders)
                m_workOrders << std::make_pair(QVariant(w.section(QLatin1Char('|'), 0, 0)),
                                               QVariant(w.section(QLatin1Char('|'), 1).toInt()));
            if (m_workOrders.isEmpty())
                m_workOrders << std::make_pair(h.rows.value(0).value(int(h.columns.indexOf(S("IS_EMRI_NO")))),
                                               h.rows.value(0).value(int(h.columns.indexOf(S("FYILI")))));
            m_balance = std::make_unique<EngineQuery>(
                e, S("SELECT SUM(BORC), SUM(ALACAK), SUM(BORC_USD), SUM(ALACAK_USD) FROM CARIHRK WHERE CARI_KOD = :K"));
            // The lines are marked with the invoice and the work order is
            // closed, as the save marks and closes them (a change of an
            // indexed column costs more than writing a value over itself);
            // undo() puts them back after the loop.
            for (const char* t : {"ISEAYRIN", "ISCILIK"}) {
                m_workOrderLines.push_back(std::make_unique<EngineQuery>(
                    e, S("SELECT * FROM %1 WHERE ISEMRI_NO = :IE AND FYILI = :FY").arg(S(t))));
                m_marks.push_back(std::make_unique<EngineQuery>(
                    e, S("UPDATE %1 SET FATURANO = :S WHERE ISEMRI_NO = :IE AND FYILI = :FY AND FATURANO IS NULL").arg(S(t))));
                m_unmarks.push_back(std::make_unique<EngineQuery>(
                    e, S("UPDATE %1 SET FATURANO = NULL WHERE ISEMRI_NO = :IE AND FATURANO = :S").arg(S(t))));
            }
            m_close = std::make_unique<EngineQuery>(
                e, S("UPDATE ISEMRI SET KAPANDI = 'E', TAHMINI_TES_TRH = :T "
                     "WHERE IS_EMRI_NO = :IE AND (KAPANDI IS NULL OR KAPANDI <> 'E')"));
            m_reopen = std::make_unique<EngineQuery>(
                e, S("UPDATE ISEMRI SET KAPANDI = :K, TAHMINI_TES_TRH = :T WHERE IS_EMRI_NO = :IE"));
            m_closedOn = QDateTime(QDate::currentDate(), QTime(0, 0));
            EngineQuery state(e, S("SELECT KAPANDI, TAHMINI_TES_TRH FROM ISEMRI WHERE IS_EMRI_NO = :IE"));
            for (const auto& [no, year] : m_workOrders) {
                state.bindValue(S("IE"), no);
                state.exec();
                if (state.next())
                    m_states.insert(no.toString(), {state.value(0), state.value(1)});
                state.readAll();
            }
        }
        QList<std::pair<QString, QVariant>> partValues, accountValues;
        for (int i = 0; i < m_parts.size(); ++i)
            partValues.append({S("P%1").arg(i), m_parts[i]});
        for (int i = 0; i < m_accounts.size(); ++i)
            accountValues.append({S("K%1").arg(i), m_accounts[i]});
        m_partValues = m_part->ready(partValues);
        m_chartValues = m_chart->ready(accountValues);
        m_voucherLineValues = m_voucherLineNo->ready({{S("N"), m_voucherLines}});
        m_engine = &e;
    }
    static bool voucherTable(const QString& t) { return t == QLatin1String("FIS") || t == QLatin1String("FISAYR"); }
    // The work orders whose change log the copies' marks wrote to.
    QVariantList workOrders() const { return m_marked; }

    // The values of copies 0 to copies - 1, made ready before the clock: the
    // customer, the work order, the renumbered numbers and rows.
    void prepare(int copies)
    {
        m_copies.clear();
        for (int copy = 0; copy < copies; ++copy) {
            Copy c;
            const QString customer = m_customers[copy % m_customers.size()];
            const auto [workOrder, year] = m_workOrders.isEmpty() ? std::make_pair(QVariant(), QVariant())
                                                                  : m_workOrders[copy % m_workOrders.size()];
            const QVariant satisNo = renumber(m_satisNo, copy);
            if (m_invoice) {
                if (!m_marked.contains(workOrder))
                    m_marked << workOrder;
                m_invoiced << std::make_pair(workOrder, satisNo);
                for (auto& q : m_workOrderLines)
                    c.workOrderLines.push_back(q->ready({{S("IE"), workOrder}, {S("FY"), year}}));
                c.balance = m_balance->ready({{S("K"), customer}});
                for (auto& q : m_marks)
                    c.marks.push_back(q->ready({{S("S"), satisNo}, {S("IE"), workOrder}, {S("FY"), year}}));
                c.close = m_close->ready({{S("T"), m_closedOn}, {S("IE"), workOrder}});
            }
            c.card = m_card->ready({{S("K"), customer}});
            c.free = m_free->ready({{S("F"), renumber(m_fatNo, copy)}});
            c.document = m_readHead->ready({{S("S"), satisNo}});
            c.markDocument = m_markDocument->ready({{S("F"), renumber(m_fisNo, copy)}, {S("S"), satisNo}});
            for (int t = 0; t < m_f.tables.size(); ++t)
                // The document is written before its voucher: unmarked, as the save writes it.
                c.rows.push_back(copyRows(m_f.tables[t], copy, customer, m_engine->backend(),
                                          t == m_head ? QStringList{S("FIS_NO")} : QStringList()));
            m_copies.push_back(std::move(c));
        }
    }

    void write(int copy)
    {
        Engine& e = *m_engine;
        const Copy& c = m_copies.at(size_t(copy));
        // The clerk opens a new document: its number, committed on its own
        // (read to its end: on SQLite a statement left on its row keeps its
        // transaction open, and the number would be committed with the
        // document, one commit fewer than the save makes).
        m_number->exec();
        m_number->readAll();
        // What the save reads before its transaction.
        readRows(*m_card, c.card);
        if (m_invoice) {
            for (size_t i = 0; i < m_workOrderLines.size(); ++i)
                readRows(*m_workOrderLines[i], c.workOrderLines[i]);
            readRows(*m_balance, c.balance);
        }
        readRows(*m_params);
        {
            Engine::Tx tx(e);
            m_series->exec();
            m_series->next();
            readRows(*m_free, c.free);
            m_seriesMove->exec();
            readRows(*m_part, m_partValues);
            m_ledgerNo->exec();
            for (int t : m_documentTables)
                insert(t, c);
            if (m_invoice) {
                for (size_t i = 0; i < m_marks.size(); ++i) {
                    m_marks[i]->bindRow(c.marks[i]);
                    m_marks[i]->exec();
                }
                m_close->bindRow(c.close);
                m_close->exec();
            }
            tx.commit();
        }
        // The voucher, after the document's commit.
        {
            Engine::Tx tx(e);
            m_lockDocument->bindRow(c.document);
            m_lockDocument->exec();
            readRows(*m_readHead, c.document);
            readRows(*m_readLines, c.document);
            m_voucherNo->exec();
            m_voucherLineNo->bindRow(m_voucherLineValues);
            m_voucherLineNo->exec();
            readRows(*m_chart, m_chartValues);
            for (int t : m_voucherTables)
                insert(t, c);
            m_markDocument->bindRow(c.markDocument);
            m_markDocument->exec();
            tx.commit();
        }
    }

    // The work orders' lines unmarked and the work orders opened again as
    // they were, outside the clock.
    void undo()
    {
        if (!m_invoice)
            return;
        Engine::Tx tx(*m_engine);
        for (const auto& [workOrder, satisNo] : m_invoiced)
            for (auto& q : m_unmarks) {
                q->bindValue(S("IE"), workOrder);
                q->bindValue(S("S"), satisNo);
                q->exec();
            }
        for (const QVariant& workOrder : m_marked) {
            const auto it = m_states.constFind(workOrder.toString());
            if (it == m_states.cend())
                continue;
            m_reopen->bindValue(S("K"), it->first);
            m_reopen->bindValue(S("T"), it->second);
            m_reopen->bindValue(S("IE"), workOrder);
            m_reopen->exec();
        }
        tx.commit();
    }

private:
    // One copy's values, made ready before the clock (the statements' that
    // take the document's number, S, share `document`).
    struct Copy {
        EngineRow card, balance, free, close, document, markDocument;
        std::vector<EngineRow> workOrderLines, marks;
        std::vector<std::vector<EngineRow>> rows; // per table, per row
    };
    void insert(int t, const Copy& c)
    {
        insertRows(*m_inserts[size_t(t)], c.rows[size_t(t)], *m_stock, m_moves[size_t(t)]);
    }

    const Footprint& m_f;
    const QStringList m_customers;
    const bool m_pg;
    Engine* m_engine = nullptr;
    bool m_invoice = false;
    int m_head = -1, m_voucherLines = 0;
    QList<int> m_documentTables, m_voucherTables;
    QVariant m_satisNo, m_fatNo, m_fisNo;
    QList<std::pair<QVariant, QVariant>> m_workOrders;
    QVariantList m_marked;
    QList<std::pair<QVariant, QVariant>> m_invoiced;
    QHash<QString, std::pair<QVariant, QVariant>> m_states;
    QVariantList m_parts;
    QStringList m_accounts;
    std::unique_ptr<EngineQuery> m_number, m_card, m_part, m_params, m_series, m_free, m_seriesMove, m_ledgerNo, m_stock,
        m_lockDocument, m_readHead, m_readLines, m_voucherNo, m_voucherLineNo, m_chart, m_markDocument, m_balance, m_close,
        m_reopen;
    std::vector<std::unique_ptr<EngineQuery>> m_inserts, m_workOrderLines, m_marks, m_unmarks;
    std::vector<std::vector<EngineRow>> m_moves; // per table, per row
    EngineRow m_partValues, m_chartValues, m_voucherLineValues;
    QDateTime m_closedOn;
    std::vector<Copy> m_copies;
};

// The counters a path floor moves, as they were before it ran, and the
// change-log rows its work-order marks left; put back after the loop.
class Counters {
public:
    explicit Counters(const Db& db) : m_db(db)
    {
        for (const char* t : {"NEWSATIS", "NEWCARI", "NEWFIS", "NEWFISAYR"}) {
            QSqlQuery q(db.sql());
            q.exec(S("SELECT * FROM %1").arg(S(t)));
            QVariantMap row;
            if (q.next())
                for (int i = 0; i < q.record().count(); ++i)
                    row.insert(q.record().fieldName(i).toUpper(), q.value(i));
            m_rows.insert(S(t), row);
        }
        Query q(db, S("SELECT %1").arg(db.dialect().nowExpr()));
        q.exec();
        q.next();
        m_since = q.value(0);
    }
    void restore(const QVariantList& workOrders)
    {
        Transaction tx(m_db);
        for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it) {
            QStringList set;
            QVariantMap values = it.value();
            values.remove(S("ID"));
            for (auto c = values.cbegin(); c != values.cend(); ++c)
                set << S("%1 = :%1").arg(c.key());
            if (!set.isEmpty())
                m_db.exec(S("UPDATE %1 SET %2").arg(it.key(), set.join(S(", "))), values);
        }
        if (!workOrders.isEmpty()) {
            // One statement per log: the logs have no index by work order.
            QStringList marks;
            QVariantMap b{{S("T"), m_since}};
            for (int i = 0; i < workOrders.size(); ++i) {
                marks << S(":IE%1").arg(i);
                b.insert(S("IE%1").arg(i), workOrders[i]);
            }
            for (const char* t : {"CLOG_ISEAYRIN.ISEMRI_NO", "CLOG_ISCILIK.ISEMRI_NO", "CLOG_ISEMRI.IS_EMRI_NO"})
                m_db.exec(S("DELETE FROM %1 WHERE LOG_STATE = 1 AND LOG_DATE >= :T AND %2 IN (%3)")
                              .arg(S(t).section(QLatin1Char('.'), 0, 0), S(t).section(QLatin1Char('.'), 1),
                                   marks.join(S(", "))),
                          b);
        }
        tx.commit();
    }

private:
    const Db& m_db;
    QMap<QString, QVariantMap> m_rows;
    QVariant m_since;
};

// Customers drawn as the counter sales draw theirs, from dice of their own.
QStringList randomCustomers(int n)
{
    std::mt19937_64 dice(777);
    QStringList l;
    for (int i = 0; i < n; ++i)
        l << dealergroup::Customer(1 + int(dice() % quint64(set().c.sizes.customers)));
    return l;
}

// The floor of a save as its path does it (PathFloor); `oneCommit` writes the
// same rows in one transaction with only the counter's lock, as the floor did
// before (no number of its own, no reads, no voucher transaction).
template <class Save>
void floorOf(benchmark::State& state, const char* counter, Save save, bool oneCommit = false)
{
    Set& s = set();
    Footprint f;
    f.mark(s.c.db);
    save();
    f.read(s.c.db);
    QVariantList workOrders;
    // Each copy is for a customer (and an invoice's for a work order) no
    // copy of an earlier repetition had, as each of the user's saves is:
    // a customer's pages the copy before brought into memory would make the
    // floor cheaper than the path.
    static int drawn = 0;
    const auto rotated = [](const QStringList& l) {
        const int at = l.isEmpty() ? 0 : drawn % int(l.size());
        return l.mid(at) + l.mid(0, at);
    };
    {
        Counters counters(s.c.db);
        {
            Engine e(s.c.db);
            int copy = 0;
            if (oneCommit) {
                FloorWriter w(e, s.c.db, f, S(counter), rotated(randomCustomers(512)));
                w.prepare(int(state.max_iterations));
                for (auto _ : state) {
                    Engine::Tx tx(e);
                    w.write(copy++);
                    tx.commit();
                }
            } else {
                // Work orders still waiting for their invoice, from the end of
                // the list (the user's saves take them from its start).
                QStringList waiting;
                for (qsizetype i = s.c.readyWorkOrders.size() - 1; i >= s.nextReady && waiting.size() < 512; --i)
                    waiting << s.c.readyWorkOrders[i];
                PathFloor w(e, s.c.db, f, rotated(randomCustomers(512)), rotated(waiting));
                w.prepare(int(state.max_iterations));
                for (auto _ : state) {
                    CountOn();
                    w.write(copy++);
                    CountOff();
                }
                w.undo();
                workOrders = w.workOrders();
            }
        }
        counters.restore(workOrders);
        drawn += int(state.iterations());
    }
    removeCopies(s.c.db);
    state.counters["rows"] = f.rowCount();
}

double counterSale()
{
    Set& s = set();
    return dealergroup::CounterSale(s.c.ctx, s.c.db, s.c.sizes, s.dice, 5);
}

void BM_CounterSaleSave_Layer(benchmark::State& state)
{
    set(); // the data set is made before the clock runs
    // One save before the clock, as the floor makes one to learn its rows:
    // both sides start with the save's statements prepared.
    counterSale();
    for (auto _ : state) {
        CountOn();
        const bool saved = counterSale() > 0;
        CountOff();
        if (!saved) {
            state.SkipWithError("the sale was refused");
            break;
        }
    }
}
// The same with SQLite's page cache as the connection had it before it was
// given 64 MB (SQLite's default of 2 MB), for the comparison in one run.
class SmallPageCache {
public:
    SmallPageCache() : m_db(set().c.db)
    {
        if (m_db.backend() == Backend::SQLite)
            m_db.exec(S("PRAGMA cache_size=-2000"));
    }
    ~SmallPageCache()
    {
        if (m_db.backend() == Backend::SQLite)
            m_db.exec(S("PRAGMA cache_size=-65536"));
    }

private:
    const Db& m_db;
};
void BM_CounterSaleSave_Layer2MB(benchmark::State& state)
{
    SmallPageCache small;
    BM_CounterSaleSave_Layer(state);
}
void BM_CounterSaleSave_Engine(benchmark::State& state) { floorOf(state, "NEWSATIS", counterSale); }
void BM_CounterSaleSave_Engine_OneCommit(benchmark::State& state) { floorOf(state, "NEWSATIS", counterSale, true); }
BENCHMARK(BM_CounterSaleSave_Layer)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);
BENCHMARK(BM_CounterSaleSave_Layer2MB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);
BENCHMARK(BM_CounterSaleSave_Engine)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);
BENCHMARK(BM_CounterSaleSave_Engine_OneCommit)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);

// Makes work orders ready to invoice through the services (opened with
// their parts, as the reception does) until `n` wait beyond the next one the
// saves take: the saves use them up, and a later run on the same data set,
// or a run of more repetitions than the set holds, finds as many waiting as
// the first did.
void keepReady(qsizetype n)
{
    Set& s = set();
    if (s.c.readyWorkOrders.size() - s.nextReady >= n)
        return;
    // The set's clerk answers again afterwards: a later sale it saves for
    // the bulk run must not be posted at its save.
    dealergroup::Clerk* const before = dealergroup::ThreadClerk();
    dealergroup::Clerk clerk;
    clerk.dice = &s.dice;
    dealergroup::SetThreadClerk(&clerk);
    QStringList made;
    while (s.c.readyWorkOrders.size() - s.nextReady + made.size() < n)
        made << dealergroup::ReadyWorkOrder(s.c.ctx, s.c.db, s.c.sizes, s.dice, 6);
    dealergroup::SetThreadClerk(before);
    // New ones go after those still waiting: the saves take them from the
    // start, the floor from the end.
    s.c.readyWorkOrders = s.c.readyWorkOrders.mid(s.nextReady) + made;
    s.nextReady = 0;
}

double invoice()
{
    Set& s = set();
    if (s.nextReady >= s.c.readyWorkOrders.size())
        return 0;
    return dealergroup::InvoiceWorkOrder(s.c.ctx, s.c.db, s.c.readyWorkOrders[s.nextReady++]);
}

void BM_WorkOrderInvoiceSave_Layer(benchmark::State& state)
{
    set(); // the data set is made before the clock runs
    keepReady(qsizetype(state.max_iterations) + 2);
    invoice(); // as the floor does before its clock (see BM_CounterSaleSave_Layer)
    for (auto _ : state) {
        CountOn();
        const bool saved = invoice() > 0;
        CountOff();
        if (!saved) {
            state.SkipWithError("no work order left to invoice, or the save was refused");
            break;
        }
    }
}
void BM_WorkOrderInvoiceSave_Engine(benchmark::State& state)
{
    keepReady(qsizetype(state.max_iterations) + 2);
    floorOf(state, "NEWSATIS", invoice);
}
void BM_WorkOrderInvoiceSave_Engine_OneCommit(benchmark::State& state)
{
    keepReady(qsizetype(state.max_iterations) + 2);
    floorOf(state, "NEWSATIS", invoice, true);
}
void BM_WorkOrderInvoiceSave_Layer2MB(benchmark::State& state)
{
    SmallPageCache small;
    BM_WorkOrderInvoiceSave_Layer(state);
}
BENCHMARK(BM_WorkOrderInvoiceSave_Layer)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);
BENCHMARK(BM_WorkOrderInvoiceSave_Layer2MB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);
BENCHMARK(BM_WorkOrderInvoiceSave_Engine)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);
BENCHMARK(BM_WorkOrderInvoiceSave_Engine_OneCommit)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);

// The day's bulk posting over 30 sales saved for later posting.
accounting::TopluMuhSonucu bulkRun()
{
    Set& s = set();
    accounting::TopluMuhSecenekleri o;
    o.gun = s.c.today;
    o.siniflar = {accounting::TopluSinif::Alis,  accounting::TopluSinif::Satis, accounting::TopluSinif::IsEmri,
                  accounting::TopluSinif::Cari,  accounting::TopluSinif::Banka, accounting::TopluSinif::Kasa,
                  accounting::TopluSinif::CekSenet};
    return accounting::TopluMuhasebelestir(s.c.ctx, s.c.db, o);
}
// The 30 sales written before each run fill SQLite's write-ahead log, and
// the commit that finds it past its size copies it into the database (a
// checkpoint: a tenth of a run's pages, but half its CPU). The sales are
// not the run's work: the log is emptied after them, before the clock runs
// again, on both sides.
void emptyLog(const Db& db)
{
    if (db.backend() == Backend::SQLite)
        db.exec(S("PRAGMA wal_checkpoint(TRUNCATE)"));
}
// The day's counter sales waiting for the bulk run (the floor reads the same).
QList<double> unpostedSalesOfToday()
{
    Set& s = set();
    QList<double> documents;
    Query q(s.c.db, S("SELECT SATIS_NO FROM SATIS WHERE FATARIH >= :T AND FIS_NO IS NULL AND TIP = 'R'"));
    q.bind(S("T"), QDateTime(s.c.today, QTime(0, 0))).exec();
    while (q.next())
        documents << q.value(0).toDouble();
    return documents;
}
// Saves the 30 sales for later posting and says how many of the day's
// counter sales wait: fewer than 30 means some were posted at their save.
int unpostedDay()
{
    Set& s = set();
    s.clerk.post = 0;
    for (int i = 0; i < 30; ++i)
        dealergroup::CounterSale(s.c.ctx, s.c.db, s.c.sizes, s.dice, 3);
    s.clerk.post = 1;
    emptyLog(s.c.db);
    return int(unpostedSalesOfToday().size());
}
void BM_BulkRunDay_Layer(benchmark::State& state)
{
    set(); // the data set is made before the clock runs
    // One run before the clock, as the floor makes one to learn its rows.
    unpostedDay();
    bulkRun();
    int posted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const int waiting = unpostedDay();
        if (waiting < 30) {
            state.SkipWithError("fewer than the 30 sales saved wait for the bulk run");
            break;
        }
        state.ResumeTiming();
        CountOn();
        const accounting::TopluMuhSonucu r = bulkRun();
        CountOff();
        int n = 0;
        for (const auto& c : r.siniflar)
            n += c.belgeSayisi;
        if (!r.hatalar.isEmpty() || n < waiting) {
            std::fprintf(stderr, "-- the bulk run posted %d of %d: %s\n", n, waiting,
                         qPrintable(r.hatalar.join(S(" | "))));
            state.SkipWithError("the bulk run skipped documents");
            break;
        }
        posted += n;
    }
    state.counters["documents"] = benchmark::Counter(posted, benchmark::Counter::kAvgIterations);
}
// The floor reads each document the run posts (head and lines), writes the
// vouchers and lines the run wrote and marks each document.
void BM_BulkRunDay_Engine(benchmark::State& state)
{
    Set& s = set();
    if (unpostedDay() < 30) {
        state.SkipWithError("fewer than the 30 sales saved wait for the bulk run");
        return;
    }
    const QList<double> documents = unpostedSalesOfToday();
    Footprint f;
    f.mark(s.c.db);
    bulkRun();
    f.read(s.c.db);
    {
        Engine e(s.c.db);
        FloorWriter w(e, s.c.db, f, S("NEWFIS"));
        w.prepare(int(state.max_iterations));
        EngineQuery head(e, S("SELECT * FROM SATIS WHERE SATIS_NO = :S"));
        EngineQuery lines(e, S("SELECT * FROM SATISAYR WHERE SATIS_NO = :S ORDER BY SIRANO"));
        EngineQuery mark(e, S("UPDATE SATIS SET FIS_NO = FIS_NO WHERE SATIS_NO = :S"));
        // Each document's number, made ready before the clock (the three statements take it alone).
        std::vector<EngineRow> numbers;
        for (double d : documents)
            numbers.push_back(head.ready({{S("S"), d}}));
        int copy = 0;
        for (auto _ : state) {
            state.PauseTiming();
            emptyLog(s.c.db);
            state.ResumeTiming();
            CountOn();
            Engine::Tx tx(e);
            for (const EngineRow& d : numbers)
                for (EngineQuery* q : {&head, &lines})
                    readRows(*q, d);
            w.write(copy++);
            for (const EngineRow& d : numbers) {
                mark.bindRow(d);
                mark.exec();
            }
            tx.commit();
            CountOff();
        }
    }
    removeCopies(s.c.db);
    state.counters["documents"] = double(documents.size());
    state.counters["rows"] = f.rowCount();
}
void BM_BulkRunDay_Layer2MB(benchmark::State& state)
{
    SmallPageCache small;
    BM_BulkRunDay_Layer(state);
}
BENCHMARK(BM_BulkRunDay_Layer)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_BulkRunDay_Layer2MB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_BulkRunDay_Engine)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// --- stock figures ---

reports::MaliyetKriter month()
{
    reports::MaliyetKriter k;
    k.yontem = reports::MaliyetYontemi::Aylik;
    const QDate m = set().c.today.addMonths(-1);
    k.yil = m.year();
    k.ay = m.month();
    return k;
}
reports::MaliyetKriter year()
{
    reports::MaliyetKriter k;
    k.yontem = reports::MaliyetYontemi::Yillik;
    const int y = set().c.today.year() - 1;
    k.bas = QDate(y, 1, 1);
    k.son = QDate(y, 12, 31);
    return k;
}

// The month's figures computed and stored, as "Ayı Sakla" does.
void BM_MonthlyStockFigures_Layer(benchmark::State& state)
{
    Set& s = set();
    for (auto _ : state)
        reports::AyiSakla(s.c.db, s.c.ctx, month());
}
// A floor of the stored month: `sums` read and the month of the year
// 9000 + yil (no one's, so the month the layer stored stays) replaced by a
// `put` of each row, which `bind` fills, in one transaction.
template <class Bind>
void monthFloor(benchmark::State& state, const QString& sumsSql, const QVariantMap& binds, const QString& putSql,
                Bind bind)
{
    Set& s = set();
    const reports::MaliyetKriter k = month();
    const QDate b(k.yil, k.ay, 1);
    const auto ts = [&](const QDate& d) { return Query::toDbValue(QDateTime(d, QTime(0, 0)), s.c.db.backend()); };
    Engine e(s.c.db);
    EngineQuery sums(e, sumsSql);
    EngineQuery clear(e, S("DELETE FROM STKAYMAL WHERE YIL = :Y AND AY = :A"));
    EngineQuery put(e, putSql);
    qint64 rows = 0;
    for (auto _ : state) {
        Engine::Tx tx(e);
        sums.bindAll(binds);
        sums.bindValue(S("B"), ts(b));
        sums.bindValue(S("E"), ts(b.addMonths(1)));
        sums.bindValue(S("PY"), b.addMonths(-1).year());
        sums.bindValue(S("PA"), b.addMonths(-1).month());
        sums.exec();
        clear.bindValue(S("Y"), 9000 + k.yil);
        clear.bindValue(S("A"), k.ay);
        clear.exec();
        while (sums.next()) {
            put.bindValue(S("Y"), 9000 + k.yil);
            put.bindValue(S("A"), k.ay);
            bind(sums, put);
            put.exec();
            ++rows;
        }
        tx.commit();
    }
    s.c.db.exec(S("DELETE FROM STKAYMAL WHERE YIL = :Y"), {{S("Y"), 9000 + k.yil}});
    state.counters["rows"] = benchmark::Counter(double(rows), benchmark::Counter::kAvgIterations);
}

// The floor: what the stored month is made of, summed per part and
// warehouse by the server, and the sums written as the month's rows, in one
// transaction. Its sources are the layer's: the month's purchase and sales
// invoice lines (their net values are the month's intake and sales values),
// the ledger rows of the other kinds (slips, transfers, the service
// warehouse's issues), the month before as stored, and the part cards (each
// stored row carries its part's code).
void BM_MonthlyStockFigures_Engine(benchmark::State& state)
{
    Set& s = set();
    monthFloor(
        state,
        S("SELECT G.STOK_NO, G.DEPO_KODU, G.GM, G.GT, G.CM, G.CT, G.DM, G.DT, ST.STOK_KOD_NO FROM (SELECT "
          "H.STOK_NO, H.DEPO_KODU, SUM(H.GM) AS GM, SUM(H.GT) AS GT, SUM(H.CM) AS CM, SUM(H.CT) AS CT, "
          "SUM(H.DM) AS DM, SUM(H.DT) AS DT FROM ("
          "SELECT LA.STOK_NO, CASE WHEN LA.DEPO_KODU = :SRV THEN :MRK ELSE COALESCE(LA.DEPO_KODU, '') END AS "
          "DEPO_KODU, LA.MIKTAR AS GM, LA.GER_TUT AS GT, 0.0 AS CM, 0.0 AS CT, 0.0 AS DM, 0.0 AS DT FROM ALIS A "
          "JOIN ALISAYR LA ON LA.ALIS_NO = A.ALIS_NO WHERE A.TIP IN ('F','R','A','E') AND LA.SAT_TIP = 'P' AND "
          "A.FATARIH >= :B AND A.FATARIH < :E "
          "UNION ALL SELECT LS.STOK_NO, CASE WHEN LS.DEPO_KODU = :SRV THEN :MRK ELSE COALESCE(LS.DEPO_KODU, '') "
          "END, 0.0, 0.0, LS.MIKTAR, LS.GER_TUT, 0.0, 0.0 FROM SATIS S JOIN SATISAYR LS ON LS.SATIS_NO = "
          "S.SATIS_NO WHERE S.TIP IN ('F','R','A','E') AND LS.SAT_TIP = 'P' AND S.FATARIH >= :B AND S.FATARIH < :E "
          "UNION ALL SELECT STOK_NO, CASE WHEN DEPO_KODU = :SRV THEN :MRK ELSE COALESCE(DEPO_KODU, '') END, "
          "GIRMIK, GIRMIK * FIYAT, CIKMIK, CIKMIK * FIYAT, 0.0, 0.0 FROM DEPOHRK WHERE ((TIP IN "
          "('L','F','R','U','T','Z','M','O') AND DEPO_KODU <> :SRV) OR (TIP = 'C' AND DEPO_KODU = :SRV)) AND "
          "TARIH >= :B AND TARIH < :E "
          "UNION ALL SELECT STOK_NO, DEPO_KODU, 0.0, 0.0, 0.0, 0.0, MIKTAR, MIKTAR * MALIYET FROM STKAYMAL WHERE "
          "YIL = :PY AND AY = :PA) H GROUP BY H.STOK_NO, H.DEPO_KODU) G JOIN STOK ST ON ST.STOK_NO = G.STOK_NO"),
        {{S("SRV"), s.c.ctx.ServisDepoKodu}, {S("MRK"), reports::MerkezDepoKodu(s.c.db, s.c.ctx)}},
        S("INSERT INTO STKAYMAL (YIL, AY, STOK_NO, STOK_KOD, MIKTAR, MALIYET, DB_MIK, DB_TUT, GIR_MIK, GIR_TUT, "
          "CIK_MIK, CIK_TUT, DEPO_KODU) VALUES (:Y, :A, :S, :K, :M, :C, :DB, :DT, :GM, :GT, :CM, :CT, :D)"),
        [](EngineQuery& sums, EngineQuery& put) {
            const double gm = sums.value(2).toDouble(), gt = sums.value(3).toDouble(), cm = sums.value(4).toDouble();
            const double dm = sums.value(6).toDouble(), dt = sums.value(7).toDouble();
            const double in = gm + dm;
            put.bindValue(S("S"), sums.value(0));
            put.bindValue(S("K"), sums.value(8));
            put.bindValue(S("M"), std::max(0.0, dm + gm - cm));
            put.bindValue(S("C"), in > 0 ? (dt + gt) / in : 0.0);
            put.bindValue(S("DB"), dm);
            put.bindValue(S("DT"), dt);
            put.bindValue(S("GM"), gm);
            put.bindValue(S("GT"), gt);
            put.bindValue(S("CM"), cm);
            put.bindValue(S("CT"), sums.value(5));
            put.bindValue(S("D"), sums.value(1));
        });
}
// The floor as it was first written, kept beside the one above to show the
// difference: every ledger row of the month (purchases and sales valued at
// the ledger's price, not the invoice line's), no invoice line and no part
// card, summed and written.
void BM_MonthlyStockFigures_EngineLedgerOnly(benchmark::State& state)
{
    // The month's rows, and what the month before closed with where it is stored.
    monthFloor(
        state,
        S("SELECT H.STOK_NO, H.DEPO_KODU, SUM(H.GM), SUM(H.GT), SUM(H.CM), SUM(H.CT), SUM(H.DM) FROM "
          "(SELECT STOK_NO, DEPO_KODU, GIRMIK AS GM, GIRMIK * FIYAT AS GT, CIKMIK AS CM, CIKMIK * FIYAT "
          "AS CT, 0.0 AS DM FROM DEPOHRK WHERE TARIH >= :B AND TARIH < :E UNION ALL SELECT STOK_NO, "
          "DEPO_KODU, 0.0, 0.0, 0.0, 0.0, MIKTAR FROM STKAYMAL WHERE YIL = :PY AND AY = :PA) H "
          "GROUP BY H.STOK_NO, H.DEPO_KODU"),
        {},
        S("INSERT INTO STKAYMAL (YIL, AY, STOK_NO, DEPO_KODU, MIKTAR, MALIYET, DB_MIK, GIR_MIK, GIR_TUT, "
          "CIK_MIK, CIK_TUT) VALUES (:Y, :A, :S, :D, :M, :C, :DB, :GM, :GT, :CM, :CT)"),
        [](EngineQuery& sums, EngineQuery& put) {
            const double db = sums.value(6).toDouble(), gm = sums.value(2).toDouble(), cm = sums.value(4).toDouble();
            put.bindValue(S("S"), sums.value(0));
            put.bindValue(S("D"), sums.value(1));
            put.bindValue(S("M"), db + gm - cm);
            put.bindValue(S("C"), gm > 0 ? sums.value(3).toDouble() / gm : 0.0);
            put.bindValue(S("DB"), db);
            put.bindValue(S("GM"), gm);
            put.bindValue(S("GT"), sums.value(3));
            put.bindValue(S("CM"), cm);
            put.bindValue(S("CT"), sums.value(5));
        });
}
void BM_MonthlyStockFigures_Layer2MB(benchmark::State& state)
{
    SmallPageCache small;
    BM_MonthlyStockFigures_Layer(state);
}
BENCHMARK(BM_MonthlyStockFigures_Layer)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_MonthlyStockFigures_Layer2MB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_MonthlyStockFigures_Engine)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_MonthlyStockFigures_EngineLedgerOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_YearAverageCost_Layer(benchmark::State& state)
{
    Set& s = set();
    for (auto _ : state)
        benchmark::DoNotOptimize(reports::MaliyetAnalizi(s.c.db, s.c.ctx, year()).size());
}
// The year's sources summed per part by the server: the statement alone.
workshop::Sorgu yearAverageCostStatement()
{
    Set& s = set();
    const reports::MaliyetKriter k = year();
    workshop::Sorgu q;
    q.statement = S("SELECT H.STOK_NO, SUM(H.GM), SUM(H.GT), SUM(H.CM), SUM(H.CT), SUM(H.DM), SUM(H.DGM), "
                          "SUM(H.DGT) FROM (SELECT LA.STOK_NO, LA.MIKTAR AS GM, LA.GER_TUT AS GT, 0.0 AS CM, 0.0 AS CT, "
                          "0.0 AS DM, 0.0 AS DGM, 0.0 AS DGT FROM ALIS A JOIN ALISAYR LA ON LA.ALIS_NO = A.ALIS_NO "
                          "WHERE A.TIP IN ('F','R','A','E') AND LA.SAT_TIP = 'P' AND A.FATARIH >= :B AND A.FATARIH < :E "
                          "UNION ALL SELECT LS.STOK_NO, 0.0, 0.0, LS.MIKTAR, LS.GER_TUT, 0.0, 0.0, 0.0 FROM SATIS S "
                          "JOIN SATISAYR LS ON LS.SATIS_NO = S.SATIS_NO WHERE S.TIP IN ('F','R','A','E') AND "
                          "LS.SAT_TIP = 'P' AND S.FATARIH >= :B AND S.FATARIH < :E "
                          "UNION ALL SELECT STOK_NO, GIRMIK, GIRMIK * FIYAT, CIKMIK, CIKMIK * FIYAT, 0.0, 0.0, 0.0 "
                          "FROM DEPOHRK WHERE ((TIP IN ('D','L','F','R','U','T','Z','M') AND DEPO_KODU <> :SRV) OR "
                          "(TIP = 'C' AND DEPO_KODU = :SRV)) AND TARIH >= :B AND TARIH < :E "
                          "UNION ALL SELECT STOK_NO, 0.0, 0.0, 0.0, 0.0, GIRMIK - CIKMIK, GIRMIK, GIRMIK * FIYAT "
                          "FROM DEPOHRK WHERE ((TIP IN ('A','S','D','L','F','R','U','T','Z','M') AND DEPO_KODU <> :SRV) "
                          "OR (TIP = 'C' AND DEPO_KODU = :SRV)) AND TARIH < :B) H GROUP BY H.STOK_NO");
    q.binds = {{S("B"), Query::toDbValue(QDateTime(k.bas, QTime(0, 0)), s.c.db.backend())},
                         {S("E"), Query::toDbValue(QDateTime(k.son.addDays(1), QTime(0, 0)), s.c.db.backend())},
                         {S("SRV"), s.c.ctx.ServisDepoKodu.isEmpty() ? S("2") : s.c.ctx.ServisDepoKodu}};
    return q;
}
// The year's sources summed per part by the server and read, nothing else.
void BM_YearAverageCost_Engine(benchmark::State& state) { engineRead(state, {yearAverageCostStatement()}); }
BENCHMARK(BM_YearAverageCost_Layer)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_YearAverageCost_Engine)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The same report run ten times on one connection, as a user runs it again
// and again in a session: runs 1-5 (`_Runs1to5`) against runs 6-10
// (`_Runs6to10`, the first five run off the clock), each on a connection of
// its own opened for it, the program beside the engine's client sending the
// same statement on its own fresh connection. A statement kept prepared by
// either side that turns slower from its sixth run shows here.
class OwnConnection {
public:
    OwnConnection()
    {
        static int serial = 0;
        m_name = S("dealergroup_report_%1").arg(++serial);
        ctx = set().c.ctx;
        ctx.Database1 = Db::open(set().c.profile, m_name);
    }
    ~OwnConnection()
    {
        ctx.Database1 = Db();
        Db::close(m_name);
    }
    OwnConnection(const OwnConnection&) = delete;
    OwnConnection& operator=(const OwnConnection&) = delete;
    SessionContext ctx;

private:
    QString m_name;
};
void yearAverageCostTenRuns(benchmark::State& state, bool later)
{
    const reports::MaliyetKriter k = year();
    OwnConnection own;
    if (later)
        for (int i = 0; i < 5; ++i)
            benchmark::DoNotOptimize(reports::MaliyetAnalizi(own.ctx.Database1, own.ctx, k).size());
    qint64 parts = 0;
    for (auto _ : state)
        parts += reports::MaliyetAnalizi(own.ctx.Database1, own.ctx, k).size();
    state.counters["parts"] = benchmark::Counter(double(parts), benchmark::Counter::kAvgIterations);
}
void yearAverageCostTenRunsEngine(benchmark::State& state, bool later)
{
    const workshop::Sorgu q = yearAverageCostStatement();
    OwnConnection own;
    Engine e(own.ctx.Database1);
    EngineQuery prepared(e, q.statement);
    const auto run = [&] {
        prepared.bindAll(q.binds);
        prepared.exec();
        return prepared.readAll();
    };
    if (later)
        for (int i = 0; i < 5; ++i)
            benchmark::DoNotOptimize(run());
    qint64 rows = 0;
    for (auto _ : state)
        rows += run();
    state.counters["parts"] = benchmark::Counter(double(rows), benchmark::Counter::kAvgIterations);
}
void BM_YearAverageCost_Runs1to5_Layer(benchmark::State& state) { yearAverageCostTenRuns(state, false); }
void BM_YearAverageCost_Runs6to10_Layer(benchmark::State& state) { yearAverageCostTenRuns(state, true); }
void BM_YearAverageCost_Runs1to5_Engine(benchmark::State& state) { yearAverageCostTenRunsEngine(state, false); }
void BM_YearAverageCost_Runs6to10_Engine(benchmark::State& state) { yearAverageCostTenRunsEngine(state, true); }
BENCHMARK(BM_YearAverageCost_Runs1to5_Layer)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_YearAverageCost_Runs6to10_Layer)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_YearAverageCost_Runs1to5_Engine)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_YearAverageCost_Runs6to10_Engine)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace
