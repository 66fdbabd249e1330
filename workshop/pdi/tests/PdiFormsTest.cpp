/*
 * Tests of the PDI windows, driven as a clerk would drive them: the main window's entry, the PDI
 * record window with its fault grid, work order and searches, the fault code and fault place lists
 * and cards, the check-list document and the PDI form dialog. Modal dialogs never wait for a
 * person. A Kosucu swaps in a runner that works the dialog inside the call that opened it and
 * hands back its result, so each test asserts on the returned value and on the database rows.
 * Buttons are pressed through tikla, which finds them by object name and fails if one is missing
 * or disabled. The shown messages collected by the fixture are cleared before a step so that only
 * that step's messages are checked.
 */
#include "PdiFixture.h"
#include "testsupport/HucreDugmesiTiklama.h"
#include "testsupport/HucreTiklama.h"
#include "connection/DialogRunner.h"
#include "mainwindow/EntryPoints.h"
#include "sql/SqlHelpers.h"
#include "mainwindow/Targets.h"
#include "workshop/WorkshopEntry.h"
#include "workshop/pdi/forms/BelgeFormForm.h"
#include "workshop/pdi/forms/PDI.h"
#include "workshop/pdi/forms/PdiFormuForm.h"
#include "workshop/pdi/forms/PdiKodForm.h"
#include "workshop/vehicles/RecordIo.h"
#include "workshop/vehicles/forms/FieldPanel.h"
#include "sql/SqlHelpers.h"
#include "workshop/workorders/forms/IsEmri.h"
#include "util/Utf8.h"
#include "report/RaporCikti.h"
#include "report/ReportEngine.h"
#include <QScopeGuard>
#include "controls/KartDiyalogu.h"
#include "db/KayitSurumu.h"
#include "testsupport/KapanisSupport.h"

#include <QCheckBox>
#include <functional>
#include <memory>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using namespace tornaly;
using namespace tornaly::test;
using namespace tornaly::workshop;

namespace {
using tornaly::text::S;

// Runs the dialogs opened modally through `adim` instead of waiting for a
// person; the previous runner comes back at the end of the scope.
struct Kosucu {
    // The runner that was in place before this one, kept so that the destructor can put it back.
    ModalRunner once;
    // SetModalRunner hands back the runner it replaces, so runners nest: an inner Kosucu restores
    // the outer one, not an empty runner.
    explicit Kosucu(ModalRunner r) { once = SetModalRunner(std::move(r)); }
    // Putting the previous runner back matters because a test can hold several Kosucu in turn; the
    // scoped blocks below end one before the next dialog is opened.
    ~Kosucu() { SetModalRunner(once); }
};

// Presses the button named `ad` under `w`. A failed ASSERT here returns only from this helper, so
// the calling test goes on and reports the later failures as well.
void tikla(QWidget* w, const char* ad)
{
    auto* b = w->findChild<QAbstractButton*>(S(ad));
    ASSERT_NE(b, nullptr) << ad;
    // A disabled QAbstractButton ignores click(), so without this check a button the window had
    // disabled would look pressed and do nothing.
    ASSERT_TRUE(b->isEnabled()) << ad;
    b->click();
}
} // namespace

TEST_F(PdiTest, TheMainWindowOpensThePdiFormAndItsBrandDealerButtons)
{
    // The registry is cleared before registering and again at the end, so entries made here do not
    // leak into other tests and earlier entries do not hide a missing one.
    Targets().clear();
    workshop::RegisterEntryPoints();
    ASSERT_TRUE(Targets().isRegistered(S(entry::TFormPDI)));
    // Each pass builds a fresh window. The "BtnPDIForm" and "BtnSonKontrol" buttons must be
    // visible exactly when brand-dealer mode is on.
    for (const bool markaBayi : {false, true}) {
        ctx.MarkaBayiModu = markaBayi;
        OpenRequest r;
        r.target = S(entry::TFormPDI);
        r.ctx = &ctx;
        // The factory registered for the target builds the window from the request; the unique_ptr
        // owns it and deletes it at the end of each pass.
        std::unique_ptr<QWidget> w(Targets().form(r.target)(r));
        EXPECT_EQ(w->objectName(), S("FormPDI"));
        EXPECT_EQ(w->windowTitle(), S("PDI Kayıtları"));
        EXPECT_EQ(!w->findChild<QPushButton*>(S("BtnPDIForm"))->isHidden(), markaBayi);
        EXPECT_EQ(!w->findChild<QPushButton*>(S("BtnSonKontrol"))->isHidden(), markaBayi);
    }
    Targets().clear();
}

// "İşemri Aç" on a record being edited whose field the save refuses makes no
// work order: the record stays in edit with what was typed.
TEST_F(PdiTest, OpeningTheWorkOrderStopsWhenTheSaveIsRefused)
{
    // The clerk test below shows this series turning into work order number "000012".
    setSeriNo(12);
    TFormPDI f(ctx);
    f.show();
    tikla(&f, "NavYeni");
    f.Alanlar->editor(S("SASE_NO"))->setText(kSase);
    tikla(&f, "NavSakla");
    ASSERT_EQ(f.durum(), TFormPDI::Durum::Gezinme) << messages.texts().join(QLatin1Char('\n')).toStdString();
    tikla(&f, "NavDuzelt");
    f.Alanlar->editor(S("LASTIK_MARKASI"))->setText(S("PIRELLI"));
    // There is no 31 February, so the date cannot be parsed and the save that "BitBtn4" (İşemri
    // Aç) tries first must refuse it.
    f.Alanlar->editor(S("TARIH"))->setText(S("31.02.2026"));
    messages.clear();
    tikla(&f, "BitBtn4");
    // Exactly one message, the refusal. No second message follows it and no work order is started.
    EXPECT_EQ(messages.count(), 1);
    EXPECT_EQ(f.durum(), TFormPDI::Durum::Duzeltme);
    EXPECT_EQ(f.Alanlar->editor(S("LASTIK_MARKASI"))->text(), S("PIRELLI"));
    // Neither an ISEMRI row nor a work order card child exists, so the refusal stopped the chain
    // before anything was made.
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM ISEMRI")), 0);
    EXPECT_EQ(f.findChild<TFormIsEmri*>(), nullptr);
}

// A date typed that is no date is refused naming its field, on the save and
// on "İşemri Aç": the record stays in edit with everything typed, the focus
// on the date, and nothing is written.
TEST_F(PdiTest, ABadDateIsRefusedNamingItsFieldAndKeepsTheTypedWork)
{
    // The first block stores a record with MICHELIN and destroys its window. Each pass of the loop
    // then opens a fresh window, which the assert at 357 shows lands on that stored record.
    setSeriNo(12);
    {
        TFormPDI f(ctx);
        f.show();
        tikla(&f, "NavYeni");
        f.Alanlar->editor(S("SASE_NO"))->setText(kSase);
        f.Alanlar->editor(S("LASTIK_MARKASI"))->setText(S("MICHELIN"));
        tikla(&f, "NavSakla");
        ASSERT_EQ(f.durum(), TFormPDI::Durum::Gezinme) << messages.texts().join(QLatin1Char('\n')).toStdString();
    }
    for (const char* komut : {"NavSakla", "BitBtn4"}) {
        SCOPED_TRACE(komut);
        TFormPDI f(ctx);
        f.show();
        // The window must be active for QApplication::focusWidget() to report the date editor at
        // 373.
        QApplication::setActiveWindow(&f);
        ASSERT_EQ(f.Alanlar->editor(S("LASTIK_MARKASI"))->text(), S("MICHELIN"));
        tikla(&f, "NavDuzelt");
        QLineEdit* lastik = f.Alanlar->editor(S("LASTIK_MARKASI"));
        lastik->setFocus();
        lastik->selectAll();
        QTest::keyClicks(lastik, S("PIRELLI"));
        QLineEdit* tarih = f.Alanlar->editor(S("TARIH"));
        tarih->setFocus();
        tarih->selectAll();
        QTest::keyClicks(tarih, S("31.02.2026"));
        messages.clear();
        tikla(&f, komut);
        // The refusal names the field "Tarih" and quotes the text exactly as it was typed.
        EXPECT_EQ(messages.texts(), QStringList{S("Tarih: \"31.02.2026\" geçerli bir tarih değil.")});
        EXPECT_EQ(f.durum(), TFormPDI::Durum::Duzeltme);
        EXPECT_EQ(lastik->text(), S("PIRELLI"));
        EXPECT_EQ(tarih->text(), S("31.02.2026"));
        EXPECT_EQ(QApplication::focusWidget(), tarih);
        // The stored row still holds MICHELIN, so the typed PIRELLI was not written by either
        // command.
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM PDIMAST WHERE PDI_NO = '%1' AND LASTIK_MARKASI = 'MICHELIN'")
                            .arg(f.Alanlar->editor(S("PDI_NO"))->text())),
                  1);
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM ISEMRI")), 0);
        // Queues "no" as the answer to a question that closing a window still in edit may ask, so
        // close() does not stop the test on a modal prompt.
        messages.answer(MsgNo);
        f.close();
    }
}

TEST_F(PdiTest, AClerkRecordsFaultsAndOpensTheWorkOrder)
{
    setSeriNo(12);
    TFormPDI f(ctx);
    f.show();
    // An empty table: nothing to delete or open yet.
    EXPECT_FALSE(f.findChild<QToolButton*>(S("NavSil"))->isEnabled());
    // "BitBtn4" opens the work order from a stored record, so with no record it starts disabled,
    // just like "NavSil".
    EXPECT_FALSE(f.BitBtn4->isEnabled());
    tikla(&f, "NavYeni");
    EXPECT_EQ(f.durum(), TFormPDI::Durum::Ekleme);
    // The first record of an empty table is numbered 000001.
    EXPECT_EQ(f.Alanlar->editor(S("PDI_NO"))->text(), S("000001"));
    // The engine number typed in the chassis field, Enter: no such vehicle.
    QLineEdit* sase = f.Alanlar->editor(S("SASE_NO"));
    // The chassis field looks the vehicle up by chassis, so an engine number typed there matches
    // nothing.
    sase->setText(S("M16A140901"));
    messages.clear();
    QTest::keyClick(sase, Qt::Key_Return);
    EXPECT_EQ(messages.texts(), QStringList{S("Bu Araç Kayıtlı değil")});
    messages.clear();
    // The engine number typed, Enter: the vehicle card fills the record.
    QLineEdit* motor = f.Alanlar->editor(S("MOTOR_NO"));
    // The same text typed in the engine field finds the vehicle card, which fills the chassis,
    // model and colour.
    motor->setText(S("M16A140901"));
    QTest::keyClick(motor, Qt::Key_Return);
    EXPECT_EQ(f.Alanlar->editor(S("SASE_NO"))->text(), kSase);
    EXPECT_EQ(f.LblModelAdi->text(), S("VARNEK 1.6 SEDAN"));
    EXPECT_EQ(f.LblRenkAdi->text(), S("BEYAZ"));
    // Two faults through the ellipsis buttons of the grid's code cells.
    QStringList secimler{S("OTP"), S("CZK"), S("KPT"), S("GCK")};
    // Stands in for the code picker. Each ellipsis press takes the next string in order: row 0
    // takes place OTP and fault CZK, row 1 takes place KPT and fault GCK.
    f.hataSecici = [&](bool) { return secimler.takeFirst(); };
    for (int satir = 0; satir < 2; ++satir) {
        tikla(&f, "BtnSatirEkle");
        // Column 1 holds the fault place code and column 3 the fault code. Column 4 shows the
        // fault's name and column 0 the line number, as the checks below read them.
        for (int kolon : {1, 3})
            HucreDugmesineTikla(f.GridHata, satir, kolon);
    }
    EXPECT_EQ(f.GridHata->item(1, 4)->text(), S("Göçük"));
    EXPECT_EQ(f.GridHata->item(1, 0)->text(), S("2"));
    tikla(&f, "NavSakla");
    EXPECT_EQ(f.durum(), TFormPDI::Durum::Gezinme);
    // Two fault lines were added in the grid, so PDIDET must hold two rows for the record.
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM PDIDET WHERE PDI_NO = '000001'")), 2);

    tikla(&f, "BitBtn4");
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(f.Alanlar->editor(S("MODEL_SERISI"))->text(), S("000012"));
    auto* kart = f.findChild<TFormIsEmri*>();
    ASSERT_NE(kart, nullptr);
    EXPECT_TRUE(kart->isVisible());
    // The work order's MUSTALIM_2 holds "Kaput Göçük", the names of the second line's place and
    // fault.
    EXPECT_EQ(ReadIsEmri(db, S("000012")).value(S("MUSTALIM_2")).toString(), S("Kaput Göçük"));
    // The work order card is cancelled and closed here so the record window can go on to the next
    // step.
    kart->Kart.iptal();
    kart->close();

    // A second record for the same vehicle is refused on saving.
    tikla(&f, "NavYeni");
    f.Alanlar->editor(S("SASE_NO"))->setText(kSase);
    tikla(&f, "NavSakla");
    // The refused save stays in Ekleme (add) mode. "NavIptal" then drops the new record and
    // returns the window to 000001.
    EXPECT_EQ(messages.lastText(), S("Bu Aracın PDI ı var!"));
    EXPECT_EQ(f.durum(), TFormPDI::Durum::Ekleme);
    tikla(&f, "NavIptal");
    EXPECT_EQ(f.kayit().row.value(S("PDI_NO")).toString(), S("000001"));
}

// A fault line removed on the form leaves the numbers of the others as they
// were; a new line takes the last number + 1.
TEST_F(PdiTest, ARemovedFaultLeavesTheOtherNumbersAsTheyWere)
{
    // Three lines are stored. After the first is removed the grid keeps 2 and 3, and the new line
    // takes 3 + 1 = 4, not a renumbered 3.
    const QString no = addPdi(kSase, {{S("OTP"), S("CZK")}, {S("KPT"), S("GCK")}, {S("TAV"), S("A2")}});
    TFormPDI f(ctx);
    f.show();
    ASSERT_EQ(f.kayit().row.value(S("PDI_NO")).toString(), no);
    ASSERT_EQ(f.GridHata->rowCount(), 3);
    // Row 0 is made the current row so that "BtnSatirSil" removes that line.
    f.GridHata->setCurrentCell(0, 1);
    tikla(&f, "BtnSatirSil");
    QStringList secimler{S("OTP"), S("CZK")};
    f.hataSecici = [&](bool) { return secimler.takeFirst(); };
    tikla(&f, "BtnSatirEkle");
    for (int kolon : {1, 3})
        HucreDugmesineTikla(f.GridHata, 2, kolon);
    EXPECT_EQ(f.GridHata->item(2, 0)->text(), S("4"));
    tikla(&f, "NavSakla");
    ASSERT_EQ(f.durum(), TFormPDI::Durum::Gezinme) << messages.texts().join(QLatin1Char('\n')).toStdString();
    QList<int> numaralar;
    for (const QVariantMap& r : ReadRows(db, S("SELECT SIRA_NO FROM PDIDET WHERE PDI_NO = :N ORDER BY SIRA_NO"), {{S("N"), no}}))
        numaralar << r.value(S("SIRA_NO")).toInt();
    EXPECT_EQ(numaralar, (QList<int>{2, 3, 4}));
    EXPECT_EQ(f.GridHata->item(0, 0)->text(), S("2"));
}

// A fault's code typed longer than its column takes what the column holds;
// saved, the line shows the code and name stored.
TEST_F(PdiTest, ACodeTypedLongerThanItsColumnShowsWhatIsStored)
{
    const QString no = addPdi(kSase, {{S("OTP"), S("CZK")}});
    TFormPDI f(ctx);
    f.show();
    ASSERT_EQ(f.kayit().row.value(S("PDI_NO")).toString(), no);
    // One case for each code column: the column typed into, the text typed, the PDIDET column, the
    // code expected stored, the column showing its name and that name.
    struct Durum {
        int kolon;
        const char* yazilan;
        const char* kolonAdi;
        const char* kod;
        int adKolonu;
        const char* ad;
    };
    // From "  kptxyz " and "gckabc" the expected codes are KPT and GCK: surrounding spaces gone,
    // upper case, and only what the column holds kept.
    for (const Durum& d : {Durum{1, "  kptxyz ", "HATA_YERI_KODU", "KPT", 2, "Kaput"},
                           Durum{3, "gckabc", "HATA_ADI_KODU", "GCK", 4, "Göçük"}}) {
        SCOPED_TRACE(d.kolonAdi);
        f.GridHata->setFocus();
        f.GridHata->setCurrentCell(0, d.kolon);
        f.GridHata->edit(f.GridHata->model()->index(0, d.kolon));
        AcikHucreyeYaz(f.GridHata, S(d.yazilan));
        messages.clear();
        tikla(&f, "NavSakla");
        ASSERT_EQ(f.durum(), TFormPDI::Durum::Gezinme) << messages.texts().join(QLatin1Char('\n')).toStdString();
        // The stored value is trimmed before comparing, since the column may pad the code.
        EXPECT_EQ(scalar(S("SELECT %1 FROM PDIDET WHERE PDI_NO = :N").arg(S(d.kolonAdi)), {{S("N"), no}})
                      .toString()
                      .trimmed(),
                  S(d.kod));
        EXPECT_EQ(f.GridHata->item(0, d.kolon)->text(), S(d.kod));
        EXPECT_EQ(f.GridHata->item(0, d.adKolonu)->text(), S(d.ad));
    }
}

// A fault code typed into the grid while a header date is refused: the
// refusal is shown, and the line takes the code the cell shows, so the save
// (once the date is right) stores what the grid showed.
TEST_F(PdiTest, ACodeTypedWhileTheHeaderIsRefusedIsTheOneSaved)
{
    const QString no = addPdi(kSase, {{S("OTP"), S("CZK")}});
    TFormPDI f(ctx);
    f.show();
    // The window is made active so that the focus moves between the date field and the grid as
    // they would for a clerk.
    QApplication::setActiveWindow(&f);
    ASSERT_EQ(f.kayit().row.value(S("PDI_NO")).toString(), no);
    tikla(&f, "NavDuzelt");
    QLineEdit* tarih = f.Alanlar->editor(S("TARIH"));
    const QString iyiTarih = tarih->text();
    tarih->setFocus();
    tarih->selectAll();
    QTest::keyClicks(tarih, S("31.02.2026"));
    messages.clear();
    f.GridHata->setFocus();
    f.GridHata->setCurrentCell(0, 1);
    f.GridHata->edit(f.GridHata->model()->index(0, 1));
    AcikHucreyeYaz(f.GridHata, S("KPT"));
    // Leaving the bad date for the grid brings up its refusal, yet the cell still takes what was
    // typed.
    EXPECT_FALSE(messages.texts().isEmpty()) << "the refused date is not told";
    EXPECT_EQ(f.GridHata->item(0, 1)->text(), S("KPT"));
    // The record's first fault line already holds KPT before any save, which is the value the
    // later save writes.
    EXPECT_EQ(f.kayit().hatalar.value(0).HATA_YERI_KODU, S("KPT"));

    // With the date put back as it was loaded, the save succeeds and writes the code the grid
    // showed.
    tarih->setText(iyiTarih);
    messages.clear();
    tikla(&f, "NavSakla");
    ASSERT_EQ(f.durum(), TFormPDI::Durum::Gezinme) << messages.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(scalar(S("SELECT HATA_YERI_KODU FROM PDIDET WHERE PDI_NO = :N"), {{S("N"), no}}).toString().trimmed(),
              S("KPT"));
    EXPECT_EQ(f.GridHata->item(0, 1)->text(), S("KPT"));
    EXPECT_EQ(f.GridHata->item(0, 2)->text(), S("Kaput"));
}

TEST_F(PdiTest, SearchingByChassisListsSeveralAndGoesToTheChosenOne)
{
    // Three records, two of which match VNK1SED%. This makes the search open the chassis list
    // rather than jump straight to one record.
    addPdi(S("VNK1SED2026000911"));
    const QString ikinci = addPdi(S("VNK1SED2026000912"));
    addPdi(S("KRS4SUV2026000913"));
    TFormPDI f(ctx);
    f.show();
    f.Edit2->setText(S("VNK1SED%"));
    QTest::keyClick(f.Edit2, Qt::Key_Return);
    ASSERT_TRUE(f.ListeSase->isVisible());
    EXPECT_EQ(f.ListeSase->rowCount(), 2);
    // Row 1 of the list is expected to be the second record added, the one ending 000912.
    f.ListeSase->setCurrentCell(1, 0);
    QTest::keyClick(f.ListeSase, Qt::Key_Return);
    EXPECT_FALSE(f.ListeSase->isVisible());
    EXPECT_EQ(f.kayit().row.value(S("PDI_NO")).toString(), ikinci);
    // One match goes straight to it; the PDI number search too.
    f.Edit2->setText(S("KRS%"));
    QTest::keyClick(f.Edit2, Qt::Key_Return);
    EXPECT_EQ(f.kayit().row.value(S("SASE_NO")).toString(), S("KRS4SUV2026000913"));
    // "Edit1" searches by PDI number and "Edit2" by chassis pattern.
    f.Edit1->setText(ikinci);
    QTest::keyClick(f.Edit1, Qt::Key_Return);
    EXPECT_EQ(f.kayit().row.value(S("PDI_NO")).toString(), ikinci);
}

TEST_F(PdiTest, TheErrorCodeListSearchesAsTheClerkTypes)
{
    // Built with 1, the list shows "BtnSec"; the list at 791, built with 0, hides it.
    TFormHataPDIBr f(ctx, 1);
    f.tablo();
    f.show();
    EXPECT_EQ(f.windowTitle(), S("PDI HATA KOD KAYITLARI"));
    EXPECT_FALSE(f.BtnSec->isHidden());
    // After "A1" is typed, the search text is "A" and the current row is A2, so the typed "1" did
    // not stay in the search text.
    QTest::keyClicks(f.Grid, S("A1"));
    EXPECT_EQ(f.aramaMetni(), S("A"));
    EXPECT_EQ(f.currentRow().value(S("PDI_HATA_KODU")).toString().trimmed(), S("A2"));
    QTest::keyClick(f.Grid, Qt::Key_Escape);
    EXPECT_TRUE(f.aramaMetni().isEmpty());
    // The error places do not search as one types; Enter picks the current row.
    QString secilen;
    {
        // Works the fault place list that SelectHataYerPdi opens, rejecting any other dialog. Row
        // 2 of its model is expected to be TAV.
        Kosucu k([&](QDialog& d) {
            auto* liste = qobject_cast<TFormHataYeriBr*>(&d);
            if (!liste)
                return int(QDialog::Rejected);
            QTest::keyClicks(liste->Grid, S("T"));
            EXPECT_TRUE(liste->aramaMetni().isEmpty());
            liste->Grid->setCurrentIndex(liste->Liste->index(2, 0));
            QTest::keyClick(liste->Grid, Qt::Key_Return);
            // d.result() reports what the Enter on the grid left as the dialog's result, and
            // SelectHataYerPdi turns that into the code it returns.
            return d.result();
        });
        secilen = SelectHataYerPdi(ctx, 1);
    }
    EXPECT_EQ(secilen, S("TAV"));
}

// Insert starts a new code from the grid and from the search field
// "Aranan Değer" alike, on both code lists.
TEST_F(PdiTest, InsertOpensANewCodeCardFromTheGridAndTheSearchField)
{
    struct Case {
        const char* ad;
        std::function<std::unique_ptr<TFormPdiKodBr>()> liste;
    };
    const Case cases[] = {
        {"error codes", [&] { return std::make_unique<TFormHataPDIBr>(ctx, 0); }},
        {"error places", [&] { return std::make_unique<TFormHataYeriBr>(ctx, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ad);
        const std::unique_ptr<TFormPdiKodBr> liste = c.liste();
        liste->tablo();
        liste->show();
        for (QWidget* yer : {static_cast<QWidget*>(liste->Grid), static_cast<QWidget*>(liste->EdAranan)}) {
            SCOPED_TRACE(yer->objectName().toStdString());
            QStringList kartlar;
            // Records the title of each card dialog the Insert key opens and rejects it. One
            // Insert must open exactly one card, whether the focus was on the grid or on the
            // search field.
            Kosucu k([&](QDialog& d) {
                kartlar << d.windowTitle();
                return int(QDialog::Rejected);
            });
            yer->setFocus();
            QTest::keyClick(yer, Qt::Key_Insert);
            EXPECT_EQ(kartlar.size(), 1) << kartlar.join(QLatin1Char(',')).toStdString();
        }
    }
}

TEST_F(PdiTest, TheCheckListFormMustBeSavedOrCancelledBeforeClosing)
{
    // The fourth argument marks the first question, "DIŞ", which the comment at 640 shows is a
    // heading that takes no answer.
    addSoru(1, 1, S("DIŞ"), 1);
    addSoru(1, 2, S("Boya"));
    addSoru(1, 3, S("Lastik"));
    int sonuc = 0;
    {
        Kosucu k([&](QDialog& d) {
            auto* f = qobject_cast<TFormBelgeForm*>(&d);
            if (!f)
                return int(QDialog::Rejected);
            EXPECT_EQ(f->belge().row.value(S("BEL_SASE_NO")).toString(), kSase);
            EXPECT_EQ(f->GridSoru->rowCount(), 3);
            // Closing while the new document is unsaved is refused, and so is saving before the
            // check points are answered.
            f->BtnKapat->click();
            EXPECT_EQ(messages.lastText(), S("Kaydı saklayın yada iptal edin!"));
            f->BtnKaydet->click();
            EXPECT_EQ(messages.lastText(), S("Lütfen kontrol noktalarını doldurunuz"));
            f->cevapla(0, 1); // a heading takes no answer
            f->cevapla(1, 1);
            f->cevapla(2, 0, S("Basınç düşük"));
            f->BtnKaydet->click();
            EXPECT_FALSE(f->degisiyor());
            f->BtnKapat->click();
            return d.result();
        });
        // ShowBelgeForm returns the saved document's BEL_ID, which is above 0. Only the two
        // answerable questions give BELGEFORMCEVAP rows.
        sonuc = ShowBelgeForm(ctx, 1, QString(), kSase);
    }
    EXPECT_GT(sonuc, 0);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM BELGEFORMCEVAP WHERE BEL_ID = :ID"), {{S("ID"), sonuc}}), 2);
    // Opened again for the chassis: the same document; "Vazgeç" at once ends
    // the form without a new document.
    {
        Kosucu k([&](QDialog& d) {
            auto* f = qobject_cast<TFormBelgeForm*>(&d);
            EXPECT_EQ(f->belge().row.value(S("BEL_ID")).toInt(), sonuc);
            f->BtnKapat->click();
            return d.result();
        });
        // Opening the form again for the same chassis loads the stored document and returns its
        // id.
        EXPECT_EQ(ShowBelgeForm(ctx, 1, QString(), kSase), sonuc);
    }
    {
        Kosucu k([&](QDialog& d) {
            qobject_cast<TFormBelgeForm*>(&d)->BtnVazgec->click();
            return d.result();
        });
        // A different form type left with "Vazgeç" returns -1 and stores nothing, so one BELGEFORM
        // row remains.
        EXPECT_EQ(ShowBelgeForm(ctx, 2, QString(), kSase), -1);
    }
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM BELGEFORM")), 1);
}

// "Yazdır" prints the header as the form shows it: a plate typed after the
// save is on the paper, before any save.
TEST_F(PdiTest, TheCheckListPrintsWhatTheFormShows)
{
    addSoru(1, 1, S("Boya"));
    QStringList basilan;
    // Captures the texts the preview receives instead of showing them. The scope guard removes the
    // hook even when an assertion fails.
    report::SetPreviewHook([&](const report::Document& doc) { basilan = doc.texts(1); });
    const auto birak = qScopeGuard([] { report::SetPreviewHook({}); });
    Kosucu k([&](QDialog& d) {
        auto* f = qobject_cast<TFormBelgeForm*>(&d);
        if (!f)
            return int(QDialog::Rejected);
        f->cevapla(0, 1);
        f->BtnKaydet->click();
        // The plate is typed after the save and never saved, so it can only reach the paper if
        // printing reads the window's fields.
        f->Alanlar->editor(S("BEL_PLAKA"))->setText(S("34YENI99"));
        f->BtnYazdir->click();
        f->BtnVazgec->click();
        return int(QDialog::Rejected);
    });
    ShowBelgeForm(ctx, 1, QString(), kSase);
    EXPECT_TRUE(basilan.join(QLatin1Char('|')).contains(S("34YENI99"))) << basilan.join(QLatin1Char('|')).toStdString();
}

TEST_F(PdiTest, ThePdiFormStartsOnTheServersDayAndReturnsTheSavedChassis)
{
    // A date for which no form exists. The checks show the new form still starting on the server's
    // day, not on this date.
    const QDateTime eski(QDate(2025, 6, 1), QTime(0, 0));
    QString sonuc;
    {
        Kosucu k([&](QDialog& d) {
            auto* f = qobject_cast<TFormPDIFormu*>(&d);
            if (!f)
                return int(QDialog::Rejected);
            EXPECT_TRUE(f->yeni());
            EXPECT_TRUE(f->BtnAracSec->isEnabled());
            // TARIH is compared as a date against ServerToday, so the time of day does not matter.
            EXPECT_EQ(Query::toDate(f->row().value(S("TARIH"))), ServerToday(db));
            EXPECT_EQ(f->LblModelAdi->text(), S("VARNEK 1.6 SEDAN"));
            f->madde(S("K3_ARCRENK"))->setChecked(true);
            f->BtnSakla->click();
            EXPECT_FALSE(f->yeni());
            f->BtnVazgec->click();
            return d.result();
        });
        // A date with no form still starts on the server's day.
        sonuc = ShowPDIFormu(ctx, kSase, eski);
    }
    EXPECT_EQ(sonuc, kSase);
    // Closing the form with its close box after a save ends it without a chassis.
    {
        Kosucu k([&](QDialog& d) {
            auto* f = qobject_cast<TFormPDIFormu*>(&d);
            if (!f)
                return int(QDialog::Rejected);
            f->show();
            f->BtnSakla->click();
            // Closing through the close box after a save gives an empty result, whereas "Vazgeç"
            // after a save returned the chassis.
            Birak(f, KapanisYolu::KapatmaKutusu, nullptr);
            EXPECT_FALSE(f->isVisible());
            return d.result();
        });
        sonuc = ShowPDIFormu(ctx, kSase, QDateTime());
    }
    EXPECT_EQ(sonuc, QString());
    EXPECT_EQ(scalar(S("SELECT K3_ARCRENK FROM PDIFORMU WHERE SASI_NO = :S"), {{S("S"), kSase}}).toString(), S("E"));
    // The unticked first point is stored as "H" and the ticked K3 as "E", the same letters the
    // form writes for failed and passed points.
    EXPECT_EQ(scalar(S("SELECT K1_MNOSIPK FROM PDIFORMU WHERE SASI_NO = :S"), {{S("S"), kSase}}).toString(), S("H"));
    EXPECT_EQ(Query::toDate(scalar(S("SELECT TARIH FROM PDIFORMU"))), ServerToday(db));
}

// A new PDI form opened without a chassis takes one typed into "Şase No";
// the save checks it (17 upper-case letters and digits) as typed.
TEST_F(PdiTest, ANewPdiFormTakesATypedChassis)
{
    TFormPDIFormu f(ctx);
    // An empty chassis and an invalid date open a new form whose "Şase No" can be typed into.
    f.ac(QString(), QDateTime());
    f.show();
    QLineEdit* sase = f.Alanlar->editor(S("SASI_NO"));
    ASSERT_TRUE(sase);
    EXPECT_FALSE(sase->isReadOnly());
    messages.clear();
    // "VF1 KISA" has 8 characters, short of the 17 required, so nothing is stored. The later
    // 17-character chassis is stored.
    QTest::keyClicks(sase, S("VF1 KISA"));
    f.BtnSakla->click();
    EXPECT_EQ(messages.lastText(), S("Şase 17 hane olmalı!"));
    EXPECT_EQ(scalar(S("SELECT COUNT(*) FROM PDIFORMU")).toInt(), 0);
    sase->clear();
    QTest::keyClicks(sase, S("VF1TYPED000000099"));
    f.BtnSakla->click();
    EXPECT_EQ(scalar(S("SELECT COUNT(*) FROM PDIFORMU WHERE SASI_NO = 'VF1TYPED000000099'")).toInt(), 1)
        << messages.texts().join(S(" | ")).toStdString();
}

// The form number typed on a stored PDI form or a new one is asked about on
// Esc, "Vazgeç" and the close box: "Hayır" keeps the form with the text,
// "Evet" closes it and nothing is stored; an untouched form closes.
TEST_F(PdiTest, ThePdiFormAsksBeforeATypedChangeIsLost)
{
    // Opens a form for kSase. It is new while PDIFORMU has no row for it, and opens the stored
    // form once the block at 781 has saved one.
    const auto yeni = [&]() -> std::unique_ptr<QDialog> {
        auto f = std::make_unique<TFormPDIFormu>(ctx);
        f->ac(kSase, QDateTime());
        f->show();
        return f;
    };
    const auto kart = [&](const char* ad) {
        SCOPED_TRACE(ad);
        // KartHerYoldaSorar is given the factory, the "FORMNO" field to type into, the "Vazgeç"
        // button and the default close question, and tries each way of leaving on its own.
        test::KartHerYoldaSorar(messages, {yeni, [](QDialog* d) { return static_cast<TFormPDIFormu*>(d)->Alanlar->editor(S("FORMNO")); },
                                           [](QDialog* d) -> QAbstractButton* { return static_cast<TFormPDIFormu*>(d)->BtnVazgec; },
                                           VarsayilanKapanisSorusu()});
    };
    kart("new");
    EXPECT_EQ(scalar(S("SELECT COUNT(*) FROM PDIFORMU")).toInt(), 0) << "nothing stored";
    {
        auto f = yeni();
        static_cast<TFormPDIFormu*>(f.get())->BtnSakla->click();
        ASSERT_EQ(scalar(S("SELECT COUNT(*) FROM PDIFORMU")).toInt(), 1);
    }
    kart("stored");
    // "FORMNO" of the stored form is still empty after the "Evet" answers, so no way of leaving
    // saved the typed text.
    EXPECT_EQ(scalar(S("SELECT FORMNO FROM PDIFORMU")).toString().trimmed(), QString()) << "nothing stored";
}

TEST_F(PdiTest, TheCodeCardFromTheListRefusesADuplicateAndStaysOpen)
{
    TFormHataYeriBr liste(ctx, 0);
    liste.tablo();
    liste.show();
    EXPECT_TRUE(liste.BtnSec->isHidden());
    int acilan = 0;
    {
        Kosucu k([&](QDialog& d) {
            auto* kart = qobject_cast<TFormHataYerPdi*>(&d);
            if (!kart)
                return int(QDialog::Rejected);
            ++acilan;
            EXPECT_EQ(kart->windowTitle(), S("PDI HATA YERİ KAYIT KARTI"));
            // KPT already exists as a place code, so the first save is refused. The card stays
            // open with an empty result until BAG is saved.
            QTest::keyClicks(kart->Panel->editor(S("HATA_YERI_KODU")), S("KPT"));
            QTest::keyClicks(kart->Panel->editor(S("HATA_YERI_ADI")), S("Kaput 2"));
            kart->BtnSakla->click();
            EXPECT_EQ(messages.lastText(), S("Aynı Kodlu Kayıt Var."));
            EXPECT_EQ(kart->result(), QString());
            kart->Panel->editor(S("HATA_YERI_KODU"))->clear();
            QTest::keyClicks(kart->Panel->editor(S("HATA_YERI_KODU")), S("BAG"));
            kart->Panel->editor(S("HATA_YERI_ADI"))->clear();
            QTest::keyClicks(kart->Panel->editor(S("HATA_YERI_ADI")), S("Bagaj"));
            kart->BtnSakla->click();
            return d.result();
        });
        liste.BtnYeni->click();
    }
    EXPECT_EQ(acilan, 1);
    EXPECT_EQ(PdiHataYeriAdi(db, S("BAG")), S("Bagaj"));
    // The list shows four places after the save, BAG among them, without being reloaded by the
    // test.
    EXPECT_EQ(liste.Liste->rowCount(), 4);
}

// Two workstations open the same code card: the card opened before the
// other's save is refused with what it typed and writes nothing; a card
// opened afterwards saves.
TEST_F(PdiTest, ACodeCardOpenedBeforeAnotherSaveOfTheCodeIsRefused)
{
    struct Case {
        const char* ad;
        const PdiKodTablosu& tablo;
        const char* kod;
        QString (*ac)(SessionContext&, const QString&, bool, QWidget*);
    };
    const QList<Case> cases{{"error code", PdiHataKodlari(), "CZK", &EditHataPdi},
                            {"error place", PdiHataYerleri(), "KPT", &EditHataYerPdi}};
    for (const Case& c : cases) {
        const QString kod = S(c.kod);
        auto adi = [&] {
            return scalar(S("SELECT %1 FROM %2 WHERE %3 = :K").arg(c.tablo.adKolonu, c.tablo.tablo, c.tablo.kodKolonu),
                          {{S("K"), kod}})
                .toString()
                .trimmed();
        };
        auto adYaz = [&](TFormPdiKodKart& kart, const QString& ad) {
            QLineEdit* alan = kart.Panel->editor(c.tablo.adKolonu);
            alan->setFocus();
            // Ctrl+A selects the field's whole text, so the typed name replaces the old one
            // instead of being appended.
            QTest::keyClick(alan, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(alan, ad);
            kart.BtnSakla->click();
        };
        {
            int acilan = 0;
            Kosucu k([&](QDialog& d) {
                auto* kart = qobject_cast<TFormPdiKodKart*>(&d);
                if (!kart)
                    return int(QDialog::Rejected);
                // The first card is still open when the code is opened a second time from inside
                // it. That nested call goes through the same runner, becoming card 2, and saves
                // "Öteki Ad" first.
                if (++acilan == 1) {
                    // Another workstation opens the same code and saves it first.
                    EXPECT_EQ(c.ac(ctx, kod, false, nullptr), kod) << c.ad;
                    adYaz(*kart, S("Bizim Ad"));
                    // The first card's save now meets a newer stored copy. It is refused with the
                    // stale-copy message, and its result stays empty with the typed name kept.
                    EXPECT_EQ(messages.lastText(), KayitEskiKopyaMesaji()) << c.ad;
                    EXPECT_EQ(kart->result(), QString()) << c.ad;
                    EXPECT_EQ(kart->Panel->editor(c.tablo.adKolonu)->text(), S("Bizim Ad"))
                        << c.ad << ": what was typed stays";
                } else {
                    adYaz(*kart, S("Öteki Ad"));
                }
                return d.result();
            });
            // The outer call returns an empty code because its card was refused, while the nested
            // call returned the code.
            EXPECT_EQ(c.ac(ctx, kod, false, nullptr), QString()) << c.ad;
            EXPECT_EQ(acilan, 2) << c.ad;
        }
        EXPECT_EQ(adi(), S("Öteki Ad")) << c.ad;
        messages.clear();
        {
            // A card opened after the other save carries the current copy, so its save goes
            // through with no message.
            Kosucu k([&](QDialog& d) {
                if (auto* kart = qobject_cast<TFormPdiKodKart*>(&d))
                    adYaz(*kart, S("Yeni Ad"));
                return d.result();
            });
            EXPECT_EQ(c.ac(ctx, kod, false, nullptr), kod) << c.ad;
        }
        EXPECT_EQ(adi(), S("Yeni Ad")) << c.ad;
        EXPECT_TRUE(messages.lastText().isEmpty()) << c.ad << ": " << messages.lastText().toStdString();
    }
}
