#include "../../workorder/tests/InvoiceFixture.h"
#include "../../workorder/tests/ParaYillari.h"
#include "connection/DialogRunner.h"
#include <QUrl>
#include <QToolButton>
#include "report/ReportPreview.h"
#include "util/WebPages.h"
#include "invoicing/InvoicingEntry.h"
#include "invoicing/designers/TeklifSablonu.h"
#include "invoicing/dialogs/YanTablolar.h"
#include "invoicing/dialogs/YanFormlar.h"
#include "invoicing/print/IEFatYaz.h"
#include "invoicing/quotes/Teklif.h"
#include "invoicing/quotes/forms/BakTeklif.h"
#include "testsupport/TurkceDenetim.h"
#include "invoicing/quotes/forms/TeklifYaz.h"
#include "invoicing/quotes/print/TeklifBaski.h"
#include "mainwindow/EntryPoints.h"
#include "mainwindow/Targets.h"
#include "money/Money.h"
#include "personnel/Personel.h"
#include "sql/SqlHelpers.h"
#include "report/RaporCikti.h"
#include "report/ReportEngine.h"
#include "report/ReportTemplate.h"
#include "report/TemplateStore.h"
#include "services/TeklifSecici.h"
#include "workshop/packages/Paket.h"
#include "workshop/packages/forms/IPaket.h"
#include "workshop/vehicles/forms/PAracTip.h"
#include "util/FormHelpers.h"
#include "testsupport/AramaSupport.h"
#include "testsupport/HucreTiklama.h"
#include "testsupport/KapanisSupport.h"
#include "testsupport/TusSupport.h"
#include "util/Utf8.h"


#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

using namespace tornaly::invoicing;

namespace tornaly::test {

namespace {
using tornaly::text::S;
} // namespace

class QuoteFormTest : public InvoiceTest {
protected:
    void SetUp() override
    {
        InvoiceTest::SetUp();
        ctx.Database1 = db;
        ctx.AktifKullanici.teklif = S("Y");
        db.exec(S("UPDATE STOK SET SAT_FYT_TL = 100, KDV = 20, PAY = 'P' WHERE STOK_KOD_NO = 'YAGFILTRE'"));
        db.exec(S("UPDATE STOK SET SAT_FYT_TL = 300, KDV = 10 WHERE STOK_KOD_NO = 'BALATA'"));
        db.exec(S("UPDATE CARI SET FIRMA_ADI = 'Şükrü Güneş Oto', ADRES_1 = 'Çarşı Mah. No:5' WHERE CARI_KOD = 'M001'"));
        insert(S("FRT"), {{S("MODEL_KODU"), S("ZZ")}, {S("FRT_KODU"), S("YIKAMA")}, {S("FRT_ADI"), S("YIKAMA")},
                          {S("FRT_ZAMAN"), 0.5}, {S("BIRIM_FIYAT_TL"), 100.0}, {S("KDV"), 20.0}});
        report::SetPreviewHook([this](const report::Document& d) { shown.append(d); });
    }
    void TearDown() override
    {
        report::SetPreviewHook({});
        SetModalRunner({});
        InvoiceTest::TearDown();
    }

    Teklif kayitli(double yuzde = 0, int parca = 1, int statu = 1)
    {
        Teklif t = YeniTeklif(ctx, db);
        t.TEKLIFTRH = invoiceDay;
        t.CARI_KODU = S("M001");
        t.PLAKA_NO = S("34AB12");
        t.YUZDE = yuzde;
        t.STATU = statu;
        for (int i = 0; i < parca; ++i)
            t.parcalar.append(TeklifParca{S("P%1").arg(i, 3, 10, QLatin1Char('0')), S("PARÇA"), 1, 100, i % 2 ? 8.0 : 18.0, 0, 0, {}, 0, {}});
        t.iscilikler.append(TeklifIscilik{S("YIKAMA"), S("YIKAMA"), 2, 100, 18, 0});
        TeklifKaydet(ctx, db, t);
        return t;
    }

    QList<report::Document> shown;
};

TEST_F(QuoteFormTest, EditorBuildsSavesAndPrintsAQuote)
{
    ctx.AktifKullanici.max_isk_prc = 10;
    TFormTeklifYaz f(ctx);
    EXPECT_EQ(f.windowTitle(), S("Teklif Kayıt"));
    f.teklifAc(-1);
    const double no = f.teklif().TEKNO;
    f.show();
    QApplication::setActiveWindow(&f);
    f.DBEditCARI_KODU->setFocus();
    QTest::keyClicks(f.DBEditCARI_KODU, S("M001"));
    QTest::keyClick(f.DBEditCARI_KODU, Qt::Key_Tab);

    // Parts by code: Enter searches, a double click adds.
    f.EditAra->setText(S("YAG"));
    emit f.EditAra->returnPressed();
    ASSERT_EQ(f.GridStok->rowCount(), 1);
    f.GridStok->setCurrentCell(0, 0);
    emit f.GridStok->cellDoubleClicked(0, 0);
    ASSERT_EQ(f.GridParca->rowCount(), 1);

    // By keyboard: the code, Enter, Enter, Enter adds the part; its quantity is typed next.
    test::KlavyeIleEkle(&f, f.EditAra, f.GridStok, S("YAG"));
    ASSERT_EQ(f.GridParca->rowCount(), 1); // the same part: no second line
    EXPECT_EQ(QApplication::focusWidget(), f.GridParca);

    // A discount above the user's cap is lowered to it, with the message.
    f.GridParca->item(0, 8)->setText(S("15"));
    EXPECT_EQ(messages.texts().last(), S("Yetkiniz dahilinde uygulayabileceğiniz Max. Parça İskontosu %10 olarak belirlenmiştir."));
    EXPECT_EQ(f.teklif().parcalar.at(0).ISKONTO, 10);
    // A quantity that is no number is refused and the line keeps its value.
    f.GridParca->item(0, 2)->setText(S("iki"));
    EXPECT_EQ(f.teklif().parcalar.at(0).MIKTAR, 1);
    EXPECT_EQ(f.GridParca->item(0, 2)->text(), S("1"));
    f.GridParca->item(0, 2)->setText(S("2"));

    // Labour by code.
    f.EditIscKod->setText(S("YIK"));
    emit f.EditIscKod->returnPressed();
    ASSERT_EQ(f.GridFrt->rowCount(), 1);
    f.GridFrt->setCurrentCell(0, 0);
    emit f.GridFrt->cellDoubleClicked(0, 0);
    ASSERT_EQ(f.GridIscilik->rowCount(), 1);
    // 200 parts - 20 discount, 50 labour; VAT 20 % of 230.
    EXPECT_EQ(f.DBTextNETTUT->text(), S("276,00"));

    // Printing waits for "Sakla".
    f.findChild<QPushButton*>(S("BtnYazdir"))->click();
    EXPECT_EQ(messages.texts().last(), TeklifYazdirmaMesaji());
    f.findChild<QPushButton*>(S("BtnProforma"))->click();
    EXPECT_EQ(messages.texts().last(), ProformaYazdirmaMesaji());
    EXPECT_TRUE(shown.isEmpty());

    // A chassis of 16 is refused; nothing is written.
    f.DBEditSASE_NO->setText(S("VF1AAA1111111111"));
    f.BtnSakla->click();
    EXPECT_EQ(messages.texts().last(), S("Şase 17 hane olmalı!"));
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM TEKLIF")), 0);
    f.DBEditSASE_NO->setText(S("VF1AAA11111111111"));
    f.BtnSakla->click();
    ASSERT_EQ(count(S("SELECT COUNT(*) FROM TEKLIF")), 1) << messages.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(scalar(S("SELECT TEKNO FROM TEKLIF")).toDouble(), no);
    EXPECT_EQ(scalar(S("SELECT NETTUT FROM TEKLIF")).toDouble(), 276);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM TEKPARCA")), 1);
    EXPECT_FALSE(f.degisti());

    f.findChild<QPushButton*>(S("BtnYazdir"))->click();
    ASSERT_EQ(shown.size(), 1);
    const QStringList texts = shown.first().texts(1);
    for (const QString& beklenen : {S("SERVİS YEDEK PARÇA TEKLİF VE ONAY FORMU"), S("Şükrü Güneş Oto"), S("YAGFILTRE"),
                                    S("YIKAMA"), S("Genel Toplam :"), S("276,00"), S("ONAY BÖLÜMÜ")})
        EXPECT_TRUE(texts.contains(beklenen)) << beklenen.toStdString();

    // A designed form reads the dealer's own name beside the customer's.
    db.exec(S("DELETE FROM FIRKIM"));
    db.exec(S("INSERT INTO FIRKIM (EADI, ADR1, TLF) VALUES ('ÖRNEK SERVİS', 'Sanayi Sitesi 3', '(232)555 0101')"));
    {
        RegisterTeklifSablonu();
        const report::TemplateHolder* h = report::FindTemplateHolder(SablonTeklif);
        ASSERT_TRUE(h);
        report::Report kendi = h->builtIn();
        kendi.pageHeader.add(report::Field(0, 0, 90, 5, S("EADI")));
        kendi.pageHeader.add(report::Field(100, 0, 90, 5, S("TLF")));
        int surum = 0;
        report::SaveStoredTemplate(db, *h, report::SaveReportTemplate(kendi, S("Teklif")), surum, true);
    }
    f.findChild<QPushButton*>(S("BtnYazdir"))->click();
    ASSERT_EQ(shown.size(), 2) << messages.texts().join(S(" | ")).toStdString();
    for (const QString& beklenen : {S("ÖRNEK SERVİS"), S("(232)555 0101"), S("Şükrü Güneş Oto"), S("YAGFILTRE")})
        EXPECT_TRUE(shown.last().texts(1).contains(beklenen)) << beklenen.toStdString();
    EXPECT_FALSE(shown.last().texts(1).contains(S("SERVİS YEDEK PARÇA TEKLİF VE ONAY FORMU"))); // not the built-in form
    shown.removeLast();

    // Typing after the save makes the print wait again.
    QTest::keyClicks(f.DBEditACIKLAMA, S("x"));
    f.findChild<QPushButton*>(S("BtnYazdir"))->click();
    EXPECT_EQ(messages.texts().last(), TeklifYazdirmaMesaji());
    EXPECT_EQ(shown.size(), 1);
}

// A saved quote whose line figures carry more decimals than the grids show,
// opened, given a note and saved: the lines keep every figure they were not
// given, at full precision.
// The quote editor's figures add up as a tax inspector adds them: 2.175 at
// 50 % and 1.770 x 3 with 5 % off the whole come to 6.077,63 taxable, 20 %
// of it 1.215,53, together 7.293,16, and the discounts take the gross there.
// The quote form's viewer e-mails the quote as a PDF: "E-posta ile Gönder"
// opens the mail program on a message to the customer's address.
TEST_F(QuoteFormTest, TheQuotePreviewMailsTheQuoteToTheCustomer)
{
    const Teklif t = kayitli();
    db.exec(S("UPDATE CARI SET EMAIL = 'servis@gunesoto.com.tr' WHERE CARI_KOD = 'M001'"));
    report::SetPreviewHook({});
    QList<QUrl> acilan;
    SetOpenUrlHook([&](const QUrl& u) { acilan << u; });
    bool epostaVar = false;
    SetModalRunner([&](QDialog& d) {
        if (auto* o = qobject_cast<report::TFormOnizleme*>(&d)) {
            auto* b = o->findChild<QToolButton*>(S("BtnEposta"));
            epostaVar = b && b->isVisibleTo(o);
            if (epostaVar)
                o->BtnEpostaClick();
        }
        return int(QDialog::Accepted);
    });
    TFormTeklifYaz f(ctx);
    f.teklifAc(t.TEKNO);
    f.show();
    f.findChild<QPushButton*>(S("BtnYazdir"))->click();
    SetModalRunner({});
    SetOpenUrlHook({});
    ASSERT_TRUE(epostaVar) << messages.texts().join(S(" | ")).toStdString();
    ASSERT_EQ(acilan.size(), 1);
    EXPECT_EQ(acilan.first().scheme(), S("mailto"));
    EXPECT_EQ(acilan.first().path(), S("servis@gunesoto.com.tr"));
    EXPECT_TRUE(acilan.first().query(QUrl::FullyDecoded).contains(S("Teklif - ") + QString::number(t.TEKNO, 'f', 0)))
        << acilan.first().toString().toStdString();
}

TEST_F(QuoteFormTest, TheEditorsFiguresAddUpAsATaxInspectorAddsThem)
{
    Teklif t = YeniTeklif(ctx, db);
    t.TEKLIFTRH = invoiceDay;
    t.CARI_KODU = S("M001");
    t.YUZDE = 5;
    t.parcalar.append(TeklifParca{S("P1"), S("PARÇA"), 1, 2175, 20, 50, 0, {}, 0, {}});
    t.parcalar.append(TeklifParca{S("P2"), S("PARÇA"), 3, 1770, 20, 0, 0, {}, 0, {}});
    TeklifKaydet(ctx, db, t);
    TFormTeklifYaz f(ctx);
    f.teklifAc(t.TEKNO);
    f.show();
    EXPECT_EQ(f.DBTextBRUT->text(), S("7.485,00"));
    EXPECT_EQ(f.DBTextINDIRIM->text(), S("1.087,50"));
    EXPECT_EQ(f.DBTextGENEL_ISK_TUT->text(), S("319,87"));
    EXPECT_EQ(f.DBTextTOPLAM_TUTAR->text(), S("6.077,63"));
    EXPECT_EQ(f.DBTextKDVTUT->text(), S("1.215,53"));
    EXPECT_EQ(f.DBTextNETTUT->text(), S("7.293,16"));
}

TEST_F(QuoteFormTest, ASaveKeepsTheFiguresItWasNotGivenAtFullPrecision)
{
    Teklif t = YeniTeklif(ctx, db);
    t.TEKLIFTRH = invoiceDay;
    t.CARI_KODU = S("M001");
    t.PLAKA_NO = S("34AB12");
    t.STATU = 1;
    t.parcalar.append(TeklifParca{S("P001"), S("PARÇA"), 1.125, 12.34567, 18, 7.125, 0, {}, 0, {}});
    t.iscilikler.append(TeklifIscilik{S("YIKAMA"), S("YIKAMA"), 1.125, 10.98765, 18, 2.5});
    TeklifKaydet(ctx, db, t);
    TFormTeklifYaz f(ctx);
    f.teklifAc(t.TEKNO);
    f.show();
    QApplication::setActiveWindow(&f);
    f.DBEditACIKLAMA->setFocus();
    QTest::keyClicks(f.DBEditACIKLAMA, S("not"));
    f.BtnSakla->click();
    ASSERT_FALSE(f.degisti()) << messages.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(scalar(S("SELECT ACIKLAMA FROM TEKLIF")).toString(), S("not"));
    EXPECT_DOUBLE_EQ(scalar(S("SELECT BRFYT FROM TEKPARCA")).toDouble(), 12.34567);
    EXPECT_DOUBLE_EQ(scalar(S("SELECT MIKTAR FROM TEKPARCA")).toDouble(), 1.125);
    EXPECT_DOUBLE_EQ(scalar(S("SELECT ISKONTO FROM TEKPARCA")).toDouble(), 7.125);
    EXPECT_DOUBLE_EQ(scalar(S("SELECT BRMFYT FROM TEKISCI")).toDouble(), 10.98765);
    EXPECT_DOUBLE_EQ(scalar(S("SELECT FRT_ZAMAN FROM TEKISCI")).toDouble(), 1.125);
}

// A designed quote form can print one list of the parts, with their shelves,
// and then the labour ("Parcalar", kind P or I).
// Labour by keyboard from either box: Ctrl+Alt+K or Ctrl+Alt+A goes from the
// parts search to the code or name box on the labour page; Enter, Enter and
// Enter add the operation, the boxes are emptied and its price is typed next.
TEST_F(QuoteFormTest, ALabourOperationIsAddedByKeyboardFromEitherBox)
{
    const struct {
        Qt::Key tus;
        const char* metin;
    } durumlar[] = {{Qt::Key_K, "YIK"}, {Qt::Key_A, "YIKA"}};
    for (const auto& c : durumlar) {
        SCOPED_TRACE(c.metin);
        TFormTeklifYaz f(ctx);
        f.teklifAc(-1);
        f.show();
        QApplication::setActiveWindow(&f);
        f.EditAra->setFocus();
        QTest::keyClick(f.EditAra, c.tus, Qt::ControlModifier | Qt::AltModifier);
        QLineEdit* kutu = c.tus == Qt::Key_K ? f.EditIscKod : f.EditIscAd;
        ASSERT_EQ(QApplication::focusWidget(), kutu);
        test::KlavyeIleEkle(&f, kutu, f.GridFrt, S(c.metin));
        ASSERT_EQ(f.GridIscilik->rowCount(), 1) << messages.texts().join(S(" | ")).toStdString();
        EXPECT_EQ(f.GridIscilik->item(0, 0)->text(), S("YIKAMA"));
        EXPECT_EQ(QApplication::focusWidget(), f.GridIscilik);
        EXPECT_EQ(f.GridIscilik->currentColumn(), 2);  // "Birim Fiyat"
        EXPECT_TRUE(f.EditIscKod->text().isEmpty() && f.EditIscAd->text().isEmpty());
        f.BtnVazgec->click();
    }
}

// Ctrl+A in a header field of the quote searches parts by name, as Ctrl+K
// searches by code: the field does not keep the key for selecting its text.
TEST_F(QuoteFormTest, TheSearchKeysWorkInAHeaderField)
{
    TFormTeklifYaz f(ctx);
    f.teklifAc(-1);
    f.show();
    QApplication::setActiveWindow(&f);
    for (const Qt::Key tus : {Qt::Key_A, Qt::Key_K}) {
        SCOPED_TRACE(int(tus));
        f.DBEditPLAKA_NO->setFocus();
        QTest::keyClicks(f.DBEditPLAKA_NO, S("34"));
        ASSERT_EQ(QApplication::focusWidget(), f.DBEditPLAKA_NO);
        QTest::keyClick(f.DBEditPLAKA_NO, tus, Qt::ControlModifier);
        EXPECT_EQ(QApplication::focusWidget(), f.EditAra);
    }
    f.BtnVazgec->click();
}

// "Cari Kodu" takes a typed code as well as a picked one: left with Tab it is
// looked up and shows the account's name; an unknown code is refused with a
// message and keeps the focus, and "Sakla" refuses it too, so the quote never
// stores an account that does not exist.
TEST_F(QuoteFormTest, ACustomerCodeTypedIsLookedUpOrRefused)
{
    TFormTeklifYaz f(ctx);
    f.teklifAc(-1);
    const double no = f.teklif().TEKNO;
    f.show();
    QApplication::setActiveWindow(&f);
    const auto yaz = [&](const char* kod) {
        f.DBEditCARI_KODU->setFocus();
        f.DBEditCARI_KODU->selectAll();
        QTest::keyClicks(f.DBEditCARI_KODU, S(kod));
        QTest::keyClick(f.DBEditCARI_KODU, Qt::Key_Tab);
    };
    yaz("YOK1");
    EXPECT_EQ(messages.lastText(), S("Cari Kodu Bulunamadı: YOK1"));
    EXPECT_EQ(QApplication::focusWidget(), f.DBEditCARI_KODU);
    EXPECT_TRUE(f.LblCariAdi->text().isEmpty());
    messages.clear();
    f.BtnSakla->click();
    EXPECT_EQ(messages.lastText(), S("Cari Kodu Bulunamadı: YOK1"));
    EXPECT_TRUE(SqlLookup(db, S("SELECT TEKNO FROM TEKLIF WHERE TEKNO = :N"), no).isNull());

    yaz("M001");
    EXPECT_EQ(f.LblCariAdi->text(), S("Şükrü Güneş Oto"));
    EXPECT_EQ(f.teklif().CARI_KODU, S("M001"));
    f.BtnSakla->click();
    EXPECT_EQ(SqlLookup(db, S("SELECT CARI_KODU FROM TEKLIF WHERE TEKNO = :N"), no).toString(), S("M001"));
}

TEST_F(QuoteFormTest, TheDesignedFormPrintsPartsThenLabourInOneList)
{
    // The shelf printed is the part's in warehouse 1, not the card's.
    db.exec(S("UPDATE STOK SET RAF_YERI = 'K-99' WHERE STOK_KOD_NO = 'YAGFILTRE'"));
    const QVariant stokNo = SqlLookup(db, S("SELECT STOK_NO FROM STOK WHERE STOK_KOD_NO = :K"), S("YAGFILTRE"));
    db.exec(S("DELETE FROM STOKMIK WHERE STOK_NO = :N"), {{S("N"), stokNo}});
    for (const auto& [depo, raf] : {std::pair{"2", "C-33"}, std::pair{"1", "A-07"}})
        insert(S("STOKMIK"), {{S("STOK_NO"), stokNo}, {S("DEPO_KOD"), S(depo)}, {S("MIKTAR"), 0.0}, {S("RAF_YERI"), S(raf)}});
    Teklif t = kayitli();
    t.parcalar.clear();
    ParcaEkle(ctx, db, t, StokAra(db, StokArama::Kod, S("YAGFILTRE")).value(0));
    TeklifKaydet(ctx, db, t);
    RegisterTeklifSablonu();
    const report::TemplateHolder* h = report::FindTemplateHolder(SablonTeklif);
    ASSERT_TRUE(h);
    report::Report r = h->builtIn();
    report::SubDetail liste;
    liste.name = S("Parcalar");
    liste.detail = report::Band(report::BandKind::SubDetail, liste.name, 4.5);
    liste.detail.add(report::Field(0, 0, 10, 4.5, S("STOK_TIP")));
    liste.detail.add(report::Field(12, 0, 40, 4.5, S("KOD")));
    liste.detail.add(report::Field(54, 0, 30, 4.5, S("RAF_YERI")));
    r.subDetails = {liste};
    int surum = 0;
    report::SaveStoredTemplate(db, *h, report::SaveReportTemplate(r, S("Teklif")), surum, true);

    TFormTeklifYaz f(ctx);
    f.teklifAc(t.TEKNO);
    f.show();
    f.findChild<QPushButton*>(S("BtnYazdir"))->click();
    ASSERT_EQ(shown.size(), 1) << messages.texts().join(S(" | ")).toStdString();
    const QStringList metin = shown.last().texts(1);
    const qsizetype parca = metin.indexOf(S("YAGFILTRE")), raf = metin.indexOf(S("A-07")), iscilik = metin.indexOf(S("YIKAMA"));
    ASSERT_GE(parca, 0) << metin.join(u'|').toStdString();
    EXPECT_GT(raf, parca);
    EXPECT_GT(iscilik, raf) << "the labour follows the parts";
    EXPECT_TRUE(metin.contains(S("P")));
    EXPECT_TRUE(metin.contains(S("I")));
    EXPECT_FALSE(metin.contains(S("K-99")));
    EXPECT_FALSE(metin.contains(S("C-33")));
}

// A designed quote form takes each line's currency, amount, VAT and
// discounted amount with VAT, the customer's card ("Cari") and the dealer's
// own record ("Bayi").
TEST_F(QuoteFormTest, TheDesignedFormTakesLineAmountsTheCustomerAndTheDealer)
{
    Teklif t = kayitli();
    if (count(S("SELECT COUNT(*) FROM DOVIZ WHERE DOVIZ_KODU = 'EUR'")) == 0)
        insert(S("DOVIZ"), {{S("DOVIZ_KODU"), S("EUR")}, {S("DOVIZ_ADI"), S("EUR")}});
    insert(S("KURDEGER"), {{S("DOVIZ_KODU"), S("EUR")}, {S("TARIH"), QDateTime(t.TEKLIFTRH, QTime(0, 0))},
                           {S("TLDEGERI_SATIS"), 30.0}});
    t.parcalar[0].DOVIZ_KODU = S("EUR");
    TeklifKaydet(ctx, db, t);
    db.exec(S("UPDATE CARI SET EMAIL = 'servis@gunesoto.com.tr' WHERE CARI_KOD = 'M001'"));
    db.exec(S("DELETE FROM FIRKIM"));
    db.exec(S("INSERT INTO FIRKIM (EADI, SER_KOD, WEB) VALUES ('Bayi Oto', 'S0042', 'www.bayioto.com.tr')"));
    RegisterTeklifSablonu();
    const report::TemplateHolder* h = report::FindTemplateHolder(SablonTeklif);
    ASSERT_TRUE(h);
    report::Report r = h->builtIn();
    const auto liste = [](const char* ad, const QStringList& alanlar) {
        report::SubDetail d;
        d.name = S(ad);
        d.detail = report::Band(report::BandKind::SubDetail, d.name, 4.5);
        double x = 0;
        for (const QString& a : alanlar) {
            d.detail.add(report::Field(x, 0, 30, 4.5, a));
            x += 32;
        }
        return d;
    };
    r.subDetails = {liste("Parcalar", {S("KOD"), S("DOVIZ_KODU"), S("TUTAR"), S("KDV_TUTAR"), S("IskluKdvliTutar")}),
                    liste("Cari", {S("EMAIL")}), liste("Bayi", {S("SER_KOD"), S("WEB")})};
    int surum = 0;
    report::SaveStoredTemplate(db, *h, report::SaveReportTemplate(r, S("Teklif")), surum, true);
    TFormTeklifYaz f(ctx);
    f.teklifAc(t.TEKNO);
    f.show();
    f.findChild<QPushButton*>(S("BtnYazdir"))->click();
    ASSERT_EQ(shown.size(), 1) << messages.texts().join(S(" | ")).toStdString();
    const QStringList metin = shown.last().texts(1);
    // The labour line: 2 x 100 = 200, VAT 18 % = 36, with VAT 236.
    for (const char* beklenen : {"EUR", "200", "36", "236", "servis@gunesoto.com.tr", "S0042", "www.bayioto.com.tr"})
        EXPECT_TRUE(metin.contains(S(beklenen))) << beklenen << " in " << metin.join(u'|').toStdString();
}

// The quote form's starting layout, made in a working year and stored as the
// design, prints its part and labour prices in that year's money format (as
// the designer's new total item takes it); the quantity keeps its own.
TEST_F(QuoteFormTest, TheStartingLayoutPrintsPricesInTheWorkingYearsMoney)
{
    Teklif t = kayitli();
    t.parcalar[0].MIKTAR = 2.5;
    t.parcalar[0].BRFYT = 1234.56;
    t.iscilikler[0].BRMFYT = 99.75;
    TeklifKaydet(ctx, db, t);
    RegisterTeklifSablonu();
    const report::TemplateHolder* h = report::FindTemplateHolder(SablonTeklif);
    ASSERT_TRUE(h);
    struct Case {
        const char* yil;
        const char* parca;
        const char* iscilik;
    } const cases[] = {{"2004", "1.235", "100"}, {"2026", "1.234,56", "99,75"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yil);
        ctx.CalismaYili = S(c.yil);
        SetupMoneyFormats(ctx);
        int surum = 0;
        report::SaveStoredTemplate(db, *h, report::SaveReportTemplate(h->builtIn(), S("Teklif")), surum, true);
        TFormTeklifYaz f(ctx);
        f.teklifAc(t.TEKNO);
        f.show();
        shown.clear();
        f.findChild<QPushButton*>(S("BtnYazdir"))->click();
        ASSERT_EQ(shown.size(), 1) << messages.texts().join(S(" | ")).toStdString();
        const QStringList metin = shown.last().texts(1);
        for (const char* beklenen : {c.parca, c.iscilik, "2,5"})
            EXPECT_TRUE(metin.contains(S(beklenen))) << beklenen << " in " << metin.join(u'|').toStdString();
    }
}

// The kit's keys in the quote: Insert adds the part (or, on the labour page,
// the operation) chosen in the search, Ctrl+Delete deletes the current line
// of the grid in focus, Ctrl+S saves and Ctrl+P prints the saved quote; no
// key is bound twice.
TEST_F(QuoteFormTest, TheKitKeysRunTheQuotesCommands)
{
    TFormTeklifYaz f(ctx);
    f.teklifAc(-1);
    const double no = f.teklif().TEKNO;
    f.show();
    QApplication::setActiveWindow(&f);
    EXPECT_TRUE(test::CakisanTuslar(&f).isEmpty()) << test::CakisanTuslar(&f).join(S("; ")).toStdString();

    f.EditAra->setText(S("YAG"));
    emit f.EditAra->returnPressed();
    ASSERT_EQ(f.GridStok->rowCount(), 1);
    f.GridStok->setCurrentCell(0, 0);
    f.GridParca->setFocus();
    QTest::keyClick(f.GridParca, Qt::Key_Insert);
    ASSERT_EQ(f.GridParca->rowCount(), 1);
    f.GridParca->setCurrentCell(0, 0);
    QTest::keyClick(f.GridParca, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(f.GridParca->rowCount(), 0);
    QTest::keyClick(f.GridParca, Qt::Key_Insert);
    ASSERT_EQ(f.GridParca->rowCount(), 1);

    f.PageControl1->setCurrentIndex(1);
    ASSERT_EQ(f.IscilikAra(true, S("YIK")), 1);
    f.GridFrt->setCurrentCell(0, 0);
    f.GridIscilik->setFocus();
    QTest::keyClick(f.GridIscilik, Qt::Key_Insert);
    ASSERT_EQ(f.GridIscilik->rowCount(), 1);
    f.GridIscilik->setCurrentCell(0, 0);
    QTest::keyClick(f.GridIscilik, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(f.GridIscilik->rowCount(), 0);
    EXPECT_EQ(f.GridParca->rowCount(), 1) << "the parts page lost a line";

    QTest::keyClick(f.GridIscilik, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(count(S("SELECT COUNT(*) FROM TEKPARCA WHERE TEKNO = :N"), {{S("N"), no}}), 1)
        << messages.texts().join(S(" | ")).toStdString();
    EXPECT_FALSE(f.degisti());
    QTest::keyClick(f.GridParca, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(shown.size(), 1) << messages.texts().join(S(" | ")).toStdString();
}

TEST_F(QuoteFormTest, ClosingAnUnsavedQuoteAsksAndUsesUpItsNumber)
{
    TFormTeklifYaz f(ctx);
    f.teklifAc(-1);
    const double once = scalar(S("SELECT YENINO FROM NEWTEKLF")).toDouble();
    messages.answer(MsgNo);
    f.findChild<QPushButton*>(S("BtnKapat"))->click();
    EXPECT_EQ(messages.texts().last(), S("Çalıştığınız Kaydı Saklamadınız. İptal Edilsin mi?"));
    EXPECT_TRUE(f.degisti());
    messages.answer(MsgYes);
    f.findChild<QPushButton*>(S("BtnKapat"))->click();
    EXPECT_FALSE(f.degisti());
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM TEKLIF")), 0);
    TFormTeklifYaz g(ctx);
    g.teklifAc(-1);
    EXPECT_EQ(g.teklif().TEKNO, once);
    EXPECT_EQ(scalar(S("SELECT YENINO FROM NEWTEKLF")).toDouble(), once + 1);
}

// A price still being typed on a stored quote (no Enter yet), in either grid
// of lines, is typed work on the close box as on "Kapat": the question comes,
// and "Hayır" keeps the window with the price taken.
TEST_F(QuoteFormTest, APriceBeingTypedInEitherGridIsAskedAboutOnTheCloseBox)
{
    const Teklif t = kayitli();
    struct Grid {
        const char* ad;
        int sayfa, kolon;
        std::function<double(const Teklif&)> fiyat;
    };
    const Grid gridler[] = {
        {"GridParca", 0, 3, [](const Teklif& k) { return k.parcalar.at(0).BRFYT; }},
        {"GridIscilik", 1, 2, [](const Teklif& k) { return k.iscilikler.at(0).BRMFYT; }},
    };
    for (const Grid& g : gridler) {
        SCOPED_TRACE(g.ad);
        TFormTeklifYaz f(ctx);
        f.teklifAc(t.TEKNO);
        f.show();
        QApplication::setActiveWindow(&f);
        f.PageControl1->setCurrentIndex(g.sayfa);
        auto* grid = f.findChild<QTableWidget*>(S(g.ad));
        ASSERT_TRUE(grid);
        ASSERT_FALSE(f.degisti());
        ASSERT_TRUE(HucreyeYazarkenKal(grid, 0, g.kolon, S("150")));
        messages.clear();
        messages.answer(MsgNo);
        Birak(&f, KapanisYolu::KapatmaKutusu, f.BtnKapat);
        EXPECT_EQ(messages.texts(), QStringList{S("Çalıştığınız Kaydı Saklamadınız. İptal Edilsin mi?")});
        EXPECT_TRUE(f.isVisible()) << "the typed price went unasked";
        EXPECT_DOUBLE_EQ(g.fiyat(f.teklif()), 150);
    }
}

TEST_F(QuoteFormTest, ListBrowsesPicksSearchesAndDeletes)
{
    const Teklif a = kayitli();
    const Teklif p = kayitli(0, 1, 0);

    // Without a filter: no pick button, and the main window gets -1.
    TFormBakTeklif bak(ctx, QString());
    EXPECT_EQ(bak.windowTitle(), S("Teklifler"));
    EXPECT_FALSE(bak.BtnSec->isVisibleTo(&bak));
    EXPECT_EQ(bak.TableBak->rowCount(), 2);
    EXPECT_EQ(bak.currentTekno(), p.TEKNO); // newest first

    // Up and Down in each search field move through the list.
    bak.show();
    for (QLineEdit* e : {bak.EditNo, bak.EditCariAdi, bak.EditPlaka}) {
        SCOPED_TRACE(e->objectName().toStdString());
        e->setFocus();
        QTest::keyClick(e, Qt::Key_Down);
        EXPECT_EQ(bak.currentTekno(), a.TEKNO);
        QTest::keyClick(e, Qt::Key_Down); // the last row stays current
        EXPECT_EQ(bak.currentTekno(), a.TEKNO);
        QTest::keyClick(e, Qt::Key_Up);
        EXPECT_EQ(bak.currentTekno(), p.TEKNO);
    }

    // "1": only active quotes until "Tümü".
    TFormBakTeklif sec(ctx, S("1"));
    EXPECT_TRUE(sec.BtnSec->isVisibleTo(&sec));
    EXPECT_TRUE(sec.RadioAktif->isChecked());
    EXPECT_EQ(sec.TableBak->rowCount(), 1);
    sec.RadioTumu->click();
    EXPECT_EQ(sec.TableBak->rowCount(), 2);

    // Searches.
    sec.EditNo->setText(S("abc"));
    emit sec.EditNo->returnPressed();
    EXPECT_EQ(messages.texts().last(), S("Teklif No olarak bir sayı giriniz."));
    sec.EditNo->setText(QString::number(a.TEKNO));
    emit sec.EditNo->returnPressed();
    ASSERT_EQ(sec.TableBak->rowCount(), 1);
    EXPECT_EQ(sec.currentTekno(), a.TEKNO);
    sec.EditCariAdi->setText(S("şükrü'"));
    emit sec.EditCariAdi->returnPressed();
    EXPECT_EQ(sec.TableBak->rowCount(), 0);
    sec.EditCariAdi->setText(S("şükrü"));
    emit sec.EditCariAdi->returnPressed();
    EXPECT_EQ(sec.TableBak->rowCount(), 2);
    sec.BtnSec->click();
    EXPECT_EQ(sec.result(), int(QDialog::Accepted));
    EXPECT_GE(sec.secilen(), 0);

    // Deleting asks; a quote a sale took asks once more.
    db.exec(S("INSERT INTO SATIS (SATIS_NO, CARIKOD, TIP, TEKLIF_NO) VALUES (1, 'C1', 'F', :N)"), {{S("N"), p.TEKNO}});
    TFormBakTeklif sil(ctx, QString());
    messages.answer(MsgYes);
    messages.answer(MsgNo);
    sil.BtnSil->click();
    EXPECT_EQ(messages.texts().at(messages.count() - 2), S("Kayıt Silinsin mi?"));
    EXPECT_TRUE(messages.texts().last().contains(S("satışa aktarılmış")));
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM TEKLIF")), 2);
    sil.listeyiAc(a.TEKNO);
    messages.answer(MsgYes);
    sil.BtnSil->click();
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM TEKLIF")), 1);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM TEKPARCA WHERE TEKNO = :N"), {{S("N"), a.TEKNO}}), 0);
}

// The name search lists what it finds by the customer's name in the Turkish
// alphabet, and matches the name in Turkish case.
TEST_F(QuoteFormTest, TheNameSearchOrdersAndMatchesInTurkish)
{
    kayitli();
    TFormBakTeklif bak(ctx, QString());
    bak.show();
    test::TurkceDenetimi denetim;
    bak.EditCariAdi->setFocus();
    bak.EditCariAdi->setText(S("ŞÜKRÜ"));
    QTest::keyClick(bak.EditCariAdi, Qt::Key_Return);
    EXPECT_EQ(bak.TableBak->rowCount(), 1);
    EXPECT_GT(denetim.bakilan(), 0);
    EXPECT_EQ(denetim.bulunanlar(), QStringList()) << denetim.bulunanlar().join(QLatin1Char('\n')).toStdString();
}

// Enter on a row of a picker takes it, as a double click does: a quote of the
// quote list, a ready text of the ready texts.
TEST_F(QuoteFormTest, EnterOnAPickersRowTakesIt)
{
    kayitli();
    const Teklif b = kayitli();
    TFormBakTeklif sec(ctx, S("aaaa"));
    sec.show();
    sec.listeyiAc(b.TEKNO);
    sec.GridTeklif->setFocus();
    QTest::keyClick(sec.GridTeklif, Qt::Key_Return);
    EXPECT_EQ(sec.result(), int(QDialog::Accepted));
    EXPECT_EQ(sec.secilen(), b.TEKNO);

    for (const char* t : {"armut", "Çilek"}) {
        HazirMetin m{0, S(t)};
        ASSERT_TRUE(HazirMetinYaz(db, m));
    }
    TFormHazirMetin metin(ctx, 1);
    metin.show();
    auto* grid = metin.findChild<QTableWidget*>(S("cxGrid1"));
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->rowCount(), 2);
    grid->setFocus();
    grid->setCurrentCell(1, 0);
    const QString satirdaki = grid->item(1, 0)->text();
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(metin.result(), int(QDialog::Accepted));
    EXPECT_EQ(metin.secilen, satirdaki);
}

// Enter on a line of the quote the picker stands on (a part or a labour
// line below the list) takes that quote, as Enter on the quote itself does.
TEST_F(QuoteFormTest, EnterOnALineOfTheQuoteTakesTheQuote)
{
    kayitli();
    const Teklif b = kayitli();
    for (const char* ad : {"GridParca", "GridIscilik"}) {
        SCOPED_TRACE(ad);
        TFormBakTeklif sec(ctx, S("aaaa"));
        sec.show();
        sec.listeyiAc(b.TEKNO);
        auto* grid = sec.findChild<QTableWidget*>(S(ad));
        ASSERT_TRUE(grid);
        ASSERT_GT(grid->rowCount(), 0);
        grid->setFocus();
        grid->setCurrentCell(0, 0);
        QTest::keyClick(grid, Qt::Key_Return);
        EXPECT_EQ(sec.result(), int(QDialog::Accepted));
        EXPECT_EQ(sec.secilen(), b.TEKNO);
    }
}

// Letters typed on the ready texts find the text that begins with them and
// change no text; F2 still edits the current one.
TEST_F(QuoteFormTest, LettersTypedOnTheReadyTextsFindWithoutChangingAText)
{
    for (const char* t : {"armut", "Zeytin", "kiraz"}) {
        HazirMetin m{0, S(t)};
        ASSERT_TRUE(HazirMetinYaz(db, m));
    }
    const auto kayitli = [&] {
        QStringList l;
        for (const HazirMetin& m : HazirMetinler(db))
            l << m.MT_ACIKLA;
        l.sort();
        return l;
    };
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        TFormHazirMetin metin(ctx, mode);
        metin.show();
        auto* grid = metin.findChild<QTableWidget*>(S("cxGrid1"));
        ASSERT_TRUE(grid);
        grid->setFocus();
        grid->setCurrentCell(0, 0);
        QTest::keyClick(grid, Qt::Key_Z);
        QTest::keyClick(grid, Qt::Key_Return);
        ASSERT_TRUE(grid->currentItem());
        EXPECT_EQ(grid->currentItem()->text(), S("Zeytin"));
        EXPECT_EQ(kayitli(), (QStringList{S("Zeytin"), S("armut"), S("kiraz")}));
        // F2 opens the current text for typing.
        metin.show();
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_F2);
        auto* hucre = grid->viewport()->findChild<QLineEdit*>();
        ASSERT_TRUE(hucre);
        EXPECT_TRUE(hucre->isVisible());
    }
}

// A figure the editor shows shorter than it is stored (the odometer without
// decimals, the general discount with two) keeps its stored value through a
// save that did not touch it; a figure typed is taken as typed.
TEST_F(QuoteFormTest, ASaveKeepsTheFiguresItShowsShorterUnlessTyped)
{
    Teklif t = kayitli();
    t.KM = 12345.6;
    t.YUZDE = 12.345;
    TeklifKaydet(ctx, db, t);
    const auto sutun = [&](const char* kolon) {
        return scalar(S("SELECT %1 FROM TEKLIF WHERE TEKNO = :N").arg(S(kolon)), {{S("N"), t.TEKNO}}).toDouble();
    };
    {
        TFormTeklifYaz f(ctx);
        f.teklifAc(t.TEKNO);
        f.show();
        f.DBEditACIKLAMA->setFocus();
        QTest::keyClicks(f.DBEditACIKLAMA, S("not"));
        f.BtnSakla->click();
        EXPECT_DOUBLE_EQ(sutun("KM"), 12345.6);
        EXPECT_DOUBLE_EQ(sutun("YUZDE"), 12.345);
    }
    TFormTeklifYaz f(ctx);
    f.teklifAc(t.TEKNO);
    f.show();
    for (QLineEdit* e : {f.DBEditKM, f.DBEditYUZDE}) {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, S("7,5"));
    }
    f.BtnSakla->click();
    EXPECT_DOUBLE_EQ(sutun("KM"), 7.5);
    EXPECT_DOUBLE_EQ(sutun("YUZDE"), 7.5);
}

TEST_F(QuoteFormTest, ListRefreshesPricesAndRightsDecideTheCommands)
{
    const Teklif a = kayitli(10);
    db.exec(S("UPDATE FRT SET BIRIM_FIYAT_TL = 150"));
    TFormBakTeklif bak(ctx, QString());
    bak.BtnFiyat->click();
    EXPECT_EQ(bak.EditNo->text(), QString::number(a.TEKNO));
    EXPECT_EQ(scalar(S("SELECT BRMFYT FROM TEKISCI")).toDouble(), 150);
    EXPECT_DOUBLE_EQ(scalar(S("SELECT NETTUT FROM TEKLIF")).toDouble(), TeklifOku(db, a.TEKNO)->toplam().NETTUT);

    struct Case {
        const char* hak;
        bool yeni, duzenle, sil;
    };
    for (const Case& c : {Case{"H", false, false, false}, Case{"N", true, false, false}, Case{"D", true, true, false},
                          Case{"Y", true, true, true}}) {
        SessionContext k = ctx;
        k.AktifKullanici.teklif = S(c.hak);
        TFormBakTeklif f(k, QString());
        EXPECT_EQ(f.BtnYeni->isEnabled(), c.yeni) << c.hak;
        EXPECT_EQ(f.BtnDuzenle->isEnabled(), c.duzenle) << c.hak;
        EXPECT_EQ(f.BtnSil->isEnabled(), c.sil) << c.hak;
    }
}

// The list's refresh prices a foreign part as the editor's own refresh does
// (the card's foreign price at the quote day's rate), so the editor's next save
// keeps the refreshed price; the list names the VAT-inclusive total as the editor does.
TEST_F(QuoteFormTest, TheListsRefreshOfAForeignPartSurvivesTheEditorsSave)
{
    if (count(S("SELECT COUNT(*) FROM DOVIZ WHERE DOVIZ_KODU = 'EUR'")) == 0)
        insert(S("DOVIZ"), {{S("DOVIZ_KODU"), S("EUR")}, {S("DOVIZ_ADI"), S("EUR")}});
    insert(S("KURDEGER"), {{S("DOVIZ_KODU"), S("EUR")}, {S("TARIH"), QDateTime(invoiceDay, QTime(0, 0))},
                           {S("TLDEGERI_SATIS"), 30.0}});
    db.exec(S("UPDATE STOK SET SAT_FYT_TL = 1, FYT_KUR = 'EUR', SAT_FYT_DOVIZ = 10 WHERE STOK_KOD_NO = 'BALATA'"));
    Teklif t = YeniTeklif(ctx, db);
    t.TEKLIFTRH = invoiceDay;
    t.CARI_KODU = S("M001");
    ParcaEkle(ctx, db, t, StokAra(db, StokArama::Kod, S("BALATA")).value(0));
    TeklifKaydet(ctx, db, t);
    ASSERT_EQ(scalar(S("SELECT BRFYT FROM TEKPARCA")).toDouble(), 300);

    db.exec(S("UPDATE STOK SET SAT_FYT_DOVIZ = 12 WHERE STOK_KOD_NO = 'BALATA'"));
    TFormBakTeklif bak(ctx, QString());
    bak.show();
    bak.BtnFiyat->click();
    EXPECT_EQ(scalar(S("SELECT BRFYT FROM TEKPARCA")).toDouble(), 360);
    EXPECT_EQ(scalar(S("SELECT FYT_DOVIZ FROM TEKPARCA")).toDouble(), 12);

    QString editordekiToplam;
    SetModalRunner([&](QDialog& d) {
        auto* e = qobject_cast<TFormTeklifYaz*>(&d);
        if (!e)
            return int(QDialog::Rejected);
        e->show();
        editordekiToplam = e->DBTextNETTUT->text();
        e->DBEditACIKLAMA1->setText(S("fiyat yenilendi"));
        emit e->DBEditACIKLAMA1->textEdited(e->DBEditACIKLAMA1->text());
        e->BtnSakla->click();
        return int(QDialog::Accepted);
    });
    bak.BtnDuzenle->click();
    ASSERT_FALSE(editordekiToplam.isEmpty());
    EXPECT_EQ(scalar(S("SELECT ACIKLAMA1 FROM TEKLIF")).toString(), S("fiyat yenilendi"));
    EXPECT_EQ(scalar(S("SELECT BRFYT FROM TEKPARCA")).toDouble(), 360);

    // "Genel Toplam" in the list is the editor's "Genel Toplam".
    int sutun = -1;
    for (int c = 0; c < bak.TableBak->columnCount(); ++c)
        if (bak.TableBak->headerData(c, Qt::Horizontal).toString() == S("Genel Toplam"))
            sutun = c;
    ASSERT_GE(sutun, 0);
    EXPECT_EQ(bak.TableBak->data(bak.TableBak->index(0, sutun)).toString(), editordekiToplam);
    for (int c = 0; c < bak.TableBak->columnCount(); ++c)
        EXPECT_NE(bak.TableBak->headerData(c, Qt::Horizontal).toString(), S("Net Tutar"));
}

// A stored discount finer than its field shows stays as stored when the clerk
// saves another change.
TEST_F(QuoteFormTest, ADiscountFinerThanItsFieldKeepsItsPrecisionThroughASave)
{
    Teklif t = YeniTeklif(ctx, db);
    t.TEKLIFTRH = invoiceDay;
    t.CARI_KODU = S("M001");
    ParcaEkle(ctx, db, t, StokAra(db, StokArama::Kod, S("BALATA")).value(0));
    t.YUZDE = 3.456;
    TeklifKaydet(ctx, db, t);
    ASSERT_EQ(scalar(S("SELECT YUZDE FROM TEKLIF")).toDouble(), 3.456);
    TFormTeklifYaz f(ctx);
    f.teklifAc(t.TEKNO);
    ASSERT_EQ(f.teklif().YUZDE, 3.456);
    f.show();
    QApplication::setActiveWindow(&f);
    EXPECT_EQ(f.DBEditYUZDE->text(), S("3,46"));
    f.DBEditACIKLAMA1->setFocus();
    QTest::keyClicks(f.DBEditACIKLAMA1, S("fiyat verildi"));
    f.BtnSakla->click();
    EXPECT_EQ(scalar(S("SELECT ACIKLAMA1 FROM TEKLIF")).toString(), S("fiyat verildi"))
        << messages.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(scalar(S("SELECT YUZDE FROM TEKLIF")).toDouble(), 3.456);
}

// "Personel" is chosen from the personnel list and a part line's currency
// from the currency list; the chosen currency takes the quote day's rate.
TEST_F(QuoteFormTest, ThePersonnelAndALinesCurrencyAreChosenFromTheirLists)
{
    for (const auto& [kod, ad] : {std::pair{"P01", "Ali Usta"}, std::pair{"P02", "Berk Danışman"}}) {
        TPersonelKart k = YeniPersonelKarti(db);
        k.insert(S("ISCI_KOD"), S(kod));
        k.insert(S("ISCI_ADI"), S(ad));
        ASSERT_EQ(PersonelKaydet(db, k, true, {}), QString());
    }
    if (count(S("SELECT COUNT(*) FROM DOVIZ WHERE DOVIZ_KODU = 'EUR'")) == 0)
        insert(S("DOVIZ"), {{S("DOVIZ_KODU"), S("EUR")}, {S("DOVIZ_ADI"), S("EUR")}});
    insert(S("KURDEGER"), {{S("DOVIZ_KODU"), S("EUR")}, {S("TARIH"), QDateTime(invoiceDay, QTime(0, 0))},
                           {S("TLDEGERI_SATIS"), 30.0}});
    const Teklif t = kayitli();
    TFormTeklifYaz f(ctx);
    f.teklifAc(t.TEKNO);
    f.show();

    QComboBox* per = f.DBComboPER_KOD;
    const int berk = per->findData(S("P02"));
    ASSERT_GE(berk, 0);
    EXPECT_EQ(per->itemText(berk), S("P02 - Berk Danışman"));
    per->setCurrentIndex(berk);
    emit per->activated(berk);

    // The currency cell opens the list; choosing EUR writes it to the line at once.
    f.GridParca->setFocus();
    f.GridParca->setCurrentCell(0, 5);
    f.GridParca->editItem(f.GridParca->item(0, 5));
    auto* doviz = f.GridParca->viewport()->findChild<QComboBox*>(S("DovizSecimi"));
    ASSERT_TRUE(doviz);
    const int eur = doviz->findText(S("EUR"));
    ASSERT_GE(eur, 0);
    EXPECT_EQ(doviz->itemText(0), QString()) << "empty: the local currency";
    doviz->setCurrentIndex(eur);
    emit doviz->activated(eur);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(f.teklif().parcalar.at(0).DOVIZ_KODU, S("EUR"));
    EXPECT_EQ(f.teklif().parcalar.at(0).TL_KURDEGER, 30);

    f.BtnSakla->click();
    EXPECT_EQ(scalar(S("SELECT PER_KOD FROM TEKLIF WHERE TEKNO = :N"), {{S("N"), t.TEKNO}}).toString(), S("P02"));
    EXPECT_EQ(scalar(S("SELECT DOVIZ_KODU FROM TEKPARCA WHERE TEKNO = :N"), {{S("N"), t.TEKNO}}).toString(), S("EUR"));
}

TEST_F(QuoteFormTest, TeklifSecIsRegisteredForTheMainWindowAndDocuments)
{
    RegisterEntryPoints();
    EXPECT_TRUE(Targets().isRegistered(QString::fromLatin1(entry::TeklifSec)));
    ASSERT_TRUE(TeklifSeciciVar());
    const Teklif a = kayitli();
    SetModalRunner([&](QDialog& d) {
        auto* l = qobject_cast<TFormBakTeklif*>(&d);
        if (!l)
            return int(QDialog::Rejected);
        l->BtnSecClick();
        return d.result();
    });
    EXPECT_EQ(TeklifSecimi(ctx, S("aaaa"), nullptr), a.TEKNO);
}

// "Paket Ekle": the chosen package's lines join the quote; a part already on
// it adds the package's quantity and keeps its own price.
TEST_F(QuoteFormTest, PaketEkleBringsThePackagesLines)
{
    workshop::IPaket pk = workshop::IPaketAc(db, -1, S("S"));
    pk.baslik[S("MODEL")] = S("SEDAN");
    pk.baslik[S("ADI")] = S("BAKIM");
    pk.parcalar << QVariantMap{{S("STOK_KOD_NO"), S("P000")}, {S("STOK_ADI_TR"), S("PARÇA")}, {S("MIKTAR"), 2.0},
                               {S("BRFYT"), 90.0}, {S("KDV"), 18.0}}
                << QVariantMap{{S("STOK_KOD_NO"), S("BALATA")}, {S("STOK_ADI_TR"), S("BALATA")}, {S("MIKTAR"), 4.0},
                               {S("BRFYT"), 250.0}, {S("KDV"), 10.0}};
    pk.iscilikler << QVariantMap{{S("FRT_KODU"), S("YIKAMA")}, {S("FRT_ADI"), S("YIKAMA")}, {S("FRT_ZAMAN"), 0.5},
                                 {S("BRFYT"), 120.0}, {S("KDV"), 20.0}};
    workshop::IPaketKaydet(db, pk);
    const Teklif t = kayitli();
    TFormTeklifYaz f(ctx);
    f.teklifAc(t.TEKNO);
    ASSERT_TRUE(f.BtnPaket->isEnabled());
    QStringList acilan;
    SetModalRunner([&](QDialog& d) {
        acilan << d.objectName();
        auto& g = dynamic_cast<workshop::TFormIPaketGor&>(d);
        EXPECT_EQ(g.Grid->rowCount(), 1);
        g.BtnSec->click();
        return g.result();
    });
    f.BtnPaket->click();
    EXPECT_EQ(acilan, QStringList{S("FormIPaketGor")});
    const Teklif& y = f.teklif();
    ASSERT_EQ(y.parcalar.size(), 2);
    EXPECT_EQ(y.parcalar.at(0).MIKTAR, 3);   // 1 on the quote + 2 of the package
    EXPECT_EQ(y.parcalar.at(0).BRFYT, 100);  // its own price stays
    EXPECT_EQ(y.parcalar.at(1).STOK_KOD_NO, S("BALATA"));
    EXPECT_EQ(y.parcalar.at(1).MIKTAR, 4);
    EXPECT_EQ(y.parcalar.at(1).BRFYT, 250);
    ASSERT_EQ(y.iscilikler.size(), 1);
    EXPECT_EQ(y.iscilikler.at(0).FRT_ZAMAN, 0.5); // labour takes the package's time and price
    EXPECT_EQ(y.iscilikler.at(0).BRMFYT, 120);
    EXPECT_EQ(f.GridParca->rowCount(), 2);
    // Nothing is stored before "Sakla".
    EXPECT_EQ(TeklifOku(db, t.TEKNO)->parcalar.size(), 1);
}

// The warehouse strip follows the searched part and then the quote line; the
// part-fit window opens on the searched part.
TEST_F(QuoteFormTest, TheWarehouseStripAndThePartFitFollowTheCurrentPart)
{
    TFormTeklifYaz f(ctx);
    f.teklifAc(-1);
    const int depolar = count(S("SELECT COUNT(*) FROM DEPO"));
    ASSERT_EQ(f.GridDepo->columnCount(), qMin(depolar, 10));
    f.EditAra->setText(S("BALATA"));
    emit f.EditAra->returnPressed();
    ASSERT_GE(f.GridStok->rowCount(), 1);
    f.GridStok->setCurrentCell(0, 0);
    const QVariant beklenen = SqlLookup(db, S("SELECT V.DEPOM1 FROM V_DEPO V JOIN STOK S ON S.STOK_NO = V.STOK_NO "
                                              "WHERE S.STOK_KOD_NO = 'BALATA'"));
    if (f.GridDepo->columnCount() > 0) {
        EXPECT_EQ(f.GridDepo->item(0, 0)->text(), FormatMoney(beklenen.toDouble(), S(",0.##")));
    }
    // A warehouse where the part has no shelf is captioned by its name alone.
    Query d(db, S("SELECT DEPO_ADI FROM DEPO ORDER BY SIRA, DEPO_KODU"));
    d.exec();
    for (int c = 0; d.next() && c < f.GridDepo->columnCount(); ++c)
        EXPECT_EQ(f.GridDepo->horizontalHeaderItem(c)->text(), d.str(S("DEPO_ADI")).trimmed());
    d.finish();
    f.BtnParcaModel->click();
    auto* pencere = qobject_cast<workshop::TFormPAracTip*>(FindFormByName(S("FormPAracTip")));
    ASSERT_NE(pencere, nullptr);
    EXPECT_EQ(pencere->LblStokKod->text(), S("BALATA"));
    delete pencere;
}

class QuoteProformaTest : public QuoteFormTest {
protected:
    void SetUp() override
    {
        QuoteFormTest::SetUp();
        insert(S("KOORFAT"), {{S("FATFORM_ADI"), S("Matbu")}, {S("SAYFA_S"), 5},  {S("SAYFA_U"), 7},
                              {S("KR_S"), 20},                {S("KR_U"), 30},    {S("PK_S"), 120},
                              {S("PK_U"), 30},                {S("FSEVK_S"), 150}, {S("FSEVK_U"), 20},
                              {S("FATNO_S"), 170},            {S("FATNO_U"), 10}, {S("SUTB_S"), 10},
                              {S("SUTB_U"), 80},              {S("SIRA_U"), 25},  {S("URUNAD_U"), 60},
                              {S("MIK_U"), 16},               {S("TUTAR_U"), 25}, {S("TOP_S"), 140},
                              {S("TOP_U"), 230},              {S("YAZI_S"), 10},  {S("YAZI_U"), 250},
                              {S("KDVMAT_S"), 10},            {S("KDVMAT_U"), 235}});
    }
    report::PrePrintedResult proforma(double tekno)
    {
        const TeklifBaskiVerisi v = TeklifBaskiOku(ctx, db, tekno);
        return report::RenderPrePrinted(TeklifProformaFormu(report::ReadLayout(db, report::LayoutInvoice), v));
    }
};

TEST_F(QuoteProformaTest, VatLinesTotalsAndAmountInWords)
{
    // Two parts at 18 and 8, labour at 18; a general discount of 10 %.
    const Teklif t = kayitli(10, 2);
    const report::PrePrintedResult r = proforma(t.TEKNO);
    ASSERT_EQ(r.document.pageCount(), 1);
    const auto item = [&](const char* ad) { return r.document.find(1, S(ad)).value(0); };
    EXPECT_EQ(item("KDV_SATIR1").text, KdvSatiri(KdvMatrahi{18, 270}, 2));
    EXPECT_EQ(item("KDV_SATIR2").text, KdvSatiri(KdvMatrahi{8, 90}, 2));
    EXPECT_TRUE(r.document.find(1, S("KDV_SATIR3")).isEmpty());
    // Positions from the layout plus the page start.
    EXPECT_DOUBLE_EQ(item("KDVMAT_BASLIK").rect.left(), 5 + 10);
    EXPECT_DOUBLE_EQ(item("KDVMAT_BASLIK").rect.top(), 7 + 235 + 1);
    EXPECT_NEAR(item("KDV_SATIR2").rect.top() - item("KDV_SATIR1").rect.top(), 4, 1e-9);
    EXPECT_DOUBLE_EQ(item("FIRMA_ADI").rect.left(), 5 + 20);
    EXPECT_EQ(item("FIRMA_ADI").text, S("Şükrü Güneş Oto"));
    EXPECT_EQ(item("PLAKA_NO").text, S("34AB12"));
    EXPECT_DOUBLE_EQ(item("PLAKA_NO").rect.left(), 5 + 120 + 15);
    EXPECT_EQ(item("TEKLIFTRH").text, S("01.03.2025"));
    EXPECT_EQ(item("SATIS_NO_BASLIK").text, S("Satış No :"));
    EXPECT_DOUBLE_EQ(item("SATIS_NO_BASLIK").rect.left(), 5 + 170 - 15);
    // 400 gross, 40 general discount, 360 net, VAT 48.6 + 7.2.
    EXPECT_EQ(item("BRUT").text, S("400,00"));
    EXPECT_EQ(item("INDIRIM").text, S("40,00"));
    EXPECT_EQ(item("NETTUT").text, S("415,80"));
    EXPECT_DOUBLE_EQ(item("BRUT_BASLIK").rect.top(), 7 + 231);
    EXPECT_TRUE(item("YAZI").text.startsWith(S("YALNIZ "))) << item("YAZI").text.toStdString();
    EXPECT_DOUBLE_EQ(item("YAZI").rect.top(), 7 + 251);
}

// The VAT lines take the decimals of the working year's money: none up to 2004.
TEST_F(QuoteProformaTest, VatLinesTakeTheWorkingYearsDecimals)
{
    const Teklif t = kayitli(10, 2);
    for (const auto& [yil, ondalik] : QList<std::pair<const char*, int>>{{"2004", 0}, {"2005", 2}}) {
        SCOPED_TRACE(yil);
        ctx.CalismaYili = S(yil);
        SetupMoneyFormats(ctx);
        const report::PrePrintedResult r = proforma(t.TEKNO);
        EXPECT_EQ(r.document.find(1, S("KDV_SATIR1")).value(0).text, KdvSatiri(KdvMatrahi{18, 270}, ondalik));
    }
}

TEST_F(QuoteProformaTest, LongQuoteCarriesItsSumToTheNextPage)
{
    // Lines run from 80 to 231 mm: 33 slots; 40 parts and one labour line need two pages.
    const Teklif t = kayitli(0, 40);
    const report::PrePrintedResult r = proforma(t.TEKNO);
    ASSERT_EQ(r.document.pageCount(), 2);
    EXPECT_TRUE(r.document.find(1, S("NETTUT")).isEmpty());
    EXPECT_FALSE(r.document.find(2, S("NETTUT")).isEmpty());
    const QStringList ikinci = r.document.texts(2);
    ASSERT_TRUE(ikinci.contains(S("NAKLİ YEKÜN :")));
    // The first page ends with its last line: no carried line at its foot.
    EXPECT_FALSE(r.document.texts(1).contains(S("NAKLİ YEKÜN :")));
    const int ilkSatirlar = r.linesPerPage;
    EXPECT_TRUE(ikinci.contains(FormatMoney(100.0 * ilkSatirlar, S(",0.00")))) << ikinci.join(S("|")).toStdString();
}

TEST_F(QuoteProformaTest, EditorPrintsTheSavedQuoteAsProforma)
{
    const Teklif t = kayitli(0, 1);
    TFormTeklifYaz f(ctx);
    f.teklifAc(t.TEKNO);
    EXPECT_FALSE(f.degisti());
    f.findChild<QPushButton*>(S("BtnProforma"))->click();
    ASSERT_EQ(shown.size(), 1) << messages.texts().join(S(" | ")).toStdString();
    EXPECT_TRUE(shown.first().texts(1).contains(S("P000")));
}

// The quote's editor, the quotes' browser and the quote print show amounts in
// the working year's money format (whole lira up to 2004); the quantity
// beside them keeps its decimals.
TEST_F(QuoteFormTest, QuoteMoneyShowsTheWorkingYearsDecimals)
{
    Teklif t = YeniTeklif(ctx, db);
    t.TEKLIFTRH = invoiceDay;
    t.CARI_KODU = S("M001");
    t.parcalar.append(TeklifParca{S("P001"), S("PARÇA"), 2.5, 1234.56, 20, 0, 0, {}, 0, {}});
    TeklifKaydet(ctx, db, t);
    for (const ParaYili& c : kParaYillari) {
        SCOPED_TRACE(c.yil);
        ParaYiliniSec(ctx, c);
        {
            TFormTeklifYaz f(ctx);
            f.teklifAc(t.TEKNO);
            EXPECT_EQ(f.DBTextPARCA_TUT->text(), S(c.tutar));
            EXPECT_EQ(f.DBTextBRUT->text(), S(c.tutar));
            shown.clear();
            f.findChild<QPushButton*>(S("BtnYazdir"))->click();
            ASSERT_EQ(shown.size(), 1) << messages.texts().join(S(" | ")).toStdString();
            const QStringList sayfa = shown.first().texts(1);
            for (const char* m : {c.fiyat, c.tutar, "2,5"})
                EXPECT_TRUE(sayfa.contains(S(m))) << m << " in " << sayfa.join(S("|")).toStdString();
        }
        TFormBakTeklif bak(ctx, QString());
        ASSERT_EQ(bak.GridParca->rowCount(), 1);
        EXPECT_EQ(bak.GridParca->item(0, 2)->text(), S("2,5"));
        EXPECT_EQ(bak.GridParca->item(0, 3)->text(), S(c.fiyat));
    }
}

} // namespace tornaly::test

// The quote list sorts in the database and the labour found in the editor
// sorts where it stands, by a click on a column's header; a pick, a double
// click or Insert then takes the record the row shows.
#include "../../workorder/tests/BaslikTikla.h"

#include <algorithm>

namespace tornaly::test {

TEST_F(QuoteFormTest, TheQuoteListAndTheLabourFoundSortByAHeaderClick)
{
    // Three quotes of one, three and two parts: their totals differ.
    struct Kayit {
        double tekno, net;
        int parca;
    };
    QList<Kayit> teklifler;
    for (int parca : {1, 3, 2}) {
        const Teklif t = kayitli(0, parca);
        teklifler << Kayit{t.TEKNO, scalar(S("SELECT NETTUT FROM TEKLIF WHERE TEKNO = :N"), {{S("N"), t.TEKNO}}).toDouble(),
                           parca};
    }
    std::sort(teklifler.begin(), teklifler.end(), [](const Kayit& x, const Kayit& y) { return x.net < y.net; });
    QStringList toplamlar;
    for (const Kayit& t : teklifler)
        toplamlar << FormatMoney(t.net, S(",0.00"));
    for (const auto& [kod, fiyat] : {std::pair{"YIKAMA2", 50.0}, std::pair{"YIKAMA3", 300.0}})
        insert(S("FRT"), {{S("MODEL_KODU"), S("ZZ")}, {S("FRT_KODU"), S(kod)}, {S("FRT_ADI"), S(kod)},
                          {S("FRT_ZAMAN"), 1.0}, {S("BIRIM_FIYAT_TL"), fiyat}, {S("KDV"), 20.0}});

    // The quote list picks by a double click; the parts under it are the picked quote's.
    {
        TFormBakTeklif liste(ctx, S("1"));
        liste.show();
        QTableView* g = liste.GridTeklif;
        const int kolon = BaslikKolonu(g, S("Genel Toplam"));
        ASSERT_GE(kolon, 0);
        const std::pair<Qt::SortOrder, const Kayit*> adimlar[] = {{Qt::AscendingOrder, &teklifler.first()},
                                                                    {Qt::DescendingOrder, &teklifler.last()}};
        for (const auto& [yon, ilk] : adimlar) {
            SCOPED_TRACE(yon == Qt::AscendingOrder ? "ascending" : "descending");
            BasligaTikla(g, kolon);
            QStringList beklenen = toplamlar;
            if (yon == Qt::DescendingOrder)
                std::reverse(beklenen.begin(), beklenen.end());
            EXPECT_EQ(KolonMetinleri(g, kolon), beklenen);
            EXPECT_EQ(g->horizontalHeader()->sortIndicatorOrder(), yon);
            g->setCurrentIndex(liste.TableBak->index(0, kolon));
            EXPECT_EQ(liste.currentTekno(), ilk->tekno);
            EXPECT_EQ(liste.GridParca->rowCount(), ilk->parca);
        }
        SatiraCiftTikla(g, 0, kolon);
        EXPECT_EQ(liste.result(), int(QDialog::Accepted));
        EXPECT_EQ(liste.secilen(), teklifler.last().tekno);
    }

    // The labour found: a double click and Insert add the labour the row shows.
    TFormTeklifYaz f(ctx);
    f.teklifAc(-1);
    f.show();
    QApplication::setActiveWindow(&f);
    f.PageControl1->setCurrentIndex(1);
    f.EditIscKod->setText(S("YIK"));
    emit f.EditIscKod->returnPressed();
    ASSERT_EQ(f.GridFrt->rowCount(), 3);
    const int fiyat = BaslikKolonu(f.GridFrt, S("Birim Fiyat"));
    ASSERT_GE(fiyat, 0);
    const struct {
        const char* ad;
        QStringList fiyatlar;
        QString eklenen;
        bool tusla; // Insert, else a double click
    } adimlar[] = {{"ascending, double click", {S("50,00"), S("100,00"), S("300,00")}, S("YIKAMA2"), false},
                   {"descending, Insert", {S("300,00"), S("100,00"), S("50,00")}, S("YIKAMA3"), true}};
    for (const auto& c : adimlar) {
        SCOPED_TRACE(c.ad);
        BasligaTikla(f.GridFrt, fiyat);
        ASSERT_EQ(KolonMetinleri(f.GridFrt, fiyat), c.fiyatlar);
        const int once = f.GridIscilik->rowCount();
        if (c.tusla) {
            f.GridFrt->setCurrentCell(0, 0);
            f.GridIscilik->setFocus();
            QTest::keyClick(f.GridIscilik, Qt::Key_Insert);
        } else {
            SatiraCiftTikla(f.GridFrt, 0, 0);
        }
        ASSERT_EQ(f.GridIscilik->rowCount(), once + 1);
        EXPECT_EQ(f.teklif().iscilikler.last().FRT_KODU, c.eklenen);
    }
    // A new search shows what it finds in its own order again.
    emit f.EditIscKod->returnPressed();
    EXPECT_EQ(f.GridFrt->horizontalHeader()->sortIndicatorSection(), -1);
}

} // namespace tornaly::test
