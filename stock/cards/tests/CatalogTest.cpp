/*
 * Tests the stock catalog's save and delete functions for groups, subgroups, brands, packaging
 * kinds, accessories and warehouses directly against the fixture's database, with no window
 * involved. Each test seeds rows either through the save functions or with raw INSERTs into STOK
 * and related tables. It then checks the returned message: an empty string means the save or
 * delete was accepted, and any other text is a refusal. Renames are checked by reading back the
 * columns that name the renamed code. Deletes are refused while a STOK row still uses the code,
 * and the same delete passes once the test clears STOK.
 */
#include "stock/StockSchema.h"
#include "stock/catalog/Kodlar.h"
#include "db/KayitSurumu.h"
#include "testsupport/TestSupport.h"

#include <functional>

using namespace tornaly;
using namespace tornaly::stock;

namespace {

// Overrides registerSchema with stock::RegisterSchema, so the stock tables that every test here
// reads and writes are registered for the fixture's database.
class StockCatalogTest : public test::DbTest {
protected:
    void registerSchema() override { stock::RegisterSchema(); }
    // Returns the first column of the first row as text, so each check can compare one value. For
    // example, after the group rename below, SELECT GRUP_NO FROM STOK gives "FREN".
    QString one(const QString& sql)
    {
        Query q(db, sql);
        q.exec();
        return q.next() ? q.value(0).toString() : QStringLiteral("<none>");
    }
};

TEST_F(StockCatalogTest, GroupsRenameWithTheirCardsAndRefuseDeleteInUse)
{
    // An empty first code argument makes this a new record. The missing code is reported before
    // any duplicate check runs.
    EXPECT_EQ(GrupKaydet(db, {}, QString(), QStringLiteral("Ad")), QStringLiteral("Grup Kodu Bilgisini Vermeden Kayıt Saklanamaz."));
    EXPECT_EQ(GrupKaydet(db, {}, QStringLiteral("FRN"), QStringLiteral("Fren")), QString());
    EXPECT_EQ(GrupKaydet(db, {}, QStringLiteral("FRN"), QStringLiteral("Fren 2")), AyniKodluKayitMesaji());
    EXPECT_EQ(AltGrupKaydet(db, true, QStringLiteral("FRN"), QStringLiteral("BAL"), QStringLiteral("Balata"), false), QString());
    // A raw card row ties the group and subgroup to a stock card, so both the rename and the
    // delete checks have a user of the codes.
    db.exec(QStringLiteral("INSERT INTO STOK (STOK_NO, STOK_KOD_NO, PAY, KDV, GRUP_NO, ALTGRUP_NO) VALUES (1, 'P', 'P', 18, 'FRN', 'BAL')"));

    // Passing the old code FRN renames the group to FREN. The next two checks show that the card's
    // GRUP_NO and the subgroup's GRUP_KODU followed it.
    EXPECT_EQ(GrupKaydet(db, QStringLiteral("FRN"), QStringLiteral("FREN"), QStringLiteral("Fren")), QString());
    EXPECT_EQ(one(QStringLiteral("SELECT GRUP_NO FROM STOK")), QStringLiteral("FREN"));
    EXPECT_EQ(one(QStringLiteral("SELECT GRUP_KODU FROM ALTGRUP")), QStringLiteral("FREN"));

    // Both deletes are refused while a card still names the group, and the subgroup refusal is
    // specific to its group and code.
    EXPECT_EQ(GrupSil(db, QStringLiteral("FREN")), QStringLiteral("Bu Grup Ürün Listesine İşlenmiş.Silinemez!"));
    EXPECT_EQ(AltGrupSil(db, QStringLiteral("FREN"), QStringLiteral("BAL")),
              QStringLiteral("Bu Grup Stok Listesine İşlenmiş.Silinemez!"));
    // Removing the only card frees both codes. The subgroup is deleted before its group here.
    db.exec(QStringLiteral("DELETE FROM STOK"));
    EXPECT_EQ(AltGrupSil(db, QStringLiteral("FREN"), QStringLiteral("BAL")), QString());
    EXPECT_EQ(GrupSil(db, QStringLiteral("FREN")), QString());
}

TEST_F(StockCatalogTest, BrandAndPackagingACardUsesAreNotDeleted)
{
    EXPECT_EQ(MarkaKaydet(db, {}, QStringLiteral("TOYOTA"), {}, {}), QString());
    EXPECT_EQ(AmbalajKaydet(db, {}, Ambalaj{QStringLiteral("KOLI"), 12, 0, 0, 0}), QString());
    db.exec(QStringLiteral("INSERT INTO STOK (STOK_NO, STOK_KOD_NO, PAY, KDV, MARKAKOD, AMBALAJ_NO) "
                           "VALUES (1, 'P', 'P', 18, 'TOYOTA', 'KOLI')"));
    // sil runs one delete, mesaj is the refusal expected while the card exists, and kalan selects
    // the row that must survive that refusal.
    struct Case {
        std::function<QString()> sil;
        QString mesaj;
        QString kalan; // the row that must still be there
    };
    // The lambdas capture db by reference, so every call in both loops acts on the fixture's live
    // database.
    const QList<Case> cases{
        {[&] { return MarkaSil(db, QStringLiteral("TOYOTA")); }, QStringLiteral("Bu Marka Stok Listesine İşlenmiş.Silinemez!"),
         QStringLiteral("SELECT MARKA_KOD FROM MARKALAR")},
        {[&] { return AmbalajSil(db, QStringLiteral("KOLI")); }, QStringLiteral("Bu Ambalaj Stok Listesine İşlenmiş.Silinemez!"),
         QStringLiteral("SELECT AMBALAJ_KOD FROM AMBALAJ")},
    };
    // First pass: with the card present, each delete returns its refusal and its catalog row is
    // still found.
    for (const Case& c : cases) {
        EXPECT_EQ(c.sil(), c.mesaj);
        EXPECT_NE(one(c.kalan), QStringLiteral("<none>"));
    }
    // With STOK emptied, the same closures must return an empty message and leave no row behind.
    db.exec(QStringLiteral("DELETE FROM STOK"));
    for (const Case& c : cases) {
        EXPECT_EQ(c.sil(), QString());
        EXPECT_EQ(one(c.kalan), QStringLiteral("<none>"));
    }
}

// A brand, packaging kind or accessory renamed on its card takes the rows
// that name it along, in the same save; a card whose row is gone is refused.
TEST_F(StockCatalogTest, ARenamedCodeTakesTheRowsNamingItAlong)
{
    // Created only if absent, so the accessory case has a table whose rows name an accessory code.
    db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS MODELAKS (MODEL_KOD VARCHAR(11) NOT NULL, AKS_KOD VARCHAR(11) NOT NULL)"));
    ASSERT_EQ(MarkaKaydet(db, {}, QStringLiteral("TOYOTA"), {}, {}), QString());
    ASSERT_EQ(AmbalajKaydet(db, {}, Ambalaj{QStringLiteral("KOLI"), 12, 0, 0, 0}), QString());
    // Only the code is set, and the other Aksesuar fields keep their defaults.
    Aksesuar x;
    x.AKSESUAR_KODU = QStringLiteral("PASPAS");
    ASSERT_EQ(AksesuarKaydet(db, {}, x), QString());
    db.exec(QStringLiteral("INSERT INTO STOK (STOK_NO, STOK_KOD_NO, PAY, KDV, MARKAKOD, AMBALAJ_NO) "
                           "VALUES (1, 'P', 'P', 18, 'TOYOTA', 'KOLI')"));
    db.exec(QStringLiteral("INSERT INTO MODELAKS (MODEL_KOD, AKS_KOD) VALUES ('M1', 'PASPAS')"));
    // kaydet(eski, yeni) saves the card opened on code eski under code yeni, and kullanan selects
    // the column of the row that names the code.
    struct Case {
        const char* ad;
        std::function<QString(const QString& eski, const QString& yeni)> kaydet;
        QString eski, yeni, kullanan;
    };
    const QList<Case> cases{
        {"brand", [&](const QString& e, const QString& y) { return MarkaKaydet(db, e, y, {}, {}); },
         QStringLiteral("TOYOTA"), QStringLiteral("TOYOTA TR"), QStringLiteral("SELECT MARKAKOD FROM STOK")},
        {"packaging", [&](const QString& e, const QString& y) { return AmbalajKaydet(db, e, Ambalaj{y, 12, 0, 0, 0}); },
         QStringLiteral("KOLI"), QStringLiteral("KUTU"), QStringLiteral("SELECT AMBALAJ_NO FROM STOK")},
        {"accessory",
         [&](const QString& e, const QString& y) {
             Aksesuar a;
             a.AKSESUAR_KODU = y;
             return AksesuarKaydet(db, e, a);
         },
         QStringLiteral("PASPAS"), QStringLiteral("PASPAS2"), QStringLiteral("SELECT AKS_KOD FROM MODELAKS")},
    };
    // Per case, the rename passes and the using row follows it. For example, TOYOTA becomes TOYOTA
    // TR, then a save still opened on TOYOTA as TOYOTAX is refused with KayitSilinmisMesaji.
    for (const Case& c : cases) {
        // Labels any failure with the case name, since all three cases share the same assertions.
        SCOPED_TRACE(c.ad);
        EXPECT_EQ(c.kaydet(c.eski, c.yeni), QString());
        EXPECT_EQ(one(c.kullanan), c.yeni);
        // A second workstation's copy still holding the old code.
        EXPECT_EQ(c.kaydet(c.eski, c.eski + QStringLiteral("X")), KayitSilinmisMesaji());
        // The refused save must leave the using row on the new code, not write the stale copy's
        // code.
        EXPECT_EQ(one(c.kullanan), c.yeni);
    }
}

// A renamed brand takes its vehicle models and segments along with its
// stock cards; another brand's rows stay as they were.
TEST_F(StockCatalogTest, ARenamedBrandTakesItsModelsAndSegmentsAlong)
{
    // Only the columns this test fills are declared, with IF NOT EXISTS in case the tables are
    // already there.
    db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS MODEL (ARC_MODEL_KODU VARCHAR(15) NOT NULL PRIMARY KEY, "
                           "ARC_MODEL_ADI VARCHAR(60) NOT NULL, MARKA VARCHAR(15) NOT NULL, MODEL VARCHAR(15) NOT NULL, "
                           "OZEL1 VARCHAR(10) NOT NULL)"));
    db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS MODELKOD (MODEL_KOD VARCHAR(15) NOT NULL PRIMARY KEY, "
                           "MODEL_AD VARCHAR(30), MARKA VARCHAR(15))"));
    // Each brand gets one MODEL row, one MODELKOD row and one card keyed by the brand's own code,
    // so the checks below can select each brand's rows by that code.
    for (const char* m : {"TOYOTA", "HONDA"}) {
        const QString marka = QString::fromLatin1(m);
        ASSERT_EQ(MarkaKaydet(db, {}, marka, {}, {}), QString());
        // A single named binding M feeds every :M placeholder in the three inserts.
        const QVariantMap b{{QStringLiteral("M"), marka}};
        db.exec(QStringLiteral("INSERT INTO MODEL (ARC_MODEL_KODU, ARC_MODEL_ADI, MARKA, MODEL, OZEL1) "
                               "VALUES (:M, 'Araç', :M, 'SEG', 'X')"), b);
        db.exec(QStringLiteral("INSERT INTO MODELKOD (MODEL_KOD, MODEL_AD, MARKA) VALUES (:M, 'Segment', :M)"), b);
        // STOK_NO is COUNT(*)+1, which gives 1 for TOYOTA and 2 for HONDA.
        db.exec(QStringLiteral("INSERT INTO STOK (STOK_NO, STOK_KOD_NO, PAY, KDV, MARKAKOD) "
                               "VALUES ((SELECT COUNT(*) + 1 FROM STOK), :M, 'P', 18, :M)"), b);
    }
    // Only TOYOTA is renamed, and HONDA is the control.
    ASSERT_EQ(MarkaKaydet(db, QStringLiteral("TOYOTA"), QStringLiteral("TOYOTA TR"), {}, {}), QString());
    // %1 is filled with the row key. TOYOTA's rows must now read TOYOTA TR in every table, and
    // HONDA's rows must still read HONDA.
    for (const char* sql : {"SELECT MARKAKOD FROM STOK WHERE STOK_KOD_NO = '%1'",
                            "SELECT MARKA FROM MODEL WHERE ARC_MODEL_KODU = '%1'",
                            "SELECT MARKA FROM MODELKOD WHERE MODEL_KOD = '%1'"}) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(one(QString::fromLatin1(sql).arg(QStringLiteral("TOYOTA"))), QStringLiteral("TOYOTA TR"));
        EXPECT_EQ(one(QString::fromLatin1(sql).arg(QStringLiteral("HONDA"))), QStringLiteral("HONDA"));
    }
}

// A subgroup is its group's: another group's cards using the same code do
// not keep it from being deleted.
TEST_F(StockCatalogTest, ASubgroupUsedOnlyByAnotherGroupsCardsIsDeleted)
{
    // Two groups each get subgroups 01 and 02, giving four ALTGRUP rows.
    for (const char* g : {"PGA", "PGB"}) {
        ASSERT_EQ(GrupKaydet(db, {}, QString::fromLatin1(g), QStringLiteral("Ad")), QString());
        for (const char* a : {"01", "02"})
            ASSERT_EQ(AltGrupKaydet(db, true, QString::fromLatin1(g), QString::fromLatin1(a), QStringLiteral("Alt"), false),
                      QString());
    }
    // The only card uses subgroup 01 of PGB.
    db.exec(QStringLiteral("INSERT INTO STOK (STOK_NO, STOK_KOD_NO, PAY, KDV, GRUP_NO, ALTGRUP_NO) "
                           "VALUES (1, 'P', 'P', 18, 'PGB', '01')"));
    // Run in order: PGB/01 is refused because of its card, PGA/01 passes though a card in another
    // group uses code 01, and PGA/02 passes.
    const struct {
        const char *grup, *kod;
        QString mesaj;
    } cases[] = {{"PGB", "01", QStringLiteral("Bu Grup Stok Listesine İşlenmiş.Silinemez!")},
                 {"PGA", "01", QString()},
                 {"PGA", "02", QString()}};
    for (const auto& c : cases)
        EXPECT_EQ(AltGrupSil(db, QString::fromLatin1(c.grup), QString::fromLatin1(c.kod)), c.mesaj) << c.grup << c.kod;
    // Both PGB rows remain. The count is compared as the text "2" because one() returns strings.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM ALTGRUP WHERE GRUP_KODU = 'PGB'")), QStringLiteral("2"));
}

// The group lists the windows offer: by code or by name, and the subgroups
// of one group or of all.
TEST_F(StockCatalogTest, GroupListsComeByCodeOrByNameAndSubgroupsByGroup)
{
    // Groups are saved in B, A order so that code order (A, B) and name order (Fren, Motor, giving
    // B, A) differ.
    ASSERT_EQ(GrupKaydet(db, {}, QStringLiteral("B"), QStringLiteral("Fren")), QString());
    ASSERT_EQ(GrupKaydet(db, {}, QStringLiteral("A"), QStringLiteral("Motor")), QString());
    ASSERT_EQ(AltGrupKaydet(db, true, QStringLiteral("A"), QStringLiteral("2"), QStringLiteral("Conta"), false), QString());
    ASSERT_EQ(AltGrupKaydet(db, true, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("Piston"), false), QString());
    ASSERT_EQ(AltGrupKaydet(db, true, QStringLiteral("B"), QStringLiteral("1"), QStringLiteral("Balata"), false), QString());
    // Renders each entry as grup/kod ad. Group entries have an empty grup, hence "/A Motor".
    const auto kodlar = [](const QList<GrupKodu>& l) {
        QStringList out;
        for (const GrupKodu& g : l)
            out << g.grup + QLatin1Char('/') + g.kod + QLatin1Char(' ') + g.ad;
        return out.join(QLatin1String(", "));
    };
    EXPECT_EQ(kodlar(Gruplar(db, GrupSirasi::Koda)), QStringLiteral("/A Motor, /B Fren"));
    EXPECT_EQ(kodlar(Gruplar(db, GrupSirasi::Ada)), QStringLiteral("/B Fren, /A Motor"));
    // Only A's subgroups, by code: 1 Piston, then 2 Conta.
    EXPECT_EQ(kodlar(AltGruplar(db, GrupSirasi::Koda, QStringLiteral("A"))), QStringLiteral("A/1 Piston, A/2 Conta"));
    // All groups' subgroups by name: Balata, Conta, Piston.
    EXPECT_EQ(kodlar(AltGruplar(db, GrupSirasi::Ada)), QStringLiteral("B/1 Balata, A/2 Conta, A/1 Piston"));
}

TEST_F(StockCatalogTest, SubgroupChecksInOrder)
{
    // Each call fills one more field, so every message shows that the checks run group first, then
    // code, then name.
    EXPECT_EQ(AltGrupKaydet(db, true, {}, {}, {}, false), QStringLiteral("Grup Seçmeden Kayıt Saklanamaz."));
    EXPECT_EQ(AltGrupKaydet(db, true, QStringLiteral("G"), {}, {}, false),
              QStringLiteral("Alt Grup Kodu Bilgisini Vermeden Kayıt Saklanamaz."));
    // A name of a single space is refused the same as an empty one.
    EXPECT_EQ(AltGrupKaydet(db, true, QStringLiteral("G"), QStringLiteral("A"), QStringLiteral(" "), false),
              QStringLiteral("Alt Grup Adı Bilgisini Vermeden Kayıt Saklanamaz."));
}

// A subgroup is named by its group and its code: two groups may each hold a
// "01", and a change (or a move to another group) reaches only the row the
// card was opened on.
TEST_F(StockCatalogTest, ASubgroupIsChangedInItsOwnGroupWhereAnotherGroupSharesItsCode)
{
    // Three groups are created, but only PGA and PGB get a subgroup 01.
    for (const char* g : {"PGA", "PGB", "PGC"})
        ASSERT_EQ(GrupKaydet(db, {}, QString::fromLatin1(g), QString::fromLatin1(g)), QString());
    ASSERT_EQ(AltGrupKaydet(db, true, QStringLiteral("PGA"), QStringLiteral("01"), QStringLiteral("Ön"), false), QString());
    ASSERT_EQ(AltGrupKaydet(db, true, QStringLiteral("PGB"), QStringLiteral("01"), QStringLiteral("Arka"), false), QString());
    const auto ad = [&](const char* grup) {
        return one(QStringLiteral("SELECT GRUP_ADI FROM ALTGRUP WHERE GRUP_KODU = '%1' AND ALT_GRUP_KODU = '01'")
                       .arg(QString::fromLatin1(grup)));
    };
    // eskiGrup is the group the card was opened on, grup is the group saved to, and adlar holds
    // 01's name in PGA, PGB and PGC afterwards.
    struct Case {
        const char* ne;
        const char* eskiGrup;
        const char* grup;
        const char* yeniAd;
        QString mesaj;
        QStringList adlar; // of 01 in PGA, PGB, PGC afterwards
    };
    const QString yok = QStringLiteral("<none>");
    // The cases share the database and run in order, each starting from the previous state. PGA's
    // 01 is renamed, moved to PGC, refused onto PGB which already holds 01, then refused again
    // because PGA/01 is gone.
    const QList<Case> cases{
        {"renamed in its group", "PGA", "PGA", "Ön Yeni", {}, {QStringLiteral("Ön Yeni"), QStringLiteral("Arka"), yok}},
        {"moved to another group", "PGA", "PGC", "Ön C", {}, {yok, QStringLiteral("Arka"), QStringLiteral("Ön C")}},
        {"moved onto a group holding its code", "PGC", "PGB", "X", AyniKodluKayitMesaji(),
         {yok, QStringLiteral("Arka"), QStringLiteral("Ön C")}},
        {"gone since the card opened", "PGA", "PGA", "Y", KayitSilinmisMesaji(), {yok, QStringLiteral("Arka"), QStringLiteral("Ön C")}},
    };
    for (const Case& c : cases) {
        // false marks an existing record, whereas the seeding calls pass true. The trailing
        // argument is the group the card was opened on.
        EXPECT_EQ(AltGrupKaydet(db, false, QString::fromLatin1(c.grup), QStringLiteral("01"), QString::fromUtf8(c.yeniAd),
                                false, QString::fromLatin1(c.eskiGrup)),
                  c.mesaj)
            << c.ne;
        EXPECT_EQ((QStringList{ad("PGA"), ad("PGB"), ad("PGC")}), c.adlar) << c.ne;
    }
}

TEST_F(StockCatalogTest, BrandsWarehousesPackagingAccessories)
{
    // Brand follows the same pattern: a missing code is refused, a new code with a name is saved,
    // and a repeat is a duplicate.
    EXPECT_EQ(MarkaKaydet(db, {}, QString(), {}, {}), QStringLiteral("Araç Marka Bilgisini Vermeden Kayıt Saklanamaz."));
    EXPECT_EQ(MarkaKaydet(db, {}, QStringLiteral("TOYOTA"), QStringLiteral("Toyota"), {}), QString());
    EXPECT_EQ(MarkaKaydet(db, {}, QStringLiteral("TOYOTA"), {}, {}), AyniKodluKayitMesaji());

    // Warehouse 2 is refused whatever name is given. The read-backs show that 2 keeps "Servis
    // Depo" while 1 takes the new name.
    EXPECT_EQ(DepoGuncelle(db, ctx, QStringLiteral("2"), {QStringLiteral("X"), {}}),
              QStringLiteral("2: Kodlu Depo Servis Depodur. Değiştirilemez."));
    EXPECT_EQ(DepoGuncelle(db, ctx, QStringLiteral("1"), {QStringLiteral("Merkez Depo"), QStringLiteral("Bodrum")}),
              QString());
    EXPECT_EQ(one(QStringLiteral("SELECT DEPO_ADI FROM DEPO WHERE DEPO_KODU = '2'")), QStringLiteral("Servis Depo"));
    EXPECT_EQ(one(QStringLiteral("SELECT DEPO_ADI FROM DEPO WHERE DEPO_KODU = '1'")), QStringLiteral("Merkez Depo"));

    // A default Ambalaj has no code and is refused. Once the code and count are set it saves, and
    // an identical second save is a duplicate.
    Ambalaj a;
    EXPECT_EQ(AmbalajKaydet(db, {}, a), QStringLiteral("Ambalaj Kodu Bilgisini Vermeden Kayıt Saklanamaz."));
    a.AMBALAJ_KOD = QStringLiteral("KOLI");
    a.AMBALAJ_ADET = 12;
    EXPECT_EQ(AmbalajKaydet(db, {}, a), QString());
    EXPECT_EQ(AmbalajKaydet(db, {}, a), AyniKodluKayitMesaji());
    // Reads the stored count back as 12.
    EXPECT_DOUBLE_EQ(AmbalajOku(db, QStringLiteral("KOLI")).AMBALAJ_ADET, 12);

    // An accessory with no code is refused. With a code it saves, and its delete passes since no
    // row uses it.
    Aksesuar x;
    EXPECT_EQ(AksesuarKaydet(db, {}, x), QStringLiteral("Aksesuar Kodu Bilgisini Vermeden Kayıt Saklanamaz."));
    x.AKSESUAR_KODU = QStringLiteral("PASPAS01");
    EXPECT_EQ(AksesuarKaydet(db, {}, x), QString());
    EXPECT_EQ(AksesuarSil(db, QStringLiteral("PASPAS01")), QString());
}

} // namespace
