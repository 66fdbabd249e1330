#include "invoicing/dialogs/YanFormlar.h"
#include "accounts/vouchers/CariHrkFis.h"
#include "accounts/plans/OdePlan.h"
#include "help/Yardim.h"
#include "SalesFixture.h"
#include "testsupport/AlanUzunlugu.h"
#include "testsupport/HucreTiklama.h"
#include "testsupport/KapanisSupport.h"
#include "testsupport/TusSupport.h"
#include "connection/DialogRunner.h"
#include "invoicing/InvoicingEntry.h"
#include "invoicing/sales/SatisYaz.h"
#include "invoicing/orders/AlSip.h"
#include "invoicing/designers/tests/TasarimKalemleri.h"
#include "report/PageSetup.h"
#include "invoicing/sales/forms/SatisA.h"
#include "invoicing/sales/forms/SatisBak.h"
#include "invoicing/dialogs/DepoSeridi.h"
#include "invoicing/dialogs/YanTablolar.h"
#include "history/ChangeLogSchema.h"
#include "history/ChLogBr.h"
#include "settings/Settings.h"

#include <QScopeGuard>
#include "mainwindow/EntryPoints.h"
#include "mainwindow/Targets.h"
#include "util/Utf8.h"
#include "controls/TarihEdit.h"
#include "guard/FormGuard.h"
#include "sql/SqlHelpers.h"
#include "workshop/labour/Frt.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include "report/RaporCikti.h"
#include "report/ReportPaint.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QTest>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QRegularExpression>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

namespace tornaly::test {

using namespace tornaly::invoicing;
using text::S;

namespace {

// A new document of a kind for M001, from the kind chooser.
TFormSatisA* yeniForm(SessionContext& ctx, const QString& tip)
{
    auto* f = new TFormSatisA(ctx, 0);
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    f->cariSecici = [] { return S("M001"); };
    EXPECT_TRUE(f->cxGbTip->isVisibleTo(f));
    EXPECT_FALSE(f->BtnSAKLA->isEnabled());
    f->show();
    f->cxRgTip[int(SatisTipleri().indexOf(tip))]->setChecked(true);
    f->cxButton1->click();
    return f;
}

// A stored sale opened in its window, kept by the test (not freed on close).
std::unique_ptr<TFormSatisA> kayitliForm(SessionContext& ctx, double satisNo)
{
    std::unique_ptr<TFormSatisA> f(new TFormSatisA(ctx, satisNo));
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    return f;
}

// A stored sale shown in its window and in front, as the clerk opens it.
std::unique_ptr<TFormSatisA> gosterilenForm(SessionContext& ctx, double satisNo)
{
    std::unique_ptr<TFormSatisA> f = kayitliForm(ctx, satisNo);
    f->show();
    QApplication::setActiveWindow(f.get());
    return f;
}

} // namespace

// The clerk finds a part by typing: Enter searches, a second Enter goes to
// the list, Enter there adds the line and returns to the search box; the
// name mode is a key away with the focus in the box.
TEST_F(SalesTest, PartSearchByKeyboard)
{
    ctx.Database1 = db;
    std::unique_ptr<TFormSatisA> f(yeniForm(ctx, S("F")));
    QApplication::setActiveWindow(f.get());
    f->EditARA->setFocus();
    QTest::keyClicks(f->EditARA, S("FIL"));
    QTest::keyClick(f->EditARA, Qt::Key_Return);
    // The invoice finds the code anywhere in it: FILTRE, then YAGFILTRE.
    ASSERT_EQ(f->GridStok->rowCount(), 2);
    EXPECT_EQ(f->GridStok->item(0, 1)->text(), S("FILTRE"));
    EXPECT_EQ(QApplication::focusWidget(), f->EditARA);
    QTest::keyClick(f->EditARA, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->GridStok);
    QTest::keyClick(f->GridStok, Qt::Key_Return);
    ASSERT_EQ(f->satis().satirlar.size(), 1);
    EXPECT_EQ(f->satis().satirlar[0].STOK_NO, filtre);
    EXPECT_EQ(QApplication::focusWidget(), f->EditARA);
    QTest::keyClick(f->EditARA, Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), f->GridSatir);
    QTest::keyClick(f->GridSatir, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(f->findChild<QLabel*>(S("LblAraMod"))->text(), S("Ada Göre Arama"));
    EXPECT_EQ(QApplication::focusWidget(), f->EditARA);
    f->EditARA->clear();
    QTest::keyClicks(f->EditARA, S("bUj"));
    QTest::keyClick(f->EditARA, Qt::Key_Return);
    ASSERT_EQ(f->GridStok->rowCount(), 1);
    EXPECT_EQ(f->GridStok->item(0, 1)->text(), S("BUJI"));
}

// Ctrl+A, Ctrl+K and Ctrl+B search anywhere in the editor, a header field too:
// the field does not keep Ctrl+A for selecting its text.
// On a 1366 x 768 screen the old sales list shows its whole criteria strip:
// no criterion or command of it lies beyond the window's edge or needs the
// strip scrolled sideways.
TEST_F(SalesTest, TheOldSalesCriteriaFitA1366By768Screen)
{
    TFormSatisBak b(ctx, 0);
    b.show();
    QApplication::processEvents();
    EXPECT_LE(b.frameGeometry().width(), 1366);
    EXPECT_LE(b.frameGeometry().height(), 768 - 40);
    auto* serit = b.findChild<QScrollArea*>();
    ASSERT_TRUE(serit);
    EXPECT_EQ(serit->horizontalScrollBar()->maximum(), 0);
    for (QWidget* w : std::initializer_list<QWidget*>{b.CmbTip, b.EditCARI, b.CmbOdeme, b.CmbMuhasebe, b.CmbDokum,
                                                      b.EditVadeS, b.BtnFiltre, b.BtnFiltreKaldir}) {
        const QRect r(w->mapTo(serit->viewport(), QPoint(0, 0)), w->size());
        EXPECT_TRUE(serit->viewport()->rect().contains(r)) << w->objectName().toStdString();
    }
}

TEST_F(SalesTest, TheSearchKeysWorkInAHeaderField)
{
    ctx.Database1 = db;
    std::unique_ptr<TFormSatisA> f(yeniForm(ctx, S("F")));
    QApplication::setActiveWindow(f.get());
    auto* mod = f->findChild<QLabel*>(S("LblAraMod"));
    const struct {
        Qt::Key tus;
        const char* mod;
    } tuslar[] = {{Qt::Key_A, "Ada Göre Arama"}, {Qt::Key_K, "Kod a Göre Arama"}, {Qt::Key_A, "Ada Göre Arama"}};
    for (const auto& t : tuslar) {
        SCOPED_TRACE(t.mod);
        f->EditFATIRSNO->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), f->EditFATIRSNO);
        QTest::keyClick(f->EditFATIRSNO, t.tus, Qt::ControlModifier);
        EXPECT_EQ(mod->text(), S(t.mod));
        EXPECT_EQ(QApplication::focusWidget(), f->EditARA);
    }
}

// Ctrl+Alt+A and Ctrl+Alt+K, pressed in the stock search, turn to the labour
// list and its name or code search; Enter there adds the operation.
TEST_F(SalesTest, LabourSearchKeysTurnToTheLabourList)
{
    ctx.Database1 = db;
    QVariantMap frt = workshop::YeniFrtSatiri();
    frt[S("FRT_KODU")] = S("BKM-10");
    frt[S("MODEL_KODU")] = S("ZZ");
    frt[S("FRT_ADI")] = S("PERİYODİK BAKIM");
    frt[S("FRT_ZAMAN")] = 1.5;
    frt[S("BIRIM_FIYAT_TL")] = 200.0;
    frt[S("KDV")] = 20.0;
    ASSERT_TRUE(workshop::FrtKaydet(db, frt, true));
    std::unique_ptr<TFormSatisA> f(yeniForm(ctx, S("F")));
    QApplication::setActiveWindow(f.get());
    f->EditARA->setFocus();
    QTest::keyClick(f->EditARA, Qt::Key_A, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(f->PageControl1->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), f->EditBUL);
    EXPECT_EQ(f->CmbBulMod->currentIndex(), 1);
    QTest::keyClicks(f->EditBUL, S("periyod"));
    QTest::keyClick(f->EditBUL, Qt::Key_Return);
    ASSERT_EQ(f->GridFrt->rowCount(), 1);
    QTest::keyClick(f->EditBUL, Qt::Key_Return);
    QTest::keyClick(f->GridFrt, Qt::Key_Return);
    ASSERT_EQ(f->satis().satirlar.size(), 1);
    EXPECT_EQ(f->satis().satirlar[0].STOK_KODU, S("BKM-10"));
    f->PageControl1->setCurrentIndex(0);
    f->EditARA->setFocus();
    QTest::keyClick(f->EditARA, Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(f->PageControl1->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), f->EditBUL);
    EXPECT_EQ(f->CmbBulMod->currentIndex(), 0);
}

// An operation kept for two models: the row picked in the labour list is the
// one added, with its model's time, price and VAT.
TEST_F(SalesTest, ALabourRowPickedAddsThatModelsOperation)
{
    ctx.Database1 = db;
    struct Model {
        const char* kod;
        double zaman, fiyat, kdv;
    } const modeller[] = {{"ZZ", 1.5, 200, 20}, {"AB", 2.5, 300, 10}};
    for (const Model& m : modeller) {
        QVariantMap frt = workshop::YeniFrtSatiri();
        frt[S("FRT_KODU")] = S("BKM-10");
        frt[S("MODEL_KODU")] = S(m.kod);
        frt[S("FRT_ADI")] = S("BAKIM ") + S(m.kod);
        frt[S("FRT_ZAMAN")] = m.zaman;
        frt[S("BIRIM_FIYAT_TL")] = m.fiyat;
        frt[S("KDV")] = m.kdv;
        ASSERT_TRUE(workshop::FrtKaydet(db, frt, true));
    }
    for (const Model& m : modeller) {
        SCOPED_TRACE(m.kod);
        std::unique_ptr<TFormSatisA> f(yeniForm(ctx, S("F")));
        QApplication::setActiveWindow(f.get());
        f->PageControl1->setCurrentIndex(1);
        f->ChkGenel->setChecked(false);
        f->CmbBulMod->setCurrentIndex(0);
        f->EditBUL->setFocus();
        QTest::keyClicks(f->EditBUL, S("BKM"));
        QTest::keyClick(f->EditBUL, Qt::Key_Return);
        ASSERT_EQ(f->GridFrt->rowCount(), 2);
        const int modelKolonu = [&] {
            for (int c = 0; c < f->GridFrt->columnCount(); ++c)
                if (f->GridFrt->horizontalHeaderItem(c)->text() == S("Model"))
                    return c;
            return -1;
        }();
        ASSERT_GE(modelKolonu, 0);
        int satir = -1;
        for (int r = 0; r < f->GridFrt->rowCount(); ++r)
            if (f->GridFrt->item(r, modelKolonu)->text() == S(m.kod))
                satir = r;
        ASSERT_GE(satir, 0);
        f->GridFrt->setFocus();
        f->GridFrt->setCurrentCell(satir, 0);
        QTest::keyClick(f->GridFrt, Qt::Key_Return);
        ASSERT_EQ(f->satis().satirlar.size(), 1);
        const SatisSatir& l = f->satis().satirlar[0];
        EXPECT_EQ(l.STOK_ADI, S("BAKIM ") + S(m.kod));
        EXPECT_DOUBLE_EQ(l.MIKTAR, m.zaman);
        EXPECT_DOUBLE_EQ(l.FIYAT, m.fiyat);
        EXPECT_DOUBLE_EQ(l.KDV, m.kdv);
    }
}

// The printed invoices (sale and work order) carry at "VERNO" the number the
// customer is known by: a company's tax number, a person's identity number
// (the tax number when none is stored).
TEST_F(SalesTest, TheInvoicesPrintAPrivateCustomersIdentityNumber)
{
    const Satis satis = savedSale(S("F"), 100);
    IEFatura fatura = build(S("W000001"));
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, fatura)) << messages.texts().join(S(" | ")).toStdString();
    struct Durum {
        const char* cinsiyet;
        const char* vn;
        const char* kimlik;
        const char* basilan;
    } const durumlar[] = {{"F", "1111111111", "22222222222", "1111111111"},
                          {"E", "", "22222222222", "22222222222"},
                          {"K", "1111111111", "22222222222", "22222222222"},
                          {"E", "1111111111", "", "1111111111"}};
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(std::string(d.cinsiyet) + "/" + d.vn + "/" + d.kimlik);
        db.exec(S("UPDATE CARI SET CINSIYET = :C, VN = :V, KIMLIKNO = :K WHERE CARI_KOD = 'M001'"),
                {{S("C"), S(d.cinsiyet)}, {S("V"), S(d.vn)}, {S("K"), S(d.kimlik)}});
        EXPECT_EQ(SatisBaskiOku(ctx, db, satis.satisNo()).cariText(S("VN")), S(d.basilan));
        EXPECT_EQ(IEFatBaskiOku(ctx, db, fatura.satisNo()).cariText(S("VN")), S(d.basilan));
    }
}

// The sale is a window of its own on the document keys: no key is bound
// twice; Insert in the lines adds nothing (lines come from the lists and the
// pop-up's explanation line), Ctrl+Delete deletes the current line, Ctrl+S
// saves; Esc asks as "Kapat" and the close box do while the sale is unsaved,
// and closes a saved one without a word.
TEST_F(SalesTest, TheDocumentKeysDeleteSaveAndEscAsks)
{
    ctx.Database1 = db;
    std::unique_ptr<TFormSatisA> f(yeniForm(ctx, S("F")));
    EXPECT_FALSE(f->isModal());
    QApplication::setActiveWindow(f.get());
    EXPECT_TRUE(CakisanTuslar(f.get()).isEmpty()) << CakisanTuslar(f.get()).join(S("; ")).toStdString();
    f->EditARA->setFocus();
    QTest::keyClicks(f->EditARA, S("FIL"));
    QTest::keyClick(f->EditARA, Qt::Key_Return);
    QTest::keyClick(f->EditARA, Qt::Key_Return);
    QTest::keyClick(f->GridStok, Qt::Key_Return);
    ASSERT_EQ(f->satis().satirlar.size(), 1);

    f->GridSatir->setFocus();
    QTest::keyClick(f->GridSatir, Qt::Key_Insert);
    EXPECT_EQ(f->satis().satirlar.size(), 1);
    EXPECT_EQ(f->GridSatir->rowCount(), 1);
    messages.answerText(S("Teslim: Pazartesi"));
    f->GridSatir->findChild<QAction*>(S("MetinSatiri"))->trigger();
    ASSERT_EQ(f->satis().satirlar.size(), 2);
    EXPECT_EQ(f->GridSatir->rowCount(), 2);
    EXPECT_EQ(f->satis().satirlar[1].STOK_ADI, S("Teslim: Pazartesi"));

    const QString soru = S("Çalıştığınız Kaydı Saklamadınız. İptal Edilsin mi?");
    HerYoldaSorar(f.get(), f->BitBtn1, messages, soru, MsgNo);
    ASSERT_TRUE(f->isVisible());

    f->GridSatir->setCurrentCell(1, 3);
    QTest::keyClick(f.get(), Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(f->satis().satirlar.size(), 1);
    EXPECT_EQ(f->satis().satirlar[0].STOK_NO, filtre);
    f->EditFATARIH->setDate(invoiceDay);
    messages.clear();
    QTest::keyClick(f.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(f->duzenleniyor()) << messages.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM SATIS")), 1);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM SATISAYR")), 1);
    messages.clear();
    QTest::keyClick(f.get(), Qt::Key_Escape);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(S(" | ")).toStdString();
    EXPECT_FALSE(f->isVisible());
}

// "Cari Kodu" is typed as well as picked: a known code left with Tab sets
// the customer and shows its name as the picker does; an unknown one, left
// with Enter, is refused with a message, keeps the focus and changes nothing.
TEST_F(SalesTest, ACustomerCodeTypedIsLookedUpOrRefused)
{
    ctx.Database1 = db;
    addCustomer(S("M002"), S("MEHMET DEMİR"));
    std::unique_ptr<TFormSatisA> f(yeniForm(ctx, S("F")));
    ASSERT_EQ(f->satis().cariKod(), S("M001"));
    QApplication::setActiveWindow(f.get());
    f->EditCARIKOD->setFocus();
    f->EditCARIKOD->selectAll();
    QTest::keyClicks(f->EditCARIKOD, S("M002"));
    QTest::keyClick(f->EditCARIKOD, Qt::Key_Tab);
    EXPECT_EQ(f->satis().cariKod(), S("M002"));
    EXPECT_TRUE(f->LblFirma->text().contains(S("MEHMET DEMİR"))) << f->LblFirma->text().toStdString();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(S(" | ")).toStdString();

    f->EditCARIKOD->setFocus();
    f->EditCARIKOD->selectAll();
    QTest::keyClicks(f->EditCARIKOD, S("YOK-9"));
    QTest::keyClick(f->EditCARIKOD, Qt::Key_Return);
    EXPECT_EQ(messages.lastText(), S("Cari Kodu Bulunamadı: YOK-9"));
    EXPECT_EQ(f->satis().cariKod(), S("M002"));
    EXPECT_EQ(QApplication::focusWidget(), f->EditCARIKOD);
}

// The clerk makes a dispatch note, invoices it from the note picker, saves
// and finds both in the browser; the invoice is then deleted from there.
TEST_F(SalesTest, ClerkMakesANoteAndInvoicesIt)
{
    ctx.Database1 = db;
    ctx.AktifKullanici.stok_fiyat = 2;
    db.exec(S("UPDATE STOK SET KDV = 20"));
    std::unique_ptr<TFormSatisA> n(yeniForm(ctx, S("İ")));
    EXPECT_EQ(n->EditCARIKOD->text(), S("M001"));
    EXPECT_FALSE(n->EditFATIRSNO->isEnabled());
    n->EditIRSNO->setText(S("IRS-1"));
    n->EditIRSTARIH->setDate(invoiceDay);
    // The code matches anywhere in it: FILTRE and YAGFILTRE, by code.
    n->stokAra(S("FILTRE"), 0);
    ASSERT_EQ(n->GridStok->rowCount(), 2);
    EXPECT_EQ(n->GridStok->item(0, 1)->text(), S("FILTRE"));
    n->AlisEkle();
    n->AlisEkle();
    ASSERT_EQ(n->satis().satirlar.size(), 1);
    EXPECT_EQ(n->satis().satirlar[0].MIKTAR, 2);
    // The price is typed in the grid (the user may).
    n->GridSatir->item(0, 5)->setText(S("100"));
    EXPECT_EQ(n->LblNet->text(), S("240,00"));
    n->BtnSAKLA->click();
    ASSERT_FALSE(n->duzenleniyor()) << messages.texts().join(S(" | ")).toStdString();
    EXPECT_DOUBLE_EQ(stockAt(filtre, S("1")), 8);

    std::unique_ptr<TFormSatisA> f(yeniForm(ctx, S("F")));
    EXPECT_EQ(f->EditFATIRSNO->text(), S("A000001"));
    int secimler = 0;
    SetModalRunner([&](QDialog& d) {
        auto* b = qobject_cast<TFormSatisBak*>(&d);
        if (!b)
            return int(QDialog::Rejected);
        ++secimler;
        EXPECT_EQ(b->TableBak->rowCount(), 1);
        EXPECT_FALSE(b->CmbTip->isEnabled());
        b->GridBak->setCurrentIndex(b->TableBak->index(0, 0));
        // Enter on the row chooses it as "Seç" and a double click do.
        b->show();
        b->GridBak->setFocus();
        QTest::keyClick(b->GridBak, Qt::Key_Return);
        return d.result();
    });
    f->BtnIrsaliye->click();
    SetModalRunner({});
    EXPECT_EQ(secimler, 1);
    ASSERT_EQ(f->satis().satirlar.size(), 1);
    EXPECT_EQ(f->EditIRSNO->text(), S("IRS-1"));
    // Today lies outside the working year of the fixture.
    f->BtnSAKLA->click();
    EXPECT_EQ(messages.lastText(), S("Lütfen Çalışma Dönemi içinde bir Tarih Yazınız"));
    f->EditFATARIH->setDate(invoiceDay);
    f->BtnSAKLA->click();
    ASSERT_FALSE(f->duzenleniyor()) << messages.texts().join(S(" | ")).toStdString();
    EXPECT_DOUBLE_EQ(stockAt(filtre, S("1")), 8);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM SATISAYR WHERE FAT_NO IS NOT NULL")), 1);

    TFormSatisBak b(ctx, 0);
    EXPECT_EQ(b.windowTitle(), S("Eski Satışlar"));
    ASSERT_EQ(b.TableBak->rowCount(), 2);
    // Delete in "Ödeme Tipi" empties it.
    b.show();
    QApplication::setActiveWindow(&b);
    b.CmbOdeme->setCurrentIndex(2);
    b.CmbOdeme->setFocus();
    QTest::keyClick(b.CmbOdeme, Qt::Key_Delete);
    EXPECT_EQ(b.CmbOdeme->currentIndex(), 0);
    b.hide();
    EXPECT_EQ(b.TableBak->data(b.TableBak->index(0, 1)).toString(), S("Satış Fat."));
    b.CmbTip->setCurrentIndex(2);
    b.BtnFiltre->click();
    ASSERT_EQ(b.TableBak->rowCount(), 1);
    // The invoiced note cannot go before its invoice.
    b.GridBak->setCurrentIndex(b.TableBak->index(0, 0));
    b.BtnSil->click();
    EXPECT_EQ(messages.lastText(), S("Bu İrsaliye Faturalaştırılmış Önce Faturalarını Silmelisiniz!"));
    b.BtnFiltreKaldir->click();
    ASSERT_EQ(b.TableBak->rowCount(), 2);
    // The search field stands on the first row that starts with the text
    // (letters folded the Turkish way); a text no row starts with leaves the
    // list and its row as they were.
    db.exec(S("UPDATE CARI SET FIRMA_ADI = 'İZMİR IŞIK OTO' WHERE CARI_KOD = 'M001'"));
    b.cbAramaSec->setCurrentIndex(0);
    struct Arama {
        const char* metin;
        int satir;
    };
    for (const Arama& a : {Arama{"izmir ı", 0}, Arama{"İZMİR IŞ", 0}, Arama{"ızmir", 1}, Arama{"izmir i", 1}}) {
        b.BtnFiltreKaldir->click();
        b.GridBak->setCurrentIndex(b.TableBak->index(1, 0));
        b.Tanim->setText(S(a.metin));
        b.Ara();
        EXPECT_EQ(b.TableBak->rowCount(), 2) << a.metin;
        EXPECT_EQ(b.GridBak->currentIndex().row(), a.satir) << a.metin;
    }
    b.BtnFiltreKaldir->click();
    ASSERT_EQ(b.TableBak->rowCount(), 2);
    b.GridBak->setCurrentIndex(b.TableBak->index(0, 0));
    messages.answer(MsgYes);
    b.BtnSil->click();
    EXPECT_EQ(b.TableBak->rowCount(), 1);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM SATISAYR WHERE FAT_NO IS NOT NULL")), 0);

    // A sale of a longer name, listed again: its name is not cut.
    db.exec(S("UPDATE CARI SET FIRMA_ADI = 'İZMİR IŞIK OTOMOTİV SANAYİ VE TİCARET' WHERE CARI_KOD = 'M001'"));
    Satis uzun = newSale(S("R"));
    addLine(uzun, filtre, 1, 100);
    ASSERT_TRUE(save(uzun).kaydedildi) << messages.texts().join(S(" | ")).toStdString();
    b.BtnFiltreKaldir->click();
    ASSERT_EQ(b.TableBak->rowCount(), 2);
    EXPECT_EQ(b.LblSayi->text(), S("Kayıt Sayısı = 2"));
    const int ad = b.TableBak->columnOf(S("FIRMA_ADI"));
    ASSERT_GE(ad, 0);
    EXPECT_GT(b.GridBak->columnWidth(ad),
              b.GridBak->fontMetrics().horizontalAdvance(S("İZMİR IŞIK OTOMOTİV SANAYİ VE TİCARET")));

    // A sale saved while the list is open, then the list read again by a
    // header click: the count follows the rows read.
    b.show();
    Satis ucuncu = newSale(S("R"));
    addLine(ucuncu, filtre, 1, 50);
    ASSERT_TRUE(save(ucuncu).kaydedildi) << messages.texts().join(S(" | ")).toStdString();
    QHeaderView* baslik = b.GridBak->horizontalHeader();
    const int tarihKolonu = b.TableBak->columnOf(S("FATARIH"));
    QTest::mouseClick(baslik->viewport(), Qt::LeftButton, {},
                      QPoint(baslik->sectionViewportPosition(tarihKolonu) + baslik->sectionSize(tarihKolonu) / 2,
                             baslik->height() / 2));
    ASSERT_EQ(b.TableBak->rowCount(), 3);
    EXPECT_EQ(b.LblSayi->text(), S("Kayıt Sayısı = 3"));
}

// Commands that wait for another part of the program stay off; the rest
// answer as the Part says.
TEST_F(SalesTest, CommandsAndRefusalsOfTheForm)
{
    ctx.Database1 = db;
    std::unique_ptr<TFormSatisA> f(yeniForm(ctx, S("R")));
    EXPECT_TRUE(f->btnSip->isEnabled());
    EXPECT_EQ(f->btnSip->text(), S("Sipariş Aktar"));
    EXPECT_EQ(f->BitBtn3->text(), S("Ö&deme Al"));
    f->BitBtn3->click();
    EXPECT_EQ(messages.lastText(), S("Ödeme yapmadan önce Ödeme Tipini Seçiniz..."));
    f->BtnIrsaliye->click();
    EXPECT_EQ(messages.lastText(), S("İrsaliye ekleyebilmeniz için Satış Tipinin Fatura olması gerekmektedir!"));
    f->BtnFATKES->click();
    EXPECT_EQ(messages.lastText(), S("Sakladıktan Sonra Fatura Kesiniz!"));
    f->ce1->setText(S("100"));
    f->btnYuvarla->click();
    EXPECT_EQ(messages.lastText(), S("Toplam tutar sıfır iken yuvarlama yapılamaz."));
    f->close();
    EXPECT_EQ(messages.lastText(), S("Çalıştığınız Kaydı Saklamadınız. İptal Edilsin mi?"));

    // An account with a note offers it when chosen, where notes are switched on.
    db.exec(S("UPDATE CARI SET ACIKLAMA = 'Ödemeleri geciktiriyor' WHERE CARI_KOD = 'M001'"));
    for (const bool acik : {false, true}) {
        ctx.CariMsgVar = acik ? S("1") : S("0");
        std::unique_ptr<TFormSatisA> g(yeniForm(ctx, S("R")));
        const QStringList t = messages.texts();
        EXPECT_EQ(t.contains(S("Ödemeleri geciktiriyor")), acik) << t.join(S(" | ")).toStdString();
        messages.clear();
    }

    // The main window's entries reach the browser and a sale.
    invoicing::RegisterEntryPoints();
    EXPECT_TRUE(Targets().isRegistered(QLatin1String(entry::TFormSatisBak)));
    EXPECT_TRUE(Targets().isRegistered(QLatin1String(entry::SatisGoster)));
}

// "Fatura Kes" fills the design's places; a note prints no amounts.
TEST_F(SalesTest, PrePrintedSaleFillsTheDesign)
{
    insert(S("KOORFAT"), {{S("FATFORM_ADI"), S("Satış")}, {S("KR_S"), 20}, {S("KR_U"), 30},
                          {S("FATNO_S"), 150}, {S("FATNO_U"), 20}, {S("IRSNO_S"), 150}, {S("IRSNO_U"), 26},
                          {S("SUTB_S"), 10}, {S("SUTB_U"), 80}, {S("SIRA_U"), 30}, {S("URUNAD_U"), 60},
                          {S("MIK_U"), 20}, {S("BIRIMF_U"), 25}, {S("TUTAR_U"), 25}, {S("SNETTUT_S"), 150},
                          {S("SNETTUT_U"), 250}, {S("TOP_U"), 230}, {S("KDVMAT_S"), 15}, {S("KDVMAT_U"), 235}});
    for (const QString& tip : {S("R"), S("İ")}) {
        SCOPED_TRACE(tip.toStdString());
        Satis s = newSale(tip);
        addLine(s, filtre, 2, 100);
        ASSERT_TRUE(save(s).kaydedildi) << messages.texts().join(S(" | ")).toStdString();
        const IEFatBaskiVerisi v = SatisBaskiOku(ctx, db, s.satisNo());
        ASSERT_TRUE(v.found);
        const report::PrePrintedForm form =
            SatisMatbuFormu(report::ReadLayout(db, report::LayoutInvoice, 0), report::ReadInvoicePage(db), v, s.tip(),
                            s.deger(S("IRS_NO")).toString());
        QStringList adlar;
        for (const report::PrePrintedItem& it : form.everyPage)
            adlar << it.name;
        EXPECT_TRUE(adlar.contains(S("FIRMA_ADI")));
        EXPECT_TRUE(adlar.contains(S("IRS_NO")));
        ASSERT_EQ(form.lines.size(), 1);
        EXPECT_TRUE(form.lines[0].contains(S("FILTRE")));
        if (tip == S("R")) {
            EXPECT_TRUE(form.lines[0].contains(S("200,00")));
            QStringList sonSayfa;
            for (const report::PrePrintedItem& it : form.lastPage)
                sonSayfa << it.name;
            // The VAT table, but not the work order's part and labour sums beside it.
            EXPECT_TRUE(sonSayfa.contains(S("KDV_SATIR1"))) << sonSayfa.join(S(",")).toStdString();
            // "%" and the rate, a blank, the base in sixteen places, a blank, the VAT in fourteen.
            for (const report::PrePrintedItem& it : form.lastPage) {
                if (it.name == S("KDV_SATIR1")) {
                    EXPECT_EQ(it.text, S("%20 ") + S("200,00").rightJustified(16) + S(" ") +
                                           S("40,00").rightJustified(14));
                }
            }
            EXPECT_TRUE(sonSayfa.filter(QRegularExpression(S("^GRUP"))).isEmpty()) << sonSayfa.join(S(",")).toStdString();
        } else {
            EXPECT_FALSE(form.lines[0].contains(S("200,00")));
            EXPECT_TRUE(form.lastPage.isEmpty());
        }
    }
    // An e-invoice customer's document is not printed on paper.
    Satis e = newSale(S("R"));
    addLine(e, filtre, 1, 100);
    ASSERT_TRUE(save(e).kaydedildi);
    db.exec(S("UPDATE SATIS SET EF_STATU = 1 WHERE SATIS_NO = :S"), {{S("S"), e.satisNo()}});
    EXPECT_FALSE(Guard([&] { SatisMatbuYazdir(ctx, db, e.satisNo(), 0); }));
    EXPECT_EQ(messages.lastText(), S("E-Fatura Müşterisine Matbu Fatura Kesilemez."));
}

} // namespace tornaly::test

namespace tornaly::test {

// Pictures of the windows for a person to look at: runs only when
// TORNALY_SALES_SHOTS names a folder (under Xvfb, with the xcb platform).
TEST_F(SalesTest, WindowPictures)
{
    const QString klasor = qEnvironmentVariable("TORNALY_SALES_SHOTS");
    if (klasor.isEmpty())
        GTEST_SKIP() << "TORNALY_SALES_SHOTS not set";
    QDir().mkpath(klasor);
    ctx.Database1 = db;
    ctx.AktifKullanici.stok_fiyat = 2;
    ctx.DonemBitTarih = QDate(2026, 12, 31);
    db.exec(S("UPDATE STOK SET KDV = 20, SAT_FYT_TL = 125, BIRIMI = 'AD'"));
    db.exec(S("UPDATE CARI SET ADRES_1 = 'Atatürk Cad. 12', ILI = 'İSTANBUL', VD = 'KADIKÖY', VN = '1234567890'"));
    insert(S("KOORFAT"), {{S("FATFORM_ADI"), S("Satış Faturası")}, {S("SAYFA_S"), 5}, {S("SAYFA_U"), 5},
                          {S("KR_S"), 15}, {S("KR_U"), 35}, {S("ADR1_S"), 15}, {S("ADR1_U"), 44}, {S("TRH_S"), 160},
                          {S("TRH_U"), 35}, {S("FATNO_S"), 160}, {S("FATNO_U"), 25}, {S("IRSNO_S"), 160},
                          {S("IRSNO_U"), 45}, {S("VERD_S"), 15}, {S("VERD_U"), 55}, {S("VERNO_S"), 70},
                          {S("VERNO_U"), 55}, {S("SUTB_S"), 10}, {S("SUTB_U"), 75}, {S("SIRA_U"), 30},
                          {S("URUNAD_U"), 70}, {S("MIK_U"), 20}, {S("BIRIMF_U"), 28}, {S("TUTAR_U"), 28},
                          {S("BRUT_S"), 130}, {S("BRUT_U"), 235}, {S("KDV_S"), 130}, {S("KDV_U"), 245},
                          {S("SNETTUT_S"), 130}, {S("SNETTUT_U"), 255}, {S("YAZI_S"), 15}, {S("YAZI_U"), 265},
                          {S("TOP_U"), 230}, {S("TOPLAM_VSB"), 1}});
    const auto resim = [&](QWidget* w, const char* ad) {
        w->show();
        QApplication::processEvents();
        w->grab().save(klasor + S("/") + S(ad) + S(".png"));
    };
    std::unique_ptr<TFormSatisA> yeni(new TFormSatisA(ctx, 0));
    yeni->setAttribute(Qt::WA_DeleteOnClose, false);
    resim(yeni.get(), "01-yeni-satis-tip-secimi");
    yeni->hide();

    std::unique_ptr<TFormSatisA> n(yeniForm(ctx, S("İ")));
    n->EditIRSNO->setText(S("IRS-2025-001"));
    n->EditIRSTARIH->setDate(invoiceDay);
    n->stokAra(S("FILTRE"), 0);
    n->AlisEkle();
    n->AlisEkle();
    n->stokAra(S("BUJI"), 0);
    n->AlisEkle();
    resim(n.get(), "02-irsaliye-satirlar");
    n->BtnSAKLA->click();
    resim(n.get(), "03-irsaliye-kaydedildi");
    n->hide();

    std::unique_ptr<TFormSatisA> f(yeniForm(ctx, S("F")));
    f->EditFATARIH->setDate(invoiceDay);
    SetModalRunner([&](QDialog& d) {
        auto* b = qobject_cast<TFormSatisBak*>(&d);
        if (!b)
            return int(QDialog::Rejected);
        b->GridBak->setCurrentIndex(b->TableBak->index(0, 0));
        resim(b, "04-irsaliye-secimi");
        b->BtnSecim->click();
        return d.result();
    });
    f->BtnIrsaliye->click();
    SetModalRunner({});
    resim(f.get(), "05-fatura-irsaliyeden");
    f->BtnSAKLA->click();
    resim(f.get(), "06-fatura-kaydedildi");
    report::SetPreviewHook([&](const report::Document& d) {
        report::PageImage(d, 0, 96).save(klasor + S("/07-fatura-kes-onizleme.png"));
    });
    f->BtnFATKES->click();
    report::SetPreviewHook({});
    f->PageControl1->setCurrentIndex(2);
    resim(f.get(), "08-tahsilatlar");
    f->hide();

    TFormSatisBak b(ctx, 0);
    resim(&b, "09-eski-satislar");
    EXPECT_TRUE(QFile::exists(klasor + S("/07-fatura-kes-onizleme.png"))) << messages.texts().join(S(" | ")).toStdString();
}

// The discount rates window: "Değiştir" opens the current row's rate in the
// grid, where rows are changed, and "Yardım" opens the window's help.
TEST_F(SalesTest, TheDiscountRatesChangeInTheGridAndOpenTheirHelp)
{
    IskontoOraniYaz(db, IskontoOrani{1, 30, 5, S("30 gün %5")});
    ctx.Database1 = db;
    TFormIskontoBr d(ctx, 1);
    d.show();
    for (const char* ad : {"BtnYeni", "BtnDegistir", "BtnSil", "BtnSec", "BtnKapat", "BtnYardim"}) {
        auto* b = d.findChild<QPushButton*>(S(ad));
        ASSERT_TRUE(b) << ad;
        EXPECT_TRUE(b->isVisible() && !b->geometry().intersects(d.findChild<QTableWidget*>(S("cxGrid1"))->geometry()))
            << ad;
    }
    auto* grid = d.findChild<QTableWidget*>(S("cxGrid1"));
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->rowCount(), 1);
    grid->setCurrentCell(0, 0);
    d.findChild<QPushButton*>(S("BtnDegistir"))->click();
    EXPECT_EQ(grid->currentColumn(), 2);
    AcikHucreyeYaz(grid, S("7,5"));
    const QList<IskontoOrani> oranlar = IskontoOranlari(db);
    ASSERT_EQ(oranlar.size(), 1);
    EXPECT_DOUBLE_EQ(oranlar[0].ISK_ORAN, 7.5);

    d.findChild<QPushButton*>(S("BtnYardim"))->click();
    ASSERT_TRUE(FormYardim);
    EXPECT_TRUE(FormYardim->isVisible());
    EXPECT_EQ(FormYardim->bolum(), S("TFormIskontoBr"));
    FormYardim->close();
}

// A rate shown with two decimals keeps its stored figure when another cell of
// its row is typed; Ctrl+Delete deletes the row after the question; Enter on
// a row of the picker chooses it as a double click does.
TEST_F(SalesTest, TheDiscountRatesKeepTheirFigureAndTakeTheirKeys)
{
    IskontoOraniYaz(db, IskontoOrani{1, 30, 12.345, S("30 gün")});
    IskontoOraniYaz(db, IskontoOrani{2, 60, 3, S("60 gün")});
    ctx.Database1 = db;
    {
        TFormIskontoBr d(ctx, 1);
        d.show();
        QApplication::setActiveWindow(&d);
        auto* grid = d.findChild<QTableWidget*>(S("cxGrid1"));
        ASSERT_EQ(grid->rowCount(), 2);
        EXPECT_EQ(grid->item(0, 2)->text(), S("12,35"));
        grid->setFocus();
        grid->setCurrentCell(0, 3);
        QTest::keyClick(grid, Qt::Key_F2);
        AcikHucreyeYaz(grid, S("nakit"));
        const QList<IskontoOrani> oranlar = IskontoOranlari(db);
        ASSERT_EQ(oranlar.size(), 2);
        EXPECT_EQ(oranlar[0].ACIKLAMA, S("nakit"));
        EXPECT_DOUBLE_EQ(oranlar[0].ISK_ORAN, 12.345);

    }
    {
        TFormIskontoBr d(ctx, 1);
        d.show();
        QApplication::setActiveWindow(&d);
        auto* grid = d.findChild<QTableWidget*>(S("cxGrid1"));
        grid->setFocus();
        grid->setCurrentCell(1, 0);
        messages.answer(MsgYes);
        QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(messages.lastText(), S("Kayıt Silinsin mi?"));
        EXPECT_EQ(IskontoOranlari(db).size(), 1);

        grid->setFocus();
        grid->setCurrentCell(0, 1);
        QTest::keyClick(grid, Qt::Key_Return);
        EXPECT_EQ(d.result(), int(QDialog::Accepted));
        EXPECT_EQ(d.secilen, 1);
    }
}

// A rate's "Açıklama" takes no more than its 60 characters: typed on, the
// rest is not taken; a longer text that reaches the row anyway is refused and
// the cell shows what the row holds.
TEST_F(SalesTest, TheDiscountRatesTextKeepsItsColumnLength)
{
    IskontoOraniYaz(db, IskontoOrani{1, 30, 5, S("30 gün")});
    ctx.Database1 = db;
    TFormIskontoBr d(ctx, 1);
    d.show();
    QApplication::setActiveWindow(&d);
    auto* grid = d.findChild<QTableWidget*>(S("cxGrid1"));
    ASSERT_EQ(grid->rowCount(), 1);
    const QString altmis = QString(60, QLatin1Char('a'));
    grid->setFocus();
    grid->setCurrentCell(0, 3);
    QTest::keyClick(grid, Qt::Key_F2);
    AcikHucreyeYaz(grid, altmis + S("bbbbbbbbbb"));
    EXPECT_EQ(IskontoOranlari(db).value(0).ACIKLAMA, altmis);
    EXPECT_EQ(grid->item(0, 3)->text(), altmis);
    EXPECT_EQ(messages.texts(), QStringList{});

    grid->item(0, 3)->setText(altmis + S("cc"));
    EXPECT_EQ(messages.count(), 1);
    EXPECT_EQ(IskontoOranlari(db).value(0).ACIKLAMA, altmis);
    EXPECT_EQ(grid->item(0, 3)->text(), altmis) << "the cell shows what the row holds";
}

// A written row shows its figures as the list read again shows them: a day
// count typed with a leading zero, a rate with three decimals.
TEST_F(SalesTest, TheDiscountRatesShowTheWrittenRowAsStored)
{
    IskontoOraniYaz(db, IskontoOrani{1, 30, 5, S("30 gün")});
    ctx.Database1 = db;
    const struct {
        int kolon;
        const char* yazilan;
    } durumlar[] = {{1, " 045 "}, {2, "2,555"}};
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.yazilan);
        TFormIskontoBr dlg(ctx, 1);
        dlg.show();
        auto* grid = dlg.findChild<QTableWidget*>(S("cxGrid1"));
        ASSERT_EQ(grid->rowCount(), 1);
        grid->item(0, d.kolon)->setText(S(d.yazilan));
        TFormIskontoBr yeniden(ctx, 1);
        auto* okunan = yeniden.findChild<QTableWidget*>(S("cxGrid1"));
        ASSERT_EQ(okunan->rowCount(), 1);
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(grid->item(0, c)->text(), okunan->item(0, c)->text()) << c;
    }
}

// A rate or a day count that is no number (a day count also one that is no
// whole number) is refused with a message: nothing is stored and the cell
// shows what the row holds.
TEST_F(SalesTest, TheDiscountRatesRefuseAFigureThatIsNoNumber)
{
    IskontoOraniYaz(db, IskontoOrani{1, 30, 5, S("30 gün %5")});
    ctx.Database1 = db;
    const struct {
        int kolon;
        const char* yazilan;
        const char* mesaj;
    } durumlar[] = {{2, "on iki", "\"on iki\" geçerli bir sayı değil."},
                    {1, "otuz", "\"otuz\" geçerli bir sayı değil."},
                    {1, "30,5", "\"30,5\" geçerli bir sayı değil."}};
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.yazilan);
        TFormIskontoBr dlg(ctx, 1);
        dlg.show();
        QApplication::setActiveWindow(&dlg);
        auto* grid = dlg.findChild<QTableWidget*>(S("cxGrid1"));
        const QString once = grid->item(0, d.kolon)->text();
        grid->setFocus();
        grid->setCurrentCell(0, d.kolon);
        QTest::keyClick(grid, Qt::Key_F2);
        messages.clear();
        AcikHucreyeYaz(grid, S(d.yazilan));
        EXPECT_EQ(messages.lastText(), S(d.mesaj));
        EXPECT_EQ(grid->item(0, d.kolon)->text(), once);
        const QList<IskontoOrani> oranlar = IskontoOranlari(db);
        ASSERT_EQ(oranlar.size(), 1);
        EXPECT_EQ(oranlar[0].ISK_GUN, 30);
        EXPECT_DOUBLE_EQ(oranlar[0].ISK_ORAN, 5);
    }
    // A new row's rate that is no number stores no row.
    TFormIskontoBr dlg(ctx, 1);
    dlg.show();
    dlg.findChild<QPushButton*>(S("BtnYeni"))->click();
    auto* grid = dlg.findChild<QTableWidget*>(S("cxGrid1"));
    messages.clear();
    grid->item(grid->rowCount() - 1, 2)->setText(S("on iki"));
    EXPECT_EQ(messages.lastText(), S("\"on iki\" geçerli bir sayı değil."));
    EXPECT_EQ(IskontoOranlari(db).size(), 1);
}

// The picker opens on its first row, so "Seç" at once picks it; the
// navigator moves the current row (first, prior, next, last) and reads the
// rates again; Down on the last row starts a new row, numbered after the
// highest, and only one while it is not stored.
TEST_F(SalesTest, TheDiscountRatesOpenOnTheFirstRowAndMoveByTheNavigatorAndTheKeys)
{
    IskontoOraniYaz(db, IskontoOrani{1, 30, 5, S("30 gün %5")});
    IskontoOraniYaz(db, IskontoOrani{4, 60, 3, S("60 gün")});
    IskontoOraniYaz(db, IskontoOrani{7, 90, 2, S("90 gün")});
    ctx.Database1 = db;
    {
        TFormIskontoBr d(ctx, 1);
        d.show();
        EXPECT_EQ(d.findChild<QTableWidget*>(S("cxGrid1"))->currentRow(), 0);
        d.findChild<QPushButton*>(S("BtnSec"))->click();
        EXPECT_EQ(d.result(), int(QDialog::Accepted));
        EXPECT_EQ(d.secilen, 1);
    }
    TFormIskontoBr d(ctx, 1);
    d.show();
    QApplication::setActiveWindow(&d);
    auto* grid = d.findChild<QTableWidget*>(S("cxGrid1"));
    const struct {
        const char* dugme;
        int satir;
    } adimlar[] = {{"BtnSon", 2}, {"BtnOnceki", 1}, {"BtnIlk", 0}, {"BtnSonraki", 1}};
    for (const auto& a : adimlar) {
        auto* b = d.findChild<QPushButton*>(S(a.dugme));
        ASSERT_TRUE(b && b->isVisible()) << a.dugme;
        b->click();
        EXPECT_EQ(grid->currentRow(), a.satir) << a.dugme;
    }
    IskontoOraniYaz(db, IskontoOrani{9, 120, 1, S("120 gün")});
    d.findChild<QPushButton*>(S("BtnYenile"))->click();
    EXPECT_EQ(grid->rowCount(), 4);

    grid->setFocus();
    grid->setCurrentCell(3, 1);
    QTest::keyClick(grid, Qt::Key_Down);
    ASSERT_EQ(grid->rowCount(), 5);
    EXPECT_EQ(grid->currentRow(), 4);
    EXPECT_EQ(grid->item(4, 0)->text(), S("10"));
    QApplication::processEvents();
    if (QWidget* editor = QApplication::focusWidget(); editor && editor != grid)
        QTest::keyClick(editor, Qt::Key_Escape);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->rowCount(), 5) << "the new row is not stored yet";
    EXPECT_EQ(IskontoOranlari(db).size(), 4);
}

// "Vade": the discount rate's percentage, days and text; a rate of 0 or no
// choice changes nothing, a later due date stays, the user's limit cuts.
TEST_F(SalesTest, VadeTakesTheDiscountRate)
{
    IskontoOraniYaz(db, IskontoOrani{1, 30, 5, S("30 gün %5")});
    IskontoOraniYaz(db, IskontoOrani{2, 60, 0, S("sıfır")});
    IskontoOraniYaz(db, IskontoOrani{3, 10, 12, S("peşin %12")});
    const QDate fatura = invoiceDay;
    struct Case {
        const char* ad;
        int iskNo;
        QDate vade;       // the due date before
        double limit;     // max_isk_prc
        bool degisti;
        double yuzde;
        QDate yeniVade;
        QString odeme;
        bool bilgi;
    };
    const QList<Case> cases{
        {"no choice", -1, {}, 0, false, 0, {}, {}, false},
        {"a rate of 0", 2, {}, 0, false, 0, {}, {}, false},
        {"no due date", 1, {}, 0, true, 5, fatura.addDays(30), S("30 gün %5"), false},
        {"a due date before the invoice", 1, fatura.addDays(-3), 0, true, 5, fatura.addDays(30), S("30 gün %5"), false},
        {"a due date after the invoice stays", 1, fatura.addDays(90), 0, true, 5, fatura.addDays(90), S("30 gün %5"), false},
        {"the user's limit", 3, {}, 10, true, 10, fatura.addDays(10), S("peşin %12"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ad);
        ctx.AktifKullanici.max_isk_prc = c.limit;
        Satis s = newSale(S("R"));
        addLine(s, filtre, 2, 100);
        s.set(S("VADETRH"), c.vade.isValid() ? QVariant(QDateTime(c.vade, QTime(0, 0))) : QVariant());
        QString bilgi;
        EXPECT_EQ(SatisVadeUygula(ctx, db, s, c.iskNo, bilgi), c.degisti);
        EXPECT_DOUBLE_EQ(s.deger(S("YUZDE")).toDouble(), c.yuzde);
        EXPECT_EQ(Query::toDate(s.deger(S("VADETRH"))), c.yeniVade.isValid() ? c.yeniVade : c.vade);
        EXPECT_EQ(s.deger(S("ODEME_SEKLI")).toString(), c.odeme);
        EXPECT_EQ(!bilgi.isEmpty(), c.bilgi);
        // The header discount reaches the totals at once.
        EXPECT_NEAR(s.toplamlar.NETTUT, 240 * (1 - c.yuzde / 100), 0.005);
    }
    ctx.AktifKullanici.max_isk_prc = 0;

    // From the form: the picker's answer, then the saved sale keeps it.
    ctx.Database1 = db;
    std::unique_ptr<TFormSatisA> f(yeniForm(ctx, S("R")));
    f->EditFATARIH->setDate(invoiceDay);
    f->stokAra(S("BUJI"), 0);
    f->AlisEkle();
    f->EditVADETRH->setDate(invoiceDay.addDays(-1)); // before the invoice: the rate's days decide
    f->iskontoSecici = [] { return 1; };
    f->BtnVade->click();
    EXPECT_EQ(f->EditYUZDE->text(), S("5"));
    EXPECT_EQ(f->EditVADETRH->date(), invoiceDay.addDays(30));
    f->BtnSAKLA->click();
    ASSERT_FALSE(f->duzenleniyor()) << messages.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(scalar(S("SELECT ODEME_SEKLI FROM SATIS WHERE SATIS_NO = :S"), {{S("S"), f->satis().satisNo()}}).toString(),
              S("30 gün %5"));
}

// F9 in the stock search looks a typed barcode up and adds its part; an
// unknown barcode is pointed out and adds nothing.
TEST_F(SalesTest, F9AddsThePartOfABarcode)
{
    ctx.Database1 = db;
    db.exec(S("UPDATE STOK SET BARKOD = '8690001' WHERE STOK_NO = :N"), {{S("N"), buji}});
    std::unique_ptr<TFormSatisA> f(yeniForm(ctx, S("R")));
    QAction* f9 = f->findChild<QAction*>(S("F9"));
    ASSERT_NE(f9, nullptr);
    EXPECT_EQ(f9->shortcut(), QKeySequence(Qt::Key_F9));
    struct Case {
        const char* barkod;
        int satir;
        QString mesaj;
    };
    const QList<Case> cases{
        {"8690009", 0, S("Aranan Barkod Bir Ürüne Atanmamış.")},
        {"8690001", 1, {}},
        {"8690001", 1, {}}, // the same part again: one more on its line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.barkod);
        messages.clear();
        f->activateWindow();
        f->EditARA->setFocus();
        f->EditARA->setText(S(c.barkod));
        f->F9Click();
        EXPECT_EQ(f->satis().satirlar.size(), c.satir);
        EXPECT_EQ(messages.texts().isEmpty() ? QString() : messages.lastText(), c.mesaj);
    }
    ASSERT_EQ(f->satis().satirlar.size(), 1);
    EXPECT_EQ(f->satis().satirlar[0].STOK_NO, buji);
    EXPECT_EQ(f->satis().satirlar[0].MIKTAR, 2);
}

// The warehouse strip: one column per warehouse in display order, a shelf
// renames its column, the total at the end; old and equivalent codes both ways.
TEST_F(SalesTest, WarehouseStripAndEquivalentCodes)
{
    stockIn(filtre, S("2"), 4);
    db.exec(S("UPDATE STOKMIK SET RAF_YERI = 'A-12' WHERE STOK_NO = :N AND DEPO_KOD = '1'"), {{S("N"), filtre}});
    db.exec(S("UPDATE DEPO SET DEPO_ADI = 'Merkez Depo Binası' WHERE DEPO_KODU = '1'"));
    const DepoSeridiDegerleri bos = DepoSeridiOku(db, 0);
    EXPECT_EQ(bos.basliklar, (QStringList{S("Merkez Depo Binası DK:1"), S("Servis Depo DK:2"), S("Toplam")}));
    EXPECT_TRUE(bos.miktarlar.isEmpty());
    const DepoSeridiDegerleri d = DepoSeridiOku(db, filtre);
    EXPECT_EQ(d.basliklar, (QStringList{S("Merkez Dep>A-12"), S("Servis Depo"), S("Toplam")}));
    EXPECT_EQ(d.miktarlar, (QList<double>{10, 4, 14}));
    EXPECT_EQ(DepoSeridiOku(db, 999999).miktarlar, (QList<double>{0, 0, 0}));

    insert(S("STOKKOD"), {{S("STOK_KOD"), S("FILTRE")}, {S("ESKI_KOD"), S("FILTRE-ESKI")}});
    insert(S("STOKKOD"), {{S("STOK_KOD"), S("BUJI")}, {S("ESKI_KOD"), S("FILTRE")}});
    const QList<MuadilKod> m = MuadilKodlar(db, S("FILTRE"));
    ASSERT_EQ(m.size(), 2);
    EXPECT_EQ(m[0].STOK_KOD, S("BUJI"));
    EXPECT_EQ(m[0].MIK, 3);
    EXPECT_EQ(m[0].STOK_ADI_TR, scalar(S("SELECT STOK_ADI_TR FROM STOK WHERE STOK_KOD_NO = 'BUJI'")).toString());
    EXPECT_EQ(m[1].STOK_KOD, S("FILTRE-ESKI")); // no card: the code alone
    EXPECT_TRUE(m[1].STOK_ADI_TR.isEmpty());

    // On the form both follow the current stock row.
    ctx.Database1 = db;
    std::unique_ptr<TFormSatisA> f(yeniForm(ctx, S("R")));
    f->ChkMuadil->setChecked(true);
    f->stokAra(S("FILTRE"), 0);
    f->GridStok->setCurrentCell(0, 1);
    ASSERT_EQ(f->GridStok->item(0, 1)->text(), S("FILTRE"));
    EXPECT_EQ(f->GridMuadil->rowCount(), 2);
    EXPECT_EQ(f->GridDepo->horizontalHeaderItem(0)->text(), S("Merkez Dep>A-12"));
    EXPECT_EQ(f->GridDepo->item(0, 2)->text(), S("14"));
    f->ChkMuadil->setChecked(false);
    EXPECT_EQ(f->GridMuadil->rowCount(), 0);
}

// The browser prints the listed documents with their lines, in lira or in
// the documents' currency, and opens a document's history.
TEST_F(SalesTest, BrowserPrintsTheListAndShowsHistory)
{
    ctx.Database1 = db;
    Satis s = newSale(S("R"));
    addLine(s, filtre, 2, 100);
    s.satirlar[0].TL_KURDEGER = 40;
    s.satirlar[0].FYT_DOVIZ = 2.5;
    s.satirlar[0].DOVIZ_KODU = S("EUR");
    ASSERT_TRUE(save(s).kaydedildi) << messages.texts().join(S(" | ")).toStdString();
    // A second invoice: one with no line at all would be a 0.00 invoice and is refused.
    Satis bos = newSale(S("F"));
    addLine(bos, filtre, 1, 7);
    ASSERT_TRUE(save(bos).kaydedildi) << messages.texts().join(S(" | ")).toStdString();

    TFormSatisBak b(ctx, 0);
    ASSERT_EQ(b.TableBak->rowCount(), 2);
    // Whole amounts keep their decimals in the list.
    EXPECT_EQ(b.TableBak->index(1, b.TableBak->columnOf(S("BRUTTUT"))).data().toString(), S("200,00"));
    struct Case {
        bool dovizli;
        QStringList var, yok;
    };
    const QList<Case> cases{
        {false, {S("100,00"), S("200,00")}, {S("2,50")}},
        {true, {S("2,50"), S("5,00")}, {S("200,00")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dovizli);
        QStringList sayfa;
        report::SetPreviewHook([&](const report::Document& d) { sayfa = d.texts(1); });
        b.YazdirClick(c.dovizli);
        report::SetPreviewHook({});
        const QString metin = sayfa.join(QLatin1Char('|'));
        for (const QString& t : QStringList{S("AYRINTILI SATIŞ FATURASI LİSTESİ"), S("Fatura/İrs. No"), S("Br.Fiyatı"),
                                             S("Raf No"), s.deger(S("FATIRSNO")).toString(),
                                             bos.deger(S("FATIRSNO")).toString(), S("FILTRE")} +
                                     c.var)
            EXPECT_TRUE(metin.contains(t)) << t.toStdString() << " in " << metin.toStdString();
        for (const QString& t : c.yok)
            EXPECT_FALSE(metin.contains(t)) << t.toStdString() << " in " << metin.toStdString();
    }

    // A change of the first sale is in its history beside its creation;
    // the history shows that sale only, with its lines.
    Satis degisen = SatisOku(db, s.satisNo());
    ASSERT_FALSE(degisen.satirlar.isEmpty());
    degisen.satirlar[0].MIKTAR = 3;
    ASSERT_TRUE(save(degisen).kaydedildi) << messages.texts().join(S(" | ")).toStdString();
    b.show();
    ctx.AktifKullanici.u_type = S("A");
    // The changed sale is the selected row, wherever the list's order puts it.
    int satir = -1;
    for (int r = 0; r < b.TableBak->rowCount(); ++r)
        if (b.TableBak->index(r, b.TableBak->columnOf(S("FATIRSNO"))).data().toString() ==
            s.deger(S("FATIRSNO")).toString())
            satir = r;
    ASSERT_GE(satir, 0);
    b.GridBak->setCurrentIndex(b.TableBak->index(satir, 0));
    ASSERT_EQ(b.currentSatisNo(), s.satisNo());
    const Satis& acik = s;
    messages.clear();
    b.BtnKayitGecmisi->click();
    std::unique_ptr<TFormChLogBr> gecmis;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<TFormChLogBr*>(w))
            gecmis.reset(f);
    ASSERT_TRUE(gecmis) << messages.lastText().toStdString();
    EXPECT_EQ(gecmis->windowTitle(), S("Satışların Geçmiş Listesi"));
    const auto kolon = [](BoundQueryModel* m, const QString& ad) {
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, m->columnOf(ad)).data().toString();
        return out;
    };
    const QStringList faturalar = kolon(gecmis->TableBr, S("FATIRSNO"));
    ASSERT_FALSE(faturalar.isEmpty());
    EXPECT_EQ(faturalar.count(acik.deger(S("FATIRSNO")).toString()), faturalar.size()) << faturalar.join(S(",")).toStdString();
    EXPECT_TRUE(kolon(gecmis->TableBr, S("LOG_STATE")).contains(S("Yeni")));
    EXPECT_TRUE(kolon(gecmis->TableBr, S("LOG_STATE")).contains(S("Değiştirildi")));
    gecmis->dbgridbr->setCurrentIndex(gecmis->TableBr->index(0, 0));
    gecmis->openLines();
    EXPECT_TRUE(kolon(gecmis->QAyr, S("STOK_KODU")).contains(acik.satirlar[0].STOK_KODU))
        << kolon(gecmis->QAyr, S("STOK_KODU")).join(S(",")).toStdString();
}

// The browser leaves out the sales of the account groups the user may not
// see (USERCARI), in its list and its count; a user with no rows there sees
// every group, and an account without a group stays visible.
TEST_F(SalesTest, TheBrowserShowsOnlyTheGroupsTheUserMaySee)
{
    ctx.Database1 = db;
    ctx.AktifKullanici.diger27 = S("H");
    savedSale(S("F"), 100);
    db.exec(S("INSERT INTO USERCARI (USER_KOD, CARI_GRP_KOD) VALUES ('ALİ', 'K'), ('ALİ', 'T')"));
    const struct {
        const char* kullanici;
        const char* grup; // the customer's group, none when null
        int gorunen;
    } durumlar[] = {{"ALİ", "Z", 0}, {"ALİ", "K", 1}, {"ALİ", nullptr, 1}, {"VELİ", "Z", 1}};
    for (const auto& d : durumlar) {
        const std::string ad = std::string(d.kullanici) + '/' + (d.grup ? d.grup : "-");
        db.exec(S("UPDATE CARI SET CARI_GRP_KOD = :G WHERE CARI_KOD = 'M001'"),
                {{S("G"), d.grup ? QVariant(S(d.grup)) : QVariant(QMetaType(QMetaType::QString))}});
        ctx.AktifKullanici.login = S(d.kullanici);
        TFormSatisBak b(ctx, 0);
        EXPECT_EQ(b.TableBak->rowCount(), d.gorunen) << ad;
        b.sayimiBekle();
        EXPECT_EQ(b.LblSayi->text(), S("Kayıt Sayısı = %1").arg(d.gorunen)) << ad;
    }
}

// The browser's e-invoice commands move a document between the two states
// the program sets (a rejected one only after the question, losing its
// number), and make an open copy stale; its filters narrow by dispatch and
// due dates and the print state.
TEST_F(SalesTest, BrowserEInvoiceStatesAndFilters)
{
    ctx.Database1 = db;
    const auto belge = [&](double no, const char* tip, int ef, const QDate& irs, const QDate& vade, int statu,
                           const char* fatNo) {
        insert(S("SATIS"), {{S("SATIS_NO"), no}, {S("CARIKOD"), S("M001")}, {S("TIP"), S(tip)},
                            {S("FATIRSNO"), fatNo ? QVariant(S(fatNo)) : QVariant()}, {S("EF_STATU"), ef},
                            {S("EF_GUID"), ef == 5 ? QVariant(S("G-5")) : QVariant()},
                            {S("FATARIH"), QDateTime(invoiceDay, QTime(0, 0))}, {S("IRSTARIH"), QDateTime(irs, QTime(0, 0))},
                            {S("VADETRH"), QDateTime(vade, QTime(0, 0))}, {S("STATU"), statu}, {S("KAYIT_SURUM"), 1}});
    };
    const QDate d = invoiceDay;
    belge(1, "F", 1, d, d.addDays(30), 0, "E1");
    belge(2, "F", 2, d, d.addDays(60), 1, "E2");
    belge(3, "F", 5, d.addDays(-3), d.addDays(30), 0, "E3");
    belge(4, "İ", 0, d.addDays(-3), d, 0, nullptr);
    belge(5, "İ", 0, d.addDays(-3), d, 0, "E1"); // a note an invoice has begun to take
    for (double no : {4.0, 5.0})
        insert(S("SATISAYR"), {{S("SATIS_NO"), no}, {S("SIRANO"), 1}, {S("SAT_TIP"), S("P")}, {S("MIKTAR"), 1}});
    db.exec(S("UPDATE SATIS SET IRS_NO = 'N' || CAST(SATIS_NO AS INTEGER) WHERE TIP = 'İ'"));
    TFormSatisBak b(ctx, 0);
    ASSERT_EQ(b.TableBak->rowCount(), 5);
    const auto durum = [&](double no) {
        return scalar(S("SELECT EF_STATU FROM SATIS WHERE SATIS_NO = :S"), {{S("S"), no}}).toInt();
    };
    const auto sec = [&](double no) {
        for (int r = 0; r < b.TableBak->rowCount(); ++r)
            if (b.TableBak->record(r).value(S("SATIS_NO")).toDouble() == no)
                b.GridBak->setCurrentIndex(b.TableBak->index(r, 0));
    };
    const auto komut = [&](const char* ad) { b.GridBak->findChild<QAction*>(S(ad))->trigger(); };

    sec(1);
    komut("EFatHazir");
    EXPECT_EQ(durum(1), 2);
    EXPECT_EQ(scalar(S("SELECT KAYIT_SURUM FROM SATIS WHERE SATIS_NO = 1")).toInt(), 2) << "an open copy is stale now";
    komut("EFatHazir");
    EXPECT_EQ(messages.lastText(),
              S("Sadece \"E-Faturaya Tabi\" Statüsündeki Faturaları \"Gönderilmeye Hazır\" hale getirebilirsiniz."));
    EXPECT_EQ(durum(1), 2);
    // A rejected e-invoice: "No" keeps it, "Yes" starts it anew without its number.
    sec(3);
    messages.answer(MsgNo);
    komut("EFatHazirDegil");
    EXPECT_EQ(durum(3), 5);
    komut("EFatHazirDegil");
    EXPECT_EQ(durum(3), 1);
    EXPECT_TRUE(scalar(S("SELECT FATIRSNO FROM SATIS WHERE SATIS_NO = 3")).isNull());
    EXPECT_TRUE(scalar(S("SELECT EF_GUID FROM SATIS WHERE SATIS_NO = 3")).isNull());
    // The bulk command takes every listed document, also beyond the current one.
    komut("EFatTopluHazirDegil");
    EXPECT_EQ(messages.lastText(), S("2 adet E-Fatura \"Hazır Değil\" olarak ayarlandı."));
    EXPECT_EQ(durum(1), 1);
    EXPECT_EQ(durum(2), 1);

    struct Filtre {
        const char* ad;
        std::function<void()> kur;
        QList<double> beklenen;
    };
    const QList<Filtre> filtreler{
        {"dispatch date from", [&] { b.EditIrsB->setDate(d); }, {2, 1}},
        {"dispatch date up to", [&] { b.EditIrsS->setDate(d.addDays(-3)); }, {5, 4, 3}},
        {"due date from", [&] { b.EditVadeB->setDate(d.addDays(31)); }, {2}},
        {"due date up to", [&] { b.EditVadeS->setDate(d); }, {5, 4}},
        {"printed", [&] { b.CmbDokum->setCurrentIndex(1); }, {2}},
        {"not printed", [&] { b.CmbDokum->setCurrentIndex(2); }, {5, 4, 3, 1}},
        {"uninvoiced notes", [&] { b.CmbTip->setCurrentIndex(9); }, {4}},
    };
    for (const Filtre& f : filtreler) {
        SCOPED_TRACE(f.ad);
        b.BtnFiltreKaldir->click();
        b.CmbDokum->setCurrentIndex(0);
        f.kur();
        b.BtnFiltre->click();
        QList<double> nolar;
        for (int r = 0; r < b.TableBak->rowCount(); ++r)
            nolar << b.TableBak->record(r).value(S("SATIS_NO")).toDouble();
        EXPECT_EQ(nolar, f.beklenen);
    }
    // A note whose number an invoice carries is invoiced, though the note
    // itself holds no invoice number.
    db.exec(S("UPDATE SATIS SET IRS_NO = 'N4' WHERE SATIS_NO = 1"));
    b.BtnFiltreKaldir->click();
    b.CmbDokum->setCurrentIndex(0);
    b.CmbTip->setCurrentIndex(9);
    b.BtnFiltre->click();
    EXPECT_EQ(b.TableBak->rowCount(), 0);
    // A click on a searchable column makes it the search column.
    b.BtnFiltreKaldir->click();
    b.GridBak->clicked(b.TableBak->index(0, b.TableBak->columnOf(S("IRS_NO"))));
    EXPECT_EQ(b.cbAramaSec->currentText(), S("İrsaliye No"));
}

// The sales list shows the quote a sale came from, its expenses, time, the
// transfer marks and the amounts in the document's currency.
TEST_F(SalesTest, TheListShowsTheQuoteTheTimeAndTheForeignAmounts)
{
    ctx.Database1 = db;
    invoicing::Satis s = newSale(S("F"));
    addLine(s, filtre, 1, 100);
    ASSERT_TRUE(save(s).kaydedildi) << messages.texts().join(S(" | ")).toStdString();
    db.exec(S("UPDATE SATIS SET TL_KURDEGER = 4, TEKLIF_NO = 77, NETTUT_DVZ = 30"));
    TFormSatisBak b(ctx, 0);
    b.show();
    ASSERT_EQ(b.TableBak->rowCount(), 1);
    const auto hucre = [&](const char* alan) {
        const int c = b.TableBak->columnOf(S(alan));
        EXPECT_GE(c, 0) << alan;
        EXPECT_FALSE(b.GridBak->isColumnHidden(c)) << alan;
        return b.TableBak->data(b.TableBak->index(0, c)).toString();
    };
    const double brut = scalar(S("SELECT BRUTTUT FROM SATIS")).toDouble();
    EXPECT_EQ(hucre("TEKLIF_NO"), S("77"));
    EXPECT_EQ(hucre("BRUTTUT_DVZ"), FormatMoney(brut / 4, MoneyDisplayFormat()));
    EXPECT_EQ(hucre("NETTUT_DVZ"), FormatMoney(30, MoneyDisplayFormat()));
    for (const char* alan : {"MASRAF", "SAAT", "AKTARILDI", "MERKEZ_BAYI", "EXCEL_AKTAR", "INR_YUZD_DVZ", "KDVTUT_DVZ"})
        hucre(alan);
    EXPECT_EQ(b.TableBak->headerData(b.TableBak->columnOf(S("TEKLIF_NO")), Qt::Horizontal).toString(), S("Teklif No"));
}

// The sales list's date fields as a clerk types them: blank is no limit, a
// date typed gg.aa.yyyy limits the list, a day that does not exist is not
// taken, and "Filt.Kaldır" blanks them again.
TEST_F(SalesTest, TheListsDateFieldsTakeTypedDatesAndBlank)
{
    ctx.Database1 = db;
    invoicing::Satis s = newSale(S("F"));
    addLine(s, filtre, 1, 100);
    ASSERT_TRUE(save(s).kaydedildi) << messages.texts().join(S(" | ")).toStdString();
    TFormSatisBak b(ctx, 0);
    b.show();
    auto* bas = qobject_cast<TTarihEdit*>(b.EditFtrhB);
    auto* son = qobject_cast<TTarihEdit*>(b.EditFtrhS);
    ASSERT_TRUE(bas && son) << "the shared date field";
    EXPECT_TRUE(bas->bos());
    EXPECT_TRUE(son->bos());
    b.BtnFiltre->click();
    EXPECT_EQ(b.TableBak->rowCount(), 1) << "blank fields limit nothing";

    const auto yaz = [](TTarihEdit* d, const QString& metin) {
        d->setFocus();
        d->selectAll();
        QTest::keyClicks(d, metin);
    };
    struct Aralik {
        QDate bas, son;
        int satir;
    };
    for (const Aralik& a : {Aralik{invoiceDay.addDays(1), {}, 0}, Aralik{invoiceDay, invoiceDay, 1},
                            Aralik{{}, invoiceDay.addDays(-1), 0}}) {
        b.BtnFiltreKaldir->click();
        if (a.bas.isValid())
            yaz(bas, a.bas.toString(S("ddMMyyyy")));
        if (a.son.isValid())
            yaz(son, a.son.toString(S("dd.MM.yyyy")));
        EXPECT_EQ(bas->tarih(), a.bas);
        EXPECT_EQ(son->tarih(), a.son);
        b.BtnFiltre->click();
        EXPECT_EQ(b.TableBak->rowCount(), a.satir) << a.bas.toString().toStdString() << " " << a.son.toString().toStdString();
    }

    b.BtnFiltreKaldir->click();
    yaz(bas, S("31.02.2026"));
    EXPECT_NE(bas->text(), S("31.02.2026"));
    EXPECT_TRUE(bas->bos() || bas->tarih().isValid());
    b.BtnFiltreKaldir->click();
    EXPECT_TRUE(bas->bos());
    EXPECT_EQ(b.TableBak->rowCount(), 1);
}

// A sale open in the form that another workstation saves meanwhile: the save
// is refused with the message and the form keeps what was typed.
TEST_F(SalesTest, TheFormKeepsItsEditsWhenItsCopyIsOld)
{
    ctx.Database1 = db;
    Satis s = newSale(S("R"));
    addLine(s, filtre, 2, 100);
    ASSERT_TRUE(save(s).kaydedildi) << messages.texts().join(S(" | ")).toStdString();
    const std::unique_ptr<TFormSatisA> sahip = kayitliForm(ctx, s.satisNo());
    TFormSatisA* f = sahip.get();
    f->show();

    const Db other = database->open(S("sales-form-other"));
    Satis o = SatisOku(other, s.satisNo());
    o.set(S("ACIKLAMA"), S("öteki"));
    ASSERT_TRUE(Guard([&] { SatisKaydet(ctx, other, o); }));

    f->PageControl1->setCurrentIndex(2);
    f->stokAra(S("BUJI"), 0);
    f->AlisEkle();
    ASSERT_TRUE(f->duzenleniyor());
    f->BtnSAKLA->click();
    EXPECT_EQ(messages.lastText(), BelgeEskiKopyaMesaji());
    EXPECT_TRUE(f->duzenleniyor());
    EXPECT_EQ(f->satis().satirlar.size(), 2);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM SATISAYR WHERE SATIS_NO = :S"), {{S("S"), s.satisNo()}}), 1);
    EXPECT_EQ(scalar(S("SELECT ACIKLAMA FROM SATIS WHERE SATIS_NO = :S"), {{S("S"), s.satisNo()}}).toString(), S("öteki"));
}

// A save refused for a missing dispatch number, a date outside the working
// period or a mailbox not chosen puts the clerk on that field.
TEST_F(SalesTest, ARefusedSaveLandsOnTheFieldItNames)
{
    ctx.Database1 = db;
    ctx.DonemBasTarih = QDate(invoiceDay.year(), 1, 1);
    ctx.DonemBitTarih = QDate(invoiceDay.year(), 12, 31);
    struct Case {
        const char* tip;
        bool efatura;
        QDate tarih;
        const char* mesaj;
        std::function<QWidget*(const TFormSatisA&)> alan;
    };
    const Case cases[] = {
        {"İ", false, invoiceDay, "İrs.No/İrs.Trh Yazılmadan Saklanamaz.",
         [](const TFormSatisA& f) -> QWidget* { return f.EditIRSNO; }},
        {"F", false, invoiceDay.addYears(1), "Lütfen Çalışma Dönemi içinde bir Tarih Yazınız",
         [](const TFormSatisA& f) -> QWidget* { return f.EditFATARIH; }},
        {"F", true, invoiceDay, "Lütfen E-Fatura Posta Kutusunu Seçiniz!",
         [](const TFormSatisA& f) -> QWidget* { return f.CmbPostaKutusu; }},
    };
    insert(S("CARIPK"), {{S("CARI_KOD"), S("M001")}, {S("EF_POSTAKUTUSU"), S("urn:mail:a")}});
    insert(S("CARIPK"), {{S("CARI_KOD"), S("M001")}, {S("EF_POSTAKUTUSU"), S("urn:mail:b")}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mesaj);
        db.exec(S("UPDATE CARI SET EF_MUKELLEF = :E WHERE CARI_KOD = 'M001'"), {{S("E"), c.efatura ? 1 : 0}});
        std::unique_ptr<TFormSatisA> f(yeniForm(ctx, S(c.tip)));
        if (f->EditFATIRSNO->isEnabled() && !c.efatura)
            f->EditFATIRSNO->setText(S("Z000001"));
        f->EditFATARIH->setDate(c.tarih);
        f->stokAra(S("FILTRE"), 0);
        f->AlisEkle();
        QApplication::setActiveWindow(f.get());
        f->GridSatir->setFocus();
        messages.clear();
        f->BtnSAKLA->click();
        EXPECT_EQ(messages.lastText(), S(c.mesaj));
        EXPECT_EQ(QApplication::focusWidget(), c.alan(*f));
        EXPECT_TRUE(f->duzenleniyor());
    }
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM SATIS")), 0);
}

// Delete or Backspace over the invoice date of a saved invoice empties it:
// the box shows nothing, and the save asks for the date instead of storing
// the old one again.
TEST_F(SalesTest, DeletingTheInvoiceDateEmptiesItAndTheSaveAsksForIt)
{
    ctx.Database1 = db;
    Satis s = newSale(S("F"));
    addLine(s, filtre, 2, 100);
    ASSERT_TRUE(save(s).kaydedildi) << messages.texts().join(S(" | ")).toStdString();
    const auto kayitli = [&] {
        return Query::toDate(scalar(S("SELECT FATARIH FROM SATIS WHERE SATIS_NO = :S"), {{S("S"), s.satisNo()}}));
    };
    const QDate once = kayitli();
    ASSERT_TRUE(once.isValid());
    for (const Qt::Key tus : {Qt::Key_Delete, Qt::Key_Backspace}) {
        SCOPED_TRACE(tus == Qt::Key_Delete ? "Delete" : "Backspace");
        std::unique_ptr<TFormSatisA> f = kayitliForm(ctx, s.satisNo());
        f->show();
        QApplication::setActiveWindow(f.get());
        f->EditFATARIH->setFocus();
        // Ctrl+A searches by name anywhere in the editor: the date is
        // selected as a mouse drag would.
        f->EditFATARIH->selectAll();
        QTest::keyClick(f->EditFATARIH, tus);
        QTest::mouseClick(f->EditIRSNO, Qt::LeftButton);
        EXPECT_EQ(f->EditFATARIH->text().trimmed(), QString());
        messages.clear();
        f->BtnSAKLA->click();
        EXPECT_EQ(messages.lastText(), S("Fatura Tarihi Yazılmadan Kayıt Saklanamaz."));
        EXPECT_EQ(kayitli(), once);
    }
}

// A sale window taken down while one of its dates has the focus (its owner
// going away) lets the date go without reading itself back.
TEST_F(SalesTest, AWindowTakenDownWithADateFocusedGoesQuietly)
{
    ctx.Database1 = db;
    for (const bool irsaliye : {false, true}) {
        std::unique_ptr<TFormSatisA> f(yeniForm(ctx, irsaliye ? S("İ") : S("F")));
        QApplication::setActiveWindow(f.get());
        QDateEdit* tarih = irsaliye ? f->EditIRSTARIH : f->EditFATARIH;
        tarih->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), tarih);
        f.reset();
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(S(" | ")).toStdString();
    }
}

// An accounted sale disables "Sipariş Aktar" with its other commands; the
// stock-quantity panel shows for the configured company only.
TEST_F(SalesTest, ALockedSaleDisablesOrderTransferAndThePanelFollowsTheCompany)
{
    ctx.Database1 = db;
    ctx.FirmaId = 7;
    const auto birak = qScopeGuard([] { WriteSetting(S("Kalvesa"), S("SERVIS"), S("OzelFirmaId"), QString()); });
    Satis s = newSale(S("R"));
    addLine(s, filtre, 1, 100);
    ASSERT_TRUE(save(s).kaydedildi) << messages.texts().join(S(" | ")).toStdString();
    for (const bool ozel : {false, true}) {
        SCOPED_TRACE(ozel);
        WriteSetting(S("Kalvesa"), S("SERVIS"), S("OzelFirmaId"), ozel ? S("7") : QString());
        const std::unique_ptr<TFormSatisA> f = kayitliForm(ctx, s.satisNo());
        f->show();
        EXPECT_TRUE(f->btnSip->isEnabled());
        EXPECT_EQ(f->PanelStokMik->isVisible(), ozel);
    }
    db.exec(S("UPDATE SATIS SET FIS_NO = 77 WHERE SATIS_NO = :S"), {{S("S"), s.satisNo()}});
    const std::unique_ptr<TFormSatisA> f = kayitliForm(ctx, s.satisNo());
    f->show();
    EXPECT_FALSE(f->BtnSAKLA->isEnabled());
    EXPECT_FALSE(f->btnSip->isEnabled());
}

// The e-invoice identifier the exchange wrote shows on the form, read-only.
TEST_F(SalesTest, TheEInvoiceIdentifierIsShownReadOnly)
{
    ctx.Database1 = db;
    Satis s = newSale(S("R"));
    addLine(s, filtre, 1, 100);
    ASSERT_TRUE(save(s).kaydedildi) << messages.texts().join(S(" | ")).toStdString();
    const QString guid = S("6f1c2a3b-0d4e-4f5a-8b9c-0a1b2c3d4e5f");
    db.exec(S("UPDATE SATIS SET EF_GUID = :G WHERE SATIS_NO = :S"), {{S("G"), guid}, {S("S"), s.satisNo()}});
    const std::unique_ptr<TFormSatisA> f = kayitliForm(ctx, s.satisNo());
    f->show();
    auto* e = f->findChild<QLineEdit*>(S("EditEF_GUID"));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->text(), guid);
    EXPECT_TRUE(e->isReadOnly());
}

// A stored sale without a currency gets the customer's (the local one for a
// customer without a currency) when its header goes into edit (here by a
// header discount typed in "İsk %").
TEST_F(SalesTest, AnEmptyCurrencyIsFilledWhenTheHeaderGoesIntoEdit)
{
    ctx.Database1 = db;
    Satis s = newSale(S("R"));
    addLine(s, filtre, 1, 100);
    ASSERT_TRUE(save(s).kaydedildi) << messages.texts().join(S(" | ")).toStdString();
    db.exec(S("UPDATE SATIS SET DOVIZ_KODU = NULL WHERE SATIS_NO = :S"), {{S("S"), s.satisNo()}}); // an imported sale
    ASSERT_TRUE(scalar(S("SELECT DOVIZ FROM CARI WHERE CARI_KOD = :K"), {{S("K"), s.cariKod()}}).isNull());
    const std::unique_ptr<TFormSatisA> sahip = kayitliForm(ctx, s.satisNo());
    TFormSatisA* f = sahip.get();
    f->show();
    QApplication::setActiveWindow(f);
    ASSERT_TRUE(f->EditDOVIZ->text().isEmpty());
    f->EditYUZDE->setFocus();
    f->EditYUZDE->selectAll();
    QTest::keyClicks(f->EditYUZDE, S("5"));
    QTest::keyClick(f->EditYUZDE, Qt::Key_Tab);
    EXPECT_EQ(f->EditDOVIZ->text(), ctx.YerelPara);
    f->BtnSAKLA->click();
    ASSERT_FALSE(f->duzenleniyor()) << messages.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(scalar(S("SELECT DOVIZ_KODU FROM SATIS WHERE SATIS_NO = :S"), {{S("S"), s.satisNo()}}).toString(),
              ctx.YerelPara);
}

// The remarks of a save follow its message's heading, once the sale is stored.
TEST_F(SalesTest, TheSaveShowsItsRemarksUnderTheirHeading)
{
    ctx.Database1 = db;
    Satis s = newSale(S("R"));
    addLine(s, filtre, 2, 0);
    ASSERT_TRUE(save(s).kaydedildi) << messages.texts().join(S(" | ")).toStdString();
    const std::unique_ptr<TFormSatisA> sahip = kayitliForm(ctx, s.satisNo());
    TFormSatisA* f = sahip.get();
    f->show();
    QApplication::setActiveWindow(f);
    f->EditACIKLAMA->setFocus();
    QTest::keyClicks(f->EditACIKLAMA, S("fiyatsiz"));
    messages.clear();
    f->BtnSAKLA->click();
    ASSERT_FALSE(f->duzenleniyor()) << messages.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(messages.texts(), QStringList{S("Aşağıdaki stokların miktarları yeterli değil veya Fiyatları \"0\" "
                                              "girilmiş.\r\n \"FILTRE\" Kodlu ürünün fiyatı \"0\" girilmiş.\r\n")});
    EXPECT_EQ(scalar(S("SELECT ACIKLAMA FROM SATIS WHERE SATIS_NO = :S"), {{S("S"), s.satisNo()}}).toString(),
              S("fiyatsiz"));
}

// A stored rate and price finer than their fields show stay as stored when
// the clerk saves another change.
TEST_F(SalesTest, ARateAndPriceFinerThanTheirFieldsKeepTheirPrecisionThroughASave)
{
    ctx.Database1 = db;
    Satis s = newSale(S("R"));
    s.set(S("TL_KURDEGER"), 32.123456789);
    addLine(s, filtre, 2, 100.123456);
    ASSERT_TRUE(save(s).kaydedildi) << messages.texts().join(S(" | ")).toStdString();
    const std::unique_ptr<TFormSatisA> sahip = kayitliForm(ctx, s.satisNo());
    TFormSatisA* f = sahip.get();
    f->show();
    QApplication::setActiveWindow(f);
    EXPECT_EQ(f->EditKUR->text(), S("32,1235"));
    f->EditACIKLAMA->setFocus();
    QTest::keyClicks(f->EditACIKLAMA, S("teslim edildi"));
    f->BtnSAKLA->click();
    ASSERT_FALSE(f->duzenleniyor()) << messages.texts().join(S(" | ")).toStdString();
    const QVariantMap n{{S("S"), s.satisNo()}};
    EXPECT_EQ(scalar(S("SELECT ACIKLAMA FROM SATIS WHERE SATIS_NO = :S"), n).toString(), S("teslim edildi"));
    EXPECT_EQ(scalar(S("SELECT TL_KURDEGER FROM SATIS WHERE SATIS_NO = :S"), n).toDouble(), 32.123456789);
    EXPECT_EQ(scalar(S("SELECT FIYAT FROM SATISAYR WHERE SATIS_NO = :S"), n).toDouble(), 100.123456);

    // A rate typed over the one shown is the one saved.
    f->EditKUR->setFocus();
    f->EditKUR->selectAll();
    QTest::keyClicks(f->EditKUR, S("33,5"));
    f->BtnSAKLA->click();
    EXPECT_EQ(scalar(S("SELECT TL_KURDEGER FROM SATIS WHERE SATIS_NO = :S"), n).toDouble(), 33.5);
}

// The rate shows four decimals: a save of another change keeps the stored figure.
TEST_F(SalesTest, TheRateShownShorterKeepsItsStoredValueOnASave)
{
    ctx.Database1 = db;
    Satis s = newSale(S("R"));
    addLine(s, filtre, 2, 100);
    s.set(S("DOVIZ_KODU"), S("USD"));
    s.set(S("TL_KURDEGER"), 32.123456);
    ASSERT_TRUE(save(s).kaydedildi) << messages.texts().join(S(" | ")).toStdString();
    const auto kur = [&] {
        return scalar(S("SELECT TL_KURDEGER FROM SATIS WHERE SATIS_NO = :S"), {{S("S"), s.satisNo()}}).toDouble();
    };
    ASSERT_DOUBLE_EQ(kur(), 32.123456);
    auto* f = new TFormSatisA(ctx, s.satisNo());
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    std::unique_ptr<TFormSatisA> sahip(f);
    f->show();
    QApplication::setActiveWindow(f);
    EXPECT_EQ(f->EditKUR->text(), S("32,1235"));
    f->PageControl1->setCurrentIndex(2);
    f->stokAra(S("BUJI"), 0);
    f->AlisEkle();
    ASSERT_TRUE(f->duzenleniyor());
    f->BtnSAKLA->click();
    EXPECT_FALSE(f->duzenleniyor()) << messages.texts().join(S(" | ")).toStdString();
    EXPECT_DOUBLE_EQ(kur(), 32.123456);
}

// A stored invoice saved with its date and time as shown keeps the stored
// time, also where its date part differs from the invoice date.
TEST_F(SalesTest, ASaveKeepsTheStoredTimeUntilTheDateOrTimeIsChanged)
{
    ctx.Database1 = db;
    Satis s = newSale(S("R"));
    addLine(s, filtre, 2, 100);
    ASSERT_TRUE(save(s).kaydedildi) << messages.texts().join(S(" | ")).toStdString();
    const QDate fatarih =
        Query::toDate(scalar(S("SELECT FATARIH FROM SATIS WHERE SATIS_NO = :S"), {{S("S"), s.satisNo()}}));
    const QDateTime saklanan(fatarih.addDays(-3), QTime(9, 41, 17));
    db.exec(S("UPDATE SATIS SET SAAT = :T WHERE SATIS_NO = :S"), {{S("T"), saklanan}, {S("S"), s.satisNo()}});
    const auto saat = [&] {
        return Query::toDateTime(scalar(S("SELECT SAAT FROM SATIS WHERE SATIS_NO = :S"), {{S("S"), s.satisNo()}}));
    };
    auto* f = new TFormSatisA(ctx, s.satisNo());
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    std::unique_ptr<TFormSatisA> sahip(f);
    f->show();
    QApplication::setActiveWindow(f);
    f->BtnSAKLA->click();
    EXPECT_EQ(saat(), saklanan) << messages.texts().join(S(" | ")).toStdString();
    f->EditACIKLAMA->setFocus();
    QTest::keyClicks(f->EditACIKLAMA, S("not"));
    f->BtnSAKLA->click();
    EXPECT_EQ(scalar(S("SELECT ACIKLAMA FROM SATIS WHERE SATIS_NO = :S"), {{S("S"), s.satisNo()}}).toString(), S("not"))
        << messages.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(saat(), saklanan);
    f->EditSAAT->setTime(QTime(10, 5));
    f->BtnSAKLA->click();
    EXPECT_EQ(saat(), QDateTime(fatarih, QTime(10, 5)));
}

// Delete on a line's currency cell takes the currency away: the line keeps
// its local price and loses its foreign one.
TEST_F(SalesTest, DeleteOnALinesCurrencyTakesItAway)
{
    ctx.Database1 = db;
    Satis s = newSale(S("R"));
    addLine(s, filtre, 2, 100);
    s.satirlar[0].DOVIZ_KODU = S("USD");
    s.satirlar[0].FYT_DOVIZ = 4;
    s.satirlar[0].TL_KURDEGER = 25;
    UpdateTotals(ctx, db, s);
    ASSERT_TRUE(save(s).kaydedildi) << messages.texts().join(S(" | ")).toStdString();
    auto* f = new TFormSatisA(ctx, s.satisNo());
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    std::unique_ptr<TFormSatisA> sahip(f);
    f->show();
    QApplication::setActiveWindow(f);
    ASSERT_EQ(f->satis().satirlar[0].DOVIZ_KODU, S("USD"));
    int doviz = -1;
    for (int c = 0; c < f->GridSatir->columnCount(); ++c)
        if (f->GridSatir->horizontalHeaderItem(c)->text() == S("Döviz"))
            doviz = c;
    ASSERT_GE(doviz, 0);
    f->GridSatir->setFocus();
    f->GridSatir->setCurrentCell(0, doviz);
    QTest::keyClick(f->GridSatir, Qt::Key_Delete);
    EXPECT_EQ(f->satis().satirlar[0].DOVIZ_KODU, QString()) << messages.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(f->satis().satirlar[0].FYT_DOVIZ, 0);
    EXPECT_DOUBLE_EQ(f->satis().satirlar[0].FIYAT, 100);
    EXPECT_TRUE(f->duzenleniyor());
}

// "Aranan Stok Adı" above the lines: Enter moves to the first line whose name
// begins with the typed text, case folded the Turkish way; a text the name
// only holds further on moves nothing.
TEST_F(SalesTest, TheNameFinderGoesToTheFirstLineWhoseNameBeginsWithIt)
{
    ctx.Database1 = db;
    Satis s = newSale(S("R"));
    addLine(s, filtre, 1, 100);
    addLine(s, buji, 1, 50);
    s.satirlar[0].STOK_ADI = S("YAĞ FİLTRESİ");
    s.satirlar[1].STOK_ADI = S("ATEŞLEME BUJİSİ");
    UpdateTotals(ctx, db, s);
    ASSERT_TRUE(save(s).kaydedildi) << messages.texts().join(S(" | ")).toStdString();
    struct Case {
        const char* text;
        int from, to;
    };
    for (const Case& c : {Case{"yağ", 1, 0}, Case{"ateş", 0, 1}, Case{"filtre", 1, 1}}) {
        auto* f = new TFormSatisA(ctx, s.satisNo());
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        std::unique_ptr<TFormSatisA> sahip(f);
        f->show();
        QApplication::setActiveWindow(f);
        f->GridSatir->setCurrentCell(c.from, 0);
        auto* ad = f->findChild<QLineEdit*>(S("EditArananAd"));
        ASSERT_NE(ad, nullptr);
        ad->setFocus();
        for (const QChar ch : QString::fromUtf8(c.text)) // Turkish letters, which keyClicks cannot type
            QTest::sendKeyEvent(QTest::Click, ad, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        QTest::keyClick(ad, Qt::Key_Return);
        EXPECT_EQ(f->GridSatir->currentRow(), c.to) << c.text;
    }
}

// A line's cells typed as the clerk types them: each is read by its column's
// rules and shown back in its format; a figure that does not read is refused
// with a message and the line keeps its value, an emptied figure changes
// nothing. What the grid took is what the save stores.
TEST_F(SalesTest, ALinesTypedCellsAreReadByTheirColumns)
{
    ctx.Database1 = db;
    ctx.AktifKullanici.stok_fiyat = 2;
    ctx.AktifKullanici.stok_adi = 2;
    Satis s = newSale(S("R"));
    addLine(s, filtre, 2, 100);
    ASSERT_TRUE(save(s).kaydedildi) << messages.texts().join(S(" | ")).toStdString();
    std::unique_ptr<TFormSatisA> f = kayitliForm(ctx, s.satisNo());
    f->show();
    QApplication::setActiveWindow(f.get());
    const auto kolon = [&](const QString& baslik) {
        for (int c = 0; c < f->GridSatir->columnCount(); ++c)
            if (f->GridSatir->horizontalHeaderItem(c)->text() == baslik)
                return c;
        ADD_FAILURE() << baslik.toStdString();
        return 0;
    };
    const QString uzunAd = S("YAG FILTRESI ") + QString(60, QLatin1Char('X'));
    struct Case {
        const char* ad;
        const char* baslik;
        QString yazilan;
        const char* gorunen; // the cell's text afterwards
        const char* red;     // the refusal said, none when taken
    };
    const Case cases[] = {
        {"a quantity", "Miktar", S("3"), "3", nullptr},
        {"a quantity with a dot for a decimal", "Miktar", S("1.5"), "3", "'1.5' geçerli bir sayı değil."},
        {"an emptied quantity", "Miktar", QString(), "3", nullptr},
        {"a price in Turkish figures", "Fiyat", S("1.250,5"), "1.250,50", nullptr},
        {"a price that does not read", "Fiyat", S("12a"), "1.250,50", "'12a' geçerli bir sayı değil."},
        {"a name trimmed and cut", "Adı", S("  ") + uzunAd, nullptr, nullptr},
        {"VAT included, by its letter", "KDV D/H", S("dahil"), "D", nullptr},
        {"a discount", "İsk%", S("2,5"), "2,5", nullptr},
    };
    for (const Case& c : cases) {
        messages.clear();
        const int k = kolon(S(c.baslik));
        HucreyeYaz(f->GridSatir, 0, k, c.yazilan);
        EXPECT_EQ(messages.texts(), c.red ? QStringList{S(c.red)} : QStringList()) << c.ad;
        if (c.gorunen) {
            EXPECT_EQ(f->GridSatir->item(0, k)->text(), S(c.gorunen)) << c.ad;
        }
    }
    const SatisSatir& l = f->satis().satirlar[0];
    EXPECT_DOUBLE_EQ(l.MIKTAR, 3);
    EXPECT_DOUBLE_EQ(l.FIYAT, 1250.5);
    EXPECT_EQ(l.STOK_ADI, uzunAd.left(60));
    EXPECT_EQ(l.KDV_DAHIL, S("D"));
    messages.clear();
    QTest::keyClick(f.get(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(f->duzenleniyor()) << messages.texts().join(S(" | ")).toStdString();
    Query q(db, S("SELECT MIKTAR, FIYAT, STOK_ADI, KDV_DAHIL, ISK_ORAN FROM SATISAYR WHERE SATIS_NO = :N"));
    q.bind(S("N"), s.satisNo()).exec();
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.num(S("MIKTAR")), 3);
    EXPECT_DOUBLE_EQ(q.num(S("FIYAT")), 1250.5);
    EXPECT_EQ(q.str(S("STOK_ADI")), uzunAd.left(60));
    EXPECT_EQ(q.str(S("KDV_DAHIL")), S("D"));
    EXPECT_DOUBLE_EQ(q.num(S("ISK_ORAN")), 2.5);
}

// Coming back to the list after a sale window showed or saved a sale reads
// the list again on that sale and searches by invoice number.
TEST_F(SalesTest, TheListComesBackOnTheSaleLastShown)
{
    ctx.Database1 = db;
    Satis a = newSale(S("R"));
    addLine(a, filtre, 1, 100);
    ASSERT_TRUE(save(a).kaydedildi) << messages.texts().join(S(" | ")).toStdString();
    SetSonSatisNo(0);
    TFormSatisBak b(ctx, 0);
    b.show();
    QApplication::setActiveWindow(&b);
    ASSERT_EQ(b.TableBak->rowCount(), 1);
    b.cbAramaSec->setCurrentIndex(0);
    QWidget baska;
    baska.show();
    QApplication::setActiveWindow(&baska);
    Satis yeni = newSale(S("R"));
    addLine(yeni, filtre, 1, 100);
    ASSERT_TRUE(save(yeni).kaydedildi) << messages.texts().join(S(" | ")).toStdString();
    SetSonSatisNo(yeni.satisNo());
    QApplication::setActiveWindow(&b);
    ASSERT_EQ(b.TableBak->rowCount(), 2);
    EXPECT_EQ(b.currentSatisNo(), yeni.satisNo());
    EXPECT_EQ(b.cbAramaSec->currentText(), S("Fatura No"));
    EXPECT_EQ(SonSatisNo(), 0);
}

// A sale only viewed from the list (opened with "Düzenle", nothing saved)
// is the one the list comes back on when it is activated again.
TEST_F(SalesTest, TheListComesBackOnASaleOnlyViewed)
{
    ctx.Database1 = db;
    ctx.AktifKullanici.satis = S("Y");
    Satis a = newSale(S("R"));
    addLine(a, filtre, 1, 100);
    ASSERT_TRUE(save(a).kaydedildi) << messages.texts().join(S(" | ")).toStdString();
    SetSonSatisNo(0);
    TFormSatisBak b(ctx, 0);
    b.show();
    QApplication::setActiveWindow(&b);
    ASSERT_EQ(b.TableBak->rowCount(), 1);
    b.cbAramaSec->setCurrentIndex(0);
    b.GridBak->setCurrentIndex(b.GridBak->model()->index(0, 0));
    QTest::mouseClick(b.findChild<QPushButton*>(S("BtnDuzenle")), Qt::LeftButton);
    TFormSatisA* f = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<TFormSatisA*>(w); s && s->isVisible())
            f = s;
    ASSERT_NE(f, nullptr) << messages.texts().join(S(" | ")).toStdString();
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    const std::unique_ptr<TFormSatisA> sahip(f);
    QApplication::setActiveWindow(f);
    QApplication::setActiveWindow(&b);
    EXPECT_EQ(b.cbAramaSec->currentText(), S("Fatura No"));
    EXPECT_EQ(b.currentSatisNo(), a.satisNo());
}

// A header discount typed in "İsk %" on a saved sale takes effect at once
// and is saved; a figure that does not read is refused with a message and
// the field shows the discount in force. The figures shown add up as a tax
// inspector adds them: the lines' "Tutar" to "Ara Toplam", 20 % of it to
// "KDV", the two to "Net".
TEST_F(SalesTest, AHeaderDiscountTypedOnASavedSaleIsTakenOrRefused)
{
    ctx.Database1 = db;
    Satis s = newSale(S("F"));
    addLine(s, filtre, 1, 2175);
    s.satirlar[0].ISK_ORAN = 50;
    addLine(s, buji, 3, 1770);
    ASSERT_TRUE(save(s).kaydedildi) << messages.texts().join(S(" | ")).toStdString();
    const std::unique_ptr<TFormSatisA> sahip = kayitliForm(ctx, s.satisNo());
    TFormSatisA* f = sahip.get();
    f->show();
    QApplication::setActiveWindow(f);
    ASSERT_FALSE(f->duzenleniyor());
    const auto yaz = [&](const QString& metin) {
        f->EditYUZDE->setFocus();
        f->EditYUZDE->selectAll();
        QTest::keyClicks(f->EditYUZDE, metin);
        QTest::keyClick(f->EditYUZDE, Qt::Key_Tab);
    };
    messages.clear();
    yaz(S("yedi"));
    EXPECT_EQ(messages.lastText(), S("'yedi' geçerli bir sayı değil."));
    EXPECT_EQ(f->EditYUZDE->text(), S("0"));
    EXPECT_FALSE(f->duzenleniyor());

    yaz(S("5"));
    EXPECT_TRUE(f->duzenleniyor());
    int tutar = -1;
    for (int c = 0; c < f->GridSatir->columnCount(); ++c)
        if (f->GridSatir->horizontalHeaderItem(c)->text() == S("Tutar"))
            tutar = c;
    ASSERT_GE(tutar, 0);
    EXPECT_EQ(f->GridSatir->item(0, tutar)->text(), S("1.033,13"));
    EXPECT_EQ(f->GridSatir->item(1, tutar)->text(), S("5.044,50"));
    EXPECT_EQ(f->LblBrut->text(), S("7.485,00"));
    EXPECT_EQ(f->LblIskonto->text(), S("1.407,37"));
    EXPECT_EQ(f->LblAra->text(), S("6.077,63"));
    EXPECT_EQ(f->LblKdv->text(), S("1.215,53"));
    EXPECT_EQ(f->LblNet->text(), S("7.293,16"));
    f->BtnSAKLA->click();
    ASSERT_FALSE(f->duzenleniyor()) << messages.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(f->EditYUZDE->text(), S("5"));
    EXPECT_EQ(f->LblNet->text(), S("7.293,16"));
    const QVariantMap n{{S("S"), s.satisNo()}};
    EXPECT_DOUBLE_EQ(scalar(S("SELECT YUZDE FROM SATIS WHERE SATIS_NO = :S"), n).toDouble(), 5);
    EXPECT_DOUBLE_EQ(scalar(S("SELECT INR_YUZD FROM SATIS WHERE SATIS_NO = :S"), n).toDouble(), 1407.37);
    EXPECT_DOUBLE_EQ(scalar(S("SELECT KDVTUT FROM SATIS WHERE SATIS_NO = :S"), n).toDouble(), 1215.53);
    EXPECT_DOUBLE_EQ(scalar(S("SELECT NETTUT FROM SATIS WHERE SATIS_NO = :S"), n).toDouble(), 7293.16);
    EXPECT_DOUBLE_EQ(scalar(S("SELECT SUM(GER_TUT) FROM SATISAYR WHERE SATIS_NO = :S"), n).toDouble(), 6077.625);
}

// A clerk whose sales right is "K" only cuts invoices: the header discount of
// a saved invoice stays as it is, whichever command would change it; each
// says why, the window stays out of editing, and "&Kaydet" stores the
// invoice with the figures it had.
TEST_F(SalesTest, AKUserChangesNoHeaderDiscountOfASavedInvoice)
{
    ctx.Database1 = db;
    IskontoOraniYaz(db, IskontoOrani{1, 30, 5, S("30 gün %5")});
    const Satis s = savedSale(S("F"), 1000);
    ctx.AktifKullanici.satis = S("K");
    const std::unique_ptr<TFormSatisA> f = gosterilenForm(ctx, s.satisNo());
    f->iskontoSecici = [] { return 1; };
    const auto yaz = [](QLineEdit* e, const QString& metin) {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, metin);
    };
    struct Case {
        const char* ad;
        std::function<void()> yap;
    };
    const Case cases[] = {
        {"\"İsk %\" typed and left", [&] {
             yaz(f->EditYUZDE, S("10"));
             QTest::keyClick(f->EditYUZDE, Qt::Key_Tab);
         }},
        {"\"Vade\" with a rate of 5 %", [&] { QTest::mouseClick(f->BtnVade, Qt::LeftButton); }},
        {"\"Yuvarla\" to 1.000", [&] {
             yaz(f->ce1, S("1000"));
             QTest::mouseClick(f->btnYuvarla, Qt::LeftButton);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ad);
        messages.clear();
        c.yap();
        EXPECT_EQ(messages.texts(), QStringList{S("Yalnız fatura kesme yetkiniz var!")});
        EXPECT_EQ(f->EditYUZDE->text(), S("0"));
        EXPECT_DOUBLE_EQ(f->satis().deger(S("YUZDE")).toDouble(), 0);
        EXPECT_EQ(f->LblNet->text(), S("1.200,00"));
        EXPECT_FALSE(f->duzenleniyor());
    }
    // A discount typed and "&Kaydet" pressed at once: refused as well; the
    // right saves the invoice, as it was.
    yaz(f->EditYUZDE, S("10"));
    messages.clear();
    QTest::mouseClick(f->BtnSAKLA, Qt::LeftButton);
    ASSERT_FALSE(messages.texts().isEmpty());
    EXPECT_EQ(messages.texts().first(), S("Yalnız fatura kesme yetkiniz var!"));
    EXPECT_EQ(f->EditYUZDE->text(), S("0"));
    EXPECT_FALSE(f->duzenleniyor()) << messages.texts().join(S(" | ")).toStdString();
    const QVariantMap n{{S("S"), s.satisNo()}};
    EXPECT_DOUBLE_EQ(scalar(S("SELECT YUZDE FROM SATIS WHERE SATIS_NO = :S"), n).toDouble(), 0);
    EXPECT_DOUBLE_EQ(scalar(S("SELECT NETTUT FROM SATIS WHERE SATIS_NO = :S"), n).toDouble(), 1200);
}

// "Satış Tipi" on a saved sale changes it as any field of the head does: the
// window is editing (and asks before it closes), the invoice fields and the
// lines' link columns follow the new kind, and the save stores it; a locked
// period or a user who may not change the sale is refused at once and the
// box shows the kind in force.
TEST_F(SalesTest, AKindChangedOnASavedSaleIsAnEdit)
{
    ctx.Database1 = db;
    const Satis s = savedSale(S("F"), 100);
    const QVariantMap n{{S("S"), s.satisNo()}};
    // The kind after "Fatura" in the box is "Satış İrsaliyesi".
    const auto irsaliyeSec = [](TFormSatisA* f) {
        f->cmbSatisTip->setFocus();
        QTest::keyClick(f->cmbSatisTip, Qt::Key_Down);
    };
    struct Red {
        const char* ad;
        std::function<void(SessionContext&)> kur;
        QStringList mesajlar; // said at the change
    };
    const Red redler[] = {
        {"a locked period", [](SessionContext& c) { c.KilitTarihi = QDate(2025, 12, 31); },
         {S("İlgili fatura tarihi için işlem yapılamaz!")}},
        {"a user who only adds", [](SessionContext& c) { c.AktifKullanici.satis = S("N"); }, {}},
        {"a user who only cuts invoices", [](SessionContext& c) { c.AktifKullanici.satis = S("K"); },
         {S("Yalnız fatura kesme yetkiniz var!")}},
    };
    for (const Red& r : redler) {
        SCOPED_TRACE(r.ad);
        const SessionContext eski = ctx;
        r.kur(ctx);
        const std::unique_ptr<TFormSatisA> f = gosterilenForm(ctx, s.satisNo());
        messages.clear();
        irsaliyeSec(f.get());
        EXPECT_EQ(messages.texts(), r.mesajlar);
        EXPECT_EQ(f->cmbSatisTip->currentText(), S("Satış Faturası"));
        EXPECT_EQ(f->satis().tip(), S("F"));
        EXPECT_FALSE(f->duzenleniyor());
        ctx = eski;
    }

    const std::unique_ptr<TFormSatisA> f = gosterilenForm(ctx, s.satisNo());
    EXPECT_FALSE(f->GridSatir->isColumnHidden(TFormSatisA::K_IRS_NO));
    EXPECT_TRUE(f->GridSatir->isColumnHidden(TFormSatisA::K_FAT_NO));
    messages.clear();
    irsaliyeSec(f.get());
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(f->satis().tip(), S("İ"));
    EXPECT_TRUE(f->duzenleniyor());
    EXPECT_TRUE(f->GridSatir->isColumnHidden(TFormSatisA::K_IRS_NO));
    EXPECT_FALSE(f->GridSatir->isColumnHidden(TFormSatisA::K_FAT_NO));
    EXPECT_FALSE(f->EditFATIRSNO->isEnabled());
    EXPECT_FALSE(f->EditFATARIH->isEnabled());
    // "Kapat" asks first; "Hayır" keeps the change on screen.
    messages.answer(MsgNo);
    QTest::mouseClick(f->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(messages.lastText(), S("Çalıştığınız Kaydı Saklamadınız. İptal Edilsin mi?"));
    ASSERT_TRUE(f->isVisible());
    EXPECT_EQ(scalar(S("SELECT TIP FROM SATIS WHERE SATIS_NO = :S"), n).toString(), S("F"));
    // A dispatch note wants its number and date; then the save stores the kind.
    f->EditIRSNO->setFocus();
    QTest::keyClicks(f->EditIRSNO, S("IRS-77"));
    f->EditIRSTARIH->setDate(invoiceDay);
    messages.clear();
    QTest::mouseClick(f->BtnSAKLA, Qt::LeftButton);
    ASSERT_FALSE(f->duzenleniyor()) << messages.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(scalar(S("SELECT TIP FROM SATIS WHERE SATIS_NO = :S"), n).toString(), S("İ"));
    EXPECT_TRUE(scalar(S("SELECT FATIRSNO FROM SATIS WHERE SATIS_NO = :S"), n).isNull());
    EXPECT_EQ(scalar(S("SELECT IRS_NO FROM SATIS WHERE SATIS_NO = :S"), n).toString(), S("IRS-77"));
}

// The lines' warehouse is a warehouse of the company other than the service
// warehouse: a code typed into the cell that names none, or the service
// warehouse, is refused with a word and the line keeps its warehouse.
TEST_F(SalesTest, TheLinesWarehouseIsAWarehouseOtherThanTheServiceOne)
{
    ctx.Database1 = db;
    db.exec(S("INSERT INTO DEPO (SIRA, DEPO_KODU, DEPO_ADI) VALUES (3, '3', 'Yedek Parça Deposu')"));
    const Satis s = savedSale(S("F"), 100);
    const std::unique_ptr<TFormSatisA> f = gosterilenForm(ctx, s.satisNo());
    struct Case {
        const char* ad;
        const char* yazilan;
        const char* depo; // the line's warehouse afterwards
        QStringList mesajlar;
    };
    const Case cases[] = {
        {"no such warehouse", "ZZ", "1", {S("Depo Kodu Bulunamadı: ZZ")}},
        {"the service warehouse", "2", "1", {S("Servis Deposunu seçemezsiniz!")}},
        {"emptied", "", "1", {S("Depo Kodu Boş Bırakılamaz!")}},
        {"another warehouse", " 3 ", "3", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ad);
        messages.clear();
        HucreyeYaz(f->GridSatir, 0, TFormSatisA::K_DEPO_KODU, S(c.yazilan));
        EXPECT_EQ(messages.texts(), c.mesajlar);
        EXPECT_EQ(f->satis().satirlar[0].DEPO_KODU, S(c.depo));
        EXPECT_EQ(f->GridSatir->item(0, TFormSatisA::K_DEPO_KODU)->text(), S(c.depo));
    }
    messages.clear();
    QTest::mouseClick(f->BtnSAKLA, Qt::LeftButton);
    ASSERT_FALSE(f->duzenleniyor()) << messages.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(scalar(S("SELECT DEPO_KODU FROM SATISAYR WHERE SATIS_NO = :S"), {{S("S"), s.satisNo()}}).toString(),
              S("3"));
}

// Every text field of the sale holds no more than its column takes: a number
// typed too long is cut as it is typed, not refused at the save with the
// column's name; an invoice number of the full length is stored.
TEST_F(SalesTest, TheSalesFieldsTakeNoMoreThanTheirColumns)
{
    ctx.Database1 = db;
    const Satis s = savedSale(S("F"), 100);
    const std::unique_ptr<TFormSatisA> f = gosterilenForm(ctx, s.satisNo());
    const std::map<QString, QString> alanlar{
        {S("EditCARIKOD"), S("SATIS.CARIKOD")},   {S("EditFATIRSNO"), S("SATIS.FATIRSNO")},
        {S("EditIRSNO"), S("SATIS.IRS_NO")},      {S("EditDOVIZ"), S("SATIS.DOVIZ_KODU")},
        {S("EditACIKLAMA"), S("SATIS.ACIKLAMA")}, {S("EditKUR"), {}},
        {S("EditYUZDE"), {}},                     {S("ce1"), {}},
        {S("EditARA"), {}},                       {S("EditBUL"), {}},
        {S("EditAranan"), {}},                    {S("EditArananAd"), {}}};
    const QStringList farklar = UzunlukFarklari(f.get(), db, alanlar);
    EXPECT_TRUE(farklar.isEmpty()) << farklar.join(S("\n")).toStdString();
    f->EditFATIRSNO->setFocus();
    f->EditFATIRSNO->selectAll();
    QTest::keyClicks(f->EditFATIRSNO, S("FAT-") + QString(30, QLatin1Char('7')));
    messages.clear();
    QTest::mouseClick(f->BtnSAKLA, Qt::LeftButton);
    ASSERT_FALSE(f->duzenleniyor()) << messages.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(scalar(S("SELECT FATIRSNO FROM SATIS WHERE SATIS_NO = :S"), {{S("S"), s.satisNo()}}).toString(),
              S("FAT-") + QString(21, QLatin1Char('7')));
}

// "Görünümü Sakla" keeps the lines grid's widths for the next window; the
// lines shown there no longer fit the columns to their contents.
TEST_F(SalesTest, TheLinesGridKeepsItsStoredLayout)
{
    ctx.Database1 = db;
    Satis s = newSale(S("R"));
    addLine(s, filtre, 2, 100);
    ASSERT_TRUE(save(s).kaydedildi) << messages.texts().join(S(" | ")).toStdString();
    {
        std::unique_ptr<TFormSatisA> f(yeniForm(ctx, S("R")));
        f->GridSatir->setColumnWidth(3, 333);
        QAction* sakla = f->GridSatir->findChild<QAction*>(S("GorunumuSakla"));
        ASSERT_NE(sakla, nullptr);
        sakla->trigger();
    }
    const std::unique_ptr<TFormSatisA> sahip = kayitliForm(ctx, s.satisNo());
    TFormSatisA* f = sahip.get();
    ASSERT_EQ(f->GridSatir->rowCount(), 1);
    EXPECT_EQ(f->GridSatir->columnWidth(3), 333);
    f->stokAra(S("BUJI"), 0);
    f->AlisEkle();
    EXPECT_EQ(f->GridSatir->columnWidth(3), 333);
    WriteSetting(S("AYARLAR"), S("GRIDS"), S("FormSatisA.GridSatir"), QString());
}

// The browser's "Durum" column: what was paid against each sale on the
// account, at the bank and by cheque, against its net amount; payments of a
// work-order invoice with the same number do not count.
TEST_F(SalesTest, BrowserShowsEachSalesPaymentState)
{
    ctx.Database1 = db;
    const auto satis = [&](double no, QVariant net) {
        insert(S("SATIS"), {{S("SATIS_NO"), no}, {S("CARIKOD"), S("M001")}, {S("TIP"), S("F")},
                            {S("FATIRSNO"), S("D%1").arg(no)}, {S("NETTUT"), net},
                            {S("FATARIH"), QDateTime(invoiceDay, QTime(0, 0))}, {S("KAYIT_SURUM"), 1}});
    };
    satis(1, 100.0);
    satis(2, 100.0);
    satis(3, 100.0);
    satis(4, QVariant());
    satis(5, 99.99);
    double cariNo = 9000;
    const auto cari = [&](double ref, const char* tip, double tutar) {
        insert(S("CARIHRK"), {{S("CARI_NO"), ++cariNo}, {S("SIRANO"), 1}, {S("CARI_KOD"), S("M001")},
                              {S("ALACAK"), tutar}, {S("REF_NO"), ref}, {S("REF_TIP"), S(tip)}});
    };
    cari(1, "S", 60);
    insert(S("BANKHRK"), {{S("HRK_NO"), 1}, {S("TARIH"), QDateTime(invoiceDay, QTime(0, 0))}, {S("BORC"), 40.0},
                          {S("REF_NO"), 1.0}, {S("REF_TIP"), S("S")}});
    insert(S("CSBORDRO"), {{S("BORDRONO"), 1}, {S("TUTAR_T"), 30.0}, {S("REF_NO"), 2.0}, {S("REF_TIP"), S("S")}});
    cari(3, "I", 100);
    cari(5, "S", 99.985);

    TFormSatisBak b(ctx, 0);
    const int c = b.TableBak->columnOf(S("ODEMEDRM"));
    ASSERT_GE(c, 0);
    EXPECT_EQ(b.TableBak->headerData(c, Qt::Horizontal).toString(), S("Durum"));
    EXPECT_FALSE(b.GridBak->isColumnHidden(c));
    EXPECT_TRUE(b.GridBak->isColumnHidden(b.TableBak->columnOf(S("TIP"))));
    struct Case {
        double no;
        const char* durum;
    };
    for (const Case& k : {Case{1, "KAPALI"}, Case{2, "KISMI ÖDEME"}, Case{3, "AÇIK"}, Case{4, "KAPALI"},
                          Case{5, "KAPALI"}}) {
        int satir = -1;
        for (int r = 0; r < b.TableBak->rowCount(); ++r)
            if (b.TableBak->record(r).value(S("SATIS_NO")).toDouble() == k.no)
                satir = r;
        ASSERT_GE(satir, 0) << k.no;
        EXPECT_EQ(b.TableBak->index(satir, c).data().toString(), S(k.durum)) << k.no;
    }
}

// A list longer than a page: its footer counts the whole list once the
// first page is shown, and rows read later have their payment state too.
TEST_F(SalesTest, BrowserCountsALongListAndStatesItsLaterPages)
{
    ctx.Database1 = db;
    {
        Transaction t(db);
        for (int no = 1; no <= 1300; ++no)
            insert(S("SATIS"), {{S("SATIS_NO"), double(no)}, {S("CARIKOD"), S("M001")}, {S("TIP"), S("F")},
                                {S("FATIRSNO"), S("L%1").arg(no)}, {S("NETTUT"), 50.0},
                                {S("FATARIH"), QDateTime(invoiceDay, QTime(0, 0))}, {S("KAYIT_SURUM"), 1}});
        // The oldest sale, on the last page, is paid.
        insert(S("CARIHRK"), {{S("CARI_NO"), 9001.0}, {S("SIRANO"), 1}, {S("CARI_KOD"), S("M001")},
                              {S("ALACAK"), 50.0}, {S("REF_NO"), 1.0}, {S("REF_TIP"), S("S")}});
        t.commit();
    }
    TFormSatisBak b(ctx, 0);
    ASSERT_TRUE(b.TableBak->canFetchMore());
    EXPECT_EQ(b.LblSayi->text(), S("Kayıt Sayısı = "));
    b.sayimiBekle();
    EXPECT_EQ(b.LblSayi->text(), S("Kayıt Sayısı = 1.300"));
    while (b.TableBak->canFetchMore())
        b.TableBak->fetchMore();
    const int c = b.TableBak->columnOf(S("ODEMEDRM"));
    const int son = b.TableBak->rowCount() - 1;
    ASSERT_EQ(b.TableBak->record(son).value(S("SATIS_NO")).toDouble(), 1.0);
    EXPECT_EQ(b.TableBak->index(son, c).data().toString(), S("KAPALI"));
    EXPECT_EQ(b.TableBak->index(son - 1, c).data().toString(), S("AÇIK"));
}

// The browser's "Durum" of each sale from the payment vouchers saved against
// it, read in pages of two rows: nothing paid, part of it, all of it in two
// lines, all of it in one, and a payment whose voucher was deleted again.
TEST_F(SalesTest, BrowserStatesEachPagesSalesFromTheirPaymentVouchers)
{
    ctx.Database1 = db;
    ctx.AktifKullanici.diger09 = S("Y");
    struct Case {
        const char* ad;
        QList<double> paylar; // shares of the net amount, one voucher line each
        bool silinir;
        const char* durum;
    };
    const QList<Case> cases = {{"nothing paid", {}, false, "AÇIK"},
                               {"part paid", {0.4}, false, "KISMI ÖDEME"},
                               {"paid in two lines", {0.6, 0.4}, false, "KAPALI"},
                               {"paid in one line", {1.0}, false, "KAPALI"},
                               {"payment deleted", {1.0}, true, "AÇIK"},
                               {"part paid, last on its page", {0.5}, false, "KISMI ÖDEME"}};
    QHash<double, QString> beklenen;
    for (const Case& k : cases) {
        Satis s = newSale(S("F"));
        addLine(s, filtre, 1, 100);
        ASSERT_TRUE(save(s).kaydedildi) << k.ad << messages.texts().join(S(" | ")).toStdString();
        const double no = s.satisNo();
        const double net = s.deger(S("NETTUT")).toDouble();
        ASSERT_GT(net, 0) << k.ad;
        if (!k.paylar.isEmpty()) {
            accounts::CariHrkFisi f = accounts::FaturaOdemeFisiHazirla(
                ctx, db, S("S"), S("D"), S("B"), net * k.paylar.first(), QString(), S("M001"),
                S("D-%1").arg(no), no);
            for (qsizetype i = 1; i < k.paylar.size(); ++i) {
                accounts::CariHrkFisSatiri satir = f.satirlar.first();
                satir.SIRANO = int(i) + 1;
                satir.ALACAK = net * k.paylar.at(i);
                f.satirlar << satir;
            }
            f.toplamlariHesapla();
            const double cariNo = accounts::CariHrkFisKaydet(ctx, db, f);
            if (k.silinir)
                accounts::CariHrkFisSil(ctx, db, cariNo);
        }
        beklenen.insert(no, S(k.durum));
    }

    TFormSatisBak b(ctx, 0);
    b.TableBak->setPageSize(2);
    b.BtnFiltre->click();
    ASSERT_TRUE(b.TableBak->canFetchMore());
    while (b.TableBak->canFetchMore())
        b.TableBak->fetchMore();
    const int c = b.TableBak->columnOf(S("ODEMEDRM"));
    ASSERT_GE(c, 0);
    ASSERT_EQ(b.TableBak->rowCount(), cases.size());
    for (int r = 0; r < b.TableBak->rowCount(); ++r) {
        const double no = b.TableBak->record(r).value(S("SATIS_NO")).toDouble();
        ASSERT_TRUE(beklenen.contains(no)) << no;
        EXPECT_EQ(b.TableBak->index(r, c).data().toString(), beklenen.value(no)) << no;
    }
}

// An account whose central-dealer code is the company's own is refused, from
// the picker as from a typed code: the field is emptied with the record's
// code, it does not keep showing the customer chosen before.
TEST_F(SalesTest, ARefusedAccountFromThePickerEmptiesTheCodeField)
{
    ctx.Database1 = db;
    ctx.UretBKod = S("B042");
    ctx.DistBKod = S("D001");
    insert(S("CARI"), {{S("CARI_KOD"), S("M900")}, {S("FIRMA_ADI"), S("MERKEZ")}, {S("MERKEZ_BAYI"), S("B042")}});
    std::unique_ptr<TFormSatisA> f(yeniForm(ctx, S("F")));
    ASSERT_EQ(f->EditCARIKOD->text(), S("M001"));
    f->cariSecici = [] { return S("M900"); };
    messages.clear();
    EXPECT_FALSE(Guard([&] { f->SpeedBKRClick(); }));
    EXPECT_EQ(messages.lastText(), S("Seçtiğiniz Carinin Merkez Bayi Kodu Sizin Bayi Kodunuzla Aynı Olamaz!"));
    EXPECT_EQ(f->satis().cariKod(), QString());
    EXPECT_EQ(f->EditCARIKOD->text(), QString());
}

// A search finds the first document whose column begins with the text,
// letters folded, on a page not read yet: the pages are read until it is
// found, and the list keeps every document.
TEST_F(SalesTest, TheBrowserFindsANumberByItsBeginningBeyondThePagesRead)
{
    for (const char* no : {"PRB0001", "PRB0002", "XYZ0001", "XYZ0002", "XYZ0003"}) {
        Satis s = newSale(S("F"));
        s.set(S("FATIRSNO"), S(no));
        addLine(s, filtre, 1, 100);
        ASSERT_TRUE(save(s).kaydedildi) << messages.texts().join(S(" | ")).toStdString();
    }
    struct Arama {
        const char* metin;
        const char* bulunan; // empty: none, the row stays where it was
    } const aramalar[] = {{"PRB000", "PRB0002"}, {"prb0001", "PRB0001"}, {"xyz0001", "XYZ0001"}, {"ZZZ", ""}};
    for (const Arama& a : aramalar) {
        SCOPED_TRACE(a.metin);
        TFormSatisBak b(ctx, 0);
        b.show();
        QApplication::setActiveWindow(&b);
        b.TableBak->setPageSize(2);
        b.BtnFiltre->click();
        ASSERT_TRUE(b.TableBak->canFetchMore());
        const int sutun = b.TableBak->columnOf(S("FATIRSNO"));
        ASSERT_GE(sutun, 0);
        b.GridBak->setCurrentIndex(b.TableBak->index(1, 0));
        const QString onceki = b.TableBak->data(b.TableBak->index(1, sutun), Qt::EditRole).toString();
        b.cbAramaSec->setCurrentIndex(2); // "Fatura No"
        b.Tanim->setText(S(a.metin));
        b.Tanim->setFocus();
        QTest::keyClick(b.Tanim, Qt::Key_Return);
        const QModelIndex i = b.GridBak->currentIndex();
        ASSERT_TRUE(i.isValid());
        EXPECT_EQ(b.TableBak->data(b.TableBak->index(i.row(), sutun), Qt::EditRole).toString(),
                  *a.bulunan ? S(a.bulunan) : onceki);
        while (b.TableBak->canFetchMore())
            b.TableBak->fetchMore();
        EXPECT_EQ(b.TableBak->rowCount(), 5);
    }
}

// Every item the sales invoice layout designer places prints its value on the
// sale and on the work-order invoice printed on the same design, each taken
// by itself: taking the item's place off the design changes that print. A
// counter sale has no chassis or km (its vehicle is the plate of the order it
// delivers), a work-order invoice no dispatch note: those print empty.
TEST_F(SalesTest, EveryItemOfTheInvoiceDesignerPrints)
{
    // The customer's phones and a ship-to account; a sale with everything the design can place,
    // delivering a customer order that names a plate.
    db.exec(S("UPDATE CARI SET TEL1 = '0212 555 11 22', TEL3 = '0532 555 33 44', FIRMA_ADI2 = 'İkinci Ünvan', "
              "ADRES_1 = 'Cadde 1', ADRES_2 = 'Sokak 2', PK = '34000', SEMT = 'Merkez', ILI = 'İstanbul', "
              "VD = 'Kadıköy', VN = '1234567890' WHERE CARI_KOD = 'M001'"));
    AlSip siparis = YeniAlSip(ctx, db);
    siparis.CARI_KODU = S("M001");
    siparis.PLAKA = S("34 TRN 34");
    AlSipParcaEkle(ctx, db, siparis, filtre);
    siparis.satirlar[0].SIP_MIK = 2;
    siparis.satirlar[0].BRM_FYT = 100;
    AlSipKaydet(ctx, db, siparis);
    Satis s = newSale(S("R"));
    SatisSiparisAktar(ctx, db, s, siparis.SIPARIS_NO);
    ASSERT_EQ(s.satirlar.size(), 1);
    s.set(S("ODE_TIP"), S("N"));
    s.set(S("ACIKLAMA"), S("Teslimde ödenecek"));
    s.set(S("SEVK_CARI"), S("M001"));
    s.set(S("SEVK_TARIH"), QDateTime(invoiceDay, QTime(10, 0)));
    s.set(S("IRS_NO"), S("IRS-7"));
    s.set(S("VADETRH"), QDateTime(invoiceDay.addDays(30), QTime(0, 0)));
    s.set(S("FATIRSNO"), S("SF000123"));
    s.satirlar[0].MIKTAR = 2;
    s.satirlar[0].ISK_ORAN = 10;
    addLine(s, buji, 1, 50, 10);
    s.set(S("YUZDE"), 5.0);
    s.set(S("KDVTEV"), S("5")); // a withholding, for its two places
    ASSERT_TRUE(save(s).kaydedildi) << messages.texts().join(S(" | ")).toStdString();
    const IEFatBaskiVerisi satis = SatisBaskiOku(ctx, db, s.satisNo());
    ASSERT_TRUE(satis.found);
    ASSERT_GT(satis.fatura.deger(S("KDVTEV_TUT")).toDouble(), 0);
    // A work-order invoice with a note, a payment type, a withholding and a discounted line.
    IEFatura fatura = build(S("W000001"));
    fatura.set(S("EK1"), S("Açıklama"));
    fatura.set(S("ODE_TIP"), S("A"));
    fatura.set(S("KDVTEV"), S("5"));
    ASSERT_FALSE(fatura.satirlar.isEmpty());
    fatura.satirlar[0].ISKONTO = 10;
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, fatura)) << messages.texts().join(S(" | ")).toStdString();
    const IEFatBaskiVerisi ie = IEFatBaskiOku(ctx, db, fatura.satisNo());
    ASSERT_TRUE(ie.found);
    ASSERT_GT(ie.fatura.deger(S("KDVTEV_TUT")).toDouble(), 0);
    ASSERT_GT(ie.fatura.deger(S("INDIRIM")).toDouble(), 0);

    // The line block and its columns, the captions of the totals on, a fixed text.
    report::LayoutRow row;
    row.found = true;
    const QList<std::pair<const char*, int>> sutunlar{{"SUTB_S", 12},  {"SUTB_U", 150}, {"SIRA_U", 28},
                                                      {"URUNAD_U", 62}, {"MIK_U", 17},   {"BIRIMF_U", 20},
                                                      {"TUTAR_U", 24},  {"TOP_U", 200},  {"TOPLAM_VSB", 1}};
    for (const auto& [k, v] : sutunlar)
        row.set(S(k), v);
    row.set(S("SABIT1"), S("Sabit yazı"));
    const report::InvoicePage sayfa = report::ReadInvoicePage(db);
    IEFatBaskiSecenekleri secenek;
    secenek.aciklama = true;
    const QStringList satistaBasmayan = BasmayanKalemler(FaturaTasarimSpec(), row, [&](const report::LayoutRow& r) {
        return MatbuDokum(SatisMatbuFormu(r, sayfa, satis, s.tip(), s.deger(S("IRS_NO")).toString(), 10));
    });
    EXPECT_EQ(satistaBasmayan, (QStringList{S("Şase"), S("Km")})) << satistaBasmayan.join(S(", ")).toStdString();
    const QStringList ieBasmayan = BasmayanKalemler(FaturaTasarimSpec(), row, [&](const report::LayoutRow& r) {
        return MatbuDokum(IEFatMatbuFormu(r, sayfa, ie, secenek));
    });
    EXPECT_EQ(ieBasmayan, QStringList{S("İrsaliye No")}) << ieBasmayan.join(S(", ")).toStdString();
}

// The payment plan is also chosen in its drop-down, which shows the stored
// plan: the choice is an edit of the head, asks about the prices of the
// lines and is saved with the plan's type; a delivery note number typed
// later reads the plan's type again.
TEST_F(SalesTest, ThePaymentPlanIsChosenInItsDropDownAndItsTypeFollows)
{
    ctx.Database1 = db;
    accounts::OdePlanKaydet(db, {S("NK"), S("Nakit"), S("N")}, true);
    accounts::OdePlanKaydet(db, {S("AH"), S("Açık Hesap"), S("A")}, true);
    Satis s = newSale(S("R"));
    addLine(s, filtre, 1, 100);
    ASSERT_TRUE(save(s).kaydedildi) << messages.texts().join(S(" | ")).toStdString();
    const std::unique_ptr<TFormSatisA> f = gosterilenForm(ctx, s.satisNo());
    auto* plan = f->findChild<QComboBox*>(S("cmbODEKOD"));
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(plan->currentData().toString(), QString());
    plan->setFocus();
    messages.answer(MsgNo);
    QTest::keyClick(plan, Qt::Key_Down); // the first plan: AH
    QTest::keyClick(plan, Qt::Key_Down); // then NK
    EXPECT_EQ(plan->currentData().toString(), S("NK"));
    EXPECT_TRUE(f->duzenleniyor());
    EXPECT_TRUE(messages.texts().contains(S("Firma/Ödeme seçeneği değiştirildi. Fiyat ve Oranlar güncellensin mi?")));
    EXPECT_EQ(f->findChild<QLabel*>(S("LblOdeme"))->text(), S("Nakit Ödeme"));
    f->BtnSAKLA->click();
    ASSERT_FALSE(f->duzenleniyor()) << messages.texts().join(S(" | ")).toStdString();
    const QVariantMap k{{S("S"), s.satisNo()}};
    EXPECT_EQ(scalar(S("SELECT ODE_KOD FROM SATIS WHERE SATIS_NO = :S"), k).toString(), S("NK"));
    EXPECT_EQ(scalar(S("SELECT ODE_TIP FROM SATIS WHERE SATIS_NO = :S"), k).toString(), S("N"));

    // The plan's type changed meanwhile: a delivery note number typed takes it.
    accounts::OdePlanKaydet(db, {S("NK"), S("Nakit"), S("B")}, false);
    const std::unique_ptr<TFormSatisA> g = gosterilenForm(ctx, s.satisNo());
    EXPECT_EQ(g->findChild<QComboBox*>(S("cmbODEKOD"))->currentData().toString(), S("NK"));
    g->EditIRSNO->setFocus();
    QTest::keyClicks(g->EditIRSNO, S("IR-7"));
    g->BtnSAKLA->click();
    ASSERT_FALSE(g->duzenleniyor()) << messages.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(scalar(S("SELECT ODE_TIP FROM SATIS WHERE SATIS_NO = :S"), k).toString(), S("B"));
}

// "Satış No" locates the number itself, else the first listed sale whose
// number starts with the text; the list is not narrowed.
TEST_F(SalesTest, TheSaleNumberSearchLocatesTheNumberElseOneStartingWithIt)
{
    ctx.Database1 = db;
    for (const int sayac : {120, 300}) {
        db.exec(S("UPDATE NEWSATIS SET YENINO = :N"), {{S("N"), sayac}});
        Satis s = newSale(S("R"));
        addLine(s, filtre, 1, 100);
        ASSERT_TRUE(save(s).kaydedildi) << messages.texts().join(S(" | ")).toStdString();
    }
    TFormSatisBak b(ctx, 0);
    b.show();
    QApplication::setActiveWindow(&b);
    b.cbAramaSec->setCurrentIndex(3);
    b.BtnFiltreKaldir->click();
    ASSERT_EQ(b.TableBak->rowCount(), 2);
    const int sutun = b.TableBak->columnOf(S("SATIS_NO"));
    const double ilk = b.TableBak->data(b.TableBak->index(0, sutun), Qt::EditRole).toDouble();
    const double ikinci = b.TableBak->data(b.TableBak->index(1, sutun), Qt::EditRole).toDouble();
    ASSERT_GE(ikinci, 120);
    ASSERT_LT(ikinci, 130);
    ASSERT_GE(ilk, 300);
    const struct {
        QString metin;
        int satir;
    } durumlar[] = {{QString::number(ikinci, 'f', 0), 1}, {QString::number(ilk, 'f', 0), 0}, {S("12"), 1}, {S("3"), 0}};
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.metin.toStdString());
        b.GridBak->setCurrentIndex(b.TableBak->index(d.satir == 0 ? 1 : 0, 0));
        b.Tanim->setText(d.metin);
        b.Tanim->setFocus();
        QTest::keyClick(b.Tanim, Qt::Key_Return);
        EXPECT_EQ(b.TableBak->rowCount(), 2);
        EXPECT_EQ(b.GridBak->currentIndex().row(), d.satir);
    }
}

// "Kaydet" on a stored invoice writes only what the clerk changed: pressed
// with nothing typed it writes nothing (the version another seat's copy is
// checked against stays, and so do the marks other operations set); with one
// field typed it saves that field.
TEST_F(SalesTest, KaydetOnAStoredInvoiceWritesOnlyWhenSomethingWasTyped)
{
    struct Durum {
        const char* ad;
        const char* yazilan; // typed into "Açıklama"; none: nothing typed
        bool yazar;
    };
    const Durum durumlar[] = {{"untouched", nullptr, false}, {"a description typed", "yeni not", true}};
    ctx.Database1 = db;
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        Satis s = newSale(S("R"));
        addLine(s, filtre, 2, 100);
        ASSERT_TRUE(save(s).kaydedildi) << messages.texts().join(S(" | ")).toStdString();
        const QVariantMap n{{S("S"), s.satisNo()}};
        // sent to accounting meanwhile: no save of the window takes it back
        db.exec(S("UPDATE SATIS SET AKTARILDI = 1 WHERE SATIS_NO = :S"), n);
        const auto surum = [&] { return scalar(S("SELECT KAYIT_SURUM FROM SATIS WHERE SATIS_NO = :S"), n).toLongLong(); };
        const qint64 once = surum();
        const std::unique_ptr<TFormSatisA> f = gosterilenForm(ctx, s.satisNo());
        if (d.yazilan) {
            f->EditACIKLAMA->setFocus();
            QTest::keyClicks(f->EditACIKLAMA, S(d.yazilan));
        }
        messages.clear();
        f->BtnSAKLA->click();
        EXPECT_FALSE(f->duzenleniyor()) << messages.texts().join(S(" | ")).toStdString();
        EXPECT_EQ(surum(), d.yazar ? once + 1 : once);
        EXPECT_EQ(scalar(S("SELECT AKTARILDI FROM SATIS WHERE SATIS_NO = :S"), n).toInt(), 1);
        EXPECT_EQ(scalar(S("SELECT ACIKLAMA FROM SATIS WHERE SATIS_NO = :S"), n).toString(),
                  d.yazilan ? S(d.yazilan) : s.deger(S("ACIKLAMA")).toString());
    }
}

} // namespace tornaly::test
