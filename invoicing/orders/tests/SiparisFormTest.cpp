#include "testsupport/AramaSupport.h"
#include "testsupport/BekleImleciSupport.h"
#include "accounts/cards/BrCari.h"
#include "aftersales/AftersalesEntry.h"
#include "aftersales/claims/forms/brClaim.h"
#include <QApplication>
#include "OrderFixture.h"
#include "connection/DialogRunner.h"
#include "controls/TarihEdit.h"
#include "db/udbconn.h"
#include "guard/FormGuard.h"
#include "invoicing/InvoicingEntry.h"
#include "invoicing/orders/AlSip.h"
#include "invoicing/orders/SipAlisaAktar.h"
#include "invoicing/orders/SiparisBaski.h"
#include "invoicing/orders/forms/SipAl.h"
#include "invoicing/orders/forms/SipVer.h"
#include "invoicing/orders/forms/SiparisSecim.h"
#include "invoicing/orders/forms/TavsiyeRapor.h"
#include "invoicing/quotes/Teklif.h"
#include "invoicing/quotes/forms/BakTeklif.h"
#include "invoicing/quotes/forms/TeklifYaz.h"
#include "invoicing/workorder/forms/IEFatura.h"
#include "testsupport/AlanUzunlugu.h"
#include "invoicing/purchases/Alis.h"
#include "invoicing/purchases/forms/AlisA.h"
#include "stock/cards/StokBr.h"
#include "stock/central/MerkezStokFormlari.h"
#include "util/FormHelpers.h"
#include "stock/cards/StokSakla.h"
#include "stock/movements/DepoHrkForm.h"
#include "testsupport/LookSupport.h"
#include "workshop/vehicles/forms/PAracTip.h"
#include "mainwindow/EntryPoints.h"
#include "mainwindow/Targets.h"
#include "money/Money.h"
#include "report/RaporCikti.h"
#include "report/ReportEngine.h"
#include "settings/Settings.h"
#include "export/TableExport.h"
#include "sql/SqlHelpers.h"
#include "testsupport/KapanisSupport.h"
#include "testsupport/TusSupport.h"
#include "util/WebPages.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include "invoicing/dialogs/DepoSeridi.h"
#include "util/Utf8.h"
#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QScrollBar>
#include <QTest>

#include <functional>
#include <QTimeEdit>
#include <QTimer>

using namespace tornaly::invoicing;

namespace tornaly::test {

namespace {
using tornaly::text::S;

// Types into a grid cell as the clerk would.
void yaz(QTableWidget* t, int satir, int sutun, const QString& metin)
{
    t->item(satir, sutun)->setText(metin);
}
} // namespace

class OrderFormTest : public OrderTest {
protected:
    void SetUp() override
    {
        OrderTest::SetUp();
        // Saving a customer order offers its print; the previews land here.
        report::SetPreviewHook([this](const report::Document& d) { onizlenen << d.texts(1); });
    }
    void TearDown() override
    {
        SetModalRunner({});
        report::SetPreviewHook({});
        OrderTest::TearDown();
    }
    QList<QStringList> onizlenen;
};

// The clerk opens a new order, finds parts by code, adds them, changes a
// quantity and saves; closing with unsaved changes is refused.
TEST_F(OrderFormTest, TheEditorBuildsAndSavesAnOrder)
{
    TFormsipver f(ctx, {}, -1);
    f.CmbTur->setCurrentIndex(f.CmbTur->findData(S("S")));
    f.CmbTur->activated(f.CmbTur->currentIndex());
    f.EditTarih->setDate(gun);
    f.EditAra->setText(S("FIL"));
    f.AraClick();
    ASSERT_EQ(f.GridStok->rowCount(), 1);
    f.GridStok->setCurrentCell(0, 0);
    f.StokEkleClick();
    f.StokEkleClick(); // the same part again: no second line
    ASSERT_EQ(f.GridSatir->rowCount(), 1);
    EXPECT_EQ(f.GridSatir->item(0, 3)->text(), S("4,00"));
    yaz(f.GridSatir, 0, 3, S("6"));
    EXPECT_EQ(f.siparis().satirlar.at(0).SIP_MIK, 6);
    EXPECT_TRUE(f.LblToplam->text().contains(S("600,00")));

    f.close();
    EXPECT_EQ(messages.texts().last(), S("Değişikliği Saklayın yada İptal Ediniz!"));
    EXPECT_TRUE(Guard([&] { f.BtnKaydetClick(); }));
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM VERSIPMA")), 1);
    EXPECT_EQ(scalar(S("SELECT SIP_MIK FROM VERSIPDE")).toDouble(), 6);
    EXPECT_EQ(f.LblKod->text(), SipNoMal(S("S"), S("2025"), f.siparis().SIPARIS_NO));
    EXPECT_FALSE(f.degisiklikVar());
}

// A stored discount finer than the field shows ("12,35" for 12,345) stays as
// stored when the clerk saves another change: neither order editor rounds
// it, nor reads the figure it showed as anything else.
TEST_F(OrderFormTest, ADiscountFinerThanItsFieldKeepsItsPrecisionThroughASave)
{
    struct Case {
        const char* editor;
        std::function<double()> kaydet; // stores the order, returns its number
        std::function<void(double no)> ac; // opens it, changes a quantity and saves
        const char* tablo;
    };
    const Case cases[] = {
        {"parts order",
         [&] {
             VerSip s = kayitli({S("FILTRE"), S("BALATA")});
             s.ISKONTO = 12.345;
             VerSipKaydet(ctx, db, s);
             return s.SIPARIS_NO;
         },
         [&](double no) {
             TFormsipver f(ctx, {}, no);
             EXPECT_EQ(f.EditIskonto->text(), S("12,35"));
             yaz(f.GridSatir, 1, 3, S("3"));
             EXPECT_TRUE(Guard([&] { f.BtnKaydetClick(); })) << messages.lastText().toStdString();
         },
         "VERSIPMA"},
        {"customer order",
         [&] {
             AlSip s = YeniAlSip(ctx, db);
             s.CARI_KODU = S("M001");
             AlSipParcaEkle(ctx, db, s, kart(S("FILTRE")).STOK_NO);
             s.ISKONTO = 12.345;
             AlSipKaydet(ctx, db, s);
             return s.SIPARIS_NO;
         },
         [&](double no) {
             TFormSipAl f(ctx, no);
             EXPECT_EQ(f.EditIskonto->text(), S("12,35"));
             yaz(f.GridSatir, 0, 3, S("3"));
             messages.answer(MsgNo);
             f.BtnKaydet->click();
         },
         "ALSIPMAS"},
    };
    for (const Case& c : cases) {
        const double no = c.kaydet();
        c.ac(no);
        const QString tablo = QLatin1String(c.tablo);
        EXPECT_EQ(scalar(S("SELECT ISKONTO FROM %1 WHERE SIPARIS_NO = :N").arg(tablo), {{S("N"), no}}).toDouble(),
                  12.345)
            << c.editor;
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM %1 WHERE SIP_NO = :N AND SIP_MIK = 3")
                            .arg(tablo == QLatin1String("VERSIPMA") ? S("VERSIPDE") : S("ALSIPDET")),
                        {{S("N"), no}}),
                  1)
            << c.editor << ": the change was saved";
    }
}

// The stock panel: the central-source keys narrow the list, the critical
// level shows, the warehouse strip follows the grid that had the focus, and
// "Aranan Parça Kodu" finds a line by the start of its code or name.
TEST_F(OrderFormTest, TheStockPanelFiltersByCentralSourceAndFollowsTheFocus)
{
    db.exec(S("UPDATE STOK SET MERKEZ = 1, KRITIK_SEV = 5, GRUP_NO = 'G1', ALTGRUP_NO = 'A7', SAT_FYT_DOVIZ = 12.5, "
              "FYT_KUR = 'EUR' WHERE STOK_KOD_NO = 'FILTRE'"));
    db.exec(S("UPDATE STOK SET MERKEZ = 0 WHERE STOK_KOD_NO = 'PASPAS'"));
    stokMiktari(S("BALATA"), S("1"), 7);
    db.exec(S("UPDATE STOKMIK SET RAF_YERI = 'B-3' WHERE DEPO_KOD = '1' AND STOK_NO = "
              "(SELECT STOK_NO FROM STOK WHERE STOK_KOD_NO = 'BALATA')"));
    TFormsipver f(ctx, {}, -1);
    const auto kodlar = [&] {
        QStringList l;
        for (int r = 0; r < f.GridStok->rowCount(); ++r)
            l << f.GridStok->item(r, 0)->text();
        return l;
    };
    messages.answer(MsgYes);
    f.AraClick();
    EXPECT_EQ(kodlar(), (QStringList{S("BALATA"), S("FILTRE"), S("PASPAS"), S("YAGFILTRE")}));
    struct Case {
        const char* action;
        QStringList want;
    };
    const Case cases[] = {
        {"MerkezKaynakli", {S("FILTRE")}},
        {"MerkezKaynakliOlmayan", {S("BALATA"), S("PASPAS"), S("YAGFILTRE")}}, // no value counts as not central
    };
    const int sorular = messages.count();
    for (const Case& c : cases) {
        auto* a = f.findChild<QAction*>(S(c.action));
        ASSERT_TRUE(a) << c.action;
        a->trigger();
        EXPECT_EQ(kodlar(), c.want) << c.action;
    }
    EXPECT_EQ(messages.count(), sorular); // reopened without asking again
    // The filter stays for the next search.
    f.EditAra->setText(S("FIL"));
    f.AraClick();
    EXPECT_TRUE(kodlar().isEmpty());
    f.findChild<QAction*>(S("MerkezKaynakli"))->trigger();
    ASSERT_EQ(kodlar(), QStringList{S("FILTRE")});
    // The list shows the part's group, sub-group, foreign price and currency beside its critical level.
    const auto hucre = [&](const char* baslik) {
        for (int c = 0; c < f.GridStok->columnCount(); ++c)
            if (f.GridStok->horizontalHeaderItem(c)->text() == S(baslik))
                return f.GridStok->item(0, c)->text();
        return S("(no column ") + S(baslik) + S(")");
    };
    const std::pair<const char*, const char*> sutunlar[] = {
        {"Grup", "G1"}, {"Alt Grup", "A7"}, {"Sat.Fyt.Dvz", "12,50"}, {"Döviz", "EUR"}, {"Kritik Sev.", "5,00"}};
    for (const auto& [baslik, deger] : sutunlar)
        EXPECT_EQ(hucre(baslik), S(deger)) << baslik;
    f.StokEkleClick();

    f.EditAra->setText(S("BAL"));
    f.findChild<QAction*>(S("MerkezKaynakliOlmayan"))->trigger();
    ASSERT_EQ(kodlar(), QStringList{S("BALATA")});
    f.GridStok->setCurrentCell(0, 1);
    f.StokEkleClick();
    ASSERT_EQ(f.GridSatir->rowCount(), 2);

    const auto rafSutunu = [&] {
        for (int c = 0; c < f.GridDepo->columnCount(); ++c)
            if (f.GridDepo->horizontalHeaderItem(c)->text().endsWith(S(">B-3")))
                return c;
        return -1;
    };
    // The strip shows the list row's part while the list had the focus ...
    f.GridStok->setCurrentCell(0, 0);
    const int raf = rafSutunu();
    ASSERT_GE(raf, 0);
    EXPECT_EQ(f.GridDepo->item(0, raf)->text(), S("7"));
    // ... and the line's part once the lines had it.
    f.GridSatir->setCurrentCell(0, 1);
    EXPECT_EQ(rafSutunu(), -1);

    struct Go {
        bool kodla;
        const char* text;
        int row;
    };
    const Go gos[] = {{true, "bal", 1}, {true, "FIL", 0}, {false, "balata", 1}, {true, "YOK", 0}};
    for (const Go& g : gos) {
        f.GridSatir->setCurrentCell(0, 0);
        QLineEdit* e = g.kodla ? f.EditAranKod : f.EditAranAd;
        e->setText(S(g.text));
        e->returnPressed();
        EXPECT_EQ(f.GridSatir->currentRow(), g.row) << g.text;
    }
}

// The warehouse strip names the warehouses for the part the clerk is on. A
// shelf follows ">" in both editors; a warehouse that holds the part with no
// shelf reads "name>" in the customer order editor but its plain name in the
// placed order editor; a warehouse without the part keeps its plain name.
TEST_F(OrderFormTest, TheWarehouseStripMarksTheWarehousesHoldingThePart)
{
    db.exec(S("INSERT INTO DEPO (SIRA, DEPO_KODU, DEPO_ADI) VALUES (3, '3', 'Yedek Parça Deposu')"));
    stokMiktari(S("BALATA"), S("1"), 7);
    stokMiktari(S("BALATA"), S("3"), 2);
    db.exec(S("UPDATE STOKMIK SET RAF_YERI = 'B-3' WHERE DEPO_KOD = '1' AND STOK_NO = "
              "(SELECT STOK_NO FROM STOK WHERE STOK_KOD_NO = 'BALATA')"));
    const QStringList duz{S("Ana Depo"), S("Servis Depo"), S("Yedek Parça Deposu"), S("Top.Mik")};
    struct Case {
        const char* ara;
        QStringList alinan, verilen;
    };
    const Case cases[] = {
        {"BAL",
         {S("Ana Depo>B-3"), S("Servis Depo"), S("Yedek Parç>"), S("Top.Mik")},
         {S("Ana Depo>B-3"), S("Servis Depo"), S("Yedek Parça Deposu"), S("Top.Mik")}},
        {"FIL", duz, duz}, // held nowhere
    };
    const auto basliklar = [](QTableWidget* g) {
        QStringList l;
        for (int c = 0; c < g->columnCount(); ++c)
            l << g->horizontalHeaderItem(c)->text();
        return l;
    };
    const auto dene = [&](auto& f, QStringList Case::*beklenen) {
        f.show();
        for (const Case& c : cases) {
            f.EditAra->setText(S(c.ara));
            f.AraClick();
            ASSERT_EQ(f.GridStok->rowCount(), 1) << c.ara;
            f.GridStok->setCurrentCell(-1, -1);
            f.GridStok->setCurrentCell(0, 0);
            EXPECT_EQ(basliklar(f.GridDepo), c.*beklenen) << c.ara;
        }
    };
    {
        TFormSipAl f(ctx, -1);
        dene(f, &Case::alinan);
    }
    TFormsipver f(ctx, {}, -1);
    f.CmbTur->setCurrentIndex(f.CmbTur->findData(S("S")));
    f.CmbTur->activated(f.CmbTur->currentIndex());
    dene(f, &Case::verilen);
}

// "Görünümü Sakla" keeps the suggestion grid's columns and both filters for
// the user; "Görünümü Yükle" brings them back in another window.
TEST_F(OrderFormTest, TheSuggestionGridKeepsAndLoadsItsView)
{
    {
        TFormAylikRapor f(ctx);
        f.GorunumYukleClick(); // nothing stored yet: nothing changes
        EXPECT_FALSE(f.Grid->isColumnHidden(2));
        EXPECT_FALSE(f.ChkTavsiye->isChecked());
        f.Grid->setColumnHidden(2, true);
        f.Grid->setColumnWidth(1, 321);
        f.Grid->horizontalHeader()->moveSection(4, 0);
        f.ChkTavsiye->setChecked(true);
        f.BtnGorunumSakla->click();
    }
    TFormAylikRapor g(ctx);
    EXPECT_FALSE(g.Grid->isColumnHidden(2));
    g.BtnGorunumYukle->click();
    EXPECT_TRUE(g.Grid->isColumnHidden(2));
    EXPECT_EQ(g.Grid->columnWidth(1), 321);
    EXPECT_EQ(g.Grid->horizontalHeader()->visualIndex(4), 0);
    EXPECT_TRUE(g.ChkTavsiye->isChecked());
    EXPECT_FALSE(g.ChkHareket->isChecked());
    EXPECT_TRUE(g.Grid->isColumnHidden(13)); // the hidden parameter columns stay hidden
}

// Each suggestion row shows the card's number, dollar price, VAT rate and model
// with its name, price, brand and groups.
TEST_F(OrderFormTest, TheSuggestionGridShowsTheCardsNumberDollarPriceVatAndModel)
{
    db.exec(S("UPDATE STOK SET KRITIK_SEV = 5, SAT_FYT_USD = 12.5, KDV = 20, MODEL_NO = 'M-40' "
              "WHERE STOK_KOD_NO = 'FILTRE'"));
    stokMiktari(S("FILTRE"), S("1"), 1);
    SP_SIPHAZIRLA(ctx, db, TavsiyeDonemiHesapla(gun, 3));
    const QString stokNo = QString::number(scalar(S("SELECT STOK_NO FROM STOK WHERE STOK_KOD_NO = 'FILTRE'")).toLongLong());
    TFormAylikRapor f(ctx);
    f.show();
    const auto bulunan = f.Grid->findItems(S("FILTRE"), Qt::MatchExactly);
    ASSERT_FALSE(bulunan.isEmpty());
    const int satir = bulunan.first()->row();
    const auto hucre = [&](const QString& baslik) {
        for (int c = 0; c < f.Grid->columnCount(); ++c)
            if (f.Grid->horizontalHeaderItem(c)->text() == baslik) {
                EXPECT_FALSE(f.Grid->isColumnHidden(c)) << baslik.toStdString();
                return f.Grid->item(satir, c)->text();
            }
        ADD_FAILURE() << "no column " << baslik.toStdString();
        return QString();
    };
    EXPECT_EQ(hucre(S("Stok No")), stokNo);
    EXPECT_EQ(hucre(S("Satış Fyt.USD")), S("12,50"));
    EXPECT_EQ(hucre(S("KDV")), S("20"));
    EXPECT_EQ(hucre(S("Model No")), S("M-40"));
}

// An edited "Tavsiye" gives the row's "Tutar" at once, as the list read
// again shows it (empty at 0).
TEST_F(OrderFormTest, TheAmountFollowsAnEditedRecommendation)
{
    db.exec(S("UPDATE STOK SET KRITIK_SEV = 5, SAT_FYT_TL = 100 WHERE STOK_KOD_NO = 'FILTRE'"));
    stokMiktari(S("FILTRE"), S("1"), 1);
    SP_SIPHAZIRLA(ctx, db, TavsiyeDonemiHesapla(gun, 3));
    TFormAylikRapor f(ctx);
    f.show();
    const auto sutun = [&](const QString& baslik) {
        for (int c = 0; c < f.Grid->columnCount(); ++c)
            if (f.Grid->horizontalHeaderItem(c)->text() == baslik)
                return c;
        ADD_FAILURE() << "no column " << baslik.toStdString();
        return 0;
    };
    const int tavsiye = sutun(S("Tavsiye")), tutar = sutun(S("Tutar"));
    const auto satir = [&](TFormAylikRapor& g) {
        const auto bulunan = g.Grid->findItems(S("FILTRE"), Qt::MatchExactly);
        return bulunan.isEmpty() ? -1 : bulunan.first()->row();
    };
    ASSERT_GE(satir(f), 0);
    const std::pair<const char*, const char*> cases[] = {{"7", "700,00"}, {"3", "300,00"}, {"0", ""}};
    for (const auto& [yazilan, beklenen] : cases) {
        SCOPED_TRACE(yazilan);
        f.Grid->item(satir(f), tavsiye)->setText(S(yazilan));
        EXPECT_EQ(f.Grid->item(satir(f), tutar)->text(), S(beklenen));
        TFormAylikRapor yeniden(ctx);
        ASSERT_GE(satir(yeniden), 0);
        EXPECT_EQ(yeniden.Grid->item(satir(yeniden), tutar)->text(), S(beklenen));
    }
}

// The working table cannot be read: the report still opens, empty.
TEST_F(OrderFormTest, TheSuggestionReportOpensEmptyWhenItsListCannotBeRead)
{
    db.exec(S("DROP TABLE STKAYTMP"));
    std::unique_ptr<TFormAylikRapor> f;
    EXPECT_TRUE(Guard([&] { f = std::make_unique<TFormAylikRapor>(ctx); }));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Grid->rowCount(), 0);
}

// The report's commands follow the clerk's order right: computing and handing
// over for Y, the Excel export also for O.
TEST_F(OrderFormTest, TheSuggestionsCommandsFollowTheOrderRight)
{
    const struct {
        const char* hak;
        bool hazirla, excel;
    } haklar[] = {{"Y", true, true}, {"O", false, true}, {"D", false, false}, {"N", false, false}, {"H", false, false}};
    for (const auto& h : haklar) {
        ctx.AktifKullanici.ver_sip = S(h.hak);
        TFormAylikRapor f(ctx);
        EXPECT_EQ(f.BtnHazirla->isEnabled(), h.hazirla) << h.hak;
        EXPECT_EQ(f.BtnAktar->isEnabled(), h.hazirla) << h.hak;
        EXPECT_EQ(f.BtnExcel->isEnabled(), h.excel) << h.hak;
    }
}

TEST_F(OrderFormTest, APartWithANewerCodeSendsTheClerkToTheNewestCode)
{
    db.exec(S("UPDATE STOK SET YENI_KOD_SON = 'BALATA' WHERE STOK_KOD_NO = 'FILTRE'"));
    TFormsipver f(ctx, {}, -1);
    f.EditAra->setText(S("FILTRE"));
    f.AraClick();
    f.StokEkleClick();
    EXPECT_EQ(f.GridSatir->rowCount(), 0);
    EXPECT_EQ(f.EditAra->text(), S("BALATA"));
    ASSERT_EQ(f.GridStok->rowCount(), 1);
    EXPECT_EQ(f.GridStok->item(0, 0)->text(), S("BALATA"));
}

// The editor opens an order browsed: the imports wait for "&Değiştir",
// sorting and the received quantity wait for no change; the navigator moves
// among all orders in number order and refuses to leave a changed one.
TEST_F(OrderFormTest, TheEditorBrowsesTheOrdersAndChangesOnDegistir)
{
    const double ilk = kayitli({S("FILTRE")}).SIPARIS_NO;
    const double orta = kayitli({S("BALATA")}).SIPARIS_NO;
    const double son = kayitli({S("FILTRE"), S("BALATA")}).SIPARIS_NO;
    TFormsipver f(ctx, {}, orta);
    f.show();
    const auto gosterilen = [&] { return f.LblNo->text().toDouble(); };
    const auto degistirilir = [&](bool evet) {
        for (QPushButton* b : {f.BtnAlinanSip, f.BtnTeklif, f.BtnOneriler})
            EXPECT_EQ(b->isEnabled(), evet) << b->objectName().toStdString();
        EXPECT_EQ(f.BtnSirala->isEnabled(), !evet);
        EXPECT_EQ(f.BtnDegistir->isEnabled(), !evet);
    };
    degistirilir(false);
    QTest::mouseClick(f.BtnDegistir, Qt::LeftButton);
    degistirilir(true);
    messages.clear();
    f.GridSatir->setCurrentCell(0, 0);
    QTest::mouseClick(f.BtnGelenMiktar, Qt::LeftButton);
    EXPECT_EQ(messages.texts(), QStringList{S("Lütfen siparişi sakladıktan sonra işleme devam ediniz!")});

    const struct {
        const char* dugme;
        double varilan;
    } yollar[] = {{"BtnSonraki", son}, {"BtnSonraki", son}, {"BtnIlk", ilk}, {"BtnOnceki", ilk},
                  {"BtnSonraki", orta}, {"BtnSon", son}, {"BtnOnceki", orta}};
    for (const auto& y : yollar) {
        SCOPED_TRACE(y.dugme);
        QTest::mouseClick(f.findChild<QPushButton*>(QLatin1String(y.dugme)), Qt::LeftButton);
        EXPECT_DOUBLE_EQ(gosterilen(), y.varilan);
        EXPECT_DOUBLE_EQ(f.siparis().SIPARIS_NO, y.varilan);
        degistirilir(false);
    }
    f.EditIskonto->setFocus();
    QTest::keyClicks(f.EditIskonto, S("5"));
    QTest::keyClick(f.EditIskonto, Qt::Key_Tab);
    ASSERT_TRUE(f.degisiklikVar());
    degistirilir(true);
    messages.clear();
    QTest::mouseClick(f.BtnIlk, Qt::LeftButton);
    EXPECT_EQ(messages.texts(), QStringList{S("Değişikliği Saklayın yada İptal Ediniz!")});
    EXPECT_DOUBLE_EQ(f.siparis().SIPARIS_NO, orta);
}

TEST_F(OrderFormTest, ASentOrderOpensLocked)
{
    VerSip s = kayitli({S("FILTRE")});
    db.exec(S("UPDATE VERSIPMA SET TED_AKTAR = 1"));
    TFormsipver f(ctx, {}, s.SIPARIS_NO);
    EXPECT_FALSE(f.GridSatir->item(0, 3)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(f.CmbTur->isEnabled());
    EXPECT_FALSE(f.BtnOneriler->isEnabled());
    EXPECT_FALSE(f.BtnSatirSil->isEnabled());
    EXPECT_FALSE(f.BtnEkspertiz->isEnabled());
    EXPECT_TRUE(f.ChkVerildi->isChecked());
    EXPECT_EQ(f.LblDurum->text(), S("GÖNDERİLDİ"));
}

TEST_F(OrderFormTest, MarkingAnOrderSentByHandLocksIt)
{
    VerSip s = kayitli({S("FILTRE")});
    TFormsipver f(ctx, {}, s.SIPARIS_NO);
    f.show();
    // Never sent: no send date stands in "Gönderilme Tarihi" (not the order's day).
    EXPECT_TRUE(f.EditGondTrh->bos());
    EXPECT_EQ(f.EditGondTrh->text().trimmed(), QString());
    // Ticked, it was sent today unless another day is typed.
    f.ChkVerildi->click();
    EXPECT_EQ(f.EditGondTrh->tarih(), ServerToday(db));
    f.EditGondTrh->setTarih(ServerToday(db).addDays(-2));
    f.EditGonderen->setText(S("P01"));
    f.EditGonderen->textEdited(S("P01"));
    f.BtnKaydetClick();
    EXPECT_EQ(scalar(S("SELECT TED_AKTAR FROM VERSIPMA")).toInt(), 1);
    EXPECT_EQ(scalar(S("SELECT GONDEREN FROM VERSIPMA")).toString(), S("P01"));
    EXPECT_EQ(VerSipOku(db, s.SIPARIS_NO)->GOND_TRH, ServerToday(db).addDays(-2));
    // Saved and opened again, the order shows the day it was sent.
    f.close();
    TFormsipver g(ctx, {}, s.SIPARIS_NO);
    EXPECT_EQ(g.EditGondTrh->tarih(), ServerToday(db).addDays(-2));
    EXPECT_FALSE(Guard([&] { VerSipSil(ctx, db, s.SIPARIS_NO); }));
}

// A brand dealer's placed-order editor carries the distributor's commands
// besides the others: it still fits a 1366 × 768 screen, each command in sight.
TEST_F(OrderFormTest, TheBrandDealersEditorFitsTheSmallestScreen)
{
    ctx.MarkaBayiModu = true;
    TFormsipver f(ctx, {}, -1);
    f.show();
    QCoreApplication::processEvents();
    EXPECT_LE(f.frameGeometry().width(), 1366);
    EXPECT_LE(f.frameGeometry().height(), 768);
    for (QPushButton* b : {f.BtnMerkezeAktar, f.BtnMerkezSorgula, f.BtnMerkezYP, f.BtnBayiStok, f.BtnKaydet, f.BtnKapat}) {
        EXPECT_TRUE(b->isVisible()) << b->objectName().toStdString();
        EXPECT_TRUE(f.rect().contains(QRect(b->mapTo(&f, QPoint(0, 0)), b->size()))) << b->objectName().toStdString();
    }
    ctx.MarkaBayiModu = false;
}

// In brand-dealer mode the order goes to the centre from the editor.
TEST_F(OrderFormTest, MerkezeAktarSendsTheSavedOrder)
{
    TestDatabase central(DatabaseKind::Central);
    Db merkez = central.open(TDBConn::MerkezName);
    ctx.MarkaBayiModu = true;
    VerSip s = kayitli({S("FILTRE"), S("BALATA")});
    {
        TFormsipver f(ctx, {}, s.SIPARIS_NO);
        EXPECT_TRUE(f.BtnMerkezeAktar->isVisibleTo(&f));
        EXPECT_TRUE(f.BtnMerkezeAktar->isEnabled());
        f.BtnMerkezeAktarClick();
        EXPECT_EQ(messages.texts().last(), S("Sipariş Aktarıldı"));
        EXPECT_FALSE(f.BtnMerkezeAktar->isEnabled());
        EXPECT_EQ(SqlLookup(merkez, S("SELECT COUNT(*) FROM BAYIYPSP")).toInt(), 2);
    }
    merkez = Db();
    Db::close(TDBConn::MerkezName);
}

// The configured company sends its orders through its own web page: the
// editor offers "Merkeze Aktar" in place of the hand-sent fields, and the
// command opens the page with the order's number and stamps nothing.
TEST_F(OrderFormTest, TheConfiguredCompanySendsAnOrderThroughItsPage)
{
    db.exec(S("INSERT INTO WEBPAGES (ID, PAGE, LOGIN) VALUES ('siparis_gonder', 'https://bayi.local/siparis.php', 0)"));
    QList<WebPageCall> acilan;
    SetWebPageOpener([&](const WebPageCall& c) { acilan << c; });
    struct Geri {
        ~Geri()
        {
            WriteSetting(S("Kalvesa"), S("SERVIS"), S("OzelFirmaId"), QString());
            SetWebPageOpener({});
        }
    } geri;
    ASSERT_NE(ctx.FirmaId, 0);
    WriteSetting(S("Kalvesa"), S("SERVIS"), S("OzelFirmaId"), QString::number(ctx.FirmaId));
    VerSip s = kayitli({S("FILTRE")});
    {
        TFormsipver f(ctx, {}, s.SIPARIS_NO);
        f.show();
        EXPECT_TRUE(f.BtnMerkezeAktar->isVisible());
        EXPECT_FALSE(f.ChkVerildi->isVisible());
        EXPECT_FALSE(f.EditGondTrh->isVisible());
        for (QLabel* l : f.findChildren<QLabel*>()) {
            if (l->text() == S("Gönderilme Tarihi") || l->text() == S("Gönderen")) {
                EXPECT_FALSE(l->isVisible()) << l->text().toStdString() << " stands without its field";
            }
        }
        const qsizetype mesajlar = messages.texts().size();
        f.BtnMerkezeAktar->click();
        ASSERT_EQ(acilan.size(), 1);
        EXPECT_EQ(acilan.first().address, S("https://bayi.local/siparis.php"));
        EXPECT_EQ(acilan.first().parameters, S("versipno=0&versipno2=") + QString::number(s.SIPARIS_NO, 'f', 0));
        EXPECT_EQ(messages.texts().size(), mesajlar) << messages.texts().last().toStdString();
        EXPECT_TRUE(f.BtnMerkezeAktar->isEnabled());
    }
    EXPECT_EQ(VerSipOku(db, s.SIPARIS_NO)->TED_AKTAR, SipGonderilmedi);
    // Any other company marks its orders sent by hand.
    WriteSetting(S("Kalvesa"), S("SERVIS"), S("OzelFirmaId"), QString());
    TFormsipver g(ctx, {}, s.SIPARIS_NO);
    g.show();
    EXPECT_FALSE(g.BtnMerkezeAktar->isVisible());
    EXPECT_TRUE(g.ChkVerildi->isVisible());
}

// The receipt transfer keeps the delivered quantity within the order and
// writes nothing; the purchase takes the lines and its save records them.
TEST_F(OrderFormTest, TheReceiptTransferCapsAndThePurchaseRecordsIt)
{
    VerSip s = kayitli({S("BALATA")});
    db.exec(S("UPDATE VERSIPDE SET SIP_MIK = 10, GELEN_MIK = 6, BACK_ORDER = 4"));
    TFormSipAktar f(ctx, S("D001"));
    f.siparisEkle(s.SIPARIS_NO);
    ASSERT_EQ(f.GridDetay->rowCount(), 1);
    yaz(f.GridDetay, 0, 10, S("5"));
    EXPECT_EQ(f.GridDetay->item(0, 10)->text(), S("4,00"));
    EXPECT_EQ(f.GridDetay->item(0, 9)->text(), S("0,00"));
    yaz(f.GridDetay, 0, 10, S("3"));
    // The line's stock key stands after the part's name.
    EXPECT_EQ(f.GridDetay->horizontalHeaderItem(3)->text(), S("Stok No"));
    EXPECT_EQ(f.GridDetay->item(0, 3)->text(), QString::number(qlonglong(s.satirlar.at(0).STOK_NO)));
    const auto secilen = f.aktarilacaklar();
    ASSERT_EQ(secilen.size(), 1);
    EXPECT_EQ(secilen.at(0).SON_GELEN, 3);
    // Nothing reaches the order before the purchase saves.
    EXPECT_EQ(scalar(S("SELECT SON_GELEN FROM VERSIPDE")).toDouble(), 0);
    EXPECT_EQ(scalar(S("SELECT GELEN_MIK FROM VERSIPDE")).toDouble(), 6);

    // Cancelling the transfer gives the purchase nothing.
    SetModalRunner([](QDialog& d) { return int(QDialog::Rejected); });
    EXPECT_FALSE(SelectSipAktar(ctx, S("D001")).has_value());

    db.exec(S("UPDATE VERSIPDE SET GELEN_MIK = 0, BACK_ORDER = 10"));
    db.exec(S("UPDATE STOK SET ALIS_FYT_TL = 150 WHERE STOK_KOD_NO = 'BALATA'"));
    AlisBelge a = YeniAlis(ctx, db, 2);
    AlisCariAta(ctx, db, a, S("D001"));
    a.set(S("IRS_NO"), S("IRS-1"));
    a.set(S("IRSTARIH"), QDateTime(gun, QTime()));
    SiparisiAlisaEkle(ctx, db, a, secilen);
    SiparisiAlisaEkle(ctx, db, a, secilen); // taken twice: still one line
    ASSERT_EQ(a.satirlar.size(), 1);
    EXPECT_EQ(a.satirlar.at(0).SIP_SIRA, 1);
    AlisKaydet(ctx, db, a);
    EXPECT_EQ(scalar(S("SELECT GELEN_MIK FROM VERSIPDE")).toDouble(), 3);
    EXPECT_EQ(scalar(S("SELECT BACK_ORDER FROM VERSIPDE")).toDouble(), 7);

    // Two more pieces came without a document and the clerk typed 5 received;
    // the next delivery's purchase adds its piece to that, it does not wipe it out.
    VerSipGelenMiktar(db, s.SIPARIS_NO, 1, 5);
    EXPECT_EQ(scalar(S("SELECT GELEN_MIK FROM VERSIPDE")).toDouble(), 5);
    // The order saved again in between keeps what was typed.
    VerSip tekrar = *VerSipOku(db, s.SIPARIS_NO);
    tekrar.satirlar[0].ACIKLAMA = S("kısmen geldi");
    VerSipKaydet(ctx, db, tekrar);
    SipAktarSatir bir = secilen.at(0);
    bir.SON_GELEN = 1;
    AlisBelge b = YeniAlis(ctx, db, 2);
    AlisCariAta(ctx, db, b, S("D001"));
    b.set(S("IRS_NO"), S("IRS-2"));
    b.set(S("IRSTARIH"), QDateTime(gun, QTime()));
    SiparisiAlisaEkle(ctx, db, b, {bir});
    AlisKaydet(ctx, db, b);
    EXPECT_EQ(scalar(S("SELECT GELEN_MIK FROM VERSIPDE")).toDouble(), 6);
    EXPECT_EQ(scalar(S("SELECT BACK_ORDER FROM VERSIPDE")).toDouble(), 4);
}

// An invoice alone ("F", or a return invoice "A") filled from an order books
// what came on the order; an invoice that bills a waybill counts the
// waybill's delivery once; deleting the invoice takes its delivery back.
TEST_F(OrderFormTest, AnInvoiceFilledFromAnOrderBooksTheDelivery)
{
    const VerSip s = kayitli({S("BALATA")});
    for (const QString& tip : {S("F"), S("A")}) {
        SCOPED_TRACE(tip.toStdString());
        db.exec(S("UPDATE VERSIPDE SET SIP_MIK = 10, GELEN_MIK = 0, BACK_ORDER = 10, ELLE_GELEN = 0"));
        QList<SipAktarSatir> secilen = SipAktarSatirlari(db, s.SIPARIS_NO);
        ASSERT_EQ(secilen.size(), 1);
        secilen[0].SON_GELEN = 2;
        AlisBelge f = YeniAlis(ctx, db, 2);
        AlisCariAta(ctx, db, f, S("D001"));
        f.set(S("TIP"), tip);
        f.set(S("FATIRSNO"), S("FAT-") + tip);
        f.set(S("FATARIH"), QDateTime(gun, QTime()));
        SiparisiAlisaEkle(ctx, db, f, secilen);
        AlisKaydet(ctx, db, f);
        EXPECT_EQ(scalar(S("SELECT GELEN_MIK FROM VERSIPDE")).toDouble(), 2);
        EXPECT_EQ(scalar(S("SELECT BACK_ORDER FROM VERSIPDE")).toDouble(), 8);
        // Saved again unchanged: still booked once.
        AlisKaydet(ctx, db, f);
        EXPECT_EQ(scalar(S("SELECT GELEN_MIK FROM VERSIPDE")).toDouble(), 2);

        // A waybill from the order, then an invoice that bills it.
        secilen[0].SON_GELEN = 3;
        AlisBelge w = YeniAlis(ctx, db, 2);
        AlisCariAta(ctx, db, w, S("D001"));
        w.set(S("IRS_NO"), S("IRS-") + tip);
        w.set(S("IRSTARIH"), QDateTime(gun, QTime()));
        SiparisiAlisaEkle(ctx, db, w, secilen);
        AlisKaydet(ctx, db, w);
        EXPECT_EQ(scalar(S("SELECT GELEN_MIK FROM VERSIPDE")).toDouble(), 5);
        AlisBelge g = YeniAlis(ctx, db, 2);
        AlisCariAta(ctx, db, g, S("D001"));
        g.set(S("TIP"), S("F"));
        IrsaliyeEkle(ctx, db, g, w.alisNo());
        g.set(S("FATIRSNO"), S("FAT-W-") + tip);
        g.set(S("FATARIH"), QDateTime(gun, QTime()));
        AlisKaydet(ctx, db, g);
        EXPECT_EQ(scalar(S("SELECT GELEN_MIK FROM VERSIPDE")).toDouble(), 5);
        EXPECT_EQ(scalar(S("SELECT BACK_ORDER FROM VERSIPDE")).toDouble(), 5);

        EXPECT_TRUE(AlisSil(ctx, db, g.alisNo()));
        EXPECT_TRUE(AlisSil(ctx, db, f.alisNo()));
        EXPECT_EQ(scalar(S("SELECT GELEN_MIK FROM VERSIPDE")).toDouble(), 3);
        EXPECT_EQ(scalar(S("SELECT BACK_ORDER FROM VERSIPDE")).toDouble(), 7);
        EXPECT_TRUE(AlisSil(ctx, db, w.alisNo()));
    }
}

// "Aktar" that would take nothing (no order chosen, or every "Son Gelen"
// left at 0) says why and keeps the window open; with a quantity it closes.
TEST_F(OrderFormTest, TheReceiptTransferSaysWhyItTakesNothing)
{
    VerSip s = kayitli({S("BALATA")});
    TFormSipAktar f(ctx, S("D001"));
    f.show();
    struct Case {
        const char* ad;
        std::function<void()> hazirla;
        QString mesaj; // empty: accepted
    };
    const Case cases[] = {
        {"no order", [] {}, S("Aktarılacak sipariş seçilmedi. Önce \"Sipariş Seç\" ile siparişi seçiniz.")},
        {"no quantity", [&] { f.siparisEkle(s.SIPARIS_NO); },
         S("Aktarılacak miktar girilmedi. Gelen miktarları \"Son Gelen\" sütununa yazınız.")},
        {"a quantity",
         [&] {
             // The column by its caption, wherever the grid puts it.
             int sonGelen = -1;
             for (int c = 0; c < f.GridDetay->columnCount(); ++c)
                 if (f.GridDetay->horizontalHeaderItem(c) &&
                     f.GridDetay->horizontalHeaderItem(c)->text() == QLatin1String("Son Gelen"))
                     sonGelen = c;
             ASSERT_GE(sonGelen, 0);
             yaz(f.GridDetay, 0, sonGelen, S("1"));
         },
         QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ad);
        c.hazirla();
        messages.clear();
        f.setResult(0);
        QTest::mouseClick(f.BtnAktar, Qt::LeftButton);
        if (c.mesaj.isEmpty()) {
            EXPECT_EQ(messages.texts(), QStringList{});
            EXPECT_EQ(f.result(), int(QDialog::Accepted));
        } else {
            EXPECT_EQ(messages.texts(), QStringList{c.mesaj});
            EXPECT_NE(f.result(), int(QDialog::Accepted));
            EXPECT_TRUE(f.isVisible());
        }
    }
}

// "Sipariş Aktar" in the purchase: the delivery of a stock order takes the
// stock-order discount as the header percentage, an urgent order's the
// urgent-order discount, any other kind leaves the typed one; a part sourced
// from the distributor's centre is never taken, whatever came of it.
TEST_F(OrderFormTest, ThePurchasesOrderTransferTakesTheKindsDiscountAndNoCentrePart)
{
    RegisterEntryPoints();
    if (count(S("SELECT COUNT(*) FROM PARAMET")) == 0)
        insert(S("PARAMET"), {{S("STOK_ISKONTO"), 12.0}, {S("ACIL_ISKONTO"), 7.0}});
    else
        db.exec(S("UPDATE PARAMET SET STOK_ISKONTO = 12, ACIL_ISKONTO = 7"));
    db.exec(S("UPDATE STOK SET MERKEZ = 1 WHERE STOK_KOD_NO = 'FILTRE'"));
    db.exec(S("UPDATE STOK SET ALIS_FYT_TL = 100 WHERE STOK_KOD_NO = 'PASPAS'"));
    struct Case {
        const char* tur;
        double yuzde;
    };
    const Case cases[] = {{"S", 12}, {"A", 7}, {"D", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tur);
        const VerSip s = kayitli({S("FILTRE"), S("PASPAS")}, S(c.tur));
        SetModalRunner([&](QDialog& d) {
            auto* a = qobject_cast<TFormSipAktar*>(&d);
            if (!a)
                return int(QDialog::Rejected);
            a->siparisEkle(s.SIPARIS_NO);
            for (int r = 0; r < a->GridDetay->rowCount(); ++r)
                yaz(a->GridDetay, r, 10, S("1"));
            a->BtnAktar->click();
            return a->result();
        });
        TFormAlisA f(ctx);
        f.belgeAc(0, 2);
        f.cariAta(S("D001"));
        f.show();
        f.EditYUZDE->setText(S("3"));
        ASSERT_TRUE(f.BtnSiP->isEnabled());
        // The lines come in under the wait cursor, into a grid that takes no typing meanwhile.
        bool bekleyerek = false, izgaraKapali = false;
        const auto baglanti = QObject::connect(f.cxGrid1->model(), &QAbstractItemModel::rowsInserted, &f, [&] {
            bekleyerek = BeklemeImleciVar();
            izgaraKapali = !f.cxGrid1->isEnabled();
        });
        f.BtnSiP->click();
        QObject::disconnect(baglanti);
        EXPECT_TRUE(bekleyerek);
        EXPECT_TRUE(izgaraKapali);
        EXPECT_TRUE(f.cxGrid1->isEnabled());
        EXPECT_FALSE(BeklemeImleciVar());
        const AlisBelge& b = f.belge();
        ASSERT_EQ(b.satirlar.size(), 1) << messages.texts().join(S(" | ")).toStdString();
        EXPECT_EQ(b.satirlar.at(0).STOK_KODU, S("PASPAS"));
        EXPECT_EQ(b.satirlar.at(0).MIKTAR, 1);
        double yuzde = 0;
        ASSERT_TRUE(ParseMoney(f.EditYUZDE->text(), &yuzde)) << f.EditYUZDE->text().toStdString();
        EXPECT_EQ(yuzde, c.yuzde);
        // The line bills the order's price (50), less the percentage.
        EXPECT_DOUBLE_EQ(b.satirlar.at(0).FIYAT_TL, 50);
        EXPECT_DOUBLE_EQ(b.satirlar.at(0).GER_TUT, 50 * (100 - c.yuzde) / 100);
        EXPECT_DOUBLE_EQ(b.deger(S("INR_YUZD")).toDouble(), 50 * c.yuzde / 100);
    }
}

// A part carrying any centre mark is not taken from the order; a part
// without one (empty, 0) is.
TEST_F(OrderFormTest, ADeliveryLeavesOutEveryCentreMarkedPart)
{
    const VerSip s = kayitli({S("BALATA")});
    struct Case {
        const char* ad;
        QVariant isaret;
        bool alinir;
    };
    const Case cases[] = {{"centre 1", 1, false}, {"centre 2", 2, false}, {"mark 0", 0, true},
                          {"no mark", QVariant(), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ad);
        db.exec(S("UPDATE STOK SET MERKEZ = :M WHERE STOK_KOD_NO = 'BALATA'"), {{S("M"), c.isaret}});
        QList<SipAktarSatir> secilen = SipAktarSatirlari(db, s.SIPARIS_NO);
        ASSERT_EQ(secilen.size(), 1);
        secilen[0].SON_GELEN = 1;
        AlisBelge a = YeniAlis(ctx, db, 2);
        SiparisiAlisaEkle(ctx, db, a, secilen);
        EXPECT_EQ(a.satirlar.size(), c.alinir ? 1 : 0);
    }
}

// A delivery is billed as it was ordered: the purchase line takes the order
// line's price, currency, rate, dollar price and VAT, not the stock card's
// purchase price, and the save books that.
TEST_F(OrderFormTest, ADeliveryTakesTheOrderLinesPriceCurrencyAndVat)
{
    db.exec(S("UPDATE STOK SET ALIS_FYT_TL = 150, KDV = 20 WHERE STOK_KOD_NO = 'BALATA'"));
    const VerSip s = kayitli({S("BALATA")});
    db.exec(S("UPDATE VERSIPDE SET SIP_MIK = 4, GELEN_MIK = 0, BACK_ORDER = 4, BRM_FYT = 90, FYT_DOVIZ = 3, "
              "DOVIZ_KODU = 'USD', TL_KURDEGER = 30, FIYAT_USD = 3, KDV = 10"));
    QList<SipAktarSatir> secilen = SipAktarSatirlari(db, s.SIPARIS_NO);
    ASSERT_EQ(secilen.size(), 1);
    secilen[0].SON_GELEN = 2;
    AlisBelge a = YeniAlis(ctx, db, 2);
    AlisCariAta(ctx, db, a, S("D001"));
    a.set(S("IRS_NO"), S("IRS-9"));
    a.set(S("IRSTARIH"), QDateTime(gun, QTime()));
    SiparisiAlisaEkle(ctx, db, a, secilen);
    ASSERT_EQ(a.satirlar.size(), 1);
    const AlisSatir& l = a.satirlar.at(0);
    EXPECT_DOUBLE_EQ(l.FIYAT_TL, 90);
    EXPECT_DOUBLE_EQ(l.FIYAT_DOVIZ, 3);
    EXPECT_EQ(l.DOVIZ_KODU, S("USD"));
    EXPECT_DOUBLE_EQ(l.TL_KURDEGER, 30);
    EXPECT_DOUBLE_EQ(l.FIYAT_USD, 3);
    EXPECT_DOUBLE_EQ(l.KDV, 10);
    EXPECT_DOUBLE_EQ(l.MIKTAR, 2);
    AlisKaydet(ctx, db, a);
    Query q(db, S("SELECT FIYAT_TL, FIYAT_DOVIZ, DOVIZ_KODU, KDV FROM ALISAYR"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.num(S("FIYAT_TL")), 90);
    EXPECT_DOUBLE_EQ(q.num(S("FIYAT_DOVIZ")), 3);
    EXPECT_EQ(q.str(S("DOVIZ_KODU")), S("USD"));
    EXPECT_DOUBLE_EQ(q.num(S("KDV")), 10);
}

// Enter on an order of the picker picks it, as a double click does.
TEST_F(OrderFormTest, EnterOnAnOrderOfThePickerPicksIt)
{
    kayitli({S("FILTRE")});
    const VerSip b = kayitli({S("BALATA")});
    TFormSipVerBak f(ctx, S("D001"));
    f.show();
    ASSERT_FALSE(f.BtnSec->isHidden());
    const auto bulunan = f.GridSiparis->findItems(QString::number(b.SIPARIS_NO, 'f', 0), Qt::MatchExactly);
    ASSERT_FALSE(bulunan.isEmpty());
    const int satir = bulunan.first()->row();
    f.GridSiparis->setFocus();
    f.GridSiparis->setCurrentCell(satir, 0);
    QTest::keyClick(f.GridSiparis, Qt::Key_Return);
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    EXPECT_EQ(f.secilen(), b.SIPARIS_NO);
}

// Enter on a line of the order a picker stands on takes that order, as Enter
// on the order itself does: the placed orders' and the customer orders' lists.
TEST_F(OrderFormTest, EnterOnALineOfThePickersOrderPicksTheOrder)
{
    kayitli({S("FILTRE")});
    const VerSip b = kayitli({S("BALATA")});
    AlSip a = YeniAlSip(ctx, db);
    AlSipParcaEkle(ctx, db, a, kart(S("BALATA")).STOK_NO);
    a.CARI_KODU = S("M001");
    AlSipKaydet(ctx, db, a);
    TFormSipVerBak ver(ctx, S("D001"));
    TFormSipAlBak al(ctx, 1, S("M001"));
    const std::pair<SiparisListesiFormu*, double> durumlar[] = {{&ver, b.SIPARIS_NO}, {&al, a.SIPARIS_NO}};
    for (auto [f, no] : durumlar) {
        SCOPED_TRACE(f->objectName().toStdString());
        f->show();
        ASSERT_FALSE(f->BtnSec->isHidden());
        const auto bulunan = f->GridSiparis->findItems(QString::number(no, 'f', 0), Qt::MatchExactly);
        ASSERT_FALSE(bulunan.isEmpty());
        f->GridSiparis->setCurrentCell(bulunan.first()->row(), 0);
        ASSERT_GT(f->GridDetay->rowCount(), 0);
        f->GridDetay->setFocus();
        f->GridDetay->setCurrentCell(0, 0);
        QTest::keyClick(f->GridDetay, Qt::Key_Return);
        EXPECT_EQ(f->result(), int(QDialog::Accepted));
        EXPECT_EQ(f->secilen(), no);
    }
}

// The browser's one search condition comes from the field (or the order-type
// list) used last, whatever the other fields still hold; an empty field
// clears it. Sending state and awaited parts stay conditions of their own.
TEST_F(OrderFormTest, TheOrderListSearchesByTheFieldUsedLast)
{
    const VerSip a = kayitli({S("FILTRE")}, S("S"));
    const VerSip b = kayitli({S("BALATA")}, S("A"));
    struct Adim {
        const char* alan; // "tur" chooses in the order-type list, else Enter in the field
        QString metin;
    };
    struct Case {
        const char* ad;
        QList<Adim> adimlar;
        QList<double> beklenen;
    };
    const QList<Case> cases{
        {"a type chosen after a part search", {{"EditStok", S("FILTRE")}, {"tur", S("Acil")}}, {b.SIPARIS_NO}},
        {"an account after an order number that matches nothing",
         {{"EditSipNo", S("YOKBOYLE")}, {"EditCari", a.CARI_KODU}},
         {b.SIPARIS_NO, a.SIPARIS_NO}},
        {"a part after a type", {{"tur", S("Acil")}, {"EditStok", S("FILTRE")}}, {a.SIPARIS_NO}},
        {"an order number after an account", {{"EditCari", a.CARI_KODU}, {"EditSipNo", b.SIP_NO_MAL}}, {b.SIPARIS_NO}},
        {"an emptied field clears the search", {{"EditStok", S("FILTRE")}, {"EditSipNo", QString()}},
         {b.SIPARIS_NO, a.SIPARIS_NO}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ad);
        TFormSipVerBak f(ctx, {});
        f.show();
        f.CmbBackOrder->setCurrentIndex(0);
        f.CmbBackOrder->activated(0);
        for (const Adim& adim : c.adimlar) {
            if (QString::fromLatin1(adim.alan) == S("tur")) {
                f.CmbTur->setCurrentIndex(f.CmbTur->findText(adim.metin));
                f.CmbTur->activated(f.CmbTur->currentIndex());
                continue;
            }
            auto* e = f.findChild<QLineEdit*>(S(adim.alan));
            ASSERT_NE(e, nullptr);
            e->clear();
            QTest::keyClicks(e, adim.metin);
            QTest::keyClick(e, Qt::Key_Return);
        }
        QList<double> nolar;
        for (int r = 0; r < f.GridSiparis->rowCount(); ++r)
            nolar << f.GridSiparis->item(r, 0)->text().toDouble();
        EXPECT_EQ(nolar, c.beklenen);
    }
}

TEST_F(OrderFormTest, TheListPicksForASupplierAndRefusesDeletingASentOrder)
{
    const VerSip a = kayitli({S("FILTRE")});
    const VerSip b = kayitli({S("BALATA")});
    db.exec(S("UPDATE VERSIPMA SET TED_AKTAR = 1 WHERE SIPARIS_NO = :N"), {{S("N"), a.SIPARIS_NO}});
    {
        TFormSipVerBak f(ctx, {});
        EXPECT_TRUE(f.BtnSec->isHidden());
        EXPECT_EQ(f.GridSiparis->rowCount(), 2);
        f.CmbGonderim->setCurrentIndex(2);
        f.CmbGonderim->activated(2);
        ASSERT_EQ(f.GridSiparis->rowCount(), 1);
        EXPECT_EQ(f.currentNo(), b.SIPARIS_NO);
        f.CmbGonderim->setCurrentIndex(1);
        f.CmbGonderim->activated(1);
        EXPECT_EQ(f.currentNo(), a.SIPARIS_NO);
        messages.answer(MsgYes);
        f.BtnSil->click();
        // The question comes as a warning, with No the default.
        const auto soru = messages.entries().at(messages.count() - 2);
        EXPECT_EQ(soru.text, S("Kayıt Silinsin mi?"));
        EXPECT_EQ(soru.icon, MsgIcon::Warning);
        EXPECT_EQ(soru.buttons, MsgYes | MsgNo);
        EXPECT_EQ(messages.texts().last(), S("Bu Sipariş merkeze aktarılmış. Silinemez."));
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM VERSIPMA")), 2);
    }
    // Another supplier's order: the picker for D001 hides it until the
    // account limit is lifted, and never picks it.
    VerSip baska = yeni();
    baska.CARI_KODU = S("M001");
    VerSipParcaEkle(ctx, db, baska, kart(S("FILTRE")));
    VerSipKaydet(ctx, db, baska);
    TFormSipVerBak secim(ctx, S("D001"));
    EXPECT_FALSE(secim.BtnSec->isHidden());
    EXPECT_FALSE(secim.BtnCariFiltre->isHidden());
    const auto nolar = [&] {
        QList<double> l;
        for (int r = 0; r < secim.GridSiparis->rowCount(); ++r)
            l << secim.GridSiparis->item(r, 0)->text().toDouble();
        return l;
    };
    secim.CmbBackOrder->setCurrentIndex(0);
    secim.CmbBackOrder->activated(0);
    EXPECT_FALSE(nolar().contains(baska.SIPARIS_NO));
    secim.BtnCariFiltre->click();
    EXPECT_EQ(secim.BtnCariFiltre->text(), S("Cari &Filtrele"));
    EXPECT_TRUE(nolar().contains(baska.SIPARIS_NO));
    EXPECT_FALSE(secim.BtnSec->isEnabled());
    secim.GridSiparis->setCurrentCell(int(nolar().indexOf(baska.SIPARIS_NO)), 0);
    secim.BtnSecClick();
    EXPECT_NE(secim.result(), QDialog::Accepted);
    secim.BtnCariFiltre->click();
    EXPECT_EQ(secim.BtnCariFiltre->text(), S("Cari &Filtresini Kaldır"));
    EXPECT_FALSE(nolar().contains(baska.SIPARIS_NO));
    EXPECT_TRUE(secim.BtnSec->isEnabled());
    secim.BtnSecClick();
    EXPECT_EQ(secim.result(), QDialog::Accepted);
    EXPECT_GT(secim.secilen(), 0);
}

// A header discount with decimals (the order type's, the customer's) is shown
// the Turkish way and saved at its full value, not refused as no number.
TEST_F(OrderFormTest, AHeaderDiscountWithDecimalsIsShownTheTurkishWayAndSaved)
{
    db.exec(S("UPDATE SIPTIP SET SIPTIP_ISK = 12.5 WHERE SIPTIP_KOD = 'S'"));
    {
        TFormsipver f(ctx, {}, -1);
        f.CmbTur->setCurrentIndex(f.CmbTur->findData(S("S")));
        f.CmbTur->activated(f.CmbTur->currentIndex());
        EXPECT_EQ(f.EditIskonto->text(), S("12,5"));
        f.EditAra->setText(S("FIL"));
        f.AraClick();
        ASSERT_EQ(f.GridStok->rowCount(), 1);
        f.GridStok->setCurrentCell(0, 0);
        f.StokEkleClick();
        EXPECT_TRUE(Guard([&] { f.BtnKaydetClick(); })) << messages.lastText().toStdString();
        EXPECT_DOUBLE_EQ(scalar(S("SELECT ISKONTO FROM VERSIPMA")).toDouble(), 12.5);
    }
    // A customer order with a discount typed with decimals opens showing it
    // and saves again unchanged.
    double no = 0;
    {
        TFormSipAl f(ctx, -1);
        f.EditCari->setText(S("M001"));
        f.EditIskonto->setText(S("12,5"));
        f.EditAra->setText(S("BAL"));
        f.AraClick();
        f.StokEkleClick();
        ASSERT_EQ(f.GridSatir->rowCount(), 1);
        f.BtnKaydet->click();
        ASSERT_EQ(count(S("SELECT COUNT(*) FROM ALSIPMAS")), 1) << messages.lastText().toStdString();
        no = scalar(S("SELECT SIPARIS_NO FROM ALSIPMAS")).toDouble();
    }
    TFormSipAl f(ctx, no);
    EXPECT_EQ(f.EditIskonto->text(), S("12,5"));
    f.EditAciklama->setText(S("tekrar"));
    messages.clear();
    f.BtnKaydet->click();
    EXPECT_EQ(scalar(S("SELECT ACIKLAMA FROM ALSIPMAS")).toString(), S("tekrar")) << messages.lastText().toStdString();
    EXPECT_DOUBLE_EQ(scalar(S("SELECT ISKONTO FROM ALSIPMAS")).toDouble(), 12.5);
}

// A name longer than its column, typed into a line's name cell: the cell's
// editor takes no more than the column holds, and the saved line holds what
// the grid shows.
TEST_F(OrderFormTest, ALongNameTypedInALineIsCutAtItsColumnAndSavedAsShown)
{
    ctx.AktifKullanici.stok_adi = 8; // the clerk may change a line's name
    AlSip s = YeniAlSip(ctx, db);
    s.CARI_KODU = S("M001");
    AlSipParcaEkle(ctx, db, s, kart(S("FILTRE")).STOK_NO);
    AlSipKaydet(ctx, db, s);
    const int uzunluk = db.columnSize(S("ALSIPDET"), S("STOK_ADI"));
    ASSERT_GT(uzunluk, 0);
    QString uzun;
    for (int i = 0; i < uzunluk + 15; ++i)
        uzun += QChar(QLatin1Char(char('A' + i % 26)));

    TFormSipAl f(ctx, s.SIPARIS_NO);
    f.show();
    constexpr int kAd = 2; // "Stok Adı"
    ASSERT_EQ(f.GridSatir->horizontalHeaderItem(kAd)->text(), S("Stok Adı"));
    const QModelIndex i = f.GridSatir->model()->index(0, kAd);
    ASSERT_TRUE(i.flags() & Qt::ItemIsEditable);
    f.GridSatir->setCurrentIndex(i);
    f.GridSatir->edit(i);
    auto* e = f.GridSatir->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(e, nullptr);
    e->selectAll();
    QTest::keyClicks(e, uzun);
    EXPECT_EQ(e->text(), uzun.left(uzunluk));
    QTest::keyClick(e, Qt::Key_Return);
    QCoreApplication::processEvents(); // Enter commits the cell once the key is handled
    const QString gorunen = f.GridSatir->item(0, kAd)->text();
    EXPECT_EQ(gorunen, uzun.left(uzunluk));

    messages.answer(MsgNo); // no print
    f.BtnKaydet->click();
    EXPECT_EQ(scalar(S("SELECT STOK_ADI FROM ALSIPDET WHERE SIP_NO = :N"), {{S("N"), s.SIPARIS_NO}}).toString(),
              gorunen)
        << messages.lastText().toStdString();
}

// The line's rate shows with up to five decimals ("0.0####"), not as an amount.
TEST_F(OrderFormTest, TheLinesRateShowsItsDecimals)
{
    db.exec(S("UPDATE KURDEGER SET TLDEGERI_SATIS = 30.12345 WHERE DOVIZ_KODU = 'USD'"));
    VerSip s = yeni();
    VerSipParcaEkle(ctx, db, s, kart(S("BALATA")));
    VerSipSatir& l = s.satirlar[0];
    l.DOVIZ_KODU = S("USD");
    l.FYT_DOVIZ = 10;
    VerSipSatirKontrol(ctx, db, s.SIPARIS_TRH, l);
    VerSipKaydet(ctx, db, s);
    TFormsipver f(ctx, {}, s.SIPARIS_NO);
    ASSERT_EQ(f.GridSatir->rowCount(), 1);
    EXPECT_EQ(f.GridSatir->horizontalHeaderItem(10)->text(), S("Dvz.Kur"));
    EXPECT_EQ(f.GridSatir->item(0, 10)->text(), S("30,12345"));
}

// A placed order's line shows its currency and takes the expected delivery
// day typed as a day, before and after the order is sent; a text that is no
// day is refused and the line keeps what it had.
TEST_F(OrderFormTest, ALineShowsItsCurrencyAndTakesADeliveryDayAlsoWhenSent)
{
    VerSip s = yeni();
    VerSipParcaEkle(ctx, db, s, kart(S("BALATA")));
    VerSipParcaEkle(ctx, db, s, kart(S("FILTRE")));
    VerSipSatir& l = s.satirlar[0];
    l.DOVIZ_KODU = S("USD");
    l.FYT_DOVIZ = 10;
    VerSipSatirKontrol(ctx, db, s.SIPARIS_TRH, l);
    VerSipKaydet(ctx, db, s);
    const auto teslim = [&] {
        return scalar(S("SELECT TESLIM_TRH FROM VERSIPDE WHERE SIRA_NO = 1")).toDate();
    };
    {
        TFormsipver f(ctx, {}, s.SIPARIS_NO);
        ASSERT_EQ(f.GridSatir->rowCount(), 2);
        EXPECT_EQ(f.GridSatir->horizontalHeaderItem(11)->text(), S("Döviz"));
        EXPECT_EQ(f.GridSatir->horizontalHeaderItem(12)->text(), S("Teslim Tarihi"));
        EXPECT_EQ(f.GridSatir->item(0, 11)->text(), S("USD"));
        EXPECT_EQ(f.GridSatir->item(1, 11)->text(), QString()) << "a local-currency line";
        EXPECT_FALSE(f.GridSatir->item(0, 11)->flags() & Qt::ItemIsEditable);
        ASSERT_TRUE(f.GridSatir->item(0, 12)->flags() & Qt::ItemIsEditable);
        yaz(f.GridSatir, 0, 12, S("15.03.2025"));
        EXPECT_TRUE(Guard([&] { f.BtnKaydetClick(); }));
    }
    EXPECT_EQ(teslim(), QDate(2025, 3, 15));

    db.exec(S("UPDATE VERSIPMA SET TED_AKTAR = 1"));
    TFormsipver f(ctx, {}, s.SIPARIS_NO);
    EXPECT_EQ(f.GridSatir->item(0, 12)->text(), S("15.03.2025"));
    ASSERT_TRUE(f.GridSatir->item(0, 12)->flags() & Qt::ItemIsEditable) << "sent";
    yaz(f.GridSatir, 0, 12, S("32.13.2025"));
    EXPECT_EQ(messages.texts().last(), S("'32.13.2025' geçerli bir tarih değil."));
    EXPECT_EQ(f.GridSatir->item(0, 12)->text(), S("15.03.2025"));
    yaz(f.GridSatir, 0, 12, S("2.4.2025"));
    EXPECT_TRUE(Guard([&] { f.BtnKaydetClick(); }));
    EXPECT_EQ(teslim(), QDate(2025, 4, 2));
    EXPECT_EQ(f.GridSatir->item(0, 12)->text(), S("02.04.2025"));
}

TEST_F(OrderFormTest, TheCustomerOrderEditorNeedsACustomerAndSavesTheLines)
{
    TFormSipAl f(ctx, -1);
    f.EditAra->setText(S("BAL"));
    f.AraClick();
    f.StokEkleClick();
    ASSERT_EQ(f.GridSatir->rowCount(), 1);
    yaz(f.GridSatir, 0, 3, S("2"));
    yaz(f.GridSatir, 0, 8, S("10"));
    EXPECT_NEAR(f.siparis().satirlar.at(0).GER_TUT, 360, 1e-9);
    // The unit price after the line discount (200 less 10%).
    EXPECT_EQ(f.GridSatir->horizontalHeaderItem(14)->text(), S("İsk.lu Brm. Fyt."));
    EXPECT_EQ(f.GridSatir->item(0, 14)->text(), S("180,00"));
    f.BtnKaydet->click();
    EXPECT_EQ(messages.texts().last(), S("Lütfen bir cari seçiniz."));
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM ALSIPMAS")), 0);
    EXPECT_TRUE(onizlenen.isEmpty());
    f.EditCari->setText(S("M001"));
    f.BtnKaydet->click();
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM ALSIPMAS")), 1);
    EXPECT_NEAR(scalar(S("SELECT GER_TUT FROM ALSIPDET")).toDouble(), 360, 1e-9);
    // Saved, then asked; Yes prints the order as it was stored.
    EXPECT_EQ(messages.lastText(), S("Siparişi yazdırmak ister misiniz?"));
    ASSERT_EQ(onizlenen.size(), 1);
    EXPECT_TRUE(onizlenen.at(0).contains(S("ALINAN SİPARİŞ")));
    EXPECT_TRUE(onizlenen.at(0).contains(kart(S("BALATA")).STOK_KOD_NO)) << onizlenen.at(0).join(u'|').toStdString();

    TFormSipAlBak bak(ctx, 1, S("M001"));
    EXPECT_FALSE(bak.EditCari->isEnabled());
    EXPECT_FALSE(bak.BtnCariSec->isEnabled());
    EXPECT_FALSE(bak.BtnFiltreKaldir->isEnabled());
    EXPECT_EQ(bak.GridSiparis->rowCount(), 1);
    {
        // A state no order is in empties the list; "&Filtre Kaldır" shows every order again.
        TFormSipAlBak liste(ctx, 0, {});
        liste.CmbDurum->setCurrentIndex(liste.CmbDurum->findData(int(AlSipHazir)));
        liste.BtnFiltrele->click();
        EXPECT_EQ(liste.GridSiparis->rowCount(), 0);
        liste.BtnFiltreKaldir->click();
        EXPECT_EQ(liste.CmbDurum->currentIndex(), 0);
        EXPECT_EQ(liste.GridSiparis->rowCount(), 1);
    }
    db.exec(S("UPDATE ALSIPDET SET REZERV_MIK = SIP_MIK"));
    bak.listeyiAc();
    EXPECT_EQ(bak.GridSiparis->rowCount(), 0);
}

// "Merkez Sorgula" asks the centre about the part the per-warehouse strip
// follows: the stock list's row after a move in the list, though a line is
// current; the line's part after a move in the lines.
TEST_F(OrderFormTest, TheCustomerOrdersCentreQueryTakesThePartTheStripFollows)
{
    ctx.MarkaBayiModu = true;
    TFormSipAl f(ctx, -1);
    f.show();
    f.EditAra->setText(S("BALATA"));
    f.AraClick();
    f.StokEkleClick();
    ASSERT_EQ(f.GridSatir->rowCount(), 1);
    const auto sorgulanan = [&] {
        QAction* a = nullptr;
        for (QAction* x : f.BtnMerkezSorgula->menu()->actions())
            if (x->text() == S("Merkez Yedek Parça"))
                a = x;
        if (!a)
            return S("<no item>");
        a->trigger();
        auto* m = qobject_cast<stock::TFormMerkezYPStok*>(FindFormByName(S("FormMerkezYPStok")));
        if (!m)
            return S("<no window>");
        const QString kod = m->EditParcaKodu->text();
        delete m;
        return kod;
    };
    f.GridSatir->setCurrentCell(0, 0);
    f.EditAra->setText(S("PASPAS"));
    f.AraClick();
    f.GridStok->setCurrentCell(0, 1); // the clerk clicks the found row
    ASSERT_NE(f.GridSatir->currentRow(), -1);
    EXPECT_EQ(sorgulanan(), S("PASPAS")) << "the list moved last";
    f.GridSatir->setCurrentCell(-1, -1);
    f.GridSatir->setCurrentCell(0, 1);
    EXPECT_EQ(sorgulanan(), S("BALATA")) << "the lines moved last";
}

// "İsk.lu Brm. Fyt." is the unit price behind "Gerçek Tutar": the header's
// discount reaches it as it reaches the amount, with or without a line discount.
TEST_F(OrderFormTest, TheDiscountedUnitPriceIsTheOneTheRealAmountUses)
{
    TFormSipAl f(ctx, -1);
    f.show();
    for (const char* kod : {"BALATA", "PASPAS"}) {
        f.EditAra->setText(S(kod));
        f.AraClick();
        f.StokEkleClick();
    }
    ASSERT_EQ(f.GridSatir->rowCount(), 2);
    yaz(f.GridSatir, 0, 3, S("2"));
    yaz(f.GridSatir, 0, 8, S("10"));
    f.EditIskonto->setText(S("5"));
    emit f.EditIskonto->editingFinished();
    for (int r = 0; r < 2; ++r) {
        const AlSipSatir& l = f.siparis().satirlar.at(r);
        SCOPED_TRACE(l.STOK_KODU.toStdString());
        ASSERT_GT(l.GER_TUT, 0);
        EXPECT_EQ(f.GridSatir->item(r, 14)->text(), FormatMoney(l.GER_TUT / l.SIP_MIK, S(",0.00")));
        EXPECT_EQ(f.GridSatir->item(r, 13)->text(), FormatMoney(l.GER_TUT, S(",0.00")));
    }
    // BALATA: 200 less 10 % less 5 %.
    EXPECT_EQ(f.GridSatir->item(0, 14)->text(), S("171,00"));
    EXPECT_NEAR(f.siparis().satirlar.at(0).GER_TUT, 342, 1e-9);
}

// The customer order's "Stok Kodu" / "Stok Adı" above the lines: Enter takes
// the clerk to the first line whose code or name starts with the typed text,
// in either case; a text no line starts with leaves the line where it was.
TEST_F(OrderFormTest, TheCustomerOrdersFieldsAboveTheLinesFindALine)
{
    TFormSipAl f(ctx, -1);
    f.show();
    for (const char* kod : {"BALATA", "PASPAS", "FILTRE"}) {
        f.EditAra->setText(S(kod));
        f.AraClick();
        f.StokEkleClick();
    }
    ASSERT_EQ(f.GridSatir->rowCount(), 3);
    struct Go {
        bool kodla;
        const char* text;
        int row;
    };
    const Go gos[] = {{true, "pas", 1}, {true, "FIL", 2}, {false, "balata", 0}, {true, "YOK", 2}, {true, "", 2}};
    for (const Go& g : gos) {
        f.GridSatir->setCurrentCell(2, 0);
        QLineEdit* e = g.kodla ? f.EditAranKod : f.EditAranAd;
        e->setFocus();
        e->clear();
        QTest::keyClicks(e, S(g.text));
        QTest::keyClick(e, Qt::Key_Return);
        EXPECT_EQ(f.GridSatir->currentRow(), g.row) << g.text;
        EXPECT_EQ(f.GridSatir->rowCount(), 3) << g.text; // Enter added or dropped nothing
    }
    EXPECT_TRUE(f.isVisible());
}

// Both editors open the card and the movements of the part the clerk was on
// last (the order line, or the stock list row once the list had the focus);
// the stock right decides which commands are there.
TEST_F(OrderFormTest, ThePartInformationCommandsFollowTheFocusAndTheStockRight)
{
    ctx.AktifKullanici.stok = S("Y");
    const QString balata = kart(S("BALATA")).STOK_KOD_NO;
    const QString filtre = kart(S("FILTRE")).STOK_KOD_NO;
    LookSupport pencere;
    const auto dene = [&](auto& f) {
        f.show();
        // The search's caption takes the clerk to the search with Alt+R (no "&" shows).
        QLabel* aranan = nullptr;
        for (QLabel* l : f.template findChildren<QLabel*>())
            if (l->text() == S("A&ranan Stok"))
                aranan = l;
        ASSERT_TRUE(aranan);
        EXPECT_EQ(aranan->buddy(), f.EditAra);
        f.EditAra->setText(S("BAL"));
        f.AraClick();
        f.GridStok->setCurrentCell(0, 0);
        f.StokEkleClick();
        f.EditAra->setText(S("FIL"));
        f.AraClick();
        // The line (BALATA) has the focus last: its card.
        f.GridSatir->setCurrentCell(-1, -1);
        f.GridSatir->setCurrentCell(0, 1);
        // The warehouse strip's total is captioned as the warehouse view's.
        const int toplam = f.GridDepo->columnCount() - 1;
        ASSERT_GE(toplam, 0);
        EXPECT_EQ(f.GridDepo->horizontalHeaderItem(toplam)->text(), S("Top.Mik"));
        QString acilanKart;
        pencere.acilinca<stock::TFormStokSakla>("kart", [&](stock::TFormStokSakla* k) { acilanKart = k->EditParcaNo->text(); });
        f.BtnStokKarti->click();
        EXPECT_EQ(acilanKart, balata);
        // Then the stock list row (FILTRE): its movements.
        f.GridStok->setCurrentCell(-1, -1);
        f.GridStok->setCurrentCell(0, 0);
        QString baslik;
        pencere.acilinca<stock::TFormDepoHrk>("hareket", [&](stock::TFormDepoHrk* h) { baslik = h->LblBaslik->text(); });
        f.BtnStokHareket->click();
        EXPECT_TRUE(baslik.contains(filtre)) << baslik.toStdString();
    };
    {
        TFormsipver f(ctx, {}, -1);
        f.CmbTur->setCurrentIndex(f.CmbTur->findData(S("S")));
        f.CmbTur->activated(f.CmbTur->currentIndex());
        dene(f);
        // The vehicle types of the list's part.
        EXPECT_EQ(f.BtnParcaModel->text(), S("Parça-Model Listesi"));
        f.BtnParcaModel->click();
        auto* tip = qobject_cast<workshop::TFormPAracTip*>(FindFormByName(S("FormPAracTip")));
        ASSERT_TRUE(tip);
        EXPECT_TRUE(tip->LblStokKod->text().contains(filtre)) << tip->LblStokKod->text().toStdString();
        tip->close();
    }
    {
        TFormSipAl f(ctx, -1);
        dene(f);
        QString liste;
        pencere.acilinca<stock::TFormStokBr>("stok kayitlari", [&](stock::TFormStokBr* b) { liste = b->windowTitle(); });
        f.BtnStokKayitlari->click();
        EXPECT_EQ(liste, S("STOK KAYITLARI"));
    }

    struct Hak {
        const char* stok;
        bool kart, kayitlar;
    };
    for (const Hak& h : {Hak{"H", false, false}, Hak{"O", false, true}, Hak{"N", true, true}}) {
        SCOPED_TRACE(h.stok);
        ctx.AktifKullanici.stok = S(h.stok);
        TFormsipver v(ctx, {}, -1);
        EXPECT_EQ(v.BtnStokKarti->isEnabled(), h.kart);
        EXPECT_TRUE(v.BtnStokHareket->isEnabled());
        TFormSipAl a(ctx, -1);
        EXPECT_EQ(a.BtnStokKarti->isEnabled(), h.kart);
        EXPECT_EQ(a.BtnStokKayitlari->isEnabled(), h.kayitlar);
    }
}

// On a 1366 x 768 screen the placed orders list shows its filter fields wide
// enough for what is typed there and every column of its list, "Durum" too,
// without sideways scrolling.
TEST_F(OrderFormTest, ThePlacedOrdersListFitsA1366By768Screen)
{
    for (int i = 0; i < 3; ++i)
        kayitli({S("FILTRE")});
    ctx.MarkaBayiModu = true;
    TFormSipVerBak f(ctx, {});
    f.show();
    QApplication::processEvents();
    EXPECT_LE(f.frameGeometry().width(), 1366);
    EXPECT_LE(f.frameGeometry().height(), 768 - 40);
    const int rakam = f.fontMetrics().horizontalAdvance(S("0000000000"));
    for (QLineEdit* e : {f.EditSipNo, f.EditCari, f.EditStok}) {
        EXPECT_GE(e->width(), rakam) << e->objectName().toStdString();
    }
    QTableWidget* g = f.GridSiparis;
    ASSERT_FALSE(g->isColumnHidden(7));
    EXPECT_LE(g->columnViewportPosition(7) + g->columnWidth(7), g->viewport()->width());
    EXPECT_FALSE(g->horizontalScrollBar()->isVisible());
}

// "&Merkezden Backorder Sorgulama" is a brand dealer's: it asks the centre for
// the open back orders (without a centre it says it could not connect).
TEST_F(OrderFormTest, TheCentresBackOrdersAreABrandDealersCommand)
{
    {
        TFormSipVerBak f(ctx, {});
        f.show();
        EXPECT_FALSE(f.BtnMerkezBO->isVisible());
    }
    ctx.MarkaBayiModu = true;
    TFormSipVerBak f(ctx, {});
    f.show();
    ASSERT_TRUE(f.BtnMerkezBO->isVisible());
    EXPECT_EQ(f.BtnMerkezBO->text(), S("&Merkezden Backorder Sorgulama"));
    messages.clear();
    f.BtnMerkezBO->click();
    EXPECT_EQ(messages.lastText(), S("Merkeze Bağlanılamadı!"));
}

// A saved order whose line figures carry more decimals than the grid shows,
// opened, given a note and saved: the line keeps every figure it was not
// given, at full precision.
TEST_F(OrderFormTest, ASaveKeepsTheFiguresItWasNotGivenAtFullPrecision)
{
    AlSip s = YeniAlSip(ctx, db);
    s.CARI_KODU = S("M001");
    AlSipParcaEkle(ctx, db, s, kart(S("FILTRE")).STOK_NO);
    s.satirlar[0].SIP_MIK = 1.125;
    s.satirlar[0].BRM_FYT = 12.34567;
    s.satirlar[0].ISK_ORAN = 7.125;
    AlSipKaydet(ctx, db, s);
    TFormSipAl f(ctx, s.SIPARIS_NO);
    f.show();
    QApplication::setActiveWindow(&f);
    f.EditAciklama->setFocus();
    QTest::keyClicks(f.EditAciklama, S("not"));
    messages.answer(MsgNo);
    f.BtnKaydet->click();
    EXPECT_EQ(scalar(S("SELECT ACIKLAMA FROM ALSIPMAS")).toString(), S("not")) << messages.lastText().toStdString();
    EXPECT_DOUBLE_EQ(scalar(S("SELECT SIP_MIK FROM ALSIPDET")).toDouble(), 1.125);
    EXPECT_DOUBLE_EQ(scalar(S("SELECT BRM_FYT FROM ALSIPDET")).toDouble(), 12.34567);
    EXPECT_DOUBLE_EQ(scalar(S("SELECT ISK_ORAN FROM ALSIPDET")).toDouble(), 7.125);
}

// An order taken on the web shows its web number; the editor never writes it,
// so a save from the editor keeps it.
TEST_F(OrderFormTest, AWebOrdersNumberIsShownAndKeptBySaves)
{
    AlSip s = YeniAlSip(ctx, db);
    s.CARI_KODU = S("M001");
    AlSipParcaEkle(ctx, db, s, kart(S("FILTRE")).STOK_NO);
    AlSipKaydet(ctx, db, s);
    db.exec(S("UPDATE ALSIPMAS SET WEB_SIPNO = 4711"));
    TFormSipAl f(ctx, s.SIPARIS_NO);
    EXPECT_EQ(f.LblWebSipNo->text(), S("4711"));
    yaz(f.GridSatir, 0, 3, S("3"));
    messages.answer(MsgNo);
    f.BtnKaydet->click();
    EXPECT_EQ(scalar(S("SELECT SIP_MIK FROM ALSIPDET")).toDouble(), 3) << messages.lastText().toStdString();
    // No to the print question: saved and closed, nothing printed.
    EXPECT_EQ(messages.lastText(), S("Siparişi yazdırmak ister misiniz?"));
    EXPECT_TRUE(onizlenen.isEmpty());
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(scalar(S("SELECT WEB_SIPNO FROM ALSIPMAS")).toDouble(), 4711);
    TFormSipAl yeniForm(ctx, -1);
    EXPECT_TRUE(yeniForm.LblWebSipNo->text().isEmpty());
}

TEST_F(OrderFormTest, AWorkOrdersWaitingPartsCheckStartsAnOrder)
{
    addPart(S("W000001"), 3, S("FILTRE"), 3, 1, 100.0);
    TFormSiparisKontrol k(ctx, S("W000001"));
    EXPECT_EQ(k.Grid->rowCount(), 3);
    int acilan = 0;
    SetModalRunner([&](QDialog& d) {
        auto* f = qobject_cast<TFormsipver*>(&d);
        if (f) {
            ++acilan;
            EXPECT_EQ(f->siparis().satirlar.size(), 1);
            f->BtnKaydetClick();
        }
        return int(QDialog::Accepted);
    });
    k.BtnHazirlaClick();
    EXPECT_EQ(acilan, 1);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM VERSIPDE WHERE IS_EMRI_NO = 'W000001'")), 1);
    EXPECT_FALSE(Guard([&] { k.BtnHazirlaClick(); }));
    EXPECT_EQ(messages.texts().last(), S("İş emrininde bekleyen kalem/veya sipariş edilmemiş kalem mevcut değil!"));
}

// Both order editors: a part found and added by keyboard only, and the
// line-grid keys between the lines and the results.
TEST_F(OrderFormTest, APartIsFoundAndAddedByKeyboard)
{
    {
        TFormsipver f(ctx, {}, -1);
        f.CmbTur->setCurrentIndex(f.CmbTur->findData(S("S")));
        f.CmbTur->activated(f.CmbTur->currentIndex());
        f.show();
        KlavyeIleEkle(&f, f.EditAra, f.GridStok, S("FIL"));
        ASSERT_EQ(f.GridSatir->rowCount(), 1);
        // The added part's quantity waits for the clerk.
        EXPECT_EQ(QApplication::focusWidget(), f.GridSatir);
        EXPECT_EQ(f.GridSatir->currentColumn(), 3);
        f.EditAra->setFocus();
        QTest::keyClick(f.EditAra, Qt::Key_L, Qt::ControlModifier);
        EXPECT_EQ(QApplication::focusWidget(), f.GridSatir);
        QTest::keyClick(f.GridSatir, Qt::Key_U, Qt::ControlModifier);
        EXPECT_EQ(QApplication::focusWidget(), f.GridStok);
    }
    {
        TFormSipAl f(ctx, -1);
        f.show();
        KlavyeIleEkle(&f, f.EditAra, f.GridStok, S("BAL"));
        ASSERT_EQ(f.GridSatir->rowCount(), 1);
        EXPECT_EQ(QApplication::focusWidget(), f.GridSatir);
        EXPECT_EQ(f.GridSatir->currentColumn(), 3);
    }
}

// Both order editors with a part added by the clerk: Esc, "Kapat" and the
// close box each refuse with the editor's own words and keep the order.
TEST_F(OrderFormTest, EveryWayOutOfAnEditedOrderRefusesFirst)
{
    const auto parcaEkle = [](QDialog& f, QLineEdit* ara, const char* kod, QTableWidget* stok, QTableWidget* satir) {
        f.show();
        QTest::keyClicks(ara, S(kod));
        QTest::keyClick(ara, Qt::Key_Return);
        ASSERT_GE(stok->rowCount(), 1);
        SatiraCiftTikla(stok, 0);
        ASSERT_EQ(satir->rowCount(), 1);
    };
    {
        TFormsipver f(ctx, {}, -1);
        f.CmbTur->setCurrentIndex(f.CmbTur->findData(S("S")));
        f.CmbTur->activated(f.CmbTur->currentIndex());
        parcaEkle(f, f.EditAra, "FIL", f.GridStok, f.GridSatir);
        HerYoldaSorar(&f, f.BtnKapat, messages, S("Değişikliği Saklayın yada İptal Ediniz!"), {});
        EXPECT_EQ(f.GridSatir->rowCount(), 1);
    }
    {
        TFormSipAl f(ctx, -1);
        parcaEkle(f, f.EditAra, "BAL", f.GridStok, f.GridSatir);
        HerYoldaSorar(&f, f.BtnKapat, messages, S("Değişikliği Saklayın yada İptal ediniz!"), {});
        EXPECT_EQ(f.GridSatir->rowCount(), 1);
    }
}

// The kit's keys in both order editors, the focus in the lines: Insert adds
// the part chosen in the stock list, Ctrl+Delete deletes the current line,
// Ctrl+S saves and, in the placed order that stays open, Ctrl+P prints; no
// key is bound twice.
TEST_F(OrderFormTest, TheKitKeysRunTheOrderEditorsCommands)
{
    const auto dene = [&](auto& f, const char* kod, const char* tablo) {
        f.show();
        QApplication::setActiveWindow(&f);
        EXPECT_TRUE(CakisanTuslar(&f).isEmpty()) << CakisanTuslar(&f).join(S("; ")).toStdString();
        f.EditAra->setText(S(kod));
        f.AraClick();
        ASSERT_GE(f.GridStok->rowCount(), 1);
        f.GridStok->setCurrentCell(0, 0);
        f.GridSatir->setFocus();
        QTest::keyClick(f.GridSatir, Qt::Key_Insert);
        ASSERT_EQ(f.GridSatir->rowCount(), 1) << messages.texts().join(S(" | ")).toStdString();
        f.GridSatir->setCurrentCell(0, 1);
        QTest::keyClick(f.GridSatir, Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(f.GridSatir->rowCount(), 0);
        QTest::keyClick(f.GridSatir, Qt::Key_Insert);
        ASSERT_EQ(f.GridSatir->rowCount(), 1);
        QTest::keyClick(f.GridSatir, Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM ") + S(tablo)), 1) << messages.texts().join(S(" | ")).toStdString();
        EXPECT_FALSE(f.degisiklikVar());
    };
    {
        TFormsipver f(ctx, {}, -1);
        f.CmbTur->setCurrentIndex(f.CmbTur->findData(S("S")));
        f.CmbTur->activated(f.CmbTur->currentIndex());
        dene(f, "FIL", "VERSIPDE");
        ASSERT_TRUE(f.isVisible());
        QTest::keyClick(f.GridSatir, Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(onizlenen.size(), 1) << messages.texts().join(S(" | ")).toStdString();
    }
    {
        TFormSipAl f(ctx, -1);
        f.EditCari->setText(S("M001"));
        messages.answer(MsgNo); // no print after the save
        dene(f, "BAL", "ALSIPDET");
        EXPECT_EQ(messages.lastText(), S("Siparişi yazdırmak ister misiniz?"));
        EXPECT_FALSE(f.isVisible());
    }
}

TEST_F(OrderFormTest, EveryOrderWindowIsReachableFromTheMainWindow)
{
    RegisterEntryPoints();
    for (const char* ad : {entry::TFormSipAl, entry::EskiSipVerSec, entry::TFormSipAlBak, entry::TavsiyeSipRaporGoster,
                           entry::SelectSipAktar, entry::IsemriSipKontrolGoster})
        EXPECT_TRUE(Targets().isRegistered(QString::fromLatin1(ad))) << ad;
}

TEST_F(OrderFormTest, BothEditorsPrintTheSavedOrderOnly)
{
    if (count(S("SELECT COUNT(*) FROM FIRKIM")) == 0)
        insert(S("FIRKIM"), {{S("EADI"), S("TORNALY OTOMOTİV")}, {S("TLF"), S("0212 000 00 00")}});
    else
        db.exec(S("UPDATE FIRKIM SET EADI = 'TORNALY OTOMOTİV'"));
    QStringList basilan;
    report::SetPreviewHook([&](const report::Document& d) { basilan = d.texts(1); });

    VerSip s = kayitli({S("FILTRE"), S("BALATA")});
    {
        TFormsipver yeniForm(ctx, {}, -1);
        yeniForm.BtnYazdir->click();
        EXPECT_EQ(messages.lastText(), SiparisYazdirmaMesaji());
        EXPECT_TRUE(basilan.isEmpty());
    }
    TFormsipver f(ctx, {}, s.SIPARIS_NO);
    f.BtnYazdir->click();
    for (const QString& m : {S("Sipariş Formu"), S("Sipariş No :"), s.SIP_NO_MAL, S("DİSTRİBÜTÖR A.Ş."), S("BALATA"),
                             S("Sip. Tutarı"), S("TORNALY OTOMOTİV")})
        EXPECT_TRUE(basilan.contains(m)) << m.toStdString();
    // In brand-dealer mode the dealer's own block is left out.
    ctx.MarkaBayiModu = true;
    basilan.clear();
    TFormsipver marka(ctx, {}, s.SIPARIS_NO);
    marka.BtnYazdir->click();
    EXPECT_TRUE(basilan.contains(S("Sipariş Formu")));
    EXPECT_FALSE(basilan.contains(S("TORNALY OTOMOTİV")));
    ctx.MarkaBayiModu = false;

    AlSip a = YeniAlSip(ctx, db);
    a.CARI_KODU = S("D001");
    a.PLAKA = S("34TRN01");
    AlSipParcaEkle(ctx, db, a, kart(S("BALATA")).STOK_NO);
    AlSipKaydet(ctx, db, a);
    stokMiktari(S("BALATA"), S("1"), 3);
    db.exec(S("UPDATE STOKMIK SET RAF_YERI = 'R-12'"));
    basilan.clear();
    TFormSipAl al(ctx, a.SIPARIS_NO);
    al.BtnYazdir->click();
    for (const char* m : {"ALINAN SİPARİŞ", "DİSTRİBÜTÖR A.Ş.", "34TRN01", "BALATA", "R-12"})
        EXPECT_TRUE(basilan.contains(S(m))) << m;
    report::SetPreviewHook({});
}

TEST_F(OrderFormTest, TheCustomerOrderKeepsItsShipToFileAndParcelAndTracksTheParcel)
{
    ctx.ModulSevk = 1;
    if (count(S("SELECT COUNT(*) FROM PARAMET")) == 0)
        insert(S("PARAMET"), {{S("TAKIP_LINK"), S(" https://kargo.example/takip?no= ")}});
    else
        db.exec(S("UPDATE PARAMET SET TAKIP_LINK = ' https://kargo.example/takip?no= '"));
    for (const auto& [kod, ad] : {std::pair{"P01", "AHMET"}, std::pair{"P02", "MEHMET"}})
        if (count(S("SELECT COUNT(*) FROM ISCIUSTA WHERE ISCI_KOD = :K"), {{S("K"), S(kod)}}) == 0)
            insert(S("ISCIUSTA"), {{S("ISCI_KOD"), S(kod)}, {S("ISCI_ADI"), S(ad)}});
    AlSip a = YeniAlSip(ctx, db);
    a.CARI_KODU = S("D001");
    AlSipParcaEkle(ctx, db, a, kart(S("BALATA")).STOK_NO);
    AlSipKaydet(ctx, db, a);
    QList<QUrl> acilan;
    SetOpenUrlHook([&](const QUrl& u) { acilan << u; });
    {
        TFormSipAl f(ctx, a.SIPARIS_NO);
        EXPECT_TRUE(f.BtnKargo->isVisibleTo(&f));
        EXPECT_FALSE(f.BtnMerkezSorgula->isVisibleTo(&f));
        f.BtnKargo->click();
        EXPECT_EQ(messages.lastText(), S("Lütfen bir Kargo Numarası giriniz !"));
        EXPECT_TRUE(acilan.isEmpty());
        const std::pair<QLineEdit*, const char*> alanlar[] = {{f.EditKargoNo, "KRG-778"}, {f.EditDosyaNo, "DS-4"}};
        for (const auto& [e, v] : alanlar) {
            e->setText(S(v));
            e->textEdited(S(v));
        }
        // The two personnel come from the personnel list, shown with their names.
        for (const auto& [c, kod] : {std::pair{f.CmbHazirlayan, "P02"}, std::pair{f.CmbPerKod, "P01"}}) {
            const int i = c->findData(S(kod));
            ASSERT_GE(i, 0) << kod;
            EXPECT_EQ(c->itemText(i), S(kod) + S(" - ") + (S(kod) == S("P01") ? S("AHMET") : S("MEHMET")));
            c->setCurrentIndex(i);
            c->activated(i);
        }
        f.EditSaat->setTime(QTime(14, 35));
        f.BtnKargo->click();
        ASSERT_EQ(acilan.size(), 1);
        EXPECT_EQ(acilan.at(0).toString(), S("https://kargo.example/takip?no=KRG-778"));
        f.BtnKaydet->click();
    }
    SetOpenUrlHook({});
    const auto o = AlSipOku(db, a.SIPARIS_NO);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->KARGO_NO, S("KRG-778"));
    EXPECT_EQ(o->HAZIRLAYAN, S("P02"));
    EXPECT_EQ(o->PER_KOD, S("P01"));
    EXPECT_EQ(o->DOSYA_NO, S("DS-4"));
    EXPECT_EQ(o->SAAT, QTime(14, 35));
}

// The ship-to account's name, phone and address stand in the customer
// order's box "Detay Bilgiler" under the header, filled when the account is typed.
TEST_F(OrderFormTest, TheShipToDetailsStandInTheDetailsBox)
{
    TFormSipAl f(ctx, -1);
    f.show();
    QApplication::setActiveWindow(&f);
    for (QLabel* e : {f.LblSevkAdi, f.LblSevkTel, f.LblSevkAdres}) {
        auto* kutu = qobject_cast<QGroupBox*>(e->parentWidget());
        ASSERT_NE(kutu, nullptr) << e->objectName().toStdString();
        EXPECT_EQ(kutu->title(), S("Detay Bilgiler"));
        EXPECT_TRUE(e->isVisibleTo(&f));
    }
    f.EditSevkCari->setFocus();
    QTest::keyClicks(f.EditSevkCari, S("D001"));
    QTest::keyClick(f.EditSevkCari, Qt::Key_Tab);
    EXPECT_EQ(f.LblSevkAdi->text(), SqlLookup(db, S("SELECT FIRMA_ADI FROM CARI WHERE CARI_KOD = 'D001'")).toString());
    EXPECT_FALSE(f.LblSevkAdi->text().isEmpty());
}

// The orders' account fields take a typed code as well as a picked one: left
// with Tab the code is looked up and fills the name beside it; an unknown code
// is refused with a message and keeps the focus, and "Kaydet" refuses it too,
// so no order stores an account that does not exist.
TEST_F(OrderFormTest, AnAccountCodeTypedIsLookedUpOrRefused)
{
    TFormsipver ver(ctx, {}, -1);
    TFormSipAl al(ctx, -1);
    const struct {
        const char* ad;
        QWidget* pencere;
        QLineEdit* alan;
        QLabel* adi;
        QPushButton* kaydet;
        const char* tablo;
        std::function<QString()> alinan;
    } alanlar[] = {
        {"placed order", &ver, ver.EditCari, ver.LblCariAdi, ver.BtnKaydet, "VERSIPMA",
         [&] { return ver.siparis().CARI_KODU; }},
        {"customer order", &al, al.EditCari, al.LblCariAdi, al.BtnKaydet, "ALSIPMAS",
         [&] { return al.siparis().CARI_KODU; }},
        {"ship-to account", &al, al.EditSevkCari, al.LblSevkAdi, al.BtnKaydet, "ALSIPMAS",
         [&] { return al.siparis().SEVK_CARI; }},
    };
    for (const auto& a : alanlar) {
        SCOPED_TRACE(a.ad);
        a.pencere->show();
        QApplication::setActiveWindow(a.pencere);
        const auto yaz = [&](const char* kod) {
            a.alan->setFocus();
            a.alan->selectAll();
            QTest::keyClicks(a.alan, S(kod));
            QTest::keyClick(a.alan, Qt::Key_Tab);
        };
        messages.clear();
        yaz("YOK1");
        EXPECT_EQ(messages.lastText(), S("Cari Kodu Bulunamadı: YOK1"));
        EXPECT_EQ(QApplication::focusWidget(), a.alan);
        EXPECT_TRUE(a.alinan().isEmpty());
        messages.clear();
        a.kaydet->click();
        EXPECT_EQ(messages.lastText(), S("Cari Kodu Bulunamadı: YOK1"));
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM %1").arg(S(a.tablo))), 0);
        yaz("D001");
        EXPECT_EQ(a.adi->text(), S("DİSTRİBÜTÖR A.Ş."));
        EXPECT_EQ(a.alinan(), S("D001"));
    }
}

// An import the order refuses leaves the editor as it was: the lines it shows,
// the order it holds and no changed mark, so closing asks nothing. One it
// takes shows the new lines and marks the editor changed. The refused quote
// and sheet each hold a part priced in euros, which have no rate on the
// order's day; the other sheet has a quantity that is no number.
TEST_F(OrderFormTest, ARefusedImportLeavesTheEditorAsItWasAndOneTakenMarksItChanged)
{
    RegisterEntryPoints();
    const auto teklif = [&](bool avroyla) {
        Teklif t = YeniTeklif(ctx, db);
        t.TEKLIFTRH = gun;
        t.CARI_KODU = S("M001");
        t.parcalar.append(TeklifParca{S("FILTRE"), S("FİLTRE"), 2, 100, 20, 0, 0, {}, 0, {}});
        if (avroyla)
            t.parcalar.append(TeklifParca{S("BALATA"), S("BALATA"), 1, 0, 10, 0, 5, S("EUR"), 40, {}});
        TeklifKaydet(ctx, db, t);
        return t.TEKNO;
    };
    const double avrolu = teklif(true), yerli = teklif(false);
    QTemporaryDir klasor;
    const auto sayfa = [&](const char* ad, const QList<QStringList>& satirlar) {
        QStandardItemModel m(0, 6);
        m.setHorizontalHeaderLabels({S("StokKodu"), S("Miktar"), S("Fiyat_TL"), S("Fiyat_Doviz"), S("DovizKodu"),
                                     S("DovizKuru")});
        for (const QStringList& satir : satirlar) {
            QList<QStandardItem*> hucreler;
            for (const QString& h : satir)
                hucreler << new QStandardItem(h);
            m.appendRow(hucreler);
        }
        const QString yol = klasor.filePath(S(ad));
        ExportModel(m, ExportFormat::Xlsx, yol);
        return yol;
    };
    const QString avroSayfasi =
        sayfa("avro.xlsx", {{S("FILTRE"), S("2"), S("7")}, {S("BALATA"), S("1"), S("10"), S("5"), S("EUR"), S("40")}});
    const QString harfliSayfa = sayfa("harf.xlsx", {{S("FILTRE"), S("2"), S("7")}, {S("BALATA"), S("iki"), S("10")}});
    const QString iyiSayfa = sayfa("iyi.xlsx", {{S("FILTRE"), S("2"), S("7")}, {S("BALATA"), S("1"), S("10")}});
    const QString kurYok = S("EUR için 01.03.2025 tarihli kur bulunamadı. Lütfen döviz kurunu giriniz.");

    // Each editor opens a saved order of one line.
    AlSip alinan = YeniAlSip(ctx, db);
    alinan.SIPARIS_TRH = gun;
    alinan.CARI_KODU = S("M001");
    AlSipParcaEkle(ctx, db, alinan, kart(S("PASPAS")).STOK_NO);
    AlSipKaydet(ctx, db, alinan);
    const VerSip verilen = kayitli({S("PASPAS")});

    const struct {
        const char* ad;
        bool verilenSiparis;  // the placed order's editor, else the customer order's
        bool tekliften;       // "Tekliften Al", else "Excelden Al"
        double tekno;
        QString dosya;
        QString red;          // the refusal; empty: taken
        int satirlar;         // the lines shown after it
    } durumlar[] = {
        {"customer order, a quote with a part in euros", false, true, avrolu, {}, kurYok, 1},
        {"customer order, a quote", false, true, yerli, {}, {}, 2},
        {"customer order, a sheet with a part in euros", false, false, 0, avroSayfasi, kurYok, 1},
        {"customer order, a sheet with a quantity in letters", false, false, 0, harfliSayfa,
         S("'iki' geçerli bir sayı değil (Excel satırı 3). Hiçbir satır aktarılmadı."), 1},
        {"customer order, a sheet", false, false, 0, iyiSayfa, {}, 3},
        {"placed order, a sheet with a part in euros", true, false, 0, avroSayfasi, kurYok, 1},
        {"placed order, a sheet", true, false, 0, iyiSayfa, {}, 3},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        std::unique_ptr<QDialog> pencere;
        QPushButton* dugme = nullptr;
        QTableWidget* satirlar = nullptr;
        std::function<bool()> degisti;
        std::function<int()> siparisSatirlari;
        if (d.verilenSiparis) {
            auto* f = new TFormsipver(ctx, {}, verilen.SIPARIS_NO);
            pencere.reset(f);
            dugme = d.tekliften ? f->BtnTeklif : f->BtnExcelden;
            satirlar = f->GridSatir;
            degisti = [f] { return f->degisiklikVar(); };
            siparisSatirlari = [f] { return int(f->siparis().satirlar.size()); };
        } else {
            auto* f = new TFormSipAl(ctx, alinan.SIPARIS_NO);
            pencere.reset(f);
            dugme = d.tekliften ? f->BtnTeklif : f->BtnExcelden;
            satirlar = f->GridSatir;
            degisti = [f] { return f->degisiklikVar(); };
            siparisSatirlari = [f] { return int(f->siparis().satirlar.size()); };
        }
        pencere->show();
        ASSERT_EQ(satirlar->rowCount(), 1);
        ASSERT_FALSE(degisti());
        // The clerk picks the quote in the quote list, or reads the sheet's layout and picks the file.
        SetModalRunner([&](QDialog& dlg) {
            auto* liste = qobject_cast<TFormBakTeklif*>(&dlg);
            if (!liste)
                return int(QDialog::Rejected);
            liste->listeyiAc(d.tekno);
            liste->BtnSecClick();
            return dlg.result();
        });
        messages.clear();
        if (!d.dosya.isEmpty())
            messages.answerFile(d.dosya);
        dugme->click();
        SetModalRunner({});
        if (!d.red.isEmpty())
            EXPECT_EQ(messages.lastText(), d.red);
        else
            EXPECT_FALSE(messages.contains(kurYok)) << messages.texts().join(S(" | ")).toStdString();
        EXPECT_EQ(satirlar->rowCount(), d.satirlar);
        EXPECT_EQ(siparisSatirlari(), d.satirlar);
        EXPECT_EQ(degisti(), d.red.isEmpty());
    }
}

// F5 switches the customer order's stock list between barcode and keyboard
// search too, from the box where the user types and from the list, as its
// button says.
TEST_F(OrderFormTest, F5SwitchesTheCustomerOrdersListFromTheBoxAndTheList)
{
    TFormSipAl f(ctx, -1);
    f.show();
    QApplication::setActiveWindow(&f);
    EXPECT_TRUE(CakisanTuslar(&f).isEmpty()) << CakisanTuslar(&f).join(S("; ")).toStdString();
    const auto barkodla = [&](bool barkod, const char* nerede) {
        SCOPED_TRACE(nerede);
        EXPECT_EQ(f.LblListeModu->text(),
                  barkod ? S("Liste Şu An BARKODLA ARAMAYA AYARLI") : S("Liste Şu An KLAVYEDEN ARAMAYA AYARLI"));
        EXPECT_EQ(f.BtnListeModu->text(), barkod ? S("Klavyeden Ara(F5 tuşu)") : S("Barkodla Ara(F5 tuşu)"));
    };
    barkodla(false, "opened");
    f.EditAra->setFocus();
    QTest::keyClick(f.EditAra, Qt::Key_F5);
    barkodla(true, "F5 in the box");
    f.GridStok->setFocus();
    QTest::keyClick(f.GridStok, Qt::Key_F5);
    barkodla(false, "F5 in the list");
}

// F5 switches the placed order's stock list between barcode and keyboard
// search at once, from the search box or the list: in barcode mode a scan adds
// the part and empties the box, Enter in the list adds nothing; F2 in the list
// switches to barcode mode too.
TEST_F(OrderFormTest, F5SwitchesThePlacedOrdersListToBarcodeScansAtOnce)
{
    db.exec(S("UPDATE STOK SET BARKOD = '8690001' WHERE STOK_KOD_NO = 'FILTRE'"));
    TFormsipver f(ctx, {}, -1);
    f.CmbTur->setCurrentIndex(f.CmbTur->findData(S("S")));
    f.CmbTur->activated(f.CmbTur->currentIndex());
    f.show();
    QApplication::setActiveWindow(&f);
    EXPECT_TRUE(CakisanTuslar(&f).isEmpty()) << CakisanTuslar(&f).join(S("; ")).toStdString();
    const auto barkodla = [&](bool barkod, const char* nerede) {
        SCOPED_TRACE(nerede);
        EXPECT_EQ(f.LblListeModu->text(),
                  barkod ? S("Liste Şu An BARKODLA ARAMAYA AYARLI") : S("Liste Şu An KLAVYEDEN ARAMAYA AYARLI"));
        EXPECT_EQ(f.BtnListeModu->text(), barkod ? S("Klavyeden Ara(F5 tuşu)") : S("Barkodla Ara(F5 tuşu)"));
        EXPECT_EQ(f.CmbAramaModu->currentIndex(), barkod ? 2 : 0);
    };
    const auto balataBul = [&] {
        f.EditAra->setFocus();
        QTest::keyClicks(f.EditAra, S("BAL"));
        QTest::keyClick(f.EditAra, Qt::Key_Return);
        ASSERT_EQ(f.GridStok->rowCount(), 1);
    };
    barkodla(false, "opened");
    balataBul();
    QTest::keyClick(f.EditAra, Qt::Key_F5);
    barkodla(true, "F5 in the box");
    f.GridStok->setFocus();
    f.GridStok->setCurrentCell(0, 0);
    QTest::keyClick(f.GridStok, Qt::Key_Return);
    EXPECT_EQ(f.GridSatir->rowCount(), 0) << "Enter in the list adds nothing in barcode mode";
    f.EditAra->setFocus();
    QTest::keyClicks(f.EditAra, S("8690001"));
    QTest::keyClick(f.EditAra, Qt::Key_Return);
    ASSERT_EQ(f.GridSatir->rowCount(), 1) << messages.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(f.siparis().satirlar.at(0).STOK_KODU, S("FILTRE"));
    EXPECT_TRUE(f.EditAra->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), f.EditAra);
    f.GridStok->setFocus();
    QTest::keyClick(f.GridStok, Qt::Key_F5);
    barkodla(false, "F5 in the list");
    balataBul();
    f.GridStok->setFocus();
    QTest::keyClick(f.GridStok, Qt::Key_Return);
    EXPECT_EQ(f.GridSatir->rowCount(), 2) << "Enter in the list adds the part";
    f.GridStok->setFocus();
    QTest::keyClick(f.GridStok, Qt::Key_F2);
    barkodla(true, "F2 in the list");
}

// The imports of the placed order, driven from the window and their dialogs
// as the clerk does: the customer orders picked in "Sipariş Aktar" and merged
// on the answer; the stock-level criteria chosen by keys (Alt+G to the group,
// Backspace takes it off again); the suggestions with their messages.
TEST_F(OrderFormTest, ThePlacedOrdersImportsAreDrivenThroughTheirDialogs)
{
    for (double miktar : {2.0, 3.0}) {
        AlSip a = YeniAlSip(ctx, db);
        a.CARI_KODU = S("M001");
        AlSipParcaEkle(ctx, db, a, kart(S("FILTRE")).STOK_NO);
        a.satirlar[0].SIP_MIK = miktar;
        AlSipKaydet(ctx, db, a);
    }
    insert(S("GRUP"), {{S("GRUP_KODU"), S("G1")}, {S("GRUP_ADI"), S("AKSESUAR")}});
    db.exec(S("UPDATE STOK SET KRITIK_SEV = 5 WHERE STOK_KOD_NO = 'FILTRE'"));
    stokMiktari(S("FILTRE"), S("1"), 2);
    TFormsipver f(ctx, {}, -1);
    f.CmbTur->setCurrentIndex(f.CmbTur->findData(S("S")));
    f.CmbTur->activated(f.CmbTur->currentIndex());
    f.show();
    const auto satirlar = [&] {
        QStringList l;
        for (const VerSipSatir& s : f.siparis().satirlar)
            l << s.STOK_KODU + S(" ") + QString::number(s.SIP_MIK);
        return l;
    };

    messages.clear();
    f.BtnOneriler->click();
    EXPECT_EQ(messages.texts(), QStringList{S("Sipariş Önerisi Bulunamadı!")});

    QStringList basliklar;
    SetModalRunner([&](QDialog& d) {
        basliklar << d.windowTitle();
        d.show();
        QApplication::setActiveWindow(&d);
        if (auto* p = qobject_cast<TFormSipAktarSat*>(&d)) {
            for (int r : {0, 1})
                QTest::mouseClick(p->Grid->viewport(), Qt::LeftButton, {},
                                  p->Grid->visualItemRect(p->Grid->item(r, 0)).center());
            p->BtnAktar->click();
        } else if (auto* k = qobject_cast<TSipSorDlg*>(&d)) {
            EXPECT_TRUE(k->Kriterler.last()->isChecked()) << "Hepsi is preselected";
            QTest::mouseClick(k->Kriterler.first(), Qt::LeftButton);
            QTest::keyClick(&d, Qt::Key_G, Qt::AltModifier);
            EXPECT_EQ(QApplication::focusWidget(), k->CmbGrup);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            EXPECT_EQ(k->CmbGrup->currentData().toString(), S("G1"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
            EXPECT_TRUE(k->CmbGrup->currentData().toString().isEmpty());
            QTest::keyClick(&d, Qt::Key_M, Qt::AltModifier);
            EXPECT_EQ(QApplication::focusWidget(), k->CmbMarka);
            k->BtnOK->click();
        } else {
            return int(QDialog::Rejected);
        }
        return d.result();
    });
    messages.clear();
    messages.answer(MsgYes);
    f.BtnAlinanSip->click();
    EXPECT_EQ(messages.texts(),
              QStringList{S("Aynı Parçalar tek kalemde toplansın mı?, (Hayır ise ayrı ayrı gösterilir)")});
    EXPECT_EQ(satirlar(), QStringList{S("FILTRE 5")});

    f.BtnSorgula->click();
    EXPECT_EQ(satirlar(), QStringList{S("FILTRE 3")}) << "the critical shortfall, set not added";
    EXPECT_EQ(basliklar, (QStringList{S("Sipariş Aktar"), S("Sipariş Listesi Hazırlama Sorgusu")}));
    SetModalRunner({});

    insert(S("SIPONERI"), {{S("STOK_NO"), kart(S("BALATA")).STOK_NO}, {S("IHTIYAC_MIKTARI"), 2.7},
                           {S("TARIH"), QDateTime(gun, QTime(9, 0))}, {S("VERILDI"), false}, {S("ISEMRI_NO"), S("W000001")}});
    messages.clear();
    f.BtnOneriler->click();
    EXPECT_EQ(messages.texts(), QStringList{S("Önerilen Siparişler Ekleniyor!..")});
    EXPECT_EQ(satirlar(), (QStringList{S("FILTRE 3"), S("BALATA 2")}));
}

// Coming into "Aranan Stok" from another field (Alt+R, a click) empties it in
// both editors; in the placed order Ctrl+E and Ctrl+Y search for the list
// row's old and new code.
TEST_F(OrderFormTest, TheSearchEmptiesOnEntryAndFindsTheRowsOldAndNewCodes)
{
    db.exec(S("UPDATE STOK SET ESKI_PART_NO = 'BALATA', YENI_KOD = 'PASPAS' WHERE STOK_KOD_NO = 'FILTRE'"));
    const auto bosalir = [](QWidget& f, QLineEdit* ara, QWidget* baska) {
        f.show();
        QApplication::setActiveWindow(&f);
        ara->setFocus();
        QTest::keyClicks(ara, S("FIL"));
        baska->setFocus();
        QTest::keyClick(baska, Qt::Key_R, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), ara);
        EXPECT_TRUE(ara->text().isEmpty()) << ara->text().toStdString();
        QTest::keyClicks(ara, S("BAL"));
        baska->setFocus();
        QTest::mouseClick(ara, Qt::LeftButton);
        EXPECT_EQ(QApplication::focusWidget(), ara);
        EXPECT_TRUE(ara->text().isEmpty()) << ara->text().toStdString();
    };
    {
        TFormSipAl f(ctx, -1);
        bosalir(f, f.EditAra, f.GridSatir);
    }
    TFormsipver f(ctx, {}, -1);
    f.CmbTur->setCurrentIndex(f.CmbTur->findData(S("S")));
    f.CmbTur->activated(f.CmbTur->currentIndex());
    bosalir(f, f.EditAra, f.GridSatir);
    QTest::keyClicks(f.EditAra, S("FILTRE"));
    QTest::keyClick(f.EditAra, Qt::Key_Return);
    const auto satir = [&](const char* kod) {
        for (int r = 0; r < f.GridStok->rowCount(); ++r)
            if (f.GridStok->item(r, 0)->text() == S(kod))
                return r;
        return -1;
    };
    ASSERT_GE(satir("FILTRE"), 0);
    EXPECT_GE(satir("BALATA"), 0) << "the part whose code is FILTRE's old code";
    f.GridStok->setFocus();
    f.GridStok->setCurrentCell(satir("FILTRE"), 0);
    QTest::keyClick(f.GridStok, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(f.EditAra->text(), S("BALATA"));
    EXPECT_GE(satir("BALATA"), 0);
    f.EditAra->setText(S("FILTRE"));
    f.AraClick();
    f.GridStok->setCurrentCell(satir("FILTRE"), 0);
    QTest::keyClick(f.GridStok, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(f.EditAra->text(), S("PASPAS"));
    EXPECT_GE(satir("PASPAS"), 0);
}

// In the customer order editor a scanned barcode (Ctrl+B, the scan, Enter)
// only lists its part; Enter on it in the list adds it.
TEST_F(OrderFormTest, AScanInTheCustomerOrderOnlyListsThePart)
{
    db.exec(S("UPDATE STOK SET BARKOD = '8690001' WHERE STOK_KOD_NO = 'FILTRE'"));
    TFormSipAl f(ctx, -1);
    f.show();
    QApplication::setActiveWindow(&f);
    f.EditAra->setFocus();
    QTest::keyClick(f.EditAra, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(f.CmbAramaModu->currentIndex(), 2);
    f.EditAra->setFocus();
    QTest::keyClicks(f.EditAra, S("8690001"));
    QTest::keyClick(f.EditAra, Qt::Key_Return);
    ASSERT_EQ(f.GridStok->rowCount(), 1);
    EXPECT_EQ(f.GridStok->item(0, 0)->text(), S("FILTRE"));
    EXPECT_EQ(f.GridSatir->rowCount(), 0) << "the scan only lists the part";
    f.GridStok->setFocus();
    f.GridStok->setCurrentCell(0, 0);
    QTest::keyClick(f.GridStok, Qt::Key_Return);
    EXPECT_EQ(f.GridSatir->rowCount(), 1);
}

// "Sipariş Türü" of the customer order offers the types of ALSIPTIP; the
// chosen one is saved, shown again and listed in the "Tür" column.
TEST_F(OrderFormTest, TheCustomerOrderTakesItsTypeFromTheTypeList)
{
    db.exec(S("INSERT INTO ALSIPTIP (SIPTIP_KOD, SIPTIP_AD) VALUES ('KMP', 'KAMPANYA')"));
    db.exec(S("INSERT INTO ALSIPTIP (SIPTIP_KOD, SIPTIP_AD) VALUES ('NRM', 'NORMAL')"));
    TFormSipAl f(ctx, -1);
    f.show();
    QApplication::setActiveWindow(&f);
    EXPECT_EQ(f.CmbTur->count(), 3) << "an empty type and the two of the list";
    EXPECT_EQ(f.CmbTur->itemText(1), S("KMP - KAMPANYA"));
    f.EditCari->setText(S("M001"));
    f.CmbTur->setFocus();
    QTest::keyClick(f.CmbTur, Qt::Key_Down);
    EXPECT_EQ(f.CmbTur->currentData().toString(), S("KMP"));
    messages.answer(MsgNo);
    f.BtnKaydet->click();
    EXPECT_EQ(scalar(S("SELECT SIPARIS_TURU FROM ALSIPMAS")).toString(), S("KMP"));
    const double no = scalar(S("SELECT SIPARIS_NO FROM ALSIPMAS")).toDouble();
    TFormSipAl g(ctx, no);
    EXPECT_EQ(g.CmbTur->currentData().toString(), S("KMP"));
    TFormSipAlBak bak(ctx, 0, {});
    bak.CmbBackOrder->setCurrentIndex(0);
    bak.BtnFiltrele->click();
    ASSERT_EQ(bak.GridSiparis->rowCount(), 1);
    EXPECT_EQ(bak.GridSiparis->item(0, 3)->text(), S("KMP"));
}

// "Cari  Seç Ctrl-C": Ctrl+C opens the account picker from any field of the
// customer order editor, of its list and of the placed order editor, also
// from a text field that would take the key to copy; the account picked
// fills the account field.
TEST_F(OrderFormTest, CtrlCPicksTheCustomerInTheCustomerOrderAndItsList)
{
    int acilan = 0;
    // Ctrl+C typed in the window's plate field; the picker, when it opens, gives M001.
    const auto ctrlC = [&](QWidget* pencere, QLineEdit* plaka) {
        QTimer::singleShot(0, [&] {
            if (auto* secici = qobject_cast<accounts::TFormCariBr*>(QApplication::activeModalWidget())) {
                ++acilan;
                secici->sonuc = S("M001");
                secici->accept();
            }
        });
        pencere->show();
        QApplication::setActiveWindow(pencere);
        plaka->setFocus();
        QTest::keyClick(plaka, Qt::Key_C, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_TRUE(CakisanTuslar(pencere).isEmpty()) << CakisanTuslar(pencere).join(S("; ")).toStdString();
    };
    TFormSipAl f(ctx, -1);
    ctrlC(&f, f.EditPlaka);
    EXPECT_EQ(acilan, 1) << "editor";
    EXPECT_EQ(f.EditCari->text(), S("M001"));
    TFormSipAlBak liste(ctx, 0, QString());
    ctrlC(&liste, liste.EditPlaka);
    EXPECT_EQ(acilan, 2) << "list";
    EXPECT_EQ(liste.EditCari->text(), S("M001"));
    EXPECT_EQ(liste.BtnSil->text(), S("&Sil"));
    // Picking for one customer, the list's customer stays: Ctrl+C opens nothing.
    TFormSipAlBak secici(ctx, 1, S("M002"));
    ctrlC(&secici, secici.EditPlaka);
    EXPECT_EQ(acilan, 2) << "picker";
    EXPECT_EQ(secici.EditCari->text(), S("M002"));
    EXPECT_EQ(secici.BtnSil->text(), S("Si&l")) << "beside \"&Seç\"";
    // The placed order's account button carries the same hint and key.
    TFormsipver ver(ctx, {}, -1);
    EXPECT_EQ(ver.BtnCari->toolTip(), S("Cari  Seç Ctrl-C"));
    ctrlC(&ver, ver.EditIskonto);
    EXPECT_EQ(acilan, 3) << "placed order";
    EXPECT_EQ(ver.EditCari->text(), S("M001"));
}

// The customer order editor's stock list takes F2 as the placed order's does:
// the list goes to barcode mode and says so, Enter in it adds nothing; the
// button takes it back to the keyboard and Enter adds again.
TEST_F(OrderFormTest, F2SetsTheCustomerOrdersListToBarcodeMode)
{
    TFormSipAl f(ctx, -1);
    f.show();
    QApplication::setActiveWindow(&f);
    EXPECT_EQ(f.LblListeModu->text(), S("Liste Şu An KLAVYEDEN ARAMAYA AYARLI"));
    EXPECT_EQ(f.BtnListeModu->text(), S("Barkodla Ara(F5 tuşu)"));
    const auto balataBul = [&] {
        f.EditAra->setFocus();
        QTest::keyClicks(f.EditAra, S("BAL"));
        QTest::keyClick(f.EditAra, Qt::Key_Return);
    };
    balataBul();
    ASSERT_EQ(f.GridStok->rowCount(), 1);
    f.GridStok->setFocus();
    f.GridStok->setCurrentCell(0, 0);
    QTest::keyClick(f.GridStok, Qt::Key_F2);
    EXPECT_EQ(f.LblListeModu->text(), S("Liste Şu An BARKODLA ARAMAYA AYARLI"));
    EXPECT_EQ(f.BtnListeModu->text(), S("Klavyeden Ara(F5 tuşu)"));
    EXPECT_EQ(f.CmbAramaModu->currentIndex(), 2);
    QTest::keyClick(f.GridStok, Qt::Key_Return);
    EXPECT_EQ(f.GridSatir->rowCount(), 0) << "Enter in the list in barcode mode adds nothing";
    f.BtnListeModu->click();
    EXPECT_EQ(f.LblListeModu->text(), S("Liste Şu An KLAVYEDEN ARAMAYA AYARLI"));
    EXPECT_EQ(f.CmbAramaModu->currentIndex(), 0);
    balataBul();
    f.GridStok->setFocus();
    f.GridStok->setCurrentCell(0, 0);
    QTest::keyClick(f.GridStok, Qt::Key_Return);
    EXPECT_EQ(f.GridSatir->rowCount(), 1);
}

// "Önerilen Siparişler Ekleniyor!.." comes with a suggestion taken, also when
// it only raises a line already on the order; suggestions taken before bring
// no message.
TEST_F(OrderFormTest, TheSuggestionMessageComesAlsoWhenASuggestionRaisesALine)
{
    TFormsipver f(ctx, {}, -1);
    f.CmbTur->setCurrentIndex(f.CmbTur->findData(S("S")));
    f.CmbTur->activated(f.CmbTur->currentIndex());
    f.show();
    QApplication::setActiveWindow(&f);
    f.EditAra->setFocus();
    QTest::keyClicks(f.EditAra, S("FIL"));
    QTest::keyClick(f.EditAra, Qt::Key_Return);
    ASSERT_GE(f.GridStok->rowCount(), 1);
    f.GridStok->setFocus();
    f.GridStok->setCurrentCell(0, 0);
    QTest::keyClick(f.GridStok, Qt::Key_Return);
    ASSERT_EQ(f.siparis().satirlar.size(), 1);
    const double once = f.siparis().satirlar.at(0).SIP_MIK;
    insert(S("SIPONERI"), {{S("STOK_NO"), kart(S("FILTRE")).STOK_NO}, {S("IHTIYAC_MIKTARI"), 2.0},
                           {S("TARIH"), QDateTime(gun, QTime(9, 0))}, {S("VERILDI"), false}, {S("ISEMRI_NO"), S("W000001")}});
    messages.clear();
    f.BtnOneriler->click();
    ASSERT_EQ(f.siparis().satirlar.size(), 1);
    EXPECT_EQ(f.siparis().satirlar.at(0).SIP_MIK, once + 2);
    EXPECT_EQ(messages.texts(), QStringList{S("Önerilen Siparişler Ekleniyor!..")});
    messages.clear();
    f.BtnOneriler->click();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(f.siparis().satirlar.at(0).SIP_MIK, once + 2);
}

// After "Garantiden Aktar" the order type and the button stay disabled, with
// or without lines from the claim: one order holds one claim and keeps its
// type "G".
TEST_F(OrderFormTest, TheClaimImportLocksTheOrderType)
{
    db.exec(S("INSERT INTO CLAIMM (CL_CLAIMNO, CL_ISEMRI, CL_TAMIRTRH, CL_TESLIMTRH, CL_SASE, CL_KM, CL_ARACTIP, CL_FATURA) "
              "VALUES (555, 'W000001', :D, :D, 'VF1AAA11111111111', 15000, 'M', 'H')"),
            {{S("D"), QDateTime(QDate(2025, 1, 10), QTime())}});
    db.exec(S("INSERT INTO CLAIMM (CL_CLAIMNO, CL_ISEMRI, CL_TAMIRTRH, CL_TESLIMTRH, CL_SASE, CL_KM, CL_ARACTIP, CL_FATURA) "
              "VALUES (556, 'W000001', :D, :D, 'VF1AAA11111111111', 15000, 'M', 'H')"),
            {{S("D"), QDateTime(QDate(2025, 1, 11), QTime())}});
    insert(S("CLAIMDP"), {{S("CS_CLAIMNO"), 555.0}, {S("CS_SIRANO"), 1}, {S("CS_PARCA"), S("FILTRE")},
                          {S("CS_MIKTAR"), 2.0}, {S("CS_FIYAT"), 80.0}});
    aftersales::RegisterEntryPoints();
    struct Durum {
        double claim;
        qsizetype satir;
    };
    for (const Durum& d : {Durum{555, 1}, Durum{556, 0}}) {
        SCOPED_TRACE(d.claim);
        TFormsipver f(ctx, {}, -1);
        f.CmbTur->setCurrentIndex(f.CmbTur->findData(S("G")));
        f.CmbTur->activated(f.CmbTur->currentIndex());
        f.show();
        ASSERT_TRUE(f.BtnGaranti->isEnabled());
        bool secildi = false;
        SetModalRunner([&](QDialog& dlg) {
            auto* c = qobject_cast<aftersales::TFormClaimBr*>(&dlg);
            if (!c)
                return int(QDialog::Rejected);
            dlg.show();
            const QAbstractItemModel* m = c->Grid->model();
            for (int r = 0; r < m->rowCount(); ++r)
                for (int k = 0; k < m->columnCount(); ++k)
                    if (!secildi && m->index(r, k).data().toString() == QString::number(d.claim, 'f', 0)) {
                        c->Grid->setCurrentIndex(m->index(r, 0));
                        secildi = true;
                    }
            if (secildi)
                c->BtnSec->click();
            return int(dlg.result());
        });
        f.BtnGaranti->click();
        ASSERT_TRUE(secildi) << "the claim list did not show the claim";
        EXPECT_EQ(f.siparis().satirlar.size(), d.satir);
        EXPECT_FALSE(f.CmbTur->isEnabled()) << "the order type can be changed after the claim import";
        EXPECT_FALSE(f.BtnGaranti->isEnabled());
        // A later change of the order leaves both locked.
        f.EditIskonto->setFocus();
        QTest::keyClicks(f.EditIskonto, S("5"));
        EXPECT_FALSE(f.CmbTur->isEnabled());
        EXPECT_FALSE(f.BtnGaranti->isEnabled());
        SetModalRunner({});
    }
}

// The customer order's lines show the line discount, the discounted amount
// and the amount with VAT, and take a foreign price (with the price right),
// a currency (its rate of the order's day makes the local price), a promised
// day and a note; all of it is saved. A currency without a rate is refused
// and the line keeps what it had.
TEST_F(OrderFormTest, TheCustomerOrdersLinesTakeCurrencyDayAndNote)
{
    ctx.AktifKullanici.stok_fiyat = 8;
    TFormSipAl f(ctx, -1);
    f.EditTarih->setDate(gun);
    f.EditAra->setText(S("BAL"));
    f.AraClick();
    f.StokEkleClick();
    ASSERT_EQ(f.GridSatir->rowCount(), 1);
    const auto kolon = [&](const char* baslik) {
        for (int c = 0; c < f.GridSatir->columnCount(); ++c)
            if (f.GridSatir->horizontalHeaderItem(c)->text() == S(baslik))
                return c;
        ADD_FAILURE() << baslik;
        return 0;
    };
    yaz(f.GridSatir, 0, kolon("Sip.Mik"), S("2"));
    yaz(f.GridSatir, 0, kolon("Birim Fiyat"), S("100"));
    yaz(f.GridSatir, 0, kolon("İskonto%"), S("10"));
    f.EditIskonto->setText(S("5"));
    f.EditIskonto->editingFinished();
    const struct {
        const char* baslik;
        const char* metin;
    } gosterilen[] = {{"Kalem İsk.", "20,00"}, {"İsk.lu Tutar", "171,00"}, {"KDV'li Tutar", "220,00"}};
    for (const auto& g : gosterilen)
        EXPECT_EQ(f.GridSatir->item(0, kolon(g.baslik))->text(), S(g.metin)) << g.baslik;

    messages.clear();
    yaz(f.GridSatir, 0, kolon("Döviz"), S("eur"));
    EXPECT_EQ(messages.lastText(), S("EUR için 01.03.2025 tarihli kur bulunamadı. Lütfen döviz kurunu giriniz."));
    EXPECT_TRUE(f.siparis().satirlar.at(0).DOVIZ_KODU.isEmpty());
    EXPECT_DOUBLE_EQ(f.siparis().satirlar.at(0).BRM_FYT, 100);
    yaz(f.GridSatir, 0, kolon("Döviz"), S("usd"));
    yaz(f.GridSatir, 0, kolon("Döviz Fiyat"), S("4"));
    EXPECT_DOUBLE_EQ(f.siparis().satirlar.at(0).BRM_FYT, 120);
    EXPECT_EQ(f.GridSatir->item(0, kolon("Birim Fiyat"))->text(), S("120,00"));
    yaz(f.GridSatir, 0, kolon("Teslim Tarihi"), S("31.02.2025"));
    EXPECT_EQ(messages.lastText(), S("'31.02.2025' geçerli bir tarih değil."));
    yaz(f.GridSatir, 0, kolon("Teslim Tarihi"), S("15.03.2025"));
    yaz(f.GridSatir, 0, kolon("Açıklama"), S("Acil gelecek"));
    f.EditCari->setText(S("M001"));
    messages.answer(MsgNo);
    f.BtnKaydet->click();
    ASSERT_EQ(count(S("SELECT COUNT(*) FROM ALSIPDET")), 1) << messages.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(scalar(S("SELECT DOVIZ_KODU FROM ALSIPDET")).toString().trimmed(), S("USD"));
    EXPECT_DOUBLE_EQ(scalar(S("SELECT FYT_DOVIZ FROM ALSIPDET")).toDouble(), 4);
    EXPECT_DOUBLE_EQ(scalar(S("SELECT TL_KURDEGER FROM ALSIPDET")).toDouble(), 30);
    EXPECT_DOUBLE_EQ(scalar(S("SELECT BRM_FYT FROM ALSIPDET")).toDouble(), 120);
    EXPECT_EQ(scalar(S("SELECT TESLIM_TRH FROM ALSIPDET")).toDate(), QDate(2025, 3, 15));
    EXPECT_EQ(scalar(S("SELECT ACIKLAMA FROM ALSIPDET")).toString(), S("Acil gelecek"));

    // Without the price right neither price takes typing.
    ctx.AktifKullanici.stok_fiyat = 0;
    TFormSipAl g(ctx, scalar(S("SELECT SIPARIS_NO FROM ALSIPMAS")).toDouble());
    for (const char* b : {"Birim Fiyat", "Döviz Fiyat"})
        EXPECT_FALSE(g.GridSatir->item(0, kolon(b))->flags() & Qt::ItemIsEditable) << b;
    EXPECT_TRUE(g.GridSatir->item(0, kolon("Teslim Tarihi"))->flags() & Qt::ItemIsEditable);
}

// The customer orders list and the placed orders list show the hourglass
// while they are built and read, and the normal pointer once they are up.
TEST_F(OrderFormTest, TheOrderListsWaitWithTheHourglass)
{
    struct Izci : QObject {
        QString form;
        QList<Qt::CursorShape> gorulen;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::ChildAdded && o->objectName() == form)
                gorulen << (QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor);
            return false;
        }
    };
    struct Case {
        const char* form;
        std::function<void()> ac;
    };
    const QList<Case> cases{
        {"FormSipAlBak", [&] { TFormSipAlBak b(ctx, 0, QString()); }},
        {"FormSipVerBak", [&] { TFormSipVerBak b(ctx, QString()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        Izci izci;
        izci.form = QString::fromLatin1(c.form);
        qApp->installEventFilter(&izci);
        c.ac();
        qApp->removeEventFilter(&izci);
        ASSERT_FALSE(izci.gorulen.isEmpty());
        EXPECT_EQ(izci.gorulen.last(), Qt::WaitCursor);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

// The stock list's pop-up menu in both editors offers the search modes with
// their keys: code Ctrl+K, name Ctrl+A, barcode F5 in the placed order and
// Ctrl+B in the customer order; a choice sets the mode.
TEST_F(OrderFormTest, TheStockListsMenuOffersTheSearchModesWithTheirKeys)
{
    TFormsipver ver(ctx, {}, -1);
    TFormSipAl al(ctx, -1);
    const struct {
        QWidget* pencere;
        QTableWidget* liste;
        QComboBox* mod;
        const char* barkod;
    } editorler[] = {{&ver, ver.GridStok, ver.CmbAramaModu, "F5"}, {&al, al.GridStok, al.CmbAramaModu, "Ctrl+B"}};
    for (const auto& e : editorler) {
        SCOPED_TRACE(e.pencere->objectName().toStdString());
        EXPECT_EQ(e.liste->contextMenuPolicy(), Qt::ActionsContextMenu);
        QMap<QString, QAction*> menu;
        for (QAction* a : e.liste->actions())
            menu.insert(a->text(), a);
        const struct {
            const char* metin;
            const char* tus;
            int mod;
        } ogeler[] = {{"Barkod a Göre Arama", e.barkod, 2}, {"Ada Göre Ara", "Ctrl+A", 1}, {"Koda Göre Ara", "Ctrl+K", 0}};
        for (const auto& o : ogeler) {
            QAction* a = menu.value(S(o.metin));
            ASSERT_TRUE(a) << o.metin;
            EXPECT_EQ(a->shortcut(), QKeySequence(S(o.tus))) << o.metin;
            a->trigger();
            EXPECT_EQ(e.mod->currentIndex(), o.mod) << o.metin;
        }
        e.pencere->show();
        EXPECT_TRUE(CakisanTuslar(e.pencere).isEmpty()) << CakisanTuslar(e.pencere).join(S("; ")).toStdString();
    }
}

// The invoicing editors' text fields hold no more than their columns take,
// as the sale's and the purchase's do: each field's length is its column's.
TEST_F(OrderFormTest, TheEditorsFieldsTakeNoMoreThanTheirColumns)
{
    const test::UzunlukPenceresi pencereler[] = {
        {"customer order", [this] { return std::make_unique<TFormSipAl>(ctx, -1); },
         {{S("EditCari"), S("ALSIPMAS.CARI_KODU")}, {S("EditPlaka"), S("ALSIPMAS.PLAKA")},
          {S("EditAciklama"), S("ALSIPMAS.ACIKLAMA")}, {S("EditSevkCari"), S("ALSIPMAS.SEVK_CARI")},
          {S("EditKargoNo"), S("ALSIPMAS.KARGO_NO")}, {S("EditDosyaNo"), S("ALSIPMAS.DOSYA_NO")}, {S("EditAra"), {}},
          {S("EditAranKod"), {}}, {S("EditAranAd"), {}}, {S("EditIskonto"), {}}}},
        {"placed order", [this] { return std::make_unique<TFormsipver>(ctx, QString(), -1); },
         {{S("EditCari"), S("VERSIPMA.CARI_KODU")}, {S("EditGonderen"), S("VERSIPMA.GONDEREN")}, {S("EditAra"), {}},
          {S("EditAranKod"), {}}, {S("EditAranAd"), {}}, {S("EditIskonto"), {}}}},
        {"quote", [this] { return std::make_unique<TFormTeklifYaz>(ctx); },
         {{S("DBEditCARI_KODU"), S("TEKLIF.CARI_KODU")}, {S("DBEditSASE_NO"), S("TEKLIF.SASE_NO")},
          {S("DBEditPLAKA_NO"), S("TEKLIF.PLAKA_NO")}, {S("DBEditMOTOR_NO"), S("TEKLIF.MOTOR_NO")},
          {S("DBEditACIKLAMA"), S("TEKLIF.ACIKLAMA")}, {S("DBEditACIKLAMA1"), S("TEKLIF.ACIKLAMA1")},
          {S("DBEditACIKLAMA2"), S("TEKLIF.ACIKLAMA2")}, {S("DBEditKM"), {}}, {S("EditIscKod"), {}},
          {S("EditIscAd"), {}}, {S("EditAra"), {}}, {S("DBEditYUZDE"), {}}}},
        {"work-order invoice", [this] { return std::make_unique<TFormIEFatura>(ctx); },
         {{S("DBEditFAT_NO"), S("SERFAT.FAT_NO")}, {S("DBEditCARI_KOD"), S("SERFAT.CARI_KOD")},
          {S("DBMemoODEME_SEKLI"), S("SERFAT.ODEME_SEKLI")}, {S("DBEditPER_KOD"), S("SERFAT.PER_KOD")},
          {S("DBEditGARANTI_BELGENO"), S("SERFAT.GARANTI_BELGENO")}, {S("DBEditEK1"), S("SERFAT.EK1")},
          {S("Edit1"), {}}, {S("EditIskonto"), {}}, {S("EditYuvarla"), {}}, {S("EditKOD"), {}}, {S("EditAD"), {}}}},
    };
    const QStringList farklar = UzunlukFarklari(db, pencereler);
    EXPECT_TRUE(farklar.isEmpty()) << farklar.join(S("\n")).toStdString();
    // Typed too long, the customer order's plate keeps what its column holds
    // and the order is saved.
    TFormSipAl f(ctx, -1);
    f.show();
    QApplication::setActiveWindow(&f);
    f.EditCari->setText(S("M001"));
    f.EditPlaka->setFocus();
    QTest::keyClicks(f.EditPlaka, S("34 ABC 1234567890"));
    EXPECT_EQ(f.EditPlaka->text(), S("34 ABC 12345678"));
    messages.clear();
    f.BtnKaydet->click();
    EXPECT_EQ(scalar(S("SELECT PLAKA FROM ALSIPMAS")).toString(), S("34 ABC 12345678"))
        << messages.texts().join(S(" | ")).toStdString();
}

} // namespace tornaly::test
