// Twenty workstations at once on the dealer group's data set: a thread per
// workstation, each with its own connection and its own login, works a mixed
// hour of a busy dealership (counter sales, purchases, work orders opened and
// invoiced, list openings and look-ups, posting documents one by one and the
// day's bulk run), at a pace given in operations per workstation per minute.
// It reports, per kind of work, the throughput, the median and 95th-percentile
// latency, the waits on a held row and the refusals by kind and message, and
// at the end runs the books check and checks that every document a station
// saved is in the database once and that no refused save left a row.
//   dealergroup_workstations [--scale 0.02] [--db NAME] [--stations 20]
//                            [--minutes 60] [--pace 1] [--seed N]
// --pace 1 is a busy dealer's pace (two operations per workstation and
// minute), --pace 5 five times it. The engine is TORNALY_TEST_BACKEND's
// (meant for postgres).
// Honest refusals are expected between stations and only counted: a save over
// a copy another station changed or deleted since it was read, and, where a
// station saves a copy it opened earlier, the refusal of a document another
// station posted in between. The exit status is 1 on anything else: another
// refusal, a database error, a books-check finding, or a saved document lost,
// written twice or written by a refused save.
#include "DealerGroup.h"

#include "accounting/transfer/MuhEntegre.h"
#include "accounting/transfer/TopluMuh.h"
#include "accounts/statements/CariEkstre.h"
#include "db/KayitSurumu.h"
#include "db/Schema.h"
#include "guard/IslemReddi.h"
#include "invoicing/sales/Satis.h"
#include "services/BelgeKilidi.h"
#include "services/MuhasebeEntegre.h"
#include "workshop/workorders/WorkOrders.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QMutex>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <iostream>
#include <thread>

using namespace tornaly;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

struct Kind {
    const char* name;
    int weight;
    bool save;     // a save the goal of a 1 s 95th percentile holds for
    bool reopens;  // saves a copy opened earlier, which another station may post in between
    const char* table = nullptr; // where each of its saves writes one row, keyed by `key`
    const char* key = nullptr;
    bool textKey = false;
};

// A busy dealership's mix: mostly look-ups and lists, the saves of the
// counter and the workshop, postings now and then.
const Kind kKinds[] = {
    {"counter sale", 14, true, false, "SATIS", "SATIS_NO"},
    {"purchase", 5, true, false, "ALIS", "ALIS_NO"},
    {"work order opened", 10, true, false, "ISEMRI", "IS_EMRI_NO", true},
    {"work-order invoice", 8, true, false, "SERFAT", "SATIS_NO"},
    {"stale copy save", 3, true, true},
    {"work-order list", 14, false, false},
    {"plate look-up", 14, false, false},
    {"vehicle history", 10, false, false},
    {"customer statement", 6, false, false},
    {"post one document", 6, false, false},
    {"bulk run", 1, false, false},
};
constexpr int kKindCount = int(sizeof(kKinds) / sizeof(kKinds[0]));

// How one operation ended.
enum class End { Done, Stale, Posted, Busy, Refused, Error };

struct Outcome {
    QList<double> ms;
    int done = 0, stale = 0, posted = 0, busy = 0, refused = 0, errors = 0;
    QMap<QString, int> honest;   // honest refusals (stale copy, posted in between), by text
    QMap<QString, int> messages; // other refusals and errors, by text
    QStringList saved;           // the keys of the rows its saves wrote
};

class Results {
public:
    void add(int kind, double ms, End what, const QString& message, const QString& saved)
    {
        QMutexLocker l(&m_m);
        Outcome& o = m_o[kind];
        o.ms << ms;
        if (!saved.isEmpty())
            o.saved << saved;
        switch (what) {
        case End::Done: ++o.done; break;
        case End::Busy: ++o.busy; break;
        case End::Stale:
        case End::Posted:
            ++(what == End::Stale ? o.stale : o.posted);
            ++o.honest[message];
            break;
        case End::Refused:
        case End::Error:
            ++(what == End::Refused ? o.refused : o.errors);
            ++o.messages[message];
            break;
        }
    }
    QMap<int, Outcome> all() const
    {
        QMutexLocker l(&m_m);
        return m_o;
    }

private:
    mutable QMutex m_m;
    QMap<int, Outcome> m_o;
};

double percentile(QList<double> v, double p)
{
    if (v.isEmpty())
        return 0;
    std::sort(v.begin(), v.end());
    const qsizetype i = std::min(v.size() - 1, qsizetype(std::ceil(p * double(v.size())) - 1));
    return v[std::max<qsizetype>(0, i)];
}

// Work orders waiting for their invoice, shared by the stations.
class ReadyPool {
public:
    void put(const QString& w)
    {
        QMutexLocker l(&m_m);
        m_l << w;
    }
    std::optional<QString> take()
    {
        QMutexLocker l(&m_m);
        if (m_l.isEmpty())
            return std::nullopt;
        return m_l.takeFirst();
    }

private:
    QMutex m_m;
    QStringList m_l;
};

class Station {
public:
    Station(const dealergroup::Company& c, const Db& own, int no, quint64 seed, ReadyPool& pool)
        : m_c(c), m_db(own), m_ctx(dealergroup::LogIn(c, own, no)), m_dice(seed), m_pool(pool)
    {
        m_clerk.dice = &m_dice;
    }

    // Does one operation of `kind`; the key of the row its save wrote, if any.
    QString work(int kind)
    {
        m_clerk.busyBoxes = 0;
        m_clerk.notes.clear();
        const dealergroup::Sizes& s = m_c.sizes;
        switch (kind) {
        case 0: {
            const double no = dealergroup::CounterSale(m_ctx, m_db, s, m_dice, 1 + int(m_dice() % 5));
            refusedUnless(no > 0);
            return number(no);
        }
        case 1: return number(dealergroup::Purchase(m_ctx, m_db, s, m_dice, 1 + int(m_dice() % 8)));
        case 2: {
            const QString w = dealergroup::ReadyWorkOrder(m_ctx, m_db, s, m_dice, 1 + int(m_dice() % 6));
            m_pool.put(w);
            return w.section(QLatin1Char('|'), 0, 0);
        }
        case 3: {
            const auto w = m_pool.take();
            if (!w)
                return {};
            const double no = dealergroup::InvoiceWorkOrder(m_ctx, m_db, *w);
            refusedUnless(no > 0);
            return number(no);
        }
        case 4: staleCopy(); break;
        case 5: {
            workshop::IEBrFiltre f;
            workshop::Sorgu q;
            workshop::IEBrSorgu(m_db, f, q);
            read(q);
            break;
        }
        case 6:
            workshop::AracAra(m_db, workshop::AracAlani::Plaka,
                              dealergroup::Plate(1 + int(m_dice() % quint64(s.vehicles))).toLower());
            break;
        case 7: {
            const QString sase = dealergroup::Chassis(1 + int(m_dice() % quint64(s.vehicles)));
            for (const workshop::Sorgu& q : {workshop::IEGecmisSorgu(sase, {}), workshop::IEGecmisParcaSorgu(sase, {}),
                                             workshop::IEGecmisIscilikSorgu(sase, {})})
                read(q);
            break;
        }
        case 8: {
            accounts::CariHrkFiltre f;
            f.bas = QDate(m_c.today.year() - 1, 1, 1);
            f.son = QDate(m_c.today.year() - 1, 12, 31);
            const QString k = dealergroup::Customer(1 + int(m_dice() % quint64(s.customers)));
            accounts::EkstreVerisiOku(m_db, k, k, f, accounts::EkstreSecenekleri{});
            break;
        }
        case 9: {
            // A sale of the day the clerk left for later is posted alone.
            Query q(m_db, S("SELECT SATIS_NO FROM SATIS WHERE FATARIH >= :T AND FIS_NO IS NULL AND TIP = 'R' "
                            "ORDER BY SATIS_NO"));
            q.bind(S("T"), QDateTime(m_c.today, QTime(0, 0))).exec();
            QList<double> l;
            while (q.next())
                l << q.value(0).toDouble();
            q.finish();
            if (l.isEmpty())
                return {};
            MuhasebeEntegre(m_ctx, m_db, MuhasebeEntegreIstegi{u'S', false, {}, l[int(m_dice() % quint64(l.size()))]});
            break;
        }
        case 10: {
            accounting::TopluMuhSecenekleri o;
            o.gun = m_c.today;
            o.siniflar = {accounting::TopluSinif::Alis, accounting::TopluSinif::Satis, accounting::TopluSinif::IsEmri};
            accounting::TopluMuhasebelestir(m_ctx, m_db, o);
            break;
        }
        default: break;
        }
        return {};
    }

    dealergroup::Clerk& clerk() { return m_clerk; }
    const SessionContext& ctx() const { return m_ctx; }

private:
    static QString number(double no) { return QString::number(qint64(no)); }
    void refusedUnless(bool saved)
    {
        if (!saved)
            throw IslemReddi(m_clerk.notes.value(0, S("(a refusal without a message)")));
    }
    void read(const workshop::Sorgu& q)
    {
        Query r(m_db, q.statement);
        r.bindAll(q.binds).exec();
        const int columns = r.record().count();
        while (r.next())
            for (int i = 0; i < columns; ++i)
                (void)r.value(i);
    }
    // Two copies of one of today's sales are opened; the second is changed
    // and saved, then the first: an honest refusal of a stale copy.
    void staleCopy()
    {
        Query q(m_db, S("SELECT MAX(SATIS_NO) FROM SATIS WHERE FATARIH >= :T AND TIP = 'R' AND FIS_NO IS NULL"));
        q.bind(S("T"), QDateTime(m_c.today, QTime(0, 0))).exec();
        if (!q.next() || q.value(0).isNull())
            return;
        const double no = q.value(0).toDouble();
        q.finish();
        if (!invoicing::SatisVar(m_db, no))
            return;
        invoicing::Satis older = invoicing::SatisOku(m_db, no);
        invoicing::Satis newer = invoicing::SatisOku(m_db, no);
        invoicing::SatisKayitSecenekleri o;
        o.muhasebe = false;
        newer.set(S("ACIKLAMA"), S("Değişti %1").arg(m_dice() % 1000));
        refusedUnless(invoicing::SatisKaydet(m_ctx, m_db, newer, o).kaydedildi);
        older.set(S("ACIKLAMA"), S("Eski kopya %1").arg(m_dice() % 1000));
        refusedUnless(invoicing::SatisKaydet(m_ctx, m_db, older, o).kaydedildi);
        throw std::runtime_error("a stale copy was saved over a newer one");
    }

    const dealergroup::Company& m_c;
    Db m_db;
    SessionContext m_ctx;
    std::mt19937_64 m_dice;
    ReadyPool& m_pool;
    dealergroup::Clerk m_clerk;
};

bool isStale(const QString& text) { return text == KayitEskiKopyaMesaji() || text == KayitSilinmisMesaji(); }
// The refusal of a save over a document posted since its copy was read.
bool isPosted(const QString& text)
{
    return text == S("Muhasebeleşmiş kayıt değiştirilemez!") || text == MuhasebeFisiDegismezMesaji();
}

qint64 rowCount(const Db& db, const char* table)
{
    Query q(db, S("SELECT COUNT(*) FROM %1").arg(S(table)));
    q.exec();
    return q.next() ? q.value(0).toLongLong() : -1;
}

// Each saved document is in its table once, none is handed out twice, and
// the table grew by exactly the saves (a refused save left no row).
QStringList savedRowFindings(const Db& db, const QMap<int, Outcome>& all, const QMap<int, qint64>& before)
{
    QStringList f;
    for (int k = 0; k < kKindCount; ++k) {
        if (!kKinds[k].table)
            continue;
        const QStringList saved = all.value(k).saved;
        const QSet<QString> distinct(saved.cbegin(), saved.cend());
        if (distinct.size() != saved.size())
            f << S("%1: %2 number(s) saved twice").arg(S(kKinds[k].name)).arg(saved.size() - distinct.size());
        int missing = 0, doubled = 0;
        Query q(db, S("SELECT COUNT(*) FROM %1 WHERE %2 = :K").arg(S(kKinds[k].table), S(kKinds[k].key)));
        for (const QString& key : distinct) {
            q.bind(S("K"), kKinds[k].textKey ? QVariant(key) : QVariant(key.toDouble())).exec();
            const qint64 n = q.next() ? q.value(0).toLongLong() : 0;
            q.finish();
            missing += n == 0;
            doubled += n > 1;
        }
        if (missing > 0)
            f << S("%1: %2 saved document(s) not in %3").arg(S(kKinds[k].name)).arg(missing).arg(S(kKinds[k].table));
        if (doubled > 0)
            f << S("%1: %2 saved document(s) in %3 more than once")
                     .arg(S(kKinds[k].name))
                     .arg(doubled)
                     .arg(S(kKinds[k].table));
        const qint64 grown = rowCount(db, kKinds[k].table) - before.value(k);
        if (grown != saved.size())
            f << S("%1: %2 grew by %3 rows for %4 saves")
                     .arg(S(kKinds[k].name), S(kKinds[k].table))
                     .arg(grown)
                     .arg(saved.size());
    }
    return f;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir configDir;
    qputenv("TORNALY_CONFIG_DIR", configDir.path().toUtf8());
    QApplication app(argc, argv);
    double scale = 0.02, minutes = 60, pace = 1;
    int stations = 20;
    quint64 seed = 20261213;
    QString target;
    const QStringList args = QCoreApplication::arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString a = args[i];
        const QString v = i + 1 < args.size() ? args[i + 1] : QString();
        if (a == QLatin1String("--scale"))
            scale = v.toDouble();
        else if (a == QLatin1String("--db"))
            target = v;
        else if (a == QLatin1String("--stations"))
            stations = v.toInt();
        else if (a == QLatin1String("--minutes"))
            minutes = v.toDouble();
        else if (a == QLatin1String("--pace"))
            pace = v.toDouble();
        else if (a == QLatin1String("--seed"))
            seed = v.toULongLong();
        else {
            std::cerr << "usage: dealergroup_workstations [--scale 0.02] [--db NAME] [--stations 20] [--minutes 60] "
                         "[--pace 1] [--seed N]\n";
            return 2;
        }
        ++i;
    }
    if (scale <= 0 || scale > 1 || stations < 1 || minutes <= 0 || pace <= 0) {
        std::cerr << "--scale in (0, 1], --stations, --minutes and --pace above 0\n";
        return 2;
    }
    QTemporaryDir dir;
    int rc = 0;
    try {
        dealergroup::Company c;
        c.profile = dealergroup::Profile(dir.path(), target);
        const auto say = [](const QString& s) { std::cout << s.toStdString() << std::endl; };
        if (!target.isEmpty() && DatabaseExists(c.profile))
            dealergroup::Open(c);
        else {
            c.dropAtEnd = target.isEmpty();
            dealergroup::Build(c, dealergroup::Sizes::of(scale), say);
        }
        dealergroup::AddClerks(c.db, stations);
        say(S("%1 workstations, %2 min at %3× a busy dealer's pace (%4 operations per workstation and minute), %5")
                .arg(stations)
                .arg(minutes)
                .arg(pace)
                .arg(2 * pace)
                .arg(c.sizes.text()));
        ReadyPool pool;
        for (const QString& w : c.readyWorkOrders)
            pool.put(w);
        QMap<int, qint64> before;
        for (int k = 0; k < kKindCount; ++k)
            if (kKinds[k].table)
                before[k] = rowCount(c.db, kKinds[k].table);
        Results results;
        std::atomic<int> lockWaits{0};
        QMutex failM;
        QStringList failures;
        int total = 0;
        for (const Kind& k : kKinds)
            total += k.weight;
        const qint64 runMs = qint64(minutes * 60000);
        const double gapMs = 60000.0 / (2 * pace); // the pace: time from one operation's start to the next
        std::vector<std::thread> threads;
        std::atomic<int> ready{0};
        for (int st = 0; st < stations; ++st) {
            threads.emplace_back([&, st] {
                const QString conn = S("station_%1").arg(st + 1);
                try {
                    Db own = Db::open(c.profile, conn);
                    Station station(c, own, st + 1, seed + quint64(st) * 7919, pool);
                    dealergroup::SetThreadClerk(&station.clerk());
                    std::mt19937_64 when(seed ^ quint64(st + 1));
                    ++ready;
                    while (ready.load() < stations)
                        std::this_thread::yield();
                    QElapsedTimer clock;
                    clock.start();
                    // Arrivals at random around the pace (exponential gaps), so the stations do not march together.
                    std::exponential_distribution<double> gap(1.0 / gapMs);
                    double next = gap(when);
                    while (clock.elapsed() < runMs) {
                        // Waits for the next arrival, or for the run's end when that comes first.
                        const qint64 wait = std::min<qint64>(qint64(next), runMs) - clock.elapsed();
                        if (wait > 0)
                            std::this_thread::sleep_for(std::chrono::milliseconds(wait));
                        if (clock.elapsed() >= runMs)
                            break;
                        next += gap(when);
                        int r = int(when() % quint64(total)), kind = 0;
                        while (r >= kKinds[kind].weight)
                            r -= kKinds[kind++].weight;
                        QElapsedTimer t;
                        t.start();
                        End what = End::Done;
                        QString message, saved;
                        try {
                            saved = station.work(kind);
                        } catch (const IslemReddi& e) {
                            message = e.text();
                            if (isStale(message))
                                what = End::Stale;
                            else if (kKinds[kind].reopens && isPosted(message))
                                what = End::Posted;
                            else
                                what = End::Refused;
                        } catch (const DbError& e) {
                            if (e.isBusy()) {
                                what = End::Busy;
                            } else {
                                what = End::Error;
                                message = e.text() + S(" / ") + e.driverText();
                            }
                        } catch (const std::exception& e) {
                            what = End::Error;
                            message = QString::fromUtf8(e.what());
                        }
                        const double ms = double(t.nsecsElapsed()) / 1e6;
                        lockWaits += station.clerk().busyBoxes;
                        results.add(kind, ms, what, message, saved);
                    }
                    dealergroup::SetThreadClerk(nullptr);
                } catch (const DbError& e) {
                    QMutexLocker l(&failM);
                    failures << e.text() + S(" / ") + e.driverText();
                } catch (const std::exception& e) {
                    QMutexLocker l(&failM);
                    failures << QString::fromUtf8(e.what());
                }
                Db::close(conn);
            });
        }
        // Lock waits on PostgreSQL: the server's sessions waiting for a lock,
        // sampled every 100 ms by a connection of its own while the stations work.
        std::atomic<bool> over{false};
        int samples = 0, waiting = 0, mostWaiting = 0;
        std::thread watch;
        if (c.profile.backend == Backend::PostgreSQL)
            watch = std::thread([&] {
                const QString conn = S("station_watch");
                {
                    Db w = Db::open(c.profile, conn);
                    while (!over.load()) {
                        Query q(w, S("SELECT COUNT(*) FROM pg_locks WHERE NOT granted"));
                        q.exec();
                        const int n = q.next() ? q.value(0).toInt() : 0;
                        ++samples;
                        waiting += n > 0;
                        mostWaiting = std::max(mostWaiting, n);
                        std::this_thread::sleep_for(std::chrono::milliseconds(100));
                    }
                }
                Db::close(conn);
            });
        for (auto& t : threads)
            t.join();
        over = true;
        if (watch.joinable())
            watch.join();
        say(S("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10")
                .arg(S("kind"), -20)
                .arg(S("ops"), 6)
                .arg(S("ops/min"), 8)
                .arg(S("median ms"), 10)
                .arg(S("p95 ms"), 9)
                .arg(S("stale"), 6)
                .arg(S("posted"), 7)
                .arg(S("busy"), 5)
                .arg(S("refused"), 8)
                .arg(S("errors"), 7));
        const QMap<int, Outcome> all = results.all();
        bool savesWithinGoal = true;
        for (auto it = all.cbegin(); it != all.cend(); ++it) {
            const Outcome& o = it.value();
            const double p95 = percentile(o.ms, 0.95);
            if (kKinds[it.key()].save && p95 > 1000)
                savesWithinGoal = false;
            say(S("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10")
                    .arg(S(kKinds[it.key()].name), -20)
                    .arg(o.ms.size(), 6)
                    .arg(double(o.ms.size()) / minutes, 8, 'f', 1)
                    .arg(percentile(o.ms, 0.5), 10, 'f', 1)
                    .arg(p95, 9, 'f', 1)
                    .arg(o.stale, 6)
                    .arg(o.posted, 7)
                    .arg(o.busy, 5)
                    .arg(o.refused, 8)
                    .arg(o.errors, 7));
            for (auto m = o.honest.cbegin(); m != o.honest.cend(); ++m)
                say(S("    %1× honest refusal: %2").arg(m.value()).arg(m.key()));
            for (auto m = o.messages.cbegin(); m != o.messages.cend(); ++m) {
                say(S("    %1× FAILED: %2").arg(m.value()).arg(m.key()));
                rc = 1;
            }
        }
        int honest = 0;
        for (const Outcome& o : all)
            honest += o.stale + o.posted;
        say(S("honest refusals (a stale copy, or a document posted in between): %1").arg(honest));
        if (samples > 0)
            say(S("lock waits: a session waited for a lock in %1 of %2 samples (100 ms apart), at most %3 at once")
                    .arg(waiting)
                    .arg(samples)
                    .arg(mostWaiting));
        say(S("row waits answered \"try again\": %1; saves' 95th percentile %2 1 s")
                .arg(lockWaits.load())
                .arg(savesWithinGoal ? S("within") : S("ABOVE")));
        for (const QString& f : failures) {
            say(S("workstation failed: ") + f);
            rc = 1;
        }
        QElapsedTimer t;
        t.start();
        const QStringList findings = dealergroup::BooksCheck(c.ctx, c.db);
        say(S("books check: %1 finding(s) in %2 s").arg(findings.size()).arg(t.elapsed() / 1000.0, 0, 'f', 1));
        for (const QString& f : findings.mid(0, 40))
            say(S("  ") + f);
        if (!findings.isEmpty())
            rc = 1;
        const QStringList rows = savedRowFindings(c.db, all, before);
        say(S("saved documents: %1").arg(rows.isEmpty() ? S("each in its table once, no row from a refused save")
                                                        : S("%1 finding(s)").arg(rows.size())));
        for (const QString& f : rows)
            say(S("  ") + f);
        if (!rows.isEmpty())
            rc = 1;
    } catch (const DbError& e) {
        std::cerr << "database error: " << e.text().toStdString() << " / " << e.driverText().toStdString() << "\n";
        rc = 3;
    } catch (const std::exception& e) {
        std::cerr << "error: " << e.what() << "\n";
        rc = 3;
    }
    SetMessageService(nullptr);
    return rc;
}
