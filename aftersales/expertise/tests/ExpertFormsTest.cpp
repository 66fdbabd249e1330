#include "accounts/cards/BrCari.h"
#include "aftersales/AftersalesSchema.h"
#include "aftersales/expertise/ExpertListe.h"
#include "aftersales/expertise/forms/brExpert.h"
#include "aftersales/expertise/forms/expert.h"
#include "connection/DialogRunner.h"
#include "invoicing/InvoicingSchema.h"
#include "report/ReportEngine.h"
#include "report/RaporCikti.h"
#include "report/ReportPreview.h"
#include "workshop/workorders/forms/IEBr.h"
#include "workshop/vehicles/forms/PAracTip.h"
#include "util/FormHelpers.h"
#include "sql/SqlHelpers.h"
#include "testsupport/AlanUzunlugu.h"
#include "testsupport/HucreTiklama.h"
#include "testsupport/KapanisSupport.h"
#include "testsupport/LookSupport.h"
#include "testsupport/TestSupport.h"
#include "testsupport/AramaSupport.h"
#include "testsupport/TusSupport.h"
#include "money/Money.h"
#include "stock/cards/StokSakla.h"
#include "stock/movements/DepoSeridi.h"
#include "workshop/labour/forms/FrtSakla.h"
#include "util/Utf8.h"


#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QRegularExpression>
#include <QLineEdit>
#include <QMouseEvent>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTime>
#include <QTimer>

namespace tornaly::aftersales {
namespace {

using tornaly::text::S;

class ExpertFormsTest : public test::DbTest {
protected:
    void registerSchema() override
    {
        aftersales::RegisterSchema();
        invoicing::RegisterSchema();
    }
    void SetUp() override
    {
        DbTest::SetUp();
        ctx.Database1 = db;
        ctx.AktifKullanici.exper = S("Y");
        db.exec(S("INSERT INTO ISEMRI (IS_EMRI_NO, FYILI, IE_TIP, CARI_KOD, SASI_NO, MOTOR_NO, PLAKA_NO, KM, ARAC_GIRIS_TRH, "
                  "MUSTALIM_1) VALUES ('H000001', 2026, 'H', 'C1', 'WVWZZZ1', 'M1', '34ABC01', 45000, :G, 'Sol çamurluk')"),
                {{S("G"), QDateTime(QDate(2026, 3, 2), QTime(18, 0))}});
        db.exec(S("INSERT INTO STOK (STOK_NO, STOK_KOD_NO, STOK_ADI_TR, SAT_FYT_TL, KDV) VALUES (1, 'P-1', 'FAR', 100, 20)"));
    }
    void TearDown() override
    {
        SetModalRunner({});
        report::SetPreviewHook({});
        DbTest::TearDown();
    }
    int count(const QString& sql) { return SqlLookup(db, sql).toInt(); }
    // A stored file of work order H000001 with one expected payment `o`.
    void odemeliDosya(ExpertOdeme o)
    {
        ExpertDosya d = YeniExpert();
        ExpertIsEmriAl(db, d, S("H000001"));
        o.SIRANO = 1;
        d.odemeler << o;
        ExpertKaydet(ctx, db, d);
    }
    // A stored file of work order H000001.
    void birDosya()
    {
        ExpertDosya d = YeniExpert();
        ExpertIsEmriAl(db, d, S("H000001"));
        ExpertKaydet(ctx, db, d);
    }
    // A stored file of work order H000001 with a painting labour line at
    // 150 an hour (and part P-1 before it when asked).
    void boyaliDosya(bool parcali)
    {
        db.exec(S("INSERT INTO FRT (MODEL_KODU, FRT_KODU, FRT_ADI, FRT_ZAMAN, BIRIM_FIYAT_TL, KDV) "
                  "VALUES ('ZZ', 'BOYA-1', 'KAPI BOYASI', 2, 150, 20)"));
        ExpertDosya d = YeniExpert();
        ExpertIsEmriAl(db, d, S("H000001"));
        if (parcali)
            ExpertParcaEkle(ctx, db, d, 1);
        ExpertIscilikEkle(ctx, db, d, S("BOYA-1"), S("ZZ"));
        ExpertKaydet(ctx, db, d);
    }
    // One warehouse, "Ana Depo" (code 1), holding 4 of part P-1 on shelf A-01.
    void anaDepo()
    {
        db.exec(S("DELETE FROM DEPO"));
        db.exec(S("INSERT INTO DEPO (DEPO_KODU, DEPO_ADI, SIRA) VALUES ('1', 'Ana Depo', 1)"));
        db.exec(S("INSERT INTO STOKMIK (STOK_NO, DEPO_KOD, MIKTAR, RAF_YERI) VALUES (1, '1', 4, 'A-01')"));
    }
    // The one file window, when it is open.
    static TFormExpert* acikDosya() { return qobject_cast<TFormExpert*>(FindFormByName(S("FormExpert"))); }
};

// The estimate's part lines are read by their columns: a quantity typed the
// Turkish way is taken with its amount, a figure that does not read is
// refused with what was typed and the line keeps its quantity.
TEST_F(ExpertFormsTest, ThePartLinesTakeTypedFiguresByTheirColumns)
{
    TFormBrExpert list(ctx, 0);
    list.BtnYeni->click();
    TFormExpert* f = acikDosya();
    ASSERT_TRUE(f);
    f->isEmriSec(S("H000001"));
    f->EdParcaAra->setText(S("P-"));
    f->EdParcaAraReturn();
    f->GridStok->setCurrentIndex(f->GridStok->model()->index(0, 0));
    f->GridStokSec();
    ASSERT_EQ(f->GridParca->rowCount(), 1);
    struct Case {
        const char* yazilan;
        double adet;       // the line's quantity after it
        const char* mesaj; // the refusal said, none when taken
    };
    const Case cases[] = {
        {"2,5", 2.5, nullptr},
        {"12a", 2.5, "'12a' geçerli bir sayı değil."},
        {"1.5", 2.5, "'1.5' geçerli bir sayı değil."},
        {"3", 3, nullptr},
    };
    for (const Case& c : cases) {
        messages.clear();
        f->GridParca->item(0, TFormExpert::PAdet)->setText(S(c.yazilan));
        EXPECT_DOUBLE_EQ(f->dosya().parcalar[0].ADET, c.adet) << c.yazilan;
        EXPECT_DOUBLE_EQ(f->dosya().parcalar[0].TOPLAM, c.adet * 100) << c.yazilan;
        EXPECT_EQ(f->GridParca->item(0, TFormExpert::PAdet)->text(), FormatMoney(c.adet, S(",0.##"))) << c.yazilan;
        EXPECT_EQ(messages.lastText(), c.mesaj ? S(c.mesaj) : QString()) << c.yazilan;
    }
    EXPECT_FALSE(f->GridParca->item(0, TFormExpert::PKod)->flags() & Qt::ItemIsEditable);
    delete f;
}

// A labour line's typed total gives its time, read as every amount is: the
// Turkish way, or refused with what was typed while the line keeps its time.
TEST_F(ExpertFormsTest, ALabourTotalTypedGivesTheTimeOrIsRefused)
{
    boyaliDosya(false);
    TFormExpert f(ctx);
    ASSERT_TRUE(f.dosyaAc(S("H000001")));
    ASSERT_EQ(f.GridIscilik->rowCount(), 1);
    ASSERT_DOUBLE_EQ(f.dosya().iscilikler[0].BRFIYAT, 150);
    struct Case {
        const char* yazilan;
        double sure;       // the line's time after it
        const char* mesaj; // the refusal said, none when taken
    };
    const Case cases[] = {
        {"450", 3, nullptr},
        {"abc", 3, "'abc' geçerli bir sayı değil."},
        {"1.5", 3, "'1.5' geçerli bir sayı değil."},
        {"1.500", 10, nullptr},
        {"75,00", 0.5, nullptr},
    };
    for (const Case& c : cases) {
        messages.clear();
        f.GridIscilik->item(0, TFormExpert::IToplam)->setText(S(c.yazilan));
        EXPECT_DOUBLE_EQ(f.dosya().iscilikler[0].SURE, c.sure) << c.yazilan;
        EXPECT_EQ(f.GridIscilik->item(0, TFormExpert::IToplam)->text(), FormatMoney(c.sure * 150, S(",0.00")))
            << c.yazilan;
        EXPECT_EQ(messages.lastText(), c.mesaj ? S(c.mesaj) : QString()) << c.yazilan;
    }
}

// An expected payment keeps its stored amount at full precision through a
// save that did not touch it; an amount typed is read the Turkish way, and
// one that does not read refuses the save with what was typed.
TEST_F(ExpertFormsTest, APaymentsAmountIsKeptAtFullPrecisionOrReadTheTurkishWay)
{
    ExpertOdeme o;
    o.TUTAR_DOVIZ = 1234.5678;
    o.ACIKLAMA = S("İlk taksit");
    odemeliDosya(o);
    const auto tutar = [&] { return SqlLookup(db, S("SELECT TUTAR_DOVIZ FROM SIGORTAALODEMELERD")).toDouble(); };
    TFormExpert f(ctx);
    ASSERT_TRUE(f.dosyaAc(S("H000001")));
    ASSERT_EQ(f.GridOdeme->rowCount(), 1);
    EXPECT_EQ(f.GridOdeme->item(0, 1)->text(), S("1.234,57"));
    struct Case {
        const char* yazilan; // none: a note typed elsewhere
        double kayitli;
        const char* mesaj;
    };
    const Case cases[] = {
        {nullptr, 1234.5678, nullptr},
        {"abc", 1234.5678, "'abc' geçerli bir sayı değil."},
        {"2.000,5", 2000.5, nullptr},
    };
    for (const Case& c : cases) {
        messages.clear();
        if (c.yazilan)
            f.GridOdeme->item(0, 1)->setText(S(c.yazilan));
        else
            f.Notlar1->setPlainText(S("Eksper aradı"));
        f.BtnKaydet->click();
        EXPECT_DOUBLE_EQ(tutar(), c.kayitli) << (c.yazilan ? c.yazilan : "a note");
        EXPECT_EQ(messages.lastText(), c.mesaj ? S(c.mesaj) : QString()) << (c.yazilan ? c.yazilan : "a note");
    }
}

// An expected payment's dates are read as the date fields read them, with or
// without leading zeros; one that does not read refuses the save naming its
// column, rather than being stored empty; an emptied cell empties the date.
TEST_F(ExpertFormsTest, APaymentsDateIsReadWithOrWithoutLeadingZerosOrRefused)
{
    ExpertOdeme o;
    o.TUTAR_DOVIZ = 1000;
    o.ODEME_TARIHI = QDate(2026, 4, 1).startOfDay();
    odemeliDosya(o);
    const auto tarih = [&] { return Query::toDate(SqlLookup(db, S("SELECT ODEME_TARIHI FROM SIGORTAALODEMELERD"))); };
    TFormExpert f(ctx);
    ASSERT_TRUE(f.dosyaAc(S("H000001")));
    ASSERT_EQ(f.GridOdeme->rowCount(), 1);
    EXPECT_EQ(f.GridOdeme->item(0, 3)->text(), S("01.04.2026"));
    struct Case {
        const char* yazilan;
        QDate kayitli;
        const char* mesaj;
    };
    const Case cases[] = {
        {"5.5.2026", {2026, 5, 5}, nullptr},
        {"05.06.2026", {2026, 6, 5}, nullptr},
        {"31.6.2026", {2026, 6, 5}, "Ödeme Tarihi: \"31.6.2026\" geçerli bir tarih değil."},
        {"", {}, nullptr},
    };
    for (const Case& c : cases) {
        messages.clear();
        f.GridOdeme->item(0, 3)->setText(S(c.yazilan));
        f.BtnKaydet->click();
        EXPECT_EQ(tarih(), c.kayitli) << c.yazilan;
        EXPECT_EQ(messages.lastText(), c.mesaj ? S(c.mesaj) : QString()) << c.yazilan;
    }
}

// A figure still being typed on a stored file (no Enter yet), in the parts
// or the labour grid, is typed work on the close box as on "Kapat": the
// window says to save or cancel first and stays, the figure taken.
TEST_F(ExpertFormsTest, AFigureBeingTypedInEitherGridKeepsTheWindowOnTheCloseBox)
{
    boyaliDosya(true);
    struct Grid {
        const char* ad;
        const char* sayfa;
        int kolon;
        std::function<double(const ExpertDosya&)> deger;
    };
    const Grid gridler[] = {
        {"GridParca", "Yedek Parça", TFormExpert::PAdet, [](const ExpertDosya& e) { return e.parcalar.at(0).ADET; }},
        {"GridIscilik", "İşçilik", TFormExpert::ISure, [](const ExpertDosya& e) { return e.iscilikler.at(0).SURE; }},
    };
    for (const Grid& g : gridler) {
        SCOPED_TRACE(g.ad);
        TFormExpert f(ctx);
        ASSERT_TRUE(f.dosyaAc(S("H000001")));
        f.show();
        QApplication::setActiveWindow(&f);
        for (int i = 0; i < f.Sayfalar->count(); ++i)
            if (f.Sayfalar->tabText(i) == S(g.sayfa))
                f.Sayfalar->setCurrentIndex(i);
        auto* grid = f.findChild<QTableWidget*>(S(g.ad));
        ASSERT_TRUE(grid && grid->isVisible());
        ASSERT_FALSE(f.duzenleniyor());
        ASSERT_TRUE(test::HucreyeYazarkenKal(grid, 0, g.kolon, S("4")));
        messages.clear();
        test::Birak(&f, test::KapanisYolu::KapatmaKutusu, f.BtnKapat);
        EXPECT_EQ(messages.texts(), QStringList{S("Değişikliği Saklayın yada İptal Ediniz!")});
        EXPECT_TRUE(f.isVisible()) << "the typed figure went unasked";
        EXPECT_DOUBLE_EQ(g.deger(f.dosya()), 4);
    }
}

// The price columns (local and foreign) and the names take typing only with
// bit 7 of the user's matching right; the foreign-currency columns of the
// parts and the labour's currency code are hidden as the window opens. A
// foreign price typed on a foreign part gives the local price at its rate.
TEST_F(ExpertFormsTest, ThePriceAndNameColumnsFollowTheUsersRightsAndTheCurrencyColumnsStartHidden)
{
    db.exec(S("INSERT INTO FRT (MODEL_KODU, FRT_KODU, FRT_ADI, FRT_ZAMAN, BIRIM_FIYAT_TL, KDV) "
              "VALUES ('ZZ', 'BOYA-1', 'KAPI BOYASI', 2, 150, 20)"));
    db.exec(S("UPDATE STOK SET SAT_FYT_DOVIZ = 10, FYT_KUR = 'EUR' WHERE STOK_NO = 1"));
    birDosya();
    struct Case {
        int stokFiyat, stokAdi, frtFiyat, frtAdi;
    };
    const Case cases[] = {{0, 0, 0, 0}, {128, 0, 0, 0}, {0, 128, 0, 0}, {0, 0, 128, 0}, {0, 0, 0, 128}, {255, 255, 255, 255}, {127, 127, 127, 127}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stokFiyat << " " << c.stokAdi << " " << c.frtFiyat << " " << c.frtAdi);
        ctx.AktifKullanici.stok_fiyat = c.stokFiyat;
        ctx.AktifKullanici.stok_adi = c.stokAdi;
        ctx.AktifKullanici.frt_fiyat = c.frtFiyat;
        ctx.AktifKullanici.frt_adi = c.frtAdi;
        TFormExpert f(ctx);
        ASSERT_TRUE(f.dosyaAc(S("H000001")));
        f.show();
        for (int k : {int(TFormExpert::PDvzFiyat), int(TFormExpert::PDoviz), int(TFormExpert::PKur)})
            EXPECT_TRUE(f.GridParca->isColumnHidden(k)) << k;
        EXPECT_TRUE(f.GridIscilik->isColumnHidden(TFormExpert::IDoviz));
        EXPECT_FALSE(f.GridIscilik->isColumnHidden(TFormExpert::IDvzFiyat));
        f.EdParcaAra->setText(S("P-"));
        f.EdParcaAraReturn();
        f.GridStok->setCurrentIndex(f.GridStok->model()->index(0, 0));
        f.GridStokSec();
        f.EdIscAra->setText(S("BOYA"));
        QTest::keyClick(f.EdIscAra, Qt::Key_Return);
        f.GridFrt->setCurrentIndex(f.GridFrt->model()->index(0, 0));
        f.GridFrtSec();
        ASSERT_EQ(f.GridParca->rowCount(), 1);
        ASSERT_EQ(f.GridIscilik->rowCount(), 1);
        const auto yazilir = [](QTableWidget* g, int k) { return bool(g->item(0, k)->flags() & Qt::ItemIsEditable); };
        const bool sf = c.stokFiyat & 128, sa = c.stokAdi & 128, ff = c.frtFiyat & 128, fa = c.frtAdi & 128;
        EXPECT_EQ(yazilir(f.GridParca, TFormExpert::PFiyat), sf);
        EXPECT_EQ(yazilir(f.GridParca, TFormExpert::PDvzFiyat), sf);
        EXPECT_EQ(yazilir(f.GridParca, TFormExpert::PAd), sa);
        for (int k : {int(TFormExpert::PKod), int(TFormExpert::PSira), int(TFormExpert::PToplam)})
            EXPECT_FALSE(yazilir(f.GridParca, k)) << k;
        EXPECT_EQ(yazilir(f.GridIscilik, TFormExpert::IFiyat), ff);
        EXPECT_EQ(yazilir(f.GridIscilik, TFormExpert::IDvzFiyat), ff);
        EXPECT_EQ(yazilir(f.GridIscilik, TFormExpert::IAd), fa);
        EXPECT_FALSE(yazilir(f.GridIscilik, TFormExpert::IKod));
        for (int k : {int(TFormExpert::ISure), int(TFormExpert::IIskonto), int(TFormExpert::IKdv), int(TFormExpert::IToplam),
                      int(TFormExpert::IKur)})
            EXPECT_TRUE(yazilir(f.GridIscilik, k)) << k;
        if (sf) {
            const double kur = f.dosya().parcalar[0].TL_KURDEGER;
            f.GridParca->item(0, TFormExpert::PDvzFiyat)->setText(S("12"));
            EXPECT_DOUBLE_EQ(f.dosya().parcalar[0].FYT_DOVIZ, 12);
            EXPECT_DOUBLE_EQ(f.dosya().parcalar[0].BRFIYAT, 12 * kur);
        }
    }
}

// Enter on a row of the list opens that file, as a double click does.
TEST_F(ExpertFormsTest, EnterOnARowOfTheListOpensItsFile)
{
    birDosya();
    TFormBrExpert list(ctx, 0);
    list.show();
    ASSERT_EQ(list.rowCount(), 1);
    list.Grid->setFocus();
    list.Grid->setCurrentIndex(list.Grid->model()->index(0, 0));
    QTest::keyClick(list.Grid, Qt::Key_Return);
    TFormExpert* f = acikDosya();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->dosya().isEmriNo(), S("H000001"));
    delete f;
}

// There is one file window, shown beside the list without waiting: the list's
// commands bring it forward and hand it their file, unless what is typed in it
// is unsaved; it stays open when the list closes.
TEST_F(ExpertFormsTest, TheFileWindowIsOneAndStaysBesideTheList)
{
    birDosya();
    TFormBrExpert list(ctx, 0);
    list.show();
    ASSERT_EQ(list.rowCount(), 1);
    list.BtnDegistir->click();
    TFormExpert* f = acikDosya();
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->isWindow());
    EXPECT_FALSE(f->isModal());
    EXPECT_EQ(f->dosya().isEmriNo(), S("H000001"));

    // "&Yeni" takes the same window for an empty file.
    list.BtnYeni->click();
    EXPECT_EQ(acikDosya(), f);
    EXPECT_TRUE(f->dosya().isEmriNo().isEmpty());
    EXPECT_FALSE(f->duzenleniyor());

    // Typing in it keeps it on its file: "&Değiştir" only brings it forward.
    f->isEmriSec(S("H000001"));
    f->alan(S("SIGORTA_ADI"))->clear();
    QTest::keyClicks(f->alan(S("SIGORTA_ADI")), S("Anadolu"));
    ASSERT_TRUE(f->duzenleniyor());
    messages.clear();
    list.BtnDegistir->click();
    EXPECT_EQ(acikDosya(), f);
    EXPECT_EQ(f->alan(S("SIGORTA_ADI"))->text(), S("Anadolu"));
    // and says why the chosen file did not open.
    EXPECT_EQ(messages.texts(), QStringList{S("Değişikliği Saklayın yada İptal Ediniz!")});
    delete f;

    // Opened from the main window's list, the file outlives the list.
    QWidget anaPencere;
    SetModalRunner([&](QDialog& dlg) {
        if (auto* b = qobject_cast<TFormBrExpert*>(&dlg))
            b->BtnDegistir->click();
        return int(QDialog::Rejected);
    });
    ExpertSec(ctx, 0, &anaPencere);
    f = acikDosya();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->parentWidget(), &anaPencere);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->dosya().isEmriNo(), S("H000001"));
    f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(acikDosya(), nullptr);
}

TEST_F(ExpertFormsTest, AFileIsMadeFromTheListWithAPartAndSavedInOneGo)
{
    TFormBrExpert list(ctx, 0);
    EXPECT_EQ(list.windowTitle(), S("Hasar/Expertiz"));
    EXPECT_EQ(list.rowCount(), 0);
    // The file window opens beside the list, without waiting.
    list.BtnYeni->click();
    {
        TFormExpert* f = acikDosya();
        ASSERT_TRUE(f);
        EXPECT_TRUE(f->isVisible());
        EXPECT_FALSE(f->isModal());
        EXPECT_EQ(f->windowTitle(), S("Hasar/Expertiz Bilgileri"));
        f->isEmriSec(S("H000001"));
        EXPECT_EQ(f->alan(S("PLAKA_NO"))->text(), S("34ABC01"));
        EXPECT_EQ(f->LblIeTip->text(), S("Hasar"));
        f->EdParcaAra->setText(S("P-"));
        f->EdParcaAraReturn();
        f->GridStok->setCurrentIndex(f->GridStok->model()->index(0, 0));
        // The part-fit window follows the stock row.
        f->BtnParcaModel->click();
        auto* uyum = qobject_cast<workshop::TFormPAracTip*>(FindFormByName(S("FormPAracTip")));
        EXPECT_NE(uyum, nullptr);
        if (uyum) {
            EXPECT_EQ(uyum->LblStokKod->text(), S("P-1"));
            delete uyum;
        }
        f->GridStokSec();
        ASSERT_EQ(f->GridParca->rowCount(), 1);
        // A quantity typed into the grid is posted with its amount.
        f->GridParca->item(0, TFormExpert::PAdet)->setText(S("3"));
        EXPECT_EQ(f->dosya().parcalar[0].TOPLAM, 300);
        // Closing with unsaved changes is refused.
        f->reject();
        EXPECT_EQ(messages.lastText(), S("Değişikliği Saklayın yada İptal Ediniz!"));
        f->alan(S("PLAKA_NO"))->setText(S("34 abc"));
        f->BtnKaydet->click();
        EXPECT_EQ(messages.lastText(), kPlakaHatali);
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM EXPER")), 0);
        f->alan(S("PLAKA_NO"))->setText(S("34ABC01"));
        // Amounts are typed the Turkish way; a plain "12.5" is no amount
        // here: the refusal names the field by its caption and leaves the
        // text in it.
        f->alan(S("SATIS_FYT"))->setText(S("12.5"));
        f->BtnKaydet->click();
        EXPECT_EQ(messages.lastText(), S("Araç Sıfır Değeri: sayı bekleniyor: 12.5"));
        EXPECT_EQ(f->alan(S("SATIS_FYT"))->text(), S("12.5"));
        f->alan(S("SATIS_FYT"))->setText(S("1.250.000,50"));
        for (const auto& [kolon, baslik] :
             {std::pair{"KM", "Hasar KM"}, std::pair{"DEVIR_MASRAFI", "Devir Masrafı"},
              std::pair{"IKI_EL_DEGERI", "İkinci El Değeri"}, std::pair{"YED_PAR_KYUZDE", "Yedek Parça Yüzdesi"},
              std::pair{"SIG_ALNCK_TUT", "Sigortadan Alınacak"}, std::pair{"SIG_AL_TUT", "Sigortadan Alınan"},
              std::pair{"KALAN_HASAR_TUT", "Kalan Hasar Tutarı"}}) {
            QLineEdit* e = f->alan(S(kolon));
            const QString once = e->text();
            e->setText(S("on"));
            f->BtnKaydet->click();
            EXPECT_EQ(messages.lastText(), S(baslik) + S(": sayı bekleniyor: on")) << kolon;
            EXPECT_EQ(e->text(), S("on")) << kolon;
            e->setText(once);
        }
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM EXPER")), 0);
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM EXPER")), 0);
        f->alan(S("SATIS_FYT"))->setText(S("1.250.000,50"));
        f->BtnKaydet->click();
        EXPECT_FALSE(f->duzenleniyor());
        // Printing needs a saved file.
        QStringList printed;
        report::Document belge;
        report::SetPreviewHook([&](const report::Document& doc) {
            printed = doc.texts(1);
            belge = doc;
        });
        f->BtnOnExpertiz->click();
        EXPECT_TRUE(printed.contains(S("ÖN EKSPERTİZ FORMU")));
        // A right-aligned amount and the text column after it keep a gap on
        // the parts' header and rows ("TUTAR" and "RAFYERİ" ran together).
        for (const char* bant : {"_ParcaBaslik", "_ParcaSatir"}) {
            const QList<report::LayoutItem> l = belge.find(1, S(bant));
            EXPECT_FALSE(l.isEmpty()) << bant;
            for (const report::LayoutItem& a : l)
                for (const report::LayoutItem& b : l)
                    if ((a.align & Qt::AlignRight) && (b.align & Qt::AlignLeft) && qAbs(a.rect.top() - b.rect.top()) < 0.5
                        && b.rect.left() >= a.rect.left()) {
                        EXPECT_GT(b.rect.left() - a.rect.right(), 1.0) << bant << ": " << a.text.toStdString() << " | "
                                                                    << b.text.toStdString();
                    }
        }
        // "Yaz&dır 2" is one button whose menu prints the file and designs its form.
        ASSERT_TRUE(f->BtnYazdir2->menu());
        QStringList yazdir2;
        for (const QAction* a : f->BtnYazdir2->menu()->actions())
            yazdir2 << a->text();
        EXPECT_EQ(yazdir2, QStringList({S("Yazdır"), S("Form Dizaynı")}));
        EXPECT_EQ(f->findChild<QPushButton*>(S("BtnFormDizayn")), nullptr);
        f->ActYazdir2->trigger();
        EXPECT_TRUE(printed.contains(S("DEĞİŞMESİ GEREKEN HASARLI PARÇALAR")));
        EXPECT_TRUE(printed.contains(S("FAR")));
        f->BtnParcaYazdir->click();
        EXPECT_TRUE(printed.contains(S("EXPERTİZ YEDEK PARÇA LİSTESİ")));
        // The parts list: no text starts right where an amount before it ends
        // ("2.175,00 A-01-1" ran together).
        {
            QList<report::LayoutItem> satir;
            for (const report::LayoutItem& i : belge.pages.value(0).items)
                if (!i.text.isEmpty())
                    satir << i;
            EXPECT_FALSE(satir.isEmpty());
            for (const report::LayoutItem& a : satir)
                for (const report::LayoutItem& b : satir)
                    if ((a.align & Qt::AlignRight) && a.text.contains(QRegularExpression(S("\\d,\\d\\d$")))
                        && (b.align & Qt::AlignLeft) && qAbs(a.rect.top() - b.rect.top()) < 0.5
                        && b.rect.left() >= a.rect.right() - 0.01) {
                        EXPECT_GT(b.rect.left() - a.rect.right(), 1.5)
                            << a.text.toStdString() << " | " << b.text.toStdString();
                    }
        }
        f->BtnSikayet->click();
        EXPECT_TRUE(f->LblSikayetler->text().contains(S("Sol çamurluk")));
        // Closed after the save, the window is gone and the list shows the file.
        f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(acikDosya(), nullptr);
    }
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM EXPERPAR WHERE ADET = 3 AND TOPLAM = 300")), 1);
    EXPECT_DOUBLE_EQ(SqlLookup(db, S("SELECT HASAR_TUT FROM EXPER")).toDouble(), 360);
    EXPECT_DOUBLE_EQ(SqlLookup(db, S("SELECT SATIS_FYT FROM EXPER")).toDouble(), 1250000.5);
    EXPECT_EQ(list.rowCount(), 1);

    // A second "&Yeni" on the same work order opens the existing file.
    list.BtnYeni->click();
    {
        TFormExpert* f = acikDosya();
        ASSERT_TRUE(f);
        f->isEmriSec(S("H000001"));
        EXPECT_FALSE(f->dosya().yeni);
        EXPECT_EQ(f->GridParca->rowCount(), 1);
        EXPECT_EQ(f->alan(S("SATIS_FYT"))->text(), S("1.250.000,50"));
        delete f;
    }

    // The filter: the end day includes a damage at 18:00; invoiced files only.
    workshop::BosTarihSil(list.DtHasarBas);
    list.DtHasarSon->setDate(QDate(2026, 3, 2));
    list.BtnFiltrele->click();
    EXPECT_EQ(list.rowCount(), 1);
    list.DtHasarSon->setDate(QDate(2026, 3, 1));
    list.BtnFiltrele->click();
    EXPECT_EQ(list.rowCount(), 0);
    list.BtnFiltreKaldir->click();
    list.EdKmBas->setText(S("on bin"));
    list.BtnFiltrele->click();
    EXPECT_TRUE(messages.lastText().startsWith(S("Hasar KM bir sayı olmalıdır")));
    list.BtnFiltreKaldir->click();
    list.CbFatura->setCurrentIndex(1);
    list.BtnFiltrele->click();
    EXPECT_EQ(list.rowCount(), 0);
    list.BtnFiltreKaldir->click();

    // "Kayıt Sil": No keeps the file, Yes takes it with its parts.
    ASSERT_EQ(list.currentIsEmriNo(), S("H000001"));
    messages.answer(MsgNo);
    list.BtnSil->click();
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM EXPER")), 1);
    messages.answer(MsgYes);
    list.BtnSil->click();
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM EXPER")), 0);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM EXPERPAR")), 0);
    EXPECT_EQ(list.rowCount(), 0);
}

TEST_F(ExpertFormsTest, TheListsCommandsFollowTheExpertiseRight)
{
    struct Case {
        const char* right;
        bool yeni, degistir, sil;
    };
    const Case cases[] = {{"H", false, false, false}, {"N", true, false, false}, {"D", true, true, false}, {"Y", true, true, true}};
    for (const Case& c : cases) {
        ctx.AktifKullanici.exper = S(c.right);
        TFormBrExpert list(ctx, 0);
        EXPECT_EQ(list.BtnYeni->isEnabled(), c.yeni) << c.right;
        EXPECT_EQ(list.BtnDegistir->isEnabled(), c.degistir) << c.right;
        EXPECT_EQ(list.BtnSil->isEnabled(), c.sil) << c.right;
    }
}

// The estimator reaches the part search with Ctrl+K from anywhere in the
// file and adds a part by keyboard only.
TEST_F(ExpertFormsTest, APartIsFoundAndAddedByKeyboard)
{
    ExpertDosya d = YeniExpert();
    ExpertIsEmriAl(db, d, S("H000001"));
    ExpertKaydet(ctx, db, d);
    TFormExpert f(ctx);
    ASSERT_TRUE(f.dosyaAc(S("H000001")));
    f.show();
    QApplication::setActiveWindow(&f);
    QTest::keyClick(&f, Qt::Key_K, Qt::ControlModifier);
    ASSERT_EQ(QApplication::focusWidget(), f.EdParcaAra);
    test::KlavyeIleEkle(&f, f.EdParcaAra, f.GridStok, S("P-1"));
    EXPECT_EQ(f.GridParca->rowCount(), 1) << messages.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(QApplication::focusWidget(), f.EdParcaAra);
}

// Each part row shows its VAT amount and the part's shelf in the main
// warehouse; a part without a shelf there shows none.
TEST_F(ExpertFormsTest, APartRowShowsItsVatAmountAndItsMainWarehouseShelf)
{
    anaDepo();
    db.exec(S("INSERT INTO STOK (STOK_NO, STOK_KOD_NO, STOK_ADI_TR, SAT_FYT_TL, KDV) VALUES (2, 'P-2', 'STOP', 50, 10)"));
    birDosya();
    TFormExpert f(ctx);
    ASSERT_TRUE(f.dosyaAc(S("H000001")));
    f.show();
    QApplication::setActiveWindow(&f);
    for (const char* kod : {"P-1", "P-2"}) {
        f.EdParcaAra->setFocus();
        test::KlavyeIleEkle(&f, f.EdParcaAra, f.GridStok, S(kod));
    }
    ASSERT_EQ(f.GridParca->rowCount(), 2) << messages.texts().join(S(" | ")).toStdString();
    int kdvTut = -1, raf = -1;
    for (int c = 0; c < f.GridParca->columnCount(); ++c) {
        const QString baslik = f.GridParca->horizontalHeaderItem(c)->text();
        if (baslik == S("KDV Tutarı"))
            kdvTut = c;
        if (baslik == S("Raf Yeri"))
            raf = c;
    }
    ASSERT_GE(kdvTut, 0);
    ASSERT_GE(raf, 0);
    const struct {
        const char* kdv;
        const char* raf;
    } beklenen[] = {{"20,00", "A-01"}, {"5,00", ""}};
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(f.GridParca->item(r, kdvTut)->text(), S(beklenen[r].kdv)) << r;
        EXPECT_EQ(f.GridParca->item(r, raf)->text(), S(beklenen[r].raf)) << r;
        EXPECT_FALSE(f.GridParca->item(r, kdvTut)->flags() & Qt::ItemIsEditable);
        EXPECT_FALSE(f.GridParca->item(r, raf)->flags() & Qt::ItemIsEditable);
    }
}

// The labour search has the same keys: Ctrl+Alt+K / Ctrl+Alt+A bring the
// labour page forward in the code or name mode, Enter, Enter and Enter add the
// operation, and its time is typed next.
TEST_F(ExpertFormsTest, ALabourOperationIsFoundAndAddedByKeyboardInEitherMode)
{
    db.exec(S("INSERT INTO FRT (MODEL_KODU, FRT_KODU, FRT_ADI, FRT_ZAMAN, BIRIM_FIYAT_TL, KDV) "
              "VALUES ('ZZ', 'BOYA-1', 'KAPI BOYASI', 2, 150, 20)"));
    ExpertDosya d = YeniExpert();
    ExpertIsEmriAl(db, d, S("H000001"));
    ExpertKaydet(ctx, db, d);
    const struct {
        Qt::Key tus;
        const char* metin;
        const char* etiket;
    } durumlar[] = {{Qt::Key_K, "BOYA", "Koda Göre"}, {Qt::Key_A, "KAPI", "Ada Göre"}};
    for (const auto& c : durumlar) {
        SCOPED_TRACE(c.metin);
        TFormExpert f(ctx);
        ASSERT_TRUE(f.dosyaAc(S("H000001")));
        f.show();
        QApplication::setActiveWindow(&f);
        f.EdParcaAra->setFocus();
        QTest::keyClick(f.EdParcaAra, c.tus, Qt::ControlModifier | Qt::AltModifier);
        ASSERT_EQ(QApplication::focusWidget(), f.EdIscAra);
        EXPECT_EQ(f.LblIscAraTur->text(), S(c.etiket));
        test::KlavyeIleEkle(&f, f.EdIscAra, f.GridFrt, S(c.metin));
        ASSERT_EQ(f.GridIscilik->rowCount(), 1) << messages.texts().join(S(" | ")).toStdString();
        EXPECT_EQ(f.GridIscilik->item(0, 0)->text(), S("BOYA-1"));
        EXPECT_EQ(QApplication::focusWidget(), f.GridIscilik);
        EXPECT_EQ(f.GridIscilik->currentColumn(), 2);  // "SÜRE"
        EXPECT_TRUE(f.EdIscAra->text().isEmpty());
    }
}

// The file shows its amounts with two decimals and the km with none: a save
// that did not touch them keeps them as stored; a figure typed is taken.
TEST_F(ExpertFormsTest, ASaveKeepsTheFiguresItShowsShorterUnlessTyped)
{
    ctx.AktifKullanici.exper = S("Y");
    ExpertDosya d = YeniExpert();
    ExpertIsEmriAl(db, d, S("H000001"));
    d.bas[S("KM")] = 1500.4;
    d.bas[S("SATIS_FYT")] = 1234.567;
    ExpertKaydet(ctx, db, d);
    const auto sutun = [&](const char* kolon) {
        return SqlLookup(db, S("SELECT %1 FROM EXPER WHERE IS_EMRI_NO = 'H000001'").arg(S(kolon))).toDouble();
    };
    {
        TFormExpert f(ctx);
        ASSERT_TRUE(f.dosyaAc(S("H000001")));
        f.show();
        QLineEdit* kaza = f.alan(S("KAZA_SEKLI"));
        kaza->setFocus();
        QTest::keyClicks(kaza, S("arkadan"));
        f.BtnKaydet->click();
        EXPECT_EQ(SqlLookup(db, S("SELECT KAZA_SEKLI FROM EXPER WHERE IS_EMRI_NO = 'H000001'")).toString().trimmed(),
                  S("arkadan"));
        EXPECT_DOUBLE_EQ(sutun("KM"), 1500.4);
        EXPECT_DOUBLE_EQ(sutun("SATIS_FYT"), 1234.567);
    }
    TFormExpert f(ctx);
    ASSERT_TRUE(f.dosyaAc(S("H000001")));
    f.show();
    for (const char* kolon : {"KM", "SATIS_FYT"}) {
        QLineEdit* e = f.alan(S(kolon));
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, S("7,5"));
    }
    f.BtnKaydet->click();
    EXPECT_DOUBLE_EQ(sutun("KM"), 7.5);
    EXPECT_DOUBLE_EQ(sutun("SATIS_FYT"), 7.5);
}

// The file's amounts, its parts' VAT and totals and both expertise prints show
// in the working year's money format (whole lira up to 2004); the quantity and
// the spare-part percentage keep their decimals, and a save that did not touch
// an amount keeps it as stored.
TEST_F(ExpertFormsTest, ExpertiseMoneyShowsTheWorkingYearsDecimals)
{
    ExpertDosya d = YeniExpert();
    ExpertIsEmriAl(db, d, S("H000001"));
    d.bas[S("SATIS_FYT")] = 1234.56;
    d.bas[S("YED_PAR_KYUZDE")] = 12.5;
    ExpertParca p;
    p.SIRANO = 1;
    p.PARCA_NO = S("P-1");
    p.YP_AD = S("FAR");
    p.ADET = 2.5;
    p.BRFIYAT = 1234.56;
    p.KDV = 20;
    p.TOPLAM = 3086.4;
    d.parcalar << p;
    ExpertIscilik i;
    i.ISCILIK_KOD = S("I-1");
    i.ISCILIK_AD = S("FAR AYARI");
    i.SURE = 1.25;
    i.BRFIYAT = 100;
    i.TOPLAM = 125;
    d.iscilikler << i;
    d.tahminDegisti = true;
    ExpertToplamlariYaz(d);
    ExpertKaydet(ctx, db, d);
    // 2.5 pieces at 1,234.56: 3,086.40 and 617.28 VAT.
    struct Case {
        const char* yil;
        const char* fiyat;
        const char* tutar;
        const char* kdv;
    } const cases[] = {{"2004", "1.235", "3.086", "617"}, {"2005", "1.234,56", "3.086,40", "617,28"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yil);
        ctx.CalismaYili = S(c.yil);
        SetupMoneyFormats(ctx);
        {
            TFormExpert f(ctx);
            ASSERT_TRUE(f.dosyaAc(S("H000001")));
            f.show();
            EXPECT_EQ(f.alan(S("SATIS_FYT"))->text(), S(c.fiyat));
            EXPECT_EQ(f.alan(S("YED_PAR_KYUZDE"))->text(), S("12,50"));
            EXPECT_TRUE(f.LblToplamlar->text().contains(S("Yedek Parça: ") + S(c.tutar) + S("   İşçilik")))
                << f.LblToplamlar->text().toStdString();
            int kdvTut = -1;
            for (int k = 0; k < f.GridParca->columnCount(); ++k)
                if (f.GridParca->horizontalHeaderItem(k)->text() == S("KDV Tutarı"))
                    kdvTut = k;
            ASSERT_GE(kdvTut, 0);
            EXPECT_EQ(f.GridParca->item(0, kdvTut)->text(), S(c.kdv));
            ASSERT_GE(f.GridIscilik->rowCount(), 1);
            EXPECT_EQ(f.GridIscilik->item(0, TFormExpert::ISure)->text(), S("1,25")) << "a time is no money";
            QLineEdit* kaza = f.alan(S("KAZA_SEKLI"));
            kaza->setFocus();
            QTest::keyClicks(kaza, S("x"));
            f.BtnKaydet->click();
            EXPECT_DOUBLE_EQ(
                SqlLookup(db, S("SELECT SATIS_FYT FROM EXPER WHERE IS_EMRI_NO = 'H000001'")).toDouble(), 1234.56);
        }
        const QStringList form = report::Render(ExpertBandFormu(db, S("H000001"), false)).texts(1);
        const QStringList tasarim = report::Render(ExpertTasarimDuzeni(db, S("H000001"))).texts(1);
        for (const QStringList& sayfa : {form, tasarim})
            for (const char* m : {c.fiyat, c.tutar, "2,5"})
                EXPECT_TRUE(sayfa.contains(S(m))) << m << " in " << sayfa.join(S("|")).toStdString();
    }
}

// Both band forms print the file's customer and phone (the account the file
// form shows), also after the work order moved to another account.
TEST_F(ExpertFormsTest, TheBandFormsPrintTheFilesCustomer)
{
    db.exec(S("INSERT INTO CARI (CARI_KOD, FIRMA_ADI, TEL1) VALUES ('C1', 'ARAÇ SAHİBİ', '03124440000')"));
    db.exec(S("INSERT INTO CARI (CARI_KOD, FIRMA_ADI, TEL1) VALUES ('C2', 'BAŞKA CARİ', '03125550000')"));
    ExpertDosya d = YeniExpert();
    ExpertIsEmriAl(db, d, S("H000001"));
    ExpertKaydet(ctx, db, d);
    for (const char* cari : {"C1", "C2"}) {
        SCOPED_TRACE(cari);
        db.exec(S("UPDATE ISEMRI SET CARI_KOD = :C"), {{S("C"), S(cari)}});
        for (const bool onExpertiz : {false, true}) {
            const QStringList form = report::Render(ExpertBandFormu(db, S("H000001"), onExpertiz)).texts(1);
            EXPECT_TRUE(form.contains(S("ARAÇ SAHİBİ"))) << form.join(S("|")).toStdString();
            EXPECT_TRUE(form.contains(S("03124440000"))) << form.join(S("|")).toStdString();
            EXPECT_FALSE(form.contains(S("BAŞKA CARİ")));
        }
    }
}

TEST_F(ExpertFormsTest, AnInvoicedFileRefusesNewPartsInTheForm)
{
    ExpertDosya d = YeniExpert();
    ExpertIsEmriAl(db, d, S("H000001"));
    ExpertKaydet(ctx, db, d);
    db.exec(S("INSERT INTO SERFAT (SATIS_NO, FAT_TUR, IS_EMRI_NO) VALUES (1, 'E', 'H000001')"));
    TFormExpert f(ctx);
    ASSERT_TRUE(f.dosyaAc(S("H000001")));
    f.EdParcaAra->setText(S("P-1"));
    f.EdParcaAraReturn();
    f.GridStok->setCurrentIndex(f.GridStok->model()->index(0, 0));
    f.GridStokSec();
    EXPECT_EQ(messages.lastText(), kFaturaKesilmis);
    EXPECT_EQ(f.GridParca->rowCount(), 0);
}

// The parts tab: the current result's part per warehouse with its shelf,
// prices in the money format, a new stock card and a new labour card searched
// at once, and the parts grid's "Stok Kartı" opening a copy of the part's card.
TEST_F(ExpertFormsTest, ThePartsTabShowsTheWarehousesAndMakesNewCards)
{
    ctx.AktifKullanici.stok = S("Y");
    anaDepo();
    db.exec(S("INSERT INTO DEPO (DEPO_KODU, DEPO_ADI, SIRA) VALUES ('2', 'Servis Depo', 2)"));
    db.exec(S("INSERT INTO STOKMIK (STOK_NO, DEPO_KOD, MIKTAR) VALUES (1, '2', 2)"));
    db.exec(S("UPDATE STOK SET SAT_FYT_TL = 2175 WHERE STOK_NO = 1"));
    TFormExpert f(ctx);
    f.show();
    // The work order's caption takes the adviser to its number with Alt+N (no "&" shows).
    QLabel* ieEtiket = nullptr;
    for (QLabel* l : f.findChildren<QLabel*>())
        if (l->text() == S("İş Emri &No/Tip"))
            ieEtiket = l;
    ASSERT_TRUE(ieEtiket);
    EXPECT_EQ(ieEtiket->buddy(), f.EdIsEmriNo);
    f.isEmriSec(S("H000001"));
    f.EdParcaAra->setText(S("P-"));
    f.EdParcaAraReturn();
    ASSERT_EQ(f.GridStok->model()->rowCount(), 1);
    EXPECT_EQ(f.GridStok->model()->index(0, 5).data().toString(), S("2.175,00"));
    const int top = f.GridDepo->columnCount() - 1;
    ASSERT_EQ(top, 2);
    EXPECT_EQ(f.GridDepo->horizontalHeaderItem(top)->text(), S("Top.Mik"));
    // Each warehouse is captioned with the part's shelf there and its name.
    EXPECT_EQ(f.GridDepo->horizontalHeaderItem(0)->text(), S("Raf:[A-01] / [Ana Depo]"));
    EXPECT_EQ(f.GridDepo->horizontalHeaderItem(1)->text(), S("Raf:[] / [Servis Depo]"));
    EXPECT_EQ(f.GridDepo->item(0, 0)->text(), S("4"));
    EXPECT_EQ(f.GridDepo->item(0, 1)->text(), S("2"));
    EXPECT_EQ(f.GridDepo->item(0, top)->text(), S("6"));

    // The grid's "Stok Kartı": a new card prefilled from the row's part.
    f.GridStokSec();
    ASSERT_EQ(f.GridParca->rowCount(), 1);
    f.GridParca->setCurrentCell(0, TFormExpert::PKod);
    test::LookSupport pencere;
    QString kopyaAdi;
    pencere.acilinca<stock::TFormStokSakla>("stok-karti-kopya",
                                            [&](stock::TFormStokSakla* k) { kopyaAdi = k->EditStokAdiTr->text(); });
    f.ActStokKarti->trigger();
    EXPECT_EQ(kopyaAdi, S("FAR"));

    // "Yeni Stok": an empty new stock card.
    QString bosKod = S("?");
    pencere.acilinca<stock::TFormStokSakla>("yeni-stok",
                                            [&](stock::TFormStokSakla* k) { bosKod = k->EditParcaNo->text(); });
    f.BtnYeniStok->click();
    EXPECT_TRUE(bosKod.isEmpty()) << bosKod.toStdString();

    // "Yeni İşçilik Kartı": a new labour card for the vehicle's labour model.
    QString yeniKod = S("?");
    SetModalRunner([&](QDialog& d) {
        auto* k = qobject_cast<workshop::TFormFRTSakla*>(&d);
        EXPECT_TRUE(k);
        if (k)
            yeniKod = k->Alanlar.value(S("FRT_KODU"))->text();
        return int(QDialog::Rejected);
    });
    f.BtnYeniIscilik->click();
    EXPECT_TRUE(yeniKod.isEmpty()) << yeniKod.toStdString();
    f.BtnIptal->click();
}

// The file's document keys work on the page shown: on the parts page Insert
// adds the part chosen in the search and Ctrl+Delete deletes the current
// line; Ctrl+S saves. No key is bound twice.
// "Cari Seç" of the insurer offers the picked account's note first where the
// company asks for the notes (`CariMsgVar` "1"); the expert's never does.
// Either way the account's name reaches its field.
TEST_F(ExpertFormsTest, PickingTheInsurerOffersItsAccountsNote)
{
    db.exec(S("INSERT INTO CARI (CARI_KOD, FIRMA_ADI, CARI_GRP_KOD, ACIKLAMA) VALUES "
              "('S001', 'GÜVEN SİGORTA', 'S', 'Hasar önce teyit edilecek'), "
              "('R001', 'Eksper Bey', 'R', 'Raporu geç gönderir')"));
    const QString soru = S("GÜVEN SİGORTA ile İlgili Mesaj Var. Görmek İstiyormusunuz?");
    TFormExpert f(ctx);
    f.show();
    f.isEmriSec(S("H000001"));
    const struct {
        const char* ayar;     // CariMsgVar
        bool sigorta;         // the insurer's "Cari Seç", else the expert's
        bool soruldu;         // the note was offered
    } cases[] = {{"1", true, true}, {"0", true, false}, {"1", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.sigorta ? "insurer" : "expert") + ", CariMsgVar " + c.ayar);
        ctx.CariMsgVar = S(c.ayar);
        f.alan(S("SIGORTA_ADI"))->clear();
        f.alan(S("EXP_AD_SOYAD"))->clear();
        messages.clear();
        messages.answer(MsgNo); // "No" leaves the note unread
        const QString kod = c.sigorta ? S("S001") : S("R001");
        QTimer::singleShot(0, [kod] {
            auto* br = qobject_cast<accounts::TFormCariBr*>(QApplication::activeModalWidget());
            ASSERT_TRUE(br);
            ASSERT_TRUE(br->selectKod(kod));
            br->BtnSecClick();
        });
        (c.sigorta ? f.BtnSigortaSec : f.BtnEksperSec)->click();
        EXPECT_EQ(messages.texts(), c.soruldu ? QStringList{soru} : QStringList{});
        EXPECT_EQ(f.alan(c.sigorta ? S("SIGORTA_ADI") : S("EXP_AD_SOYAD"))->text(),
                  c.sigorta ? S("GÜVEN SİGORTA") : S("Eksper Bey"));
    }
    f.BtnIptal->click();
    f.close();
}

// Enter in the work-order field (read-only) takes the work order shown there
// again, as "İE Seç/Bul" takes a picked one: over a file with a plate only
// on "yes"; with no number shown it does nothing.
TEST_F(ExpertFormsTest, EnterInTheWorkOrderFieldCopiesTheWorkOrderAgain)
{
    TFormExpert f(ctx);
    f.show();
    QApplication::setActiveWindow(&f);
    f.EdIsEmriNo->setFocus();
    QTest::keyClick(f.EdIsEmriNo, Qt::Key_Return);
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_TRUE(f.alan(S("PLAKA_NO"))->text().isEmpty());
    f.isEmriSec(S("H000001"));
    ASSERT_EQ(f.alan(S("PLAKA_NO"))->text(), S("34ABC01"));
    const QString soru = S("Önceki Kaydın üzerine yazmayı onaylıyor musunuz?");
    for (const auto cevap : {MsgNo, MsgYes}) {
        SCOPED_TRACE(cevap == MsgYes ? "yes" : "no");
        f.alan(S("PLAKA_NO"))->setText(S("06XYZ99"));
        messages.clear();
        messages.answer(cevap);
        f.EdIsEmriNo->setFocus();
        QTest::keyClick(f.EdIsEmriNo, Qt::Key_Return);
        // The copied work order's second-hand value is 0 here (no factors): said as the button says it.
        EXPECT_EQ(messages.texts(), (cevap == MsgYes ? QStringList{soru, kEksikBilgi} : QStringList{soru}));
        EXPECT_EQ(f.alan(S("PLAKA_NO"))->text(), cevap == MsgYes ? S("34ABC01") : S("06XYZ99"));
    }
    f.BtnIptal->click();
    f.close();
}

// The parts grid's "Döviz Kodu" and "Kur" and the labour grid's "Döviz Kodu"
// take typing like the other columns of a row.
TEST_F(ExpertFormsTest, TheCurrencyColumnsTakeTyping)
{
    boyaliDosya(true);
    TFormExpert f(ctx);
    ASSERT_TRUE(f.dosyaAc(S("H000001")));
    f.show();
    ASSERT_EQ(f.GridParca->rowCount(), 1);
    ASSERT_EQ(f.GridIscilik->rowCount(), 1);
    for (int k : {int(TFormExpert::PDoviz), int(TFormExpert::PKur)})
        EXPECT_TRUE(f.GridParca->item(0, k)->flags() & Qt::ItemIsEditable) << k;
    EXPECT_TRUE(f.GridIscilik->item(0, TFormExpert::IDoviz)->flags() & Qt::ItemIsEditable);
    f.BtnIptal->click();
}

// Entering "İş E&mri Ara" by Tab or a click empties it, so Enter never
// searches an old text; coming back to the window keeps a search being typed.
TEST_F(ExpertFormsTest, EnteringTheSearchBoxEmptiesItAndComingBackToTheWindowKeepsIt)
{
    TFormExpert f(ctx);
    f.show();
    QApplication::setActiveWindow(&f);
    const auto yaz = [&] {
        f.EditAra->setFocus();
        QTest::keyClicks(f.EditAra, S("H0000"));
        f.EdIsEmriNo->setFocus();
        ASSERT_TRUE(f.EdIsEmriNo->hasFocus());
        EXPECT_EQ(f.EditAra->text(), S("H0000"));
    };
    // A click in the box.
    yaz();
    QTest::mouseClick(f.EditAra, Qt::LeftButton);
    ASSERT_TRUE(f.EditAra->hasFocus());
    EXPECT_TRUE(f.EditAra->text().isEmpty()) << "a click";
    // Shift+Tab from the button beside it.
    yaz();
    f.BtnAra->setFocus();
    QTest::keyClick(f.BtnAra, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(f.EditAra->hasFocus()) << qPrintable(QApplication::focusWidget()->objectName());
    EXPECT_TRUE(f.EditAra->text().isEmpty()) << "Shift+Tab";
    // Another window taken and left: the search typed so far stays.
    QTest::keyClicks(f.EditAra, S("H0001"));
    {
        QWidget baska;
        baska.show();
        QApplication::setActiveWindow(&baska);
        ASSERT_FALSE(f.EditAra->hasFocus());
        QApplication::setActiveWindow(&f);
    }
    ASSERT_TRUE(f.EditAra->hasFocus());
    EXPECT_EQ(f.EditAra->text(), S("H0001"));
    f.BtnIptal->click();
    f.close();
}

// The warehouse strip shows the current stock row's quantities, and the
// current part row's while the parts grid has the focus.
TEST_F(ExpertFormsTest, TheWarehouseStripFollowsThePartRowWhileThePartsGridHasTheFocus)
{
    anaDepo();
    db.exec(S("INSERT INTO STOK (STOK_NO, STOK_KOD_NO, STOK_ADI_TR, SAT_FYT_TL, KDV) VALUES (2, 'P-2', 'STOP', 50, 20)"));
    db.exec(S("INSERT INTO STOKMIK (STOK_NO, DEPO_KOD, MIKTAR, RAF_YERI) VALUES (2, '1', 7, 'B-02')"));
    TFormExpert f(ctx);
    f.show();
    QApplication::setActiveWindow(&f);
    f.isEmriSec(S("H000001"));
    f.EdParcaAra->setText(S("P-1"));
    f.EdParcaAraReturn();
    f.GridStokSec();
    ASSERT_EQ(f.GridParca->rowCount(), 1);
    f.EdParcaAra->setText(S("P-2"));
    f.EdParcaAraReturn();
    ASSERT_EQ(f.GridStok->model()->rowCount(), 1);
    const auto strip = [&] { return f.GridDepo->horizontalHeaderItem(0)->text() + S(" ") + f.GridDepo->item(0, 0)->text(); };
    EXPECT_EQ(strip(), S("Raf:[B-02] / [Ana Depo] 7"));
    f.GridParca->setFocus();
    f.GridParca->setCurrentCell(0, TFormExpert::PKod);
    EXPECT_EQ(strip(), S("Raf:[A-01] / [Ana Depo] 4"));
    f.GridStok->setFocus();
    f.GridStok->setCurrentIndex(QModelIndex());
    f.GridStok->setCurrentIndex(f.GridStok->model()->index(0, 0));
    EXPECT_EQ(strip(), S("Raf:[B-02] / [Ana Depo] 7"));
    f.BtnIptal->click();
    f.close();
}

// "M.Şikayeti Göster" shows the customer's requests on a panel over the
// summary page, which the user drags out of the way; "Kapat" hides it.
TEST_F(ExpertFormsTest, TheRequestsPanelIsDraggedOverThePage)
{
    TFormExpert f(ctx);
    f.resize(1200, 700);
    f.show();
    f.isEmriSec(S("H000001"));
    f.BtnSikayet->click();
    QWidget* panel = f.findChild<QWidget*>(S("PanelSikayet"));
    ASSERT_TRUE(panel && panel->isVisible());
    EXPECT_TRUE(f.LblSikayetler->text().contains(S("Sol çamurluk")));
    const QPoint once = panel->pos();
    ASSERT_GE(once.x(), 40);
    const auto fare = [&](QEvent::Type tur, QPoint nokta, Qt::MouseButton dugme, Qt::MouseButtons basili) {
        QMouseEvent e(tur, nokta, panel->mapToGlobal(nokta), dugme, basili, Qt::NoModifier);
        QApplication::sendEvent(panel, &e);
    };
    fare(QEvent::MouseButtonPress, {4, 4}, Qt::LeftButton, Qt::LeftButton);
    fare(QEvent::MouseMove, {4 - 40, 4 + 30}, Qt::NoButton, Qt::LeftButton);
    fare(QEvent::MouseButtonRelease, {4 - 40, 4 + 30}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(panel->pos(), once + QPoint(-40, 30));
    fare(QEvent::MouseMove, {4, 4}, Qt::NoButton, Qt::NoButton); // released: stays
    EXPECT_EQ(panel->pos(), once + QPoint(-40, 30));
    f.findChild<QPushButton*>(S("BtnSikayetKapat"))->click();
    EXPECT_FALSE(panel->isVisible());
    f.BtnIptal->click();
    f.close();
}

// The photo grid takes a picture pasted (Ctrl+V) into the current row, or a
// new row when it has none; its footer counts the rows.
TEST_F(ExpertFormsTest, APhotoIsPastedIntoTheGridAndTheFooterCountsTheRows)
{
    TFormExpert f(ctx);
    f.show();
    QApplication::setActiveWindow(&f);
    f.isEmriSec(S("H000001"));
    auto* sayi = f.findChild<QLabel*>(S("LblResimSayisi"));
    ASSERT_TRUE(sayi);
    EXPECT_EQ(sayi->text(), S("Kayıt Sayısı: 0"));
    QImage kirmizi(40, 30, QImage::Format_RGB32), mavi(40, 30, QImage::Format_RGB32);
    kirmizi.fill(Qt::red);
    mavi.fill(Qt::blue);
    const auto renk = [&](int satir) {
        return QImage::fromData(f.dosya().resimler.value(satir).FOTO).pixelColor(20, 15);
    };
    f.Sayfalar->setCurrentWidget(f.GridResim->parentWidget());
    QApplication::clipboard()->setImage(kirmizi);
    f.GridResim->setFocus();
    QTest::keyClick(f.GridResim, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(f.dosya().resimler.size(), 1);
    EXPECT_GT(renk(0).red(), 200);
    EXPECT_EQ(sayi->text(), S("Kayıt Sayısı: 1"));
    QApplication::clipboard()->setImage(mavi);
    f.GridResim->setCurrentCell(0, 2);
    QTest::keyClick(f.GridResim, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(f.dosya().resimler.size(), 1);
    EXPECT_GT(renk(0).blue(), 200);
    EXPECT_TRUE(f.duzenleniyor());
    f.BtnIptal->click();
    f.close();
}

// The file window's navigator starts a new file (rights D, N, Y) and
// deletes the file shown (Y only) after the list's question; a file with
// unsaved changes is not left for a new one.
TEST_F(ExpertFormsTest, TheFileWindowsNavigatorAddsAndDeletesFiles)
{
    birDosya();
    for (const char* hak : {"D", "N", "Y", "G"}) {
        SCOPED_TRACE(hak);
        ctx.AktifKullanici.exper = S(hak);
        TFormExpert f(ctx);
        ASSERT_TRUE(f.dosyaAc(S("H000001")));
        EXPECT_EQ(f.BtnDosyaEkle->isEnabled(), std::string("DNY").find(hak) != std::string::npos);
        EXPECT_EQ(f.BtnDosyaSil->isEnabled(), std::string(hak) == "Y");
    }
    ctx.AktifKullanici.exper = S("Y");
    TFormExpert f(ctx);
    f.show();
    ASSERT_TRUE(f.dosyaAc(S("H000001")));
    messages.answer(MsgNo);
    f.BtnDosyaSil->click();
    EXPECT_EQ(messages.lastText(), S("Silmek İstediğinizden Emin misiniz?"));
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM EXPER")), 1);
    messages.answer(MsgYes);
    f.BtnDosyaSil->click();
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM EXPER")), 0);
    EXPECT_TRUE(f.dosya().yeni);
    EXPECT_FALSE(f.BtnDosyaSil->isEnabled());
    f.isEmriSec(S("H000001"));
    messages.clear();
    f.BtnDosyaEkle->click();
    EXPECT_EQ(messages.texts(), QStringList{S("Değişikliği Saklayın yada İptal Ediniz!")});
    EXPECT_EQ(f.alan(S("PLAKA_NO"))->text(), S("34ABC01"));
    f.BtnKaydet->click();
    ASSERT_EQ(count(S("SELECT COUNT(*) FROM EXPER")), 1);
    f.BtnDosyaEkle->click();
    EXPECT_TRUE(f.dosya().yeni);
    EXPECT_TRUE(f.alan(S("PLAKA_NO"))->text().isEmpty());
    f.close();
}

TEST_F(ExpertFormsTest, TheFilesKeysAddDeleteAndSave)
{
    TFormBrExpert list(ctx, 0);
    list.BtnYeni->click();
    TFormExpert* f = acikDosya();
    ASSERT_TRUE(f);
    QApplication::setActiveWindow(f);
    EXPECT_TRUE(test::CakisanTuslar(f).isEmpty()) << test::CakisanTuslar(f).join(S("; ")).toStdString();
    f->isEmriSec(S("H000001"));
    for (int i = 0; i < f->Sayfalar->count(); ++i)
        if (f->Sayfalar->tabText(i) == S("Yedek Parça"))
            f->Sayfalar->setCurrentIndex(i);
    ASSERT_TRUE(f->Sayfalar->currentWidget()->isAncestorOf(f->GridParca));
    f->EdParcaAra->setText(S("P-"));
    f->EdParcaAraReturn();
    f->GridStok->setCurrentIndex(f->GridStok->model()->index(0, 0));
    QTest::keyClick(f, Qt::Key_Insert);
    ASSERT_EQ(f->GridParca->rowCount(), 1) << messages.texts().join(S(" | ")).toStdString();
    f->GridParca->setCurrentCell(0, 0);
    QTest::keyClick(f, Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(f->GridParca->rowCount(), 0);
    QTest::keyClick(f, Qt::Key_Insert);
    ASSERT_EQ(f->GridParca->rowCount(), 1);
    QTest::keyClick(f, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(f->duzenleniyor()) << messages.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM EXPER")), 1);
    f->close();
}

// The found parts sort by a click on a column's header; the part chosen is
// the one the current row shows, and a new search comes in its own order.
TEST_F(ExpertFormsTest, FoundPartsSortByHeaderAndTheRowShownIsAdded)
{
    db.exec(S("INSERT INTO STOK (STOK_NO, STOK_KOD_NO, STOK_ADI_TR, SAT_FYT_TL, KDV) VALUES (2, 'P-2', 'ARKA TAMPON', 300, 20)"));
    ExpertDosya d = YeniExpert();
    ExpertIsEmriAl(db, d, S("H000001"));
    ExpertKaydet(ctx, db, d);
    TFormExpert f(ctx);
    ASSERT_TRUE(f.dosyaAc(S("H000001")));
    f.show();
    f.aramaTuru(false, false);
    const auto kodlar = [&f] {
        QStringList l;
        for (int r = 0; r < f.GridStok->model()->rowCount(); ++r)
            l << f.GridStok->model()->index(r, 1).data().toString();
        return l;
    };
    const struct {
        int kolon; // the header clicked: the name, then the price twice (dearest first)
        int tiklama;
        QStringList sira;
    } durumlar[] = {{2, 1, {S("P-2"), S("P-1")}}, {5, 2, {S("P-2"), S("P-1")}}};
    for (const auto& c : durumlar) {
        SCOPED_TRACE(c.kolon);
        f.EdParcaAra->setText(S("P-"));
        f.EdParcaAraReturn();
        ASSERT_EQ(kodlar(), (QStringList{S("P-1"), S("P-2")}));
        QHeaderView* h = f.GridStok->horizontalHeader();
        for (int i = 0; i < c.tiklama; ++i) {
            QApplication::processEvents();
            QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                              QPoint(h->sectionViewportPosition(c.kolon) + h->sectionSize(c.kolon) / 2, h->height() / 2));
        }
        EXPECT_EQ(kodlar(), c.sira);
        f.GridStok->setCurrentIndex(f.GridStok->model()->index(0, 0));
        f.GridStokSec();
        ASSERT_FALSE(f.dosya().parcalar.isEmpty());
        EXPECT_EQ(f.dosya().parcalar.last().PARCA_NO, c.sira.first());
    }
    // A search again: the header no longer claims an order.
    f.EdParcaAra->setText(S("P-"));
    f.EdParcaAraReturn();
    EXPECT_EQ(f.GridStok->horizontalHeader()->sortIndicatorSection(), -1);
}

} // namespace

// The damage file's fields take no more than their columns of EXPER hold.
TEST_F(ExpertFormsTest, TheFilesFieldsTakeNoMoreThanTheirColumns)
{
    boyaliDosya(false);
    TFormExpert f(ctx);
    ASSERT_TRUE(f.dosyaAc(S("H000001")));
    const std::map<QString, QString> alanlar = {{S("EdIscAra"), {}}, {S("EdParcaAra"), {}}, {S("EditAra"), {}},
                                                {S("EdSASE_NO"), S("EXPER.SASE_NO")},
                                                {S("EdPLAKA_NO"), S("EXPER.PLAKA_NO")},
                                                {S("EdMOTOR_NO"), S("EXPER.MOTOR_NO")}, {S("EdKM"), {}},
                                                {S("EdSATIS_FYT"), {}}, {S("EdDEVIR_MASRAFI"), {}},
                                                {S("EdIKI_EL_DEGERI"), {}}, {S("EdYED_PAR_KYUZDE"), {}},
                                                {S("EdSIGORTA_ADI"), S("EXPER.SIGORTA_ADI")},
                                                {S("EdSIGORTA_TEL"), S("EXPER.SIGORTA_TEL")},
                                                {S("EdSIGORTA_FAX"), S("EXPER.SIGORTA_FAX")},
                                                {S("EdSIG_POLICE_NO"), S("EXPER.SIG_POLICE_NO")},
                                                {S("EdSIG_ACENTA_KOD"), S("EXPER.SIG_ACENTA_KOD")},
                                                {S("EdSIG_DOSYA_NO"), S("EXPER.SIG_DOSYA_NO")},
                                                {S("EdEXP_AD_SOYAD"), S("EXPER.EXP_AD_SOYAD")},
                                                {S("EdEXP_TEL"), S("EXPER.EXP_TEL")},
                                                {S("EdEXP_FAX"), S("EXPER.EXP_FAX")},
                                                {S("EdREVIZI_EXP_ADI"), S("EXPER.REVIZI_EXP_ADI")},
                                                {S("EdGRKITAPNO"), S("EXPER.GRKITAPNO")},
                                                {S("EdKAZA_SEKLI"), S("EXPER.KAZA_SEKLI")},
                                                {S("EdDIGER"), S("EXPER.DIGER")},
                                                {S("EdUC_SAH_SIG_ADI"), S("EXPER.UC_SAH_SIG_ADI")},
                                                {S("EdUC_SAH_ACENTA_KOD"), S("EXPER.UC_SAH_ACENTA_KOD")},
                                                {S("EdUC_SAH_POLICE_NO"), S("EXPER.UC_SAH_POLICE_NO")},
                                                {S("EdUC_SAH_PLAKA"), S("EXPER.UC_SAH_PLAKA")},
                                                {S("EdUC_SAH_EHLIYET"), S("EXPER.UC_SAH_EHLIYET")},
                                                {S("EdUC_SAH_SASE_NO"), S("EXPER.UC_SAH_SASE_NO")},
                                                {S("EdEHLIYET_NO"), S("EXPER.EHLIYET_NO")},
                                                {S("EdODEME_BANKA1"), S("EXPER.ODEME_BANKA1")},
                                                {S("EdODEME_BANKA2"), S("EXPER.ODEME_BANKA2")},
                                                {S("EdHESAP_NO"), S("EXPER.HESAP_NO")}, {S("EdSIG_ALNCK_TUT"), {}},
                                                {S("EdSIG_AL_TUT"), {}}, {S("EdKALAN_HASAR_TUT"), {}},
                                                {S("EdKAL_MASRAF_NEREDEN"), S("EXPER.KAL_MASRAF_NEREDEN")},
                                                {S("EdKAMPANYA"), S("EXPER.KAMPANYA")}};
    const QStringList farklar = test::UzunlukFarklari(&f, db, alanlar);
    EXPECT_TRUE(farklar.isEmpty()) << farklar.join(QLatin1Char('\n')).toStdString();
}

} // namespace tornaly::aftersales
