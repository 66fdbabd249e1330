#include "../../dispositions/tests/DispozFixture.h"
#include "../../common/tests/BaslikTiklama.h"
#include "connection/DialogRunner.h"
#include "mainwindow/EntryPoints.h"
#include "mainwindow/Targets.h"
#include "workshop/WorkshopEntry.h"
#include "workshop/packages/forms/IPaket.h"
#include "workshop/partsissue/forms/IsDetayForm.h"
#include "money/Money.h"
#include "report/RaporCikti.h"
#include "report/ReportEngine.h"
#include "testsupport/AramaSupport.h"
#include "testsupport/HucreTiklama.h"
#include "testsupport/KapanisSupport.h"
#include "testsupport/TusSupport.h"
#include "util/Utf8.h"
#include "testsupport/CalismaYili.h"

#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <functional>
#include <QHeaderView>
#include <QTest>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace tornaly;
using namespace tornaly::workshop;
using tornaly::test::DispozTest;

namespace {
using tornaly::text::S;

// Every window opened modally is recorded and handled by `cevap`.
struct PaketModal {
    QStringList acilan;
    std::function<int(QDialog&)> cevap;
    ModalRunner onceki;
    PaketModal()
    {
        onceki = SetModalRunner([this](QDialog& d) {
            acilan << d.objectName();
            return cevap ? cevap(d) : int(QDialog::Rejected);
        });
    }
    ~PaketModal() { SetModalRunner(onceki); }
};

class PaketFormsTest : public DispozTest {
protected:
    void SetUp() override
    {
        DispozTest::SetUp();
        ctx.Database1 = db;
        KampanyaPaketNo = -1;
    }
    IPaket paket(const QString& tip, const QString& model = S("SEDAN"))
    {
        IPaket p = IPaketAc(db, -1, tip);
        p.baslik[S("MODEL")] = model;
        p.baslik[S("ADI")] = S("PAKET ") + tip;
        PaketParcaEkle(p, {{S("STOK_KOD_NO"), S("P-1")}, {S("STOK_ADI_TR"), S("Parça P-1")}, {S("SAT_FYT_TL"), 100.0},
                           {S("KDV"), 18.0}});
        PaketParcaEkle(p, {{S("STOK_KOD_NO"), S("A-3")}, {S("STOK_ADI_TR"), S("Parça A-3")}, {S("SAT_FYT_TL"), 50.0},
                           {S("KDV"), 18.0}});
        IPaketKaydet(db, p);
        return p;
    }
};

TEST_F(PaketFormsTest, TheMainWindowOpensThePackageList)
{
    Targets().clear();
    workshop::RegisterEntryPoints();
    ASSERT_TRUE(Targets().isRegistered(S(entry::IPaketSec)));
    paket(S("S"));
    PaketModal m;
    QString baslik;
    int satir = -1;
    bool secGorunur = true;
    m.cevap = [&](QDialog& d) {
        auto& f = dynamic_cast<TFormIPaketGor&>(d);
        baslik = f.windowTitle();
        satir = f.Grid->rowCount();
        secGorunur = !f.BtnSec->isHidden();
        return int(QDialog::Rejected);
    };
    OpenRequest r;
    r.target = S(entry::IPaketSec);
    r.ctx = &ctx;
    Targets().routine(r.target)(r);
    Targets().clear();
    EXPECT_EQ(m.acilan, QStringList{S("FormIPaketGor")});
    EXPECT_EQ(baslik, S("Periyodik Bakım ve İşçilik Paketleri"));
    EXPECT_EQ(satir, 1);
    EXPECT_FALSE(secGorunur); // a list, not a chooser
}

TEST_F(PaketFormsTest, TheChooserStandsOnTheCampaignPackageAndReturnsTheChoice)
{
    paket(S("T"), QString());
    const IPaket kamp = paket(S("T"), QString());
    paket(S("S"));
    KampanyaPaketNo = kamp.no();
    PaketModal m;
    m.cevap = [&](QDialog& d) {
        auto& f = dynamic_cast<TFormIPaketGor&>(d);
        EXPECT_EQ(f.Grid->rowCount(), 2); // the technical campaigns only
        EXPECT_EQ(f.rows()[f.Grid->currentRow()].value(S("IPNO")).toDouble(), kamp.no());
        f.BtnSec->click();
        return f.result();
    };
    const TypeAracSip s = IPaketSec(ctx, QString(), QString(), S("T"));
    EXPECT_EQ(s.SipNo, kamp.no());
    EXPECT_EQ(s.SipCari, S("T"));
    EXPECT_EQ(KampanyaPaketNo, -1);
}

// Enter on a part or a labour line of the package the chooser stands on
// takes that package, as Enter on the package itself does.
TEST_F(PaketFormsTest, EnterOnALineOfThePackageTakesThePackage)
{
    paket(S("S"));
    IPaket p = paket(S("S"));
    PaketIscilikEkle(p, {{S("FRT_KODU"), S("F-1")}, {S("FRT_ADI"), S("Bakım")}, {S("FRT_ZAMAN"), 1.5},
                         {S("BIRIM_FIYAT_TL"), 200.0}, {S("KDV"), 18.0}});
    IPaketKaydet(db, p);
    for (QTableWidget* TFormIPaketGor::*satirlar : {&TFormIPaketGor::GridParca, &TFormIPaketGor::GridIscilik}) {
        TFormIPaketGor f(ctx, QString(), QString(), S("S"));
        f.show();
        int r = 0;
        while (r < f.Grid->rowCount() && f.rows()[r].value(S("IPNO")).toDouble() != p.no())
            ++r;
        ASSERT_LT(r, f.Grid->rowCount());
        f.Grid->setCurrentCell(r, 0);
        QTableWidget* grid = f.*satirlar;
        SCOPED_TRACE(grid->objectName().toStdString());
        ASSERT_GT(grid->rowCount(), 0);
        grid->setFocus();
        grid->setCurrentCell(0, 0);
        QTest::keyClick(grid, Qt::Key_Return);
        EXPECT_EQ(f.result(), int(QDialog::Accepted));
        EXPECT_EQ(f.SEC, p.no());
    }
}

TEST_F(PaketFormsTest, CentralPackagesAreNeitherDeletedNorCopied)
{
    const IPaket b = paket(S("B"));
    const IPaket t = paket(S("T"), QString());
    TFormIPaketGor f(ctx, QString(), QString(), QString());
    f.CbTip->setCurrentIndex(f.CbTip->findData(QString()));
    struct Case {
        const IPaket* p;
        QPushButton* dugme;
        const char* mesaj;
    };
    for (const Case& c : {Case{&b, f.BtnSil, "Merkez Bilgisi Değiştirilemez"},
                          Case{&t, f.BtnSil, "Merkez Bilgisi Değiştirilemez"},
                          Case{&t, f.BtnKopya, "Teknik Kampanya Kopyalanamaz"}}) {
        ASSERT_TRUE(f.git(c.p->no()));
        messages.clear();
        PaketModal m; // no editor may open
        c.dugme->click();
        EXPECT_EQ(messages.lastText(), S(c.mesaj));
        EXPECT_TRUE(m.acilan.isEmpty());
    }
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM IPAKET")), 2);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM IPARCAYR")), 4);
}

// A central package and a dealer package may share a number: the list comes
// back to the package the adviser was on, by number and type.
TEST_F(PaketFormsTest, TheListComesBackToThePackageByNumberAndType)
{
    const IPaket s = paket(S("S"));
    const IPaket b = paket(S("B"));
    // The central package arrived from the distributor under the dealer package's number.
    for (const char* t : {"IPAKET", "IPARCAYR", "IPAKFRT"})
        db.exec(S("UPDATE %1 SET IPNO = :S WHERE MERBAY = 'B'").arg(S(t)), {{S("S"), s.no()}});
    TFormIPaketGor f(ctx, QString(), QString(), QString());
    f.show();
    f.CbTip->setCurrentIndex(f.CbTip->findData(QString()));
    ASSERT_EQ(f.Grid->rowCount(), 2);
    for (const char* tip : {"S", "B"}) {
        SCOPED_TRACE(tip);
        ASSERT_TRUE(f.git(s.no(), S(tip)));
        PaketModal m; // the editor is only looked at
        f.BtnDuzelt->click();
        EXPECT_EQ(m.acilan.size(), 1);
        const int r = f.Grid->currentRow();
        ASSERT_GE(r, 0);
        EXPECT_EQ(f.Grid->item(r, 1)->text(), S(tip));
    }
}

// The model filter: Delete clears the model and lists every model's package
// again, also in a list opened for a model.
TEST_F(PaketFormsTest, TheModelBoxClearsOnDelete)
{
    paket(S("S"));
    paket(S("S"), S("HATCH"));
    struct Case {
        const char* model; // the caller's
        int satirlar;      // listed at opening
    };
    for (const Case& c : {Case{"SEDAN", 1}, Case{"", 2}}) {
        SCOPED_TRACE(c.model);
        TFormIPaketGor f(ctx, S(c.model), QString(), QString());
        f.show();
        QApplication::setActiveWindow(&f);
        ASSERT_EQ(f.Grid->rowCount(), c.satirlar);
        f.CbModel->setFocus(Qt::TabFocusReason);
        f.CbModel->setCurrentText(S("HATCH"));
        ASSERT_EQ(f.Grid->rowCount(), 1);
        QTest::keyClick(f.CbModel->lineEdit(), Qt::Key_Delete);
        EXPECT_EQ(f.CbModel->currentText(), QString());
        EXPECT_EQ(f.Grid->rowCount(), 2);

        // Entering the box again, by Tab or by a click, puts the caller's model back;
        // a list opened with no model keeps what the box holds.
        for (const Qt::FocusReason neden : {Qt::TabFocusReason, Qt::MouseFocusReason}) {
            f.CbModel->setCurrentText(S("HATCH"));
            f.EdAdi->setFocus(Qt::TabFocusReason);
            f.CbModel->setFocus(neden);
            ASSERT_TRUE(f.CbModel->hasFocus());
            EXPECT_EQ(f.CbModel->currentText(), *c.model ? S(c.model) : S("HATCH")) << int(neden);
            EXPECT_EQ(f.Grid->rowCount(), 1) << int(neden);
        }
        // The focus coming back from the box's own list keeps the model chosen there.
        f.CbModel->setCurrentText(S("HATCH"));
        f.EdAdi->setFocus(Qt::TabFocusReason);
        f.CbModel->setFocus(Qt::PopupFocusReason);
        EXPECT_EQ(f.CbModel->currentText(), S("HATCH"));
    }
}

// The package editor and list show money as 1.234,56 and take a price typed
// the same way.
TEST_F(PaketFormsTest, MoneyIsShownAndTypedTheTurkishWay)
{
    const IPaket p = paket(S("S"));
    PaketModal m;
    m.cevap = [&](QDialog& d) {
        auto& e = dynamic_cast<TFormIPaketYaz&>(d);
        d.show();
        EXPECT_EQ(e.GridParca->item(0, 0)->text(), S("A-3"));
        EXPECT_EQ(e.GridParca->item(0, 3)->text(), S("50,00"));
        e.GridParca->item(0, 3)->setText(S("1.250,50"));
        EXPECT_DOUBLE_EQ(e.Paket.parcalar.at(0).value(S("BRFYT")).toDouble(), 1250.5);
        EXPECT_EQ(e.GridParca->item(0, 3)->text(), S("1.250,50"));
        EXPECT_TRUE(e.LblToplam->text().contains(S("Par.Tutarı: 1.350,50"))) << e.LblToplam->text().toStdString();
        e.BtnSakla->click();
        return e.result();
    };
    TFormIPaketGor f(ctx, QString(), QString(), QString());
    f.show();
    ASSERT_TRUE(f.git(p.no(), S("S")));
    f.BtnDuzelt->click();
    ASSERT_EQ(m.acilan.size(), 1);
    const int r = f.Grid->currentRow();
    ASSERT_GE(r, 0);
    EXPECT_EQ(f.Grid->item(r, 11)->text(), S("1.350,50")); // "Par.Tutarı"
}

// The editor's and the list's quantities, times and rates and the editor's
// searches show the same in every working year (two decimals); the price
// beside them follows the year.
TEST_F(PaketFormsTest, QuantitiesTimesAndRatesShowTheSameInEveryYear)
{
    IPaket p = paket(S("S"));
    for (QVariantMap& s : p.parcalar) {
        s[S("MIKTAR")] = 2.5;
        s[S("ISK_ORAN")] = 12.5;
        s[S("BRFYT")] = 1234.56;
    }
    PaketIscilikEkle(p, {{S("FRT_KODU"), S("F-1")}, {S("FRT_ADI"), S("Bakım")}, {S("FRT_ZAMAN"), 1.25},
                         {S("BIRIM_FIYAT_TL"), 200.0}, {S("KDV"), 18.0}});
    IPaketKaydet(db, p);
    const auto editor = [&](QTableWidget* TFormIPaketYaz::*grid, int kolon) {
        TFormIPaketYaz e(ctx, IPaketAc(db, p.no(), S("S")));
        e.show();
        if (grid == &TFormIPaketYaz::GridStok) {
            QTest::keyClicks(e.EdAranan, S("P-1"));
            QTest::keyClick(e.EdAranan, Qt::Key_Return);
        } else if (grid == &TFormIPaketYaz::GridFrt) {
            QTest::keyClicks(e.EdIscKodAra, S("M1"));
            QTest::keyClick(e.EdIscKodAra, Qt::Key_Return);
        }
        QTableWidget* g = e.*grid;
        const QString t = g->rowCount() < 1 ? S("<satır yok>") : g->item(0, kolon)->text();
        messages.answer(MsgYes);
        e.BtnVazgec->click();
        return t;
    };
    const auto liste = [&](QTableWidget* TFormIPaketGor::*grid, int kolon) {
        TFormIPaketGor f(ctx, QString(), QString(), QString());
        f.show();
        if (!f.git(p.no(), S("S")))
            return S("<paket yok>");
        QTableWidget* g = f.*grid;
        return g->rowCount() < 1 ? S("<satır yok>") : g->item(0, kolon)->text();
    };
    using E = TFormIPaketYaz;
    using G = TFormIPaketGor;
    const struct {
        const char* yer;
        std::function<QString()> oku;
        const char* y2004;
        const char* y2026;
    } yerler[] = {
        {"editor parts: quantity", [&] { return editor(&E::GridParca, 2); }, "2,50", "2,50"},
        {"editor parts: discount %", [&] { return editor(&E::GridParca, 4); }, "12,50", "12,50"},
        {"editor parts: VAT %", [&] { return editor(&E::GridParca, 6); }, "18,00", "18,00"},
        {"editor parts: price", [&] { return editor(&E::GridParca, 3); }, "1.235", "1.234,56"},
        {"editor labour: time", [&] { return editor(&E::GridIscilik, 2); }, "1,25", "1,25"},
        {"editor labour: VAT %", [&] { return editor(&E::GridIscilik, 6); }, "18,00", "18,00"},
        {"editor stock search: VAT %", [&] { return editor(&E::GridStok, 4); }, "18,00", "18,00"},
        {"editor labour search: time", [&] { return editor(&E::GridFrt, 3); }, "1,50", "1,50"},
        {"list parts: quantity", [&] { return liste(&G::GridParca, 2); }, "2,50", "2,50"},
        {"list parts: discount %", [&] { return liste(&G::GridParca, 6); }, "12,50", "12,50"},
        {"list parts: VAT %", [&] { return liste(&G::GridParca, 8); }, "18,00", "18,00"},
        {"list parts: price", [&] { return liste(&G::GridParca, 4); }, "1.235", "1.234,56"},
        {"list labour: time", [&] { return liste(&G::GridIscilik, 2); }, "1,25", "1,25"},
        {"list labour: VAT %", [&] { return liste(&G::GridIscilik, 7); }, "18,00", "18,00"},
    };
    for (const char* yil : {"2004", "2026"}) {
        const test::CalismaYiliAyari ayar(ctx, yil);
        for (const auto& y : yerler) {
            SCOPED_TRACE(std::string(yil) + " " + y.yer);
            EXPECT_EQ(y.oku(), QString::fromUtf8(QLatin1String(yil) == QLatin1String("2004") ? y.y2004 : y.y2026));
        }
    }
}

TEST_F(PaketFormsTest, ServicePackageDeletedAfterTheQuestion)
{
    const IPaket s = paket(S("S"));
    TFormIPaketGor f(ctx, QString(), QString(), QString());
    ASSERT_TRUE(f.git(s.no()));
    messages.answer(MsgNo);
    f.BtnSil->click();
    EXPECT_EQ(messages.lastText(), S("Kayıt Silinsin mi?"));
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM IPAKET")), 1);
    messages.answer(MsgYes);
    f.BtnSil->click();
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM IPAKET")) + count(S("SELECT COUNT(*) FROM IPARCAYR")), 0);
    EXPECT_EQ(f.Grid->rowCount(), 0);
}

// The adviser builds a new service package: two clicks on one part, a
// labour operation of the model, the model itself last.
TEST_F(PaketFormsTest, TheEditorBuildsAndSavesANewPackage)
{
    PaketModal m;
    m.cevap = [&](QDialog& d) {
        auto& e = dynamic_cast<TFormIPaketYaz&>(d);
        EXPECT_EQ(e.windowTitle(), S("Servis Paketi"));
        EXPECT_TRUE(e.CbTip->isEnabled());
        EXPECT_FALSE(e.PnlKampanya->isVisibleTo(&e));
        e.EdAranan->setText(S("P-1"));
        e.StokAra();
        e.ParcaEkle(0);
        e.ParcaEkle(0);
        e.EdAdi->setText(S("YAĞ BAKIMI"));
        e.BtnSakla->click();
        EXPECT_EQ(messages.lastText(), S("Lütfen Model Bilgisini Seçiniz."));
        EXPECT_NE(e.result(), int(QDialog::Accepted));
        e.CbModel->setCurrentText(S("SEDAN"));
        EXPECT_EQ(e.LblIscKod->text(), S("VS1"));
        e.EdIscKodAra->setText(S("M1"));
        e.IscilikAra(false);
        EXPECT_EQ(e.GridFrt->rowCount(), 1); // the VS1 card only
        e.FrtEkle(0);
        e.BtnSakla->click();
        return e.result();
    };
    TFormIPaketGor f(ctx, QString(), QString(), QString());
    f.BtnYeni->click();
    ASSERT_EQ(count(S("SELECT COUNT(*) FROM IPAKET WHERE MERBAY = 'S' AND MODEL = 'SEDAN' AND ADI = 'YAĞ BAKIMI'")), 1);
    EXPECT_DOUBLE_EQ(scalar(S("SELECT MIKTAR FROM IPARCAYR")).toDouble(), 2);
    EXPECT_DOUBLE_EQ(scalar(S("SELECT BRFYT FROM IPAKFRT")).toDouble(), 200);
    EXPECT_DOUBLE_EQ(scalar(S("SELECT TUTAR FROM IPAKET")).toDouble(), 500);
    EXPECT_EQ(f.Grid->rowCount(), 1);
    EXPECT_EQ(f.GridParca->rowCount(), 1);
}

// The head's model year and kilometre take whole numbers only: other text is
// told and the package is not written; the text fields hold what their
// columns hold.
TEST_F(PaketFormsTest, TheHeadsNumberFieldsRefuseOtherText)
{
    struct Durum {
        const char* alan;
        const char* metin;
        bool kaydedilir;
        QVariant yil, km;
    };
    const Durum durumlar[] = {
        {"EdYil", "20a5", false, {}, {}},
        {"EdKm", "15000,5", false, {}, {}},
        {"EdKm", "15.000", true, QVariant(), 15000},
        {"EdYil", "2024", true, 2024, QVariant()},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(std::string(d.alan) + " " + d.metin);
        db.exec(S("DELETE FROM IPAKET"));
        messages.clear();
        TFormIPaketYaz e(ctx, IPaketAc(db, -1, S("S")));
        e.show();
        QApplication::setActiveWindow(&e);
        EXPECT_EQ(e.EdMotor->maxLength(), 15);
        EXPECT_EQ(e.EdKampKod->maxLength(), 15);
        EXPECT_EQ(e.EdGarTip->maxLength(), 5);
        e.CbModel->setCurrentText(S("SEDAN"));
        QLineEdit* alan = e.findChild<QLineEdit*>(QString::fromLatin1(d.alan));
        ASSERT_TRUE(alan);
        alan->setFocus();
        QTest::keyClicks(alan, QString::fromLatin1(d.metin));
        QTest::mouseClick(e.BtnSakla, Qt::LeftButton);
        if (d.kaydedilir) {
            EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(S(" | ")).toStdString();
            ASSERT_EQ(count(S("SELECT COUNT(*) FROM IPAKET")), 1);
            EXPECT_EQ(scalar(S("SELECT YILI FROM IPAKET")).isNull(), d.yil.isNull());
            EXPECT_EQ(scalar(S("SELECT KM FROM IPAKET")).isNull(), d.km.isNull());
            if (!d.yil.isNull()) {
                EXPECT_EQ(scalar(S("SELECT YILI FROM IPAKET")).toInt(), d.yil.toInt());
            }
            if (!d.km.isNull()) {
                EXPECT_EQ(scalar(S("SELECT KM FROM IPAKET")).toInt(), d.km.toInt());
            }
        } else {
            EXPECT_EQ(messages.texts(), QStringList{S("\"%1\" geçerli bir sayı değil.").arg(QString::fromUtf8(d.metin))});
            EXPECT_EQ(count(S("SELECT COUNT(*) FROM IPAKET")), 0);
            EXPECT_TRUE(e.isVisible());
            EXPECT_TRUE(alan->hasFocus());
        }
        e.hide();
    }
}

// The list finds a package by its number or by the start of its name
// (whatever the case) on Enter, sorts by the chosen order, and refreshes the
// prices of one package or, after the question, of every package listed.
TEST_F(PaketFormsTest, TheListFindsSortsAndRefreshesPrices)
{
    auto yeni = [&](const QString& ad, double fiyat) {
        IPaket p = IPaketAc(db, -1, S("S"));
        p.baslik[S("MODEL")] = S("SEDAN");
        p.baslik[S("ADI")] = ad;
        PaketParcaEkle(p, {{S("STOK_KOD_NO"), S("P-1")}, {S("STOK_ADI_TR"), S("Parça P-1")}, {S("SAT_FYT_TL"), fiyat},
                           {S("KDV"), 18.0}});
        IPaketKaydet(db, p);
        return p.no();
    };
    const double yag = yeni(S("YAĞ BAKIMI"), 80);
    const double balata = yeni(S("BALATA"), 70);
    const double fren = yeni(S("FREN"), 60);
    TFormIPaketGor f(ctx, QString(), QString(), QString());
    f.show();
    QApplication::setActiveWindow(&f);
    auto seciliNo = [&] { return f.rows()[f.Grid->currentRow()].value(S("IPNO")).toDouble(); };
    ASSERT_EQ(f.Grid->rowCount(), 3);
    EXPECT_EQ(seciliNo(), fren); // newest number first

    f.EdAdi->setFocus();
    QTest::keyClicks(f.EdAdi, S("bala"));
    QTest::keyClick(f.EdAdi, Qt::Key_Return);
    EXPECT_EQ(seciliNo(), balata);
    f.EdPaketNo->setFocus();
    QTest::keyClicks(f.EdPaketNo, QString::number(yag, 'f', 0));
    QTest::keyClick(f.EdPaketNo, Qt::Key_Return);
    EXPECT_EQ(seciliNo(), yag);

    f.CbSira->setCurrentText(S("Adı"));
    QStringList adlar;
    for (const QVariantMap& r : f.rows())
        adlar << r.value(S("ADI")).toString().trimmed();
    EXPECT_EQ(adlar, (QStringList{S("BALATA"), S("FREN"), S("YAĞ BAKIMI")}));

    auto fiyat = [&](double no) {
        return scalar(S("SELECT BRFYT FROM IPARCAYR WHERE IPNO = :N"), {{S("N"), no}}).toDouble();
    };
    // One package: the card's price (100) on the package the list stands on.
    ASSERT_TRUE(f.git(fren));
    f.BtnFiyat->click();
    EXPECT_DOUBLE_EQ(fiyat(fren), 100);
    EXPECT_DOUBLE_EQ(fiyat(yag), 80);
    EXPECT_EQ(f.EdPaketNo->text(), QString::number(fren, 'f', 0));
    EXPECT_EQ(seciliNo(), fren);
    // Every package, asked first; "Hayır" changes nothing.
    messages.clear();
    messages.answer(MsgNo);
    f.BtnTumFiyat->click();
    EXPECT_EQ(messages.texts(), QStringList{S("Tüm kayıtların fiyatları stok ve işçilik kartlarına göre güncellenecektir. "
                                              "Devam etmek istiyor musunuz?")});
    EXPECT_DOUBLE_EQ(fiyat(yag), 80);
    messages.answer(MsgYes);
    f.BtnTumFiyat->click();
    EXPECT_DOUBLE_EQ(fiyat(yag), 100);
    EXPECT_DOUBLE_EQ(fiyat(balata), 100);
    EXPECT_DOUBLE_EQ(scalar(S("SELECT PARTUT FROM IPAKET WHERE IPNO = :N"), {{S("N"), balata}}).toDouble(), 100);
    f.hide();
}

// A package the editor would not save as it stands (no model, a line of
// quantity 0: data carried over or from the centre) takes the cards' prices
// too; "refresh all" does not stop at it and refreshes the others.
TEST_F(PaketFormsTest, RefreshingEveryPackageIsNotStoppedByOneTheEditorWouldRefuse)
{
    auto yeni = [&](const QString& ad) {
        IPaket p = IPaketAc(db, -1, S("S"));
        p.baslik[S("MODEL")] = S("SEDAN");
        p.baslik[S("ADI")] = ad;
        PaketParcaEkle(p, {{S("STOK_KOD_NO"), S("P-1")}, {S("STOK_ADI_TR"), S("Parça P-1")}, {S("SAT_FYT_TL"), 80.0},
                           {S("KDV"), 18.0}});
        IPaketKaydet(db, p);
        return p.no();
    };
    const double eski = yeni(S("ESKİ"));
    const double modelsiz = yeni(S("MODELSİZ"));
    const double sifir = yeni(S("SIFIR MİKTAR"));
    db.exec(S("UPDATE IPAKET SET MODEL = NULL WHERE IPNO = :N"), {{S("N"), modelsiz}});
    db.exec(S("UPDATE IPARCAYR SET MIKTAR = 0 WHERE IPNO = :N"), {{S("N"), sifir}});
    TFormIPaketGor f(ctx, QString(), QString(), QString());
    f.show();
    messages.clear();
    messages.answer(MsgYes);
    f.BtnTumFiyat->click();
    EXPECT_EQ(messages.count(), 1) << messages.texts().join(S(" | ")).toStdString();
    for (const double no : {eski, modelsiz, sifir})
        EXPECT_DOUBLE_EQ(scalar(S("SELECT BRFYT FROM IPARCAYR WHERE IPNO = :N"), {{S("N"), no}}).toDouble(), 100) << no;
    EXPECT_DOUBLE_EQ(scalar(S("SELECT PARTUT FROM IPAKET WHERE IPNO = :N"), {{S("N"), modelsiz}}).toDouble(), 100);
    EXPECT_TRUE(scalar(S("SELECT MODEL FROM IPAKET WHERE IPNO = :N"), {{S("N"), modelsiz}}).isNull());
    f.hide();
}

// Alt+P and Alt+A put the cursor in the package list's number and name fields.
TEST_F(PaketFormsTest, TheFindFieldsAltKeysFocusThem)
{
    TFormIPaketGor f(ctx, QString(), QString(), QString());
    f.show();
    QApplication::setActiveWindow(&f);
    f.Grid->setFocus();
    QTest::keyClick(&f, Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), f.EdPaketNo);
    QTest::keyClick(&f, Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), f.EdAdi);
    f.hide();
}

// A part is found and added to a package by keyboard only; its quantity is next.
TEST_F(PaketFormsTest, APartIsFoundAndAddedByKeyboard)
{
    IPaket p = paket(S("S"));
    TFormIPaketYaz e(ctx, IPaketAc(db, p.no(), S("S")));
    e.show();
    const int once = e.GridParca->rowCount();
    test::KlavyeIleEkle(&e, e.EdAranan, e.GridStok, S("P-2"));
    EXPECT_EQ(e.GridParca->rowCount(), once + 1) << messages.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(QApplication::focusWidget(), e.GridParca);
}

// Labour by keyboard from either box: Ctrl+Alt+K or Ctrl+Alt+A goes to the
// code or name box, Enter, Enter and Enter add the model's operation, both
// boxes are emptied and the line's discounted amount is typed next.
TEST_F(PaketFormsTest, ALabourOperationIsAddedByKeyboardFromEitherBox)
{
    IPaket p = paket(S("S"));
    const struct {
        Qt::Key tus;
        const char* metin;
    } durumlar[] = {{Qt::Key_K, "M1"}, {Qt::Key_A, "M100"}};
    for (const auto& c : durumlar) {
        SCOPED_TRACE(c.metin);
        TFormIPaketYaz e(ctx, IPaketAc(db, p.no(), S("S")));
        e.show();
        QApplication::setActiveWindow(&e);
        e.EdAranan->setFocus();
        QTest::keyClick(e.EdAranan, c.tus, Qt::ControlModifier | Qt::AltModifier);
        QLineEdit* kutu = c.tus == Qt::Key_K ? e.EdIscKodAra : e.EdIscAdAra;
        ASSERT_EQ(QApplication::focusWidget(), kutu);
        test::KlavyeIleEkle(&e, kutu, e.GridFrt, S(c.metin));
        EXPECT_EQ(e.GridFrt->rowCount(), 1);  // the model's card only
        ASSERT_EQ(e.GridIscilik->rowCount(), 1) << messages.texts().join(S(" | ")).toStdString();
        EXPECT_EQ(e.Paket.iscilikler.at(0).value(S("BRFYT")).toDouble(), 200);
        EXPECT_EQ(QApplication::focusWidget(), e.GridIscilik);
        EXPECT_EQ(e.GridIscilik->currentColumn(), 5);  // "İsk.lu Tutar"
        EXPECT_TRUE(e.EdIscKodAra->text().isEmpty() && e.EdIscAdAra->text().isEmpty());
        messages.answer(MsgYes);
        e.BtnVazgec->click();
    }
}

TEST_F(PaketFormsTest, LeavingAChangedEditorAsksFirst)
{
    IPaket p = paket(S("S"));
    TFormIPaketYaz e(ctx, IPaketAc(db, p.no(), S("S")));
    EXPECT_FALSE(e.CbTip->isEnabled()); // a stored package keeps its type
    e.GridParca->item(0, 2)->setText(S("3"));
    messages.answer(MsgNo);
    e.BtnVazgec->click();
    EXPECT_EQ(messages.lastText(), S("Çalıştığınız Kaydı Saklamadınız. İptal Edilsin mi?"));
    EXPECT_EQ(e.result(), 0);
    EXPECT_DOUBLE_EQ(e.Paket.baslik.value(S("PARTUT")).toDouble(), 3 * 50 + 100); // A-3 is the first line
}

// The package's head is typed work as its lines are: the kind of a new
// package and the name of a stored one, typed as the clerk types them, are
// asked about on Esc, "Vazgeç" and the close box; "Hayır" keeps the editor
// and the typing, "Evet" closes it with nothing stored. An untouched editor,
// or one whose typing was taken back, closes without a question.
TEST_F(PaketFormsTest, ATypedHeadFieldIsAskedAboutOnEveryWayOut)
{
    const IPaket p = paket(S("S"));
    const QString soru = S("Çalıştığınız Kaydı Saklamadınız. İptal Edilsin mi?");
    struct Durum {
        const char* ad;
        double no;
        std::function<QWidget*(TFormIPaketYaz&)> alan;
        int tus;      // typed into the field
        int geriTus;  // takes the typing back
    };
    const Durum durumlar[] = {
        {"the kind of a new package", -1, [](TFormIPaketYaz& e) -> QWidget* { return e.CbTip; }, Qt::Key_Up, Qt::Key_Down},
        {"the name of a stored package", p.no(), [](TFormIPaketYaz& e) -> QWidget* { return e.EdAdi; }, Qt::Key_X,
         Qt::Key_Backspace},
    };
    const auto deger = [](QWidget* w) {
        if (auto* c = qobject_cast<QComboBox*>(w))
            return c->currentText();
        return static_cast<QLineEdit*>(w)->text();
    };
    const auto yaz = [](QWidget* w, int tus) {
        w->setFocus();
        if (qobject_cast<QLineEdit*>(w))
            QTest::keyClick(w, Qt::Key_End);
        QTest::keyClick(w, Qt::Key(tus));
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        {
            TFormIPaketYaz e(ctx, IPaketAc(db, d.no, S("S")));
            e.show();
            QWidget* alan = d.alan(e);
            const QString once = deger(alan);
            yaz(alan, d.tus);
            const QString yazilan = deger(alan);
            ASSERT_NE(yazilan, once);
            tornaly::test::HerYoldaSorar(&e, e.BtnVazgec, messages, soru, MsgNo);
            EXPECT_EQ(deger(alan), yazilan);
            messages.clear();
            messages.answer(MsgYes);
            QTest::keyClick(alan, Qt::Key_Escape);
            EXPECT_EQ(messages.texts(), QStringList{soru});
            EXPECT_FALSE(e.isVisible());
            EXPECT_NE(e.result(), int(QDialog::Accepted));
        }
        for (const bool geriAlindi : {false, true}) {
            TFormIPaketYaz e(ctx, IPaketAc(db, d.no, S("S")));
            e.show();
            if (geriAlindi) {
                yaz(d.alan(e), d.tus);
                yaz(d.alan(e), d.geriTus);
            }
            messages.clear();
            QTest::keyClick(&e, Qt::Key_Escape);
            EXPECT_TRUE(messages.texts().isEmpty()) << (geriAlindi ? "typed and taken back" : "nothing typed");
            EXPECT_FALSE(e.isVisible());
        }
    }
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM IPAKET")), 1) << "nothing stored";
    EXPECT_EQ(scalar(S("SELECT ADI FROM IPAKET")).toString().trimmed(), S("PAKET S"));
}

// At the parts counter the clerk takes a package: its parts join the work
// order, except a part the work order has already.
TEST_F(PaketFormsTest, PartsCounterTakesThePackagesParts)
{
    const IPaket p = paket(S("S"));
    TFormIsDetay f(ctx);
    f.isemriypac(wo);
    f.BtnDuzenle->click();
    f.EdStokAra->setText(S("A-3"));
    f.EdStokAraKeyPress();
    f.GridStok->setCurrentCell(0, 0);
    f.GridStokDblClick();
    ASSERT_EQ(f.Belge.parcalar.size(), 1);
    ASSERT_TRUE(f.BtnPaketSec->isEnabled());
    PaketModal m;
    m.cevap = [&](QDialog& d) {
        auto& g = dynamic_cast<TFormIPaketGor&>(d);
        EXPECT_TRUE(g.git(p.no()));
        g.BtnSec->click();
        return g.result();
    };
    messages.answer(MsgYes);
    f.BtnPaketSec->click();
    EXPECT_EQ(m.acilan, QStringList{S("FormIPaketGor")});
    EXPECT_TRUE(messages.contains(S("Seçtiğiniz Paketteki Yedek Parçalar Aktarılsın mı?")));
    ASSERT_EQ(f.Belge.parcalar.size(), 2);
    const QVariantMap& yeni = f.Belge.parcalar[1];
    EXPECT_EQ(yeni.value(S("STOK_KOD_NO")).toString(), S("P-1"));
    EXPECT_DOUBLE_EQ(yeni.value(S("STOK_MIKTAR")).toDouble(), 1);
    EXPECT_DOUBLE_EQ(yeni.value(S("STOK_FIYATI")).toDouble(), 100);
    EXPECT_DOUBLE_EQ(f.Belge.parcalar[0].value(S("STOK_MIKTAR")).toDouble(), 1);
}

TEST_F(PaketFormsTest, ThePackagePrintsItsPartsAndLabourAsTwoBlocks)
{
    IPaket p = IPaketAc(db, -1, S("S"));
    p.baslik[S("MODEL")] = S("SEDAN");
    p.baslik[S("ADI")] = S("FREN PAKETİ");
    p.parcalar << QVariantMap{{S("STOK_KOD_NO"), S("P-1")}, {S("STOK_ADI_TR"), S("BALATA")}, {S("MIKTAR"), 2.0},
                              {S("BRFYT"), 100.0}, {S("ISK_ORAN"), 10.0}, {S("KDV"), 20.0}};
    p.iscilikler << QVariantMap{{S("FRT_KODU"), S("M100")}, {S("FRT_ADI"), S("FREN SÖKME")}, {S("FRT_ZAMAN"), 1.5},
                                {S("BRFYT"), 200.0}, {S("KDV"), 20.0}};
    IPaketKaydet(db, p);
    QStringList metin;
    report::SetPreviewHook([&](const report::Document& doc) { metin = doc.texts(1); });
    TFormIPaketGor f(ctx, QString(), QString(), QString());
    ASSERT_TRUE(f.git(p.no()));
    f.CbYazim->setCurrentText(report::OutputPreview);
    f.BtnYazdir->click();
    report::SetPreviewHook({});
    const QString hepsi = metin.join(QLatin1Char('\n'));
    for (const QString& t : {S("Periyodik Bakım ve İşçilik Paketleri"), S("Adı : FREN PAKETİ"),
                             S("Paket No : ") + QString::number(qint64(p.no())), S("Stok Kodu"), S("Kdv'li Tutar"),
                             S("İşçilik Kodu"), S("Süre"), S("Toplam Parça Tutarı"), S("Toplam İşçilik Tutarı"),
                             S("Toplam  Tutarı"), S("BALATA"), S("FREN SÖKME"), S("Döküm Trh.:")})
        EXPECT_TRUE(hepsi.contains(t)) << t.toStdString() << "\n" << hepsi.toStdString();
    // Parts 200 and labour 300 before discount: the package's TUTAR.
    EXPECT_TRUE(hepsi.contains(S("500,00"))) << hepsi.toStdString();
    // The labour block has five columns: code, name, amount, time, amount
    // with VAT (no quantity, unit price or VAT rate of its own), its captions
    // and its line read in that order.
    const qsizetype bas = metin.indexOf(S("İşçilik Kodu"));
    ASSERT_GE(bas, 0) << hepsi.toStdString();
    EXPECT_EQ(metin.mid(bas, 5),
              (QStringList{S("İşçilik Kodu"), S("İşçilik Adı"), S("Tutarı"), S("Süre"), S("Kdv'li Tutar")}))
        << hepsi.toStdString();
    const qsizetype satir = metin.indexOf(S("M100"));
    ASSERT_GT(satir, bas) << hepsi.toStdString();
    EXPECT_EQ(metin.mid(satir, 5), (QStringList{S("M100"), S("FREN SÖKME"), S("300,00"), S("1,50"), S("360,00")}))
        << hepsi.toStdString();
    EXPECT_FALSE(metin.contains(S("Birim Fiyat"))) << hepsi.toStdString();
    EXPECT_TRUE(metin.contains(S("Birim Fiyatı"))) << hepsi.toStdString();
    EXPECT_EQ(metin.count(S("20")), 1) << "only the part prints its VAT rate\n" << hepsi.toStdString();
}

} // namespace

// The package editor's document keys: Insert adds the part chosen in the
// search, or the labour operation when the cursor is on the labour side;
// Ctrl+Delete deletes that side's current line; Ctrl+S saves. No key is
// bound twice.
TEST_F(PaketFormsTest, TheEditorsKeysAddDeleteAndSave)
{
    IPaket p = paket(S("S"));
    TFormIPaketYaz e(ctx, IPaketAc(db, p.no(), S("S")));
    e.show();
    QApplication::setActiveWindow(&e);
    EXPECT_TRUE(test::CakisanTuslar(&e).isEmpty()) << test::CakisanTuslar(&e).join(S("; ")).toStdString();
    ASSERT_EQ(e.GridParca->rowCount(), 2);
    e.EdAranan->setText(S("P-2"));
    e.StokAra();
    ASSERT_GE(e.GridStok->rowCount(), 1);
    e.GridStok->setCurrentCell(0, 0);
    e.GridStok->setFocus();
    QTest::keyClick(&e, Qt::Key_Insert);
    ASSERT_EQ(e.GridParca->rowCount(), 3);
    e.EdIscKodAra->setText(S("M1"));
    e.IscilikAra(false);
    ASSERT_GE(e.GridFrt->rowCount(), 1);
    e.GridFrt->setFocus();
    QTest::keyClick(&e, Qt::Key_Insert);
    ASSERT_EQ(e.GridIscilik->rowCount(), 1);
    e.GridParca->setCurrentCell(0, 0);
    e.GridParca->setFocus();
    QTest::keyClick(&e, Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(e.GridParca->rowCount(), 2);
    EXPECT_EQ(e.GridIscilik->rowCount(), 1);
    QTest::keyClick(&e, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(e.result(), int(QDialog::Accepted)) << messages.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM IPARCAYR")), 2);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM IPAKFRT")), 1);
}


// The package list sorts by a header click: the lines shown below, the
// package chosen by a double click and the one deleted are the row's.
TEST_F(PaketFormsTest, ThePackageListSortsByHeaderAndActsOnTheRowShown)
{
    struct Kayit {
        const char* ad;
        const char* parca;
    };
    QHash<QString, double> no;
    for (const Kayit& k : {Kayit{"YAĞ BAKIMI", "P-1"}, Kayit{"FREN", "A-3"}, Kayit{"AKÜ", "P-2"}}) {
        IPaket p = IPaketAc(db, -1, S("S"));
        p.baslik[S("MODEL")] = S("SEDAN");
        p.baslik[S("ADI")] = S(k.ad);
        PaketParcaEkle(p, {{S("STOK_KOD_NO"), S(k.parca)}, {S("STOK_ADI_TR"), S(k.parca)}, {S("SAT_FYT_TL"), 10.0},
                           {S("KDV"), 18.0}});
        IPaketKaydet(db, p);
        no.insert(S(k.ad), p.no());
    }
    {
        TFormIPaketGor f(ctx, QString(), QString(), S("S"));
        f.show();
        tornaly::test::BasligaTikla(f.Grid, 3);
        ASSERT_EQ(tornaly::test::KolonMetinleri(f.Grid, 3), (QStringList{S("AKÜ"), S("FREN"), S("YAĞ BAKIMI")}));
        f.Grid->selectRow(1);
        ASSERT_EQ(f.GridParca->rowCount(), 1);
        EXPECT_EQ(f.GridParca->item(0, 0)->text(), S("A-3"));
        tornaly::test::HucreyeCiftTikla(f.Grid, 2, 3);
        EXPECT_EQ(f.SEC, no.value(S("YAĞ BAKIMI")));
    }
    TFormIPaketGor f(ctx, QString(), QString(), QString());
    f.show();
    tornaly::test::BasligaTikla(f.Grid, 3);
    tornaly::test::BasligaTikla(f.Grid, 3);
    ASSERT_EQ(tornaly::test::KolonMetinleri(f.Grid, 3), (QStringList{S("YAĞ BAKIMI"), S("FREN"), S("AKÜ")}));
    f.Grid->selectRow(2);
    messages.answer(MsgYes);
    f.BtnSil->click();
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM IPAKET WHERE IPNO = :N"), {{S("N"), no.value(S("AKÜ"))}}), 0);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM IPAKET")), 2);

    // The editor's part search, codes high to low: the part added is the row's.
    TFormIPaketYaz e(ctx, IPaketAc(db, no.value(S("FREN")), S("S")));
    e.show();
    const int once = int(e.Paket.parcalar.size());
    e.EdAranan->setText(S("P-"));
    QTest::keyClick(e.EdAranan, Qt::Key_Return);
    ASSERT_EQ(tornaly::test::KolonMetinleri(e.GridStok, 0), (QStringList{S("P-1"), S("P-2")}));
    tornaly::test::BasligaTikla(e.GridStok, 0);
    tornaly::test::BasligaTikla(e.GridStok, 0);
    ASSERT_EQ(tornaly::test::KolonMetinleri(e.GridStok, 0), (QStringList{S("P-2"), S("P-1")}));
    e.GridStok->setCurrentCell(0, 0);
    emit e.GridStok->cellDoubleClicked(0, 0);
    ASSERT_EQ(int(e.Paket.parcalar.size()), once + 1);
    EXPECT_EQ(e.Paket.parcalar.last().value(S("STOK_KOD_NO")).toString(), S("P-2"));
    messages.answer(MsgYes);
    e.BtnVazgec->click();
}


// The package editor: a price typed over a part and not yet left (no Enter)
// is what Ctrl+S stores.
TEST_F(PaketFormsTest, TheEditorSavesThePriceStillBeingTyped)
{
    IPaket p = paket(S("S"));
    TFormIPaketYaz e(ctx, IPaketAc(db, p.no(), S("S")));
    e.show();
    QApplication::setActiveWindow(&e);
    ASSERT_EQ(e.GridParca->item(0, 0)->text(), S("A-3"));
    ASSERT_TRUE(test::HucreyeYazarkenKal(e.GridParca, 0, 3, S("75,25")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(e.result(), int(QDialog::Accepted)) << messages.texts().join(S(" | ")).toStdString();
    EXPECT_DOUBLE_EQ(scalar(S("SELECT BRFYT FROM IPARCAYR WHERE STOK_KOD_NO = 'A-3'")).toDouble(), 75.25);
}

// The labour's lines beside the parts' take typing as the parts' do: a time
// that is no figure is refused with its message and the line keeps its time;
// a figure is taken, the line's amount worked out again, and Ctrl+S stores it.
TEST_F(PaketFormsTest, TheLabourLinesTakeATypedTimeAsThePartsLinesDo)
{
    IPaket p = paket(S("S"));
    PaketIscilikEkle(p, {{S("FRT_KODU"), S("F-1")}, {S("FRT_ADI"), S("Bakım")}, {S("FRT_ZAMAN"), 1.5},
                         {S("BIRIM_FIYAT_TL"), 200.0}, {S("KDV"), 18.0}});
    IPaketKaydet(db, p);
    TFormIPaketYaz e(ctx, IPaketAc(db, p.no(), S("S")));
    e.show();
    QApplication::setActiveWindow(&e);
    ASSERT_EQ(e.GridIscilik->rowCount(), 1);
    EXPECT_EQ(e.GridIscilik->item(0, 2)->text(), S("1,50"));
    EXPECT_EQ(e.GridIscilik->item(0, 2)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_FALSE(e.GridIscilik->item(0, 0)->flags() & Qt::ItemIsEditable);

    test::HucreyeYaz(e.GridIscilik, 0, 2, S("abc"));
    EXPECT_EQ(messages.lastText(), S("Geçerli bir sayı giriniz."));
    EXPECT_EQ(e.GridIscilik->item(0, 2)->text(), S("1,50"));
    EXPECT_FALSE(e.degisti()) << "a refused time made the package changed";

    test::HucreyeYaz(e.GridIscilik, 0, 2, S("2,5"));
    EXPECT_TRUE(e.degisti());
    EXPECT_EQ(e.GridIscilik->item(0, 2)->text(), S("2,50"));
    EXPECT_EQ(e.GridIscilik->item(0, 5)->text(), S("500,00"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(e.result(), int(QDialog::Accepted)) << messages.texts().join(S(" | ")).toStdString();
    EXPECT_DOUBLE_EQ(scalar(S("SELECT FRT_ZAMAN FROM IPAKFRT WHERE FRT_KODU = 'F-1'")).toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(scalar(S("SELECT TUTAR FROM IPAKFRT WHERE FRT_KODU = 'F-1'")).toDouble(), 500);
}
