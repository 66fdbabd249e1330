/*
 * Exercises the debt-closing functions directly on the ledger tables. The simple closing sets each
 * row's closed debit and credit amounts; the due-date closing also records debit–credit pairs in
 * CHFIFO and a closing date per row. Further tests cover the movement query, the account filters,
 * the figures read for one account, the print statement and the assignment of terms to invoices
 * without a due date. Each test writes CARIHRK rows for accounts C1 to C3, runs one function and
 * reads columns back by document number. Both closing runs take a progress callback called with a
 * running account number, which the tests use to start a second workstation or to throw part-way.
 */
#include "accounts/AccountsSchema.h"
#include "accounts/closing/BorcKapama.h"
#include "sql/SqlHelpers.h"
#include "testsupport/TestSupport.h"
#include "util/Utf8.h"

#include <QMap>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <thread>

#include <QThread>

using namespace tornaly;
using namespace tornaly::accounts;

namespace {

using tornaly::text::S;
// Midnight of a day in 2026.
QDateTime gun(int ay, int g) { return QDateTime(QDate(2026, ay, g), QTime(0, 0)); }

class BorcKapamaTest : public test::DbTest {
public:
    void registerSchema() override { accounts::RegisterSchema(); }
    void SetUp() override
    {
        test::DbTest::SetUp();
        // Names equal the codes; CARI_GRP_KOD is left unset, so only a later UPDATE puts an
        // account in a group.
        for (const char* c : {"C1", "C2", "C3"})
            db.exec(S("INSERT INTO CARI (CARI_KOD, FIRMA_ADI) VALUES (:K, :K)"), {{S("K"), S(c)}});
    }

    // One ledger row; the document number is its CARI_NO.
    void satir(const char* cari, double no, QDateTime tarih, QDateTime vade, double borc, double alacak,
               const char* tur = "D")
    {
        // An invalid date is bound as a typed null, so the row has no due date; SIRANO is always
        // 1.
        db.exec(S("INSERT INTO CARIHRK (CARI_NO, SIRANO, CARI_KOD, TARIH, VADE_TRH, CRHRK_TUR, BORC, ALACAK)"
                  " VALUES (:N, 1, :K, :T, :V, :R, :B, :A)"),
                {{S("N"), no}, {S("K"), S(cari)}, {S("T"), tarih},
                 {S("V"), vade.isValid() ? QVariant(vade) : QVariant(QMetaType(QMetaType::QDateTime))},
                 {S("R"), S(tur)}, {S("B"), borc}, {S("A"), alacak}});
    }
    // The Part's example: debits 100 due 1 March, 50 due 1 April, a credit 120 due 10 March.
    void ornek(const char* cari = "C1", double taban = 0)
    {
        // Debits of 150 against a credit of 120: any closing leaves 30 open on the second debit.
        // taban shifts the document numbers so a second account can hold the same rows, as 11 to
        // 13 for C2.
        satir(cari, taban + 1, gun(2, 1), gun(3, 1), 100, 0);
        satir(cari, taban + 2, gun(2, 2), gun(4, 1), 50, 0);
        satir(cari, taban + 3, gun(2, 3), gun(3, 10), 0, 120);
    }
    // Reads one column of the row with that document number; a null QVariant when there is none,
    // which reads as 0 through tutar and as an invalid date through tarih.
    QVariant alan(double no, const char* kolon) const
    {
        Query q(db, S("SELECT ") + S(kolon) + S(" FROM CARIHRK WHERE CARI_NO=:N"));
        q.bind(S("N"), no).exec();
        return q.next() ? q.value(0) : QVariant();
    }
    double tutar(double no, const char* kolon) const { return alan(no, kolon).toDouble(); }
    QDate tarih(double no) const { return Query::toDate(alan(no, "KAPATAN_VADE")); }
    // Lists the account's pairs as "debit/credit debitAmount creditAmount", sorted; a 0 number
    // marks an amount left unpaired, as 2/0 for debit 2's open 30 or 0/1 for a credit with no
    // debit.
    QStringList fifo(const char* cari) const
    {
        Query q(db, S("SELECT CARI_NO, KCARI_NO, BORC, ALACAK FROM CHFIFO WHERE CARI_KOD=:K"
                      " ORDER BY CARI_NO, KCARI_NO"));
        q.bind(S("K"), S(cari)).exec();
        QStringList l;
        while (q.next())
            l << QStringLiteral("%1/%2 %3 %4").arg(q.num(S("CARI_NO"))).arg(q.num(S("KCARI_NO")))
                     .arg(q.num(S("BORC"))).arg(q.num(S("ALACAK")));
        return l;
    }
    // A filter whose first and last code name the same account.
    static BorcKapamaFiltresi tek(const char* cari)
    {
        BorcKapamaFiltresi f;
        f.ilkKod = f.sonKod = S(cari);
        return f;
    }
};

TEST_F(BorcKapamaTest, SimpleClosingClosesTheSmallerSideAndTheLargerOldestFirst)
{
    struct Case {
        const char* ad;
        std::function<void(BorcKapamaTest&)> defter;
        bool vadeSirasi;
        QList<QPair<double, QPair<double, double>>> beklenen; // row: KAPANANB, KAPANANA
    };
    // Debits win in the first two cases, the totals are equal in the third and the credits win in
    // the fourth.
    const QList<Case> cases{
        {"the Part's example by due date", [](BorcKapamaTest& t) { t.ornek(); }, true,
         {{1, {100, 0}}, {2, {20, 0}}, {3, {0, 120}}}},
        {"by transaction date the older debit closes first",
         [](BorcKapamaTest& t) {
             // Row 2 has the earlier transaction date but the later due date, so with vadeSirasi
             // false it closes first and whole (50), and row 1 takes the other 70.
             t.satir("C1", 1, gun(2, 5), gun(3, 1), 100, 0);
             t.satir("C1", 2, gun(2, 1), gun(4, 1), 50, 0);
             t.satir("C1", 3, gun(2, 6), gun(3, 10), 0, 120);
         },
         false, {{1, {70, 0}}, {2, {50, 0}}, {3, {0, 120}}}},
        {"equal totals close everything",
         [](BorcKapamaTest& t) {
             t.satir("C1", 1, gun(2, 1), gun(3, 1), 80, 0);
             t.satir("C1", 2, gun(2, 2), gun(3, 2), 0, 30);
             t.satir("C1", 3, gun(2, 3), gun(3, 3), 0, 50);
         },
         true, {{1, {80, 0}}, {2, {0, 30}}, {3, {0, 50}}}},
        {"credits over debits close the credits oldest first",
         [](BorcKapamaTest& t) {
             // Debits of 40 against credits of 80: the debit closes whole and the credits close
             // oldest first, 30 and then 10 of the 50.
             t.satir("C1", 1, gun(2, 1), gun(3, 1), 40, 0);
             t.satir("C1", 2, gun(2, 2), gun(3, 2), 0, 30);
             t.satir("C1", 3, gun(2, 3), gun(3, 3), 0, 50);
         },
         true, {{1, {40, 0}}, {2, {0, 30}}, {3, {0, 10}}}},
    };
    for (const Case& c : cases) {
        // Clearing the ledger between cases keeps one case's closed amounts from carrying into the
        // next.
        db.exec(S("DELETE FROM CARIHRK"));
        c.defter(*this);
        BorcKapamaFiltresi f = tek("C1");
        f.vadeSirasi = c.vadeSirasi;
        // The result is checked as 1, matching the one account the filter names.
        EXPECT_EQ(BorcKapamaCalistir(db, f), 1) << c.ad;
        for (const auto& b : c.beklenen) {
            EXPECT_NEAR(tutar(b.first, "KAPANANB"), b.second.first, 1e-9) << c.ad << " row " << b.first;
            EXPECT_NEAR(tutar(b.first, "KAPANANA"), b.second.second, 1e-9) << c.ad << " row " << b.first;
        }
    }
}

TEST_F(BorcKapamaTest, ADateLimitsEveryStatementOfTheSimpleClosing)
{
    // Up to the limit day the debit of 100 meets credits of 60 and 10, so 70 closes on the debit
    // and both credits close whole.
    satir("C1", 1, gun(2, 1), gun(2, 1), 100, 0);
    satir("C1", 2, gun(2, 10), gun(2, 10), 0, 60);
    // After the date: neither closed nor counted, although the credits cover it.
    satir("C1", 3, QDateTime(QDate(2026, 2, 20), QTime(14, 0)), gun(3, 1), 30, 0);
    satir("C1", 4, gun(2, 21), QDateTime(), 0, 500);
    // The last second of the limit day still counts.
    satir("C1", 5, QDateTime(QDate(2026, 2, 15), QTime(23, 59, 59)), QDateTime(), 0, 10);
    BorcKapamaFiltresi f = tek("C1");
    // The limit is a whole day: 23:59:59 on the 15th counts, 14:00 on the 20th does not.
    f.tarih = QDate(2026, 2, 15);
    BorcKapamaCalistir(db, f);
    EXPECT_DOUBLE_EQ(tutar(1, "KAPANANB"), 70);
    EXPECT_DOUBLE_EQ(tutar(2, "KAPANANA"), 60);
    EXPECT_DOUBLE_EQ(tutar(5, "KAPANANA"), 10);
    EXPECT_DOUBLE_EQ(tutar(3, "KAPANANB"), 0);
    EXPECT_DOUBLE_EQ(tutar(4, "KAPANANA"), 0);
    // Missing due dates are filled on every row of the account, after the date too.
    EXPECT_EQ(Query::toDate(alan(5, "VADE_TRH")), QDate(2026, 2, 15));
    EXPECT_EQ(Query::toDate(alan(4, "VADE_TRH")), QDate(2026, 2, 21));
}

// A row without a due date comes first in due-date order, on every engine: the
// due-date run pairs it first and the movement list shows it first.
TEST_F(BorcKapamaTest, RowsWithoutADueDateComeFirstInDueDateOrder)
{
    // Row 2 has no due date, so it sorts before row 1, due 1 March; the credit of 100 is due 10
    // March.
    satir("C1", 1, gun(2, 1), gun(3, 1), 100, 0);
    satir("C1", 2, gun(2, 2), QDateTime(), 100, 0);
    satir("C1", 3, gun(2, 3), gun(3, 10), 0, 100);
    BorcKapamaFiltresi f = tek("C1");
    f.vadeSirasi = true;
    // The SQL uses named parameters whose values come from this map, here the account code, bound
    // all at once below.
    QVariantMap b{{S("CARI_KOD"), S("C1")}};
    Query q(db, BorcKapamaHareketSql(f, HareketSuzgeci::Tumu, b));
    q.bindAll(b).exec();
    QList<double> sira;
    while (q.next())
        sira << q.num(S("CARI_NO"));
    EXPECT_EQ(sira, (QList<double>{2, 1, 3}));
    // The due-date run meets row 2 first, so the credit closes it whole and row 1 stays open.
    VadeliKapat(db, f);
    EXPECT_DOUBLE_EQ(tutar(2, "KAPANANB"), 100);
    EXPECT_DOUBLE_EQ(tutar(1, "KAPANANB"), 0);
}

TEST_F(BorcKapamaTest, DueDateClosingPairsByDueDateAndDatesEachRow)
{
    ornek();
    EXPECT_EQ(VadeliKapat(db, tek("C1")), 1);
    // Debit 1 closes whole against credit 3; debit 2's 50 splits into 20 paired with the rest of
    // the credit and 30 left unpaired.
    EXPECT_EQ(fifo("C1"), (QStringList{S("1/3 100 100"), S("2/0 30 0"), S("2/3 20 20")}));
    EXPECT_DOUBLE_EQ(tutar(1, "KAPANANB"), 100);
    // A debit's closing date is the due date of the credit that closed it, 10 March for both
    // debits.
    EXPECT_EQ(tarih(1), QDate(2026, 3, 10));
    EXPECT_DOUBLE_EQ(tutar(2, "KAPANANB"), 20);
    EXPECT_EQ(tarih(2), QDate(2026, 3, 10));
    EXPECT_DOUBLE_EQ(tutar(3, "KAPANANA"), 120);
    // 1 March weighted 100 and 1 April weighted 20: 5 days after 1 March (31 × 20 / 120 = 5.17).
    EXPECT_EQ(tarih(3), QDate(2026, 3, 6));
}

TEST_F(BorcKapamaTest, DueDateClosingOfOnlyCreditsLeavesRemaindersAndClosesNothing)
{
    satir("C1", 1, gun(2, 1), gun(3, 1), 0, 40);
    satir("C1", 2, gun(2, 2), gun(3, 2), 0, 60);
    // With no debits each credit is kept as an unpaired remainder and nothing counts as closed.
    VadeliKapat(db, tek("C1"));
    EXPECT_EQ(fifo("C1"), (QStringList{S("0/1 0 40"), S("0/2 0 60")}));
    EXPECT_DOUBLE_EQ(tutar(1, "KAPANANA"), 0);
    EXPECT_DOUBLE_EQ(tutar(2, "KAPANANA"), 0);
    EXPECT_FALSE(tarih(1).isValid());
}

TEST_F(BorcKapamaTest, ARunReplacesOnlyTheListedAccountsPairs)
{
    ornek("C1", 0);
    ornek("C2", 10);
    BorcKapamaFiltresi hepsi;
    VadeliKapat(db, hepsi);
    const QStringList c2 = fifo("C2");
    ASSERT_EQ(c2.size(), 3);
    // Running C1 alone replaces its pairs, three rather than six, and leaves C2's as the first run
    // wrote them.
    VadeliKapat(db, tek("C1"));
    EXPECT_EQ(fifo("C2"), c2);
    EXPECT_EQ(fifo("C1").size(), 3);
    // The group filter also limits the run.
    db.exec(S("UPDATE CARI SET CARI_GRP_KOD='T' WHERE CARI_KOD='C2'"));
    BorcKapamaFiltresi grup;
    grup.grup = S("T");
    // Only C2 is in group T, so only it is listed.
    EXPECT_EQ(BorcKapamaCarileri(db, grup), QStringList{S("C2")});
}

// Two workstations closing the same account at once: the second, started
// while the first's closing is open, waits for it and then closes on its
// result, so the account's pairs and closed amounts are those of one closing
// (the second cleared the pairs before the first committed and then wrote
// its own beside the first's: the same open amount closed twice).
TEST_F(BorcKapamaTest, TwoSeatsClosingTheSameAccountCloseItOnce)
{
    ornek();
    // The pairs one due-date closing of the example writes; both seats together must leave exactly
    // these.
    const QStringList birKez{S("1/3 100 100"), S("2/0 30 0"), S("2/3 20 20")};
    ConnectionProfile p = database->profile();
    p.lockTimeoutMs = 30000; // the second seat waits for the first, however slow the machine
    // The engines hold the second seat back differently, so the callback below waits differently
    // on each.
    const bool pg = db.backend() == Backend::PostgreSQL;
    struct Kapama {
        const char* ad;
        std::function<void(const Db&, const BorcKapamaIlerleme&)> calistir;
    };
    const Kapama kapamalar[] = {
        {"Vadeli Kapat", [](const Db& d, const BorcKapamaIlerleme& i) { VadeliKapat(d, tek("C1"), i); }},
        {"Borç Kapama Çalıştır", [](const Db& d, const BorcKapamaIlerleme& i) { BorcKapamaCalistir(d, tek("C1"), i); }},
    };
    for (const Kapama& k : kapamalar) {
        SCOPED_TRACE(k.ad);
        // Each run starts from an unclosed ledger: no pairs and no closed amounts.
        db.exec(S("DELETE FROM CHFIFO"));
        db.exec(S("UPDATE CARIHRK SET KAPANANB=0, KAPANANA=0"));
        QString ikinciHata;
        std::thread ikinci;
        // Progress callback of the first run: on its first account, and only once, it starts the
        // second seat on its own connection with no progress callback.
        const auto ilkinOrtasinda = [&](int n, int) {
            if (n != 1 || ikinci.joinable())
                return;
            ikinci = std::thread([&] {
                try {
                    // Errors of the second seat are kept as text and checked after the join, since
                    // an exception leaving a std::thread would end the process.
                    const Db d = Db::open(p, S("ikinci-istasyon"));
                    k.calistir(d, {});
                } catch (const std::exception& e) {
                    ikinciHata = QString::fromUtf8(e.what());
                }
            });
            if (!pg)
                return; // SQLite: the second's write transaction starts only after the first's
            // PostgreSQL: the first goes on once the second waits for a held row.
            const Db izleyici = Db::open(p, S("izleyici"));
            // Polls for a backend waiting on a lock, every 10 ms for at most 3000 turns, about 30
            // s, before letting the first seat go on.
            for (int i = 0; i < 3000; ++i) {
                if (SqlLookup(izleyici, S("SELECT COUNT(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock' "
                                      "AND datname = current_database()")).toInt() > 0)
                    return;
                QThread::msleep(10);
            }
            ADD_FAILURE() << "the second seat never waited";
        };
        k.calistir(db, ilkinOrtasinda);
        ASSERT_TRUE(ikinci.joinable());
        ikinci.join();
        EXPECT_EQ(ikinciHata, QString());
        // The pair list is checked only for the due-date run.
        if (QString::fromLatin1(k.ad) == QLatin1String("Vadeli Kapat")) {
            EXPECT_EQ(fifo("C1"), birKez);
        }
        // A second closing on top of the first would close more than 120 on a side; these sums
        // show the account was closed once.
        EXPECT_DOUBLE_EQ(tutar(1, "KAPANANB") + tutar(2, "KAPANANB"), 120);
        EXPECT_DOUBLE_EQ(tutar(3, "KAPANANA"), 120);
    }
}

TEST_F(BorcKapamaTest, AFailureInTheMiddleOfARunLeavesTheLastResult)
{
    // Both accounts are closed first, and that state is kept as the expected result.
    ornek("C1", 0);
    ornek("C2", 10);
    BorcKapamaFiltresi hepsi;
    VadeliKapat(db, hepsi);
    const QStringList c1 = fifo("C1"), c2 = fifo("C2");
    const double onceki = tutar(12, "KAPANANB");
    // Throws when a run reaches its second account, after the first account has already been
    // processed.
    const auto ikincideDur = [](int n, int) {
        if (n == 2)
            throw std::runtime_error("injected");
    };
    EXPECT_THROW(VadeliKapat(db, hepsi, ikincideDur), std::runtime_error);
    EXPECT_THROW(BorcKapamaCalistir(db, hepsi, ikincideDur), std::runtime_error);
    // After both failed runs, pairs, closed amounts and closing dates equal those of the complete
    // run, C2's row 12 included.
    EXPECT_EQ(fifo("C1"), c1);
    EXPECT_EQ(fifo("C2"), c2);
    EXPECT_DOUBLE_EQ(tutar(2, "KAPANANB"), 20);
    EXPECT_DOUBLE_EQ(tutar(12, "KAPANANB"), onceki);
    EXPECT_EQ(tarih(1), QDate(2026, 3, 10));
}

TEST_F(BorcKapamaTest, TheFiguresGiveMeanDueDatesAndTheCollectionDate)
{
    ornek();
    VadeliKapat(db, tek("C1"));
    // Figures for C1 after the due-date closing, as seen on 20 March.
    const BorcKapamaToplami t = BorcKapamaToplamiOku(db, S("C1"), tek("C1"), QDate(2026, 3, 20));
    EXPECT_DOUBLE_EQ(t.BORCTUT, 150);
    EXPECT_DOUBLE_EQ(t.ALATUT, 120);
    // Open debt is 150 − 120 = 30, a debit balance, lying on row 2, due 1 April.
    EXPECT_DOUBLE_EQ(t.ABORCTUT, 30);
    EXPECT_DOUBLE_EQ(t.BAKIYE, 30);
    EXPECT_EQ(t.BAKIYETIP, S("B"));
    EXPECT_EQ(t.ABORCVTRH, QDate(2026, 4, 1));
    EXPECT_EQ(t.BAKIYEVTRH, QDate(2026, 4, 1));
    // From 20 March to the open debt's due date of 1 April is 12 days, given as −12 since it is
    // not yet due.
    EXPECT_EQ(t.GUN, -12);
    EXPECT_EQ(t.KALAVTRH, QDate(2026, 3, 10));
    // (150 × mean due of all debits − 120 × 10 March) / 30, on day numbers.
    const double borcGun = (100 * BorcKapamaGunNo(gun(3, 1)) + 50 * BorcKapamaGunNo(gun(4, 1))) / 150;
    const double n = std::nearbyint((150 * borcGun - 120 * BorcKapamaGunNo(gun(3, 10))) / 30);
    EXPECT_EQ(t.KAPATANVADE2, QDate(2000, 1, 1).addDays(qint64(n)));
    // 17 March is before 20 March, so the collection date is 20 March.
    EXPECT_EQ(t.KAPATANVADE, std::max(t.KAPATANVADE2, QDate(2026, 3, 20)));
    EXPECT_EQ(t.KAPATANVADEBORC, QDate(2026, 3, 10));
    // No rows: nothing but a collection date of today.
    const BorcKapamaToplami bos = BorcKapamaToplamiOku(db, S("C3"), tek("C3"), QDate(2026, 3, 20));
    EXPECT_EQ(bos.BAKIYETIP, S("-"));
    EXPECT_FALSE(bos.BORCGUN.has_value());
    EXPECT_EQ(bos.KAPATANVADE, QDate(2026, 3, 20));
}

TEST_F(BorcKapamaTest, ThePrintOptionsChooseAccountsAndMovements)
{
    ornek("C1", 0);                                    // debit balance 30
    satir("C2", 11, gun(2, 1), gun(3, 1), 10, 0);      // credit balance 40
    satir("C2", 12, gun(2, 2), gun(3, 2), 0, 50);
    // One due-date closing of every account, so the open remainders are known to the statement.
    VadeliKapat(db, BorcKapamaFiltresi{});
    struct Case {
        const char* ad;
        std::function<void(BorcKapamaYazdirma&)> secim;
        QStringList beklenen; // account:row count (0 = printed without movements)
    };
    // Each case changes one option from its default and lists, per account, the movement rows
    // printed; C2 is passed as the selected account and 20 March as the day.
    const QList<Case> cases{
        {"everything", [](BorcKapamaYazdirma&) {}, {S("C1:3"), S("C2:2")}},
        {"the selected account", [](BorcKapamaYazdirma& y) { y.bakiye = BorcKapamaYazdirma::SecileniYaz; },
         {S("C2:2")}},
        {"debit balances", [](BorcKapamaYazdirma& y) { y.bakiye = BorcKapamaYazdirma::BorcBakiyeli; }, {S("C1:3")}},
        {"credit balances", [](BorcKapamaYazdirma& y) { y.bakiye = BorcKapamaYazdirma::AlacakBakiyeli; }, {S("C2:2")}},
        {"a minimum balance", [](BorcKapamaYazdirma& y) { y.minBakiye = 35; }, {S("C2:2")}},
        {"no movements", [](BorcKapamaYazdirma& y) { y.hareket = BorcKapamaYazdirma::Hicbiri; },
         {S("C1:0"), S("C2:0")}},
        {"open ones", [](BorcKapamaYazdirma& y) { y.hareket = BorcKapamaYazdirma::Aciklar; },
         {S("C1:1"), S("C2:1")}},
        // On 20 March the open 30 of C1 (due 1 April) is 12 days ahead; C2's open credit is 18 days overdue.
        {"days overdue between -15 and 0",
         [](BorcKapamaYazdirma& y) {
             y.ileriVade = true;
             y.gun1 = -15;
             y.gun2 = 0;
         },
         {S("C1:1"), S("C2:0")}},
    };
    for (const Case& c : cases) {
        BorcKapamaYazdirma y;
        c.secim(y);
        const BorcKapamaEkstresi e = BorcKapamaEkstresiOku(db, BorcKapamaFiltresi{}, y, S("C2"), QDate(2026, 3, 20));
        // Columns are found by name in the statement's field list; rows with BOS set add 0, so an
        // account printed without movements shows as 0. QMap keeps the codes sorted, C1 before C2.
        const int kod = int(e.alanlar.indexOf(S("CARI_KOD"))), bos = int(e.alanlar.indexOf(S("BOS")));
        QMap<QString, int> say;
        for (const auto& r : e.satirlar)
            say[r[kod].toString()] += r[bos].toBool() ? 0 : 1;
        QStringList l;
        for (auto it = say.cbegin(); it != say.cend(); ++it)
            l << it.key() + QLatin1Char(':') + QString::number(it.value());
        EXPECT_EQ(l, c.beklenen) << c.ad;
    }
}

TEST_F(BorcKapamaTest, InvoicesWithoutADueDateTakeTheAccountsTerm)
{
    // S and A rows with no due date, or with one equal to the transaction date, are the ones that
    // take a term.
    satir("C1", 1, gun(2, 1), QDateTime(), 100, 0, "S");
    satir("C1", 2, gun(2, 1), gun(2, 1), 100, 0, "A");
    satir("C1", 3, gun(2, 1), gun(2, 5), 100, 0, "S");   // has its own due date
    satir("C1", 4, gun(2, 1), QDateTime(), 100, 0, "N"); // not an invoice
    satir("C2", 5, gun(2, 1), QDateTime(), 100, 0, "S");
    BorcKapamaFiltresi hepsi;
    // C1 and C2 both lack a term and both have such rows.
    EXPECT_EQ(VadesizCariler(db, hepsi).size(), 2);
    QList<VadesizCari> l = VadesizCariler(db, hepsi);
    l[0].VADEGUN = 30;
    // l[0] is C1, as the dates below show; once its term of 30 is written, one account is left
    // without a term.
    VadeGunleriYaz(db, {l[0]});
    EXPECT_EQ(VadesizCariler(db, hepsi).size(), 1);
    // Only C1 is run: 1 February + 30 days = 3 March for rows 1 and 2. Row 3 keeps its own date,
    // the N row is not an invoice, and C2 is outside the filter with no term.
    VadesizFaturalaraVadeAta(db, tek("C1"));
    EXPECT_EQ(Query::toDate(alan(1, "VADE_TRH")), QDate(2026, 3, 3));
    EXPECT_EQ(Query::toDate(alan(2, "VADE_TRH")), QDate(2026, 3, 3));
    EXPECT_EQ(Query::toDate(alan(3, "VADE_TRH")), QDate(2026, 2, 5));
    EXPECT_TRUE(alan(4, "VADE_TRH").isNull());
    EXPECT_TRUE(alan(5, "VADE_TRH").isNull());
}

} // namespace
