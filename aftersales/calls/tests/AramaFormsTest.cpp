/*
 * Drives the call windows of the aftersales module through their widgets: the due list
 * (TFormSerAramaSorgu, opened directly or through AramaSorguGoster), the period editor
 * TFormAraPeriyotTanim and the work order's call view TFormServisAramaPer. Every test runs against
 * the fixture's database, and ctx.Database1 points the forms at it. Modal dialogs never block:
 * SetModalRunner hands each one to a lambda that inspects it and returns its result. Message boxes
 * are answered ahead of the action with messages.answer and read back with messages.lastText. The
 * printout is caught through report::SetPreviewHook.
 */
#include "aftersales/AftersalesSchema.h"
#include "../../../workshop/common/tests/BaslikTiklama.h"
#include "aftersales/calls/forms/AraPeriyotTanim.h"
#include "aftersales/calls/forms/SerAramaSorgu.h"
#include "aftersales/calls/forms/ServisAramaPer.h"
#include "aftersales/sms/SmsForm.h"
#include "connection/DialogRunner.h"
#include "report/RaporCikti.h"
#include "sql/SqlHelpers.h"
#include "testsupport/KapanisSupport.h"
#include "testsupport/TestSupport.h"

#include <QAction>
#include <QLineEdit>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QTime>

namespace tornaly::aftersales {
namespace {

// Each test gets the aftersales schema registered on a database of its own, and a ctx whose forms
// read and write that same database.
class CallFormsTest : public test::DbTest {
protected:
    void registerSchema() override { aftersales::RegisterSchema(); }
    // The base SetUp runs first, so ctx takes the db the base fixture has prepared.
    void SetUp() override
    {
        DbTest::SetUp();
        ctx.Database1 = db;
    }
    // The runner and preview lambdas capture test locals by reference, such as shown and printed.
    // They are cleared here so no later test calls into a finished test's stack.
    void TearDown() override
    {
        SetModalRunner({});
        report::SetPreviewHook({});
        DbTest::TearDown();
    }
    int count(const QString& sql) { return SqlLookup(db, sql).toInt(); }
    // Inserts one open service call ('S'), with period 3 and REF_TRH three days before the due
    // day, both at midnight. For example, due 7 June gives REF_TRH 4 June. A null durum leaves
    // DURUM NULL, and such rows count as open in the list.
    void call(const char* ie, const char* ara, const QDate& due, const char* durum = nullptr)
    {
        db.exec(QStringLiteral("INSERT INTO ARAMAPER (MUS_TIP, ARA_TIP, IE_NO, PERIYOT, REF_TRH, ARAMA_TRH, DURUM) "
                               "VALUES ('S', :A, :IE, 3, :R, :T, :D)"),
                {{QStringLiteral("A"), QString::fromLatin1(ara)},
                 {QStringLiteral("IE"), QString::fromLatin1(ie)},
                 {QStringLiteral("R"), QDateTime(due.addDays(-3), QTime(0, 0))},
                 {QStringLiteral("T"), QDateTime(due, QTime(0, 0))},
                 {QStringLiteral("D"), durum ? QVariant(QString::fromLatin1(durum)) : QVariant()}});
    }
    // Monday 8 June 2026; mon.addDays(-1) is the Sunday the due list folds into Monday's period.
    const QDate mon{2026, 6, 8};
};

TEST_F(CallFormsTest, DueListOpensOnlyWithDueCallsAndMarksOutcomes)
{
    int shown = 0;
    // Counts openings without showing anything; Rejected stands for the user closing the window.
    SetModalRunner([&](QDialog&) { ++shown; return int(QDialog::Rejected); });
    call("IE0", "T", mon.addDays(3)); // not due yet
    // With argument 1 and only a Thursday call on file, nothing is due on Monday, so the window is
    // not opened.
    AramaSorguGoster(ctx, QStringLiteral("S"), 1, nullptr, mon);
    EXPECT_EQ(shown, 0);
    AramaSorguGoster(ctx, QStringLiteral("S"), 0, nullptr, mon); // the menu opens it anyway
    EXPECT_EQ(shown, 1);

    // IE1 is due Sunday and IE2 Monday; the list opened on Monday spans 7 to 8 June and holds
    // both, in that order.
    call("IE1", "T", mon.addDays(-1)); // Sunday: shown on Monday
    call("IE2", "M", mon);
    // This runner performs the whole interactive session inside the modal call and returns
    // Rejected at the end.
    SetModalRunner([&](QDialog& d) {
        auto* f = qobject_cast<TFormSerAramaSorgu*>(&d);
        EXPECT_TRUE(f);
        if (!f)
            return int(QDialog::Rejected);
        ++shown;
        EXPECT_EQ(f->DtBas->date(), mon.addDays(-1));
        EXPECT_EQ(f->DtBit->date(), mon);
        EXPECT_EQ(f->rowCount(), 2);
        // A letter row: no survey, "Sonuçlandı" offered.
        EXPECT_TRUE(f->selectRow(1));
        EXPECT_EQ(f->current(QStringLiteral("IE_NO")).toString(), QStringLiteral("IE2"));
        EXPECT_TRUE(f->BtnAnket->isHidden());
        EXPECT_TRUE(f->MnSonuclandi->isVisible());
        EXPECT_EQ(f->Grid->model()->data(f->Grid->model()->index(1, 2)).toString(), QStringLiteral("Mektup"));
        // "Ulaşılamadı" keeps the row open; "Telefon Yanlış" closes it.
        f->selectRow(0);
        EXPECT_FALSE(f->MnSonuclandi->isVisible()); // telephone rows are concluded by the survey
        // Yes is queued before the action because the outcome is asked about. "Ulaşılamadı" stores
        // 'U', and a 'U' row still counts as open, so the list keeps 2 rows.
        messages.answer(MsgYes);
        f->MnUlasilamadi->trigger();
        EXPECT_EQ(messages.lastText(), QStringLiteral("Müşteri Durumu kaydedilsin mi?"));
        EXPECT_EQ(f->rowCount(), 2);
        EXPECT_EQ(f->current(QStringLiteral("DURUM")).toString(), QStringLiteral("U"));
        // Cancel leaves DURUM untouched and the row stays.
        messages.answer(MsgCancel);
        f->MnTelYanlis->trigger();
        EXPECT_EQ(f->rowCount(), 2);
        // Confirmed, "Telefon Yanlış" closes IE1 ('Y', checked after the dialog) and drops it from
        // the open list.
        messages.answer(MsgYes);
        f->MnTelYanlis->trigger();
        EXPECT_EQ(f->rowCount(), 1);
        // The concluded view shows IE1 alone; IE2's 'U' is not concluded. The second click returns
        // to the open list.
        f->ChkSonuclananlar->click();
        EXPECT_EQ(f->rowCount(), 1);
        EXPECT_EQ(f->current(QStringLiteral("IE_NO")).toString(), QStringLiteral("IE1"));
        f->ChkSonuclananlar->click();
        // Days back and forth.
        f->BtnOncekiGun->click();
        EXPECT_EQ(f->begdate(), QDate(2026, 6, 6));
        EXPECT_EQ(f->enddate(), QDate(2026, 6, 6));
        EXPECT_EQ(f->rowCount(), 0);
        // Two steps forward land on Monday alone, whose only open row is IE2.
        f->BtnSonrakiGun->click();
        f->BtnSonrakiGun->click();
        EXPECT_EQ(f->DtBas->date(), mon);
        EXPECT_EQ(f->rowCount(), 1);
        // The printout goes to the preview.
        QStringList printed;
        // The preview hook keeps page 1's texts instead of opening a preview window.
        report::SetPreviewHook([&](const report::Document& doc) { printed = doc.texts(1); });
        f->BtnYazdir->click();
        EXPECT_TRUE(printed.contains(QStringLiteral("Müşteri Takip Listesi")));
        return int(QDialog::Rejected);
    });
    AramaSorguGoster(ctx, QStringLiteral("S"), 1, nullptr, mon);
    // Both openings went through the runner, and the 'Y' written inside the dialog is already in
    // the table.
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ARAMAPER WHERE IE_NO = 'IE1' AND DURUM = 'Y'")), 1);
}

TEST_F(CallFormsTest, PeriodEditorRefusesNoDaysAndStoresTheRest)
{
    TFormAraPeriyotTanim f(ctx);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Müşteri Arama Periyotları Tanımlama"));
    f.BtnEkle->click();
    // Column 1 is the kind's word, 2 the days and 3 the description.
    f.setCell(0, 1, QStringLiteral("Mektup"));
    f.setCell(0, 2, QStringLiteral("0"));
    // Zero days refuses the save with kPeriyotGunMesaj and writes nothing to PERIYOT.
    EXPECT_FALSE(f.BtnKaydetClick());
    EXPECT_EQ(messages.lastText(), kPeriyotGunMesaj);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PERIYOT")), 0);
    f.setCell(0, 2, QStringLiteral("30"));
    f.setCell(0, 3, QStringLiteral("1 AY"));
    EXPECT_TRUE(f.BtnKaydetClick());
    // "Mektup" is stored as ARA_TIP 'M', and the new row defaults to service ('S').
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PERIYOT WHERE SAT_SER = 'S' AND ARA_TIP = 'M' AND PER_GUN = 30 "
                                   "AND PER_AD = '1 AY'")),
              1);
    ASSERT_EQ(f.DBGrid1->rowCount(), 1);
    // The kind's cell shows the word, its letter stored.
    auto* tur = qobject_cast<QComboBox*>(f.DBGrid1->cellWidget(0, 0));
    ASSERT_NE(tur, nullptr);
    EXPECT_EQ(tur->currentText(), QStringLiteral("Servis"));
    EXPECT_EQ(tur->itemText(0), QStringLiteral("Satış"));
    // The delete is held in the grid; PERIYOT still has the row until BtnKaydetClick writes the
    // change.
    f.DBGrid1->setCurrentCell(0, 2);
    f.BtnSil->click();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PERIYOT")), 1); // until saved
    EXPECT_TRUE(f.BtnKaydetClick());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PERIYOT")), 0);
}

// "Açıklama" takes no more than the column's 10 characters as it is typed,
// so a long description never stops the save of every period.
TEST_F(CallFormsTest, PeriodDescriptionKeepsToItsColumn)
{
    // Pairs of typed text and stored text. "10 GÜNLÜK." is exactly 10 characters and is kept
    // whole, while "3 GÜN SONRA ARA" stops at 10: "3 GÜN SONR".
    const std::pair<const char*, const char*> cases[] = {
        {"3 GÜN", "3 GÜN"}, {"10 GÜNLÜK.", "10 GÜNLÜK."}, {"3 GÜN SONRA ARA", "3 GÜN SONR"}};
    // Each case gets a distinct day count, so its saved row can be found by PER_GUN alone.
    int gun = 0;
    for (const auto& [yazilan, saklanan] : cases) {
        SCOPED_TRACE(yazilan);
        TFormAraPeriyotTanim f(ctx);
        f.show();
        f.BtnEkle->click();
        // Each new form reloads the rows saved by earlier cases, so the added row is the last one.
        const int r = f.DBGrid1->rowCount() - 1;
        f.setCell(r, 2, QString::number(++gun));
        f.DBGrid1->setCurrentCell(r, 3);
        // An empty cell may have no item yet; editItem needs one to open an editor on.
        if (!f.DBGrid1->item(r, 3))
            f.DBGrid1->setItem(r, 3, new QTableWidgetItem);
        f.DBGrid1->editItem(f.DBGrid1->item(r, 3));
        // Delivers pending deferred deletions, so editors already closed no longer sit among the
        // viewport's children while the open one is searched for.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QLineEdit* editor = nullptr; // the cell's open editor
        for (QLineEdit* e : f.DBGrid1->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible())
                editor = e;
        ASSERT_TRUE(editor);
        // The text is typed key by key, so the limit has to act while typing, not only on save.
        QTest::keyClicks(editor, QString::fromUtf8(yazilan));
        EXPECT_EQ(editor->text(), QString::fromUtf8(saklanan));
        f.DBGrid1->setCurrentCell(r, 2); // leaving the cell takes what it holds
        EXPECT_EQ(f.DBGrid1->item(r, 3)->text(), QString::fromUtf8(saklanan));
        // On failure, the refusal message is printed beside the assertion.
        EXPECT_TRUE(f.BtnKaydetClick()) << messages.lastText().toStdString();
        EXPECT_EQ(SqlLookup(db, QStringLiteral("SELECT PER_AD FROM PERIYOT WHERE PER_GUN = :G"), gun).toString(),
                  QString::fromUtf8(saklanan));
    }
}

// Periods typed and not saved are asked about on every way out: "Vazgeç"
// (Cancel) keeps them, "Hayır" lets them go, "Evet" saves them first.
TEST_F(CallFormsTest, PeriodEditorAsksBeforeLeavingPeriodsUnsaved)
{
    {
        TFormAraPeriyotTanim f(ctx);
        f.show();
        test::EscSormadanKapatir(&f, messages, "nothing typed");
    }
    TFormAraPeriyotTanim f(ctx);
    f.show();
    f.BtnEkle->click();
    f.setCell(0, 2, QStringLiteral("3"));
    // With Cancel, the typed row survives every way out and the form stays open, as the row count
    // shows.
    test::HerYoldaSorar(&f, f.BtnKapat, messages, QStringLiteral("Değişiklikler saklansın mı?"), MsgCancel);
    EXPECT_EQ(f.DBGrid1->rowCount(), 1);
    // Yes then Esc saves the 3-day row before closing.
    messages.answer(MsgYes);
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PERIYOT WHERE PER_GUN = 3")), 1);

    // A stored period deleted and the window left with "Hayır": nothing is deleted.
    TFormAraPeriyotTanim g(ctx);
    // The new form loads the one row saved above.
    g.show();
    ASSERT_EQ(g.DBGrid1->rowCount(), 1);
    g.DBGrid1->setCurrentCell(0, 2);
    g.BtnSil->click();
    // Cleared so texts() holds only what the close asks.
    messages.clear();
    messages.answer(MsgNo);
    // No closes the window without writing the pending delete: exactly one question is asked, and
    // the stored row remains.
    g.BtnKapat->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Değişiklikler saklansın mı?")});
    EXPECT_FALSE(g.isVisible());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PERIYOT")), 1);
}

TEST_F(CallFormsTest, WorkOrderViewRebuildsAndDeletes)
{
    db.exec(QStringLiteral("INSERT INTO PERIYOT (SAT_SER, ARA_TIP, PER_GUN) VALUES ('S', 'T', 3), ('S', 'M', 30)"));
    // With invoice 1 March, one row is written per service period (3 and 30 days); the 30-day row
    // is then deleted, so the view opens with the 3-day one only.
    ServisAramalariYaz(db, {QStringLiteral("IE1"), QDate(2026, 3, 1), QStringLiteral("C1"), 5.0});
    db.exec(QStringLiteral("DELETE FROM ARAMAPER WHERE PERIYOT = 30"));
    int shown = 0;
    SetModalRunner([&](QDialog& d) {
        auto* f = qobject_cast<TFormServisAramaPer*>(&d);
        EXPECT_TRUE(f);
        if (!f)
            return int(QDialog::Rejected);
        ++shown;
        EXPECT_EQ(f->Grid->rowCount(), 1);
        EXPECT_EQ(f->Grid->item(0, 2)->text(), QStringLiteral("3 Gün"));
        // Rebuilding from the periods brings back the letter row: 30 days after 1 March is
        // 31.03.2026, shown as "1 Ay".
        f->BtnYenidenDuzenle->click();
        EXPECT_EQ(f->Grid->rowCount(), 2);
        EXPECT_EQ(f->Grid->item(1, 0)->text(), QStringLiteral("Mektup"));
        EXPECT_EQ(f->Grid->item(1, 2)->text(), QStringLiteral("1 Ay"));
        EXPECT_EQ(f->Grid->item(1, 3)->text(), QStringLiteral("31.03.2026"));
        // Deletes row 0, the 3-day call, after the confirmation answered Yes.
        f->Grid->setCurrentCell(0, 0);
        messages.answer(MsgYes);
        f->BtnSil->click();
        EXPECT_EQ(messages.lastText(), QStringLiteral("Silmek İstediğinizden Emin misiniz?"));
        EXPECT_EQ(f->Grid->rowCount(), 1);
        return int(QDialog::Accepted);
    });
    // The invoice date and customer come from the rows when not handed over.
    EXPECT_EQ(ShowServisAramaPer(ctx, {QStringLiteral("IE1"), {}, {}, {}}), int(QDialog::Accepted));
    // The view opened exactly once and its Accepted result came back.
    EXPECT_EQ(shown, 1);
    // The only row left is the rebuilt 30-day one.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ARAMAPER WHERE IE_NO = 'IE1' AND CARI_KOD = 'C1' AND PERIYOT = 30")), 1);
}

// The due list's two bands: "Arama Bilgileri" (contact type to outcome)
// stays at the left while "Diğer Bilgiler" scrolls sideways under it, the
// same row selected in both.
TEST_F(CallFormsTest, TheDueListKeepsItsCallBandAtTheLeft)
{
    call("IE1", "T", mon);
    call("IE2", "T", mon);
    TFormSerAramaSorgu l(ctx, QStringLiteral("S"), mon);
    // At 900 pixels wide, not every column fits, so the grid gets a horizontal range to scroll.
    l.resize(900, 500);
    l.show();
    l.BtnFiltrele->click();
    ASSERT_EQ(l.rowCount(), 2);
    EXPECT_EQ(l.LblBantArama->text(), QStringLiteral("Arama Bilgileri"));
    EXPECT_EQ(l.LblBantDiger->text(), QStringLiteral("Diğer Bilgiler"));

    QStringList sabit, band;
    int genislik = 0;
    // Only the fixed grid's visible columns make up the call band. Each must match the main grid's
    // column width so the two line up row by row.
    for (int c = 0; c < l.GridSabit->model()->columnCount(); ++c) {
        const QString baslik = l.GridSabit->model()->headerData(c, Qt::Horizontal).toString();
        if (!l.GridSabit->isColumnHidden(c)) {
            sabit << baslik;
            genislik += l.GridSabit->columnWidth(c);
            EXPECT_EQ(l.GridSabit->columnWidth(c), l.Grid->columnWidth(c)) << baslik.toStdString();
        }
    }
    EXPECT_EQ(sabit, (QStringList{QStringLiteral("Arama Şekli"), QStringLiteral("İşemri No"), QStringLiteral("İE Tipi"),
                                  QStringLiteral("IE.Trh"), QStringLiteral("Danışman"), QStringLiteral("Arama Trh"),
                                  QStringLiteral("Durum")}));
    // The fixed grid is exactly as wide as its visible columns; the band label adds the main
    // grid's frame.
    EXPECT_EQ(l.GridSabit->width(), genislik);
    EXPECT_EQ(l.LblBantArama->width(), genislik + l.Grid->frameWidth());

    // Scrolled to the last columns, the call band still stands at the left.
    l.Grid->horizontalScrollBar()->setValue(l.Grid->horizontalScrollBar()->maximum());
    // The scroll must really have moved for the next checks to mean anything.
    EXPECT_GT(l.Grid->horizontalScrollBar()->value(), 0);
    EXPECT_TRUE(l.GridSabit->isVisible());
    // The fixed band stays at the frame's offset, whatever the horizontal scroll.
    EXPECT_EQ(l.GridSabit->x(), l.Grid->frameWidth());

    // One selection: the second row chosen on the grid is the fixed band's too.
    ASSERT_TRUE(l.selectRow(1));
    EXPECT_EQ(l.GridSabit->selectionModel()->currentIndex().row(), 1);
    // Both grids share one selection model, so a selection in either shows in both.
    EXPECT_EQ(l.GridSabit->selectionModel(), l.Grid->selectionModel());
}

// "Sms Gönder" on a due call: once the SMS window closes the list is read
// again, so a call its send marked ("S") leaves the open list.
TEST_F(CallFormsTest, TheDueListIsReadAgainWhenTheSmsWindowCloses)
{
    call("IE1", "T", mon);
    call("IE2", "T", mon);
    ctx.AktifKullanici.diger12 = QStringLiteral("E"); // may send SMS
    TFormSerAramaSorgu l(ctx, QStringLiteral("S"), mon);
    l.show();
    l.BtnFiltrele->click();
    ASSERT_EQ(l.rowCount(), 2);
    ASSERT_TRUE(l.selectRow(0));
    l.MnSms->trigger();
    // The SMS window is created as a child of the list, which lets it be found here.
    auto* sms = l.findChild<TFormSmsCek*>();
    ASSERT_TRUE(sms) << messages.lastText().toStdString();
    // The outbox marks the call once the gateway took the message.
    db.exec(QStringLiteral("UPDATE ARAMAPER SET DURUM = 'S' WHERE IE_NO = 'IE1'"));
    // Changing the table alone does not refresh the list.
    EXPECT_EQ(l.rowCount(), 2);
    // Closing the SMS window reloads the list, and the 'S' row leaves it.
    sms->reject();
    EXPECT_EQ(l.rowCount(), 1);
}

// A database error inside a handler: one Turkish message, nothing half
// written, the typed rows kept, and the window usable once the cause is gone.
TEST_F(CallFormsTest, ADatabaseErrorInAHandlerLeavesTheWindowUsable)
{
    call("IE1", "T", mon);
    TFormSerAramaSorgu l(ctx, QStringLiteral("S"), mon);
    l.show();
    l.BtnFiltrele->click();
    ASSERT_EQ(l.rowCount(), 1);
    TFormAraPeriyotTanim f(ctx);
    f.show();
    f.BtnEkle->click();
    f.setCell(0, 1, QStringLiteral("Telefon"));
    f.setCell(0, 2, QStringLiteral("30"));

    // Renaming both tables away makes every statement of the two windows fail.
    db.exec(QStringLiteral("ALTER TABLE ARAMAPER RENAME TO ARAMAPER_YOK"));
    db.exec(QStringLiteral("ALTER TABLE PERIYOT RENAME TO PERIYOT_YOK"));
    const QString hata = QStringLiteral("Veritabanı işlemi tamamlanamadı");
    int shown = messages.count();
    l.BtnFiltrele->click();
    // Each failing click gives exactly one message, starting with hata.
    EXPECT_EQ(messages.count(), shown + 1);
    EXPECT_TRUE(messages.lastText().startsWith(hata)) << messages.lastText().toStdString();
    shown = messages.count();
    f.BtnKaydet->click();
    EXPECT_EQ(messages.count(), shown + 1);
    EXPECT_TRUE(messages.lastText().startsWith(hata)) << messages.lastText().toStdString();
    EXPECT_TRUE(l.isVisible());
    EXPECT_TRUE(f.isVisible());
    // The period row typed before the failed save is still in the grid.
    EXPECT_EQ(f.DBGrid1->rowCount(), 1);

    db.exec(QStringLiteral("ALTER TABLE ARAMAPER_YOK RENAME TO ARAMAPER"));
    db.exec(QStringLiteral("ALTER TABLE PERIYOT_YOK RENAME TO PERIYOT"));
    // Once the tables return, the same windows filter and save again.
    l.BtnFiltrele->click();
    EXPECT_EQ(l.rowCount(), 1);
    f.BtnKaydet->click();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PERIYOT WHERE PER_GUN = 30")), 1);
}

// The due list sorts in the database by a header click, on its own or on its
// fixed columns' header; what is marked is the call the row shows.
TEST_F(CallFormsTest, TheDueListSortsByHeaderAndMarksTheRowShown)
{
    // Inserted out of order (IE2, IE1, IE3), so the listed order can only come from sorting.
    for (const auto& [ie, ara] : {std::pair{"IE2", "T"}, std::pair{"IE1", "T"}, std::pair{"IE3", "M"}})
        call(ie, ara, mon);
    TFormSerAramaSorgu l(ctx, QStringLiteral("S"), mon);

    l.resize(900, 500);
    l.show();
    l.BtnFiltrele->click();
    ASSERT_EQ(l.rowCount(), 3);
    const QAbstractItemModel* m = l.Grid->model();
    // The work order column is found by its header, not by a fixed index.
    int ieKolonu = -1;
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString() == QStringLiteral("İşemri No"))
            ieKolonu = c;
    ASSERT_GE(ieKolonu, 0);
    const auto isEmirleri = [&] {
        QStringList l2;
        for (int r = 0; r < m->rowCount(); ++r)
            l2 << m->index(r, ieKolonu).data().toString().trimmed();
        return l2;
    };
    const QStringList artan{QStringLiteral("IE1"), QStringLiteral("IE2"), QStringLiteral("IE3")};
    const QStringList azalan{QStringLiteral("IE3"), QStringLiteral("IE2"), QStringLiteral("IE1")};
    // The fixed columns' header and the list's own turn the one order round.
    const struct {
        QTableView* baslik;
        QStringList sira;
    } tiklamalar[] = {{l.GridSabit, artan}, {l.GridSabit, azalan}, {l.Grid, artan}, {l.Grid, azalan}};
    for (const auto& t : tiklamalar) {
        tornaly::test::BasligaTikla(t.baslik, ieKolonu);
        EXPECT_EQ(isEmirleri(), t.sira) << t.baslik->objectName().toStdString();
    }
    // After the descending sort, row 0 is IE3, though IE3 was inserted last.
    ASSERT_TRUE(l.selectRow(0));
    EXPECT_EQ(l.current(QStringLiteral("IE_NO")).toString().trimmed(), QStringLiteral("IE3"));
    messages.answer(MsgYes);
    // Only the row shown, IE3, receives the outcome.
    l.MnTelYanlis->trigger();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ARAMAPER WHERE DURUM IS NOT NULL")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ARAMAPER WHERE IE_NO = 'IE3' AND DURUM IS NOT NULL")), 1);

}

} // namespace
} // namespace tornaly::aftersales
