// Writes that go without waiting for their answers (Db::execLater, the
// inline rows of BatchInsert) and multi-row INSERTs cut at the engine's
// bound-value limit: every row lands once, with its NULLs and Turkish text,
// and an error of a write sent earlier still undoes the whole transaction.
#include "db/BatchInsert.h"
#include "db/MultiRowInsert.h"
#include "db/Statement.h"
#include "testsupport/TestSupport.h"
#include "util/Utf8.h"

#include <QSqlDriver>
#include <sqlite3.h>

using namespace tornaly;
using namespace tornaly::test;

namespace {

using tornaly::text::S;

class WriteLaterTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db.exec(S("CREATE TABLE SATIR (NO INTEGER NOT NULL PRIMARY KEY, ADI VARCHAR(80), TUTAR DOUBLE PRECISION, "
                  "TARIH TIMESTAMP)"));
    }

    qint64 count(const QString& sql)
    {
        Query q(db, sql);
        q.exec();
        return q.next() ? q.value(0).toLongLong() : -1;
    }

    void later(int no, const QVariant& adi = S("ad"))
    {
        db.execLater(S("INSERT INTO SATIR (NO, ADI) VALUES (:N, :A)"), {{S("N"), no}, {S("A"), adi}});
    }

    struct Row {
        QVariant adi, tutar, tarih;
    };
    Row row(int no)
    {
        Query q(db, S("SELECT ADI, TUTAR, TARIH FROM SATIR WHERE NO = :N"));
        q.bind(S("N"), no).exec();
        if (!q.next())
            return {};
        return {q.value(0), q.value(1), q.value(2)};
    }
};

const QString kTurkce = S("İĞÜŞÖÇ ığüşöç \"tırnak\" 'kesme' \\ ters\tsekme");
const QDateTime kAn(QDate(2026, 2, 28), QTime(23, 59, 58, 123));

// Each row of the table: the values given and what reads back. NULLs of
// every type stay NULL, text keeps its letters and marks.
TEST_F(WriteLaterTest, MultiRowInsertAndBatchKeepNullsAndTurkishText)
{
    struct Case {
        const char* how;
        int rows;
    };
    // Below one statement, one statement and a rest, and a batch past the inline
    // limit (COPY on PostgreSQL).
    const Case cases[] = {{"multi", 3}, {"multi", MultiRowInsert::RowsPerStatement + 5}, {"batch", 7},
                          {"batch", BatchInsert::RowsInline + 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.how)).arg(c.rows).toStdString());
        db.exec(S("DELETE FROM SATIR"));
        const QStringList cols{S("NO"), S("ADI"), S("TUTAR"), S("TARIH")};
        const auto values = [&](int i) {
            // Every third row is all NULL but its key.
            const bool bos = i % 3 == 0;
            return QVariantList{i, bos ? QVariant(QMetaType(QMetaType::QString)) : QVariant(kTurkce + QString::number(i)),
                                bos ? QVariant(QMetaType(QMetaType::Double)) : QVariant(i * 1.25),
                                bos ? QVariant(QMetaType(QMetaType::QDateTime)) : QVariant(kAn.addDays(i))};
        };
        Transaction tx(db);
        if (QLatin1String(c.how) == QLatin1String("multi")) {
            MultiRowInsert m(db, S("SATIR"), cols);
            for (int i = 1; i <= c.rows; ++i) {
                for (const QVariant& v : values(i))
                    m.value(v);
                m.endRow();
            }
            m.flush();
            EXPECT_EQ(m.rowsAffected(), c.rows);
        } else {
            BatchInsert b(db, S("SATIR"), cols);
            for (int i = 1; i <= c.rows; ++i) {
                for (const QVariant& v : values(i))
                    b.value(v);
                b.endRow();
            }
            b.flush();
            EXPECT_EQ(b.rowsWritten(), c.rows);
        }
        tx.commit();
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM SATIR")), c.rows);
        for (const int i : {1, 3, c.rows}) {
            const Row r = row(i);
            const QVariantList v = values(i);
            EXPECT_EQ(r.adi.isNull(), v[1].isNull()) << i;
            EXPECT_EQ(r.adi.toString(), v[1].toString()) << i;
            EXPECT_EQ(r.tutar.isNull(), v[2].isNull()) << i;
            EXPECT_DOUBLE_EQ(r.tutar.toDouble(), v[2].toDouble()) << i;
            EXPECT_EQ(r.tarih.isNull(), v[3].isNull()) << i;
            EXPECT_EQ(Query::toDateTime(r.tarih), v[3].toDateTime()) << i;
        }
    }
}

// A wide table: 128 rows in one statement would bind more values than the
// engine takes (PostgreSQL counts parameters in 16 bits; SQLite has its own
// limit, lowered here so that a test table can reach it). The rows go in
// smaller statements and every one lands.
TEST_F(WriteLaterTest, MultiRowInsertCutsStatementsAtTheBoundValueLimit)
{
    const int columns = 520;
    QStringList cols{S("NO")};
    QStringList defs{S("NO INTEGER NOT NULL PRIMARY KEY")};
    for (int c = 1; c < columns; ++c) {
        cols << S("K%1").arg(c);
        defs << S("K%1 VARCHAR(10)").arg(c);
    }
    db.exec(S("CREATE TABLE GENIS (%1)").arg(defs.join(S(", "))));
    if (db.backend() == Backend::SQLite) {
        const QVariant h = db.sql().driver()->handle();
        sqlite3_limit(*static_cast<sqlite3* const*>(h.constData()), SQLITE_LIMIT_VARIABLE_NUMBER, columns * 10);
    }
    const int limit = MultiRowInsert::maxBoundValues(db);
    ASSERT_LT(limit, MultiRowInsert::RowsPerStatement * columns);
    const int rows = 300;
    {
        Transaction tx(db);
        MultiRowInsert m(db, S("GENIS"), cols);
        EXPECT_LE(m.rowsPerStatement() * columns, limit);
        for (int i = 1; i <= rows; ++i) {
            m.value(i);
            for (int c = 1; c < columns; ++c)
                m.value(c == columns - 1 ? QVariant(S("ş%1").arg(i)) : QVariant(QMetaType(QMetaType::QString)));
            m.endRow();
        }
        m.flush();
        tx.commit();
        EXPECT_EQ(m.rowsAffected(), rows);
    }
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM GENIS")), rows);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM GENIS WHERE K%1 = 'ş' || CAST(NO AS VARCHAR(10)) AND K1 IS NULL")
                        .arg(columns - 1)),
              rows);
}

// Writes sent without waiting: a read inside the transaction sees them, the
// commit keeps them, and more than a pipeline holds still arrive in order.
TEST_F(WriteLaterTest, LaterWritesAreSeenByTheNextReadAndKeptByTheCommit)
{
    Transaction tx(db);
    for (int i = 1; i <= 3; ++i)
        later(i, kTurkce);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM SATIR")), 3);
    // The same text many times: prepared on the way, past the pipeline's size.
    const int many = StatementCache::MaxPipelined + 40;
    for (int i = 100; i < 100 + many; ++i)
        db.execLater(S("UPDATE SATIR SET TUTAR = COALESCE(TUTAR, 0) + :T WHERE NO = :N"),
                     {{S("T"), 1.0}, {S("N"), 1 + i % 3}});
    tx.commit();
    EXPECT_DOUBLE_EQ(row(1).tutar.toDouble() + row(2).tutar.toDouble() + row(3).tutar.toDouble(), many);
    EXPECT_EQ(row(2).adi.toString(), kTurkce);
}

// A write sent earlier fails (a duplicate key): the error reaches the caller at
// the read or the commit that follows, and nothing of the transaction stays.
TEST_F(WriteLaterTest, AnEarlierWritesErrorUndoesTheWholeTransaction)
{
    later(1); // outside a transaction: written at once
    enum class Where { Read, Commit, Nested };
    for (const Where where : {Where::Read, Where::Commit, Where::Nested}) {
        SCOPED_TRACE(int(where));
        EXPECT_THROW(
            {
                Transaction tx(db);
                later(50);
                later(1); // the duplicate
                later(51);
                if (where == Where::Read)
                    count(S("SELECT COUNT(*) FROM SATIR"));
                if (where == Where::Nested) {
                    Transaction inner(db);
                    later(52);
                    inner.commit();
                }
                tx.commit();
            },
            DbError);
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM SATIR")), 1);
        // The connection is usable again.
        Transaction again(db);
        later(60);
        again.rollback();
    }
    // Outside a transaction the error comes at once.
    EXPECT_THROW(later(1), DbError);
}

// A statement prepared in the round trip of a write that failed before it
// was never prepared on the server (it skips what follows an error): its next
// use, in this transaction or a later one, prepares it again.
TEST_F(WriteLaterTest, AStatementPreparedAfterAFailedWriteIsPreparedAgain)
{
    later(1);
    const QString text = S("UPDATE SATIR SET ADI = :A WHERE NO = :N");
    const auto adiYaz = [&](const char* adi) { db.execLater(text, {{S("A"), S(adi)}, {S("N"), 1}}); };
    adiYaz("ilk"); // run once: prepared from its next run on
    for (int i = 0; i < 2; ++i) {
        EXPECT_THROW(
            {
                Transaction tx(db);
                later(1); // the duplicate
                adiYaz("kayıp");
                tx.commit();
            },
            DbError);
    }
    Transaction tx(db);
    adiYaz("son");
    tx.commit();
    EXPECT_EQ(row(1).adi.toString(), S("son"));
}

// A savepoint rolled back after writes sent inside it takes only its own rows.
TEST_F(WriteLaterTest, ASavepointRollbackTakesOnlyItsOwnLaterWrites)
{
    Transaction tx(db);
    later(1);
    {
        Transaction inner(db);
        later(2);
        later(3);
        inner.rollback();
    }
    later(4);
    tx.commit();
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM SATIR")), 2);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM SATIR WHERE NO IN (1, 4)")), 2);
}

// Reads sent ahead see the writes sent before them, not those after; their
// rows come whichever read is looked at first, a read nobody looks at
// disturbs nothing, and a write that failed before them fails the read
// and the transaction.
TEST_F(WriteLaterTest, ReadsSentAheadSeeWhatWasSentBeforeThem)
{
    const QString sayi = S("SELECT COUNT(*) FROM SATIR WHERE NO > :N");
    const QString ad = S("SELECT ADI FROM SATIR WHERE NO = :N");
    {
        Transaction tx(db);
        later(1);
        later(2, kTurkce);
        Query a(db, sayi);
        a.bind(S("N"), 0).execAhead();
        Query b(db, ad);
        b.bind(S("N"), 2).execAhead();
        {
            // Never looked at; its statement goes back to the connection.
            Query unread(db, sayi);
            unread.bind(S("N"), 1).execAhead();
        }
        later(3);
        Query again(db, ad); // the same text as b, sent while b's answer waits
        again.bind(S("N"), 3).execAhead();
        EXPECT_EQ(again.indexOf(S("ADI")), 0); // the fields are known before the first row
        ASSERT_TRUE(again.next());
        EXPECT_EQ(again.value(0).toString(), S("ad"));
        ASSERT_TRUE(b.next());
        EXPECT_EQ(b.value(S("ADI")).toString(), kTurkce);
        EXPECT_FALSE(b.next());
        ASSERT_TRUE(a.next());
        EXPECT_EQ(a.value(0).toInt(), 2) << "the row sent after the read was counted";
        // Sent again before its first answer was read: the second answer counts.
        a.bind(S("N"), 0).execAhead();
        a.bind(S("N"), 1).execAhead();
        ASSERT_TRUE(a.next());
        EXPECT_EQ(a.value(0).toInt(), 2);
        Query unread(db, sayi);
        unread.bind(S("N"), 0).execAhead();
        tx.commit();
    }
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM SATIR")), 3);

    try {
        Transaction tx(db);
        later(10);
        later(1); // taken
        Query a(db, sayi);
        a.bind(S("N"), 0).execAhead();
        a.next();
        tx.commit();
        FAIL() << "the read hid the failed write";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isUniqueViolation()) << e.text().toStdString();
    }
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM SATIR")), 3);
    // Outside a transaction a read sent ahead simply runs.
    Query c(db, sayi);
    c.bind(S("N"), 0).execAhead();
    ASSERT_TRUE(c.next());
    EXPECT_EQ(c.value(0).toInt(), 3);
}

} // namespace
