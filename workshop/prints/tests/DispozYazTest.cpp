// Disposition and delivery prints: what they print from the lines the
// dispositions form holds, the stationery margins of the work-order design,
// the delivery form's discount switch, and the commands of the form.
#include "../../dispositions/tests/DispozFixture.h"
#include "workshop/dispositions/forms/dispoz.h"
#include "workshop/prints/DispozYaz.h"

#include "report/RaporCikti.h"
#include "report/SayfAyar.h"
#include "workshop/prints/YPTeslimYaz.h"
#include "report/ReportExport.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

using namespace tornaly;
using namespace tornaly::workshop;

namespace {

// Builds on the dispositions fixture. Each test starts with a clerk D1, header texts and saved
// totals on work order wo, a shelf place for stock 1, and a NULL KAPFORM_ISK.
class DispozYazTest : public test::DispozTest {
protected:
    void SetUp() override
    {
        DispozTest::SetUp();
        // The print commands read through ctx.Database1, so the context must point at the
        // fixture's database.
        ctx.Database1 = db;
        insert(QStringLiteral("ISCIUSTA"), {{QStringLiteral("ISCI_KOD"), QStringLiteral("D1")},
                                            {QStringLiteral("ISCI_ADI"), QStringLiteral("Gülşen Çağlar")}});
        // The saved totals of 999 let the tests tell totals computed from the printed lines apart
        // from what is stored on the work order.
        db.exec(QStringLiteral("UPDATE ISEMRI SET ARAC_TESLIM_ALAN='D1', TESLIM_EDEN=:T, MUSTALIM_1=:M, "
                               "KAPANIS_NOTU=:N, TOP_TUTAR=999, NET_TUT=999 WHERE IS_EMRI_NO=:W"),
                {{QStringLiteral("T"), QStringLiteral("Şükrü Öztürk")},
                 {QStringLiteral("M"), QStringLiteral("Ön fren balataları")},
                 {QStringLiteral("N"), QStringLiteral("Fren diskleri değişti")}, {QStringLiteral("W"), wo}});
        // Stock 1 in warehouse '1' gets shelf A-12, which is what the disposition print is
        // expected to show under RAF_YERI.
        db.exec(QStringLiteral("UPDATE STOKMIK SET RAF_YERI='A-12' WHERE STOK_NO=1 AND DEPO_KOD='1'"));
        // The first case of the delivery-form test relies on this NULL starting point.
        setKapformIsk(QVariant());
    }

    void setKapformIsk(const QVariant& v)
    {
        // PARAMET may hold no row at all. In that case one row is inserted, otherwise every row is
        // updated, so the helper works however the fixture left the table.
        if (count(QStringLiteral("SELECT COUNT(*) FROM PARAMET")) == 0)
            db.exec(QStringLiteral("INSERT INTO PARAMET (KAPFORM_ISK) VALUES (:V)"), {{QStringLiteral("V"), v}});
        else
            db.exec(QStringLiteral("UPDATE PARAMET SET KAPFORM_ISK=:V"), {{QStringLiteral("V"), v}});
    }

    // Builds a parts line under the column names the prints read. The name is "Fren Balatası "
    // plus the code, so each line can be found by its code, and VAT is always 18.
    static QVariantMap parca(int sira, double stokNo, const QString& kod, double talep, double verilen, double fiyat,
                             double isk, const QString& tip)
    {
        return {{QStringLiteral("SIRANO"), sira},          {QStringLiteral("STOK_NO"), stokNo},
                {QStringLiteral("STOK_KOD_NO"), kod},      {QStringLiteral("YEDEK_P_ADI"), QStringLiteral("Fren Balatası ") + kod},
                {QStringLiteral("STOK_MIKTAR"), talep},    {QStringLiteral("VERILEN_MIKTAR"), verilen},
                {QStringLiteral("STOK_FIYATI"), fiyat},    {QStringLiteral("ISK_ORAN"), isk},
                {QStringLiteral("KDV"), 18.0},             {QStringLiteral("GARANTI_TIPI"), tip}};
    }
    // Builds a labour line with quantity 1, no discount and 18 % VAT. Only its code, time, price
    // and kind vary.
    static QVariantMap iscilik(int sira, const QString& kod, double sure, double fiyat, const QString& tip)
    {
        return {{QStringLiteral("SIRANO"), sira},           {QStringLiteral("ARIZA_KODU"), kod},
                {QStringLiteral("ARIZA_ADI"), QStringLiteral("Şanzıman Ayarı")}, {QStringLiteral("SURE"), sure},
                {QStringLiteral("QTY"), 1.0},               {QStringLiteral("ISCILIK_B_FIYATI"), fiyat},
                {QStringLiteral("ISK_ORAN"), 0.0},          {QStringLiteral("KDV"), 18.0},
                {QStringLiteral("GARANTI_TIPI"), tip}};
    }
    // The totals example of the dispositions: 2 of 3 parts issued at 100 with
    // 10 % off (customer), 1.5 hours at 200 under warranty. Held in memory
    // only, as unsaved lines on the form.
    DispozBelgesi belge()
    {
        // The header comes from the saved work order, while the lines are replaced in memory, so
        // nothing about the lines is written to the database.
        DispozBelgesi b = DispozYukle(db, wo);
        b.parcalar = {parca(1, 1, QStringLiteral("P-1"), 3, 2, 100, 10, QStringLiteral("M"))};
        b.iscilikler = {iscilik(1, QStringLiteral("M100"), 1.5, 200, QStringLiteral("G"))};
        return b;
    }
    // The non-empty texts printed under an element name, page after page.
    static QStringList texts(const report::Document& d, const QString& name)
    {
        // Walks pages 1 to pageCount in order, so the list follows the printed order. Empty texts
        // are dropped, so elements that print nothing do not count.
        QStringList out;
        for (int p = 1; p <= d.pageCount(); ++p)
            for (const report::LayoutItem& it : d.find(p, name))
                if (!it.text.isEmpty())
                    out << it.text;
        return out;
    }
    static QString pdfText(const report::Document& d)
    {
        // The PDF is written into a temporary directory that is removed when the helper returns.
        // pdftotext writes its text to standard output ("-"), and the test fails through the
        // expectation if the process does not finish.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("baski.pdf"));
        report::ExportDocument(d, report::ReportFormat::Pdf, pdf);
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(p.waitForFinished(-1));
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};

// A found design row that carries only the two start columns: SUTB_S for across and SUTB_U for
// down.
report::LayoutRow sutb(const QVariant& s, const QVariant& u)
{
    report::LayoutRow row;
    row.found = true;
    row.set(QStringLiteral("SUTB_S"), s);
    row.set(QStringLiteral("SUTB_U"), u);
    return row;
}

TEST_F(DispozYazTest, DispositionPrintsTheFormsLinesWithTotalsOfThoseLines)
{
    // Worked example: the 2 issued parts at 100 give 200, and 1.5 hours at 200 give 300, for 500
    // gross. Warranty labour with VAT is 300 × 1.18 = 354. Parts less 10 % and with VAT are 180 ×
    // 1.18 = 212.40, so the customer pays 566.40 − 354 = 212.40.
    const DispozBaskiVerisi v = DispozBaskiOku(db, belge());
    const report::Document d = report::Render(DispozYazRaporu(v, sutb(15, 60), false).rapor);
    ASSERT_EQ(d.pageCount(), 1);
    EXPECT_EQ(texts(d, QStringLiteral("IS_EMRI_NO")), QStringList{wo});
    EXPECT_EQ(texts(d, QStringLiteral("ARAC_GIRIS_TRH")), QStringList{QStringLiteral("10.01.2025")});
    // The customer cell joins the code and name with " - ", so only its first seven characters are
    // compared.
    EXPECT_EQ(texts(d, QStringLiteral("CARI_KOD")).value(0).left(7), QStringLiteral("M001 - "));
    // The parts line starts where the design's lines start: SUTB_S across, SUTB_U down.
    const QList<report::LayoutItem> kod = d.find(1, QStringLiteral("STOK_KOD_NO"));
    ASSERT_EQ(kod.size(), 1);
    EXPECT_EQ(kod.first().rect.topLeft(), QPointF(15, 60));
    // Requested quantity, the amount of what was issued, kind and shelf of the main warehouse.
    EXPECT_EQ(texts(d, QStringLiteral("STOK_MIKTAR")), QStringList{QStringLiteral("3")});
    EXPECT_EQ(texts(d, QStringLiteral("TUTAR")), QStringList{QStringLiteral("200,00")});
    EXPECT_EQ(texts(d, QStringLiteral("RAF_YERI")), QStringList{QStringLiteral("A-12")});
    // Labour time prints with a decimal comma and without trailing zeros.
    EXPECT_EQ(texts(d, QStringLiteral("SURE")), QStringList{QStringLiteral("1,5")});
    EXPECT_EQ(texts(d, QStringLiteral("TOPLAM")), QStringList{QStringLiteral("300,00")});
    EXPECT_TRUE(d.texts(1).contains(QStringLiteral("İŞÇİLİK KOD")));
    EXPECT_FALSE(d.texts(1).contains(QStringLiteral("KDV TOPLAM :")));
    EXPECT_FALSE(d.texts(1).contains(QStringLiteral("DİSPOZİSYON FORMU")));
    // Totals from the lines printed, not the 999 saved on the work order; the
    // customer's share is net (VAT included) less warranty (VAT included).
    EXPECT_EQ(texts(d, QStringLiteral("PAR_TOP_TUTAR")), QStringList{QStringLiteral("200,00")});
    EXPECT_EQ(texts(d, QStringLiteral("IS_TOP_TUTAR")), QStringList{QStringLiteral("300,00")});
    EXPECT_EQ(texts(d, QStringLiteral("TOP_TUTAR")), QStringList{QStringLiteral("500,00")});
    EXPECT_EQ(texts(d, QStringLiteral("GRN_TUT")), QStringList{QStringLiteral("354,00")});
    EXPECT_EQ(texts(d, QStringLiteral("UCRET_TUTARI")), QStringList{QStringLiteral("212,40")});

    // "İsk.luKdv.li Fiyat Yazdır": both amount columns carry discount and VAT.
    const report::Document k = report::Render(DispozYazRaporu(v, sutb(15, 60), true).rapor);
    EXPECT_EQ(texts(k, QStringLiteral("IskluKdvliTutar")),
              (QStringList{QStringLiteral("212,40"), QStringLiteral("354,00")}));
    EXPECT_TRUE(texts(k, QStringLiteral("TUTAR")).isEmpty());

    // Checks the exported PDF as well as the layout, so headings with dotted capitals and the
    // customer's share must survive export as extractable text.
    const QString pdf = pdfText(d);
    for (const QString& s : {QStringLiteral("İŞ EMRİ NO :"), QStringLiteral("CARİ KOD - AD :"),
                             QStringLiteral("Fren Balatası P-1"), QStringLiteral("Şanzıman Ayarı"),
                             QStringLiteral("GARANTİ TOPLAM :"), QStringLiteral("ÜCRET TUTARI :"), QStringLiteral("212,40")})
        EXPECT_TRUE(pdf.contains(s)) << s.toStdString();
}

TEST_F(DispozYazTest, DispositionMarginsFromTheDesignStayOnThePaper)
{
    const DispozBaskiVerisi v = DispozBaskiOku(db, belge());
    // Each case gives a design row, where the parts line must start, and whether a warning is
    // expected.
    struct Case {
        const char* what;
        report::LayoutRow row;
        QPointF firstLine; // where the parts line lands
        bool warned;
    };
    report::LayoutRow empty; // no design at all
    // Worked cases: no design or NULL columns fall back to across 0 and down 26 without a warning.
    // Left 500 is pulled back to 34, a negative left to 0, and down 400 to 227. Only the
    // pulled-back cases warn.
    const QList<Case> cases{
        {"design", sutb(20, 100), {20, 100}, false},
        {"no design: margin 0, lines under the header", empty, {0, 26}, false},
        {"NULL columns", sutb(QVariant(), QVariant()), {0, 26}, false},
        {"left off the paper", sutb(500, 100), {34, 100}, true},
        {"negative left", sutb(-5, 100), {0, 100}, true},
        {"header below the paper", sutb(10, 400), {10, 227}, true},
    };
    for (const Case& c : cases) {
        const DispozYazimi y = DispozYazRaporu(v, c.row, false);
        EXPECT_EQ(!y.uyari.isEmpty(), c.warned) << c.what;
        const report::Document d = report::Render(y.rapor);
        ASSERT_EQ(d.pageCount(), 1) << c.what;
        const QList<report::LayoutItem> kod = d.find(1, QStringLiteral("STOK_KOD_NO"));
        ASSERT_EQ(kod.size(), 1) << c.what;
        EXPECT_EQ(kod.first().rect.topLeft(), c.firstLine) << c.what;
        // Every item on the page must end within the 210 mm paper width. The 1e-6 allows for
        // rounding in the layout arithmetic.
        for (const report::LayoutItem& it : d.pages.first().items)
            EXPECT_LE(it.rect.right(), 210.0 + 1e-6) << c.what << " " << it.element.toStdString();
    }
    // When both values are off the page, one warning names both columns, and the form is still
    // printed to fit.
    EXPECT_EQ(DispozYazRaporu(v, sutb(500, 400), false).uyari,
              QStringLiteral("İş emri tasarımındaki SUTB_S, SUTB_U değeri dispozisyon formunu sayfanın dışına taşıyor; "
                             "form sayfaya sığacak biçimde basıldı."));
}

TEST_F(DispozYazTest, WorkOrderWithoutLinesPrintsItsHeaderAndZeroTotals)
{
    // The fixture's work order has no saved lines, so both lists start out empty.
    const DispozBelgesi b = DispozYukle(db, wo);
    ASSERT_TRUE(b.parcalar.isEmpty() && b.iscilikler.isEmpty());
    // An empty design row is passed in, so the design fallback is also used here.
    const report::Document d = report::Render(DispozYazRaporu(DispozBaskiOku(db, b), {}, false).rapor);
    ASSERT_EQ(d.pageCount(), 1);
    // Without lines, neither the parts band nor the labour heading is printed, and every total is
    // 0,00 on both the disposition print and the delivery form.
    EXPECT_TRUE(d.find(1, QStringLiteral("Parcalar")).isEmpty());
    EXPECT_FALSE(d.texts(1).contains(QStringLiteral("İŞÇİLİK KOD")));
    EXPECT_EQ(texts(d, QStringLiteral("UCRET_TUTARI")), QStringList{QStringLiteral("0,00")});
    const report::Document g = report::Render(GarNushaYazRaporu(DispozBaskiOku(db, b), false));
    ASSERT_EQ(g.pageCount(), 1);
    EXPECT_EQ(texts(g, QStringLiteral("NET_TUT")), QStringList{QStringLiteral("0,00")});
}

TEST_F(DispozYazTest, DeliveryFormColumnsFollowTheDiscountParameter)
{
    struct Case {
        QVariant kapform;
        bool iskluKdvli;
        QString discountHeading;  // heading of the column after "KDV"
        QStringList partCells;    // that column, then the amount column, for the parts line
        bool netColumn, signatureName;
        QString amountHeading;
    };
    // NULL KAPFORM_ISK shows the warranty column and the gross amount 200. "0" with VAT keeps the
    // warranty column and shows 212.40 under "Net Tutar". "1" swaps in the discount-% column (10),
    // adds the discounted "İsk.lu Tutar" column and drops the deliverer's name under the
    // signature.
    const QList<Case> cases{
        {QVariant(), false, QStringLiteral("Gar."), {QStringLiteral("M"), QStringLiteral("200,00")}, false, true,
         QStringLiteral("Brüt Tutar")},
        {QStringLiteral("0"), true, QStringLiteral("Gar."), {QStringLiteral("M"), QStringLiteral("212,40")}, false, true,
         QStringLiteral("Net Tutar")},
        {QStringLiteral("1"), false, QStringLiteral("İsk%"), {QStringLiteral("10"), QStringLiteral("200,00")}, true, false,
         QStringLiteral("Brüt Tutar")},
    };
    for (const Case& c : cases) {
        setKapformIsk(c.kapform);
        const DispozBaskiVerisi v = DispozBaskiOku(db, belge());
        const report::Document d = report::Render(GarNushaYazRaporu(v, c.iskluKdvli));
        // The case label is the parameter text, with " kdvli" added when the VAT switch is on, so
        // a failure names its case.
        const QString what = c.kapform.toString() + (c.iskluKdvli ? QStringLiteral(" kdvli") : QString());
        ASSERT_EQ(d.pageCount(), 1) << what.toStdString();
        const QStringList t = d.texts(1);
        EXPECT_TRUE(t.contains(c.discountHeading)) << what.toStdString();
        EXPECT_TRUE(t.contains(c.amountHeading)) << what.toStdString();
        EXPECT_EQ(t.contains(QStringLiteral("İsk.lu Tutar")), c.netColumn) << what.toStdString();
        const QString discountCol = c.netColumn ? QStringLiteral("ISK_ORAN") : QStringLiteral("GARANTI_TIPI");
        const QString amountCol = c.iskluKdvli ? QStringLiteral("IskluKdvliTutar") : QStringLiteral("TUTAR");
        EXPECT_EQ(texts(d, discountCol).value(0), c.partCells.at(0)) << what.toStdString();
        EXPECT_EQ(texts(d, amountCol).value(0), c.partCells.at(1)) << what.toStdString();
        if (c.netColumn) {
            // The discounted column shows the parts at 200 less 10 % = 180 and labour at 300,
            // since labour has no discount.
            EXPECT_EQ(texts(d, QStringLiteral("NETTUT")), (QStringList{QStringLiteral("180,00"), QStringLiteral("300,00")}));
        }
        EXPECT_EQ(texts(d, QStringLiteral("IMZA_TESLIM_EDEN")).size(), c.signatureName ? 1 : 0) << what.toStdString();
    }
    // Lines: kind marks, requested and delivered quantity, labour time with its fraction, VAT without decimals.
    setKapformIsk(QVariant());
    const report::Document d = report::Render(GarNushaYazRaporu(DispozBaskiOku(db, belge()), false));
    // P marks the part and İ the labour line. The requested column holds 3 parts and 1.5 hours,
    // while delivered quantity appears only for the part.
    EXPECT_EQ(texts(d, QStringLiteral("PI")), (QStringList{QStringLiteral("P"), QStringLiteral("İ")}));
    EXPECT_EQ(texts(d, QStringLiteral("TALEP")), (QStringList{QStringLiteral("3"), QStringLiteral("1,5")}));
    EXPECT_EQ(texts(d, QStringLiteral("TESLIM")), QStringList{QStringLiteral("2")});
    EXPECT_EQ(texts(d, QStringLiteral("KDV")), (QStringList{QStringLiteral("18"), QStringLiteral("18")}));
    // Footer from the lines: 500 gross, 20 off, 86,40 VAT.
    const QList<std::pair<QString, QString>> footer{
        {QStringLiteral("PAR_TOP_TUTAR"), QStringLiteral("200,00")}, {QStringLiteral("IS_TOP_TUTAR"), QStringLiteral("300,00")},
        {QStringLiteral("ISC_NETTUT"), QStringLiteral("300,00")},    {QStringLiteral("TOP_TUTAR"), QStringLiteral("500,00")},
        {QStringLiteral("TOP_ISK"), QStringLiteral("20,00")},        {QStringLiteral("KDV_TUT"), QStringLiteral("86,40")},
        {QStringLiteral("NET_TUT"), QStringLiteral("566,40")},       {QStringLiteral("GAR_TUT"), QStringLiteral("354,00")},
        {QStringLiteral("UCR_TUT"), QStringLiteral("212,40")}};
    for (const auto& [name, text] : footer)
        EXPECT_EQ(texts(d, name), QStringList{text}) << name.toStdString();
    EXPECT_EQ(texts(d, QStringLiteral("DANISMAN")), QStringList{QStringLiteral("Gülşen Çağlar")});
    // The acceptance sentence is built from the plate stored on the fixture's work order.
    EXPECT_EQ(texts(d, QStringLiteral("TESLIM_ALDIM")), QStringList{QStringLiteral("34AB12 Plakalı aracı teslim aldım.")});

    const QString pdf = pdfText(d);
    for (const QString& s : {QStringLiteral("ARAÇ TESLİM FORMU"), QStringLiteral("Araç Kabul Bilgileri"),
                             QStringLiteral("Müşteri İstekleri"), QStringLiteral("Ön fren balataları"),
                             QStringLiteral("Fren diskleri değişti"), QStringLiteral("Parça / İşçilik Adı"),
                             QStringLiteral("İŞÇİLİK NET TUTAR :"), QStringLiteral("566,40"), QStringLiteral("212,40"),
                             QStringLiteral("Müşteri Adı Soyadı / İmza"), QStringLiteral("Şükrü Öztürk")})
        EXPECT_TRUE(pdf.contains(s)) << s.toStdString();
}

TEST_F(DispozYazTest, DeliveryFormFooterOnlyAfterTheLastLine)
{
    DispozBelgesi b = belge();
    // 69 more parts at 1 × 10 each push the form past one page, giving 71 lines in all and parts
    // totalling 200 + 69 × 10 = 890.
    for (int i = 2; i <= 70; ++i)
        b.parcalar << parca(i, 2, QStringLiteral("P-%1").arg(i), 1, 1, 10, 0, QStringLiteral("M"));
    const report::Document d = report::Render(GarNushaYazRaporu(DispozBaskiOku(db, b), false));
    ASSERT_GE(d.pageCount(), 2);
    for (int p = 1; p <= d.pageCount(); ++p) {
        // Column headings repeat on every page, but the footer totals appear only on the last
        // page.
        EXPECT_EQ(d.find(p, QStringLiteral("Baslik_KOD")).size(), 1) << p; // headings on every page
        EXPECT_EQ(d.find(p, QStringLiteral("NET_TUT")).size(), p == d.pageCount() ? 1 : 0) << p;
    }
    EXPECT_EQ(texts(d, QStringLiteral("KOD")).size(), 71);
    EXPECT_EQ(texts(d, QStringLiteral("PAR_TOP_TUTAR")), QStringList{QStringLiteral("890,00")});
}

TEST_F(DispozYazTest, FormCommandsPrintThroughThePreview)
{
    // A saved parts line on the work order: 2 issued at 100 with 18 % VAT and no discount, which
    // the VAT-switched print shows as 200 × 1.18 = 236.
    insert(QStringLiteral("ISEAYRIN"), {{QStringLiteral("ISEMRI_NO"), wo}, {QStringLiteral("FYILI"), 2025},
                                        {QStringLiteral("SIRANO"), 1}, {QStringLiteral("STOK_NO"), 1.0},
                                        {QStringLiteral("STOK_KOD_NO"), QStringLiteral("P-1")},
                                        {QStringLiteral("YEDEK_P_ADI"), QStringLiteral("Yağ Filtresi")},
                                        {QStringLiteral("STOK_MIKTAR"), 2.0}, {QStringLiteral("VERILEN_MIKTAR"), 2.0},
                                        {QStringLiteral("STOK_FIYATI"), 100.0}, {QStringLiteral("KDV"), 18.0},
                                        {QStringLiteral("GARANTI_TIPI"), QStringLiteral("M")}});
    QList<report::Document> shown;
    // Every preview is captured here instead of being opened, so the test can count and inspect
    // what each command produced.
    report::SetPreviewHook([&](const report::Document& d) { shown.append(d); });

    TFormDispoz f(ctx);
    f.show();
    // Without an open work order, the print button only asks for one and previews nothing.
    f.BitBtn7->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Lütfen İşemri Seçiniz"));
    EXPECT_TRUE(shown.isEmpty());

    f.isemriniac(wo);
    EXPECT_TRUE(f.BitBtn7->isEnabled());
    EXPECT_TRUE(f.Yazdr1->isEnabled());
    EXPECT_FALSE(f.BitBtn10->isEnabled()); // the delivery form waits for the close
    f.cbKdvfyt->setChecked(true);
    f.BitBtn7->click();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(texts(shown.last(), QStringLiteral("IskluKdvliTutar")), QStringList{QStringLiteral("236,00")});
    // The print action produces a second preview, the same as the button.
    f.Yazdr1->trigger();
    EXPECT_EQ(shown.size(), 2);

    // While the form is being edited, both print commands are disabled, and triggering the action
    // leaves the preview count at 2.
    f.editmodayarla(true);
    EXPECT_FALSE(f.BitBtn7->isEnabled());
    EXPECT_FALSE(f.Yazdr1->isEnabled());
    f.Yazdr1->trigger();
    EXPECT_EQ(shown.size(), 2);
    f.editmodayarla(false);

    // Marking the order closed and reopening it is what enables the delivery-form button. It then
    // previews the delivery form with the "Net Tutar" heading.
    db.exec(QStringLiteral("UPDATE ISEMRI SET KAPANDI='E' WHERE IS_EMRI_NO=:W"), {{QStringLiteral("W"), wo}});
    f.isemriniac(wo);
    ASSERT_TRUE(f.Belge.kapali());
    EXPECT_TRUE(f.BitBtn10->isEnabled());
    f.BitBtn10->click();
    ASSERT_EQ(shown.size(), 3);
    EXPECT_TRUE(shown.last().texts(1).contains(QStringLiteral("ARAÇ TESLİM FORMU")));
    EXPECT_TRUE(shown.last().texts(1).contains(QStringLiteral("Net Tutar")));

    // BitBtn2 renders the pre-printed closing layout, while BtnKapanisForm gives the closing
    // template or its built-in layout.
    f.BitBtn2->click(); // the closing form on its pre-printed layout
    ASSERT_EQ(shown.size(), 4);
    EXPECT_EQ(shown.last().title, QStringLiteral("İş Emri Kapanış Formu"));
    f.BtnKapanisForm->click();
    ASSERT_EQ(shown.size(), 5);
    EXPECT_TRUE(shown.last().texts(1).contains(QStringLiteral("İŞ EMRİ KAPANIŞ FORMU")));
    report::SetPreviewHook({});

    // Straight to the printer: the print dialog asks first, and a cancel
    // prints nothing and says nothing.
    int sorulan = 0;
    // The hook counts each time the print dialog is shown and answers as if it were cancelled.
    report::SetPrintDialogHook([&](QPrinter&, QWidget*) { return ++sorulan, false; });
    const qsizetype mesajlar = messages.texts().size();
    // The first captured preview is sent to the printer to check the cancel path: one question and
    // no new message.
    report::OutputDocument(shown.first(), report::OutputPrinter);
    report::SetPrintDialogHook({});
    EXPECT_EQ(sorulan, 1);
    EXPECT_EQ(messages.texts().size(), mesajlar);
}

// A page setup stored under a print's report name (as the page-setup window
// stores it) gives the disposition print, the delivery form and the parts
// delivery receipt its paper, orientation and margins; without one each
// keeps its own page.
TEST_F(DispozYazTest, StoredPageSetupsAreApplied)
{
    QList<report::Document> shown;
    report::SetPreviewHook([&](const report::Document& d) { shown.append(d); });
    const DispozBelgesi b = belge();
    struct Baski {
        const char* rapor;
        std::function<void()> yazdir;
    };
    // The three prints under test, each with the report name its stored page setup is kept under.
    const QList<Baski> baskilar{{"FormDispozYaz", [&] { DispozYazdir(db, b, false, MesajKutusu()); }},
                                {"FormGarNushaYaz", [&] { GarNushaYazdir(db, b, false); }},
                                {"YPTeslim", [&] { YPTeslimYazdir(db, b, true); }}};
    for (const Baski& c : baskilar) {
        SCOPED_TRACE(c.rapor);
        c.yazdir();
        ASSERT_FALSE(shown.isEmpty());
        // Before any setup is saved, each print keeps its own page, which differs from the setup
        // about to be stored.
        EXPECT_NE(shown.last().page.pageSizeMm(), QSizeF(257, 182));
        report::PageSetupValues v;
        v.PASADI = v.QUIKAD = QString::fromLatin1(c.rapor);
        v.SAYFAISIM = report::PageB5;
        v.PRBICIMI = QStringLiteral("Y");
        // The stored 182 wide by 257 high comes back as 257 × 182, so PRBICIMI "Y" turns the page.
        // The margins come back as left 25, top 7, right 8, bottom 9.
        v.SAYFAGEN = 182;
        v.SAYFAYUK = 257;
        v.SOL = 25;
        v.UST = 7;
        v.SAG = 8;
        v.ALT = 9;
        report::SavePageSetup(db, v);
        c.yazdir();
        EXPECT_EQ(shown.last().page.pageSizeMm(), QSizeF(257, 182));
        EXPECT_EQ(shown.last().page.marginsMm, QMarginsF(25, 7, 8, 9));
    }
    report::SetPreviewHook({});
}

// Every part of the delivery form as built (page, bands, elements and the
// rows of its line sources), one line each, so that a change in how the form
// is put together shows as a changed line.
QString teslimFormuKalemleri(const report::Report& r)
{
    QStringList out;
    // Seventeen significant digits make any change in a stored size or position show up in the
    // listing.
    const auto sayi = [](double d) { return QString::number(d, 'g', 17); };
    const auto yazi = [&](const report::ReportFont& f) {
        return QStringLiteral("%1 %2%3%4").arg(f.family, sayi(f.pointSize), f.bold ? QStringLiteral(" bold") : QString(),
                                             f.italic ? QStringLiteral(" italic") : QString());
    };
    // Opens the source and lists every row as field=type:value, so a changed value, type or field
    // order changes the line.
    const auto kaynak = [&](const report::SourcePtr& s) {
        if (!s) {
            out << QStringLiteral("    no source");
            return;
        }
        s->open();
        report::Record rec;
        while (s->next(rec)) {
            QStringList hucreler;
            for (int i = 0; i < rec.values.size(); ++i)
                hucreler << rec.fields->names().value(i) + QLatin1Char('=') + QString::fromLatin1(rec.values[i].typeName())
                                + QLatin1Char(':') + rec.values[i].toString();
            out << QStringLiteral("    row ") + hucreler.join(QLatin1Char('|'));
        }
    };
    const auto bant = [&](const report::Band& b) {
        // Lists each band's kind, name, height and print flags, then one line per element with its
        // place, texts, font, flags and expressions.
        out << QStringLiteral("  band %1 %2 h=%3 visible=%4 newPage=%5 printIf=%6 keep=%7")
                   .arg(report::BandKindName(b.kind), b.name, sayi(b.height))
                   .arg(b.visible)
                   .arg(b.newPageBefore)
                   .arg(bool(b.printIf))
                   .arg(b.hiddenRowsKeepGroups);
        for (const report::Element& e : b.elements)
            out << QStringLiteral("    %1|%2|%3,%4,%5,%6|%7|%8|%9")
                       .arg(int(e.kind))
                       .arg(e.name, sayi(e.rect.x()), sayi(e.rect.y()), sayi(e.rect.width()), sayi(e.rect.height()),
                            e.text, e.field, e.format)
                   + QStringLiteral("|align=%1|%2|visible=%3 wrap=%4 stretch=%5 pen=%6 frame=%7 image=%8 code=%9")
                         .arg(int(e.align))
                         .arg(yazi(e.font))
                         .arg(e.visible)
                         .arg(e.wordWrap)
                         .arg(e.stretch)
                         .arg(sayi(e.penWidth))
                         .arg(e.frame)
                         .arg(e.image.isNull() ? QStringLiteral("none") : QStringLiteral("set"))
                         .arg(e.barcodeSymbology)
                   + QStringLiteral("|expr=%1 '%2' printIf=%3 display=%4 chart=%5")
                         .arg(bool(e.expr))
                         .arg(e.expression)
                         .arg(bool(e.printIf))
                         .arg(bool(e.display))
                         .arg(e.chart.series.size());
    };
    const report::PageSettings& p = r.page;
    out << QStringLiteral("report %1|%2|%3").arg(r.name, r.title, yazi(r.font));
    out << QStringLiteral("page %1 %2x%3 landscape=%4 margins=%5,%6,%7,%8 printer=%9")
               .arg(int(p.paperId))
               .arg(sayi(p.sizeMm.width()), sayi(p.sizeMm.height()))
               .arg(p.landscape)
               .arg(sayi(p.marginsMm.left()), sayi(p.marginsMm.top()), sayi(p.marginsMm.right()),
                    sayi(p.marginsMm.bottom()))
               .arg(QStringLiteral("%1x%2/%3").arg(sayi(p.printerSizeMm.width()), sayi(p.printerSizeMm.height())).arg(p.printerPaperCode));
    out << QStringLiteral("source");
    kaynak(r.source);
    // The six main bands are always listed in this order, so a band that moves or changes shows up
    // at a fixed place in the listing.
    for (const report::Band* b : {&r.titleBand, &r.pageHeader, &r.columnHeader, &r.detail, &r.summary, &r.pageFooter})
        bant(*b);
    out << QStringLiteral("groups %1 aggregates %2 printTime=%3")
               .arg(r.groups.size())
               .arg(r.aggregates.size())
               .arg(r.printTime.isValid());
    for (const report::SubDetail& s : r.subDetails) {
        out << QStringLiteral("subdetail %1 readAhead=%2").arg(s.name).arg(s.readAhead);
        for (const report::Band* b : {&s.header, &s.detail, &s.footer})
            bant(*b);
        // A subdetail's source is built from its master record. Here it gets an empty record, so
        // the listed rows are what it yields without a master row.
        kaynak(s.source ? s.source(report::Record{}) : report::SourcePtr());
    }
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// A delivery form held in memory: two parts (one under warranty, one not yet
// delivered), a labour line with a fraction of an hour and a comment line;
// some header values left empty.
DispozBaskiVerisi teslimFormuVerisi(bool kapFormIsk)
{
    // Built in memory only: the print reads nothing from a database. Values include a discount on
    // the part, a not-yet-delivered warranty part, a labour line with a fraction of an hour, and a
    // zero-priced comment line.
    const auto s = [](const char* t) { return QString::fromUtf8(t); };
    DispozBaskiVerisi v;
    v.isemri = {{s("IS_EMRI_NO"), s("W000042")},
                {s("ARAC_GIRIS_TRH"), QDateTime(QDate(2025, 3, 4), QTime(0, 0))},
                {s("ARAC_GIRIS_SAAT"), QDateTime(QDate(1899, 12, 30), QTime(9, 15, 30))},
                {s("TAHMINI_TES_TRH"), QDateTime(QDate(2025, 3, 6), QTime(0, 0))},
                {s("PLAKA_NO"), s("34ÇĞ987")},
                {s("ARAC_MODEL"), s("2021")},
                {s("SASI_NO"), s("NMT1234567890ABCD")},
                {s("MOTOR_NO"), s("M16A-55")},
                {s("KM"), 123456.0},
                {s("MUSTALIM_1"), s("Ön fren balataları")},
                {s("MUSTALIM_3"), s("  Yağ kontrolü  ")},
                {s("TESLIM_EDEN"), s("Şükrü Öztürk")},
                {s("TESLIM_ED_TEL"), s("0532 111 22 33")},
                {s("KAPANIS_NOTU"), s("Fren diskleri değişti; müşteri bilgilendirildi.")}};
    v.cari = {{s("FIRMA_ADI"), s("İlkay Güneş")}, {s("ADRES_1"), s("Çiçek Sk. 5")}, {s("SEMT"), s("Kadıköy")},
              {s("ILI"), s("İSTANBUL")}, {s("TEL3"), s("0216 333 44 55")}};
    v.parcalar = {{{s("SIRANO"), 1}, {s("STOK_KOD_NO"), s("P-1")}, {s("YEDEK_P_ADI"), s("Fren Balatası")},
                   {s("STOK_MIKTAR"), 3.0}, {s("VERILEN_MIKTAR"), 2.0}, {s("STOK_FIYATI"), 100.25},
                   {s("ISK_ORAN"), 12.5}, {s("KDV"), 20.0}, {s("GARANTI_TIPI"), s("M")}},
                  {{s("SIRANO"), 2}, {s("STOK_KOD_NO"), s("P-2")}, {s("YEDEK_P_ADI"), s("Fren Diski")},
                   {s("STOK_MIKTAR"), 2.0}, {s("VERILEN_MIKTAR"), 0.0}, {s("STOK_FIYATI"), 1234.5},
                   {s("ISK_ORAN"), 0.0}, {s("KDV"), 20.0}, {s("GARANTI_TIPI"), s("G")}}};
    v.iscilikler = {{{s("SIRANO"), 1}, {s("ARIZA_KODU"), s("M100")}, {s("ARIZA_ADI"), s("Şanzıman Ayarı")},
                     {s("SURE"), 1.5}, {s("QTY"), 1.0}, {s("ISCILIK_B_FIYATI"), 200.0}, {s("ISK_ORAN"), 5.0},
                     {s("KDV"), 20.0}, {s("GARANTI_TIPI"), s("K")}},
                    {{s("SIRANO"), 2}, {s("ARIZA_KODU"), QString()}, {s("ARIZA_ADI"), s("Not: sol ön lastik aşınmış")},
                     {s("SURE"), 0.0}, {s("QTY"), 0.0}, {s("ISCILIK_B_FIYATI"), 0.0}, {s("KDV"), 0.0},
                     {s("GARANTI_TIPI"), s("M")}}};
    v.arcModelAdi = s("Vera 1.6");
    v.marka = s("TORNA");
    v.renkAdi = s("Gri");
    v.danismanAdi = s("Gülşen Çağlar");
    v.firmaAdi = s("DEMO SERVİS");
    v.firmaAdres = s("Sanayi Sitesi 1. Cadde No: 1 Merkez İSTANBUL");
    v.firmaTel = s("(0216) 555 10 20");
    v.mesulAd = s("Ömer Işık");
    v.kapFormIsk = kapFormIsk;
    // Totals come from these same lines, so the footer agrees with the lines listed above it.
    v.toplam = BelgeToplamlari(v.parcalar, v.iscilikler);
    return v;
}

// The delivery form is built from the same parts, in the same places, with
// the same texts, for each setting of its discount and VAT switches.
TEST(DispozYazTeslimFormu, ItsPartsStayAsTheyWere)
{
    QString hepsi;
    // All four combinations of the discount parameter and the VAT switch go into one listing, each
    // under its own heading line.
    for (const bool isk : {false, true})
        for (const bool kdvli : {false, true})
            hepsi += QStringLiteral("== KAPFORM_ISK %1, with VAT %2\n").arg(isk).arg(kdvli)
                     + teslimFormuKalemleri(GarNushaYazRaporu(teslimFormuVerisi(isk), kdvli));
    QFile f(test::SourceDir() + QStringLiteral("/workshop/prints/tests/teslim_formu_kalemleri.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    const QStringList beklenen = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    const QStringList bulunan = hepsi.split(QLatin1Char('\n'));
    // Lines are compared one by one, and a missing line compares as empty, so a longer or shorter
    // listing also fails. The assertion stops at the first difference and reports its 1-based line
    // number.
    for (int i = 0; i < qMax(beklenen.size(), bulunan.size()); ++i)
        ASSERT_EQ(bulunan.value(i), beklenen.value(i)) << "line " << i + 1;
}

} // namespace
