// Every window whose header takes an account code typed and looked up on
// leaving the field (KodAramasiBagla): a code picked, then one typed over it
// that names no account, or the field emptied, and the save pressed. The save
// either stores what the field shows, or refuses with a message while the
// window stays open with the typed code kept and the focus on the field;
// never is a document stored with the account picked before. Once the field
// names the account again, the same window saves it.
#include "SalesFixture.h"

#include "accounts/cash/KasaHrkBr.h"
#include "accounts/cash/Kasa.h"
#include "invoicing/orders/forms/SipAl.h"
#include "invoicing/orders/forms/SipVer.h"
#include "invoicing/purchases/forms/AlisA.h"
#include "invoicing/quotes/forms/TeklifYaz.h"
#include "invoicing/sales/forms/SatisA.h"
#include "invoicing/workorder/forms/IEFatura.h"
#include "report/RaporCikti.h"
#include "testsupport/HucreTiklama.h"
#include "testsupport/TusSupport.h"
#include "util/Utf8.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QDirIterator>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>

namespace tornaly::test {

using namespace tornaly::invoicing;
using text::S;

namespace {

// A window of the table: how it is opened with account A picked and made
// ready to save, where its code field is, and where its save stores the code.
struct KodluPencere {
    const char* ad;      // for the messages
    const char* kaynak;  // the source that ties the field to its look-up
    const char* alan;    // the code field's object name
    const char* kod;     // the account picked first (A)
    const char* bos;     // the refusal of an emptied field; nullptr: the save may store it empty
    const char* tablo;   // the documents the save stores
    const char* kolon;   // the code column
    const char* anahtar; // the documents' number
    std::function<QWidget*()> ac;
    const char* kaydet;  // the save command's object name
    const char* satir = "1=1";   // the document's row that holds the code
    const char* bosOdak = nullptr; // where an emptied field's refusal puts the clerk, if not on the field
};

} // namespace

class TypedCodeSaveTest : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        ctx.Database1 = db;
        ctx.AktifKullanici.stok = S("Y");
        ctx.AktifKullanici.alis = S("Y");
        ctx.AktifKullanici.al_sip = S("Y");
        ctx.AktifKullanici.ver_sip = S("Y");
        ctx.AktifKullanici.teklif = S("Y");
        addCustomer(S("M002"), S("MEHMET DEMİR"));
        accounts::KasaKaydet(db, {S("K1"), S("Merkez Kasa")}, true);
        accounts::KasaKaydet(db, {S("K2"), S("Şube Kasa")}, true);
        // A saved customer order offers its print: no preview is shown.
        report::SetPreviewHook([](const report::Document&) {});
    }
    void TearDown() override
    {
        report::SetPreviewHook({});
        SalesTest::TearDown();
    }

    // Types `metin` over the field's text and leaves it with Enter.
    static void yaz(QLineEdit* e, const QString& metin)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, metin);
        QTest::keyClick(e, Qt::Key_Return);
    }

    int say(const KodluPencere& p)
    {
        return count(S("SELECT COUNT(DISTINCT %1) FROM %2").arg(S(p.anahtar), S(p.tablo)));
    }
    // The code the newest document holds ("" for none).
    QString sonKod(const KodluPencere& p)
    {
        return scalar(S("SELECT %1 FROM %2 WHERE %3 = (SELECT MAX(%3) FROM %2) AND %4")
                          .arg(S(p.kolon), S(p.tablo), S(p.anahtar), S(p.satir)))
            .toString()
            .trimmed();
    }

    std::vector<KodluPencere> pencereler();
    int m_isEmri = 0;
};

std::vector<KodluPencere> TypedCodeSaveTest::pencereler()
{
    const auto goster = [](QWidget* w) {
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->show();
        QApplication::setActiveWindow(w);
        return w;
    };
    return {
        {"sales invoice", "invoicing/sales/forms/SatisA.cpp", "EditCARIKOD", "M001", "Lütfen bir Cari seçiniz!..",
         "SATIS", "CARIKOD", "SATIS_NO",
         [this, goster] {
             auto* f = new TFormSatisA(ctx, 0);
             f->cariSecici = [] { return S("M001"); };
             goster(f);
             f->cxRgTip[int(SatisTipleri().indexOf(S("F")))]->setChecked(true);
             f->cxButton1->click();
             f->EditFATARIH->setDate(invoiceDay);
             f->stokAra(S("BUJI"), 0);
             f->AlisEkle();
             return f;
         },
         "BtnSAKLA"},
        {"purchase invoice", "invoicing/purchases/forms/AlisA.cpp", "EditCARIKOD", "M001",
         "Lütfen Cari ,Alış Tipini ve Fat.No Belirleyin", "ALIS", "CARIKOD", "ALIS_NO",
         [this, goster] {
             auto* f = new TFormAlisA(ctx);
             f->belgeAc(0, 2);
             f->cariAta(S("M001"));
             f->EditIRS_NO->setText(S("IRS-7"));
             f->EditIRSTARIH->setDate(invoiceDay);
             f->EditFATARIH->setDate(invoiceDay);
             f->stokEkle(buji);
             return goster(f);
         },
         "BtnSakla"},
        {"work-order invoice", "invoicing/workorder/forms/IEFatura.cpp", "DBEditCARI_KOD", "M001",
         "Cari Kodu Verilmeden Satış Saklanmaz.", "SERFAT", "CARI_KOD", "SATIS_NO",
         [this, goster] {
             // A work order of its own each time, not invoiced yet.
             const QString ie = S("W9%1").arg(++m_isEmri, 5, 10, QLatin1Char('0'));
             addWorkOrder(ie, S("VF1AAA11111111111"), 15000);
             addLabour(ie, 1, S("BAKIM"), 1.5, 200.0);
             auto* f = new TFormIEFatura(ctx);
             f->ieno = ie;
             f->ieFYili = 2025;
             messages.answer(MsgYes);
             f->isEmriIcinAc();
             messages.answer(MsgNo);
             f->fatura().set(S("TARIH"), QDateTime(invoiceDay, QTime(0, 0)));
             f->tabloyuDoldur();
             f->findChild<QLineEdit*>(S("DBEditFAT_NO"))->setText(S("A%1").arg(count(S("SELECT COUNT(*) FROM SERFAT")) + 1));
             f->findChild<QDateEdit*>(S("DBDateTARIH"))->setDate(invoiceDay);
             return goster(f);
         },
         "BtnSAKLA"},
        {"customer order", "invoicing/orders/forms/SiparisTablo.cpp", "EditCari", "M001", nullptr, "ALSIPMAS",
         "CARI_KODU", "SIPARIS_NO",
         [this, goster] {
             auto* f = new TFormSipAl(ctx, -1);
             goster(f);
             f->EditTarih->setDate(invoiceDay);
             yaz(f->EditCari, S("M001"));
             f->EditAra->setText(S("BUJI"));
             f->AraClick();
             f->GridStok->setCurrentCell(0, 0);
             f->StokEkleClick();
             return f;
         },
         "BtnKaydet"},
        {"customer order's ship-to account", "invoicing/orders/forms/SipAl.cpp", "EditSevkCari", "M002", nullptr,
         "ALSIPMAS", "SEVK_CARI", "SIPARIS_NO",
         [this, goster] {
             auto* f = new TFormSipAl(ctx, -1);
             goster(f);
             f->EditTarih->setDate(invoiceDay);
             yaz(f->EditCari, S("M001"));
             yaz(f->EditSevkCari, S("M002"));
             f->EditAra->setText(S("BUJI"));
             f->AraClick();
             f->GridStok->setCurrentCell(0, 0);
             f->StokEkleClick();
             return f;
         },
         "BtnKaydet"},
        {"supplier order", "invoicing/orders/forms/SiparisTablo.cpp", "EditCari", "M001", nullptr, "VERSIPMA",
         "CARI_KODU", "SIPARIS_NO",
         [this, goster] {
             auto* f = new TFormsipver(ctx, {}, -1);
             goster(f);
             f->CmbTur->setCurrentIndex(f->CmbTur->findData(S("S")));
             f->CmbTur->activated(f->CmbTur->currentIndex());
             f->EditTarih->setDate(invoiceDay);
             yaz(f->EditCari, S("M001"));
             f->EditAra->setText(S("BUJI"));
             f->AraClick();
             f->GridStok->setCurrentCell(0, 0);
             f->StokEkleClick();
             return f;
         },
         "BtnKaydet"},
        {"quote", "invoicing/quotes/forms/TeklifYaz.cpp", "DBEditCARI_KODU", "M001", nullptr, "TEKLIF", "CARI_KODU",
         "TEKNO",
         [this, goster] {
             auto* f = new TFormTeklifYaz(ctx);
             f->teklifAc(-1);
             goster(f);
             yaz(f->DBEditCARI_KODU, S("M001"));
             f->EditAra->setText(S("BUJI"));
             emit f->EditAra->returnPressed();
             f->GridStok->setCurrentCell(0, 0);
             emit f->GridStok->cellDoubleClicked(0, 0);
             return f;
         },
         "BtnSakla"},
        {"cash transfer voucher", "accounts/cash/KasaHrkBr.cpp", "KARSIKOD", "K2", nullptr, "KASAHRKT", "KARSIKOD",
         "HRKNO",
         [this, goster] {
             accounts::KasaHareketi h;
             h.KASAKOD = S("K1");
             h.HRK_TURU = QLatin1Char('V');
             h.TARIH = invoiceDay;
             h.DOVIZ_KOD = S("TL");
             h.TL_KURDEGER = 1;
             auto* f = new accounts::TFormKasaHrkYaz(ctx, h);
             goster(f);
             f->TUTAR->setText(S("100"));
             yaz(f->KARSIKOD, S("K2"));
             return f;
         },
         "BtnSakla", "KASAKOD = 'K1'", "BtnKasaSec"},
    };
}

// The table names every code field tied to its look-up: each call of
// KodAramasiBagla in the sources is one field of the table, so a second field
// tied in a file already listed is caught as well.
//
// Windows that look a code up without KodAramasiBagla are not in the table:
// their saves read the field's text as it stands, not a code looked up before,
// so a code typed over the one looked up is what they store:
//   - appointment chassis and plate (the look-up fills the vehicle on Enter),
//   - work order plate, chassis and engine (the same on Enter),
//   - claim "Cari Kod" CL_CARI (leaving the field fills the account's name),
//   - PDI chassis and engine (Enter fills the vehicle),
//   - phone report plate (Enter fills model and year).
// Should one of them tie its field to KodAramasiBagla, it joins the table.
TEST_F(TypedCodeSaveTest, TheTableNamesEveryWindowWithATypedCodeField)
{
    std::map<QString, int> tabloda;
    {
        std::set<std::pair<QString, QString>> alanlar; // one look-up serves both order windows
        for (const KodluPencere& p : pencereler())
            alanlar.insert({S(p.kaynak), S(p.alan)});
        for (const auto& a : alanlar)
            ++tabloda[a.first];
    }
    const QDir kok(SourceDir());
    std::map<QString, int> kaynakta;
    for (const char* alan : {"core", "accounts", "stock", "workshop", "invoicing", "aftersales", "accounting", "reports"}) {
        QDirIterator it(kok.filePath(QLatin1String(alan)), {S("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString yol = it.next();
            if (yol.contains(S("/tests/")) || yol.endsWith(S("controls/KodAlani.cpp")))
                continue;
            QFile f(yol);
            if (!f.open(QIODevice::ReadOnly))
                continue;
            if (const int n = int(f.readAll().count("KodAramasiBagla(")); n > 0)
                kaynakta[kok.relativeFilePath(yol)] = n;
        }
    }
    // The cheque and note slip is walked so by its own form test.
    kaynakta.erase(S("accounts/portfolio/CSBordroHrk.cpp"));
    EXPECT_EQ(tabloda, kaynakta);
    // The windows named above are where the list says.
    for (const char* yol : {"workshop/planning/forms/RandevuKayit.cpp", "workshop/workorders/forms/IsEmri.cpp",
                            "aftersales/claims/forms/Claimvarnek.cpp", "workshop/pdi/forms/PDI.cpp",
                            "aftersales/phone/forms/TelRapForms.cpp"}) {
        QFile f(kok.filePath(QLatin1String(yol)));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << yol;
    }
}

TEST_F(TypedCodeSaveTest, TheSaveStoresTheCodeTheFieldShowsOrRefusesIt)
{
    for (const KodluPencere& p : pencereler()) {
        for (const QString& yazilan : {S("YOK-9"), QString()}) {
            SCOPED_TRACE(std::string(p.ad) + " / \"" + yazilan.toStdString() + "\"");
            messages.clear();
            std::unique_ptr<QWidget> w(p.ac());
            auto* alan = w->findChild<QLineEdit*>(S(p.alan));
            auto* kaydet = w->findChild<QPushButton*>(S(p.kaydet));
            ASSERT_TRUE(alan && kaydet);
            ASSERT_EQ(alan->text(), S(p.kod)) << messages.texts().join(S(" | ")).toStdString();
            ASSERT_TRUE(messages.texts().filter(S("Bulunamadı")).isEmpty())
                << messages.texts().join(S(" | ")).toStdString();
            const int once = say(p);

            yaz(alan, yazilan);
            const QString gosterilen = alan->text().trimmed(); // before the save redraws the field
            messages.clear();
            kaydet->click();
            if (say(p) > once) {
                // Stored: with what the field showed.
                EXPECT_EQ(sonKod(p), gosterilen);
                EXPECT_NE(sonKod(p), S(p.kod));
                EXPECT_TRUE(yazilan.isEmpty() && !p.bos) << "a code naming no account was stored";
                continue;
            }
            const QString beklenen = yazilan.isEmpty() ? S(p.bos ? p.bos : "") : S("Cari Kodu Bulunamadı: ") + yazilan;
            if (!beklenen.isEmpty() && p.alan != std::string("KARSIKOD"))
                EXPECT_EQ(messages.texts(), QStringList{beklenen});
            else
                EXPECT_FALSE(messages.texts().isEmpty());
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(alan->text(), yazilan);
            const QWidget* odak = yazilan.isEmpty() && p.bosOdak ? w->findChild<QWidget*>(S(p.bosOdak)) : alan;
            EXPECT_EQ(QApplication::focusWidget(), odak);

            // The field naming the account again, the same window saves it.
            messages.clear();
            yaz(alan, S(p.kod));
            kaydet->click();
            EXPECT_EQ(say(p), once + 1) << messages.texts().join(S(" | ")).toStdString();
            EXPECT_EQ(sonKod(p), S(p.kod));
        }
    }
}

// The line cells of the invoices whose code is looked up when typed (the
// lines' warehouse, SatirDeposunuDenetle): a warehouse typed (A), then a code
// typed over it that names none, or the cell emptied, left with Enter or
// still being typed, and the save pressed. The save stores the warehouse the
// cell shows or refuses with the window open; never is the line stored with A
// while the cell shows another code. The cell naming A again, it is saved.
TEST_F(TypedCodeSaveTest, ALineWarehouseTypedOverTheOneTypedBeforeIsStoredAsShownOrRefused)
{
    db.exec(S("INSERT INTO DEPO (SIRA, DEPO_KODU, DEPO_ADI) VALUES (3, '3', 'Yedek Parça Deposu')"));
    struct DepoHucresi {
        const char* ad;     // the window of the table above
        const char* kaynak; // the service that looks the cell up
        const char* grid;   // the line grid's object name
        int kolon;          // the warehouse cell
        const char* satirlar; // the lines the save stores
    };
    const DepoHucresi hucreler[] = {
        {"sales invoice", "invoicing/sales/Satis.cpp", "GridSatir", TFormSatisA::K_DEPO_KODU, "SATISAYR"},
        {"purchase invoice", "invoicing/purchases/Alis.cpp", "cxGrid1", TFormAlisA::K_DEPO_KODU, "ALISAYR"},
    };

    // The table names every service whose line warehouse is looked up so.
    std::set<QString> tabloda, kaynakta;
    for (const DepoHucresi& h : hucreler)
        tabloda.insert(S(h.kaynak));
    const QDir kok(SourceDir());
    QDirIterator it(kok.filePath(S("invoicing")), {S("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString yol = it.next();
        if (yol.contains(S("/tests/")) || yol.endsWith(S("common/KayitYardimcilari.cpp")))
            continue;
        QFile f(yol);
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains("SatirDeposunuDenetle("))
            kaynakta.insert(kok.relativeFilePath(yol));
    }
    EXPECT_EQ(tabloda, kaynakta);

    const std::vector<KodluPencere> pencereler = this->pencereler();
    for (const DepoHucresi& h : hucreler) {
        const auto p = std::find_if(pencereler.begin(), pencereler.end(),
                                    [&](const KodluPencere& k) { return std::string(k.ad) == h.ad; });
        ASSERT_NE(p, pencereler.end());
        const QString belgeler = S(p->tablo), anahtar = S(p->anahtar);
        const auto depo = [&] {
            return scalar(S("SELECT DEPO_KODU FROM %1 WHERE %2 = (SELECT MAX(%2) FROM %3)")
                              .arg(S(h.satirlar), anahtar, belgeler))
                .toString()
                .trimmed();
        };
        for (const bool birak : {true, false}) {
            for (const QString& yazilan : {S("ZZ"), QString()}) {
                SCOPED_TRACE(std::string(h.ad) + " / \"" + yazilan.toStdString() + (birak ? "\" left" : "\" typed"));
                messages.clear();
                std::unique_ptr<QWidget> w(p->ac());
                auto* g = w->findChild<QTableWidget*>(S(h.grid));
                auto* kaydet = w->findChild<QPushButton*>(S(p->kaydet));
                ASSERT_TRUE(g && kaydet);
                ASSERT_GE(g->rowCount(), 1);
                HucreyeYaz(g, 0, h.kolon, S("3"));
                ASSERT_EQ(g->item(0, h.kolon)->text(), S("3")) << messages.texts().join(S(" | ")).toStdString();
                const int once = say(*p);

                if (birak) {
                    HucreyeYaz(g, 0, h.kolon, yazilan);
                } else {
                    QLineEdit* e = HucreyeYazarkenKal(g, 0, h.kolon, yazilan);
                    ASSERT_TRUE(e);
                    if (yazilan.isEmpty())
                        QTest::keyClick(e, Qt::Key_Backspace);
                }
                // What the clerk sees on pressing the save: the cell, or its editor.
                const QString gosterilen = birak ? g->item(0, h.kolon)->text().trimmed() : yazilan;
                messages.clear();
                kaydet->click();
                QApplication::processEvents();
                if (say(*p) > once) {
                    EXPECT_EQ(depo(), gosterilen);
                    EXPECT_TRUE(depo() != S("3") || gosterilen == S("3")) << "the warehouse typed before was stored";
                    continue;
                }
                EXPECT_FALSE(messages.texts().isEmpty());
                EXPECT_TRUE(w->isVisible());

                messages.clear();
                QApplication::setActiveWindow(w.get());
                HucreyeYaz(g, 0, h.kolon, S("3"));
                kaydet->click();
                EXPECT_EQ(say(*p), once + 1) << messages.texts().join(S(" | ")).toStdString();
                EXPECT_EQ(depo(), S("3"));
            }
        }
    }
}

} // namespace tornaly::test

namespace tornaly::test {

// An invoice with a line typed: another valid account typed into the code
// field and the save given at once, by Ctrl+S (the field is not left) or by
// a mouse click on the save (the field is left on the way). The invoice is
// stored for the account typed with the line it showed; never is it stored
// without its lines.
TEST_F(TypedCodeSaveTest, AnotherAccountTypedAtTheSaveKeepsTheInvoicesLines)
{
    struct Satirlar {
        const char* tablo;
        const char* sorgu;
    };
    const std::vector<Satirlar> satirlar = {
        {"SATIS", "SELECT COUNT(*) FROM SATISAYR WHERE SATIS_NO = (SELECT MAX(SATIS_NO) FROM SATIS)"},
        {"ALIS", "SELECT COUNT(*) FROM ALISAYR WHERE ALIS_NO = (SELECT MAX(ALIS_NO) FROM ALIS)"},
        {"SERFAT", "SELECT COUNT(*) FROM SERFATDT WHERE SATIS_NO = (SELECT MAX(SATIS_NO) FROM SERFAT)"},
    };
    for (const Satirlar& s : satirlar) {
        for (const bool fareyle : {false, true}) {
            std::vector<KodluPencere> hepsi = pencereler();
            const auto p = std::find_if(hepsi.begin(), hepsi.end(),
                                        [&](const KodluPencere& k) { return std::string(k.tablo) == s.tablo; });
            ASSERT_NE(p, hepsi.end());
            SCOPED_TRACE(std::string(p->ad) + (fareyle ? " / mouse click" : " / Ctrl+S"));
            messages.clear();
            std::unique_ptr<QWidget> w(p->ac());
            auto* alan = w->findChild<QLineEdit*>(S(p->alan));
            auto* kaydet = w->findChild<QPushButton*>(S(p->kaydet));
            ASSERT_TRUE(alan && kaydet);
            ASSERT_EQ(alan->text(), S(p->kod));
            const int once = say(*p);

            alan->setFocus();
            alan->selectAll();
            QTest::keyClicks(alan, S("M002"));
            messages.clear();
            messages.answer(MsgNo); // a question on the lines' prices keeps them as they are
            if (fareyle)
                QTest::mouseClick(kaydet, Qt::LeftButton);
            else
                QTest::keyClick(alan, Qt::Key_S, Qt::ControlModifier);

            ASSERT_EQ(say(*p), once + 1) << messages.texts().join(S(" | ")).toStdString();
            EXPECT_EQ(sonKod(*p), S("M002"));
            EXPECT_EQ(count(S(s.sorgu)), 1) << messages.texts().join(S(" | ")).toStdString();
        }
    }
}

} // namespace tornaly::test
