/*
 * Checks the catalogue's save and delete rules against the fixture's database. It covers empty and
 * duplicate codes, deletes refused while a code is in use, the segment list's confirm-then-delete,
 * a model delete that takes its colour links with it, brand and segment coupling, model defaults,
 * the colour check lists and model pictures. Saves expected to be refused run under Guard, which
 * then returns false, and the fixture's messages recorder is read for each shown text, icon and
 * buttons. Several checks depend on rows the fixture seeds, such as segment SEDAN, model VRN1600
 * and colour BYZ.
 */
#include "VehicleFixture.h"
#include "workshop/vehicles/Catalogue.h"
#include "workshop/vehicles/forms/CodeLists.h"
#include "guard/FormGuard.h"

#include <QBuffer>
#include <QImage>
#include <QPushButton>

using namespace tornaly;
using namespace tornaly::workshop;

class CatalogueTest : public test::VehicleTest {};

TEST_F(CatalogueTest, CodeTableSavesRefuseEmptyAndDuplicateCodes)
{
    // A code of spaces only is refused the same way as an empty one.
    EXPECT_FALSE(Guard([&] { SaveSegment(db, {{QStringLiteral("MODEL_KOD"), QStringLiteral("  ")}}, true); }));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Araç Tip Kodu Bilgisini Vermeden Kayıt Saklanamaz."));
    // SEDAN is already among the fixture's segments.
    EXPECT_FALSE(Guard([&] { SaveSegment(db, {{QStringLiteral("MODEL_KOD"), QStringLiteral("SEDAN")}}, true); }));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Aynı Kodlu Kayıt Var."));
    EXPECT_FALSE(Guard([&] { SaveTariff(db, {}, true); }));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Tarife Kodu Bilgisini Vermeden Kayıt Saklanamaz."));
    SaveTariff(db, {{QStringLiteral("TARIFE_KOD"), QStringLiteral("T1")}, {QStringLiteral("TAV"), 1500.0}}, true);
    EXPECT_FALSE(Guard([&] { SaveTariff(db, {{QStringLiteral("TARIFE_KOD"), QStringLiteral("T1")}}, true); }));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Aynı Kodlu Kayıt Var."));
    // One TAVERGI row proves the refused duplicate wrote nothing.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAVERGI")), 1);

    // Colour checks in the card's order, each under "Eksik Veri".
    struct Case {
        QVariantMap row;
        QString text;
    } cases[] = {
        {{}, QStringLiteral("Renk Kodu Bilgisi Boş Geçilemez.")},
        {{{QStringLiteral("ARC_RENK_KODU"), QStringLiteral("KRM")}}, QStringLiteral("Renk Adı Bilgisi Boş Geçilemez.")},
        {{{QStringLiteral("ARC_RENK_KODU"), QStringLiteral("KRM")}, {QStringLiteral("ARC_RENK_ADI"), QStringLiteral("KIRMIZI")}},
         QStringLiteral("Renk Tipi Bilgisi Boş Geçilemez.")},
        {{{QStringLiteral("ARC_RENK_KODU"), QStringLiteral("BYZ")}, {QStringLiteral("ARC_RENK_ADI"), QStringLiteral("X")},
          {QStringLiteral("RENK_TIP"), QStringLiteral("D")}},
         QStringLiteral("Aynı Kodlu Kayıt Var.")},
    };
    for (const Case& c : cases) {
        // The recorder is cleared per case, so a count of 1 proves each refusal shows exactly one
        // box.
        messages.clear();
        EXPECT_FALSE(Guard([&] { SaveColour(db, c.row, true); }));
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.lastText(), c.text);
    }
    // Because of the clear, the first entry after the loop is the last case's only one: the
    // duplicate.
    EXPECT_EQ(messages.entries().first().caption, QString()); // duplicate: no caption
    // The duplicate of a segment, a tariff or a colour is a warning with a Cancel button.
    EXPECT_EQ(messages.entries().first().icon, MsgIcon::Warning);
    EXPECT_EQ(messages.entries().first().buttons, MsgButtons(MsgCancel));
    // An empty row gives the first check's text.
    EXPECT_EQ(RenkEksigi({}), QStringLiteral("Renk Kodu Bilgisi Boş Geçilemez.")); // the card shows it under "Eksik Veri"
}

TEST_F(CatalogueTest, DeletesRefuseCodesInUse)
{
    addVehicle(QStringLiteral("VIN1"));
    // The vehicle's interior colour GRI and the model's tariff T1 put both codes in use.
    db.exec(QStringLiteral("UPDATE ARAC SET IC_RENK = 'GRI'"));
    db.exec(QStringLiteral("UPDATE MODEL SET TAV_KOD = 'T1'"));
    insert(QStringLiteral("TAVERGI"), {{QStringLiteral("TARIFE_KOD"), QStringLiteral("T1")}});

    struct Case {
        std::function<QString()> del;
        QString refusal;
    } refused[] = {
        {[&] { return DeleteSegment(db, QStringLiteral("SEDAN")); }, QStringLiteral("Bu Kayıt Model Kayıtlarına İşlenmiş.Silinemez!")},
        {[&] { return DeleteTariff(db, QStringLiteral("T1")); }, QStringLiteral("Bu Kayıt Model Kartında Kullanılmakta. Silinemez!")},
        {[&] { return DeleteColour(db, QStringLiteral("BYZ")); }, QStringLiteral("Bu Renk Kodu Araç Kayıtlarına İşlenmiş.Silinemez!")},
        {[&] { return DeleteColour(db, QStringLiteral("GRI")); }, QStringLiteral("Bu Renk Kodu Araç Kayıtlarına İşlenmiş.Silinemez!")},
        {[&] { return DeleteModel(db, QStringLiteral("VRN1600")); }, QStringLiteral("Bu Model Araç Kayıtlarında Kullanılmış.Silinemez!")},
    };
    for (Case& c : refused)
        EXPECT_EQ(c.del(), c.refusal);
    // Counts are unchanged after the refusals: 4 colours and 1 model remain.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RENK")), 4);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MODEL")), 1);

    // No model uses HB, so it is deleted and 2 segments are left.
    EXPECT_EQ(DeleteSegment(db, QStringLiteral("HB")), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MODELKOD")), 2);
}

// "Sil" of the segment list asks first: "No" deletes nothing, "Yes" deletes.
TEST_F(CatalogueTest, TheSegmentListAsksBeforeItDeletes)
{
    ctx.AktifKullanici.arac_al = QStringLiteral("Y");
    ctx.AktifKullanici.diger05 = QStringLiteral("Y");
    TFormTypeBr list(ctx, 0);
    list.tablo();
    list.show();
    ASSERT_TRUE(list.locate(QStringLiteral("MODEL_KOD"), QStringLiteral("HB")));
    // The first prompt is answered No. The second click shows the same question, and the row is
    // then gone.
    messages.answer(MsgNo);
    list.BtnSil->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Kayıt Silinsin mi?")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MODELKOD WHERE MODEL_KOD = 'HB'")), 1);
    messages.clear();
    list.BtnSil->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Kayıt Silinsin mi?")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MODELKOD WHERE MODEL_KOD = 'HB'")), 0);

    // A segment a model uses: the refusal in a box with "Cancel".
    ASSERT_TRUE(list.locate(QStringLiteral("MODEL_KOD"), QStringLiteral("SEDAN")));
    messages.clear();
    list.BtnSil->click();
    // Two boxes: the question, then the refusal with only Cancel.
    ASSERT_EQ(messages.count(), 2);
    EXPECT_EQ(messages.lastText(), QStringLiteral("Bu Kayıt Model Kayıtlarına İşlenmiş.Silinemez!"));
    EXPECT_EQ(messages.entries().last().buttons, MsgButtons(MsgCancel));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MODELKOD WHERE MODEL_KOD = 'SEDAN'")), 1);
}

TEST_F(CatalogueTest, ModelDeleteTakesItsColourLinksInOneGo)
{
    // Exterior BYZ and its interior GRI are linked first, so the delete must empty both link
    // tables.
    SaveModelExteriors(db, QStringLiteral("VRN1600"), {{QStringLiteral("BYZ"), {}, true}});
    SaveModelInteriors(db, QStringLiteral("VRN1600"), QStringLiteral("BYZ"), {{QStringLiteral("GRI"), {}, true}});
    EXPECT_EQ(DeleteModel(db, QStringLiteral("VRN1600")), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MODEL")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MODELRNK")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MODELICRENK")), 0);
}

TEST_F(CatalogueTest, BrandAndSegmentCoupling)
{
    // The segments of a brand: its own and those for every brand.
    QStringList codes;
    // The brand's own HB comes before GENEL, which every brand has.
    for (const QVariantMap& s : SegmentsOfBrand(db, QStringLiteral("KORSA")))
        codes << s.value(QStringLiteral("MODEL_KOD")).toString().trimmed();
    EXPECT_EQ(codes, QStringList({QStringLiteral("HB"), QStringLiteral("GENEL")}));

    QVariantMap model{{QStringLiteral("MARKA"), QStringLiteral("VARNEK")}, {QStringLiteral("MODEL"), QStringLiteral("SEDAN")},
                      {QStringLiteral("OZEL1"), QStringLiteral("VS1")}};
    // A segment of another brand moves the model to that brand.
    ModelSegmentChosen(model, SegmentsOfBrand(db, QStringLiteral("KORSA")).first());
    EXPECT_EQ(model.value(QStringLiteral("MARKA")).toString(), QStringLiteral("KORSA"));
    EXPECT_EQ(model.value(QStringLiteral("MODEL")).toString(), QStringLiteral("HB"));
    EXPECT_EQ(model.value(QStringLiteral("OZEL1")).toString(), QStringLiteral("KH1"));
    // A brand that lacks the segment clears it; one that offers it keeps it.
    model.insert(QStringLiteral("MARKA"), QStringLiteral("VARNEK"));
    // VARNEK lacks HB, so MODEL and OZEL1 are cleared. GENEL is offered by every brand, so it
    // stays.
    ModelBrandChanged(model, SegmentsOfBrand(db, QStringLiteral("VARNEK")));
    EXPECT_TRUE(model.value(QStringLiteral("MODEL")).toString().isEmpty());
    EXPECT_TRUE(model.value(QStringLiteral("OZEL1")).toString().isEmpty());
    model.insert(QStringLiteral("MODEL"), QStringLiteral("GENEL"));
    ModelBrandChanged(model, SegmentsOfBrand(db, QStringLiteral("VARNEK")));
    EXPECT_EQ(model.value(QStringLiteral("MODEL")).toString(), QStringLiteral("GENEL"));
}

TEST_F(CatalogueTest, ModelSaveRulesAndNewRowDefaults)
{
    QVariantMap m{{QStringLiteral("ARC_MODEL_KODU"), QStringLiteral("KRS1")},
                  {QStringLiteral("ARC_MODEL_ADI"), QStringLiteral("KORSA HB")},
                  {QStringLiteral("MARKA"), QStringLiteral("KORSA")}};
    // Without MODEL the segment check refuses. Adding HB and KH1 lets the save through.
    EXPECT_FALSE(Guard([&] { SaveModel(db, m, true); }));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Modelin Segment Kodu Bilgisini Vermeden Kayıt Saklanamaz."));
    m.insert(QStringLiteral("MODEL"), QStringLiteral("HB"));
    m.insert(QStringLiteral("OZEL1"), QStringLiteral("KH1"));
    SaveModel(db, m, true);
    // A new model is stored with D_BASI_STK_MIK 1.0 and SIP_VERILEBILIR 0.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT D_BASI_STK_MIK FROM MODEL WHERE ARC_MODEL_KODU = 'KRS1'")).toDouble(), 1.0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT SIP_VERILEBILIR FROM MODEL WHERE ARC_MODEL_KODU = 'KRS1'")).toInt(), 0);
    EXPECT_FALSE(Guard([&] { SaveModel(db, m, true); }));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Aynı Kodlu Kayıt Var."));
    // An empty row is refused with the code message, so the code check runs before the segment
    // check.
    EXPECT_FALSE(Guard([&] { SaveModel(db, {}, true); }));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Model Kodu Bilgisini Vermeden Kayıt Saklanamaz."));
}

TEST_F(CatalogueTest, ColourCheckLists)
{
    const QString m = QStringLiteral("VRN1600");
    auto items = ModelExteriorItems(db, m, false);
    ASSERT_EQ(items.size(), 2);
    // The code is padded to 8 characters before "-" and the name: "BYZ" plus 5 spaces.
    EXPECT_EQ(items[0].text, QStringLiteral("BYZ     -BEYAZ"));
    for (auto& it : items)
        it.checked = true;
    SaveModelExteriors(db, m, items);
    SaveModelInteriors(db, m, QStringLiteral("BYZ"), {{QStringLiteral("GRI"), {}, true}, {QStringLiteral("BEJ"), {}, true}});
    SaveModelInteriors(db, m, QStringLiteral("SYH"), {{QStringLiteral("GRI"), {}, true}});
    EXPECT_TRUE(ModelInteriorItems(db, m, QStringLiteral("BYZ"))[0].checked);

    // Unticking black removes it with its interiors; white keeps its own.
    items = ModelExteriorItems(db, m, false);
    EXPECT_TRUE(items[0].checked && items[1].checked);
    // items[1] is black (SYH). Unticking it leaves 1 MODELRNK row, removes SYH's interior, and
    // keeps BYZ's 2 interiors.
    items[1].checked = false;
    SaveModelExteriors(db, m, items);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MODELRNK")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MODELICRENK WHERE RENK_KOD = 'BYZ'")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MODELICRENK WHERE RENK_KOD = 'SYH'")), 0);

    // Only four-character exterior codes in brand-dealer mode.
    EXPECT_TRUE(ModelExteriorItems(db, m, true).isEmpty());
}

TEST_F(CatalogueTest, PictureMustBeAnImage)
{
    // Bytes that do not decode as an image are refused, and no RESIMLER row is written.
    EXPECT_FALSE(Guard([&] { SaveModelPicture(db, QStringLiteral("VRN1600"), QByteArrayLiteral("not a picture")); }));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Seçilen dosya bir resim değil."));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RESIMLER")), 0);

    // A real 4×4 red JPEG, encoded in memory through a QBuffer.
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray jpg;
    QBuffer buf(&jpg);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPG");
    SaveModelPicture(db, QStringLiteral("VRN1600"), jpg);
    // Saving twice keeps one row of type M, and the picture reads back byte for byte.
    SaveModelPicture(db, QStringLiteral("VRN1600"), jpg); // replaces, never a second row
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RESIMLER WHERE TIP = 'M'")), 1);
    EXPECT_EQ(ModelPicture(db, QStringLiteral("VRN1600")), jpg);
}
