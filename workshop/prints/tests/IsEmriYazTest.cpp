// Work-order prints: the pre-printed opening and closing forms placed from
// their layouts, the paper rules, the A4 form's three copies and the built-in form.
#include "../../dispositions/tests/DispozFixture.h"
#include "../../workorders/tests/WorkOrderFixture.h"
#include "workshop/dispositions/Dispoz.h"
#include "workshop/partsissue/IsDetay.h"
#include "workshop/prints/IsEmriYaz.h"

#include "connection/DialogRunner.h"
#include "money/Money.h"
#include "report/PageSetup.h"
#include "report/Barcode.h"
#include "report/RaporCikti.h"
#include "sql/SqlHelpers.h"

#include <QDialog>
#include <QListWidget>

using namespace tornaly;
using namespace tornaly::workshop;

namespace {

class IsEmriYazDb : public test::WorkOrderTest {
protected:
    void SetUp() override
    {
        WorkOrderTest::SetUp();
        // Fixture data: customer M001 gets its second address line, district, city and phones, and
        // work order S000001 gets requests 1 and 7. GARANTI_PUANI 1234567.891 prints as the
        // approved amount "1.234.567,89", and TOP_TUTAR 2500 as the closing grand total
        // "2.500,00".
        addWorkOrder(QStringLiteral("S000001"), QStringLiteral("VF1AAA11111111111"), 15000);
        db.exec(QStringLiteral("UPDATE CARI SET ADRES_2='Moda Cad. 5', SEMT=:S, ILI=:I, TEL1='0216 555 12 01', "
                               "TEL3='0532 411 22 01' WHERE CARI_KOD='M001'"),
                {{QStringLiteral("S"), QStringLiteral("Kadıköy")}, {QStringLiteral("I"), QStringLiteral("İSTANBUL")}});
        db.exec(QStringLiteral("UPDATE ISEMRI SET MUSTALIM_1=:M1, MUSTALIM_7=:M7, GARANTI_PUANI=1234567.891, "
                               "TOP_TUTAR=2500, RADYO_TEYP=1 WHERE IS_EMRI_NO='S000001'"),
                {{QStringLiteral("M1"), QStringLiteral("Fren balataları değişecek")},
                 {QStringLiteral("M7"), QStringLiteral("Şanzıman sesi")}});
    }
    // `only()` expects exactly one item of that name on page 1. When there is none it returns an
    // empty item, so the failing test carries on instead of reading past an empty list.
    static report::LayoutItem only(const report::Document& d, const QString& name)
    {
        const QList<report::LayoutItem> found = d.find(1, name);
        EXPECT_EQ(found.size(), 1) << name.toStdString();
        return found.isEmpty() ? report::LayoutItem{} : found.first();
    }
};

} // namespace

TEST_F(IsEmriYazDb, OpeningFormPlacesItemsFromTheDesign)
{
    report::LayoutRow row;
    // SAYFA_S/SAYFA_U shift every item by (+5, −3). ADR2 at (20, 40) therefore lands the district,
    // placed 35 mm to its right as "ADR2+35,0", at (20 + 35 + 5, 40 − 3) = (60, 37).
    row.set(QStringLiteral("SAYFA_S"), 5);
    row.set(QStringLiteral("SAYFA_U"), -3);
    row.set(QStringLiteral("ADR2_S"), 20);
    row.set(QStringLiteral("ADR2_U"), 40);
    row.set(QStringLiteral("SEMT_S"), 150); // never read: district follows the address at +35
    row.set(QStringLiteral("TALEP1_S"), 10);
    row.set(QStringLiteral("TALEP1_U"), 100);
    row.set(QStringLiteral("TALEP2_S"), 110);
    row.set(QStringLiteral("TALEP2_U"), 100);
    row.set(QStringLiteral("ONAYTUT_S"), 150);
    row.set(QStringLiteral("ONAYTUT_U"), 60);
    row.set(QStringLiteral("IEBARKOD_S"), 0);
    row.set(QStringLiteral("IEBARKOD_U"), 20);
    const IsEmriBaskiVerisi v = IsEmriBaskiOku(db, QStringLiteral("S000001"));
    ASSERT_TRUE(v.found);
    const report::PrePrintedResult r = report::RenderPrePrinted(IsEmriAcilisFormu(row, v));
    const report::Document& d = r.document;
    EXPECT_EQ(only(d, QStringLiteral("ADR2+35,0")).text, QStringLiteral("Kadıköy"));
    EXPECT_EQ(only(d, QStringLiteral("ADR2+35,0")).rect.topLeft(), QPointF(60, 37));
    EXPECT_EQ(only(d, QStringLiteral("ADR2+50,0")).text, QStringLiteral("İSTANBUL"));
    // TALEP1 at (10, 100) plus the page shift gives (15, 97). TALEP2's seventh request sits 4 mm
    // lower, as "TALEP2+0,4", at (110 + 5, 100 + 4 − 3) = (115, 101).
    EXPECT_EQ(only(d, QStringLiteral("TALEP1")).rect.topLeft(), QPointF(15, 97));
    EXPECT_EQ(only(d, QStringLiteral("TALEP2+0,4")).text, QStringLiteral("Şanzıman sesi"));
    EXPECT_EQ(only(d, QStringLiteral("TALEP2+0,4")).rect.topLeft(), QPointF(115, 101));
    // 1234567.891 is rounded to two decimals, with dots grouping thousands and a comma for
    // decimals.
    EXPECT_EQ(only(d, QStringLiteral("ONAYTUT")).text, QStringLiteral("1.234.567,89"));
    EXPECT_TRUE(d.find(1, QStringLiteral("IEBARKOD")).isEmpty()); // a zero left prints no barcode

    // With a non-zero left edge the barcode prints, and its text is "I" followed by the work-order
    // number.
    row.set(QStringLiteral("IEBARKOD_S"), 140);
    const report::Document withCode = report::RenderPrePrinted(IsEmriAcilisFormu(row, v)).document;
    const report::LayoutItem code = only(withCode, QStringLiteral("IEBARKOD"));
    EXPECT_EQ(code.kind, report::ElementKind::Barcode);
    EXPECT_EQ(code.text, QStringLiteral("IS000001"));
}

TEST(IsEmriSayfasi, PaperRules)
{
    // Each case gives a paper name with width and height, and the page size in mm, printer paper
    // code and printer size expected from IsEmriSayfasi.
    struct Case {
        QString name;
        int w, h;
        QSizeF page;
        int code;
        QSizeF printer;
    } cases[] = {
        {report::PageCustom, 100, 10, {100, 210}, 256, {210, 210}},
        {report::PageCustom, 160, 240, {160, 240}, 256, {160, 240}},
        {QString(), 0, 0, {210, 297}, 9, {}},
        {report::PageB5, 0, 0, {182, 257}, 13, {}},
        {report::PageMektup, 0, 0, {230.2, 274.9}, 45, {}},
        {QStringLiteral("Başka"), 0, 0, {210, 297}, 9, {}},
    };
    for (const Case& c : cases) {
        report::LayoutRow row;
        row.set(QStringLiteral("SAYFAISIM"), c.name);
        row.set(QStringLiteral("SAYFAGEN"), c.w);
        row.set(QStringLiteral("SAYFAYUK"), c.h);
        const report::PageSettings p = IsEmriSayfasi(row);
        EXPECT_EQ(p.sizeMm, c.page) << c.name.toStdString();
        EXPECT_EQ(p.printerPaperCode, c.code) << c.name.toStdString();
        EXPECT_EQ(p.printerSizeMm, c.printer) << c.name.toStdString();
    }
}

// The personnel name prints on the opening form; the closing form places
// its item empty.
TEST(IsEmriFormKalemleri, ThePersonnelNamePrintsOnTheOpeningFormOnly)
{
    // PERS is placed at (100, 50) on a layout marked as found, with only the adviser's name filled
    // in.
    report::LayoutRow row;
    row.found = true;
    row.set(QStringLiteral("PERS_S"), 100);
    row.set(QStringLiteral("PERS_U"), 50);
    IsEmriBaskiVerisi v;
    v.danismanAdi = QStringLiteral("Ali Danışman");
    struct Case {
        const char* ad;
        report::PrePrintedForm form;
        QStringList beklenen;
    };
    const Case cases[] = {
        {"opening form", IsEmriAcilisFormu(row, v), {QStringLiteral("Ali Danışman")}},
        {"closing form", IsEmriKapanisFormu(row, report::LayoutPage(report::PageA4, 210, 297), v), {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ad);
        QStringList basilan;
        // Only PERS items with non-empty text are collected, so the closing form may carry PERS as
        // long as its text is empty.
        for (const report::PrePrintedItem& it : c.form.everyPage)
            if (it.name == QLatin1String("PERS") && !it.text.isEmpty())
                basilan << it.text;
        EXPECT_EQ(basilan, c.beklenen);
    }
}

TEST_F(IsEmriYazDb, ClosingFormCarriesItsPartsAcrossPages)
{
    // Thirty lines of 2 × 10.5 = 21 each are more than one page of the closing form holds.
    for (int i = 1; i <= 30; ++i)
        insert(QStringLiteral("ISEAYRIN"), {{QStringLiteral("ISEMRI_NO"), QStringLiteral("S000001")},
                                            {QStringLiteral("FYILI"), 2025},
                                            {QStringLiteral("SIRANO"), i},
                                            {QStringLiteral("STOK_KOD_NO"), QStringLiteral("P%1").arg(i)},
                                            {QStringLiteral("YEDEK_P_ADI"), QStringLiteral("Yağ filtresi %1").arg(i)},
                                            {QStringLiteral("STOK_MIKTAR"), 2.0},
                                            {QStringLiteral("VERILEN_MIKTAR"), 2.0},
                                            {QStringLiteral("STOK_FIYATI"), 10.5}});
    // The closing layout row puts the columns' start at (10, 150), the line number 20 mm wide and
    // the name 60 mm wide, and the grand total ALAN9 at (160, 270).
    db.exec(QStringLiteral("INSERT INTO KOORIEKAPA (SATIR, SUTB_S, SUTB_U, SIRA_U, URUNAD_U, ALAN9_S, ALAN9_U, TOP_S, TOP_U) "
                           "VALUES (1, 10, 150, 20, 60, 160, 270, 120, 0)"));
    const IsEmriBaskiVerisi v = IsEmriBaskiOku(db, QStringLiteral("S000001"));
    ASSERT_EQ(v.parcalar.size(), 30);
    const report::LayoutRow row = report::ReadLayout(db, report::LayoutWorkOrderClosing);
    const report::PrePrintedResult r =
        report::RenderPrePrinted(IsEmriKapanisFormu(row, report::LayoutPage(report::PageA4, 210, 297), v));
    ASSERT_EQ(r.document.pageCount(), 2);
    // The grand total prints only on the last page, not on the page that carries lines forward.
    EXPECT_TRUE(r.document.find(1, QStringLiteral("ALAN9")).isEmpty());
    const QList<report::LayoutItem> last = r.document.find(2, QStringLiteral("ALAN9"));
    ASSERT_EQ(last.size(), 1);
    EXPECT_EQ(last.first().text, QStringLiteral("2.500,00"));
    EXPECT_EQ(r.document.find(2, QStringLiteral("ALAN9_BASLIK")).first().text, QStringLiteral("GENEL TOPLAM :"));
    // The second page opens with the amount the first page carried.
    const QList<report::LayoutItem> names = r.document.find(2, QStringLiteral("URUNAD"));
    // The second page opens with a carry-forward line, "Nakli Yekün".
    EXPECT_EQ(names.first().text, QStringLiteral("Nakli Yekün"));
    // The number of SIRA items on page 1 is the count of lines placed there. If 25 fit, the
    // carried amount reads 25 × 21 = "525,00".
    const int onFirst = int(r.document.find(1, QStringLiteral("SIRA")).size());
    EXPECT_EQ(r.document.find(2, QStringLiteral("TUTAR")).first().text,
              FormatMoney(onFirst * 21.0, QStringLiteral(",0.00")));
}

// The closing form's line number and name columns take the layout's widths
// as designed, narrower ones too; an empty width takes the usual one.
TEST(IsEmriKapanisSutunlariTest, TakeTheLayoutsWidths)
{
    struct Case {
        int sira, ad;
        double siraGenislik, adGenislik;
    };
    // Widths of 5/20 and 20/60 are taken as designed. A width of 0 gets the usual 8 for the line
    // number and 35 for the name.
    for (const Case& c : {Case{5, 20, 5, 20}, Case{20, 60, 20, 60}, Case{0, 0, 8, 35}}) {
        report::LayoutRow row;
        row.found = true;
        row.set(QStringLiteral("SUTB_S"), 10);
        row.set(QStringLiteral("SIRA_U"), c.sira);
        row.set(QStringLiteral("URUNAD_U"), c.ad);
        const QList<report::PlacedColumn> k = IsEmriKapanisSutunlari(row);
        ASSERT_GE(k.size(), 2);
        EXPECT_EQ(k[0].item, QStringLiteral("SIRA"));
        EXPECT_DOUBLE_EQ(k[0].width, c.siraGenislik) << c.sira;
        EXPECT_EQ(k[1].item, QStringLiteral("URUNAD"));
        EXPECT_DOUBLE_EQ(k[1].width, c.adGenislik) << c.ad;
    }
}

TEST_F(IsEmriYazDb, A4FormHasThreeCopiesAndTheBuiltInFormOneEmptyLine)
{
    // The vehicle block names the model's type and the first-registration day.
    addVehicle(QStringLiteral("VF1AAA11111111111"));
    db.exec(QStringLiteral("UPDATE ARAC SET TRF_CIKIS_TRH=:T WHERE SASE_NO='VF1AAA11111111111'"),
            {{QStringLiteral("T"), QDateTime(QDate(2024, 3, 15), QTime(0, 0))}});
    db.exec(QStringLiteral("UPDATE ISEMRI SET ARAC_TIP='VRN1600' WHERE IS_EMRI_NO='S000001'"));
    const IsEmriBaskiVerisi v = IsEmriBaskiOku(db, QStringLiteral("S000001"));
    // Only the configured company's form frames the block of the items left in the vehicle.
    for (const bool ozel : {false, true}) {
        const report::Document c = report::Render(IsmeriFormYaz(v, ozel));
        for (int p = 1; p <= c.pageCount(); ++p)
            EXPECT_EQ(c.find(p, QStringLiteral("CerceveEmanet")).size(), ozel ? 1 : 0) << ozel << " page " << p;
    }
    const report::Document d = report::Render(IsmeriFormYaz(v, false));
    // The A4 form is three copies, one per page, each titled for its holder: customer, vehicle
    // reception and workshop.
    ASSERT_EQ(d.pageCount(), 3);
    const QStringList titles{QStringLiteral("( MÜŞTERİ )"), QStringLiteral("( ARAÇ KABUL )"), QStringLiteral("( ATÖLYE )")};
    for (int p = 1; p <= 3; ++p) {
        EXPECT_EQ(d.find(p, QStringLiteral("BASLIK")).first().text, titles.at(p - 1));
        // AYŞE YILMAZ is the customer name the fixture's work order gives. Request 1 prints
        // numbered as "1.".
        EXPECT_TRUE(d.texts(p).contains(QStringLiteral("AYŞE YILMAZ")));
        EXPECT_TRUE(d.texts(p).contains(QStringLiteral("1. Fren balataları değişecek")));
        const QString metin = d.texts(p).join(QLatin1Char('|'));
        // The vehicle block shows the type label, the model's SEDAN, and the first-registration
        // day from the card's TRF_CIKIS_TRH as 15.03.2024.
        for (const QString& t : {QStringLiteral("Tip"), QStringLiteral("SEDAN"), QStringLiteral("Trf. Çıkış Trh  :"),
                                 QStringLiteral("15.03.2024")})
            EXPECT_TRUE(metin.contains(t)) << t.toStdString() << " on page " << p;
    }
    // Mode 2 of the built-in form. The work order has no parts, so exactly one empty KOD line
    // prints.
    const report::Document k = report::Render(IsEmriKapaYaz(2, v));
    EXPECT_EQ(k.pageCount(), 1);
    EXPECT_EQ(k.find(1, QStringLiteral("KOD")).size(), 1); // one empty parts line

    // An unknown number reads back with `found` false.
    EXPECT_FALSE(IsEmriBaskiOku(db, QStringLiteral("YOK")).found);
}

// The work order's barcode is Code 39 with its check character: on the
// pre-printed opening form without its text under the bars, on the A4 form
// with it. An amount the customer has not approved prints nothing.
TEST_F(IsEmriYazDb, TheBarcodeCarriesItsCheckCharacterAndAnUnapprovedAmountPrintsNothing)
{
    // The barcode is placed at (140, 20) and the approved amount at (150, 60).
    report::LayoutRow row;
    row.set(QStringLiteral("IEBARKOD_S"), 140);
    row.set(QStringLiteral("IEBARKOD_U"), 20);
    row.set(QStringLiteral("ONAYTUT_S"), 150);
    row.set(QStringLiteral("ONAYTUT_U"), 60);
    const IsEmriBaskiVerisi v = IsEmriBaskiOku(db, QStringLiteral("S000001"));
    // "IS000001": I 18 + S 28 + 1 = 47, modulo 43 is 4.
    struct Baski {
        const char* ad;
        report::Document belge;
        const char* altYazi;
    };
    const QList<Baski> baskilar{
        {"opening form", report::RenderPrePrinted(IsEmriAcilisFormu(row, v)).document, ""},
        {"A4 form", report::Render(IsmeriFormYaz(v, false)), "*IS0000014*"},
        {"authorised-service form", report::Render(YetkiliServisFormu(v)), "*IS0000014*"}};
    for (const Baski& b : baskilar) {
        SCOPED_TRACE(b.ad);
        const report::LayoutItem kod = only(b.belge, QStringLiteral("IEBARKOD"));
        const report::BarcodeReading okunan = report::ReadBarcode(kod.text, kod.barcodeSymbology, kod.barcodeOptions);
        // All three forms carry the same symbol data with its start/stop asterisks and check
        // character. Only the pre-printed opening form leaves the caption under the bars empty.
        EXPECT_EQ(okunan.data, QStringLiteral("*IS0000014*"));
        EXPECT_EQ(okunan.caption, QString::fromLatin1(b.altYazi));
    }
    EXPECT_EQ(only(baskilar.first().belge, QStringLiteral("ONAYTUT")).text, QStringLiteral("1.234.567,89"));

    // A NULL GARANTI_PUANI means the customer has not approved an amount.
    db.exec(QStringLiteral("UPDATE ISEMRI SET GARANTI_PUANI = NULL WHERE IS_EMRI_NO = 'S000001'"));
    const IsEmriBaskiVerisi onaysiz = IsEmriBaskiOku(db, QStringLiteral("S000001"));
    // Each ONAYTUT item found must be empty. An item that does not appear at all also prints
    // nothing.
    for (const report::LayoutItem& it :
         report::RenderPrePrinted(IsEmriAcilisFormu(row, onaysiz)).document.find(1, QStringLiteral("ONAYTUT")))
        EXPECT_EQ(it.text, QString());
    const QStringList a4 = report::Render(IsmeriFormYaz(onaysiz, false)).texts(1);
    const qsizetype i = a4.indexOf(QStringLiteral("Tahmini Tutar    :"));
    ASSERT_GE(i, 0);
    // On the A4 form the caption is followed directly by the next block's text, so no amount sits
    // between them.
    EXPECT_EQ(a4.value(i + 1), QStringLiteral("TESLİMAT ONAY")) << "nothing after the caption on its line";
}

// The built-in opening and closing form names the vehicle's maker and its
// delivery (first-registration) day.
TEST_F(IsEmriYazDb, TheBuiltInFormNamesTheMakerAndTheDeliveryDay)
{
    db.exec(QStringLiteral("UPDATE MARKALAR SET URETICI = 'Varnek Otomotiv' WHERE MARKA_KOD = 'VARNEK'"));
    // TESLIM_TRH is set on the work order itself and prints as "Teslim Trh : 04.07.2022".
    db.exec(QStringLiteral("UPDATE ISEMRI SET ARAC_TIP = 'VRN1600', TESLIM_TRH = :T WHERE IS_EMRI_NO = 'S000001'"),
            {{QStringLiteral("T"), QDateTime(QDate(2022, 7, 4), QTime(0, 0))}});
    const IsEmriBaskiVerisi v = IsEmriBaskiOku(db, QStringLiteral("S000001"));
    for (const int mod : {1, 2}) {
        const QString metin = report::Render(IsEmriKapaYaz(mod, v)).texts(1).join(QLatin1Char('|'));
        EXPECT_TRUE(metin.contains(QStringLiteral("Üretici : Varnek Otomotiv"))) << mod << " " << metin.toStdString();
        EXPECT_TRUE(metin.contains(QStringLiteral("Teslim Trh : 04.07.2022"))) << mod;
    }
}

// The built-in opening and closing form prints the vehicle card's engine
// number, also once the card's has been corrected after the work order.
TEST_F(IsEmriYazDb, TheBuiltInFormPrintsTheVehicleCardsEngineNumber)
{
    // The vehicle card says YENI-MTR while the work order still holds ESKI-MTR, and only the
    // card's number may print.
    addVehicle(QStringLiteral("VF1AAA11111111111"), QStringLiteral("34AB12"), QStringLiteral("M001"));
    db.exec(QStringLiteral("UPDATE ISEMRI SET MOTOR_NO = 'ESKI-MTR' WHERE IS_EMRI_NO = 'S000001'"));
    db.exec(QStringLiteral("UPDATE ARAC SET MOTOR_NO = 'YENI-MTR' WHERE SASE_NO = 'VF1AAA11111111111'"));
    const IsEmriBaskiVerisi v = IsEmriBaskiOku(db, QStringLiteral("S000001"));
    for (const int mod : {1, 2}) {
        const QString metin = report::Render(IsEmriKapaYaz(mod, v)).texts(1).join(QLatin1Char('|'));
        EXPECT_TRUE(metin.contains(QStringLiteral("Motor : YENI-MTR"))) << mod << " " << metin.toStdString();
        EXPECT_FALSE(metin.contains(QStringLiteral("ESKI-MTR"))) << mod;
    }
}

// A closing layout that places only the grand total prints only that one:
// the parts and labour totals it leaves unplaced stay off the paper.
TEST_F(IsEmriYazDb, AnUnplacedClosingTotalStaysOffThePaper)
{
    insert(QStringLiteral("ISEAYRIN"), {{QStringLiteral("ISEMRI_NO"), QStringLiteral("S000001")},
                                        {QStringLiteral("FYILI"), 2025},
                                        {QStringLiteral("SIRANO"), 1},
                                        {QStringLiteral("STOK_KOD_NO"), QStringLiteral("P1")},
                                        {QStringLiteral("YEDEK_P_ADI"), QStringLiteral("Yağ filtresi")},
                                        {QStringLiteral("STOK_MIKTAR"), 2.0},
                                        {QStringLiteral("VERILEN_MIKTAR"), 2.0},
                                        {QStringLiteral("STOK_FIYATI"), 10.5}});
    // The same closing layout places ALAN9 but leaves the parts and labour totals ALAN7 and ALAN8
    // without a position.
    db.exec(QStringLiteral("INSERT INTO KOORIEKAPA (SATIR, SUTB_S, SUTB_U, SIRA_U, URUNAD_U, ALAN9_S, ALAN9_U, TOP_S, TOP_U) "
                           "VALUES (1, 10, 150, 20, 60, 160, 270, 120, 0)"));
    const IsEmriBaskiVerisi v = IsEmriBaskiOku(db, QStringLiteral("S000001"));
    const report::LayoutRow row = report::ReadLayout(db, report::LayoutWorkOrderClosing);
    const report::PrePrintedResult r =
        report::RenderPrePrinted(IsEmriKapanisFormu(row, report::LayoutPage(report::PageA4, 210, 297), v));
    ASSERT_EQ(r.document.pageCount(), 1);
    for (const char* alan : {"ALAN7", "ALAN8", "ALAN7_BASLIK", "ALAN8_BASLIK"})
        EXPECT_TRUE(r.document.find(1, QString::fromLatin1(alan)).isEmpty()) << alan;
    EXPECT_EQ(r.document.find(1, QStringLiteral("ALAN9")).size(), 1);
}

// "Yazdır - F9" prints the opening form at once from the only layout; with two
// layouts the user picks one by name first, and closing the panel prints nothing.
TEST_F(IsEmriYazDb, PrintCommandPicksTheLayoutOnlyWhenThereAreSeveral)
{
    QStringList shown;
    report::SetPreviewHook([&](const report::Document& d) { shown << d.title; });
    QStringList panels;
    // The runner closes the picker unless `pick` names a row. If the list cannot be found, it also
    // rejects.
    int pick = -1; // the row the user picks, -1 closes the panel with "X"
    // The previous runner is kept and put back at the end, so other tests see their own runner.
    const ModalRunner before = SetModalRunner([&](QDialog& d) {
        panels << d.objectName();
        auto* liste = d.findChild<QListWidget*>(QStringLiteral("ListeIEForm"));
        if (pick < 0 || !liste)
            return int(QDialog::Rejected);
        liste->setCurrentRow(pick);
        return int(QDialog::Accepted);
    });
    // Each KOORIE row is a named opening layout that places IENO at (ieno, 10).
    const auto layout = [&](const QString& ad, int ieno) {
        insert(QStringLiteral("KOORIE"), {{QStringLiteral("IEFORM_ADI"), ad},
                                          {QStringLiteral("IENO_S"), ieno},
                                          {QStringLiteral("IENO_U"), 10}});
    };
    layout(QStringLiteral("Eski Form"), 20);
    // With a single layout no panel opens and the form prints straight away.
    IsEmriYazdir(ctx, QStringLiteral("S000001"));
    EXPECT_TRUE(panels.isEmpty());
    EXPECT_EQ(shown.size(), 1);

    layout(QStringLiteral("Yeni Form"), 80);
    shown.clear();
    // With two layouts the picker PanelIEFormSec opens. Closing it with `pick` at -1 prints
    // nothing.
    IsEmriYazdir(ctx, QStringLiteral("S000001"));
    EXPECT_EQ(panels, QStringList{QStringLiteral("PanelIEFormSec")});
    EXPECT_TRUE(shown.isEmpty());

    std::vector<QPointF> places;
    report::SetPreviewHook([&](const report::Document& d) {
        const QList<report::LayoutItem> no = d.find(1, QStringLiteral("IENO"));
        places.push_back(no.isEmpty() ? QPointF() : no.first().rect.topLeft());
    });
    // Row 1 is the layout with IENO at 80 and row 0 the one at 20.
    pick = 1;
    IsEmriYazdir(ctx, QStringLiteral("S000001"));
    pick = 0;
    IsEmriYazdir(ctx, QStringLiteral("S000001"));
    ASSERT_EQ(places.size(), 2u);
    // The two printed positions are 80 and 20, and 80 − 20 = 60.
    EXPECT_EQ(places[0].x() - places[1].x(), 60); // the picked layout places the number
    SetModalRunner(before);
    report::SetPreviewHook({});
}

// "Açılış Formu" of the card prints the opening form from its template.
TEST_F(IsEmriYazDb, TheCardsOpeningFormCommandPrintsTheOpeningTemplate)
{
    QStringList shown;
    report::SetPreviewHook([&](const report::Document& d) { shown << d.texts(1).join(QLatin1Char('|')); });
    // Command 3 of the card's other forms prints the opening template, whose text includes the
    // "Açılış Tarihi" label.
    IsEmriDigerFormYazdir(ctx, 3, QStringLiteral("S000001"));
    report::SetPreviewHook({});
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().contains(QStringLiteral("Açılış Tarihi"))) << shown.first().toStdString();
}

namespace {

// The dispositions' work order W000001 with its parts issued through the
// parts issue, and work orders received and closed through their services.
class IsEmriYazIslemDb : public test::DispozTest {
protected:
    void SetUp() override
    {
        DispozTest::SetUp();
        // The context's database is the fixture's, so services called with `ctx` work on the same
        // data.
        ctx.Database1 = db;
    }
    // A work order received on the card with `alanlar` over a valid row; answers its number.
    QString kartlaAc(const QVariantMap& alanlar)
    {
        // Given fields overwrite those of a valid row before the work order is saved through the
        // card. A failed save shows the last message.
        QVariantMap row = validRow();
        for (auto it = alanlar.cbegin(); it != alanlar.cend(); ++it)
            row[it.key()] = it.value();
        EXPECT_EQ(IsEmriKaydet(db, ctx, row, true, 0), KayitSonucu::Kaydedildi) << messages.lastText().toStdString();
        return row.value(QStringLiteral("IS_EMRI_NO")).toString();
    }
    void kapat(const QString& no)
    {
        // The Yes answer is queued before IsEmriKapat asks for its confirmation.
        messages.answer(MsgYes);
        ASSERT_TRUE(IsEmriKapat(db, ctx, no, EvetHayir())) << messages.lastText().toStdString();
    }
    // This layout only marks itself found and sets the columns' start at (10, 150). Every other
    // item is left unplaced.
    static report::LayoutRow kapanisDuzeni()
    {
        report::LayoutRow row;
        row.found = true;
        row.set(QStringLiteral("SUTB_S"), 10);
        row.set(QStringLiteral("SUTB_U"), 150);
        return row;
    }
};

// Each parts line of the closing form prints the issued quantity's amount
// (issued x price), as the dispositions show it; the quantity column keeps
// what was asked for.
TEST_F(IsEmriYazIslemDb, ClosingFormLineAmountIsTheIssuedQuantityTimesThePrice)
{
    struct Case {
        double stokNo;
        double talep, verilen;
        const char* miktar;
        const char* tutar;
        double tutarDegeri;
    };
    // Stock 1 has 5 asked and 3 issued, and 300,00 means 3 × 100. Stock 2 gives 2 × 33.3333 =
    // 66.67. Stock 3, with nothing issued, prints 0,00, while the quantity column keeps the asked
    // 4 in every case.
    const QList<Case> cases{{1, 5, 3, "5", "300,00", 300},
                            {2, 2, 2, "2", "66,67", 2 * 33.3333},
                            {3, 4, 0, "4", "0,00", 0}};
    IsDetayBelgesi b = IsDetayYukle(db, ctx, wo);
    for (const Case& c : cases) {
        // AlisEkle answers the new line's index, negative on failure. The quantities are then set
        // on that line.
        const int i = AlisEkle(db, ctx, b, c.stokNo);
        ASSERT_GE(i, 0) << messages.lastText().toStdString();
        b.parcalar[i][QStringLiteral("STOK_MIKTAR")] = c.talep;
        b.parcalar[i][QStringLiteral("TESLIM_MIKTAR")] = c.verilen;
    }
    ASSERT_TRUE(IsDetayKaydet(db, ctx, b).kaydedildi) << messages.lastText().toStdString();
    const IsEmriBaskiVerisi v = IsEmriBaskiOku(db, wo);
    const report::PrePrintedForm f = IsEmriKapanisFormu(kapanisDuzeni(), report::LayoutPage(report::PageA4, 210, 297), v);
    // There is one form line per parts line. Column 2 holds the quantity and column 4 the amount,
    // and `lineAmounts` keeps the unrounded value.
    ASSERT_EQ(f.lines.size(), cases.size());
    for (int i = 0; i < cases.size(); ++i) {
        const Case& c = cases.at(i);
        SCOPED_TRACE(c.stokNo);
        EXPECT_EQ(f.lines.at(i).at(2), QString::fromLatin1(c.miktar));
        EXPECT_EQ(f.lines.at(i).at(4), QString::fromLatin1(c.tutar));
        EXPECT_DOUBLE_EQ(f.lineAmounts.at(i), c.tutarDegeri);
    }
}

// The closing date and the estimated amount print only where the layout
// places them: a layout that leaves them unplaced (both positions 0) keeps
// them off the paper, on either form.
TEST_F(IsEmriYazIslemDb, ClosingDateAndEstimatedAmountPrintOnlyWherePlaced)
{
    // A VAT-inclusive estimate of 3000 should print as "3.000,00".
    const QString no = kartlaAc({{QStringLiteral("TAHMINI_KDVLI_TUT"), 3000.0}});
    kapat(no);
    const IsEmriBaskiVerisi v = IsEmriBaskiOku(db, no);
    ASSERT_EQ(v.ieText(QStringLiteral("KAPANDI")), QStringLiteral("E"));
    // The expected closing day is the closed work order's TAHMINI_TES_TRH, printed as dd.MM.yyyy.
    const QString kapanisGunu = v.ie.value(QStringLiteral("TAHMINI_TES_TRH")).toDate().toString(QStringLiteral("dd.MM.yyyy"));
    struct Case {
        const char* ad;
        bool kapanis;
        bool yerlesik;
    };
    const Case cases[] = {{"opening form, placed", false, true}, {"opening form, unplaced", false, false},
                          {"closing form, placed", true, true},  {"closing form, unplaced", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ad);
        report::LayoutRow row = kapanisDuzeni();
        if (c.yerlesik)
            for (const auto& [k, mm] : QList<std::pair<const char*, int>>{
                     {"KAPTRH_S", 120}, {"KAPTRH_U", 30}, {"TAHTUTAR_S", 120}, {"TAHTUTAR_U", 40}})
                row.set(QString::fromLatin1(k), mm);
        const report::PrePrintedForm f =
            c.kapanis ? IsEmriKapanisFormu(row, report::LayoutPage(report::PageA4, 210, 297), v) : IsEmriAcilisFormu(row, v);
        QMap<QString, QString> basilan;
        // Texts are collected for KAPTRH and TAHTUTAR whether empty or not, so an unplaced case
        // passes only if neither item is on the form at all.
        for (const report::PrePrintedItem& it : f.everyPage)
            if (it.name == QLatin1String("KAPTRH") || it.name == QLatin1String("TAHTUTAR"))
                basilan.insert(it.name, it.text);
        const QMap<QString, QString> beklenen =
            c.yerlesik ? QMap<QString, QString>{{QStringLiteral("KAPTRH"), kapanisGunu},
                                                {QStringLiteral("TAHTUTAR"), QStringLiteral("3.000,00")}}
                       : QMap<QString, QString>{};
        EXPECT_EQ(basilan, beklenen);
    }
}

// "Yetkili Servis Formu" prints the date promised to the customer under
// "MÜŞTERİYE TAHMİNİ TESLİM TARİHİ", at reception and after the closing day.
TEST_F(IsEmriYazIslemDb, CustomerRequestFormPrintsThePromisedDate)
{
    // The promised date is three days after the server's today and is stored on the card as TTT.
    const QDate soz = ServerToday(db).addDays(3);
    const QString no = kartlaAc({{QStringLiteral("TTT"), QDateTime(soz, QTime(0, 0))}});
    const QString baslik = QStringLiteral("MÜŞTERİYE TAHMİNİ TESLİM TARİHİ");
    // The form is read at reception and then again after closing. The closing must not change the
    // date under the caption.
    for (const bool kapali : {false, true}) {
        SCOPED_TRACE(kapali ? "closed" : "at reception");
        if (kapali)
            kapat(no);
        const QStringList metinler = report::Render(YetkiliServisFormu(IsEmriBaskiOku(db, no))).texts(1);
        const qsizetype i = metinler.indexOf(baslik);
        ASSERT_GE(i, 0);
        ASSERT_LT(i + 1, metinler.size());
        // The promised date is the text right after the caption.
        EXPECT_EQ(metinler.at(i + 1), soz.toString(QStringLiteral("dd.MM.yyyy")));
    }
}

// "Yetkili Servis Formu" carries the dealer's fax, e-mail and web address and
// the adviser's e-mail and phone.
TEST_F(IsEmriYazIslemDb, CustomerRequestFormCarriesTheDealersAndTheAdvisersContacts)
{
    // FIRKIM is emptied first, so the dealer's details come from this one row.
    db.exec(QStringLiteral("DELETE FROM FIRKIM"));
    db.exec(QStringLiteral("INSERT INTO FIRKIM (EADI, TLF, FAX, MAIL, WEB) VALUES ('VARNEK OTO', '0212 555 00 00', "
                           "'0212 555 00 01', 'servis@varnek.example', 'www.varnek.example')"));
    // Adviser P1 gets an e-mail and a second phone, and receives the work order as
    // ARAC_TESLIM_ALAN.
    db.exec(QStringLiteral("UPDATE ISCIUSTA SET EMAIL = 'danisman@varnek.example', TEL2 = '0532 000 00 02' "
                           "WHERE ISCI_KOD = 'P1'"));
    const QString no = kartlaAc({{QStringLiteral("ARAC_TESLIM_ALAN"), QStringLiteral("P1")}});
    const QStringList metinler = report::Render(YetkiliServisFormu(IsEmriBaskiOku(db, no))).texts(1);
    // Each expected text must be one whole line of the form, so the dealer's and the adviser's
    // contacts are joined on their own lines as shown.
    for (const char* beklenen : {"VARNEK OTO", "Faks: 0212 555 00 01  E-posta: servis@varnek.example  Web: www.varnek.example",
                                 "Servis Danışmanı", "E-posta: danisman@varnek.example  Tel: 0532 000 00 02"})
        EXPECT_TRUE(metinler.contains(QString::fromUtf8(beklenen))) << beklenen << "\n"
                                                                   << metinler.join(QLatin1Char('|')).toStdString();
}

} // namespace
