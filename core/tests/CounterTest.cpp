#include "counters/Counters.h"
#include "guard/FormGuard.h"
#include "testsupport/TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <QMutex>
#include <QSet>
#include <QThread>
#include <atomic>
#include <optional>
#include <thread>

using namespace tornaly;
using namespace tornaly::test;

class CounterTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db.exec(QStringLiteral("CREATE TABLE NEWTEST (YENINO DOUBLE PRECISION)"));
        db.exec(QStringLiteral("INSERT INTO NEWTEST (YENINO) VALUES (1)"));
    }
    qint64 next() { return PeekCounterNumber(db, QStringLiteral("NEWTEST")); }
};

TEST_F(CounterTest, ConsecutiveTakesGiveConsecutiveNumbers)
{
    EXPECT_EQ(TakeCounterNumber(db, QStringLiteral("NEWTEST")), 1);
    EXPECT_EQ(TakeCounterNumber(db, QStringLiteral("NEWTEST")), 2);
    EXPECT_EQ(next(), 3);
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(CounterTest, ZeroMeansOneWhenAsked)
{
    db.exec(QStringLiteral("UPDATE NEWTEST SET YENINO = 0"));
    EXPECT_EQ(TakeCounterNumber(db, QStringLiteral("NEWTEST"), CounterOptions{true}), 1);
    EXPECT_EQ(next(), 2);
}

// A block of numbers is what as many single takes in a row would give, from
// every starting value the counter may hold (NULL, 0 with and without the
// zero-means-one rule, a number), and the next take follows the block.
TEST_F(CounterTest, ABlockTakesAsManyNumbersAsSingleTakesWould)
{
    struct Case {
        const char* start;
        bool zeroMeansOne;
        int count;
        qint64 first;
    };
    const Case cases[] = {{"NULL", false, 3, 0}, {"0", false, 5, 0},  {"0", true, 5, 1},
                          {"-4", true, 2, 1},    {"41", false, 7, 41}, {"41", true, 1, 41}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(QLatin1String(c.start)).arg(c.zeroMeansOne).arg(c.count).toStdString());
        db.exec(QStringLiteral("UPDATE NEWTEST SET YENINO = %1").arg(QLatin1String(c.start)));
        Transaction doc(db);
        EXPECT_EQ(TakeCounterNumbers(db, QStringLiteral("NEWTEST"), c.count, CounterOptions{c.zeroMeansOne}), c.first);
        EXPECT_EQ(TakeCounterNumber(db, QStringLiteral("NEWTEST"), CounterOptions{c.zeroMeansOne}), c.first + c.count);
        doc.commit();
    }
    EXPECT_THROW(TakeCounterNumbers(db, QStringLiteral("NEWTEST"), 0), DbError);
}

// Counters taken in turn each go on from their own row: the text of the
// counter taken last is never run for another.
TEST_F(CounterTest, CountersTakenInTurnEachGoOnFromTheirOwnRow)
{
    db.exec(QStringLiteral("CREATE TABLE NEWIKINCI (YENINO DOUBLE PRECISION)"));
    db.exec(QStringLiteral("INSERT INTO NEWIKINCI (YENINO) VALUES (100)"));
    const QString a = QStringLiteral("NEWTEST"), b = QStringLiteral("NEWIKINCI");
    const std::pair<QString, qint64> takes[] = {{a, 1}, {a, 2}, {b, 100}, {a, 3}, {b, 101}, {b, 102}, {a, 4}};
    for (const auto& [table, number] : takes) {
        SCOPED_TRACE(table.toStdString());
        EXPECT_EQ(TakeCounterNumber(db, table), number);
    }
    EXPECT_EQ(next(), 5);
    EXPECT_EQ(PeekCounterNumber(db, b), 103);
    // A name that is no counter is refused right after a counter was taken.
    EXPECT_THROW(TakeCounterNumber(db, QStringLiteral("CARI")), DbError);
    EXPECT_EQ(TakeCounterNumber(db, a), 5);
}

TEST_F(CounterTest, RefusesNamesThatAreNotCounters)
{
    EXPECT_THROW(TakeCounterNumber(db, QStringLiteral("CARI")), DbError);
    EXPECT_THROW(TakeCounterNumber(db, QStringLiteral("NEWTEST; DELETE FROM X")), DbError);
}

TEST_F(CounterTest, TakenInsideARolledBackDocumentReturnsTheNumber)
{
    {
        Transaction doc(db);
        EXPECT_EQ(TakeCounterNumber(db, QStringLiteral("NEWTEST")), 1);
    }
    EXPECT_EQ(next(), 1);
}

namespace {
// Holds the counter row from a second connection until the first message.
class ReleasingMessages : public ScriptedMessages {
public:
    std::function<void()> onFirst;
    MsgButton show(MsgIcon icon, const QString& text, MsgButtons buttons, MsgButton def, const QString& cap) override
    {
        const MsgButton b = ScriptedMessages::show(icon, text, buttons, def, cap);
        if (onFirst) {
            onFirst();
            onFirst = nullptr;
        }
        return b;
    }
};

void lockRow(const Db& holder)
{
    // SQLite locks the whole database for writing; PostgreSQL the row.
    if (holder.backend() == Backend::PostgreSQL)
        holder.exec(QStringLiteral("SELECT YENINO FROM NEWTEST") + holder.dialect().rowLockSuffix());
    else
        holder.exec(QStringLiteral("UPDATE NEWTEST SET YENINO = YENINO"));
}
} // namespace

TEST_F(CounterTest, HeldRowShowsTheMessageAndOkRetries)
{
    ReleasingMessages m;
    SetMessageService(&m);
    ConnectionProfile p = database->profile();
    p.lockTimeoutMs = 200;
    Db holder = Db::open(p, QStringLiteral("holder"));
    Db taker = Db::open(p, QStringLiteral("taker"));
    auto tx = std::make_unique<Transaction>(holder);
    lockRow(holder);
    m.onFirst = [&] { tx->commit(); };
    EXPECT_EQ(TakeCounterNumber(taker, QStringLiteral("NEWTEST")), 1);
    EXPECT_EQ(m.texts(), QStringList{CounterBusyText()});
    EXPECT_EQ(m.entries().first().icon, MsgIcon::Error);
    EXPECT_EQ(m.entries().first().buttons, MsgOk);
    tx.reset();
    taker = Db();
    holder = Db();
    Db::close(QStringLiteral("holder"));
    Db::close(QStringLiteral("taker"));
    SetMessageService(&messages);
}

TEST_F(CounterTest, ClosingTheMessageGivesUpWithoutTakingANumber)
{
    ConnectionProfile p = database->profile();
    p.lockTimeoutMs = 200;
    {
        Db holder = Db::open(p, QStringLiteral("holder"));
        Db taker = Db::open(p, QStringLiteral("taker"));
        Transaction tx(holder);
        lockRow(holder);
        messages.answer(MsgNone);
        try {
            TakeCounterNumber(taker, QStringLiteral("NEWTEST"));
            FAIL() << "took a number from a held row";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.isBusy());
        }
        EXPECT_EQ(messages.texts(), QStringList{CounterBusyText()});
        tx.rollback();
    }
    Db::close(QStringLiteral("holder"));
    Db::close(QStringLiteral("taker"));
    EXPECT_EQ(next(), 1);
}

TEST_F(CounterTest, ConcurrentConnectionsNeverShareOrLoseANumber)
{
    constexpr int kThreads = 8;
    constexpr int kTakes = 40;
    QMutex mutex;
    QList<qint64> numbers;
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    const ConnectionProfile profile = database->profile();
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            const QString name = QStringLiteral("worker_%1").arg(t);
            try {
                Db own = Db::open(profile, name);
                for (int i = 0; i < kTakes; ++i) {
                    const qint64 n = TakeCounterNumber(own, QStringLiteral("NEWTEST"));
                    QMutexLocker l(&mutex);
                    numbers << n;
                }
            } catch (const std::exception& e) {
                ++failures;
                ADD_FAILURE() << e.what();
            }
            Db::close(name);
        });
    }
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(failures.load(), 0);
    ASSERT_EQ(numbers.size(), kThreads * kTakes);
    std::sort(numbers.begin(), numbers.end());
    for (int i = 0; i < numbers.size(); ++i)
        ASSERT_EQ(numbers[i], i + 1) << "number given twice or lost";
    EXPECT_EQ(next(), kThreads * kTakes + 1);
}

TEST_F(CounterTest, HeldRowInsideAnOpenTransactionFailsAtOnceAndTheWholeOperationIsRetriedAfterAsking)
{
    ReleasingMessages m;
    SetMessageService(&m);
    ConnectionProfile p = database->profile();
    p.lockTimeoutMs = 200;
    Db holder = Db::open(p, QStringLiteral("holder"));
    Db taker = Db::open(p, QStringLiteral("taker"));
    taker.exec(QStringLiteral("CREATE TABLE BELGE (NO INTEGER)"));
    auto held = std::make_unique<Transaction>(holder);
    lockRow(holder);
    m.onFirst = [&] { held->commit(); };

    int runs = 0;
    // A document that takes its number inside its own transaction.
    RetryAfterAsking(taker, [&] {
        ++runs;
        Transaction tx(taker);
        taker.exec(QStringLiteral("INSERT INTO BELGE (NO) VALUES (0)"));
        const qint64 no = TakeCounterNumber(taker, QStringLiteral("NEWTEST"));
        EXPECT_TRUE(m.texts().isEmpty() || runs > 1) << "a box was shown inside the transaction";
        taker.exec(QStringLiteral("UPDATE BELGE SET NO = :N"), {{QStringLiteral("N"), no}});
        tx.commit();
    });
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(m.texts(), QStringList{CounterBusyText()});
    Query q(taker, QStringLiteral("SELECT COUNT(*), MAX(NO) FROM BELGE"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1) << "the first run's row was rolled back";
    EXPECT_EQ(q.value(1).toInt(), 1);
    q.finish();

    // Not OK: the error reaches the caller and nothing is kept.
    held = std::make_unique<Transaction>(holder);
    lockRow(holder);
    m.answer(MsgNone);
    EXPECT_THROW(RetryAfterAsking(taker, [&] {
                     Transaction tx(taker);
                     TakeCounterNumber(taker, QStringLiteral("NEWTEST"));
                     tx.commit();
                 }),
                 DbError);
    held.reset();
    taker = Db();
    holder = Db();
    Db::close(QStringLiteral("holder"));
    Db::close(QStringLiteral("taker"));
    SetMessageService(&messages);
    EXPECT_EQ(next(), 2);
}

// Closing the busy box ends the save: the operation is not run again, the
// error reaches the caller's guard and nothing of the document is kept. The
// real box has OK alone; Esc closes it, only OK runs the operation again.
TEST_F(CounterTest, VazgecOnTheBusyBoxEndsTheSaveWithNothingWritten)
{
    ConnectionProfile p = database->profile();
    p.lockTimeoutMs = 200;
    {
        Db holder = Db::open(p, QStringLiteral("holder"));
        Db taker = Db::open(p, QStringLiteral("taker"));
        taker.exec(QStringLiteral("CREATE TABLE BELGE (NO INTEGER)"));
        Transaction held(holder);
        lockRow(holder);
        enum class How { InItsTransaction, Alone, AloneBeforeItsTransaction };
        struct Case {
            const char* name;
            How how;
            int runs;
        };
        const Case cases[] = {{"a save that takes its number in its transaction", How::InItsTransaction, 1},
                              {"a take on its own", How::Alone, 0},
                              {"a save that takes its number before its transaction", How::AloneBeforeItsTransaction, 1}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            messages.clear();
            messages.answer(MsgNone);
            int runs = 0;
            const bool ok = Guard([&] {
                if (c.how == How::Alone) {
                    TakeCounterNumber(taker, QStringLiteral("NEWTEST"));
                    return;
                }
                RetryAfterAsking(taker, [&] {
                    ++runs;
                    qint64 no = 0;
                    if (c.how == How::AloneBeforeItsTransaction)
                        no = TakeCounterNumber(taker, QStringLiteral("NEWTEST"));
                    Transaction tx(taker);
                    taker.exec(QStringLiteral("INSERT INTO BELGE (NO) VALUES (:N)"), {{QStringLiteral("N"), no}});
                    if (c.how == How::InItsTransaction)
                        TakeCounterNumber(taker, QStringLiteral("NEWTEST"));
                    tx.commit();
                });
            });
            EXPECT_FALSE(ok);
            EXPECT_EQ(runs, c.runs);
            // One question, however many retry loops the save runs through.
            ASSERT_EQ(messages.count(), 2) << messages.texts().join(u'|').toStdString();
            EXPECT_EQ(messages.entries().at(0).text, CounterBusyText());
            EXPECT_EQ(messages.entries().at(0).buttons, MsgOk);
            EXPECT_EQ(messages.entries().at(1).text, FailureText(std::make_exception_ptr(
                                                         DbError(DbError::Kind::Busy, QString()))))
                << "the guard says nothing was done";
        }
        held.rollback();
        Query q(taker, QStringLiteral("SELECT COUNT(*) FROM BELGE"));
        q.exec();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 0);
    }
    Db::close(QStringLiteral("holder"));
    Db::close(QStringLiteral("taker"));
    EXPECT_EQ(next(), 1);

    // The box on screen shows OK alone: Esc closes it, Enter answers OK.
    SetMessageService(nullptr);
    for (const auto& [key, expected] : {std::pair{Qt::Key_Escape, false}, std::pair{Qt::Key_Return, true}}) {
        QString shown;
        QTimer::singleShot(0, [&shown, key] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            shown = box->text();
            QStringList captions;
            for (QAbstractButton* b : box->buttons())
                if (b->isVisible())
                    captions << b->text();
            EXPECT_EQ(captions, QStringList{QStringLiteral("Tamam")});
            const QString look = qEnvironmentVariable("TORNALY_LOOK_DIR");
            if (!look.isEmpty() && key == Qt::Key_Escape) {
                QDir().mkpath(look);
                box->grab().save(QDir(look).filePath(QStringLiteral("busy-box.png")));
            }
            QTest::keyClick(box, key);
        });
        EXPECT_EQ(AskToRetryWhileBusy(), expected) << key;
        EXPECT_EQ(shown, CounterBusyText());
    }
    SetMessageService(&messages);
}

// A number taken without waiting for it is the one a plain take would give,
// named by a later statement of the same transaction; it goes back with a
// rollback, is refused outside a transaction, and connections taking at once
// never share or lose one.
TEST_F(CounterTest, ANumberTakenOnTheServerIsNamedByTheRowThatUsesIt)
{
    const QString t = QStringLiteral("NEWTEST");
    db.exec(QStringLiteral("CREATE TABLE BELGE (NO INTEGER, ADI VARCHAR(10))"));
    const QString ekle = QStringLiteral("INSERT INTO BELGE (NO, ADI) VALUES (%1, :A)").arg(CounterNumberTakenSql(db, t));
    {
        Transaction tx(db);
        TakeCounterNumberLater(db, t);
        db.execLater(ekle, {{QStringLiteral("A"), QStringLiteral("ilk")}});
        EXPECT_EQ(TakeCounterNumber(db, t), 2) << "a plain take after it gives the next one";
        TakeCounterNumberLater(db, t);
        db.execLater(ekle, {{QStringLiteral("A"), QStringLiteral("üçüncü")}});
        tx.commit();
    }
    {
        Transaction tx(db);
        TakeCounterNumberLater(db, t);
        db.execLater(ekle, {{QStringLiteral("A"), QStringLiteral("geri")}});
    }
    EXPECT_EQ(next(), 4);
    Query q(db, QStringLiteral("SELECT NO, ADI FROM BELGE ORDER BY NO"));
    q.exec();
    QStringList rows;
    while (q.next())
        rows << QStringLiteral("%1 %2").arg(q.value(0).toInt()).arg(q.value(1).toString());
    EXPECT_EQ(rows, (QStringList{QStringLiteral("1 ilk"), QStringLiteral("3 üçüncü")}));
    q.finish();
    EXPECT_THROW(TakeCounterNumberLater(db, t), DbError) << "outside a transaction";
    EXPECT_THROW(TakeCounterNumberLater(db, QStringLiteral("BELGE")), DbError);
    // A counter that lost its row gives no number: the document fails and
    // no row is left without one.
    db.exec(QStringLiteral("CREATE TABLE NEWBOS (YENINO DOUBLE PRECISION)"));
    EXPECT_THROW(
        {
            Transaction tx(db);
            TakeCounterNumberLater(db, QStringLiteral("NEWBOS"));
            db.execLater(QStringLiteral("INSERT INTO BELGE (NO, ADI) VALUES (%1, :A)")
                             .arg(CounterNumberTakenSql(db, QStringLiteral("NEWBOS"))),
                         {{QStringLiteral("A"), QStringLiteral("sayaçsız")}});
            tx.commit();
        },
        DbError);
    Query bos(db, QStringLiteral("SELECT COUNT(*) FROM BELGE WHERE NO IS NULL OR ADI = 'sayaçsız'"));
    bos.exec();
    ASSERT_TRUE(bos.next());
    EXPECT_EQ(bos.value(0).toInt(), 0);
    bos.finish();

    constexpr int kThreads = 8;
    constexpr int kTakes = 25;
    const QStringList failed = OnWorkstations(database->profile(), kThreads, [&](const Db& own, int) {
        for (int i = 0; i < kTakes; ++i)
            RetryAfterAsking(own, [&] {
                Transaction tx(own);
                TakeCounterNumberLater(own, t);
                own.execLater(ekle, {{QStringLiteral("A"), QStringLiteral("later")}});
                tx.commit();
            });
    });
    EXPECT_TRUE(failed.isEmpty()) << failed.join(QStringLiteral(" | ")).toStdString();
    Query all(db, QStringLiteral("SELECT NO FROM BELGE WHERE ADI = 'later' ORDER BY NO"));
    all.exec();
    int expected = 4;
    while (all.next())
        ASSERT_EQ(all.value(0).toInt(), expected++) << "number given twice or lost";
    EXPECT_EQ(expected, 4 + kThreads * kTakes);
}

// Two saves that lock two rows in opposite orders wait for each other: the
// engine rolls one of them back (a deadlock). That one runs again by itself,
// without a box, once the other has committed; both saves are kept. A
// failure of another kind, or one inside a transaction its caller holds, is
// not run again here.
TEST_F(CounterTest, ASaveTheEngineRolledBackForADeadlockRunsAgainWithoutAWord)
{
    if (db.backend() != Backend::PostgreSQL)
        GTEST_SKIP() << "one writer at a time: saves on this engine never wait for each other";
    db.exec(QStringLiteral("CREATE TABLE KILIT (NO INTEGER PRIMARY KEY, SAYI INTEGER)"));
    db.exec(QStringLiteral("INSERT INTO KILIT (NO, SAYI) VALUES (1, 0)"));
    db.exec(QStringLiteral("INSERT INTO KILIT (NO, SAYI) VALUES (2, 0)"));
    std::atomic<int> ilkKilit{0};
    std::atomic<int> calisma{0};
    // The two wait on each other's row without a limit of their own: the
    // engine finds the deadlock once both wait, however late the second
    // comes to wait on a busy machine (a limit shorter than that would end
    // the first wait as "held too long", which is not run again).
    ConnectionProfile beklerler = database->profile();
    beklerler.lockTimeoutMs = 0;
    const QStringList hatalar = OnWorkstations(beklerler, 2, [&](const Db& own, int i) {
        bool ilk = true;
        RetryOnConflict(own, [&] {
            ++calisma;
            Transaction tx(own);
            const int once = i == 0 ? 1 : 2, sonra = i == 0 ? 2 : 1;
            own.exec(QStringLiteral("UPDATE KILIT SET SAYI = SAYI + 1 WHERE NO = :N"), {{QStringLiteral("N"), once}});
            if (ilk) {
                // Both hold their first row before either asks for its second.
                ilk = false;
                ++ilkKilit;
                while (ilkKilit.load() < 2)
                    std::this_thread::yield();
            }
            own.exec(QStringLiteral("UPDATE KILIT SET SAYI = SAYI + 1 WHERE NO = :N"), {{QStringLiteral("N"), sonra}});
            tx.commit();
        });
    });
    EXPECT_TRUE(hatalar.isEmpty()) << hatalar.join(QStringLiteral(" | ")).toStdString();
    // A run again can meet the other save still holding its row and be
    // rolled back once more on a busy machine; every run ends kept or again.
    EXPECT_GE(calisma.load(), 3) << "one of the two ran again";
    EXPECT_TRUE(messages.texts().isEmpty());
    Query q(db, QStringLiteral("SELECT SUM(SAYI) FROM KILIT"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 4) << "both saves are kept, the rolled-back run once";
}

TEST_F(CounterTest, OnlyAConflictOutsideTheCallersTransactionRunsAgain)
{
    struct Case {
        const char* name;
        DbError error;
        bool icerde;
        int runs;
    };
    const QList<Case> cases{
        {"deadlock", DbError(DbError::Kind::Busy, QStringLiteral("x"), QStringLiteral("40P01")), false, 3},
        {"serialization", DbError(DbError::Kind::Busy, QStringLiteral("x"), QStringLiteral("40001")), false, 3},
        {"a row held too long", DbError(DbError::Kind::Busy, QStringLiteral("x"), QStringLiteral("55P03")), false, 1},
        {"a duplicate key", DbError(DbError::Kind::UniqueViolation, QStringLiteral("x"), QStringLiteral("23505")), false, 1},
        {"inside the caller's transaction", DbError(DbError::Kind::Busy, QStringLiteral("x"), QStringLiteral("40P01")), true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<Transaction> disari;
        if (c.icerde)
            disari.emplace(db);
        int runs = 0;
        // Fails twice, then succeeds.
        const auto islem = [&] {
            if (++runs <= 2)
                throw c.error;
        };
        if (c.runs == 3) {
            EXPECT_NO_THROW(RetryOnConflict(db, islem));
        } else {
            EXPECT_THROW(RetryOnConflict(db, islem), DbError);
        }
        EXPECT_EQ(runs, c.runs);
        // Never more than the attempts given.
        runs = -10;
        if (!c.icerde && c.runs == 3) {
            EXPECT_THROW(RetryOnConflict(db, islem, 4), DbError);
            EXPECT_EQ(runs, -6);
        }
        EXPECT_TRUE(messages.texts().isEmpty());
    }
}
