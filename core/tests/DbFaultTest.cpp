// What the user is told when the database cannot take a write: a file gone,
// a full disk, a read-only place, a text longer than its column.
#include "db/BatchInsert.h"
#include "db/NullIfEmpty.h"
#include "db/Database.h"
#include "db/ReadOnlyOpen.h"
#include "db/Schema.h"
#include "controls/KolonUzunlugu.h"
#include "guard/FormGuard.h"
#include "sql/SqlHelpers.h"
#include "testsupport/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlError>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace tornaly;
using namespace tornaly::test;

namespace {

// Returns the permission bits of path (st_mode masked with 0777) from POSIX stat, or -1 when stat
// fails, so a file that does not exist can never pass for a mode such as 0600.
int modeOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

// Adds nothing to DbTest; every test here uses its db connection or opens its own files in a
// QTemporaryDir, closing those connections by name at the end.
class DbFaultTest : public DbTest {};

// Loses the open database file in two ways, by deleting it or by putting another file in its
// place, and checks that a write in a transaction and a single write are both refused with the
// FileGone kind and a text naming the path.
TEST_F(DbFaultTest, AWriteOnADeletedOrReplacedFileIsRefusedSayingTheFileIsGone)
{
    // Only SQLite is run, because the test removes and renames the database file on disk while a
    // connection still holds it.
    if (db.backend() != Backend::SQLite)
        GTEST_SKIP() << "a file of the workstation's own";
    enum class What { Deleted, Replaced };
    // Each way of losing the file gets a fresh temporary directory, so the two rounds share no
    // files; only the connection name is reused, which is why it is closed at the end of each
    // round.
    for (const What what : {What::Deleted, What::Replaced}) {
        QTemporaryDir dir;
        ConnectionProfile p = ConnectionProfile::sqlite(dir.filePath(QStringLiteral("sirket.sqlite")));
        const QString name = QStringLiteral("silinen");
        {
            // The table and one row are written first so the file exists and holds data before it
            // is taken away.
            Db own = Db::open(p, name);
            own.exec(QStringLiteral("CREATE TABLE DENEME (N INTEGER)"));
            own.exec(QStringLiteral("INSERT INTO DENEME (N) VALUES (1)"));
            if (what == What::Deleted) {
                // The main file and its -wal and -shm companions are all removed while the
                // connection stays open; the results of remove are not checked here, unlike the
                // rename branch below.
                for (const char* end : {"", "-wal", "-shm"})
                    QFile::remove(p.filePath + QLatin1String(end));
            } else {
                // A copy put in its place, as a restore by hand does.
                const QString other = dir.filePath(QStringLiteral("baska.sqlite"));
                {
                    // A second database with the same table, so the replacement is a real SQLite
                    // file that a statement could still read, not just an empty path.
                    Db made = Db::open(ConnectionProfile::sqlite(other), QStringLiteral("baska"));
                    made.exec(QStringLiteral("CREATE TABLE DENEME (N INTEGER)"));
                }
                // The helper connection is closed before its file is moved, so no connection holds
                // the file that becomes the replacement.
                Db::close(QStringLiteral("baska"));
                // ASSERT rather than EXPECT: if the remove or rename failed, the round would go on
                // testing an untouched file and report misleading results.
                ASSERT_TRUE(QFile::remove(p.filePath));
                ASSERT_TRUE(QFile::rename(other, p.filePath));
            }
            // Runs one write, which must throw DbError; any other outcome is a failure. The error
            // must be FileGone, its text must contain the Turkish word for deleted and the path
            // with native separators, and FailureText on the same exception must give exactly
            // e.text().
            const auto expectGone = [&](const std::function<void()>& write, const char* how) {
                try {
                    write();
                    ADD_FAILURE() << how << " went through on a lost file";
                } catch (const DbError& e) {
                    EXPECT_EQ(e.kind(), DbError::Kind::FileGone) << how;
                    EXPECT_TRUE(e.text().contains(QStringLiteral("silinmiş"))) << e.text().toStdString();
                    EXPECT_TRUE(e.text().contains(QDir::toNativeSeparators(p.filePath))) << e.text().toStdString();
                    // The window shows the same words.
                    EXPECT_EQ(FailureText(std::make_exception_ptr(e)), e.text());
                }
            };
            // The write and the commit both sit inside the lambda, so the check holds whether the
            // refusal comes at exec or at commit.
            expectGone([&] {
                Transaction tx(own);
                own.exec(QStringLiteral("INSERT INTO DENEME (N) VALUES (2)"));
                tx.commit();
            }, "a transaction");
            // Runs on the same connection after the transaction attempt has already failed, so it
            // also shows that a later write is refused in the same way.
            expectGone([&] { own.exec(QStringLiteral("INSERT INTO DENEME (N) VALUES (3)")); }, "a single write");
        }
        // Closed only after own has gone out of scope at the end of the block above; the next
        // round opens a connection under the same name.
        Db::close(name);
    }
}

// Writes texts that are too long, or just fit, through a plain statement, a delayed statement, a
// batch and an INSERT ... SELECT, and expects the same TooLong error naming the column and its
// size whichever engine runs.
TEST_F(DbFaultTest, ATextLongerThanItsColumnIsRefusedAlikeOnBothEnginesNamingTheColumn)
{
    // The declared sizes 5, 10 and 1 are the numbers the refused cases expect to see in the
    // message.
    db.exec(QStringLiteral("CREATE TABLE UZUN_DENEME (KOD VARCHAR(5) NOT NULL, ACIKLAMA VARCHAR(10), TIP CHAR(1))"));
    // Row 'A' is the row the update cases change and the row the Kopya path copies TIP from; the
    // cases write their own rows under KOD 'B'.
    db.exec(QStringLiteral("INSERT INTO UZUN_DENEME (KOD, ACIKLAMA, TIP) VALUES ('A', 'ilk', 'X')"));
    const QString insert = QStringLiteral("INSERT INTO UZUN_DENEME (KOD, ACIKLAMA, TIP) VALUES (:K, :A, :T)");
    const QString update = QStringLiteral("UPDATE UZUN_DENEME SET ACIKLAMA = :A, TIP = :T WHERE KOD = :K");
    // Ten of these make 20 UTF-16 units but only ten characters; the cases expect ten to be stored
    // in VARCHAR(10) and eleven to be refused, so the size is counted in characters, not in
    // QString units.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x9A\x97"); // one character, two UTF-16 halves
    // One write to try: a non-null refusedColumn means the write must throw TooLong naming that
    // column and size; a null one means it must succeed and ACIKLAMA must read back equal to
    // stored.
    struct Case {
        const char* what;
        QString statement;
        QString kod, aciklama, tip;
        bool later;              // sent with execLater inside a transaction
        const char* refusedColumn; // null: written
        int size;
        QString stored;          // ACIKLAMA as read back
        // How the row goes: by the statement; as a batch (PostgreSQL copies it
        // past the statements); or by INSERT ... SELECT after Db::requireFits.
        enum { Deyim, Toplu, Kopya } yol = Deyim;
    };
    // Worked example: "ĞÜŞİÖÇğüşıa" is 11 characters against VARCHAR(10) and is refused, while the
    // same text without the final a is 10 and is stored. "abc" followed by 20 spaces is 23
    // characters, yet it is expected back as "abc" plus seven spaces, so trailing spaces past the
    // size are cut, not refused.
    const QList<Case> cases{
        {"a note of 100,000 characters", insert, QStringLiteral("B"), QString(100000, QLatin1Char('x')),
         QStringLiteral("X"), false, "ACIKLAMA", 10, {}},
        {"one character too many", insert, QStringLiteral("B"), QStringLiteral("ĞÜŞİÖÇğüşıa"), QStringLiteral("X"),
         false, "ACIKLAMA", 10, {}},
        {"a code too long", insert, QStringLiteral("BBBBBB"), QStringLiteral("kısa"), QStringLiteral("X"), false,
         "KOD", 5, {}},
        {"a one-letter column", update, QStringLiteral("A"), QStringLiteral("kısa"), QStringLiteral("XY"), false,
         "TIP", 1, {}},
        {"an update of 100,000 characters", update, QStringLiteral("A"), QString(100000, QLatin1Char('y')),
         QStringLiteral("X"), false, "ACIKLAMA", 10, {}},
        {"sent without waiting", insert, QStringLiteral("B"), QString(11, QLatin1Char('z')), QStringLiteral("X"),
         true, "ACIKLAMA", 10, {}},
        {"Turkish letters filling the column", insert, QStringLiteral("B"), QStringLiteral("ĞÜŞİÖÇğüşı"),
         QStringLiteral("X"), false, nullptr, 0, QStringLiteral("ĞÜŞİÖÇğüşı")},
        {"ten characters of two halves each", insert, QStringLiteral("B"), emoji.repeated(10), QStringLiteral("X"),
         false, nullptr, 0, emoji.repeated(10)},
        {"spaces past the size are dropped", insert, QStringLiteral("B"), QStringLiteral("abc") + QString(20, QLatin1Char(' ')),
         QStringLiteral("X"), false, nullptr, 0, QStringLiteral("abc       ")},
        {"one character too many in a batch", {}, QStringLiteral("B"), QStringLiteral("ĞÜŞİÖÇğüşıa"),
         QStringLiteral("X"), false, "ACIKLAMA", 10, {}, Case::Toplu},
        {"a code too long in a batch", {}, QStringLiteral("BBBBBB"), QStringLiteral("kısa"), QStringLiteral("X"), false,
         "KOD", 5, {}, Case::Toplu},
        {"Turkish letters filling the column in a batch", {}, QStringLiteral("B"), QStringLiteral("ĞÜŞİÖÇğüşı"),
         QStringLiteral("X"), false, nullptr, 0, QStringLiteral("ĞÜŞİÖÇğüşı"), Case::Toplu},
        {"one character too many in a copy", {}, QStringLiteral("B"), emoji.repeated(11), QStringLiteral("X"), false,
         "ACIKLAMA", 10, {}, Case::Kopya},
        {"a copy filling the column", {}, QStringLiteral("B"), emoji.repeated(10), QStringLiteral("X"), false, nullptr,
         0, emoji.repeated(10), Case::Kopya},
    };
    // Every case starts from the same table contents: a refused write is checked to leave the
    // snapshot unchanged, and a written one has its row 'B' deleted at the end.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList before = DatabaseSnapshot(db);
        // Each call opens its own transaction and commits only after every step has succeeded; a
        // throw leaves tx uncommitted and carries the DbError out to the check below.
        const auto write = [&] {
            Transaction tx(db);
            // Toplu: a single row through BatchInsert; flush sends it before the commit, so a
            // refusal is raised inside this lambda.
            if (c.yol == Case::Toplu) {
                BatchInsert b(db, QStringLiteral("UZUN_DENEME"),
                              {QStringLiteral("KOD"), QStringLiteral("ACIKLAMA"), QStringLiteral("TIP")});
                b.value(c.kod).value(c.aciklama).value(c.tip);
                b.endRow();
                b.flush();
                tx.commit();
                return;
            }
            // Kopya: both texts are checked with requireFits before the statement, so in a refused
            // case the INSERT ... SELECT never runs; TIP comes from row 'A', so only KOD and
            // ACIKLAMA come from the case.
            if (c.yol == Case::Kopya) {
                db.requireFits(QStringLiteral("UZUN_DENEME"), QStringLiteral("KOD"), c.kod);
                db.requireFits(QStringLiteral("UZUN_DENEME"), QStringLiteral("ACIKLAMA"), c.aciklama);
                db.exec(QStringLiteral("INSERT INTO UZUN_DENEME (KOD, ACIKLAMA, TIP) SELECT CAST(:K AS TEXT), "
                                       "CAST(:A AS TEXT), TIP FROM UZUN_DENEME WHERE KOD = 'A'"),
                        {{QStringLiteral("K"), c.kod}, {QStringLiteral("A"), c.aciklama}});
                tx.commit();
                return;
            }
            Query q(db, c.statement);
            q.bind(QStringLiteral("K"), c.kod).bind(QStringLiteral("A"), c.aciklama).bind(QStringLiteral("T"), c.tip);
            // With later set, the statement goes through execLater inside the transaction; the
            // catch below covers the throw whether it is raised here or at commit.
            if (c.later)
                q.execLater();
            else
                q.exec();
            tx.commit();
        };
        // Refused case: the write must throw, and the error must be TooLong, name the column,
        // carry its size and give the window the same text.
        if (c.refusedColumn) {
            try {
                write();
                ADD_FAILURE() << "written";
            } catch (const DbError& e) {
                EXPECT_EQ(e.kind(), DbError::Kind::TooLong);
                EXPECT_TRUE(e.text().contains(QLatin1String(c.refusedColumn))) << e.text().toStdString();
                // The size in the message is the declared one, for example "en çok 10 karakter"
                // for ACIKLAMA and "en çok 1 karakter" for TIP.
                EXPECT_TRUE(e.text().contains(QStringLiteral("en çok %1 karakter").arg(c.size))) << e.text().toStdString();
                EXPECT_EQ(FailureText(std::make_exception_ptr(e)), e.text());
            }
            // Nothing of a refused write stays in any table, not even part of a row or batch.
            EXPECT_EQ(DatabaseSnapshot(db), before);
            continue;
        }
        // Fitting case: written, then read back under KOD 'B'.
        write();
        Query q(db, QStringLiteral("SELECT ACIKLAMA FROM UZUN_DENEME WHERE KOD = 'B'"));
        q.exec();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.str(QStringLiteral("ACIKLAMA")), c.stored);
        // Removes the row so that the next case's read of KOD 'B', which has no unique key, finds
        // only its own row.
        db.exec(QStringLiteral("DELETE FROM UZUN_DENEME WHERE KOD = 'B'"));
    }
}

// A batch checks every row's texts, not only the first row's: a text too long
// for its column on a later row is refused, and no row of the batch is written.
TEST_F(DbFaultTest, ABatchRefusesATooLongTextOnALaterRow)
{
    // KOD holds 5 and ACIKLAMA holds 10 characters; the first row fits and the second has an
    // 11-character ACIKLAMA.
    db.exec(QStringLiteral("CREATE TABLE UZUN_TOPLU (KOD VARCHAR(5) NOT NULL, ACIKLAMA VARCHAR(10))"));
    const QStringList before = DatabaseSnapshot(db);
    try {
        Transaction tx(db);
        BatchInsert b(db, QStringLiteral("UZUN_TOPLU"), {QStringLiteral("KOD"), QStringLiteral("ACIKLAMA")});
        b.value(QStringLiteral("A")).value(QStringLiteral("sığar"));
        b.endRow();
        b.value(QStringLiteral("B")).value(QStringLiteral("ĞÜŞİÖÇğüşıa"));
        b.endRow();
        // The refusal may come from endRow, flush or commit; all three sit inside the try, and the
        // later check shows the first row was not written either.
        b.flush();
        tx.commit();
        ADD_FAILURE() << "written";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::TooLong);
        EXPECT_TRUE(e.text().contains(QLatin1String("ACIKLAMA"))) << e.text().toStdString();
        EXPECT_TRUE(e.text().contains(QStringLiteral("en çok 10 karakter"))) << e.text().toStdString();
    }
    // The whole database, including the valid first row, must be as it was before the batch.
    EXPECT_EQ(DatabaseSnapshot(db), before);
}

// A long batch (COPY on PostgreSQL) stores every kind of value as a batch of
// one row (INSERT) stores it: texts with the characters COPY escapes and
// Turkish letters, empty and null texts, doubles at full precision (whole,
// fractional, tiny, huge, negative, negative zero), integers, dates and times.
TEST_F(DbFaultTest, ALongBatchStoresEveryKindOfValueAsOneRowDoes)
{
    // One column of each kind the test stores: integer key, text, double, integer and timestamp.
    db.exec(QStringLiteral("CREATE TABLE KOPYA_DENEME (NO INTEGER NOT NULL, METIN VARCHAR(40), TUTAR DOUBLE PRECISION, "
                           "SAYI INTEGER, TARIH TIMESTAMP)"));
    // A null QVariant typed as QString, that is a null text as opposed to an empty one, which is
    // the next-but-one row's METIN.
    const QVariant bos(QMetaType(QMetaType::QString));
    // Fourteen rows of values mixing texts with escapes and Turkish letters, typed nulls of text,
    // date-time, integer and double, an invalid QDate, and doubles from tiny to huge, including
    // negative zero.
    const struct {
        QVariant metin, tutar, sayi, tarih;
    } degerler[] = {
        {QStringLiteral("ABC-123"), 1234.56, 7, QDate(2026, 3, 10)},
        {QStringLiteral("a\\b\tc\nd\re"), 0.1, -3, QDateTime(QDate(2026, 3, 10), QTime(13, 45, 7))},
        {QStringLiteral("İĞÜŞÖÇ ığüşöç \\N"), -0.005, 0, QVariant(QMetaType(QMetaType::QDateTime))},
        {QString(QLatin1String("")), 1e-7, 2147483647, QDate(1999, 12, 31)},
        {bos, 123456789.125, QVariant(QMetaType(QMetaType::Int)), QDate()},
        {QStringLiteral("x"), 1e20, 1, QDate(2026, 1, 1)},
        {QStringLiteral("y"), -0.0, 2, QDate(2026, 1, 2)},
        {QStringLiteral("z"), 100.0, 3, QDate(2026, 1, 3)},
        {QStringLiteral("w"), 2.0 / 3.0, 4, QDate(2026, 1, 4)},
        {QStringLiteral("v"), QVariant(QMetaType(QMetaType::Double)), 5, QDate(2026, 1, 5)},
        // Letters of two and three bytes, one beyond the first plane, an
        // escape after a Turkish letter, a control character COPY keeps.
        {QStringLiteral("€ 12,50 – çeyrek"), 6.0, 6, QDate(2026, 1, 6)},
        {QString::fromUtf8("\xF0\x9F\x98\x80 ğ\\"), 7.0, 7, QDate(2026, 1, 7)},
        {QStringLiteral("ş\tç\\x\nİ"), 8.0, 8, QDate(2026, 1, 8)},
        {QStringLiteral("a\x01" "b"), 9.0, 9, QDate(2026, 1, 9)},
    };
    const QStringList kolonlar{QStringLiteral("NO"), QStringLiteral("METIN"), QStringLiteral("TUTAR"),
                               QStringLiteral("SAYI"), QStringLiteral("TARIH")};
    const int n = int(std::size(degerler));
    // Enough rounds that the long batch holds more rows than go inline; for example, if RowsInline
    // were 100, 100 / 14 + 2 = 9 rounds give 126 rows.
    const int tekrar = BatchInsert::RowsInline / n + 2; // more rows than go inline
    {
        Transaction tx(db);
        // Reference rows 0..n-1, each written by a batch of its own one row.
        for (int i = 0; i < n; ++i) { // one row per batch
            BatchInsert b(db, QStringLiteral("KOPYA_DENEME"), kolonlar);
            b.value(i).value(degerler[i].metin).value(degerler[i].tutar).value(degerler[i].sayi).value(degerler[i].tarih);
            b.endRow();
            b.flush();
        }
        // One long batch numbered t*100+i; with t at least 1 and i below 100 these numbers never
        // meet the reference rows 0..n-1.
        BatchInsert b(db, QStringLiteral("KOPYA_DENEME"), kolonlar);
        for (int t = 1; t <= tekrar; ++t)
            for (int i = 0; i < n; ++i) {
                // Values are added in the order of kolonlar: NO, METIN, TUTAR, SAYI, then TARIH on
                // the next line.
                b.value(t * 100 + i).value(degerler[i].metin).value(degerler[i].tutar).value(degerler[i].sayi);
                b.value(degerler[i].tarih);
                b.endRow();
            }
        b.flush();
        tx.commit();
    }
    // Reads one row as four strings: a null as "<null>", TUTAR with 17 significant digits so that
    // any rounding shows, TARIH through Query::toDateTime in ISO form, and the rest by toString.
    const auto satir = [&](int no) {
        Query q(db, QStringLiteral("SELECT METIN, TUTAR, SAYI, TARIH FROM KOPYA_DENEME WHERE NO = :NO"));
        q.bind(QStringLiteral("NO"), no);
        q.exec();
        EXPECT_TRUE(q.next()) << no;
        QStringList s;
        for (int c = 0; c < 4; ++c) {
            const QVariant v = q.value(c);
            s << (v.isNull() ? QStringLiteral("<null>")
                  : c == 1   ? QString::number(v.toDouble(), 'g', 17)
                  : c == 3   ? Query::toDateTime(v).toString(Qt::ISODate)
                             : v.toString());
        }
        return s;
    };
    // Each value from the first and from the last round of the long batch must read back exactly
    // as the single-row reference.
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        const QStringList bir = satir(i);
        EXPECT_EQ(satir(100 + i), bir);
        EXPECT_EQ(satir(tekrar * 100 + i), bir);
    }
    // The reference rows are also checked against known values, so a loss shared by both ways of
    // writing cannot go unseen.
    EXPECT_EQ(satir(1).at(0), QStringLiteral("a\\b\tc\nd\re"));
    // 0.1 printed with 17 digits is 0.10000000000000001, which shows the double kept its full
    // binary value.
    EXPECT_EQ(satir(101).at(1), QStringLiteral("0.10000000000000001"));
    EXPECT_EQ(satir(104).at(1), QStringLiteral("123456789.125"));
    // The backslash-N inside the text comes back as those characters, not as a null.
    EXPECT_EQ(satir(102).at(0), QStringLiteral("İĞÜŞÖÇ ığüşöç \\N"));
    // The rows from index 10 onward must come back exactly as written in the last round of the
    // long batch.
    for (int i = 10; i < n; ++i)
        EXPECT_EQ(satir(tekrar * 100 + i).at(0), degerler[i].metin.toString()) << i;
    EXPECT_EQ(satir(tekrar * 100 + 11).at(0).size(), 5); // the face is one character of two units
}

// An empty or blank text goes as NULL typed as text, written by a long batch
// (COPY on PostgreSQL), by a batch of one row and by a statement alike; any
// other text goes as it is (trimmed where asked).
TEST_F(DbFaultTest, AnEmptyOrBlankTextIsWrittenAsNullByEveryWriteAlike)
{
    // Both columns of the table are written by every kind of write; only METIN varies.
    db.exec(QStringLiteral("CREATE TABLE BOS_DENEME (NO INTEGER NOT NULL, METIN VARCHAR(20))"));
    // Each helper is given empty, blank and non-blank input. The expected results below show that
    // NullIfBlank trims " Ş " to "Ş", while NullIfBlankAsTyped keeps " a " as it is.
    const QVariant degerler[] = {NullIfEmpty(QString()),         NullIfEmpty(QStringLiteral("ç")),
                                 NullIfBlank(QStringLiteral("  ")), NullIfBlank(QStringLiteral(" Ş ")),
                                 NullIfBlankAsTyped(QStringLiteral(" ")), NullIfBlankAsTyped(QStringLiteral(" a ")),
                                 NullIfEmptyValue(QVariant()),   NullIfEmptyValue(QVariant(QString())),
                                 NullIfBlankValue(QVariant()),   NullIfBlankValue(QVariant(QStringLiteral(" b ")))};
    const QString beklenen[] = {QString(), QStringLiteral("ç"), QString(), QStringLiteral("Ş"), QString(),
                                QStringLiteral(" a "), QString(), QString(), QString(), QStringLiteral("b")};
    const int n = int(std::size(degerler));
    // Each result, null or not, carries the QString type, so even a null goes to the engine typed
    // as text.
    for (const QVariant& v : degerler)
        EXPECT_EQ(v.typeId(), QMetaType::QString);
    const int tekrar = BatchInsert::RowsInline / n + 2; // more rows than go inline
    {
        Transaction tx(db);
        const QStringList kolonlar{QStringLiteral("NO"), QStringLiteral("METIN")};
        // Long batch numbered t*100+i, written before the single-row batches and the statements.
        BatchInsert uzun(db, QStringLiteral("BOS_DENEME"), kolonlar);
        for (int t = 1; t <= tekrar; ++t)
            for (int i = 0; i < n; ++i) {
                uzun.value(t * 100 + i).value(degerler[i]);
                uzun.endRow();
            }
        uzun.flush();
        // For each value, a one-row batch writes row 10000+i and a plain statement writes row
        // 20000+i, both in the same transaction.
        for (int i = 0; i < n; ++i) {
            BatchInsert bir(db, QStringLiteral("BOS_DENEME"), kolonlar);
            bir.value(10000 + i).value(degerler[i]);
            bir.endRow();
            bir.flush();
            db.exec(QStringLiteral("INSERT INTO BOS_DENEME (NO, METIN) VALUES (:N, :M)"),
                    {{QStringLiteral("N"), 20000 + i}, {QStringLiteral("M"), degerler[i]}});
        }
        tx.commit();
    }
    // Each value is read back from all four writes: the first and last rounds of the long batch,
    // the one-row batch and the statement.
    for (int i = 0; i < n; ++i)
        for (int no : {100 + i, tekrar * 100 + i, 10000 + i, 20000 + i}) {
            SCOPED_TRACE(no);
            Query q(db, QStringLiteral("SELECT METIN FROM BOS_DENEME WHERE NO = :N"));
            q.bind(QStringLiteral("N"), no).exec();
            ASSERT_TRUE(q.next());
            // Both the nullness and the text must match, so an empty string written in place of a
            // null fails here.
            EXPECT_EQ(q.value(0).isNull(), beklenen[i].isNull());
            EXPECT_EQ(q.value(0).toString(), beklenen[i]);
        }
}

// A field fitted to its column takes no more than the column holds, typed or
// pasted, a text of several lines too; it stays bound to its column, also
// where the column declares no length.
TEST_F(DbFaultTest, AFieldFittedToItsColumnTakesNoMoreThanItHoldsAndNamesIt)
{
    // KOD holds 5 characters, NOTLAR 8, and METIN is TEXT with no declared length.
    db.exec(QStringLiteral("CREATE TABLE SIGAN_DENEME (KOD VARCHAR(5), NOTLAR VARCHAR(8), METIN TEXT)"));
    QLineEdit kod;
    // Once the field is bound to its column, setText of eight characters leaves only the first
    // five.
    KolonaSigdir(&kod, db, QStringLiteral("SIGAN_DENEME"), QStringLiteral("KOD"));
    kod.setText(QStringLiteral("ABCDEFGH"));
    EXPECT_EQ(kod.text(), QStringLiteral("ABCDE"));
    // BagliKolon reports the binding as TABLE.COLUMN.
    EXPECT_EQ(BagliKolon(&kod), QStringLiteral("SIGAN_DENEME.KOD"));

    // Worked example: "abcdef" has 6 of NOTLAR's 8 characters, so inserting "XYZ" at position 3
    // keeps only "XY" and gives "abcXYdef"; a text that is already full takes nothing.
    const struct {
        const char* what;
        QString once, yazilan;
        int imlec; // where the text goes in
        QString kalan;
    } cases[] = {
        {"typed at the end", QStringLiteral("1234567"), QStringLiteral("89"), 7, QStringLiteral("12345678")},
        {"pasted in the middle", QStringLiteral("abcdef"), QStringLiteral("XYZ"), 3, QStringLiteral("abcXYdef")},
        {"typed into a full text", QStringLiteral("12345678"), QStringLiteral("9"), 0, QStringLiteral("12345678")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh edit, so no earlier text or cursor carries over.
        QPlainTextEdit notlar;
        KolonaSigdir(&notlar, db, QStringLiteral("SIGAN_DENEME"), QStringLiteral("NOTLAR"));
        notlar.setPlainText(c.once);
        QTextCursor imlec = notlar.textCursor();
        // The cursor is placed before the insert, so the text goes in at the case's position
        // rather than at the end.
        imlec.setPosition(c.imlec);
        notlar.setTextCursor(imlec);
        notlar.insertPlainText(c.yazilan);
        EXPECT_EQ(notlar.toPlainText(), c.kalan);
        EXPECT_EQ(BagliKolon(&notlar), QStringLiteral("SIGAN_DENEME.NOTLAR"));
    }

    // METIN declares no length: 500 characters stay whole, and the field is still recorded as
    // bound to its column.
    QPlainTextEdit metin;
    KolonaSigdir(&metin, db, QStringLiteral("SIGAN_DENEME"), QStringLiteral("METIN"));
    const QString uzun(500, QLatin1Char('x'));
    metin.setPlainText(uzun);
    EXPECT_EQ(metin.toPlainText(), uzun);
    EXPECT_EQ(BagliKolon(&metin), QStringLiteral("SIGAN_DENEME.METIN"));
    // A null widget gives an empty name.
    EXPECT_TRUE(BagliKolon(nullptr).isEmpty());
}

// Maps native error codes of each engine to a kind with its own user text, then fills a real
// SQLite database past a page limit.
TEST_F(DbFaultTest, EngineFailuresNameTheirCause)
{
    struct Case {
        Backend backend;
        const char* code;
        DbError::Kind kind;
    };
    const QList<Case> cases{
        {Backend::SQLite, "13", DbError::Kind::DiskFull},
        {Backend::SQLite, "8", DbError::Kind::ReadOnly},
        {Backend::SQLite, "1032", DbError::Kind::FileGone}, // SQLITE_READONLY_DBMOVED
        {Backend::SQLite, "10", DbError::Kind::IoError},
        {Backend::SQLite, "778", DbError::Kind::IoError}, // SQLITE_IOERR_WRITE
        {Backend::PostgreSQL, "53100", DbError::Kind::DiskFull},
        {Backend::PostgreSQL, "25006", DbError::Kind::ReadOnly},
        {Backend::PostgreSQL, "58030", DbError::Kind::IoError},
        {Backend::PostgreSQL, "22001", DbError::Kind::TooLong},
    };
    // The text for Other; each kind in the table must have a sentence different from it.
    const QString general = DbErrorUserText(DbError::Kind::Other);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The error carries only a driver text and the native code, so the kind comes from the
        // code together with the backend.
        const QSqlError error(QString(), QStringLiteral("sürücünün sözü"), QSqlError::StatementError,
                              QLatin1String(c.code));
        EXPECT_EQ(classifyError(error, c.backend), c.kind);
        EXPECT_NE(DbErrorUserText(c.kind), general);
    }

    // A full disk, met for real: SQLite's own size limit stands in for the disk.
    if (db.backend() == Backend::SQLite) {
        QTemporaryDir dir;
        const ConnectionProfile p = ConnectionProfile::sqlite(dir.filePath(QStringLiteral("dolu.sqlite")));
        {
            Db own = Db::open(p, QStringLiteral("dolu"));
            own.exec(QStringLiteral("CREATE TABLE DOLU (METIN TEXT)"));
            // Caps the database at four pages. Even at SQLite's largest page size of 65536 bytes,
            // four pages hold 262,144 bytes, less than the 100 × 4000 = 400,000 characters the
            // loop writes.
            Query limit(own, QStringLiteral("PRAGMA max_page_count = 4"));
            limit.exec();
            try {
                Transaction tx(own);
                for (int i = 0; i < 100; ++i)
                    own.exec(QStringLiteral("INSERT INTO DOLU (METIN) VALUES (:M)"),
                             {{QStringLiteral("M"), QString(4000, QLatin1Char('d'))}});
                tx.commit();
                ADD_FAILURE() << "the limit was not met";
            } catch (const DbError& e) {
                EXPECT_EQ(e.kind(), DbError::Kind::DiskFull);
                // The text shown to the user is exactly the DiskFull sentence.
                EXPECT_EQ(FailureText(std::make_exception_ptr(e)), DbErrorUserText(DbError::Kind::DiskFull));
            }
            // No row stays, not even those inserted in the transaction before the limit was
            // reached.
            EXPECT_EQ(SqlLookup(own, QStringLiteral("SELECT COUNT(*) FROM DOLU")).toInt(), 0);
        }
        Db::close(QStringLiteral("dolu"));
    }
}

// A connection opened with OpenReadOnly reports readOnly, and its write is refused with the
// ReadOnly kind and text.
TEST_F(DbFaultTest, AReadOnlyDatabaseIsToldAtOpenAndItsWritesSaySo)
{
    db.exec(QStringLiteral("CREATE TABLE SALT_DENEME (N INTEGER)"));
    EXPECT_FALSE(db.readOnly());
    {
        // Opened on the same profile under its own name; the name is closed only after reader has
        // gone out of scope.
        const Db reader = OpenReadOnly(db.profile(), QStringLiteral("salt_okunur"));
        EXPECT_TRUE(reader.readOnly());
        try {
            Transaction tx(reader);
            reader.exec(QStringLiteral("INSERT INTO SALT_DENEME (N) VALUES (1)"));
            tx.commit();
            ADD_FAILURE() << "written through a read-only connection";
        } catch (const DbError& e) {
            EXPECT_EQ(e.kind(), DbError::Kind::ReadOnly);
            EXPECT_EQ(FailureText(std::make_exception_ptr(e)), DbErrorUserText(DbError::Kind::ReadOnly));
        }
    }
    Db::close(QStringLiteral("salt_okunur"));
    // The refused insert left the table empty, as seen through the normal connection.
    EXPECT_EQ(SqlLookup(db, QStringLiteral("SELECT COUNT(*) FROM SALT_DENEME")).toInt(), 0);
    // The message built for a read-only database, given a path, contains the words "salt okunur".
    EXPECT_TRUE(ReadOnlyDatabaseText(QStringLiteral("/veri/sirket.sqlite")).contains(QStringLiteral("salt okunur")));
}

TEST_F(DbFaultTest, ANewDatabaseFileAndItsJournalsAreTheOwnersAlone)
{
    if (db.backend() != Backend::SQLite)
        GTEST_SKIP() << "the server keeps its own files";
    QTemporaryDir dir;
    const ConnectionProfile p = ConnectionProfile::sqlite(dir.filePath(QStringLiteral("yeni.sqlite")));
    // A new database is created, then opened, and a write is committed, so the file and its
    // journals are checked while own is still open.
    CreateDatabase(p, DatabaseKind::Company);
    {
        Db own = Db::open(p, QStringLiteral("yeni"));
        Transaction tx(own);
        own.exec(QStringLiteral("CREATE TABLE YENI_DENEME (N INTEGER)"));
        tx.commit();
        for (const char* end : {"", "-wal", "-shm"}) {
            SCOPED_TRACE(end);
            // 0600 means read and write for the owner and nothing for group or others.
            EXPECT_EQ(modeOf(p.filePath + QLatin1String(end)), 0600);
        }
    }
    Db::close(QStringLiteral("yeni"));
}

} // namespace
