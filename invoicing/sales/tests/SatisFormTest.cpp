#include "SalesFixture.h"
#include "connection/DialogRunner.h"
#include "invoicing/InvoicingEntry.h"
#include "invoicing/sales/SatisYaz.h"
#include "invoicing/sales/forms/SatisA.h"
#include "invoicing/sales/forms/SatisBak.h"
#include "mainwindow/EntryPoints.h"
#include "mainwindow/Targets.h"
#include "util/Utf8.h"
#include "guard/FormGuard.h"
#include "sql/SqlHelpers.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include "report/RaporCikti.h"
#include "report/ReportPaint.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>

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

} // namespace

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
        b->BtnSecim->click();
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
    b.GridBak->setCurrentIndex(b.TableBak->index(0, 0));
    messages.answer(MsgYes);
    b.BtnSil->click();
    EXPECT_EQ(b.TableBak->rowCount(), 1);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM SATISAYR WHERE FAT_NO IS NOT NULL")), 0);
}

// Commands that wait for another part of the program stay off; the rest
// answer as the Part says.
TEST_F(SalesTest, CommandsAndRefusalsOfTheForm)
{
    ctx.Database1 = db;
    std::unique_ptr<TFormSatisA> f(yeniForm(ctx, S("R")));
    EXPECT_FALSE(f->btnSip->isEnabled());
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
                          {S("SNETTUT_U"), 250}, {S("TOP_U"), 230}});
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
            EXPECT_FALSE(form.lastPage.isEmpty());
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

} // namespace tornaly::test
