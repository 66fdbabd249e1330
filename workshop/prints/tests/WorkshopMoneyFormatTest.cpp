// Money in the workshop's windows and prints follows the working year: up to
// 2004 whole lira ("1.235" for 1234.56), after it two decimals; quantities and
// times beside it keep their decimals.
#include "../../dispositions/tests/DispozFixture.h"
#include "workshop/dispositions/Dispoz.h"
#include "workshop/dispositions/forms/dispoz.h"
#include "workshop/labour/forms/FRTBr.h"
#include "workshop/labour/forms/FrtFiyat.h"
#include "workshop/labour/forms/FrtSakla.h"
#include "workshop/partsissue/IsDetay.h"
#include "workshop/partsissue/forms/IsDetayForm.h"
#include "workshop/prints/DispozYaz.h"
#include "workshop/prints/IsEmriYaz.h"
#include "workshop/vehicles/forms/Beyan.h"
#include "workshop/vehicles/forms/FieldPanel.h"
#include "workshop/workorders/WorkOrders.h"
#include "workshop/workorders/forms/IsEmri.h"

#include "money/Money.h"
#include "report/PageSetup.h"
#include "report/RaporCikti.h"
#include "report/ReportEngine.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTest>

#include <functional>

using namespace tornaly;
using namespace tornaly::workshop;

namespace {

// Fixture built on the dispositions fixture. It saves one work order with an approved amount of
// 1234,56 and adds a parts line to the fixture's work order wo. Its helpers each open one window
// or print and return a single shown text, or a sentinel when nothing is found.
class WorkshopMoneyFormatTest : public test::DispozTest {
protected:
    void SetUp() override
    {
        // The base fixture's database and work order must exist before the context is pointed at
        // them and rows are added.
        DispozTest::SetUp();
        // Windows built from ctx read and write through the fixture's database, so they see the
        // rows saved below.
        ctx.Database1 = db;
        ctx.AktifKullanici.beyan = QStringLiteral("Y");
        // Labour X900 with a time of 1,25 and a unit price of 1234,56 is what every labour list,
        // picker and price list expectation reads.
        addFrt(QStringLiteral("X900"), QStringLiteral("ZZ"), 1.25, 1234.56);
        QVariantMap row = validRow();
        // The work order card shows this as its approved amount. The last test reads it back from
        // GARANTI_PUANI after saving again.
        row[QStringLiteral("GARANTI_PUANI")] = 1234.56;
        // EXPECT rather than ASSERT, so SetUp goes on to the parts line even when this save fails;
        // the last message text explains why it failed.
        EXPECT_EQ(IsEmriKaydet(db, ctx, row, true, 0), KayitSonucu::Kaydedildi) << messages.lastText().toStdString();
        // The work order number is taken from row after the save, because isEmriAc reopens the
        // card by it.
        m_isEmri = row.value(QStringLiteral("IS_EMRI_NO")).toString();
        // The dispositions' work order gets 1,5 of part 1 at 1234,56, one issued,
        // at a discount of 12,5 % and a currency rate of 1,4567.
        IsDetayBelgesi b = IsDetayYukle(db, ctx, wo);
        // A negative index means no line was added, and the ASSERT stops SetUp before that index
        // is used.
        const int i = AlisEkle(db, ctx, b, 1);
        ASSERT_GE(i, 0) << messages.lastText().toStdString();
        b.parcalar[i][QStringLiteral("STOK_FIYATI")] = 1234.56;
        b.parcalar[i][QStringLiteral("STOK_MIKTAR")] = 1.5;
        // With 1,5 ordered and 1,0 issued, the parts issue window's back order is 1,5 − 1,0 =
        // 0,50.
        b.parcalar[i][QStringLiteral("TESLIM_MIKTAR")] = 1.0;
        b.parcalar[i][QStringLiteral("ISK_ORAN")] = 12.5;
        b.parcalar[i][QStringLiteral("TL_KURDEGER")] = 1.4567;
        // The line must be saved and not only edited, since the windows read it back from the
        // database.
        ASSERT_TRUE(IsDetayKaydet(db, ctx, b).kaydedildi) << messages.lastText().toStdString();
    }
    void TearDown() override
    {
        // The hook set in yerlesikKapanis captures a local by reference. Clearing it keeps a later
        // print from writing into a list that no longer exists.
        report::SetPreviewHook({});
        DispozTest::TearDown();
    }
    void calismaYili(const char* yil)
    {
        // The year must be set before SetupMoneyFormats, which builds the money formats from ctx;
        // each place is read only after this call.
        ctx.CalismaYili = QLatin1String(yil);
        SetupMoneyFormats(ctx);
    }
    // The disposition print of 1,5 parts at 1234,56 (one issued).
    report::Document dispozisyon()
    {
        // The loaded parts are replaced by one fixed line with no discount, so the print does not
        // depend on the line saved in SetUp.
        DispozBelgesi b = DispozYukle(db, wo);
        b.parcalar = {{{QStringLiteral("SIRANO"), 1},           {QStringLiteral("STOK_NO"), 1.0},
                       {QStringLiteral("STOK_KOD_NO"), QStringLiteral("P-1")},
                       {QStringLiteral("YEDEK_P_ADI"), QStringLiteral("Fren Balatası")},
                       {QStringLiteral("STOK_MIKTAR"), 1.5},     {QStringLiteral("VERILEN_MIKTAR"), 1.0},
                       {QStringLiteral("STOK_FIYATI"), 1234.56}, {QStringLiteral("ISK_ORAN"), 0.0},
                       {QStringLiteral("KDV"), 18.0},            {QStringLiteral("GARANTI_TIPI"), QStringLiteral("M")}}};
        return report::Render(DispozYazRaporu(DispozBaskiOku(db, b), {}, false).rapor);
    }
    // A cell of the first parts line of the closing form on pre-printed paper.
    QString kapanisFormu(int kolon)
    {
        report::LayoutRow duzen;
        duzen.found = true;
        duzen.set(QStringLiteral("SUTB_S"), 10);
        duzen.set(QStringLiteral("SUTB_U"), 150);
        const report::PrePrintedForm f =
            IsEmriKapanisFormu(duzen, report::LayoutPage(report::PageA4, 210, 297), IsEmriBaskiOku(db, wo));
        // With no lines a sentinel is returned, so the expectation fails with a readable value
        // instead of reading from an empty list.
        return f.lines.isEmpty() ? QStringLiteral("<satır yok>") : f.lines.first().value(kolon);
    }
    // The built-in closing form's texts that show the part's price, either way.
    QString yerlesikKapanis()
    {
        QStringList metinler;
        // The preview hook receives the built document in place of showing it and copies the texts
        // of page 1 into metinler.
        report::SetPreviewHook([&](const report::Document& d) { metinler = d.texts(1); });
        IsEmriKapaYazdir(db, 2, wo);
        // Whichever of the two price forms appears is returned, so the result compares directly
        // with the 2004 or 2026 expectation.
        for (const char* fiyat : {"1.235", "1.234,56"})
            if (metinler.contains(QLatin1String(fiyat)))
                return QLatin1String(fiyat);
        // When neither form is found, all texts joined with '|' are returned, so the failure shows
        // what was printed.
        return metinler.join(QLatin1Char('|'));
    }
    static QString basilan(const report::Document& d, const char* ad)
    {
        // Items are looked up by name on page 1 and only the first match is read; a missing item
        // gives "<yok>".
        const QList<report::LayoutItem> l = d.find(1, QString::fromLatin1(ad));
        return l.isEmpty() ? QStringLiteral("<yok>") : l.first().text;
    }
    // The work order card showing the work order saved above (the new one it opens with given up).
    void isEmriAc(TFormIsEmri& f)
    {
        f.show();
        // The card opens on a new work order; cancelling it first lets isemriac load the one saved
        // in SetUp.
        f.BtnIptal->click();
        f.isemriac(m_isEmri);
    }
    QString isEmriKarti(const char* alan)
    {
        TFormIsEmri f(ctx);
        isEmriAc(f);
        // A name that no line edit carries yields "<yok>" instead of dereferencing a null pointer.
        auto* e = f.findChild<QLineEdit*>(QString::fromLatin1(alan));
        return e ? e->text() : QStringLiteral("<yok>");
    }
    QString iscilikListesi(int kolon)
    {
        TFormFRTBr f(ctx, 0);
        f.show();
        // Typing the code and pressing Return runs the list's search. Exactly one row is expected;
        // any other count gives the sentinel.
        f.Edit2->setText(QStringLiteral("X900"));
        QTest::keyClick(f.Edit2, Qt::Key_Return);
        return f.Grid->rowCount() == 1 ? f.Grid->item(0, kolon)->text() : QStringLiteral("<satır yok>");
    }
    // A cell of the labour price list's row of X900.
    QString iscilikFiyatlari(int kolon)
    {
        TFormFytListFRT f(ctx);
        f.show();
        // Rows are scanned for X900 in column 0, since the price list is not narrowed to one code.
        for (int r = 0; r < f.GridFrt->rowCount(); ++r)
            if (f.GridFrt->item(r, 0)->text() == QLatin1String("X900"))
                return f.GridFrt->item(r, kolon)->text();
        return QStringLiteral("<satır yok>");
    }
    // A cell of the labour picker's row of X900.
    QString iscilikSecici(int kolon)
    {
        TFormFRTBr1 f(ctx, 1);
        f.EdKod->setText(QStringLiteral("X900"));
        // Ara runs the picker's search without the window being shown.
        f.Ara(0);
        return f.Grid->rowCount() == 1 ? f.Grid->item(0, kolon)->text() : QStringLiteral("<satır yok>");
    }
    // The registration form with the vehicle's price typed as 1234,56 and saved.
    QString beyan(const char* alan)
    {
        {
            // The first form lives in its own scope, so it is destroyed after saving and the
            // second form reads the vehicle afresh.
            TFormBeyan f(ctx);
            if (!f.openVehicle(QStringLiteral("VF1AAA11111111111")))
                return QStringLiteral("<açılmadı>");
            QLineEdit* e = f.Vergi->editor(QStringLiteral("ARAC_BEDEL"));
            e->selectAll();
            // The price is typed with a decimal comma in both working years, so the result tests
            // both how the text is taken in and how it is shown.
            QTest::keyClicks(e, QStringLiteral("1234,56"));
            f.BtnKaydet->click();
        }
        // Reopened in the current year, the editor shows the stored price through that year's
        // format, e.g. 1234.56 as "1.235" in 2004.
        TFormBeyan f(ctx);
        f.openVehicle(QStringLiteral("VF1AAA11111111111"));
        return f.Vergi->editor(QString::fromLatin1(alan))->text();
    }
    // A place of a window or print, and the text it shows in 2004 and in 2026.
    struct Yer {
        // Label given to SCOPED_TRACE so a failing place is named in the output.
        const char* yer;
        // Reads the place's text afresh; it is called once for each working year.
        std::function<QString()> oku;
        // Text expected when the working year is 2004; y2026 is compared when it is 2026.
        const char* y2004;
        const char* y2026;
    };
    // Every place read in a 2004 and in a 2026 working year.
    template <std::size_t N>
    void herYildaBak(const Yer (&yerler)[N])
    {
        // 2004 is read before 2026, and calismaYili resets the formats before any place of that
        // year is read.
        for (const char* yil : {"2004", "2026"}) {
            calismaYili(yil);
            for (const auto& y : yerler) {
                SCOPED_TRACE(std::string(yil) + " " + y.yer);
                EXPECT_EQ(y.oku(),
                          QString::fromUtf8(QLatin1String(yil) == QLatin1String("2004") ? y.y2004 : y.y2026));
            }
        }
    }
    // Number of the work order saved in SetUp; isEmriAc reopens the card by it.
    QString m_isEmri;
};

// The disposition print's price, amount and totals, the closing forms' price,
// the work order card's
// approved amount, the labour list's unit price and the registration form's
// price show whole lira in 2004; the quantity and the labour time keep their
// decimals.
TEST_F(WorkshopMoneyFormatTest, MoneyShowsWholeLiraInA2004WorkingYear)
{
    // Restores 2026 however the test ends, so the money formats are not left set for 2004 when a
    // step fails.
    const auto geri = qScopeGuard([this] { calismaYili("2026"); });
    // Prices follow the year (1234,56 becomes 1.235 in 2004). The quantity 1,5 and the time 1,25
    // keep their decimals, and the VAT rate shows two decimals in both years.
    const Yer yerler[] = {
        {"disposition: price", [this] { return basilan(dispozisyon(), "STOK_FIYATI"); }, "1.235", "1.234,56"},
        {"disposition: amount", [this] { return basilan(dispozisyon(), "TUTAR"); }, "1.235", "1.234,56"},
        {"disposition: parts total", [this] { return basilan(dispozisyon(), "PAR_TOP_TUTAR"); }, "1.235", "1.234,56"},
        {"disposition: quantity", [this] { return basilan(dispozisyon(), "STOK_MIKTAR"); }, "1,5", "1,5"},
        {"closing form: price", [this] { return kapanisFormu(3); }, "1.235", "1.234,56"},
        {"closing form: quantity", [this] { return kapanisFormu(2); }, "1,5", "1,5"},
        {"built-in closing form: price", [this] { return yerlesikKapanis(); }, "1.235", "1.234,56"},
        {"work order: approved amount", [this] { return isEmriKarti("EdOnayTutari"); }, "1.235", "1.234,56"},
        {"labour list: unit price", [this] { return iscilikListesi(7); }, "1.235", "1.234,56"},
        {"labour list: time", [this] { return iscilikListesi(6); }, "1,25", "1,25"},
        {"labour list: VAT rate", [this] { return iscilikListesi(8); }, "18,00", "18,00"},
        {"labour picker: time", [this] { return iscilikSecici(3); }, "1,25", "1,25"},
        {"labour price list: unit price", [this] { return iscilikFiyatlari(5); }, "1.235", "1.234,56"},
        {"labour price list: time", [this] { return iscilikFiyatlari(3); }, "1,25", "1,25"},
        {"registration: price", [this] { return beyan("ARAC_BEDEL"); }, "1.235", "1.234,56"},
    };
    herYildaBak(yerler);
}

// The dispositions window's and the parts issue window's quantities, times,
// rates and their searches' figures show the same in every working year (two
// decimals, the labour's count as a whole number, the currency rate four),
// while the price beside them follows the year.
TEST_F(WorkshopMoneyFormatTest, QuantitiesTimesAndRatesShowTheSameInEveryYear)
{
    const auto geri = qScopeGuard([this] { calismaYili("2026"); });
    // A critical level of 2,5 on part 1 gives the stock search a fractional figure to check,
    // expected as 2,50.
    db.exec(QStringLiteral("UPDATE STOK SET KRITIK_SEV = 2.5 WHERE STOK_NO = 1"));
    using D = TFormDispoz;
    using I = TFormIsDetay;
    // Opens the dispositions window on wo and searches for labour X900. With iscilik false it
    // returns a cell of the search grid. Otherwise it adds the labour and reads the first line of
    // the parts or the labour grid.
    const auto dispoz = [this](bool iscilik, int kolon) {
        TFormDispoz f(ctx);
        f.show();
        QTest::keyClicks(f.Edit2, wo);
        QTest::keyClick(f.Edit2, Qt::Key_Return);
        QTest::keyClicks(f.EditFRT, QStringLiteral("X900"));
        QTest::keyClick(f.EditFRT, Qt::Key_Return);
        if (f.GridFrt->rowCount() != 1)
            return QStringLiteral("<işçilik bulunmadı>");
        if (!iscilik)
            return f.GridFrt->item(0, kolon)->text();
        // FRTEkle is called with the single found row made current.
        f.GridFrt->setCurrentCell(0, 0);
        f.FRTEkle();
        // A negative column selects the parts grid and carries its index as -kolon-1. For example,
        // parca(3) passes -4, which decodes back to 3; zero and above select the labour grid.
        QTableWidget* g = kolon < 0 ? f.GridParca : f.GridIscilik;
        const int k = kolon < 0 ? -kolon - 1 : kolon;
        return g->rowCount() < 1 ? QStringLiteral("<satır yok>") : g->item(0, k)->text();
    };
    // Parts cells are read through the same steps as the labour, so the labour is added each time
    // before the parts grid is read.
    const auto parca = [&](int kolon) { return dispoz(true, -kolon - 1); };
    // Opens the parts issue window on wo and reads the first row of the grid given as a member
    // pointer. For the stock grid it first searches for P-1.
    const auto detay = [this](QTableWidget* TFormIsDetay::*grid, int kolon) {
        TFormIsDetay f(ctx);
        f.isemriypac(wo);
        f.show();
        if (grid == &TFormIsDetay::GridStok) {
            f.EdStokAra->setText(QStringLiteral("P-1"));
            // The search runs through its key handler directly, not through a simulated key press.
            f.EdStokAraKeyPress();
        }
        QTableWidget* g = f.*grid;
        return g->rowCount() < 1 ? QStringLiteral("<satır yok>") : g->item(0, kolon)->text();
    };
    // Quantities, rates and times read the same in both years (back order 0,50, currency rate
    // 1,4567 with four decimals); only the price columns change.
    const Yer yerler[] = {
        {"dispositions parts: quantity", [&] { return parca(D::KP_STOK_MIKTAR); }, "1,50", "1,50"},
        {"dispositions parts: issued", [&] { return parca(D::KP_VERILEN_MIKTAR); }, "1,00", "1,00"},
        {"dispositions parts: discount %", [&] { return parca(D::KP_ISK_ORAN); }, "12,50", "12,50"},
        {"dispositions parts: VAT %", [&] { return parca(D::KP_KDV); }, "18,00", "18,00"},
        {"dispositions parts: price", [&] { return parca(D::KP_STOK_FIYATI); }, "1.235", "1.234,56"},
        {"dispositions labour: time", [&] { return dispoz(true, D::KI_SURE); }, "1,25", "1,25"},
        {"dispositions labour: count", [&] { return dispoz(true, D::KI_QTY); }, "1", "1"},
        {"dispositions labour: VAT %", [&] { return dispoz(true, D::KI_KDV); }, "18,00", "18,00"},
        {"dispositions labour search: time", [&] { return dispoz(false, 3); }, "1,25", "1,25"},
        {"dispositions labour search: VAT %", [&] { return dispoz(false, 12); }, "18,00", "18,00"},
        {"dispositions labour search: price", [&] { return dispoz(false, 4); }, "1.235", "1.234,56"},
        {"parts issue: quantity", [&] { return detay(&I::GridParca, I::K_STOK_MIKTAR); }, "1,50", "1,50"},
        {"parts issue: issued", [&] { return detay(&I::GridParca, I::K_VERILEN_MIKTAR); }, "1,00", "1,00"},
        {"parts issue: back order", [&] { return detay(&I::GridParca, I::K_KALAN); }, "0,50", "0,50"},
        {"parts issue: discount %", [&] { return detay(&I::GridParca, I::K_ISK_ORAN); }, "12,50", "12,50"},
        {"parts issue: VAT %", [&] { return detay(&I::GridParca, I::K_KDV); }, "18,00", "18,00"},
        {"parts issue: currency rate", [&] { return detay(&I::GridParca, I::K_TL_KURDEGER); }, "1,4567", "1,4567"},
        {"parts issue: price", [&] { return detay(&I::GridParca, I::K_STOK_FIYATI); }, "1.235", "1.234,56"},
        {"parts issue stock search: VAT %", [&] { return detay(&I::GridStok, 7); }, "18", "18"},
        {"parts issue stock search: critical level", [&] { return detay(&I::GridStok, 12); }, "2,50", "2,50"},
    };
    herYildaBak(yerler);
}

// An amount shown as whole lira and left as it is keeps its decimals when the
// work order or the registration form is saved again.
TEST_F(WorkshopMoneyFormatTest, AnAmountLeftAsShownKeepsItsDecimals)
{
    const auto geri = qScopeGuard([this] { calismaYili("2026"); });
    const QString sase = QStringLiteral("VF1AAA11111111111");
    {
        // Typed and saved in 2026, when money keeps its decimals, so 1234,56 and 99,75 reach the
        // database as typed.
        TFormBeyan b(ctx);
        ASSERT_TRUE(b.openVehicle(sase));
        for (const auto& [e, metin] : {std::pair{b.Vergi->editor(QStringLiteral("ARAC_BEDEL")), "1234,56"},
                                       std::pair{b.EdNum1, "99,75"}}) {
            e->selectAll();
            QTest::keyClicks(e, QLatin1String(metin));
        }
        b.BtnKaydet->click();
    }
    // Switching to 2004 before reopening makes both fields show whole numbers: 1234,56 as "1.235"
    // and 99,75 as "100".
    calismaYili("2004");
    TFormBeyan b(ctx);
    ASSERT_TRUE(b.openVehicle(sase));
    ASSERT_EQ(b.Vergi->editor(QStringLiteral("ARAC_BEDEL"))->text(), QStringLiteral("1.235"));
    ASSERT_EQ(b.EdNum1->text(), QStringLiteral("100"));
    // Saved again with the rounded texts untouched. The database must still hold the decimals, not
    // 1235 and 100.
    b.BtnKaydet->click();
    const QVariantMap k = {{QStringLiteral("S"), sase}};
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT ARAC_BEDEL FROM ARAC WHERE SASE_NO = :S"), k).toDouble(), 1234.56);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT NUM_1 FROM BEYAN WHERE SASE_NO = :S"), k).toDouble(), 99.75);

    TFormIsEmri f(ctx);
    isEmriAc(f);
    ASSERT_EQ(f.findChild<QLineEdit*>(QStringLiteral("EdOnayTutari"))->text(), QStringLiteral("1.235"));
    // Change mode puts the card into entry (giriste true), and saving must take it back out;
    // otherwise the collected messages are printed.
    f.BtnDegistir->click();
    ASSERT_TRUE(f.Kart.giriste());
    f.BtnSakla->click();
    ASSERT_FALSE(f.Kart.giriste()) << messages.texts().join(QLatin1Char('\n')).toStdString();
    // The approved amount shown as "1.235" must still be stored as 1234.56.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT GARANTI_PUANI FROM ISEMRI WHERE IS_EMRI_NO = :N"),
                            {{QStringLiteral("N"), m_isEmri}})
                         .toDouble(),
                     1234.56);
}

} // namespace
