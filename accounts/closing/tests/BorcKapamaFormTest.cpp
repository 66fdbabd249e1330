/*
 * Drives the debt-closing dialog and its term-entry dialog through their widgets, against a small
 * ledger: account C1 has debits of 100 and 50 against a credit of 120 and no payment term, and
 * account C2 has a credit of 70 and a 10-day term. Each test opens the form, its entry point or
 * its term dialog, then clicks buttons or sends keys. It then reads back grid cells, the totals
 * table, the user messages or the ledger rows. Modal dialogs are answered either by a zero-delay
 * timer that acts once the dialog's own event loop is running, or by a replaced modal runner that
 * returns a result without showing anything.
 */
#include "accounts/AccountsEntry.h"
#include "accounts/AccountsSchema.h"
#include "accounts/cards/brcari2.h"
#include "accounts/closing/HizliBorcKapa.h"
#include "connection/DialogRunner.h"
#include "accounts/tests/BaslikTiklama.h"
#include "accounts/ui/ListeModeli.h"
#include "mainwindow/EntryPoints.h"
#include "report/RaporCikti.h"
#include "report/ReportEngine.h"
#include <QLineEdit>
#include <QSpinBox>
#include "mainwindow/Targets.h"
#include "testsupport/TestSupport.h"
#include "util/Utf8.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace tornaly;
using namespace tornaly::accounts;

namespace {

using tornaly::text::S;
// Midnight of the given day in 2026; every ledger date in these tests comes from it.
QDateTime kapamaGunu(int ay, int g) { return QDateTime(QDate(2026, ay, g), QTime(0, 0)); }

class BorcKapamaFormTest : public test::DbTest {
protected:
    void registerSchema() override { accounts::RegisterSchema(); }
    void SetUp() override
    {
        test::DbTest::SetUp();
        // C1 has no VADEGUN, so it is the account the term dialog asks about; C2 already has a
        // 10-day term.
        db.exec(S("INSERT INTO CARI (CARI_KOD, FIRMA_ADI) VALUES ('C1', 'Ayşe Yılmaz')"));
        db.exec(S("INSERT INTO CARI (CARI_KOD, FIRMA_ADI, VADEGUN) VALUES ('C2', 'Mehmet Kaya', 10)"));
        // C1's debits total 150 against a credit of 120, so any closing leaves 30 open on the
        // second debit; S rows show as "St.Ft." in the movement grid.
        satir("C1", 1, kapamaGunu(2, 1), kapamaGunu(3, 1), 100, 0, "S");
        satir("C1", 2, kapamaGunu(2, 2), kapamaGunu(4, 1), 50, 0, "S");
        satir("C1", 3, kapamaGunu(2, 3), kapamaGunu(3, 10), 0, 120, "N");
        satir("C2", 4, kapamaGunu(2, 3), kapamaGunu(3, 10), 0, 70, "N");
    }
    // Inserts one ledger row whose document number is CARI_NO; SIRANO is fixed at 1, so the
    // document number alone picks the row out.
    void satir(const char* cari, double no, QDateTime tarih, QDateTime vade, double borc, double alacak, const char* tur)
    {
        db.exec(S("INSERT INTO CARIHRK (CARI_NO, SIRANO, CARI_KOD, TARIH, VADE_TRH, CRHRK_TUR, BORC, ALACAK)"
                  " VALUES (:N, 1, :K, :T, :V, :R, :B, :A)"),
                {{S("N"), no}, {S("K"), S(cari)}, {S("T"), tarih}, {S("V"), vade}, {S("R"), S(tur)},
                 {S("B"), borc}, {S("A"), alacak}});
    }
    // Closed debit amount of one row, or -1 when no row has that number, so a missing row fails
    // any check for 0 or more.
    double kapananB(double no) const
    {
        Query q(db, S("SELECT KAPANANB FROM CARIHRK WHERE CARI_NO=:N"));
        q.bind(S("N"), no).exec();
        return q.next() ? q.num(S("KAPANANB")) : -1;
    }
    // Finds the column by its header caption rather than its position; returns "<no column>" when
    // no header matches, which then fails the comparison.
    static QString hucre(const QTableView* g, int r, const char* baslik)
    {
        const auto* m = g->model();
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString() == S(baslik))
                return m->data(m->index(r, c)).toString();
        return S("<no column>");
    }
    // The totals table is read as pairs of rows: captions on even rows and each caption's value in
    // the cell just below it, so only even rows are searched.
    static QString toplam(const QTableWidget* g, const char* baslik)
    {
        for (int r = 0; r < g->rowCount(); r += 2)
            for (int c = 0; c < g->columnCount(); ++c)
                if (g->item(r, c) && g->item(r, c)->text() == S(baslik))
                    return g->item(r + 1, c)->text();
        return S("<no column>");
    }
};

// Mode 1 on C1 runs the simple closing: the credit of 120 is the smaller side and closes whole,
// and the debits close oldest first, 100 on row 1 and the remaining 20 on row 2.
TEST_F(BorcKapamaFormTest, TheAccountMovementsAndBrowseReachItAndModeOneRunsWithoutShowing)
{
    accounts::RegisterEntryPoints();
    // The opener is looked up by the entry name registered just above; an empty opener stops the
    // test here.
    const RoutineOpener ac = Targets().routine(QLatin1String(entry::HizliBorcKapaAc));
    ASSERT_TRUE(ac);
    OpenRequest r;
    r.target = QLatin1String(entry::HizliBorcKapaAc);
    r.ctx = &ctx;
    r.key = S("C1");
    r.mode = 1;
    ac(r);
    EXPECT_DOUBLE_EQ(kapananB(1), 100);
    EXPECT_DOUBLE_EQ(kapananB(2), 20);
    // Mode 1 runs quietly: no duration box.
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(BorcKapamaFormTest, TheClerkClosesByDueDateFiltersAndAssignsTerms)
{
    // No first code is given, so both accounts are listed, and the three movement rows shown are
    // C1's.
    TFormHizliBorcKapa f(ctx, 0);
    f.goster();
    ASSERT_EQ(f.QCari->rowCount(), 2);
    EXPECT_EQ(f.QHrk->rowCount(), 3);
    EXPECT_EQ(hucre(f.GridHrk, 0, "Borç"), S("100,00"));
    EXPECT_EQ(hucre(f.GridHrk, 0, "Tür"), S("St.Ft."));

    // The due-date closing pairs debit 100 with the credit and 20 of debit 50 with the rest of it.
    // The totals then show 150 − 120 = 30 open as a debit balance, and 10 March, the credit's due
    // date, as the date that closed the debits.
    f.BtnVadeliKapat->click();
    EXPECT_EQ(messages.texts(), QStringList{S("Vadeli Kapatma Tamamlandı")});
    EXPECT_DOUBLE_EQ(kapananB(2), 20);
    EXPECT_EQ(toplam(f.GridToplam, "Açık Borç"), S("30,00"));
    EXPECT_EQ(toplam(f.GridToplam, "B/A"), S("B"));
    EXPECT_EQ(toplam(f.GridToplam, "Kap.Vade Borç"), S("10.03.2026"));

    // Among open rows only row 2 keeps a remainder, 50 − 20 = 30; the closed view shows all three
    // because row 2 closed in part.
    f.RbAciklar->click();
    ASSERT_EQ(f.QHrk->rowCount(), 1);
    EXPECT_EQ(hucre(f.GridHrk, 0, "Kalan"), S("30,00"));
    f.RbKapanmis->click();
    EXPECT_EQ(f.QHrk->rowCount(), 3);

    // C1 has no payment term: the command asks for it first and assigns nothing yet.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        auto* grid = d->findChild<QTableWidget*>(S("GridVade"));
        ASSERT_EQ(grid->rowCount(), 1);
        EXPECT_EQ(grid->item(0, 0)->text(), S("C1"));
        grid->item(0, 2)->setText(S("30"));
        d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    f.BtnVadeAta->click();
    Query q(db, S("SELECT VADEGUN FROM CARI WHERE CARI_KOD='C1'"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.integer(S("VADEGUN")), 30);
    // Clearing the messages lets the next check see only what the second click reports.
    messages.clear();
    // A due date equal to the transaction date is treated as none, so row 1 now takes C1's term: 1
    // February + 30 days = 3 March. No timer is set, because no account lacks a term any more and
    // no dialog opens.
    db.exec(S("UPDATE CARIHRK SET VADE_TRH=TARIH WHERE CARI_NO=1"));
    f.BtnVadeAta->click();
    EXPECT_EQ(messages.texts(), QStringList{S("Vade Atama Tamamlandı!")});
    Query v(db, S("SELECT VADE_TRH FROM CARIHRK WHERE CARI_NO=1"));
    v.exec();
    ASSERT_TRUE(v.next());
    EXPECT_EQ(v.date(S("VADE_TRH")), QDate(2026, 3, 3));
}

// Ctrl+C in a field opens the account picker: from the last code it fills
// only the last, as that code's button does; from the first code or any
// other field, both codes.
TEST_F(BorcKapamaFormTest, CtrlCInTheCodeFieldsOpensTheAccountPicker)
{
    TFormHizliBorcKapa f(ctx, 0);
    // The shortcut only reaches a shown, active window, hence show and setActiveWindow before any
    // key is sent.
    f.show();
    QApplication::setActiveWindow(&f);
    int acilan = 0;
    // The replaced runner answers the account picker with C2 and counts its openings; any other
    // dialog is rejected unshown. The previous runner is kept in once and put back at the end.
    const ModalRunner once = SetModalRunner([&acilan](QDialog& d) {
        auto* secici = qobject_cast<TFormCariBr2*>(&d);
        if (!secici)
            return int(QDialog::Rejected);
        ++acilan;
        secici->secilen.CariKod = S("C2");
        return int(QDialog::Accepted);
    });
    f.EditIlkKod->setFocus();
    QTest::keyClick(f.EditIlkKod, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(acilan, 1);
    EXPECT_EQ(f.EditIlkKod->text() + S("/") + f.EditSonKod->text(), S("C2/C2"));
    f.EditIlkKod->setText(S("C1"));
    f.EditSonKod->clear();
    f.EditSonKod->setFocus();
    QTest::keyClick(f.EditSonKod, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(acilan, 2);
    EXPECT_EQ(f.EditIlkKod->text() + S("/") + f.EditSonKod->text(), S("C1/C2"));
    // From any other field of the window (the hint names the key, not a field) it fills both.
    f.EditIlkKod->clear();
    f.EditSonKod->clear();
    // Each pass clears the first code, so the check hinges on it being filled again; the last code
    // already holds C2.
    for (QWidget* alan : {static_cast<QWidget*>(f.EditMinBakiye), static_cast<QWidget*>(f.SpinGun1)}) {
        SCOPED_TRACE(alan->objectName().toStdString());
        f.EditIlkKod->clear();
        alan->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(f.EditIlkKod->text() + S("/") + f.EditSonKod->text(), S("C2/C2"));
    }
    // Two openings from the code fields and one from each of the two other fields.
    EXPECT_EQ(acilan, 4);
    SetModalRunner(once);
}

// The statement print starts each account's running balance again: the
// second account's credit of 70 prints as its own, not on the first's 30.
TEST_F(BorcKapamaFormTest, TheStatementPrintStartsTheBalanceAgainAtEachAccount)
{
    TFormHizliBorcKapa f(ctx, 0);
    f.goster();
    f.BtnVadeliKapat->click();
    // Every account and every movement are chosen, so the statement prints four detail lines.
    f.CbYazBakiye->setCurrentIndex(f.CbYazBakiye->findText(S("Tümünü Yaz")));
    f.CbYazHareket->setCurrentIndex(f.CbYazHareket->findText(S("Tümü")));
    QStringList bakiyeler;
    // The hook receives the laid-out document instead of a preview and collects the balance field
    // of each detail band on every page; it is cleared after the print so later tests collect
    // nothing.
    report::SetPreviewHook([&](const report::Document& d) {
        for (int p = 1; p <= d.pageCount(); ++p)
            for (const report::LayoutItem& it : d.find(p, S("BAKIYE_Y")))
                if (it.bandKind == report::BandKind::Detail)
                    bakiyeler << it.text;
    });
    f.BtnYazdir->click();
    report::SetPreviewHook({});
    // C1 runs 100, 100 + 50 = 150, then 150 − 120 = 30, all debit; C2 starts again from zero, so
    // its credit shows as 70 (A).
    EXPECT_EQ(bakiyeler, (QStringList{S("100,00 (B)"), S("150,00 (B)"), S("30,00 (B)"), S("70,00 (A)")}));
}

// Both runs show "n/N" for each account as they reach it: the label is
// painted anew before the next account, not only at the end.
TEST_F(BorcKapamaFormTest, TheRunsShowEachAccountTheyReach)
{
    // Records the label text at each paint event; returning the base filter's result lets the
    // paint go through.
    struct Izleyici : QObject {
        QStringList boyanan;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::Paint)
                boyanan << static_cast<QLabel*>(o)->text();
            return QObject::eventFilter(o, e);
        }
    } izleyici;
    TFormHizliBorcKapa f(ctx, 0);
    f.goster();
    f.show();
    // Paint events only arrive once the window is exposed, so the label is watched from then on.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.LblDurum->installEventFilter(&izleyici);
    for (QPushButton* komut : {f.BtnBorcKapa, f.BtnVadeliKapat}) {
        SCOPED_TRACE(komut->text().toStdString());
        izleyici.boyanan.clear();
        komut->click();
        // Two accounts are listed, so each run must have painted both counts on its way.
        EXPECT_TRUE(izleyici.boyanan.contains(S("1/2")));
        EXPECT_TRUE(izleyici.boyanan.contains(S("2/2")));
    }
}

// The accounts without a term sort on a click of a column's header; the days
// typed on a row go to the account that row shows.
TEST_F(BorcKapamaFormTest, SortedAccountsTakeTheDaysTypedOnTheirOwnRows)
{
    // The names are chosen so that name order differs from code order: ascending by name gives C2,
    // C3, C1.
    QList<VadesizCari> cariler{{S("C3"), S("Cem Usta"), 0}, {S("C1"), S("Zeki Oto"), 0}, {S("C2"), S("Ayla Kaya"), 0}};
    TFormDefVadeGir d(cariler);
    d.show();
    // One click on the code column sorts ascending; two clicks on the name column sort it
    // descending: Zeki Oto (C1), Cem Usta (C3), Ayla Kaya (C2).
    for (const auto& [kolon, tiklama, kodlar] : {std::tuple{0, 1, QStringList{S("C1"), S("C2"), S("C3")}},
                                                 std::tuple{1, 2, QStringList{S("C1"), S("C3"), S("C2")}}}) {
        for (int i = 0; i < tiklama; ++i)
            test::basligaTikla(d.GridVade, kolon);
        EXPECT_EQ(test::kolonMetinleri(d.GridVade, 0), kodlar) << kolon;
    }
    // The rows now show C1, C3, C2, so 30 goes to C1, 45 to C3 and 60 to C2; the list itself keeps
    // its order, hence C3 first with 45.
    for (const auto& [satir, gun] : {std::pair{0, "30"}, std::pair{1, "45"}, std::pair{2, "60"}})
        d.GridVade->item(satir, 2)->setText(S(gun));
    d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    EXPECT_EQ(cariler.at(0).CARI_KOD, S("C3"));
    EXPECT_EQ(cariler.at(0).VADEGUN, 45);
    EXPECT_EQ(cariler.at(1).VADEGUN, 30);
    EXPECT_EQ(cariler.at(2).VADEGUN, 60);
}

// OK takes the days being typed; an account whose days were left as they were
// keeps its term as it was stored, not a 0 written over it.
TEST_F(BorcKapamaFormTest, OnlyTheTermsTheClerkTypedAreWritten)
{
    // C3's row has a due date equal to its transaction date and C3 has no term, so the dialog
    // lists C1 and C3; C2 has a term and is left out.
    db.exec(S("INSERT INTO CARI (CARI_KOD, FIRMA_ADI) VALUES ('C3', 'Cem Usta')"));
    satir("C3", 5, kapamaGunu(2, 4), kapamaGunu(2, 4), 40, 0, "S");
    TFormHizliBorcKapa f(ctx, 0);
    f.goster();
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        // The days are typed into an open cell editor and OK is pressed without leaving it, so OK
        // itself must take the editor's text. An ASSERT inside this lambda only returns from it,
        // so a dialog still open afterwards is rejected to keep the click below from blocking.
        const auto yaz = [d] {
            auto* grid = d->findChild<QTableWidget*>(S("GridVade"));
            ASSERT_EQ(test::kolonMetinleri(grid, 0), (QStringList{S("C1"), S("C3")}));
            grid->setCurrentCell(0, 2);
            grid->editItem(grid->item(0, 2));
            auto* editor = grid->viewport()->findChild<QLineEdit*>();
            ASSERT_TRUE(editor);
            editor->selectAll();
            QTest::keyClicks(editor, S("45"));
            d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        };
        yaz();
        if (d->isVisible())
            d->reject();
    });
    f.BtnVadeAta->click();
    Query q(db, S("SELECT CARI_KOD, VADEGUN FROM CARI WHERE CARI_KOD IN ('C1','C3') ORDER BY CARI_KOD"));
    q.exec();
    ASSERT_TRUE(q.next());
    // C1 got the 45 typed on its row; C3's term stays NULL rather than becoming 0.
    EXPECT_EQ(q.integer(S("VADEGUN")), 45);
    ASSERT_TRUE(q.next());
    EXPECT_TRUE(q.value(S("VADEGUN")).isNull());
}

} // namespace
