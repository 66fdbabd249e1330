#include "db/Database.h"
#include "db/Dialect.h"
#include "db/Statement.h"
#include "db/Schema.h"
#include "sql/SqlHelpers.h"
#include "testsupport/QtPrinters.h"
#include "util/Utf8.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <random>
#include <string>

using namespace tornaly;

TEST(SqlText, AppendLinePadsAndClears)
{
    SqlText s;
    s.lines = QStringList{QStringLiteral("SELECT *"), QStringLiteral("FROM CARI"), QStringLiteral("WHERE 1=1")};
    AppendSqlLine(s, 4, QStringLiteral("ORDER BY KOD"));
    ASSERT_EQ(s.lines.size(), 5);
    EXPECT_EQ(s.lines[3], QString());
    EXPECT_EQ(s.lines[4], QStringLiteral(" ORDER BY KOD"));
    AppendSqlLine(s, 2, QStringLiteral("AND X=1"), true);
    EXPECT_EQ(s.lines[2], QStringLiteral(" AND X=1"));
    AddSqlParamCondition(s, 2, QStringLiteral("AND KOD = :KOD AND Y = :Y"), QStringLiteral("120"));
    EXPECT_EQ(s.binds.value(QStringLiteral("KOD")).toString(), QStringLiteral("120"));
    EXPECT_FALSE(s.binds.contains(QStringLiteral("Y")));
}

TEST(SqlText, CheckedItemsConditions)
{
    const QList<CheckedItem> items{{QStringLiteral("1"), true}, {QStringLiteral("2"), false}, {QStringLiteral("4"), true}};
    EXPECT_EQ(CheckedItemsSqlCondition(items, QStringLiteral("DURUM"), 2, false),
              QStringLiteral(" (DURUM & 1 > 0 OR DURUM & 4 > 0 )"));
    EXPECT_EQ(CheckedItemsSqlCondition(items, QStringLiteral("TIP"), 1, false), QStringLiteral(" TIP in ('1','4')"));
    EXPECT_EQ(CheckedItemsSqlCondition(items, QStringLiteral("TIP"), 3, false), QStringLiteral(" TIP in (1,4)"));
    const QList<CheckedItem> none{{QStringLiteral("A'B"), false}, {QStringLiteral("C"), false}};
    EXPECT_EQ(CheckedItemsSqlCondition(none, QStringLiteral("TIP"), 1, false), QString());
    EXPECT_EQ(CheckedItemsSqlCondition(none, QStringLiteral("TIP"), 1, true), QStringLiteral(" TIP in ('A''B','C')"));
}

TEST(SqlText, PlaceholdersSkipQuotesCommentsAndCasts)
{
    EXPECT_EQ(Query::placeholderNames(QStringLiteral(
                  "SELECT ':X', a::text FROM T -- :C\nWHERE A=:dk AND B=:TARIH AND C=:dk")),
              (QStringList{QStringLiteral("dk"), QStringLiteral("TARIH")}));
}

TEST(SqlText, ScriptSplitterKeepsTriggerAndFunctionBodies)
{
    const QString script = QStringLiteral(
        "CREATE TABLE A (X INTEGER); -- one\n"
        "CREATE TRIGGER T AFTER INSERT ON A BEGIN UPDATE A SET X = CASE WHEN X > 0 THEN 1 ELSE 0 END; "
        "INSERT INTO B VALUES (';'); END;\n"
        "CREATE FUNCTION F() RETURNS TRIGGER AS $$ BEGIN RETURN NEW; END; $$ LANGUAGE plpgsql;\n"
        "-- only a comment;\n");
    const QStringList parts = splitSqlScript(script);
    ASSERT_EQ(parts.size(), 3) << parts.join(QStringLiteral("\n----\n")).toStdString();
    EXPECT_TRUE(parts[1].endsWith(QStringLiteral("END")));
    EXPECT_TRUE(parts[2].contains(QStringLiteral("RETURN NEW; END; $$")));
}

TEST(SqlText, DialectHelpers)
{
    EXPECT_EQ(Dialect::escapeLike(QStringLiteral("%5_a\\")), QStringLiteral("\\%5\\_a\\\\"));
    EXPECT_EQ(Dialect::turkishUpper(QStringLiteral("istanbul ılık çiğ")), QStringLiteral("İSTANBUL ILIK ÇİĞ"));
    EXPECT_EQ(Dialect::turkishLower(QStringLiteral("IŞIK İZMİR")), QStringLiteral("ışık izmir"));
    for (const char* plain : {"NEWCARI", "_x1", "A", "a_B_9"})
        EXPECT_TRUE(Dialect::isPlainIdentifier(QString::fromUtf8(plain))) << plain;
    EXPECT_TRUE(Dialect::isPlainIdentifier(QString(63, QLatin1Char('K'))));
    // A name ending in a line break is no plain name either.
    for (const char* other : {"NEWCARI; DROP", "", "1X", "NEWCARI\n", "A-B", "ŞUBE", "A B", "\"X\""})
        EXPECT_FALSE(Dialect::isPlainIdentifier(QString::fromUtf8(other))) << other;
    EXPECT_FALSE(Dialect::isPlainIdentifier(QString(64, QLatin1Char('K'))));
}

// Upper case the Turkish way, ASCII text (a typed plate, a code) and other
// text alike: the same as replacing i and ı and taking Qt's upper case.
TEST(SqlText, TurkishUpperOfEveryKindOfText)
{
    const auto expected = [](QString t) {
        for (QChar& c : t)
            c = c == QLatin1Char('i') ? QChar(0x0130) : c == QChar(0x0131) ? QLatin1Char('I') : c;
        return t.toUpper();
    };
    for (const char* text : {"34 abc 12", "34ABC12", "", "i", "I", "izmir-İZMİR", "ıi", "aZ09 _-%", "\x7f~`{}",
                             "çiğ", "q w e r t y u i o p", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz"}) {
        const QString t = QString::fromUtf8(text);
        EXPECT_EQ(Dialect::turkishUpper(t), expected(t)) << text;
    }
    EXPECT_TRUE(Dialect::turkishUpper(QString()).isEmpty());
}

TEST(SqlText, InsertNamesEveryColumnAndItsPlaceholderInOrder)
{
    EXPECT_EQ(InsertSql(QStringLiteral("SERFAT"), {QStringLiteral("FAT_NO"), QStringLiteral("CARI_KOD"), QStringLiteral("T")}),
              QStringLiteral("INSERT INTO SERFAT (FAT_NO,CARI_KOD,T) VALUES (:FAT_NO,:CARI_KOD,:T)"));
    EXPECT_EQ(InsertSql(QStringLiteral("X"), {QStringLiteral("A")}), QStringLiteral("INSERT INTO X (A) VALUES (:A)"));
}

// A UTF-8 text made again from the same address gives what lies there now:
// a buffer written over between two texts gives the second.
TEST(SqlText, TextsFromUtf8AreWhatTheBytesHoldEachTime)
{
    EXPECT_EQ(text::S("Çağrı"), QString::fromUtf8("Çağrı"));
    EXPECT_EQ(text::S("Çağrı"), QString::fromUtf8("Çağrı"));
    char buffer[16];
    for (const char* written : {"KOD", "KOD", "TUTAR", "İŞ", "", "KODU", "KOD"}) {
        std::snprintf(buffer, sizeof buffer, "%s", written);
        EXPECT_EQ(text::S(buffer), QString::fromUtf8(written)) << written;
    }
    QString made = text::S("SATIS");
    made += QLatin1Char('X'); // a text handed out is the caller's to change
    EXPECT_EQ(made, QStringLiteral("SATISX"));
    EXPECT_EQ(text::S("SATIS"), QStringLiteral("SATIS"));
    EXPECT_TRUE(text::S(nullptr).isNull());
}

// The layer's timestamp texts read as Qt's ISO reading makes them (the
// local time of that day and hour), and every other text as before.
TEST(SqlText, TimestampTextsReadAsTheIsoReadingGivesThem)
{
    // Qt's ISO reading of the text, its blank before the time as a 'T'.
    const auto isoReading = [](const QString& text) {
        QString iso = text.trimmed();
        if (iso.size() > 10)
            iso.replace(10, 1, QLatin1Char('T'));
        const QDateTime withMs = QDateTime::fromString(iso, Qt::ISODateWithMs);
        return withMs.isValid() ? withMs : QDateTime::fromString(iso, Qt::ISODate);
    };
    for (const char* text : {"2026-12-16 07:30:05", "2026-12-16 07:30:05.123", "2026-12-16T07:30:05.004", " 2026-01-01 00:00:00 ",
                             "2024-02-29 23:59:59.999", "2023-02-29 10:00:00", "2026-12-16 24:00:00", "2026-12-16 23:60:00",
                             "2026-12-16 07:30:61", "0000-01-01 00:00:00", "2026-12-16 07:30:05.12", "2026-12-16 07:30:05.1234",
                             "2026-12-16 07:30:05Z", "2026-12-16 07:30:05.123Z", "2026-12-16 07:30:05+03", "2026-12-16",
                             "2026-13-01 00:00:00", "2026/12/16 07:30:05", "2026-12-16 07:30:0x", "2026-12-16 07:30:05.1x3",
                             "9999-12-31 23:59:59.999", "0001-01-01 00:00:00", "2026-03-29 03:30:00", "2026-12-16 ٠7:30:05"}) {
        const QString t = QString::fromUtf8(text);
        const QDateTime got = Query::toDateTime(t);
        const QDateTime want = isoReading(t);
        EXPECT_EQ(got.isValid(), want.isValid()) << text;
        if (want.isValid()) {
            EXPECT_EQ(got, want) << text;
            EXPECT_EQ(got.timeSpec(), want.timeSpec()) << text;
            EXPECT_EQ(got.time(), want.time()) << text;
        }
    }
}

TEST(SqlText, SchemaStepsOfAModuleAreFound)
{
    const auto steps = schemaSteps(QStringLiteral("core"), Backend::SQLite);
    ASSERT_FALSE(steps.isEmpty());
    EXPECT_EQ(steps.first().version, 1);
    EXPECT_EQ(steps.first().name, QStringLiteral("logs"));
    EXPECT_TRUE(schemaSteps(QStringLiteral("yok"), Backend::SQLite).isEmpty());
}

// A file for one engine joins the step it shares a name with. Under another
// name it is a second step that reused the number (two branches met), and a
// database already past that number would never run it: the loader refuses.
TEST(SqlText, AnEngineFileUnderAnotherNameCannotReuseAStepNumber)
{
    const auto sqlite = schemaSteps(QStringLiteral("ekli"), Backend::SQLite);
    ASSERT_EQ(sqlite.size(), 1);
    EXPECT_FALSE(sqlite.first().sql.contains(QStringLiteral("IX_B")));
    const auto pg = schemaSteps(QStringLiteral("ekli"), Backend::PostgreSQL);
    ASSERT_EQ(pg.size(), 1);
    EXPECT_TRUE(pg.first().sql.contains(QStringLiteral("CREATE TABLE B")));
    EXPECT_TRUE(pg.first().sql.contains(QStringLiteral("IX_B")));

    EXPECT_NO_THROW(schemaSteps(QStringLiteral("cakisma"), Backend::SQLite)); // SQLite never reads the other file
    try {
        schemaSteps(QStringLiteral("cakisma"), Backend::PostgreSQL);
        FAIL() << "two steps under one number were accepted";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("Şema sürümü iki kez tanımlı: cakisma/"))) << e.text().toStdString();
    }
}

// The server's numbers read by the short way must come out bit for bit as
// the full reading gives them: amounts of every size, signs, zeros, long
// fractions, and the forms the short way leaves to the full one.
TEST(SqlText, ServerNumbersReadExactlyAsTheFullReading)
{
    const auto tam = [](const std::string& t) {
        double v = 0;
        const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
        return std::pair<bool, double>(!t.empty() && r.ptr == t.data() + t.size(), v);
    };
    const auto kisa = [](const std::string& t) {
        double v = 0;
        const bool ok = parseDbNumber(t.data(), int(t.size()), &v);
        return std::pair<bool, double>(ok, v);
    };
    std::vector<std::string> metinler{"0", "-0", "0.00", "-0.00", "1", "-1", "0.1", "0.3", "2.675", "1234567.89",
                                      "-99.985", "999999999999999", "9999999999999.99", "0.000000000000001",
                                      "1234567890123456", "12345678901234567890.5", "1e-07", "1.5E+20", "NaN",
                                      "Infinity", "-Infinity", "", "-", ".", "1.2.3", "12a", " 1",
                                      // eight digits at once, and the places where they stop
                                      "12345678", "-87654321", "99999999", "00000000", "12345678.", "1234567.8",
                                      "12345678.87654321", "1234567.12345678", "123456789012345", "1234567890123456",
                                      "0.12345678", "-0.00000001", "1234567a", "12345678a", "1234567890.1234a",
                                      "12345678 ", "1234/678", "1234:678", "9999999999999999", "100000000",
                                      "1000001", "1000001.00", "0.5", "42.", "-.5", ".5"};
    std::mt19937_64 rng(20261212);
    for (int i = 0; i < 200000; ++i) {
        const quint64 m = rng() % 1000000000000000ull >> (rng() % 50);
        const int kesir = int(rng() % 16);
        std::string t = std::to_string(m);
        if (kesir > 0) {
            if (int(t.size()) <= kesir)
                t.insert(0, size_t(kesir - int(t.size()) + 1), '0');
            t.insert(t.size() - size_t(kesir), ".");
        }
        if (rng() % 2)
            t.insert(0, "-");
        metinler.push_back(t);
    }
    for (const std::string& t : metinler) {
        const auto [tamOk, tamDeger] = tam(t);
        const auto [kisaOk, kisaDeger] = kisa(t);
        ASSERT_EQ(kisaOk, tamOk) << t;
        if (!tamOk)
            continue;
        if (std::isnan(tamDeger)) {
            EXPECT_TRUE(std::isnan(kisaDeger)) << t;
            continue;
        }
        ASSERT_EQ(std::bit_cast<quint64>(kisaDeger), std::bit_cast<quint64>(tamDeger)) << t;
    }
}
