// What the user does: a cashier types the first letters of a customer's code or
// name in the account picker, then saves a cash voucher of 20 lines.
//
// The account picker over 50,000 accounts (first page, "starts with" on the
// code and on the folded name) against the same statements run bare (plain
// Qt, and the engine's own client), and the save of a 20-line cash voucher
// against its rows written by prepared statements in one transaction (plain
// Qt, and the engine's own client). `uses_index` tells whether the plan of the
// search reads the folded index.
#include "BenchSupport.h"
#include "EngineRef.h"
#include "accounts/AccountsSchema.h"
#include "accounts/cards/CariArama.h"
#include "accounts/cash/Kasa.h"
#include "accounts/ui/ListeModeli.h"
#include "accounts/vouchers/CariHrkFis.h"
#include "context/SessionContext.h"
#include "counters/Counters.h"
#include "db/Database.h"
#include "db/Schema.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QUuid>
#include <benchmark/benchmark.h>
#include <memory>

using namespace tornaly;
using namespace tornaly::accounts;

namespace {

constexpr int kAccounts = 50000;
// The select ends in "WHERE 1=1" so that every search can append its condition starting with " AND
// ", and the plain first page, with an empty condition, still forms a valid statement.
const QString kColumns = QStringLiteral(
    "SELECT CARI_KOD, FIRMA_ADI, YETKILI_ADI, YETKILI_SOYAD, SEMT, ILI, TEL1, TEL2, TEL3,  TEL4, FAKS, CARI_GRP_KOD, "
    "MUH_KOD, DOVIZ FROM CARI WHERE 1=1");

// Picks the backend from TORNALY_TEST_BACKEND. For PostgreSQL, the database name is the tag plus
// the first 10 characters of a fresh UUID, so two runs never ask for the same database. Otherwise
// it is a SQLite file named after the tag inside the given directory.
ConnectionProfile benchProfile(const QString& dir, const QString& tag)
{
    if (qEnvironmentVariable("TORNALY_TEST_BACKEND") == QLatin1String("postgres")) {
        const QString name = QStringLiteral("bench_") + tag + QUuid::createUuid().toString(QUuid::Id128).left(10);
        return ConnectionProfile::postgres(qEnvironmentVariable("TORNALY_TEST_PGHOST"),
                                           qEnvironmentVariableIntValue("TORNALY_TEST_PGPORT"), name,
                                           qEnvironmentVariable("TORNALY_TEST_PGUSER"));
    }
    return ConnectionProfile::sqlite(dir + QStringLiteral("/") + tag + QStringLiteral(".sqlite"));
}

// The temporary directory is declared before the profile and the connection, so it exists when the
// constructor builds the SQLite path in it. As the last-declared member of those three, it is
// destroyed after them.
struct AccountsDb {
    QTemporaryDir dir;
    ConnectionProfile profile;
    QString name = QStringLiteral("accounts_bench");
    Db db;
    SessionContext ctx;
    AccountsDb()
    {
        // The accounts schema is registered before CreateDatabase builds the company database on
        // the next lines.
        accounts::RegisterSchema();
        profile = benchProfile(dir.path(), name);
        CreateDatabase(profile, DatabaseKind::Company);
        db = Db::open(profile, name);
        // The change-log triggers on CARI are dropped before the bulk insert, so neither the
        // 50,000 generated rows nor any later write to CARI in these benchmarks fires them. SQLite
        // has three of them, one per operation; PostgreSQL has one trigger on the table.
        if (db.backend() == Backend::SQLite) {
            for (const char* t : {"CLOG_CARI_INS", "CLOG_CARI_UPD", "CLOG_CARI_DEL"})
                db.exec(QStringLiteral("DROP TRIGGER %1").arg(QLatin1String(t)));
        } else {
            db.exec(QStringLiteral("DROP TRIGGER CLOG_CARI_TRG ON CARI"));
        }
        Query q(db, QStringLiteral(
                        "INSERT INTO CARI (CARI_KOD, FIRMA_ADI, ILI, TEL1, CARI_GRP_KOD, DOVIZ, VADEGUN) "
                        "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < :N) "
                        "SELECT '120.' || CAST(100000 + I AS VARCHAR(10)), "
                        "CASE I % 6 WHEN 0 THEN 'İSTANBUL OTO ' WHEN 1 THEN 'ışık ticaret ' WHEN 2 THEN 'Çağdaş ' "
                        "WHEN 3 THEN 'ANKARA FİLO ' WHEN 4 THEN 'Öztürk ' ELSE 'Yılmaz ' END || CAST(I AS VARCHAR(10)), "
                        "'İSTANBUL', '(212)555 1234', 'K', 'TL', 30 FROM N"));
        q.bind(QStringLiteral("N"), kAccounts).exec();
        // Statistics are gathered after the fill, so the planner, and with it usesIndex, sees the
        // full table.
        db.exec(QStringLiteral("ANALYZE"));
        // The voucher save benchmark passes this context to CariHrkFisKaydet together with the
        // connection.
        ctx.Database1 = db;
        // A cash box MERKEZ is saved because every voucher line, in both the layer and the bare
        // benchmarks, names it as KASAKOD.
        KasaKaydi k;
        k.KASAKOD = QStringLiteral("MERKEZ");
        KasaKaydet(db, k, true);
    }
    // The handle is released before Db::close and the database is dropped last. Dropping a
    // database that still has an open connection would otherwise be attempted.
    ~AccountsDb()
    {
        db = Db();
        Db::close(name);
        DropDatabase(profile);
    }
};

// Built lazily on the first call and then shared by every benchmark in this file. Each benchmark
// first reaches it before its timed loop, through search or directly, so the 50,000-row setup is
// never timed. The static pointer frees it at program exit.
AccountsDb& adb()
{
    static std::unique_ptr<AccountsDb> p;
    if (!p)
        p = std::make_unique<AccountsDb>();
    return *p;
}

// The first page of the picker through the list model the forms use.
int layerFirstPage(const Db& db, const QString& where, const QString& order, const QVariantMap& binds)
{
    // A new model is built on every call, so its setup is part of what is timed. It returns the
    // rows the model holds after open, that is, the first page it fetched.
    ListeModeli m;
    m.setOrderKeys({QStringLiteral("CARI_KOD")});
    m.setStatement(db, kColumns + where + QStringLiteral("\nORDER BY ") + order, binds);
    m.open();
    return m.rowCount();
}

// The same rows by hand: one prepared statement, first page, no model.
int bareFirstPage(const Db& db, const QString& where, const QString& order, const QVariantMap& binds)
{
    // Forward-only, with LIMIT 256 standing in for the model's first page. Every value is copied
    // into rows, and DoNotOptimize keeps that reading from being optimized away.
    QSqlQuery q(db.sql());
    q.setForwardOnly(true);
    q.prepare(kColumns + where + QStringLiteral(" ORDER BY ") + order + QStringLiteral(" LIMIT 256"));
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        q.bindValue(QLatin1Char(':') + it.key(), it.value());
    q.exec();
    int n = 0;
    const int columns = q.record().count();
    QList<QVariantList> rows;
    while (q.next()) {
        QVariantList row;
        for (int c = 0; c < columns; ++c)
            row << q.value(c);
        rows << row;
        ++n;
    }
    benchmark::DoNotOptimize(rows);
    return n;
}

// Asks the backend for the plan of the same first-page statement, joins the last column of every
// plan row, and looks for the index name in it, ignoring case. On SQLite, EXPLAIN QUERY PLAN is
// prepared and the values are bound. On PostgreSQL, plain EXPLAIN runs with the values written
// into the text as quoted literals.
bool usesIndex(const Db& db, const QString& where, const QString& order, const QVariantMap& binds, const QString& index)
{
    QString sql = kColumns + where + QStringLiteral(" ORDER BY ") + order + QStringLiteral(" LIMIT 256");
    if (db.backend() == Backend::PostgreSQL) {
        // Show the plan for the values, as the server plans the bound statement.
        for (auto it = binds.cbegin(); it != binds.cend(); ++it)
            sql.replace(QLatin1Char(':') + it.key(), QLatin1Char('\'') + it.value().toString() + QLatin1Char('\''));
    }
    QSqlQuery q(db.sql());
    if (db.backend() == Backend::SQLite) {
        q.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
        for (auto it = binds.cbegin(); it != binds.cend(); ++it)
            q.bindValue(QLatin1Char(':') + it.key(), it.value());
        q.exec();
    } else {
        q.exec(QStringLiteral("EXPLAIN ") + sql);
    }
    QString plan;
    while (q.next())
        plan += q.value(q.record().count() - 1).toString() + QLatin1Char('\n');
    return plan.contains(index, Qt::CaseInsensitive);
}

// One picker search: the condition to append, the ORDER BY, its bound values, and the index name
// expected in the plan.
struct Search {
    QString where, order;
    QVariantMap binds;
    QString index;
};

// 0 is the unfiltered first page ordered by code. On SQLite, any plan line containing "INDEX"
// counts; on PostgreSQL, the primary key must appear. 1 and 2 take their condition, order and
// values from CariAramaKosuluOlustur. As a starts-with match, "120.1234" covers the 100 codes
// 120.123400 to 120.123499.
Search search(int which)
{
    const Db& db = adb().db;
    if (which == 0)
        return {QString(), QStringLiteral("CARI_KOD"), {}, db.backend() == Backend::SQLite ? QStringLiteral("INDEX")
                                                                                          : QStringLiteral("cari_pkey")};
    const CariAramaKosulu k = CariAramaKosuluOlustur(db, which == 1 ? CariAramaAlani::Kod : CariAramaAlani::Ad,
                                                     which == 1 ? QStringLiteral("120.1234") : QStringLiteral("ist"));
    return {QStringLiteral(" AND ") + k.kosul, k.siralama, k.binds,
            which == 1 ? QStringLiteral("IX_CARI_KOD_TR") : QStringLiteral("IX_CARI_ADI_TR")};
}

// Indexed by state.range(0), which DenseRange(0, 2) keeps within these three names.
const char* kSearchNames[] = {"first_page", "code_starts_with", "name_starts_with"};

// Only the model's first page is timed. The row count and the plan check are taken after the loop,
// so usesIndex adds nothing to the time.
void BM_AccountPicker(benchmark::State& state)
{
    const Search s = search(int(state.range(0)));
    int rows = 0;
    for (auto _ : state)
        rows = layerFirstPage(adb().db, s.where, s.order, s.binds);
    state.SetLabel(kSearchNames[state.range(0)]);
    state.counters["rows"] = rows;
    state.counters["uses_index"] = usesIndex(adb().db, s.where, s.order, s.binds, s.index) ? 1 : 0;
}
BENCHMARK(BM_AccountPicker)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_AccountPickerBare(benchmark::State& state)
{
    const Search s = search(int(state.range(0)));
    int rows = 0;
    for (auto _ : state)
        rows = bareFirstPage(adb().db, s.where, s.order, s.binds);
    state.SetLabel(kSearchNames[state.range(0)]);
    state.counters["rows"] = rows;
}
BENCHMARK(BM_AccountPickerBare)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// The same first page on the engine's own client, prepared once.
void BM_AccountPickerEngine(benchmark::State& state)
{
    // The engine and its statement are prepared once, outside the loop. Each iteration only
    // rebinds, executes and reads every row.
    const Search s = search(int(state.range(0)));
    Engine e(adb().db);
    EngineQuery q(e, kColumns + s.where + QStringLiteral(" ORDER BY ") + s.order + QStringLiteral(" LIMIT 256"));
    int rows = 0;
    for (auto _ : state) {
        q.bindAll(s.binds);
        q.exec();
        rows = q.readAll();
    }
    state.SetLabel(kSearchNames[state.range(0)]);
    state.counters["rows"] = rows;
}
BENCHMARK(BM_AccountPickerEngine)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// Line i credits 100 + i to account 120.(100000 + 37i), that is 120.100037 to 120.100740, all
// among the generated codes. The 20 amounts 101..120 add up to 2210.
CariHrkFisi voucher()
{
    CariHrkFisi f;
    f.TIP = QStringLiteral("N");
    f.TARIH = QDate(2026, 5, 4);
    for (int i = 1; i <= 20; ++i) {
        CariHrkFisSatiri s;
        s.SIRANO = i;
        s.CARI_KOD = QStringLiteral("120.%1").arg(100000 + i * 37);
        s.ALACAK = 100.0 + i;
        s.KASAKOD = QStringLiteral("MERKEZ");
        s.TL_USDEGER = 40;
        s.ACIKLAMA = QStringLiteral("Tahsilat %1").arg(i);
        f.satirlar << s;
    }
    return f;
}

void BM_VoucherSave20Lines(benchmark::State& state)
{
    AccountsDb& a = adb();
    for (auto _ : state) {
        // The form takes the number when the voucher is opened, not at the save.
        state.PauseTiming();
        CariHrkFisi f = voucher();
        f.CARI_NO = double(TakeCounterNumber(a.db, QStringLiteral("NEWCARI")));
        state.ResumeTiming();
        benchmark::DoNotOptimize(CariHrkFisKaydet(a.ctx, a.db, f));
    }
    // One head row, 20 voucher lines and 20 cash rows per save.
    state.counters["rows_per_save"] = 1 + 20 + 20;
}
BENCHMARK(BM_VoucherSave20Lines)->Unit(benchmark::kMicrosecond);

// The rows of the same voucher by prepared statements (prepared before the
// timed loop): the head, 20 lines and 20 cash rows, in one transaction,
// through plain Qt and through the engine's own client (libpq in one pipeline).
template <class Side>
void voucherBare(benchmark::State& state)
{
    // All three inserts are prepared before the loop, and the values that never change are written
    // into their text. Each iteration binds by position, in placeholder order, with addBindValue.
    AccountsDb& a = adb();
    Side side(a.db);
    typename Side::Query h(side), l(side), k(side);
    h.prepare(QStringLiteral("INSERT INTO CARIHRKM (CARI_NO, TARIH, TIP, BORC, ALACAK) VALUES (?, ?, 'N', 0, ?)"));
    l.prepare(QStringLiteral("INSERT INTO CARIHRK (CARI_NO, SIRANO, CARI_KOD, TARIH, VADE_TRH, CRHRK_TUR, ALACAK, "
                             "ALACAK_USD, ALACAK_DVZ, DOVIZ_KODU, PARA_BAZ, TL_KURDEGER, TL_USDEGER, ACIKLAMA, "
                             "KASAKOD, AY, YIL) VALUES (?, ?, ?, ?, ?, 'N', ?, ?, ?, 'TL', 'T', 1, 40, ?, "
                             "'MERKEZ', 5, 2026)"));
    k.prepare(QStringLiteral("INSERT INTO KASAHRKT (TARIH, REF_TIP, HRKNO, SIRANO, HRK_TURU, REFAYRTIP, KASAKOD, "
                             "KARSIKOD, TIP, TUTAR, TUTAR_USD, TUTAR_DVZ, TL_KURDEGER, TL_USDEGER, PARA_BAZ, "
                             "DOVIZ_KOD, ACIKLAMA, AY, YIL) VALUES (?, 'C', ?, ?, 'w', 'N', 'MERKEZ', ?, 'B', ?, "
                             "?, ?, 1, 40, 'T', 'TL', ?, 5, 2026)"));
    // Static, so the numbers keep growing across repeated calls of the same instantiation:
    // 10000001, 10000002, and so on.
    static qint64 bareNo = 0;
    for (auto _ : state) {
        const double no = 1e7 + double(++bareNo);
        typename Side::Tx tx(side);
        h.addBindValue(no);
        h.addBindValue(QStringLiteral("2026-05-04 00:00:00.000"));
        // The head's credit is the sum of the 20 line amounts, 20 × 100 + (1 + … + 20) = 2210.
        h.addBindValue(2210.0);
        h.exec();
        for (int i = 1; i <= 20; ++i) {
            const QString kod = QStringLiteral("120.%1").arg(100000 + i * 37);
            const double t = 100.0 + i;
            const QString aciklama = QStringLiteral("Tahsilat %1").arg(i);
            l.addBindValue(no);
            l.addBindValue(i);
            l.addBindValue(kod);
            l.addBindValue(QStringLiteral("2026-05-04 00:00:00.000"));
            // The due date is 30 days after the voucher date, which matches VADEGUN 30 on the
            // generated accounts.
            l.addBindValue(QStringLiteral("2026-06-03 00:00:00.000"));
            l.addBindValue(t);
            l.addBindValue(t / 40);
            l.addBindValue(t);
            l.addBindValue(aciklama);
            l.exec();
            k.addBindValue(QStringLiteral("2026-05-04 00:00:00.000"));
            k.addBindValue(no);
            k.addBindValue(i);
            k.addBindValue(kod);
            k.addBindValue(t);
            k.addBindValue(t / 40);
            k.addBindValue(t);
            k.addBindValue(aciklama);
            k.exec();
        }
        // Head, lines and cash rows are committed together, one transaction per iteration.
        tx.commit();
    }
    state.counters["rows_per_save"] = 1 + 20 + 20;
}
void BM_VoucherSave20LinesBare(benchmark::State& state) { voucherBare<QtSide>(state); }
void BM_VoucherSave20LinesEngine(benchmark::State& state) { voucherBare<Engine>(state); }
BENCHMARK(BM_VoucherSave20LinesBare)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VoucherSave20LinesEngine)->Unit(benchmark::kMicrosecond);

} // namespace
