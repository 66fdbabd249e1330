// The work-order forms printed from stored templates, and their holders.
#include "../../workorders/tests/WorkOrderFixture.h"
#include "connection/DialogRunner.h"
#include "report/RaporCikti.h"
#include "report/ReportDesigner.h"
#include "workshop/prints/IsEmriSablon.h"
#include "workshop/prints/IsEmriYaz.h"
#include "util/Utf8.h"

#include <QDialog>

using namespace tornaly;
using namespace tornaly::workshop;

namespace {

using tornaly::text::S;

// Data set `hat` of the template's data (1 parts, 2 labour) for work order `no`, opened.
report::SourcePtr acilmisVeri(const report::PipelineSet& data, int hat, const QString& no)
{
    report::Record master;
    master.fields = std::make_shared<report::FieldSet>(QStringList{S("IS_EMRI_NO")});
    master.values = {no};
    const report::SourcePtr rows = data.pipelines.at(hat).rows(&master);
    rows->open();
    return rows;
}

class IsEmriSablonDb : public test::WorkOrderTest {
protected:
    void SetUp() override
    {
        WorkOrderTest::SetUp();
        RegisterIsEmriSablonlari();
        addWorkOrder(S("S000001"), S("VF1AAA11111111111"), 15000);
        for (int i = 1; i <= 2; ++i)
            insert(S("ISEAYRIN"), {{S("ISEMRI_NO"), S("S000001")}, {S("FYILI"), 2025}, {S("SIRANO"), i},
                                   {S("STOK_KOD_NO"), S("P%1").arg(i)}, {S("YEDEK_P_ADI"), S("Yağ filtresi %1").arg(i)},
                                   {S("STOK_MIKTAR"), 2.0}, {S("STOK_FIYATI"), i == 1 ? QVariant(10.5) : QVariant()},
                                   {S("KDV"), 20.0}, {S("ISK_ORAN"), 10.0}});
        // The hooks collect each previewed or printed document so the tests can look at their
        // layout. They capture `this`, which is why TearDown clears them before the fixture goes
        // away.
        report::SetPreviewHook([this](const report::Document& d) { shown.append(d); });
        report::SetPrintHook([this](const report::Document& d) { printed.append(d); });
    }
    void TearDown() override
    {
        // Both hooks are reset before the base TearDown, so no later test calls into a fixture
        // that no longer exists.
        report::SetPreviewHook({});
        report::SetPrintHook({});
        WorkOrderTest::TearDown();
    }
    // A template with the work-order number at (30, 2) of its detail band and
    // the parts lines' codes and VAT-inclusive amounts.
    QByteArray designed(const QString& title)
    {
        // The built-in start is kept, but its detail band and its first sub-detail band (the parts
        // lines) are emptied. They are refilled with named elements that `find()` can locate by
        // name in the rendered document.
        report::Report r = IsEmriSablonBaslangici(title);
        r.detail.elements.clear();
        r.detail.add(report::Named(report::Field(30, 2, 40, 5, S("IS_EMRI_NO")), S("NO")));
        r.subDetails[0].detail.elements.clear();
        r.subDetails[0].detail.add(report::Named(report::Field(5, 0, 30, 4.5, S("KOD")), S("KOD")));
        // With the ",0.00" format, the parts line's 22.68 renders as "22,68", with a decimal
        // comma.
        report::Element e = report::Expr(100, 0, 30, 4.5, nullptr, S(",0.00"));
        e.name = S("KDVLI");
        e.expression = S("[ISKLUKDVLITUTAR]");
        r.subDetails[0].detail.add(e);
        // These serialized bytes are what the test hands to SaveStoredTemplate as the designed
        // form.
        return report::SaveReportTemplate(r, S("IsEmri"));
    }

    // The parts data of work order `no`, opened.
    static report::SourcePtr parcalar(const report::PipelineSet& data, const QString& no)
    {
        // Parts rows are asked for under a master record that holds only IS_EMRI_NO, so the
        // work-order number is the only master value the data set can link on. The rows are opened
        // so that callers can call `next()` at once.
        report::Record master;
        master.fields = std::make_shared<report::FieldSet>(QStringList{S("IS_EMRI_NO")});
        master.values = {no};
        const report::SourcePtr parts = data.pipelines.at(1).rows(&master);
        parts->open();
        return parts;
    }

    // Documents passed to the preview and print hooks, in call order. Tests that count them clear
    // `shown` between steps.
    QList<report::Document> shown, printed;
};

} // namespace

TEST_F(IsEmriSablonDb, PipelinesComputeLineAmountsWithNullsAsZero)
{
    // There are three data sets: index 0 is the work order, 1 its parts and 2 its labour.
    const report::PipelineSet data = IsEmriVeriHatlari(db, S("S000001"));
    ASSERT_EQ(data.pipelines.size(), 3);
    EXPECT_TRUE(data.pipelines.at(0).fields.contains(S("VDTCKIMLIK")));
    EXPECT_TRUE(data.pipelines.at(2).fields.contains(S("TOPLAM_FYT")));
    const report::SourcePtr parts = parcalar(data, S("S000001"));
    report::Record r;
    ASSERT_TRUE(parts->next(r));
    // 2 × 10.5 = 21, and a 10% discount of that is 2.1.
    EXPECT_DOUBLE_EQ(r.value(S("TUTAR")).toDouble(), 21.0);
    EXPECT_DOUBLE_EQ(r.value(S("ISKTUT")).toDouble(), 2.1);
    // (21 − 2.1) × 1.20 = 22.68. A tolerance is used because the product is not exact in binary
    // floating point.
    EXPECT_NEAR(r.value(S("ISKLUKDVLITUTAR")).toDouble(), 22.68, 1e-9);
    ASSERT_TRUE(parts->next(r));
    EXPECT_DOUBLE_EQ(r.value(S("TUTAR")).toDouble(), 0); // a NULL price
    // The NULL price yields 0 through the discount and VAT steps as well, not a null amount.
    EXPECT_DOUBLE_EQ(r.value(S("ISKLUKDVLITUTAR")).toDouble(), 0);
}

// The work order's data carry the customer's e-mail and the vehicle's sale
// (sales invoice) date for the designed forms.
TEST_F(IsEmriSablonDb, TheWorkOrderDataCarryTheCustomersMailAndTheVehiclesSaleDate)
{
    // The vehicle is registered to the work order's own customer, so the work-order row can reach
    // both the vehicle card and the customer.
    addVehicle(S("VF1AAA11111111111"), S("34AB12"),
               scalar(S("SELECT CARI_KOD FROM ISEMRI WHERE IS_EMRI_NO = 'S000001'")).toString());
    // The sale date is stored as midnight, and Query::toDate compares only the day.
    db.exec(S("UPDATE ARAC SET FAT_TRH = :T WHERE SASE_NO = 'VF1AAA11111111111'"),
            {{S("T"), QDateTime(QDate(2023, 5, 12), QTime(0, 0))}});
    db.exec(S("UPDATE CARI SET EMAIL = 'ayse@ornek.com.tr' WHERE CARI_KOD = "
              "(SELECT CARI_KOD FROM ISEMRI WHERE IS_EMRI_NO = 'S000001')"));
    const report::PipelineSet data = IsEmriVeriHatlari(db, S("S000001"));
    // The work-order data set is opened without a master record.
    const report::SourcePtr is = data.pipelines.at(0).rows(nullptr);
    is->open();
    report::Record r;
    ASSERT_TRUE(is->next(r));
    EXPECT_EQ(r.value(S("EMAIL")).toString(), S("ayse@ornek.com.tr"));
    EXPECT_EQ(Query::toDate(r.value(S("ARAC_SATIS_TRH"))), QDate(2023, 5, 12));
    EXPECT_EQ(r.value(S("IS_EMRI_NO")).toString(), S("S000001"));
}

// The work order's data carry what a designed form may print under the
// names it knows: the maker, the customer's fax, the vehicle card's sale and
// first-registration days and engine number, the receiving adviser and the
// closing note, and the second address line joined with the district and the
// city.
TEST_F(IsEmriSablonDb, TheWorkOrderDataCarryTheNamesADesignedFormPrints)
{
    addVehicle(S("VF1AAA11111111111"));
    // The vehicle card's engine number (KARTMOTOR) differs from the work order's (IEMOTOR). The
    // expectation below shows that the card's number is the one the data carry.
    db.exec(S("UPDATE ARAC SET FAT_TRH = :S, TRF_CIKIS_TRH = :T, MOTOR_NO = 'KARTMOTOR' WHERE SASE_NO = 'VF1AAA11111111111'"),
            {{S("S"), QDateTime(QDate(2023, 5, 12), QTime(0, 0))}, {S("T"), QDateTime(QDate(2023, 5, 20), QTime(0, 0))}});
    db.exec(S("UPDATE MARKALAR SET URETICI = 'Varnek Otomotiv' WHERE MARKA_KOD = 'VARNEK'"));
    db.exec(S("UPDATE CARI SET ADRES_2 = 'Moda Cad. 5', SEMT = :S, ILI = :I, FAKS = '0216 555 12 09' WHERE CARI_KOD = "
              "(SELECT CARI_KOD FROM ISEMRI WHERE IS_EMRI_NO = 'S000001')"),
            {{S("S"), S("Kadıköy")}, {S("I"), S("İSTANBUL")}});
    db.exec(S("UPDATE ISEMRI SET ARAC_TIP = 'VRN1600', ARAC_TESLIM_ALAN = 'P01', KAPANIS_NOTU = 'Yıkama yapıldı', "
              "MOTOR_NO = 'IEMOTOR' WHERE IS_EMRI_NO = 'S000001'"));
    const report::SourcePtr is = IsEmriVeriHatlari(db, S("S000001")).pipelines.at(0).rows(nullptr);
    is->open();
    report::Record r;
    ASSERT_TRUE(is->next(r));
    // Each pair is a field name and its expected text. ADRES_2 is the second address line joined
    // to the district and the city with single spaces.
    const QList<std::pair<const char*, QString>> metinler{
        {"URETICI", S("Varnek Otomotiv")}, {"FAKS", S("0216 555 12 09")}, {"TESLIM_ALAN", S("P01")},
        {"KAPAMA_NOTU", S("Yıkama yapıldı")}, {"ADRES_2", S("Moda Cad. 5 Kadıköy İSTANBUL")},
        {"MOTOR_NO", S("KARTMOTOR")}};
    for (const auto& [alan, deger] : metinler)
        EXPECT_EQ(r.value(QString::fromLatin1(alan)).toString().trimmed(), deger) << alan;
    EXPECT_EQ(Query::toDate(r.value(S("SATIS_TRH"))), QDate(2023, 5, 12));
    EXPECT_EQ(Query::toDate(r.value(S("TRF_CIKIS_TRH"))), QDate(2023, 5, 20));
}

// A work order without parts gives its parts data one empty row, so that a
// designed form prints one (empty) detail line under its header.
TEST_F(IsEmriSablonDb, AWorkOrderWithoutPartsGivesOneEmptyPartsRow)
{
    // This second work order has no ISEAYRIN rows at all.
    addWorkOrder(S("S000009"), S("VF1AAA99999999999"), 1000);
    const report::SourcePtr parts = parcalar(IsEmriVeriHatlari(db, S("S000009")), S("S000009"));
    report::Record r;
    ASSERT_TRUE(parts->next(r)) << "no row for a work order without parts";
    // The descriptive fields of the placeholder row are null, while the computed TUTAR reads 0.
    for (const char* alan : {"SIRANO", "KOD", "AD", "MIKTAR", "FIYAT"})
        EXPECT_TRUE(r.value(QString::fromLatin1(alan)).isNull()) << alan;
    EXPECT_DOUBLE_EQ(r.value(S("TUTAR")).toDouble(), 0);
    EXPECT_FALSE(parts->next(r));
}

// A labour line carries the attendance intervals its repairer has on the
// work order: one row per interval, a line without a repairer or intervals once.
TEST_F(IsEmriSablonDb, LabourLinesCarryTheRepairersAttendanceIntervals)
{
    // Repairer U1 has a name, so the labour data can show ONARAN_ADI for lines it repairs.
    insert(S("ISCIUSTA"), {{S("ISCI_KOD"), S("U1")}, {S("ISCI_ADI"), S("Usta Bir")}});
    const auto iscilik = [&](int sira, const QVariant& onaran) {
        insert(S("ISCILIK"), {{S("ISEMRI_NO"), S("S000001")}, {S("FYILI"), 2025}, {S("SIRANO"), sira},
                              {S("ARIZA_KODU"), S("M%1").arg(sira)}, {S("ARIZA_ADI"), S("İşçilik %1").arg(sira)},
                              {S("SURE"), 1.0}, {S("QTY"), 1}, {S("ISCILIK_B_FIYATI"), 100.0}, {S("ONARAN_KISI"), onaran}});
    };
    iscilik(1, S("U1"));
    iscilik(2, QVariant());
    // The time clock's two intervals of U1 on this work order, and one on another.
    const auto aralik = [&](const QString& ie, QTime bas, QTime bit) {
        insert(S("PEROKUM"), {{S("TARIH"), QDateTime(QDate(2025, 1, 10), QTime(0, 0))}, {S("PER_KOD"), S("U1")},
                              {S("SAATBAS"), QDateTime(QDate(2025, 1, 10), bas)},
                              {S("SAATBIT"), QDateTime(QDate(2025, 1, 10), bit)}, {S("TIPKOD"), S("I")}, {S("IENO"), ie}});
    };
    // The two S000001 intervals are inserted later-first. The S000002 interval must not appear on
    // this work order's lines.
    aralik(S("S000001"), QTime(13, 0), QTime(14, 30));
    aralik(S("S000001"), QTime(8, 15), QTime(10, 0));
    aralik(S("S000002"), QTime(10, 0), QTime(11, 0));

    const report::PipelineSet data = IsEmriVeriHatlari(db, S("S000001"));
    ASSERT_TRUE(data.pipelines.at(2).fields.contains(S("SAATBAS")));
    ASSERT_TRUE(data.pipelines.at(2).fields.contains(S("SAATBIT")));
    const report::SourcePtr satirlar = acilmisVeri(data, 2, S("S000001"));
    QStringList okunan;
    report::Record r;
    while (satirlar->next(r)) {
        const QVariant bas = r.value(S("SAATBAS")), bit = r.value(S("SAATBIT"));
        // Each row reads as "code name start-end", with "-" for a null start and nothing for a
        // null end. Line M2, with no name and no interval, therefore reads "M2  --".
        okunan << r.value(S("ARIZA_KODU")).toString() + S(" ") + r.value(S("ONARAN_ADI")).toString() + S(" ")
                      + (bas.isNull() ? S("-") : Query::toDateTime(bas).toString(S("HH:mm"))) + S("-")
                      + (bit.isNull() ? S("") : Query::toDateTime(bit).toString(S("HH:mm")));
    }
    // 08:15 comes before 13:00 although it was inserted second, so one line's intervals come
    // ordered by start time.
    EXPECT_EQ(okunan, (QStringList{S("M1 Usta Bir 08:15-10:00"), S("M1 Usta Bir 13:00-14:30"), S("M2  --")}));
}

// A work order without labour gives its labour data one empty row, as its
// parts data do, so that a designed form prints one (empty) labour line.
TEST_F(IsEmriSablonDb, AWorkOrderWithoutLabourGivesOneEmptyLabourRow)
{
    // The fixture adds no ISCILIK rows to S000001, so its labour data hold only the placeholder
    // row.
    const report::SourcePtr satirlar = acilmisVeri(IsEmriVeriHatlari(db, S("S000001")), 2, S("S000001"));
    report::Record r;
    ASSERT_TRUE(satirlar->next(r)) << "no row for a work order without labour";
    for (const char* alan : {"SIRANO", "ARIZA_KODU", "ARIZA_ADI", "SURE", "ONARAN_ADI", "SAATBAS", "ISCILIK_B_FIYATI"})
        EXPECT_TRUE(r.value(QString::fromLatin1(alan)).isNull()) << alan;
    // The placeholder's TOPLAM_FYT is 0 rather than null, so totals over the labour lines stay
    // numeric.
    EXPECT_DOUBLE_EQ(r.value(S("TOPLAM_FYT")).toDouble(), 0);
    EXPECT_FALSE(satirlar->next(r));
}

TEST_F(IsEmriSablonDb, OpeningAndClosingFormsPrintTheirStoredTemplates)
{
    // Mode 1 prints the opening form from SablonIEAcilis and mode 2 the closing form from
    // SablonIEKapanis.
    for (const auto& [mode, name] : {std::pair{1, SablonIEAcilis}, std::pair{2, SablonIEKapanis}}) {
        shown.clear();
        // Nothing stored: the built-in form.
        IsEmriKapaYazdir(db, mode, S("S000001"));
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown.first().find(1, S("NO")).isEmpty());
        const report::TemplateHolder& h = *report::FindTemplateHolder(name);
        // The template row is made to exist first, so that ReadStoredTemplate has a version to
        // pass on to the save.
        report::EnsureTemplateRow(db, h);
        int version = report::ReadStoredTemplate(db, h).version;
        report::SaveStoredTemplate(db, h, designed(name), version);
        IsEmriKapaYazdir(db, mode, S("S000001"));
        ASSERT_EQ(shown.size(), 2);
        const report::Document& d = shown.last();
        const QList<report::LayoutItem> no = d.find(1, S("NO"));
        ASSERT_EQ(no.size(), 1) << name.toStdString();
        EXPECT_EQ(no.first().text, S("S000001"));
        // The position is x = 10 + 30 (margin plus the item's left) and y = 10 + 12 + 2 (margin,
        // page header height and the item's top in the band).
        EXPECT_EQ(no.first().rect.topLeft(), QPointF(10 + 30, 10 + 12 + 2)); // margin, page header, the item's place
        const QList<report::LayoutItem> kod = d.find(1, S("KOD"));
        // Both parts lines print, and the second is P2.
        ASSERT_EQ(kod.size(), 2);
        EXPECT_EQ(kod.at(1).text, S("P2"));
        EXPECT_EQ(d.find(1, S("KDVLI")).first().text, S("22,68"));
    }
    // Neither mode produces a message, so a usable template is taken without any warning.
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(IsEmriSablonDb, ADamagedTemplatePrintsTheBuiltInFormAndSaysSo)
{
    const report::TemplateHolder& h = *report::FindTemplateHolder(SablonYetkiliServis);
    int version = 0;
    // A valid envelope with an element of unknown kind "Hologram" makes the stored template
    // unusable.
    report::SaveStoredTemplate(db, h, QByteArray("{\"format\": \"tornaly-report\", \"version\": 1, \"bands\": "
                                                 "{\"Detail\": {\"elements\": [{\"kind\": \"Hologram\"}]}}}"),
                               version);
    YetkiliServisFormuYazdir(db, S("S000001"));
    ASSERT_EQ(printed.size(), 1);
    // The fallback built-in form still has text on page 1.
    EXPECT_FALSE(printed.first().texts(1).isEmpty());
    ASSERT_EQ(messages.texts().size(), 1);
    // The message names the form and says the standard form was printed instead.
    EXPECT_TRUE(messages.lastText().startsWith(S("\"Yetkili Servis Formu\" tasarımı kullanılamadı, standart form basıldı.")));
}

TEST_F(IsEmriSablonDb, DesignerRowIsCreatedOnceOnANewDatabase)
{
    int opened = 0;
    // The modal runner stands in for the designer dialog's exec loop. It counts each designer
    // opened and rejects it, so no design is ever saved.
    SetModalRunner([&](QDialog& d) {
        if (auto* t = qobject_cast<report::TRaporTasarim*>(&d)) {
            ++opened;
            // The built-in start: the parts and labour lines are sub-details of the work order.
            EXPECT_TRUE(t->bandNames().join(S(",")).contains(S("Yedekparça")));
        }
        return int(QDialog::Rejected);
    });
    // Mode 1 is opened twice and mode 2 once: three openings over two templates.
    IETasarimAc(db, 1);
    IETasarimAc(db, 1);
    IETasarimAc(db, 2);
    SetModalRunner({});
    EXPECT_EQ(opened, 3);
    // Only two rows exist after three openings, so a template's row is created once and reused.
    // TEMPLATE stays null because every dialog was rejected.
    Query q(db, S("SELECT PASADI, RBUILD_ADI, TEMPLATE FROM RBSAYFA ORDER BY PASADI"));
    q.exec();
    QStringList rows;
    while (q.next()) {
        rows << q.str(S("PASADI"));
        EXPECT_EQ(q.str(S("RBUILD_ADI")), q.str(S("PASADI")));
        EXPECT_TRUE(q.value(S("TEMPLATE")).isNull());
    }
    EXPECT_EQ(rows, (QStringList{SablonIEAcilis, SablonIEKapanis}));
}
