#include "DispozFixture.h"
#include "../../common/tests/BaslikTiklama.h"
#include "connection/DialogRunner.h"
#include "mainwindow/Targets.h"
#include "workshop/partsissue/IsDetay.h"
#include "workshop/dispositions/Dispoz.h"
#include "util/DateCode.h"
#include "testsupport/AramaSupport.h"
#include "testsupport/BekleImleciSupport.h"
#include "testsupport/HucreTiklama.h"
#include "workshop/dispositions/forms/dispoz.h"
#include "workshop/labour/forms/FrtSakla.h"
#include "workshop/labour/forms/SecFrt.h"
#include "workshop/workorders/forms/IsEmri.h"
#include "workshop/partsissue/forms/IsDetayForm.h"
#include "workshop/workorders/forms/IEBr.h"
#include "sql/SqlHelpers.h"
#include "workshop/workorders/WorkOrders.h"
#include "db/ConnectionProfile.h"
#include "mainwindow/EntryPoints.h"
#include "services/TeklifSecici.h"
#include "report/RaporCikti.h"
#include "report/ReportEngine.h"
#include "report/ReportTemplate.h"
#include "workshop/prints/IsEmriSablon.h"
#include "workshop/prints/YPTeslimYaz.h"
#include "workshop/vehicles/forms/PAracTip.h"
#include "util/FormHelpers.h"
#include "testsupport/IlerlemeSupport.h"
#include "testsupport/KapanisSupport.h"
#include "controls/DegisiklikSorusu.h"
#include "testsupport/TusSupport.h"
#include "progress/UzunIs.h"
#include "util/Utf8.h"
#include "settings/Settings.h"
#include "util/WebPages.h"
#include "workshop/vehicles/RecordIo.h"
#include "stock/cards/StokKart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QApplication>
#include <QTest>

using namespace tornaly;
using namespace tornaly::workshop;
using tornaly::test::DispozTest;

namespace {

// Every window opened modally is recorded and answered by `cevap` (closed
// when it has none), so a stray window fails a test instead of waiting.
struct ModalKayit {
    QStringList acilan;
    std::function<int(QDialog&)> cevap;
    ModalRunner onceki;
    ModalKayit()
    {
        onceki = SetModalRunner([this](QDialog& d) {
            acilan << d.objectName();
            return cevap ? cevap(d) : int(QDialog::Rejected);
        });
    }
    ~ModalKayit() { SetModalRunner(onceki); }
};

class DispozFormsTest : public DispozTest {
protected:
    void SetUp() override
    {
        DispozTest::SetUp();
        ctx.Database1 = db;
        ctx.AktifKullanici.ie_ackapat = QStringLiteral("E");
    }
    // The parts counter issues one of part `stokNo` on the work order (of
    // kind `garanti` when given).
    void parcaVer(double stokNo, const QString& garanti = {})
    {
        IsDetayBelgesi p = IsDetayYukle(db, ctx, wo);
        const int i = AlisEkle(db, ctx, p, stokNo);
        ASSERT_GE(i, 0) << messages.lastText().toStdString();
        if (!garanti.isEmpty())
            p.parcalar[i][QStringLiteral("GARANTI_TIPI")] = garanti;
        p.parcalar[i][QStringLiteral("TESLIM_MIKTAR")] = 1.0;
        ASSERT_TRUE(IsDetayKaydet(db, ctx, p).kaydedildi) << messages.lastText().toStdString();
    }
    // The parts clerk opens the work order, starts a delivery and adds P-1
    // from the stock search.
    void p1Ekle(TFormIsDetay& f)
    {
        f.isemriypac(wo);
        f.show();
        f.BtnDuzenle->click();
        f.EdStokAra->setText(QStringLiteral("P-1"));
        f.EdStokAraKeyPress();
        ASSERT_EQ(f.GridStok->rowCount(), 1);
        f.GridStok->setCurrentCell(0, 0);
        f.GridStokDblClick();
        ASSERT_EQ(f.GridParca->rowCount(), 1);
    }
    // The clerk types a quantity to issue on a new line of P-1 and saves:
    // the amounts shown while typing are those the save books.
    void teslimOnizlemesi(const QString& yazilan, const QString& tutar, double verilen)
    {
        TFormIsDetay f(ctx);
        p1Ekle(f);
        QApplication::setActiveWindow(&f);
        for (int kolon : {TFormIsDetay::K_STOK_MIKTAR, TFormIsDetay::K_TESLIM_MIKTAR}) {
            QLineEdit* e = test::HucreyeYazarkenKal(f.GridParca, 0, kolon, yazilan);
            ASSERT_TRUE(e);
            QTest::keyClick(e, Qt::Key_Return);
            QApplication::processEvents();
        }
        ASSERT_TRUE(f.Belge.duzenleme);
        const auto hucreler = [&] {
            QStringList h;
            for (int k : {TFormIsDetay::K_TUTAR, TFormIsDetay::K_ISKLU_TUT, TFormIsDetay::K_ISKLU_KDVLI_TUTAR,
                          TFormIsDetay::K_KALAN})
                h << f.GridParca->item(0, k)->text();
            return h << f.LblToplam->text();
        };
        const QStringList yazilirken = hucreler();
        EXPECT_EQ(yazilirken.at(0), tutar);
        messages.answer(MsgYes);
        f.BtnKaydet->click();
        ASSERT_FALSE(f.Belge.duzenleme) << messages.texts().join(u'|').toStdString();
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT VERILEN_MIKTAR FROM ISEAYRIN")).toDouble(), verilen);
        EXPECT_EQ(hucreler(), yazilirken) << "the save books what was shown";
    }
    // The form on the work order, shown and active as the adviser has it.
    void acikGoster(TFormDispoz& f)
    {
        f.isemriniac(wo);
        f.show();
        QApplication::setActiveWindow(&f);
    }
};

// The parts clerk finds and adds a part by keyboard only; the quantity of
// the new line is next; Ctrl+U goes back to the results.
TEST_F(DispozFormsTest, PartsIssueFindsAndAddsAPartByKeyboard)
{
    TFormIsDetay f(ctx);
    f.isemriypac(wo);
    f.show();
    f.BtnDuzenle->click();
    test::KlavyeIleEkle(&f, f.EdStokAra, f.GridStok, QStringLiteral("P-1"));
    ASSERT_EQ(f.GridParca->rowCount(), 1) << messages.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(QApplication::focusWidget(), f.GridParca);
    EXPECT_EQ(f.GridParca->currentColumn(), TFormIsDetay::K_STOK_MIKTAR);
    QTest::keyClick(f.GridParca, Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), f.GridStok);
}

// In barcode mode a scan adds the part and leaves the emptied search box
// focused: a second scan, typed key by key and ended by Enter as a scanner
// does, adds the next part instead of landing in the first line's quantity.
TEST_F(DispozFormsTest, PartsIssueBarcodeScansFollowOneAnother)
{
    db.exec(QStringLiteral("UPDATE STOK SET BARKOD = '8690000000011' WHERE STOK_NO = 1"));
    db.exec(QStringLiteral("UPDATE STOK SET BARKOD = '8690000000028' WHERE STOK_NO = 2"));
    TFormIsDetay f(ctx);
    f.isemriypac(wo);
    f.show();
    QApplication::setActiveWindow(&f);
    f.BtnDuzenle->click();
    f.EdStokAra->setFocus();
    QTest::keyClick(f.EdStokAra, Qt::Key_F5);
    ASSERT_EQ(f.LblAramaMod->text(), QStringLiteral("Barkod a Göre Arama"));
    int satir = 0;
    for (const char* barkod : {"8690000000011", "8690000000028"}) {
        SCOPED_TRACE(barkod);
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(barkod));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_EQ(f.GridParca->rowCount(), ++satir) << messages.texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(QApplication::focusWidget(), f.EdStokAra);
        EXPECT_TRUE(f.EdStokAra->text().isEmpty());
    }
    for (const QVariantMap& satir : f.Belge.parcalar)
        EXPECT_DOUBLE_EQ(satir.value(QStringLiteral("STOK_MIKTAR")).toDouble(), 1);
}

// F3 ("Değiştir") on a closed work order, or with none loaded, says so and
// puts the cursor in the work-order search; on an open one it starts editing.
TEST_F(DispozFormsTest, PartsIssueF3SaysWhenTheWorkOrderIsClosedOrMissing)
{
    const struct {
        const char* durum;
        bool kapali;
        bool yuklu;
    } cases[] = {{"open", false, true}, {"closed", true, true}, {"none loaded", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.durum);
        if (c.kapali) {
            messages.answer(MsgYes);
            ASSERT_TRUE(IsEmriKapat(db, ctx, wo, EvetHayir()));
        }
        TFormIsDetay f(ctx);
        if (c.yuklu)
            f.isemriypac(wo);
        f.show();
        QApplication::setActiveWindow(&f);
        f.GridParca->setFocus();
        messages.clear();
        QTest::keyClick(&f, Qt::Key_F3);
        if (c.kapali || !c.yuklu) {
            EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("İşemri Kapalı yada Seçilmemiş!")});
            EXPECT_EQ(QApplication::focusWidget(), f.EdAra);
            EXPECT_FALSE(f.Belge.duzenleme);
        } else {
            EXPECT_TRUE(f.Belge.duzenleme) << messages.texts().join(QStringLiteral(" | ")).toStdString();
        }
        f.hide();
    }
}

// The parts counter's pop-up menu holds "Değiştir" (F3), "Vazgeç" (F12),
// "Sakla" (F2) and "Kapat  Alt+F4", each enabled by the mode; Insert adds no
// line (lines come from the adding steps only).
TEST_F(DispozFormsTest, PartsIssuePopUpMenuHoldsTheEditCommandsAndInsertAddsNoLine)
{
    TFormIsDetay f(ctx);
    f.isemriypac(wo);
    f.show();
    QApplication::setActiveWindow(&f);
    // With no part in view the warehouses are titled with name and code.
    EXPECT_EQ(f.GridDepoMik->horizontalHeaderItem(0)->text(), QStringLiteral("Ana Depo DK:1"));
    QStringList menu;
    for (QAction* a : f.actions())
        menu << a->text() + QLatin1Char('|') + a->shortcut().toString();
    for (const char* beklenen : {"Değiştir|F3", "Vazgeç|F12", "Sakla|F2", "Kapat  Alt+F4|Alt+F4"})
        EXPECT_TRUE(menu.contains(QString::fromUtf8(beklenen))) << beklenen;
    auto* degistir = f.findChild<QAction*>(QStringLiteral("ActDegistir"));
    auto* vazgec = f.findChild<QAction*>(QStringLiteral("ActVazgec"));
    ASSERT_TRUE(degistir && vazgec);
    EXPECT_TRUE(degistir->isEnabled());
    EXPECT_FALSE(vazgec->isEnabled());
    degistir->trigger();
    ASSERT_TRUE(f.Belge.duzenleme) << messages.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_FALSE(degistir->isEnabled());
    EXPECT_TRUE(vazgec->isEnabled());
    f.EdStokAra->setText(QStringLiteral("P-1"));
    f.EdStokAraKeyPress();
    ASSERT_EQ(f.GridStok->rowCount(), 1);
    f.GridStok->setCurrentCell(0, 0);
    f.GridStok->setFocus();
    QTest::keyClick(f.GridStok, Qt::Key_Insert);
    EXPECT_EQ(f.GridParca->rowCount(), 0);
    vazgec->trigger();
    EXPECT_FALSE(f.Belge.duzenleme);
    f.hide();
}

// The warehouse cell of a line is chosen from the warehouse list by name;
// the line keeps the chosen warehouse's code.
TEST_F(DispozFormsTest, PartsIssueWarehouseIsChosenFromTheList)
{
    db.exec(QStringLiteral("INSERT INTO DEPO (SIRA, DEPO_KODU, DEPO_ADI) VALUES (3, '3', 'Yan Depo')"));
    TFormIsDetay f(ctx);
    p1Ekle(f);
    QComboBox* liste = test::HucreninListesi(f.GridParca, 0, TFormIsDetay::K_DEPO_KODU);
    ASSERT_NE(liste, nullptr);
    EXPECT_TRUE(test::ListeMetinleri(liste).contains(QStringLiteral("Yan Depo")));
    QTest::keyClick(liste, Qt::Key_Escape);
    test::HucredenSec(f.GridParca, 0, TFormIsDetay::K_DEPO_KODU, QStringLiteral("Yan Depo"));
    EXPECT_EQ(f.Belge.parcalar[0].value(QStringLiteral("DEPO_KODU")).toString(), QStringLiteral("3"));
    EXPECT_EQ(f.GridParca->item(0, TFormIsDetay::K_DEPO_KODU)->data(Qt::DisplayRole).toString(), QStringLiteral("3"));
}

// The dispositions' labour search has the shared keys over its two boxes:
// Ctrl+K and Ctrl+A reach the window from either box (Ctrl+A is no "select
// all" there), Enter, Enter and Enter add the operation, both boxes are
// emptied and the new line's time is next.
TEST_F(DispozFormsTest, ALabourOperationIsAddedByKeyboardFromEitherBox)
{
    for (const bool adIle : {false, true}) {
        SCOPED_TRACE(adIle ? "name box" : "code box");
        TFormDispoz f(ctx);
        f.show();
        QApplication::setActiveWindow(&f);
        QTest::keyClicks(f.Edit2, wo);
        QTest::keyClick(f.Edit2, Qt::Key_Return);
        QLineEdit* kutu = adIle ? f.Edit1 : f.EditFRT;
        QLineEdit* oteki = adIle ? f.EditFRT : f.Edit1;
        oteki->setFocus();
        QTest::keyClick(oteki, adIle ? Qt::Key_A : Qt::Key_K, Qt::ControlModifier);
        ASSERT_EQ(QApplication::focusWidget(), kutu);
        test::KlavyeIleEkle(&f, kutu, f.GridFrt, QStringLiteral("Z200"));
        ASSERT_EQ(f.GridIscilik->rowCount(), 1) << messages.texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(f.GridIscilik->item(0, TFormDispoz::KI_ARIZA_KODU)->text(), QStringLiteral("Z200"));
        EXPECT_EQ(QApplication::focusWidget(), f.GridIscilik);
        EXPECT_EQ(f.GridIscilik->currentColumn(), TFormDispoz::KI_SURE);
        EXPECT_TRUE(f.EditFRT->text().isEmpty() && f.Edit1->text().isEmpty());
        f.hide();
    }
}

// The clerk ticks "Eski/Muadil K&odlar": the old and equivalent codes of the
// stock row show beside the list and follow it; a double click or Enter on
// one searches that code.
TEST_F(DispozFormsTest, PartsIssueFindsAPartByItsOldOrEquivalentCode)
{
    ASSERT_TRUE(stock::MuadilKoduYaz(db, QStringLiteral("P-1"), QStringLiteral("P-OLD")));
    ASSERT_TRUE(stock::MuadilKoduYaz(db, QStringLiteral("P-2"), QStringLiteral("P-1")));
    TFormIsDetay f(ctx);
    f.isemriypac(wo);
    f.show();
    QApplication::setActiveWindow(&f);
    EXPECT_FALSE(f.GridMuadil->isVisible());
    f.EdStokAra->setText(QStringLiteral("P-"));
    f.EdStokAraKeyPress();
    ASSERT_GE(f.GridStok->rowCount(), 2);
    f.GridStok->setCurrentCell(0, 0);
    f.ChkMuadil->click();
    ASSERT_TRUE(f.GridMuadil->isVisible());
    const auto hucre = [&](int r, int c) { return f.GridMuadil->item(r, c)->text(); };
    ASSERT_EQ(f.GridMuadil->rowCount(), 2);
    EXPECT_EQ(hucre(0, 0), QStringLiteral("P-2"));
    EXPECT_EQ(hucre(0, 1), QStringLiteral("33,33"));
    EXPECT_EQ(hucre(0, 2), QStringLiteral("10"));
    EXPECT_EQ(hucre(0, 3), QStringLiteral("Parça P-2"));
    EXPECT_EQ(hucre(1, 0), QStringLiteral("P-OLD")) << "an old code without a card is listed too";
    EXPECT_EQ(hucre(1, 3), QString());

    // The panel follows the stock row: P-2 names P-1 as its old code.
    f.GridStok->setCurrentCell(1, 0);
    ASSERT_EQ(f.GridMuadil->rowCount(), 1);
    EXPECT_EQ(hucre(0, 0), QStringLiteral("P-1"));

    // Enter on the code searches it and takes the clerk to the stock list.
    f.GridMuadil->setFocus();
    f.GridMuadil->setCurrentCell(0, 0);
    QTest::keyClick(f.GridMuadil, Qt::Key_Return);
    EXPECT_EQ(f.EdStokAra->text(), QStringLiteral("P-1"));
    ASSERT_EQ(f.GridStok->rowCount(), 1);
    EXPECT_EQ(f.GridStok->item(0, 0)->text(), QStringLiteral("P-1"));
    EXPECT_EQ(QApplication::focusWidget(), f.GridStok);

    // A double click does the same.
    ASSERT_EQ(f.GridMuadil->rowCount(), 2);
    f.GridMuadil->setCurrentCell(0, 0);
    emit f.GridMuadil->cellDoubleClicked(0, 0);
    EXPECT_EQ(f.EdStokAra->text(), QStringLiteral("P-2"));
    ASSERT_EQ(f.GridStok->rowCount(), 1);
    EXPECT_EQ(f.GridStok->item(0, 0)->text(), QStringLiteral("P-2"));

    f.ChkMuadil->click();
    EXPECT_FALSE(f.GridMuadil->isVisible());
}

// "Görünümü Sakla" keeps the lines grid's columns for the next parts issue.
TEST_F(DispozFormsTest, PartsIssueKeepsItsLinesLayout)
{
    const QString anahtar = QStringLiteral("FormIsDetay.GridParca");
    struct Temizle {
        QString anahtar;
        ~Temizle() { WriteSetting(QStringLiteral("AYARLAR"), QStringLiteral("GRIDS"), anahtar, QString()); }
    } temizle{anahtar};
    int fiyat = -1;
    {
        TFormIsDetay f(ctx);
        f.show();
        fiyat = TFormIsDetay::K_STOK_FIYATI;
        f.GridParca->setColumnWidth(fiyat, 211);
        f.GridParca->setColumnHidden(TFormIsDetay::K_EXP, true);
        QAction* sakla = f.findChild<QAction*>(QStringLiteral("ActGorunumSakla"));
        ASSERT_NE(sakla, nullptr);
        EXPECT_EQ(sakla->text(), QStringLiteral("Görünümü Sakla"));
        sakla->trigger();
    }
    TFormIsDetay f(ctx);
    f.show();
    EXPECT_EQ(f.GridParca->columnWidth(fiyat), 211);
    EXPECT_TRUE(f.GridParca->isColumnHidden(TFormIsDetay::K_EXP));
}

// Labels name their fields by their Alt letter instead of showing the "&";
// the vehicle's past needs a work order first.
TEST_F(DispozFormsTest, PartsIssueLabelsAndThePastWithoutAWorkOrder)
{
    TFormIsDetay f(ctx);
    f.show();
    const auto etiket = [&](const QString& metin) -> QLabel* {
        for (QLabel* l : f.findChildren<QLabel*>())
            if (l->text() == metin)
                return l;
        return nullptr;
    };
    ASSERT_NE(etiket(QStringLiteral("Aranan I&E")), nullptr);
    EXPECT_EQ(etiket(QStringLiteral("Aranan I&E"))->buddy(), f.EdAra);
    ASSERT_NE(etiket(QStringLiteral("A&ranan Stok")), nullptr);
    EXPECT_EQ(etiket(QStringLiteral("A&ranan Stok"))->buddy(), f.EdStokAra);

    ModalKayit modal;
    messages.clear();
    f.BtnAracGecmisi->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Lütfen İşemri Seçiniz")});
    EXPECT_TRUE(modal.acilan.isEmpty());
}

TEST_F(DispozFormsTest, PartsIssueFormIssuesAPartFromTheStockSearch)
{
    TFormIsDetay f(ctx);
    f.isemriypac(wo);
    f.show();
    EXPECT_EQ(f.LblDurum->text(), QStringLiteral("AÇIK İŞEMRİ"));
    EXPECT_TRUE(f.BtnDuzenle->isEnabled());
    EXPECT_FALSE(f.BtnPaketSec->isEnabled());
    f.BtnDuzenle->click();
    EXPECT_TRUE(f.BtnKaydet->isEnabled());
    EXPECT_TRUE(f.BtnPaketSec->isEnabled()); // packages are taken while the delivery is typed
    f.EdStokAra->setText(QStringLiteral("P-1"));
    f.EdStokAraKeyPress();
    ASSERT_EQ(f.GridStok->rowCount(), 1);
    f.GridStok->setCurrentCell(0, 0);
    f.GridStokDblClick();
    ASSERT_EQ(f.GridParca->rowCount(), 1);
    // the clerk types 2 into "Miktar" and "SonÇıkan"
    f.GridParca->item(0, TFormIsDetay::K_STOK_MIKTAR)->setText(QStringLiteral("2"));
    f.GridParca->item(0, TFormIsDetay::K_TESLIM_MIKTAR)->setText(QStringLiteral("2"));
    // The first warehouse (the one the part is issued from) before the save.
    EXPECT_EQ(f.GridDepoMik->item(0, 0)->text(), QStringLiteral("5"));
    f.BtnKaydet->click();
    EXPECT_FALSE(f.BtnKaydet->isEnabled());
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT VERILEN_MIKTAR FROM ISEAYRIN")).toDouble(), 2);
    EXPECT_DOUBLE_EQ(stokmik(1, QStringLiteral("1")), 3);
    // The warehouse strip shows what is left there after the issue.
    EXPECT_EQ(f.GridDepoMik->item(0, 0)->text(), QStringLiteral("3"));
}

// The parts clerk types the quantity to issue: the line's amounts and the
// totals show it at once, the figures the save then books, not 0,00 until
// "Kaydet". A quantity beyond the 3 in stock (stock may not go negative) is
// not booked by the save, and is not shown as booked either.
TEST_F(DispozFormsTest, PartsIssueShowsALinesAmountsAsTheQuantityIsTyped)
{
    teslimOnizlemesi(QStringLiteral("2"), QStringLiteral("200,00"), 2);
}

TEST_F(DispozFormsTest, PartsIssueShowsNoAmountsForAQuantityBeyondTheStockItWillNotBook)
{
    teslimOnizlemesi(QStringLiteral("50"), QStringLiteral("0,00"), 0);
}

// The parts counter's window tells what its commands refuse or warn of, and
// asks before it changes anything, in the words and at the moments it always
// did: a part below its critical level, a cell that may not take a value, a
// save leaving parts waiting, the last delivery's question, the delete
// question and a save refused because the work order was closed meanwhile.
TEST_F(DispozFormsTest, PartsIssueWindowTellsAndAsksForItsCommands)
{
    db.exec(QStringLiteral("UPDATE STOK SET KRITIK_SEV = 100 WHERE STOK_NO = 1"));
    TFormIsDetay f(ctx);
    f.isemriypac(wo);
    f.show();
    const auto son = [&] {
        return messages.entries().isEmpty() ? QPair<MsgIcon, QString>{MsgIcon::None, QString()}
                                            : QPair<MsgIcon, QString>{messages.entries().last().icon,
                                                                      messages.entries().last().text};
    };
    const auto ekle = [&] {
        f.EdStokAra->setText(QStringLiteral("P-1"));
        f.EdStokAraKeyPress();
        ASSERT_EQ(f.GridStok->rowCount(), 1);
        f.GridStok->setCurrentCell(0, 0);
        f.GridStokDblClick();
    };
    f.BtnDuzenle->click();
    messages.clear();
    ekle();
    ASSERT_EQ(f.GridParca->rowCount(), 1);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Stok miktarı Kritik seviyenin altında.")});
    EXPECT_EQ(son().first, MsgIcon::Warning);

    // The service warehouse is refused in the cell, which shows the line's own again.
    f.GridParca->item(0, TFormIsDetay::K_DEPO_KODU)->setText(QStringLiteral("2"));
    EXPECT_EQ(son(), qMakePair(MsgIcon::Information, QStringLiteral("Servis Deposunu seçemezsiniz!")));
    EXPECT_EQ(f.GridParca->item(0, TFormIsDetay::K_DEPO_KODU)->text(), QStringLiteral("1"));

    // One of two handed over: saved, and the parts still waiting are told.
    f.GridParca->item(0, TFormIsDetay::K_STOK_MIKTAR)->setText(QStringLiteral("2"));
    f.GridParca->item(0, TFormIsDetay::K_TESLIM_MIKTAR)->setText(QStringLiteral("1"));
    messages.clear();
    f.BtnKaydet->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Bu İşemrine ait Bekleyen Parçalar var.")});
    EXPECT_EQ(son().first, MsgIcon::Warning);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT VERILEN_MIKTAR FROM ISEAYRIN")).toDouble(), 1);

    // "&Düzenle" asks before it clears the last delivery: No leaves it as it is.
    const QString sifirla = QStringLiteral("Son Teslim Edilen Miktarlar sıfırlanacaktır,\r\n Değiştirmek İstiyormusunuz?");
    messages.clear();
    messages.answer(MsgNo);
    f.BtnDuzenle->click();
    EXPECT_EQ(messages.texts(), QStringList{sifirla});
    EXPECT_FALSE(f.Belge.duzenleme);
    EXPECT_FALSE(f.BtnKaydet->isEnabled());
    messages.answer(MsgYes);
    f.BtnDuzenle->click();
    ASSERT_TRUE(f.Belge.duzenleme);
    EXPECT_EQ(f.GridParca->item(0, TFormIsDetay::K_TESLIM_MIKTAR)->text(), QStringLiteral("0,00"));

    // The delete asks; No keeps the line.
    f.GridParca->setCurrentCell(0, TFormIsDetay::K_STOK_KOD_NO);
    messages.clear();
    messages.answer(MsgNo);
    f.BtnSil->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Kayıt Silinsin mi?")});
    EXPECT_EQ(f.GridParca->rowCount(), 1);

    // Closed meanwhile at another seat: the save is refused and writes nothing.
    f.GridParca->item(0, TFormIsDetay::K_TESLIM_MIKTAR)->setText(QStringLiteral("1"));
    db.exec(QStringLiteral("UPDATE ISEMRI SET KAPANDI = 'E'"));
    messages.clear();
    f.BtnKaydet->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Hata:İşemri Kapalı yada Seçilmemiş!")});
    EXPECT_EQ(son().first, MsgIcon::Error);
    EXPECT_TRUE(f.Belge.duzenleme);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT VERILEN_MIKTAR FROM ISEAYRIN")).toDouble(), 1);
    EXPECT_DOUBLE_EQ(stokmik(1, QStringLiteral("1")), 4);
}

// "Aracın Geçmişi" at the parts counter lists the vehicle's work orders and,
// under them, the parts and the labour lines of the work order the row is on.
TEST_F(DispozFormsTest, ThePastWorkOrdersShowTheChosenWorkOrdersLines)
{
    {
        DispozBelgesi d = DispozYukle(db, wo);
        ASSERT_GE(IscilikEkleKod(db, ctx, d, QStringLiteral("M100")), 0);
        ASSERT_TRUE(DispozKaydet(db, ctx, d));
    }
    TFormIsDetay f(ctx);
    ASSERT_NO_FATAL_FAILURE(p1Ekle(f));
    f.GridParca->item(0, TFormIsDetay::K_STOK_MIKTAR)->setText(QStringLiteral("2"));
    f.BtnKaydet->click();
    ASSERT_FALSE(f.BtnKaydet->isEnabled());

    f.BtnAracGecmisi->click();
    auto* g = f.findChild<TFormIEGecmis*>();
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->isVisible());
    ASSERT_GE(g->Liste->rowCount(), 1);
    ASSERT_TRUE(g->locate(QStringLiteral("IS_EMRI_NO"), wo));
    ASSERT_EQ(g->Parcalar->rowCount(), 1);
    EXPECT_EQ(g->Parcalar->index(0, 0).data().toString(), QStringLiteral("P-1"));
    ASSERT_EQ(g->Iscilikler->rowCount(), 1);
    EXPECT_EQ(g->Iscilikler->index(0, 1).data().toString(), QStringLiteral("M100"));
    g->close();
}

// The parts counter's header shows the vehicle's state and the workshop in
// words; the imports and the warranty check the counter does not offer are
// out of sight; "Aracın Geçmişi" brings the one past-work-orders window
// forward, its choose button off.
TEST_F(DispozFormsTest, ThePartsCounterShowsTheWorkOrdersStateAndOffersItsOwnCommands)
{
    db.exec(QStringLiteral("UPDATE ISEMRI SET ATOLYE = 'K', DURUM = 'P' WHERE IS_EMRI_NO = :N"), {{QStringLiteral("N"), wo}});
    TFormIsDetay f(ctx);
    f.isemriypac(wo);
    f.show();
    for (const auto& [alan, metin] : {std::pair{"EdDURUM", "Parça Bekliyor"}, std::pair{"EdATOLYE", "Kaporta/Boya"}}) {
        const auto* e = f.findChild<QLineEdit*>(QLatin1String(alan));
        ASSERT_NE(e, nullptr) << alan;
        EXPECT_EQ(e->text(), QString::fromUtf8(metin));
    }
    f.BtnDuzenle->click();
    for (QPushButton* b : {f.BtnTekliftenAktar, f.BtnDosyadanAktar, f.BtnMobilAktar, f.BtnYPGarKontrol})
        EXPECT_FALSE(b->isVisible()) << b->objectName().toStdString();
    f.BtnVazgec->click();
    f.BtnAracGecmisi->click();
    f.BtnAracGecmisi->click();
    const QList<TFormIEGecmis*> acik = f.findChildren<TFormIEGecmis*>();
    ASSERT_EQ(acik.size(), 1);
    EXPECT_TRUE(acik.first()->isVisible());
    EXPECT_FALSE(acik.first()->BtnSec->isEnabled());
    acik.first()->close();
}

// A delivery date is typed into "Teslim Trh" as the date fields take it; one
// before the vehicle's reception, or no date, is refused and the line keeps
// its own.
TEST_F(DispozFormsTest, TheDeliveryDateIsTypedIntoItsCell)
{
    TFormIsDetay f(ctx);
    ASSERT_NO_FATAL_FAILURE(p1Ekle(f));
    auto* hucre = f.GridParca->item(0, TFormIsDetay::K_TESLIM_TRH);
    ASSERT_TRUE(hucre->flags() & Qt::ItemIsEditable);
    struct Durum {
        const char* yazilan;
        QString mesaj;
        QDate kalan;
    };
    const Durum durumlar[] = {
        {"20.01.2025", QString(), QDate(2025, 1, 20)},
        {"9.1.2025", QStringLiteral("Teslim Tarihi Araç Giriş Tarihinden Küçük Olamaz!"), QDate(2025, 1, 20)},
        {"abc", NotADateText(QStringLiteral("Teslim Trh"), QStringLiteral("abc")), QDate(2025, 1, 20)},
        {"5.2.2025", QString(), QDate(2025, 2, 5)},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.yazilan);
        messages.clear();
        f.GridParca->item(0, TFormIsDetay::K_TESLIM_TRH)->setText(QString::fromLatin1(d.yazilan));
        EXPECT_EQ(messages.texts(), d.mesaj.isEmpty() ? QStringList() : QStringList{d.mesaj});
        EXPECT_EQ(Query::toDateTime(f.Belge.parcalar.at(0).value(QStringLiteral("TESLIM_TRH"))).date(), d.kalan);
        EXPECT_EQ(f.GridParca->item(0, TFormIsDetay::K_TESLIM_TRH)->text(), d.kalan.toString(QStringLiteral("dd.MM.yyyy")));
    }
    f.BtnKaydet->click();
    EXPECT_EQ(Query::toDateTime(scalar(QStringLiteral("SELECT TESLIM_TRH FROM ISEAYRIN"))).date(), QDate(2025, 2, 5));
}

TEST_F(DispozFormsTest, DispositionsFormAddsLabourSavesAndRefusesClosingWithChanges)
{
    TFormDispoz f(ctx);
    f.isemriniac(wo);
    EXPECT_EQ(f.Label10->text(), QStringLiteral("Açık İş Emri"));
    EXPECT_TRUE(f.btnIsemriKapat->isEnabled());
    EXPECT_FALSE(f.btnIsemriAc->isEnabled());
    f.EditFRT->setText(QStringLiteral("100"));
    f.EditFRTKeyPress();
    ASSERT_EQ(f.GridFrt->rowCount(), 2); // M100 for VS1 and for ZZ
    f.GridFrt->setCurrentCell(0, 0);
    f.FRTEkle();
    ASSERT_EQ(f.GridIscilik->rowCount(), 1);
    EXPECT_TRUE(f.edit_mod);
    EXPECT_FALSE(f.btnIsemriKapat->isEnabled());
    f.close();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Değişikliği Saklayın yada İptal Ediniz!"));
    f.BtnSakla->click();
    EXPECT_FALSE(f.edit_mod);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ISCILIK")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT DISPOZ_YAP FROM ISEMRI")).toString(), QStringLiteral("E"));
    f.btnIsemriKapat->click();
    EXPECT_EQ(f.Label10->text(), QStringLiteral("Kapalı İş Emri"));
    EXPECT_TRUE(f.btnIsemriAc->isEnabled());
    EXPECT_EQ(int(f.GridIscilik->editTriggers()), 0);
}

// The configured company closes and reopens work orders with its web
// application: the close waits for the parts movements its outside log still
// holds, logs the vehicle's status and goes on to the closing page; the
// reopen logs the reason and leaves the reopening to the "isemri_ac" page.
// Its parts issue hands each save to the movements page.
TEST_F(DispozFormsTest, TheConfiguredCompanyClosesAndReopensThroughItsPages)
{
    for (const char* id : {"isemri_hareket", "isemri_kapat", "isemri_ac"})
        db.exec(QStringLiteral("INSERT INTO WEBPAGES (ID, PAGE, LOGIN) VALUES (:I, :P, 0)"),
                {{QStringLiteral("I"), QString::fromLatin1(id)},
                 {QStringLiteral("P"), QStringLiteral("https://bayi.local/") + QString::fromLatin1(id)}});
    QStringList acilan;
    SetWebPageOpener([&](const WebPageCall& c) { acilan << c.address.section(QLatin1Char('/'), -1) + QLatin1Char('?') + c.parameters; });
    struct Geri {
        ~Geri()
        {
            WriteSetting(QStringLiteral("Kalvesa"), QStringLiteral("SERVIS"), QStringLiteral("OzelFirmaId"), QString());
            SetWebPageOpener({});
        }
    } geri;
    ASSERT_NE(ctx.FirmaId, 0);
    WriteSetting(QStringLiteral("Kalvesa"), QStringLiteral("SERVIS"), QStringLiteral("OzelFirmaId"),
                 QString::number(ctx.FirmaId));
    const QString hareket = QStringLiteral("isemri_hareket?gonder=E&islemtip=T&isemrino=") + wo;

    // The parts clerk issues one part: the save goes on to the movements page.
    {
        TFormIsDetay f(ctx);
        f.isemriypac(wo);
        f.show();
        f.BtnDuzenle->click();
        f.EdStokAra->setText(QStringLiteral("P-1"));
        f.EdStokAraKeyPress();
        f.GridStok->setCurrentCell(0, 0);
        f.GridStokDblClick();
        ASSERT_EQ(f.GridParca->rowCount(), 1);
        f.GridParca->item(0, TFormIsDetay::K_STOK_MIKTAR)->setText(QStringLiteral("1"));
        f.GridParca->item(0, TFormIsDetay::K_TESLIM_MIKTAR)->setText(QStringLiteral("1"));
        f.BtnKaydet->click();
        ASSERT_FALSE(f.BtnKaydet->isEnabled()) << messages.texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(acilan, QStringList{hareket});
    }

    // The outside log still holds that movement: the close is refused.
    db.exec(QStringLiteral("CREATE TABLE LOG_ISEAYRIN_BMC (ISEMRI_NO VARCHAR(20), ISLEM_TIP VARCHAR(1), TX_STATU INTEGER)"));
    db.exec(QStringLiteral("INSERT INTO LOG_ISEAYRIN_BMC (ISEMRI_NO, ISLEM_TIP, TX_STATU) VALUES (:N, 'T', 0)"),
            {{QStringLiteral("N"), wo}});
    acilan.clear();
    messages.clear();
    {
        TFormDispoz f(ctx);
        f.isemriniac(wo);
        f.show();
        f.btnIsemriKapat->click();
        EXPECT_EQ(messages.texts().last(), QStringLiteral("İş Emri Log ta işlenmemiş kayıtlar mevcut. İş emri kapatılamaz!"));
        EXPECT_EQ(acilan, QStringList{hareket});
        EXPECT_EQ(scalar(QStringLiteral("SELECT KAPANDI FROM ISEMRI")).toString(), QStringLiteral("H"));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM LOG_ARACSTATU")), 0);
        EXPECT_TRUE(f.isVisible());

        // Once its program has taken the movement (state 3) the work order closes.
        db.exec(QStringLiteral("UPDATE LOG_ISEAYRIN_BMC SET TX_STATU = 3"));
        acilan.clear();
        f.btnIsemriKapat->click();
        EXPECT_EQ(scalar(QStringLiteral("SELECT KAPANDI FROM ISEMRI")).toString(), QStringLiteral("E"));
        EXPECT_EQ(acilan, QStringList{QStringLiteral("isemri_kapat?gonder=E&islemtip=K&isemrino=") + wo});
        EXPECT_FALSE(f.isVisible()) << "the form closes after the closing page";
    }
    const QList<QVariantMap> log = ReadRows(db, QStringLiteral("SELECT REF_TIP, REF_IENO, IE_DURUM, SASE_NO, STATU1, KM "
                                                               "FROM LOG_ARACSTATU"));
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0].value(QStringLiteral("REF_TIP")).toString(), QStringLiteral("K"));
    EXPECT_EQ(log[0].value(QStringLiteral("REF_IENO")).toString(), wo);
    EXPECT_EQ(log[0].value(QStringLiteral("IE_DURUM")).toString(), QStringLiteral("K"));
    EXPECT_EQ(log[0].value(QStringLiteral("SASE_NO")).toString(), QStringLiteral("VF1AAA11111111111"));
    EXPECT_DOUBLE_EQ(log[0].value(QStringLiteral("KM")).toDouble(), 12000);

    // The reopen asks the reason, logs it and leaves the work order closed for the page.
    acilan.clear();
    messages.clear();
    messages.answer(MsgYes);
    messages.answerText(QStringLiteral("Müşteri geri getirdi"));
    {
        TFormDispoz f(ctx);
        f.isemriniac(wo);
        f.show();
        f.btnIsemriAc->click();
        EXPECT_EQ(acilan, QStringList{QStringLiteral("isemri_ac?isemrino=") + wo});
        EXPECT_FALSE(f.isVisible());
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT KAPANDI FROM ISEMRI")).toString(), QStringLiteral("E"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT MSG_TEXT FROM LOG_MESAJ WHERE REF_TIP = 'I' AND REF_NO = :N"),
                     {{QStringLiteral("N"), wo}}).toString(),
              QStringLiteral("Müşteri geri getirdi"));

    // A reason left out reopens nothing and opens no page.
    acilan.clear();
    messages.answer(MsgYes);
    messages.answerText(std::nullopt);
    {
        TFormDispoz f(ctx);
        f.isemriniac(wo);
        f.show();
        f.btnIsemriAc->click();
        EXPECT_TRUE(acilan.isEmpty());
        EXPECT_TRUE(f.isVisible());
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM LOG_MESAJ")), 1);

    // The window left for the page stays as it was while the work order is
    // still closed; shown again once the page has reopened it, it loads the
    // open work order.
    messages.answer(MsgYes);
    messages.answerText(QStringLiteral("Motor sesi"));
    {
        TFormDispoz f(ctx);
        f.isemriniac(wo);
        f.show();
        f.btnIsemriAc->click();
        ASSERT_FALSE(f.isVisible());
        f.show();
        EXPECT_EQ(f.Label10->text(), QStringLiteral("Kapalı İş Emri"));
        f.hide();
        // the web application reopens the work order
        db.exec(QStringLiteral("UPDATE ISEMRI SET KAPANDI = 'H' WHERE IS_EMRI_NO = :N"), {{QStringLiteral("N"), wo}});
        f.show();
        EXPECT_EQ(f.Label10->text(), QStringLiteral("Açık İş Emri"));
        EXPECT_TRUE(f.btnIsemriKapat->isEnabled());
        EXPECT_FALSE(f.btnIsemriAc->isEnabled());
    }
    db.exec(QStringLiteral("DROP TABLE LOG_ISEAYRIN_BMC"));
}

// Closing and reopening a work order run under the wait cursor, the reload
// included; the cursor is the normal one again afterwards.
TEST_F(DispozFormsTest, CloseAndReopenRunUnderTheWaitCursor)
{
    struct Izleyici : QObject {
        QList<bool> beklerken; // the wait cursor, at each change of the two buttons
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::EnabledChange) {
                const QCursor* c = QApplication::overrideCursor();
                beklerken << (c && c->shape() == Qt::WaitCursor);
            }
            return QObject::eventFilter(o, e);
        }
    } izleyici;
    TFormDispoz f(ctx);
    acikGoster(f);
    f.btnIsemriKapat->installEventFilter(&izleyici);
    f.btnIsemriAc->installEventFilter(&izleyici);
    for (QPushButton* komut : {f.btnIsemriKapat, f.btnIsemriAc}) {
        SCOPED_TRACE(komut->text().toStdString());
        izleyici.beklerken.clear();
        messages.answer(MsgYes);
        ASSERT_TRUE(komut->isEnabled());
        komut->click();
        ASSERT_FALSE(izleyici.beklerken.isEmpty());
        EXPECT_FALSE(izleyici.beklerken.contains(false));
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT KAPANDI FROM ISEMRI")).toString(), QStringLiteral("H"));
}

// The close and reopen questions are asked under the normal cursor; the
// wait cursor is for the work after "Evet".
TEST_F(DispozFormsTest, CloseAndReopenAskUnderTheNormalCursor)
{
    test::BekleImleciMesajlari sorular;
    SetMessageService(&sorular);
    {
        TFormDispoz f(ctx);
        acikGoster(f);
        f.btnIsemriKapat->click();
        f.btnIsemriAc->click();
    }
    SetMessageService(&messages);
    EXPECT_EQ(sorular.texts(), (QStringList{QStringLiteral("İş Emrini Kapatmak İstedeğinizden Emin misiniz?"),
                                            QStringLiteral("İş Emrini Tekrar Açmak İstediğinizden Emin misiniz?")}));
    EXPECT_EQ(sorular.beklerkenSorulan, QStringList());
    EXPECT_EQ(scalar(QStringLiteral("SELECT KAPANDI FROM ISEMRI")).toString(), QStringLiteral("H"));
}

// The form's menu names each labour key: the three search keys move the
// cursor, and the two parts-to-labour keys work only on an open work order.
TEST_F(DispozFormsTest, TheMenuNamesEachLabourKey)
{
    TFormDispoz f(ctx);
    f.isemriniac(wo);
    struct Komut {
        const char* baslik;
        QKeySequence tus;
        QWidget* odak; // where the cursor goes, or none
        bool acikIsEmrinde;
    } const komutlar[] = {
        {"İşçilik Kodu Gir", QKeySequence(Qt::CTRL | Qt::Key_K), f.EditFRT, false},
        {"İşçilik Adı Gir", QKeySequence(Qt::CTRL | Qt::Key_A), f.Edit1, false},
        {"Parça Listesine Odaklan", QKeySequence(Qt::CTRL | Qt::Key_P), f.GridParca, false},
        {"Parçaya İşçilik Ata", QKeySequence(Qt::Key_F9), nullptr, true},
        {"Parça İşçilik Atama Sil", QKeySequence(Qt::CTRL | Qt::Key_F9), nullptr, true},
    };
    for (const Komut& k : komutlar) {
        SCOPED_TRACE(k.baslik);
        QAction* a = nullptr;
        for (QAction* x : f.actions())
            if (x->text() == QString::fromUtf8(k.baslik))
                a = x;
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->shortcut(), k.tus);
        EXPECT_TRUE(a->isEnabled());
        if (k.odak) {
            a->trigger();
            EXPECT_EQ(f.focusWidget(), k.odak);
        }
    }
    f.btnIsemriKapat->click();
    ASSERT_EQ(f.Label10->text(), QStringLiteral("Kapalı İş Emri"));
    for (const Komut& k : komutlar)
        for (QAction* x : f.actions())
            if (x->text() == QString::fromUtf8(k.baslik) && k.acikIsEmrinde) {
                EXPECT_FALSE(x->isEnabled()) << k.baslik;
            }
}

TEST_F(DispozFormsTest, LabourListInModeZeroHasNoPick)
{
    TFormFRTBr1 l(ctx, 0);
    EXPECT_FALSE(l.BtnSec->isVisibleTo(&l));
    l.EdKod->setText(QStringLiteral("M1"));
    l.EdModel->setText(QStringLiteral("VS1"));
    l.Ara(0);
    EXPECT_EQ(l.Grid->rowCount(), 1);
    EXPECT_EQ(l.LblSayi->text(), QStringLiteral("Kayıt Sayısı= 1"));
    TFormFRTBr1 s(ctx, 1);
    EXPECT_TRUE(s.BtnSec->isVisibleTo(&s));
}

// Enter in a work-order number box loads that work order and opens nothing
// else; in the labour list a second Enter searches again and opens no card.
TEST_F(DispozFormsTest, EnterDoesOneThing)
{
    ModalKayit modal;
    {
        TFormIsDetay f(ctx);
        f.show();
        f.EdAra->setFocus();
        f.EdAra->setText(wo);
        QTest::keyClick(f.EdAra, Qt::Key_Return);
        EXPECT_TRUE(f.Belge.yuklu());
        EXPECT_EQ(f.Belge.no(), wo);
        EXPECT_TRUE(modal.acilan.isEmpty()) << "parts issue: " << modal.acilan.join(',').toStdString();
        f.hide();
    }
    {
        TFormDispoz f(ctx);
        f.show();
        f.Edit2->setFocus();
        f.Edit2->setText(wo);
        QTest::keyClick(f.Edit2, Qt::Key_Return);
        EXPECT_EQ(f.Label10->text(), QStringLiteral("Açık İş Emri"));
        EXPECT_TRUE(modal.acilan.isEmpty()) << "closing: " << modal.acilan.join(',').toStdString();
        f.hide();
    }
    {
        TFormFRTBr1 l(ctx, 1);
        l.show();
        l.EdKod->setFocus();
        l.EdKod->setText(QStringLiteral("M1"));
        l.EdModel->setText(QStringLiteral("VS1"));
        QTest::keyClick(l.EdKod, Qt::Key_Return);
        QTest::keyClick(l.EdKod, Qt::Key_Return);
        EXPECT_EQ(l.Grid->rowCount(), 1);
        EXPECT_TRUE(l.isVisible()) << "no button closed the list";
        EXPECT_TRUE(modal.acilan.isEmpty()) << "labour list: " << modal.acilan.join(',').toStdString();
    }
}

// The parts issue with a part picked and the dispositions with a labour line
// added, each loaded by typing the work order's number: Esc, "Kapat" and the
// close box each refuse with the form's own words and keep the lines. The
// parts issue turns its "Kapat" off while editing.
TEST_F(DispozFormsTest, EveryWayOutOfUnsavedLinesRefusesFirst)
{
    ModalKayit modal;
    {
        TFormIsDetay f(ctx);
        f.show();
        QTest::keyClicks(f.EdAra, wo);
        QTest::keyClick(f.EdAra, Qt::Key_Return);
        QTest::mouseClick(f.BtnDuzenle, Qt::LeftButton);
        QTest::keyClicks(f.EdStokAra, QStringLiteral("P-1"));
        QTest::keyClick(f.EdStokAra, Qt::Key_Return);
        ASSERT_EQ(f.GridStok->rowCount(), 1);
        tornaly::test::SatiraCiftTikla(f.GridStok, 0);
        ASSERT_EQ(f.GridParca->rowCount(), 1);
        EXPECT_FALSE(f.BtnKapat->isEnabled());
        tornaly::test::HerYoldaSorar(&f, f.BtnKapat, messages, QStringLiteral("Değişikliği Saklayın yada İptal Edin!"), {});
        EXPECT_EQ(f.GridParca->rowCount(), 1);
        EXPECT_TRUE(f.Belge.duzenleme);
        f.hide();
    }
    {
        TFormDispoz f(ctx);
        f.show();
        QTest::keyClicks(f.Edit2, wo);
        QTest::keyClick(f.Edit2, Qt::Key_Return);
        QTest::keyClicks(f.EditFRT, QStringLiteral("100"));
        QTest::keyClick(f.EditFRT, Qt::Key_Return);
        ASSERT_EQ(f.GridFrt->rowCount(), 2);
        tornaly::test::SatiraCiftTikla(f.GridFrt, 0);
        ASSERT_EQ(f.GridIscilik->rowCount(), 1);
        tornaly::test::HerYoldaSorar(&f, f.BitBtn15, messages, QStringLiteral("Değişikliği Saklayın yada İptal Ediniz!"), {});
        EXPECT_EQ(f.GridIscilik->rowCount(), 1);
        EXPECT_TRUE(f.edit_mod);
        f.hide();
    }
    EXPECT_TRUE(modal.acilan.isEmpty()) << modal.acilan.join(',').toStdString();
}

// What only finds or shows (the work-order number box, the equivalent codes
// panel, the dispositions' print option "İsk.luKdv.li Fiyat Yazdır") leaves
// nothing unsaved: typed into on a loaded work order, or on the dispositions
// with none loaded yet, Esc closes the parts counter and the dispositions
// quietly, and the windows mark those fields as outside the record.
TEST_F(DispozFormsTest, SearchBoxesAndViewSwitchesLeaveNothingUnsaved)
{
    const auto yaz = [](QWidget* w) {
        w->setFocus();
        if (qobject_cast<QLineEdit*>(w))
            QTest::keyClicks(w, QStringLiteral("P-1"));
        else
            QTest::keyClick(w, Qt::Key_Space);
    };
    for (const char* alan : {"EdAra", "ChkMuadil"}) {
        SCOPED_TRACE(alan);
        TFormIsDetay f(ctx);
        f.isemriypac(wo);
        f.show();
        yaz(f.findChild<QWidget*>(QString::fromLatin1(alan)));
        messages.clear();
        QTest::keyClick(&f, Qt::Key_Escape);
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_FALSE(f.isVisible());
    }
    for (const bool yuklu : {true, false})
        for (const char* alan : {"Edit2", "cbKdvfyt"}) {
            SCOPED_TRACE(std::string(alan) + (yuklu ? " on a loaded work order" : " with no work order"));
            TFormDispoz f(ctx);
            if (yuklu)
                f.isemriniac(wo);
            f.show();
            QWidget* w = f.findChild<QWidget*>(QString::fromLatin1(alan));
            EXPECT_TRUE(KayittanBagimsizMi(w));
            yaz(w);
            messages.clear();
            QTest::keyClick(&f, Qt::Key_Escape);
            EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QStringLiteral(" | ")).toStdString();
            EXPECT_FALSE(f.isVisible());
        }
}

// "İşçilik Seç" on the parts counter adds the parts the picked labour uses,
// as a part is added (a second pick raises the line); the labour line itself
// is the dispositions': nothing is written to the work order.
TEST_F(DispozFormsTest, LabourPickedAtThePartsCounterBringsItsPartsOnly)
{
    // The labour is picked among the parts-per-labour rows of the vehicle's labour model.
    for (const char* malzeme : {"P-1", "NO-CARD"})
        insert(QStringLiteral("TARIZPAR"), {{QStringLiteral("IZP_KODU"), QStringLiteral("M100")},
                                            {QStringLiteral("IZP_ARAC_TIPI"), QStringLiteral("VS1")},
                                            {QStringLiteral("IZP_MALZEME"), QString::fromLatin1(malzeme)}});
    ModalKayit modal;
    modal.cevap = [](QDialog& d) {
        auto* l = qobject_cast<TFormSecFrt*>(&d);
        if (!l)
            return int(QDialog::Rejected);
        EXPECT_EQ(l->EdModel->text(), QStringLiteral("VS1"));
        l->EdAriza->setText(QStringLiteral("M100"));
        l->listele();
        l->Grid->setCurrentCell(0, 0);
        l->BtnSecClick();
        return l->result();
    };
    TFormIsDetay f(ctx);
    f.isemriypac(wo);
    f.BtnDuzenle->click();
    for (const double miktar : {1.0, 2.0}) {
        SCOPED_TRACE(miktar);
        messages.clear();
        modal.acilan.clear();
        f.BtnIscilikSec->click();
        EXPECT_EQ(modal.acilan, QStringList{QStringLiteral("FormSecFrt")});
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QStringLiteral(" | ")).toStdString();
        ASSERT_EQ(f.Belge.parcalar.size(), 1);
        EXPECT_EQ(f.Belge.parcalar.at(0).value(QStringLiteral("STOK_KOD_NO")).toString(), QStringLiteral("P-1"));
        EXPECT_DOUBLE_EQ(f.Belge.parcalar.at(0).value(QStringLiteral("STOK_MIKTAR")).toDouble(), miktar);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ISCILIK")), 0);
    }
}

// "&İşçilik Seç" brings only the parts the stock list's central-source
// filter shows.
TEST_F(DispozFormsTest, LabourPickedAtThePartsCounterFollowsTheCentralSourceFilter)
{
    insert(QStringLiteral("TARIZPAR"), {{QStringLiteral("IZP_KODU"), QStringLiteral("M100")},
                                        {QStringLiteral("IZP_ARAC_TIPI"), QStringLiteral("VS1")},
                                        {QStringLiteral("IZP_MALZEME"), QStringLiteral("P-1")}});
    db.exec(QStringLiteral("UPDATE STOK SET MERKEZ = 0 WHERE STOK_KOD_NO = 'P-1'"));
    ModalKayit modal;
    modal.cevap = [](QDialog& d) {
        auto* l = qobject_cast<TFormSecFrt*>(&d);
        if (!l)
            return int(QDialog::Rejected);
        l->EdAriza->setText(QStringLiteral("M100"));
        l->listele();
        l->Grid->setCurrentCell(0, 0);
        l->BtnSecClick();
        return l->result();
    };
    const struct {
        const char* eylem;
        int adet;
    } cases[] = {{"ActMerkez", 0}, {"ActMerkezOlmayan", 1}, {"ActTumStoklar", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.eylem);
        TFormIsDetay f(ctx);
        f.isemriypac(wo);
        f.BtnDuzenle->click();
        f.findChild<QAction*>(QString::fromLatin1(c.eylem))->trigger();
        f.BtnIscilikSec->click();
        EXPECT_EQ(f.Belge.parcalar.size(), c.adet);
        f.BtnVazgec->click();
    }
}

} // namespace

TEST_F(DispozFormsTest, TheNotesPanelJoinsTheSaveAndTheHistoryNeedsAWorkOrder)
{
    TFormDispoz f(ctx);
    messages.clear();
    f.BitBtn19->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Lütfen İşemri Seçiniz")});
    f.isemriniac(wo);
    // An open work order's panel takes typing outside editing too; shown
    // only, it asks nothing on "Kapat".
    f.btnMusteriSikayet->click();
    ASSERT_TRUE(f.PnlNotlar->isVisibleTo(&f));
    auto* not_ = f.findChild<QLineEdit*>(QStringLiteral("EdKapanisNotu"));
    ASSERT_TRUE(not_);
    EXPECT_FALSE(not_->isReadOnly());
    messages.clear();
    f.findChild<QPushButton*>(QStringLiteral("BtnNotKapat"))->click();
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_FALSE(f.PnlNotlar->isVisibleTo(&f));

    struct Case {
        const char* name;
        MsgButton answer;
        QString stored;
    };
    const QList<Case> cases{
        {"closing the panel and answering No drops the note", MsgNo, QString()},
        {"answering Yes keeps it for the save", MsgYes, QStringLiteral("Balata değişti")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.isemriniac(wo);
        f.editmodayarla(true);
        f.btnMusteriSikayet->click();
        EXPECT_FALSE(not_->isReadOnly());
        not_->setText(QStringLiteral("Balata değişti"));
        messages.clear();
        messages.answer(c.answer);
        f.findChild<QPushButton*>(QStringLiteral("BtnNotKapat"))->click();
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Kapanış Notunu saklamak istiyor musunuz?")});
        f.BtnSakla->click();
        EXPECT_FALSE(f.edit_mod);
        EXPECT_EQ(scalar(QStringLiteral("SELECT KAPANIS_NOTU FROM ISEMRI")).toString(), c.stored);
    }
}

// "Km Saati Değişti" is the loaded work order's: on an empty form it takes
// no click, and the form stays out of edit mode and closes.
TEST_F(DispozFormsTest, TheKmResetMarkWaitsForAWorkOrder)
{
    TFormDispoz f(ctx);
    f.show();
    EXPECT_FALSE(f.cbKmReset->isEnabled());
    QTest::mouseClick(f.cbKmReset, Qt::LeftButton);
    EXPECT_FALSE(f.edit_mod);
    f.isemriniac(wo);
    EXPECT_TRUE(f.cbKmReset->isEnabled());
    f.hide();
}

// A closing note typed in the notes panel is written by the panel's "Sakla"
// (and by "Kapat" answered Yes): a later "Vazgeç" keeps it. Answered No, it
// is dropped; either way the notes alone leave no edit mode behind.
TEST_F(DispozFormsTest, TheNotesPanelWritesItsNotesAtOnce)
{
    struct Case {
        const char* ad;
        const char* dugme;
        MsgButton cevap;
        QString saklanan;
    };
    const Case cases[] = {
        {"the panel's Sakla", "BtnNotSakla", MsgYes, QStringLiteral("Balata değişti")},
        {"Kapat answered Yes", "BtnNotKapat", MsgYes, QStringLiteral("Balata değişti")},
        {"Kapat answered No", "BtnNotKapat", MsgNo, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ad);
        db.exec(QStringLiteral("UPDATE ISEMRI SET KAPANIS_NOTU = NULL"));
        TFormDispoz f(ctx);
        acikGoster(f);
        f.btnMusteriSikayet->click();
        auto* not_ = f.findChild<QLineEdit*>(QStringLiteral("EdKapanisNotu"));
        ASSERT_TRUE(not_);
        not_->setFocus();
        test::HarfHarfYaz(not_, QStringLiteral("Balata değişti"));
        ASSERT_TRUE(f.edit_mod);
        messages.clear();
        const bool kapat = QLatin1String(c.dugme) == QLatin1String("BtnNotKapat");
        if (kapat)
            messages.answer(c.cevap);
        f.findChild<QPushButton*>(QString::fromLatin1(c.dugme))->click();
        EXPECT_EQ(messages.texts(), kapat ? QStringList{QStringLiteral("Kapanış Notunu saklamak istiyor musunuz?")}
                                          : QStringList{});
        EXPECT_FALSE(f.PnlNotlar->isVisibleTo(&f));
        EXPECT_EQ(scalar(QStringLiteral("SELECT KAPANIS_NOTU FROM ISEMRI")).toString(), c.saklanan);
        EXPECT_FALSE(f.edit_mod);
        // "Vazgeç" with lines being edited reads the work order again: the note stays.
        f.EditFRT->setText(QStringLiteral("Z200"));
        f.EditFRTKeyPress();
        f.GridFrt->setCurrentCell(0, 0);
        f.FRTEkle();
        ASSERT_TRUE(f.edit_mod);
        f.BitBtn1->click();
        EXPECT_EQ(scalar(QStringLiteral("SELECT KAPANIS_NOTU FROM ISEMRI")).toString(), c.saklanan);
        f.hide();
    }
}

// A closing note typed in the notes panel of an open work order, freshly
// loaded or with its lines being edited, enters edit mode and is stored by
// the form's "Sakla - F2" while the panel shows it; a closed work order's
// panel only shows.
TEST_F(DispozFormsTest, AClosingNoteTypedInTheNotesPanelIsStoredByTheFormsSave)
{
    struct Case {
        const char* ad;
        bool satirlarDuzenleniyor;
        const char* not_;
    };
    const Case cases[] = {{"a freshly loaded work order", false, "Balatalar yenilendi"},
                          {"lines being edited", true, "Diskler yenilendi"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ad);
        TFormDispoz f(ctx);
        acikGoster(f);
        if (c.satirlarDuzenleniyor) {
            f.EditFRT->setText(QStringLiteral("Z200"));
            f.EditFRTKeyPress();
            ASSERT_EQ(f.GridFrt->rowCount(), 1);
            f.GridFrt->setCurrentCell(0, 0);
            f.FRTEkle();
            ASSERT_TRUE(f.edit_mod);
        }
        f.btnMusteriSikayet->click();
        auto* not_ = f.findChild<QLineEdit*>(QStringLiteral("EdKapanisNotu"));
        ASSERT_TRUE(not_);
        not_->setFocus();
        not_->selectAll();
        QTest::keyClicks(not_, QString::fromLatin1(c.not_));
        EXPECT_TRUE(f.edit_mod);
        EXPECT_TRUE(f.BtnSakla->isEnabled());
        messages.clear();
        QTest::keyClick(&f, Qt::Key_F2);
        ASSERT_FALSE(f.edit_mod) << messages.texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(scalar(QStringLiteral("SELECT KAPANIS_NOTU FROM ISEMRI")).toString(), QString::fromLatin1(c.not_));
        EXPECT_TRUE(f.PnlNotlar->isVisibleTo(&f));
        EXPECT_EQ(not_->text(), QString::fromLatin1(c.not_));
        f.hide();
    }
    messages.answer(MsgYes);
    ASSERT_TRUE(IsEmriKapat(db, ctx, wo, EvetHayir()));
    TFormDispoz f(ctx);
    f.isemriniac(wo);
    f.btnMusteriSikayet->click();
    EXPECT_TRUE(f.findChild<QLineEdit*>(QStringLiteral("EdKapanisNotu"))->isReadOnly());
    EXPECT_FALSE(f.findChild<QComboBox*>(QStringLiteral("CbNotDurum"))->isEnabled());
}

TEST_F(DispozFormsTest, PartsIssueCommandsOfWindowsNotInTheProgramStayOff)
{
    Targets().clear();
    TFormIsDetay f(ctx);
    f.isemriypac(wo);
    for (QPushButton* b : {f.BtnSipeAktar, f.BtnEksperdenAktar, f.BtnSms})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // The batch column and its picker are the configured company's only.
    EXPECT_TRUE(f.GridParca->isColumnHidden(TFormIsDetay::K_SERINO));
    EXPECT_FALSE(f.BtnSeriNo->isVisibleTo(&f));
    EXPECT_TRUE(f.BtnYeniStokKarti->isEnabled());

    // Once the SMS form is in the program, "Sms &Gönder" opens it on the work
    // order's customer, handed as the customer's code.
    QStringList acilan;
    RegisterRoutine(QString::fromLatin1(entry::SmsFormAc), [&](const OpenRequest& r) { acilan << r.key; });
    ASSERT_TRUE(f.BtnSms->isEnabled());
    f.BtnSms->click();
    EXPECT_EQ(acilan, QStringList{QStringLiteral("M001")});
    Targets().clear();
}

// The labour commands of the dispositions open their pickers on the current
// lines, and the parts counter's side commands open theirs on its work order.
TEST_F(DispozFormsTest, SideCommandsOpenTheirWindowsOnTheWorkOrder)
{
    insert(QStringLiteral("TARIZPAR"), {{QStringLiteral("IZP_KODU"), QStringLiteral("M100")},
                                        {QStringLiteral("IZP_ARAC_TIPI"), QStringLiteral("VS1")},
                                        {QStringLiteral("IZP_MALZEME"), QStringLiteral("P-1")}});
    db.exec(QStringLiteral("UPDATE ISEMRI SET MUSTALIM_1 = 'Fren sesi', MUSTALIM_10 = 'Yağ kaçağı'"));
    insert(QStringLiteral("ISCIUSTA"), {{QStringLiteral("ISCI_KOD"), QStringLiteral("U01")},
                                        {QStringLiteral("ISCI_ADI"), QStringLiteral("Usta Bir")}});
    ctx.AktifKullanici.personel = QStringLiteral("Y");
    ModalKayit modal;
    QString model, ariza;
    modal.cevap = [&](QDialog& d) {
        if (auto* s = qobject_cast<TFormSecFrt*>(&d)) {
            model = s->EdModel->text();
            ariza = s->EdAriza->text();
            EXPECT_EQ(s->Grid->rowCount(), 1);
        }
        if (auto* k = qobject_cast<TFormFRTSakla*>(&d))
            ariza = k->Alanlar.value(QStringLiteral("FRT_KODU"))->text();
        return int(QDialog::Rejected);
    };
    {
        TFormDispoz f(ctx);
        f.isemriniac(wo);
        f.EditFRT->setText(QStringLiteral("M100"));
        f.EditFRTKeyPress();
        f.GridFrt->setCurrentCell(0, 0);
        f.FRTEkle();
        EXPECT_EQ(f.PnlIscilikDetay->title(), QStringLiteral("Seçili İşçilik Detayı"));
        f.GridIscilik->setCurrentCell(0, 0);
        f.IscilikParcaSec1->trigger();
        EXPECT_EQ(modal.acilan, QStringList{QStringLiteral("FormSecFrt")});
        EXPECT_EQ(model, QStringLiteral("VS1"));
        EXPECT_EQ(ariza, QStringLiteral("M100"));
        modal.acilan.clear();
        f.EditFRT->setText(QStringLiteral("M100"));
        f.EditFRTKeyPress();
        f.GridFrt->setCurrentCell(0, 0);
        f.BtnIscilikKarti->click();
        EXPECT_EQ(modal.acilan, QStringList{QStringLiteral("FormFRTSakla")});
        EXPECT_EQ(ariza, QStringLiteral("M100"));
        modal.acilan.clear();
        // F8 has no menu item; its key (a shortcut of the window) opens the editor.
        for (QShortcut* k : f.findChildren<QShortcut*>())
            if (k->key() == QKeySequence(Qt::Key_F8))
                emit k->activated();
        EXPECT_EQ(modal.acilan, QStringList{QStringLiteral("FormFRTSTK")});
        f.BtnSakla->click();
        // Outside editing "Barkodla Ara" clears and focuses the work-order search.
        f.Edit2->setText(QStringLiteral("X"));
        f.BarkodlaAra1->trigger();
        EXPECT_TRUE(f.Edit2->text().isEmpty());
    }
    modal.acilan.clear();
    TFormIsDetay p(ctx);
    p.isemriypac(wo);
    p.BtnSikayetGoster->click();
    ASSERT_TRUE(p.PanelSikayet->isVisibleTo(&p));
    EXPECT_EQ(p.PanelSikayet->findChild<QLineEdit*>(QStringLiteral("EdMustAlim1"))->text(), QStringLiteral("Fren sesi"));
    EXPECT_EQ(p.PanelSikayet->findChild<QLineEdit*>(QStringLiteral("EdMustAlim10"))->text(), QStringLiteral("Yağ kaçağı"));
    // The receiver is picked only while the lines are edited, and saved with them.
    EXPECT_FALSE(p.BtnTeslimAlanSec->isEnabled());
    p.BtnDuzenle->click();
    modal.cevap = [](QDialog& d) {
        auto* t = d.findChild<QTableView*>();
        if (!t || !t->model())
            return int(QDialog::Rejected);
        // The master's row (the reception's own person stands in the list too).
        const QModelIndexList bulunan =
            t->model()->match(t->model()->index(0, 0), Qt::DisplayRole, QStringLiteral("U01"), 1, Qt::MatchExactly);
        if (bulunan.isEmpty())
            return int(QDialog::Rejected);
        t->setCurrentIndex(bulunan.first());
        for (QPushButton* b : d.findChildren<QPushButton*>())
            if (b->text().remove(QLatin1Char('&')) == QStringLiteral("Seç")) {
                b->click();
                break;
            }
        return d.result();
    };
    // The pop-up menu's "Teslim Alan Seç" is the receiver's picker.
    auto* menuden = p.findChild<QAction*>(QStringLiteral("ActTeslimAlanSec"));
    ASSERT_TRUE(menuden);
    EXPECT_EQ(menuden->text(), QStringLiteral("Teslim Alan Seç"));
    EXPECT_TRUE(p.actions().contains(menuden));
    EXPECT_TRUE(menuden->isEnabled());
    menuden->trigger();
    EXPECT_EQ(p.LblTeslimAlan->text(), QStringLiteral("Usta Bir"));
    p.BtnKaydet->click();
    EXPECT_EQ(scalar(QStringLiteral("SELECT YP_TESLIM_ALAN FROM ISEMRI")).toString(), QStringLiteral("U01"));
    // "İş Emri &Açma" shows the shared card on this work order.
    p.ActIsEmriAcma->trigger();
    auto* kart = p.findChild<TFormIsEmri*>(QStringLiteral("FormIsEmri"));
    ASSERT_NE(kart, nullptr);
    EXPECT_EQ(kart->EdIsEmriNo->text(), wo);
    kart->Kart.iptal();
    kart->close();
}

namespace {
using tornaly::text::S;
QAction* eylem(QWidget& w, const QString& baslik)
{
    for (QAction* a : w.actions())
        if (a->text() == baslik)
            return a;
    return nullptr;
}
} // namespace

// The adviser types into the vehicle's service note on the dispositions and
// leaves: choosing another work order, "Kapat", Esc and the close box alike
// ask whether to keep the change; loading a work order by its number keeps it
// without asking. While the lines are edited the window stays with the note.
TEST_F(DispozFormsTest, AChangedServiceNoteIsKeptOrDroppedByTheAnswer)
{
    const QString sase = S("VF1AAA11111111111");
    const QString yazilan = S("Eski not, fren sesi var");
    using tornaly::test::KapanisYolu;
    const auto birak = [](KapanisYolu yol) {
        return [yol](TFormDispoz& f) { tornaly::test::Birak(&f, yol, f.BitBtn15); };
    };
    struct Durum {
        const char* ad;
        std::function<void(TFormDispoz&)> ayril;
        std::optional<MsgButton> cevap; // none: no question expected
        bool kapanir;
        const char* kalan;
    };
    const Durum durumlar[] = {
        {"Seç-F4, Evet", [](TFormDispoz& f) { f.BitBtn6->click(); }, MsgYes, false, "Eski not, fren sesi var"},
        {"Seç-F4, Hayır", [](TFormDispoz& f) { f.BitBtn6->click(); }, MsgNo, false, "Eski not"},
        {"Kapat, Evet", birak(KapanisYolu::Kapat), MsgYes, true, "Eski not, fren sesi var"},
        {"Kapat, Hayır", birak(KapanisYolu::Kapat), MsgNo, true, "Eski not"},
        {"Esc, Evet", birak(KapanisYolu::Esc), MsgYes, true, "Eski not, fren sesi var"},
        {"Esc, Hayır", birak(KapanisYolu::Esc), MsgNo, true, "Eski not"},
        {"close box, Evet", birak(KapanisYolu::KapatmaKutusu), MsgYes, true, "Eski not, fren sesi var"},
        {"close box, Hayır", birak(KapanisYolu::KapatmaKutusu), MsgNo, true, "Eski not"},
        {"number typed", [this](TFormDispoz& f) { f.Edit2->setText(wo); f.Edit2KeyPress(); }, std::nullopt, false,
         "Eski not, fren sesi var"},
    };
    const QString soru = S("Uyarı Notunda Yapılan Değişiklikler Saklansın mı?");
    const auto yaz = [](TFormDispoz& f) {
        f.MemoSerOzel->setFocus();
        QTest::keyClick(f.MemoSerOzel, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(f.MemoSerOzel, S(", fren sesi var"));
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        SerNotYaz(db, sase, S("Eski not"));
        ModalKayit modal; // the work-order picker is closed without a choice
        TFormDispoz f(ctx);
        f.isemriniac(wo);
        f.show();
        EXPECT_EQ(f.MemoSerOzel->toPlainText(), S("Eski not"));
        yaz(f);
        ASSERT_EQ(f.MemoSerOzel->toPlainText(), yazilan);
        messages.clear();
        if (d.cevap)
            messages.answer(*d.cevap);
        d.ayril(f);
        EXPECT_EQ(messages.texts(), d.cevap ? QStringList{soru} : QStringList{});
        EXPECT_EQ(f.isVisible(), !d.kapanir);
        EXPECT_EQ(SerNotOku(db, sase), S(d.kalan));
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM SERNOT")), 1);
    }
    // Lines being edited refuse first: the typed note stays in the window, unsaved.
    {
        SerNotYaz(db, sase, S("Eski not"));
        TFormDispoz f(ctx);
        f.isemriniac(wo);
        f.show();
        yaz(f);
        QTest::mouseClick(f.cbKmReset, Qt::LeftButton);
        ASSERT_TRUE(f.edit_mod);
        tornaly::test::HerYoldaSorar(&f, f.BitBtn15, messages, S("Değişikliği Saklayın yada İptal Ediniz!"), {});
        EXPECT_EQ(f.MemoSerOzel->toPlainText(), yazilan);
        EXPECT_EQ(SerNotOku(db, sase), S("Eski not"));
        f.hide();
    }
    // Nothing changed: nothing asked, on any way out.
    for (const tornaly::test::KapanisDenemesi& y : tornaly::test::kKapanisYollari) {
        SCOPED_TRACE(y.ad);
        TFormDispoz f(ctx);
        f.isemriniac(wo);
        f.show();
        messages.clear();
        tornaly::test::Birak(&f, y.yol, f.BitBtn15);
        EXPECT_TRUE(messages.texts().isEmpty());
        EXPECT_FALSE(f.isVisible());
    }
}

// "Grn.Talep Hazırla/Gör" opens the warranty claim of the work order through
// the registered claim form; a chassis number that is not 17 characters long
// is refused, and the button is off while lines are being edited.
TEST_F(DispozFormsTest, WarrantyClaimButtonNeedsAFullChassisNumber)
{
    Targets().clear();
    TFormDispoz f(ctx);
    f.isemriniac(wo);
    EXPECT_EQ(f.LblGrnTalep->text(), S("Grn.Talep:"));
    EXPECT_FALSE(f.BtnGrnTalep->isEnabled());
    QStringList acilan;
    RegisterRoutine(QString::fromLatin1(entry::ClaimIsemriAc),
                    [&](const OpenRequest& r) { acilan << r.key + S(" ") + QString::number(r.mode); });
    f.isemriniac(wo);
    ASSERT_TRUE(f.BtnGrnTalep->isEnabled());
    f.BtnGrnTalep->click();
    EXPECT_EQ(acilan, QStringList{wo + S(" ") + QString::number(f.Belge.fyili())});
    f.editmodayarla(true);
    EXPECT_FALSE(f.BtnGrnTalep->isEnabled());
    f.editmodayarla(false);

    db.exec(S("UPDATE ISEMRI SET SASI_NO = 'VF1AAA1111111111' WHERE IS_EMRI_NO = :N"), {{S("N"), wo}});
    f.isemriniac(wo);
    f.BtnGrnTalep->click();
    EXPECT_EQ(messages.lastText(), S("Sase No 17 hane olmalı!"));
    EXPECT_EQ(acilan.size(), 1);
    Targets().clear();
}

// "Teklif Aktar" needs the quote chooser; a quote this database cannot read
// brings nothing and says so.
TEST_F(DispozFormsTest, QuoteImportNeedsTheQuoteChooser)
{
    SetTeklifSecici({});
    TFormDispoz f(ctx);
    f.isemriniac(wo);
    EXPECT_FALSE(f.BtnTeklifAktar->isEnabled());
    SetTeklifSecici([](SessionContext&, const QString& filtre, QWidget*) { return filtre == S("aaaa") ? 7.0 : -1.0; });
    f.isemriniac(wo);
    ASSERT_TRUE(f.BtnTeklifAktar->isEnabled());
    f.BtnTeklifAktar->click();
    EXPECT_EQ(messages.lastText(), S("Teklifte aktarılacak işçilik yok!"));
    EXPECT_FALSE(f.edit_mod);
    SetTeklifSecici({});
}

// "Parça Değişim Formu" prints the work order's parts: the built-in layout
// until a template is stored under "Parça Değişim Formu Tasarımı", then that one.
TEST_F(DispozFormsTest, PartsReplacementFormPrintsItsStoredTemplateOrTheBuiltInOne)
{
    RegisterIsEmriSablonlari();
    insert(S("ISEAYRIN"), {{S("ISEMRI_NO"), wo}, {S("FYILI"), 2025}, {S("SIRANO"), 1}, {S("STOK_NO"), 1},
                           {S("STOK_KOD_NO"), S("P-1")}, {S("STOK_MIKTAR"), 1}, {S("VERILEN_MIKTAR"), 0},
                           {S("STOK_FIYATI"), 100}, {S("GARANTI_TIPI"), S("M")}});
    TFormDispoz f(ctx);
    f.isemriniac(wo);
    ASSERT_TRUE(f.BtnParcaDegisim->isEnabled());
    QStringList printed;
    report::SetPreviewHook([&](const report::Document& doc) { printed = doc.texts(1); });
    f.BtnParcaDegisim->click();
    EXPECT_TRUE(printed.contains(S("PARÇA DEĞİŞİM FORMU"))) << printed.join(S("|")).toStdString();
    EXPECT_TRUE(printed.join(S("|")).contains(S("P-1")));

    const report::TemplateHolder* h = report::FindTemplateHolder(SablonParcaDegisim);
    ASSERT_TRUE(h);
    report::Report kendi = h->builtIn();
    kendi.title = S("DEĞİŞEN PARÇALAR");
    kendi.titleBand.height = 8;
    kendi.titleBand.add(report::Label(0, 0, 100, 6, S("DEĞİŞEN PARÇALAR")));
    int surum = 0;
    report::SaveStoredTemplate(db, *h, report::SaveReportTemplate(kendi, S("IsEmri")), surum, true);
    f.BtnParcaDegisim->click();
    EXPECT_TRUE(printed.contains(S("DEĞİŞEN PARÇALAR"))) << printed.join(S("|")).toStdString();
    report::SetPreviewHook({});
}

// The stock list of the parts counter: every column of the card's search,
// the menu's search modes and central-source filters with their keys, and
// the warehouse quantities of the part under the cursor.
TEST_F(DispozFormsTest, PartsCounterStockListMenusAndWarehouseQuantities)
{
    db.exec(S("UPDATE STOK SET STOK_ADI_ING = 'Oil filter', BARKOD = '8690001', MERKEZ = 1 WHERE STOK_NO = 1"));
    // A work order with a line opens in view mode.
    insert(S("ISEAYRIN"), {{S("ISEMRI_NO"), wo}, {S("FYILI"), 2025}, {S("SIRANO"), 1}, {S("STOK_NO"), 1},
                           {S("STOK_KOD_NO"), S("P-1")}, {S("STOK_MIKTAR"), 1}, {S("VERILEN_MIKTAR"), 0},
                           {S("STOK_FIYATI"), 100}, {S("GARANTI_TIPI"), S("M")}});
    TFormIsDetay f(ctx);
    f.isemriypac(wo);
    QStringList basliklar;
    for (int c = 0; c < f.GridStok->columnCount(); ++c)
        basliklar << f.GridStok->horizontalHeaderItem(c)->text();
    EXPECT_EQ(basliklar, (QStringList{S("Parça Kodu"), S("Parça Adı (TR)"), S("Parça Adı (ING)"), S("Birimi"),
                                      S("Sat.Fyt.TL"), S("Sat.Fyt.Dvz"), S("Döviz"), S("KDV"), S("Eski Kod"),
                                      S("Yeni Kod"), S("Barkod"), S("Model No"), S("Kritik Seviye"), S("Tip")}));
    const struct {
        const char* baslik;
        QKeySequence tus;
    } menu[] = {
        {"Koda Göre Ara", QKeySequence(Qt::CTRL | Qt::Key_K)},
        {"Ada Göre Ara", QKeySequence(Qt::CTRL | Qt::Key_A)},
        {"Barkoda Göre Arama", QKeySequence(Qt::Key_F5)},
        {"Merkez Kaynaklı Stoklar", QKeySequence(Qt::CTRL | Qt::Key_M)},
        {"Merkez Kaynaklı Olmayan Stoklar", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"Tüm Stokları Göster", QKeySequence(Qt::CTRL | Qt::Key_T)},
        {"Kapat  Alt+F4", QKeySequence(Qt::ALT | Qt::Key_F4)},
        {"Parça - Araç Model Listesi", QKeySequence(Qt::Key_F11)},
    };
    for (const auto& m : menu) {
        QAction* a = eylem(f, S(m.baslik));
        ASSERT_NE(a, nullptr) << m.baslik;
        EXPECT_EQ(a->shortcut(), m.tus) << m.baslik;
    }

    // The search for every part (an empty box) lists all three; the filters
    // narrow it by MERKEZ without asking again.
    f.EdStokAra->clear();
    const struct {
        const char* filtre;
        int satir;
    } filtreler[] = {{"Merkez Kaynaklı Stoklar", 1}, {"Merkez Kaynaklı Olmayan Stoklar", 2}, {"Tüm Stokları Göster", 3}};
    for (const auto& x : filtreler) {
        eylem(f, S(x.filtre))->trigger();
        EXPECT_EQ(f.GridStok->rowCount(), x.satir) << x.filtre;
    }

    eylem(f, S("Barkoda Göre Arama"))->trigger();
    EXPECT_EQ(f.LblAramaMod->text(), S("Barkod a Göre Arama"));
    f.EdStokAra->setText(S("8690001"));
    f.EdStokAraKeyPress();
    ASSERT_EQ(f.GridStok->rowCount(), 1);
    EXPECT_EQ(f.GridStok->item(0, 2)->text(), S("Oil filter"));
    // The models the stock row's part fits.
    f.GridStok->setCurrentCell(0, 0);
    eylem(f, S("Parça - Araç Model Listesi"))->trigger();
    auto* uyum = qobject_cast<TFormPAracTip*>(FindFormByName(S("FormPAracTip")));
    ASSERT_NE(uyum, nullptr);
    EXPECT_EQ(uyum->LblStokKod->text(), S("P-1"));
    delete uyum;

    // The quantities follow the part; a shelf place joins its warehouse's title.
    f.GridStok->setCurrentCell(0, 0);
    const int top = f.GridDepoMik->columnCount() - 1;
    EXPECT_EQ(f.GridDepoMik->horizontalHeaderItem(top)->text(), S("Top.Mik"));
    EXPECT_EQ(f.GridDepoMik->item(0, top)->text(), S("5"));
    EXPECT_EQ(f.GridDepoMik->horizontalHeaderItem(0)->text(), S("Ana Depo"));
    EXPECT_EQ(f.GridDepoMik->item(0, 0)->text(), S("5"));
    db.exec(S("UPDATE STOKMIK SET RAF_YERI = 'A-12' WHERE STOK_NO = 1 AND DEPO_KOD = '1'"));
    f.GridStok->setCurrentCell(-1, -1);
    f.GridStok->setCurrentCell(0, 0);
    EXPECT_EQ(f.GridDepoMik->horizontalHeaderItem(0)->text(), S("Ana Depo>A-12"));

    // "Kapat  Alt+F4" is off while a delivery is typed.
    EXPECT_TRUE(eylem(f, S("Kapat  Alt+F4"))->isEnabled());
    f.BtnDuzenle->click();
    ASSERT_TRUE(f.Belge.duzenleme);
    EXPECT_FALSE(eylem(f, S("Kapat  Alt+F4"))->isEnabled());
}

// A hand-held terminal's database file holding the readings `satirlar`
// (TIP, BELGE_NO, STOK_KOD, MIKTAR, RAF_YERI); answers its path.
static QString terminalVeritabani(const QString& yol, const char* satirlar)
{
    ConnectionProfile p = ConnectionProfile::sqlite(yol);
    Db t = Db::open(p, QStringLiteral("terminal-fixture"));
    t.exec(QStringLiteral("CREATE TABLE ISLEMLER (TIP VARCHAR(3), BELGE_NO VARCHAR(20), STOK_KOD VARCHAR(25), "
                          "MIKTAR DOUBLE PRECISION, RAF_YERI VARCHAR(10))"));
    t.exec(QStringLiteral("INSERT INTO ISLEMLER VALUES ") + QString::fromUtf8(satirlar));
    Db::close(QStringLiteral("terminal-fixture"));
    return yol;
}

// "Dosyadan Aktar" takes a terminal's issue file (kind CKS) and "Mobil
// Terminalden Aktar" the terminal's rows of kind IE for this work order.
// Known parts become lines with the read quantity, handed over in full; what
// cannot be taken is listed; nothing is written before "&Kaydet".
TEST_F(DispozFormsTest, PartsComeFromATerminalFileOrTheTerminalDatabase)
{
    TFormIsDetay f(ctx);
    f.isemriypac(wo);
    EXPECT_FALSE(f.BtnDosyadanAktar->isEnabled());
    EXPECT_FALSE(f.BtnMobilAktar->isEnabled());
    f.BtnDuzenle->click();
    ASSERT_TRUE(f.Belge.duzenleme);

    QTemporaryDir tmp;
    const QString dosya = tmp.path() + S("/cikis.cks");
    {
        QFile out(dosya);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("P-1;3;D1;01.01.2025;10:00;R1;CKS\r\n"
                  "YOK-9;1;D1;01.01.2025;10:00;R1;CKS\r\n"
                  "P-2;2;D1;01.01.2025;10:00;R1;GRS\r\n");
    }
    messages.answerFile(dosya);
    f.BtnDosyadanAktar->click();
    ASSERT_EQ(f.Belge.parcalar.size(), 1);
    EXPECT_EQ(f.Belge.parcalar[0].value(S("STOK_KOD_NO")).toString(), S("P-1"));
    EXPECT_EQ(f.Belge.parcalar[0].value(S("STOK_MIKTAR")).toDouble(), 3);
    EXPECT_EQ(f.Belge.parcalar[0].value(S("TESLIM_MIKTAR")).toDouble(), 3);
    EXPECT_EQ(messages.lastText(), S("1 kalem aktarıldı.\nAktarılamayan Kalemler:\nYOK-9 (1)"));
    // The same file again asks for three more on the same line.
    messages.answerFile(dosya);
    f.BtnDosyadanAktar->click();
    ASSERT_EQ(f.Belge.parcalar.size(), 1);
    EXPECT_EQ(f.Belge.parcalar[0].value(S("STOK_MIKTAR")).toDouble(), 6);

    // The terminal's database: its rows of this work order and kind, merged per part.
    const QString terminal = terminalVeritabani(tmp.path() + S("/mobile.db"),
                                                "('IE', 'W000001', 'P-2', 2, 'R'), ('IE', 'W000001', 'P-2', 1, 'R'), "
                                                "('IE', 'W000099', 'A-3', 1, 'R'), ('BS', 'W000001', 'A-3', 1, 'R')");
    messages.answerFile(terminal);
    f.BtnMobilAktar->click();
    ASSERT_EQ(f.Belge.parcalar.size(), 2);
    EXPECT_EQ(f.Belge.parcalar[1].value(S("STOK_KOD_NO")).toString(), S("P-2"));
    EXPECT_EQ(f.Belge.parcalar[1].value(S("STOK_MIKTAR")).toDouble(), 3);
    EXPECT_EQ(messages.lastText(), S("1 kalem aktarıldı."));

    // Another work order has nothing on the terminal; a cancelled dialog does nothing.
    f.Belge.isemri[S("IS_EMRI_NO")] = S("W000002");
    messages.answerFile(terminal);
    f.BtnMobilAktar->click();
    EXPECT_EQ(messages.lastText(), S("Mobil terminalde bu iş emrine ait okuma yok!"));
    messages.answerFile(QString());
    f.BtnMobilAktar->click();
    EXPECT_EQ(f.Belge.parcalar.size(), 2);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM ISEAYRIN")), 0);
}

// The terminal's database MOBILE beside the company's database is read
// without asking; where there is none, a file the user picks. A picked file
// that is missing, is not a database or lacks the terminal's table gets a
// message naming it, and nothing is added or written.
TEST_F(DispozFormsTest, TheTerminalDatabaseIsOpenedByTheProgramAndABadOneIsRefused)
{
    TFormIsDetay f(ctx);
    f.isemriypac(wo);
    f.BtnDuzenle->click();
    ASSERT_TRUE(f.Belge.duzenleme);
    QTemporaryDir tmp;
    // A text file named like a database.
    const QString metin = tmp.path() + S("/metin.db");
    QFile yazilan(metin);
    ASSERT_TRUE(yazilan.open(QIODevice::WriteOnly) && yazilan.write("IE;W000001;P-1;2\r\n") > 0);
    yazilan.close();
    const QString tablosuz = tmp.path() + S("/tablosuz.db");
    {
        Db t = Db::open(ConnectionProfile::sqlite(tablosuz), S("terminal-fixture"));
        t.exec(S("CREATE TABLE BASKA (X INTEGER)"));
        Db::close(S("terminal-fixture"));
    }
    const QStringList once = test::DatabaseSnapshot(db);
    struct Case {
        QString yol;
        QString mesaj;
    };
    for (const Case& c : {Case{tmp.path() + S("/yok.db"), S("Mobil terminal veri tabanı bulunamadı: ")},
                          Case{metin, S("bir mobil terminal veri tabanı değil ya da bozuk.")},
                          Case{tablosuz, S("bir mobil terminal veri tabanı değil: ISLEMLER tablosu yok.")}}) {
        SCOPED_TRACE(c.yol.toStdString());
        messages.clear();
        messages.answerFile(c.yol);
        f.BtnMobilAktar->click();
        ASSERT_EQ(messages.count(), 2) << "the file asked for, then the one message";
        EXPECT_TRUE(messages.lastText().contains(c.mesaj)) << messages.lastText().toStdString();
        EXPECT_TRUE(messages.lastText().contains(QDir::toNativeSeparators(c.yol))) << messages.lastText().toStdString();
        EXPECT_TRUE(f.Belge.parcalar.isEmpty());
        EXPECT_EQ(test::DatabaseSnapshot(db), once);
    }
    {
        QFile f2(metin);
        ASSERT_TRUE(f2.open(QIODevice::ReadOnly));
        EXPECT_EQ(f2.readAll(), QByteArray("IE;W000001;P-1;2\r\n")) << "the refused file is left as it was";
    }

    // The company's own terminal database: on an embedded company it lies
    // beside the company's file; a server's MOBILE database the test cannot
    // make, so there the user's file stands in for it.
    const bool gomulu = db.backend() == Backend::SQLite;
    const QString yer = gomulu ? QFileInfo(db.profile().filePath).absoluteDir().filePath(S("MOBILE.sqlite"))
                               : tmp.path() + S("/mobile.db");
    terminalVeritabani(yer, "('IE', 'W000001', 'P-1', 2, 'R'), ('IE', 'W000001', 'P-1', 1, 'R')");
    messages.clear();
    if (!gomulu)
        messages.answerFile(yer);
    f.BtnMobilAktar->click();
    EXPECT_EQ(messages.lastText(), S("1 kalem aktarıldı."));
    ASSERT_EQ(f.Belge.parcalar.size(), 1);
    EXPECT_EQ(f.Belge.parcalar[0].value(S("STOK_MIKTAR")).toDouble(), 3);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM ISEAYRIN")), 0) << "nothing is written before the save";
}

// Both terminal reads run under the progress window: "İptal" at a row adds
// nothing to the work order and writes nothing.
TEST_F(DispozFormsTest, ATerminalReadCancelledInMidRunAddsNothing)
{
    TFormIsDetay f(ctx);
    f.show();
    f.isemriypac(wo);
    f.BtnDuzenle->click();
    ASSERT_TRUE(f.Belge.duzenleme);
    QTemporaryDir tmp;
    const QString dosya = tmp.path() + S("/cikis.cks");
    {
        QFile out(dosya);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("P-1;3;D1;01.01.2025;10:00;R1;CKS\r\nP-2;2;D1;01.01.2025;10:00;R1;CKS\r\n");
    }
    const QString terminal =
        terminalVeritabani(tmp.path() + S("/mobile.db"), "('IE', 'W000001', 'P-1', 2, 'R'), ('IE', 'W000001', 'P-2', 1, 'R')");
    const QStringList once = test::DatabaseSnapshot(db);
    struct Case {
        const char* ad;
        QPushButton* dugme;
        QString yol;
    };
    for (const Case& c : {Case{"file", f.BtnDosyadanAktar, dosya}, Case{"terminal database", f.BtnMobilAktar, terminal}})
        for (int adim : {1, 2}) {
            SCOPED_TRACE(c.ad);
            test::IptalAdimda iptal(adim);
            messages.answerFile(c.yol);
            c.dugme->click();
            EXPECT_TRUE(iptal.gorundu) << adim;
            EXPECT_EQ(messages.lastText(), IptalEdildiMetni()) << adim;
            EXPECT_TRUE(f.Belge.parcalar.isEmpty()) << adim;
            EXPECT_EQ(test::DatabaseSnapshot(db), once) << adim;
        }
    messages.answerFile(terminal);
    f.BtnMobilAktar->click();
    EXPECT_EQ(f.Belge.parcalar.size(), 2);
}

// The labour card lists the parts the operation may use with the vehicle
// type each row belongs to.
TEST_F(DispozFormsTest, LabourCardPartsShowTheirVehicleType)
{
    insert(S("TARIZPAR"), {{S("IZP_KODU"), S("M100")}, {S("IZP_ARAC_TIPI"), S("VS1")}, {S("IZP_MALZEME"), S("P-1")},
                           {S("IZP_GRUP"), S("G1")}});
    TFormFRTSakla f(ctx, S("M100"), S("VS1"), false);
    ASSERT_EQ(f.GridParca->rowCount(), 1);
    EXPECT_EQ(f.GridParca->horizontalHeaderItem(2)->text(), S("Araç Tipi"));
    EXPECT_EQ(f.GridParca->item(0, 0)->text(), S("P-1"));
    EXPECT_EQ(f.GridParca->item(0, 2)->text(), S("VS1"));
}

// The delivery receipt: "Teslim Fişi Yazdır" prints the lines handed over
// now with this delivery's quantity, "Tümünü Yazdır" every line with what
// was issued so far; the footer names the issuer and the receiver.
TEST_F(DispozFormsTest, DeliveryReceiptPrintsTheLastDeliveryOrEveryLine)
{
    insert(S("ISCIUSTA"), {{S("ISCI_KOD"), S("U01")}, {S("ISCI_ADI"), S("Usta Bir")}});
    insert(S("ISCIUSTA"), {{S("ISCI_KOD"), S("D01")}, {S("ISCI_ADI"), S("Depocu")}});
    db.exec(S("UPDATE STOKMIK SET RAF_YERI = 'R-7' WHERE STOK_NO = 1"));
    IsEmriBelgesi b = IsEmriBelgesiYukle(db, wo);
    b.isemri[S("YP_TESLIM_ALAN")] = S("U01");
    b.isemri[S("YPTESLIMEDEN")] = S("D01");
    b.parcalar = {{{S("STOK_NO"), 1}, {S("STOK_KOD_NO"), S("P-1")}, {S("YEDEK_P_ADI"), S("Yağ filtresi")},
                   {S("STOK_MIKTAR"), 4}, {S("VERILEN_MIKTAR"), 2}, {S("TESLIM_MIKTAR"), 2}, {S("STOK_FIYATI"), 100}},
                  {{S("STOK_NO"), 2}, {S("STOK_KOD_NO"), S("P-2")}, {S("YEDEK_P_ADI"), S("Balata")},
                   {S("STOK_MIKTAR"), 3}, {S("VERILEN_MIKTAR"), 3}, {S("TESLIM_MIKTAR"), 0}, {S("STOK_FIYATI"), 10}}};
    const struct {
        bool tumu;
        const char* baslik;
        const char* miktar;
        QStringList var, yok;
        const char* toplam;
    } durumlar[] = {
        {false, "YEDEK PARÇA TESLİM FORMU", "S.Çıkan", {S("P-1"), S("R-7")}, {S("P-2")}, "400,00"},
        {true, "YEDEK PARÇA LİSTESİ", "Tp.Teslim", {S("P-1"), S("P-2")}, {}, "430,00"},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.baslik);
        const QStringList t = report::Render(YPTeslimRaporu(db, b, d.tumu)).texts(1);
        const QString hepsi = t.join(QLatin1Char('|'));
        for (const char* s : {d.baslik, d.miktar, "Stok Kod No", "Raf Yeri", "Talep M.", "Kalan.M."})
            EXPECT_TRUE(t.contains(S(s))) << s;
        for (const QString& s : d.var)
            EXPECT_TRUE(t.contains(s)) << s.toStdString();
        for (const QString& s : d.yok)
            EXPECT_FALSE(t.contains(s)) << s.toStdString();
        EXPECT_TRUE(hepsi.contains(S("Teslim Eden : Depocu      Teslim Alan : Usta Bir      Toplam Tutar : ") + S(d.toplam)))
            << hepsi.toStdString();
    }

    // The form prints in view mode only.
    TFormIsDetay f(ctx);
    f.isemriypac(wo);
    EXPECT_TRUE(f.BtnYazdir->isEnabled());
    EXPECT_EQ(f.ActYazdir->shortcut(), QKeySequence(Qt::Key_F8));
    // The button itself prints every line; its drop-down keeps the receipts.
    QStringList basilan;
    report::SetPreviewHook([&](const report::Document& doc) { basilan = doc.texts(1); });
    f.BtnYazdir->click();
    EXPECT_TRUE(basilan.contains(S("YEDEK PARÇA LİSTESİ"))) << basilan.join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(f.BtnYazdir->menu());
    EXPECT_EQ(f.BtnYazdir->menu()->actions().size(), 2);
    report::SetPreviewHook({});
    f.BtnDuzenle->click();
    EXPECT_FALSE(f.BtnYazdir->isEnabled());
    EXPECT_FALSE(f.ActYazdir->isEnabled());
}

// The document keys of the parts counter: Ctrl+Delete deletes the current
// line, Ctrl+S saves; F2 saves as before and no key is bound twice (lines
// come from the search's adding step).
TEST_F(DispozFormsTest, PartsIssueKeysAddDeleteAndSave)
{
    TFormIsDetay f(ctx);
    f.isemriypac(wo);
    f.show();
    QApplication::setActiveWindow(&f);
    EXPECT_TRUE(test::CakisanTuslar(&f).isEmpty()) << test::CakisanTuslar(&f).join(QStringLiteral("; ")).toStdString();
    f.BtnDuzenle->click();
    for (const char* kod : {"P-1", "P-2"}) {
        f.EdStokAra->setText(QString::fromLatin1(kod));
        f.EdStokAraKeyPress();
        ASSERT_EQ(f.GridStok->rowCount(), 1);
        f.GridStok->setCurrentCell(0, 0);
        f.GridStokDblClick();
    }
    ASSERT_EQ(f.GridParca->rowCount(), 2) << messages.texts().join(QStringLiteral(" | ")).toStdString();
    f.GridParca->setCurrentCell(1, 0);
    messages.answer(MsgYes);
    QTest::keyClick(&f, Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(f.GridParca->rowCount(), 1);
    EXPECT_EQ(f.GridParca->item(0, TFormIsDetay::K_STOK_KOD_NO)->text(), QStringLiteral("P-1"));
    f.GridParca->item(0, TFormIsDetay::K_TESLIM_MIKTAR)->setText(QStringLiteral("1"));
    QTest::keyClick(&f, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(f.Belge.duzenleme) << messages.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ISEAYRIN")), 1);
    EXPECT_DOUBLE_EQ(stokmik(1, QStringLiteral("1")), 4);
    // Saved, the window closes without a word.
    messages.clear();
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(messages.texts().isEmpty());
}

// The dispositions' keys: Insert adds the operation chosen in the labour
// search, Ctrl+S saves; Ctrl+P stays "Parça Listesine Odaklan" and F3 prints.
TEST_F(DispozFormsTest, DispositionsKeysAddAndSaveAndKeepCtrlPForTheParts)
{
    TFormDispoz f(ctx);
    f.isemriniac(wo);
    f.show();
    QApplication::setActiveWindow(&f);
    EXPECT_TRUE(test::CakisanTuslar(&f).isEmpty()) << test::CakisanTuslar(&f).join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(f.Yazdr1->shortcuts(), QList<QKeySequence>{QKeySequence(Qt::Key_F3)});
    f.EditFRT->setText(QStringLiteral("Z200"));
    f.EditFRTKeyPress();
    ASSERT_GE(f.GridFrt->rowCount(), 1);
    f.GridFrt->setCurrentCell(0, 0);
    QTest::keyClick(&f, Qt::Key_Insert);
    ASSERT_EQ(f.GridIscilik->rowCount(), 1);
    EXPECT_TRUE(f.edit_mod);
    QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), f.GridParca);
    QTest::keyClick(&f, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(f.edit_mod) << messages.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ISCILIK")), 1);
    f.hide();
}


// The search results beside the editors' lines sort by a header click; the
// line a double click adds is the part or labour the row shows.
TEST_F(DispozFormsTest, SearchResultsSortByHeaderAndAddTheRowShown)
{
    {
        TFormIsDetay f(ctx);
        f.isemriypac(wo);
        f.show();
        f.BtnDuzenle->click();
        f.EdStokAra->setText(QStringLiteral("P-"));
        f.EdStokAraKeyPress();
        ASSERT_EQ(f.GridStok->rowCount(), 2);
        ASSERT_EQ(f.GridStok->item(0, 0)->text(), QStringLiteral("P-1"));
        tornaly::test::BasligaTikla(f.GridStok, 0);
        tornaly::test::BasligaTikla(f.GridStok, 0);
        ASSERT_EQ(f.GridStok->item(0, 0)->text(), QStringLiteral("P-2"));
        test::HucreyeCiftTikla(f.GridStok, 0, 0);
        ASSERT_EQ(f.GridParca->rowCount(), 1);
        EXPECT_EQ(f.GridParca->item(0, TFormIsDetay::K_STOK_KOD_NO)->text(), QStringLiteral("P-2"));
        f.BtnVazgec->click();
    }
    {
        TFormDispoz f(ctx);
        f.isemriniac(wo);
        f.show();
        messages.answer(MsgYes); // every labour operation
        f.EditFRTKeyPress();
        ASSERT_EQ(f.GridFrt->rowCount(), 3);
        ASSERT_EQ(f.GridFrt->item(0, 0)->text(), QStringLiteral("M100"));
        tornaly::test::BasligaTikla(f.GridFrt, 0);
        tornaly::test::BasligaTikla(f.GridFrt, 0);
        ASSERT_EQ(tornaly::test::KolonMetinleri(f.GridFrt, 0),
                  (QStringList{QStringLiteral("Z200"), QStringLiteral("M100"), QStringLiteral("M100")}));
        // The results stand low in the window: the row is chosen, then double clicked.
        f.GridFrt->setCurrentCell(0, 0);
        emit f.GridFrt->cellDoubleClicked(0, 0);
        ASSERT_EQ(f.GridIscilik->rowCount(), 1);
        f.BtnSakla->click();
        EXPECT_EQ(scalar(QStringLiteral("SELECT ARIZA_KODU FROM ISCILIK")).toString(), QStringLiteral("Z200"));
    }
}

namespace {
// Opens the parts counter on the work order as the clerk does, starts a
// delivery and adds the part the search finds for `kod`. Answers the row of
// the line added (-1 when none).
int TeslimeBasla(TFormIsDetay& f, const QString& wo, const QString& kod)
{
    f.isemriypac(wo);
    f.show();
    QApplication::setActiveWindow(&f);
    f.BtnDuzenle->click();
    f.EdStokAra->setText(kod);
    f.EdStokAraKeyPress();
    EXPECT_EQ(f.GridStok->rowCount(), 1);
    if (f.GridStok->rowCount() < 1)
        return -1;
    f.GridStok->setCurrentCell(0, 0);
    f.GridStokDblClick();
    return f.GridParca->rowCount() - 1;
}
} // namespace

// The parts issue: a quantity typed over the line and not yet left (no
// Enter) is what the save issues, whichever way the save is asked for.
TEST_F(DispozFormsTest, PartsIssueSavesTheQuantityStillBeingTyped)
{
    struct Yol {
        const char* ad;
        std::function<void(TFormIsDetay&)> kaydet;
    };
    const Yol yollar[] = {
        {"F2", [](TFormIsDetay&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2); }},
        {"Ctrl+S", [](TFormIsDetay&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier); }},
        {"a click on Kaydet", [](TFormIsDetay& f) { QTest::mouseClick(f.BtnKaydet, Qt::LeftButton); }},
    };
    double stokta = stokmik(1, QStringLiteral("1"));
    for (const Yol& y : yollar) {
        SCOPED_TRACE(y.ad);
        TFormIsDetay f(ctx);
        const int r = TeslimeBasla(f, wo, QStringLiteral("P-1"));
        ASSERT_GE(r, 0);
        f.GridParca->item(r, TFormIsDetay::K_STOK_MIKTAR)->setText(QStringLiteral("1"));
        f.GridParca->item(r, TFormIsDetay::K_TESLIM_MIKTAR)->setText(QStringLiteral("1"));
        ASSERT_TRUE(test::HucreyeYazarkenKal(f.GridParca, r, TFormIsDetay::K_TESLIM_MIKTAR, QStringLiteral("0")));
        y.kaydet(f);
        EXPECT_FALSE(f.Belge.duzenleme) << messages.texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_DOUBLE_EQ(stokmik(1, QStringLiteral("1")), stokta) << "the old figure was issued from stock";
        stokta = stokmik(1, QStringLiteral("1"));
        f.hide();
    }
}

// A short line lists itself in the problem panel; the next save without a
// problem clears the list and hides the panel.
TEST_F(DispozFormsTest, PartsIssueProblemPanelFollowsTheLastSave)
{
    TFormIsDetay f(ctx);
    const int r = TeslimeBasla(f, wo, QStringLiteral("A-3"));
    ASSERT_GE(r, 0);
    ASSERT_TRUE(test::HucreyeYazarkenKal(f.GridParca, r, TFormIsDetay::K_STOK_MIKTAR, QStringLiteral("3")));
    ASSERT_TRUE(test::HucreyeYazarkenKal(f.GridParca, r, TFormIsDetay::K_TESLIM_MIKTAR, QStringLiteral("3")));
    QTest::mouseClick(f.BtnKaydet, Qt::LeftButton); // 2 in stock
    ASSERT_FALSE(f.Belge.duzenleme);
    EXPECT_TRUE(f.PanelSorun->isVisible());
    EXPECT_TRUE(f.MemoSorun->toPlainText().startsWith(QStringLiteral(" A-3 .... Parça A-3 .. stokta:2")))
        << f.MemoSorun->toPlainText().toStdString();

    messages.answer(MsgYes);
    f.BtnDuzenle->click();
    ASSERT_TRUE(test::HucreyeYazarkenKal(f.GridParca, r, TFormIsDetay::K_TESLIM_MIKTAR, QStringLiteral("2")));
    QTest::mouseClick(f.BtnKaydet, Qt::LeftButton);
    ASSERT_FALSE(f.Belge.duzenleme) << messages.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_DOUBLE_EQ(stokmik(3, QStringLiteral("1")), 0);
    EXPECT_FALSE(f.PanelSorun->isVisible());
    EXPECT_TRUE(f.MemoSorun->toPlainText().isEmpty());
    f.hide();
}

// The pop-up menu holds the save as "Sakla" with its key F2, usable only
// while a delivery is typed; chosen there it saves as "&Kaydet" does.
TEST_F(DispozFormsTest, PartsIssueMenuHoldsTheSave)
{
    TFormIsDetay f(ctx);
    f.isemriypac(wo);
    f.show();
    QApplication::setActiveWindow(&f);
    QAction* sakla = nullptr;
    for (QAction* a : f.actions())
        if (a->text() == QStringLiteral("Sakla"))
            sakla = a;
    ASSERT_TRUE(sakla);
    EXPECT_EQ(sakla->shortcut(), QKeySequence(Qt::Key_F2));
    EXPECT_FALSE(sakla->isEnabled());
    const int r = TeslimeBasla(f, wo, QStringLiteral("P-1"));
    EXPECT_TRUE(sakla->isEnabled());
    ASSERT_GE(r, 0);
    const double stokta = stokmik(1, QStringLiteral("1"));
    ASSERT_TRUE(test::HucreyeYazarkenKal(f.GridParca, r, TFormIsDetay::K_TESLIM_MIKTAR, QStringLiteral("1")));
    sakla->trigger();
    EXPECT_FALSE(f.Belge.duzenleme) << messages.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_DOUBLE_EQ(stokmik(1, QStringLiteral("1")), stokta - 1);
    EXPECT_FALSE(sakla->isEnabled());
    f.hide();
}

// The dispositions: an operation's time typed and not yet left is what the
// save stores.
TEST_F(DispozFormsTest, DispositionsSaveTheTimeStillBeingTyped)
{
    TFormDispoz f(ctx);
    f.isemriniac(wo);
    f.show();
    QApplication::setActiveWindow(&f);
    f.EditFRT->setText(QStringLiteral("Z200"));
    f.EditFRTKeyPress();
    ASSERT_GE(f.GridFrt->rowCount(), 1);
    f.GridFrt->setCurrentCell(0, 0);
    QTest::keyClick(&f, Qt::Key_Insert);
    ASSERT_EQ(f.GridIscilik->rowCount(), 1);
    ASSERT_TRUE(test::HucreyeYazarkenKal(f.GridIscilik, 0, TFormDispoz::KI_SURE, QStringLiteral("2,5")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    EXPECT_FALSE(f.edit_mod) << messages.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT SURE FROM ISCILIK")).toDouble(), 2.5);
    f.hide();
}

// The parts counter sees the work order's header; Enter on a found part adds
// it only for users of stock right Y (a double click also for D and N);
// Delete in the currency column takes the line back to local currency; the
// order proposal (F7) stays a view-mode command.
TEST_F(DispozFormsTest, PartsIssueHeaderKeysAndRights)
{
    RegisterRoutine(QStringLiteral("IsemriSipKontrolGoster"), [](const OpenRequest&) {});
    insert(QStringLiteral("ISCIUSTA"), {{QStringLiteral("ISCI_KOD"), QStringLiteral("U01")},
                                        {QStringLiteral("ISCI_ADI"), QStringLiteral("Usta Bir")}});
    ctx.AktifKullanici.stok = QStringLiteral("N");
    TFormIsDetay f(ctx);
    f.isemriypac(wo);
    f.show();
    QApplication::setActiveWindow(&f);
    EXPECT_TRUE(test::CakisanTuslar(&f).isEmpty()) << test::CakisanTuslar(&f).join(QStringLiteral("; ")).toStdString();
    auto alan = [&](const char* ad) {
        auto* e = f.findChild<QLineEdit*>(QStringLiteral("Ed") + QLatin1String(ad));
        return e ? e->text() : QStringLiteral("<none>");
    };
    EXPECT_EQ(alan("PLAKA_NO"), QStringLiteral("34AB12"));
    EXPECT_EQ(alan("SASI_NO"), QStringLiteral("VF1AAA11111111111"));
    EXPECT_EQ(alan("KM"), QStringLiteral("12000"));
    EXPECT_EQ(alan("ARAC_TIP"), QStringLiteral("VRN1600"));
    EXPECT_EQ(alan("ARAC_GIRIS_TRH").left(10), QStringLiteral("10.01.2025"));
    EXPECT_EQ(f.ActSiparisOnerisi->shortcut(), QKeySequence(Qt::Key_F7));
    EXPECT_EQ(f.ActStokHareket->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_H));
    EXPECT_EQ(f.ActStokKarti->shortcut(), QKeySequence(Qt::Key_F6));
    EXPECT_TRUE(f.BtnSipeAktar->isEnabled());

    f.BtnDuzenle->click();
    ASSERT_TRUE(f.Belge.duzenleme);
    EXPECT_FALSE(f.BtnSipeAktar->isEnabled());
    EXPECT_FALSE(f.ActSiparisOnerisi->isEnabled());
    f.EdStokAra->setText(QStringLiteral("P-1"));
    f.EdStokAraKeyPress();
    ASSERT_EQ(f.GridStok->rowCount(), 1);
    f.GridStok->setFocus();
    f.GridStok->setCurrentCell(0, 0);
    // Coming back into the search box (Tab or F9) finds it empty.
    QTest::keyClick(f.GridStok, Qt::Key_F9);
    EXPECT_EQ(QApplication::focusWidget(), f.EdStokAra);
    EXPECT_TRUE(f.EdStokAra->text().isEmpty());
    f.GridStok->setFocus();
    QTest::keyClick(f.GridStok, Qt::Key_Return);
    EXPECT_EQ(f.GridParca->rowCount(), 0) << "Enter adds for stock right Y only";
    test::HucreyeCiftTikla(f.GridStok, 0, 0);
    ASSERT_EQ(f.GridParca->rowCount(), 1);
    // The line's warehouse shows by its name; the cell edits its code.
    const int depo = TFormIsDetay::K_DEPO_KODU;
    auto* gosterim = qobject_cast<QStyledItemDelegate*>(f.GridParca->itemDelegateForColumn(depo));
    ASSERT_TRUE(gosterim);
    EXPECT_EQ(f.GridParca->item(0, depo)->text(), QStringLiteral("1"));
    EXPECT_EQ(gosterim->displayText(f.GridParca->item(0, depo)->data(Qt::DisplayRole), QLocale()),
              QStringLiteral("Ana Depo"));

    f.Belge.parcalar[0][QStringLiteral("DOVIZ_KODU")] = QStringLiteral("EUR");
    f.Belge.parcalar[0][QStringLiteral("FYT_DOVIZ")] = 2.5;
    f.Belge.parcalar[0][QStringLiteral("TL_KURDEGER")] = 40.0;
    f.GridParca->setFocus();
    f.GridParca->setCurrentCell(0, TFormIsDetay::K_DOVIZ_KODU);
    QTest::keyClick(f.GridParca, Qt::Key_Delete);
    EXPECT_TRUE(f.Belge.parcalar[0].value(QStringLiteral("DOVIZ_KODU")).toString().isEmpty());
    EXPECT_TRUE(f.Belge.parcalar[0].value(QStringLiteral("FYT_DOVIZ")).isNull());
    EXPECT_DOUBLE_EQ(f.Belge.parcalar[0].value(QStringLiteral("STOK_FIYATI")).toDouble(), 100);

    // The sales person is typed by code or name and shows by name; an unknown one is refused.
    const int per = TFormIsDetay::K_PER_KOD;
    f.GridParca->item(0, per)->setText(QStringLiteral("usta bir"));
    EXPECT_EQ(f.Belge.parcalar[0].value(QStringLiteral("PER_KOD")).toString(), QStringLiteral("U01"));
    EXPECT_EQ(qobject_cast<QStyledItemDelegate*>(f.GridParca->itemDelegateForColumn(per))
                  ->displayText(f.GridParca->item(0, per)->data(Qt::DisplayRole), QLocale()),
              QStringLiteral("Usta Bir"));
    f.GridParca->item(0, per)->setText(QStringLiteral("X99"));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Personel listesinde böyle bir personel yok!"));
    EXPECT_EQ(f.Belge.parcalar[0].value(QStringLiteral("PER_KOD")).toString(), QStringLiteral("U01"));
    f.GridParca->item(0, per)->setText(QStringLiteral("U01"));
    EXPECT_EQ(f.Belge.parcalar[0].value(QStringLiteral("PER_KOD")).toString(), QStringLiteral("U01"));

    // The expert mark takes e or r as capitals; any other character blanks it.
    const int exp = TFormIsDetay::K_EXP;
    f.Belge.parcalar[0][QStringLiteral("GARANTI_TIPI")] = QStringLiteral("G"); // R stays on warranty lines only
    struct Tus {
        char harf;
        const char* beklenen;
    };
    for (const Tus& t : {Tus{'r', "R"}, Tus{'x', ""}, Tus{'e', "E"}, Tus{'5', ""}}) {
        f.GridParca->setFocus();
        f.GridParca->setCurrentCell(0, exp);
        QTest::keyClick(f.GridParca, t.harf);
        EXPECT_EQ(f.Belge.parcalar[0].value(QStringLiteral("EXP")).toString(), QLatin1String(t.beklenen)) << t.harf;
    }

    // A discount typed over the user's limit is cut to it.
    ctx.AktifKullanici.max_isk_prc = 10;
    f.GridParca->item(0, TFormIsDetay::K_ISK_ORAN)->setText(QStringLiteral("25"));
    EXPECT_DOUBLE_EQ(f.Belge.parcalar[0].value(QStringLiteral("ISK_ORAN")).toDouble(), 10);
    EXPECT_EQ(messages.lastText(),
              QStringLiteral("Yetkiniz dahilinde uygulayabileceğiniz Max. Parça İskontosu %10 olarak belirlenmiştir."));
    f.BtnVazgec->click();
    Targets().clear();
}

// Ctrl+Z drops the line changes ("Vazgeç"); Backspace on a part's labour code
// takes the part off its labour line; F10 ("Çıkış ") closes the window.
TEST_F(DispozFormsTest, DispositionsUndoKeyBackspaceOnTheLabourCodeAndExitKey)
{
    {
        TFormIsDetay p(ctx);
        p.isemriypac(wo);
        p.show();
        QApplication::setActiveWindow(&p);
        p.BtnDuzenle->click();
        p.EdStokAra->setText(QStringLiteral("P-1"));
        p.EdStokAraKeyPress();
        ASSERT_EQ(p.GridStok->rowCount(), 1);
        p.GridStok->setCurrentCell(0, 0);
        p.GridStokDblClick();
        ASSERT_EQ(p.GridParca->rowCount(), 1) << messages.texts().join(QStringLiteral(" | ")).toStdString();
        p.GridParca->item(0, TFormIsDetay::K_TESLIM_MIKTAR)->setText(QStringLiteral("1"));
        QTest::keyClick(&p, Qt::Key_S, Qt::ControlModifier);
        ASSERT_FALSE(p.Belge.duzenleme) << messages.texts().join(QStringLiteral(" | ")).toStdString();
        p.hide();
    }
    TFormDispoz f(ctx);
    f.isemriniac(wo);
    f.show();
    QApplication::setActiveWindow(&f);
    EXPECT_TRUE(test::CakisanTuslar(&f).isEmpty()) << test::CakisanTuslar(&f).join(QStringLiteral("; ")).toStdString();
    const auto iscilikEkle = [&] {
        f.EditFRT->setText(QStringLiteral("Z200"));
        f.EditFRTKeyPress();
        ASSERT_GE(f.GridFrt->rowCount(), 1);
        f.GridFrt->setCurrentCell(0, 0);
        QTest::keyClick(&f, Qt::Key_Insert);
    };
    iscilikEkle();
    ASSERT_EQ(f.GridIscilik->rowCount(), 1);
    ASSERT_TRUE(f.edit_mod);
    QTest::keyClick(&f, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(f.edit_mod);
    EXPECT_EQ(f.GridIscilik->rowCount(), 0);
    // From a field where the clerk types, the key is the window's "Vazgeç"
    // too, not the field's undo.
    iscilikEkle();
    ASSERT_TRUE(f.edit_mod);
    f.EditFRT->setFocus();
    QTest::keyClick(f.EditFRT, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(f.edit_mod);
    EXPECT_EQ(f.GridIscilik->rowCount(), 0);

    iscilikEkle();
    f.GridIscilik->setCurrentCell(0, 0);
    f.GridParca->setCurrentCell(0, 0);
    f.GridParca->selectRow(0);
    f.ParcayaIscilikAta1Click();
    QTest::keyClick(&f, Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(f.edit_mod) << messages.texts().join(QStringLiteral(" | ")).toStdString();
    ASSERT_EQ(scalar(QStringLiteral("SELECT ARIZA_KODU FROM ISEAYRIN")).toString(), QStringLiteral("Z200"));
    f.GridParca->setFocus();
    f.GridParca->setCurrentCell(0, TFormDispoz::KP_ARIZA_KODU);
    QTest::keyClick(f.GridParca, Qt::Key_Backspace);
    EXPECT_TRUE(f.edit_mod);
    QTest::keyClick(&f, Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(f.edit_mod) << messages.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(scalar(QStringLiteral("SELECT ARIZA_KODU FROM ISEAYRIN")).toString().trimmed().isEmpty());
    EXPECT_TRUE(scalar(QStringLiteral("SELECT ISC_SIRANO FROM ISEAYRIN")).isNull());
    QTest::keyClick(&f, Qt::Key_F10);
    EXPECT_FALSE(f.isVisible());
}

namespace {
// The labour grid as the workshop uses it: Enter on the mechanic picks him
// from the personnel list (his name beside the code), Backspace takes him
// off; a rate typed above the clerk's cap is cut while the customer's own
// rate of a new line stays; a total typed on a "B" operation buys its time;
// Ctrl+Delete deletes the line after the question; the search shows every
// column of the cards.
TEST_F(DispozFormsTest, LabourGridMechanicDiscountTotalAndDelete)
{
    insert(QStringLiteral("ISCIUSTA"), {{QStringLiteral("ISCI_KOD"), QStringLiteral("U01")},
                                        {QStringLiteral("ISCI_ADI"), QStringLiteral("Usta Bir")},
                                        {QStringLiteral("BOLUMU"), QStringLiteral("M")}});
    db.exec(QStringLiteral("DELETE FROM ISCIUSTA WHERE ISCI_KOD = 'P1'"));
    db.exec(QStringLiteral("UPDATE CARI SET IND_YUZ_ARZ = 15 WHERE CARI_KOD = 'M001'"));
    addFrt(QStringLiteral("B500"), QStringLiteral("ZZ"), 1, 4);
    db.exec(QStringLiteral("UPDATE FRT SET FRT_GRP_KODU = 'GR', ALTER_KOD = 'ALT9' WHERE FRT_KODU = 'Z200'"));
    ctx.AktifKullanici.personel = QStringLiteral("Y");
    ctx.AktifKullanici.ie_is_fyt = true;
    ctx.AktifKullanici.max_isk_isc = 10;
    ModalKayit modal;
    modal.cevap = [](QDialog&) { return int(QDialog::Accepted); };
    TFormDispoz f(ctx);
    f.isemriniac(wo);
    f.show();
    QApplication::setActiveWindow(&f);

    f.EditFRT->setText(QStringLiteral("Z200"));
    f.EditFRTKeyPress();
    ASSERT_EQ(f.GridFrt->rowCount(), 1);
    QStringList basliklar;
    for (int c = 0; c < f.GridFrt->columnCount(); ++c)
        basliklar << f.GridFrt->horizontalHeaderItem(c)->text();
    EXPECT_EQ(basliklar, (QStringList{QStringLiteral("RTT Kodu"), QStringLiteral("RTT Adı"), QStringLiteral("Model"),
                                      QStringLiteral("Süre"), QStringLiteral("Birim Fiyat"),
                                      QStringLiteral("Birim Fiyat Döviz"), QStringLiteral("Döviz Kodu"),
                                      QStringLiteral("Grup"), QStringLiteral("Alt Grup"), QStringLiteral("KBMY"),
                                      QStringLiteral("Önc.İşçilik"), QStringLiteral("Alternatif Kod"),
                                      QStringLiteral("KDV")}));
    EXPECT_EQ(f.GridFrt->item(0, 7)->text(), QStringLiteral("GR"));
    EXPECT_EQ(f.GridFrt->item(0, 9)->text(), QStringLiteral("M"));
    EXPECT_EQ(f.GridFrt->item(0, 11)->text(), QStringLiteral("ALT9"));
    f.GridFrt->setCurrentCell(0, 0);
    f.FRTEkle();
    ASSERT_EQ(f.Belge.iscilikler.size(), 1);
    EXPECT_DOUBLE_EQ(f.Belge.iscilikler[0].value(QStringLiteral("ISK_ORAN")).toDouble(), 15); // the customer's, uncapped
    // a cell typed and taken with Enter (F2 is the window's save key)
    const auto yaz = [&f](int row, int kolon, const char* text) {
        QLineEdit* e = test::HucreyeYazarkenKal(f.GridIscilik, row, kolon,
                                                QString::fromLatin1(text));
        ASSERT_TRUE(e);
        QTest::keyClick(e, Qt::Key_Return);
        QApplication::processEvents();
    };

    messages.clear();
    yaz(0, TFormDispoz::KI_ISK_ORAN, "30");
    EXPECT_DOUBLE_EQ(f.Belge.iscilikler[0].value(QStringLiteral("ISK_ORAN")).toDouble(), 10);
    EXPECT_EQ(messages.lastText(),
              QStringLiteral("Yetkiniz dahilinde uygulayabileceğiniz Max. İşçilik İskontosu %10 olarak belirlenmiştir."));

    const int usta = TFormDispoz::KI_ONARAN_KISI;
    f.GridIscilik->setCurrentCell(0, usta);
    f.GridIscilik->setFocus();
    QTest::keyClick(f.GridIscilik, Qt::Key_Return);
    EXPECT_EQ(modal.acilan, QStringList{QStringLiteral("FormPersonBr")});
    EXPECT_EQ(f.Belge.iscilikler[0].value(QStringLiteral("ONARAN_KISI")).toString(), QStringLiteral("U01"));
    EXPECT_EQ(f.Belge.iscilikler[0].value(QStringLiteral("BOLUM_KODU")).toString(), QStringLiteral("M"));
    EXPECT_EQ(f.GridIscilik->item(0, TFormDispoz::KI_PERSONEL_ADI)->text(),
              QStringLiteral("Usta Bir"));
    f.GridIscilik->setCurrentCell(0, usta);
    QTest::keyClick(f.GridIscilik, Qt::Key_Backspace);
    EXPECT_TRUE(f.Belge.iscilikler[0].value(QStringLiteral("ONARAN_KISI")).isNull());
    EXPECT_EQ(f.Belge.iscilikler[0].value(QStringLiteral("S")).toString(), QStringLiteral("H"));
    QTest::keyClick(f.GridIscilik, Qt::Key_Return);
    ASSERT_EQ(modal.acilan.size(), 2);

    // a total typed on a "B" operation: 7 at 4 an hour buys 1.75 -> 1.8 hours
    f.EditFRT->setText(QStringLiteral("B500"));
    f.EditFRTKeyPress();
    ASSERT_EQ(f.GridFrt->rowCount(), 1);
    f.GridFrt->setCurrentCell(0, 0);
    f.FRTEkle();
    ASSERT_EQ(f.Belge.iscilikler.size(), 2);
    yaz(1, TFormDispoz::KI_TOPLAM, "7");
    EXPECT_DOUBLE_EQ(f.Belge.iscilikler[1].value(QStringLiteral("SURE")).toDouble(), 1.8);
    EXPECT_DOUBLE_EQ(f.Belge.iscilikler[1].value(QStringLiteral("TOPLAM")).toDouble(), 4 * 1.8);
    f.BtnSakla->click();
    ASSERT_FALSE(f.edit_mod) << messages.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ISCILIK")), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ONARAN_KISI FROM ISCILIK WHERE ARIZA_KODU = 'Z200'")).toString(),
              QStringLiteral("U01"));

    // Ctrl+Delete: No keeps the line, Yes deletes it; the save writes the deletion
    f.GridIscilik->setCurrentCell(1, 0);
    f.GridIscilik->setFocus();
    messages.clear();
    messages.answer(MsgNo);
    QTest::keyClick(f.GridIscilik, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Satır silinsin mi?")});
    EXPECT_EQ(f.Belge.iscilikler.size(), 2);
    QTest::keyClick(f.GridIscilik, Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(f.Belge.iscilikler.size(), 1);
    EXPECT_TRUE(f.edit_mod);
    f.BtnSakla->click();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ISCILIK")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ARIZA_KODU FROM ISCILIK")).toString(), QStringLiteral("Z200"));
    f.hide();
}
} // namespace

// "Exp/R." takes "E" on a parts line and "E" or "R" on a labour line, typed
// into the cell or pressed on it; any other letter leaves it blank (a
// warranty parts line, where an "R" would be kept, too).
TEST_F(DispozFormsTest, TheExpertMarkTakesOnlyItsLetters)
{
    parcaVer(1, QStringLiteral("G"));
    struct Case {
        const char* ad;
        bool parca;
        bool hucreye; // typed into the cell's editor and taken with Enter, else pressed on the cell
        const char* tus;
        const char* beklenen;
    };
    const Case cases[] = {
        {"parts, R typed", true, true, "R", ""},   {"parts, e pressed", true, false, "e", "E"},
        {"parts, r pressed", true, false, "r", ""}, {"labour, X typed", false, true, "X", ""},
        {"labour, q pressed", false, false, "q", ""}, {"labour, e pressed", false, false, "e", "E"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ad);
        TFormDispoz f(ctx);
        acikGoster(f);
        if (!c.parca) {
            f.EditFRT->setText(QStringLiteral("Z200"));
            f.EditFRTKeyPress();
            ASSERT_EQ(f.GridFrt->rowCount(), 1);
            f.GridFrt->setCurrentCell(0, 0);
            f.FRTEkle();
            ASSERT_EQ(f.Belge.iscilikler.size(), 1);
        }
        QTableWidget* grid = c.parca ? f.GridParca : f.GridIscilik;
        const int kolon = c.parca ? int(TFormDispoz::KP_EXP) : int(TFormDispoz::KI_EXP);
        if (c.hucreye) {
            QLineEdit* e = test::HucreyeYazarkenKal(grid, 0, kolon, QString::fromLatin1(c.tus));
            ASSERT_TRUE(e);
            QTest::keyClick(e, Qt::Key_Return);
            QApplication::processEvents();
        } else {
            grid->setCurrentCell(0, kolon);
            grid->setFocus();
            QTest::keyClicks(grid, QString::fromLatin1(c.tus));
        }
        const QVariantMap& satir = c.parca ? f.Belge.parcalar[0] : f.Belge.iscilikler[0];
        EXPECT_EQ(satir.value(QStringLiteral("EXP")).toString(), QString::fromLatin1(c.beklenen));
        EXPECT_TRUE(f.edit_mod);
        f.BitBtn1->click();
        f.hide();
    }
}

// A labour line's "A/T" takes A or T pressed on the cell (either case) and
// Backspace clears it; any other letter is dropped and the cell keeps its mark.
TEST_F(DispozFormsTest, TheLabourLinesAtMarkTakesOnlyAOrT)
{
    struct Case {
        const char* tuslar;
        const char* beklenen;
    };
    const Case cases[] = {{"a", "A"}, {"T", "T"}, {"x", ""}, {"ax", "A"}, {"t7", "T"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tuslar);
        TFormDispoz f(ctx);
        acikGoster(f);
        f.EditFRT->setText(QStringLiteral("Z200"));
        f.EditFRTKeyPress();
        ASSERT_EQ(f.GridFrt->rowCount(), 1);
        f.GridFrt->setCurrentCell(0, 0);
        f.FRTEkle();
        ASSERT_EQ(f.Belge.iscilikler.size(), 1);
        f.GridIscilik->setCurrentCell(0, TFormDispoz::KI_A_T);
        f.GridIscilik->setFocus();
        QTest::keyClicks(f.GridIscilik, QString::fromLatin1(c.tuslar));
        QApplication::processEvents();
        EXPECT_EQ(f.Belge.iscilikler[0].value(QStringLiteral("A_T")).toString(), QString::fromLatin1(c.beklenen));
        EXPECT_EQ(f.GridIscilik->item(0, TFormDispoz::KI_A_T)->text(), QString::fromLatin1(c.beklenen));
        if (*c.beklenen) {
            // The cell's editor takes no other text either: the mark stays.
            for (const char* yazilan : {"X", "AT"}) {
                f.GridIscilik->editItem(f.GridIscilik->item(0, TFormDispoz::KI_A_T));
                QLineEdit* editor = nullptr;
                for (QLineEdit* e : f.GridIscilik->viewport()->findChildren<QLineEdit*>())
                    if (e->isVisible())
                        editor = e;
                ASSERT_TRUE(editor) << "the cell opens no editor";
                editor->setText(QString::fromLatin1(yazilan));
                QTest::keyClick(editor, Qt::Key_Return);
                QApplication::processEvents();
                EXPECT_EQ(f.Belge.iscilikler[0].value(QStringLiteral("A_T")).toString(), QString::fromLatin1(c.beklenen));
                EXPECT_EQ(f.GridIscilik->item(0, TFormDispoz::KI_A_T)->text(), QString::fromLatin1(c.beklenen));
            }
            f.GridIscilik->setFocus();
            QTest::keyClick(f.GridIscilik, Qt::Key_Backspace);
            EXPECT_TRUE(f.Belge.iscilikler[0].value(QStringLiteral("A_T")).toString().isEmpty());
        }
        f.BitBtn1->click();
        f.hide();
    }
}

// A user without the price right still refreshes the parts prices from the
// cards; "Fiyatları TL ye Sabitle" is offered on a loaded open work order and
// takes the form into edit mode, and not on a closed one.
TEST_F(DispozFormsTest, ThePriceCommandsOfAnOpenWorkOrder)
{
    parcaVer(1);
    db.exec(QStringLiteral("UPDATE STOK SET SAT_FYT_TL = 120 WHERE STOK_NO = 1"));
    ctx.AktifKullanici.ie_yp_fyt = false;
    TFormDispoz f(ctx);
    acikGoster(f);
    EXPECT_TRUE(f.BtnFiyatSabitle->isEnabled());
    EXPECT_FALSE(f.btnFiyatGuncelle->isEnabled());
    QLineEdit* e = test::HucreyeYazarkenKal(f.GridParca, 0, TFormDispoz::KP_ISLEM_ACIKLAMASI, QStringLiteral("Sol on"));
    ASSERT_TRUE(e);
    QTest::keyClick(e, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_TRUE(f.btnFiyatGuncelle->isEnabled());
    messages.clear();
    f.btnFiyatGuncelle->click();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_DOUBLE_EQ(f.Belge.parcalar[0].value(QStringLiteral("STOK_FIYATI")).toDouble(), 120);
    QTest::keyClick(&f, Qt::Key_F2);
    ASSERT_FALSE(f.edit_mod) << messages.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT STOK_FIYATI FROM ISEAYRIN")).toDouble(), 120);

    ASSERT_TRUE(f.BtnFiyatSabitle->isEnabled());
    messages.answer(MsgYes);
    f.BtnFiyatSabitle->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Fiyatları TL ye dönüştürmek istiyor musunuz?"));
    EXPECT_TRUE(f.edit_mod);
    f.BitBtn1->click();
    messages.answer(MsgYes);
    f.btnIsemriKapat->click();
    ASSERT_TRUE(f.Belge.kapali());
    EXPECT_FALSE(f.BtnFiyatSabitle->isEnabled());
}

// The form shows the work order's type and the current part's shelf in the
// main warehouse; a parts line takes its group value and its person (picked
// from the personnel, a code not among them refused); the search box is
// emptied when entered; the parts issue opened from the form is shown on it
// once it closes.
TEST_F(DispozFormsTest, TheFormShowsTheTypeAndShelfAndTakesTheLinesPersonAndGroupValue)
{
    parcaVer(1);
    db.exec(QStringLiteral("UPDATE STOKMIK SET RAF_YERI = 'A-12' WHERE STOK_NO = 1 AND DEPO_KOD = '1'"));
    ctx.AktifKullanici.iefatura = QStringLiteral("Y");
    ctx.AktifKullanici.personel = QStringLiteral("Y");
    ModalKayit modal;
    modal.cevap = [](QDialog& d) {
        if (auto* yp = qobject_cast<TFormIsDetay*>(&d)) {
            yp->BtnDuzenle->click();
            yp->EdStokAra->setText(QStringLiteral("P-2"));
            yp->EdStokAraKeyPress();
            yp->GridStok->setCurrentCell(0, 0);
            yp->GridStokDblClick();
            const int r = yp->GridParca->rowCount() - 1;
            yp->GridParca->item(r, TFormIsDetay::K_STOK_MIKTAR)->setText(QStringLiteral("1"));
            yp->GridParca->item(r, TFormIsDetay::K_TESLIM_MIKTAR)->setText(QStringLiteral("1"));
            yp->BtnKaydet->click();
            return int(QDialog::Rejected);
        }
        return int(QDialog::Accepted); // the personnel list picks its current row
    };
    TFormDispoz f(ctx);
    acikGoster(f);
    EXPECT_EQ(f.LblTip->text(), QStringLiteral("A:Arıza"));
    QTest::mouseClick(f.GridParca->viewport(), Qt::LeftButton, {},
                      f.GridParca->visualItemRect(f.GridParca->item(0, TFormDispoz::KP_STOK_KOD_NO)).center());
    EXPECT_EQ(f.LblMerkezRafi->text(), QStringLiteral("A-12"));

    EXPECT_EQ(f.GridParca->horizontalHeaderItem(TFormDispoz::KP_GRUP_DEGER)->text(), QStringLiteral("Grup Değer"));
    QLineEdit* e = test::HucreyeYazarkenKal(f.GridParca, 0, TFormDispoz::KP_GRUP_DEGER, QStringLiteral("2,5"));
    ASSERT_TRUE(e);
    QTest::keyClick(e, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(f.Belge.parcalar[0].value(QStringLiteral("GRUP_DEGER")).toDouble(), 2.5);
    messages.clear();
    e = test::HucreyeYazarkenKal(f.GridParca, 0, TFormDispoz::KP_PER_KOD, QStringLiteral("X9"));
    ASSERT_TRUE(e);
    QTest::keyClick(e, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Personel Kodu Bulunamadı : X9")});
    EXPECT_TRUE(f.Belge.parcalar[0].value(QStringLiteral("PER_KOD")).toString().isEmpty());
    f.GridParca->setCurrentCell(0, TFormDispoz::KP_PER_KOD);
    f.GridParca->setFocus();
    QTest::keyClick(f.GridParca, Qt::Key_Return);
    EXPECT_EQ(modal.acilan, QStringList{QStringLiteral("FormPersonBr")});
    EXPECT_EQ(f.Belge.parcalar[0].value(QStringLiteral("PER_KOD")).toString(), QStringLiteral("P1"));
    QTest::keyClick(&f, Qt::Key_F2);
    ASSERT_FALSE(f.edit_mod) << messages.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT GRUP_DEGER FROM ISEAYRIN")).toDouble(), 2.5);
    EXPECT_EQ(scalar(QStringLiteral("SELECT PER_KOD FROM ISEAYRIN")).toString().trimmed(), QStringLiteral("P1"));

    f.Edit2->setFocus();
    QTest::keyClicks(f.Edit2, QStringLiteral("W00"));
    f.GridParca->setFocus();
    f.Edit2->setFocus();
    EXPECT_TRUE(f.Edit2->text().isEmpty());

    QAction* yedekParca = nullptr;
    for (QAction* a : f.BtnFaturaKes->menu()->actions())
        if (a->text() == QStringLiteral("Yedek Parça"))
            yedekParca = a;
    ASSERT_NE(yedekParca, nullptr);
    ASSERT_TRUE(f.BtnFaturaKes->isEnabled());
    yedekParca->trigger();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ISEAYRIN")), 2);
    EXPECT_EQ(f.GridParca->rowCount(), 2);
}

// The clerk's parts-discount cap cuts only a discount typed on the line: a
// remark, a mechanic or an EXP mark typed on a line that carries the
// customer's larger discount leaves it, without a message, and the save
// stores it; a discount typed above the cap is cut with the message.
TEST_F(DispozFormsTest, ThePartsDiscountCapOnlyCutsADiscountTyped)
{
    db.exec(QStringLiteral("UPDATE CARI SET IND_YUZ_PAR = 25 WHERE CARI_KOD = 'M001'"));
    parcaVer(1);
    ASSERT_DOUBLE_EQ(scalar(QStringLiteral("SELECT ISK_ORAN FROM ISEAYRIN")).toDouble(), 25);
    ctx.AktifKullanici.max_isk_prc = 5;
    struct Case {
        const char* ad;
        int kolon;
        const char* metin;
        const char* alan;
        const char* deger; // the column's value on the line after the edit
        double oran;       // the line's discount after the edit and in the save
        QStringList mesajlar;
    };
    const QString sinir =
        QStringLiteral("Yetkiniz dahilinde uygulayabileceğiniz Max. Parça İskontosu %5 olarak belirlenmiştir.");
    const QList<Case> cases{
        {"a remark", TFormDispoz::KP_ISLEM_ACIKLAMASI, "Sol arka", "ISLEM_ACIKLAMASI", "Sol arka", 25, {}},
        {"a mechanic", TFormDispoz::KP_PER_KOD, "P1", "PER_KOD", "P1", 25, {}},
        {"an EXP mark", TFormDispoz::KP_EXP, "E", "EXP", "E", 25, {}},
        {"the discount itself", TFormDispoz::KP_ISK_ORAN, "30", "ISK_ORAN", "5", 5, {sinir}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ad);
        TFormDispoz f(ctx);
        acikGoster(f);
        ASSERT_EQ(f.GridParca->rowCount(), 1);
        messages.clear();
        QLineEdit* e = test::HucreyeYazarkenKal(f.GridParca, 0, c.kolon, QString::fromUtf8(c.metin));
        ASSERT_TRUE(e);
        QTest::keyClick(e, Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_TRUE(f.edit_mod);
        EXPECT_EQ(f.Belge.parcalar[0].value(QString::fromLatin1(c.alan)).toString(), QString::fromUtf8(c.deger));
        EXPECT_DOUBLE_EQ(f.Belge.parcalar[0].value(QStringLiteral("ISK_ORAN")).toDouble(), c.oran);
        EXPECT_EQ(messages.texts(), c.mesajlar);
        QTest::keyClick(&f, Qt::Key_F2);
        ASSERT_FALSE(f.edit_mod) << messages.texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT ISK_ORAN FROM ISEAYRIN")).toDouble(), c.oran);
        f.hide();
    }
}

// The instructions' lines keep the parts' operation note and the labour's
// note as typed: spaces typed around a text as long as the column are
// counted, so the save is taken and writes no more than the column holds.
TEST_F(DispozFormsTest, TheLinesNotesCountTheSpacesTheLineKeeps)
{
    parcaVer(1);
    TFormDispoz f(ctx);
    acikGoster(f);
    f.EditFRT->setText(QStringLiteral("Z200"));
    f.EditFRTKeyPress();
    ASSERT_EQ(f.GridFrt->rowCount(), 1);
    f.GridFrt->setCurrentCell(0, 0);
    f.FRTEkle();
    ASSERT_EQ(f.Belge.iscilikler.size(), 1);
    struct Hucre {
        QTableWidget* g;
        int sutun;
        const char* tablo;
        const char* kolon;
    };
    const Hucre hucreler[] = {
        {f.GridParca, TFormDispoz::KP_ISLEM_ACIKLAMASI, "ISEAYRIN", "ISLEM_ACIKLAMASI"},
        {f.GridIscilik, TFormDispoz::KI_ARIZA, "ISCILIK", "ARIZA"},
    };
    for (const Hucre& h : hucreler) {
        SCOPED_TRACE(h.kolon);
        const int n = db.columnSize(QString::fromLatin1(h.tablo), QString::fromLatin1(h.kolon));
        ASSERT_GT(n, 0);
        QLineEdit* e = test::HucreyeYazarkenKal(h.g, 0, h.sutun,
                                                QStringLiteral("   ") + QString(n, QLatin1Char('q')) + QStringLiteral("  "));
        ASSERT_TRUE(e);
        QTest::keyClick(e, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_LE(h.g->item(0, h.sutun)->text().size(), n);
    }
    messages.clear();
    QTest::keyClick(&f, Qt::Key_F2);
    EXPECT_FALSE(f.edit_mod) << messages.texts().join(QStringLiteral(" | ")).toStdString();
    for (const Hucre& h : hucreler) {
        const QString v = scalar(QStringLiteral("SELECT %1 FROM %2").arg(QString::fromLatin1(h.kolon), QString::fromLatin1(h.tablo)))
                              .toString();
        EXPECT_LE(v.size(), db.columnSize(QString::fromLatin1(h.tablo), QString::fromLatin1(h.kolon))) << h.kolon;
        EXPECT_EQ(v.trimmed(), h.g->item(0, h.sutun)->text()) << h.kolon;
    }
    f.BitBtn1->click();
}

// Every parts line cell whose person is looked up when typed (the
// disposition's and the parts issue's "Personel"): the person typed (A), then
// a code typed over it that names nobody, or the cell emptied, left with
// Enter or still being typed, and the save pressed. The save stores the
// person the clerk saw in the cell or refuses with the window in edit; never
// is the line stored with A while the cell shows another code.
TEST_F(DispozFormsTest, ALinePersonTypedOverTheOneTypedBeforeIsStoredAsShownOrRefused)
{
    parcaVer(1);
    ctx.AktifKullanici.personel = QStringLiteral("Y");
    struct Pencere {
        QWidget* w;
        QTableWidget* g;
        int kolon;
        std::function<void()> kaydet;
        std::function<bool()> kaydedildi;
    };
    struct PersonelHucresi {
        const char* ad;
        std::function<Pencere()> ac;
    };
    const PersonelHucresi hucreler[] = {
        {"disposition",
         [this] {
             auto* f = new TFormDispoz(ctx);
             acikGoster(*f);
             return Pencere{f, f->GridParca, TFormDispoz::KP_PER_KOD, [f] { QTest::keyClick(f, Qt::Key_F2); },
                            [f] { return !f->edit_mod; }};
         }},
        {"parts issue",
         [this] {
             auto* f = new TFormIsDetay(ctx);
             f->isemriypac(wo);
             f->show();
             QApplication::setActiveWindow(f);
             f->BtnDuzenle->click();
             return Pencere{f, f->GridParca, TFormIsDetay::K_PER_KOD,
                            [f, this] {
                                messages.answer(MsgYes);
                                f->BtnKaydet->click();
                            },
                            [f] { return !f->Belge.duzenleme; }};
         }},
    };
    const auto yaz = [](QTableWidget* g, int kolon, const QString& metin, bool birak) {
        QLineEdit* e = test::HucreyeYazarkenKal(g, 0, kolon, metin);
        if (!e)
            return;
        if (metin.isEmpty())
            QTest::keyClick(e, Qt::Key_Backspace);
        if (birak) {
            QTest::keyClick(e, Qt::Key_Return);
            QApplication::processEvents();
        }
    };
    const auto kayitli = [this] { return scalar(QStringLiteral("SELECT PER_KOD FROM ISEAYRIN")).toString().trimmed(); };
    for (const PersonelHucresi& h : hucreler) {
        for (const bool birak : {true, false}) {
            for (const QString& yazilan : {QStringLiteral("X9"), QString()}) {
                SCOPED_TRACE(std::string(h.ad) + " / \"" + yazilan.toStdString() + (birak ? "\" left" : "\" typed"));
                db.exec(QStringLiteral("UPDATE ISEAYRIN SET PER_KOD = NULL"));
                messages.clear();
                const Pencere p = h.ac();
                std::unique_ptr<QWidget> sahip(p.w);
                ASSERT_GE(p.g->rowCount(), 1);
                // The parts issue asks first whether the line's last delivery may be reset.
                messages.answer(MsgYes);
                yaz(p.g, p.kolon, QStringLiteral("P1"), true);
                ASSERT_EQ(p.g->item(0, p.kolon)->text(), QStringLiteral("P1")) << messages.texts().join(u'|').toStdString();

                messages.answer(MsgYes);
                yaz(p.g, p.kolon, yazilan, birak);
                // What the clerk sees on pressing the save: the cell, or its editor.
                const QString gosterilen = birak ? p.g->item(0, p.kolon)->text().trimmed() : yazilan;
                messages.clear();
                p.kaydet();
                QApplication::processEvents();
                if (p.kaydedildi()) {
                    EXPECT_EQ(kayitli(), gosterilen) << messages.texts().join(u'|').toStdString();
                    continue;
                }
                EXPECT_FALSE(messages.texts().isEmpty());
                EXPECT_TRUE(p.w->isVisible());
                // The cell naming A again, the same window saves it.
                messages.clear();
                QApplication::setActiveWindow(p.w);
                messages.answer(MsgYes);
                yaz(p.g, p.kolon, QStringLiteral("P1"), true);
                p.kaydet();
                EXPECT_TRUE(p.kaydedildi()) << messages.texts().join(u'|').toStdString();
                EXPECT_EQ(kayitli(), QStringLiteral("P1"));
            }
        }
    }
}
