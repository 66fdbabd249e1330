/*
 * GUI tests of the vehicle catalogue's windows: the vehicle card and list, the model card and
 * list, the segment, tariff and colour cards and lists, the registration form and its two lists,
 * and the part-fit window. Each test builds its windows on the VehicleTest fixture's catalogue,
 * drives them with QTest key and mouse events or direct button clicks, answers message boxes
 * through the scripted `messages`, and checks both widget state and stored rows. Dialogs that run
 * modally are handled by a QTimer::singleShot(0) callback, which runs once the dialog's own event
 * loop has started, or by SetModalRunner, whose function receives the dialog and returns its
 * result. Installed runners, pickers and settings are reset by scope guards so later tests start
 * without them. The helpers type, enter, gezinir and markaSecilir hold steps several tests share.
 */
#include "VehicleFixture.h"
#include "controls/SayiAlani.h"
#include "accounts/cards/CariSakla.h"
#include "workshop/vehicles/Registration.h"
#include "workshop/vehicles/Vehicles.h"
#include "workshop/vehicles/forms/AracSakla.h"
#include "workshop/vehicles/forms/Beyan.h"
#include "workshop/vehicles/forms/CodeCards.h"
#include "workshop/vehicles/forms/CodeLists.h"
#include "workshop/vehicles/forms/ModelSakla.h"
#include "workshop/vehicles/forms/PAracTip.h"
#include <QPointer>
#include <QTableWidget>
#include "testsupport/KapanisSupport.h"
#include "controls/KartDiyalogu.h"
#include "guard/FormGuard.h"
#include "testsupport/CapsLockSupport.h"
#include <QCheckBox>
#include <QTabWidget>
#include <QTabBar>
#include <QGroupBox>
#include <QComboBox>
#include <QTest>
#include "sql/SqlHelpers.h"
#include "settings/Settings.h"
#include "currency/dovizk.h"
#include <QScopeGuard>
#include "workshop/WorkshopEntry.h"
#include "workshop/labour/Frt.h"
#include "stock/common/KodListeFormu.h"
#include "connection/DialogRunner.h"
#include "workshop/vehicles/RecordIo.h"
#include "db/KayitSurumu.h"

#include <QApplication>
#include <QDialog>
#include <functional>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

using namespace tornaly;
using namespace tornaly::workshop;

class VehicleFormsTest : public test::VehicleTest {
protected:
    // Select-all then insert replaces the field's text as one edit, the way typed text lands, so
    // the window sees a user change rather than a programmatic setText.
    void type(QLineEdit* e, const QString& text)
    {
        e->setFocus();
        e->selectAll();
        e->insert(text); // an edit as the user's typing makes it
    }
    void enter(QWidget* w)
    {
        // Only a key press is sent, synchronously through sendEvent, so its handling has finished
        // when enter returns.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
    }
    // The record navigator under a list of VF1NAV1..3 walks its rows and
    // keeps the column.
    void gezinir(VehicleListBase& list)
    {
        // The cursor starts on row 1, column 2, so every step can also check that moving between
        // rows keeps the column.
        list.Grid->setCurrentIndex(list.Liste->index(1, 2));
        struct Adim {
            const char* dugme;
            const char* sase;
        };
        // Last goes to the third vehicle, and Next on the last row stays there; First, Next and
        // Prior then walk forth and back between the first two.
        for (const Adim& a : {Adim{"BtnSon", "VF1NAV3"}, Adim{"BtnSonraki", "VF1NAV3"}, Adim{"BtnIlk", "VF1NAV1"},
                              Adim{"BtnSonraki", "VF1NAV2"}, Adim{"BtnOnceki", "VF1NAV1"}}) {
            auto* b = list.findChild<QPushButton*>(QString::fromLatin1(a.dugme));
            ASSERT_TRUE(b) << a.dugme;
            QTest::mouseClick(b, Qt::LeftButton);
            EXPECT_EQ(list.currentRow().value(QStringLiteral("SASE_NO")).toString().trimmed(), QString::fromLatin1(a.sase))
                << a.dugme;
            EXPECT_EQ(list.Grid->currentIndex().column(), 2) << a.dugme;
        }
    }
    // The brand list picks the brand `secilen` holds when it opens (none:
    // closed without a choice).
    static void markaSecilir(const QString& secilen)
    {
        // The runner keeps a reference to `secilen`, so the caller's string decides what each
        // later dialog picks; the string must outlive the runner, which is why callers reset it
        // with a scope guard.
        SetModalRunner([&secilen](QDialog& d) {
            auto* liste = qobject_cast<stock::KodListeFormu*>(&d);
            // Any other dialog, an empty choice, or a code the list cannot find closes as
            // rejected, which the cards treat as nothing picked.
            if (!liste || secilen.isEmpty() || !liste->basiylaBul(QStringLiteral("MARKA_KOD"), secilen))
                return int(QDialog::Rejected);
            // The pick button sets the dialog's result, which the runner returns as the modal
            // result.
            liste->BtnSecClick();
            return d.result();
        });
    }
};

TEST_F(VehicleFormsTest, NewVehicleCardTakesThePresetsOnce)
{
    // The presets are filled before the card opens; the card takes them on its first new record.
    YeniArac().YeniAracSaseNo = QStringLiteral("VF1PRESET");
    YeniArac().YeniAracMotorNo = QStringLiteral("MTR1");
    {
        TFormAracSakla card(ctx);
        card.loadArac({}, true);
        EXPECT_EQ(card.Panel->editor(QStringLiteral("SASE_NO"))->text(), QStringLiteral("VF1PRESET"));
        EXPECT_EQ(card.Panel->editor(QStringLiteral("MOTOR_NO"))->text(), QStringLiteral("MTR1"));
        // The counter shows the chassis length: "VF1PRESET" has 9 characters.
        EXPECT_EQ(card.LblSaseSayac->text(), QStringLiteral("9"));
    }
    TFormAracSakla second(ctx);
    second.loadArac({}, true);
    // A second new card finds the presets already used.
    EXPECT_TRUE(second.Panel->editor(QStringLiteral("SASE_NO"))->text().isEmpty());
}

TEST_F(VehicleFormsTest, VehicleCardSaveRefusesAndStaysOpen)
{
    TFormAracSakla card(ctx);
    card.loadArac({}, true);
    // The model code is put straight into the row the card saves from, since this test does not
    // pick it on the card.
    card.row().insert(QStringLiteral("ARC_MODEL_KODU"), QStringLiteral("VRN1600"));
    // Small letters and a space make the chassis invalid.
    type(card.Panel->editor(QStringLiteral("SASE_NO")), QStringLiteral("vf1 low"));
    type(card.Panel->editor(QStringLiteral("ARC_MODEL_TRH")), QStringLiteral("2025"));
    card.BtnSakla->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("ŞASE' de Hatalı yada Boşluklu Karakter kullandınız."));
    // An empty result means the card did not close with a saved key; the table is still empty.
    EXPECT_TRUE(card.result().isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ARAC")), 0);

    // The same card is corrected and saved again; the year typed before the refusal is still there
    // and is stored.
    type(card.Panel->editor(QStringLiteral("SASE_NO")), QStringLiteral("VF1GOOD"));
    card.BtnSakla->click();
    EXPECT_EQ(card.result(), QStringLiteral("VF1GOOD"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ARAC WHERE ARC_MODEL_TRH = 2025")), 1);

    // "&Sakla" on an unchanged vehicle leaves the card open with no result.
    TFormAracSakla again(ctx);
    again.loadArac(ReadArac(db, QStringLiteral("VF1GOOD")), false);
    // A stored vehicle's plate is read only on the card.
    EXPECT_TRUE(again.Panel->editor(QStringLiteral("PLAKA"))->isReadOnly());
    messages.clear();
    again.BtnSakla->click();
    EXPECT_TRUE(again.result().isEmpty());
    // An unchanged save raises no message and gives no result.
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(VehicleFormsTest, VehicleListSearchesAndDeletes)
{
    // Sixty vehicles with plates from 34ABC0 to 34ABC59 and one more, so the opening list, which
    // shows 50 rows, holds only part of them.
    for (int i = 0; i < 60; ++i)
        addVehicle(QStringLiteral("VF1N%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("34ABC%1").arg(i));
    addVehicle(QStringLiteral("VF1OTHER"), QStringLiteral("06XYZ1"));
    TFormAracBr list(ctx, 0);
    list.tablo();
    EXPECT_EQ(list.LblSayi->text(), QStringLiteral("Kayıt Sayısı : 50"));

    // The lower-case "abc" is not at the start of those plates, yet all sixty are found, so this
    // search matches inside the plate and ignores case.
    type(list.EdPlaka, QStringLiteral("abc"));
    enter(list.EdPlaka);
    // The model fetches lazily; fetchAll loads every row before counting.
    list.Liste->fetchAll();
    EXPECT_EQ(list.Liste->rowCount(), 60); // no 50-row limit once searched

    // Enter on an empty field asks; "No" leaves the grid empty.
    list.EdSase->clear();
    // "No" to the question about showing every record leaves the grid empty.
    messages.answer(MsgNo);
    enter(list.EdSase);
    EXPECT_EQ(messages.lastText(), QStringLiteral("Tüm Kayıtları Görmek İstiyor Musunuz?"));
    EXPECT_EQ(list.Liste->rowCount(), 0);

    // A portfolio row naming VF1OTHER is enough for the delete to be refused.
    insert(QStringLiteral("ARCPRTFY"), {{QStringLiteral("SASE_NO"), QStringLiteral("VF1OTHER")}});
    // The list is loaded from the plate search the list services build; "06XYZ" fits only
    // VF1OTHER, so it is row 0.
    const AracListeSorgusu s = AracAramaSorgu(db, AracAramaAlani::Plaka, QStringLiteral("06XYZ"));
    list.tabloSorgu(s.statement, s.binds);
    list.Grid->setCurrentIndex(list.Liste->index(0, 0));
    list.BtnSil->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Bu Araç İşemrinde ve/veya Araç Faturalarında Var!. Silinemez!"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ARAC WHERE SASE_NO = 'VF1OTHER'")), 1);
}

// Opened to pick, the search field's second Enter goes to the grid, where
// Enter picks the vehicle found.
TEST_F(VehicleFormsTest, VehiclePickerSecondEnterGoesToTheGridWhoseEnterPicks)
{
    addVehicle(QStringLiteral("VF1PICK1"), QStringLiteral("34PCK1"));
    // Mode 1 opens the list for picking.
    TFormAracBr list(ctx, 1);
    list.show();
    list.tablo();
    ASSERT_FALSE(list.BtnSec->isHidden());
    type(list.EdPlaka, QStringLiteral("34PCK"));
    // The first Enter searches and puts the grid's current index on the match.
    enter(list.EdPlaka);
    ASSERT_TRUE(list.Grid->currentIndex().isValid());
    EXPECT_TRUE(list.isVisible()) << "the first Enter searches";
    // The second Enter on the same field moves focus to the grid without picking.
    enter(list.EdPlaka);
    EXPECT_TRUE(list.isVisible()) << "the second Enter only goes to the grid";
    EXPECT_EQ(list.focusWidget(), list.Grid);
    enter(list.Grid);
    // QDialog::result is the dialog's accepted or rejected code; the list's own result() gives the
    // picked key instead.
    EXPECT_EQ(list.QDialog::result(), int(QDialog::Accepted));
    EXPECT_FALSE(list.isVisible());
}

TEST_F(VehicleFormsTest, ModelCardCouplesBrandAndSegment)
{
    TFormModelSakla card(ctx);
    card.loadModel({}, true);
    // A new model with no code is refused with its own message before anything is stored.
    card.BtnSakla->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Model Kodu Bilgisini Vermeden Kayıt Saklanamaz."));

    type(card.Panel->editor(QStringLiteral("ARC_MODEL_KODU")), QStringLiteral("KRS9"));
    type(card.Panel->editor(QStringLiteral("ARC_MODEL_ADI")), QStringLiteral("KORSA 9"));
    // MarkaDegisti and SegmentSecildi are called by hand after the programmatic changes: the first
    // re-reads the segments for the chosen brand, so HB can be found, the second takes HB's labour
    // code KH1.
    card.CmbMarka->setCurrentText(QStringLiteral("KORSA"));
    card.MarkaDegisti();
    card.CmbSegment->setCurrentIndex(card.CmbSegment->findData(QStringLiteral("HB")));
    card.SegmentSecildi();
    EXPECT_EQ(card.CmbIscilik->currentData().toString(), QStringLiteral("KH1"));
    // The fuel is chosen by its name and stored as its letter.
    QComboBox* yakit = card.Teknik->choice(QStringLiteral("YAKIT_TIPI"));
    ASSERT_NE(yakit, nullptr);
    card.show();
    yakit->setFocus();
    // Down keys move through the fuel list as the user would, landing on the hybrid entry.
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(yakit, Qt::Key_Down);
    EXPECT_EQ(yakit->currentText(), QStringLiteral("Hibrit"));
    card.BtnSakla->click();
    EXPECT_EQ(card.result(), QStringLiteral("KRS9"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT OZEL1 FROM MODEL WHERE ARC_MODEL_KODU = 'KRS9'")).toString(), QStringLiteral("KH1"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT MARKA FROM MODEL WHERE ARC_MODEL_KODU = 'KRS9'")).toString(), QStringLiteral("KORSA"));
    // The fuel chosen by name is stored as its letter H.
    EXPECT_EQ(scalar(QStringLiteral("SELECT YAKIT_TIPI FROM MODEL WHERE ARC_MODEL_KODU = 'KRS9'")).toString(), QStringLiteral("H"));

    // Loaded again, each letter shows its name; a letter the list does not
    // know is shown and kept as it is.
    TFormModelSakla ikinci(ctx);
    ikinci.loadModel({{QStringLiteral("ARC_MODEL_KODU"), QStringLiteral("KRS9")}, {QStringLiteral("YAKIT_TIPI"), QStringLiteral("H")},
                      {QStringLiteral("VITES"), QStringLiteral("X")}, {QStringLiteral("AKTARMA"), QStringLiteral("D")}},
                     false);
    ikinci.show();
    EXPECT_EQ(ikinci.Teknik->choice(QStringLiteral("YAKIT_TIPI"))->currentText(), QStringLiteral("Hibrit"));
    EXPECT_EQ(ikinci.Teknik->choice(QStringLiteral("AKTARMA"))->currentText(), QStringLiteral("4 Çeker"));
    EXPECT_EQ(ikinci.Teknik->choice(QStringLiteral("VITES"))->currentText(), QStringLiteral("X"));
    QVariantMap satir;
    // store() reports whether every field took its text; the unknown letter X comes back unchanged
    // and a group with no stored value stays empty.
    ASSERT_TRUE(ikinci.Teknik->store(satir));
    EXPECT_EQ(satir.value(QStringLiteral("VITES")).toString(), QStringLiteral("X"));
    EXPECT_EQ(satir.value(QStringLiteral("ARAC_GRUP")).toString(), QString());
}

// A number field of the model card that refuses its text (on the technical
// page and on the price page) keeps the card open with everything typed;
// nothing is written.
TEST_F(VehicleFormsTest, ModelCardStaysOpenWithTheTypedWorkWhenAFieldRefusesItsText)
{
    struct Case {
        const char* kolon;
        bool teknik; // on the technical page, else on the price page
    };
    // One number field on each page, so both pages' refusals are covered.
    for (const Case& c : {Case{"MOTOR_GUC", true}, Case{"ALISFIYAT_TL", false}}) {
        SCOPED_TRACE(c.kolon);
        TFormModelSakla card(ctx);
        card.loadModel({}, true);
        card.show();
        type(card.Panel->editor(QStringLiteral("ARC_MODEL_KODU")), QStringLiteral("KRS7"));
        type(card.Panel->editor(QStringLiteral("ARC_MODEL_ADI")), QStringLiteral("KORSA 7"));
        QLineEdit* alan = (c.teknik ? card.Teknik : card.Fiyatlar)->editor(QString::fromLatin1(c.kolon));
        ASSERT_NE(alan, nullptr);
        // "12x" is not a number.
        type(alan, QStringLiteral("12x"));
        messages.clear();
        card.BtnSakla->click();
        // SayiDegilMesaji builds the message a number field gives for the text it refused.
        EXPECT_EQ(messages.lastText(), SayiDegilMesaji(QStringLiteral("12x")));
        EXPECT_TRUE(card.isVisible());
        EXPECT_EQ(card.result(), QString());
        // The name typed earlier and the refused text are both still in place.
        EXPECT_EQ(card.Panel->editor(QStringLiteral("ARC_MODEL_ADI"))->text(), QStringLiteral("KORSA 7"));
        EXPECT_EQ(alan->text(), QStringLiteral("12x"));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MODEL WHERE ARC_MODEL_KODU = 'KRS7'")), 0);
        // Closed before the next round, so only one model card is shown at a time.
        card.close();
    }
}

// The model's nine ledger codes come from the chart (the VAT code from the VAT
// sets) through "Seç", for a user with the accounting-code right only; the
// fields are read only, a picker closed without a choice changes nothing and
// Delete clears a code.
TEST_F(VehicleFormsTest, ModelCardPicksItsAccountingCodesFromTheChart)
{
    // Resets the accounting-code picker when the test ends, so later tests run without this stub.
    auto geri = qScopeGuard([] { SetMuhKodSecici({}); });
    QStringList istenen;
    QString donen = QStringLiteral("600.01");
    // Stub picker: records whether the VAT sets or the chart were asked and returns KDV20 for the
    // VAT code and `donen` for the rest; once `donen` is empty both return empty, which the card
    // reads as a picker closed without a choice.
    SetMuhKodSecici([&](SessionContext&, bool kdv, QWidget*) {
        istenen << (kdv ? QStringLiteral("KDV") : QStringLiteral("HESAP"));
        return kdv && !donen.isEmpty() ? QStringLiteral("KDV20") : donen;
    });
    const QStringList kolonlar{QStringLiteral("MUH_S"),      QStringLiteral("MUH_A"),      QStringLiteral("MUH_ISK_S"),
                               QStringLiteral("MUH_ISK_A"),  QStringLiteral("MUH_IADE_S"), QStringLiteral("MUH_IADE_A"),
                               QStringLiteral("MUH_KDV_A"),  QStringLiteral("MUH_OTV_S"),  QStringLiteral("MUH_OTV_A")};
    const auto dugme = [](TFormModelSakla& c, const QString& kolon) {
        return c.findChild<QPushButton*>(QStringLiteral("BtnSec") + kolon);
    };
    // The fixture model's row, read once and loaded into each card.
    const QVariantMap kayit = ReadRow(db, QStringLiteral("SELECT * FROM MODEL WHERE ARC_MODEL_KODU = 'VRN1600'"), {});
    // With diger10 "H" the nine Seç buttons are disabled, with "Y" enabled; the code fields stay
    // read only either way.
    for (const char* hak : {"H", "Y"}) {
        ctx.AktifKullanici.diger10 = QString::fromLatin1(hak);
        TFormModelSakla card(ctx);
        card.loadModel(kayit, false);
        for (const QString& k : kolonlar) {
            QPushButton* b = dugme(card, k);
            ASSERT_TRUE(b) << k.toStdString();
            EXPECT_EQ(b->text(), QStringLiteral("Seç"));
            // *hak is the right's single letter.
            EXPECT_EQ(b->isEnabled(), *hak == 'Y') << hak << " " << k.toStdString();
            EXPECT_TRUE(card.MuhKodlari->editor(k)->isReadOnly()) << k.toStdString();
        }
    }
    TFormModelSakla card(ctx);
    card.loadModel(kayit, false);
    card.show();
    // Each of the nine buttons is clicked once: one asks the VAT sets, eight the chart.
    for (const QString& k : kolonlar)
        QTest::mouseClick(dugme(card, k), Qt::LeftButton);
    EXPECT_EQ(istenen.count(QStringLiteral("KDV")), 1);
    EXPECT_EQ(istenen.count(QStringLiteral("HESAP")), 8);
    EXPECT_EQ(card.MuhKodlari->editor(QStringLiteral("MUH_KDV_A"))->text(), QStringLiteral("KDV20"));
    // From here on the stub returns empty, as a picker closed without a choice.
    donen.clear();
    QTest::mouseClick(dugme(card, QStringLiteral("MUH_S")), Qt::LeftButton);
    EXPECT_EQ(card.MuhKodlari->editor(QStringLiteral("MUH_S"))->text(), QStringLiteral("600.01")) << "nothing chosen";
    QLineEdit* iade = card.MuhKodlari->editor(QStringLiteral("MUH_IADE_A"));
    iade->setFocus();
    // Delete clears the read-only code field.
    QTest::keyClick(iade, Qt::Key_Delete);
    EXPECT_TRUE(iade->text().isEmpty());
    card.BtnSakla->click();
    ASSERT_EQ(card.result(), QStringLiteral("VRN1600"));
    const QVariantMap row = ReadRow(db, QStringLiteral("SELECT * FROM MODEL WHERE ARC_MODEL_KODU = 'VRN1600'"), {});
    EXPECT_EQ(row.value(QStringLiteral("MUH_S")).toString().trimmed(), QStringLiteral("600.01"));
    // MUH_OTV_A took 600.01 in the loop above and keeps it through the save.
    EXPECT_EQ(row.value(QStringLiteral("MUH_OTV_A")).toString().trimmed(), QStringLiteral("600.01"));
    EXPECT_EQ(row.value(QStringLiteral("MUH_KDV_A")).toString().trimmed(), QStringLiteral("KDV20"));
    EXPECT_TRUE(row.value(QStringLiteral("MUH_IADE_A")).toString().trimmed().isEmpty());
}

// The brand picker beside the brand drop-down picks from the brand list and
// re-reads the segments; a picker closed without a choice changes nothing.
// In brand-dealer mode a model of another brand, and a new one, are offered
// no distributor's brand, by the drop-down or by the picker.
TEST_F(VehicleFormsTest, ModelCardPicksItsBrandThroughTheBrandList)
{
    // Removes the modal runner at the end, so later dialogs run as usual.
    auto geri = qScopeGuard([] { SetModalRunner({}); });
    QString secilen;
    // `secilen` starts empty and is changed before each click; the runner reads it by reference.
    markaSecilir(secilen);
    const auto markalar = [](const TFormModelSakla& c) {
        QStringList out;
        for (int i = 0; i < c.CmbMarka->count(); ++i)
            out << c.CmbMarka->itemText(i);
        return out;
    };
    {
        TFormModelSakla card(ctx);
        card.loadModel({}, true);
        // The brand picker button is found by its object name.
        auto* b = card.findChild<QPushButton*>(QStringLiteral("BtnMarkaSec"));
        ASSERT_TRUE(b);
        EXPECT_EQ(b->toolTip(), QStringLiteral("Kasa Modelleri"));
        EXPECT_TRUE(markalar(card).contains(QStringLiteral("VARNEK")));
        card.show();
        secilen = QStringLiteral("KORSA");
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_EQ(card.CmbMarka->currentText(), QStringLiteral("KORSA"));
        // The segments were re-read for the picked brand: HB belongs to it.
        EXPECT_GE(card.CmbSegment->findData(QStringLiteral("HB")), 0) << "segments of the picked brand";
        secilen.clear();
        QTest::mouseClick(b, Qt::LeftButton);
        // An empty choice closes the list rejected and the brand stays as picked before.
        EXPECT_EQ(card.CmbMarka->currentText(), QStringLiteral("KORSA")) << "nothing picked";
    }

    // Brand-dealer mode from here on; KRS1 is a stored model of the second brand.
    ctx.MarkaBayiModu = true;
    insert(QStringLiteral("MODEL"), {{QStringLiteral("ARC_MODEL_KODU"), QStringLiteral("KRS1")},
                                     {QStringLiteral("ARC_MODEL_ADI"), QStringLiteral("KORSA 1")},
                                     {QStringLiteral("MARKA"), QStringLiteral("KORSA")},
                                     {QStringLiteral("MODEL"), QStringLiteral("HB")},
                                     {QStringLiteral("OZEL1"), QStringLiteral("KH1")}});
    struct Case {
        const char* model; // empty: a new model
        bool varnek;       // the distributor's brand offered
    };
    // A new model and a model of the second brand are not offered the distributor's brand and keep
    // the picker enabled; the distributor's own model lists that brand and has its picker
    // disabled.
    for (const Case& c : {Case{"", false}, Case{"KRS1", false}, Case{"VRN1600", true}}) {
        TFormModelSakla card(ctx);
        const QString kod = QString::fromLatin1(c.model);
        // A new model loads from an empty map with the new flag set, a stored one from its row
        // with the flag cleared.
        card.loadModel(kod.isEmpty() ? QVariantMap{}
                                     : ReadRow(db, QStringLiteral("SELECT * FROM MODEL WHERE ARC_MODEL_KODU = :K"),
                                               {{QStringLiteral("K"), kod}}),
                       kod.isEmpty());
        EXPECT_EQ(markalar(card).contains(QStringLiteral("VARNEK")), c.varnek) << c.model;
        EXPECT_EQ(card.findChild<QPushButton*>(QStringLiteral("BtnMarkaSec"))->isEnabled(), !c.varnek) << c.model;
        // The distributor's model, its picker disabled, is not tried.
        if (c.varnek)
            continue;
        card.show();
        // Picking the distributor's brand through the brand list is refused: the brand does not
        // change and the drop-down still lacks it.
        secilen = QStringLiteral("VARNEK");
        QTest::mouseClick(card.findChild<QPushButton*>(QStringLiteral("BtnMarkaSec")), Qt::LeftButton);
        EXPECT_NE(card.CmbMarka->currentText(), QStringLiteral("VARNEK")) << c.model;
        EXPECT_FALSE(markalar(card).contains(QStringLiteral("VARNEK"))) << c.model;
    }
}

// The segment picker ("...") takes a segment of another brand too: the model
// moves to that brand and takes the segment's labour code; a segment of every
// brand leaves the brand alone; in brand-dealer mode the distributor's brand
// is not taken for another brand's model, and a stored model of the
// distributor's brand (its brand locked) takes no segment of another brand;
// either refusal is said.
TEST_F(VehicleFormsTest, ModelCardsSegmentPickerTakesASegmentOfAnotherBrand)
{
    ctx.AktifKullanici.diger05 = QStringLiteral("Y"); // the segment picker's right
    QString secilen;
    // The segment list picks `secilen` as the user does.
    const auto sec = [&secilen] {
        QTimer::singleShot(0, [&secilen] {
            auto* liste = qobject_cast<TFormTypeBr*>(QApplication::activeModalWidget());
            // Without a segment list the test fails and closes whatever modal window is open, so
            // the click below returns instead of waiting.
            if (!liste) {
                ADD_FAILURE() << "no segment list";
                if (QWidget* m = QApplication::activeModalWidget())
                    m->close();
                return;
            }
            if (liste->locate(QStringLiteral("MODEL_KOD"), secilen))
                liste->BtnSecClick();
            else
                liste->reject();
        });
    };
    struct Case {
        const char* marka0; // the stored model's brand, segment, labour code
        const char* model0;
        const char* iscilik0;
        const char* segment;
        bool markaBayi;
        const char* model;
        const char* marka;
        const char* iscilik;
        const char* mesaj;
    };
    const char* kilitli = "Bu modelin markası değiştirilemez; başka markanın segmenti seçilemez.";
    const char* sunulmaz = "Seçilen segmentin markası (VARNEK) bu modele verilemez; segment alınmadı.";
    // Case 1: outside dealer mode the model moves to the segment's brand and takes VS1. Case 2:
    // GENEL, a segment of every brand, keeps the brand and brings ZZ. Case 3: in dealer mode the
    // distributor's segment is refused and the model keeps HB and KH1. Case 4: a stored model of
    // the distributor's brand refuses a segment of another brand.
    for (const Case& c : {Case{"KORSA", "HB", "KH1", "SEDAN", false, "SEDAN", "VARNEK", "VS1", ""},
                          Case{"KORSA", "HB", "KH1", "GENEL", false, "GENEL", "KORSA", "ZZ", ""},
                          Case{"KORSA", "HB", "KH1", "SEDAN", true, "HB", "KORSA", "KH1", sunulmaz},
                          Case{"VARNEK", "SEDAN", "VS1", "HB", true, "SEDAN", "VARNEK", "VS1", kilitli}}) {
        ctx.MarkaBayiModu = c.markaBayi;
        // The model is deleted and stored again, so each case starts from its own brand, segment
        // and labour code.
        db.exec(QStringLiteral("DELETE FROM MODEL WHERE ARC_MODEL_KODU = 'KRS1'"));
        insert(QStringLiteral("MODEL"), {{QStringLiteral("ARC_MODEL_KODU"), QStringLiteral("KRS1")},
                                         {QStringLiteral("ARC_MODEL_ADI"), QStringLiteral("KORSA 1")},
                                         {QStringLiteral("MARKA"), QString::fromLatin1(c.marka0)},
                                         {QStringLiteral("MODEL"), QString::fromLatin1(c.model0)},
                                         {QStringLiteral("OZEL1"), QString::fromLatin1(c.iscilik0)}});
        TFormModelSakla card(ctx);
        card.loadModel(ReadRow(db, QStringLiteral("SELECT * FROM MODEL WHERE ARC_MODEL_KODU = 'KRS1'"), {}), false);
        card.show();
        secilen = QString::fromLatin1(c.segment);
        sec();
        messages.clear();
        QTest::mouseClick(card.findChild<QPushButton*>(QStringLiteral("BtnSegmentSec")), Qt::LeftButton);
        // A case with a message expects exactly that one last; a case without expects no message
        // at all.
        if (*c.mesaj)
            EXPECT_EQ(messages.lastText(), QString::fromUtf8(c.mesaj)) << c.segment << c.markaBayi;
        else
            EXPECT_EQ(messages.count(), 0) << c.segment << c.markaBayi;
        messages.clear();
        EXPECT_EQ(card.CmbSegment->currentData().toString(), QString::fromLatin1(c.model)) << c.segment << c.markaBayi;
        EXPECT_EQ(card.CmbMarka->currentText(), QString::fromLatin1(c.marka)) << c.segment << c.markaBayi;
        EXPECT_EQ(card.CmbIscilik->currentData().toString(), QString::fromLatin1(c.iscilik)) << c.segment << c.markaBayi;
        // After saving, the stored row must match what the card showed.
        card.BtnSakla->click();
        const QVariantMap r = ReadRow(db, QStringLiteral("SELECT MODEL, MARKA, OZEL1 FROM MODEL WHERE ARC_MODEL_KODU = 'KRS1'"), {});
        EXPECT_EQ(r.value(QStringLiteral("MODEL")).toString().trimmed(), QString::fromLatin1(c.model)) << c.segment << c.markaBayi;
        EXPECT_EQ(r.value(QStringLiteral("MARKA")).toString().trimmed(), QString::fromLatin1(c.marka)) << c.segment << c.markaBayi;
        EXPECT_EQ(r.value(QStringLiteral("OZEL1")).toString().trimmed(), QString::fromLatin1(c.iscilik)) << c.segment << c.markaBayi;
    }
}

// "Araç Seri" is an upper-case column: a series typed in small letters is
// stored in capitals, Turkish ones too.
TEST_F(VehicleFormsTest, ModelCardStoresTheSeriesInCapitals)
{
    TFormModelSakla card(ctx);
    card.loadModel({}, true);
    card.show();
    // keyClicks types into the empty fields of the new card.
    QTest::keyClicks(card.Panel->editor(QStringLiteral("ARC_MODEL_KODU")), QStringLiteral("KRS7"));
    QTest::keyClicks(card.Panel->editor(QStringLiteral("ARC_MODEL_ADI")), QStringLiteral("KORSA 7"));
    card.CmbMarka->setCurrentText(QStringLiteral("KORSA"));
    card.MarkaDegisti();
    card.CmbSegment->setCurrentIndex(card.CmbSegment->findData(QStringLiteral("HB")));
    card.SegmentSecildi();
    // Turkish upper-casing turns i into İ, so "abci" is stored as "ABCİ".
    QTest::keyClicks(card.Panel->editor(QStringLiteral("ARC_SERI")), QStringLiteral("abci"));
    card.BtnSakla->click();
    ASSERT_EQ(card.result(), QStringLiteral("KRS7"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT ARC_SERI FROM MODEL WHERE ARC_MODEL_KODU = 'KRS7'")).toString(),
              QStringLiteral("ABCİ"));
}

// The accessory page counts the model's accessories; on a new model not yet
// saved the accessory and colour check lists say that it must be saved first.
TEST_F(VehicleFormsTest, ModelCardCountsItsAccessoriesAndAsksToSaveANewModelFirst)
{
    for (const char* kod : {"A1", "A2", "A3"})
        insert(QStringLiteral("AKSESUAR"), {{QStringLiteral("AKSESUAR_KODU"), QString::fromLatin1(kod)},
                                            {QStringLiteral("AKSESUAR_ADI"), QStringLiteral("Paspas")}});
    QList<CheckItem> items = ModelAccessoryItems(db, QStringLiteral("VRN1600"));
    // A1 and A2 checked, A3 not, so two accessories are stored for the fixture model.
    for (CheckItem& it : items)
        it.checked = it.code != QLatin1String("A3");
    SaveModelAccessories(db, QStringLiteral("VRN1600"), items);
    {
        TFormModelSakla card(ctx);
        card.loadModel(ReadRow(db, QStringLiteral("SELECT * FROM MODEL WHERE ARC_MODEL_KODU = 'VRN1600'"), {}), false);
        auto* sayi = card.findChild<QLabel*>(QStringLiteral("LblAksesuarSayi"));
        ASSERT_TRUE(sayi);
        // The page counts only the two stored.
        EXPECT_EQ(sayi->text(), QStringLiteral("Kayıt Sayısı : 2"));
    }
    TFormModelSakla card(ctx);
    card.loadModel({}, true);
    card.show();
    // A new model has no accessories.
    EXPECT_EQ(card.findChild<QLabel*>(QStringLiteral("LblAksesuarSayi"))->text(), QStringLiteral("Kayıt Sayısı : 0"));
    // The code is typed but not saved, so the model does not exist yet.
    QTest::keyClicks(card.Panel->editor(QStringLiteral("ARC_MODEL_KODU")), QStringLiteral("KRS8"));
    struct Case {
        const char* dugme;
        const char* mesaj;
    };
    for (const Case& c : {Case{"BtnAksesuarSec", "Aksesuar seçmeden önce modeli saklayınız."},
                          Case{"BtnDisRenkSec", "Renk seçmeden önce modeli saklayınız."}}) {
        messages.clear();
        auto* b = card.findChild<QPushButton*>(QString::fromLatin1(c.dugme));
        ASSERT_TRUE(b) << c.dugme;
        // The page holding the button is made current, so the click reaches a visible button.
        card.Sayfalar->setCurrentWidget(b->parentWidget());
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_EQ(messages.lastText(), QString::fromUtf8(c.mesaj)) << c.dugme;
    }
    // No accessory was stored under the unsaved code.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MODELAKS WHERE MODEL_KOD = 'KRS8'")), 0);
}

// "Bakım Periyodu" is a spin box from 0 to 50000 km: a step is 5000, a large
// step (Page Up / Page Down) 10000.
TEST_F(VehicleFormsTest, ModelCardStepsTheMaintenancePeriod)
{
    TFormModelSakla card(ctx);
    card.loadModel(ReadRow(db, QStringLiteral("SELECT * FROM MODEL WHERE ARC_MODEL_KODU = 'VRN1600'"), {}), false);
    card.show();
    auto* spin = card.findChild<QSpinBox*>(QStringLiteral("SpinBakimPeriyodu"));
    ASSERT_TRUE(spin);
    EXPECT_EQ(spin->minimum(), 0);
    EXPECT_EQ(spin->maximum(), 50000);
    spin->setFocus();
    struct Adim {
        Qt::Key tus;
        int beklenen;
    };
    // Each step is expected relative to the stored value: Up +5000, Page Up +10000 (15000), Down
    // -5000 (10000), Page Down -10000 (back to it), Page Up +10000; these hold while the stored
    // value plus 15000 stays within 50000.
    const int ilk = spin->value();
    for (const Adim& a : {Adim{Qt::Key_Up, ilk + 5000}, Adim{Qt::Key_PageUp, ilk + 15000}, Adim{Qt::Key_Down, ilk + 10000},
                          Adim{Qt::Key_PageDown, ilk}, Adim{Qt::Key_PageUp, ilk + 10000}}) {
        QTest::keyClick(spin, a.tus);
        EXPECT_EQ(spin->value(), a.beklenen) << a.tus;
    }
    card.BtnSakla->click();
    ASSERT_EQ(card.result(), QStringLiteral("VRN1600"));
    // The value after the last step is what the save stores.
    EXPECT_EQ(scalar(QStringLiteral("SELECT MBAK_PER_KM FROM MODEL WHERE ARC_MODEL_KODU = 'VRN1600'")).toDouble(),
              ilk + 10000);
}

// The model list has a navigator: first, prior, next, last, and a refresh
// that reads the list again (a model another seat saved meanwhile shows).
TEST_F(VehicleFormsTest, ModelListNavigatesItsRowsAndRefreshes)
{
    // Stores a model under the given code, with the fixture's brand, segment and labour code.
    const auto model = [this](const char* kod) {
        insert(QStringLiteral("MODEL"), {{QStringLiteral("ARC_MODEL_KODU"), QString::fromLatin1(kod)},
                                         {QStringLiteral("ARC_MODEL_ADI"), QString::fromLatin1(kod)},
                                         {QStringLiteral("MARKA"), QStringLiteral("VARNEK")},
                                         {QStringLiteral("MODEL"), QStringLiteral("SEDAN")},
                                         {QStringLiteral("OZEL1"), QStringLiteral("VS1")}});
    };
    model("VRN1700");
    model("VRN1800");
    TFormModelBr list(ctx, 0);
    list.show();
    // Row 1, so the navigator starts in the middle of the three models.
    list.Grid->setCurrentIndex(list.Liste->index(1, 2));
    struct Adim {
        const char* dugme;
        const char* model;
    };
    // Last, First, Next and Prior over the three models, which the list orders by code.
    for (const Adim& a : {Adim{"BtnSon", "VRN1800"}, Adim{"BtnIlk", "VRN1600"}, Adim{"BtnSonraki", "VRN1700"},
                          Adim{"BtnOnceki", "VRN1600"}}) {
        auto* b = list.findChild<QPushButton*>(QString::fromLatin1(a.dugme));
        ASSERT_TRUE(b) << a.dugme;
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_EQ(list.currentRow().value(QStringLiteral("ARC_MODEL_KODU")).toString().trimmed(),
                  QString::fromLatin1(a.model))
            << a.dugme;
    }
    // Stored after the list opened, so only a refresh can show it.
    model("VRN1900");
    auto* yenile = list.findChild<QPushButton*>(QStringLiteral("BtnYenile"));
    ASSERT_TRUE(yenile);
    QTest::mouseClick(yenile, Qt::LeftButton);
    // The three models from before plus the new one.
    EXPECT_EQ(list.Liste->rowCount(), 4);
}

// The model list opens on its first 500 models and says so when there are
// more; a list of 500 or fewer says nothing more than its count.
TEST_F(VehicleFormsTest, TheModelListSaysWhenItShowsOnlyItsFirst500)
{
    // Opens a fresh list, waits for its count and lets pending events run; it returns the row
    // count, plus 1000 when more rows can be fetched, beside the count label, though only the
    // label is checked.
    const auto say = [&] {
        TFormModelBr list(ctx, 0);
        list.sayimiBekle();
        QApplication::processEvents();
        return std::pair{list.Liste->rowCount() + (list.Liste->canFetchMore() ? 1000 : 0), list.LblSayi->text()};
    };
    // Models already stored, the fixture's at least; the loop tops them up to exactly 500.
    const int once = count(QStringLiteral("SELECT COUNT(*) FROM MODEL"));
    {
        // One transaction around the bulk insert, committed before the list counts.
        Transaction tx(db);
        for (int i = once; i < 500; ++i)
            insert(QStringLiteral("MODEL"), {{QStringLiteral("ARC_MODEL_KODU"), QStringLiteral("TOP%1").arg(i, 4, 10, QLatin1Char('0'))},
                                             {QStringLiteral("ARC_MODEL_ADI"), QStringLiteral("TOPLU")},
                                             {QStringLiteral("MARKA"), QStringLiteral("VARNEK")},
                                             {QStringLiteral("MODEL"), QStringLiteral("SEDAN")},
                                             {QStringLiteral("OZEL1"), QStringLiteral("VS1")}});
        tx.commit();
    }
    // Exactly 500: the label gives only the count.
    EXPECT_EQ(say().second, QStringLiteral("Kayıt Sayısı : 500"));
    insert(QStringLiteral("MODEL"), {{QStringLiteral("ARC_MODEL_KODU"), QStringLiteral("TOP9999")},
                                     {QStringLiteral("ARC_MODEL_ADI"), QStringLiteral("TOPLU")},
                                     {QStringLiteral("MARKA"), QStringLiteral("VARNEK")},
                                     {QStringLiteral("MODEL"), QStringLiteral("SEDAN")},
                                     {QStringLiteral("OZEL1"), QStringLiteral("VS1")}});
    // A 501st model makes the list stop at 500 and say so.
    EXPECT_EQ(say().second, QStringLiteral("Kayıt Sayısı : 500 (İlk 500 satır gösteriliyor; liste kesildi.)"));
}

// "Döviz Kuru Trh. Seç" opens the rates window on the model's currency: a
// picked rate prices the model in lira, a closed window changes nothing.
TEST_F(VehicleFormsTest, ModelCardPricesInLiraAtARatePickedInTheRatesWindow)
{
    // Deletes the rates window when the test ends; FormDoviz refers to it while it exists.
    auto kapat = qScopeGuard([] { delete FormDoviz.data(); });
    // One USD rate: buying 29, selling 30.
    db.exec(QStringLiteral("INSERT INTO KURDEGER (DOVIZ_KODU, TARIH, TLDEGERI_ALIS, TLDEGERI_SATIS) "
                           "VALUES ('USD', :T, 29, 30)"),
            {{QStringLiteral("T"), QDateTime(QDate(2021, 1, 1), QTime(0, 0))}});
    TFormModelSakla card(ctx);
    card.loadModel(ReadRow(db, QStringLiteral("SELECT * FROM MODEL WHERE ARC_MODEL_KODU = 'VRN1600'"), {}), false);
    card.show();
    // Profit 20%, cost 1000 in USD.
    type(card.Fiyatlar->editor(QStringLiteral("KAR_ORANI")), QStringLiteral("20"));
    type(card.Fiyatlar->editor(QStringLiteral("MALIYET_FYT_USD")), QStringLiteral("1000"));
    type(card.Fiyatlar->editor(QStringLiteral("FYT_KUR")), QStringLiteral("USD"));
    auto* kurBtn = card.findChild<QPushButton*>(QStringLiteral("BtnKurSec"));
    ASSERT_TRUE(kurBtn);
    // The prices before the rates window opens, expected again after the round that closes it.
    QVariantMap once;
    ASSERT_TRUE(card.Fiyatlar->store(once));
    // The first round closes the window with BitBtn1, the second picks the rate with BtnSec.
    for (const bool sec : {false, true}) {
        QString para;
        // Runs inside the rates window's modal loop: records the currency the window opened on,
        // then picks or closes.
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(FormDoviz);
            para = FormDoviz->currentCurrency();
            (sec ? FormDoviz->BtnSec : FormDoviz->BitBtn1)->click();
        });
        QTest::mouseClick(kurBtn, Qt::LeftButton);
        EXPECT_EQ(para, QStringLiteral("USD"));
        QVariantMap r;
        ASSERT_TRUE(card.Fiyatlar->store(r));
        // With the pick, cost is 1000 x 30 (the selling rate) = 30000 and the sale price 30000 x
        // 1.2 = 36000; without it both stay as before.
        for (const auto& [kolon, tutar] : {std::pair{"MALIYET_FYT_TL", 30000.0}, std::pair{"SATIS_FIYAT_TL", 36000.0}})
            EXPECT_DOUBLE_EQ(r.value(QString::fromLatin1(kolon)).toDouble(),
                             sec ? tutar : once.value(QString::fromLatin1(kolon)).toDouble())
                << kolon << " " << sec;
    }
}

// The price currency ("Döviz") takes only a code of the currency list: a
// typed code that is not there is refused and the card stays as stored.
TEST_F(VehicleFormsTest, ModelCardsPriceCurrencyIsACodeOfTheCurrencyList)
{
    // The currency list must hold USD for the accepted case.
    if (count(QStringLiteral("SELECT COUNT(*) FROM DOVIZ WHERE DOVIZ_KODU = 'USD'")) == 0)
        insert(QStringLiteral("DOVIZ"), {{QStringLiteral("DOVIZ_KODU"), QStringLiteral("USD")},
                                         {QStringLiteral("DOVIZ_ADI"), QStringLiteral("USD")}});
    // "USS" is not in the list and "USD" is; the fixture model has no price currency, so after the
    // refusal it is still empty.
    for (const auto& [kod, kabul] : {std::pair{"USS", false}, std::pair{"USD", true}}) {
        TFormModelSakla card(ctx);
        card.loadModel(ReadRow(db, QStringLiteral("SELECT * FROM MODEL WHERE ARC_MODEL_KODU = 'VRN1600'"), {}), false);
        card.show();
        type(card.Fiyatlar->editor(QStringLiteral("FYT_KUR")), QString::fromLatin1(kod));
        messages.clear();
        card.BtnSakla->click();
        EXPECT_EQ(messages.lastText(), kabul ? QString() : QStringLiteral("Döviz Kodu Bulunamadı : USS")) << kod;
        EXPECT_EQ(scalar(QStringLiteral("SELECT FYT_KUR FROM MODEL WHERE ARC_MODEL_KODU = 'VRN1600'")).toString().trimmed(),
                  kabul ? QStringLiteral("USD") : QString())
            << kod;
    }
}

// The part-fit window is one for every caller: bound to a second caller's
// grid it shows that part, and it stays open when the first caller's window
// is closed, until the user closes it. It does not keep the program running
// once the main window is closed.
TEST_F(VehicleFormsTest, ThePartFitWindowOutlivesItsFirstCaller)
{
    // Builds a caller window: a shown top-level widget with a one-row grid whose headers are the
    // stock code and name columns, its current cell on the code.
    const auto cagiran = [](const char* kod) {
        auto* w = new QWidget;
        auto* grid = new QTableWidget(1, 2, w);
        grid->setHorizontalHeaderLabels({QStringLiteral("STOK_KOD_NO"), QStringLiteral("STOK_ADI_TR")});
        grid->setItem(0, 0, new QTableWidgetItem(QString::fromLatin1(kod)));
        grid->setItem(0, 1, new QTableWidgetItem(QStringLiteral("Parça")));
        grid->setCurrentCell(0, 0);
        w->show();
        return std::pair{w, grid};
    };
    auto [ilk, ilkGrid] = cagiran("P-1");
    auto [ikinci, ikinciGrid] = cagiran("P-2");
    // The window is held through QPointer, which turns null once it is deleted.
    QPointer<TFormPAracTip> pencere = ParcaAracTipGoster(ctx, 1, ilkGrid);
    ASSERT_TRUE(pencere);
    // Without this attribute, closing the main window would leave the program running while this
    // window stays open.
    EXPECT_FALSE(pencere->testAttribute(Qt::WA_QuitOnClose)) << "the window would keep the program running";
    EXPECT_EQ(pencere->LblStokKod->text(), QStringLiteral("P-1"));
    // The second call returns the same window and binds it to the second caller's grid.
    EXPECT_EQ(ParcaAracTipGoster(ctx, 4, ikinciGrid), pencere.data());
    EXPECT_EQ(pencere->LblStokKod->text(), QStringLiteral("P-2"));
    // The first caller goes; processEvents lets any deferred deletion run before the check.
    delete ilk;
    QApplication::processEvents();
    ASSERT_TRUE(pencere) << "the window went with its first caller";
    EXPECT_TRUE(pencere->isVisible());
    EXPECT_EQ(pencere->LblStokKod->text(), QStringLiteral("P-2"));
    delete ikinci;
    QApplication::processEvents();
    ASSERT_TRUE(pencere);
    // Closing deletes the window once deferred deletions are delivered, so the QPointer becomes
    // null.
    pencere->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(pencere);
}

// The segment list's brand filter is filled by the brand picker, from its
// button or with Ctrl+C; the field itself is read only.
TEST_F(VehicleFormsTest, TheSegmentListFiltersByABrandPickedInTheBrandList)
{
    auto geri = qScopeGuard([] { SetModalRunner({}); });
    // The brand the brand list picks each time it opens in this test.
    const QString secilen = QStringLiteral("KORSA");
    markaSecilir(secilen);
    TFormTypeBr list(ctx, 0);
    list.show();
    EXPECT_TRUE(list.EdMarka->isReadOnly());
    auto* b = list.findChild<QPushButton*>(QStringLiteral("BtnMarkaSec"));
    ASSERT_TRUE(b);
    // The tooltip is checked as it stands, two spaces included.
    EXPECT_EQ(b->toolTip(), QStringLiteral("Cari  Seç Ctrl-C"));
    // The distinct brands in column 0 of the list.
    const auto markalar = [&list] {
        QStringList out;
        for (int r = 0; r < list.Liste->rowCount(); ++r)
            out << list.Liste->data(list.Liste->index(r, 0)).toString().trimmed();
        out.removeDuplicates();
        return out;
    };
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(list.EdMarka->text(), QStringLiteral("KORSA"));
    QTest::mouseClick(list.findChild<QPushButton*>(QStringLiteral("BtnFiltrele")), Qt::LeftButton);
    // After filtering, only the picked brand's segments remain.
    EXPECT_EQ(markalar(), QStringList{QStringLiteral("KORSA")});
    QTest::mouseClick(list.findChild<QPushButton*>(QStringLiteral("BtnFiltreKaldir")), Qt::LeftButton);
    // Removing the filter clears the brand field.
    EXPECT_TRUE(list.EdMarka->text().isEmpty());
    list.activateWindow();
    list.Grid->setFocus();
    // Ctrl+C on the grid opens the brand list again, which fills the field.
    QTest::keyClick(list.Grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(list.EdMarka->text(), QStringLiteral("KORSA")) << "Ctrl+C";
}

TEST_F(VehicleFormsTest, RegistrationFormSavesAndGuardsUnsavedChanges)
{
    // A vehicle with plate and owner; the owner's account is stored next.
    addVehicle(QStringLiteral("VF1BEYAN"), QStringLiteral("06KLM45"), QStringLiteral("120.01"));
    insert(QStringLiteral("CARI"), {{QStringLiteral("CARI_KOD"), QStringLiteral("120.01")},
                                    {QStringLiteral("FIRMA_ADI"), QStringLiteral("ŞAHİN ÇELİK")}});
    ctx.AktifKullanici.beyan = QStringLiteral("Y");
    TFormBeyan form(ctx);
    ASSERT_TRUE(form.openVehicle(QStringLiteral("VF1BEYAN")));
    // The owner's name comes from the account card.
    EXPECT_EQ(form.Sahibi->editor(QStringLiteral("FIRMA_ADI"))->text(), QStringLiteral("ŞAHİN ÇELİK"));

    // Typing the price puts the row into edit: the model's rates come in.
    type(form.Vergi->editor(QStringLiteral("ARAC_BEDEL")), QStringLiteral("100.000,00"));
    // Hesapla recomputes the tax figures after the price change.
    form.Hesapla();
    // 45 is the fixture model's additional-tax rate.
    EXPECT_EQ(form.Vergi->editor(QStringLiteral("OTV"))->text(), QStringLiteral("45,00"));
    // The vehicle's VAT rate of 0 stays 0: only a rate above 100 takes the model's.
    EXPECT_EQ(form.Vergi->editor(QStringLiteral("ATF"))->text(), QStringLiteral("145.000,00"));

    // Closing with the change answered "No" is refused until saved.
    messages.answer(MsgNo);
    // Closing, with the save question answered No, is refused while the change is unsaved.
    form.BtnKapat->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Değişikliği Saklayın yada İptal Ediniz!"));
    // result() is still the vehicle's chassis number.
    EXPECT_EQ(form.result(), QStringLiteral("VF1BEYAN"));
    // Esc refuses as the close box does: the typed price stays.
    form.show();
    tornaly::test::HerYoldaSorar(&form, nullptr, messages, QStringLiteral("Değişikliği Saklayın yada İptal Ediniz!"),
                                 std::nullopt);
    // The form is still in edit, so the typed price was not lost.
    EXPECT_TRUE(form.isEditing());

    // The save writes one declaration and the price with the 45% tax (100000 x 1.45 = 145000) to
    // the vehicle, and edit ends.
    form.BtnKaydet->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Kayıt Saklanmıştır..."));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BEYAN WHERE SASE_NO = 'VF1BEYAN'")), 1);
    EXPECT_NEAR(scalar(QStringLiteral("SELECT ATF FROM ARAC WHERE SASE_NO = 'VF1BEYAN'")).toDouble(), 145000.0, 1e-6);
    EXPECT_FALSE(form.isEditing());
}

// The declaration keeps its figures as text of a set length: a figure typed
// longer than that is refused naming the field, and nothing is written.
TEST_F(VehicleFormsTest, RegistrationFigureTooLongForTheDeclarationIsRefusedByItsCaption)
{
    insert(QStringLiteral("CARI"), {{QStringLiteral("CARI_KOD"), QStringLiteral("120.01")},
                                    {QStringLiteral("FIRMA_ADI"), QStringLiteral("ŞAHİN ÇELİK")}});
    ctx.AktifKullanici.beyan = QStringLiteral("Y");
    // Each case: a chassis of its own, the field, the text typed and the caption the refusal must
    // name.
    const struct {
        const char* sase;
        const char* alan;
        QString yazilan;
        QString baslik;
    } cases[] = {{"VF1UZUN1", "OTV", QStringLiteral("12345"), QStringLiteral("ÖTV %")},
                 {"VF1UZUN2", "OTV_IST", QStringLiteral("123456789012345678"), QStringLiteral("ÖTV İstisnası")},
                 {"VF1UZUN3", "ARAC_BEDEL", QStringLiteral("123456789012345678"), QStringLiteral("Arac Bedel")},
                 {"VF1UZUN4", "NUM_1", QString(55, QLatin1Char('7')), QStringLiteral("İhraç Kayd. Tecil ÖTV")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alan);
        const QString sase = QString::fromLatin1(c.sase);
        addVehicle(sase, QStringLiteral("06KLM45"), QStringLiteral("120.01"));
        const QVariantMap once = ReadArac(db, sase);
        TFormBeyan form(ctx);
        form.show();
        ASSERT_TRUE(form.openVehicle(sase));
        // NUM_1 is an edit of its own on the form, not part of the tax panel.
        QLineEdit* e = QLatin1String(c.alan) == QLatin1String("NUM_1") ? form.EdNum1 : form.Vergi->editor(QString::fromLatin1(c.alan));
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, c.yazilan);
        // Tab leaves the field so its text is taken before saving.
        QTest::keyClick(e, Qt::Key_Tab);
        messages.clear();
        form.BtnKaydet->click();
        // The refusal starts with the field's caption in quotes.
        EXPECT_TRUE(messages.lastText().startsWith(QStringLiteral("\"%1\"").arg(c.baslik))) << messages.lastText().toStdString();
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BEYAN WHERE SASE_NO = '%1'").arg(sase)), 0);
        const QVariantMap sonra = ReadArac(db, sase);
        // The vehicle's price and rates are as before.
        for (const char* k : {"ARAC_BEDEL", "OTV", "OTV_IST"})
            EXPECT_EQ(sonra.value(QString::fromLatin1(k)), once.value(QString::fromLatin1(k))) << k;
        // The form stays in edit with the typed text.
        EXPECT_TRUE(form.isEditing());
    }
}

// Another seat saves the vehicle's engine number, note and owner while the
// registration form is open. "&Kaydet" with nothing typed keeps them and
// saves the declaration; once the form is in edit (a vehicle field typed, or
// the declaration's figure, which fills the model's rates into the vehicle)
// the save over that older copy is refused and writes nothing.
TEST_F(VehicleFormsTest, RegistrationSaveKeepsWhatAnotherSeatSavedOnTheVehicle)
{
    insert(QStringLiteral("CARI"), {{QStringLiteral("CARI_KOD"), QStringLiteral("120.01")},
                                    {QStringLiteral("FIRMA_ADI"), QStringLiteral("ŞAHİN ÇELİK")}});
    insert(QStringLiteral("CARI"), {{QStringLiteral("CARI_KOD"), QStringLiteral("120.02")},
                                    {QStringLiteral("FIRMA_ADI"), QStringLiteral("YENİ SAHİP")}});
    ctx.AktifKullanici.beyan = QStringLiteral("Y");
    // Nothing typed: the save goes through; a typed declaration figure or plate: the whole save is
    // refused.
    const struct {
        const char* sase;
        const char* yazilan; // the field typed: none, the declaration's figure, or the plate
        bool saklanir;
    } cases[] = {{"VF1BOS", "", true}, {"VF1NUM", "NUM_1", false}, {"VF1PLK", "PLAKA", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sase);
        const QString sase = QString::fromLatin1(c.sase);
        addVehicle(sase, QStringLiteral("06KLM45"), QStringLiteral("120.01"));
        messages.clear();
        TFormBeyan form(ctx);
        // The form reads the vehicle here, before the other seat's save.
        ASSERT_TRUE(form.openVehicle(sase));
        {
            QVariantMap arac = ReadArac(db, sase);
            arac.insert(QStringLiteral("MOTOR_NO"), QStringLiteral("MTR-99"));
            arac.insert(QStringLiteral("NOTLAR"), QStringLiteral("diğer koltuk"));
            arac.insert(QStringLiteral("CARI_KOD"), QStringLiteral("120.02"));
            // The other seat saves with the copy it has just read as the previous one, so its save
            // goes through and changes the engine number, notes and owner.
            SaveArac(db, ctx, arac, false, ReadArac(db, sase));
        }
        const QString yazilan = QString::fromLatin1(c.yazilan);
        if (yazilan == QLatin1String("NUM_1"))
            type(form.EdNum1, QStringLiteral("1.500,00"));
        else if (yazilan == QLatin1String("PLAKA"))
            type(form.Arac->editor(QStringLiteral("PLAKA")), QStringLiteral("06ABC12"));
        // The form saves over its own, now older, copy.
        form.BtnKaydet->click();
        const QVariantMap sonra = ReadArac(db, sase);
        if (c.saklanir) {
            EXPECT_EQ(messages.lastText(), QStringLiteral("Kayıt Saklanmıştır..."));
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BEYAN WHERE SASE_NO = :S"), {{QStringLiteral("S"), sase}}), 1);
        } else {
            // Refused with the older-copy message: no declaration, and the typed plate is not
            // written.
            EXPECT_EQ(messages.lastText(), KayitEskiKopyaMesaji());
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BEYAN WHERE SASE_NO = :S"), {{QStringLiteral("S"), sase}}), 0);
            EXPECT_EQ(sonra.value(QStringLiteral("PLAKA")).toString().trimmed(), QStringLiteral("06KLM45"));
        }
        // In every case the other seat's values remain.
        EXPECT_EQ(sonra.value(QStringLiteral("MOTOR_NO")).toString().trimmed(), QStringLiteral("MTR-99"));
        EXPECT_EQ(sonra.value(QStringLiteral("NOTLAR")).toString().trimmed(), QStringLiteral("diğer koltuk"));
        EXPECT_EQ(sonra.value(QStringLiteral("CARI_KOD")).toString().trimmed(), QStringLiteral("120.02"));
    }
}

TEST_F(VehicleFormsTest, RegistrationListPickModes)
{
    // A vehicle with a plate and no owner, the only vehicle stored.
    addVehicle(QStringLiteral("VF1NOOWNER"), QStringLiteral("34NO1"));
    for (int mode : {1, 2}) {
        messages.clear();
        TFrmBeyanList list(ctx, mode);
        // The pick button is shown by hand, so both modes can press it.
        list.BtnSec->setVisible(true);
        list.show();
        list.sayimiBekle();
        // The registration list's own footer text, with no space before the colon.
        EXPECT_EQ(list.LblSayi->text(), QStringLiteral("Kayıt Sayısı: 1")); // the registration list's own footer
        list.Grid->setCurrentIndex(list.Liste->index(0, 0));
        list.BtnSec->click();
        // Mode 1 refuses a vehicle without an owner and picks nothing; mode 2 picks it with its
        // plate.
        if (mode == 1) {
            EXPECT_EQ(messages.lastText(), QStringLiteral("Bu Aracın Cari yada Plakası yok!"));
            EXPECT_TRUE(list.secim().SasiNo.isEmpty());
        } else {
            EXPECT_EQ(list.secim().SasiNo, QStringLiteral("VF1NOOWNER"));
            EXPECT_EQ(list.secim().PlakaNo, QStringLiteral("34NO1"));
        }
    }
}

// A change typed on a catalogue card (the vehicle, a stored one and a new
// one, the model, the segment, the colour) is asked about on Esc, "Vazgeç"
// and the close box: "Hayır" keeps the card, "Evet" closes it with nothing
// stored; an untouched card closes.
TEST_F(VehicleFormsTest, EveryCatalogueCardAsksBeforeATypedChangeIsLost)
{
    // A stored vehicle whose engine number is empty, checked still empty at the end.
    addVehicle(QStringLiteral("VF1KAYITLI"), QStringLiteral("06ABC1"));
    struct Kart {
        const char* ad;
        std::function<std::unique_ptr<VehicleCardBase>()> yeni;
        const char* alan;
    };
    // A card of the kind, loaded by `ac`.
    const auto kart = [this]<class K>(std::function<void(K&)> ac) {
        // Turns a loader for one card type into a factory that builds that card on the fixture's
        // context and loads it.
        return [this, ac]() -> std::unique_ptr<VehicleCardBase> {
            auto c = std::make_unique<K>(ctx);
            ac(*c);
            return c;
        };
    };
    // Each card with the field a change is typed into.
    const Kart kartlar[] = {
        {"vehicle, stored",
         kart(std::function<void(TFormAracSakla&)>(
             [&](TFormAracSakla& c) { c.loadArac(ReadArac(db, QStringLiteral("VF1KAYITLI")), false); })),
         "MOTOR_NO"},
        {"vehicle, new", kart(std::function<void(TFormAracSakla&)>([](TFormAracSakla& c) { c.loadArac({}, true); })),
         "SASE_NO"},
        {"model", kart(std::function<void(TFormModelSakla&)>([](TFormModelSakla& c) { c.loadModel({}, true); })),
         "ARC_MODEL_ADI"},
        {"segment", kart(std::function<void(TFormTypeSakla&)>([](TFormTypeSakla& c) { c.open({}, true); })), "MODEL_AD"},
        {"colour", kart(std::function<void(TFormRenkSakla&)>([](TFormRenkSakla& c) { c.open({}, true); })),
         "ARC_RENK_ADI"},
    };
    // One total over the four tables, so a row stored in any of them changes it.
    const QString tablolar = QStringLiteral("SELECT (SELECT COUNT(*) FROM ARAC) + (SELECT COUNT(*) FROM MODEL) "
                                            "+ (SELECT COUNT(*) FROM MODELKOD) + (SELECT COUNT(*) FROM RENK)");
    const int once = count(tablolar);
    for (const Kart& k : kartlar) {
        SCOPED_TRACE(k.ad);
        const QString alan = QString::fromLatin1(k.alan);
        // KartHerYoldaSorar gets a factory for a shown card, the field to type into, the card's
        // Vazgeç button and the default close question.
        test::KartHerYoldaSorar(messages, {[&]() -> std::unique_ptr<QDialog> {
                                               std::unique_ptr<VehicleCardBase> c = k.yeni();
                                               c->show();
                                               return c;
                                           },
                                           [alan](QDialog* d) { return static_cast<VehicleCardBase*>(d)->Panel->editor(alan); },
                                           [](QDialog* d) -> QAbstractButton* { return static_cast<VehicleCardBase*>(d)->BtnVazgec; },
                                           VarsayilanKapanisSorusu()});
    }
    EXPECT_EQ(count(tablolar), once) << "nothing stored";
    // The change typed on the stored vehicle never reached its engine number.
    EXPECT_EQ(ReadArac(db, QStringLiteral("VF1KAYITLI")).value(QStringLiteral("MOTOR_NO")).toString(), QString());
}

TEST_F(VehicleFormsTest, ColourCardChecksInOrder)
{
    TFormRenkSakla card(ctx);
    card.open({}, true);
    // Code and name typed, the colour type left unset.
    type(card.Panel->editor(QStringLiteral("ARC_RENK_KODU")), QStringLiteral("MAV"));
    type(card.Panel->editor(QStringLiteral("ARC_RENK_ADI")), QStringLiteral("MAVİ"));
    card.BtnSakla->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Renk Tipi Bilgisi Boş Geçilemez."));
    // The refusal's caption is "Eksik Veri".
    EXPECT_EQ(messages.entries().last().caption, QStringLiteral("Eksik Veri"));
    // Choosing the outer type lets the save go through, storing D.
    card.RbDis->click();
    card.BtnSakla->click();
    EXPECT_EQ(card.result(), QStringLiteral("MAV"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT RENK_TIP FROM RENK WHERE ARC_RENK_KODU = 'MAV'")).toString(), QStringLiteral("D"));
}

TEST_F(VehicleFormsTest, RegistrationOwnerIsPickedWithTheAccountPicker)
{
    addVehicle(QStringLiteral("VF1CARISEC"), QStringLiteral("06KLM46"), QString());
    ctx.AktifKullanici.beyan = QStringLiteral("Y");
    // Both rights set: the registration form's and the account picker's.
    ctx.AktifKullanici.cari = QStringLiteral("Y");
    // Registers the workshop's entry points, which supply the account picker the button opens.
    workshop::RegisterEntryPoints();
    TFormBeyan form(ctx);
    ASSERT_TRUE(form.openVehicle(QStringLiteral("VF1CARISEC")));
    QString acilan;
    // Runs inside whatever modal window the button opens: records its object name and closes it.
    QTimer::singleShot(0, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            acilan = w->objectName();
            w->close();
        }
    });
    form.BtnCariSec->click();
    EXPECT_EQ(acilan, QStringLiteral("FormCariBr"));
}

// The button hinted "Cari Kartı" beside "&Cari Seç" follows the user's
// current-account right alone (not the registration right); it opens the
// owner's card, and the owner's row is read again when the card closes.
TEST_F(VehicleFormsTest, RegistrationFormOpensTheOwnersCardForTheAccountRight)
{
    addVehicle(QStringLiteral("VF1CARIKART"), QStringLiteral("06KLM47"), QStringLiteral("120.01"));
    insert(QStringLiteral("CARI"), {{QStringLiteral("CARI_KOD"), QStringLiteral("120.01")},
                                    {QStringLiteral("FIRMA_ADI"), QStringLiteral("ŞAHİN ÇELİK")},
                                    {QStringLiteral("ILI"), QStringLiteral("ANKARA")},
                                    {QStringLiteral("TEL1"), QStringLiteral("(312)555 1234")}});
    // The card button follows the account right alone: enabled only for cari "Y", whatever the
    // registration right; "D" counts as no right.
    const struct {
        const char* beyan;
        const char* cari;
        bool acik;
    } haklar[] = {{"Y", "Y", true}, {"H", "Y", true}, {"Y", "D", false}, {"Y", "H", false}};
    for (const auto& h : haklar) {
        ctx.AktifKullanici.beyan = QString::fromLatin1(h.beyan);
        ctx.AktifKullanici.cari = QString::fromLatin1(h.cari);
        TFormBeyan form(ctx);
        ASSERT_TRUE(form.openVehicle(QStringLiteral("VF1CARIKART")));
        auto* kart = form.findChild<QPushButton*>(QStringLiteral("BtnCariKarti"));
        ASSERT_TRUE(kart);
        EXPECT_EQ(kart->toolTip(), QStringLiteral("Cari Kartı"));
        EXPECT_EQ(kart->isEnabled(), h.acik) << "beyan " << h.beyan << ", cari " << h.cari;
    }

    ctx.AktifKullanici.beyan = QStringLiteral("Y");
    ctx.AktifKullanici.cari = QStringLiteral("Y");
    TFormBeyan form(ctx);
    ASSERT_TRUE(form.openVehicle(QStringLiteral("VF1CARIKART")));
    QString acilan;
    // Inside the owner's card: records the code it opened on, changes the name, saves, and cancels
    // if the card did not close.
    QTimer::singleShot(0, [&] {
        auto* c = qobject_cast<accounts::TFormCariSakla*>(QApplication::activeModalWidget());
        if (!c)
            return;
        acilan = c->text(QStringLiteral("CARI_KOD"));
        c->setText(QStringLiteral("FIRMA_ADI"), QStringLiteral("ŞAHİN ÇELİK A.Ş."));
        c->BtnSakla->click();
        if (c->isVisible())
            c->reject();
    });
    form.findChild<QPushButton*>(QStringLiteral("BtnCariKarti"))->click();
    EXPECT_EQ(acilan, QStringLiteral("120.01"));
    // The form re-read the owner after the card closed and shows the new name.
    EXPECT_EQ(form.Sahibi->editor(QStringLiteral("FIRMA_ADI"))->text(), QStringLiteral("ŞAHİN ÇELİK A.Ş."))
        << messages.texts().join(QStringLiteral("; ")).toStdString();
}

// One tab " &Beyanname " holds the form; the VAT percentage shows whole
// ("#,##0"), as typed and as stored.
TEST_F(VehicleFormsTest, RegistrationFormIsOneTabAndShowsTheVatRateWhole)
{
    addVehicle(QStringLiteral("VF1KDV"), QStringLiteral("06KLM48"), QStringLiteral("120.01"));
    ctx.AktifKullanici.beyan = QStringLiteral("Y");
    TFormBeyan form(ctx);
    ASSERT_TRUE(form.openVehicle(QStringLiteral("VF1KDV")));
    auto* sekmeler = form.findChild<QTabWidget*>();
    ASSERT_TRUE(sekmeler);
    // Exactly one tab.
    ASSERT_EQ(sekmeler->count(), 1);
    EXPECT_EQ(sekmeler->tabText(0), QStringLiteral(" &Beyanname "));
    // The tax panel lives on that tab.
    EXPECT_TRUE(sekmeler->widget(0)->isAncestorOf(form.Vergi));

    // A rate typed and stored shows whole; a rate above 100 gives way to
    // the model's 20 when the row goes into edit, shown whole as well.
    type(form.Vergi->editor(QStringLiteral("ARAC_BEDEL")), QStringLiteral("100.000,00"));
    type(form.Vergi->editor(QStringLiteral("KDV")), QStringLiteral("118"));
    form.BtnKaydet->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Kayıt Saklanmıştır..."));
    // 118 shows whole, as typed and stored.
    EXPECT_EQ(form.Vergi->editor(QStringLiteral("KDV"))->text(), QStringLiteral("118"));
    type(form.Vergi->editor(QStringLiteral("ARAC_BEDEL")), QStringLiteral("90.000,00"));
    // Typing the price again puts the row into edit, and the VAT above 100 gives way to the
    // model's 20.
    EXPECT_EQ(form.Vergi->editor(QStringLiteral("KDV"))->text(), QStringLiteral("20"));
}

TEST_F(VehicleFormsTest, TheConfiguredCompanysCardAndListUseItsOwnWordsAndMarks)
{
    // Clears the company setting on scope exit, even when an assertion ends the test early.
    struct Geri {
        ~Geri() { WriteSetting(QStringLiteral("Kalvesa"), QStringLiteral("SERVIS"), QStringLiteral("OzelFirmaId"), QString()); }
    } geri;
    // The status columns are the vehicle-status log's; the card only shows them.
    insert(QStringLiteral("ARAC"), {{QStringLiteral("SASE_NO"), QStringLiteral("VF1YEDEK")},
                                    {QStringLiteral("ARC_MODEL_KODU"), QStringLiteral("VRN1600")},
                                    {QStringLiteral("ARC_MODEL_TRH"), 2024},
                                    {QStringLiteral("STATU1"), QStringLiteral("G")},
                                    {QStringLiteral("STATU2"), QStringLiteral("B")}});
    // A field's caption is the text of the label whose buddy it is; no such label gives an empty
    // string.
    const auto baslik = [](QWidget* pencere, QWidget* alan) {
        for (QLabel* l : pencere->findChildren<QLabel*>())
            if (l->buddy() == alan)
                return l->text();
        return QString();
    };
    // OZEL of the spare vehicle, as stored.
    const auto ozelDeger = [this] {
        return ReadArac(db, QStringLiteral("VF1YEDEK")).value(QStringLiteral("OZEL")).toString();
    };
    struct Durum {
        bool ozel;
        const char* motor;
        const char* islem;
        const char* aramaMotor;
        bool tikla;
        const char* ozelSonra; // OZEL after saving
    };
    // Rounds: ordinary company with a year typed; configured company ticking the box (empty to X);
    // ordinary again with a year typed (X kept); configured again ticking (X to empty).
    const Durum durumlar[] = {
        {false, "Motor No", "Operasyon No", "Aranan &Motor No", false, ""},
        {true, "Kapı No", "İhale No", "Kapı No", true, "X"},
        {false, "Motor No", "Operasyon No", "Aranan &Motor No", false, "X"}, // another company leaves the mark
        {true, "Kapı No", "İhale No", "Kapı No", true, ""},
    };
    // Each round without a click types the next year, always different from the stored 2024, so
    // the save has a change.
    int yil = 2020;
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(testing::Message() << d.ozel << d.tikla << d.ozelSonra);
        // The firm's id as the setting marks this company as the configured one; an empty value
        // turns it off.
        WriteSetting(QStringLiteral("Kalvesa"), QStringLiteral("SERVIS"), QStringLiteral("OzelFirmaId"),
                     d.ozel ? QString::number(ctx.FirmaId) : QString());
        TFormAracSakla card(ctx);
        card.loadArac(ReadArac(db, QStringLiteral("VF1YEDEK")), false);
        card.show();
        EXPECT_EQ(baslik(&card, card.Panel->editor(QStringLiteral("MOTOR_NO"))), QString::fromUtf8(d.motor));
        EXPECT_EQ(baslik(&card, card.Panel->editor(QStringLiteral("OTPA"))), QString::fromUtf8(d.islem));
        // The spare-vehicle box exists only for the configured company.
        ASSERT_EQ(card.ChkYedekArac != nullptr, d.ozel);
        if (d.ozel) {
            EXPECT_EQ(card.ChkYedekArac->text(), QStringLiteral("Yedek Araç"));
            // The box shows the stored mark.
            EXPECT_EQ(card.ChkYedekArac->isChecked(), ozelDeger() == QLatin1String("X"));
            // The status letters G and B show by their names.
            EXPECT_EQ(card.LblStatu1->text(), QStringLiteral("Giriş"));
            EXPECT_EQ(card.LblStatu2->text(), QStringLiteral("Bakım/Onarımda"));
            QStringList paneller;
            for (QLabel* l : card.findChild<QWidget*>(QStringLiteral("PanelStatu"))->findChildren<QLabel*>())
                paneller << l->text();
            EXPECT_TRUE(paneller.contains(QStringLiteral("Statü 1")) && paneller.contains(QStringLiteral("Statü 2")));
        }
        // Clicked 4 pixels in at mid-height, on the box, so it toggles.
        if (d.tikla)
            QTest::mouseClick(card.ChkYedekArac, Qt::LeftButton, {}, QPoint(4, card.ChkYedekArac->height() / 2));
        else
            type(card.Panel->editor(QStringLiteral("ARC_MODEL_TRH")), QString::number(++yil));
        card.BtnSakla->click();
        ASSERT_EQ(card.result(), QStringLiteral("VF1YEDEK")) << messages.lastText().toStdString();
        EXPECT_EQ(ozelDeger(), QString::fromUtf8(d.ozelSonra));
        // The status columns are still as stored.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ARAC WHERE STATU1 = 'G' AND STATU2 = 'B'")), 1);

        TFormAracBr list(ctx, 0);
        list.tablo();
        EXPECT_EQ(baslik(&list, list.EdMotor), QString::fromUtf8(d.aramaMotor));
        // The vehicle list's search caption and column 1's header follow the same company.
        EXPECT_EQ(list.Liste->headerData(1, Qt::Horizontal).toString(), QString::fromUtf8(d.motor));
    }
}

TEST_F(VehicleFormsTest, TheRentalPageGroupsPricesAndRatesAndKeepsTheActiveMark)
{
    // Clears the rental setting on scope exit.
    struct Geri {
        ~Geri() { WriteSetting(QStringLiteral("Kalvesa"), QStringLiteral("SERVIS"), QStringLiteral("KiralamaVeritabani"), QString()); }
    } geri;
    ctx.FirmaVeritabani = QStringLiteral("KIRA2026");
    // The rental database setting equals the firm's database, which puts the rental page on the
    // card.
    WriteSetting(QStringLiteral("Kalvesa"), QStringLiteral("SERVIS"), QStringLiteral("KiralamaVeritabani"), ctx.FirmaVeritabani);
    addVehicle(QStringLiteral("VF1KIRA"), QStringLiteral("34KR1"));
    {
        TFormAracSakla card(ctx);
        card.loadArac(ReadArac(db, QStringLiteral("VF1KIRA")), false);
        card.show();
        const int sayfa = card.Sayfalar->indexOf(card.Kiralama);
        ASSERT_GE(sayfa, 0);
        EXPECT_EQ(card.Sayfalar->tabText(sayfa), QStringLiteral("Kiralama Bilgileri"));
        card.Sayfalar->setCurrentIndex(sayfa);
        QStringList gruplar;
        // Group titles in the order the page holds them.
        for (QGroupBox* g : card.Kiralama->findChildren<QGroupBox*>())
            gruplar << g->title();
        EXPECT_EQ(gruplar, (QStringList{QStringLiteral("Ücretlendirme"), QStringLiteral("Gecikme Faiz Oranları %")}));
        EXPECT_EQ(card.ChkAktif->text(), QStringLiteral("Aktif"));
        // A vehicle without the mark opens unchecked.
        EXPECT_FALSE(card.ChkAktif->isChecked());
        QTest::mouseClick(card.ChkAktif, Qt::LeftButton, {}, QPoint(4, card.ChkAktif->height() / 2));
        // Turkish separators: "1.250,125" is 1250.125, its three decimals kept.
        type(card.KiraFiyat->editor(QStringLiteral("KIRA_FYT_GUN")), QStringLiteral("1.250,125"));
        type(card.KiraGecikme->editor(QStringLiteral("GEC_FAIZ_GUN")), QStringLiteral("2,5"));
        card.BtnSakla->click();
        ASSERT_EQ(card.result(), QStringLiteral("VF1KIRA")) << messages.lastText().toStdString();
    }
    const QVariantMap arac = ReadArac(db, QStringLiteral("VF1KIRA"));
    // The checked box is stored as "E".
    EXPECT_EQ(arac.value(QStringLiteral("AKTIF")).toString().trimmed(), QStringLiteral("E"));
    EXPECT_DOUBLE_EQ(arac.value(QStringLiteral("KIRA_FYT_GUN")).toDouble(), 1250.125);
    EXPECT_DOUBLE_EQ(arac.value(QStringLiteral("GEC_FAIZ_GUN")).toDouble(), 2.5);
    TFormAracSakla again(ctx);
    again.loadArac(arac, false);
    // Read again, the stored mark checks the box.
    EXPECT_TRUE(again.ChkAktif->isChecked());
}

// The vehicle card is open while another seat's registration window gives
// the vehicle a new plate. The clerk types the model year and saves: the year
// is written and the plate keeps the other seat's value.
TEST_F(VehicleFormsTest, TheCardsSaveKeepsThePlateAnotherSeatWroteWhileItWasOpen)
{
    addVehicle(QStringLiteral("VF1OPEN"), QStringLiteral("34AA1"));
    TFormAracSakla card(ctx);
    card.loadArac(ReadArac(db, QStringLiteral("VF1OPEN")), false);
    card.show();
    const QString ad = QStringLiteral("diger_koltuk");
    {
        // A second connection under its own name on the same database plays the other seat.
        const Db diger = database->open(ad);
        QVariantMap arac = ReadArac(diger, QStringLiteral("VF1OPEN"));
        arac.insert(QStringLiteral("PLAKA"), QStringLiteral("06BB2"));
        // That seat writes the new plate through the registration's vehicle save, with the old
        // plate given.
        SaveBeyanArac(diger, arac, QStringLiteral("34AA1"));
    }
    // The named connection is closed after its Db has gone out of scope.
    Db::close(ad);

    QLineEdit* yil = card.Panel->editor(QStringLiteral("ARC_MODEL_TRH"));
    yil->setFocus();
    yil->selectAll();
    // The clerk's only change is the model year.
    QTest::keyClicks(yil, QStringLiteral("2025"));
    card.BtnSakla->click();
    ASSERT_EQ(card.result(), QStringLiteral("VF1OPEN")) << messages.lastText().toStdString();
    // Both the year and the other seat's plate are in the stored row.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ARAC WHERE ARC_MODEL_TRH = 2025 AND PLAKA = '06BB2'")), 1);
}

// In brand-dealer mode a segment of the distributor's brand opens read only,
// and any other segment's brand list leaves that brand out; Delete in the
// brand list clears the brand and the save stores it empty.
TEST_F(VehicleFormsTest, TheSegmentCardKeepsTheDistributorsBrandInBrandDealerMode)
{
    // Brands are inserted only when missing, so the fixture's rows are not duplicated.
    for (const char* m : {"VARNEK", "KORSA"})
        if (count(QStringLiteral("SELECT COUNT(*) FROM MARKALAR WHERE MARKA_KOD = '%1'").arg(QLatin1String(m))) == 0)
            db.exec(QStringLiteral("INSERT INTO MARKALAR (MARKA_KOD) VALUES ('%1')").arg(QLatin1String(m)));
    db.exec(QStringLiteral("INSERT INTO MODELKOD (MODEL_KOD, MODEL_AD, MARKA, ISCILIK_KOD) VALUES ('SEG-V', 'V SEG', 'VARNEK', 'V01')"));
    db.exec(QStringLiteral("INSERT INTO MODELKOD (MODEL_KOD, MODEL_AD, MARKA, ISCILIK_KOD) VALUES ('SEG-K', 'K SEG', 'KORSA', 'K01')"));
    const auto markalar = [](const TFormTypeSakla& c) {
        QStringList out;
        for (int i = 0; i < c.CmbMarka->count(); ++i)
            out << c.CmbMarka->itemText(i);
        return out;
    };
    // Sets the mode, schedules `yap` on the segment card once it runs modally, cancels the card if
    // still open, and returns ModelSegmentKartGir's result, which the last case checks is the
    // saved code.
    const auto ac = [&](const char* kod, bool bayi, const std::function<void(TFormTypeSakla&)>& yap) {
        ctx.MarkaBayiModu = bayi;
        QTimer::singleShot(0, [yap] {
            auto* c = qobject_cast<TFormTypeSakla*>(QApplication::activeModalWidget());
            if (!c)
                return;
            yap(*c);
            if (c->isVisible())
                c->BtnVazgec->click();
        });
        return ModelSegmentKartGir(ctx, QString::fromLatin1(kod), false);
    };
    struct Case {
        const char* kod;
        bool bayi, saltOkunur, varnekSecilir;
    };
    // In dealer mode the distributor's segment opens read only, and the other segment stays
    // editable but its brand list lacks that brand; outside dealer mode both are editable and
    // offer it.
    for (const Case& k : {Case{"SEG-V", true, true, false}, Case{"SEG-K", true, false, false},
                          Case{"SEG-V", false, false, true}, Case{"SEG-K", false, false, true}}) {
        SCOPED_TRACE(std::string(k.kod) + (k.bayi ? " brand dealer" : ""));
        ac(k.kod, k.bayi, [&](TFormTypeSakla& c) {
            EXPECT_EQ(c.CmbMarka->currentText(), k.kod == std::string("SEG-V") ? QStringLiteral("VARNEK") : QStringLiteral("KORSA"));
            EXPECT_TRUE(c.Panel->editor(QStringLiteral("MODEL_KOD"))->isReadOnly()); // a stored segment's key
            for (const char* alan : {"MODEL_AD", "ISCILIK_KOD"})
                EXPECT_EQ(c.Panel->editor(QString::fromLatin1(alan))->isReadOnly(), k.saltOkunur) << alan;
            EXPECT_EQ(c.CmbMarka->isEnabled(), !k.saltOkunur);
            if (!k.saltOkunur) {
                EXPECT_EQ(markalar(c).contains(QStringLiteral("VARNEK")), k.varnekSecilir);
            }
        });
    }
    // Delete clears the brand; the save stores the segment without one.
    ctx.MarkaBayiModu = false;
    const QString kayit = ac("SEG-K", false, [&](TFormTypeSakla& c) {
        c.CmbMarka->setFocus();
        // Delete on the brand drop-down empties it.
        QTest::keyClick(c.CmbMarka, Qt::Key_Delete);
        EXPECT_EQ(c.CmbMarka->currentText(), QString());
        c.BtnSakla->click();
    });
    EXPECT_EQ(kayit, QStringLiteral("SEG-K"));
    // A NULL brand and a blank one both count as stored empty.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MODELKOD WHERE MODEL_KOD = 'SEG-K' "
                                   "AND (MARKA IS NULL OR TRIM(MARKA) = '')")),
              1);
}

// In pick mode Enter in any field of the segment and tariff lists (their
// search-column drop-down too), and on their grid, picks the current row; the
// colour list's name field finds a name from its first letters typed in
// lower case.
TEST_F(VehicleFormsTest, CatalogueListsPickOnEnterAndSearchByLetters)
{
    // Two tariffs, so the tariff list has at least two rows.
    db.exec(QStringLiteral("INSERT INTO TAVERGI (TARIFE_KOD, TARIFE_AD, MODEL_YIL) VALUES ('T1', 'BİNEK', 2026)"));
    db.exec(QStringLiteral("INSERT INTO TAVERGI (TARIFE_KOD, TARIFE_AD, MODEL_YIL) VALUES ('T2', 'TİCARİ', 2026)"));
    struct Case {
        const char* ad;
        std::function<VehicleListBase*()> yeni;
        const char *alan, *anahtar;
    };
    // Each case names a list opened in pick mode, the widget Enter is pressed in, and the key
    // column of the picked row.
    const Case cases[] = {
        {"segment search", [this] { return new TFormTypeBr(ctx, 1); }, "EdAranan", "MODEL_KOD"},
        {"segment labour code", [this] { return new TFormTypeBr(ctx, 1); }, "EdIscilikKod", "MODEL_KOD"},
        {"segment grid", [this] { return new TFormTypeBr(ctx, 1); }, "Grid", "MODEL_KOD"},
        {"tariff search", [this] { return new TFormTAVBr(ctx, 1); }, "EdAranan", "TARIFE_KOD"},
        {"tariff grid", [this] { return new TFormTAVBr(ctx, 1); }, "Grid", "TARIFE_KOD"},
        {"segment search column", [this] { return new TFormTypeBr(ctx, 1); }, "CmbAlan", "MODEL_KOD"},
        {"tariff search column", [this] { return new TFormTAVBr(ctx, 1); }, "CmbAlan", "TARIFE_KOD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ad);
        std::unique_ptr<VehicleListBase> f(c.yeni());
        f->show();
        // At least two rows, so row 1 is not merely the default first row.
        ASSERT_GT(f->Liste->rowCount(), 1);
        f->Grid->setCurrentIndex(f->Liste->index(1, 0));
        // The key of row 1, which Enter must pick.
        const QString beklenen = f->currentRow().value(QString::fromLatin1(c.anahtar)).toString().trimmed();
        QWidget* w = f->findChild<QWidget*>(QString::fromLatin1(c.alan));
        ASSERT_NE(w, nullptr);
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Return);
        EXPECT_EQ(f->result(), beklenen);
        // Guards against both sides being empty.
        EXPECT_EQ(f->result().isEmpty(), false);
    }

    db.exec(QStringLiteral("INSERT INTO RENK (ARC_RENK_KODU, ARC_RENK_ADI, RENK_TIP) VALUES ('ZZ1', 'SİYAH', 'D')"));
    db.exec(QStringLiteral("INSERT INTO RENK (ARC_RENK_KODU, ARC_RENK_ADI, RENK_TIP) VALUES ('ZZ2', 'SARI', 'D')"));
    TFormRenkBr r(ctx, 0);
    r.tablo(QStringLiteral("ARC_RENK_KODU"));
    r.show();
    r.EdRenkAdi->setFocus();
    // Lower-case "sa" finds SARI, while "s" alone would also fit SİYAH, stored here and by the
    // fixture.
    QTest::keyClicks(r.EdRenkAdi, QStringLiteral("sa"));
    EXPECT_EQ(r.currentRow().value(QStringLiteral("ARC_RENK_ADI")).toString().trimmed(), QStringLiteral("SARI"));

    // Insert anywhere on the list, in a search field or on a button, starts a
    // new colour, as on the grid.
    for (QWidget* w : std::initializer_list<QWidget*>{r.EdRenkKod, r.BtnKapat, r.BtnDuzenle}) {
        // Insert pressed in a search field and on two buttons must each open a card for a new
        // colour.
        QString kart;
        // Inside the card Insert opens: an editable code field means a new colour, a read-only one
        // a stored colour.
        QTimer::singleShot(0, [&kart] {
            auto* c = qobject_cast<TFormRenkSakla*>(QApplication::activeModalWidget());
            if (!c)
                return;
            kart = c->Panel->editor(QStringLiteral("ARC_RENK_KODU"))->isReadOnly() ? QStringLiteral("eski")
                                                                                    : QStringLiteral("yeni");
            c->BtnVazgec->click();
        });
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Insert);
        EXPECT_EQ(kart, QStringLiteral("yeni")) << w->objectName().toStdString();
    }
}

// The tariff card shows the additional tax and the VAT as whole rates and
// the amounts with two decimals; a value left as shown is saved as stored.
TEST_F(VehicleFormsTest, TheTariffCardShowsItsFormatsAndKeepsUntouchedValues)
{
    // Values with more decimals than the card shows: 1234.5678 and 37.5.
    db.exec(QStringLiteral("INSERT INTO TAVERGI (TARIFE_KOD, TARIFE_AD, MODEL_YIL, TAV, EKTAV, KDV, SIGORTA) "
                           "VALUES ('T9', 'BİNEK', 2026, 1234.5678, 37.5, 18, 1500)"));
    const QString kayit = [&] {
        QTimer::singleShot(0, [] {
            auto* c = qobject_cast<TFormTAVSakla*>(QApplication::activeModalWidget());
            if (!c)
                return;
            // 1234.5678 shows as 1.234,57, 37.5 rounds to 38, and 18 stays 18.
            EXPECT_EQ(c->Panel->editor(QStringLiteral("TAV"))->text(), QStringLiteral("1.234,57"));
            EXPECT_EQ(c->Panel->editor(QStringLiteral("EKTAV"))->text(), QStringLiteral("38"));
            EXPECT_EQ(c->Panel->editor(QStringLiteral("KDV"))->text(), QStringLiteral("18"));
            QLineEdit* ad = c->Panel->editor(QStringLiteral("TARIFE_AD"));
            ad->setFocus();
            ad->selectAll();
            // Only the name changes.
            ad->insert(QStringLiteral("BİNEK OTO")); // an edit as the user's typing makes it
            c->BtnSakla->click();
            // The card is cancelled if the save left it open, so the modal call returns.
            if (c->isVisible())
                c->BtnVazgec->click();
        });
        return TAVKartGir(ctx, QStringLiteral("T9"), false);
    }();
    EXPECT_EQ(kayit, QStringLiteral("T9"));
    Query q(db, QStringLiteral("SELECT TAV, EKTAV, KDV, SIGORTA, TARIFE_AD FROM TAVERGI WHERE TARIFE_KOD = 'T9'"));
    q.exec();
    ASSERT_TRUE(q.next());
    // The untouched figures keep their full precision, not the rounded text shown.
    EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 1234.5678);
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 37.5);
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 18);
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 1500);
    EXPECT_EQ(q.value(4).toString().trimmed(), QStringLiteral("BİNEK OTO"));
}

// A stored card opened with "&Düzenle" and confirmed with "&Sakla" unchanged
// closes with its code, as a saved one does.
TEST_F(VehicleFormsTest, AnUnchangedCardClosesOnSaklaWithItsCode)
{
    db.exec(QStringLiteral("INSERT INTO TAVERGI (TARIFE_KOD, TARIFE_AD, MODEL_YIL, TAV, EKTAV, KDV, SIGORTA) "
                           "VALUES ('T9', 'BİNEK', 2026, 1234.5678, 37.5, 18, 1500)"));
    db.exec(QStringLiteral("INSERT INTO RENK (ARC_RENK_KODU, ARC_RENK_ADI, RENK_TIP) VALUES ('ZZ1', 'SİYAH', 'D')"));
    const struct {
        const char* kart;
        std::function<QString()> ac;
        const char* kod;
    } cases[] = {
        {"tariff", [&] { return TAVKartGir(ctx, QStringLiteral("T9"), false); }, "T9"},
        {"colour", [&] { return RenkKartGir(ctx, QStringLiteral("ZZ1"), false); }, "ZZ1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kart);
        bool acikKaldi = false;
        // Inside the card: Sakla with no change, then whether the card stayed open.
        QTimer::singleShot(0, [&] {
            auto* k = qobject_cast<VehicleCardBase*>(QApplication::activeModalWidget());
            if (!k)
                return;
            k->BtnSakla->click();
            acikKaldi = k->isVisible();
            if (acikKaldi)
                k->BtnVazgec->click();
        });
        messages.clear();
        EXPECT_EQ(c.ac(), QString::fromLatin1(c.kod));
        EXPECT_FALSE(acikKaldi);
        // No message either.
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QStringLiteral(" | ")).toStdString();
    }
}

// The card shows the model's gear, fuel and drive groups, its technical data
// and its prices, read only; the warehouse is picked by its name, a stored
// code no warehouse holds any more is kept, and a code that names no
// warehouse is refused. Entering the chassis field puts the caret at its end.
TEST_F(VehicleFormsTest, TheCardShowsTheModelsDataAndPicksTheWarehouseByName)
{
    // Warehouse 3, named "Yan Depo".
    db.exec(QStringLiteral("INSERT INTO DEPO (SIRA, DEPO_KODU, DEPO_ADI) VALUES (3, '3', 'Yan Depo')"));
    // The model's gear O, fuel D and drive A, and the technical and price values the card shows.
    db.exec(QStringLiteral("UPDATE MODEL SET VITES = 'O', YAKIT_TIPI = 'D', AKTARMA = 'A', ARC_SERI = 'S9', BOY = 4500, "
                           "TAV_KOD = 'T1', ALISFIYAT_TL = 700000, FYT_KUR = 'EUR' WHERE ARC_MODEL_KODU = 'VRN1600'"));
    addVehicle(QStringLiteral("VF1DEPO"));
    // A warehouse code no warehouse row holds.
    db.exec(QStringLiteral("UPDATE ARAC SET DEPO_KODU = '99' WHERE SASE_NO = 'VF1DEPO'"));
    TFormAracSakla card(ctx);
    card.loadArac(ReadArac(db, QStringLiteral("VF1DEPO")), false);
    card.show();

    struct Grup {
        const char* ad;
        const char* baslik;
        const char* secili;
    };
    // O shows as Otomatik, D as Dizel, A as Arkadan Çekiş, each as the only checked button of its
    // group.
    for (const Grup& g : {Grup{"GrpVITES", "Vites Tipi", "Otomatik"}, Grup{"GrpYAKIT_TIPI", "Yakıt Tipi", "Dizel"},
                          Grup{"GrpAKTARMA", "Aktarma", "Arkadan Çekiş"}}) {
        auto* kutu = card.findChild<QGroupBox*>(QString::fromLatin1(g.ad));
        ASSERT_TRUE(kutu) << g.ad;
        EXPECT_EQ(kutu->title(), QString::fromUtf8(g.baslik));
        QStringList secili;
        for (QRadioButton* r : kutu->findChildren<QRadioButton*>()) {
            if (r->isChecked())
                secili << r->text();
            EXPECT_FALSE(r->isEnabled()) << "the model's, not the vehicle's";
        }
        EXPECT_EQ(secili, QStringList{QString::fromUtf8(g.secili)}) << g.ad;
    }
    struct Alan {
        const char* panel;
        const char* kolon;
        const char* metin;
    };
    // The model's data as the card formats it: 900000 as 900.000,00, VAT 20 as 20,00.
    for (const Alan& a : {Alan{"PanelModelTeknik", "ARC_SERI", "S9"}, Alan{"PanelModelTeknik", "BOY", "4500"},
                          Alan{"PanelModelTeknik", "MOTOR_HACIM", "1598"}, Alan{"PanelModelTeknik", "TAV_KOD", "T1"},
                          Alan{"PanelModelFiyat", "SATIS_FIYAT_TL", "900.000,00"},
                          Alan{"PanelModelFiyat", "ALISFIYAT_TL", "700.000,00"}, Alan{"PanelModelFiyat", "FYT_KUR", "EUR"},
                          Alan{"PanelModelFiyat", "KDV", "20,00"}}) {
        auto* panel = card.findChild<FieldPanel*>(QString::fromLatin1(a.panel));
        ASSERT_TRUE(panel) << a.panel;
        QLineEdit* e = panel->editor(QString::fromLatin1(a.kolon));
        ASSERT_TRUE(e) << a.kolon;
        EXPECT_EQ(e->text(), QString::fromUtf8(a.metin)) << a.kolon;
        EXPECT_TRUE(e->isReadOnly()) << a.kolon;
    }

    auto* depo = card.findChild<QComboBox*>(QStringLiteral("CmbDepo"));
    ASSERT_TRUE(depo);
    EXPECT_EQ(depo->currentText(), QStringLiteral("99")) << "a stored code the list lacks is shown as it is";
    type(card.Panel->editor(QStringLiteral("ARC_MODEL_TRH")), QStringLiteral("2023"));
    // The save changes only the year; the stored 99 goes back unchanged.
    card.BtnSakla->click();
    EXPECT_EQ(card.result(), QStringLiteral("VF1DEPO")) << messages.lastText().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT DEPO_KODU FROM ARAC WHERE SASE_NO = 'VF1DEPO'")).toString().trimmed(),
              QStringLiteral("99"));

    TFormAracSakla ikinci(ctx);
    ikinci.loadArac(ReadArac(db, QStringLiteral("VF1DEPO")), false);
    ikinci.show();
    // The window is made active, so the focus changes below take effect.
    QApplication::setActiveWindow(&ikinci);
    QLineEdit* sase = ikinci.Panel->editor(QStringLiteral("SASE_NO"));
    ikinci.Panel->editor(QStringLiteral("ARC_MODEL_TRH"))->setFocus();
    sase->setFocus(Qt::BacktabFocusReason); // Shift+Tab into the field
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), sase);
    EXPECT_FALSE(sase->hasSelectedText());
    // Entering the field puts the caret at its end with nothing selected.
    EXPECT_EQ(sase->cursorPosition(), sase->text().size());
    auto* depo2 = ikinci.findChild<QComboBox*>(QStringLiteral("CmbDepo"));
    // Page 1 holds the warehouse drop-down.
    ikinci.Sayfalar->setCurrentIndex(1);
    depo2->setFocus();
    // Typing the start of the name picks "Yan Depo", which is stored as its code 3.
    QTest::keyClicks(depo2, QStringLiteral("Yan"));
    EXPECT_EQ(depo2->currentText(), QStringLiteral("Yan Depo"));
    ikinci.BtnSakla->click();
    EXPECT_EQ(ikinci.result(), QStringLiteral("VF1DEPO")) << messages.lastText().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT DEPO_KODU FROM ARAC WHERE SASE_NO = 'VF1DEPO'")).toString().trimmed(),
              QStringLiteral("3"));

    QVariantMap yanlis = ReadArac(db, QStringLiteral("VF1DEPO"));
    // The copy read is passed as the previous one, so only the warehouse check can refuse.
    const QVariantMap okunan = yanlis;
    yanlis.insert(QStringLiteral("DEPO_KODU"), QStringLiteral("77"));
    EXPECT_FALSE(Guard([&] { SaveArac(db, ctx, yanlis, false, okunan); }));
    // Code 77 names no warehouse; the save stops and the row keeps 3.
    EXPECT_EQ(messages.lastText(), QStringLiteral("Depo Kodu Bulunamadı : 77"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT DEPO_KODU FROM ARAC WHERE SASE_NO = 'VF1DEPO'")).toString().trimmed(),
              QStringLiteral("3"));

}

// Both registration lists switch Caps Lock on when shown; the registration
// list shows its columns in their order (the father's name it reads stays
// hidden) and moves through its rows with its record navigator.
TEST_F(VehicleFormsTest, RegistrationListsTypeInCapitalsAndTheListNavigatesItsRows)
{
    // Three vehicles without plate or owner, for the navigator.
    for (const char* sase : {"VF1NAV1", "VF1NAV2", "VF1NAV3"})
        addVehicle(QString::fromLatin1(sase));
    // Records each Caps Lock request made while it lives.
    test::CapsLockIstekleri caps;
    TFrmBeyanList2 hafif(ctx, 1);
    hafif.show();
    // The light list asked once to switch it on.
    EXPECT_EQ(caps.istenen, QList<bool>{true}) << "Beyan Listesi";
    TFrmBeyanList list(ctx, 0);
    list.show();
    EXPECT_EQ(caps.istenen, (QList<bool>{true, true})) << "Araç Ruhsat Listesi";

    QStringList gorunen;
    // Visible headers in column order; hidden columns are skipped.
    for (int c = 0; c < list.Liste->columnCount(); ++c)
        if (!list.Grid->isColumnHidden(c))
            gorunen << list.Liste->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(gorunen, (QStringList{QStringLiteral("Şase No"), QStringLiteral("Motor No"), QStringLiteral("Plaka"),
                                    QStringLiteral("Ana Model"), QStringLiteral("Model Yılı"), QStringLiteral("Model Adı"),
                                    QStringLiteral("Cari Kod"), QStringLiteral("Cari Adı"), QStringLiteral("Semt/İlçe"),
                                    QStringLiteral("İli"), QStringLiteral("Telefon"), QStringLiteral("Telefon 2"),
                                    QStringLiteral("Cep 1"), QStringLiteral("Cep 2"), QStringLiteral("Trafiğe Çıkış Trh.")}));

    gezinir(list);
}

// "ARAÇ  KAYITLARI" shows a record navigator over its list too.
TEST_F(VehicleFormsTest, TheVehicleListNavigatesItsRows)
{
    // The same three vehicles as the registration list's navigator test.
    for (const char* sase : {"VF1NAV1", "VF1NAV2", "VF1NAV3"})
        addVehicle(QString::fromLatin1(sase));
    TFormAracBr list(ctx, 0);
    list.tablo();
    list.show();
    gezinir(list);
}

// "Si&l" of "Araç Ruhsat Listesi" asks a warning with Yes and No, "ARAÇ
// KAYITLARI" its confirmation with Yes, No and Cancel; "Hayır" keeps the
// vehicle, "Evet" deletes it.
TEST_F(VehicleFormsTest, EachVehicleListAsksItsOwnDeleteQuestion)
{
    struct Durum {
        const char* ad;
        std::function<VehicleListBase*()> yeni;
        QString soru;
        MsgIcon simge;
        MsgButtons dugmeler;
    };
    // The delete right, so the delete reaches its question.
    ctx.AktifKullanici.arac_beyan_sil = QStringLiteral("E");
    const QList<Durum> durumlar{
        {"Araç Ruhsat Listesi", [this] { return new TFrmBeyanList(ctx, 0); },
         QStringLiteral("VF1DEL1  Şase No lu Araç Ruhsat kaydını silmek istiyor musunuz?"), MsgIcon::Warning,
         MsgYes | MsgNo},
        {"ARAÇ  KAYITLARI",
         [this] {
             auto* l = new TFormAracBr(ctx, 0);
             l->tablo();
             return l;
         }, QStringLiteral("Kayıt Silinsin mi?"),
         MsgIcon::Confirmation, MsgYes | MsgNo | MsgCancel}};
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // addVehicle deletes and stores again, so each list starts with the vehicle even after the
        // other list deleted it.
        addVehicle(QStringLiteral("VF1DEL1"));
        std::unique_ptr<VehicleListBase> list(d.yeni());
        list->show();
        // No first, then Yes, on the same row.
        for (const MsgButton cevap : {MsgNo, MsgYes}) {
            list->Liste->fetchAll();
            ASSERT_EQ(list->Liste->rowCount(), 1);
            list->Grid->setCurrentIndex(list->Liste->index(0, 0));
            messages.clear();
            messages.answer(cevap);
            QTest::mouseClick(list->BtnSil, Qt::LeftButton);
            ASSERT_FALSE(messages.entries().isEmpty());
            // The first message is the question itself.
            const ScriptedMessages::Entry e = messages.entries().first();
            EXPECT_EQ(e.text, d.soru);
            EXPECT_EQ(e.icon, d.simge);
            EXPECT_EQ(int(e.buttons), int(d.dugmeler));
            // No keeps the vehicle, Yes deletes it.
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ARAC WHERE SASE_NO = 'VF1DEL1'")), cevap == MsgNo ? 1 : 0);
        }
    }
}

// Opening a list for picking closes the list of its kind already open (the
// main window's "Araç Ruhsat Listesi", a "Beyan Listesi").
TEST_F(VehicleFormsTest, PickingARegistrationClosesTheListOfItsKindAlreadyOpen)
{
    struct Durum {
        const char* ad;
        std::function<QDialog*()> acik;
        std::function<void()> sec;
    };
    const QList<Durum> durumlar{
        {"Araç Ruhsat Listesi", [this] { return new TFrmBeyanList(ctx, 0); },
         [this] { AracRuhsatSec(ctx, {}, 1, nullptr); }},
        {"Beyan Listesi", [this] { return new TFrmBeyanList2(ctx, 1); }, [this] { BeyanListesiSec(ctx, 1, nullptr); }}};
    auto geri = qScopeGuard([] { SetModalRunner({}); });
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        QPointer<QDialog> acik = d.acik();
        // Deleted on close, so the QPointer tells whether the pick closed it.
        acik->setAttribute(Qt::WA_DeleteOnClose);
        acik->show();
        bool acikIken = true;
        // The runner receives the picker instead of running it: it records whether the open list
        // was still visible, then rejects.
        SetModalRunner([&](QDialog&) {
            acikIken = acik && acik->isVisible();
            return int(QDialog::Rejected);
        });
        d.sec();
        EXPECT_FALSE(acikIken) << "the list of its kind stayed open beside the picker";
        // Delivers the deferred deletion, after which the pointer is null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(acik.isNull());
        // If the list survived, it is deleted here so the next round starts clean; for a null
        // pointer delete does nothing.
        delete acik.data();
    }
}

// The registration lists run their queries under the wait cursor
// ("Filtrele", "&Filtre Kaldır", Enter in a search field, "&Ara"); the cursor
// is the normal one again afterwards.
TEST_F(VehicleFormsTest, RegistrationListsQueryUnderTheWaitCursor)
{
    // One vehicle, so every query returns one row.
    addVehicle(QStringLiteral("VF1WAIT1"), QStringLiteral("34WAIT1"));
    TFrmBeyanList list(ctx, 0);
    list.show();
    TFrmBeyanList2 hafif(ctx, 1);
    hafif.show();
    struct Durum {
        const char* ad;
        VehicleListBase* liste;
        std::function<void()> komut;
    };
    const QList<Durum> durumlar{
        {"Filtrele", &list, [&] { QTest::mouseClick(list.findChild<QPushButton*>(QStringLiteral("BtnFiltrele")), Qt::LeftButton); }},
        {"&Filtre Kaldır", &list,
         [&] { QTest::mouseClick(list.findChild<QPushButton*>(QStringLiteral("BtnFiltreKaldir")), Qt::LeftButton); }},
        {"Enter", &list, [&] { type(list.EdPlaka, QStringLiteral("34")); enter(list.EdPlaka); }},
        {"&Ara", &hafif, [&] { QTest::mouseClick(hafif.findChild<QPushButton*>(QStringLiteral("BtnAra")), Qt::LeftButton); }}};
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        QList<bool> beklerken; // the wait cursor, at each reading of the list
        // Each reset of the list's model is one reading of the list; the connection records
        // whether the wait cursor was the override at that moment.
        const QMetaObject::Connection c = QObject::connect(d.liste->Liste, &QAbstractItemModel::modelReset, [&] {
            const QCursor* imlec = QApplication::overrideCursor();
            beklerken << (imlec && imlec->shape() == Qt::WaitCursor);
        });
        d.komut();
        // Disconnected before `beklerken`, captured by reference, goes out of scope.
        QObject::disconnect(c);
        ASSERT_FALSE(beklerken.isEmpty());
        EXPECT_FALSE(beklerken.contains(false));
        // No override cursor is left afterwards.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(d.liste->Liste->rowCount(), 1);
    }
}

namespace {

// With no account picker installed (a program the workshop's entry points did
// not start), the registration form asks for the owner's code, by the service
// and by its button alike.
class RegistrationFormPicker : public test::VehicleTest {};

TEST_F(RegistrationFormPicker, WithNoPickerTheFormAsksForTheOwnersCode)
{
    addVehicle(QStringLiteral("VF1K19"), QStringLiteral("06K1919"), QString());
    insert(QStringLiteral("CARI"), {{QStringLiteral("CARI_KOD"), QStringLiteral("120.19")},
                                    {QStringLiteral("FIRMA_ADI"), QStringLiteral("K19 SAHİBİ")}});
    ctx.AktifKullanici.beyan = QStringLiteral("Y");
    ctx.AktifKullanici.cari = QStringLiteral("Y");
    // Removes the account picker for this test.
    SetCariSecici({});
    struct Case {
        const char* ad;
        std::function<QString(TFormBeyan&)> sec;
    };
    const QList<Case> cases{
        {"CariSecimi", [this](TFormBeyan& f) { return CariSecimi(ctx, &f); }},
        {"the button", [](TFormBeyan& f) {
             f.BtnCariSec->click();
             return f.Arac->editor(QStringLiteral("CARI_KOD"))->text().trimmed();
         }},
        {"BtnCariSecClick", [](TFormBeyan& f) {
             // An exception becomes a result string, so the check below shows its text.
             try {
                 f.BtnCariSecClick();
             } catch (const std::exception& e) {
                 return QStringLiteral("threw: %1").arg(QString::fromLatin1(e.what()));
             }
             return f.Arac->editor(QStringLiteral("CARI_KOD"))->text().trimmed();
         }},
    };
    for (const Case& c : cases) {
        TFormBeyan form(ctx);
        ASSERT_TRUE(form.openVehicle(QStringLiteral("VF1K19")));
        QString acilan;
        // Every 10 ms any modal dialog other than the form is recorded and rejected, so an opened
        // picker fails the check without blocking the test.
        QTimer kapatici;
        QObject::connect(&kapatici, &QTimer::timeout, [&] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()); d && d != &form) {
                acilan = QString::fromLatin1(d->metaObject()->className());
                d->reject();
            }
        });
        kapatici.start(10);
        messages.clear();
        // The scripted answer to the text prompt.
        messages.answerText(QStringLiteral("120.19"));
        const QString kod = c.sec(form);
        EXPECT_TRUE(acilan.isEmpty()) << c.ad << ": opened " << acilan.toStdString();
        // A prompt titled "Cari Kodu" was shown.
        EXPECT_TRUE(messages.texts().contains(QStringLiteral("Cari Kodu")))
            << c.ad << ": " << messages.texts().join(QLatin1Char('|')).toStdString();
        // The typed code ends up as the result: in the form's owner field, or returned by
        // CariSecimi.
        EXPECT_EQ(kod, QStringLiteral("120.19")) << c.ad;
    }
}

} // namespace
