#include "mainwindow/EntryPoints.h"
#include "mainwindow/Targets.h"
#include "CoreEntry.h"
#include "sqlconsole/SQLdoor.h"
#include "sqlconsole/SqlKapisi.h"
#include "testsupport/KapanisSupport.h"
#include "testsupport/TestSupport.h"
#include "testsupport/TusSupport.h"
#include "util/Utf8.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace tornaly;

namespace {

using tornaly::text::S;

class SqlConsoleTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db.exec(S("CREATE TABLE KAYIT (KOD VARCHAR(5), CREATE_DATE TIMESTAMP, TUTAR DOUBLE PRECISION)"));
        db.exec(S("INSERT INTO KAYIT VALUES ('A', NULL, 10)"));
        db.exec(S("INSERT INTO KAYIT VALUES ('B', NULL, 20)"));
        ctx.AktifKullanici.u_type = S("A");
    }
    qint64 adet()
    {
        Query q(db, S("SELECT COUNT(*) AS N FROM KAYIT"));
        q.exec();
        q.next();
        return q.integer(S("N"));
    }
    double toplam()
    {
        Query q(db, S("SELECT SUM(TUTAR) AS T FROM KAYIT"));
        q.exec();
        q.next();
        return q.num(S("T"));
    }
    // PostgreSQL locks only the rows written, so there the statements wait
    // in an open transaction for "İşlemi Onayla"; SQLite ends them at once.
    bool islemAcikKalir() const { return test::TestBackend() == Backend::PostgreSQL; }
    // Types the code that opens "S&orgu Çalıştır", with Ctrl held, on the
    // result grid (the statement keeps its text), as the administrator does.
    static void kodYaz(TFormSQL& f, const char* kod = TSqlKilidi::kKod,
                       Qt::KeyboardModifiers tuslar = Qt::ControlModifier)
    {
        f.DBGrid1->setFocus();
        for (const char* c = kod; *c; ++c) {
            if (*c == ' ')
                QTest::keyClick(f.DBGrid1, Qt::Key_Space);
            else
                QTest::keyClick(f.DBGrid1, Qt::Key(Qt::Key_A + (*c - 'A')), tuslar);
        }
    }
};

// "S&orgu Çalıştır" stays closed until the code is typed with Ctrl held:
// Ctrl with Shift does not count, and a key without Ctrl starts the code
// anew. Once open it runs statements, each still waiting for its
// confirmation.
TEST_F(SqlConsoleTest, RunningStatementsWaitsForTheCodeTypedWithCtrl)
{
    struct C {
        const char* kod;
        Qt::KeyboardModifiers tuslar;
        bool acar;
    } const cases[] = {
        {"QWERTZMPLKJHGVBNCXDYA", Qt::ControlModifier, true},
        {"QWERTZMPLKJHGVBNCXDYA", Qt::ControlModifier | Qt::ShiftModifier, false},
        {"QWERTZMPLK JHGVBNCXDYA", Qt::ControlModifier, false},
        {"QWERTZMPLKJHGVBNCXDYAQ", Qt::ControlModifier, true}, // open once typed; nothing locks it again
        {"XQWERTZMPLKJHGVBNCXDYA", Qt::ControlModifier, false},
        {"X QWERTZMPLKJHGVBNCXDYA", Qt::ControlModifier, true},
    };
    for (const C& c : cases) {
        SCOPED_TRACE(c.kod);
        TSqlKilidi k;
        bool acik = false;
        for (const char* p = c.kod; *p; ++p)
            acik = *p == ' ' ? k.tus(Qt::Key_Space, Qt::NoModifier)
                             : k.tus(Qt::Key_A + (*p - 'A'), c.tuslar);
        EXPECT_EQ(acik, c.acar);
        EXPECT_EQ(k.acik(), c.acar);
    }

    TFormSQL f(ctx);
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    EXPECT_FALSE(f.BtnSorguCalistir->isEnabled());
    f.Memo1->setPlainText(S("DELETE FROM KAYIT"));
    f.BtnSorguCalistir->click();
    EXPECT_EQ(adet(), 2) << "closed, no statement runs";
    kodYaz(f, TSqlKilidi::kKod, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(f.BtnSorguCalistir->isEnabled());
    kodYaz(f, "QWERTZMPLK JHGVBNCXDYA");
    EXPECT_FALSE(f.BtnSorguCalistir->isEnabled());
    kodYaz(f, " QWERTZMPLKJHGVBNCXDYA");
    ASSERT_TRUE(f.BtnSorguCalistir->isEnabled());
    EXPECT_EQ(f.Memo1->toPlainText(), S("DELETE FROM KAYIT"));
    messages.answer(MsgNo);
    f.BtnSorguCalistir->click();
    if (islemAcikKalir()) {
        EXPECT_TRUE(f.BtnOnayla->isEnabled()) << "the statement waits for its confirmation";
        f.BtnGeriAl->click();
    } else {
        EXPECT_EQ(messages.texts(), QStringList{S("2 satır değişti. Onaylıyor musunuz?")});
    }
    EXPECT_EQ(adet(), 2);
    f.close();
}

TEST_F(SqlConsoleTest, OnlyAnAdministratorOpensOrUsesTheConsole)
{
    ctx.AktifKullanici.u_type = S("K");
    EXPECT_THROW(TSqlKapisi k(ctx), DbError);

    Targets().clear();
    core::RegisterEntryPoints();
    OpenRequest r;
    r.ctx = &ctx;
    EXPECT_EQ(Targets().form(QString::fromLatin1(entry::TFormSQL))(r), nullptr);
    EXPECT_EQ(messages.lastText(), SqlKapisiYetkiYokMetni());
    Targets().clear();

    // A console left open across a change of login refuses the new user.
    ctx.AktifKullanici.u_type = S("A");
    TSqlKapisi k(ctx);
    ctx.AktifKullanici.u_type = S("K");
    EXPECT_THROW(k.sorguAc(S("SELECT KOD FROM KAYIT")), DbError);
    EXPECT_THROW(k.calistir(S("DELETE FROM KAYIT")), DbError);
    EXPECT_EQ(adet(), 2);
}

TEST_F(SqlConsoleTest, ReadingNeverWritesWhateverTheStatementIs)
{
    TSqlKapisi k(ctx);
    const TSorguSonucu s = k.sorguAc(S("SELECT KOD, CREATE_DATE FROM KAYIT ORDER BY KOD"));
    EXPECT_EQ(s.kolonlar, (QStringList{S("KOD"), S("CREATE_DATE")})) << "a column named CREATE... is fine";
    ASSERT_EQ(s.satirlar.size(), 2);
    EXPECT_EQ(s.satirlar.at(1).at(0).toString(), S("B"));

    for (const char* yazan : {"DELETE FROM KAYIT", "UPDATE KAYIT SET TUTAR=0", "DROP TABLE KAYIT",
                              "SELECT 1; DELETE FROM KAYIT", "COMMIT; DELETE FROM KAYIT"}) {
        EXPECT_THROW(k.sorguAc(S(yazan)), DbError) << yazan;
    }
    EXPECT_EQ(adet(), 2);
    Query q(db, S("SELECT SUM(TUTAR) AS T FROM KAYIT"));
    q.exec();
    q.next();
    EXPECT_DOUBLE_EQ(q.num(S("T")), 30);
    // The console's connection works normally afterwards.
    EXPECT_EQ(k.sorguAc(S("SELECT KOD FROM KAYIT")).satirlar.size(), 2);
}

// "Sorgu Aç" is the reading command also while "Sorgu Çalıştır" keeps a
// transaction open: a write is refused, what the transaction wrote stays in
// it, and "İşlemi Onayla" commits only that.
TEST_F(SqlConsoleTest, ReadingInsideAnOpenTransactionNeverWrites)
{
    TSqlKapisi k(ctx);
    ASSERT_EQ(k.calistir(S("UPDATE KAYIT SET TUTAR=TUTAR+1 WHERE KOD='A'")), 1);
    ASSERT_TRUE(k.islemAcik());
    for (const char* yazan : {"DELETE FROM KAYIT", "UPDATE KAYIT SET TUTAR=0", "INSERT INTO KAYIT VALUES ('C', NULL, 5)",
                              "DROP TABLE KAYIT", "SELECT 1; DELETE FROM KAYIT"}) {
        EXPECT_THROW(k.sorguAc(S(yazan)), DbError) << yazan;
        EXPECT_TRUE(k.islemAcik()) << yazan;
        const TSorguSonucu s = k.sorguAc(S("SELECT SUM(TUTAR) AS T, COUNT(*) AS N FROM KAYIT"));
        ASSERT_EQ(s.satirlar.size(), 1) << yazan;
        EXPECT_DOUBLE_EQ(s.satirlar.at(0).at(0).toDouble(), 31) << yazan << ": the open transaction's write is kept";
        EXPECT_EQ(s.satirlar.at(0).at(1).toInt(), 2) << yazan;
    }
    // The console still writes through "Sorgu Çalıştır" after the refusals.
    EXPECT_EQ(k.calistir(S("UPDATE KAYIT SET TUTAR=TUTAR+1 WHERE KOD='B'")), 1);
    k.onayla();
    EXPECT_EQ(adet(), 2);
    Query q(db, S("SELECT SUM(TUTAR) AS T FROM KAYIT"));
    q.exec();
    q.next();
    EXPECT_DOUBLE_EQ(q.num(S("T")), 32);
}

TEST_F(SqlConsoleTest, StatementsWaitForCommitOrRollback)
{
    TSqlKapisi k(ctx);
    EXPECT_EQ(k.calistir(S("DELETE FROM KAYIT WHERE KOD='A'")), 1);
    EXPECT_TRUE(k.islemAcik());
    EXPECT_EQ(k.sorguAc(S("SELECT KOD FROM KAYIT")).satirlar.size(), 1) << "reads see the open transaction";
    k.geriAl();
    EXPECT_FALSE(k.islemAcik());
    EXPECT_EQ(adet(), 2);

    EXPECT_EQ(k.calistir(S("UPDATE KAYIT SET TUTAR=TUTAR+1; INSERT INTO KAYIT VALUES ('C', NULL, 5)")), 3);
    EXPECT_THROW(k.calistir(S("INSERT INTO YOK_TABLO VALUES (1)")), DbError);
    EXPECT_TRUE(k.islemAcik()) << "a failing statement leaves the earlier ones to the user";
    k.onayla();
    EXPECT_EQ(adet(), 3);

    EXPECT_FALSE(k.raporuSakla(S("1; DROP TABLE KAYIT"), S("SELECT KOD FROM KAYIT")).isEmpty());
    EXPECT_FALSE(k.raporuSakla(S("KAYIT"), S("SELECT KOD FROM KAYIT")).isEmpty()) << "an existing table stays";
    EXPECT_EQ(k.raporuSakla(S("rapor001"), S("SELECT KOD, TUTAR FROM KAYIT;")), QString());
    k.onayla();
    Query q(db, S("SELECT COUNT(*) AS N FROM RAPOR001"));
    q.exec();
    q.next();
    EXPECT_EQ(q.integer(S("N")), 3);
}

TEST_F(SqlConsoleTest, ClosingTheFormRollsBackAndSays)
{
    if (!islemAcikKalir())
        GTEST_SKIP() << "on SQLite no transaction is left open to close";
    auto* f = new TFormSQL(ctx);
    f->show();
    kodYaz(*f);
    f->Memo1->setPlainText(S("DELETE FROM KAYIT"));
    f->BtnSorguCalistir->click();
    EXPECT_TRUE(f->BtnOnayla->isEnabled());
    f->Memo1->setPlainText(S("SELECT KOD FROM KAYIT"));
    f->BtnSorguAc->click();
    EXPECT_EQ(f->DBGrid1->model()->rowCount(), 0);
    f->close();
    EXPECT_EQ(messages.lastText(), S("Onaylanmamış değişiklikler geri alındı."));
    delete f;
    EXPECT_EQ(adet(), 2);
}

// Esc rolls the unconfirmed statements back as the close box does: the
// hidden console keeps no rows locked, and the next save elsewhere goes
// through at once.
TEST_F(SqlConsoleTest, EveryWayOutRollsBackAndSays)
{
    if (!islemAcikKalir())
        GTEST_SKIP() << "on SQLite no transaction is left open to close";
    for (const test::KapanisDenemesi& d : test::kKapanisYollari) {
        SCOPED_TRACE(d.ad);
        if (d.yol == test::KapanisYolu::Kapat)
            continue; // the console has no "Kapat" of its own
        TFormSQL f(ctx);
        f.show();
        kodYaz(f);
        f.Memo1->setPlainText(S("UPDATE KAYIT SET TUTAR = 99"));
        f.BtnSorguCalistir->click();
        ASSERT_TRUE(f.BtnOnayla->isEnabled());
        messages.clear();
        test::Birak(&f, d.yol, nullptr);
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(messages.texts(), QStringList{S("Onaylanmamış değişiklikler geri alındı.")});
        db.exec(S("INSERT INTO KAYIT VALUES ('C', NULL, 5)"));
        db.exec(S("DELETE FROM KAYIT WHERE KOD = 'C'"));
        Query q(db, S("SELECT SUM(TUTAR) AS T FROM KAYIT"));
        q.exec();
        q.next();
        EXPECT_DOUBLE_EQ(q.num(S("T")), 30);
    }
}

// On SQLite an open write transaction keeps every other connection from
// saving, so "S&orgu Çalıştır" asks at once, with the rows changed, and the
// answer commits or rolls back before the user gets the window back. On
// PostgreSQL (row locks only) the transaction waits for "İşlemi Onayla".
// Either way another seat saves at once while the console is open.
TEST_F(SqlConsoleTest, AnUnconfirmedStatementNeverKeepsOtherSeatsFromSaving)
{
    db.exec(S("CREATE TABLE BASKA (KOD VARCHAR(5))"));
    struct Case {
        const char* ad;
        MsgButton cevap;
        double toplam; // the amounts after the answer
    };
    const QList<Case> cases = {{"confirmed", MsgYes, 31}, {"not confirmed", MsgNo, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ad);
        db.exec(S("UPDATE KAYIT SET TUTAR = 10 WHERE KOD = 'A'"));
        TFormSQL f(ctx);
        f.show();
        kodYaz(f);
        f.Memo1->setPlainText(S("UPDATE KAYIT SET TUTAR = TUTAR + 1 WHERE KOD = 'A'"));
        messages.clear();
        messages.answer(c.cevap);
        f.BtnSorguCalistir->click();
        EXPECT_NO_THROW(db.exec(S("INSERT INTO BASKA VALUES ('X')"))) << "another seat saves at once";
        if (islemAcikKalir()) {
            EXPECT_EQ(messages.count(), 0) << messages.texts().join(S(" | ")).toStdString();
            ASSERT_TRUE(f.BtnOnayla->isEnabled());
            (c.cevap == MsgYes ? f.BtnOnayla : f.BtnGeriAl)->click();
        } else {
            EXPECT_EQ(messages.texts(), QStringList{S("1 satır değişti. Onaylıyor musunuz?")});
            EXPECT_FALSE(f.kapi().islemAcik());
            EXPECT_FALSE(f.BtnOnayla->isEnabled());
        }
        EXPECT_DOUBLE_EQ(toplam(), c.toplam);
        messages.clear();
        f.close();
        EXPECT_EQ(messages.count(), 0) << "nothing was left to roll back";
    }
    Query q(db, S("SELECT COUNT(*) AS N FROM BASKA"));
    q.exec();
    q.next();
    EXPECT_EQ(q.integer(S("N")), 2);
}

// "&Raporu Sakla" keeps the rows the grid shows, not those of a statement
// typed afterwards and never run; with no result open there is nothing to keep.
TEST_F(SqlConsoleTest, TheReportTableHoldsTheRowsShown)
{
    TFormSQL f(ctx);
    f.show();
    f.Memo1->setPlainText(S("SELECT KOD, TUTAR FROM KAYIT WHERE KOD = 'B'"));
    messages.clear();
    f.BtnRaporSakla->click();
    EXPECT_EQ(messages.texts(), QStringList{S("Saklanacak sonuç yok: önce Sorgu Aç ile bir sorgu açınız.")});
    EXPECT_FALSE(db.dialect().tableExists(db, S("RAPOR_A")));

    f.Memo1->setPlainText(S("SELECT KOD, TUTAR FROM KAYIT WHERE KOD = 'A'"));
    f.BtnSorguAc->click();
    ASSERT_EQ(f.DBGrid1->model()->rowCount(), 1);
    f.Memo1->setPlainText(S("SELECT KOD, TUTAR FROM KAYIT WHERE KOD = 'B'"));
    messages.clear();
    messages.answerText(S("rapor_a"));
    f.BtnRaporSakla->click();
    if (islemAcikKalir())
        f.BtnOnayla->click();
    EXPECT_FALSE(f.kapi().islemAcik());
    Query q(db, S("SELECT KOD FROM RAPOR_A"));
    q.exec();
    QStringList kodlar;
    while (q.next())
        kodlar << q.str(S("KOD"));
    EXPECT_EQ(kodlar, QStringList{S("A")});
    f.close();
}

// A query's rows sort by a header click, amounts by their values; the next
// query shows its rows in its own order and the header claims none.
// The result grid has a record navigator: first, prior, next, last.
TEST_F(SqlConsoleTest, TheResultGridHasARecordNavigator)
{
    db.exec(S("INSERT INTO KAYIT VALUES ('C', NULL, 5)"));
    TFormSQL f(ctx);
    f.show();
    f.Memo1->setPlainText(S("SELECT KOD FROM KAYIT ORDER BY KOD"));
    f.BtnSorguAc->click();
    ASSERT_EQ(f.DBGrid1->model()->rowCount(), 3);
    const auto satir = [&] { return f.DBGrid1->currentIndex().row(); };
    const auto bas = [&](const char* ad) {
        auto* b = f.findChild<QPushButton*>(S(ad));
        ASSERT_TRUE(b) << ad;
        b->click();
    };
    bas("BtnSon");
    EXPECT_EQ(satir(), 2);
    bas("BtnOnceki");
    EXPECT_EQ(satir(), 1);
    bas("BtnIlk");
    EXPECT_EQ(satir(), 0);
    bas("BtnSonraki");
    EXPECT_EQ(satir(), 1);
}

TEST_F(SqlConsoleTest, AQuerysRowsSortByTheClickedHeader)
{
    db.exec(S("INSERT INTO KAYIT VALUES ('C', NULL, 5)"));
    db.exec(S("INSERT INTO KAYIT VALUES ('D', NULL, 100)"));
    TFormSQL f(ctx);
    f.show();
    f.Memo1->setPlainText(S("SELECT KOD, TUTAR FROM KAYIT ORDER BY KOD"));
    f.BtnSorguAc->click();
    QTableView* grid = f.DBGrid1;
    const auto kodlar = [grid] {
        QStringList l;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            l << grid->model()->index(r, 0).data().toString();
        return l.join(QString());
    };
    ASSERT_EQ(kodlar(), S("ABCD"));
    struct Case {
        const char* ad;
        int kolon;
        const char* kodlar; // the codes top to bottom after the click
    };
    const QList<Case> cases = {{"amounts up, by value", 1, "CABD"},
                               {"amounts down", 1, "DBAC"},
                               {"codes up", 0, "ABCD"},
                               {"codes down", 0, "DCBA"}};
    for (const Case& c : cases) {
        QApplication::processEvents();
        QHeaderView* h = grid->horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(c.kolon) + h->sectionSize(c.kolon) / 2, h->height() / 2));
        EXPECT_EQ(kodlar(), S(c.kodlar)) << c.ad;
        EXPECT_EQ(h->sortIndicatorSection(), c.kolon) << c.ad;
    }
    f.BtnSorguAc->click();
    EXPECT_EQ(kodlar(), S("ABCD"));
    EXPECT_EQ(grid->horizontalHeader()->sortIndicatorSection(), -1);
    f.close();
}

// Each command has its own Alt key: "S&orgu Çalıştır" keeps Alt+O, the
// added commands take letters no other caption has, and Alt+Q ("S&QL")
// goes to the statement.
TEST_F(SqlConsoleTest, EachCommandHasItsOwnAltKeyAndAltQReachesTheStatement)
{
    TFormSQL f(ctx);
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    EXPECT_EQ(f.BtnSorguCalistir->text(), S("S&orgu Çalıştır"));
    EXPECT_EQ(f.BtnSorguCalistir->shortcut(), QKeySequence(Qt::ALT | Qt::Key_O));
    EXPECT_EQ(test::CakisanTuslar(&f), QStringList());
    f.BtnSorguAc->setFocus();
    QTest::keyClick(f.windowHandle(), Qt::Key_Q, Qt::AltModifier);
    EXPECT_TRUE(f.Memo1->hasFocus()) << "Alt+Q goes to the statement";
    f.close();
}

// The console opens where and as large as it was left.
TEST_F(SqlConsoleTest, TheWindowOpensWhereItWasLeft)
{
    const QRect yer(60, 50, 720, 480);
    {
        TFormSQL f(ctx);
        f.show();
        f.setGeometry(yer);
        f.close();
    }
    TFormSQL f(ctx);
    f.show();
    EXPECT_EQ(f.geometry().size(), yer.size());
    EXPECT_EQ(f.geometry().topLeft(), yer.topLeft());
    f.close();
}

// "Sorgu Aç" or "Sorgu Çalıştır" on an empty console: a plain request for a
// statement, no database error, and no transaction left waiting.
TEST_F(SqlConsoleTest, AnEmptyConsoleAsksForAStatement)
{
    TFormSQL f(ctx);
    f.show();
    kodYaz(f);
    for (const char* metin : {"", "  \n "}) {
        for (QPushButton* b : {f.BtnSorguAc, f.BtnSorguCalistir}) {
            f.Memo1->setPlainText(S(metin));
            messages.clear();
            b->click();
            EXPECT_EQ(messages.texts(), QStringList{S("Çalıştırılacak sorguyu yazınız.")}) << b->objectName().toStdString();
            EXPECT_FALSE(f.BtnOnayla->isEnabled());
        }
    }
    f.close();
    EXPECT_EQ(adet(), 2);
}

} // namespace
