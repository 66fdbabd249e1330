/*
 * Tests the claim workflow over a work order's lines. ClaimYeni builds an unsaved Claim from IE1's
 * claimable part (ISEAYRIN) and labour (ISCILIK) lines, ClaimSakla stores it and stamps those
 * lines with its number, and ClaimOku reads it back. Further tests cover totals and VAT, the
 * report pipelines, saves that must be all or nothing under injected failures, status answers and
 * deletion, renumbering, code tables and the list's filter SQL. The fixture seeds customer C1 and
 * work order IE1 and sets the working year, the claim code and the labour and part discounts in
 * ctx, which the claims read.
 */
#include "aftersales/AftersalesSchema.h"
#include "aftersales/claims/ClaimListe.h"
#include "aftersales/claims/ClaimSablonu.h"
#include "aftersales/claims/GarantiKarti.h"
#include "report/ReportEngine.h"
#include "aftersales/claims/Claims.h"
#include "aftersales/claims/HasarKod.h"
#include "sql/RecordUpdate.h"
#include "guard/FormGuard.h"
#include "guard/IslemReddi.h"
#include "sql/SqlHelpers.h"
#include "testsupport/TestSupport.h"

namespace tornaly::aftersales {
namespace {

class ClaimsTest : public test::DbTest {
protected:
    void registerSchema() override { aftersales::RegisterSchema(); }
    void SetUp() override
    {
        DbTest::SetUp();
        ctx.CalismaYiliNo = 2026;
        // Claim code 7 of 2026 puts new claims above 26*1e8 + 7*1e4 = 2600070000, the base that
        // the save and renumber tests expect.
        ctx.ClaimKodNo = 7;
        // New labour rows take the 10 % discount and new part rows the 5 %, as the first save test
        // checks.
        ctx.ClaimIscIsk = 10;
        ctx.ClaimPrcIsk = 5;
        // The customer starts marked as transferred, so that the save test can see the save clear
        // the mark.
        db.exec(QStringLiteral("INSERT INTO CARI (CARI_KOD, AKTARILDI) VALUES ('C1', 1)"));
        // IE1's vehicle entry time on 2026-03-01 becomes the claim's repair date, and its chassis
        // number becomes CL_SASE.
        isEmri(QStringLiteral("IE1"));
    }
    void isEmri(const QString& no)
    {
        db.exec(QStringLiteral("INSERT INTO ISEMRI (IS_EMRI_NO, FYILI, CARI_KOD, SASI_NO, MOTOR_NO, PLAKA_NO, KM, "
                               "TESLIM_TRH, ARAC_GIRIS_TRH, TAHMINI_TES_TRH) VALUES (:NO, 2026, 'C1', "
                               "'WVWZZZ1JZXW000001', 'M123', '34ABC01', 45000, :TES, :GIR, :BIT)"),
                {{QStringLiteral("NO"), no},
                 {QStringLiteral("TES"), QDateTime(QDate(2025, 1, 10), QTime())},
                 {QStringLiteral("GIR"), QDateTime(QDate(2026, 3, 1), QTime(9, 0))},
                 {QStringLiteral("BIT"), QDateTime(QDate(2026, 3, 2), QTime())}});
    }
    // Adds a part line of IE1. gar is its warranty type: "G" lines are claimed and "M" lines are
    // not, and the stock code is "P" followed by the row number.
    void parca(const QString& ie, int sira, const char* gar, double mik, double fyt)
    {
        db.exec(QStringLiteral("INSERT INTO ISEAYRIN (ISEMRI_NO, FYILI, SIRANO, STOK_KOD_NO, STOK_MIKTAR, STOK_FIYATI, "
                               "GARANTI_TIPI) VALUES (:IE, 2026, :S, :K, :M, :F, :G)"),
                {{QStringLiteral("IE"), ie}, {QStringLiteral("S"), sira},
                 {QStringLiteral("K"), QStringLiteral("P%1").arg(sira)}, {QStringLiteral("M"), mik},
                 {QStringLiteral("F"), fyt}, {QStringLiteral("G"), QString::fromLatin1(gar)}});
    }
    // Adds a labour line whose fault code is "L", the row number and "ABCDEF"; warranty types "G"
    // and "I" are both claimed.
    void iscilik(const QString& ie, int sira, const char* gar, int qty, double sure, double fyt)
    {
        db.exec(QStringLiteral("INSERT INTO ISCILIK (ISEMRI_NO, FYILI, SIRANO, ARIZA_KODU, QTY, SURE, ISCILIK_B_FIYATI, "
                               "GARANTI_TIPI) VALUES (:IE, 2026, :S, :K, :Q, :SU, :F, :G)"),
                {{QStringLiteral("IE"), ie}, {QStringLiteral("S"), sira},
                 {QStringLiteral("K"), QStringLiteral("L%1ABCDEF").arg(sira)}, {QStringLiteral("Q"), qty},
                 {QStringLiteral("SU"), sure}, {QStringLiteral("F"), fyt}, {QStringLiteral("G"), QString::fromLatin1(gar)}});
    }
    // Reads the first column of a single-value query as an int.
    int count(const QString& sql, const QVariantMap& b = {}) { return Deger(db, sql, b).toInt(); }
    // The claim number stamped on IE1's line in the given table; null while the line belongs to no
    // claim.
    QVariant stamp(const char* table, int sira)
    {
        return Deger(db, QStringLiteral("SELECT CLAIMNO FROM %1 WHERE ISEMRI_NO='IE1' AND SIRANO=:S")
                                 .arg(QString::fromLatin1(table)),
                         QVariantMap{{QStringLiteral("S"), sira}});
    }
    // A claim of IE1 ready to save (the user enters the model and the damage code).
    Claim yeniClaim()
    {
        // ClaimYeni gives at least one damage row, and the save refuses a claim whose model or
        // first damage code is empty, so both are filled here.
        std::optional<Claim> c = ClaimYeni(ctx, db, QStringLiteral("IE1"));
        EXPECT_TRUE(c.has_value());
        c->m[QStringLiteral("CL_ARACTIP")] = QStringLiteral("GOLF");
        c->hatalar.front().CD_HATAKOD = QStringLiteral("H01");
        return *c;
    }
    // A stored claim of IE1 with one warranty part and one warranty labour
    // line, as "Yeni" and the save make it; `no` takes its number.
    void kayitliClaim(double& no)
    {
        // One "G" part at 100 and one "G" labour line of 1 × 1 h at 100, so the stored claim has
        // one row in each of the four claim tables and two stamped lines.
        parca(QStringLiteral("IE1"), 1, "G", 1, 100);
        iscilik(QStringLiteral("IE1"), 1, "G", 1, 1, 100);
        Claim c = yeniClaim();
        // An ASSERT in a void helper only ends the helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(ClaimSakla(ctx, db, c));
        no = c.no();
    }
    int tableCount(const char* table, const char* col, double no)
    {
        // The table and column names are spliced into the SQL text; only the number is bound.
        return count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :NO").arg(QString::fromLatin1(table), QString::fromLatin1(col)),
                     {{QStringLiteral("NO"), no}});
    }
};

TEST_F(ClaimsTest, LabourAndPartTotals)
{
    struct Case {
        const char* harici;
        double miktar, sure, fiyat, iskonto;
        double tutar, normal, harici_, zaman;
    };
    // Row 1: 2 × 1.5 h × 100 = 300, less 10 % = 270, booked as external because CS_HARICI is "E".
    // Row 2 is the same amount booked as normal. Row 3 has no time, so 0. Row 4 has a 100 %
    // discount, so 0, yet its 2 hours still count. The part is always 3 × 40 = 120, less 25 % =
    // 90.
    const Case cases[] = {
        {"E", 2, 1.5, 100, 10, 270, 0, 270, 3},
        {"", 2, 1.5, 100, 10, 270, 270, 0, 3},
        {"", 1, 0, 100, 0, 0, 0, 0, 0},
        {"E", 1, 2, 50, 100, 0, 0, 0, 2},
    };
    for (const Case& k : cases) {
        Claim c;
        ClaimIscilik r;
        r.CS_HARICI = QString::fromLatin1(k.harici);
        r.CS_MIKTAR = k.miktar;
        r.CS_SURE = k.sure;
        r.CS_FIYAT = k.fiyat;
        r.CS_ISKONTO = k.iskonto;
        r.CS_STATU = 1;
        c.iscilik.push_back(r);
        ClaimParca p;
        p.CS_MIKTAR = 3;
        p.CS_FIYAT = 40;
        p.CS_ISKONTO = 25;
        p.CS_STATU = 1;
        c.parcalar.push_back(p);
        // With false the totals are worked but the rows keep their CS_STATU marks; the true call
        // below also clears them, as a save does.
        ClaimToplamHesapla(c, false);
        EXPECT_DOUBLE_EQ(c.m[QStringLiteral("CL_TPLISCILIK")].toDouble(), k.tutar);
        EXPECT_DOUBLE_EQ(c.m[QStringLiteral("CL_TPLNORISC")].toDouble(), k.normal);
        EXPECT_DOUBLE_EQ(c.m[QStringLiteral("CL_TPLHARICI")].toDouble(), k.harici_);
        EXPECT_DOUBLE_EQ(c.m[QStringLiteral("CL_TPLISSURE")].toDouble(), k.zaman);
        EXPECT_DOUBLE_EQ(c.m[QStringLiteral("CL_TPLPARCA")].toDouble(), 90);
        EXPECT_DOUBLE_EQ(c.tplAra(), k.tutar + 90);
        EXPECT_EQ(c.iscilik[0].CS_STATU, 1); // only saving clears the marks
        ClaimToplamHesapla(c, true);
        EXPECT_EQ(c.iscilik[0].CS_STATU, 0);
        EXPECT_EQ(c.parcalar[0].CS_STATU, 0);
    }
    ClaimIscilik r;
    r.CS_ISCILIK = QStringLiteral("ABCDEFGH");
    r.CS_HARICIKOD = QStringLiteral("X1");
    // Without the external mark the operation code is the first five characters of CS_ISCILIK
    // followed by CS_HARICIKOD; with "E" it is CS_ISCILIK whole.
    EXPECT_EQ(r.islemKod(), QStringLiteral("ABCDEX1"));
    r.CS_HARICI = QStringLiteral("E");
    EXPECT_EQ(r.islemKod(), QStringLiteral("ABCDEFGH"));
}

TEST_F(ClaimsTest, NewClaimFromWarrantyLinesStampsThemOnSave)
{
    parca(QStringLiteral("IE1"), 1, "G", 2, 100);
    parca(QStringLiteral("IE1"), 2, "M", 1, 999); // paid by the customer: not claimed
    iscilik(QStringLiteral("IE1"), 1, "I", 2, 1.5, 100);
    // The "G" part and the "I" labour line are free; the "M" part is not counted.
    EXPECT_EQ(BostakiKalemSayisi(db, QStringLiteral("IE1")), 2);

    Claim c = yeniClaim();
    ASSERT_EQ(c.parcalar.size(), 1u);
    ASSERT_EQ(c.iscilik.size(), 1u);
    EXPECT_EQ(c.m[QStringLiteral("CL_SASE")].toString(), QStringLiteral("WVWZZZ1JZXW000001"));
    EXPECT_EQ(Query::toDateTime(c.m[QStringLiteral("CL_TAMIRTRH")]).date(), QDate(2026, 3, 1));
    EXPECT_DOUBLE_EQ(c.parcalar[0].CS_ISKONTO, 5);
    EXPECT_DOUBLE_EQ(c.iscilik[0].CS_ISKONTO, 10);
    EXPECT_FALSE(c.stored());

    ASSERT_TRUE(ClaimSakla(ctx, db, c)) << messages.lastText().toStdString();
    const double base = 26 * 100000000.0 + 7 * 10000.0;
    // The first claim of code 7 in 2026 gets its block's first number at save time; before the
    // save the claim is not stored.
    EXPECT_DOUBLE_EQ(c.no(), base + 1);
    EXPECT_DOUBLE_EQ(stamp("ISEAYRIN", 1).toDouble(), c.no());
    EXPECT_TRUE(stamp("ISEAYRIN", 2).isNull());
    EXPECT_DOUBLE_EQ(stamp("ISCILIK", 1).toDouble(), c.no());
    EXPECT_EQ(BostakiKalemSayisi(db, QStringLiteral("IE1")), 0);
    // Saving a claim clears the customer's transfer mark.
    EXPECT_EQ(count(QStringLiteral("SELECT AKTARILDI FROM CARI WHERE CARI_KOD='C1'")), 0);

    std::optional<Claim> back = ClaimOku(db, c.no());
    ASSERT_TRUE(back);
    // Labour 2 × 1.5 h × 100 = 300, less the 10 % ctx discount = 270; parts 2 × 100 = 200, less 5
    // % = 190.
    EXPECT_DOUBLE_EQ(back->m[QStringLiteral("CL_TPLISCILIK")].toDouble(), 270);
    EXPECT_DOUBLE_EQ(back->m[QStringLiteral("CL_TPLPARCA")].toDouble(), 190);
    // A new claim is stored unapproved ("H") and not transferred, with one damage row whose maker
    // is "XXX".
    EXPECT_EQ(back->m[QStringLiteral("CL_ONAY")].toString(), QStringLiteral("H"));
    EXPECT_EQ(back->m[QStringLiteral("CL_AKTARILDI")].toInt(), 0);
    EXPECT_EQ(back->hatalar.size(), 1u);
    EXPECT_EQ(back->hatalar[0].CD_IMALATCI, QStringLiteral("XXX"));

    // No free lines left: a second claim is refused and nothing is written.
    messages.clear();
    // Every claimable line of IE1 now carries a number, so ClaimYeni refuses and returns nothing.
    EXPECT_FALSE(ClaimYeni(ctx, db, QStringLiteral("IE1")).has_value());
    EXPECT_EQ(messages.lastText(), QStringLiteral("IE1 Garantiye ait işçilik/parça bulunamadı!"));

    // A labour row dropped from the claim frees its line on the next save.
    back->iscilik.clear();
    // Saving a claim whose labour rows were removed clears the removed line's stamp, while the
    // part stays stamped.
    ASSERT_TRUE(ClaimSakla(ctx, db, *back));
    EXPECT_TRUE(stamp("ISCILIK", 1).isNull());
    EXPECT_DOUBLE_EQ(stamp("ISEAYRIN", 1).toDouble(), c.no());

    // ... and the line comes back into the claim through "Boştaki Kalemleri Ekle",
    // marked until saved; the working year comes from the work order.
    ASSERT_TRUE(ClaimBostakiEkle(ctx, db, *back));
    // The freed line comes back as a new row with CS_STATU 1, and the next save clears that mark
    // and stamps the line again.
    ASSERT_EQ(back->iscilik.size(), 1u);
    EXPECT_EQ(back->iscilik[0].CS_STATU, 1);
    ASSERT_TRUE(ClaimSakla(ctx, db, *back));
    EXPECT_EQ(back->iscilik[0].CS_STATU, 0);
    EXPECT_DOUBLE_EQ(stamp("ISCILIK", 1).toDouble(), c.no());
}

// The claim's VAT is worked as its warranty invoice works it: a labour line
// at its labour card's rate, a part line at its stock card's, a line whose
// card gives none at the company's rate (20 where the company sets none),
// each rate's tax rounded to the kuruş.
TEST_F(ClaimsTest, ClaimVatTakesTheLinesCardRatesOrTheCompanyRate)
{
    // PARAMETRE is created only when the schema lacks it, so the company rate can be set or left
    // out per case.
    if (!db.dialect().tableExists(db, QStringLiteral("PARAMETRE")))
        db.exec(QStringLiteral("CREATE TABLE PARAMETRE (DF_KDV FLOAT)"));
    // Labour card L1 under model M1 carries 10 % and stock card P1 carries 20 %; L9 and P2 have no
    // card.
    db.exec(QStringLiteral("INSERT INTO FRT (MODEL_KODU, FRT_KODU, FRT_ADI, KDV) VALUES ('M1', 'L1', 'Ayar', 10)"));
    db.exec(QStringLiteral("INSERT INTO STOK (STOK_NO, STOK_KOD_NO, STOK_ADI_TR, KDV) VALUES (1, 'P1', 'Motor', 20)"));
    Claim c;
    const auto isc = [&](const char* kod, double fiyat) {
        ClaimIscilik r;
        r.CS_ISCILIK = QString::fromLatin1(kod);
        r.CS_MIKTAR = 1;
        r.CS_SURE = 1;
        r.CS_FIYAT = fiyat;
        c.iscilik.push_back(r);
    };
    const auto prc = [&](const char* kod, double fiyat) {
        ClaimParca r;
        r.CS_PARCA = QString::fromLatin1(kod);
        r.CS_MIKTAR = 1;
        r.CS_FIYAT = fiyat;
        c.parcalar.push_back(r);
    };
    isc("L1", 100);    // card: 10 %
    isc("L9", 50);     // no card
    prc("P1", 200);    // card: 20 %
    prc("P2", 33.33);  // no card
    // The lines' amounts are worked once; only the company rate changes from case to case.
    ClaimToplamHesapla(c, false);
    struct Case {
        const char* ad;
        QVariant firma; // the company's rate; null: none set
        double kdv;
    };
    // Tax is rounded per rate: with the company rate 8, 8 % of 83.33 = 6.6664 becomes 6.67;
    // without one, 20 % of 283.33 = 56.666 becomes 56.67.
    const Case cases[] = {
        {"no company rate", QVariant(), 10.00 + 56.67},      // 10 % of 100; 20 % of 283,33
        {"company rate 8", 8.0, 10.00 + 40.00 + 6.67},        // 20 % of 200; 8 % of 83,33
        {"company rate 20", 20.0, 10.00 + 56.67},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.ad);
        // The row is deleted for each case, so a null firma leaves no company rate at all.
        db.exec(QStringLiteral("DELETE FROM PARAMETRE"));
        if (!k.firma.isNull())
            db.exec(QStringLiteral("INSERT INTO PARAMETRE (DF_KDV) VALUES (:K)"), {{QStringLiteral("K"), k.firma}});
        EXPECT_NEAR(ClaimKdv(db, c), k.kdv, 1e-9);
    }
}

// The designed claim form reads the figures and date parts the form reckons.
TEST_F(ClaimsTest, FormTemplateDataCarriesTheReckonedFields)
{
    parca(QStringLiteral("IE1"), 1, "G", 2, 100);
    iscilik(QStringLiteral("IE1"), 1, "I", 2, 1.5, 100);
    Claim c = yeniClaim();
    ASSERT_TRUE(ClaimSakla(ctx, db, c)) << messages.lastText().toStdString();

    // Named pipelines feed the designed form; the detail pipelines take the claim's record as
    // their master.
    const report::PipelineSet data = ClaimVeriHatlari(db, c.no());
    // Opens a pipeline's rows under the given master and returns its first record, flagging a
    // missing pipeline or an empty source.
    auto first = [&](const QString& name, const report::Record* master) {
        const report::Pipeline* p = data.find(name);
        EXPECT_NE(p, nullptr);
        report::SourcePtr src = p->rows(master);
        src->open();
        report::Record r;
        EXPECT_TRUE(src->next(r)) << name.toStdString();
        return r;
    };
    const report::Record m = first(QStringLiteral("Claim"), nullptr);
    struct Case {
        const char* field;
        QVariant expected; // null: printed empty
    };
    // Parts 190 plus labour 270 give 460; 92 is 20 % of 460, and 460 + 92 = 552. The year, month
    // and day come from the repair date, 2026-03-01.
    const Case cases[] = {
        {"CL_TPLARA", 460.0},  {"CL_TPLKDV", 92.0},   {"CL_TPL", 552.0},
        {"CL_TAMIRYIL", 2026}, {"CL_TAMIRAY", 3},      {"CL_TAMIRGUN", 1},
        {"CL_YPOOYIL", QVariant()}, {"CL_YPOOAY", QVariant()}, {"CL_YPOOGUN", QVariant()},
    };
    for (const Case& k : cases) {
        const QVariant v = m.value(QString::fromLatin1(k.field));
        if (k.expected.isNull())
            EXPECT_TRUE(v.isNull()) << k.field;
        else
            EXPECT_NEAR(v.toDouble(), k.expected.toDouble(), 1e-9) << k.field;
    }

    const report::Record isc = first(QStringLiteral("ClaimIscilik"), &m);
    EXPECT_NEAR(isc.value(QStringLiteral("CS_FIYATNET")).toDouble(), c.iscilik[0].fiyatNet(), 1e-9);
    EXPECT_NEAR(isc.value(QStringLiteral("CS_TUTAR")).toDouble(), c.iscilik[0].tutar(), 1e-9);
    EXPECT_EQ(isc.value(QStringLiteral("CS_ISLEMKOD")).toString(), c.iscilik[0].islemKod());
    const report::Record prc = first(QStringLiteral("ClaimParca"), &m);
    // 100 less the 5 % discount is 95 net, and two of them make 190.
    EXPECT_NEAR(prc.value(QStringLiteral("CS_FIYATNET")).toDouble(), 95.0, 1e-9);
    EXPECT_NEAR(prc.value(QStringLiteral("CS_TUTAR")).toDouble(), 190.0, 1e-9);

    // The labour operation's, the part's and the customer's names under
    // their own names too.
    struct Ad {
        const char* hat;
        const char* alan;
        QVariant beklenen;
    } const adlar[] = {{"ClaimIscilik1", "CS_ISCILIK", c.iscilik[0].CS_ISCILIK},
                       {"ClaimIscilik1", "FRT_AD", isc.value(QStringLiteral("FRT_AD"))},
                       {"ClaimParca1", "CS_PARCA", c.parcalar[0].CS_PARCA},
                       {"ClaimParca1", "STOK_ADI_TR", prc.value(QStringLiteral("STOK_ADI_TR"))},
                       {"ClaimHata2", "CARI_KOD", QStringLiteral("C1")}};
    for (const Ad& a : adlar)
        EXPECT_EQ(first(QLatin1String(a.hat), &m).value(QLatin1String(a.alan)).toString(), a.beklenen.toString())
            << a.hat << " " << a.alan;
}

// The report sees each claim code type's list under its own name, in code order.
TEST_F(ClaimsTest, FormTemplateDataListsEachCodeTypeUnderItsName)
{
    // Code types 1 to 8 in order; the list name at index tip-1 belongs to type tip.
    const char* const adlar[] = {"KleimTipi", "OnarKod", "NKod", "CKod", "HariciIscilik", "BoyaHata", "GeriDonus", "Uretici"};
    for (int tip = 1; tip <= 8; ++tip) {
        // The "B" code is stored before the "A" code, so the expected A-then-B order shows that
        // the list is sorted by code, not by insertion.
        HasarKodSakla(db, tip, QStringLiteral("K%1B").arg(tip), QStringLiteral("İkinci %1").arg(tip), true);
        HasarKodSakla(db, tip, QStringLiteral("K%1A").arg(tip), QStringLiteral("Birinci %1").arg(tip), true);
    }
    // Claim number 0 is used here, since the code lists are tested on their own.
    const report::PipelineSet data = ClaimVeriHatlari(db, 0);
    for (int tip = 1; tip <= 8; ++tip) {
        const report::Pipeline* p = data.find(QLatin1String(adlar[tip - 1]));
        ASSERT_NE(p, nullptr) << adlar[tip - 1];
        // Each list offers only the code and its name.
        EXPECT_EQ(p->fields, (QStringList{QStringLiteral("CC_KOD"), QStringLiteral("CC_AD")})) << adlar[tip - 1];
        report::SourcePtr src = p->rows(nullptr);
        src->open();
        QStringList kodlar;
        for (report::Record r; src->next(r);)
            kodlar << r.value(QStringLiteral("CC_KOD")).toString() + QLatin1Char(' ') + r.value(QStringLiteral("CC_AD")).toString();
        EXPECT_EQ(kodlar, (QStringList{QStringLiteral("K%1A Birinci %1").arg(tip), QStringLiteral("K%1B İkinci %1").arg(tip)}))
            << adlar[tip - 1];
    }
}

TEST_F(ClaimsTest, BadInputWritesNothing)
{
    // A work order without warranty lines.
    parca(QStringLiteral("IE1"), 1, "M", 1, 10);
    EXPECT_FALSE(ClaimYeni(ctx, db, QStringLiteral("IE1")).has_value());
    EXPECT_EQ(messages.lastText(), QStringLiteral("IE1 Garantiye ait işçilik/parça bulunamadı!"));
    // An unknown work order is refused as well.
    EXPECT_FALSE(ClaimYeni(ctx, db, QStringLiteral("YOK")).has_value());

    // A claim without the required model code is refused by the field's
    // caption and writes nothing.
    parca(QStringLiteral("IE1"), 2, "G", 1, 10);
    std::optional<Claim> c = ClaimYeni(ctx, db, QStringLiteral("IE1"));
    ASSERT_TRUE(c);
    c->hatalar.front().CD_HATAKOD = QStringLiteral("H01");
    messages.clear();
    // A missing field is reported by throwing IslemReddi, not by returning false.
    try {
        ClaimSakla(ctx, db, *c);
        ADD_FAILURE() << "a claim without its model was saved";
    } catch (const IslemReddi& e) { // the window's guard shows it
        EXPECT_EQ(e.text(), QStringLiteral("\"Model\" alanı boş bırakılamaz."));
    }
    EXPECT_FALSE(c->stored());
    // The refused save left no header or part rows, and the line stays free.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CLAIMM")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CLAIMDP")), 0);
    EXPECT_TRUE(stamp("ISEAYRIN", 2).isNull());

    // A claim number already used by another workstation: the save draws the next one.
    db.exec(QStringLiteral("INSERT INTO CLAIMM (CL_CLAIMNO, CL_ISEMRI, CL_TAMIRTRH, CL_TESLIMTRH, CL_SASE, CL_KM, CL_ARACTIP) "
                           "VALUES (2600070001, 'X', :D, :D, 'S', 0, 'M')"),
            {{QStringLiteral("D"), QDateTime(QDate(2026, 1, 1), QTime())}});
    c->m[QStringLiteral("CL_ARACTIP")] = QStringLiteral("GOLF");
    ASSERT_TRUE(ClaimSakla(ctx, db, *c));
    EXPECT_DOUBLE_EQ(c->no(), 2600070002.0);
}

// The damage row and the service approval are written in the claim's one
// transaction: a failure at any table leaves nothing of the save, for a new
// claim and for a stored one.
TEST_F(ClaimsTest, DamageRowAndServiceApprovalSaveWholeOrNotAtAll)
{
    parca(QStringLiteral("IE1"), 1, "G", 1, 100);
    iscilik(QStringLiteral("IE1"), 1, "G", 1, 1, 100);
    // kir builds a hook that throws a DbError when ClaimSakla reaches the named table, so each
    // pass breaks the save at a different table.
    const auto kir = [](const QString& hedef) {
        return [hedef](const QString& tablo) {
            if (tablo == hedef)
                throw DbError(DbError::Kind::Other, QStringLiteral("disk dolu"));
        };
    };
    const QStringList tablolar = {QStringLiteral("CLAIMM"), QStringLiteral("CLAIMD"), QStringLiteral("CLAIMDI"),
                                  QStringLiteral("CLAIMDP")};
    // A new claim: nothing stored, the lines stay free.
    for (const QString& t : tablolar) {
        Claim c = yeniClaim();
        // The approval is set so that the save writes the service approval as well as the damage
        // row.
        c.m[QStringLiteral("CL_ONAY")] = QStringLiteral("E");
        EXPECT_THROW(ClaimSakla(ctx, db, c, kir(t)), DbError) << t.toStdString();
        EXPECT_FALSE(c.stored()) << t.toStdString();
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CLAIMM")), 0) << t.toStdString();
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CLAIMD")), 0) << t.toStdString();
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CLAIMDI")), 0) << t.toStdString();
        // Each broken save of a new claim leaves its part line unstamped.
        EXPECT_TRUE(stamp("ISEAYRIN", 1).isNull()) << t.toStdString();
    }
    Claim c = yeniClaim();
    ASSERT_TRUE(ClaimSakla(ctx, db, c));
    const double no = c.no();
    // A stored claim: the approval and the new damage code come back as they were.
    for (const QString& t : tablolar) {
        // Each pass starts from the stored claim, so a failure must leave the stored approval "H"
        // and damage code "H01".
        Claim cur = *ClaimOku(db, no);
        cur.m[QStringLiteral("CL_ONAY")] = QStringLiteral("E");
        cur.hatalar.front().CD_HATAKOD = QStringLiteral("H99");
        cur.hatalar.front().CD_HATAACIK = QStringLiteral("Sızıntı");
        EXPECT_THROW(ClaimSakla(ctx, db, cur, kir(t)), DbError) << t.toStdString();
        const Claim back = *ClaimOku(db, no);
        EXPECT_EQ(back.m.value(QStringLiteral("CL_ONAY")).toString(), QStringLiteral("H")) << t.toStdString();
        ASSERT_EQ(back.hatalar.size(), 1u) << t.toStdString();
        EXPECT_EQ(back.hatalar[0].CD_HATAKOD, QStringLiteral("H01")) << t.toStdString();
        EXPECT_EQ(back.iscilik.size(), 1u) << t.toStdString();
        EXPECT_EQ(back.parcalar.size(), 1u) << t.toStdString();
        EXPECT_DOUBLE_EQ(stamp("ISEAYRIN", 1).toDouble(), no) << t.toStdString();
    }
    // Without a failure both are stored, and the warranty card prints the entered damage code.
    Claim cur = *ClaimOku(db, no);
    cur.m[QStringLiteral("CL_ONAY")] = QStringLiteral("E");
    cur.hatalar.front().CD_HATAKOD = QStringLiteral("H99");
    ASSERT_TRUE(ClaimSakla(ctx, db, cur));
    const Claim back = *ClaimOku(db, no);
    EXPECT_EQ(back.m.value(QStringLiteral("CL_ONAY")).toString(), QStringLiteral("E"));
    EXPECT_EQ(back.hatalar[0].CD_HATAKOD, QStringLiteral("H99"));
    // The rendered warranty card's first page's texts are joined with "|"; splitting them again
    // checks H99 as a whole text.
    const QString kart = report::Render(GarantiKartiRaporu(db, back)).texts(1).join(QLatin1Char('|'));
    EXPECT_TRUE(kart.contains(QStringLiteral("Hasar No:"))) << kart.toStdString();
    EXPECT_TRUE(kart.split(QLatin1Char('|')).contains(QStringLiteral("H99"))) << kart.toStdString();

    // A damage row without its code is refused by its caption, and nothing is written.
    cur = *ClaimOku(db, no);
    // An empty damage code is refused with IslemReddi before anything changes: the stored H99 and
    // approval "E" remain.
    cur.hatalar.front().CD_HATAKOD.clear();
    cur.m[QStringLiteral("CL_ONAY")] = QStringLiteral("H");
    EXPECT_THROW(ClaimSakla(ctx, db, cur), IslemReddi);
    EXPECT_EQ(ClaimOku(db, no)->hatalar[0].CD_HATAKOD, QStringLiteral("H99"));
    EXPECT_EQ(ClaimOku(db, no)->m.value(QStringLiteral("CL_ONAY")).toString(), QStringLiteral("E"));
}

TEST_F(ClaimsTest, AnswerStatusAndDelete)
{
    double no = 0;
    ASSERT_NO_FATAL_FAILURE(kayitliClaim(no));

    // An invoiced claim keeps its status, also when the window read its
    // copy before the invoice marked it (okunanOnce).
    struct Case {
        const char* fatura;
        const char* durum;
        const char* expected;
        bool okunanOnce;
    };
    // The cases build on one another: the third leaves "B" stored, so every invoiced case after it
    // expects "B" whatever it asks for. An uninvoiced claim takes the asked status.
    const Case cases[] = {{"H", "O", "O", false}, {"H", "R", "R", false}, {"H", "B", "B", false},
                          {"E", "O", "B", false}, {"E", "O", "B", true},   {"E", "R", "B", true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.fatura) + k.durum + (k.okunanOnce ? " read before" : ""));
        // The invoice mark is cleared before the copy is read, so "once" is always an uninvoiced
        // view even when the claim is invoiced right after.
        db.exec(QStringLiteral("UPDATE CLAIMM SET CL_FATURA = 'H' WHERE CL_CLAIMNO = :NO"), {{QStringLiteral("NO"), no}});
        Claim once = *ClaimOku(db, no);
        db.exec(QStringLiteral("UPDATE CLAIMM SET CL_FATURA = :F WHERE CL_CLAIMNO = :NO"),
                {{QStringLiteral("F"), QString::fromLatin1(k.fatura)}, {QStringLiteral("NO"), no}});
        Claim cur = k.okunanOnce ? once : *ClaimOku(db, no);
        // The call returns true only when the asked status is the one it stored.
        EXPECT_EQ(ClaimDurumVer(ctx, db, cur, QString::fromLatin1(k.durum)), std::string(k.durum) == k.expected);
        EXPECT_EQ(Deger(db, QStringLiteral("SELECT CL_DURUM FROM CLAIMM WHERE CL_CLAIMNO = :NO"),
                            QVariantMap{{QStringLiteral("NO"), no}}).toString(),
                  QString::fromLatin1(k.expected));
        if (k.okunanOnce) {
            // The save of an older copy keeps the stored status under its lock too.
            once.m[QStringLiteral("CL_DURUM")] = QString::fromLatin1(k.durum);
            EXPECT_TRUE(ClaimSakla(ctx, db, once));
            EXPECT_EQ(Deger(db, QStringLiteral("SELECT CL_DURUM FROM CLAIMM WHERE CL_CLAIMNO = :NO"),
                                QVariantMap{{QStringLiteral("NO"), no}}).toString(),
                      QString::fromLatin1(k.expected));
            // The save also brings the old copy's status field in line with the stored one.
            EXPECT_EQ(once.m.value(QStringLiteral("CL_DURUM")).toString(), QString::fromLatin1(k.expected));
        }
    }

    // Invoiced: refused and kept.
    messages.clear();
    // The last case left the claim invoiced, so deletion is refused.
    EXPECT_FALSE(ClaimSil(db, no));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Faturalanmış Kayıt Silinemez!"));
    EXPECT_EQ(tableCount("CLAIMM", "CL_CLAIMNO", no), 1);

    db.exec(QStringLiteral("UPDATE CLAIMM SET CL_FATURA = 'H'"));
    // The answer to the delete question is scripted: "No" keeps the claim and "Yes" deletes it.
    messages.answer(MsgNo);
    EXPECT_FALSE(ClaimSil(db, no));
    EXPECT_EQ(tableCount("CLAIMM", "CL_CLAIMNO", no), 1);
    messages.answer(MsgYes);
    // Deleting removes the rows of all four claim tables and clears the stamps on the work order
    // lines.
    EXPECT_TRUE(ClaimSil(db, no));
    EXPECT_EQ(tableCount("CLAIMM", "CL_CLAIMNO", no), 0);
    EXPECT_EQ(tableCount("CLAIMD", "CD_CLAIMNO", no), 0);
    EXPECT_EQ(tableCount("CLAIMDI", "CS_CLAIMNO", no), 0);
    EXPECT_EQ(tableCount("CLAIMDP", "CS_CLAIMNO", no), 0);
    EXPECT_TRUE(stamp("ISEAYRIN", 1).isNull());
    EXPECT_TRUE(stamp("ISCILIK", 1).isNull());
}

// The transfer's mark is cleared when the stored claim, read under the
// save's lock, is neither centrally approved nor invoiced, whatever the
// window's copy said when it was read.
TEST_F(ClaimsTest, TransferMarkFollowsTheStoredApproval)
{
    double no = 0;
    ASSERT_NO_FATAL_FAILURE(kayitliClaim(no));
    struct Case {
        const char* okunan; // the approval when the window read its copy
        const char* kayitli; // the approval the transfer stored meanwhile
        int aktarildi;
    };
    // The mark stays 1 only when the stored approval is "E"; the copy's approval makes no
    // difference.
    const Case cases[] = {{"E", "H", 0}, {"H", "E", 1}, {"E", "E", 1}, {"H", "H", 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.okunan) + " read, " + k.kayitli + " stored");
        // the transfer to the centre marks it sent with its approval
        db.exec(QStringLiteral("UPDATE CLAIMM SET CL_MER_ONAY = :M, CL_AKTARILDI = 1 WHERE CL_CLAIMNO = :NO"),
                {{QStringLiteral("M"), QString::fromLatin1(k.okunan)}, {QStringLiteral("NO"), no}});
        Claim kopya = *ClaimOku(db, no);
        db.exec(QStringLiteral("UPDATE CLAIMM SET CL_MER_ONAY = :M WHERE CL_CLAIMNO = :NO"),
                {{QStringLiteral("M"), QString::fromLatin1(k.kayitli)}, {QStringLiteral("NO"), no}});
        ASSERT_TRUE(ClaimSakla(ctx, db, kopya)) << messages.lastText().toStdString();
        EXPECT_EQ(Deger(db, QStringLiteral("SELECT CL_AKTARILDI FROM CLAIMM WHERE CL_CLAIMNO = :NO"),
                        QVariantMap{{QStringLiteral("NO"), no}}).toInt(),
                  k.aktarildi);
    }
}

TEST_F(ClaimsTest, RenumberMovesEveryTableOrNone)
{
    double eski = 0;
    ASSERT_NO_FATAL_FAILURE(kayitliClaim(eski));
    db.exec(QStringLiteral("UPDATE CLAIMM SET CL_AKTARILDI = 1"));
    const auto onOld = [&] {
        return tableCount("CLAIMM", "CL_CLAIMNO", eski) + tableCount("CLAIMD", "CD_CLAIMNO", eski)
            + tableCount("CLAIMDI", "CS_CLAIMNO", eski) + tableCount("CLAIMDP", "CS_CLAIMNO", eski)
            + tableCount("ISEAYRIN", "CLAIMNO", eski) + tableCount("ISCILIK", "CLAIMNO", eski);
    };
    // One row in each of the four claim tables plus the stamped part and labour lines.
    ASSERT_EQ(onOld(), 6);

    // Broken half way: everything stays under the old number.
    messages.clear();
    // The step hook throws at step 5, and every earlier step must be undone with it.
    EXPECT_THROW(ClaimNoDegis(db, eski, 500, [](int step) {
        if (step == 5)
            throw DbError(DbError::Kind::Other, QStringLiteral("bağlantı koptu"));
    }), DbError);
    EXPECT_EQ(onOld(), 6);
    EXPECT_EQ(tableCount("CLAIMDP", "CS_CLAIMNO", 500), 0);

    // Onto a number in use: the message, nothing written.
    db.exec(QStringLiteral("INSERT INTO CLAIMM (CL_CLAIMNO, CL_ISEMRI, CL_TAMIRTRH, CL_TESLIMTRH, CL_SASE, CL_KM, CL_ARACTIP) "
                           "VALUES (600, 'X', :D, :D, 'S', 0, 'M')"),
            {{QStringLiteral("D"), QDateTime(QDate(2026, 1, 1), QTime())}});
    // The refusal is thrown from inside the transaction; the form's guard shows it.
    EXPECT_FALSE(Guard([&] { ClaimNoDegis(db, eski, 600); }));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Verilen Nolu Claim Mevcut!,Lütfen Yeni bir tane giriniz."));
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(onOld(), 6);
    // A target number of 0 or less is refused without a message and changes nothing.
    EXPECT_FALSE(ClaimNoDegis(db, eski, 0)); // not above 0: nothing happens
    EXPECT_EQ(onOld(), 6);

    // Onto a number only orphan rows carry: they go, the claim moves whole.
    db.exec(QStringLiteral("INSERT INTO CLAIMDP (CS_CLAIMNO, CS_PARCA) VALUES (500, 'ORPHAN')"));
    ASSERT_TRUE(ClaimNoDegis(db, eski, 500));
    EXPECT_EQ(onOld(), 0);
    EXPECT_EQ(tableCount("CLAIMM", "CL_CLAIMNO", 500), 1);
    EXPECT_EQ(tableCount("CLAIMDP", "CS_CLAIMNO", 500), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CLAIMDP WHERE CS_PARCA = 'ORPHAN'")), 0);
    EXPECT_DOUBLE_EQ(stamp("ISEAYRIN", 1).toDouble(), 500);
    EXPECT_DOUBLE_EQ(stamp("ISCILIK", 1).toDouble(), 500);
    // Renumbering clears the claim's transfer mark.
    EXPECT_EQ(count(QStringLiteral("SELECT CL_AKTARILDI FROM CLAIMM WHERE CL_CLAIMNO = 500")), 0);

    // The form's locks.
    Claim k = *ClaimOku(db, 500);
    // An empty text means the number may be changed.
    EXPECT_EQ(ClaimNoDegistirEngel(k), QString());
    k.m[QStringLiteral("CL_ONAY")] = QStringLiteral("E");
    EXPECT_EQ(ClaimNoDegistirEngel(k), QStringLiteral("Onaylanmış yada Faturalanmış Talep No Değiştirilemez"));
    // With both approval and status "B" set, the status text is the one given.
    k.m[QStringLiteral("CL_DURUM")] = QStringLiteral("B");
    EXPECT_EQ(ClaimNoDegistirEngel(k), QStringLiteral("Merkeze Gönderilmiş Talep No Değiştirilemez"));
}

TEST_F(ClaimsTest, CodeTables)
{
    // Each code type has its own window caption; type 3's is checked.
    EXPECT_EQ(HasarKodCaption(3), QStringLiteral("Müşteri Şikayet (N Kodları) Tanımları"));
    EXPECT_EQ(HasarKodSakla(db, 1, QStringLiteral("K1"), QStringLiteral("Normal"), true), QStringLiteral("K1"));
    // A new code that its type already has is refused with IslemReddi, and under Guard with its
    // message; the same code under type 2 is accepted, since codes are unique per type.
    EXPECT_THROW(HasarKodSakla(db, 1, QStringLiteral("K1"), QStringLiteral("Başka"), true), IslemReddi);
    EXPECT_FALSE(Guard([&] { HasarKodSakla(db, 1, QStringLiteral("K1"), QStringLiteral("Başka"), true); }));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Aynı Kodlu Kayıt Var."));
    EXPECT_EQ(HasarKodSakla(db, 2, QStringLiteral("K1"), QStringLiteral("Onay"), true), QStringLiteral("K1"));
    // false renames an existing code instead of adding one.
    EXPECT_EQ(HasarKodSakla(db, 1, QStringLiteral("K1"), QStringLiteral("Değişti"), false), QStringLiteral("K1"));
    EXPECT_EQ(Deger(db, QStringLiteral("SELECT CC_AD FROM CLKODTIP WHERE CC_TIP = 1 AND CC_KOD = 'K1'")).toString(),
              QStringLiteral("Değişti"));
    // A code of spaces counts as empty and is refused.
    EXPECT_FALSE(Guard([&] { HasarKodSakla(db, 1, QStringLiteral("  "), QString(), true); }));
    EXPECT_EQ(messages.lastText(), QStringLiteral(" Kod alanı devam etmek için gereklidir."));
    messages.answer(MsgYes);
    EXPECT_TRUE(HasarKodSil(db, 1, QStringLiteral("K1")));
    // Only type 2's K1 remains.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CLKODTIP")), 1);
}

// Changing the name of a code that another workstation deleted meanwhile
// changes no row: it is refused as a record gone, and nothing is added.
TEST_F(ClaimsTest, ChangingACodeDeletedMeanwhileIsRefused)
{
    HasarKodSakla(db, 1, QStringLiteral("K1"), QStringLiteral("Normal"), true);
    messages.answer(MsgYes);
    ASSERT_TRUE(HasarKodSil(db, 1, QStringLiteral("K1")));
    // The rename of a deleted code finds no row, so it is refused with the common record-gone text
    // and does not insert.
    EXPECT_FALSE(Guard([&] { HasarKodSakla(db, 1, QStringLiteral("K1"), QStringLiteral("Değişti"), false); }));
    EXPECT_EQ(messages.lastText(), RecordGoneText(QStringLiteral("Hasar kodu")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CLKODTIP")), 0);
}

TEST_F(ClaimsTest, ListFiltersAndSearchBindTheirValues)
{
    // Each claim is repaired at 17:30, so the date bounds must cover whole days; an empty status
    // is stored as null.
    const auto add = [&](double no, const char* ie, const char* durum, const char* fatura, QDate tamir) {
        db.exec(QStringLiteral("INSERT INTO CLAIMM (CL_CLAIMNO, CL_ISEMRI, CL_TAMIRTRH, CL_TESLIMTRH, CL_SASE, CL_KM, "
                               "CL_ARACTIP, CL_DURUM, CL_FATURA) VALUES (:NO, :IE, :T, :T, 'S', 0, 'M', :D, :F)"),
                {{QStringLiteral("NO"), no}, {QStringLiteral("IE"), QString::fromLatin1(ie)},
                 {QStringLiteral("T"), QDateTime(tamir, QTime(17, 30))},
                 {QStringLiteral("D"), *durum ? QVariant(QString::fromLatin1(durum)) : QVariant()},
                 {QStringLiteral("F"), QString::fromLatin1(fatura)}});
    };
    add(1, "IE1", "O", "H", QDate(2026, 3, 1));
    add(2, "IE1", "O", "E", QDate(2026, 3, 2));
    add(3, "IE2", "R", "H", QDate(2026, 3, 3));
    add(4, "IE3", "", "H", QDate(2026, 3, 31));
    // Runs the query's SQL with its bound values and returns the claim numbers in the order it
    // gives.
    const auto list = [&](const ClaimListeSorgu& s) {
        QList<int> out;
        Query q(db, s.sql());
        q.bindAll(s.binds()).exec();
        while (q.next())
            out << q.value(0).toInt();
        return out;
    };
    struct Case {
        ClaimListeFiltre f;
        QList<int> expected;
    };
    // With no filter all four come newest first. "Onaylandi" matches status "O" and
    // "Faturalanmayanlar" an uninvoiced claim, so only claim 1; "Gonderilmedi" matches a null
    // status; "Red" matches "R"; "Faturalananlar" matches invoiced claim 2.
    const Case cases[] = {
        {{}, {4, 3, 2, 1}},
        {{ClaimListeFiltre::Onaylandi, ClaimListeFiltre::Faturalanmayanlar}, {1}},
        {{ClaimListeFiltre::Gonderilmedi}, {4}},
        {{ClaimListeFiltre::Red}, {3}},
        {{ClaimListeFiltre::Tumu, ClaimListeFiltre::Faturalananlar}, {2}},
        // Both bounds whole days: a claim repaired late on the last day is in.
        {{ClaimListeFiltre::Tumu, ClaimListeFiltre::FaturaTumu, false, QDate(2026, 3, 2), QDate(2026, 3, 3)}, {3, 2}},
        {{ClaimListeFiltre::Tumu, ClaimListeFiltre::FaturaTumu, true, QDate(2026, 3, 31), QDate()}, {4}},
    };
    for (const Case& k : cases) {
        ClaimListeSorgu s;
        s.filtrele(k.f);
        EXPECT_EQ(list(s), k.expected);
    }
    // A search keeps the filter; a new filter drops the search; typed text stays a value.
    ClaimListeSorgu s;
    s.filtrele({ClaimListeFiltre::Onaylandi});
    s.araIsemri(QStringLiteral("IE1"));
    EXPECT_EQ(list(s), (QList<int>{2, 1}));
    // The quoted text is bound as a value, so it matches no work order and does not widen the
    // query.
    s.araIsemri(QStringLiteral("IE1' OR '1'='1"));
    EXPECT_TRUE(list(s).isEmpty());
    s.araClaimNo(QStringLiteral("3"));
    EXPECT_TRUE(list(s).isEmpty()); // claim 3 is refused, not approved
    // A new filter drops the claim number search, so all four come back.
    s.filtrele({});
    EXPECT_EQ(list(s).size(), 4);
    // A claim number that is not numeric matches nothing.
    s.araClaimNo(QStringLiteral("abc"));
    EXPECT_TRUE(list(s).isEmpty());
    // A work order's claim numbers come in ascending order.
    EXPECT_EQ(IsemriClaimleri(db, QStringLiteral("IE1")), (std::vector<double>{1, 2}));
}

} // namespace
} // namespace tornaly::aftersales
