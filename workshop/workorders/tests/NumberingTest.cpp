/*
 * Checks work-order numbering: the letter plus six-digit series number, the four-digit daily
 * number, and how IsEmriNoAl takes and advances the PARAMSER counters. It also covers skipping a
 * series number already in ISEMRI and a save that finds its proposed number taken. Further tests
 * check that eight connections saving at once get gapless, distinct numbers, and that the
 * parameters window keeps a series moved while it was open. `setCounter` rewrites the counter row
 * directly, so each case starts from known values.
 */
#include "WorkOrderFixture.h"
#include "parameters/parametr.h"
#include "workshop/workorders/forms/IsEmri.h"

#include <QLineEdit>
#include <QMutex>
#include <QPushButton>
#include <QTest>
#include <atomic>
#include <thread>

using namespace tornaly;
using namespace tornaly::test;
using namespace tornaly::workshop;

class NumberingTest : public WorkOrderTest {
protected:
    // The UPDATE has no WHERE, so it sets every PARAMSER row: letter, next series number, next
    // daily number and counter day.
    void setCounter(const QString& harf, double seri, double emir, const QVariant& tarih)
    {
        db.exec(QStringLiteral("UPDATE PARAMSER SET EMIR_HARF = :H, SERI_NO = :S, EMIR_NO = :E, TARIH = :T"),
                {{QStringLiteral("H"), harf}, {QStringLiteral("S"), seri}, {QStringLiteral("E"), emir},
                 {QStringLiteral("T"), tarih}});
    }
};

// The series is zero-padded to six digits after the letter, and the daily number to four. A
// searched "IS" prefix becomes the plain letter form; an already-formed number is returned
// unchanged.
TEST(NumberFormat, SixDigitsAfterTheLetterAndFourForTheDay)
{
    EXPECT_EQ(IsEmriNoBicim(QStringLiteral("S"), 1234), QStringLiteral("S001234"));
    EXPECT_EQ(IsEmriNoBicim(QStringLiteral("T"), 5), QStringLiteral("T000005"));
    EXPECT_EQ(IsEmriNoBicim(QStringLiteral("S"), 999999), QStringLiteral("S999999"));
    EXPECT_EQ(IsEnoBicim(17), QStringLiteral("0017"));
    EXPECT_EQ(IsEmriNoFromSearch(QStringLiteral("IS001234")), QStringLiteral("S001234"));
    EXPECT_EQ(IsEmriNoFromSearch(QStringLiteral("S001234")), QStringLiteral("S001234"));
}

TEST_F(NumberingTest, TakesAndAdvancesByTheCounterDay)
{
    const QDate today = SunucuBugun(db);
    struct Case {
        const char* name;
        QVariant tarih;
        double emir;
        QString eno;
        double emirAfter;
    };
    // A counter day before today, or none at all, restarts the daily number at 0001 and stores 2.
    // Later on the same day, for example 17, is used as given and stored as 18.
    const QList<Case> cases{
        {"first of the day", QDateTime(today.addDays(-1), QTime(0, 0)), 9, QStringLiteral("0001"), 2},
        {"never used", QVariant(), 1, QStringLiteral("0001"), 2},
        {"later the same day", QDateTime(today, QTime(0, 0)), 17, QStringLiteral("0017"), 18},
        // A counter day carrying a time of day is still today.
        {"day stored with a time", QDateTime(today, QTime(14, 30)), 4, QStringLiteral("0004"), 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setCounter(QStringLiteral("T"), 5, c.emir, c.tarih);
        // IsEmriNoOner proposes without taking, and must propose the same daily number that
        // IsEmriNoAl then takes.
        EXPECT_EQ(IsEmriNoOner(db, today).isEno, c.eno);
        // The number is taken inside a transaction that is committed before the counters are read
        // back.
        Transaction tx(db);
        const IsEmriNumarasi n = IsEmriNoAl(db, today);
        tx.commit();
        // Series 5 gives T000005 and leaves SERI_NO at 6 in every case, and the counter day is set
        // to today.
        EXPECT_EQ(n.isEmriNo, QStringLiteral("T000005"));
        EXPECT_EQ(n.isEno, c.eno);
        EXPECT_EQ(scalar(QStringLiteral("SELECT SERI_NO FROM PARAMSER")).toDouble(), 6);
        EXPECT_EQ(scalar(QStringLiteral("SELECT EMIR_NO FROM PARAMSER")).toDouble(), c.emirAfter);
        EXPECT_EQ(Query::toDate(scalar(QStringLiteral("SELECT TARIH FROM PARAMSER"))), today);
    }
}

TEST_F(NumberingTest, ANumberAlreadyUsedIsPassedOver)
{
    // S000007 and S000008 already exist, so the next free number is S000009 and SERI_NO moves past
    // it to 10.
    setCounter(QStringLiteral("S"), 7, 1, QVariant());
    addWorkOrder(QStringLiteral("S000007"), QStringLiteral("X1"), 10);
    addWorkOrder(QStringLiteral("S000008"), QStringLiteral("X2"), 10);
    Transaction tx(db);
    EXPECT_EQ(IsEmriNoAl(db, SunucuBugun(db)).isEmriNo, QStringLiteral("S000009"));
    tx.commit();
    EXPECT_EQ(scalar(QStringLiteral("SELECT SERI_NO FROM PARAMSER")).toDouble(), 10);
}

TEST_F(NumberingTest, SavingTakesTheNumberAndAChangeLeavesTheCounter)
{
    setCounter(QStringLiteral("S"), 1, 1, QVariant());
    // Both rows are built from the counter before either is saved, so both propose S000001.
    QVariantMap stale = validRow();
    QVariantMap first = validRow();
    ASSERT_EQ(IsEmriKaydet(db, ctx, first, true, 0), KayitSonucu::Kaydedildi);
    EXPECT_EQ(first.value(QStringLiteral("IS_EMRI_NO")).toString(), QStringLiteral("S000001"));
    // The second card proposed the same number before the first saved: its
    // save asks, and on No or Cancel writes nothing and leaves the counter.
    EXPECT_EQ(stale.value(QStringLiteral("IS_EMRI_NO")).toString(), QStringLiteral("S000001"));
    const QString soru = QStringLiteral("Bu işemri No var Yeni No vermek istermisiniz?");
    // The stale save finds its number used and asks. No and Cancel refuse it, keep the proposed
    // number, write nothing and leave SERI_NO at 2.
    for (const MsgButton cevap : {MsgNo, MsgCancel}) {
        messages.clear();
        messages.answer(cevap);
        QVariantMap kopya = stale;
        EXPECT_EQ(IsEmriKaydet(db, ctx, kopya, true, 0, {}, 0, IsEmriKartSorulari()), KayitSonucu::Reddedildi);
        EXPECT_EQ(messages.texts(), QStringList{soru});
        EXPECT_EQ(kopya.value(QStringLiteral("IS_EMRI_NO")).toString(), QStringLiteral("S000001"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ISEMRI")).toInt(), 1);
        EXPECT_EQ(scalar(QStringLiteral("SELECT SERI_NO FROM PARAMSER")).toDouble(), 2);
    }
    // On Yes it takes the next free number.
    messages.clear();
    messages.answer(MsgYes);
    // Yes takes the next free number, S000002, with daily number 0002, which leaves SERI_NO at 3.
    ASSERT_EQ(IsEmriKaydet(db, ctx, stale, true, 0, {}, 0, IsEmriKartSorulari()), KayitSonucu::Kaydedildi);
    EXPECT_EQ(messages.texts(), QStringList{soru});
    EXPECT_EQ(stale.value(QStringLiteral("IS_EMRI_NO")).toString(), QStringLiteral("S000002"));
    EXPECT_EQ(stale.value(QStringLiteral("IS_ENO")).toString(), QStringLiteral("0002"));
    // A change of a saved work order never asks nor moves the counter.
    messages.clear();
    first[QStringLiteral("KM")] = 16000.0;
    // With the new-record flag false, the save neither asks nor moves SERI_NO off 3.
    ASSERT_EQ(IsEmriKaydet(db, ctx, first, false, 0, {}, 0, IsEmriKartSorulari()), KayitSonucu::Kaydedildi);
    EXPECT_EQ(scalar(QStringLiteral("SELECT SERI_NO FROM PARAMSER")).toDouble(), 3);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(NumberingTest, TheDatabaseRefusesADuplicateNumber)
{
    addWorkOrder(QStringLiteral("S000001"), QStringLiteral("X1"), 10);
    // A second insert of the same number must fail in the database, independent of the counter
    // logic.
    EXPECT_THROW(addWorkOrder(QStringLiteral("S000001"), QStringLiteral("X2"), 10), DbError);
}

// Eight threads each save five work orders, 40 in all, through their own named connections.
TEST_F(NumberingTest, EightConnectionsSavingAtOnceNeverShareANumber)
{
    constexpr int kThreads = 8;
    constexpr int kSaves = 5;
    setCounter(QStringLiteral("S"), 1, 1, QVariant());
    QMutex mutex;
    QStringList numbers, enos;
    std::atomic<int> failures{0};
    ConnectionProfile profile = database->profile();
    // A long lock timeout lets a connection wait on the counter row held by another instead of
    // failing.
    profile.lockTimeoutMs = 20000;
    const QVariantMap base = validRow();
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            const QString name = QStringLiteral("wo_worker_%1").arg(t);
            try {
                // Each thread copies the session so it can set its own connection without touching
                // the shared context.
                SessionContext own = ctx;
                own.Database1 = Db::open(profile, name);
                for (int i = 0; i < kSaves; ++i) {
                    QVariantMap row = base;
                    if (IsEmriKaydet(own.Database1, own, row, true, 0) != KayitSonucu::Kaydedildi) {
                        ++failures;
                        continue;
                    }
                    // The lists are shared between threads, so appends are serialized.
                    QMutexLocker l(&mutex);
                    numbers << row.value(QStringLiteral("IS_EMRI_NO")).toString();
                    enos << row.value(QStringLiteral("IS_ENO")).toString();
                }
                // The thread's handle is dropped before the connection is closed by name.
                own.Database1 = Db();
            } catch (const std::exception& e) {
                ++failures;
                ADD_FAILURE() << e.what();
            }
            Db::close(name);
        });
    }
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(failures.load(), 0) << messages.texts().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(numbers.size(), kThreads * kSaves);
    // After sorting, the numbers must run S000001 to S000040 and the daily numbers 0001 to 0040,
    // with no gap or duplicate, and both counters must end at 41.
    numbers.sort();
    enos.sort();
    for (int i = 0; i < numbers.size(); ++i) {
        EXPECT_EQ(numbers[i], IsEmriNoBicim(QStringLiteral("S"), i + 1));
        EXPECT_EQ(enos[i], IsEnoBicim(i + 1));
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT SERI_NO FROM PARAMSER")).toDouble(), kThreads * kSaves + 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT EMIR_NO FROM PARAMSER")).toDouble(), kThreads * kSaves + 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ISEMRI")), kThreads * kSaves);
}

// The parameters window is open while another seat takes a work-order number,
// which moves the series on. The clerk changes the warranty months and saves:
// the series keeps the other seat's number, so the next work order does not
// take a number again.
TEST_F(NumberingTest, TheParametersWindowKeepsTheSeriesAWorkOrderMovedWhileItWasOpen)
{
    setCounter(QStringLiteral("S"), 5, 1, QVariant());
    ctx.AktifKullanici.u_type = QStringLiteral("A");
    TFormParam f(ctx);
    f.show();
    const QString ad = QStringLiteral("diger_koltuk");
    {
        // Another connection takes S000005 while the window is open, moving SERI_NO from 5 to 6.
        const Db diger = database->open(ad);
        Transaction tx(diger);
        EXPECT_EQ(IsEmriNoAl(diger, SunucuBugun(diger)).isEmriNo, QStringLiteral("S000005"));
        tx.commit();
    }
    Db::close(ad);

    // The warranty field is looked up by its TABLE.COLUMN key.
    auto* garanti = static_cast<QLineEdit*>(f.alan(QStringLiteral("PARAMET.GARANTI_SURE")));
    garanti->setFocus();
    garanti->selectAll();
    QTest::keyClicks(garanti, QStringLiteral("36"));
    f.BtnKaydet->click();
    ASSERT_EQ(f.result(), QDialog::Accepted) << messages.lastText().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT GARANTI_SURE FROM PARAMET")).toInt(), 36);
    // SERI_NO stays at 6, the other connection's value, not the 5 the window loaded, and the
    // letter is unchanged.
    EXPECT_EQ(scalar(QStringLiteral("SELECT SERI_NO FROM PARAMSER")).toDouble(), 6);
    EXPECT_EQ(scalar(QStringLiteral("SELECT EMIR_HARF FROM PARAMSER")).toString(), QStringLiteral("S"));
}
