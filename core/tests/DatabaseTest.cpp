/*
 * Exercises the database layer against whichever backend the fixture connects to, SQLite or
 * PostgreSQL: bound values, error kinds, transactions and savepoints, dialect helpers, migrations,
 * connection failures, schema answers and chunked reads. Each test works on its own copied
 * database through the fixture's db connection and database handle. The DatabaseTest helpers build
 * the KISI table and fill it with rows that share one fixed timestamp and date. makeTable must run
 * before insert, and several checks depend on the unique index on ADI refusing a repeated name.
 * Expectations that differ by backend are chosen at run time from db.backend(), or the test is
 * skipped with GTEST_SKIP.
 */
#include "db/BatchInsert.h"
#include "db/ChunkedRead.h"
#include "db/Dialect.h"
#include "db/Schema.h"
#include "sql/SqlHelpers.h"
#include "testsupport/TestSupport.h"
#include "testsupport/TurkceDenetim.h"

#include <QDir>
#include <QSqlQuery>
#include <functional>

using namespace tornaly;
using namespace tornaly::test;

// Adds two helpers to DbTest, whose db connection and database handle the tests use. Each test
// that needs KISI calls makeTable itself.
class DatabaseTest : public DbTest {
protected:
    // Creates KISI keyed on KOD, with a unique index on ADI and a plain one on TUTAR. The
    // savepoint tests rely on the unique index to make a second row with the same ADI fail, and
    // the dialect test relies on having one unique index and one non-unique index to compare.
    void makeTable()
    {
        db.exec(QStringLiteral("CREATE TABLE KISI (KOD VARCHAR(10) NOT NULL PRIMARY KEY, ADI VARCHAR(40), "
                               "TUTAR DOUBLE PRECISION, TARIH TIMESTAMP, GUN DATE)"));
        db.exec(QStringLiteral("CREATE UNIQUE INDEX IX_KISI_ADI ON KISI (ADI)"));
        db.exec(QStringLiteral("CREATE INDEX IX_KISI_TUTAR ON KISI (TUTAR)"));
    }
    // Every row gets the same TARIH, half a second before midnight, and the same GUN, so the
    // date-range checks have one known value. A repeated KOD or ADI makes db.exec throw DbError,
    // which the error and transaction tests catch.
    void insert(const QString& kod, const QString& adi, double tutar = 0)
    {
        db.exec(QStringLiteral("INSERT INTO KISI (KOD, ADI, TUTAR, TARIH, GUN) VALUES (:K, :A, :T, :D, :G)"),
                {{QStringLiteral("K"), kod}, {QStringLiteral("A"), adi}, {QStringLiteral("T"), tutar},
                 {QStringLiteral("D"), QDateTime(QDate(2026, 3, 1), QTime(23, 59, 59, 500))},
                 {QStringLiteral("G"), QDate(2026, 3, 1)}});
    }
};

TEST_F(DatabaseTest, BoundValuesRoundTripWithTypes)
{
    makeTable();
    // The name holds a quote and a semicolon. Because it travels as a bound value, it must come
    // back unchanged and the table must still exist.
    insert(QStringLiteral("1"), QStringLiteral("O'Brien; DROP TABLE KISI"), 1234.56);
    Query q(db, QStringLiteral("SELECT * FROM KISI WHERE KOD = :K"));
    q.bind(QStringLiteral("K"), QStringLiteral("1")).exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.str(QStringLiteral("ADI")), QStringLiteral("O'Brien; DROP TABLE KISI"));
    EXPECT_DOUBLE_EQ(q.num(QStringLiteral("TUTAR")), 1234.56);
    // The comparison includes milliseconds, so the 500 ms part must survive the write and the
    // read.
    EXPECT_EQ(q.dateTime(QStringLiteral("TARIH")), QDateTime(QDate(2026, 3, 1), QTime(23, 59, 59, 500)));
    EXPECT_EQ(q.date(QStringLiteral("GUN")), QDate(2026, 3, 1));

    // A half-open day range keeps the last second of the day.
    Query r(db, QStringLiteral("SELECT COUNT(*) FROM KISI WHERE TARIH >= :A AND TARIH < :B"));
    // The upper bound is the next day's start, taken exclusively. The row at 23:59:59.500 falls
    // inside it, while a closed range ending at 23:59:59 would miss it.
    r.bind(QStringLiteral("A"), QDate(2026, 3, 1).startOfDay()).bind(QStringLiteral("B"), QDate(2026, 3, 2).startOfDay()).exec();
    ASSERT_TRUE(r.next());
    EXPECT_EQ(r.value(0).toInt(), 1);
}

// SQLite keeps whatever bytes a text is given: a cell's bytes are handed
// on as they lie only when they are UTF-8, by the one read and the other,
// whatever the text's length and letters.
TEST_F(DatabaseTest, OnlyUtf8TextsAreHandedOnAsTheyLie)
{
    if (db.backend() != Backend::SQLite)
        GTEST_SKIP() << "the server refuses bytes that are no UTF-8";
    // Which entries count as UTF-8 is decided below by QByteArrayView::isValidUtf8, not by their
    // place in the list. Entries can therefore be added anywhere.
    const QList<QByteArray> metinler{
        "", "a", "ab", "abc", "abcdefgh", "abcdefghi", "\xC3\x87", "Bor\xC3\xA7lu 12", "\xC4\xB0stanbul \xC5\x9F\xC4\x9F",
        "a\xE2\x82\xAC", "\xF0\x9F\x98\x80 x", // three and four bytes
        "\xC3", "\xC3" "A", "abcdefgh\xC3", "\xC0\x80", "\xC1\xBF", "\xE2\x82", "abc\xFF", "\x80", "ab\xC3\xA7\xA7",
        "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xDF\xC0"};
    // SQLite does not enforce the VARCHAR length, so every entry can be stored whatever its size.
    db.exec(QStringLiteral("CREATE TABLE BAYT (NO INTEGER, M VARCHAR(20))"));
    // Each entry is written as a hex literal cast to TEXT, so its bytes reach the cell without
    // passing through a QString. NO records its list position so the read-back order matches the
    // list.
    for (int i = 0; i < metinler.size(); ++i)
        db.exec(QStringLiteral("INSERT INTO BAYT (NO, M) VALUES (%1, CAST(X'%2' AS TEXT))")
                    .arg(i)
                    .arg(QString::fromLatin1(metinler[i].toHex())));
    Query q(db, QStringLiteral("SELECT M FROM BAYT ORDER BY NO"));
    q.exec();
    for (const QByteArray& m : metinler) {
        ASSERT_TRUE(q.next());
        const bool utf8 = QByteArrayView(m).isValidUtf8();
        SCOPED_TRACE(m.toHex().toStdString());
        // The first read must give a null view for a cell that is not UTF-8, and the exact bytes
        // for one that is.
        EXPECT_EQ(q.utf8(0).data() != nullptr, utf8);
        if (utf8) {
            EXPECT_EQ(q.utf8(0), QByteArrayView(m));
        }
        // The second read takes one cell with a false flag and reports through verildi whether a
        // cell was handed on. A Text cell is expected exactly when the bytes are UTF-8.
        Query::Cell h;
        bool verildi = false;
        const bool atla = false;
        q.cells(1, &atla, &h, &verildi);
        EXPECT_EQ(verildi && h.kind == Query::Cell::Kind::Text, utf8);
        if (verildi && utf8) {
            EXPECT_EQ(h.utf8, QByteArrayView(m));
        }
    }
}

// A repeated primary key must be classified as a unique violation. A missing table must give
// Kind::Other, not a connection failure.
TEST_F(DatabaseTest, ErrorsAreClassified)
{
    makeTable();
    insert(QStringLiteral("1"), QStringLiteral("A"));
    try {
        insert(QStringLiteral("1"), QStringLiteral("B"));
        FAIL() << "duplicate key accepted";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isUniqueViolation()) << e.text().toStdString();
    }
    try {
        db.exec(QStringLiteral("SELECT * FROM YOK_BOYLE_TABLO"));
        FAIL();
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::Other);
    }
}

// First checks that a Transaction leaving scope through an exception without commit undoes
// everything and closes the transaction. Then checks that a nested Transaction becomes a savepoint
// whose failure undoes only its own work.
TEST_F(DatabaseTest, TransactionsRollBackOnExceptionAndNestAsSavepoints)
{
    makeTable();
    try {
        // The second insert repeats KOD 1, so the throw skips commit and the destructor rolls back
        // the first row as well.
        Transaction tx(db);
        insert(QStringLiteral("1"), QStringLiteral("A"));
        insert(QStringLiteral("1"), QStringLiteral("B"));
        tx.commit();
    } catch (const DbError&) {
    }
    EXPECT_FALSE(db.inTransaction());
    // The failed unit leaves not even its first row.
    Query c(db, QStringLiteral("SELECT COUNT(*) FROM KISI"));
    c.exec();
    ASSERT_TRUE(c.next());
    EXPECT_EQ(c.value(0).toInt(), 0);

    {
        Transaction outer(db);
        insert(QStringLiteral("1"), QStringLiteral("A"));
        try {
            // Opened while outer is active, so isNested is true and its failure rolls back only to
            // the savepoint. Row 1 stays, and the outer unit can go on to insert row 3.
            Transaction inner(db);
            EXPECT_TRUE(inner.isNested());
            insert(QStringLiteral("2"), QStringLiteral("A")); // unique name index refuses it
            inner.commit();
        } catch (const DbError& e) {
            EXPECT_TRUE(e.isUniqueViolation());
        }
        insert(QStringLiteral("3"), QStringLiteral("C"));
        outer.commit();
    }
    Query all(db, QStringLiteral("SELECT KOD FROM KISI ORDER BY KOD"));
    all.exec();
    QStringList kods;
    while (all.next())
        kods << all.str(QStringLiteral("KOD"));
    // Row 2 was undone with its savepoint, so only the rows written directly in the outer unit
    // remain.
    EXPECT_EQ(kods, (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
}

// Each shape of a unit of work leaves on the server exactly what it committed
// (another workstation sees it) and the connection out of any transaction:
// units that run no statement, savepoints opened and closed around none,
// and work done on the connection directly (its own driver, a bulk copy).
TEST_F(DatabaseTest, EveryShapeOfTransactionLeavesWhatItCommitted)
{
    makeTable();
    // Each row uses its code as both KOD and ADI, which keeps the unique ADI index satisfied.
    auto add = [&](const char* kod) { insert(QString::fromLatin1(kod), QString::fromLatin1(kod)); };
    // One scenario: a trace label, the work to run, and the KOD list the other connection must see
    // afterwards.
    struct Durum {
        const char* ne;
        std::function<void()> is;
        QStringList kalan;
    };
    const QList<Durum> durumlar = {
        {"empty unit", [&] { Transaction t(db); t.commit(); }, {}},
        {"empty unit rolled back", [&] { Transaction t(db); t.rollback(); }, {}},
        {"write after an empty unit is no unit's",
         [&] {
             { Transaction t(db); t.commit(); }
             // Runs after the empty unit has closed, so it commits on its own and must stay.
             add("1");
         },
         {QStringLiteral("1")}},
        {"empty savepoint rolled back before the first write",
         [&] {
             Transaction t(db);
             { Transaction i(db); }
             add("1");
             t.commit();
         },
         {QStringLiteral("1")}},
        {"empty savepoint committed between writes",
         [&] {
             Transaction t(db);
             add("1");
             { Transaction i(db); i.commit(); }
             add("2");
             t.commit();
         },
         {QStringLiteral("1"), QStringLiteral("2")}},
        {"savepoint rolled back after its write",
         [&] {
             Transaction t(db);
             add("1");
             { Transaction i(db); add("2"); }
             add("3");
             t.commit();
         },
         {QStringLiteral("1"), QStringLiteral("3")}},
        {"savepoint committed, last statement of the unit",
         [&] {
             Transaction t(db);
             { Transaction i(db); add("1"); i.commit(); }
             t.commit();
         },
         {QStringLiteral("1")}},
        {"savepoint committed, unit rolled back",
         [&] {
             // Committing the inner unit only closes its savepoint. The outer rollback still
             // removes row 1.
             Transaction t(db);
             { Transaction i(db); add("1"); i.commit(); }
             t.rollback();
         },
         {}},
        {"driver's own statement inside a unit rolled back",
         [&] {
             // The raw QSqlQuery runs on the same connection as the unit, so the rollback must
             // undo it too. ASSERT_TRUE inside the lambda returns from the lambda only.
             Transaction t(db);
             QSqlQuery q(db.sql());
             ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO KISI (KOD) VALUES ('1')")));
             t.rollback();
         },
         {}},
        {"bulk copy inside a unit rolled back",
         [&] {
             Transaction t(db);
             // The bulk insert's flush also runs inside the unit and must be undone by the
             // rollback.
             BatchInsert b(db, QStringLiteral("KISI"), {QStringLiteral("KOD")});
             b.value(QStringLiteral("1")).endRow();
             b.flush();
             t.rollback();
         },
         {}},
    };
    // A second connection under its own name sees only committed rows. This is how each scenario
    // proves its result reached the server.
    Db other = database->open(QStringLiteral("baska_istasyon"));
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ne);
        // Runs outside any unit, so every scenario starts from an empty, committed table.
        db.exec(QStringLiteral("DELETE FROM KISI"));
        d.is();
        EXPECT_FALSE(db.inTransaction());
        Query q(other, QStringLiteral("SELECT KOD FROM KISI ORDER BY KOD"));
        q.exec();
        QStringList kalan;
        while (q.next())
            kalan << q.str(QStringLiteral("KOD"));
        EXPECT_EQ(kalan, d.kalan);
    }
    // The handle is released before Db::close removes the named connection.
    other = Db();
    Db::close(QStringLiteral("baska_istasyon"));
}

TEST_F(DatabaseTest, DialectLooksAtTablesIndexesAndTurkishCase)
{
    makeTable();
    const Dialect& d = db.dialect();
    EXPECT_TRUE(d.tableExists(db, QStringLiteral("KISI")));
    // Table lookup ignores case, so the lower-case name finds KISI.
    EXPECT_TRUE(d.tableExists(db, QStringLiteral("kisi")));
    EXPECT_FALSE(d.tableExists(db, QStringLiteral("YOK")));
    EXPECT_TRUE(d.columnExists(db, QStringLiteral("KISI"), QStringLiteral("TUTAR")));
    EXPECT_FALSE(d.columnExists(db, QStringLiteral("KISI"), QStringLiteral("YOK")));
    EXPECT_TRUE(d.isIndexUnique(db, QStringLiteral("KISI"), QStringLiteral("IX_KISI_ADI")));
    EXPECT_FALSE(d.isIndexUnique(db, QStringLiteral("KISI"), QStringLiteral("IX_KISI_TUTAR")));
    // An index that does not exist reports not unique rather than throwing.
    EXPECT_FALSE(d.isIndexUnique(db, QStringLiteral("KISI"), QStringLiteral("IX_YOK")));

    insert(QStringLiteral("1"), QStringLiteral("istanbul ışık"));
    insert(QStringLiteral("2"), QStringLiteral("IĞDIR"));
    insert(QStringLiteral("3"), QStringLiteral("100% İndirim_x"));
    // Builds a contains-pattern on ADI through the dialect's case-insensitive LIKE.
    // Dialect::escapeLike makes % and _ literal unless wildcards is true.
    auto count = [&](const QString& typed, bool wildcards) {
        Query q(db, QStringLiteral("SELECT COUNT(*) FROM KISI WHERE ") + d.ciLike(QStringLiteral("ADI"), QStringLiteral("P")));
        const QString pattern = QLatin1Char('%') + (wildcards ? typed : Dialect::escapeLike(typed)) + QLatin1Char('%');
        q.bind(QStringLiteral("P"), pattern).exec();
        q.next();
        return q.value(0).toInt();
    };
    EXPECT_EQ(count(QStringLiteral("İSTANBUL"), false), 1);
    EXPECT_EQ(count(QStringLiteral("IŞIK"), false), 1);
    EXPECT_EQ(count(QStringLiteral("ığdır"), false), 1);
    EXPECT_EQ(count(QStringLiteral("idir"), false), 0) << "i and ı are different letters";
    // Escaped, 0% matches only the text that contains that percent sign literally.
    EXPECT_EQ(count(QStringLiteral("0%"), false), 1);
    EXPECT_EQ(count(QStringLiteral("_"), false), 1);
    // Unescaped, _ matches any single character, so all three rows count. Escaped, only row 3,
    // which holds a real underscore, counts.
    EXPECT_EQ(count(QStringLiteral("_"), true), 3);

    // Upsert inserts, then updates.
    const QString up = d.upsert(QStringLiteral("KISI"), {QStringLiteral("KOD")}, {QStringLiteral("KOD"), QStringLiteral("TUTAR")});
    db.exec(up, {{QStringLiteral("KOD"), QStringLiteral("9")}, {QStringLiteral("TUTAR"), 1.0}});
    db.exec(up, {{QStringLiteral("KOD"), QStringLiteral("9")}, {QStringLiteral("TUTAR"), 2.0}});
    Query q(db, QStringLiteral("SELECT TUTAR FROM KISI WHERE KOD = '9'"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 2.0);

    // Adding three days to a date two days before year end must land in the next year. The result
    // is read through Query::toDate rather than compared as a raw value.
    Query days(db, QStringLiteral("SELECT ") + d.addDaysExpr(QStringLiteral(":D"), QStringLiteral("3")) + QStringLiteral(" AS X"));
    days.bind(QStringLiteral("D"), QDate(2026, 12, 30)).exec();
    ASSERT_TRUE(days.next());
    EXPECT_EQ(Query::toDate(days.value(0)), QDate(2027, 1, 2));
}

// A list ordered on a name follows the Turkish alphabet, through the dialect
// and through the collation's fixed name: Ç among C..D, Ü among U..V.
TEST_F(DatabaseTest, TheTurkishOrderHasOneNameOnBothEngines)
{
    makeTable();
    // The names are inserted out of order. Ordering by code point would put Ç and Ü after Z, while
    // the expected list places them after C and after U.
    const QStringList adlar{QStringLiteral("Zeki"), QStringLiteral("Ümit"), QStringLiteral("Çelik"),
                            QStringLiteral("Uğur"), QStringLiteral("Cem"), QStringLiteral("Dilek")};
    for (int i = 0; i < adlar.size(); ++i)
        insert(QString::number(i), adlar[i]);
    const QStringList beklenen{QStringLiteral("Cem"), QStringLiteral("Çelik"), QStringLiteral("Dilek"),
                               QStringLiteral("Uğur"), QStringLiteral("Ümit"), QStringLiteral("Zeki")};
    // The dialect's expression and the fixed TURKCE collation must give the same order.
    for (const QString& sira : {db.dialect().turkishOrderExpr(QStringLiteral("K.ADI")), QStringLiteral("K.ADI COLLATE TURKCE")}) {
        Query q(db, QStringLiteral("SELECT ADI FROM KISI K ORDER BY ") + sira);
        q.exec();
        QStringList okunan;
        while (q.next())
            okunan << q.value(0).toString();
        EXPECT_EQ(okunan, beklenen) << sira.toStdString();
    }
}

// Every statement a connection prepares is shown to the look that watches
// them, however its text was put together.
TEST_F(DatabaseTest, TheStatementsRunAreWatchedWhileALookLasts)
{
    makeTable();
    const QString kolon = QStringLiteral("ADI");
    {
        // The check watches statements only while this object lives, hence the inner block.
        test::TurkceDenetimi denetim;
        Query(db, QStringLiteral("SELECT ADI FROM KISI K ORDER BY K.") + kolon).exec();
        Query(db, QStringLiteral("SELECT ADI FROM KISI K ORDER BY ") + db.dialect().turkishOrderExpr(QStringLiteral("K.") + kolon)).exec();
        // Both statements are looked at. Only the first, which orders by the bare column, must be
        // reported, and its entry starts with that clause.
        EXPECT_EQ(denetim.bakilan(), 2);
        ASSERT_EQ(denetim.bulunanlar().size(), 1) << denetim.bulunanlar().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(denetim.bulunanlar().constFirst().startsWith(QStringLiteral("ORDER BY K.ADI  <-  ")));
    }
}

// "One of these values": one array on PostgreSQL, a list of placeholders on
// SQLite; every value arrives as typed, whatever characters it holds, and a
// null matches nothing.
TEST_F(DatabaseTest, OneOfMatchesExactlyTheBoundValues)
{
    db.exec(QStringLiteral("CREATE TABLE DEGER (METIN VARCHAR(20), SAYI DOUBLE PRECISION, ADET INTEGER)"));
    const QStringList metinler{QStringLiteral("O'Brien"), QStringLiteral("a\"b"), QStringLiteral("c\\d"),
                               QStringLiteral("{x,y}"), QStringLiteral("ığüşöç İI"), QStringLiteral("NULL"),
                               QStringLiteral(""), QStringLiteral(" boşluk ")};
    int i = 0;
    for (const QString& m : metinler) {
        // Row i gets SAYI 0.1*i-0.2 and ADET 1000000+i. For example, i=3 gives SAYI computed as
        // 0.1*3-0.2 and ADET 1000003.
        db.exec(QStringLiteral("INSERT INTO DEGER (METIN, SAYI, ADET) VALUES (:M, :S, :A)"),
                {{QStringLiteral("M"), m}, {QStringLiteral("S"), 0.1 * i - 0.2}, {QStringLiteral("A"), 1000000 + i}});
        ++i;
    }
    const Dialect& d = db.dialect();
    struct Case {
        const char* ad;
        QString kolon;
        Dialect::ValueType tip;
        QVariantList degerler;
        QStringList beklenen; // METIN of the rows matched
    };
    // A null QVariant of string type, used as a value that must match no row.
    const QVariant bos{QMetaType(QMetaType::QString)};
    const QList<Case> cases{
        {"texts with quotes, backslashes, braces and Turkish letters", QStringLiteral("METIN"),
         Dialect::ValueType::Text,
         {metinler[0], metinler[1], metinler[2], metinler[3], metinler[4]},
         metinler.mid(0, 5)},
        {"the word NULL, the empty text and spaces are values", QStringLiteral("METIN"), Dialect::ValueType::Text,
         {metinler[5], metinler[6], metinler[7]}, metinler.mid(5)},
        {"a null and a near miss match nothing", QStringLiteral("METIN"), Dialect::ValueType::Text,
         {bos, QStringLiteral("o'brien"), QStringLiteral("IĞÜŞÖÇ İI")}, {}},
        {"fractions and negatives", QStringLiteral("SAYI"), Dialect::ValueType::Real, {-0.2, 0.1 * 3 - 0.2, 7.5},
         {metinler[0], metinler[3]}},
        {"whole numbers", QStringLiteral("ADET"), Dialect::ValueType::Integer, {1000001, 1000007, 5},
         {metinler[1], metinler[7]}},
        {"one value", QStringLiteral("ADET"), Dialect::ValueType::Integer, {1000004}, {metinler[4]}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ad);
        Query q(db, QStringLiteral("SELECT METIN FROM DEGER WHERE ") +
                        d.oneOf(c.kolon, QStringLiteral("V"), int(c.degerler.size()), c.tip) +
                        QStringLiteral(" ORDER BY ADET"));
        // Must use the same placeholder name, count and type as the oneOf text built above.
        d.bindOneOf(q, QStringLiteral("V"), c.degerler, c.tip);
        q.exec();
        QStringList bulunan;
        while (q.next())
            bulunan << q.value(0).toString();
        EXPECT_EQ(bulunan, c.beklenen);
    }
    // PostgreSQL keeps one text whatever the count.
    const QString iki = d.oneOf(QStringLiteral("ADET"), QStringLiteral("V"), 2, Dialect::ValueType::Integer);
    const QString uc = d.oneOf(QStringLiteral("ADET"), QStringLiteral("V"), 3, Dialect::ValueType::Integer);
    EXPECT_EQ(iki == uc, db.backend() == Backend::PostgreSQL);
}

TEST_F(DatabaseTest, MigrationsApplyOnceAndAFailedStepLeavesNoTrace)
{
    const int newest = schemaSteps(QStringLiteral("core"), db.backend()).last().version;
    EXPECT_EQ(SchemaVersion(db, QStringLiteral("core")), newest);
    EXPECT_TRUE(db.dialect().tableExists(db, QStringLiteral("LOG_MODUL")));
    // The migrations have already run, so a second run must leave the version unchanged.
    ApplyMigrations(db, DatabaseKind::Company); // again: nothing to do
    EXPECT_EQ(SchemaVersion(db, QStringLiteral("core")), newest);

    // Step 2 holds one valid statement followed by a broken one. The failure must undo MIG_B as
    // well, leave the recorded version at 1, and close the transaction.
    const QList<SchemaStep> steps{
        {1, QStringLiteral("first"), QStringLiteral("CREATE TABLE MIG_A (X INTEGER);"), {}},
        {2, QStringLiteral("broken"), QStringLiteral("CREATE TABLE MIG_B (X INTEGER); CREATE TABLE MIG_C (;"), {}}};
    try {
        ApplySchemaSteps(db, QStringLiteral("deneme"), steps);
        FAIL() << "a broken step was applied";
    } catch (const DbError& e) {
        // The error text must name the module, the step number and the step title.
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("Veritabanı güncellenemedi (deneme, adım 2 broken)")))
            << e.text().toStdString();
    }
    EXPECT_EQ(SchemaVersion(db, QStringLiteral("deneme")), 1);
    EXPECT_TRUE(db.dialect().tableExists(db, QStringLiteral("MIG_A")));
    EXPECT_FALSE(db.dialect().tableExists(db, QStringLiteral("MIG_B")));
    EXPECT_FALSE(db.inTransaction());
}

TEST_F(DatabaseTest, UnreachableDatabaseGivesConnectionError)
{
    // An SQLite file under /proc cannot be created there. A server profile is pointed at port 1,
    // where no database server is expected.
    ConnectionProfile p = database->profile();
    if (p.backend == Backend::SQLite)
        p.filePath = QStringLiteral("/proc/yok/olmaz.sqlite");
    else
        p.port = 1;
    try {
        Db::open(p, QStringLiteral("broken"));
        FAIL() << "opened an unreachable database";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::ConnectionFailed);
        // The wording is checked only for servers.
        EXPECT_TRUE(e.text().contains(QStringLiteral("bağlanılamadı")) || p.backend == Backend::SQLite)
            << e.text().toStdString();
    }
    // A failed open must leave no connection under that name to attach to.
    EXPECT_FALSE(Db::attach(QStringLiteral("broken")).isValid());
}

// A newcomer reads what to do, in Turkish, not the driver's English.
TEST_F(DatabaseTest, ConnectionFailuresSayWhatToDo)
{
    if (database->profile().backend == Backend::SQLite)
        GTEST_SKIP() << "server connections only";
    struct Case {
        ConnectionProfile profile;
        QString says;
    };
    ConnectionProfile noDatabase = database->profile().withDatabase(QStringLiteral("firmakav_yok"));
    ConnectionProfile noRole = database->profile();
    noRole.user = QStringLiteral("kimse_yok");
    ConnectionProfile noServer = database->profile();
    noServer.port = 1;
    // Each broken profile must give its own hint and none of the server's raw FATAL text.
    // ADD_FAILURE keeps the loop running where FAIL would end the test.
    for (const Case& c : {Case{noDatabase, QStringLiteral("\"firmakav_yok\" veritabanı yok")},
                          Case{noRole, QStringLiteral("\"kimse_yok\" adlı veritabanı kullanıcısı yok")},
                          Case{noServer, QStringLiteral("Sunucunun çalıştığını")}}) {
        try {
            Db::open(c.profile, QStringLiteral("broken"));
            ADD_FAILURE() << "opened " << c.profile.describe().toStdString();
        } catch (const DbError& e) {
            EXPECT_TRUE(e.text().contains(c.says)) << e.text().toStdString();
            EXPECT_FALSE(e.text().contains(QStringLiteral("FATAL"))) << e.text().toStdString();
        }
    }
}

// Each test's database is a copy of the program's first one of its kind; it
// holds what running every step gives, schema and rows alike.
TEST_F(DatabaseTest, ATestsCopiedDatabaseIsTheSameAsOneMadeByItsSteps)
{
    for (const DatabaseKind kind : {DatabaseKind::Company, DatabaseKind::Catalogue, DatabaseKind::Central}) {
        SCOPED_TRACE(int(kind));
        // Compares, for each kind, the copy made for tests with a database built by running its
        // steps.
        EXPECT_TRUE(CopyIsAsMadeByItsSteps(kind));
    }
}

TEST_F(DatabaseTest, CreatingAnExistingDatabaseIsRefused)
{
    EXPECT_TRUE(DatabaseExists(database->profile()));
    // The refused call must leave the existing database in place.
    EXPECT_THROW(CreateDatabase(database->profile(), DatabaseKind::Company), DbError);
    EXPECT_TRUE(DatabaseExists(database->profile()));
}

// The connection keeps its answers about the schema, and each change it makes
// to the schema (or undoes) is seen by the next question.
TEST_F(DatabaseTest, SchemaAnswersFollowTheConnectionsOwnChanges)
{
    const Dialect& d = db.dialect();
    const QString t = QStringLiteral("YENI_TABLO");
    const QString c = QStringLiteral("EK");
    EXPECT_FALSE(d.tableExists(db, t));
    EXPECT_FALSE(d.columnExists(db, t, c));
    db.exec(QStringLiteral("CREATE TABLE YENI_TABLO (KOD INTEGER)"));
    // Once the connection itself creates a table, the earlier no-table answer must not be reused,
    // and the lookup still ignores case.
    EXPECT_TRUE(d.tableExists(db, QStringLiteral("yeni_tablo")));
    EXPECT_FALSE(d.columnExists(db, t, c));
    db.exec(QStringLiteral("ALTER TABLE YENI_TABLO ADD COLUMN EK INTEGER"));
    EXPECT_TRUE(d.columnExists(db, t, c));
    {
        Transaction tr(db);
        db.exec(QStringLiteral("CREATE TABLE GECICI_TABLO (KOD INTEGER)"));
        EXPECT_TRUE(d.tableExists(db, QStringLiteral("GECICI_TABLO")));
        // Rolling back the CREATE TABLE must also drop the cached answer that the table exists.
        tr.rollback();
    }
    EXPECT_FALSE(d.tableExists(db, QStringLiteral("GECICI_TABLO")));
    db.exec(QStringLiteral("DROP TABLE YENI_TABLO"));
    EXPECT_FALSE(d.tableExists(db, t));
    // After DROP TABLE, both answers must turn false again.
    EXPECT_FALSE(d.columnExists(db, t, c));
}

// A read in chunks gives every row once, in order, with its values, whatever
// the rows' count against the chunk's size (none, fewer, exactly some
// chunks, some and a part); the first chunk is given even when empty, with
// the result's columns. Inside a transaction it leaves the transaction's
// writes in place; left before its end, it leaves the connection usable.
TEST_F(DatabaseTest, AReadInChunksGivesEveryRowOnceInOrderAndLeavesTheConnectionAsItWas)
{
    makeTable();
    constexpr int kChunk = 4;
    int added = 0;
    // Rows build up across passes, so each pass only inserts up to its new total. The totals cover
    // none, fewer than one chunk, exactly one, exactly two, and two plus a part.
    for (const int rows : {0, 3, 4, 8, 11}) {
        SCOPED_TRACE(rows);
        for (; added < rows; ++added)
            insert(QStringLiteral("K%1").arg(added, 3, 10, QLatin1Char('0')), QStringLiteral("A%1").arg(added),
                   added + 0.5);
        ChunkedRead r(db, QStringLiteral("SELECT KOD, TUTAR FROM KISI WHERE TUTAR >= :MIN ORDER BY KOD"), kChunk);
        r.statement().bind(QStringLiteral("MIN"), 0);
        QStringList kodlar;
        int chunks = 0;
        // nextChunk returns null after the last chunk. The column index is checked even in an
        // empty chunk.
        while (Query* q = r.nextChunk()) {
            ++chunks;
            EXPECT_EQ(q->indexOf(QStringLiteral("TUTAR")), 1);
            while (q->next()) {
                EXPECT_DOUBLE_EQ(q->value(1).toDouble(), kodlar.size() + 0.5);
                kodlar << q->value(0).toString();
            }
        }
        EXPECT_GE(chunks, 1);
        if (r.inChunks()) {
            // When reading in chunks, the final chunk is never full. For example, 8 rows give 4, 4
            // and an empty chunk (8/4+1=3), 11 rows give 4, 4, 3, and 0 rows give one empty chunk.
            EXPECT_EQ(chunks, rows / kChunk + 1);
        }
        ASSERT_EQ(kodlar.size(), rows);
        for (int i = 0; i < rows; ++i)
            EXPECT_EQ(kodlar.at(i), QStringLiteral("K%1").arg(i, 3, 10, QLatin1Char('0')));
    }

    // Inside a transaction, read to its end and left half-way: the writes stay.
    {
        Transaction tx(db);
        insert(QStringLiteral("Y1"), QStringLiteral("Yeni 1"));
        {
            ChunkedRead r(db, QStringLiteral("SELECT KOD FROM KISI ORDER BY KOD"), kChunk);
            int n = 0;
            while (Query* q = r.nextChunk())
                while (q->next())
                    ++n;
            // The 11 earlier rows plus the uncommitted Y1 make 12, so the read sees the unit's own
            // write.
            EXPECT_EQ(n, 12);
        }
        {
            ChunkedRead r(db, QStringLiteral("SELECT KOD FROM KISI ORDER BY KOD"), kChunk);
            // Only the first chunk is taken before the reader is destroyed, and the unit must
            // still accept Y2 and commit.
            ASSERT_NE(r.nextChunk(), nullptr);
        }
        insert(QStringLiteral("Y2"), QStringLiteral("Yeni 2"));
        tx.commit();
    }
    EXPECT_EQ(SqlLookup(db, QStringLiteral("SELECT COUNT(*) FROM KISI WHERE KOD LIKE 'Y%'")).toInt(), 2);

    // Left half-way outside a transaction: the next statements run as ever.
    {
        ChunkedRead r(db, QStringLiteral("SELECT KOD FROM KISI ORDER BY KOD"), kChunk);
        ASSERT_NE(r.nextChunk(), nullptr);
    }
    insert(QStringLiteral("Y3"), QStringLiteral("Yeni 3"));
    // The 11 rows plus Y1, Y2 and Y3 make 14.
    EXPECT_EQ(SqlLookup(db, QStringLiteral("SELECT COUNT(*) FROM KISI")).toInt(), 14);
}
