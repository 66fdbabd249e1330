// What the user does: the cashier saves a slip of 200 customer cheques; the
// bookkeeper opens the cheque register, as it is, by status or by due dates.
//
// Cheques and notes: a slip of 200 customer cheques saved with its cards,
// lines and account rows, against the same rows written by prepared
// statements in one transaction through the engine's own client; and the
// register over TORNALY_BENCH_CS_CARDS (100,000) cards: its first page, a
// status filter and a due-date filter, against the bare indexed page; and
// the register's window shown as the user opens it, against a plain Qt
// window holding the same page and the engine's page.
#include "BenchSize.h"
#include "BenchSupport.h"
#include "EngineRef.h"
#include "PlainWindow.h"
#include "accounts/AccountsSchema.h"
#include "accounts/portfolio/CSListeler.h"
#include "accounts/portfolio/CekSenet.h"
#include "accounts/ui/ListeModeli.h"
#include "context/SessionContext.h"
#include "db/Schema.h"
#include "sql/SqlHelpers.h"

#include <QFont>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <array>
#include <benchmark/benchmark.h>
#include <memory>

using namespace tornaly;
using namespace tornaly::accounts;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

int kartSayisi() { return BenchSize("TORNALY_BENCH_CS_CARDS", 100000); }
const QDate kGun(2026, 3, 10);

struct CsDb {
    QTemporaryDir dir;
    ConnectionProfile profile;
    QString name = S("cheque_bench");
    Db db;
    SessionContext ctx;
    CsDb()
    {
        accounts::RegisterSchema();
        profile = BenchProfile(dir.path(), S("cheque"));
        CreateDatabase(profile, DatabaseKind::Company);
        db = Db::open(profile, name);
        ctx.Database1 = db;
        ctx.YerelPara = S("TL");
        ctx.AktifKullanici.diger09 = S("Y");
        Transaction tx(db);
        db.exec(S("INSERT INTO CARI (CARI_KOD, FIRMA_ADI) VALUES ('120.001', 'Müşteri')"));
        // The register's cards: numbers far above the slips', statuses and due dates spread.
        Query q(db, S("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < :ROWS) "
                      "INSERT INTO CSKART (PORTFOYNO, CS_TIP, SAHIP, CARIKOD, BORCLUSU, SERI_NO, VADETARIH, TARIH, "
                      "SON_DURUMU, TUTAR, TUTAR_USD, TUTAR_DOVIZ, DOVIZ_KOD, PARA_BAZ, B_TUR, BORDRONO, BANKA_ADI, "
                      "KESIDEYER, MUHABIR) "
                      "SELECT 1000000 + I, CASE WHEN I % 4 = 0 THEN 'E' ELSE 'Ç' END, CASE WHEN I % 9 = 0 THEN 'F' "
                      "ELSE 'M' END, '120.001', 'Borçlu ' || (I % 997), 'SR' || I, :V0, :T0, CASE WHEN I % 3 = 0 THEN 'P' "
                      "WHEN I % 3 = 1 THEN 'T' ELSE 'V' END, 100 + I % 900, 0, 100 + I % 900, 'TL', 'T', 'D', 0, "
                      "'Banka', 'İstanbul', 'Merkez' FROM N"));
        q.bind(S("ROWS"), kartSayisi())
            .bind(S("V0"), kGun.startOfDay())
            .bind(S("T0"), kGun.startOfDay())
            .exec();
        db.exec(db.backend() == Backend::PostgreSQL
                    ? S("UPDATE CSKART SET VADETARIH = VADETARIH + ((CAST(PORTFOYNO AS BIGINT) * 7919) % 730) * "
                        "INTERVAL '1 day'")
                    : S("UPDATE CSKART SET VADETARIH = strftime('%Y-%m-%d %H:%M:%f', VADETARIH, '+' || "
                        "((CAST(PORTFOYNO AS INTEGER) * 7919) % 730) || ' days')"));
        tx.commit();
        SettleAsAutovacuum(db);
    }
    ~CsDb()
    {
        db = Db();
        Db::close(name);
        DropDatabase(profile);
    }
};

CsDb& csDb()
{
    static std::unique_ptr<CsDb> p;
    if (!p) {
        p = std::make_unique<CsDb>();
        AtBenchEnd([] { p.reset(); });
    }
    return *p;
}

CSBordro giris200(CsDb& s)
{
    CSBordro b;
    b.B_TUR = QLatin1Char('0');
    b.IS_TUR = QLatin1Char('Y');
    b.BORDROTRH = kGun;
    b.B_CARIKOD = S("120.001");
    for (int i = 0; i < 200; ++i) {
        CSSatir x = CSYeniKagit(s.ctx, s.db, b, {});
        x.kart.VADETARIH = kGun.addDays(30 + i);
        x.kart.TUTAR = x.kart.TUTAR_DOVIZ = 1000 + i;
        x.kart.tutarVar = true;
        x.kart.SERI_NO = S("AB-%1").arg(i);
        x.kart.BORCLUSU = S("Borçlu %1").arg(i);
        b.satirlar << x;
    }
    return b;
}

void BM_CSSlipSave200(benchmark::State& state)
{
    CsDb& s = csDb();
    for (auto _ : state) {
        state.PauseTiming();
        CSBordro b = giris200(s);
        state.ResumeTiming();
        benchmark::DoNotOptimize(CSBordroYaz(s.ctx, s.db, b));
    }
    state.counters["papers"] = 200;
}
BENCHMARK(BM_CSSlipSave200)->Unit(benchmark::kMillisecond);

struct Tablo {
    QString ad, secim;
    QStringList kolonlar;
    QList<QVariantList> satirlar;
};

// The rows of every table one save wrote: head, lines, cards, account rows.
QList<Tablo> kaydinSatirlari(CsDb& s, double no)
{
    QList<Tablo> l{{S("CSBORDRO"), S("BORDRONO=:N"), {}, {}},
                   {S("CSKART"), S("BORDRONO=:N"), {}, {}},
                   {S("CSBORAYR"), S("BORDRONO=:N"), {}, {}},
                   {S("CARIHRK"), S("REF_NO=:N AND PORTFOYNO IS NOT NULL"), {}, {}}};
    for (Tablo& t : l) {
        Query q(s.db, S("SELECT * FROM ") + t.ad + S(" WHERE ") + t.secim);
        q.bind(S("N"), no).exec();
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i)
            t.kolonlar << r.fieldName(i).toUpper();
        while (q.next()) {
            QVariantList v;
            for (int i = 0; i < r.count(); ++i)
                v << q.value(i);
            t.satirlar << v;
        }
    }
    return l;
}

double bareNo = 5e6;

template <class Side>
void slipBare(benchmark::State& state)
{
    CsDb& s = csDb();
    CSBordro b = giris200(s);
    const double kaynak = CSBordroYaz(s.ctx, s.db, b);
    QHash<double, int> kagitSirasi;
    for (int i = 0; i < b.satirlar.size(); ++i)
        kagitSirasi.insert(b.satirlar[i].kart.PORTFOYNO, i);
    const QList<Tablo> tablolar = kaydinSatirlari(s, kaynak);
    int satirSayisi = 0;
    Side side(s.db);
    std::vector<std::unique_ptr<typename Side::Query>> ekle;
    for (const Tablo& t : tablolar) {
        QStringList yer;
        for (int i = 0; i < t.kolonlar.size(); ++i)
            yer << S("?");
        ekle.push_back(std::make_unique<typename Side::Query>(side));
        ekle.back()->prepare(S("INSERT INTO ") + t.ad + S(" (") + t.kolonlar.join(S(", ")) + S(") VALUES (") +
                             yer.join(S(", ")) + S(")"));
        satirSayisi += int(t.satirlar.size());
    }
    for (auto _ : state) {
        const double no = ++bareNo;
        typename Side::Tx tx(side);
        for (int ti = 0; ti < tablolar.size(); ++ti) {
            const Tablo& t = tablolar[ti];
            for (const QVariantList& v : t.satirlar) {
                for (int c = 0; c < v.size(); ++c) {
                    QVariant x = v[c];
                    const QString& k = t.kolonlar[c];
                    if (k == QLatin1String("PORTFOYNO") || k == QLatin1String("PORTFOYNO1"))
                        x = x.isNull() ? x : QVariant(no * 1000 + kagitSirasi.value(x.toDouble()));
                    else if (!x.isNull() && x.toDouble() == kaynak)
                        x = no;
                    ekle[size_t(ti)]->addBindValue(x);
                }
                ekle[size_t(ti)]->exec();
            }
        }
        tx.commit();
    }
    state.counters["rows_per_save"] = satirSayisi;
}
void BM_CSSlipSave200Engine(benchmark::State& state) { slipBare<Engine>(state); }
BENCHMARK(BM_CSSlipSave200Engine)->Unit(benchmark::kMillisecond);

// The register's filters: 0 none, 1 status "Portföyde", 2 a month of due dates in due-date order.
CSKayitFiltresi filtre(int kip)
{
    CSKayitFiltresi f;
    if (kip == 1)
        f.durum = S("P");
    if (kip == 2) {
        f.vade1 = QDate(2026, 9, 1);
        f.vade2 = QDate(2026, 9, 30);
        f.siralama = S("VADETARIH");
    }
    return f;
}

// What the register's window asks its model for a cell it sizes or paints:
// the roles its grid's item delegate reads, in one call.
void hucreyiGoster(const ListeModeli& m, int r, int c)
{
    std::array<QModelRoleData, 7> roller{QModelRoleData(Qt::FontRole),       QModelRoleData(Qt::TextAlignmentRole),
                                         QModelRoleData(Qt::ForegroundRole),  QModelRoleData(Qt::CheckStateRole),
                                         QModelRoleData(Qt::DecorationRole),  QModelRoleData(Qt::DisplayRole),
                                         QModelRoleData(Qt::BackgroundRole)};
    m.multiData(m.index(r, c), roller);
    benchmark::DoNotOptimize(roller);
}

// Rows of the register's grid at the window's size (fewer fit; this is a bound).
constexpr int kGorunenSatir = 25;

// The register's first page under filter `state.range(0)`, read by its own
// model (its captions, amounts, dates, status and kind captions); `ask` then
// asks the model for the shown columns as a view of it does.
template <class Ask>
void registerPage(benchmark::State& state, Ask&& ask, bool asWindow = false)
{
    CsDb& s = csDb();
    const CSKayitFiltresi f = filtre(int(state.range(0)));
    QVariantMap b;
    const QString sql = CSKayitSorgusu(csDb().db, f, b);
    ListeModeli m;
    CSKayitModeliHazirla(&m);
    // The window's list weighs its texts in the grid's font as it reads them.
    if (asWindow)
        m.setKolonOlcusu(&HarfGenislikleri::icin(QFont()), CSKayitGizliKolonlar());
    m.setNeverNull(CSKayitBosOlmayanlar(f));
    int rows = 0;
    std::vector<int> gorunen;
    for (auto _ : state) {
        CountOn();
        m.setStatement(s.db, sql, b);
        m.open();
        rows = m.rowCount();
        if (gorunen.empty())
            for (int c = 0; c < m.columnCount(); ++c)
                if (!CSKayitGizliKolonlar().contains(m.fieldName(c)))
                    gorunen.push_back(c);
        ask(m, rows, gorunen);
        CountOff();
    }
    state.counters["rows"] = rows;
    state.counters["shown_columns"] = double(gorunen.size());
}

// After the widths: each shown column's first value looked at, and the
// rows in sight painted.
void ilkDegerlerVeGorunenler(const ListeModeli& m, int rows, const std::vector<int>& gorunen)
{
    for (int c : gorunen)
        benchmark::DoNotOptimize(m.data(m.index(0, c), Qt::EditRole));
    for (int r = 0; r < std::min(rows, kGorunenSatir); ++r)
        for (int c : gorunen)
            hucreyiGoster(m, r, c);
}

// The register's model as its window uses it (a model made once, kept
// across iterations; BM_CSRegisterWindow makes the window): the first page read, each shown
// column sized to the few texts that come out widest in the grid's font
// (the columns the window hides are never asked for), each column's first
// value looked at, and the rows in sight painted.
void BM_CSRegisterPage(benchmark::State& state)
{
    registerPage(state, [](const ListeModeli& m, int rows, const std::vector<int>& gorunen) {
        const HarfGenislikleri& g = HarfGenislikleri::icin(QFont());
        for (int c : gorunen)
            for (int r : m.enGenisSatirlar(c, KolonAdaylari, g))
                hucreyiGoster(m, r, c);
        ilkDegerlerVeGorunenler(m, rows, gorunen);
    }, true);
}

// What the window asked before it sized its columns from their widest
// texts: every shown cell of the page sized.
void BM_CSRegisterPageSizedByEveryRow(benchmark::State& state)
{
    registerPage(state, [](const ListeModeli& m, int rows, const std::vector<int>& gorunen) {
        for (int c : gorunen)
            for (int r = 0; r < rows; ++r)
                hucreyiGoster(m, r, c);
        ilkDegerlerVeGorunenler(m, rows, gorunen);
    });
}
BENCHMARK(BM_CSRegisterPageSizedByEveryRow)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The list layer's share alone: the first page read and the text of every
// shown cell made once, row by row (less than the window asks for: no
// alignment, no second look at the rows in sight).
void BM_CSRegisterPageTexts(benchmark::State& state)
{
    registerPage(state, [](const ListeModeli& m, int rows, const std::vector<int>& gorunen) {
        for (int r = 0; r < rows; ++r)
            for (int c : gorunen)
                benchmark::DoNotOptimize(m.data(m.index(r, c)));
    });
}
BENCHMARK(BM_CSRegisterPageTexts)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_CSRegisterPage)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The register's window opened as the user opens it (unfiltered), shown and
// painted: its list, the columns sized to their widest texts by the grid,
// the selected paper's history. A first opening runs off the clock.
void BM_CSRegisterWindow(benchmark::State& state)
{
    CsDb& s = csDb();
    {
        TFormCekSenBr ilk(s.ctx, 0);
        ilk.show();
        QApplication::processEvents();
    }
    int rows = 0;
    for (auto _ : state) {
        CountOn();
        auto f = std::make_unique<TFormCekSenBr>(s.ctx, 0);
        rows = f->satirSayisi();
        ShowOnce(state, std::move(f), [](QWidget*) {});
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_CSRegisterWindow)->Unit(benchmark::kMillisecond);

// The unfiltered register's first page as the engine's own client reads it.
QString registerEnginePage(QVariantMap& b)
{
    return CSKayitSorgusu(csDb().db, filtre(0), b) + S(" LIMIT %1").arg(BoundQueryModel::DefaultPageSize);
}

// A plain Qt window at the register window's size over the same first page.
void BM_CSRegisterPlainWindow(benchmark::State& state)
{
    CsDb& s = csDb();
    QSize size;
    {
        TFormCekSenBr f(s.ctx, 0);
        f.show();
        QApplication::processEvents();
        size = f.size();
    }
    QVariantMap b;
    const QString sql = registerEnginePage(b);
    Engine e(s.db);
    EngineQuery q(e, sql);
    const PlainPage page = ReadPlainPage(q, b);
    PlainWindowOpenings(state, page, size);
}
BENCHMARK(BM_CSRegisterPlainWindow)->Unit(benchmark::kMillisecond);

void BM_CSRegisterPage_Engine(benchmark::State& state)
{
    CsDb& s = csDb();
    const CSKayitFiltresi f = filtre(int(state.range(0)));
    QVariantMap b;
    const QString sql = CSKayitSorgusu(csDb().db, f, b) + S(" LIMIT %1").arg(BoundQueryModel::DefaultPageSize);
    Engine e(s.db);
    EngineQuery q(e, sql);
    int rows = 0;
    for (auto _ : state) {
        CountOn();
        q.bindAll(b);
        q.exec();
        rows = q.readAll();
        CountOff();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_CSRegisterPage_Engine)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
