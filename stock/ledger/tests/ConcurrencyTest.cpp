/*
 * Stress and locking tests for the stock ledger. In the first test, eight threads each open their
 * own named connection and post or delete movement documents through DepoHrkYazici, retrying when
 * the database reports busy. The main connection then checks that StokMikFarklari finds no
 * difference and that DEPOHRK is not empty. In the second test, on PostgreSQL only, one connection
 * holds a FOR KEY SHARE lock on a STOK row while a second runs AlisMaliyetiIsle under a 10 second
 * lock timeout. The cost write must finish and store the cost.
 */
#include "stock/StockSchema.h"
#include "stock/ledger/DepoHrk.h"
#include "stock/ledger/Maliyet.h"
#include "stock/ledger/StokMik.h"
#include "testsupport/TestSupport.h"

#include <atomic>
#include <random>
#include <thread>

using namespace tornaly;
using namespace tornaly::stock;

namespace {

// The only change this fixture makes to DbTest is registering the stock schema, whose tables both
// tests write to.
class StockLedgerConcurrencyTest : public test::DbTest {
protected:
    void registerSchema() override { stock::RegisterSchema(); }
};

// Eight workstations post and re-post documents that move the same parts in
// the same warehouses at the same moment; afterwards every quantity row
// still equals its ledger sum.
TEST_F(StockLedgerConcurrencyTest, EightConnectionsKeepQuantitiesInStep)
{
    // Each worker runs 12 rounds of 3 documents, so the workers make 288 saves or deletes in all.
    // Part numbers 1..kParts match the STOK rows inserted just below.
    constexpr int kThreads = 8, kRounds = 12, kParts = 4;
    for (int i = 1; i <= kParts; ++i)
        db.exec(QStringLiteral("INSERT INTO STOK (STOK_NO, STOK_KOD_NO, STOK_ADI_TR, PAY, KDV) VALUES (:N, :K, 'P', 'P', 18)"),
                {{QStringLiteral("N"), i}, {QStringLiteral("K"), QStringLiteral("C-%1").arg(i)}});
    const QStringList depolar = {QStringLiteral("1"), QStringLiteral("2")};
    // A document's kind is kinds[(w + d) % 5]. Worker 0 uses A, S and O, and worker 3 uses F, T
    // and A. Kind 'O' builds transfer lines, and every other kind builds plain movement lines.
    const char kinds[] = {'A', 'S', 'O', 'F', 'T'};

    // failures counts workers that ended in an exception. retries counts busy retries and is
    // reported as a test property at the end.
    std::atomic<int> failures{0}, retries{0};
    std::vector<std::thread> threads;
    for (int w = 0; w < kThreads; ++w) {
        // w is captured by value because the loop variable changes while the threads run.
        // Everything else is shared by reference and outlives the threads, since they are joined
        // before the test returns.
        threads.emplace_back([&, w] {
            const QString name = QStringLiteral("ledger_worker_%1").arg(w);
            try {
                // Each thread has its own connection under a unique name. The close by that name
                // sits after the try block, so it also runs when the worker failed.
                Db c = database->open(name);
                DepoHrkYazici writer(c);
                // A fixed seed per worker (1234 + w) makes every run draw the same documents.
                std::mt19937 rng(1234 + w);
                const QDateTime t(QDate(2026, 5, 1 + w), QTime(10, 0));
                for (int r = 0; r < kRounds; ++r) {
                    for (int d = 0; d < 3; ++d) {
                        const char k = kinds[(w + d) % 5];
                        // Document numbers are unique per worker, for example worker 2 with d = 1
                        // gives 202. The same three numbers come back every round, so later rounds
                        // re-post or delete documents that earlier rounds wrote.
                        const DepoHrkBelge belge = DepoHrkBelge::Belge(w * 100 + d + 1, QLatin1Char(k));
                        QList<DepoHrkSatiri> rows;
                        // Each document gets between 1 and 8 lines.
                        const int n = 1 + int(rng() % 8);
                        for (int s = 1; s <= n; ++s) {
                            // The part is 1..kParts. The quantity is (0..49) / 4, so it is a
                            // multiple of 0.25 between 0 and 12.25.
                            const double part = 1 + rng() % kParts;
                            const double qty = double(rng() % 50) / 4.0;
                            // Source and target depots are drawn independently, so a transfer can
                            // name the same depot twice.
                            if (k == 'O')
                                rows << DepoHrkTransfer(s, part, depolar[rng() % 2], depolar[rng() % 2], t, qty, 1.0);
                            else
                                rows << DepoHrkHareket(QLatin1Char(k), s, {}, part, depolar[rng() % 2], t, qty, 1.0);
                        }
                        // Roughly one document in seven is deleted instead of being written.
                        const bool remove = rng() % 7 == 0;
                        // Every attempt opens a fresh Transaction. Only busy errors are retried,
                        // and a busy error on attempt 21 is rethrown, so a document gets at most
                        // 22 tries.
                        for (int attempt = 0;; ++attempt) {
                            try {
                                // If yaz, sil or commit throws, the transaction leaves scope
                                // without a commit.
                                Transaction tx(c);
                                if (remove)
                                    writer.sil(belge);
                                else
                                    writer.yaz(belge, rows);
                                tx.commit();
                                break;
                            } catch (const DbError& e) {
                                // A workstation that waited too long tries the document again.
                                if (!e.isBusy() || attempt > 20)
                                    throw;
                                ++retries;
                            }
                        }
                    }
                }
            } catch (const std::exception& e) {
                // The failure is counted as well as reported, so the main thread can assert on the
                // total after the joins.
                ++failures;
                ADD_FAILURE() << "worker " << w << ": " << e.what();
            }
            Db::close(name);
        });
    }
    // All threads must finish before the counters and the tables are read.
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(failures.load(), 0);

    // Every kept quantity is compared with its ledger sum within 1e-9. The message shows only the
    // first difference, and value(0) yields a default row when the list is empty.
    const auto diffs = StokMikFarklari(db, 1e-9);
    EXPECT_TRUE(diffs.isEmpty()) << diffs.size() << " differences, e.g. part " << diffs.value(0).STOK_NO << " in "
                                 << diffs.value(0).DEPO_KOD.toStdString() << ": " << diffs.value(0).MIKTAR
                                 << " vs " << diffs.value(0).HAREKET;
    // This guards against a run that passes only because every document ended up deleted.
    Query q(db, QStringLiteral("SELECT COUNT(*) FROM DEPOHRK"));
    q.exec();
    q.next();
    EXPECT_GT(q.value(0).toInt(), 0);
    RecordProperty("busy_retries", retries.load());
}

// A purchase's cost is written while another workstation's open save names
// the same card (its line refers to the part, which holds the card's key):
// the cost waits for no one, so two such saves cannot deadlock on each
// other. The bound below only ends a wait that should not be there.
TEST_F(StockLedgerConcurrencyTest, ACostWriteDoesNotWaitForASaveThatNamesTheCard)
{
    // SQLite allows only one write transaction at a time, so the waiting this test looks at cannot
    // be tested there.
    if (db.backend() != Backend::PostgreSQL)
        GTEST_SKIP() << "one write transaction holds the whole SQLite file";
    db.exec(QStringLiteral("INSERT INTO STOK (STOK_NO, STOK_KOD_NO, STOK_ADI_TR, PAY, KDV) VALUES (7, 'C-7', 'P', 'P', 18)"));
    Db adlandiran = database->open(QStringLiteral("naming_save"));
    {
        Transaction acik(adlandiran);
        // The key-share lock is held until the transaction acik ends, which covers the whole cost
        // write below.
        Query ad(adlandiran, QStringLiteral("SELECT 1 FROM STOK WHERE STOK_NO = 7 FOR KEY SHARE"));
        ad.exec();
        ASSERT_TRUE(ad.next());
        // The writer connection is opened while the other connection's transaction is still open.
        Db yazan = database->open(QStringLiteral("cost_writer"));
        {
            Transaction tx(yazan);
            // SET LOCAL lasts only for this transaction. A cost write that blocked would fail
            // after 10 seconds instead of hanging the test.
            yazan.exec(QStringLiteral("SET LOCAL lock_timeout = '10s'"));
            // The purchase line is for part 7. The read at the end of the test expects this write
            // to set its cost to 10.0.
            EXPECT_NO_THROW(AlisMaliyetiIsle(yazan, {}, {AlisMaliyetSatiri{7, 2, 20, 10.0, {}}}));
            // The cost write commits before the naming save is rolled back, so the write never
            // depended on that lock being released.
            tx.commit();
        }
        Db::close(QStringLiteral("cost_writer"));
        acik.rollback();
    }
    Db::close(QStringLiteral("naming_save"));
    // The result is read through the main connection after both test connections are closed.
    Query q(db, QStringLiteral("SELECT MALIYET_FYT_TL FROM STOK WHERE STOK_NO = 7"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 10.0);
}

} // namespace
