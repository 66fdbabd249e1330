#include "connection/DialogRunner.h"
#include "../../common/tests/BaslikTiklama.h"
#include "controls/SayiAlani.h"
#include "mainwindow/A_Pro.h"
#include "money/Money.h"
#include "services/IscilikSecici.h"
#include "mainwindow/Targets.h"
#include "maintenance/ekj.h"
#include "sql/SqlHelpers.h"
#include "stock/labour/ParcayaGoreAriza.h"
#include "testsupport/HucreTiklama.h"
#include "testsupport/KapanisSupport.h"
#include "controls/KartDiyalogu.h"
#include "testsupport/TestSupport.h"
#include "util/FormHelpers.h"
#include "workshop/WorkshopEntry.h"
#include "workshop/WorkshopSchema.h"
#include "workshop/labour/Frt.h"
#include "workshop/labour/Tarizpar.h"
#include "workshop/labour/forms/FrtFiyat.h"
#include "workshop/labour/forms/FrtSakla.h"
#include "workshop/labour/forms/SecFrt.h"
#include "workshop/vehicles/Catalogue.h"
#include "stock/cards/StokBr.h"
#include "guard/FormGuard.h"
#include "workshop/common/Soru.h"
#include "util/Teshis.h"
#include "util/Utf8.h"

#include <QAction>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

using namespace tornaly;
using namespace tornaly::workshop;

namespace {

using tornaly::text::S;

class LabourPriceTest : public test::DbTest {
protected:
    void registerSchema() override { workshop::RegisterSchema(); }
    void SetUp() override
    {
        DbTest::SetUp();
        ctx.Database1 = db;
        Targets().clear();
        for (const auto& [kod, kbmy, fiyat] : {std::tuple{"K1", "K", 1.0}, std::tuple{"B1", "B", 2.0},
                                               std::tuple{"M1", "M", 3.0}, std::tuple{"D1", "D", 4.0},
                                               std::tuple{"H1", "H", 5.0}, std::tuple{"N1", "", 6.0}})
            db.exec(S("INSERT INTO FRT (MODEL_KODU, FRT_KODU, FRT_ADI, KBMY, FRT_ZAMAN, BIRIM_FIYAT_TL, KDV) "
                      "VALUES ('ZZ', :K, 'İş', :T, 1, :F, 20)"),
                    {{S("K"), S(kod)}, {S("T"), *kbmy ? QVariant(S(kbmy)) : QVariant()}, {S("F"), fiyat}});
        grupFiyatlari(120.5, 0, 100, 80);
    }
    void TearDown() override
    {
        SetModalRunner({});
        SetMuhKodSecici({});
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName().startsWith(S("Form")))
                delete w;
        Targets().clear();
        DbTest::TearDown();
    }
    void grupFiyatlari(double k, double b, double m, double d)
    {
        for (const auto& [g, p] : {std::pair{"K", k}, std::pair{"B", b}, std::pair{"M", m}, std::pair{"D", d}})
            db.exec(S("UPDATE FRTFYT SET BR_FIYAT_TL = :P WHERE GRUP_KOD = :G"), {{S("P"), p}, {S("G"), S(g)}});
    }
    // Walks the group card to group M, as the clerk does with "Sonraki".
    static void mGrubunaGit(TFormFrtGrup& g)
    {
        while (g.EdGrupKod->text() != S("M") && g.BtnSonraki->isEnabled())
            g.BtnSonraki->click();
    }
    QVariant deger(const QString& sql, const QVariantMap& b = {})
    {
        Query q(db, sql);
        q.bindAll(b).exec();
        return q.next() ? q.value(0) : QVariant();
    }
    double fiyat(const char* kod)
    {
        return deger(S("SELECT BIRIM_FIYAT_TL FROM FRT WHERE FRT_KODU = :K"), {{S("K"), S(kod)}}).toDouble();
    }
    QString tur(const char* kod)
    {
        return deger(S("SELECT KBMY FROM FRT WHERE FRT_KODU = :K"), {{S("K"), S(kod)}}).toString();
    }
    int satir(QTableWidget* g, const char* kod)
    {
        for (int r = 0; r < g->rowCount(); ++r)
            if (g->item(r, 0)->text() == S(kod))
                return r;
        return -1;
    }
};

// Editing an operation in the price window reprices it by its kind before it is posted.
TEST_F(LabourPriceTest, AnEditedOperationTakesItsKindsPrice)
{
    struct Case {
        const char* kod;
        double dFiyati, grupsuz;
        double beklenen;
        const char* beklenenTur;
    };
    const Case cases[] = {
        {"K1", 80, 90, 120.5, "K"},
        {"B1", 80, 90, 0, "B"}, // the group has no price: 0, as for K and M
        {"M1", 80, 90, 100, "M"},
        {"D1", 80, 90, 80, "D"},
        {"D1", 0, 90, 90, "D"},  // no D price: the no-group price
        {"D1", 0, 0, 4, "D"},    // neither: unchanged
        {"H1", 80, 90, 90, "D"}, // service and expense: no-group price, kind D
        {"H1", 80, 0, 5, "D"},
        {"N1", 80, 90, 90, "D"},
    };
    for (const Case& c : cases) {
        db.exec(S("UPDATE FRT SET BIRIM_FIYAT_TL = CASE FRT_KODU WHEN 'B1' THEN 2 WHEN 'D1' THEN 4 WHEN 'H1' THEN 5 "
                  "ELSE BIRIM_FIYAT_TL END, FRT_ZAMAN = 1, KBMY = CASE FRT_KODU WHEN 'H1' THEN 'H' WHEN 'N1' THEN NULL ELSE KBMY END"));
        grupFiyatlari(120.5, 0, 100, c.dFiyati);
        TFormFytListFRT f(ctx);
        f.EdGrupsuz->setText(c.grupsuz > 0 ? QString::number(c.grupsuz) : QString());
        f.show();
        f.GrupsuzCikis();
        const int r = satir(f.GridFrt, c.kod);
        ASSERT_GE(r, 0) << c.kod;
        f.GridFrt->item(r, 3)->setText(S("1,5")); // the time
        EXPECT_NEAR(fiyat(c.kod), c.beklenen, 1e-9) << c.kod << " D=" << c.dFiyati << " grupsuz=" << c.grupsuz;
        EXPECT_EQ(tur(c.kod), S(c.beklenenTur)) << c.kod;
        EXPECT_DOUBLE_EQ(deger(S("SELECT FRT_ZAMAN FROM FRT WHERE FRT_KODU = :K"), {{S("K"), S(c.kod)}}).toDouble(), 1.5);
    }
}

// Group prices typed in either window: a number is stored, text that is no
// number gets the message and nothing is written.
TEST_F(LabourPriceTest, GroupPricesParseOrWriteNothing)
{
    struct Case {
        const char* yazilan;
        double saklanan;
        bool mesaj;
    };
    const Case cases[] = {{"12,5", 12.5, false}, {"1.250,75", 1250.75, false}, {"12a5x", 100, true}, {"abc", 100, true}};
    for (const Case& c : cases) {
        // The price form's group grid.
        grupFiyatlari(120.5, 0, 100, 80);
        messages.clear();
        {
            TFormFytListFRT f(ctx);
            f.show();
            int m = -1;
            for (int r = 0; r < f.GridGrup->rowCount(); ++r)
                if (f.GridGrup->item(r, 0)->text() == S("M"))
                    m = r;
            ASSERT_GE(m, 0);
            f.GridGrup->item(m, 2)->setText(S(c.yazilan));
            EXPECT_DOUBLE_EQ(deger(S("SELECT BR_FIYAT_TL FROM FRTFYT WHERE GRUP_KOD = 'M'")).toDouble(), c.saklanan) << c.yazilan;
            EXPECT_EQ(messages.count() > 0, c.mesaj) << c.yazilan;
            if (c.mesaj) {
                EXPECT_EQ(messages.lastText(), SayiDegilMesaji(S(c.yazilan)));
            }
            // The working price follows the posted group row.
            EXPECT_DOUBLE_EQ(f.fiyatlar().mf, c.saklanan) << c.yazilan;
        }
        // The group card.
        grupFiyatlari(120.5, 0, 100, 80);
        messages.clear();
        TFormFrtGrup g(ctx);
        g.show();
        mGrubunaGit(g);
        ASSERT_EQ(g.EdGrupKod->text(), S("M"));
        g.BtnDuzenle->click();
        g.EdFiyatTL->setText(S(c.yazilan));
        g.BtnKaydet->click();
        EXPECT_DOUBLE_EQ(deger(S("SELECT BR_FIYAT_TL FROM FRTFYT WHERE GRUP_KOD = 'M'")).toDouble(), c.saklanan) << c.yazilan;
        EXPECT_EQ(messages.count() > 0, c.mesaj) << c.yazilan;
        EXPECT_EQ(g.BtnKaydet->isEnabled(), c.mesaj) << "a refused price keeps the row in edit";
    }
}

// A group whose prices carry more decimals than its card shows keeps them
// when only its name is changed.
TEST_F(LabourPriceTest, TheGroupCardKeepsThePricesItWasNotGivenAtFullPrecision)
{
    const QString ad = deger(S("SELECT GRUP_AD FROM FRTFYT WHERE GRUP_KOD = 'M'")).toString();
    FrtGrupKaydet(db, S("M"),
                  {{S("GRUP_KOD"), S("M")}, {S("GRUP_AD"), ad}, {S("BR_FIYAT_TL"), 100.123456}, {S("BR_FYT_USD"), 2.345}});
    TFormFrtGrup g(ctx);
    g.show();
    mGrubunaGit(g);
    ASSERT_EQ(g.EdGrupKod->text(), S("M"));
    g.BtnDuzenle->click();
    g.EdGrupAd->setText(S("Mekanik İşler"));
    g.BtnKaydet->click();
    EXPECT_EQ(deger(S("SELECT GRUP_AD FROM FRTFYT WHERE GRUP_KOD = 'M'")).toString(), S("Mekanik İşler"));
    EXPECT_DOUBLE_EQ(deger(S("SELECT BR_FIYAT_TL FROM FRTFYT WHERE GRUP_KOD = 'M'")).toDouble(), 100.123456);
    EXPECT_DOUBLE_EQ(deger(S("SELECT BR_FYT_USD FROM FRTFYT WHERE GRUP_KOD = 'M'")).toDouble(), 2.345);
}

// A group row of the price form whose name alone is changed keeps its price
// at full precision: the price cell's rounded text is not read back.
TEST_F(LabourPriceTest, TheGroupGridKeepsThePriceWhenTheNameChanges)
{
    for (const double fiyat : {12.3457, 100.123456, 0.0004}) {
        SCOPED_TRACE(fiyat);
        const QString ad = deger(S("SELECT GRUP_AD FROM FRTFYT WHERE GRUP_KOD = 'M'")).toString();
        FrtGrupKaydet(db, S("M"), {{S("GRUP_KOD"), S("M")}, {S("GRUP_AD"), ad}, {S("BR_FIYAT_TL"), fiyat}});
        TFormFytListFRT f(ctx);
        f.show();
        const int m = satir(f.GridGrup, "M");
        ASSERT_GE(m, 0);
        test::HucreyeYaz(f.GridGrup, m, 1, S("Mekanik İşler"));
        EXPECT_EQ(deger(S("SELECT GRUP_AD FROM FRTFYT WHERE GRUP_KOD = 'M'")).toString(), S("Mekanik İşler"));
        EXPECT_DOUBLE_EQ(deger(S("SELECT BR_FIYAT_TL FROM FRTFYT WHERE GRUP_KOD = 'M'")).toDouble(), fiyat);
        EXPECT_DOUBLE_EQ(f.fiyatlar().mf, fiyat);
    }
}

// The price window's text cells take no more than their columns hold: typed
// on, the rest is not taken, rather than refused at the write.
TEST_F(LabourPriceTest, ThePriceWindowsTextCellsTakeNoMoreThanTheirColumns)
{
    TFormFytListFRT f(ctx);
    f.show();
    QApplication::setActiveWindow(&f);
    struct Case {
        bool grupta;
        int sutun;
        const char* tablo;
        const char* kolon;
        const char* sorgu;
    } const cases[] = {
        {true, 1, "FRTFYT", "GRUP_AD", "SELECT GRUP_AD FROM FRTFYT WHERE GRUP_KOD = 'M'"},
        {false, 7, "FRT", "DOVIZ_KODU", "SELECT DOVIZ_KODU FROM FRT WHERE FRT_KODU = 'M1'"},
        {false, 8, "FRT", "FRT_ING_ADI", "SELECT FRT_ING_ADI FROM FRT WHERE FRT_KODU = 'M1'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kolon);
        QTableWidget* g = c.grupta ? f.GridGrup : f.GridFrt;
        const int r = satir(g, c.grupta ? "M" : "M1");
        ASSERT_GE(r, 0);
        const int uzunluk = db.columnSize(S(c.tablo), S(c.kolon));
        ASSERT_GT(uzunluk, 0);
        messages.clear();
        test::HucreyeYaz(g, r, c.sutun, QString(uzunluk + 5, QLatin1Char('X')));
        EXPECT_EQ(messages.count(), 0) << messages.lastText().toStdString();
        EXPECT_EQ(deger(S(c.sorgu)).toString(), QString(uzunluk, QLatin1Char('X')));
    }
}

// "Birim Fiyatları Güncelle" from the window: only Yes writes the group prices.
TEST_F(LabourPriceTest, UpdateFromTheWindowAsksFirst)
{
    TFormFytListFRT f(ctx);
    f.show();
    f.EdGrupsuz->setText(S("90"));
    messages.answer(MsgNo);
    f.BtnGuncelle->click();
    EXPECT_DOUBLE_EQ(fiyat("K1"), 1.0);
    messages.answer(MsgYes);
    f.BtnGuncelle->click();
    EXPECT_EQ(messages.texts().first(),
              S("Tüm İşçilik Birim Fiyatları Verilen Değerlere Değiştirilecektir. Devam Etmek İstiyor musunuz?"));
    EXPECT_EQ(messages.lastText(), S("İşçilik Birim Fiyatları Güncellendi!"));
    EXPECT_DOUBLE_EQ(fiyat("K1"), 120.5);
    EXPECT_DOUBLE_EQ(fiyat("B1"), 2.0);
    EXPECT_DOUBLE_EQ(fiyat("D1"), 80.0);
    EXPECT_DOUBLE_EQ(fiyat("H1"), 5.0);
    EXPECT_DOUBLE_EQ(fiyat("N1"), 90.0);
    EXPECT_EQ(tur("N1"), S("D"));
    // The grid shows what was written.
    EXPECT_EQ(f.GridFrt->item(satir(f.GridFrt, "K1"), 5)->text(), FormatMoney(120.5, S(",0.00##")));
}

// The no-group price takes at most four decimals as it is typed and, once
// left, shows them as ",0.00##"; the update prices by what it holds.
TEST_F(LabourPriceTest, TheNoGroupPriceTakesFourDecimals)
{
    struct Case {
        const char* yazilan;
        const char* gorunen;
        double fiyat;
    };
    const Case cases[] = {
        {"12,345678", "12,3456", 12.3456},
        {"90", "90,00", 90},
        {"1234,5", "1.234,50", 1234.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yazilan);
        db.exec(S("UPDATE FRT SET KBMY = NULL WHERE FRT_KODU = 'N1'")); // priced by the no-group price
        TFormFytListFRT f(ctx);
        f.show();
        QApplication::setActiveWindow(&f);
        f.EdGrupsuz->setFocus();
        QTest::keyClicks(f.EdGrupsuz, S(c.yazilan));
        QTest::keyClick(f.EdGrupsuz, Qt::Key_Tab);
        EXPECT_EQ(f.EdGrupsuz->text(), S(c.gorunen));
        messages.answer(MsgYes);
        f.BtnGuncelle->click();
        EXPECT_DOUBLE_EQ(fiyat("N1"), c.fiyat);
    }
}

// Started with "D", the update shows its whole batch with the values before
// it runs; the prices written are the same.
TEST_F(LabourPriceTest, TheDiagnosticStartParameterShowsTheBatchFirst)
{
    struct Geri {
        ~Geri() { BaslangicParametreleri().clear(); }
    } geri;
    BaslangicParametreleri() = {S("tornaly"), S("D")};
    TFormFytListFRT f(ctx);
    f.show();
    f.EdGrupsuz->setText(S("90"));
    messages.answer(MsgYes);
    f.BtnGuncelle->click();
    const QStringList m = messages.texts();
    ASSERT_EQ(m.size(), 3) << m.join(S(" | ")).toStdString();
    EXPECT_EQ(m.at(1), FrtFiyatKomutlariMetni(FrtBirimFiyatKomutlari(db, 90)));
    for (const QString& parca : {S("WHERE KBMY = :H  :F = 120.5  :H = K"), S(":F = 90"),
                                 S("UPDATE FRT SET KBMY = 'D' WHERE KBMY IS NULL OR KBMY = ''")})
        EXPECT_TRUE(m.at(1).contains(parca)) << parca.toStdString() << " in " << m.at(1).toStdString();
    EXPECT_EQ(m.at(2), S("İşçilik Birim Fiyatları Güncellendi!"));
    EXPECT_DOUBLE_EQ(fiyat("K1"), 120.5);
    EXPECT_DOUBLE_EQ(fiyat("N1"), 90.0);
}

// The card's nine ledger codes: picked through "Seç", cleared with Delete,
// stored with the card; the sales, purchase, discount and return pickers
// need the accounting-code right.
TEST_F(LabourPriceTest, LedgerCodesArePickedAndStored)
{
    QStringList istenen;
    SetMuhKodSecici([&](SessionContext&, bool kdv, QWidget*) {
        istenen << (kdv ? S("KDV") : S("HESAP"));
        return kdv ? S("KDV20") : S("600.01.%1").arg(istenen.size());
    });
    struct Case {
        const char* diger10;
        int acik; // enabled pickers
    };
    for (const Case& c : {Case{"H", 3}, Case{"Y", 9}}) {
        ctx.AktifKullanici.diger10 = S(c.diger10);
        TFormFRTSakla f(ctx, S("K1"), S("ZZ"), false);
        int acik = 0;
        for (QPushButton* b : f.MuhSec)
            acik += b->isEnabled() ? 1 : 0;
        EXPECT_EQ(acik, c.acik) << c.diger10;
        for (const char* kolon : {"MUH_GRSAT", "MUH_GRSATISK", "MUH_KDV_A"})
            EXPECT_TRUE(f.MuhSec.value(S(kolon))->isEnabled()) << kolon;
    }
    TFormFRTSakla f(ctx, S("K1"), S("ZZ"), false);
    for (const auto& [kolon, baslik] : FrtMuhKodlari())
        f.MuhSec.value(kolon)->click();
    EXPECT_EQ(istenen.count(S("KDV")), 1);
    EXPECT_EQ(istenen.count(S("HESAP")), 8);
    // Delete clears a field the picker filled.
    QLineEdit* iade = f.Alanlar.value(S("MUH_IADE_A"));
    ASSERT_FALSE(iade->text().isEmpty());
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(iade, &del);
    EXPECT_TRUE(iade->text().isEmpty());
    f.BtnSakla->click();
    const QVariantMap row = FrtOku(db, S("K1"), S("ZZ"));
    EXPECT_EQ(row.value(S("MUH_KDV_A")).toString(), S("KDV20"));
    EXPECT_TRUE(row.value(S("MUH_S")).toString().startsWith(S("600.01.")));
    EXPECT_TRUE(row.value(S("MUH_GRSATISK")).toString().startsWith(S("600.01.")));
    EXPECT_TRUE(row.value(S("MUH_IADE_A")).isNull());
    EXPECT_EQ(row.value(S("KLEIM_TURU")).toString(), S("A")) << "the distributor's flag is not the card's";
}

// A name typed on the labour card, a stored operation or a new one, is asked
// about on Esc, "Vazgeç" and the close box: "Hayır" keeps the card, "Evet"
// closes it with nothing stored; an untouched card closes.
TEST_F(LabourPriceTest, TheCardAsksBeforeATypedChangeIsLost)
{
    const QString ad = FrtOku(db, S("K1"), S("ZZ")).value(S("FRT_ADI")).toString();
    const int once = SqlLookup(db, S("SELECT COUNT(*) FROM FRT")).toInt();
    for (const bool yeni : {false, true}) {
        SCOPED_TRACE(yeni ? "new" : "stored");
        test::KartHerYoldaSorar(messages, {[&]() -> std::unique_ptr<QDialog> {
                                               auto f = std::make_unique<TFormFRTSakla>(ctx, yeni ? QString() : S("K1"),
                                                                                        yeni ? QString() : S("ZZ"), yeni);
                                               f->show();
                                               return f;
                                           },
                                           [](QDialog* d) { return static_cast<TFormFRTSakla*>(d)->Alanlar.value(S("FRT_ADI")); },
                                           [](QDialog* d) -> QAbstractButton* { return static_cast<TFormFRTSakla*>(d)->BtnVazgec; },
                                           VarsayilanKapanisSorusu()});
    }
    EXPECT_EQ(FrtOku(db, S("K1"), S("ZZ")).value(S("FRT_ADI")).toString(), ad);
    EXPECT_EQ(SqlLookup(db, S("SELECT COUNT(*) FROM FRT")).toInt(), once) << "nothing stored";
}

// The active flag shows only in brand-dealer mode, never editable; an
// active operation keeps its code, names, time and prices there.
TEST_F(LabourPriceTest, ActiveFlagInBrandDealerMode)
{
    struct Case {
        bool markaBayi;
        const char* kleim;
        bool gorunur, kodSaltOkunur;
    };
    for (const Case& c : {Case{false, "A", false, false}, Case{true, "A", true, true}, Case{true, "P", true, false}}) {
        ctx.MarkaBayiModu = c.markaBayi;
        db.exec(S("UPDATE FRT SET KLEIM_TURU = :A WHERE FRT_KODU = 'M1'"), {{S("A"), S(c.kleim)}});
        TFormFRTSakla f(ctx, S("M1"), S("ZZ"), false);
        f.show();
        EXPECT_EQ(f.ChkAktif->isVisible(), c.gorunur) << c.markaBayi << c.kleim;
        EXPECT_EQ(f.ChkAktif->isChecked(), QLatin1String(c.kleim) == QLatin1String("A"));
        EXPECT_EQ(f.Alanlar.value(S("FRT_KODU"))->isReadOnly(), c.kodSaltOkunur) << c.markaBayi << c.kleim;
        EXPECT_EQ(f.Alanlar.value(S("BIRIM_FIYAT_TL"))->isReadOnly(), c.kodSaltOkunur);
        EXPECT_FALSE(f.Alanlar.value(S("ACIKLAMA1"))->isReadOnly());
    }
}

// The windows open from the program's own windows: the price forms from the
// system-management window (one instance each, without a modal wait), the
// parts-to-labour picker from the labour list of the main window.
// The offset slip of the accounts picks a service or expense line's labour
// operation through the hook the workshop installs: the labour list, whose
// chosen row gives the code, the name and the currency; a closed list none.
TEST_F(LabourPriceTest, TheOffsetSlipPicksItsLabourFromTheLabourList)
{
    workshop::RegisterEntryPoints();
    ASSERT_TRUE(IscilikSeciciVar());
    db.exec(S("UPDATE FRT SET DOVIZ_KODU = 'EUR' WHERE FRT_KODU = 'M1'"));
    bool sec = true;
    SetModalRunner([&](QDialog& d) {
        auto* l = qobject_cast<TFormFRTBr1*>(&d);
        if (!l || !sec)
            return int(QDialog::Rejected);
        l->EdKod->setText(S("M1"));
        l->Ara(0);
        l->Grid->setCurrentCell(0, 0);
        l->BtnSec->click();
        return d.result();
    });
    const IscilikSecimi i = IscilikSecimiYap(ctx, nullptr);
    EXPECT_EQ(i.kod, S("M1"));
    EXPECT_EQ(i.ad, S("İş"));
    EXPECT_EQ(i.doviz, S("EUR"));
    sec = false;
    EXPECT_TRUE(IscilikSecimiYap(ctx, nullptr).bos());
    SetIscilikSecici({});
}

TEST_F(LabourPriceTest, WindowsOpenFromTheMainAndManagementWindows)
{
    workshop::RegisterEntryPoints();
    ctx.AktifKullanici.frt_fiyat = 2;
    auto* bakim = new TBakimForm(ctx);
    bakim->show();
    struct Case {
        const char* komut;
        const char* form;
        const char* baslik;
    };
    for (const Case& c : {Case{"RTTGrubu", "FormFrtGrup", "FRT Grupları ve Birim Fiyatları"},
                          Case{"RTTFiyatlandirma", "FormFytListFRT", "RTT Fiyatlandırma"}}) {
        ASSERT_TRUE(bakim->komut(S(c.komut))->isEnabled()) << c.komut;
        bakim->komut(S(c.komut))->trigger();
        QWidget* w = FindFormByName(S(c.form));
        ASSERT_NE(w, nullptr) << c.form;
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->windowTitle(), S(c.baslik));
        bakim->komut(S(c.komut))->trigger();
        int n = 0;
        for (QWidget* t : QApplication::topLevelWidgets())
            n += t->objectName() == S(c.form) ? 1 : 0;
        EXPECT_EQ(n, 1) << c.form << ": at most one instance";
        const QString dir = qEnvironmentVariable("TORNALY_LOOK_DIR");
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            w->grab().save(QDir(dir).filePath(QString::fromLatin1(c.form) + S(".png")));
        }
        w->close();
    }
    delete bakim;

    // "Parçayla İlgili İşçilikler" from the labour list of the main window.
    db.exec(S("INSERT INTO TARIZPAR (IZP_KODU, IZP_ARAC_TIPI, IZP_MALZEME) VALUES ('M1', 'ZZ', 'P-100')"));
    ctx.AktifKullanici.frtfct = S("Y");
    QStringList acilan;
    QString kod, model;
    SetModalRunner([&](QDialog& d) {
        acilan << d.objectName();
        if (auto* p = qobject_cast<stock::TFormParcayaGoreAriza*>(&d)) {
            EXPECT_EQ(p->GridAriza->model()->rowCount(), 1);
            return int(QDialog::Accepted);
        }
        if (auto* l = qobject_cast<TFormFRTBr1*>(&d)) {
            l->EdParca->setText(S("P-100"));
            l->BtnParcaIscilik->click();
            kod = l->EdKod->text();
            model = l->EdModel->text();
            const QString dir = qEnvironmentVariable("TORNALY_LOOK_DIR");
            if (!dir.isEmpty()) {
                d.show();
                l->Ara(0);
                QApplication::processEvents();
                d.grab().save(QDir(dir).filePath(S("FormFRTBr1.png")));
                ctx.AktifKullanici.diger10 = S("Y");
                TFormFRTSakla kart(ctx, S("M1"), S("ZZ"), false);
                kart.show();
                QApplication::processEvents();
                kart.grab().save(QDir(dir).filePath(S("FormFRTSakla.png")));
            }
        }
        return int(QDialog::Rejected);
    });
    TAnaForm main(ctx);
    main.show();
    main.triggerCommand(S("IscilikHizmetMasraf1"));
    EXPECT_EQ(acilan, (QStringList{S("FormFRTBr1"), S("FormParcayaGoreAriza")}));
    EXPECT_EQ(kod, S("M1"));
    EXPECT_EQ(model, S("ZZ"));
}

} // namespace


// The labour lists sort by a header click; what the window then does on a row
// (post a typed cell, delete, find, choose) is done on the labour the row shows.
TEST_F(LabourPriceTest, LabourListsSortByHeaderAndActOnTheRowShown)
{
    // The prices grid, by unit price high to low (two clicks): the time typed
    // on the first row is N1's, Ctrl+Del on the second deletes H1, and the
    // code searched for is found where it now stands.
    {
        TFormFytListFRT f(ctx);
        f.show();
        tornaly::test::BasligaTikla(f.GridFrt, 5);
        tornaly::test::BasligaTikla(f.GridFrt, 5);
        EXPECT_EQ(tornaly::test::KolonMetinleri(f.GridFrt, 0), QStringList({S("N1"), S("H1"), S("D1"), S("M1"), S("B1"), S("K1")}));
        EXPECT_EQ(f.GridFrt->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
        f.GridFrt->item(0, 3)->setText(S("2,5"));
        EXPECT_DOUBLE_EQ(deger(S("SELECT FRT_ZAMAN FROM FRT WHERE FRT_KODU = 'N1'")).toDouble(), 2.5);
        EXPECT_DOUBLE_EQ(deger(S("SELECT FRT_ZAMAN FROM FRT WHERE FRT_KODU = 'K1'")).toDouble(), 1.0);
        f.GridFrt->setCurrentCell(1, 0);
        messages.answer(MsgYes);
        QTest::keyClick(f.GridFrt, Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(deger(S("SELECT COUNT(*) FROM FRT WHERE FRT_KODU = 'H1'")).toInt(), 0);
        EXPECT_EQ(deger(S("SELECT COUNT(*) FROM FRT")).toInt(), 5);
        // The list read again stands in its own order, the header says no other.
        EXPECT_EQ(tornaly::test::KolonMetinleri(f.GridFrt, 0), QStringList({S("B1"), S("D1"), S("K1"), S("M1"), S("N1")}));
        EXPECT_EQ(f.GridFrt->horizontalHeader()->sortIndicatorSection(), -1);
        tornaly::test::BasligaTikla(f.GridFrt, 5);
        tornaly::test::BasligaTikla(f.GridFrt, 5);
        for (const auto& [aranan, bulunan] : {std::pair{"D", "D1"}, std::pair{"l", "M1"}, std::pair{"Z", "N1"}}) {
            f.EdAranan->setText(S(aranan));
            emit f.EdAranan->returnPressed();
            EXPECT_EQ(f.GridFrt->item(f.GridFrt->currentRow(), 0)->text(), S(bulunan)) << aranan;
        }
        // The groups by their price, equal prices in their own order: the
        // price typed on the first row is B's.
        tornaly::test::BasligaTikla(f.GridGrup, 2);
        EXPECT_EQ(tornaly::test::KolonMetinleri(f.GridGrup, 0), QStringList({S("B"), S("G"), S("D"), S("M"), S("K")}));
        f.GridGrup->item(0, 2)->setText(S("55"));
        EXPECT_DOUBLE_EQ(deger(S("SELECT BR_FIYAT_TL FROM FRTFYT WHERE GRUP_KOD = 'B'")).toDouble(), 55.0);
        EXPECT_DOUBLE_EQ(deger(S("SELECT BR_FIYAT_TL FROM FRTFYT WHERE GRUP_KOD = 'K'")).toDouble(), 120.5);
    }
    // The labour list chooses the labour of the row double clicked.
    {
        TFormFRTBr1 f(ctx, 1);
        f.show();
        messages.answer(MsgYes); // every record
        f.Ara(0);
        ASSERT_EQ(f.Grid->rowCount(), 5); // H1 was deleted above
        tornaly::test::BasligaTikla(f.Grid, 4);
        tornaly::test::BasligaTikla(f.Grid, 4);
        EXPECT_EQ(tornaly::test::KolonMetinleri(f.Grid, 0), QStringList({S("N1"), S("D1"), S("M1"), S("B1"), S("K1")}));
        test::HucreyeCiftTikla(f.Grid, 1, 0);
        EXPECT_EQ(f.Sonuc.KodStr, S("D1"));

    }
}

namespace {

// The card's parts grid: a part code or group typed in a row is written at
// once, Ctrl+Delete deletes the row after the question, and the model column
// stays as it is.
TEST_F(LabourPriceTest, TheCardsPartsAreChangedAndDeletedInItsGrid)
{
    for (const char* parca : {"P-1", "P-2"})
        TarizparYaz(db, {}, {{S("IZP_KODU"), S("K1")}, {S("IZP_ARAC_TIPI"), S("ZZ")}, {S("IZP_MALZEME"), S(parca)}});
    TFormFRTSakla f(ctx, S("K1"), S("ZZ"), false);
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_EQ(f.GridParca->rowCount(), 2);
    EXPECT_FALSE(f.GridParca->item(0, 2)->flags() & Qt::ItemIsEditable);
    test::HucreyeYaz(f.GridParca, 0, 1, S("fren"));
    test::HucreyeYaz(f.GridParca, 1, 0, S("p-9"));
    const auto parcalar = [&] {
        QStringList l;
        Query q(db, S("SELECT IZP_MALZEME, IZP_GRUP FROM TARIZPAR WHERE IZP_KODU = 'K1' ORDER BY IZP_MALZEME"));
        q.exec();
        while (q.next())
            l << q.str(S("IZP_MALZEME")) + S("/") + q.str(S("IZP_GRUP"));
        return l;
    };
    EXPECT_EQ(parcalar(), (QStringList{S("P-1/FREN"), S("P-9/")}));
    f.GridParca->setFocus();
    f.GridParca->setCurrentCell(0, 0);
    messages.answer(MsgNo);
    QTest::keyClick(f.GridParca, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(messages.lastText(), S("Kayıt Silinsin mi?"));
    EXPECT_EQ(parcalar().size(), 2);
    messages.answer(MsgYes);
    QTest::keyClick(f.GridParca, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(parcalar(), QStringList{S("P-9/")});
    EXPECT_EQ(f.GridParca->rowCount(), 1);
}

// A part code or group typed in the card's parts grid takes no more than its
// column: typed on, the rest is not taken, rather than refused at the write.
TEST_F(LabourPriceTest, TheCardsPartCellsTakeNoMoreThanTheirColumns)
{
    TarizparYaz(db, {}, {{S("IZP_KODU"), S("K1")}, {S("IZP_ARAC_TIPI"), S("ZZ")}, {S("IZP_MALZEME"), S("P-1")}});
    TFormFRTSakla f(ctx, S("K1"), S("ZZ"), false);
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_EQ(f.GridParca->rowCount(), 1);
    struct Case {
        int sutun;
        const char* kolon;
    } const cases[] = {{1, "IZP_GRUP"}, {0, "IZP_MALZEME"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kolon);
        const int uzunluk = db.columnSize(S("TARIZPAR"), S(c.kolon));
        ASSERT_GT(uzunluk, 0);
        messages.clear();
        test::HucreyeYaz(f.GridParca, 0, c.sutun, QString(uzunluk + 5, QLatin1Char('X')));
        EXPECT_EQ(messages.count(), 0) << messages.lastText().toStdString();
        EXPECT_EQ(deger(S("SELECT %1 FROM TARIZPAR WHERE IZP_KODU = 'K1'").arg(S(c.kolon))).toString(),
                  QString(uzunluk, QLatin1Char('X')));
    }
}

// The labour list's keys: Enter in a search field searches, a second Enter
// goes to the list, Up and Down move it, Enter released in the list picks
// (or edits when "&Seç" is hidden), and Insert on "&Yeni" opens a new card.
TEST_F(LabourPriceTest, TheLabourListIsWorkedFromTheKeyboard)
{
    TFormFRTBr1 f(ctx, 1);
    f.show();
    QApplication::setActiveWindow(&f);
    f.EdKod->setFocus();
    QTest::keyClicks(f.EdKod, S("K"));
    QTest::keyClick(f.EdKod, Qt::Key_Return);
    ASSERT_EQ(f.Grid->rowCount(), 1);
    EXPECT_TRUE(f.EdKod->hasFocus());
    f.EdKod->selectAll();
    QTest::keyClick(f.EdKod, Qt::Key_Backspace);
    messages.answer(MsgYes);
    QTest::keyClick(f.EdKod, Qt::Key_Return);
    ASSERT_EQ(f.Grid->rowCount(), 6);
    f.Grid->setCurrentCell(0, 0);
    QTest::keyClick(f.EdKod, Qt::Key_Down);
    QTest::keyClick(f.EdKod, Qt::Key_Down);
    EXPECT_EQ(f.Grid->currentRow(), 2);
    QTest::keyClick(f.EdKod, Qt::Key_Up);
    EXPECT_EQ(f.Grid->currentRow(), 1);
    // Up and Down re-arm the search: Enter searches again, then goes to the list.
    QTest::keyClick(f.EdKod, Qt::Key_Return);
    EXPECT_TRUE(f.EdKod->hasFocus());
    QTest::keyClick(f.EdKod, Qt::Key_Return);
    EXPECT_TRUE(f.Grid->hasFocus());
    f.Grid->setCurrentCell(3, 0);
    const QString kod = f.Grid->item(3, 0)->text();
    QTest::keyClick(f.Grid, Qt::Key_Return);
    EXPECT_EQ(f.Sonuc.KodStr, kod);
    EXPECT_EQ(f.result(), QDialog::Accepted);

    QStringList acilan;
    SetModalRunner([&](QDialog& d) {
        acilan << d.objectName();
        return int(QDialog::Rejected);
    });
    TFormFRTBr1 g(ctx, 0);
    g.show();
    QApplication::setActiveWindow(&g);
    g.BtnYeni->setFocus();
    QTest::keyClick(g.BtnYeni, Qt::Key_Insert);
    EXPECT_EQ(acilan.size(), 1);
    SetModalRunner({});
}

// The card over a segment list made in the catalogue: "SEG1 - Sedan Binek
// Otomobil" and "SEG2 - Hatchback Kompakt Arac" (ASCII names: typed below).
class LabourSegmentTest : public LabourPriceTest {
protected:
    void SetUp() override
    {
        LabourPriceTest::SetUp();
        SaveSegment(db, {{S("MODEL_KOD"), S("SEDAN")}, {S("MODEL_AD"), S("Sedan Binek Otomobil")},
                         {S("ISCILIK_KOD"), S("SEG1")}}, true);
        SaveSegment(db, {{S("MODEL_KOD"), S("HB")}, {S("MODEL_AD"), S("Hatchback Kompakt Arac")},
                         {S("ISCILIK_KOD"), S("SEG2")}}, true);
    }
    const QString sedan = S("SEG1 - Sedan Binek Otomobil");
    const QString hb = S("SEG2 - Hatchback Kompakt Arac");
    static void yaz(QLineEdit* e, const QString& t)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, t);
    }
    static QComboBox* segment(TFormFRTSakla& f) { return f.findChild<QComboBox*>(S("MODEL_KODU")); }
    // A new card, shown, with its code typed.
    std::unique_ptr<TFormFRTSakla> yeniKart(const QString& kod)
    {
        auto f = std::make_unique<TFormFRTSakla>(ctx, QString(), QString(), true);
        f->show();
        QApplication::setActiveWindow(f.get());
        yaz(f->Alanlar.value(S("FRT_KODU")), kod);
        return f;
    }
    // The list's row `i` clicked in the open drop-down.
    static void sec(QComboBox* cb, int i)
    {
        cb->showPopup();
        QAbstractItemView* v = cb->view();
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(i, 0)).center());
    }
    QString saklanan(const QString& kod)
    {
        return deger(S("SELECT MODEL_KODU FROM FRT WHERE FRT_KODU = :K"), {{S("K"), kod}}).toString();
    }
};

// The typed "Segment İşçilik Kodu" is stored as it is typed: it takes no
// more than its column.
TEST_F(LabourSegmentTest, TheCardsTypedSegmentCodeTakesNoMoreThanItsColumn)
{
    TFormFRTSakla f(ctx, QString(), QString(), true);
    f.show();
    QApplication::setActiveWindow(&f);
    auto* cb = f.findChild<QComboBox*>(S("MODEL_KODU"));
    ASSERT_TRUE(cb && cb->lineEdit());
    cb->lineEdit()->setFocus();
    cb->lineEdit()->selectAll();
    QTest::keyClicks(cb->lineEdit(), QString(30, QLatin1Char('M')));
    EXPECT_EQ(cb->currentText().size(), db.columnSize(S("FRT"), S("MODEL_KODU"))) << cb->currentText().toStdString();
    // A longer text that reached the box otherwise (the beginning of a list
    // caption) is refused at the save, which writes nothing.
    cb->setEditText(QString(16, QLatin1Char('M')));
    const int once = SqlLookup(db, S("SELECT COUNT(*) FROM FRT")).toInt();
    messages.clear();
    f.findChild<QPushButton*>(S("BtnSakla"))->click();
    EXPECT_EQ(messages.texts(), QStringList{S("Segment İşçilik Kodu en çok 15 karakter olabilir.")});
    EXPECT_EQ(SqlLookup(db, S("SELECT COUNT(*) FROM FRT")).toInt(), once);
}

// What the clerk does in "Segment İşçilik Kodu" and what the save stores: a
// caption of the list, picked or typed, stands for its code, as does a code
// of the list typed; a code the list does not hold, and a text longer than
// the column, are refused with nothing written.
TEST_F(LabourSegmentTest, TheCardStoresTheCodeOfACaptionOrTheCodeTyped)
{
    const auto enterle = [](const QString& t) {
        return [t](QComboBox* cb) {
            yaz(cb->lineEdit(), t);
            QTest::keyClick(cb->lineEdit(), Qt::Key_Return);
        };
    };
    const auto yazilan = [](const QString& t) { return [t](QComboBox* cb) { yaz(cb->lineEdit(), t); }; };
    const QString uzun = S("Segment İşçilik Kodu en çok 15 karakter olabilir.");
    struct Case {
        const char* ad;
        std::function<void(QComboBox*)> kutuda;
        QString beklenen; // empty: refused with `mesaj`
        QString mesaj;
    } const cases[] = {
        {"caption picked from the list", [](QComboBox* cb) { sec(cb, 1); }, S("SEG2"), {}},
        {"whole caption typed", yazilan(hb), S("SEG2"), {}},
        {"caption's beginning typed, the box completes it", yazilan(sedan.left(16)), S("SEG1"), {}},
        {"a code of the list typed and confirmed with Enter", enterle(S("SEG2")), S("SEG2"), {}},
        {"the general code typed", enterle(S("ZZ")), S("ZZ"), {}},
        {"an unknown code typed and confirmed with Enter", enterle(S("KOD7")), QString(),
         S("Segment İşçilik Kodu listede yok: KOD7")},
        {"15 unknown characters typed and confirmed with Enter", enterle(S("ABCDEFGHIJKLMNO")), QString(),
         S("Segment İşçilik Kodu listede yok: ABCDEFGHIJKLMNO")},
        {"caption picked, then an unknown code typed over it with Enter",
         [&](QComboBox* cb) {
             sec(cb, 1);
             enterle(S("KOD7"))(cb);
         },
         QString(), S("Segment İşçilik Kodu listede yok: KOD7")},
        {"caption typed in lower case is no caption, and too long", yazilan(sedan.toLower()), QString(), uzun},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ad);
        const QString kod = S("S%1").arg(++n);
        const auto f = yeniKart(kod);
        yaz(f->Alanlar.value(S("FRT_ADI")), S("Fren"));
        yaz(f->Alanlar.value(S("KDV")), S("20"));
        yaz(f->Alanlar.value(S("FRT_ZAMAN")), S("1"));
        c.kutuda(segment(*f));
        messages.clear();
        ASSERT_TRUE(f->isVisible()) << "Enter in the box does not close the card";
        QTest::mouseClick(f->BtnSakla, Qt::LeftButton);
        if (c.beklenen.isEmpty()) {
            EXPECT_EQ(messages.texts(), QStringList{c.mesaj});
            EXPECT_TRUE(f->isVisible());
            EXPECT_FALSE(deger(S("SELECT FRT_KODU FROM FRT WHERE FRT_KODU = :K"), {{S("K"), kod}}).isValid());
        } else {
            EXPECT_EQ(saklanan(kod), c.beklenen) << messages.texts().join(S("|")).toStdString();
            EXPECT_EQ(f->result(), QDialog::Accepted);
        }
    }
}

// "Listeye Parça Ekle" files the part under the code the save would store.
TEST_F(LabourSegmentTest, APartAddedToTheCardTakesTheCodeTheSaveWouldStore)
{
    ctx.AktifKullanici.stok = S("Y");
    SetModalRunner([](QDialog& d) {
        auto* p = qobject_cast<stock::TFormStokBr*>(&d);
        if (!p)
            return int(QDialog::Rejected);
        p->secilen.StokNo = 1;
        p->secilen.StokKod = S("P-1");
        return int(QDialog::Accepted);
    });
    struct Case {
        const char* ad;
        bool onceSec; // "SEG2 - ..." picked from the list first
        QString yazilan;
        QString beklenen; // empty: refused with `mesaj`
        QString mesaj;
    } const cases[] = {
        {"a code of the list typed over a picked caption", true, S("SEG1"), S("SEG1"), {}},
        {"an unknown code typed over a picked caption", true, S("KOD7"), QString(),
         S("Segment İşçilik Kodu listede yok: KOD7")},
        {"whole caption typed", false, hb, S("SEG2"), {}},
        {"caption's beginning typed", false, hb.left(16), S("SEG2"), {}},
        {"caption in lower case, too long", false, hb.toLower(), QString(),
         S("Segment İşçilik Kodu en çok 15 karakter olabilir.")},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ad);
        const QString kod = S("G%1").arg(++n);
        const auto f = yeniKart(kod);
        QComboBox* cb = segment(*f);
        if (c.onceSec)
            sec(cb, 1);
        yaz(cb->lineEdit(), c.yazilan);
        messages.clear();
        QTest::mouseClick(f->BtnParcaEkle, Qt::LeftButton);
        EXPECT_EQ(deger(S("SELECT IZP_ARAC_TIPI FROM TARIZPAR WHERE IZP_KODU = :K"), {{S("K"), kod}}).toString(),
                  c.beklenen);
        if (c.beklenen.isEmpty())
            EXPECT_EQ(messages.texts(), QStringList{c.mesaj});
        else
            EXPECT_EQ(f->GridParca->rowCount(), 1) << "the grid shows the part under the box's code";
    }
}

// A card without its Turkish name or its segment code is refused naming the
// field, by the service for any caller and on the card, with nothing written.
TEST_F(LabourSegmentTest, ACardWithoutItsNameOrSegmentCodeIsRefusedNamingTheField)
{
    struct Case {
        const char* ad;
        const char* kolon;
        QString deger;
        QString mesaj;
    } const cases[] = {
        {"no name", "FRT_ADI", QString(), S("İşçilik Adı TR boş bırakılamaz.")},
        {"blank name", "FRT_ADI", S("   "), S("İşçilik Adı TR boş bırakılamaz.")},
        {"no segment code", "MODEL_KODU", QString(), S("Segment İşçilik Kodu boş bırakılamaz.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ad);
        QVariantMap r{{S("FRT_KODU"), S("Y1")}, {S("MODEL_KODU"), S("SEG1")}, {S("FRT_ADI"), S("Fren")},
                      {S("KDV"), 20.0}, {S("FRT_ZAMAN"), 1.0}};
        r[S(c.kolon)] = c.deger;
        messages.clear();
        EXPECT_FALSE(Guard([&] { FrtKaydet(db, r, true, {}, {}, {}, EvetHayir()); }));
        EXPECT_EQ(messages.texts(), QStringList{c.mesaj});

        const auto f = yeniKart(S("Y1"));
        if (QLatin1String(c.kolon) != QLatin1String("FRT_ADI"))
            yaz(f->Alanlar.value(S("FRT_ADI")), S("Fren"));
        else if (!c.deger.isEmpty())
            yaz(f->Alanlar.value(S("FRT_ADI")), c.deger);
        if (QLatin1String(c.kolon) != QLatin1String("MODEL_KODU"))
            sec(segment(*f), 0);
        yaz(f->Alanlar.value(S("KDV")), S("20"));
        yaz(f->Alanlar.value(S("FRT_ZAMAN")), S("1"));
        messages.clear();
        QTest::mouseClick(f->BtnSakla, Qt::LeftButton);
        EXPECT_EQ(messages.texts(), QStringList{c.mesaj});
        EXPECT_TRUE(f->isVisible());
        EXPECT_FALSE(deger(S("SELECT FRT_KODU FROM FRT WHERE FRT_KODU = 'Y1'")).isValid());
    }
}

} // namespace
// The labour card is open while another seat updates the unit prices from
// the group prices. The clerk types a new name and saves: the name is
// written and the unit price keeps the other seat's value.
TEST_F(LabourPriceTest, TheCardsSaveKeepsThePriceAnotherSeatWroteWhileItWasOpen)
{
    TFormFRTSakla f(ctx, S("K1"), S("ZZ"), false);
    f.show();
    const QString ad = S("diger_koltuk");
    FrtBirimFiyatGuncelle(database->open(ad), 0);
    Db::close(ad);
    ASSERT_EQ(fiyat("K1"), 120.5);

    QLineEdit* adi = f.Alanlar.value(S("FRT_ADI"));
    adi->setFocus();
    adi->selectAll();
    QTest::keyClicks(adi, S("Fren Ayari"));
    f.BtnSakla->click();
    ASSERT_EQ(f.result(), QDialog::Accepted) << messages.lastText().toStdString();
    EXPECT_EQ(deger(S("SELECT FRT_ADI FROM FRT WHERE FRT_KODU = 'K1'")).toString(), S("Fren Ayari"));
    EXPECT_EQ(fiyat("K1"), 120.5);
}

// The raw editor of parts per labour code writes a typed row when it is
// posted ("Kaydet" or leaving the row), "Vazgeç" puts a row back as read and
// "Sil" asks before deleting.
TEST_F(LabourPriceTest, ThePartsPerLabourEditorPostsCancelsAndAsksBeforeDeleting)
{
    auto parca = [&](const char* kod) {
        return deger(S("SELECT IZP_MALZEME FROM TARIZPAR WHERE IZP_KODU = :K"), {{S("K"), S(kod)}}).toString().trimmed();
    };
    auto adet = [&] { return deger(S("SELECT COUNT(*) FROM TARIZPAR")).toInt(); };
    TFormFRTSTK f(ctx);
    f.show();
    auto* ekle = f.findChild<QPushButton*>(S("BtnEkle"));
    auto* kaydet = f.findChild<QPushButton*>(S("BtnKaydet"));
    auto* vazgec = f.findChild<QPushButton*>(S("BtnVazgec"));
    auto* sil = f.findChild<QPushButton*>(S("BtnSil"));
    ASSERT_TRUE(ekle && kaydet && vazgec && sil);
    EXPECT_EQ(kaydet->text(), S("Kaydet"));
    EXPECT_EQ(vazgec->text(), S("Vazgeç"));
    ekle->click();
    f.Grid->item(0, 0)->setText(S("VS1"));
    f.Grid->item(0, 1)->setText(S("M100"));
    f.Grid->item(0, 3)->setText(S("P-1"));
    EXPECT_EQ(adet(), 0) << "typing alone writes nothing";
    kaydet->click();
    EXPECT_EQ(parca("M100"), S("P-1"));
    // A mistyped cell is taken back before it is posted.
    f.Grid->setCurrentCell(0, 3);
    f.Grid->item(0, 3)->setText(S("P-9"));
    EXPECT_EQ(parca("M100"), S("P-1"));
    vazgec->click();
    EXPECT_EQ(f.Grid->item(0, 3)->text(), S("P-1"));
    kaydet->click();
    EXPECT_EQ(parca("M100"), S("P-1"));
    // A change is posted when the row is left.
    f.Grid->item(0, 3)->setText(S("P-2"));
    ekle->click();
    EXPECT_EQ(parca("M100"), S("P-2"));
    vazgec->click(); // the new empty row goes again
    EXPECT_EQ(f.Grid->rowCount(), 1);
    // "Sil" asks; only Yes deletes.
    f.Grid->setCurrentCell(0, 0);
    messages.clear();
    messages.answer(MsgNo);
    sil->click();
    EXPECT_EQ(messages.texts(), QStringList{S("Kayıt Silinsin mi?")});
    EXPECT_EQ(adet(), 1);
    messages.answer(MsgYes);
    sil->click();
    EXPECT_EQ(adet(), 0);
}

// A row typed and then moved by a header sort is written where it now
// stands, and "Yenile" writes a typed row before reading the table again.
TEST_F(LabourPriceTest, ThePartsPerLabourEditorWritesTheTypedRowAfterASortAndOnRefresh)
{
    auto parca = [&](const char* kod) {
        return deger(S("SELECT IZP_MALZEME FROM TARIZPAR WHERE IZP_KODU = :K"), {{S("K"), S(kod)}}).toString().trimmed();
    };
    TFormFRTSTK f(ctx);
    f.show();
    auto* ekle = f.findChild<QPushButton*>(S("BtnEkle"));
    auto* kaydet = f.findChild<QPushButton*>(S("BtnKaydet"));
    auto* yenile = f.findChild<QPushButton*>(S("BtnYenile"));
    ASSERT_TRUE(ekle && kaydet && yenile);
    for (const char* kod : {"A100", "B200"}) {
        ekle->click();
        const int r = f.Grid->rowCount() - 1;
        f.Grid->item(r, 0)->setText(S("VS1"));
        f.Grid->item(r, 1)->setText(S(kod));
        f.Grid->item(r, 3)->setText(S("P-1"));
        kaydet->click();
    }
    ASSERT_EQ(parca("A100"), S("P-1"));
    ASSERT_EQ(parca("B200"), S("P-1"));
    f.Grid->setCurrentCell(0, 3);
    f.Grid->item(0, 3)->setText(S("P-7")); // A100's part
    tornaly::test::BasligaTikla(f.Grid, 1);
    tornaly::test::BasligaTikla(f.Grid, 1);
    ASSERT_EQ(tornaly::test::KolonMetinleri(f.Grid, 1), QStringList({S("B200"), S("A100")}));
    kaydet->click();
    EXPECT_EQ(parca("A100"), S("P-7"));
    EXPECT_EQ(parca("B200"), S("P-1"));
    // "Yenile" with a typed change keeps it.
    const int b = tornaly::test::KolonMetinleri(f.Grid, 1).indexOf(S("B200"));
    f.Grid->setCurrentCell(b, 3);
    f.Grid->item(b, 3)->setText(S("P-8"));
    yenile->click();
    EXPECT_EQ(parca("B200"), S("P-8"));
}
