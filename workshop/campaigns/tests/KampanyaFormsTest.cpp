#include "controls/SayiAlani.h"
#include "../../dispositions/tests/DispozFixture.h"
#include "../../common/tests/BaslikTiklama.h"
#include "connection/DialogRunner.h"
#include "db/udbconn.h"
#include "mainwindow/EntryPoints.h"
#include "mainwindow/Targets.h"
#include "report/RaporCikti.h"
#include "report/ReportEngine.h"
#include "progress/UzunIs.h"
#include "testsupport/HucreTiklama.h"
#include "testsupport/IlerlemeSupport.h"
#include "testsupport/KapanisSupport.h"
#include "controls/KartDiyalogu.h"
#include "testsupport/XlsWriter.h"
#include "workshop/WorkshopEntry.h"
#include "workshop/campaigns/Kampanya.h"
#include "workshop/campaigns/forms/DispozKampanya.h"
#include "workshop/campaigns/forms/KampanyaForm.h"
#include "workshop/dispositions/forms/dispoz.h"
#include "workshop/vehicles/forms/AracGecmisi.h"
#include "util/Utf8.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QButtonGroup>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace tornaly;
using namespace tornaly::workshop;
using tornaly::test::DispozTest;
using tornaly::test::TestDatabase;

namespace {
using tornaly::text::S;

struct Modal {
    QStringList acilan;
    std::function<int(QDialog&)> cevap;
    ModalRunner onceki;
    Modal()
    {
        onceki = SetModalRunner([this](QDialog& d) {
            acilan << d.objectName();
            return cevap ? cevap(d) : int(QDialog::Rejected);
        });
    }
    ~Modal() { SetModalRunner(onceki); }
};
} // namespace

// The dispositions fixture's work order W000001 on VF1AAA11111111111, owned
// by M001 (a fleet customer here), and a second vehicle of another owner.
class KampanyaFormsTest : public DispozTest {
protected:
    void SetUp() override
    {
        DispozTest::SetUp();
        ctx.Database1 = db;
        addVehicle(S("VF1AAA11111111111"), S("34AB12"), S("M001"));
        addCustomer(S("K001"), S("ALİ KAYA"));
        addVehicle(S("VF1BBB22222222222"), S("34CD34"), S("K001"));
        db.exec(S("UPDATE CARI SET CARI_GRP_KOD = 'F' WHERE CARI_KOD = 'M001'"));
        db.exec(S("UPDATE CARI SET CARI_GRP_KOD = 'K' WHERE CARI_KOD = 'K001'"));
    }
    // General campaigns by name, saved as the campaign form saves them.
    void kampanyalar(std::initializer_list<const char*> adlar)
    {
        for (const char* ad : adlar) {
            QVariantMap k = KampIEYeni(db);
            k[S("ADI")] = S(ad);
            k[S("TIP")] = S("G");
            KampIEKaydet(db, k);
        }
    }
    void TearDown() override
    {
        report::SetPreviewHook({});
        DispozTest::TearDown();
    }
};

TEST_F(KampanyaFormsTest, TheMainWindowTilesOpenBothCampaignWindows)
{
    Targets().clear();
    workshop::RegisterEntryPoints();
    Modal m;
    for (const char* hedef : {entry::KampanyaBak, entry::TeknikKampanyaGoster}) {
        OpenRequest r;
        r.target = S(hedef);
        r.ctx = &ctx;
        ASSERT_TRUE(Targets().isRegistered(r.target)) << hedef;
        Targets().routine(r.target)(r);
    }
    Targets().clear();
    EXPECT_EQ(m.acilan, (QStringList{S("FormKampIEBak"), S("FormKampanya")}));
}

TEST_F(KampanyaFormsTest, ANewCampaignIsBuiltFromTheCriteriaAndKept)
{
    // W000001 came on 2025-01-10: with a no-visit period around it only the
    // other vehicle is listed; with "Filo" nobody is.
    TFormKampIEYaz f(ctx, -1);
    ASSERT_TRUE(f.Yeni);
    EXPECT_TRUE(f.PnlKampanya->isHidden());
    EXPECT_TRUE(f.BtnListeSakla->isHidden());
    f.CbTip->setCurrentIndex(f.CbTip->findData(S("S")));
    f.EdGelmeBas->setDate(QDate(2025, 1, 1));
    f.EdGelmeSon->setDate(QDate(2025, 1, 31));
    f.BtnSorgu->click();
    EXPECT_EQ(f.LblSayi->text(), S("Listedeki Kayıt Sayısı : 1"));
    EXPECT_EQ(f.Grid->item(0, 2)->text(), S("VF1BBB22222222222"));
    EXPECT_FALSE(f.BtnListeSakla->isHidden());
    // A year that is no number gets a message and lists nothing new.
    f.EdYil->setText(S("20x4"));
    messages.clear();
    f.BtnSorgu->click();
    EXPECT_EQ(messages.count(), 1);
    f.EdYil->clear();

    messages.answer(MsgYes);
    f.BtnListeSakla->click();
    EXPECT_EQ(messages.texts().last(), S("Liste Saklansın mı?"));
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM KAMPIEAY")), 1);
    EXPECT_FALSE(f.Yeni);
    EXPECT_FALSE(f.PnlKampanya->isHidden());
    EXPECT_FALSE(f.PnlKriter->isEnabled());
    EXPECT_TRUE(f.BtnListeSakla->isHidden());

    f.EdAdi->setText(S("BAHAR"));
    f.EdKampBas->setDate(QDate(2025, 3, 1));
    f.EdKampSon->setDate(QDate(2025, 3, 31));
    f.EdIskYp->setText(S("10"));
    f.EdIskIsc->setText(S("12,5"));
    f.BtnKaydet->click();
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    const QVariantMap k = KampIEOku(db, f.Kampanya.value(S("SNO")).toDouble());
    EXPECT_EQ(k.value(S("ADI")).toString(), S("BAHAR"));
    EXPECT_DOUBLE_EQ(k.value(S("ISK_ISC")).toDouble(), 12.5);
    EXPECT_EQ(Query::toDate(k.value(S("KAMPSONTRH"))), QDate(2025, 3, 31));
}

// "Listeyi Sakla" keeps the list shown, with the criteria of its query, when
// a criterion was changed after "Sorguya Göre Yeni Listeyi Aç".
TEST_F(KampanyaFormsTest, TheKeptListIsTheListShown)
{
    const struct {
        const char* degisiklik;
        std::function<void(TFormKampIEYaz&)> degistir;
    } cases[] = {
        {"nothing", [](TFormKampIEYaz&) {}},
        {"the period", [](TFormKampIEYaz& f) { f.EdGelmeSon->setDate(QDate(2025, 1, 5)); }},
        {"the account group", [](TFormKampIEYaz& f) { f.RgCariGrup->button(5)->click(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degisiklik);
        TFormKampIEYaz f(ctx, -1);
        f.CbTip->setCurrentIndex(f.CbTip->findData(S("S")));
        f.EdGelmeBas->setDate(QDate(2025, 1, 1));
        f.EdGelmeSon->setDate(QDate(2025, 1, 31));
        f.BtnSorgu->click();
        ASSERT_EQ(f.LblSayi->text(), S("Listedeki Kayıt Sayısı : 1"));
        c.degistir(f);
        messages.answer(MsgYes);
        f.BtnListeSakla->click();
        ASSERT_FALSE(f.Yeni);
        const double sno = f.Kampanya.value(S("SNO")).toDouble();
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM KAMPIEAY WHERE SNO = :S AND SASE_NO = 'VF1BBB22222222222'"), {{S("S"), sno}}), 1);
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM KAMPIEAY WHERE SNO = :S"), {{S("S"), sno}}), 1);
        const QVariantMap k = KampIEOku(db, sno);
        EXPECT_EQ(Query::toDate(k.value(S("GELMESONTRH"))), QDate(2025, 1, 31));
    }
}

TEST_F(KampanyaFormsTest, ACentreCampaignOpensReadOnlyWithItsWarning)
{
    QVariantMap k = KampIEYeni(db);
    k[S("ADI")] = S("MERKEZ");
    KampIEExcelSase(db, k, {S("VF1BBB22222222222")});
    db.exec(S("UPDATE KAMPIE SET KAYNAK = 'M'"));
    messages.clear();
    TFormKampIEYaz f(ctx, k.value(S("SNO")).toDouble());
    EXPECT_EQ(messages.texts(), QStringList{MerkezKampanyaMesaji()});
    EXPECT_FALSE(f.PnlKampanya->isEnabled());
    EXPECT_FALSE(f.Grid->isEnabled());
    EXPECT_EQ(f.Grid->rowCount(), 1);
    // The list's delete key is refused silently.
    f.Grid->selectRow(0);
    messages.clear();
    f.listeSatiriSil();
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM KAMPIEAY")), 1);
}

// A stored campaign whose discounts carry more decimals than its fields
// show keeps them when only its note is changed; a discount that is no
// number is refused and nothing is written.
TEST_F(KampanyaFormsTest, ASaveKeepsTheDiscountsItWasNotGivenAndRefusesOneThatIsNoNumber)
{
    QVariantMap k = KampIEYeni(db);
    k[S("ADI")] = S("YAZ");
    k[S("TIP")] = S("G");
    k[S("ISK_YP")] = 12.345;
    k[S("ISK_ISC")] = 7.125;
    KampIEKaydet(db, k);
    const double sno = k.value(S("SNO")).toDouble();
    {
        TFormKampIEYaz f(ctx, sno);
        f.show();
        f.EdIskYp->setText(S("on iki"));
        messages.clear();
        f.BtnKaydet->click();
        EXPECT_EQ(messages.lastText(), SayiDegilMesaji(S("on iki")));
        EXPECT_DOUBLE_EQ(scalar(S("SELECT ISK_YP FROM KAMPIE")).toDouble(), 12.345);
    }
    TFormKampIEYaz f(ctx, sno);
    f.show();
    f.EdAciklama->setText(S("not"));
    f.BtnKaydet->click();
    EXPECT_EQ(scalar(S("SELECT ACIKLAMA FROM KAMPIE")).toString(), S("not")) << messages.lastText().toStdString();
    EXPECT_DOUBLE_EQ(scalar(S("SELECT ISK_YP FROM KAMPIE")).toDouble(), 12.345);
    EXPECT_DOUBLE_EQ(scalar(S("SELECT ISK_ISC FROM KAMPIE")).toDouble(), 7.125);
}

TEST_F(KampanyaFormsTest, TheListPrintsWithItsHeading)
{
    QVariantMap k = KampIEYeni(db);
    k[S("ADI")] = S("BAHAR");
    KampIEExcelSase(db, k, {S("VF1BBB22222222222")});
    QStringList metin;
    report::SetPreviewHook([&](const report::Document& doc) { metin = doc.texts(1); });
    TFormKampIEYaz f(ctx, k.value(S("SNO")).toDouble());
    f.CbCikti->setCurrentText(report::OutputPreview);
    f.BtnYazdir->click();
    const QString hepsi = metin.join(QLatin1Char('\n'));
    for (const char* t : {"Servise Gelmeyen Araçlara Göre Kampanya", "Kampanya Adı : BAHAR", "CARİ KODU", "CEP TELEFONU",
                          "İŞ EMRİ NO", "ALİ KAYA", "Servise Gelmediği Tarih Aralığı : "})
        EXPECT_TRUE(hepsi.contains(S(t))) << t << "\n" << hepsi.toStdString();
}

TEST_F(KampanyaFormsTest, TheBrowserFindsEditsAndDeletes)
{
    kampanyalar({"YAZ", "BAHAR"});
    TFormKampIEBak f(ctx, true);
    ASSERT_EQ(f.Grid->rowCount(), 2);
    EXPECT_EQ(f.Grid->item(0, 1)->text(), S("BAHAR")); // by name
    f.EdAdi->setText(S("ya"));
    emit f.EdAdi->returnPressed();
    EXPECT_EQ(f.Grid->currentRow(), 1);
    messages.answer(MsgYes);
    f.BtnSil->click();
    EXPECT_EQ(messages.texts().last(), S("Kayıt Silinsin mi?"));
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM KAMPIE")), 1);
    f.BtnSec->click();
    EXPECT_EQ(f.SEC, scalar(S("SELECT SNO FROM KAMPIE")).toDouble());
}

// The browser's name search folds the letters the Turkish way: a dotted "i"
// typed in small letters finds the name written with "İ", a dotless "ı" the
// one with "I".
TEST_F(KampanyaFormsTest, TheBrowserFindsANameTypedInSmallTurkishLetters)
{
    kampanyalar({"IRMAK", "İZMİR"});
    TFormKampIEBak f(ctx, true);
    f.show();
    ASSERT_EQ(f.Grid->rowCount(), 2);
    const auto satiri = [&](const char* ad) {
        for (int r = 0; r < f.Grid->rowCount(); ++r)
            if (f.Grid->item(r, 1)->text() == S(ad))
                return r;
        return -1;
    };
    const struct {
        const char* yazilan;
        const char* bulunan;
    } durumlar[] = {{"izm", "İZMİR"}, {"ırm", "IRMAK"}, {"izmir", "İZMİR"}};
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.yazilan);
        const int hedef = satiri(d.bulunan);
        ASSERT_GE(hedef, 0);
        f.Grid->setCurrentCell(1 - hedef, 0);
        f.EdAdi->setFocus();
        f.EdAdi->selectAll();
        for (const QChar c : S(d.yazilan))
            QTest::sendKeyEvent(QTest::Click, f.EdAdi, Qt::Key_unknown, QString(c), Qt::NoModifier);
        ASSERT_EQ(f.EdAdi->text(), S(d.yazilan));
        QTest::keyClick(f.EdAdi, Qt::Key_Return);
        EXPECT_EQ(f.Grid->currentRow(), hedef);
    }
}

TEST_F(KampanyaFormsTest, TheTechnicalCampaignFormKeepsDocumentsAndTheirVehicles)
{
    QTemporaryDir dir;
    const QString xls = dir.filePath(S("saseler.xls"));
    {
        QFile out(xls);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(test::MinimalXls({{S("VF1XLS0000000001")}, {S("   ")}, {S("VF1BBB22222222222")}}));
    }
    TFormKampanya f(ctx);
    EXPECT_EQ(f.GridDoc->rowCount(), 0);
    f.BtnDocYeni->click();
    messages.clear();
    f.BtnDocSakla->click();
    EXPECT_EQ(messages.lastText(), S("Kampanya Kodunu Giriniz!"));
    f.EdKampKod->setText(S("KLM-1"));
    f.EdYazi->setPlainText(S("Klima kontrolü"));
    f.BtnDocSakla->click();
    ASSERT_EQ(f.GridDoc->rowCount(), 1);
    EXPECT_EQ(f.GridDoc->item(0, 0)->text(), S("1000"));

    f.EdSaseAra->setText(S("VF1AAA%"));
    emit f.EdSaseAra->returnPressed();
    ASSERT_EQ(f.GridArac->rowCount(), 1);
    f.BtnEkle->click();
    f.BtnEkle->click(); // twice: it stands on the row instead of failing
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM KAMPANYA")), 1);

    messages.answerFile(xls);
    f.BtnExcelSase->click();
    EXPECT_EQ(messages.lastText(), S("Aktarım tamamlandı"));
    EXPECT_EQ(f.GridListe->rowCount(), 3);

    f.EdListeAra->setText(S("vf1bbb"));
    emit f.EdListeAra->returnPressed();
    EXPECT_EQ(f.GridListe->item(f.GridListe->currentRow(), 0)->text(), S("VF1BBB22222222222"));
    f.BtnYapildi->click();
    EXPECT_EQ(scalar(S("SELECT YAPILDI FROM KAMPANYA WHERE SASE_NO = 'VF1BBB22222222222'")).toInt(), 1);
    messages.answer(MsgYes);
    f.BtnSil->click();
    EXPECT_EQ(messages.texts().last(), S("Silmek istediğinizden Emin misiniz?"));
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM KAMPANYA")), 2);
}

// "Yapıldı" of a campaign's vehicle is picked from its list (1, 0) in the
// cell and stored at once; the chassis beside it is not typed over.
TEST_F(KampanyaFormsTest, TheDoneMarkIsPickedInItsCell)
{
    TFormKampanya f(ctx);
    f.show();
    f.BtnDocYeni->click();
    f.EdKampKod->setText(S("KLM-2"));
    f.BtnDocSakla->click();
    f.EdSaseAra->setText(S("VF1AAA%"));
    emit f.EdSaseAra->returnPressed();
    f.BtnEkle->click();
    ASSERT_EQ(f.GridListe->rowCount(), 1);

    QComboBox* liste = test::HucreninListesi(f.GridListe, 0, 1);
    ASSERT_TRUE(liste);
    EXPECT_EQ(test::ListeMetinleri(liste), (QStringList{S("1"), S("0")}));
    QTest::keyClick(liste, Qt::Key_Escape);
    test::HucredenSec(f.GridListe, 0, 1, S("1"));
    EXPECT_EQ(scalar(S("SELECT YAPILDI FROM KAMPANYA WHERE SASE_NO = 'VF1AAA11111111111'")).toInt(), 1);
    EXPECT_EQ(f.GridListe->item(0, 1)->text(), S("1"));
    test::HucredenSec(f.GridListe, 0, 1, S("0"));
    EXPECT_EQ(scalar(S("SELECT YAPILDI FROM KAMPANYA WHERE SASE_NO = 'VF1AAA11111111111'")).toInt(), 0);

    f.GridListe->setCurrentCell(0, 0);
    QTest::keyClick(f.GridListe, Qt::Key_F2);
    QWidget* odak = QApplication::focusWidget();
    EXPECT_EQ(odak, f.GridListe) << "the chassis opens no editor";
    QTest::keyClicks(odak, S("X"));
    QTest::keyClick(odak, Qt::Key_Return);
    EXPECT_EQ(f.GridListe->item(0, 0)->text(), S("VF1AAA11111111111"));
}

// The campaign document's text holds 208 characters: typing stops there, so
// what the field shows is what is stored, never cut short at the save nor
// refused naming the database column.
TEST_F(KampanyaFormsTest, TheDocumentTextTakesNoMoreThanItsColumnHolds)
{
    TFormKampanya f(ctx);
    f.show();
    f.BtnDocYeni->click();
    f.EdKampKod->setText(S("KLM-1"));
    f.EdYazi->setFocus();
    QTest::keyClicks(f.EdYazi, QString(207, QLatin1Char('a')) + S("bcd"));
    EXPECT_EQ(f.EdYazi->toPlainText(), QString(207, QLatin1Char('a')) + S("b"));
    messages.clear();
    f.BtnDocSakla->click();
    EXPECT_FALSE(messages.lastText().contains(S("en çok"))) << messages.lastText().toStdString();
    ASSERT_EQ(count(S("SELECT COUNT(*) FROM KAMPDOC")), 1);
    EXPECT_EQ(scalar(S("SELECT YAZI FROM KAMPDOC")).toString(), QString(207, QLatin1Char('a')) + S("b"));
    f.hide();
}

// Both campaign windows take chassis from a sheet under the progress window:
// "İptal" at any chassis writes nothing (a new campaign's own row neither),
// and the same import without a cancel writes.
TEST_F(KampanyaFormsTest, AChassisImportCancelledInMidRunWritesNothing)
{
    QTemporaryDir dir;
    const QString xls = dir.filePath(S("saseler.xls"));
    {
        QFile out(xls);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(test::MinimalXls({{S("VF1XLS0000000001")}, {S("VF1XLS0000000002")}, {S("VF1BBB22222222222")}}));
    }
    TFormKampanya dokuman(ctx);
    dokuman.show();
    dokuman.BtnDocYeni->click();
    dokuman.EdKampKod->setText(S("KLM-1"));
    dokuman.BtnDocSakla->click();
    TFormKampIEYaz yeni(ctx, -1);
    yeni.show();
    ASSERT_TRUE(yeni.Yeni);
    struct Pencere {
        const char* ad;
        QPushButton* dugme;
        const char* sayim;
    };
    for (const Pencere& p : {Pencere{"document", dokuman.BtnExcelSase, "SELECT COUNT(*) FROM KAMPANYA"},
                             Pencere{"new campaign", yeni.BtnExcelSase, "SELECT COUNT(*) FROM KAMPIEAY"}}) {
        SCOPED_TRACE(p.ad);
        const QStringList once = test::DatabaseSnapshot(db);
        // The heading cell is a chassis too: three steps.
        for (int adim : {1, 3}) {
            test::IptalAdimda iptal(adim);
            messages.answerFile(xls);
            p.dugme->click();
            EXPECT_TRUE(iptal.gorundu) << adim;
            EXPECT_EQ(messages.lastText(), IptalEdildiMetni()) << adim;
            EXPECT_EQ(test::DatabaseSnapshot(db), once) << adim;
        }
        messages.answerFile(xls);
        p.dugme->click();
        EXPECT_EQ(messages.lastText(), S("Aktarım tamamlandı"));
        EXPECT_EQ(count(S(p.sayim)), 3);
    }
}

class KampanyaDispozTest : public KampanyaFormsTest {
protected:
    void SetUp() override
    {
        KampanyaFormsTest::SetUp();
        ctx.UretBKod = S("B01");
        QVariantMap d = KampDocYeni(db);
        d[S("KAMPKOD")] = S("KLM-1");
        KampDocKaydet(db, d);
        KampanyaAracEkle(db, d.value(S("DOC_NO")).toInt(), S("VF1AAA11111111111"));
    }
    void TearDown() override
    {
        Db::close(TDBConn::MerkezName);
        central.reset();
        KampanyaFormsTest::TearDown();
    }
    std::unique_ptr<TestDatabase> central;
};

TEST_F(KampanyaDispozTest, TheDispositionsFormSendsTheCampaignToTheCentre)
{
    TFormDispoz f(ctx);
    f.isemriniac(wo);
    auto* p = f.findChild<TeknikKampanyaPaneli*>();
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->isHidden());
    EXPECT_EQ(p->CbTekKampNo->currentText(), S("1000 - KLM-1"));

    // Without the central server the user is asked, and nothing is written.
    messages.clear();
    messages.answer(MsgNo);
    p->BtnTekKampGonder->click();
    EXPECT_EQ(messages.texts(), QStringList{S("Merkez servera bağlanılsın mı?")});
    EXPECT_EQ(scalar(S("SELECT YAPILDI FROM KAMPANYA")).toInt(), 0);

    central = std::make_unique<TestDatabase>(DatabaseKind::Central);
    central->open(TDBConn::MerkezName);
    messages.clear();
    p->BtnTekKampGonder->click();
    EXPECT_EQ(messages.lastText(), S("Merkeze Gönderildi."));
    Query q(central->db(), S("SELECT BAYI_KOD, ISEMRI_NO FROM KAMPYAPILAN"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.str(S("BAYI_KOD")).trimmed(), S("B01"));
    EXPECT_EQ(q.str(S("ISEMRI_NO")).trimmed(), wo);
    EXPECT_EQ(scalar(S("SELECT YAPILDI FROM KAMPANYA")).toInt(), 1);
    EXPECT_TRUE(p->isHidden()); // nothing open any more

    // Another vehicle's work order has no campaign strip.
    f.isemriniac(S("YOK0001"));
    EXPECT_TRUE(p->isHidden());
}

// The central vehicle history, over the stand-in of the distributor's server.
TEST_F(KampanyaFormsTest, TheCentralHistoryListsTheVehiclesWorkOrdersAtEveryDealer)
{
    TFormAracGecmisi f(ctx);
    struct Case {
        const char* sase;
        const char* mesaj;
    };
    const Case kotu[] = {{"VF1AAA1111", "Şase 17 hane olmalı!"},
                         {"VF1AAA11111111 11", "ŞASE' de Hatalı yada Boşluklu Karakter kullandınız."},
                         {"vf1aaa11111111111", "ŞASE' de Hatalı yada Boşluklu Karakter kullandınız."},
                         {"VF1AAA11111111111", "Merkeze Bağlanılamadı!"}};
    for (const Case& c : kotu) {
        messages.clear();
        f.sasiVer(S(c.sase));
        EXPECT_EQ(messages.texts(), QStringList{S(c.mesaj)}) << c.sase;
        EXPECT_EQ(f.GridIsEmri->rowCount(), 0) << c.sase;
    }

    TestDatabase central(DatabaseKind::Central);
    const Db m = central.db();
    central.open(TDBConn::MerkezName);
    const auto isEmri = [&](const char* bayi, const char* no, const QDate& giris) {
        m.exec(S("INSERT INTO MRK_ISEMRI (SERVIS_KOD, IS_EMRI_NO, FYILI, SASI_NO, FIRMA_ADI, KM, ARAC_GIRIS_TRH) "
                 "VALUES (:B, :N, 2025, 'VF1AAA11111111111', 'AYŞE YILMAZ', 12000, :G)"),
               {{S("B"), S(bayi)}, {S("N"), S(no)}, {S("G"), QDateTime(giris, QTime(9, 0))}});
    };
    isEmri("B01", "W000010", QDate(2025, 1, 10));
    isEmri("B02", "W000777", QDate(2025, 4, 2));
    m.exec(S("INSERT INTO MRK_ISEMRID (SERVIS_KOD, FYILI, IS_EMRI_NO, PARCA_ISCILIK, SIRANO, STOK_KOD_NO, STOK_ADI, MIKTAR) "
             "VALUES ('B02', 2025, 'W000777', 'I', 1, 'M100', 'BAKIM', 1), ('B02', 2025, 'W000777', 'P', 1, 'P-1', 'FİLTRE', 2)"));
    m.exec(S("UPDATE MRK_ISEMRI SET MUSTALIM_1 = 'YAĞ', MUSTALIM_4 = 'FREN SESİ', MUSTALIM_10 = 'KLİMA' "
             "WHERE IS_EMRI_NO = 'W000777'"));
    messages.clear();
    f.sasiVer(S("VF1AAA11111111111"));
    EXPECT_TRUE(messages.texts().isEmpty());
    ASSERT_EQ(f.GridIsEmri->rowCount(), 2);
    // Every one of the ten complaints is shown under its own heading.
    for (const auto& [no, metin] : {std::pair{1, "YAĞ"}, std::pair{4, "FREN SESİ"}, std::pair{10, "KLİMA"}}) {
        int kolon = -1;
        for (int c = 0; c < f.GridIsEmri->columnCount(); ++c)
            if (f.GridIsEmri->horizontalHeaderItem(c)->text() == S("Şikayet %1").arg(no))
                kolon = c;
        ASSERT_GE(kolon, 0) << no;
        EXPECT_EQ(f.GridIsEmri->item(0, kolon)->text(), QString::fromUtf8(metin)) << no;
    }
    EXPECT_EQ(f.GridIsEmri->item(0, 1)->text(), S("W000777")); // newest first, from the other dealer
    EXPECT_EQ(f.GridIsEmri->item(0, 8)->text(), S("02.04.2025"));
    ASSERT_EQ(f.GridSatir->rowCount(), 2);
    EXPECT_EQ(f.GridSatir->item(0, 0)->text(), S("P")); // parts first
    EXPECT_EQ(f.GridSatir->item(1, 2)->text(), S("M100"));
    f.GridIsEmri->setCurrentCell(1, 0);
    EXPECT_EQ(f.GridSatir->rowCount(), 0);
    Db::close(TDBConn::MerkezName);

    // Without the right the window does not open.
    ctx.AktifKullanici.arac_gecmis = S("H");
    messages.clear();
    AracGecmisiSorgula(ctx, S("VF1AAA11111111111"));
    EXPECT_EQ(messages.texts(), QStringList{S("Yetkiniz yok!")});
}


// The campaign lists sort by a header click; the command given on a row
// (choose, delete, mark done, find) acts on the campaign or chassis the row shows.
TEST_F(KampanyaFormsTest, CampaignListsSortByHeaderAndActOnTheRowShown)
{
    kampanyalar({"YAZ", "BAHAR", "KIŞ"});
    const auto sno = [this](const char* ad) {
        return scalar(S("SELECT SNO FROM KAMPIE WHERE ADI = :A"), {{S("A"), S(ad)}}).toDouble();
    };
    struct Durum {
        const char* ad;
        int kolon, tiklama;
        QStringList sira; // the names the rows then show
    };
    const Durum durumlar[] = {
        {"numbers high to low", 0, 2, {S("KIŞ"), S("BAHAR"), S("YAZ")}},
        {"names", 1, 1, {S("BAHAR"), S("KIŞ"), S("YAZ")}},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        TFormKampIEBak f(ctx, true);
        f.CbSira->setCurrentIndex(f.CbSira->findData(int(KampIESirasi::Baslangic)));
        f.show();
        for (int i = 0; i < d.tiklama; ++i)
            tornaly::test::BasligaTikla(f.Grid, d.kolon);
        ASSERT_EQ(tornaly::test::KolonMetinleri(f.Grid, 1), d.sira);
        // A double click chooses the campaign of its row.
        test::HucreyeCiftTikla(f.Grid, 1, 1);
        EXPECT_EQ(f.SEC, sno(d.sira.at(1).toUtf8().constData()));
    }
    {
        TFormKampIEBak f(ctx, false);
        f.show();
        tornaly::test::BasligaTikla(f.Grid, 0);
        tornaly::test::BasligaTikla(f.Grid, 0);
        ASSERT_EQ(tornaly::test::KolonMetinleri(f.Grid, 1), (QStringList{S("KIŞ"), S("BAHAR"), S("YAZ")}));
        f.Grid->selectRow(2);
        messages.answer(MsgYes);
        f.BtnSil->click();
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM KAMPIE WHERE ADI = 'YAZ'")), 0);
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM KAMPIE")), 2);
        // Read again in the order chosen beside the list, the header shows no other.
        EXPECT_EQ(tornaly::test::KolonMetinleri(f.Grid, 1), (QStringList{S("BAHAR"), S("KIŞ")}));
        EXPECT_EQ(f.Grid->horizontalHeader()->sortIndicatorSection(), -1);
    }

    // The technical campaign's vehicles, chassis high to low.
    QVariantMap doc = KampDocYeni(db);
    doc[S("KAMPKOD")] = S("KLM-1");
    KampDocKaydet(db, doc);
    const int no = doc.value(S("DOC_NO")).toInt();
    for (const char* sase : {"VF1BBB22222222222", "VF1AAA11111111111", "VF1CCC33333333333"})
        KampanyaAracEkle(db, no, S(sase));
    TFormKampanya f(ctx);
    f.show();
    ASSERT_EQ(f.GridListe->rowCount(), 3);
    tornaly::test::BasligaTikla(f.GridListe, 0);
    tornaly::test::BasligaTikla(f.GridListe, 0);
    ASSERT_EQ(tornaly::test::KolonMetinleri(f.GridListe, 0),
              (QStringList{S("VF1CCC33333333333"), S("VF1BBB22222222222"), S("VF1AAA11111111111")}));
    for (const auto& [aranan, bulunan] : {std::pair{"vf1b", "VF1BBB22222222222"}, std::pair{"VF1A", "VF1AAA11111111111"},
                                         std::pair{"VF1Z", "VF1CCC33333333333"}}) {
        f.EdListeAra->setText(S(aranan));
        emit f.EdListeAra->returnPressed();
        EXPECT_EQ(f.GridListe->item(f.GridListe->currentRow(), 0)->text(), S(bulunan)) << aranan;
    }
    f.GridListe->selectRow(0);
    f.BtnYapildi->click();
    EXPECT_EQ(scalar(S("SELECT YAPILDI FROM KAMPANYA WHERE SASE_NO = 'VF1CCC33333333333'")).toInt(), 1);
    EXPECT_EQ(scalar(S("SELECT YAPILDI FROM KAMPANYA WHERE SASE_NO = 'VF1AAA11111111111'")).toInt(), 0);
    tornaly::test::BasligaTikla(f.GridListe, 0);
    tornaly::test::BasligaTikla(f.GridListe, 0);
    f.GridListe->selectRow(1);
    ASSERT_EQ(f.GridListe->item(1, 0)->text(), S("VF1BBB22222222222"));
    messages.answer(MsgYes);
    f.BtnSil->click();
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM KAMPANYA WHERE SASE_NO = 'VF1BBB22222222222'")), 0);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM KAMPANYA")), 2);
}

// A campaign typed and not saved (the campaign card of a stored or a new
// campaign, a technical campaign's document) is asked about on Esc, "&Vazgeç"
// and the close box: "Hayır" keeps the window with the text, "Evet" closes it
// and nothing is stored; an untouched window closes.
TEST_F(KampanyaFormsTest, EveryCampaignWindowAsksBeforeTypedWorkIsLost)
{
    QVariantMap k = KampIEYeni(db);
    k[S("ADI")] = S("BAHAR");
    KampIEExcelSase(db, k, {S("VF1BBB22222222222")});
    QVariantMap d = KampDocYeni(db);
    d[S("KAMPKOD")] = S("KLM-1");
    KampDocKaydet(db, d);
    const double sno = k.value(S("SNO")).toDouble();
    struct Pencere {
        const char* ad;
        std::function<std::unique_ptr<QDialog>()> yeni;
        std::function<QWidget*(QDialog*)> alan;
        std::function<QAbstractButton*(QDialog*)> kapat;
    };
    const auto kart = [](QDialog* w) { return static_cast<TFormKampIEYaz*>(w); };
    const Pencere pencereler[] = {
        {"stored campaign", [&] { return std::unique_ptr<QDialog>(new TFormKampIEYaz(ctx, sno)); },
         [&](QDialog* w) { return kart(w)->EdAdi; }, [&](QDialog* w) { return kart(w)->BtnVazgec; }},
        // A new campaign shows its data (and "&Vazgeç") once its list is kept.
        {"new campaign", [&] { return std::unique_ptr<QDialog>(new TFormKampIEYaz(ctx, -1)); },
         [&](QDialog* w) { return kart(w)->EdYil; }, {}},
        {"technical campaign", [&] { return std::unique_ptr<QDialog>(new TFormKampanya(ctx)); },
         [](QDialog* w) { return static_cast<TFormKampanya*>(w)->EdKampKod; }, {}},
    };
    for (const Pencere& p : pencereler) {
        SCOPED_TRACE(p.ad);
        test::KartHerYoldaSorar(messages, {[&] {
                                               std::unique_ptr<QDialog> w = p.yeni();
                                               w->show();
                                               return w;
                                           },
                                           p.alan, p.kapat, VarsayilanKapanisSorusu()});
    }
    // A new campaign draws its number as it opens; nothing else is written.
    const QString kampanyalar = S("SELECT COUNT(*) FROM KAMPIE");
    EXPECT_EQ(count(kampanyalar), 1);
    EXPECT_EQ(scalar(S("SELECT ADI FROM KAMPIE")).toString(), S("BAHAR"));
    EXPECT_EQ(scalar(S("SELECT KAMPKOD FROM KAMPDOC")).toString(), S("KLM-1"));
}

// The technical campaign's chassis list and its searches are stored or read
// by their own commands: they leave the document as saved. A document saved
// after typing, or put back by its "Vazgeç", closes on Esc without a question.
TEST_F(KampanyaFormsTest, TheTechnicalCampaignAsksOnlyAboutItsDocument)
{
    for (const char* kod : {"KLM-1", "KLM-2"}) {
        QVariantMap d = KampDocYeni(db);
        d[S("KAMPKOD")] = S(kod);
        KampDocKaydet(db, d);
    }
    {
        TFormKampanya f(ctx);
        f.show();
        f.EdSaseAra->setText(S("VF1AAA%"));
        emit f.EdSaseAra->returnPressed();
        f.BtnEkle->click();
        f.EdListeAra->setText(S("VF1"));
        emit f.EdListeAra->returnPressed();
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM KAMPANYA")), 1);
        test::EscSormadanKapatir(&f, messages);
    }
    {
        TFormKampanya f(ctx);
        f.show();
        test::AlanaYaz(f.EdKampKod);
        f.BtnDocSakla->click();
        test::EscSormadanKapatir(&f, messages);
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM KAMPDOC WHERE KAMPKOD = 'KLM-1xy'")), 1);
    }
    {
        // Typed, then put back by "Vazgeç" of the document.
        TFormKampanya f(ctx);
        f.show();
        test::AlanaYaz(f.EdKampKod);
        f.BtnDocVazgec->click();
        test::EscSormadanKapatir(&f, messages);
    }
}

// Another document chosen in the list, "Yeni" or "Yenile" replace the
// document on screen: with typed changes not saved they ask first; "Hayır"
// keeps the document, its typing and its row; "Evet" lets them go.
TEST_F(KampanyaFormsTest, TheTechnicalCampaignAsksBeforeAnotherDocumentReplacesTypedWork)
{
    for (const char* kod : {"KLM-1", "KLM-2"}) {
        QVariantMap d = KampDocYeni(db);
        d[S("KAMPKOD")] = S(kod);
        KampDocKaydet(db, d);
    }
    const struct {
        const char* ad;
        std::function<void(TFormKampanya&)> yap;
    } yollar[] = {
        {"another row", [](TFormKampanya& f) { f.GridDoc->setCurrentCell(1, 0); }},
        {"Yeni", [](TFormKampanya& f) { f.BtnDocYeni->click(); }},
        {"Yenile", [](TFormKampanya& f) { f.BtnDocYenile->click(); }},
    };
    for (const auto& y : yollar) {
        SCOPED_TRACE(y.ad);
        TFormKampanya f(ctx);
        f.show();
        ASSERT_EQ(f.EdKampKod->text(), S("KLM-1"));
        test::AlanaYaz(f.EdKampKod);
        const QString yazilan = f.EdKampKod->text();
        messages.clear();
        messages.answer(MsgNo);
        y.yap(f);
        EXPECT_EQ(messages.texts(), QStringList{VarsayilanKapanisSorusu()});
        EXPECT_EQ(f.EdKampKod->text(), yazilan);
        EXPECT_EQ(f.GridDoc->currentRow(), 0);
        messages.clear();
        messages.answer(MsgYes);
        y.yap(f);
        EXPECT_EQ(messages.texts(), QStringList{VarsayilanKapanisSorusu()});
        EXPECT_NE(f.EdKampKod->text(), yazilan);
        test::EscSormadanKapatir(&f, messages);
    }
}

// Enter on a row of the campaign list does what its double click does:
// in pick mode it chooses the campaign of the row.
TEST_F(KampanyaFormsTest, EnterOnTheCampaignListChoosesTheRow)
{
    kampanyalar({"YAZ", "BAHAR"});
    TFormKampIEBak f(ctx, true);
    f.show();
    ASSERT_EQ(f.Grid->rowCount(), 2);
    f.Grid->setFocus();
    f.Grid->setCurrentCell(1, 1);
    const QString ad = f.Grid->item(1, 1)->text();
    QTest::keyClick(f.Grid, Qt::Key_Return);
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    EXPECT_EQ(f.SEC, scalar(S("SELECT SNO FROM KAMPIE WHERE ADI = :A"), {{S("A"), ad}}).toDouble());
}

// The campaign browser reads the campaigns again when the user comes back
// to it: one saved meanwhile shows.
TEST_F(KampanyaFormsTest, TheCampaignBrowserReadsAgainWhenActivated)
{
    kampanyalar({"YAZ"});
    TFormKampIEBak f(ctx, false);
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_EQ(f.Grid->rowCount(), 1);
    QWidget baska;
    baska.show();
    QApplication::setActiveWindow(&baska);
    kampanyalar({"KIŞ"});
    EXPECT_EQ(f.Grid->rowCount(), 1);
    QApplication::setActiveWindow(&f);
    EXPECT_EQ(f.Grid->rowCount(), 2);
}
