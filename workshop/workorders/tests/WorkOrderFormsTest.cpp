/*
 * Drives the workshop's windows, above all the work-order card TFormIsEmri and the work-order list
 * TFormIEBr, through their widgets and keys as a clerk would, and checks what they store, show and
 * open. Modal windows never wait for a person: SetModalRunner replaces how a dialog is run, and
 * AcilanPencereler or a local lambda records each one and closes it, with the previous runner put
 * back afterwards. Routines registered under entry names record the requests the card and list
 * send out, while ScriptedMessages answers and records the message boxes. WorkOrderFormsTest adds
 * vehicle VF1AAA11111111111, owned by M001 and with a first-registration date, to the work-order
 * fixture.
 */
#include "WorkOrderFixture.h"
#include "personnel/PersonBr.h"
#include <QPointer>
#include "report/RaporCikti.h"
#include "report/ReportEngine.h"
#include "connection/DialogRunner.h"
#include "help/Yardim.h"
#include "mainwindow/A_Pro.h"
#include "mainwindow/EntryPoints.h"
#include "mainwindow/Targets.h"
#include "sql/SqlHelpers.h"
#include "settings/Settings.h"
#include "util/FormHelpers.h"
#include "startup/EmbeddedDemo.h"
#include "testsupport/AlanUzunlugu.h"
#include "testsupport/CapsLockSupport.h"
#include "testsupport/TusSupport.h"
#include "workshop/WorkshopEntry.h"
#include "workshop/WorkshopSchema.h"
#include "workshop/vehicles/forms/AracSakla.h"
#include "workshop/labour/forms/FrtSakla.h"
#include "workshop/vehicles/forms/Beyan.h"
#include "workshop/campaigns/Kampanya.h"
#include "workshop/campaigns/forms/KampanyaForm.h"
#include "workshop/workorders/forms/IEBr.h"
#include "workshop/workorders/forms/IsEmri.h"
#include "accounts/cards/BrCari.h"
#include "accounts/codes/CariGrupBr.h"
#include "workshop/dispositions/forms/dispoz.h"
#include "workshop/partsissue/forms/IsDetayForm.h"

#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QDir>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QTextBrowser>
#include <QStyleOptionViewItem>
#include <QTimeEdit>
#include "controls/TarihEdit.h"

using namespace tornaly;
using namespace tornaly::test;
using namespace tornaly::workshop;

// Records every window opened modally (with the work order it opened on) and
// closes it at once; the runner before it comes back at the end of the scope.
struct AcilanPencereler {
    // The object name of each window opened, followed by its work-order number for the parts-issue
    // and disposition windows.
    QStringList adlar;
    // The runner in place before this one, put back by the destructor.
    ModalRunner once;
    AcilanPencereler()
    {
        // Installed in the constructor, so only windows opened while this object lives are
        // recorded.
        once = SetModalRunner([this](QDialog& d) {
            // Parts-issue and disposition windows add their document number, so a test can see
            // which work order each one opened on.
            if (auto* yp = qobject_cast<TFormIsDetay*>(&d))
                adlar << d.objectName() + QLatin1Char(' ') + yp->Belge.no();
            else if (auto* dp = qobject_cast<TFormDispoz*>(&d))
                adlar << d.objectName() + QLatin1Char(' ') + dp->Belge.no();
            else
                adlar << d.objectName();
            // Rejected at once, so no modal loop runs and the caller continues.
            return int(QDialog::Rejected);
        });
    }
    ~AcilanPencereler() { SetModalRunner(once); }
};

class WorkOrderFormsTest : public WorkOrderTest {
protected:
    void SetUp() override
    {
        WorkOrderTest::SetUp();
        addVehicle(QStringLiteral("VF1AAA11111111111"), QStringLiteral("34AB12"), QStringLiteral("M001"));
        // Every ARAC row, here the one vehicle, gets 2022-04-01, the date the card shows in
        // DtTrfCikis.
        db.exec(QStringLiteral("UPDATE ARAC SET TRF_CIKIS_TRH = :T"),
                {{QStringLiteral("T"), QDateTime(QDate(2022, 4, 1), QTime(0, 0))}});
    }
};

TEST_F(WorkOrderFormsTest, ReceiveTheVehicleByPlateAndSave)
{
    // Any window opened modally is recorded and closed at once, so a stray one
    // fails the test instead of waiting for a person.
    QStringList modal;
    // The previous runner is kept, and Restore's destructor puts it back even when an ASSERT
    // returns early.
    const ModalRunner before = SetModalRunner([&](QDialog& d) {
        modal << d.objectName();
        return int(QDialog::Rejected);
    });
    struct Restore {
        ModalRunner r;
        ~Restore() { SetModalRunner(r); }
    } restore{before};
    // A shown card starts a new work order at once; with ISEMRI empty it is numbered S000001.
    TFormIsEmri f(ctx);
    f.show();
    ASSERT_TRUE(f.Kart.giriste());
    EXPECT_EQ(f.EdIsEmriNo->text(), QStringLiteral("S000001"));
    // Printing stays off until the work order is stored.
    EXPECT_FALSE(f.BtnYazdir->isEnabled());
    f.EdPlaka->setText(QStringLiteral("34 ab 12"));
    // Enter in the plate field runs the lookup; the lower-case plate with spaces still finds the
    // vehicle.
    QTest::keyClick(f.EdPlaka, Qt::Key_Return);
    EXPECT_EQ(f.EdSase->text(), QStringLiteral("VF1AAA11111111111"));
    EXPECT_EQ(f.EdCariKod->text(), QStringLiteral("M001"));
    EXPECT_EQ(f.LblCariAdi->text(), QStringLiteral("AYŞE YILMAZ"));
    EXPECT_EQ(f.DtTrfCikis->date(), QDate(2022, 4, 1));
    // Enter in the plate field looks the vehicle up and opens no other window.
    EXPECT_TRUE(modal.isEmpty()) << modal.join(QLatin1Char(',')).toStdString();
    f.CbTip->setCurrentIndex(f.CbTip->findData(QStringLiteral("A")));
    // The km is typed with a dot for thousands and stored as 12500.
    f.EdKm->setText(QStringLiteral("12.500"));
    f.findChild<QLineEdit*>(QStringLiteral("EdMustAlim1"))->setText(QStringLiteral("FREN SESİ"));
    f.BtnSakla->click();
    EXPECT_FALSE(f.Kart.giriste()) << messages.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT KM FROM ISEMRI WHERE IS_EMRI_NO = 'S000001'")).toDouble(), 12500);
    EXPECT_EQ(scalar(QStringLiteral("SELECT MUSTALIM_1 FROM ISEMRI")).toString(), QStringLiteral("FREN SESİ"));
    // Closing is refused while a change is pending.
    f.BtnDegistir->click();
    ASSERT_TRUE(f.Kart.giriste());
    messages.clear();
    EXPECT_FALSE(f.close());
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Değişikliği Saklayın yada İptal Edin!")});
    // Escape does not close the card while the change is pending either.
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible());
    // After İptal nothing is pending and close succeeds.
    f.BtnIptal->click();
    EXPECT_TRUE(f.close());
    EXPECT_TRUE(modal.isEmpty()) << modal.join(QLatin1Char(',')).toStdString();
}

// The card's "Yardım - F1" and the F1 key open the help at the card's own
// section (the key at once, not through the button's delayed click).
TEST_F(WorkOrderFormsTest, HelpOpensAtTheCardsSection)
{
    TFormIsEmri f(ctx);
    f.show();
    // The card is made the active window so the F1 key reaches its shortcut.
    QApplication::setActiveWindow(&f);
    f.EdPlaka->setFocus();
    // F1 in the plate field opens the help window, which FormYardim then points to.
    QTest::keyClick(f.EdPlaka, Qt::Key_F1);
    ASSERT_TRUE(FormYardim);
    EXPECT_TRUE(FormYardim->isVisible());
    EXPECT_EQ(FormYardim->bolum(), QStringLiteral("TFormIsEmri"));
    // The help window is deleted so the button's click has to make a new one.
    delete FormYardim.data();
    auto* yardim = f.findChild<QPushButton*>(QStringLiteral("BtnYardim"));
    ASSERT_NE(yardim, nullptr);
    yardim->click();
    ASSERT_TRUE(FormYardim);
    EXPECT_EQ(FormYardim->bolum(), QStringLiteral("TFormIsEmri"));
    // The help text for the card's section is loaded into the browser.
    EXPECT_TRUE(FormYardim->Browser->toPlainText().contains(QStringLiteral("İş Emri Kayıt")));
    delete FormYardim.data();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QLatin1Char('\n')).toStdString();
}

// A km with letters is not read as some other km, and the first-registration
// date is typed as the clerk reads it off the licence.
TEST_F(WorkOrderFormsTest, KmWithLettersIsRefusedAndTheDateIsTyped)
{
    TFormIsEmri f(ctx);
    f.show();
    ASSERT_TRUE(f.Kart.giriste());
    f.EdPlaka->setText(QStringLiteral("34AB12"));
    QTest::keyClick(f.EdPlaka, Qt::Key_Return);
    f.CbTip->setCurrentIndex(f.CbTip->findData(QStringLiteral("A")));
    // The date is first set to its minimum so the keys typed next build the whole date.
    f.DtTrfCikis->setDate(f.DtTrfCikis->minimumDate());
    f.DtTrfCikis->setFocus();
    // Typed day first with dots, as read off the licence: 03.05.2021 is 3 May 2021.
    QTest::keyClicks(f.DtTrfCikis, QStringLiteral("03.05.2021"));
    EXPECT_EQ(f.DtTrfCikis->date(), QDate(2021, 5, 3));
    // Two km texts containing letters or extra dots; each must refuse the save, quote the text in
    // the message and leave ISEMRI empty.
    for (const QString& km : {QStringLiteral("12a5x"), QStringLiteral("1.2.3")}) {
        messages.clear();
        f.EdKm->setText(km);
        f.BtnSakla->click();
        EXPECT_TRUE(f.Kart.giriste()) << km.toStdString();
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("\"%1\" geçerli bir sayı değil.").arg(km)});
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ISEMRI")), 0) << km.toStdString();
    }
    messages.clear();
    f.EdKm->setText(QStringLiteral("12.500"));
    f.BtnSakla->click();
    // With a valid km the same card saves, and TESLIM_TRH takes the typed date.
    EXPECT_FALSE(f.Kart.giriste()) << messages.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT KM FROM ISEMRI")).toDouble(), 12500);
    EXPECT_EQ(scalar(QStringLiteral("SELECT TESLIM_TRH FROM ISEMRI")).toDateTime().date(), QDate(2021, 5, 3));
}

TEST_F(WorkOrderFormsTest, ListPicksAndTheMainWindowFindsTheOpeners)
{
    // S000010 open and S000011 closed, both in the working year.
    addWorkOrder(QStringLiteral("S000010"), QStringLiteral("VF1AAA11111111111"), 100, QStringLiteral("A"),
                 QStringLiteral("H"), QDate(ctx.CalismaYili.toInt(), 1, 10));
    addWorkOrder(QStringLiteral("S000011"), QStringLiteral("VF1AAA11111111111"), 100, QStringLiteral("A"),
                 QStringLiteral("E"), QDate(ctx.CalismaYili.toInt(), 1, 11));
    // Mode 1 with no filter text opens on the open work orders only, so one row.
    TFormIEBr list(ctx, 1, QString());
    EXPECT_EQ(list.Liste->rowCount(), 1);
    // Index 2 of CbDurum lists open and closed alike; the update before Filtrele gives both rows
    // known amounts, so the footer sums are 2 × 1000.25 = 2.000,50, 2 × 200 = 400,00 and 2 ×
    // 1200.25 = 2.400,50.
    list.CbDurum->setCurrentIndex(2);
    db.exec(QStringLiteral("UPDATE ISEMRI SET PAR_TOP_TUTAR = 1000.25, IS_TOP_TUTAR = 200, TOP_TUTAR = 1200.25"));
    list.BtnFiltrele->click();
    EXPECT_EQ(list.Liste->rowCount(), 2);
    // The footer counts the work orders and sums their three amounts.
    list.sayimiBekle();
    EXPECT_EQ(list.LblSayi->text(),
              QStringLiteral("Kayıt Sayısı : 2   Parça : 2.000,50   İşçilik : 400,00   Toplam : 2.400,50"));
    // Typing IS000011 into the number search moves to S000011, which the pick then returns.
    QTest::keyClicks(list.EdAraNo, QStringLiteral("IS000011"));
    list.BtnSec->click();
    EXPECT_EQ(list.secilen().IsEmriNo, QStringLiteral("S000011"));
    EXPECT_EQ(list.secilen().Kapandi, QStringLiteral("E"));

    // Targets is a shared registry, cleared before and after so the registrations seen are only
    // those RegisterEntryPoints makes.
    Targets().clear();
    RegisterEntryPoints();
    EXPECT_TRUE(Targets().isRegistered(QString::fromLatin1(entry::TFormIsEmri)));
    EXPECT_TRUE(Targets().isRegistered(QString::fromLatin1(entry::IsemriSec)));
    Targets().clear();
}

// Opened to pick, Enter picks from the search boxes (they find as the user
// types); in a filter box the first Enter filters, the second moves to the
// list and Enter there picks.
TEST_F(WorkOrderFormsTest, PickerEnterInTheSearchAndFilterBoxesPicks)
{
    addWorkOrder(QStringLiteral("S000010"), QStringLiteral("VF1AAA11111111111"), 100, QStringLiteral("A"),
                 QStringLiteral("H"), QDate(ctx.CalismaYili.toInt(), 1, 10));
    // A box to press Enter in and how many Enters it takes to pick.
    struct Durum {
        const char* kutu;
        int enterSayisi;
    };
    // Search boxes pick on their first Enter; filter boxes take three: filter, move to the grid,
    // pick.
    for (const Durum& d : {Durum{"EdAraNo", 1}, Durum{"EdAraCari", 1}, Durum{"EdAraPlaka", 1},
                           Durum{"EdFiltCari", 3}, Durum{"EdFiltYil", 3}, Durum{"EdFiltPlaka", 3}}) {
        // A fresh list per box, shown and made active so the key clicks reach it.
        TFormIEBr list(ctx, 1, QString());
        list.show();
        QApplication::setActiveWindow(&list);
        ASSERT_EQ(list.Liste->rowCount(), 1);
        auto* kutu = list.findChild<QLineEdit*>(QString::fromLatin1(d.kutu));
        ASSERT_TRUE(kutu) << d.kutu;
        kutu->setFocus();
        // Every Enter but the last must leave the dialog open.
        for (int i = 1; i < d.enterSayisi; ++i) {
            QTest::keyClick(kutu, Qt::Key_Return);
            EXPECT_TRUE(list.isVisible()) << d.kutu << ": Enter " << i << " in the box does not pick";
        }
        if (d.enterSayisi > 1) {
            EXPECT_EQ(list.focusWidget(), list.Grid) << d.kutu << ": the second Enter moves to the list";
        }
        // The last Enter goes to whichever widget holds the focus by then: the box itself, or the
        // grid.
        QTest::keyClick(list.focusWidget(), Qt::Key_Return);
        // The dialog's accept code is read through QDialog::result by name.
        EXPECT_EQ(list.QDialog::result(), int(QDialog::Accepted)) << d.kutu;
        EXPECT_EQ(list.secilen().IsEmriNo, QStringLiteral("S000010")) << d.kutu;
    }
}

// The front desk on the demo company, opened from the main window as a
// service adviser does; with TORNALY_LOOK_DIR set the pictures are kept there.
class FrontDeskLookTest : public DbTest {
protected:
    void registerSchema() override { workshop::RegisterSchema(); }
};

TEST_F(FrontDeskLookTest, ReceptionAndListFromTheMainWindow)
{
    Targets().clear();
    RegisterEntryPoints();
    // The demo seeds supply the customers, vehicles and work orders the reception below finds.
    RunDemoSeeds(db);
    ctx.AktifKullanici.isemri = QStringLiteral("Y");
    // With TORNALY_LOOK_DIR unset no picture is saved and only the behaviour is checked.
    const QString dir = qEnvironmentVariable("TORNALY_LOOK_DIR");
    if (!dir.isEmpty())
        QDir().mkpath(dir);
    QStringList lists;
    // Each modal window is shown and painted before its picture is taken; for the work-order list
    // the row count is recorded.
    const ModalRunner before = SetModalRunner([&](QDialog& d) {
        d.show();
        QCoreApplication::processEvents();
        if (!dir.isEmpty())
            d.grab().save(QDir(dir).filePath(QStringLiteral("workorder-list.png")));
        if (auto* list = qobject_cast<TFormIEBr*>(&d))
            lists << QString::number(list->Liste->rowCount());
        return int(QDialog::Rejected);
    });
    {
        // The main window lives in this block so it and the card it owns are gone before the
        // runner is restored.
        TAnaForm w(ctx);
        w.resize(1366, 768);
        w.show();
        // The command opens the card as a child of the main window named FormIsEmri.
        w.triggerCommand(QStringLiteral("BtnIsemriAc"));
        auto* card = w.findChild<TFormIsEmri*>(QStringLiteral("FormIsEmri"));
        ASSERT_TRUE(card);
        QCoreApplication::processEvents();
        // A demo plate typed in lower case with spaces; the lookup must find the demo vehicle's
        // chassis.
        card->EdPlaka->setText(QStringLiteral("35 klm 051"));
        QTest::keyClick(card->EdPlaka, Qt::Key_Return);
        EXPECT_EQ(card->EdSase->text(), QStringLiteral("VNK1HBC2025000051"));
        card->CbTip->setCurrentIndex(card->CbTip->findData(QStringLiteral("B")));
        card->EdKm->setText(QStringLiteral("14.870"));
        card->findChild<QLineEdit*>(QStringLiteral("EdMustAlim1"))->setText(QStringLiteral("15.000 KM PERİYODİK BAKIM"));
        card->findChild<QLineEdit*>(QStringLiteral("EdMustAlim2"))->setText(QStringLiteral("SAĞ ARKA CAM GIRTLIYOR"));
        QCoreApplication::processEvents();
        if (!dir.isEmpty())
            card->grab().save(QDir(dir).filePath(QStringLiteral("reception.png")));
        card->BtnSakla->click();
        EXPECT_FALSE(card->Kart.giriste()) << messages.texts().join(QLatin1Char('\n')).toStdString();
        QCoreApplication::processEvents();
        if (!dir.isEmpty())
            card->grab().save(QDir(dir).filePath(QStringLiteral("reception-saved.png")));
        // Opens the list modally; the runner above records its row count and rejects it.
        w.triggerCommand(QStringLiteral("BtnIsEmirleri"));
        card->close();
    }
    SetModalRunner(before);
    Targets().clear();
    // The list opens on the open work orders not planned yet: the demo plans
    // both of its open ones, so the new one is left.
    EXPECT_EQ(lists, QStringList{QStringLiteral("1")});
}

// The invoicing chooser offers only closed work orders with something left to
// invoice; the browser shows the counts panel with the invoice filter.
TEST_F(WorkOrderFormsTest, InvoiceModeAndTheCountsPanel)
{
    const int yil = ctx.CalismaYili.toInt();
    addWorkOrder(QStringLiteral("S000010"), QStringLiteral("VF1AAA11111111111"), 100, QStringLiteral("A"),
                 QStringLiteral("E"), QDate(yil, 1, 10));
    addWorkOrder(QStringLiteral("S000011"), QStringLiteral("VF1AAA11111111111"), 100, QStringLiteral("A"),
                 QStringLiteral("E"), QDate(yil, 1, 11));
    addWorkOrder(QStringLiteral("S000012"), QStringLiteral("VF1AAA11111111111"), 100, QStringLiteral("A"),
                 QStringLiteral("H"), QDate(yil, 1, 12));
    // Labour lines for S000010 (closed) and S000012 (open) give them something to invoice; S000011
    // is closed with nothing on it.
    for (const char* no : {"S000010", "S000012"})
        insert(QStringLiteral("ISCILIK"), {{QStringLiteral("ISEMRI_NO"), QString::fromLatin1(no)},
                                           {QStringLiteral("FYILI"), yil}, {QStringLiteral("SIRANO"), 1},
                                           {QStringLiteral("ARIZA_KODU"), QStringLiteral("L1")},
                                           {QStringLiteral("SURE"), 1.0}, {QStringLiteral("QTY"), 1},
                                           {QStringLiteral("GARANTI_TIPI"), QStringLiteral("M")}});
    {
        // Mode 10 opens the invoicing chooser on closed, not yet invoiced work orders, so only
        // S000010 is listed and no counts panel shows.
        TFormIEBr list(ctx, 10, QString());
        EXPECT_EQ(list.CbFatura->currentText(), QStringLiteral("Fat.Kesilmemiş"));
        EXPECT_EQ(list.CbDurum->currentText(), QStringLiteral("Kapalı"));
        EXPECT_FALSE(list.PnlFatura->isVisibleTo(&list));
        ASSERT_EQ(list.Liste->rowCount(), 1);
        EXPECT_EQ(list.currentRow().value(QStringLiteral("IS_EMRI_NO")).toString(), QStringLiteral("S000010"));
    }
    TFormIEBr list(ctx, 1, QString());
    // In mode 1 the counts panel stays hidden until the invoice filter is applied.
    EXPECT_FALSE(list.PnlFatura->isVisibleTo(&list));
    list.CbDurum->setCurrentIndex(2);
    // Index 2 of both state and invoice filters, applied, shows the panel and lists both closed
    // work orders.
    list.CbFatura->setCurrentIndex(2);
    list.BtnFiltrele->click();
    EXPECT_TRUE(list.PnlFatura->isVisibleTo(&list));
    ASSERT_EQ(list.Liste->rowCount(), 2);
    EXPECT_EQ(list.LblMusIs->text(), QStringLiteral("1"));
    EXPECT_EQ(list.LblMusFt->text(), QStringLiteral("0"));
    // Removing the filters sets the invoice filter back to its first entry.
    list.BtnFiltKaldir->click();
    EXPECT_EQ(list.CbFatura->currentIndex(), 0);
}

TEST_F(WorkOrderFormsTest, ListCommandsOpenTheirWindowsOnTheCurrentWorkOrder)
{
    const int yil = ctx.CalismaYili.toInt();
    addWorkOrder(QStringLiteral("S000010"), QStringLiteral("VF1AAA11111111111"), 100, QStringLiteral("A"),
                 QStringLiteral("H"), QDate(yil, 1, 10));
    addWorkOrder(QStringLiteral("S000011"), QStringLiteral("VF1BBB22222222222"), 100, QStringLiteral("A"),
                 QStringLiteral("H"), QDate(yil, 1, 11));
    // The stock right is set to 'Y' before the parts-issue window is opened from the list.
    ctx.AktifKullanici.stok = QStringLiteral("Y");
    AcilanPencereler acilan;
    QStringList& opened = acilan.adlar;
    // With Targets cleared IsPlanGir is not registered, so the work-plan button starts off.
    Targets().clear();
    TFormIEBr list(ctx, 5, QString());
    ASSERT_EQ(list.Liste->rowCount(), 2);
    // The work plan stays off while it is not registered; once it is, it opens on the current work order.
    EXPECT_FALSE(list.BtnIsPlan->isEnabled());
    QString planlanan;
    // Registering the routine enables the button at once; the lambda records key and mode, so
    // 'S0000101' is S000010 in mode 1.
    RegisterRoutine(QStringLiteral("IsPlanGir"), [&](const OpenRequest& r) { planlanan = r.key + QString::number(r.mode); });
    EXPECT_TRUE(list.BtnIsPlan->isEnabled());
    list.BtnIsPlan->click();
    EXPECT_EQ(planlanan, QStringLiteral("S0000101"));
    Targets().unregister(QStringLiteral("IsPlanGir"));
    // Typing IS000011 moves the current row to S000011, which the next two windows open on.
    QTest::keyClicks(list.EdAraNo, QStringLiteral("IS000011"));
    list.BtnYedekParca->click();
    list.BtnIEKapama->click();
    EXPECT_EQ(opened, (QStringList{QStringLiteral("FormIsDetay S000011"), QStringLiteral("FormDispoz S000011")}));
    EXPECT_EQ(list.currentRow().value(QStringLiteral("IS_EMRI_NO")).toString(), QStringLiteral("S000011"));

    // Parts order suggestions: a warning without any, the list with some.
    messages.clear();
    // With no SIPONERI row the button shows a warning instead of a list.
    list.BtnSipOneri->click();
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral("İş Emrine Ait Yedek Parça Sipariş Önerisi Bulunmamaktadır...")});
    insert(QStringLiteral("SIPONERI"), {{QStringLiteral("ISEMRI_NO"), QStringLiteral("S000011")},
                                        {QStringLiteral("STOK_NO"), 1.0}, {QStringLiteral("IHTIYAC_MIKTARI"), 2.0}});
    // They open in the preview as a printable list.
    QStringList onizlenen;
    // The preview hook catches the report document, and its texts are kept for the checks below.
    report::SetPreviewHook([&](const report::Document& doc) { onizlenen = doc.texts(1); });
    list.BtnSipOneri->click();
    // The hook is cleared so later previews are not caught.
    report::SetPreviewHook({});
    EXPECT_TRUE(onizlenen.contains(QStringLiteral("YEDEK PARÇA SİPARİŞ ÖNERİLERİ"))) << onizlenen.join(u'|').toStdString();
    EXPECT_TRUE(onizlenen.contains(QStringLiteral("S000011"))) << onizlenen.join(u'|').toStdString();
    EXPECT_TRUE(onizlenen.contains(QStringLiteral("Sip.Verilmedi"))) << onizlenen.join(u'|').toStdString();

    // The vehicle's parts and labour, on the listed chassis.
    list.BtnAracPrcIsc->click();
    // The vehicle's parts-and-labour window is a child of the list; for S000011's chassis it lists
    // that one work order.
    auto* prc = list.findChild<TFormIEGecmisPrcIsc*>(QStringLiteral("FormIEGecmisPrcIsc"));
    ASSERT_TRUE(prc);
    EXPECT_EQ(prc->IsEmirleri->rowCount(), 1);
    // One shared window each: a second click brings the open one forward.
    list.BtnAracPrcIsc->click();
    // A second click brings the open window forward and makes no second one.
    EXPECT_EQ(list.findChildren<TFormIEGecmisPrcIsc*>().size(), 1);
    list.BtnGecmis->click();
    list.BtnGecmis->click();
    const auto gecmis = list.findChildren<TFormIEGecmis*>();
    ASSERT_EQ(gecmis.size(), 1);
    // Opened from the list, the past work orders can be picked.
    EXPECT_TRUE(gecmis.front()->BtnSec->isEnabled());
    gecmis.front()->close();
    prc->close();

    // "Barkodla Ara" empties the number search for the reader.
    list.ActBarkodlaAra->trigger();
    // The barcode action empties the number search.
    EXPECT_TRUE(list.EdAraNo->text().isEmpty());
    // "Aranan Cari Kod" and "Aranan Giriş Tarih" move to their row.
    list.DtAraGiris->setDate(QDate(yil, 1, 10));
    // Setting the entry-date search to January 10 moves to S000010, entered that day.
    EXPECT_EQ(list.currentRow().value(QStringLiteral("IS_EMRI_NO")).toString(), QStringLiteral("S000010"));
}

// The visible work-order card, if any.
static TFormIsEmri* acikKart()
{
    // Scans the top-level widgets and returns the first visible card; nullptr when none is shown.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* k = qobject_cast<TFormIsEmri*>(w); k && k->isVisible())
            return k;
    return nullptr;
}

// Clicks the grid row whose work-order number is `no`, as a user picks it.
static void satiraTikla(VehicleListBase& liste, const QString& no)
{
    // Clicks each row in turn until the current row carries the number; if none does, a non-fatal
    // failure is recorded and the test goes on.
    for (int r = 0; r < liste.Liste->rowCount(); ++r) {
        const QModelIndex i = liste.Grid->model()->index(r, 0);
        // The row is scrolled into view first, so its rectangle is inside the viewport.
        liste.Grid->scrollTo(i);
        // The click goes to the viewport at the cell's centre, as a mouse would.
        QTest::mouseClick(liste.Grid->viewport(), Qt::LeftButton, {}, liste.Grid->visualRect(i).center());
        if (liste.currentRow().value(QStringLiteral("IS_EMRI_NO")).toString() == no)
            return;
    }
    ADD_FAILURE() << "no row " << no.toStdString();
}

// "Düzenle" in the work-order list and "Seç" in the vehicle's past work
// orders show the chosen work order on the card, also when no card is open
// yet: the card they open starts no new work order that would refuse it.
TEST_F(WorkOrderFormsTest, EditAndPickShowTheChosenWorkOrderOnTheCard)
{
    const int yil = ctx.CalismaYili.toInt();
    addWorkOrder(QStringLiteral("S000010"), QStringLiteral("VF1AAA11111111111"), 100, QStringLiteral("A"),
                 QStringLiteral("H"), QDate(yil, 1, 10));
    addWorkOrder(QStringLiteral("S000011"), QStringLiteral("VF1AAA11111111111"), 200, QStringLiteral("A"),
                 QStringLiteral("H"), QDate(yil, 1, 11));
    // Mode 0 lists both open work orders.
    TFormIEBr list(ctx, 0, QString());
    list.show();
    ASSERT_EQ(list.Liste->rowCount(), 2);

    struct Case {
        const char* ad;
        QString no;
        // The steps that open the card on the chosen work order.
        std::function<void()> ac;
    };
    const QList<Case> cases{
        {"Düzenle in the list", QStringLiteral("S000011"),
         [&] {
             satiraTikla(list, QStringLiteral("S000011"));
             list.BtnDuzenle->click();
         }},
        {"Seç in the past work orders", QStringLiteral("S000010"),
         [&] {
             // The past work orders are opened from S000011's row; the vehicle's two work orders
             // are listed there.
             satiraTikla(list, QStringLiteral("S000011"));
             list.BtnGecmis->click();
             auto* gecmis = list.findChild<TFormIEGecmis*>();
             ASSERT_TRUE(gecmis && gecmis->isVisible());
             ASSERT_EQ(gecmis->Liste->rowCount(), 2);
             satiraTikla(*gecmis, QStringLiteral("S000010"));
             gecmis->BtnSec->click();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ad);
        // Each case starts with no card shown; the previous case closed and deleted its card.
        ASSERT_EQ(acikKart(), nullptr);
        messages.clear();
        c.ac();
        TFormIsEmri* kart = acikKart();
        ASSERT_NE(kart, nullptr);
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(kart->EdIsEmriNo->text(), c.no);
        // The card shows the stored work order, not a new one that would refuse to open another.
        EXPECT_FALSE(kart->Kart.yeni());
        // The chosen work order is open for a change, and "İptal" keeps it on the card.
        EXPECT_TRUE(kart->Kart.giriste());
        // İptal must leave the chosen work order on the card, not start a new one.
        kart->BtnIptal->click();
        EXPECT_EQ(kart->EdIsEmriNo->text(), c.no);
        EXPECT_TRUE(kart->close());
        // Pending deferred deletions run here, so a card deleted after closing is gone before the
        // next case checks for none.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Neither case adds a work order.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ISEMRI")), 2);
}

// "Aracın Önceki İşemrileri" on the registration list shows the chosen
// vehicle's past work orders, to look at only.
TEST_F(WorkOrderFormsTest, TheRegistrationListShowsTheVehiclesPastWorkOrders)
{
    addWorkOrder(QStringLiteral("S000010"), QStringLiteral("VF1AAA11111111111"), 100);
    // The registration list in mode 0, shown so its button can be clicked.
    TFrmBeyanList liste(ctx, 0);
    liste.show();
    auto* gecmis = liste.findChild<QPushButton*>(QStringLiteral("BtnGecmis"));
    ASSERT_TRUE(gecmis && gecmis->isEnabled());
    // Clearing the current index leaves no vehicle chosen, so the button warns and opens nothing.
    liste.Grid->setCurrentIndex(QModelIndex());
    messages.clear();
    gecmis->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Lütfen Şase No Seçin")});
    EXPECT_EQ(liste.findChild<TFormIEGecmis*>(), nullptr);
    // Moving to the vehicle's row gives the button a chassis to open on.
    ASSERT_TRUE(liste.locate(QStringLiteral("SASE_NO"), QStringLiteral("VF1AAA11111111111")));
    gecmis->click();
    auto* f = liste.findChild<TFormIEGecmis*>();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->Liste->rowCount(), 1);
    // Opened from here, the past work orders are for looking only: Seç is off.
    EXPECT_FALSE(f->BtnSec->isEnabled());
    f->close();
}

// "Kampanya No" on the card picks from the service campaigns open for the
// vehicle on its reception day, and the save writes the chosen one into the
// work order; the day's attendance chart opens from "Çalışma Planı".
TEST_F(WorkOrderFormsTest, TheCardPicksTheVehiclesCampaignAndShowsTheDaysAttendance)
{
    // A campaign of type 'G' running from ten days before to ten days after the server's today, so
    // it is open on a reception made today.
    QVariantMap k = KampIEYeni(db);
    k[QStringLiteral("ADI")] = QStringLiteral("KIŞ BAKIMI");
    k[QStringLiteral("TIP")] = QStringLiteral("G");
    k[QStringLiteral("KAMPBASTRH")] = QDateTime(ServerToday(db).addDays(-10), QTime(0, 0));
    k[QStringLiteral("KAMPSONTRH")] = QDateTime(ServerToday(db).addDays(10), QTime(0, 0));
    KampIEKaydet(db, k);
    // SNO is filled by KampIEKaydet; the card shows it as a whole number.
    const double sno = k.value(QStringLiteral("SNO")).toDouble();

    QStringList acilan;
    const ModalRunner once = SetModalRunner([&](QDialog& d) {
        acilan << d.objectName();
        // The campaign picker must offer just this campaign; its first row is picked and the
        // dialog's own result returned, so the card takes it.
        if (auto* sec = qobject_cast<TFormKampSec*>(&d)) {
            EXPECT_EQ(sec->Grid->rowCount(), 1);
            sec->Grid->setCurrentCell(0, 0);
            sec->BtnSec->click();
            return d.result();
        }
        return int(QDialog::Rejected);
    });
    struct Geri {
        ModalRunner r;
        ~Geri() { SetModalRunner(r); }
    } geri{once};
    TFormIsEmri f(ctx);
    f.show();
    ASSERT_TRUE(f.Kart.giriste());
    // The campaign can be picked while the work order is typed.
    EXPECT_TRUE(f.BtnKampanyaSec->isEnabled());
    f.EdPlaka->setText(QStringLiteral("34AB12"));
    QTest::keyClick(f.EdPlaka, Qt::Key_Return);
    f.CbTip->setCurrentIndex(f.CbTip->findData(QStringLiteral("A")));
    f.EdKm->setText(QStringLiteral("12.500"));
    f.BtnKampanyaSec->click();
    EXPECT_EQ(acilan, QStringList{QStringLiteral("FormKampSec")});
    EXPECT_EQ(f.EdKampieNo->text(), QString::number(qint64(sno)));
    f.BtnSakla->click();
    ASSERT_FALSE(f.Kart.giriste()) << messages.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT KAMPIE_NO FROM ISEMRI")).toDouble(), sno);
    // Once saved, the campaign can no longer be picked.
    EXPECT_FALSE(f.BtnKampanyaSec->isEnabled());

    acilan.clear();
    // The attendance chart opens modally and is recorded by its object name.
    f.BtnCalismaPlani->click();
    EXPECT_EQ(acilan, QStringList{QStringLiteral("FormPerCalisGrafik")});
}

TEST_F(WorkOrderFormsTest, CardCommandsServiceNoteAndUnbuiltWindows)
{
    addWorkOrder(QStringLiteral("S000010"), QStringLiteral("VF1AAA11111111111"), 100);
    ctx.AktifKullanici.stok = QStringLiteral("Y");
    AcilanPencereler acilan;
    QStringList& opened = acilan.adlar;
    Targets().clear();
    TFormIsEmri f(ctx);
    f.show();
    // İptal drops the new record the shown card started, so isemriac can open S000010.
    f.BtnIptal->click();
    f.isemriac(QStringLiteral("S000010"));
    ASSERT_TRUE(f.Kart.giriste());
    // SMS and the attached documents belong to windows not in the program yet.
    EXPECT_FALSE(f.BtnSms->isEnabled());
    EXPECT_FALSE(f.BtnDokuman->isEnabled());
    // No note is stored yet, so the warning label is hidden.
    EXPECT_FALSE(f.LblUyari->isVisibleTo(&f));
    // The service note is kept per chassis and flags the card.
    f.MemoSerNot->setPlainText(QStringLiteral("Direksiyon kutusu sızdırıyor"));
    f.BtnNotuSakla->click();
    EXPECT_EQ(scalar(QStringLiteral("SELECT SER_NOT FROM SERNOT WHERE SASE_NO = 'VF1AAA11111111111'")).toString(),
              QStringLiteral("Direksiyon kutusu sızdırıyor"));
    // Storing a note shows the warning label on the card.
    EXPECT_TRUE(f.LblUyari->isVisibleTo(&f));
    // The parts issue opens on this work order once the card is browsing.
    f.BtnIptal->click();
    ASSERT_FALSE(f.Kart.giriste());
    // On a browsing card the parts-issue button is enabled.
    EXPECT_TRUE(f.BtnYedekParca->isEnabled());
    f.BtnYedekParca->click();
    EXPECT_EQ(opened, QStringList{QStringLiteral("FormIsDetay S000010")});
    // The barcode action empties the search box even with text in it.
    f.EdAra->setText(QStringLiteral("S0"));
    f.ActBarkodIleAra->trigger();
    EXPECT_TRUE(f.EdAra->text().isEmpty());
    // A user without the full work-order right reads the note but cannot change it.
    ctx.AktifKullanici.isemri = QStringLiteral("D");
    TFormIsEmri g(ctx);
    g.show();
    g.BtnIptal->click();
    g.isemriac(QStringLiteral("S000010"));
    EXPECT_TRUE(g.MemoSerNot->isReadOnly());
    EXPECT_EQ(g.MemoSerNot->toPlainText(), QStringLiteral("Direksiyon kutusu sızdırıyor"));
    EXPECT_TRUE(g.LblUyari->isVisibleTo(&g));
}

// A work order saved without its type shows the card's first page with the
// type box focused; once saved, the card's SMS tells the customer that the
// work order is open.
TEST_F(WorkOrderFormsTest, MissingTypeShowsTheTypeBoxAndTheSmsSaysTheWorkOrderIsOpen)
{
    QStringList sms;
    // The SMS window is reached through the routine registered under entry::SmsFormAc, which
    // records the key it is sent; the scope guard unregisters it on every exit.
    RegisterRoutine(QString::fromLatin1(entry::SmsFormAc), [&](const OpenRequest& r) { sms << r.key; });
    const auto birak = qScopeGuard([] { Targets().unregister(QLatin1String(entry::SmsFormAc)); });
    TFormIsEmri f(ctx);
    f.show();
    QApplication::setActiveWindow(&f);
    QTest::keyClicks(f.EdPlaka, QStringLiteral("34AB12"));
    QTest::keyClick(f.EdPlaka, Qt::Key_Return);
    // Index 0 leaves no type chosen, as the refusal below shows.
    f.CbTip->setCurrentIndex(0);
    f.EdKm->selectAll();
    QTest::keyClicks(f.EdKm, QStringLiteral("12500"));
    // Page 1 and focus on the km box are set so the test can see the refusal move back to page 0
    // and the type box.
    f.PageControl1->setCurrentIndex(1);
    f.EdKm->setFocus();
    messages.clear();
    f.BtnSakla->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Lütfen Talimat Tipini Seçin")});
    EXPECT_TRUE(f.Kart.giriste());
    EXPECT_EQ(f.PageControl1->currentIndex(), 0);
    EXPECT_TRUE(f.CbTip->hasFocus());
    // The refused save writes nothing.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ISEMRI")), 0);

    f.CbTip->setCurrentIndex(f.CbTip->findData(QStringLiteral("A")));
    f.BtnSakla->click();
    ASSERT_FALSE(f.Kart.giriste()) << messages.texts().join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(f.BtnSms->isEnabled());
    f.BtnSms->click();
    // The key is the customer code, a tab, then the message naming the customer and the plate.
    EXPECT_EQ(sms, QStringList{QStringLiteral("M001\tSAYIN AYŞE YILMAZ 34AB12 PLAKALI ARACINIZA SERVIS IS EMRI ACILMISTIR")});
}

// On a work order being entered the SMS names the customer and plate on the
// card, and the documents wait for the stored number: "Resim/Döküman Ekle"
// is off until the save, then opens on the number the work order got.
TEST_F(WorkOrderFormsTest, ANewWorkOrdersSmsAndDocumentsFollowTheCard)
{
    QStringList sms, dokuman;
    RegisterRoutine(QString::fromLatin1(entry::SmsFormAc), [&](const OpenRequest& r) { sms << r.key; });
    // The documents window is reached through entry::DokumanlarAc, recorded the same way; the
    // guard below unregisters both routines.
    RegisterRoutine(QString::fromLatin1(entry::DokumanlarAc), [&](const OpenRequest& r) { dokuman << r.key; });
    const auto birak = qScopeGuard([] {
        Targets().unregister(QLatin1String(entry::SmsFormAc));
        Targets().unregister(QLatin1String(entry::DokumanlarAc));
    });
    TFormIsEmri f(ctx);
    f.show();
    QApplication::setActiveWindow(&f);
    QTest::keyClicks(f.EdPlaka, QStringLiteral("34AB12"));
    QTest::keyClick(f.EdPlaka, Qt::Key_Return);
    f.CbTip->setCurrentIndex(f.CbTip->findData(QStringLiteral("A")));
    f.EdKm->selectAll();
    QTest::keyClicks(f.EdKm, QStringLiteral("12500"));
    ASSERT_TRUE(f.Kart.giriste());
    // Documents stay off while the work order has no stored number.
    EXPECT_FALSE(f.BtnDokuman->isEnabled());
    ASSERT_TRUE(f.BtnSms->isEnabled());
    // The SMS works on the unsaved card and names the customer and plate it shows.
    f.BtnSms->click();
    EXPECT_EQ(sms, QStringList{QStringLiteral("M001\tSAYIN AYŞE YILMAZ 34AB12 PLAKALI ARACINIZA SERVIS IS EMRI ACILMISTIR")});
    f.BtnSakla->click();
    ASSERT_FALSE(f.Kart.giriste()) << messages.texts().join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(f.BtnDokuman->isEnabled());
    f.BtnDokuman->click();
    ASSERT_EQ(dokuman.size(), 1);
    // The documents open on the number the save gave, compared trimmed.
    EXPECT_EQ(dokuman.first(), scalar(QStringLiteral("SELECT IS_EMRI_NO FROM ISEMRI")).toString().trimmed());
}

// "Vazgeç" on the same-km question takes the clerk back to the card with
// everything typed; "Hayır" saves, with the approved amount and the wheel
// readings, and the card shows the customer's special codes.
TEST_F(WorkOrderFormsTest, SameKmVazgecGoesBackToTheCardAndNothingIsLost)
{
    // A previous work order at 12000 km, so the card proposes 12000 and the save asks about the
    // unchanged km.
    addWorkOrder(QStringLiteral("W000009"), QStringLiteral("VF1AAA11111111111"), 12000);
    db.exec(QStringLiteral("UPDATE CARI SET OZEL_KOD_1 = 'FILO', OZEL_KOD_3 = 'VIP' WHERE CARI_KOD = 'M001'"));
    TFormIsEmri f(ctx);
    f.show();
    f.EdPlaka->setText(QStringLiteral("34AB12"));
    QTest::keyClick(f.EdPlaka, Qt::Key_Return);
    // The customer's special codes 1 and 3 are shown joined with ' / '.
    EXPECT_EQ(f.LblOzelKod->text(), QStringLiteral("FILO / VIP"));
    f.CbTip->setCurrentIndex(f.CbTip->findData(QStringLiteral("A")));
    f.findChild<QLineEdit*>(QStringLiteral("EdMustAlim1"))->setText(QStringLiteral("FREN SESİ"));
    // Amounts and wheel readings are typed with a comma for decimals: '1.250,50' is stored as
    // 1250.5 and '2,125' as 2.125.
    f.findChild<QLineEdit*>(QStringLiteral("EdOnayTutari"))->setText(QStringLiteral("1.250,50"));
    f.findChild<QLineEdit*>(QStringLiteral("EdSolOn"))->setText(QStringLiteral("2,125"));
    f.findChild<QLineEdit*>(QStringLiteral("EdSagArka"))->setText(QStringLiteral("2,2"));
    ASSERT_EQ(f.EdKm->text(), QStringLiteral("12.000")); // the last km is proposed
    messages.clear();
    // Cancel on the km question returns to the card: still in entry, nothing saved (the one row is
    // W000009), and every typed text kept.
    messages.answer(MsgCancel);
    f.BtnSakla->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("KM aracın son KM si ile aynı değiştirmek istiyor musunuz?")});
    EXPECT_TRUE(f.Kart.giriste());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ISEMRI")), 1);
    EXPECT_EQ(f.findChild<QLineEdit*>(QStringLiteral("EdMustAlim1"))->text(), QStringLiteral("FREN SESİ"));
    EXPECT_EQ(f.findChild<QLineEdit*>(QStringLiteral("EdOnayTutari"))->text(), QStringLiteral("1.250,50"));
    EXPECT_EQ(f.EdKm->text(), QStringLiteral("12.000"));
    messages.clear();
    // No keeps the km and saves.
    messages.answer(MsgNo);
    f.BtnSakla->click();
    ASSERT_FALSE(f.Kart.giriste()) << messages.texts().join(QLatin1Char('\n')).toStdString();
    Query q(db, QStringLiteral("SELECT MUSTALIM_1, GARANTI_PUANI, LD_SOL_ON, LD_SAG_ARKA, LD_SOL_ARKA FROM ISEMRI "
                               "WHERE IS_EMRI_NO <> 'W000009'"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.str(QStringLiteral("MUSTALIM_1")), QStringLiteral("FREN SESİ"));
    EXPECT_DOUBLE_EQ(q.num(QStringLiteral("GARANTI_PUANI")), 1250.5);
    EXPECT_DOUBLE_EQ(q.num(QStringLiteral("LD_SOL_ON")), 2.125);
    EXPECT_DOUBLE_EQ(q.num(QStringLiteral("LD_SAG_ARKA")), 2.2);
    // A wheel box left empty is stored as NULL.
    EXPECT_TRUE(q.value(QStringLiteral("LD_SOL_ARKA")).isNull());
    // After the save the card shows the stored reading in the typed format.
    EXPECT_EQ(f.findChild<QLineEdit*>(QStringLiteral("EdSolOn"))->text(), QStringLiteral("2,125"));
}

// The configured company's card uses its own words for four fields, a
// shorter first request line, and hides the controls it does not use (the
// items and condition panel but its notes, the campaign); the second
// configured company's card hides the six items left in the vehicle; another
// company's card is left as it is.
TEST_F(WorkOrderFormsTest, TheConfiguredCompanysCardUsesItsOwnWords)
{
    // Collects the texts of the labels visible within the window.
    const auto etiketler = [](QWidget& w) {
        QStringList l;
        for (QLabel* x : w.findChildren<QLabel*>())
            if (x->isVisibleTo(&w))
                l << x->text();
        return l;
    };
    // The settings under 'SERVIS' name the configured companies by id; the scope guard clears both
    // after the loop.
    const auto ayar = [](const char* ad, const QString& deger) {
        WriteSetting(QStringLiteral("Kalvesa"), QStringLiteral("SERVIS"), QLatin1String(ad), deger);
    };
    const auto temizle = qScopeGuard([&] {
        ayar("OzelFirmaId", QString());
        ayar("OzelFirmaId2", QString());
    });
    // Diger: neither id is this company; Ozel: OzelFirmaId is; Ikinci: OzelFirmaId2 is.
    enum Firma { Diger, Ozel, Ikinci };
    for (const Firma firma : {Diger, Ozel, Ikinci}) {
        SCOPED_TRACE(int(firma));
        const bool ozel = firma == Ozel;
        ayar("OzelFirmaId", ozel ? QString::number(ctx.FirmaId) : QString());
        ayar("OzelFirmaId2", firma == Ikinci ? QString::number(ctx.FirmaId) : QString());
        TFormIsEmri f(ctx);
        const QStringList l = etiketler(f);
        // Four labels only the configured company shows, then twelve that only the other two show.
        for (const char* s : {"Kapı No", "Vardiya Amiri", "Yapan Usta", "Yapılan İşler"})
            EXPECT_EQ(l.contains(QString::fromUtf8(s)), ozel) << s;
        for (const char* s : {"M&otor No", "Servis Danışmanı", "Servis Personeli", "Açıklama/Notlar", "Ödeme Şekli",
                              "Araç Kullanım Şekli", "Teslim Ed.Tel.", "Müş. Onay Tutarı", "Yakıt Miktarı", "Hasar",
                              "Diğer Emanetler", "Kampanya No"})
            EXPECT_EQ(l.contains(QString::fromUtf8(s)), !ozel) << s;
        // The first request line takes 36 characters for the configured company and 80 otherwise.
        EXPECT_EQ(f.findChild<QLineEdit*>(QStringLiteral("EdMustAlim1"))->maxLength(), ozel ? 36 : 80);
        for (const char* ad : {"CbYakit", "EdDigerEmanet", "EdKampieNo", "BtnKampanyaSec", "ChkVURUK", "ChkBOYA_HATA"})
            EXPECT_EQ(f.findChild<QWidget*>(QLatin1String(ad))->isVisibleTo(&f), !ozel) << ad;
        // The general-condition notes stay visible for every company.
        EXPECT_TRUE(f.findChild<QWidget*>(QStringLiteral("EdGenelDur"))->isVisibleTo(&f));
        // The six items left in the vehicle show only for Diger; both configured companies hide
        // them.
        for (const char* ad : {"ChkRADYO_TEYP", "ChkCAKMAK", "ChkAVADANLIK", "ChkKRIKO", "ChkSTEPNE", "ChkRUHSAT"})
            EXPECT_EQ(f.findChild<QWidget*>(QLatin1String(ad))->isVisibleTo(&f), firma == Diger) << ad;
    }
}

// The card names its type pick list "İşemri Tipi" (Alt+I: Alt+T is the
// requests' page) and the adviser's picker "Teslim Alan Seç".
TEST_F(WorkOrderFormsTest, TheCardNamesItsTypeListAndAdvisersPicker)
{
    TFormIsEmri f(ctx);
    auto* tip = f.findChild<QComboBox*>(QStringLiteral("CbTip"));
    ASSERT_NE(tip, nullptr);
    QStringList etiketleri;
    // Labels whose buddy is the type box carry its name and mnemonic: 'T&ipi' gives Alt+I.
    for (const QLabel* l : f.findChildren<QLabel*>())
        if (l->buddy() == tip)
            etiketleri << l->text();
    EXPECT_EQ(etiketleri, QStringList{QStringLiteral("İşemri T&ipi")});
    // The picker is an action found by its object name.
    EXPECT_EQ(f.findChild<QAction*>(QStringLiteral("ActTeslimAlanSec"))->text(), QStringLiteral("Teslim Alan Seç"));
}

// The adviser's picker ("Teslim Alan Seç") offers only people who have not
// left: the list's "İşten Ayrılanları Gösterme" is ticked and not offered.
TEST_F(WorkOrderFormsTest, TheAdvisersPickerOffersNoLeavers)
{
    // The personnel right lets the clerk open the personnel list.
    ctx.AktifKullanici.personel = QStringLiteral("Y");
    TFormIsEmri f(ctx);
    f.show();
    ASSERT_TRUE(f.Kart.giriste());
    int acilan = 0;
    // No earlier runner is kept here, so the guard resets the runner to none on exit.
    auto geri = qScopeGuard([] { SetModalRunner({}); });
    SetModalRunner([&](QDialog& d) {
        if (auto* br = qobject_cast<TFormPersonBr*>(&d)) {
            ++acilan;
            // The list is shown so isVisible reports whether the leavers box is offered.
            br->show();
            EXPECT_TRUE(br->cbAyrilanlar->isChecked());
            EXPECT_FALSE(br->cbAyrilanlar->isVisible());
        }
        return int(QDialog::Rejected);
    });
    // The slot is called directly instead of through a button.
    f.TeslimAlanSecClick();
    EXPECT_EQ(acilan, 1);
}

// The list shows the work order's totals as amounts, whole ones included.
TEST_F(WorkOrderFormsTest, ListShowsTotalsAsAmounts)
{
    addWorkOrder(QStringLiteral("S000010"), QStringLiteral("VF1AAA11111111111"), 15020, QStringLiteral("A"),
                 QStringLiteral("H"), QDate(ctx.CalismaYili.toInt(), 1, 10));
    // Whole amounts get two decimals: 4835 shows as '4.835,00'.
    db.exec(QStringLiteral("UPDATE ISEMRI SET TOP_TUTAR = 4835, IS_TOP_TUTAR = 2300, PAR_TOP_TUTAR = 2535"));
    TFormIEBr list(ctx, 1, QString());
    ASSERT_EQ(list.Liste->rowCount(), 1);
    for (const auto& [alan, metin] : {std::pair{"TOP_TUTAR", "4.835,00"}, std::pair{"IS_TOP_TUTAR", "2.300,00"},
                                      std::pair{"PAR_TOP_TUTAR", "2.535,00"}})
        EXPECT_EQ(list.Liste->index(0, list.Liste->columnOf(QString::fromLatin1(alan))).data().toString(),
                  QString::fromLatin1(metin))
            << alan;
    // The km with its thousands separator.
    EXPECT_EQ(list.Liste->index(0, list.Liste->columnOf(QStringLiteral("KM"))).data().toString(), QStringLiteral("15.020"));
}

// A card opened on its own (as the phone reports and the PDI form open one)
// is not taken for the shared card: the shared one is made beside it.
TEST_F(WorkOrderFormsTest, ACardOpenedOnItsOwnIsNotTheSharedCard)
{
    // IsemriKartAc makes a card that FindFormByName does not return under the name FormIsEmri.
    QPointer<TFormIsEmri> kendi = IsemriKartAc(ctx, QString(), nullptr);
    ASSERT_TRUE(kendi);
    EXPECT_NE(FindFormByName(QStringLiteral("FormIsEmri")), kendi.data());
    bool yeni = false;
    // PaylasilanIsEmriKarti sets yeni when it had to make the shared card.
    QPointer<TFormIsEmri> paylasilan = PaylasilanIsEmriKarti(ctx, nullptr, &yeni);
    EXPECT_TRUE(yeni);
    EXPECT_NE(paylasilan.data(), kendi.data());
    EXPECT_EQ(FindFormByName(QStringLiteral("FormIsEmri")), paylasilan.data());
    // Both cards are cancelled and closed; a QPointer already cleared is skipped.
    for (const QPointer<TFormIsEmri>& k : {kendi, paylasilan})
        if (k) {
            k->Kart.iptal();
            k->close();
        }
}

// The list's columns come in the documented order; the engine number and
// the colour, read for the row picked, are not shown.
TEST_F(WorkOrderFormsTest, TheListsColumnsComeInTheirOrder)
{
    addWorkOrder(QStringLiteral("S000010"), QStringLiteral("VF1AAA11111111111"), 100, QStringLiteral("A"),
                 QStringLiteral("H"), QDate(ctx.CalismaYili.toInt(), 1, 10));
    TFormIEBr list(ctx, 1, QString());
    QStringList gorunen;
    // Hidden columns are skipped; only the headers the user sees are compared.
    for (int c = 0; c < list.Liste->columnCount(); ++c)
        if (!list.Grid->isColumnHidden(c))
            gorunen << list.Liste->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(gorunen,
              (QStringList{QStringLiteral("Yıl"), QStringLiteral("İşEmriNo"), QStringLiteral("Giriş#"), QStringLiteral("İETip"),
                           QStringLiteral("Giriş Tarih"), QStringLiteral("Çıkış Tarih"), QStringLiteral("Durum"),
                           QStringLiteral("BackOrder"), QStringLiteral("Cari Kod"), QStringLiteral("Cari Adı"),
                           QStringLiteral("Plaka"), QStringLiteral("Şase No"), QStringLiteral("Model"), QStringLiteral("Model Adı"),
                           QStringLiteral("Trf.Çık.Trh"), QStringLiteral("Model Yılı"), QStringLiteral("Km"), QStringLiteral("Parça"),
                           QStringLiteral("İşçilik"), QStringLiteral("Toplam"), QStringLiteral("Araç Teslim Alan"),
                           QStringLiteral("İptal"), QStringLiteral("Atölye"), QStringLiteral("Araç Durum")}));
    // IS_EMRI_NO is still found by name through columnOf, whatever its position.
    EXPECT_EQ(list.Liste->index(0, list.Liste->columnOf(QStringLiteral("IS_EMRI_NO"))).data().toString(), QStringLiteral("S000010"));
}

// "Sıralama Değiş" changes only the order: a filter typed and not applied
// with "Filtrele" narrows nothing.
TEST_F(WorkOrderFormsTest, ChangingTheOrderKeepsTheFiltersApplied)
{
    const int yil = ctx.CalismaYili.toInt();
    addWorkOrder(QStringLiteral("S000010"), QStringLiteral("VF1AAA11111111111"), 100, QStringLiteral("A"),
                 QStringLiteral("H"), QDate(yil, 1, 10), QStringLiteral("34AB12"));
    addWorkOrder(QStringLiteral("S000011"), QStringLiteral("VF1AAA11111111111"), 200, QStringLiteral("A"),
                 QStringLiteral("H"), QDate(yil, 1, 11), QStringLiteral("06ZZ99"));
    TFormIEBr list(ctx, 1, QString());
    list.show();
    ASSERT_EQ(list.Liste->rowCount(), 2);
    // Typed into the filter, not applied.
    list.EdFiltPlaka->setText(QStringLiteral("06ZZ"));
    list.CbSira->setCurrentIndex(list.CbSira->findText(QStringLiteral("Plaka")));
    // Changing the order must not apply the typed filter: both rows stay.
    ASSERT_EQ(list.Liste->rowCount(), 2) << "a typed filter was applied by the order";
    // Sorted by plate, 06ZZ99 comes first.
    EXPECT_EQ(list.Liste->index(0, list.Liste->columnOf(QStringLiteral("PLAKA_NO"))).data().toString(), QStringLiteral("06ZZ99"));
    // Filtrele applies the typed plate filter.
    list.BtnFiltrele->click();
    EXPECT_EQ(list.Liste->rowCount(), 1);
    // Changing the order back keeps the applied filter: one row.
    list.CbSira->setCurrentIndex(list.CbSira->findText(QStringLiteral("İ.E.No")));
    EXPECT_EQ(list.Liste->rowCount(), 1) << "the applied filter was dropped by the order";
}

// The counts panel is dragged with the mouse by its frame, over the window,
// and still follows the invoice filter afterwards.
TEST_F(WorkOrderFormsTest, TheCountsPanelIsDraggedWithTheMouse)
{
    TFormIEBr list(ctx, 1, QString());
    // Large enough for the panel to move 600 left and 200 down inside the window.
    list.resize(1200, 700);
    list.show();
    QApplication::setActiveWindow(&list);
    list.CbDurum->setCurrentIndex(2);
    list.CbFatura->setCurrentIndex(2);
    list.BtnFiltrele->click();
    QApplication::processEvents();
    QWidget* panel = list.PnlFatura;
    ASSERT_TRUE(panel->isVisible());
    // The panel's top-left corner in the list's coordinates before the drag.
    const QPoint once = panel->mapTo(&list, QPoint(0, 0));
    // Press near the frame's corner, move and release 600 to the left and 200 down; the panel must
    // move by the same amount.
    QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(1, 1));
    QTest::mouseMove(panel, QPoint(1 - 600, 1 + 200));
    QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(1 - 600, 1 + 200));
    EXPECT_EQ(panel->mapTo(&list, QPoint(0, 0)), once + QPoint(-600, 200));
    EXPECT_TRUE(panel->isVisible());
    // Index 0 of the invoice filter, applied, hides the panel again after the move.
    list.CbFatura->setCurrentIndex(0);
    list.BtnFiltrele->click();
    EXPECT_FALSE(panel->isVisible());
}

// "Sil" and the return from the parts-issue and disposition windows list
// again with the filters applied: a filter typed and not applied with
// "Filtrele" narrows nothing.
TEST_F(WorkOrderFormsTest, DeleteAndTheFollowOnWindowsKeepTheFiltersApplied)
{
    const int yil = ctx.CalismaYili.toInt();
    addWorkOrder(QStringLiteral("S000010"), QStringLiteral("VF1AAA11111111111"), 100, QStringLiteral("A"),
                 QStringLiteral("H"), QDate(yil, 1, 10), QStringLiteral("34AB12"));
    addWorkOrder(QStringLiteral("S000011"), QStringLiteral("VF1AAA11111111111"), 200, QStringLiteral("A"),
                 QStringLiteral("H"), QDate(yil, 1, 11), QStringLiteral("06ZZ99"));
    addWorkOrder(QStringLiteral("S000012"), QStringLiteral("VF1AAA11111111111"), 300, QStringLiteral("A"),
                 QStringLiteral("H"), QDate(yil, 1, 12), QStringLiteral("35CC77"));
    ctx.AktifKullanici.stok = QStringLiteral("Y");
    // Windows opened from the list are recorded and rejected at once.
    AcilanPencereler acilan;
    TFormIEBr list(ctx, 1, QString());
    list.show();
    ASSERT_EQ(list.Liste->rowCount(), 3);
    // Typed into the filter, not applied.
    list.EdFiltPlaka->setText(QStringLiteral("06ZZ"));
    // After each window returns the list is read again: all three rows, current row still S000012.
    for (const char* dugme : {"BtnYedekParca", "BtnIEKapama"}) {
        ASSERT_TRUE(list.locate(QStringLiteral("IS_EMRI_NO"), QStringLiteral("S000012")));
        QTest::mouseClick(list.findChild<QPushButton*>(QString::fromLatin1(dugme)), Qt::LeftButton);
        EXPECT_EQ(list.Liste->rowCount(), 3) << dugme << ": a typed filter was applied";
        EXPECT_EQ(list.currentRow().value(QStringLiteral("IS_EMRI_NO")).toString(), QStringLiteral("S000012")) << dugme;
    }
    ASSERT_TRUE(list.locate(QStringLiteral("IS_EMRI_NO"), QStringLiteral("S000010")));
    messages.clear();
    // Yes answers the delete question, so S000010 is deleted.
    messages.answer(MsgYes);
    list.BtnSil->click();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ISEMRI")), 2);
    EXPECT_EQ(list.Liste->rowCount(), 2) << "Sil: a typed filter was applied";
}

// The list reads the state as words ("Açık", "Kapalı"), names the model
// beside its code and narrows to the workshop ("Atölye") and the vehicle's
// state ("Durum") chosen; its close and export buttons read "Kapat" and
// "Excel", and it offers no choice that narrows nothing.
TEST_F(WorkOrderFormsTest, TheListShowsStateAndModelAndFiltersByWorkshopAndVehicleState)
{
    const int yil = ctx.CalismaYili.toInt();
    addWorkOrder(QStringLiteral("S000010"), QStringLiteral("VF1AAA11111111111"), 100, QStringLiteral("A"),
                 QStringLiteral("H"), QDate(yil, 1, 10));
    addWorkOrder(QStringLiteral("S000011"), QStringLiteral("VF1AAA11111111111"), 200, QStringLiteral("A"),
                 QStringLiteral("E"), QDate(yil, 1, 11));
    // S000010 gets workshop 'K', state 'P' and model VRN1600; S000011 gets 'M' and 'S'.
    db.exec(QStringLiteral("UPDATE ISEMRI SET ARAC_TIP = 'VRN1600', ATOLYE = 'K', DURUM = 'P' WHERE IS_EMRI_NO = 'S000010'"));
    db.exec(QStringLiteral("UPDATE ISEMRI SET ATOLYE = 'M', DURUM = 'S' WHERE IS_EMRI_NO = 'S000011'"));
    TFormIEBr list(ctx, 1, QString());
    EXPECT_EQ(list.BtnKapat->text(), QStringLiteral("Kapat"));
    EXPECT_EQ(list.BtnExcel->text(), QStringLiteral("Excel"));
    list.CbDurum->setCurrentIndex(2);
    list.BtnFiltrele->click();
    ASSERT_EQ(list.Liste->rowCount(), 2);
    // "Garanti Dahilinde" is on the panel and, ticked, narrows nothing.
    auto* garanti = list.findChild<QCheckBox*>(QStringLiteral("ChkGarantiDahilinde"));
    ASSERT_NE(garanti, nullptr);
    EXPECT_EQ(garanti->text(), QStringLiteral("Garanti Dahilinde"));
    // Ticking the warranty box and filtering still lists both rows.
    garanti->setChecked(true);
    list.BtnFiltrele->click();
    EXPECT_EQ(list.Liste->rowCount(), 2);
    garanti->setChecked(false);
    // Reads a cell by row and column name, in the display role unless another is asked.
    const auto hucre = [&](int satir, const char* alan, int rol = Qt::DisplayRole) {
        return list.Liste->index(satir, list.Liste->columnOf(QLatin1String(alan))).data(rol).toString();
    };
    EXPECT_EQ(hucre(0, "KAPANDI"), QStringLiteral("Açık"));
    EXPECT_EQ(hucre(1, "KAPANDI"), QStringLiteral("Kapalı"));
    // The edit role keeps the stored 'E' behind the word 'Kapalı'.
    EXPECT_EQ(hucre(1, "KAPANDI", Qt::EditRole), QStringLiteral("E"));
    EXPECT_EQ(hucre(0, "ARC_MODEL_ADI"), QStringLiteral("VARNEK 1.6 SEDAN"));
    EXPECT_EQ(list.Liste->headerData(list.Liste->columnOf(QStringLiteral("ARC_MODEL_ADI")), Qt::Horizontal).toString(),
              QStringLiteral("Model Adı"));
    auto* atolye = list.findChild<QComboBox*>(QStringLiteral("CbAtolye"));
    auto* durum = list.findChild<QComboBox*>(QStringLiteral("CbAracDurum"));
    ASSERT_NE(atolye, nullptr);
    ASSERT_NE(durum, nullptr);
    // Each box must have a label whose buddy it is, with the expected text.
    for (QComboBox* c : {atolye, durum}) {
        bool etiketli = false;
        for (const QLabel* l : list.findChildren<QLabel*>())
            etiketli |= l->buddy() == c && l->text() == (c == atolye ? QStringLiteral("Atölye") : QStringLiteral("Durum"));
        EXPECT_TRUE(etiketli) << c->objectName().toStdString();
    }
    struct Durum {
        const char* atolye;
        const char* durum;
        QStringList beklenen;
    };
    // Kaporta/Boya lists S000010, Serviste lists S000011, and the third pair matches neither;
    // empty names select no workshop or state, so both rows come back.
    const Durum durumlar[] = {
        {"Kaporta/Boya", "", {QStringLiteral("S000010")}},
        {"", "Serviste", {QStringLiteral("S000011")}},
        {"Mekanik", "Parça Bekliyor", {}},
        {"", "", {QStringLiteral("S000010"), QStringLiteral("S000011")}},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(std::string(d.atolye) + " / " + d.durum);
        // findText selects the entry by its text in each box.
        atolye->setCurrentIndex(atolye->findText(QString::fromUtf8(d.atolye)));
        durum->setCurrentIndex(durum->findText(QString::fromUtf8(d.durum)));
        list.BtnFiltrele->click();
        QStringList listelenen;
        for (int r = 0; r < list.Liste->rowCount(); ++r)
            listelenen << hucre(r, "IS_EMRI_NO");
        EXPECT_EQ(listelenen, d.beklenen);
    }
}

// The configured company's workshop kinds are only "Garaj İçi" and "Garaj
// Dışı", on the work-order card and on the dispositions' notes alike.
TEST_F(WorkOrderFormsTest, TheConfiguredCompanyOffersTheGarageKindsOnly)
{
    struct Temizle {
        // The destructor clears the setting even when an ASSERT returns early.
        ~Temizle() { WriteSetting(QStringLiteral("Kalvesa"), QStringLiteral("SERVIS"), QStringLiteral("OzelFirmaId"), QString()); }
    } temizle;
    // Only entries with data count, so a blank entry is left out; each is written as code=text.
    const auto secenekler = [](QComboBox* c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            if (!c->itemData(i).toString().isEmpty())
                out << c->itemData(i).toString() + QLatin1Char('=') + c->itemText(i);
        return out;
    };
    {
        TFormIsEmri f(ctx);
        QComboBox* c = f.findChild<QComboBox*>(QStringLiteral("CbAtolye"));
        ASSERT_NE(c, nullptr);
        // Without the setting the card offers ten workshop kinds, the first 'I=İç Servis'.
        EXPECT_EQ(secenekler(c).size(), 10);
        EXPECT_EQ(secenekler(c).first(), QStringLiteral("I=İç Servis"));
    }
    WriteSetting(QStringLiteral("Kalvesa"), QStringLiteral("SERVIS"), QStringLiteral("OzelFirmaId"),
                 QString::number(ctx.FirmaId));
    const QStringList garaj{QStringLiteral("I=Garaj İçi"), QStringLiteral("Z=Garaj Dışı")};
    // With the setting, the card and the dispositions' notes both offer the same two kinds.
    TFormIsEmri f(ctx);
    EXPECT_EQ(secenekler(f.findChild<QComboBox*>(QStringLiteral("CbAtolye"))), garaj);
    TFormDispoz d(ctx);
    QComboBox* not_ = d.findChild<QComboBox*>(QStringLiteral("CbNotAtolye"));
    ASSERT_NE(not_, nullptr);
    EXPECT_EQ(secenekler(not_), garaj);
}

// The card switches Caps Lock on whenever it is shown; the offscreen
// platform itself lets no program switch it.
TEST_F(WorkOrderFormsTest, TheCardSwitchesCapsLockOnWhenShown)
{
    // SetCapsLock reports failure on the offscreen platform, so the card's requests are recorded
    // through CapsLockIstekleri.
    EXPECT_FALSE(SetCapsLock(true)) << "no keyboard to lock on the offscreen platform";
    test::CapsLockIstekleri caps;
    QList<bool>& istenen = caps.istenen;
    TFormIsEmri f(ctx);
    // Constructing the card requests nothing.
    EXPECT_TRUE(istenen.isEmpty());
    f.show();
    EXPECT_EQ(istenen, QList<bool>{true});
    f.hide();
    // Each show requests it again, so hiding and showing adds a second true.
    f.show();
    EXPECT_EQ(istenen, (QList<bool>{true, true}));
}

// The card's document keys: Ctrl+S saves and Ctrl+N starts the next work
// order, as F2 and F3 do; no key is bound twice.
TEST_F(WorkOrderFormsTest, TheCardsKeysSaveAndStartANewWorkOrder)
{
    // Windows opened modally by the keys are recorded and rejected.
    AcilanPencereler acilan;
    TFormIsEmri f(ctx);
    f.show();
    QApplication::setActiveWindow(&f);
    // CakisanTuslar lists keys bound more than once within the window.
    EXPECT_TRUE(CakisanTuslar(&f).isEmpty()) << CakisanTuslar(&f).join(QStringLiteral("; ")).toStdString();
    ASSERT_TRUE(f.Kart.giriste());
    f.EdPlaka->setText(QStringLiteral("34 ab 12"));
    QTest::keyClick(f.EdPlaka, Qt::Key_Return);
    f.CbTip->setCurrentIndex(f.CbTip->findData(QStringLiteral("A")));
    f.EdKm->setText(QStringLiteral("12.500"));
    // Ctrl+S saves the typed work order, leaving entry mode.
    QTest::keyClick(&f, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(f.Kart.giriste()) << messages.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ISEMRI")), 1);
    // Ctrl+N starts the next number, S000002, after the saved S000001.
    QTest::keyClick(&f, Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(f.Kart.giriste());
    EXPECT_EQ(f.EdIsEmriNo->text(), QStringLiteral("S000002"));
    f.BtnIptal->click();
    EXPECT_TRUE(f.close());
}

// The account list the next command opens picks `kod` as the user would
// (the list runs its own modal loop); `listed` gets how many rows it offered.
static void cariSecilecek(const QString& kod, int* listed = nullptr)
{
    // A zero-delay timer fires inside the modal loop the next click starts, so the account list is
    // by then the active modal widget.
    QTimer::singleShot(0, [kod, listed] {
        auto* br = qobject_cast<accounts::TFormCariBr*>(QApplication::activeModalWidget());
        ASSERT_TRUE(br);
        // An empty grid is filled with listeyiAc before its rows are counted.
        if (br->cxGrid->model()->rowCount() == 0)
            br->listeyiAc();
        if (listed)
            *listed = br->cxGrid->model()->rowCount();
        // The code is selected and picked as the Seç button would.
        br->selectKod(kod);
        br->BtnSecClick();
        // A list still open after the pick is rejected, so its modal loop ends and the test goes
        // on.
        if (br->isVisible())
            br->reject();
    });
}

// The card's insurance company is picked from the accounts of group "S" (a
// browsing card starts a change for it); "Tekrar", the notes page and the
// estimated amounts are saved with the work order, and the colour is named.
TEST_F(WorkOrderFormsTest, InsuranceRepeatNotesAndEstimatesAreSavedFromTheCard)
{
    addCustomer(QStringLiteral("S001"), QStringLiteral("GÜVEN SİGORTA A.Ş."));
    // Group 'S' makes S001 the only account the insurance picker offers.
    db.exec(QStringLiteral("UPDATE CARI SET CARI_GRP_KOD = 'S' WHERE CARI_KOD = 'S001'"));
    // Colour code BYZ; the card shows the code and its name.
    db.exec(QStringLiteral("UPDATE ARAC SET ARC_RENK_KODU = 'BYZ' WHERE SASE_NO = 'VF1AAA11111111111'"));
    int listed = -1;
    TFormIsEmri f(ctx);
    f.show();
    f.EdPlaka->setText(QStringLiteral("34AB12"));
    QTest::keyClick(f.EdPlaka, Qt::Key_Return);
    EXPECT_EQ(f.LblRenk->text(), QStringLiteral("BYZ  BEYAZ"));
    f.CbTip->setCurrentIndex(f.CbTip->findData(QStringLiteral("A")));
    f.EdKm->setText(QStringLiteral("1.000"));
    f.ChkTekrar->setChecked(true);
    f.findChild<QLineEdit*>(QStringLiteral("EdAciklama"))->setText(QStringLiteral("Müşteri bekleyecek"));
    f.findChild<QLineEdit*>(QStringLiteral("EdTahminiYp"))->setText(QStringLiteral("1.500,25"));
    f.findChild<QLineEdit*>(QStringLiteral("EdTahminiKdvli"))->setText(QStringLiteral("3.000"));
    f.BtnSakla->click();
    ASSERT_FALSE(f.Kart.giriste()) << messages.texts().join(QLatin1Char('\n')).toStdString();
    const QString no = f.EdIsEmriNo->text();
    // The pick is scripted before the click that opens the list.
    cariSecilecek(QStringLiteral("S001"), &listed);
    f.BtnSigortaSec->click();
    // Only the one group-'S' account is listed.
    EXPECT_EQ(listed, 1); // only the insurance companies are offered
    // Picking on a browsing card starts a change, so the card is back in entry.
    EXPECT_TRUE(f.Kart.giriste());
    EXPECT_EQ(f.EdSigorta->text(), QStringLiteral("GÜVEN SİGORTA A.Ş."));
    f.BtnSakla->click();
    ASSERT_FALSE(f.Kart.giriste()) << messages.texts().join(QLatin1Char('\n')).toStdString();
    Query q(db, QStringLiteral("SELECT SIGORTA, TEKRAR, ACIKLAMA, TAHMINI_YP_TUT, TAHMINI_ISC_TUT, TAHMINI_KDVLI_TUT "
                               "FROM ISEMRI WHERE IS_EMRI_NO = :NO"));
    q.bind(QStringLiteral("NO"), no).exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.str(QStringLiteral("SIGORTA")), QStringLiteral("GÜVEN SİGORTA A.Ş."));
    EXPECT_EQ(q.str(QStringLiteral("TEKRAR")), QStringLiteral("E"));
    EXPECT_EQ(q.str(QStringLiteral("ACIKLAMA")), QStringLiteral("Müşteri bekleyecek"));
    EXPECT_DOUBLE_EQ(q.num(QStringLiteral("TAHMINI_YP_TUT")), 1500.25);
    // The labour estimate left empty is stored as NULL.
    EXPECT_TRUE(q.value(QStringLiteral("TAHMINI_ISC_TUT")).isNull());
    EXPECT_DOUBLE_EQ(q.num(QStringLiteral("TAHMINI_KDVLI_TUT")), 3000);
    // The card shows the stored amount in the typed format.
    EXPECT_EQ(f.findChild<QLineEdit*>(QStringLiteral("EdTahminiYp"))->text(), QStringLiteral("1.500,25"));
}

// "Araç Bilgisini Değiştir" opens the vehicle card on the work order's
// chassis, and "Açılış Formu" prints the work order's opening form.
TEST_F(WorkOrderFormsTest, TheCardOpensTheVehicleCardAndTheOpeningForm)
{
    addWorkOrder(QStringLiteral("S000010"), QStringLiteral("VF1AAA11111111111"), 100);
    AcilanPencereler acilan;
    QList<int> formlar;
    Targets().clear();
    // The routine records the mode it is asked for and checks the key; the opening form sends one
    // request, with mode 3.
    RegisterRoutine(QString::fromLatin1(entry::IsEmriDigerForm), [&](const OpenRequest& r) {
        formlar << r.mode;
        EXPECT_EQ(r.key, QStringLiteral("S000010"));
    });
    TFormIsEmri f(ctx);
    f.show();
    // İptal drops the new record, isemriac opens S000010 in entry, and the second İptal leaves it
    // browsing.
    f.BtnIptal->click();
    f.isemriac(QStringLiteral("S000010"));
    f.BtnIptal->click();
    ASSERT_TRUE(f.BtnAcilisFormu->isEnabled());
    f.BtnAcilisFormu->click();
    EXPECT_EQ(formlar, QList<int>{3});
    // The vehicle card opens modally and is recorded by its object name.
    f.BtnAracDegistir->click();
    ASSERT_EQ(acilan.adlar.size(), 1);
    EXPECT_EQ(acilan.adlar.first(), QStringLiteral("FormAracSakla")) << acilan.adlar.first().toStdString();
    Targets().clear();
}

// The promised delivery and the fault report are typed on the card; a
// reception time the user did not change keeps its stored seconds.
TEST_F(WorkOrderFormsTest, TheCardsDatesAreTypedAndAnUnchangedTimeKeepsItsSeconds)
{
    addWorkOrder(QStringLiteral("S000010"), QStringLiteral("VF1AAA11111111111"), 100);
    // The reception time is stored with 42 seconds; the card's time box shows hours and minutes
    // only, 9:15.
    db.exec(QStringLiteral("UPDATE ISEMRI SET ARAC_GIRIS_SAAT = :S, TESLIM_TRH = :T"),
            {{QStringLiteral("S"), QDateTime(QDate(2025, 1, 10), QTime(9, 15, 42))},
             {QStringLiteral("T"), QDateTime(QDate(2022, 4, 1), QTime(0, 0))}});
    TFormIsEmri f(ctx);
    f.show();
    f.BtnIptal->click();
    f.isemriac(QStringLiteral("S000010"));
    ASSERT_TRUE(f.Kart.giriste());
    EXPECT_EQ(f.DtGiris->date(), QDate(2025, 1, 10));
    EXPECT_EQ(f.TmGiris->time(), QTime(9, 15));
    // The promised delivery date can be typed while the card is in entry.
    EXPECT_TRUE(f.DtTtt->isEnabled());
    f.DtTtt->setDate(QDate(2025, 1, 12));
    f.TmTtt->setTime(QTime(17, 30));
    f.DtAriza->setDate(QDate(2025, 1, 9));
    f.BtnSakla->click();
    ASSERT_FALSE(f.Kart.giriste()) << messages.texts().join(QLatin1Char('\n')).toStdString();
    Query q(db, QStringLiteral("SELECT TTT, ARIZA_BTRH, ARAC_GIRIS_SAAT FROM ISEMRI WHERE IS_EMRI_NO = 'S000010'"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(Query::toDateTime(q.value(0)), QDateTime(QDate(2025, 1, 12), QTime(17, 30)));
    EXPECT_EQ(Query::toDate(q.value(1)), QDate(2025, 1, 9));
    // The untouched reception time keeps its stored seconds after the save.
    EXPECT_EQ(Query::toDateTime(q.value(2)), QDateTime(QDate(2025, 1, 10), QTime(9, 15, 42)));
    // On a browsing card the promised delivery date is off.
    EXPECT_FALSE(f.DtTtt->isEnabled());
    // A changed time is written as typed.
    f.BtnDegistir->click();
    // A time the user changes is written as typed, with no seconds.
    f.TmGiris->setTime(QTime(10, 5));
    f.BtnSakla->click();
    ASSERT_FALSE(f.Kart.giriste());
    EXPECT_EQ(Query::toDateTime(scalar(QStringLiteral("SELECT ARAC_GIRIS_SAAT FROM ISEMRI"))),
              QDateTime(QDate(2025, 1, 10), QTime(10, 5)));
}

// The list: damage rows red and warranty rows green; the arrows move the list
// from inside a search; a picked customer fills the customer search (finding
// its row) and the customer filter.
TEST_F(WorkOrderFormsTest, ListColoursRowsMovesByArrowsAndPicksCustomers)
{
    addCustomer(QStringLiteral("M002"), QStringLiteral("ALİ VELİ"));
    // Types H, G and A, in that order, give a red row, a dark green row and the normal text
    // colour.
    addWorkOrder(QStringLiteral("S000001"), QStringLiteral("VF1AAA11111111111"), 100, QStringLiteral("H"), QStringLiteral("H"),
                 QDate(ctx.CalismaYili.toInt(), 1, 10));
    addWorkOrder(QStringLiteral("S000002"), QStringLiteral("VF1AAA11111111111"), 200, QStringLiteral("G"), QStringLiteral("H"),
                 QDate(ctx.CalismaYili.toInt(), 1, 11));
    addWorkOrder(QStringLiteral("S000003"), QStringLiteral("VF1AAA11111111111"), 300, QStringLiteral("A"), QStringLiteral("H"),
                 QDate(ctx.CalismaYili.toInt(), 1, 12));
    db.exec(QStringLiteral("UPDATE ISEMRI SET CARI_KOD = 'M002' WHERE IS_EMRI_NO = 'S000003'"));
    TFormIEBr f(ctx, 1, QString());
    f.show();
    ASSERT_EQ(f.Liste->rowCount(), 3);
    // The grid's delegate is a SatirRengi, which chooses the text colour per row.
    auto* renk = dynamic_cast<SatirRengi*>(f.Grid->itemDelegate());
    ASSERT_NE(renk, nullptr);
    const QList<QColor> beklenen{QColor(Qt::red), QColor(Qt::darkGreen), QStyleOptionViewItem().palette.color(QPalette::Text)};
    for (int r = 0; r < 3; ++r) {
        QStyleOptionViewItem o;
        // initStyleOption fills the colours the delegate would paint row r with.
        renk->initStyleOption(&o, f.Liste->index(r, 1));
        EXPECT_EQ(o.palette.color(QPalette::Text), beklenen.at(r)) << r;
    }
    f.EdAraNo->setFocus();
    // Down and Up in the number search move the grid's current row.
    QTest::keyClick(f.EdAraNo, Qt::Key_Down);
    EXPECT_EQ(f.Grid->currentIndex().row(), 1);
    QTest::keyClick(f.EdAraNo, Qt::Key_Up);
    EXPECT_EQ(f.Grid->currentIndex().row(), 0);

    // The pick is scripted before the click that opens the account list.
    cariSecilecek(QStringLiteral("M002"));
    f.findChild<QPushButton*>(QStringLiteral("BtnAraCariSec"))->click();
    EXPECT_EQ(f.EdAraCari->text(), QStringLiteral("M002"));
    // The customer search moves the list to S000003, the row of M002.
    EXPECT_EQ(f.currentRow().value(QStringLiteral("IS_EMRI_NO")).toString(), QStringLiteral("S000003"));
    cariSecilecek(QStringLiteral("M002"));
    f.findChild<QPushButton*>(QStringLiteral("BtnFiltCariSec"))->click();
    EXPECT_EQ(f.EdFiltCari->text(), QStringLiteral("M002"));
    f.BtnFiltrele->click();
    // The applied customer filter leaves M002's one work order.
    EXPECT_EQ(f.Liste->rowCount(), 1);
}

// Ctrl+C ("Cari  Seç Ctrl-C") picks a customer from every field: from a
// search field into the customer search, from a filter field into the
// customer filter.
TEST_F(WorkOrderFormsTest, CtrlCPicksACustomerFromEveryField)
{
    addCustomer(QStringLiteral("M002"), QStringLiteral("ALİ VELİ"));
    TFormIEBr f(ctx, 1, QString());
    f.show();
    QApplication::setActiveWindow(&f);
    const QList<QWidget*> aramalar{f.EdAraNo, f.EdAraCari, f.EdAraPlaka, f.DtAraGiris};
    const QList<QWidget*> filtreler{f.EdFiltCari, f.EdFiltYil, f.EdFiltPlaka, f.DtGirisBas, f.DtGirisSon,
                                    f.DtCikisBas, f.DtCikisSon};
    // Search fields and filter fields alike; each one's Ctrl+C must fill only its own customer
    // box.
    for (QWidget* alan : aramalar + filtreler) {
        SCOPED_TRACE(alan->objectName().toStdString());
        // Both boxes are cleared so each field's pick is seen alone.
        f.EdAraCari->clear();
        f.EdFiltCari->clear();
        cariSecilecek(QStringLiteral("M002"));
        alan->setFocus();
        // Ctrl+C here opens the customer pick instead of copying.
        QTest::keyClick(alan, Qt::Key_C, Qt::ControlModifier);
        const bool aramada = aramalar.contains(alan);
        EXPECT_EQ(f.EdAraCari->text(), aramada ? QStringLiteral("M002") : QString());
        EXPECT_EQ(f.EdFiltCari->text(), aramada ? QString() : QStringLiteral("M002"));
    }
}

// F6 filters and F5 clears the filters at once, from whichever field the
// user is typing in, as the buttons beside them do.
TEST_F(WorkOrderFormsTest, TheListsFunctionKeysActAtOnceFromAnyField)
{
    addWorkOrder(QStringLiteral("S000001"), QStringLiteral("VF1AAA11111111111"), 100, QStringLiteral("A"), QStringLiteral("H"),
                 QDate(ctx.CalismaYili.toInt(), 1, 10));
    addWorkOrder(QStringLiteral("S000002"), QStringLiteral("VF1AAA11111111111"), 200, QStringLiteral("A"), QStringLiteral("E"),
                 QDate(ctx.CalismaYili.toInt(), 1, 11));
    TFormIEBr f(ctx, 1, QString());
    f.show();
    QApplication::setActiveWindow(&f);
    // The list opens on open work orders only.
    ASSERT_EQ(f.Liste->rowCount(), 1) << "open work orders only";
    EXPECT_TRUE(test::CakisanTuslar(&f).isEmpty()) << test::CakisanTuslar(&f).join(QStringLiteral("; ")).toStdString();
    // Two text fields and the grid, so the keys are checked wherever the focus is.
    for (QWidget* alan : std::initializer_list<QWidget*>{f.EdAraNo, f.EdFiltPlaka, f.Grid}) {
        // Index 0 of CbDurum, applied, brings back the one-row view before each key.
        f.CbDurum->setCurrentIndex(0);
        f.BtnFiltrele->click();
        ASSERT_EQ(f.Liste->rowCount(), 1) << alan->objectName().toStdString();
        alan->setFocus();
        // F5 clears the filters at once, setting the state box back to index 2.
        QTest::keyClick(alan, Qt::Key_F5);
        EXPECT_EQ(f.CbDurum->currentIndex(), 2) << alan->objectName().toStdString();
        // F6 filters at once with the cleared filters, listing both work orders.
        QTest::keyClick(alan, Qt::Key_F6);
        EXPECT_EQ(f.Liste->rowCount(), 2) << alan->objectName().toStdString();
    }
    f.hide();
}

// The types list draws the fixed types in grey, the user's own (C, D) as usual.
TEST_F(WorkOrderFormsTest, TheTypesListDrawsTheFixedTypesInGrey)
{
    TFormIsemriTipBr f(ctx, 0);
    auto* renk = dynamic_cast<SatirRengi*>(f.Grid->itemDelegate());
    ASSERT_NE(renk, nullptr);
    const QColor olagan = QStyleOptionViewItem().palette.color(QPalette::Text);
    // P and A are fixed types, drawn grey; C and D are the user's own.
    for (const auto& [tip, gri] : {std::pair{"P", true}, std::pair{"C", false}, std::pair{"D", false}, std::pair{"A", true}}) {
        SCOPED_TRACE(tip);
        ASSERT_TRUE(f.locate(QStringLiteral("ISEMRI_TIP"), QString::fromLatin1(tip)));
        QStyleOptionViewItem o;
        // initStyleOption on the row locate made current gives its text colour.
        renk->initStyleOption(&o, f.Grid->currentIndex());
        EXPECT_EQ(o.palette.color(QPalette::Text), gri ? QColor(Qt::gray) : olagan);
    }
}

// "&Düzenle" on a type of the user's own opens the account groups' card on
// it: the type's code read only beside its name; "&Kaydet" stores the name.
TEST_F(WorkOrderFormsTest, TheTypeCardShowsTheTypesCodeAndStoresItsName)
{
    TFormIsemriTipBr f(ctx, 0);
    f.show();
    ASSERT_TRUE(f.locate(QStringLiteral("ISEMRI_TIP"), QStringLiteral("C")));
    bool acildi = false;
    // The runner scripts the account groups' card: it checks the code, types a name and saves.
    const ModalRunner once = SetModalRunner([&](QDialog& d) {
        auto* kart = qobject_cast<accounts::TFormCarigrupSakla*>(&d);
        if (!kart)
            return int(QDialog::Rejected);
        acildi = true;
        EXPECT_EQ(kart->EditKod->text(), QStringLiteral("C"));
        // The type's code is shown read-only.
        EXPECT_TRUE(kart->EditKod->isReadOnly());
        kart->EditAd->setText(QStringLiteral("Filo Bakım"));
        // Kaydet stores the name; the dialog's own result is returned.
        kart->BtnKaydet->click();
        return d.result();
    });
    messages.clear();
    f.BtnDuzenle->click();
    // The earlier runner is put back before the checks.
    SetModalRunner(once);
    EXPECT_TRUE(acildi);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(SqlLookup(db, QStringLiteral("SELECT ISEMRI_TIP_ADI FROM ISEMRITIP WHERE ISEMRI_TIP='C'")).toString(),
              QStringLiteral("Filo Bakım"));
}

// The card's warnings come in its own boxes, each with the icon it always had:
// the customer's debt and the vehicle's open work order when a plate is
// found, a closed work order opened, another one asked for while typing.
TEST_F(WorkOrderFormsTest, TheCardShowsTheLookUpAndOpeningWarningsInItsBoxes)
{
    // S000070 open at 41000 km, S000071 closed at 40000 km, and a debt of 250 for M001.
    addWorkOrder(QStringLiteral("S000070"), QStringLiteral("VF1AAA11111111111"), 41000, QStringLiteral("A"),
                 QStringLiteral("H"));
    addWorkOrder(QStringLiteral("S000071"), QStringLiteral("VF1AAA11111111111"), 40000, QStringLiteral("A"),
                 QStringLiteral("E"));
    insert(QStringLiteral("CARIHRK"), {{QStringLiteral("CARI_KOD"), QStringLiteral("M001")},
                                       {QStringLiteral("BORC"), 250.0},
                                       {QStringLiteral("ALACAK"), 0.0}});
    // Each recorded box as its icon number and text, so icon and text are compared together.
    const auto kutular = [&] {
        QStringList out;
        for (const ScriptedMessages::Entry& e : messages.entries())
            out << QStringLiteral("%1 %2").arg(int(e.icon)).arg(e.text);
        return out;
    };
    const auto kutu = [](MsgIcon icon, const QString& text) { return QStringLiteral("%1 %2").arg(int(icon)).arg(text); };
    TFormIsEmri f(ctx);
    f.show();
    ASSERT_TRUE(f.Kart.giriste());
    messages.clear();
    f.EdPlaka->setText(QStringLiteral("34AB12"));
    QTest::keyClick(f.EdPlaka, Qt::Key_Return);
    // The debt warning comes first, then the open work order, both as warnings.
    EXPECT_EQ(kutular(),
              (QStringList{kutu(MsgIcon::Warning, QStringLiteral("Seçtiğiniz Carinin 250,00 TL Borç Bakiyesi Bulunmaktadır!...")),
                           kutu(MsgIcon::Warning, QStringLiteral("Bu aracın açık işemri mevcut !(ieno:S000070)"))}));
    EXPECT_EQ(f.EdSase->text(), QStringLiteral("VF1AAA11111111111"));

    // Another work order asked for while this one is typed: refused, the typing stays.
    messages.clear();
    // While a work order is typed, opening another is refused; the card keeps its chassis and its
    // number S000001.
    f.isemriac(QStringLiteral("S000071"));
    EXPECT_EQ(kutular(), QStringList{kutu(MsgIcon::Warning, QStringLiteral("Değişikliği Saklayın yada İptal Edin!"))});
    EXPECT_EQ(f.EdSase->text(), QStringLiteral("VF1AAA11111111111"));
    EXPECT_EQ(f.EdIsEmriNo->text(), QStringLiteral("S000001"));

    // Once browsing, the closed work order opens to be read, with the error.
    f.BtnIptal->click();
    messages.clear();
    // On a browsing card the closed work order opens to be read, with the error and no entry mode.
    f.isemriac(QStringLiteral("S000071"));
    EXPECT_EQ(kutular(), QStringList{kutu(MsgIcon::Error, QStringLiteral("Bu İşemrine Kapalı ve/veya Faturası Kesilmiş "
                                                                         "İşemrini Değiştiremezsiniz!"))});
    EXPECT_EQ(f.EdIsEmriNo->text(), QStringLiteral("S000071"));
    EXPECT_FALSE(f.Kart.giriste());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ISEMRI")), 2);
}

// The list's "&Sil" asks first ("Kayıt Silinsin mi?", No by default) and
// then refuses a closed work order; a year typed with letters and a fixed
// type renamed are refused in the lists' boxes.
TEST_F(WorkOrderFormsTest, TheListsAskAndRefuseInTheirBoxes)
{
    const int yil = ctx.CalismaYili.toInt();
    addWorkOrder(QStringLiteral("S000001"), QStringLiteral("VF1AAA11111111111"), 100, QStringLiteral("A"),
                 QStringLiteral("E"), QDate(yil, 1, 10));
    addWorkOrder(QStringLiteral("S000002"), QStringLiteral("VF1AAA11111111111"), 200, QStringLiteral("A"),
                 QStringLiteral("H"), QDate(yil, 1, 11));
    TFormIEBr f(ctx, 1, QString());
    f.show();
    f.CbDurum->setCurrentIndex(2);
    f.BtnFiltrele->click();
    ASSERT_EQ(f.Liste->rowCount(), 2);
    const QString soru = QStringLiteral("Kayıt Silinsin mi?");
    // A work order to delete, the answer given, the messages expected and the rows left.
    struct Case {
        const char* no;
        MsgButton cevap;
        QStringList metinler;
        qint64 kalan;
    };
    // Closed S000001 with Yes is asked, then refused; S000002 with No is asked and kept; S000002
    // with Yes is deleted, leaving one row.
    const QList<Case> cases{
        {"S000001", MsgYes,
         {soru, QStringLiteral("Kapalı işemri silinemez !\r\nSilmek için önce varsa Fatura kaydını silip,\r\n"
                               "parçaları iade ettikten sonra işemrini açık duruma getiriniz.")},
         2},
        {"S000002", MsgNo, {soru}, 2},
        {"S000002", MsgYes, {soru}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.no) + (c.cevap == MsgYes ? " Yes" : " No"));
        ASSERT_TRUE(f.locate(QStringLiteral("IS_EMRI_NO"), QString::fromLatin1(c.no)));
        messages.clear();
        messages.answer(c.cevap);
        f.BtnSil->click();
        EXPECT_EQ(messages.texts(), c.metinler);
        const QList<ScriptedMessages::Entry> e = messages.entries();
        ASSERT_FALSE(e.isEmpty());
        // The first box is always the question.
        EXPECT_EQ(e.first().icon, MsgIcon::Confirmation);
        // The question offers Yes, No and Cancel.
        EXPECT_EQ(e.first().buttons, MsgYes | MsgNo | MsgCancel);
        // A refusal after the question comes as a warning.
        if (e.size() > 1) {
            EXPECT_EQ(e.at(1).icon, MsgIcon::Warning);
        }
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ISEMRI")), c.kalan);
    }

    messages.clear();
    // A year with letters is refused with a message, and the list keeps its one row.
    f.EdFiltYil->setText(QStringLiteral("20x4"));
    f.BtnFiltrele->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("İ.E.Yılı bir sayı olmalıdır.")});
    EXPECT_EQ(f.Liste->rowCount(), 1);

    TFormIsemriTipBr tipler(ctx, 0);
    tipler.show();
    // The fixed type P cannot be edited; Düzenle only warns.
    ASSERT_TRUE(tipler.locate(QStringLiteral("ISEMRI_TIP"), QStringLiteral("P")));
    messages.clear();
    tipler.BtnDuzenle->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Sabit İşemri Tipinde Değişiklik Yapamazsınız !")});
}

// The workshop's cards take no more in a text field than its column holds.
TEST_F(WorkOrderFormsTest, TheCardsFieldsTakeNoMoreThanTheirColumns)
{
    // Each entry names a window, how to make it, and its text fields; a field is paired with the
    // table column whose length it must not exceed, or with nothing where no column applies.
    const test::UzunlukPenceresi pencereler[] = {
        {"work-order card",
         [this] {
             auto f = std::make_unique<TFormIsEmri>(ctx);
             f->show(); // shown, the card opens a new order to type
             return f;
         },
         {{QStringLiteral("EdCariKod"), QStringLiteral("ISEMRI.CARI_KOD")},
          {QStringLiteral("EdTel1"), QStringLiteral("CARI.TEL1")},
          {QStringLiteral("EdTel3"), QStringLiteral("CARI.TEL3")},
          {QStringLiteral("EdPlaka"), QStringLiteral("ISEMRI.PLAKA_NO")},
          {QStringLiteral("EdSase"), QStringLiteral("ISEMRI.SASI_NO/17")},
          {QStringLiteral("EdMotor"), QStringLiteral("ISEMRI.MOTOR_NO")},
          {QStringLiteral("EdTeslimEden"), QStringLiteral("ISEMRI.TESLIM_EDEN")},
          {QStringLiteral("EdTeslimEdTel"), QStringLiteral("ISEMRI.TESLIM_ED_TEL")},
          {QStringLiteral("EdSigorta"), QStringLiteral("ISEMRI.SIGORTA")},
          {QStringLiteral("EdTeslimAlan"), QStringLiteral("ISEMRI.ARAC_TESLIM_ALAN")},
          {QStringLiteral("EdTeslimAlan2"), QStringLiteral("ISEMRI.TESLIM_ALAN2")},
          {QStringLiteral("EdAciklama"), QStringLiteral("ISEMRI.ACIKLAMA")},
          {QStringLiteral("EdGenelDur"), QStringLiteral("ISEMRI.GENEL_DUR")},
          {QStringLiteral("EdMustAlim1"), QStringLiteral("ISEMRI.MUSTALIM_1")},
          {QStringLiteral("EdMustAlim2"), QStringLiteral("ISEMRI.MUSTALIM_2")},
          {QStringLiteral("EdMustAlim3"), QStringLiteral("ISEMRI.MUSTALIM_3")},
          {QStringLiteral("EdMustAlim4"), QStringLiteral("ISEMRI.MUSTALIM_4")},
          {QStringLiteral("EdMustAlim5"), QStringLiteral("ISEMRI.MUSTALIM_5")},
          {QStringLiteral("EdMustAlim6"), QStringLiteral("ISEMRI.MUSTALIM_6")},
          {QStringLiteral("EdMustAlim7"), QStringLiteral("ISEMRI.MUSTALIM_7")},
          {QStringLiteral("EdMustAlim8"), QStringLiteral("ISEMRI.MUSTALIM_8")},
          {QStringLiteral("EdMustAlim9"), QStringLiteral("ISEMRI.MUSTALIM_9")},
          {QStringLiteral("EdMustAlim10"), QStringLiteral("ISEMRI.MUSTALIM_10")},
          {QStringLiteral("EdTahminiIsler1"), QStringLiteral("ISEMRI.TAHMINI_ISLER_1")},
          {QStringLiteral("EdTahminiIsler2"), QStringLiteral("ISEMRI.TAHMINI_ISLER_2")},
          {QStringLiteral("EdTahminiIsler3"), QStringLiteral("ISEMRI.TAHMINI_ISLER_3")},
          {QStringLiteral("EdTahminiIsler4"), QStringLiteral("ISEMRI.TAHMINI_ISLER_4")},
          {QStringLiteral("EdTahminiIsler5"), QStringLiteral("ISEMRI.TAHMINI_ISLER_5")},
          {QStringLiteral("EdTahminiIsler6"), QStringLiteral("ISEMRI.TAHMINI_ISLER_6")},
          {QStringLiteral("EdTahminiIsler7"), QStringLiteral("ISEMRI.TAHMINI_ISLER_7")}, {QStringLiteral("EdAra"), {}},
          {QStringLiteral("EdKm"), {}}, {QStringLiteral("EdDigerEmanet"), {}}, {QStringLiteral("EdOnayTutari"), {}},
          {QStringLiteral("EdSolOn"), {}}, {QStringLiteral("EdSagOn"), {}}, {QStringLiteral("EdSolArka"), {}},
          {QStringLiteral("EdSagArka"), {}}, {QStringLiteral("EdTahminiYp"), {}}, {QStringLiteral("EdTahminiIsc"), {}},
          {QStringLiteral("EdTahminiKdvsiz"), {}}, {QStringLiteral("EdTahminiKdvli"), {}}}},
        {"vehicle card", [this] { return std::make_unique<TFormAracSakla>(ctx); },
         {{QStringLiteral("EdSASE_NO"), QStringLiteral("ARAC.SASE_NO")},
          {QStringLiteral("EdMOTOR_NO"), QStringLiteral("ARAC.MOTOR_NO")},
          {QStringLiteral("EdPLAKA"), QStringLiteral("ARAC.PLAKA")}, {QStringLiteral("EdARC_MODEL_TRH"), {}},
          {QStringLiteral("EdOTPA"), QStringLiteral("ARAC.OTPA")},
          {QStringLiteral("EdALIS_FAT_NO"), QStringLiteral("ARAC.ALIS_FAT_NO")}, {QStringLiteral("EdAL_FAT_TRH"), {}},
          {QStringLiteral("EdFATURA_NO"), QStringLiteral("ARAC.FATURA_NO")}, {QStringLiteral("EdFAT_TRH"), {}},
          {QStringLiteral("EdSIP_NO"), QStringLiteral("ARAC.SIP_NO")}, {QStringLiteral("EdSIP_TRH"), {}},
          {QStringLiteral("EdBAYI_KOD"), QStringLiteral("ARAC.BAYI_KOD")}, {QStringLiteral("EdMALIYET_FYT_TL"), {}},
          {QStringLiteral("EdBARKODU"), QStringLiteral("ARAC.BARKODU")},
          {QStringLiteral("EdANAHTAR_NO"), QStringLiteral("ARAC.ANAHTAR_NO")}, {QStringLiteral("EdEK_GARANTIGUN"), {}},
          {QStringLiteral("EdTRF_CIKIS_TRH"), {}}, {QStringLiteral("EdGARANTI_BAS"), {}},
          {QStringLiteral("EdGARANTI_BIT"), {}}, {QStringLiteral("EdSGBASTRH"), {}}, {QStringLiteral("EdSGBITRH"), {}},
          {QStringLiteral("EdMUAYENE_TRH"), {}}, {QStringLiteral("EdMUAYENE_BITTRH"), {}},
          {QStringLiteral("EdEKSOZ_TRH"), {}}, {QStringLiteral("EdEKSOZ_BITTRH"), {}},
          {QStringLiteral("EdKASKA_TRH"), {}}, {QStringLiteral("EdKASKO_BITTRH"), {}},
          {QStringLiteral("EdKIRA_FYT_SAAT"), {}}, {QStringLiteral("EdKIRA_FYT_GUN"), {}},
          {QStringLiteral("EdKIRA_FYT_HAFTA"), {}}, {QStringLiteral("EdKIRA_FYT_AY"), {}},
          {QStringLiteral("EdKIRA_FYT_YIL"), {}}, {QStringLiteral("EdGEC_FAIZ_SAAT"), {}},
          {QStringLiteral("EdGEC_FAIZ_GUN"), {}}, {QStringLiteral("EdGEC_FAIZ_HAFTA"), {}},
          {QStringLiteral("EdGEC_FAIZ_AY"), {}},
          {QStringLiteral("EdARC_MODEL_KODU"), QStringLiteral("ARAC.ARC_MODEL_KODU")},
          {QStringLiteral("EdARC_RENK_KODU"), QStringLiteral("ARAC.ARC_RENK_KODU")},
          {QStringLiteral("EdIC_RENK"), QStringLiteral("ARAC.IC_RENK")}}},
        {"labour card", [this] { return std::make_unique<TFormFRTSakla>(ctx, QString(), QString(), true); },
         {{QStringLiteral("FRT_KODU"), QStringLiteral("FRT.FRT_KODU")},
          {QStringLiteral("FRT_ADI"), QStringLiteral("FRT.FRT_ADI")},
          {QStringLiteral("FRT_ING_ADI"), QStringLiteral("FRT.FRT_ING_ADI")},
          {QStringLiteral("FRT_GRP_KODU"), QStringLiteral("FRT.FRT_GRP_KODU")},
          {QStringLiteral("ALT_GRUP"), QStringLiteral("FRT.ALT_GRUP")}, {QStringLiteral("FRT_ZAMAN"), {}},
          {QStringLiteral("BIRIM_FIYAT_TL"), {}}, {QStringLiteral("BIRIM_FIYAT_DVZ"), {}},
          {QStringLiteral("DOVIZ_KODU"), QStringLiteral("FRT.DOVIZ_KODU")}, {QStringLiteral("KDV"), {}},
          {QStringLiteral("ALTER_KOD"), QStringLiteral("FRT.ALTER_KOD")},
          {QStringLiteral("PREW_KOD1"), QStringLiteral("FRT.PREW_KOD1")},
          {QStringLiteral("ACIKLAMA1"), QStringLiteral("FRT.ACIKLAMA1")},
          {QStringLiteral("ACIKLAMA2"), QStringLiteral("FRT.ACIKLAMA2")},
          {QStringLiteral("ACIKLAMA3"), QStringLiteral("FRT.ACIKLAMA3")}}},
    };
    // UzunlukFarklari returns one text per field whose length differs; the test passes when there
    // is none.
    const QStringList farklar = UzunlukFarklari(db, pencereler);
    EXPECT_TRUE(farklar.isEmpty()) << farklar.join(QLatin1Char('\n')).toStdString();
}
