#include "counters/Counters.h"
#include "db/BatchInsert.h"
#include "db/MultiRowInsert.h"
#include "db/Statement.h"
#include "services/KurBul.h"
#include "sql/KeptStatements.h"
#include "sql/SqlHelpers.h"
#include "testsupport/TestSupport.h"

#include <QSqlDriver>
#include <QSqlField>
#include <QSqlQuery>

#include <cmath>
#include <limits>
#include <random>

#include <libpq-fe.h>
#include <sqlite3.h>

using namespace tornaly;
using namespace tornaly::test;

namespace {

class StatementCacheTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db.exec(QStringLiteral("CREATE TABLE KAYIT (NO INTEGER NOT NULL PRIMARY KEY, ADI VARCHAR(80), "
                               "TUTAR DOUBLE PRECISION, TARIH TIMESTAMP, GUN DATE, VERI {{BLOB}})")
                    .replace(QLatin1String("{{BLOB}}"), db.dialect().blobType()));
        for (int i = 1; i <= 3; ++i)
            db.exec(QStringLiteral("INSERT INTO KAYIT (NO, ADI, TUTAR) VALUES (:N, :A, :T)"),
                    {{QStringLiteral("N"), i}, {QStringLiteral("A"), QStringLiteral("ad%1").arg(i)},
                     {QStringLiteral("T"), i * 1.5}});
    }

    qint64 count(const QString& sql)
    {
        Query q(db, sql);
        q.exec();
        return q.next() ? q.value(0).toLongLong() : -1;
    }

    // Runs the same text as every caller of a list does: the connection keeps
    // it prepared (the bound value is added to, not compared as a range, which
    // PostgreSQL would plan on every run).
    QStringList read(const Db& on, int no)
    {
        Query q(on, QStringLiteral("SELECT * FROM KAYIT WHERE NO >= 0 + :N ORDER BY NO"));
        q.bind(QStringLiteral("N"), no).exec();
        QStringList out;
        while (q.next()) {
            QStringList row;
            const QSqlRecord r = q.record();
            for (int c = 0; c < r.count(); ++c)
                row << r.fieldName(c).toUpper() + QLatin1Char('=') + r.value(c).toString();
            out << row.join(QLatin1Char(' '));
        }
        return out;
    }
};

// A long day builds many distinct statement texts (a typed code or day in
// the text, a list opened with another order): a connection's statement
// cache and the lists' kept columns and plans stay at their bounds however
// many there are.
TEST_F(StatementCacheTest, ADayOfDistinctStatementsKeepsTheCachesAtTheirBound)
{
    const int ayri = KeptListStatementsBound() + 100;
    int enCokListe = 0;
    for (int i = 0; i < ayri; ++i) {
        BoundQueryModel m;
        m.setStatement(db, QStringLiteral("SELECT NO, ADI FROM KAYIT WHERE NO > -%1 ORDER BY NO").arg(i));
        m.open();
        ASSERT_EQ(m.rowCount(), 3);
        enCokListe = std::max(enCokListe, KeptListStatements());
    }
    EXPECT_LE(enCokListe, KeptListStatementsBound());
    EXPECT_GT(enCokListe, 0);

    const QString name = QStringLiteral("gun_boyu");
    Db own = database->open(name);
    const QVariant h = own.sql().driver()->handle();
    void* handle = *static_cast<void* const*>(h.constData());
    {
        StatementCache cache(own.backend(), handle);
        int enCokBaglanti = 0;
        for (int i = 0; i < StatementCache::RememberedTextsBound + 100; ++i) {
            const QString text = QStringLiteral("SELECT ADI FROM KAYIT WHERE NO = :N AND TUTAR > -%1").arg(i);
            cache.giveBack(text, cache.take(text));
            enCokBaglanti = std::max(enCokBaglanti, cache.rememberedTexts());
        }
        EXPECT_LE(enCokBaglanti, StatementCache::RememberedTextsBound);
        EXPECT_GT(enCokBaglanti, 0);
    }
    own = Db();
    Db::close(name);
}

TEST_F(StatementCacheTest, KeptStatementSeesTheTablesAfterASchemaChange)
{
    for (int i = 0; i < 3; ++i) // kept prepared from the second run on
        ASSERT_EQ(read(db, 2).size(), 2);
    EXPECT_FALSE(read(db, 2).first().contains(QStringLiteral("YENI=")));

    // A migration on the same connection.
    db.exec(QStringLiteral("ALTER TABLE KAYIT ADD COLUMN YENI VARCHAR(5)"));
    db.exec(QStringLiteral("UPDATE KAYIT SET YENI = 'y'"));
    QStringList rows = read(db, 2);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows.first().startsWith(QStringLiteral("NO=2 ADI=ad2"))) << rows.first().toStdString();
    EXPECT_TRUE(rows.first().endsWith(QStringLiteral("YENI=y"))) << rows.first().toStdString();

    // A migration run by another workstation: this connection learns of it when it runs the text again.
    Db other = database->open(QStringLiteral("other"));
    other.exec(QStringLiteral("ALTER TABLE KAYIT ADD COLUMN SON INTEGER"));
    other.exec(QStringLiteral("UPDATE KAYIT SET SON = NO * 10"));
    other = Db();
    Db::close(QStringLiteral("other"));
    rows = read(db, 3);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows.first().endsWith(QStringLiteral("YENI=y SON=30"))) << rows.first().toStdString();
}

TEST_F(StatementCacheTest, KeptStatementsWorkAfterAFailedTransaction)
{
    const QString insert = QStringLiteral("INSERT INTO KAYIT (NO, ADI) VALUES (:N, :A)");
    for (int attempt = 0; attempt < 3; ++attempt) {
        SCOPED_TRACE(attempt);
        try {
            Transaction tx(db);
            // Prepared (or taken from the connection's statements) inside the transaction that fails.
            db.exec(insert, {{QStringLiteral("N"), 10 + attempt}, {QStringLiteral("A"), QStringLiteral("yeni")}});
            ASSERT_EQ(read(db, 1).size(), 4);
            db.exec(insert, {{QStringLiteral("N"), 1}, {QStringLiteral("A"), QStringLiteral("çift")}});
            tx.commit();
            FAIL() << "a duplicate key was accepted";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.isUniqueViolation()) << e.text().toStdString();
        }
        EXPECT_FALSE(db.inTransaction());
        EXPECT_EQ(read(db, 1).size(), 3) << "the failed transaction left a row";
    }
    db.exec(insert, {{QStringLiteral("N"), 20}, {QStringLiteral("A"), QStringLiteral("sonra")}});
    EXPECT_EQ(read(db, 20).size(), 1);
}

TEST_F(StatementCacheTest, AnErrorSwallowedInsideATransactionIsNotCommittedAsSuccess)
{
    Transaction tx(db);
    db.exec(QStringLiteral("UPDATE KAYIT SET ADI = 'x' WHERE NO = 1"));
    try {
        db.exec(QStringLiteral("INSERT INTO KAYIT (NO) VALUES (1)"));
    } catch (const DbError&) {
    }
    if (db.backend() == Backend::PostgreSQL) {
        // The server refuses the rest of the transaction: the commit must say so.
        EXPECT_THROW(tx.commit(), DbError);
        Query q(db, QStringLiteral("SELECT ADI FROM KAYIT WHERE NO = 1"));
        q.exec();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.str(QStringLiteral("ADI")), QStringLiteral("ad1"));
    } else {
        tx.commit(); // SQLite undoes the failed statement only
    }
    EXPECT_FALSE(db.inTransaction());
}

TEST_F(StatementCacheTest, TimestampsComeBackTypedByTheColumnOnBothBackends)
{
    const QDateTime when(QDate(2026, 12, 31), QTime(14, 5, 7, 250));
    db.exec(QStringLiteral("UPDATE KAYIT SET TARIH = :T, GUN = :G WHERE NO = 1"),
            {{QStringLiteral("T"), when}, {QStringLiteral("G"), QDate(2026, 12, 31)}});
    Query q(db, QStringLiteral("SELECT NO, TARIH, GUN, ADI, TUTAR FROM KAYIT ORDER BY NO"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(QStringLiteral("TARIH")).typeId(), QMetaType::QDateTime);
    EXPECT_EQ(q.value(QStringLiteral("TARIH")).toDateTime(), when);
    EXPECT_EQ(q.value(QStringLiteral("GUN")).typeId(), QMetaType::QDate);
    EXPECT_EQ(q.value(QStringLiteral("GUN")).toDate(), QDate(2026, 12, 31));
    EXPECT_EQ(q.str(QStringLiteral("TARIH")), QStringLiteral("2026-12-31 14:05:07.250"));
    EXPECT_EQ(q.record().field(QStringLiteral("TARIH")).metaType().id(), QMetaType::QDateTime);
    EXPECT_EQ(q.record().field(QStringLiteral("TUTAR")).metaType().id(), QMetaType::Double);
    ASSERT_TRUE(q.next());
    EXPECT_TRUE(q.value(QStringLiteral("TARIH")).isNull());
    EXPECT_EQ(q.value(QStringLiteral("TARIH")).typeId(), QMetaType::QDateTime);
    EXPECT_TRUE(q.isNull(QStringLiteral("GUN")));
    EXPECT_FALSE(q.isNull(QStringLiteral("ADI")));
}

TEST_F(StatementCacheTest, BatchInsertWritesEveryValueAsASingleInsertWould)
{
    const QString awkward = QStringLiteral("tab\there\nnew line \\ back-slash 'q' \"dq\" İşçi");
    const QByteArray bytes("\x00\x01\xff\\\t\n", 6);
    {
        Transaction tx(db);
        BatchInsert b(db, QStringLiteral("KAYIT"),
                      {QStringLiteral("NO"), QStringLiteral("ADI"), QStringLiteral("TUTAR"), QStringLiteral("TARIH"),
                       QStringLiteral("GUN"), QStringLiteral("VERI")});
        for (int i = 0; i < BatchInsert::RowsPerCopy + 7; ++i) {
            b.value(100 + i)
                .value(i == 0 ? awkward : (i == 1 ? QVariant(QMetaType(QMetaType::QString)) : QVariant(QStringLiteral("r%1").arg(i))))
                .value(i * 0.1)
                .value(QDateTime(QDate(2026, 1, 1), QTime(10, 0)).addSecs(i))
                .value(QDate(2026, 2, 1))
                .value(i == 0 ? QVariant(bytes) : QVariant(QMetaType(QMetaType::QByteArray)));
            b.endRow();
        }
        b.flush();
        EXPECT_EQ(b.rowsWritten(), BatchInsert::RowsPerCopy + 7);
        tx.commit();
    }
    Query q(db, QStringLiteral("SELECT * FROM KAYIT WHERE NO >= :N ORDER BY NO"));
    q.bind(QStringLiteral("N"), 100).exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.str(QStringLiteral("ADI")), awkward);
    EXPECT_EQ(q.value(QStringLiteral("VERI")).toByteArray(), bytes);
    EXPECT_EQ(q.dateTime(QStringLiteral("TARIH")), QDateTime(QDate(2026, 1, 1), QTime(10, 0)));
    EXPECT_EQ(q.date(QStringLiteral("GUN")), QDate(2026, 2, 1));
    ASSERT_TRUE(q.next());
    EXPECT_TRUE(q.isNull(QStringLiteral("ADI")));
    EXPECT_DOUBLE_EQ(q.num(QStringLiteral("TUTAR")), 0.1);
    q.finish();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KAYIT WHERE NO >= 100")), BatchInsert::RowsPerCopy + 7);

    // A refused row fails the batch with the error a single INSERT gives; the transaction keeps nothing.
    try {
        Transaction tx(db);
        BatchInsert b(db, QStringLiteral("KAYIT"), {QStringLiteral("NO"), QStringLiteral("ADI")});
        b.value(90000).value(QStringLiteral("a"));
        b.endRow();
        b.value(1).value(QStringLiteral("var olan"));
        b.endRow();
        b.flush();
        tx.commit();
        FAIL() << "a duplicate key was written";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isUniqueViolation()) << e.text().toStdString();
    }
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KAYIT WHERE NO = 90000")), 0);
    // Rows of the wrong width and names that are no plain identifiers never reach the server.
    BatchInsert narrow(db, QStringLiteral("KAYIT"), {QStringLiteral("NO"), QStringLiteral("ADI")});
    narrow.value(600);
    EXPECT_THROW(narrow.endRow(), DbError);
    EXPECT_THROW(BatchInsert(db, QStringLiteral("KAYIT; DROP TABLE KAYIT"), {QStringLiteral("NO")}), DbError);
}

// text() skips the QVariant; it must still give what value().toString() gives
// for every kind of column, the stored NULL included.
TEST_F(StatementCacheTest, TextOfAColumnIsItsValueAsText)
{
    db.exec(QStringLiteral("INSERT INTO KAYIT (NO, ADI, TUTAR, TARIH, GUN) VALUES (50, :A, 2.25, :T, :G)"),
            {{QStringLiteral("A"), QStringLiteral(" İşçi ")}, {QStringLiteral("T"), QDateTime(QDate(2026, 3, 1), QTime(9, 30))},
             {QStringLiteral("G"), QDate(2026, 3, 2)}});
    for (const int no : {50, 1}) {
        Query q(db, QStringLiteral("SELECT NO, ADI, TUTAR, TARIH, GUN, VERI, CAST(NULL AS VARCHAR(5)) FROM KAYIT WHERE NO = :N"));
        q.bind(QStringLiteral("N"), no).exec();
        ASSERT_TRUE(q.next());
        for (int c = 0; c < 7; ++c)
            EXPECT_EQ(q.text(c), q.value(c).toString()) << "row " << no << ", column " << c;
        EXPECT_EQ(q.text(1), no == 50 ? QStringLiteral(" İşçi ") : QStringLiteral("ad1"));
    }
}

// Every kind of value a caller binds reaches the table as it was bound and
// comes back unchanged; several values in one statement each keep their own
// text (they share the statement's buffer). On PostgreSQL the server also
// echoes the very text it received: the shortest that reads back as the same
// double, dates as the server writes them, flags as 1 and 0.
// A column read by name finds the column the name says, also when the
// name's characters lie where another name's lay before (a buffer written
// over between two reads of the kept statement's rows).
TEST_F(StatementCacheTest, AColumnReadByNameIsTheOneTheNameSaysEachTime)
{
    const QStringList columns = {QStringLiteral("ADI"), QStringLiteral("TUTAR"), QStringLiteral("NO"), QStringLiteral("adi"),
                                 QStringLiteral("YOK"), QStringLiteral("TUTAR")};
    QString name(8, QLatin1Char(' '));
    for (int run = 0; run < 2; ++run) {
        Query q(db, QStringLiteral("SELECT NO, ADI, TUTAR FROM KAYIT WHERE NO = :N"));
        q.bind(QStringLiteral("N"), 2).exec();
        ASSERT_TRUE(q.next());
        for (const QString& column : columns) {
            name.resize(column.size());
            std::copy(column.cbegin(), column.cend(), name.begin()); // in place when the text is not shared
            const int index = column == QLatin1String("NO") ? 0 : column.toUpper() == QLatin1String("ADI") ? 1
                            : column == QLatin1String("TUTAR") ? 2 : -1;
            EXPECT_EQ(q.indexOf(name), index) << column.toStdString();
            EXPECT_EQ(q.value(name), index < 0 ? QVariant() : q.value(index)) << column.toStdString();
        }
    }
}

TEST_F(StatementCacheTest, EveryKindOfBoundValueReachesTheServerUnchanged)
{
    const QString turkish = QStringLiteral("Çağrı İĞDIR ışık şöğüç");
    const QByteArray bytes("\0a\0\xff\\", 5);
    const QDateTime moment(QDate(2026, 3, 1), QTime(23, 59, 59, 500));
    struct Row {
        QVariant name, amount, at, day, blob;
    };
    const QVariant nullText(QMetaType(QMetaType::QString)), nullBytes(QMetaType(QMetaType::QByteArray));
    const std::vector<Row> rows = {
        {turkish, 0.0, moment, QDate(2026, 2, 28), bytes},
        {QString(QStringLiteral("")), -1234.56, QDateTime(QDate(2000, 1, 1), QTime(0, 0)), QDate(1999, 12, 31), QByteArray("")},
        {nullText, 1e-9, QVariant(), QVariant(), nullBytes},
        {QStringLiteral("x"), 1e15, moment, QDate(2026, 3, 1), QByteArray(1, '\0')},
        {QStringLiteral("y"), 123456789012345.67, moment, QDate(2026, 3, 1), QByteArray(3000, '\xfe')},
        {QStringLiteral("z"), -0.1 - 0.2, moment, QDate(2026, 3, 1), bytes},
    };
    const QString insert = QStringLiteral("INSERT INTO KAYIT (NO, ADI, TUTAR, TARIH, GUN, VERI) VALUES (:N, :A, :T, :D, :G, :V)");
    for (int pass = 0; pass < 2; ++pass) { // the second pass runs the kept statement again
        for (size_t i = 0; i < rows.size(); ++i) {
            const Row& r = rows[i];
            db.exec(insert, {{QStringLiteral("N"), int(100 + pass * 10 + i)}, {QStringLiteral("A"), r.name},
                             {QStringLiteral("T"), r.amount}, {QStringLiteral("D"), r.at}, {QStringLiteral("G"), r.day},
                             {QStringLiteral("V"), r.blob}});
        }
    }
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "pass " << pass << ", row " << i);
            const Row& r = rows[i];
            Query q(db, QStringLiteral("SELECT ADI, TUTAR, TARIH, GUN, VERI FROM KAYIT WHERE NO = :N"));
            q.bind(QStringLiteral("N"), int(100 + pass * 10 + i)).exec();
            ASSERT_TRUE(q.next());
            EXPECT_EQ(q.isNull(QStringLiteral("ADI")), r.name.isNull());
            EXPECT_EQ(q.str(QStringLiteral("ADI")), r.name.toString());
            EXPECT_EQ(q.num(QStringLiteral("TUTAR")), r.amount.toDouble());
            EXPECT_EQ(q.isNull(QStringLiteral("TARIH")), r.at.isNull());
            EXPECT_EQ(q.dateTime(QStringLiteral("TARIH")), r.at.toDateTime());
            EXPECT_EQ(q.date(QStringLiteral("GUN")), r.day.toDate());
            EXPECT_EQ(q.isNull(QStringLiteral("VERI")), r.blob.isNull());
            EXPECT_EQ(q.value(QStringLiteral("VERI")).toByteArray(), r.blob.toByteArray());
        }
    }

    // Whole numbers of every width.
    for (const QVariant& v : {QVariant(0), QVariant(-1), QVariant(std::numeric_limits<qint64>::min()),
                              QVariant(std::numeric_limits<qint64>::max()), QVariant(quint64(1) << 62)}) {
        Query q(db, QStringLiteral("SELECT CAST(:V AS BIGINT)"));
        q.bind(QStringLiteral("V"), v).exec();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toLongLong(), v.toLongLong()) << v.toString().toStdString();
    }

    if (db.backend() != Backend::PostgreSQL)
        return;
    // What the server received, as text.
    const auto echoed = [&](const QVariant& v) {
        Query q(db, QStringLiteral("SELECT CAST(:V AS TEXT), CAST(:W AS TEXT), CAST(:X AS TEXT)"));
        q.bind(QStringLiteral("V"), v).bind(QStringLiteral("W"), QStringLiteral("ön")).bind(QStringLiteral("X"), v).exec();
        EXPECT_TRUE(q.next());
        EXPECT_EQ(q.value(0), q.value(2));
        EXPECT_EQ(q.value(1).toString(), QStringLiteral("ön"));
        return q.value(0).isNull() ? QStringLiteral("<NULL>") : q.value(0).toString();
    };
    const std::vector<std::pair<QVariant, QString>> texts = {
        {0.0, QStringLiteral("0")}, {-0.0, QStringLiteral("0")}, {-1234.56, QStringLiteral("-1234.56")},
        {1e-9, QStringLiteral("1e-09")}, {0.0001, QStringLiteral("1e-04")}, {0.001, QStringLiteral("0.001")},
        {1e15, QStringLiteral("1e+15")}, {1e5, QStringLiteral("1e+05")}, {1200000.0, QStringLiteral("1200000")},
        {-300000.0, QStringLiteral("-3e+05")}, {120000.0, QStringLiteral("120000")}, {999999999999999.0, QStringLiteral("999999999999999")},
        {42.0, QStringLiteral("42")}, {-7.0, QStringLiteral("-7")},
        {123456789012345.67, QStringLiteral("123456789012345.67")}, {999999999999999.99, QStringLiteral("1e+15")}, {0.1 + 0.2, QStringLiteral("0.30000000000000004")},
        {1e300, QStringLiteral("1e+300")}, {5e-324, QStringLiteral("5e-324")},
        {std::numeric_limits<double>::quiet_NaN(), QStringLiteral("nan")},
        {std::numeric_limits<double>::infinity(), QStringLiteral("inf")}, {float(0.5f), QStringLiteral("0.5")},
        {std::numeric_limits<qint64>::min(), QStringLiteral("-9223372036854775808")},
        {std::numeric_limits<quint64>::max(), QStringLiteral("18446744073709551615")}, {-7, QStringLiteral("-7")},
        {true, QStringLiteral("1")}, {false, QStringLiteral("0")},
        {QString(QStringLiteral("")), QString()}, {turkish, turkish}, {nullText, QStringLiteral("<NULL>")},
        {QVariant(), QStringLiteral("<NULL>")}, {QDate(2026, 2, 28), QStringLiteral("2026-02-28")},
        {moment, QStringLiteral("2026-03-01 23:59:59.500")}, {QTime(8, 30, 5), QStringLiteral("08:30:05")},
    };
    for (const auto& [v, text] : texts)
        EXPECT_EQ(echoed(v), text) << v.typeName() << " " << v.toString().toStdString();
    // Any double: the same text as the number's own shortest form.
    std::mt19937_64 random(33);
    std::uniform_real_distribution<double> money(-1e9, 1e9);
    for (int i = 0; i < 300; ++i) {
        const double m = money(random);
        const double d = i % 3 == 0 ? std::round(m * 100) / 100
                       : i % 3 == 1 ? std::round(m / std::pow(10.0, i % 9)) * std::pow(10.0, i % 9) // whole, trailing zeros
                                    : m * std::pow(10.0, i % 40 - 20);
        EXPECT_EQ(echoed(d), QString::fromLatin1(QByteArray::number(d, 'g', QLocale::FloatingPointShortest)));
    }
}

// A cell reads back as its column gives it: a null as a null of the
// column's type (the type the result's record names), a double as the very
// double written, on every run of the kept statement.
TEST_F(StatementCacheTest, EveryCellReadsBackAsItsColumnGivesIt)
{
    const std::vector<double> amounts = {0.1 + 0.2, -1234.56, 1e300, 5e-324, 123456789012345.67,
                                         12345678901234567.0, 1e15, -7.0, 0.0};
    for (size_t i = 0; i < amounts.size(); ++i)
        db.exec(QStringLiteral("INSERT INTO KAYIT (NO, TUTAR) VALUES (:N, :T)"),
                {{QStringLiteral("N"), int(200 + i)}, {QStringLiteral("T"), amounts[i]}});
    for (int pass = 0; pass < 2; ++pass) {
        Query q(db, QStringLiteral("SELECT TUTAR, ADI, TARIH, GUN, VERI FROM KAYIT WHERE NO >= 200 + :N ORDER BY NO"));
        q.bind(QStringLiteral("N"), 0).exec();
        for (const double amount : amounts) {
            SCOPED_TRACE(testing::Message() << "pass " << pass << ", " << amount);
            ASSERT_TRUE(q.next());
            EXPECT_EQ(q.value(0).typeId(), QMetaType::Double);
            EXPECT_EQ(q.value(0).toDouble(), amount);
            const QSqlRecord r = q.record();
            for (int c = 1; c < 5; ++c) {
                EXPECT_TRUE(q.value(c).isNull()) << c;
                EXPECT_EQ(q.value(c).metaType(), r.field(c).metaType()) << c;
            }
        }
        EXPECT_FALSE(q.next());
    }
    if (db.backend() != Backend::PostgreSQL)
        return; // SQLite keeps no NaN and no infinity
    Query q(db, QStringLiteral("SELECT CAST('NaN' AS DOUBLE PRECISION), CAST('Infinity' AS DOUBLE PRECISION), "
                               "CAST('-Infinity' AS DOUBLE PRECISION), CAST('-0' AS DOUBLE PRECISION)"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_TRUE(std::isnan(q.value(0).toDouble()));
    EXPECT_EQ(q.value(1).toDouble(), std::numeric_limits<double>::infinity());
    EXPECT_EQ(q.value(2).toDouble(), -std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::signbit(q.value(3).toDouble()));
}

// The statement a batch runs is the one for its table and columns, whichever
// batch of the same table ran before it.
TEST_F(StatementCacheTest, BatchesOfOneTableWithOtherColumnsEachWriteTheirOwn)
{
    const QList<QStringList> columnSets = {{QStringLiteral("NO"), QStringLiteral("ADI")},
                                           {QStringLiteral("NO"), QStringLiteral("TUTAR")},
                                           {QStringLiteral("ADI"), QStringLiteral("NO")}};
    int no = 300;
    for (int round = 0; round < 2; ++round)
        for (const QStringList& columns : columnSets) {
            Transaction tx(db);
            BatchInsert b(db, QStringLiteral("KAYIT"), columns);
            for (const QString& c : columns)
                b.value(c == QLatin1String("NO") ? QVariant(no) : c == QLatin1String("ADI") ? QVariant(QStringLiteral("a%1").arg(no)) : QVariant(no * 0.5));
            b.endRow();
            b.flush();
            tx.commit();
            Query q(db, QStringLiteral("SELECT ADI, TUTAR FROM KAYIT WHERE NO = :N"));
            q.bind(QStringLiteral("N"), no).exec();
            ASSERT_TRUE(q.next()) << columns.join(QLatin1Char(',')).toStdString();
            EXPECT_EQ(q.str(QStringLiteral("ADI")), columns.contains(QStringLiteral("ADI")) ? QStringLiteral("a%1").arg(no) : QString());
            EXPECT_EQ(q.isNull(QStringLiteral("TUTAR")), !columns.contains(QStringLiteral("TUTAR")));
            ++no;
        }
    // A name refused once is refused every time.
    for (int i = 0; i < 2; ++i)
        EXPECT_THROW(BatchInsert(db, QStringLiteral("KAYIT"), {QStringLiteral("NO"), QStringLiteral("ADI; --")}), DbError);
}

// Row counts around the statement size: the rest after the full statements
// goes in halves, and every row must arrive once, in its own columns.
TEST_F(StatementCacheTest, MultiRowInsertWritesEveryRowWhateverTheCount)
{
    const QString upsert = QStringLiteral("ON CONFLICT (NO) DO UPDATE SET ADI = excluded.ADI");
    const int full = MultiRowInsert::RowsPerStatement;
    for (const int rows : {0, 1, 3, full - 1, full, full + 1, 2 * full + 77}) {
        SCOPED_TRACE(rows);
        db.exec(QStringLiteral("DELETE FROM KAYIT WHERE NO <> 2"));
        Transaction tx(db);
        MultiRowInsert m(db, QStringLiteral("KAYIT"), {QStringLiteral("NO"), QStringLiteral("ADI"), QStringLiteral("TARIH")},
                         upsert);
        // Row 0 lands on the stored NO 2 and updates it.
        for (int i = 0; i < rows; ++i) {
            m.value(i == 0 ? 2 : 1000 + i).value(QStringLiteral("y%1").arg(i)).value(QDateTime(QDate(2026, 1, 1), QTime(8, 0)).addSecs(i));
            m.endRow();
        }
        m.flush();
        tx.commit();
        EXPECT_EQ(m.pendingRows(), 0);
        EXPECT_EQ(m.rowsAffected(), rows);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KAYIT")), rows == 0 ? 1 : rows);
        const QString last = QStringLiteral("SELECT ADI FROM KAYIT WHERE NO = %1").arg(rows > 1 ? 1000 + rows - 1 : 2);
        Query q(db, last);
        q.exec();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.str(QStringLiteral("ADI")), rows == 0 ? QStringLiteral("ad2") : QStringLiteral("y%1").arg(std::max(rows - 1, 0)));
    }
    // DO NOTHING counts only the rows it added; a row of the wrong width never reaches the server.
    MultiRowInsert skip(db, QStringLiteral("KAYIT"), {QStringLiteral("NO"), QStringLiteral("ADI")},
                        QStringLiteral("ON CONFLICT (NO) DO NOTHING"));
    skip.value(2).value(QStringLiteral("yok"));
    skip.endRow();
    skip.value(5000).value(QStringLiteral("yeni"));
    skip.endRow();
    skip.flush();
    EXPECT_EQ(skip.rowsAffected(), 1);
    skip.value(5001);
    EXPECT_THROW(skip.endRow(), DbError);
    EXPECT_THROW(MultiRowInsert(db, QStringLiteral("KAYIT; DROP TABLE KAYIT"), {QStringLiteral("NO")}), DbError);
}

TEST(PlanPerRun, AStatementComparingABoundValueAsARangeIsPlannedOnEveryRun)
{
    const struct {
        const char* text;
        bool perRun;
    } cases[] = {
        {"SELECT * FROM CARIHRK WHERE TARIH >= :BAS AND TARIH < :BIT", true},
        {"SELECT * FROM STOK WHERE STOK_KOD_NO BETWEEN :K1 AND :K2", true},
        {"SELECT * FROM STOK WHERE UPPER(STOK_ADI_TR) LIKE UPPER(:A)", true},
        {"SELECT * FROM DEPOHRK WHERE :GUN <= TARIH", true},
        {"SELECT * FROM DEPOHRK WHERE TARIH>:G", true},
        {"SELECT * FROM CARI WHERE CARI_KOD = :K", false},
        {"SELECT * FROM CARI WHERE CARI_KOD <> :K AND CARI_NO = :N", false},
        {"UPDATE NEWSATIS SET NO = NO + 1 RETURNING NO", false},
        {"INSERT INTO KAYIT (NO, ADI) VALUES (:N, :A)", false},
        {"SELECT * FROM KAYIT WHERE NO >= 5", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlannedPerRun(QString::fromUtf8(c.text)), c.perRun) << c.text;
}

// PostgreSQL moves a statement prepared on a connection to one generic plan
// from its sixth run; a date range keeps being planned for its own values, so
// its tenth run is planned as its first. An equality on a key stays prepared.
TEST_F(StatementCacheTest, RangeStatementsAreNeverPreparedKeyLookUpsAre)
{
    const QString range = QStringLiteral("SELECT ADI FROM KAYIT WHERE TUTAR >= :A AND TUTAR < :B");
    const QString key = QStringLiteral("SELECT ADI FROM KAYIT WHERE NO = :N");
    for (int run = 0; run < 10; ++run) {
        Query r(db, range);
        r.bind(QStringLiteral("A"), 1.0 - run * 0.01).bind(QStringLiteral("B"), 4.0).exec();
        int rows = 0;
        while (r.next())
            ++rows;
        EXPECT_EQ(rows, 2);
        Query k(db, key);
        k.bind(QStringLiteral("N"), 2).exec();
        ASSERT_TRUE(k.next());
        EXPECT_EQ(k.value(0).toString(), QStringLiteral("ad2"));
    }
    if (db.backend() != Backend::PostgreSQL)
        return;
    const auto prepared = [&](const QString& like) {
        QSqlQuery q(db.sql());
        q.prepare(QStringLiteral("SELECT COUNT(*) FROM pg_prepared_statements WHERE statement LIKE ?"));
        q.addBindValue(like);
        return q.exec() && q.next() ? q.value(0).toLongLong() : -1;
    };
    EXPECT_EQ(prepared(QStringLiteral("%TUTAR >= $1%")), 0);
    EXPECT_EQ(prepared(QStringLiteral("%KAYIT WHERE NO = $1%")), 1);
}

// A connection still registered when the program ends loses its client
// handle to Qt before its kept statements end (Qt's connections are torn
// down first), so a cache that ends without Db::close must not use the
// handle: once the first connection of a run dropped a PostgreSQL
// statement through a freed handle at exit and the test program crashed.
TEST_F(StatementCacheTest, ACacheEndingWithoutCloseLeavesItsHandleAlone)
{
    // A connection of its own, whose statement names no other cache has used.
    const QString name = QStringLiteral("cikista_acik");
    Db own = database->open(name);
    const QVariant h = own.sql().driver()->handle();
    void* handle = *static_cast<void* const*>(h.constData());
    // Statements the handle holds: prepared on the server, or open on the SQLite connection.
    const auto held = [&] {
        qint64 n = 0;
        if (own.backend() == Backend::PostgreSQL) {
            // Asked past the connection's own cache, which would prepare
            // the question itself under a name the cache below also uses.
            QSqlQuery q(own.sql());
            n = q.exec(QStringLiteral("SELECT COUNT(*) FROM pg_prepared_statements")) && q.next()
                    ? q.value(0).toLongLong()
                    : -1;
        } else {
            for (sqlite3_stmt* st = sqlite3_next_stmt(static_cast<sqlite3*>(handle), nullptr); st;
                 st = sqlite3_next_stmt(static_cast<sqlite3*>(handle), st))
                ++n;
        }
        return n;
    };
    const QString text = QStringLiteral("SELECT ADI FROM KAYIT WHERE NO = :N AND ADI <> :A");
    const qint64 before = held();
    {
        StatementCache cache(own.backend(), handle);
        for (int run = 0; run < 2; ++run) // kept prepared from the second run on
            cache.giveBack(text, cache.take(text));
        ASSERT_EQ(held(), before + 1);
    }
    if (own.backend() == Backend::PostgreSQL)
        EXPECT_EQ(held(), before + 1); // the server drops it with the connection; nothing was sent
    else
        EXPECT_EQ(held(), before); // SQLite statements always end before their connection
    own = Db();
    Db::close(name);
}

} // namespace

// The exchange rate of every save is the newest row of one currency before a
// moment: its plan is one step down the primary key whatever the moment, so
// it is kept prepared although it compares the moment as a range, and each
// run still finds the rate of its own day.
TEST_F(StatementCacheTest, TheRateLookUpIsKeptPreparedAndFindsEachDaysRate)
{
    if (!db.dialect().tableExists(db, QStringLiteral("KURDEGER")))
        db.exec(QStringLiteral("CREATE TABLE KURDEGER (DOVIZ_KODU VARCHAR(5) NOT NULL, TARIH TIMESTAMP NOT NULL, "
                               "TLDEGERI_ALIS DOUBLE PRECISION, TLDEGERI_SATIS DOUBLE PRECISION, "
                               "PRIMARY KEY (DOVIZ_KODU, TARIH))"));
    db.exec(QStringLiteral("DELETE FROM KURDEGER WHERE DOVIZ_KODU = 'USD'"));
    const QDate ilk(2026, 3, 1);
    for (int gun = 0; gun < 20; gun += 2)
        db.exec(QStringLiteral("INSERT INTO KURDEGER (DOVIZ_KODU, TARIH, TLDEGERI_ALIS, TLDEGERI_SATIS) "
                               "VALUES ('USD', :T, :A, :S)"),
                {{QStringLiteral("T"), ilk.addDays(gun).startOfDay()},
                 {QStringLiteral("A"), 30.0 + gun},
                 {QStringLiteral("S"), 31.0 + gun}});
    SessionContext ctx;
    ctx.YerelPara = QStringLiteral("TL");
    for (int gun = 0; gun < 20; ++gun) {
        const auto kur = KurBul(ctx, db, QStringLiteral("USD"), 1, ilk.addDays(gun));
        ASSERT_TRUE(kur.has_value()) << gun;
        EXPECT_EQ(*kur, 30.0 + (gun - gun % 2)) << gun;
    }
    EXPECT_FALSE(KurBul(ctx, db, QStringLiteral("USD"), 1, ilk.addDays(-1)).has_value());
    if (db.backend() != Backend::PostgreSQL)
        return;
    QSqlQuery q(db.sql());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT name FROM pg_prepared_statements WHERE statement LIKE '%FROM KURDEGER%'")));
    ASSERT_TRUE(q.next()) << "the rate look-up is not kept prepared";
    const QString ad = q.value(0).toString();
    EXPECT_FALSE(q.next());
    // Its plan for any value is the index's, never a scan of every rate.
    ASSERT_TRUE(q.exec(QStringLiteral("SET plan_cache_mode = force_generic_plan")));
    ASSERT_TRUE(q.exec(QStringLiteral("EXPLAIN EXECUTE %1('USD', '2026-03-05 00:00:00')").arg(ad)));
    QString plan;
    while (q.next())
        plan += q.value(0).toString() + QLatin1Char('\n');
    EXPECT_TRUE(plan.contains(QLatin1String("Index"))) << plan.toStdString();
    EXPECT_FALSE(plan.contains(QLatin1String("Seq Scan"))) << plan.toStdString();
    ASSERT_TRUE(q.exec(QStringLiteral("RESET plan_cache_mode")));
}

// A write counts the rows it changed, with RETURNING or without, and
// returns what it names; all run twice, so that the kept statements count again.
TEST_F(StatementCacheTest, AWriteCountsTheRowsItChangedWithOrWithoutReturning)
{
    struct Case {
        const char* sql;
        int changed;
        int returned;
    };
    const Case cases[] = {
        {"UPDATE KAYIT SET TUTAR = TUTAR + 1 WHERE NO >= 2", 2, 0},
        {"UPDATE KAYIT SET TUTAR = TUTAR + 1 WHERE NO > 100", 0, 0},
        {"UPDATE KAYIT SET TUTAR = TUTAR + 1 WHERE NO >= 2 RETURNING NO", 2, 2},
        {"UPDATE KAYIT SET TUTAR = TUTAR + 1 WHERE NO > 100 RETURNING NO", 0, 0},
        {"UPDATE KAYIT SET TUTAR = TUTAR + 1 RETURNING TUTAR - 1", 3, 3},
        {"INSERT INTO KAYIT (NO, ADI) VALUES (50, 'yeni') ON CONFLICT (NO) DO NOTHING RETURNING NO", 1, 1},
        {"DELETE FROM KAYIT WHERE NO = 50 RETURNING ADI", 1, 1},
    };
    for (int run = 0; run < 2; ++run)
        for (const Case& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 run %2").arg(QLatin1String(c.sql)).arg(run).toStdString());
            const qint64 sum = count(QStringLiteral("SELECT SUM(TUTAR) FROM KAYIT"));
            Query q(db, QLatin1String(c.sql));
            q.exec();
            int rows = 0;
            while (q.next())
                ++rows;
            EXPECT_EQ(rows, c.returned);
            // (SQLite's statement counts the rows it changed only where it
            // returns none.)
            if (!QByteArray(c.sql).contains("RETURNING") || db.backend() == Backend::PostgreSQL) {
                EXPECT_EQ(q.rowsAffected(), c.changed);
            }
            q.finish();
            const bool addsOne = QByteArray(c.sql).startsWith("UPDATE");
            EXPECT_EQ(count(QStringLiteral("SELECT SUM(TUTAR) FROM KAYIT")), sum + (addsOne ? c.changed : 0));
        }
}
