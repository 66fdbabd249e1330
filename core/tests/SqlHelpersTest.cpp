#include "sql/LogRoutines.h"
#include "settings/GridLayout.h"
#include "sql/SqlHelpers.h"
#include "sql/TutarAlanlari.h"
#include "testsupport/HucreTiklama.h"
#include "testsupport/TestSupport.h"
#include "db/Statement.h"
#include "util/CivilDay.h"

#include "controls/CheckCombo.h"
#include "controls/DBCurEdit.h"
#include "money/Money.h"
#include "testsupport/CalismaYili.h"

#include <QApplication>
#include <QComboBox>
#include <QIdentityProxyModel>
#include <QHeaderView>
#include <QCoreApplication>
#include <QTableView>
#include <QStandardItemModel>
#include <tuple>

using namespace tornaly;
using namespace tornaly::test;

class SqlHelpersTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db.exec(QStringLiteral("CREATE TABLE TIP (KOD VARCHAR(5), ADI VARCHAR(20), SIRA INTEGER)"));
        db.exec(QStringLiteral("INSERT INTO TIP VALUES ('M', 'Mekanik', 1), ('K', 'Kaporta', 2)"));
    }
};

TEST_F(SqlHelpersTest, LookupBindsPositionallyAndFallsBack)
{
    EXPECT_EQ(SqlLookup(db, QStringLiteral("SELECT ADI FROM TIP WHERE KOD = :K"), QStringLiteral("K")).toString(),
              QStringLiteral("Kaporta"));
    EXPECT_EQ(SqlLookup(db, QStringLiteral("SELECT ADI FROM TIP WHERE KOD = :K AND SIRA = :S"),
                        QVariantList{QStringLiteral("M"), 1, 99})
                  .toString(),
              QStringLiteral("Mekanik"));
    // A single value sets only the first parameter; the second stays null.
    EXPECT_EQ(SqlLookup(db, QStringLiteral("SELECT COUNT(*) FROM TIP WHERE KOD = :K OR SIRA = :S"), QStringLiteral("M"))
                  .toInt(),
              1);
    EXPECT_EQ(SqlLookup(db, QStringLiteral("SELECT ADI FROM TIP WHERE KOD = :K"), QStringLiteral("X"),
                        QStringLiteral("yok"))
                  .toString(),
              QStringLiteral("yok"));
    ExecSql(db, QStringLiteral("DELETE FROM TIP WHERE KOD = :K"), QStringLiteral("M"));
    EXPECT_EQ(SqlLookup(db, QStringLiteral("SELECT COUNT(*) FROM TIP")).toInt(), 1);
}

TEST_F(SqlHelpersTest, QueryModelCarriesCaptionsAndFieldNames)
{
    auto model = OpenSqlQuery(db, QStringLiteral("SELECT KOD, ADI FROM TIP ORDER BY SIRA"), {},
                              QVariantList{QStringLiteral("Kod"), QStringLiteral("Açıklama")});
    model->open();
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Açıklama"));
    EXPECT_EQ(model->headerData(1, Qt::Horizontal, FieldNameRole).toString(), QStringLiteral("ADI"));
    EXPECT_EQ(model->columnOf(QStringLiteral("adi")), 1);
}

// A list of slips whose amounts are all whole shows them as amounts
// ("475,00"), while a float number column of the same page stays whole.
TEST_F(SqlHelpersTest, AmountFieldsKeepTheirDecimalsWhenEveryAmountIsWhole)
{
    db.exec(QStringLiteral("CREATE TABLE FISL (HRKNO DOUBLE PRECISION, NETTUT DOUBLE PRECISION)"));
    db.exec(QStringLiteral("INSERT INTO FISL VALUES (12, 475), (13, 1250)"));
    BoundQueryModel m;
    m.setStatement(db, QStringLiteral("SELECT HRKNO, NETTUT FROM FISL ORDER BY HRKNO"));
    SetTutarAlanlari(m, {QStringLiteral("nettut")});
    m.open();
    ASSERT_EQ(m.rowCount(), 2);
    EXPECT_EQ(m.index(0, 0).data().toString(), QStringLiteral("12"));
    EXPECT_EQ(m.index(0, 1).data().toString(), QStringLiteral("475,00"));
    EXPECT_EQ(m.index(1, 1).data().toString(), QStringLiteral("1.250,00"));
}

// Money shows in the working year's format: whole lira up to 2004 (1.235),
// two decimals after (1.234,56), in a list's amount column, in any float
// cell and in a money field; the field still takes decimals and keeps them.
TEST_F(SqlHelpersTest, MoneyShowsTheWorkingYearsDecimals)
{
    db.exec(QStringLiteral("CREATE TABLE FISY (HRKNO DOUBLE PRECISION, NETTUT DOUBLE PRECISION)"));
    db.exec(QStringLiteral("INSERT INTO FISY VALUES (7, 1234.56)"));
    struct Case {
        const char* yil;
        const char* metin;
    } const cases[] = {{"2003", "1.235"}, {"2004", "1.235"}, {"2005", "1.234,56"}, {"2026", "1.234,56"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yil);
        const test::CalismaYiliAyari ayar(ctx, c.yil);
        BoundQueryModel m;
        m.setStatement(db, QStringLiteral("SELECT HRKNO, NETTUT FROM FISY"));
        SetTutarAlanlari(m, {QStringLiteral("NETTUT")});
        m.open();
        ASSERT_EQ(m.rowCount(), 1);
        EXPECT_EQ(m.index(0, 1).data().toString(), QLatin1String(c.metin));
        EXPECT_EQ(DisplayText(QVariant(1234.56)), QLatin1String(c.metin));
        TDBCurrencyEdit alan;
        alan.setDataField(&m, m.index(0, 1));
        EXPECT_EQ(alan.text(), QLatin1String(c.metin));
        alan.setText(QStringLiteral("1.234,56"));
        ASSERT_TRUE(alan.writeBack());
        EXPECT_DOUBLE_EQ(alan.value().toDouble(), 1234.56);
    }
}

// Only the columns a list declares as money follow the working year's money
// format; every other float column (a quantity, a time, a rate, an exchange
// rate, and an amount the list did not declare, whatever its name says) shows
// alike in every working year, with its two decimals.
TEST_F(SqlHelpersTest, OnlyDeclaredAmountsFollowTheMoneyFormatOfTheYear)
{
    db.exec(QStringLiteral("CREATE TABLE SAYIY (MIKTAR DOUBLE PRECISION, SURE DOUBLE PRECISION, ISK_ORAN DOUBLE PRECISION,"
                           " TOPLAM_SURE DOUBLE PRECISION, TL_USDEGER DOUBLE PRECISION, ISK_YUZDE DOUBLE PRECISION,"
                           " NETTUT DOUBLE PRECISION, YPTUT_IKELDEGER DOUBLE PRECISION, INR_YUZD DOUBLE PRECISION,"
                           " IND_YUZ_PAR DOUBLE PRECISION, MASRAF DOUBLE PRECISION)"));
    db.exec(QStringLiteral("INSERT INTO SAYIY VALUES (2.5, 1.25, 12.5, 3.75, 1.4567, 7.5, 1234.56, 99.75, 10.5, 20.25,"
                           " 30.75)"));
    const QStringList sayilar{"2,50", "1,25", "12,50", "3,75", "1,46", "7,50"};
    const QStringList duz{"1.234,56", "99,75", "10,50", "20,25", "30,75"};
    struct Case {
        const char* yil;
        bool bildirilen;
        QStringList tutarlar; // NETTUT, YPTUT_IKELDEGER, INR_YUZD, IND_YUZ_PAR, MASRAF
    } const cases[] = {
        {"2004", true, {"1.235", "100", "11", "20", "31"}},
        {"2004", false, duz},
        {"2026", true, {"1.234,56", "99,75", "10,50", "20,25", "30,75"}},
        {"2026", false, duz},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.yil) + (c.bildirilen ? " amounts declared" : " nothing declared"));
        const test::CalismaYiliAyari ayar(ctx, c.yil);
        BoundQueryModel m;
        m.setStatement(db, QStringLiteral("SELECT * FROM SAYIY"));
        if (c.bildirilen)
            SetTutarAlanlari(m, {QStringLiteral("NETTUT"), QStringLiteral("YPTUT_IKELDEGER"), QStringLiteral("INR_YUZD"),
                                 QStringLiteral("IND_YUZ_PAR"), QStringLiteral("MASRAF")});
        m.open();
        ASSERT_EQ(m.rowCount(), 1);
        QStringList got;
        for (int col = 0; col < m.columnCount(); ++col)
            got << m.index(0, col).data().toString();
        EXPECT_EQ(got, sayilar + c.tutarlar);
    }
}

// A list shows as money the amount columns it declares (computed ones too,
// and amounts the engine computes as whole numbers), while numbers, rates and
// quantities of the same whole page stay whole; nothing is money by its name.
// The float columns it leaves undeclared are told to the check of every list.
TEST_F(SqlHelpersTest, OnlyTheAmountsTheListDeclaresShowAsMoney)
{
    db.exec(QStringLiteral("CREATE TABLE FISA (SATIS_NO DOUBLE PRECISION, KDV DOUBLE PRECISION, MIKTAR DOUBLE PRECISION,"
                           " BRUTTUT DOUBLE PRECISION, ALACAK_USD DOUBLE PRECISION, OTV_INDIR DOUBLE PRECISION)"));
    db.exec(QStringLiteral("INSERT INTO FISA VALUES (10, 20, 5000, 20000, 0, 20000)"));
    const QString sql = QStringLiteral("SELECT SATIS_NO, KDV, MIKTAR, BRUTTUT, ALACAK_USD, OTV_INDIR,"
                                       " BRUTTUT - OTV_INDIR AS ARA_TOPLAM, MIKTAR * BRUTTUT AS TOP_SAT_FYT_DVZ,"
                                       // amounts the engine computes as whole numbers
                                       " COALESCE(NULL, 0) AS BORC_USD, 2175 * 120 / 100 AS SAT_FYT_KDVLI,"
                                       " 2 * 3 AS ADET FROM FISA");
    const QStringList tutarlar{"BRUTTUT", "ALACAK_USD", "OTV_INDIR", "ARA_TOPLAM", "TOP_SAT_FYT_DVZ", "BORC_USD",
                               "sat_fyt_kdvli"};
    struct Case {
        QStringList bildirilen;
        QStringList metinler;
        QStringList anlatilan; // undeclared float columns of the table told to the check
    } cases[] = {
        {{},
         {"10", "20", "5000", "20000", "0", "20000", "0", "100000000", "0", "2610", "6"},
         {"SATIS_NO", "KDV", "MIKTAR", "BRUTTUT", "ALACAK_USD", "OTV_INDIR"}},
        {tutarlar,
         {"10", "20", "5000", "20.000,00", "0,00", "20.000,00", "0,00", "100.000.000,00", "0,00", "2.610,00", "6"},
         {"SATIS_NO", "KDV", "MIKTAR"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bildirilen.join(QLatin1Char(',')).toStdString());
        QStringList anlatilan;
        BildirilmemisKesirliAlanKancasi() = [&](const BoundQueryModel&, const QString& alan) { anlatilan << alan; };
        BoundQueryModel m;
        m.setStatement(db, sql);
        SetTutarAlanlari(m, c.bildirilen);
        m.open();
        BildirilmemisKesirliAlanKancasi() = nullptr;
        ASSERT_EQ(m.rowCount(), 1);
        QStringList got;
        for (int col = 0; col < m.columnCount(); ++col)
            got << m.index(0, col).data().toString();
        EXPECT_EQ(got, c.metinler);
        for (const char* alan : {"SATIS_NO", "KDV", "MIKTAR", "BRUTTUT", "ALACAK_USD", "OTV_INDIR"})
            EXPECT_EQ(anlatilan.contains(QLatin1String(alan), Qt::CaseInsensitive), c.anlatilan.contains(QLatin1String(alan))) << alan;
        for (const QString& t : c.bildirilen)
            EXPECT_FALSE(anlatilan.contains(t, Qt::CaseInsensitive)) << t.toStdString();
    }
}

// A list model that declares its columns bit by bit adds to what it
// declared before: amounts to the amounts, number formats to the formats.
TEST_F(SqlHelpersTest, DeclarationsAddedKeepTheEarlierOnes)
{
    db.exec(QStringLiteral("CREATE TABLE FISE (SATIS_NO DOUBLE PRECISION, KDV DOUBLE PRECISION, MIKTAR DOUBLE PRECISION,"
                           " BRUTTUT DOUBLE PRECISION, ALACAK_USD DOUBLE PRECISION, OTV_INDIR DOUBLE PRECISION)"));
    db.exec(QStringLiteral("INSERT INTO FISE VALUES (10, 20, 5000, 20000, 0, 20000)"));
    QStringList anlatilan;
    BildirilmemisKesirliAlanKancasi() = [&](const BoundQueryModel&, const QString& alan) { anlatilan << alan; };
    BoundQueryModel m;
    m.setStatement(db, QStringLiteral("SELECT SATIS_NO, KDV, MIKTAR, BRUTTUT, ALACAK_USD, OTV_INDIR FROM FISE"));
    SetTutarAlanlari(m, {QStringLiteral("BRUTTUT")});
    TutarAlanlariEkle(m, {QStringLiteral("OTV_INDIR"), QStringLiteral("BRUTTUT")});
    SetSayiBicimleri(m, {{QStringLiteral("KDV"), QStringLiteral(",0.00")}});
    SayiBicimleriEkle(m, {{QStringLiteral("MIKTAR"), QStringLiteral(",0")}});
    m.open();
    BildirilmemisKesirliAlanKancasi() = nullptr;
    ASSERT_EQ(m.rowCount(), 1);
    QStringList got;
    for (int col = 0; col < m.columnCount(); ++col)
        got << m.index(0, col).data().toString();
    EXPECT_EQ(got, QStringList({"10", "20,00", "5.000", "20.000,00", "0", "20.000,00"}));
    for (QString& a : anlatilan)
        a = a.toUpper();
    EXPECT_EQ(anlatilan, QStringList({"SATIS_NO", "ALACAK_USD"}));
}

// The latest date of a column comes from SQLite as plain text; a list that
// names it a date field shows it as a date on both backends, and a null or a
// text that is no date stays as it is.
TEST_F(SqlHelpersTest, ComputedDateFieldsShowAsDates)
{
    db.exec(QStringLiteral("CREATE TABLE SONTAR (GRP VARCHAR(4), TARIH TIMESTAMP, NOTU VARCHAR(20))"));
    db.exec(QStringLiteral("INSERT INTO SONTAR (GRP, TARIH, NOTU) VALUES ('A', :T1, '2026-11-03'), ('A', :T2, 'x'), "
                           "('B', NULL, 'y')"),
            {{QStringLiteral("T1"), QDateTime(QDate(2026, 11, 3), QTime(0, 0))},
             {QStringLiteral("T2"), QDateTime(QDate(2026, 12, 10), QTime(14, 5))}});
    BoundQueryModel m;
    m.setStatement(db, QStringLiteral("SELECT GRP, MAX(TARIH) AS SON, MIN(TARIH) AS ILK, MIN(NOTU) AS NOTU FROM SONTAR "
                                      "GROUP BY GRP ORDER BY GRP"));
    SetTarihAlanlari(m, {QStringLiteral("son"), QStringLiteral("ILK")});
    m.open();
    ASSERT_EQ(m.rowCount(), 2);
    EXPECT_EQ(m.index(0, 1).data().toString(), QStringLiteral("10.12.26 14:05"));
    EXPECT_EQ(m.index(0, 2).data().toString(), QStringLiteral("03.11.2026"));
    EXPECT_EQ(m.index(0, 3).data().toString(), QStringLiteral("2026-11-03")) << "not a date field";
    EXPECT_EQ(m.record(0).value(QStringLiteral("ILK")).toDateTime(), QDateTime(QDate(2026, 11, 3), QTime(0, 0)));
    EXPECT_TRUE(m.index(1, 1).data().toString().isEmpty());
}

// What a list shows for each kind of value, read as each backend gives it:
// a moment at midnight shows as its day, one with a time of day (even a
// half second past midnight) with its clock, a day as a day, amounts in the
// Turkish form; the edit role gives the values themselves.
TEST_F(SqlHelpersTest, AListShowsEachValueInItsTurkishForm)
{
    db.exec(QStringLiteral("CREATE TABLE GOSTER (NO INTEGER, AN TIMESTAMP, GUN DATE, TUTAR DOUBLE PRECISION, "
                           "SAYI INTEGER, ADI VARCHAR(20))"));
    struct Case {
        const char* ne;
        QDateTime an;
        QDate gun;
        QVariant tutar;
        const char *anYazi, *gunYazi, *tutarYazi;
    };
    const QList<Case> cases{
        {"midnight", QDateTime(QDate(2025, 6, 1), QTime(0, 0)), QDate(2025, 6, 1), 1234.5, "01.06.2025", "01.06.2025",
         "1.234,50"},
        {"a time of day", QDateTime(QDate(2026, 12, 31), QTime(14, 5, 59)), QDate(2026, 12, 31), -1234567.891,
         "31.12.26 14:05", "31.12.2026", "-1.234.567,89"},
        {"half a second past midnight", QDateTime(QDate(2024, 2, 29), QTime(0, 0, 0, 500)), QDate(2024, 2, 29), 0.005,
         "29.02.24 00:00", "29.02.2024", "0,01"},
        {"an early year", QDateTime(QDate(987, 3, 4), QTime(7, 8)), QDate(987, 3, 4), 999.995, "04.03.87 07:08",
         "04.03.0987", "1.000,00"},
        {"nothing", QDateTime(), QDate(), QVariant(), "", "", ""},
    };
    for (int i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        db.exec(QStringLiteral("INSERT INTO GOSTER (NO, AN, GUN, TUTAR, SAYI, ADI) VALUES (:N, :A, :G, :T, :S, :AD)"),
                {{QStringLiteral("N"), i},
                 {QStringLiteral("A"), c.an.isValid() ? QVariant(c.an) : QVariant()},
                 {QStringLiteral("G"), c.gun.isValid() ? QVariant(c.gun) : QVariant()},
                 {QStringLiteral("T"), c.tutar},
                 {QStringLiteral("S"), -42},
                 {QStringLiteral("AD"), QStringLiteral("Çağrı İğdır")}});
    }
    BoundQueryModel m;
    m.setStatement(db, QStringLiteral("SELECT NO, AN, GUN, TUTAR, SAYI, ADI FROM GOSTER ORDER BY NO"));
    SetTutarAlanlari(m, {QStringLiteral("TUTAR")});
    m.open();
    ASSERT_EQ(m.rowCount(), cases.size());
    for (int r = 0; r < cases.size(); ++r) {
        const Case& c = cases[r];
        SCOPED_TRACE(c.ne);
        // A null shows as nothing: the view gets the null itself.
        const auto shown = [&](int column, const char* text) {
            const QVariant v = m.index(r, column).data();
            EXPECT_EQ(v.isNull() ? QString() : v.toString(), QString::fromUtf8(text)) << column;
            EXPECT_EQ(v.isNull(), !*text) << column;
        };
        shown(1, c.anYazi);
        shown(2, c.gunYazi);
        shown(3, c.tutarYazi);
        EXPECT_EQ(m.index(r, 4).data().toString(), QStringLiteral("-42"));
        EXPECT_EQ(m.index(r, 5).data().toString(), QStringLiteral("Çağrı İğdır"));
        EXPECT_EQ(Query::toDateTime(m.index(r, 1).data(Qt::EditRole)), c.an);
        EXPECT_EQ(Query::toDate(m.index(r, 2).data(Qt::EditRole)), c.gun);
        // A cell asked out of order reads the same.
        EXPECT_EQ(m.index(r, 0).data().toString(), QString::number(r));
        EXPECT_EQ(m.index(r, 5).data(Qt::EditRole).toString(), QStringLiteral("Çağrı İğdır"));
    }
}

// A column's moments read down a page as each row holds them, whether
// a row repeats the one above, differs from it in the day or in the time
// alone, or holds no moment at all (SQLite keeps whatever text it is given).
TEST_F(SqlHelpersTest, RepeatedMomentsDownAColumnReadAsEachRowHoldsThem)
{
    db.exec(QStringLiteral("CREATE TABLE ANLAR (NO INTEGER, AN TIMESTAMP)"));
    const QDateTime a(QDate(2026, 3, 10), QTime(0, 0)), b(QDate(2026, 3, 11), QTime(0, 0)),
        c(QDate(2026, 3, 11), QTime(8, 30, 15, 250)), d(QDate(2026, 3, 11), QTime(8, 30, 59, 750));
    const QList<QDateTime> anlar{a, a, b, c, c, d, QDateTime(), a, b};
    for (int i = 0; i < anlar.size(); ++i)
        db.exec(QStringLiteral("INSERT INTO ANLAR (NO, AN) VALUES (:N, :A)"),
                {{QStringLiteral("N"), i}, {QStringLiteral("A"), anlar[i].isValid() ? QVariant(anlar[i]) : QVariant()}});
    QList<QDateTime> beklenen = anlar;
    if (db.backend() == Backend::SQLite) {
        // A text that is no moment between two that are, the one before repeated after it.
        db.exec(QStringLiteral("INSERT INTO ANLAR (NO, AN) VALUES (9, 'x'), (10, :A), (11, '2026-03-11T08:30:15.250')"),
                {{QStringLiteral("A"), c}});
        beklenen << QDateTime() << c << c;
    }
    BoundQueryModel m;
    m.setStatement(db, QStringLiteral("SELECT NO, AN FROM ANLAR ORDER BY NO"));
    for (int kez = 0; kez < 2; ++kez) { // a second open reads through the same kept statement
        m.open();
        ASSERT_EQ(m.rowCount(), beklenen.size());
        for (int r = 0; r < beklenen.size(); ++r)
            EXPECT_EQ(Query::toDateTime(m.index(r, 1).data(Qt::EditRole)), beklenen[r]) << kez << " " << r;
    }
}

TEST_F(SqlHelpersTest, ComboFilledFromQuery)
{
    QComboBox combo;
    FillComboFromSql(&combo, db, QStringLiteral("SELECT KOD, ADI FROM TIP ORDER BY SIRA"));
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("Mekanik"));
    EXPECT_EQ(combo.itemData(0).toString(), QStringLiteral("M"));
    FillComboFromSql(&combo, db, QStringLiteral("SELECT KOD FROM TIP ORDER BY SIRA"));
    EXPECT_EQ(combo.itemText(1), QStringLiteral("K"));
}

TEST_F(SqlHelpersTest, CheckComboAndSharedListsFilledFromQuery)
{
    TCheckComboBox check;
    QComboBox& asCombo = check;
    FillComboFromSql(&asCombo, db, QStringLiteral("SELECT SIRA, ADI FROM TIP ORDER BY SIRA"));
    ASSERT_EQ(check.count(), 2);
    EXPECT_EQ(check.shortDescription(1), QStringLiteral("2"));
    EXPECT_EQ(check.itemText(1), QStringLiteral("Kaporta"));
    EXPECT_EQ(CheckedItemsSqlCondition(&check, QStringLiteral("TIP"), 1, false), QString());
    EXPECT_EQ(CheckedItemsSqlCondition(&check, QStringLiteral("TIP"), 3, true), QStringLiteral(" TIP in (1,2)"));
    check.setChecked(1, true);
    EXPECT_EQ(CheckedItemsSqlCondition(&check, QStringLiteral("TIP"), 1, true), QStringLiteral(" TIP in ('2')"));
    EXPECT_EQ(check.checkedText(), QStringLiteral("Kaporta"));
    // A refill drops the old items and their ticks.
    Query q(db, QStringLiteral("SELECT KOD, ADI, SIRA FROM TIP ORDER BY SIRA DESC"));
    q.exec();
    FillComboItemsFromQuery(&check, q, QStringLiteral("KOD"), QStringLiteral("ADI"), QStringLiteral("SIRA"));
    ASSERT_EQ(check.count(), 2);
    EXPECT_EQ(check.shortDescription(0), QStringLiteral("K"));
    EXPECT_EQ(check.tag(0).toInt(), 2);
    EXPECT_EQ(check.checkedText(), QString());

    TLookupList list;
    FillComboFromSql(list, db, QStringLiteral("SELECT KOD FROM TIP ORDER BY SIRA"));
    EXPECT_EQ(list, (TLookupList{{QStringLiteral("M"), QStringLiteral("M")}, {QStringLiteral("K"), QStringLiteral("K")}}))
        << "a one-column list shows each value as its own caption";
    FillComboFromSql(list, db, QStringLiteral("SELECT KOD, ADI FROM TIP WHERE SIRA > :S"), 1);
    EXPECT_EQ(list, (TLookupList{{QStringLiteral("K"), QStringLiteral("Kaporta")}}));
}

TEST_F(SqlHelpersTest, LookupComboFilteredByTheRecordsFields)
{
    db.exec(QStringLiteral("CREATE TABLE OZEL (GRUP VARCHAR(2), ALT VARCHAR(2), KOD VARCHAR(5), ADI VARCHAR(20))"));
    db.exec(QStringLiteral("INSERT INTO OZEL VALUES ('A', '1', 'A1X', 'Bir'), ('A', '2', 'A2X', 'İki'), "
                           "('B', '1', 'B1X', 'Üç')"));
    BoundQueryModel model;
    model.setStatement(db, QStringLiteral("SELECT KOD, ADI, GRUP, ALT FROM OZEL ORDER BY KOD"));
    model.open();
    QComboBox combo;
    combo.setModel(&model);
    combo.setModelColumn(1);
    const auto shown = [&] {
        QStringList out;
        for (int i = 0; i < combo.count(); ++i)
            out << combo.itemText(i);
        return out;
    };
    FilterLookupCombo(&combo, {QStringLiteral("GRUP")}, QStringLiteral("A"));
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("Bir"), QStringLiteral("İki")}));
    // New criteria replace the old ones.
    FilterLookupCombo(&combo, {QStringLiteral("grup"), QStringLiteral("ALT")}, QVariantList{QStringLiteral("B"), 1});
    EXPECT_EQ(shown(), QStringList{QStringLiteral("Üç")});
    FilterLookupCombo(&combo, {QStringLiteral("YOK")}, QStringLiteral("A"));
    EXPECT_EQ(combo.count(), 0) << "a field the list does not have matches nothing";
    FilterLookupCombo(&combo, {}, {});
    EXPECT_EQ(combo.count(), 3);

    // A plain list is filtered by its captions.
    QStandardItemModel plain(0, 2);
    plain.setHorizontalHeaderLabels({QStringLiteral("KOD"), QStringLiteral("GRUP")});
    plain.appendRow({new QStandardItem(QStringLiteral("x")), new QStandardItem(QStringLiteral("A"))});
    plain.appendRow({new QStandardItem(QStringLiteral("y")), new QStandardItem(QStringLiteral("B"))});
    QComboBox other;
    other.setModel(&plain);
    FilterLookupCombo(&other, {QStringLiteral("GRUP")}, QStringLiteral("B"));
    ASSERT_EQ(other.count(), 1);
    EXPECT_EQ(other.itemText(0), QStringLiteral("y"));
}

TEST_F(SqlHelpersTest, ServerClockAndCurrencyRate)
{
    const QDateTime now = ServerNow(db);
    EXPECT_LT(qAbs(now.secsTo(QDateTime::currentDateTime())), 120);
    EXPECT_EQ(ServerToday(db), now.date());
    if (!db.dialect().tableExists(db, QStringLiteral("KURDEGER")))
        db.exec(QStringLiteral("CREATE TABLE KURDEGER (DOVIZ_KODU VARCHAR(7), TARIH TIMESTAMP, TLDEGERI_SATIS DOUBLE PRECISION)"));
    db.exec(QStringLiteral("INSERT INTO KURDEGER (DOVIZ_KODU, TARIH, TLDEGERI_SATIS) VALUES (:D, :T, :S)"),
            {{QStringLiteral("D"), QStringLiteral("USD")}, {QStringLiteral("T"), QDate(2026, 5, 4).startOfDay()},
             {QStringLiteral("S"), 40.5}});
    db.exec(QStringLiteral("INSERT INTO KURDEGER (DOVIZ_KODU, TARIH, TLDEGERI_SATIS) VALUES (:D, :T, :S)"),
            {{QStringLiteral("D"), QStringLiteral("USD")}, {QStringLiteral("T"), QDate(2026, 5, 6).startOfDay()},
             {QStringLiteral("S"), 41.0}});
    EXPECT_DOUBLE_EQ(GetCurrencyRate(db, QStringLiteral("USD"), false, QDate(2026, 5, 5)), 41.0)
        << "the rate of the next day counts";
    EXPECT_DOUBLE_EQ(GetCurrencyRate(db, QStringLiteral("USD"), false, QDate(2026, 5, 4)), 40.5);
    EXPECT_DOUBLE_EQ(GetCurrencyRate(db, QStringLiteral("USD"), false, QDate(2026, 5, 1)), 0.0);
    EXPECT_DOUBLE_EQ(GetCurrencyRate(db, QStringLiteral("EUR"), false, QDate(2026, 5, 5)), 0.0);
}

TEST_F(SqlHelpersTest, LogRoutinesWriteOneRowEach)
{
    LogModuleUsage(ctx, 1, QStringLiteral("DURVELTA"), QStringLiteral("7.2.2"), {}, {});
    EXPECT_EQ(SqlLookup(db, QStringLiteral("SELECT KULLANICI FROM LOG_MODUL WHERE TIP = 1 AND MODUL = 'DURVELTA'"))
                  .toString(),
              QStringLiteral("TEST"));
    SetLogDate(ctx, 200, QDateTime(QDate(2026, 1, 1), QTime(10, 0)));
    EXPECT_EQ(SqlLookup(db, QStringLiteral("SELECT COUNT(*) FROM LOG_TARIH WHERE TAB = 200")).toInt(), 1);

    messages.answerText(std::nullopt);
    EXPECT_FALSE(AskAndLogMessage(ctx, QStringLiteral("Neden?"), QStringLiteral("IE"), 5, 0, QStringLiteral("A")));
    EXPECT_EQ(SqlLookup(db, QStringLiteral("SELECT COUNT(*) FROM LOG_MESAJ")).toInt(), 0);
    messages.answerText(QStringLiteral("Müşteri geri getirdi"));
    EXPECT_TRUE(AskAndLogMessage(ctx, QStringLiteral("Neden?"), QStringLiteral("IE"), 5, 0, QStringLiteral("A")));
    EXPECT_EQ(SqlLookup(db, QStringLiteral("SELECT MSG_TEXT FROM LOG_MESAJ WHERE REF_NO = '5' AND MSG_ID = '1'"))
                  .toString(),
              QStringLiteral("Müşteri geri getirdi"));
}

TEST_F(SqlHelpersTest, VehicleStatusBecomesBWhileAWorkOrderIsOpen)
{
    const QDateTime t(QDate(2026, 2, 2), QTime(9, 0));
    // No work orders known to the core: the status is logged as given.
    LogVehicleStatus(ctx, QStringLiteral("IE"), QStringLiteral("IE-0"), QStringLiteral("A"), 0, t,
                     QStringLiteral("VF1"), QString(), QStringLiteral("K"), 0);
    EXPECT_EQ(SqlLookup(db, QStringLiteral("SELECT STATU2 FROM LOG_ARACSTATU WHERE REF_IENO = 'IE-0'")).toString(),
              QStringLiteral("K"));
    db.exec(QStringLiteral("DELETE FROM LOG_ARACSTATU"));

    // The workshop's check says which vehicles have an open work order.
    QStringList asked;
    SetOpenWorkOrderCheck([&](const Db&, const QString& chassis) {
        asked << chassis;
        return chassis == QLatin1String("VF1");
    });
    LogVehicleStatus(ctx, QStringLiteral("IE"), QStringLiteral("IE-1"), QStringLiteral("A"), 0, t, QStringLiteral("VF1"),
                     QString(), QStringLiteral("K"), 0);
    LogVehicleStatus(ctx, QStringLiteral("IE"), QString(), QString(), 7, t, QStringLiteral("VF2"), QStringLiteral("S"),
                     QStringLiteral("K"), 1500);
    SetOpenWorkOrderCheck({});
    EXPECT_EQ(asked, QStringList{QStringLiteral("VF1")}); // only asked for a work-order status
    Query q(db, QStringLiteral("SELECT * FROM LOG_ARACSTATU ORDER BY ID"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.str(QStringLiteral("STATU2")), QStringLiteral("B"));
    EXPECT_TRUE(q.isNull(QStringLiteral("REF_NO")));
    EXPECT_TRUE(q.isNull(QStringLiteral("STATU1")));
    EXPECT_TRUE(q.isNull(QStringLiteral("KM")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.str(QStringLiteral("STATU2")), QStringLiteral("K"));
    EXPECT_TRUE(q.isNull(QStringLiteral("REF_IENO")));
    EXPECT_DOUBLE_EQ(q.num(QStringLiteral("KM")), 1500);
}

// An open list hears of a save another window (here another connection)
// committed on a table it reads, reads itself again, and the row the clerk
// stood on stays current; saves it cannot see change nothing.
TEST_F(SqlHelpersTest, AnOpenListReadsASaveOfItsTableAgainKeepingTheCurrentRow)
{
    Db diger = database->open(QStringLiteral("diger_pencere"));
    BoundQueryModel model;
    model.setStatement(db, QStringLiteral("SELECT KOD, ADI FROM TIP ORDER BY KOD"));
    model.setOrderKeys({QStringLiteral("KOD")});
    model.open();
    int okuma = 0;
    QObject::connect(&model, &QAbstractItemModel::modelReset, &model, [&] { ++okuma; });
    QTableView liste;
    liste.setModel(&model);
    liste.setCurrentIndex(model.index(1, 1)); // "M"
    const auto kodlar = [&] {
        QStringList out;
        for (int r = 0; r < model.rowCount(); ++r)
            out << model.data(model.index(r, 0)).toString();
        return out.join(QLatin1Char(','));
    };
    struct Durum {
        const char* ad;
        std::function<void()> kayit;
        const char* satirlar;
        const char* guncel;
        const char* guncelAd;
        bool okunur; // the list reads itself again
    } const durumlar[] = {
        {"a row before the current one", [&] { diger.exec(QStringLiteral("INSERT INTO TIP VALUES ('A', 'Akü', 3)")); },
         "A,K,M", "M", "Mekanik", true},
        {"the current row renamed in a transaction",
         [&] {
             Transaction tx(diger);
             diger.exec(QStringLiteral("UPDATE TIP SET ADI = 'Motor' WHERE KOD = 'M'"));
             tx.commit();
         },
         "A,K,M", "M", "Motor", true},
        {"a transaction rolled back",
         [&] {
             Transaction tx(diger);
             diger.exec(QStringLiteral("DELETE FROM TIP WHERE KOD = 'M'"));
             tx.rollback();
         },
         "A,K,M", "M", "Motor", false},
        {"a save of another table",
         [&] {
             diger.exec(QStringLiteral("CREATE TABLE BASKA (X INTEGER)"));
             diger.exec(QStringLiteral("INSERT INTO BASKA VALUES (1)"));
         },
         "A,K,M", "M", "Motor", false},
        {"the current row deleted", [&] { diger.exec(QStringLiteral("DELETE FROM TIP WHERE KOD = 'M'")); }, "A,K", "K",
         "Kaporta", true},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const int once = okuma;
        d.kayit();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(kodlar(), QString::fromUtf8(d.satirlar));
        const QModelIndex guncel = liste.currentIndex();
        ASSERT_TRUE(guncel.isValid());
        EXPECT_EQ(guncel.column(), 1);
        EXPECT_EQ(model.data(model.index(guncel.row(), 0)).toString(), QString::fromUtf8(d.guncel));
        EXPECT_EQ(model.data(guncel).toString(), QString::fromUtf8(d.guncelAd));
        EXPECT_EQ(okuma != once, d.okunur);
    }
    diger = Db();
    Db::close(QStringLiteral("diger_pencere"));
}

// Opening a list tells its views once: one reset that already holds the
// columns and the first page, whichever way the list pages, also when the
// columns remembered from an earlier opening turned stale; a statement that
// fails leaves the list empty, told in one balanced reset. Later pages come
// as rows added.
TEST_F(SqlHelpersTest, OpeningAListTellsItsViewsOnceWithTheFirstPage)
{
    db.exec(QStringLiteral("INSERT INTO TIP VALUES ('A', 'Akü', 3), ('B', 'Boya', 4), ('C', 'Cam', 5)"));
    struct Durum {
        const char* ad;
        const char* sorgu;
        std::function<void()> once; // before the second opening
        int sutun[2];               // columns at each opening; 0: the statement fails
        int ilkSayfa;
    } const durumlar[] = {
        {"keyset pages", "SELECT KOD, ADI FROM TIP ORDER BY KOD", {}, {2, 2}, 2},
        {"pages by an expression", "SELECT KOD, ADI FROM TIP ORDER BY SIRA * 2, KOD", {}, {2, 2}, 2},
        {"read in one go", "SELECT KOD FROM TIP ORDER BY KOD LIMIT 10", {}, {1, 1}, 5},
        {"columns changed since the first opening", "SELECT * FROM DEGISKEN ORDER BY KOD",
         [&] {
             db.exec(QStringLiteral("DROP TABLE DEGISKEN"));
             db.exec(QStringLiteral("CREATE TABLE DEGISKEN (KOD VARCHAR(5), ADI VARCHAR(20), EK INTEGER)"));
             db.exec(QStringLiteral("INSERT INTO DEGISKEN VALUES ('A', 'x', 1), ('B', 'y', 2), ('C', 'z', 3)"));
         },
         {2, 3}, 2},
        {"a statement that fails", "SELECT KOD, YOK FROM TIP ORDER BY KOD", {}, {0, 0}, 0},
    };
    db.exec(QStringLiteral("CREATE TABLE DEGISKEN (KOD VARCHAR(5), ADI VARCHAR(20))"));
    db.exec(QStringLiteral("INSERT INTO DEGISKEN VALUES ('A', 'x'), ('B', 'y'), ('C', 'z')"));
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        BoundQueryModel model;
        model.setStatement(db, QString::fromLatin1(d.sorgu));
        model.setOrderKeys({QStringLiteral("KOD")});
        model.setPageSize(2);
        QTableView liste;
        liste.setModel(&model);
        int oncesi = 0, sonrasi = 0, eklenen = 0, sutunlar = -1, satirlar = -1;
        QObject::connect(&model, &QAbstractItemModel::modelAboutToBeReset, &model, [&] { ++oncesi; });
        QObject::connect(&model, &QAbstractItemModel::modelReset, &model, [&] {
            ++sonrasi;
            sutunlar = model.columnCount();
            satirlar = model.rowCount();
        });
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, &model, [&] { ++eklenen; });
        for (int acilis = 0; acilis < 2; ++acilis) {
            if (acilis == 1 && d.once)
                d.once();
            oncesi = sonrasi = eklenen = 0;
            if (d.sutun[acilis] == 0) {
                EXPECT_THROW(model.open(), DbError);
                EXPECT_FALSE(model.isOpen());
            } else {
                model.open();
            }
            EXPECT_EQ(oncesi, 1);
            EXPECT_EQ(sonrasi, 1);
            EXPECT_EQ(eklenen, 0);
            EXPECT_EQ(sutunlar, d.sutun[acilis]);
            EXPECT_EQ(satirlar, d.ilkSayfa);
            EXPECT_EQ(liste.horizontalHeader()->count(), d.sutun[acilis]);
        }
        if (model.canFetchMore()) {
            model.fetchMore();
            EXPECT_EQ(sonrasi, 1);
            EXPECT_EQ(eklenen, 1);
            EXPECT_GT(model.rowCount(), d.ilkSayfa);
        }
    }
}

// The packed rows give back every value as it went in, whichever way it went
// in, also for rows that do not fit in the block being filled (a new block
// takes the row) and for a value larger than a whole block.
TEST(RowStoreTest, ValuesComeBackAcrossBlocks)
{
    const QList<QVariant> degerler = {QVariant(),
                                      QVariant(qlonglong(-42)),
                                      QVariant(1234.5),
                                      QVariant(QDateTime(QDate(2026, 3, 1), QTime(23, 59, 59, 500))),
                                      QVariant(QDate(2026, 2, 28)),
                                      QVariant(QTime(8, 30)),
                                      QVariant(true),
                                      QVariant(QByteArray("\0ab", 3)),
                                      QVariant(QStringLiteral("Çağrı İğdır")),
                                      QVariant(QString())};
    constexpr int kRows = 3000, kBuyuk = 1500;
    const QString buyuk = QString(int(RowStore::BlockSize), QChar(u'ş')); // two blocks' worth in UTF-8
    // A text as the client holds it, long enough on every seventh row that rows fill blocks.
    const auto metin = [&](int r) {
        return r == kBuyuk ? buyuk : QStringLiteral("satır %1 ").arg(r).repeated(r % 7 == 0 ? 200 : 1);
    };
    RowStore s;
    const int son = int(degerler.size());
    for (int r = 0; r < kRows; ++r) {
        s.startRow();
        for (const QVariant& v : degerler)
            s.append(v);
        s.appendText(metin(r).toUtf8());
        // A list read while its next page comes in (the rows already read are
        // found again after a new block took a row).
        if (r % 97 == 0) {
            ASSERT_EQ(s.value(r / 2, son, QMetaType(QMetaType::QString)).toString(), metin(r / 2)) << r;
        }
    }
    ASSERT_EQ(s.rows(), kRows);
    // A grid sizing its columns reads each column down every row.
    for (int c : {son, 2, 8, son, 0})
        for (int r = 0; r < kRows; ++r) {
            const RowStore::Raw v = s.raw(r, c);
            if (c == son) {
                ASSERT_EQ(QString::fromUtf8(v.bytes), metin(r)) << r;
            } else if (c == 0) {
                ASSERT_EQ(v.kind, RowStore::Kind::Null) << r;
            } else {
                ASSERT_EQ(s.value(r, c, QMetaType(QMetaType::QString)), degerler[c]) << r << " " << c;
            }
        }
    for (int r : {0, 1, 699, 700, kBuyuk - 1, kBuyuk, kBuyuk + 1, kRows - 1}) {
        SCOPED_TRACE(r);
        EXPECT_TRUE(s.value(r, 0, QMetaType(QMetaType::QString)).isNull());
        for (int c = 1; c < son; ++c)
            EXPECT_EQ(s.value(r, c, QMetaType(QMetaType::QString)), degerler[c]) << c;
        EXPECT_EQ(s.value(r, son, QMetaType(QMetaType::QString)).toString(), metin(r));
        EXPECT_FALSE(s.value(r, son + 1, QMetaType(QMetaType::QString)).isValid());
        double d = 0;
        EXPECT_TRUE(s.real(r, 2, &d));
        EXPECT_EQ(d, 1234.5);
        EXPECT_FALSE(s.real(r, 1, &d));
    }
    s.squeeze();
    EXPECT_EQ(s.value(kRows - 1, son, QMetaType(QMetaType::QString)).toString(), metin(kRows - 1));
    EXPECT_GE(s.bytes(), qsizetype(2 * RowStore::BlockSize));
}

// A list keeps each cell as the layer's own reading of it gives it: the same
// value and type as Query::value, nulls of every type, whole numbers in a
// float column, flags, moments to the millisecond, days, Turkish letters,
// expressions without a declared type; on SQLite also the values its loose
// typing lets in (a text in a number or timestamp column, an empty or broken
// timestamp, bytes that are no UTF-8). A float column with a fraction on the
// first page shows every value with decimals.
TEST_F(SqlHelpersTest, AListHoldsEachCellAsTheQueryReadsIt)
{
    const bool lite = db.backend() == Backend::SQLite;
    db.exec(QStringLiteral("CREATE TABLE HUCRE (NO INTEGER, TAM BIGINT, ONDA DOUBLE PRECISION, BAYRAK BOOLEAN, "
                           "AN TIMESTAMP, GUN DATE, ADI VARCHAR(40))"));
    struct Case {
        const char* ne;
        QVariant tam, onda, bayrak, an, gun, adi;
    };
    const QList<Case> cases{
        {"ordinary", 7, 12.0, true, QDateTime(QDate(2026, 3, 10), QTime(0, 0)), QDate(2026, 3, 10),
         QStringLiteral("Müşteri")},
        {"large and negative", qlonglong(1) << 40, -3.0, false,
         QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59, 999)), QDate(1900, 1, 1), QStringLiteral("ÇĞİÖŞÜ çğıöşü")},
        {"nulls", QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
        {"a fraction", 0, 1234.56, true, QDateTime(QDate(2026, 12, 31), QTime(14, 5)), QDate(2026, 12, 31),
         QString()},
    };
    for (int i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        db.exec(QStringLiteral("INSERT INTO HUCRE VALUES (:N, :T, :O, :B, :A, :G, :AD)"),
                {{QStringLiteral("N"), i},
                 {QStringLiteral("T"), c.tam},
                 {QStringLiteral("O"), c.onda},
                 {QStringLiteral("B"), c.bayrak},
                 {QStringLiteral("A"), c.an},
                 {QStringLiteral("G"), c.gun},
                 {QStringLiteral("AD"), c.adi}});
    }
    if (lite) {
        // What only SQLite's loose typing lets in, as other programs could leave it.
        db.exec(QStringLiteral("INSERT INTO HUCRE VALUES (10, 'metin', 'yazı', 1, '', '2026-02-30', "
                               "CAST(X'41C3FF42' AS TEXT))"));
        db.exec(QStringLiteral("INSERT INTO HUCRE VALUES (11, 5, 8, 0, 'bozuk', '2026-01-05 10:00:00', 'Ok')"));
    }
    const QString sql = QStringLiteral("SELECT NO, TAM, ONDA, BAYRAK, AN, GUN, ADI, TAM * 2 AS IKI, "
                                       "COALESCE(ADI, 'yok') AS ADI2 FROM HUCRE ORDER BY NO");
    BoundQueryModel m;
    m.setStatement(db, sql);
    m.open();
    Query q(db, sql);
    q.exec();
    int r = 0;
    for (; q.next(); ++r) {
        SCOPED_TRACE(r);
        ASSERT_LT(r, m.rowCount());
        for (int c = 0; c < m.columnCount(); ++c) {
            // The value as the layer reads it, kept the way a list keeps it.
            RowStore kept;
            kept.startRow();
            kept.append(q.value(c));
            const QVariant want = kept.value(0, 0, QMetaType(QMetaType::QString));
            const QVariant got = m.data(m.index(r, c), Qt::EditRole);
            EXPECT_EQ(got.isNull(), want.isNull()) << c;
            if (!want.isNull()) {
                EXPECT_EQ(got.typeId(), want.typeId()) << c;
                EXPECT_EQ(got, want) << c;
            }
        }
    }
    EXPECT_EQ(r, m.rowCount());
    EXPECT_EQ(m.index(0, 1).data().toString(), QStringLiteral("7"));
    EXPECT_EQ(m.index(0, 2).data().toString(), QStringLiteral("12,00"));
    EXPECT_EQ(m.index(1, 2).data().toString(), QStringLiteral("-3,00"));
    EXPECT_EQ(m.index(1, 4).data().toString(), QStringLiteral("29.02.24 23:59"));
    EXPECT_EQ(m.index(1, 6).data().toString(), QStringLiteral("ÇĞİÖŞÜ çğıöşü"));
    EXPECT_EQ(m.index(1, 7).data().toString(), QStringLiteral("2199023255552"));
    EXPECT_EQ(m.index(2, 8).data().toString(), QStringLiteral("yok"));
    EXPECT_TRUE(m.index(2, 3).data(Qt::EditRole).isNull());
    if (lite) {
        EXPECT_EQ(m.index(4, 1).data().toString(), QStringLiteral("metin"));
        EXPECT_EQ(m.index(4, 6).data().toString(), QStringLiteral("A\uFFFD\uFFFDB"));
        EXPECT_EQ(m.index(5, 5).data().toString(), QStringLiteral("05.01.2026"));
    }
}

// A grid reads a page's cells in its own order, and its formatters look at
// other columns of the row: every cell shows its own value whatever was read
// before it, also where a column repeats its value from row to row (a status,
// a day, an amount) and after the list is opened again on changed rows.
TEST_F(SqlHelpersTest, EveryCellShowsItsOwnValueInAnyReadingOrder)
{
    db.exec(QStringLiteral("CREATE TABLE SIRA_DISI (NO INTEGER, DURUM VARCHAR(2), TUTAR DOUBLE PRECISION, "
                           "GUN TIMESTAMP, ADI VARCHAR(40), ADET INTEGER)"));
    const QStringList adlar{QStringLiteral("Çağrı"), QStringLiteral("€ 5 😀"), QStringLiteral("İğdır"), QString()};
    for (int i = 0; i < 40; ++i)
        db.exec(QStringLiteral("INSERT INTO SIRA_DISI VALUES (:N, :D, :T, :G, :A, :K)"),
                {{QStringLiteral("N"), i},
                 {QStringLiteral("D"), i % 7 < 4 ? QStringLiteral("P") : QStringLiteral("Ç")},
                 {QStringLiteral("T"), i % 5 < 3 ? 1500.25 : 1500.25 + i},
                 {QStringLiteral("G"), QDateTime(QDate(2026, 3, 10 + i / 9), QTime(i % 2 ? 14 : 0, i % 2 ? 5 : 0))},
                 {QStringLiteral("A"), adlar.at(i % 4).isNull() ? QVariant() : QVariant(adlar.at(i % 4))},
                 {QStringLiteral("K"), i < 20 ? QVariant(-7) : QVariant(i * 1000)}});
    BoundQueryModel m;
    m.setOrderKeys({QStringLiteral("NO")});
    m.setStatement(db, QStringLiteral("SELECT NO, DURUM, TUTAR, GUN, ADI, ADET FROM SIRA_DISI ORDER BY NO"));
    const auto check = [&](const char* ne) {
        SCOPED_TRACE(ne);
        m.open();
        ASSERT_EQ(m.rowCount(), 40);
        // What each cell shows when read alone in a fresh list.
        QList<QStringList> alone;
        {
            BoundQueryModel fresh;
            fresh.setStatement(db, m.statement());
            fresh.open();
            for (int r = 0; r < fresh.rowCount(); ++r) {
                QStringList row;
                for (int c = 0; c < fresh.columnCount(); ++c) {
                    BoundQueryModel one;
                    one.setStatement(db, QStringLiteral("SELECT * FROM (%1) T WHERE NO = %2").arg(m.statement()).arg(r));
                    one.open();
                    const QVariant v = one.index(0, c).data();
                    row << (v.isNull() ? QStringLiteral("<null>") : v.toString());
                }
                alone << row;
            }
        }
        // Rows from the last, columns in a shuffled order, each cell twice.
        const QList<int> columns{3, 0, 5, 1, 1, 4, 2, 0, 3};
        for (int r = m.rowCount() - 1; r >= 0; --r)
            for (int c : columns) {
                const QVariant v = m.index(r, c).data();
                EXPECT_EQ(v.isNull() ? QStringLiteral("<null>") : v.toString(), alone[r][c]) << r << " " << c;
            }
        EXPECT_EQ(m.index(1, 2).data().toString(), QStringLiteral("1.500,25"));
        EXPECT_EQ(m.index(4, 2).data().toString(), QStringLiteral("1.504,25"));
        EXPECT_EQ(m.index(1, 3).data().toString(), QStringLiteral("10.03.26 14:05"));
        EXPECT_EQ(m.index(2, 3).data().toString(), QStringLiteral("10.03.2026"));
    };
    check("as written");
    EXPECT_EQ(m.index(1, 4).data().toString(), QStringLiteral("€ 5 😀"));
    EXPECT_EQ(m.index(5, 1).data().toString(), QStringLiteral("Ç"));
    db.exec(QStringLiteral("UPDATE SIRA_DISI SET DURUM = 'T', TUTAR = TUTAR + 1, ADI = 'Yeni ' || NO WHERE NO % 3 = 0"));
    check("after a change");
    EXPECT_EQ(m.index(3, 1).data().toString(), QStringLiteral("T"));
    EXPECT_EQ(m.index(3, 4).data().toString(), QStringLiteral("Yeni 3"));
}

// A list's numbers of every length (eight digits and more, fractions, signs,
// more digits than a double holds exactly) and its days, repeated down the
// page and changing, read and show as the query gives them; an amount shows
// as money.
TEST_F(SqlHelpersTest, NumbersOfEveryLengthAndRepeatedDaysReadAsTheQueryGivesThem)
{
    db.exec(QStringLiteral("CREATE TABLE UZUN (NO INTEGER, TUTAR DOUBLE PRECISION, ADET BIGINT, GUN DATE, "
                           "AN TIMESTAMP, ADI VARCHAR(40))"));
    struct Case {
        const char* ne;
        QVariant tutar, adet;
        QDate gun;
        QDateTime an;
        const char *tutarYazi, *adetYazi, *gunYazi, *anYazi;
    };
    const QDate d1(2026, 3, 10), d2(2026, 3, 11);
    const QDateTime a1(d1, QTime(0, 0)), a2(d2, QTime(8, 30, 15, 250));
    const QList<Case> cases{
        {"eight digits", 12345678.0, qlonglong(12345678), d1, a1, "12.345.678,00", "12345678", "10.03.2026",
         "10.03.2026"},
        {"eight digits and a fraction", 87654321.25, qlonglong(-87654321), d1, a1, "87.654.321,25", "-87654321",
         "10.03.2026", "10.03.2026"},
        {"sixteen digits", 1234567890123456.0, qlonglong(1234567890123456), d2, a2, "1.234.567.890.123.460,00",
         "1234567890123456", "11.03.2026", "11.03.26 08:30"},
        {"a negative fraction", -99999999.99, qlonglong(0), d2, a2, "-99.999.999,99", "0", "11.03.2026",
         "11.03.26 08:30"},
        {"a small fraction", 0.01, qlonglong(7), d1, a2, "0,01", "7", "10.03.2026", "11.03.26 08:30"},
        {"nothing", QVariant(), QVariant(), QDate(), QDateTime(), "", "", "", ""},
        {"the first day again", 100.0, qlonglong(100), d1, a1, "100,00", "100", "10.03.2026", "10.03.2026"},
        {"large", 9007199254740993.0, qlonglong(9007199254740993), d2, a1, "9.007.199.254.740.990,00",
         "9007199254740993", "11.03.2026", "10.03.2026"},
    };
    for (int i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        db.exec(QStringLiteral("INSERT INTO UZUN VALUES (:N, :T, :A, :G, :AN, :AD)"),
                {{QStringLiteral("N"), i},
                 {QStringLiteral("T"), c.tutar},
                 {QStringLiteral("A"), c.adet},
                 {QStringLiteral("G"), c.gun.isValid() ? QVariant(c.gun) : QVariant()},
                 {QStringLiteral("AN"), c.an.isValid() ? QVariant(c.an) : QVariant()},
                 {QStringLiteral("AD"), QString::fromUtf8(c.ne)}});
    }
    const QString sql = QStringLiteral("SELECT NO, TUTAR, ADET, GUN, AN, ADI FROM UZUN ORDER BY NO");
    BoundQueryModel m;
    m.setStatement(db, sql);
    SetTutarAlanlari(m, {QStringLiteral("TUTAR")});
    for (int kez = 0; kez < 2; ++kez) { // a second open reads through the same kept statement
        m.open();
        ASSERT_EQ(m.rowCount(), cases.size());
        Query q(db, sql);
        q.exec();
        for (int r = 0; q.next(); ++r) {
            const Case& c = cases[r];
            SCOPED_TRACE(c.ne);
            for (int col = 0; col < m.columnCount(); ++col) {
                RowStore kept;
                kept.startRow();
                kept.append(q.value(col));
                const QVariant want = kept.value(0, 0, QMetaType(QMetaType::QString));
                const QVariant got = m.data(m.index(r, col), Qt::EditRole);
                EXPECT_EQ(got.isNull(), want.isNull()) << kez << " " << col;
                if (!want.isNull()) {
                    EXPECT_EQ(got, want) << kez << " " << col;
                }
            }
            const auto shown = [&](int column, const char* text) {
                const QVariant v = m.index(r, column).data();
                EXPECT_EQ(v.isNull() ? QString() : v.toString(), QString::fromUtf8(text)) << kez << " " << column;
            };
            shown(1, c.tutarYazi);
            shown(2, c.adetYazi);
            shown(3, c.gunYazi);
            shown(4, c.anYazi);
        }
    }
    // Columns are found by name whatever its case, with or without the table.
    const QList<std::pair<QString, int>> adlar{{QStringLiteral("TUTAR"), 1}, {QStringLiteral("tutar"), 1},
                                               {QStringLiteral("Gun"), 3},   {QStringLiteral("AN"), 4},
                                               {QStringLiteral("ADI"), 5},   {QStringLiteral("AD"), -1},
                                               {QStringLiteral("ADIX"), -1}, {QString(), -1},
                                               {QStringLiteral("UZUN.NO"), m.record().indexOf(QStringLiteral("UZUN.NO"))}};
    for (const auto& [ad, kolon] : adlar) {
        EXPECT_EQ(m.columnOf(ad), kolon) << ad.toStdString();
        EXPECT_EQ(m.columnOf(ad), m.record().indexOf(ad)) << ad.toStdString();
    }
}

// Days are written without QDate on the way: every day of the years 1 to
// 9999 reads and shows as QDate reads and shows it.
TEST(DisplayText, DaysShowAsQDateShowsThem)
{
    QList<qint32> days;
    for (qint32 jd = FirstCivilJulianDay - 2; jd < FirstCivilJulianDay + 800; ++jd)
        days << jd;
    for (qint32 jd = FirstCivilJulianDay + 800; jd < 2440000; jd += 97)
        days << jd;
    for (qint32 jd = 2440000; jd < 2480000; ++jd) // 1968 to 2078, every day
        days << jd;
    for (qint32 jd = LastCivilJulianDay - 800; jd <= LastCivilJulianDay + 2; ++jd)
        days << jd;
    for (const qint32 jd : std::as_const(days)) {
        const QDate d = QDate::fromJulianDay(jd);
        if (jd >= FirstCivilJulianDay && jd <= LastCivilJulianDay) {
            int y = 0, mo = 0, dd = 0;
            CivilOf(jd, &y, &mo, &dd);
            ASSERT_EQ(QDate(y, mo, dd), d) << jd;
            ASSERT_EQ(JulianDayOf(y, mo, dd), jd);
            ASSERT_TRUE(IsCivilDay(y, mo, dd));
        }
        ASSERT_EQ(DayText(jd), d.toString(QStringLiteral("dd.MM.yyyy"))) << jd;
        ASSERT_EQ(DayText(jd, true), d.toString(QStringLiteral("dd.MM.yy"))) << jd;
    }
    for (const auto& [y, m, d] : {std::tuple{2026, 2, 29}, {2100, 2, 29}, {2026, 13, 1}, {2026, 4, 31}, {0, 1, 1}})
        EXPECT_FALSE(IsCivilDay(y, m, d)) << y << "-" << m << "-" << d;
    EXPECT_TRUE(IsCivilDay(2000, 2, 29));
    // The layer's own text form of a moment, as the server may send it.
    qint32 day = 0;
    int ms = 0;
    EXPECT_TRUE(parseDbStampDay("2026-03-10 14:05:59.125", 23, &day, &ms));
    EXPECT_EQ(QDate::fromJulianDay(day), QDate(2026, 3, 10));
    EXPECT_EQ(ms, ((14 * 60 + 5) * 60 + 59) * 1000 + 125);
    for (const char* bad : {"2026-02-30", "2026-03-10 24:00:00", "0000-01-01", "2026-3-10", "2026-03-10 12:60:00"})
        EXPECT_FALSE(parseDbStampDay(bad, int(qstrlen(bad)), &day, &ms)) << bad;
    // The other forms a moment comes in: a bare day, a 'T', a short
    // fraction, a zone after the seconds (left aside).
    const struct {
        const char* text;
        QDate day;
        int ms;
    } forms[] = {{"2024-02-29", {2024, 2, 29}, 0},
                 {"2026-12-31 23:59:59", {2026, 12, 31}, ((23 * 60 + 59) * 60 + 59) * 1000},
                 {"2026-03-10T01:02:03", {2026, 3, 10}, 3723000},
                 {"2026-03-10 14:05:59.5", {2026, 3, 10}, 50759500},
                 {"2026-03-10 14:05:59+03", {2026, 3, 10}, 50759000},
                 {"9999-12-31 00:00:00.000", {9999, 12, 31}, 0}};
    for (const auto& f : forms) {
        ASSERT_TRUE(parseDbStampDay(f.text, int(qstrlen(f.text)), &day, &ms)) << f.text;
        EXPECT_EQ(QDate::fromJulianDay(day), f.day) << f.text;
        EXPECT_EQ(ms, f.ms) << f.text;
    }
    // Any one byte of a day or its time put wrong is refused: a digit by
    // a byte just below or above the digits, a letter or a UTF-8 lead; a
    // dash, colon or separator by anything else.
    for (const char* good : {"2026-03-10", "2026-03-10 14:05:59.125"}) {
        const int n = int(qstrlen(good));
        for (int i = 0; i < std::min(n, 19); ++i)
            for (const char wrong : {'/', ':', '?', 'a', '-', ' ', '\xC3', '\0'}) {
                if (wrong == good[i] || (i == 10 && wrong == 'T'))
                    continue;
                QByteArray t(good, n);
                t[i] = wrong;
                EXPECT_FALSE(parseDbStampDay(t.constData(), n, &day, &ms)) << i << " " << t.constData();
            }
    }
}

// A list read again while a cell of its grid is being typed takes the cell
// first: the grid's editing layer over the list gets what was typed before
// the rows go.
TEST_F(SqlHelpersTest, AListReadAgainTakesTheCellBeingTypedFirst)
{
    // The editing layer of a list typed in place: it keeps what was typed.
    class Yazilan : public QIdentityProxyModel {
    public:
        Qt::ItemFlags flags(const QModelIndex& i) const override { return QIdentityProxyModel::flags(i) | Qt::ItemIsEditable; }
        bool setData(const QModelIndex& i, const QVariant& v, int role) override
        {
            if (role != Qt::EditRole)
                return false;
            yazilan << QStringLiteral("%1=%2").arg(i.siblingAtColumn(0).data().toString(), v.toString());
            return true;
        }
        QStringList yazilan;
    };
    BoundQueryModel m;
    m.setStatement(db, QStringLiteral("SELECT KOD, ADI FROM TIP ORDER BY SIRA"));
    m.open();
    Yazilan yazilan;
    yazilan.setSourceModel(&m);
    QTableView g;
    g.setModel(&yazilan);
    g.show();
    QApplication::setActiveWindow(&g);
    ASSERT_TRUE(HucreyeYazarkenKal(&g, 1, 1, QStringLiteral("Kaporta ve Boya")));
    m.open();
    EXPECT_EQ(yazilan.yazilan, QStringList{QStringLiteral("K=Kaporta ve Boya")});
    EXPECT_EQ(m.rowCount(), 2);
}
