/*
 * Checks that balances read by CariBakiyeOku equal the sums of the CARIHRK rows after many kinds
 * of change. These are postings, replacements, manual updates, renames and removals, an upgrade
 * that drops the monthly totals, a rolled-back transaction, and eight threads writing at once.
 * Each test posts through CariHrkYaz and removes through CariHrkSil on the fixture's ctx and db,
 * then compares amounts rounded to cents.
 */
#include "accounts/AccountsSchema.h"
#include "accounts/ledger/CariHrk.h"
#include "accounts/statements/CariEkstre.h"
#include "db/Schema.h"
#include "money/Money.h"

#include <functional>
#include "testsupport/TestSupport.h"

#include <algorithm>
#include <atomic>
#include <random>
#include <thread>

using namespace tornaly;
using namespace tornaly::accounts;

namespace {

// Compares after rounding to two decimals, so floating-point noise below a cent does not fail a
// check.
bool SameCents(double a, double b)
{
    return RoundTo2(a) == RoundTo2(b);
}

class CariBakiyeTest : public test::DbTest {
protected:
    void registerSchema() override { accounts::RegisterSchema(); }

    // Builds a local-currency row with base T and currency TL. A zero debit or credit is left
    // unassigned rather than set to 0.
    static CariHrkYazDegerleri hareket(const QString& kod, QChar tur, double ref, const QDate& tarih, double borc,
                                        double alacak)
    {
        CariHrkYazDegerleri d;
        d.CARI_KOD = kod;
        d.CRHRK_TUR = tur;
        d.REF_NO = ref;
        d.TARIH = tarih;
        if (borc != 0)
            d.BORC = borc;
        if (alacak != 0)
            d.ALACAK = alacak;
        d.PARA_BAZ = QStringLiteral("T");
        d.DOVIZ_KODU = QStringLiteral("TL");
        return d;
    }
};

// Every way a ledger row changes moves the balances with it: a posting,
// its repetition (the old row replaced), a new date in another month, a code
// rename, a change of amount by hand and the removal of a document.
TEST_F(CariBakiyeTest, BalancesFollowEveryChangeOfTheLedger)
{
    // Each step changes the ledger and states the balances expected for accounts 120 and 320
    // afterwards.
    struct Adim {
        const char* ne;
        std::function<void()> yap;
        double bakiye120, bakiye320;
    };
    const QDate mart(2026, 3, 10), nisan(2026, 4, 2);
    // Traced: 1000.10 - 250.05 = 750.05. Reposting S 1 as 1200.20 replaces it, giving 950.15, and
    // moving it to April keeps that. Account 320 gets a credit of 99.99. Setting the T credit to
    // 300 gives 900.20. Renaming the T row to 320 leaves 120 at 1200.20 and 320 at -99.99 - 300 =
    // -399.99. Removing S 1 leaves 120 at 0.
    const QList<Adim> adimlar = {
        {"posting", [&] { CariHrkYaz(ctx, db, hareket(QStringLiteral("120"), u'S', 1, mart, 1000.10, 0)); }, 1000.10, 0},
        {"second posting",
         [&] { CariHrkYaz(ctx, db, hareket(QStringLiteral("120"), u'T', 2, mart, 0, 250.05)); }, 750.05, 0},
        {"repeated posting replaces",
         [&] { CariHrkYaz(ctx, db, hareket(QStringLiteral("120"), u'S', 1, mart, 1200.20, 0)); }, 950.15, 0},
        {"another month",
         [&] { CariHrkYaz(ctx, db, hareket(QStringLiteral("120"), u'S', 1, nisan, 1200.20, 0)); }, 950.15, 0},
        {"other account",
         [&] { CariHrkYaz(ctx, db, hareket(QStringLiteral("320"), u'A', 3, nisan, 0, 99.99)); }, 950.15, -99.99},
        {"amount changed by hand",
         [&] { db.exec(QStringLiteral("UPDATE CARIHRK SET ALACAK = 300 WHERE CRHRK_TUR = 'T'")); }, 900.20, -99.99},
        {"code renamed",
         [&] { db.exec(QStringLiteral("UPDATE CARIHRK SET CARI_KOD = '320' WHERE CRHRK_TUR = 'T'")); }, 1200.20,
         -399.99},
        {"document removed", [&] { CariHrkSil(db, u'S', 1); }, 0, -399.99},
    };
    for (const Adim& a : adimlar) {
        // Names the step in any failure reported below.
        SCOPED_TRACE(a.ne);
        a.yap();
        EXPECT_TRUE(SameCents(CariBakiyeOku(db, QStringLiteral("120")).bakiye(), a.bakiye120));
        EXPECT_TRUE(SameCents(CariBakiyeOku(db, QStringLiteral("320")).bakiye(), a.bakiye320));
    }
}

// An account's balance and its list's totals are summed from its movements at
// each read.
TEST_F(CariBakiyeTest, BalancesAreTheSumsOfTheMovements)
{
    CariHrkYaz(ctx, db, hareket(QStringLiteral("120"), u'S', 1, QDate(2026, 3, 10), 1000.10, 0));
    CariHrkYaz(ctx, db, hareket(QStringLiteral("120"), u'T', 2, QDate(2026, 4, 2), 0, 250.05));

    EXPECT_TRUE(SameCents(CariBakiyeOku(db, QStringLiteral("120")).bakiye(), 750.05));
    const CariHrkListeOzeti o = CariHrkListeOzetiOku(db, QStringLiteral("120"), {});
    EXPECT_EQ(o.adet, 2);
    EXPECT_TRUE(SameCents(o.toplam.borc, 1000.10));
    EXPECT_TRUE(SameCents(o.toplam.alacak, 250.05));
    // The carry-over to 1 April holds only the March debit, 1000.10.
    EXPECT_TRUE(SameCents(CariDevirOku(db, QStringLiteral("120"), QDate(2026, 4, 1)).borc, 1000.10));
}

// A database that still keeps monthly account totals, whose ledger already
// holds rows (empty amounts, rows without a month, foreign currency), loses
// the totals, their triggers and index when it is brought up to date; the
// balances are the ledger's, and postings after it go on.
TEST_F(CariBakiyeTest, UpgradeDropsTheMonthlyTotals)
{
    test::TestDatabase old(DatabaseKind::Company, false);
    Db odb = old.db();
    for (const QString& module : SchemaRegistry::modules(DatabaseKind::Company)) {
        QList<SchemaStep> steps = schemaSteps(module, odb.backend());
        // The accounts module stops just before the step that removes the monthly totals, so the
        // old schema with CARIAYLIK in place is built.
        if (module == QLatin1String("accounts")) {
            const auto kaldir = std::find_if(steps.begin(), steps.end(), [](const SchemaStep& s) {
                return s.name == QLatin1String("cari_aylik_kaldir");
            });
            ASSERT_NE(kaldir, steps.end());
            steps.erase(kaldir, steps.end());
        }
        ApplySchemaSteps(odb, module, steps);
    }
    ASSERT_TRUE(odb.dialect().tableExists(odb, QStringLiteral("CARIAYLIK")));
    // Old ledger rows with null amounts, rows without a year or month, and dollar amounts. The
    // same NO fills both CARI_NO and REF_NO.
    struct Satir {
        const char* kod;
        QVariant yil, ay, borc, alacak, borcUsd, alacakUsd;
    } const satirlar[] = {
        {"120.01", 2026, 3, 0.10, {}, {}, {}},      {"120.01", 2026, 3, {}, 0.30, {}, {}},
        {"120.01", 2026, 4, 1000.01, 999.99, 31.25, 0.01}, {"120.01", {}, {}, 5.55, {}, {}, {}},
        {"320.01", 2026, 3, {}, 250.05, {}, 7.77},  {"320.01", 2026, {}, {}, {}, {}, {}},
    };
    int no = 0;
    for (const Satir& r : satirlar)
        odb.exec(QStringLiteral("INSERT INTO CARIHRK (CARI_NO, SIRANO, CARI_KOD, CRHRK_TUR, REF_NO, YIL, AY, BORC, ALACAK, "
                                "BORC_USD, ALACAK_USD) VALUES (:NO, 1, :K, 'S', :NO, :Y, :A, :B, :AL, :BU, :AU)"),
                 {{QStringLiteral("NO"), ++no}, {QStringLiteral("K"), QString::fromLatin1(r.kod)},
                  {QStringLiteral("Y"), r.yil}, {QStringLiteral("A"), r.ay}, {QStringLiteral("B"), r.borc},
                  {QStringLiteral("AL"), r.alacak}, {QStringLiteral("BU"), r.borcUsd},
                  {QStringLiteral("AU"), r.alacakUsd}});

    // Brings the old database up to date, which must remove the totals table.
    ApplyMigrations(odb, DatabaseKind::Company);

    EXPECT_FALSE(odb.dialect().tableExists(odb, QStringLiteral("CARIAYLIK")));
    // No trigger, view or function of the totals is left behind.
    Query kalan(odb, odb.backend() == Backend::SQLite
                         ? QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE UPPER(name) LIKE 'CARIAYLIK%' "
                                          "OR UPPER(name) LIKE 'IX_CARIAYLIK%'")
                         : QStringLiteral("SELECT (SELECT COUNT(*) FROM pg_trigger WHERE UPPER(tgname) LIKE 'CARIAYLIK%') + "
                                          "(SELECT COUNT(*) FROM pg_proc WHERE UPPER(proname) LIKE 'CARIAYLIK%') + "
                                          "(SELECT COUNT(*) FROM pg_class WHERE UPPER(relname) LIKE '%CARIAYLIK%')"));
    kalan.exec();
    ASSERT_TRUE(kalan.next());
    EXPECT_EQ(kalan.value(0).toInt(), 0);
    // 0.10 - 0.30 + 1000.01 - 999.99 + 5.55 = 5.37; rows with empty amounts or no month still
    // count.
    EXPECT_TRUE(SameCents(CariBakiyeOku(odb, QStringLiteral("120.01")).bakiye(), 0.10 - 0.30 + 1000.01 - 999.99 + 5.55));
    // Dollars: 31.25 - 0.01 = 31.24, from the only two dollar amounts of 120.01.
    EXPECT_TRUE(SameCents(CariBakiyeOku(odb, QStringLiteral("120.01")).bakiyeUsd(), 31.24));
    EXPECT_TRUE(SameCents(CariBakiyeOku(odb, QStringLiteral("320.01")).bakiye(), -250.05));
    // Postings, changes and removals after the upgrade go on.
    CariHrkYaz(ctx, odb, hareket(QStringLiteral("120.01"), u'S', 77, QDate(2026, 3, 20), 0.70, 0));
    // A manual update after the upgrade must show in the balance read just after it.
    odb.exec(QStringLiteral("UPDATE CARIHRK SET BORC = 0.80 WHERE REF_NO = 77"));
    EXPECT_TRUE(SameCents(CariBakiyeOku(odb, QStringLiteral("120.01")).bakiye(), 0.10 - 0.30 + 1000.01 - 999.99 + 5.55 + 0.80));
    CariHrkSil(odb, u'S', 77);
    EXPECT_TRUE(SameCents(CariBakiyeOku(odb, QStringLiteral("120.01")).bakiye(), 0.10 - 0.30 + 1000.01 - 999.99 + 5.55));
}

// A write that is rolled back leaves the balance as it was.
TEST_F(CariBakiyeTest, RolledBackPostingLeavesTheBalance)
{
    CariHrkYaz(ctx, db, hareket(QStringLiteral("120"), u'S', 1, QDate(2026, 3, 10), 500, 0));
    {
        // The transaction leaves its scope without commit, so the posting inside it must not
        // survive.
        Transaction tx(db);
        CariHrkYaz(ctx, db, hareket(QStringLiteral("120"), u'S', 2, QDate(2026, 3, 11), 70, 0));
    }
    EXPECT_TRUE(SameCents(CariBakiyeOku(db, QStringLiteral("120")).bakiye(), 500));
}

// Eight workstations post, re-post and remove documents of the same accounts
// in the same months at the same moment; afterwards every balance equals
// the ledger's sum.
TEST_F(CariBakiyeTest, EightWorkstationsLeaveBalancesEqualToTheLedger)
{
    // 8 workers x 10 rounds x 3 documents each.
    constexpr int kThreads = 8, kRounds = 10;
    const QStringList hesaplar = {QStringLiteral("120.01"), QStringLiteral("120.02"), QStringLiteral("320.01")};
    const char turler[] = {'S', 'B', 'T', 'O'};
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int w = 0; w < kThreads; ++w) {
        threads.emplace_back([&, w] {
            const QString name = QStringLiteral("aylik_worker_%1").arg(w);
            try {
                Db c = database->open(name);
                // Seeded per worker, so a run can be repeated.
                std::mt19937 rng(4321 + w);
                for (int r = 0; r < kRounds; ++r) {
                    for (int d = 0; d < 3; ++d) {
                        // References w*100+d+1 (1..3, 101..103, up to 701..703) keep each worker's
                        // documents apart. Accounts and months are shared, so the workers contend
                        // on the same balances.
                        const double ref = w * 100 + d + 1;
                        // The kind rotates with worker and document, so every kind in turler is
                        // written by several workers.
                        const QChar tur = QLatin1Char(turler[(w + d) % 4]);
                        // An invoice kind keeps one row per document; the others one per line.
                        const int n = tur == QLatin1Char('S') ? 1 : 1 + int(rng() % 3);
                        // About one document in five is removed instead of posted.
                        const bool remove = rng() % 5 == 0;
                        QList<CariHrkYazDegerleri> satirlar;
                        for (int s = 0; s < n; ++s) {
                            // Each line goes to a random account and month (January to March) with
                            // a debit up to 999.99. Only the second line also gets a credit, up to
                            // 49.99.
                            CariHrkYazDegerleri h = hareket(hesaplar[int(rng() % 3)], tur, ref,
                                                            QDate(2026, 1 + int(rng() % 3), 5), double(rng() % 100000) / 100.0,
                                                            s == 1 ? double(rng() % 5000) / 100.0 : 0);
                            h.SIRANO = s + 1;
                            satirlar << h;
                        }
                        // A busy error retries the whole document in a new transaction. Any other
                        // error, or a busy error after more than 50 retries, ends the worker and
                        // counts as a failure.
                        for (int attempt = 0;; ++attempt) {
                            try {
                                Transaction tx(c);
                                if (remove)
                                    CariHrkSil(c, tur, ref);
                                else
                                    for (const CariHrkYazDegerleri& h : satirlar)
                                        CariHrkYaz(ctx, c, h);
                                tx.commit();
                                break;
                            } catch (const DbError& e) {
                                // A workstation that waited too long tries the document again.
                                if (!e.isBusy() || attempt > 50)
                                    throw;
                            }
                        }
                    }
                }
            } catch (const std::exception& e) {
                ++failures;
                ADD_FAILURE() << "worker " << w << ": " << e.what();
            }
            // Each worker closes its own named connection, whether it finished or failed.
            Db::close(name);
        });
    }
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(failures.load(), 0);
    for (const QString& h : hesaplar) {
        // The expected balance is summed straight from the ledger rows of the account.
        Query q(db, QStringLiteral("SELECT SUM(BORC), SUM(ALACAK) FROM CARIHRK WHERE CARI_KOD = :K"));
        q.bind(QStringLiteral("K"), h).exec();
        q.next();
        EXPECT_TRUE(SameCents(CariBakiyeOku(db, h).bakiye(), q.value(0).toDouble() - q.value(1).toDouble())) << h.toStdString();
    }
}

} // namespace
