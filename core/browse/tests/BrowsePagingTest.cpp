#include "browse/brListe.h"
#include "export/TableExport.h"
#include "money/Money.h"
#include "platform/Desktop.h"
#include "sql/ListeKonum.h"
#include "sql/SqlHelpers.h"
#include "testsupport/QtPrinters.h"
#include "testsupport/TestSupport.h"
#include "testsupport/TurkceDenetim.h"
#include "testsupport/ZipEntry.h"

#include <QCollator>
#include <QLabel>
#include <QLocale>
#include <QLineEdit>
#include <QSet>
#include <QTableView>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTest>
#include <QDir>
#include <algorithm>
#include <functional>


using namespace tornaly;

namespace {

// A list longer than several pages whose order column has many ties, so that
// rows only keep their place across pages when the order is made total.
class BrowsePagingTest : public test::DbTest {
protected:
    static constexpr int kRows = 1000;

    void SetUp() override
    {
        DbTest::SetUp();
        db.exec(QStringLiteral("CREATE TABLE HRK (NO INTEGER, GRUP VARCHAR(5), TUTAR DOUBLE PRECISION, "
                               "ACIKLAMA VARCHAR(20))"));
        db.exec(QStringLiteral("CREATE TABLE POSTA (NO INTEGER)"));
        Transaction tx(db);
        Query q(db, QStringLiteral("INSERT INTO HRK VALUES (:N, :G, :T, :A)"));
        // Inserted in an order unrelated to NO, so that a natural order is no help.
        for (int i = 0; i < kRows; ++i) {
            const int no = (i * 7919) % kRows;
            q.bind(QStringLiteral("N"), no)
                .bind(QStringLiteral("G"), QStringLiteral("G%1").arg(no % 3))
                .bind(QStringLiteral("T"), 0.25 + no)
                .bind(QStringLiteral("A"), no % 2 ? QStringLiteral("tek") : QStringLiteral("çift"))
                .exec();
        }
        tx.commit();
    }

    static QList<int> keys(const BoundQueryModel& m)
    {
        QList<int> out;
        const int col = m.columnOf(QStringLiteral("NO"));
        for (int r = 0; r < m.rowCount(); ++r)
            out << m.index(r, col).data().toInt();
        return out;
    }

    std::unique_ptr<TFormListeBr> form()
    {
        auto f = std::make_unique<TFormListeBr>(db);
        f->TableBrSql.lines = {QStringLiteral("SELECT NO, GRUP, TUTAR, ACIKLAMA"), QStringLiteral("FROM HRK"),
                               QStringLiteral("WHERE 1=1"), QString(), QStringLiteral("ORDER BY GRUP")};
        f->TableBr->setCaptions({QStringLiteral("No"), QStringLiteral("Grup"), QStringLiteral("Tutar"),
                                 QStringLiteral("Açıklama")});
        f->setkeyfield(QStringLiteral("NO"));
        return f;
    }
};

TEST_F(BrowsePagingTest, FirstPageReadsOnePageAndScrollingGivesEveryRowOnceInOrder)
{
    BoundQueryModel m;
    m.setStatement(db, QStringLiteral("SELECT NO, GRUP, TUTAR FROM HRK WHERE TUTAR >= :MIN ORDER BY GRUP"),
                   {{QStringLiteral("MIN"), 0}});
    m.setOrderKeys({QStringLiteral("NO")});
    m.open();
    EXPECT_TRUE(m.isPaged());
    EXPECT_EQ(m.rowCount(), BoundQueryModel::DefaultPageSize);
    EXPECT_EQ(m.pagesRead(), 1);
    ASSERT_TRUE(m.canFetchMore());

    while (m.canFetchMore())
        m.fetchMore();
    const QList<int> all = keys(m);
    ASSERT_EQ(all.size(), kRows);
    EXPECT_EQ(QSet<int>(all.begin(), all.end()).size(), kRows) << "a row repeated or skipped across pages";
    // The list's own order first, the key settling ties: G0 0,3,6.. then G1 1,4,...
    QList<int> expected;
    for (int g = 0; g < 3; ++g)
        for (int no = g; no < kRows; no += 3)
            expected << no;
    EXPECT_EQ(all, expected);
    EXPECT_LE(m.pagesRead(), 4) << "pages grow, so the end is reached in few statements";
    EXPECT_FALSE(m.canFetchMore());
    m.fetchMore(); // nothing left: no error, nothing added
    EXPECT_EQ(m.rowCount(), kRows);
}

// A list told that its order column is never NULL reads its first page as
// one range: going up or down, every row still comes once and in order.
TEST_F(BrowsePagingTest, AnOrderColumnNeverNullPagesLikeAnyOther)
{
    for (const char* order : {"GRUP", "GRUP DESC"}) {
        SCOPED_TRACE(order);
        const QString sql = QStringLiteral("SELECT NO, GRUP, TUTAR FROM HRK WHERE TUTAR >= :MIN ORDER BY ")
            + QLatin1String(order);
        QList<int> all[2];
        for (int hint = 0; hint < 2; ++hint) {
            BoundQueryModel m;
            m.setStatement(db, sql, {{QStringLiteral("MIN"), 0}});
            m.setOrderKeys({QStringLiteral("NO")});
            if (hint)
                m.setNeverNull({QStringLiteral("H.GRUP"), QStringLiteral("NO")});
            m.open();
            EXPECT_EQ(m.rowCount(), BoundQueryModel::DefaultPageSize);
            m.fetchAll();
            all[hint] = keys(m);
        }
        ASSERT_EQ(all[1].size(), kRows);
        EXPECT_EQ(QSet<int>(all[1].begin(), all[1].end()).size(), kRows) << "a row repeated or skipped";
        EXPECT_EQ(all[1], all[0]);
    }
}

// A list opened again after its table changed (columns moved, one dropped)
// shows the table as it is now, in order, with every row once: the columns
// remembered from the first open are not trusted blindly.
TEST_F(BrowsePagingTest, AListOpenedAgainAfterItsTableChangedFollowsTheNewColumns)
{
    const QString sql = QStringLiteral("SELECT * FROM DEGISEN ORDER BY B");
    struct Tablo {
        const char* create;
        const char* insert;
        QStringList columns;
    } const tablolar[] = {
        {"CREATE TABLE DEGISEN (A INTEGER, B VARCHAR(5), C INTEGER)", "INSERT INTO DEGISEN VALUES (:N, :K, :N)",
         {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}},
        {"CREATE TABLE DEGISEN (B VARCHAR(5), A INTEGER)", "INSERT INTO DEGISEN VALUES (:K, :N)",
         {QStringLiteral("B"), QStringLiteral("A")}},
        {"CREATE TABLE DEGISEN (C INTEGER, A INTEGER)", "INSERT INTO DEGISEN VALUES (:N, :N)",
         {QStringLiteral("C"), QStringLiteral("A")}},
    };
    bool first = true;
    for (const Tablo& t : tablolar) {
        SCOPED_TRACE(t.create);
        if (!first)
            db.exec(QStringLiteral("DROP TABLE DEGISEN"));
        first = false;
        db.exec(QString::fromLatin1(t.create));
        for (int i = 0; i < 600; ++i)
            db.exec(QString::fromLatin1(t.insert), {{QStringLiteral("N"), (i * 7) % 600},
                                                    {QStringLiteral("K"), QStringLiteral("K%1").arg(i % 4)}});
        BoundQueryModel m;
        m.setStatement(db, sql);
        m.setOrderKeys({QStringLiteral("A")});
        if (!t.columns.contains(QStringLiteral("B"))) {
            // The order names a column the table no longer has: the database's refusal.
            EXPECT_THROW(m.open(), DbError);
            continue;
        }
        m.open();
        QStringList columns;
        for (int c = 0; c < m.columnCount(); ++c)
            columns << m.fieldName(c);
        EXPECT_EQ(columns, t.columns);
        m.fetchAll();
        QList<QPair<QString, int>> rows;
        for (int r = 0; r < m.rowCount(); ++r)
            rows << qMakePair(m.data(m.index(r, m.columnOf(QStringLiteral("B"))), Qt::EditRole).toString(),
                              m.data(m.index(r, m.columnOf(QStringLiteral("A"))), Qt::EditRole).toInt());
        QList<QPair<QString, int>> expected = rows;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(rows.size(), 600);
        EXPECT_EQ(rows, expected);
        QSet<int> keys;
        for (const auto& r : rows)
            keys.insert(r.second);
        EXPECT_EQ(keys.size(), 600) << "a row repeated or skipped";
    }
}

// Going to a row (the card just edited) reads the list up to that row and no
// further; a row the list does not hold is told without reading the list.
TEST_F(BrowsePagingTest, GoingToARowReadsUpToItAndNoFurther)
{
    struct C {
        const char* sql;
        int no;       // the row looked for
        bool listed;  // whether the list holds it
    } const cases[] = {
        {"SELECT NO, GRUP FROM HRK WHERE TUTAR >= :MIN ORDER BY GRUP", 14, true},   // ties settled by NO: on a later page
        {"SELECT NO, GRUP FROM HRK WHERE TUTAR >= :MIN ORDER BY GRUP", 13, true},   // in the middle
        {"SELECT NO, GRUP FROM HRK WHERE TUTAR >= :MIN ORDER BY GRUP", 5000, false}, // no such row
        {"SELECT NO, GRUP FROM HRK WHERE TUTAR >= :MIN ORDER BY GRUP", 10, false},   // filtered out by the list
        {"SELECT NO, GRUP FROM HRK WHERE TUTAR >= :MIN ORDER BY NO", 999, true},    // the very last row
    };
    for (const C& c : cases) {
        SCOPED_TRACE(std::string(c.sql) + " / " + std::to_string(c.no));
        BoundQueryModel m;
        const QVariantMap binds{{QStringLiteral("MIN"), 11}};
        m.setStatement(db, QString::fromUtf8(c.sql), binds);
        m.setOrderKeys({QStringLiteral("NO")});
        m.open();
        const int r = LocateRow(m, binds, QStringLiteral("NO"), c.no);
        if (!c.listed) {
            EXPECT_EQ(r, -1);
            EXPECT_EQ(m.pagesRead(), 1); // nothing read to find out
            continue;
        }
        ASSERT_GE(r, 0);
        EXPECT_EQ(m.index(r, m.columnOf(QStringLiteral("NO"))).data().toInt(), c.no);
        const int held = m.rowCount();
        m.fetchAll();
        EXPECT_EQ(keys(m).indexOf(c.no), r); // in its place in the whole list
        if (c.no != 999) {
            EXPECT_LT(held, m.rowCount());
        }
    }
}

TEST_F(BrowsePagingTest, StatementsOfEveryShapeListTheirRows)
{
    struct C {
        const char* sql;
        QVariant positional;
        int rows;
        bool paged;
        int firstNo;
    } const cases[] = {
        // no order of its own: the columns give one
        {"SELECT NO, ACIKLAMA FROM HRK", {}, kRows, true, 0},
        // a limit of its own: read as it is, in one go
        {"SELECT NO FROM HRK ORDER BY NO DESC LIMIT 300", {}, 300, false, kRows - 1},
        // order and limit inside a subquery are not the statement's own
        {"SELECT NO FROM (SELECT NO FROM HRK ORDER BY NO LIMIT 600) X ORDER BY NO DESC", {}, 600, true, 599},
        // positional values, a comment and a quoted 'ORDER BY' that must not be taken for clauses
        {"SELECT NO, 'ORDER BY x LIMIT 1' AS T -- LIMIT 5\nFROM HRK WHERE NO >= :A AND GRUP <> :B;",
         QVariantList{10, QStringLiteral("G9")}, kRows - 10, true, 10},
        // an order ending in a comment still gets its ties settled
        {"SELECT NO, GRUP FROM HRK ORDER BY GRUP DESC -- grup", {}, kRows, true, 2},
        {"SELECT NO FROM HRK WHERE NO < 5 UNION SELECT NO + 5000 FROM HRK WHERE NO < 5 ORDER BY 1 DESC", {}, 10,
         true, 5004},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        auto m = OpenSqlQuery(db, QString::fromUtf8(c.sql), c.positional, {});
        m->open();
        EXPECT_EQ(m->isPaged(), c.paged);
        EXPECT_LE(m->rowCount(), BoundQueryModel::DefaultPageSize + (c.paged ? 0 : c.rows));
        while (m->canFetchMore())
            m->fetchMore();
        const QList<int> all = keys(*m);
        ASSERT_EQ(all.size(), c.rows);
        EXPECT_EQ(QSet<int>(all.begin(), all.end()).size(), c.rows);
        EXPECT_EQ(all.first(), c.firstNo);
        EXPECT_EQ(m->totals({}).count, c.rows);
    }
}

TEST_F(BrowsePagingTest, AnExpressionOrderEndingInTheKeyPagesInItsOwnOrder)
{
    for (const bool desc : {false, true}) {
        BoundQueryModel m;
        m.setOrderKeys({QStringLiteral("NO")});
        m.setPageSize(64);
        m.setStatement(db, desc ? QStringLiteral("SELECT NO, GRUP FROM HRK ORDER BY UPPER(GRUP) DESC, NO DESC")
                                : QStringLiteral("SELECT NO, GRUP FROM HRK ORDER BY UPPER(GRUP), NO"));
        m.open();
        EXPECT_EQ(m.rowCount(), 64);
        while (m.canFetchMore())
            m.fetchMore();
        QList<int> beklenen;
        for (int g = 0; g < 3; ++g)
            for (int no = g; no < kRows; no += 3)
                beklenen << no;
        std::sort(beklenen.begin(), beklenen.end(), [desc](int a, int b) {
            const auto ka = std::pair{a % 3, a}, kb = std::pair{b % 3, b};
            return desc ? kb < ka : ka < kb;
        });
        EXPECT_EQ(keys(m), beklenen) << desc;
    }
}

TEST_F(BrowsePagingTest, PostingsOnTheSameConnectionBetweenPagesDoNotBreakTheList)
{
    auto f = form();
    f->openTable();
    ASSERT_TRUE(f->TableBr->canFetchMore());
    QList<int> seen = keys(*f->TableBr);
    while (f->TableBr->canFetchMore()) {
        // Every posting of the program runs on the company connection, in a transaction.
        Transaction tx(db);
        db.exec(QStringLiteral("INSERT INTO POSTA (NO) VALUES (:N)"), {{QStringLiteral("N"), seen.size()}});
        ExecSql(db, QStringLiteral("UPDATE POSTA SET NO = NO + 1"));
        const int before = f->TableBr->rowCount();
        f->TableBr->fetchMore(); // a page read inside the open transaction
        tx.commit();
        for (int r = before; r < f->TableBr->rowCount(); ++r)
            seen << f->TableBr->index(r, 0).data().toInt();
    }
    EXPECT_EQ(seen.size(), kRows);
    EXPECT_EQ(QSet<int>(seen.begin(), seen.end()).size(), kRows);
    EXPECT_EQ(SqlLookup(db, QStringLiteral("SELECT COUNT(*) FROM POSTA")).toInt(), f->TableBr->pagesRead() - 1);
}

TEST_F(BrowsePagingTest, FooterTotalsCoverTheWholeSearchedListNotTheRowsRead)
{
    auto f = form();
    f->setTotals({QStringLiteral("TUTAR")}, QStringLiteral(",0.00"));
    f->openTable();
    ASSERT_LT(f->TableBr->rowCount(), kRows);
    EXPECT_EQ(f->totals().count, kRows);
    // 0.25 * 1000 + (0 + ... + 999)
    EXPECT_DOUBLE_EQ(f->totals().sums.value(0), 250.0 + 999.0 * 1000.0 / 2.0);
    EXPECT_FALSE(f->lblTotals->isHidden());
    EXPECT_TRUE(f->lblTotals->text().contains(QStringLiteral("Kayıt Sayısı: 1.000")));
    EXPECT_TRUE(f->lblTotals->text().contains(QStringLiteral("Tutar: ") + FormatMoney(499750.0, QStringLiteral(",0.00"))))
        << f->lblTotals->text().toStdString();

    // The search narrows the footer with the list: the typed text stays bound.
    struct C {
        const char* column;
        const char* text;
    } const cases[] = {{"TUTAR", "400"}, {"ACIKLAMA", "ÇİF"}, {"TUTAR", "1.000.000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        f->setSearchColumn(QString::fromLatin1(c.column));
        f->Tanim->setText(QString::fromUtf8(c.text));
        f->doubleenter = false;
        ASSERT_TRUE(f->TanimEnter());
        double sum = 0;
        qint64 count = 0;
        while (f->TableBr->canFetchMore())
            f->TableBr->fetchMore();
        for (int r = 0; r < f->TableBr->rowCount(); ++r, ++count)
            sum += f->TableBr->index(r, 2).data(Qt::EditRole).toDouble();
        EXPECT_EQ(f->totals().count, count);
        EXPECT_NEAR(f->totals().sums.value(0), sum, 1e-6);
    }
    EXPECT_TRUE(f->lblTotals->text().contains(QStringLiteral("Kayıt Sayısı: 0")));

    // Only columns of the list are summed; anything else is refused before it reaches the server.
    EXPECT_THROW(f->TableBr->totals({QStringLiteral("TUTAR) FROM HRK --")}), DbError);
    EXPECT_THROW(f->TableBr->totals({QStringLiteral("YOK")}), DbError);

    // A form that asks for no sums counts the whole list all the same.
    auto plain = form();
    plain->openTable();
    EXPECT_FALSE(plain->lblTotals->isHidden());
    EXPECT_EQ(plain->totals().count, kRows);
    EXPECT_EQ(plain->lblTotals->text(), QStringLiteral("Kayıt Sayısı: 1.000"));
}

TEST_F(BrowsePagingTest, ExportAndGoingToTheEndReadEveryRow)
{
    QTemporaryDir dir;
    SetOpenDocumentHook([](const QString&) {});
    auto f = form();
    f->openTable();
    ASSERT_LT(f->TableBr->rowCount(), kRows);
    messages.answerFile(dir.filePath(QStringLiteral("liste")));
    f->btnExportClick();
    SetOpenDocumentHook({});
    const QString sheet = QString::fromUtf8(
        test::ZipEntry(dir.filePath(QStringLiteral("liste.xlsx")), QStringLiteral("xl/worksheets/sheet1.xml")));
    ASSERT_FALSE(sheet.isEmpty());
    EXPECT_EQ(sheet.count(QStringLiteral("<row ")), kRows + 1) << "header and every row";
    EXPECT_EQ(f->TableBr->pagesRead(), 2) << "the rest is read with one statement";

    // Going to the last row (a null key) after a refresh reads the rest at once too.
    f->key_value = QVariant();
    f->locatekeyvalue(QVariant());
    EXPECT_EQ(f->currentValue(QStringLiteral("NO")).toInt(), 998) << "the last of G2";
    EXPECT_EQ(f->TableBr->pagesRead(), 2);
    f->locatekeyvalue(QStringLiteral("500"));
    EXPECT_EQ(f->currentValue(QStringLiteral("NO")).toInt(), 500);
}

// Ctrl+End in a list longer than its first page goes to the last record,
// not to the last row read so far, in the list as it stands and grouped by a
// column (the grid then shows a model over the list); the rest is read with
// one statement.
TEST_F(BrowsePagingTest, CtrlEndGoesToTheLastRecordNotTheLastRowRead)
{
    for (const QString& grup : {QString(), QStringLiteral("GRUP")}) {
        SCOPED_TRACE(grup.toStdString());
        auto f = form();
        f->openTable();
        f->grupla(grup);
        f->resize(900, 500);
        f->show();
        ASSERT_TRUE(f->TableBr->canFetchMore());
        f->dbgridbr->setFocus();
        QTest::keyClick(f->dbgridbr, Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(f->TableBr->rowCount(), kRows);
        EXPECT_EQ(f->dbgridbr->currentIndex().row(), f->dbgridbr->model()->rowCount() - 1);
        EXPECT_EQ(f->currentValue(QStringLiteral("NO")).toInt(), 998) << "the last of G2";
        EXPECT_EQ(f->TableBr->pagesRead(), 2);
    }
}

// A list longer than the chunks a read to its end comes in (on PostgreSQL a
// cursor fetched a chunk at a time): its export, once the file is chosen,
// is the very workbook that reading the list page by page gives, every row
// once in the list's order, across the chunks' borders. A cancelled export
// reads nothing and writes nothing.
TEST_F(BrowsePagingTest, AnExportLongerThanOneReadChunkWritesTheSameWorkbookAndACancelNothing)
{
    constexpr int kLong = 2 * BoundQueryModel::MaxPageSize + 123;
    db.exec(QStringLiteral("CREATE TABLE UZUN (NO INTEGER, GRUP VARCHAR(5), TUTAR DOUBLE PRECISION, "
                           "ACIKLAMA VARCHAR(20))"));
    db.exec(QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < :SON) "
                           "INSERT INTO UZUN (NO, GRUP, TUTAR, ACIKLAMA) SELECT (I * 7919) % :ADET, "
                           "'G' || CAST(I % 3 AS VARCHAR(5)), I + 0.25, "
                           "CASE WHEN I % 2 = 1 THEN 'tek' ELSE 'çift' END FROM N"),
            {{QStringLiteral("SON"), kLong - 1}, {QStringLiteral("ADET"), kLong}});
    QTemporaryDir dir;
    QStringList opened;
    SetOpenDocumentHook([&](const QString& p) { opened << p; });
    auto f = std::make_unique<TFormListeBr>(db);
    f->TableBrSql.lines = {QStringLiteral("SELECT NO, GRUP, TUTAR, ACIKLAMA"), QStringLiteral("FROM UZUN"),
                           QStringLiteral("WHERE 1=1"), QString(), QStringLiteral("ORDER BY GRUP")};
    f->TableBr->setCaptions({QStringLiteral("No"), QStringLiteral("Grup"), QStringLiteral("Tutar"),
                             QStringLiteral("Açıklama")});
    f->setkeyfield(QStringLiteral("NO"));
    f->show();
    f->openTable();
    const int firstPage = f->TableBr->rowCount();
    ASSERT_LT(firstPage, kLong);

    messages.answerFile(QString());
    QTest::mouseClick(f->btnExport, Qt::LeftButton);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(f->TableBr->rowCount(), firstPage) << "a cancelled export reads no rows";

    messages.answerFile(dir.filePath(QStringLiteral("liste")));
    QTest::mouseClick(f->btnExport, Qt::LeftButton);
    SetOpenDocumentHook({});
    const QString path = dir.filePath(QStringLiteral("liste.xlsx"));
    ASSERT_EQ(opened, QStringList{path});
    EXPECT_EQ(f->TableBr->rowCount(), kLong);

    // The same list read page by page, as every list scrolled to its end is.
    BoundQueryModel sayfali;
    sayfali.setStatement(db, f->TableBr->statement());
    sayfali.setOrderKeys({QStringLiteral("NO")});
    sayfali.setCaptions({QStringLiteral("No"), QStringLiteral("Grup"), QStringLiteral("Tutar"),
                         QStringLiteral("Açıklama")});
    sayfali.open();
    while (sayfali.canFetchMore())
        sayfali.fetchMore();
    ASSERT_EQ(sayfali.rowCount(), kLong);
    const QString onceki = dir.filePath(QStringLiteral("sayfali.xlsx"));
    ExportModel(sayfali, ExportFormat::Xlsx, onceki);
    for (const QString& entry : {QStringLiteral("xl/worksheets/sheet1.xml"), QStringLiteral("xl/sharedStrings.xml")})
        EXPECT_TRUE(test::ZipEntry(path, entry) == test::ZipEntry(onceki, entry)) << entry.toStdString();

    // Every row once, in the list's order (the group, then the key), with its values.
    QList<QPair<int, double>> beklenen, okunan;
    Query q(db, QStringLiteral("SELECT NO, TUTAR FROM UZUN ORDER BY GRUP, NO"));
    for (q.exec(); q.next();)
        beklenen << qMakePair(q.value(0).toInt(), q.value(1).toDouble());
    const int noKolonu = f->TableBr->columnOf(QStringLiteral("NO"));
    const int tutarKolonu = f->TableBr->columnOf(QStringLiteral("TUTAR"));
    for (int r = 0; r < f->TableBr->rowCount(); ++r)
        okunan << qMakePair(f->TableBr->index(r, noKolonu).data(Qt::EditRole).toInt(),
                            f->TableBr->index(r, tutarKolonu).data(Qt::EditRole).toDouble());
    EXPECT_TRUE(okunan == beklenen);
    const QString sheet = QString::fromUtf8(test::ZipEntry(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    EXPECT_EQ(sheet.count(QStringLiteral("<row ")), kLong + 1) << "the header and every row";
}

// Keyset paging over an order with many equal values, NULLs and Turkish
// letters: every row once, in the order the database gives, going up and
// going down, with pages far smaller than the runs of equal values. The key
// runs in the direction of the order; an order of mixed directions keeps it
// going up. The same rows split over two tables and read as one UNION ALL
// (as a view over several document tables is) page alike, whether the
// branches name their columns as the list does or not.
TEST_F(BrowsePagingTest, KeysetPagesGiveEveryRowOnceInOrderThroughTiesAndNulls)
{
    db.exec(QStringLiteral("CREATE TABLE SIRA (NO INTEGER NOT NULL PRIMARY KEY, GRUP VARCHAR(5), "
                           "TUTAR DOUBLE PRECISION, TARIH TIMESTAMP)"));
    db.exec(QStringLiteral("CREATE INDEX IX_SIRA_GRUP ON SIRA (GRUP, NO)"));
    for (const char* t : {"SIRA_A", "SIRA_B"})
        db.exec(QStringLiteral("CREATE TABLE %1 (NO INTEGER NOT NULL PRIMARY KEY, GRUP VARCHAR(5), "
                               "TUTAR DOUBLE PRECISION, TARIH TIMESTAMP)")
                    .arg(QLatin1String(t)));
    constexpr int kCount = 157;
    const QStringList gruplar{QStringLiteral("Çİ"), QStringLiteral("ÇI"), QStringLiteral("ış"),
                              QStringLiteral("İ"), QStringLiteral("Ü"), QStringLiteral("u")};
    struct Row {
        int no;
        QVariant grup;
        QVariant tutar;
        QVariant tarih;
    };
    QList<Row> rows;
    {
        Transaction tx(db);
        Query q(db, QStringLiteral("INSERT INTO SIRA VALUES (:N, :G, :T, :D)"));
        for (int i = 0; i < kCount; ++i) {
            const int no = (i * 61) % kCount;
            Row r{no,
                  no % 5 == 0 ? QVariant() : QVariant(gruplar.at(no % 6)),
                  no % 7 == 0 ? QVariant() : QVariant(0.5 * (no % 4)),
                  no % 6 == 0 ? QVariant() : QVariant(QDateTime(QDate(2026, 1, 1 + no % 3), QTime(9, 30)))};
            q.bind(QStringLiteral("N"), r.no)
                .bind(QStringLiteral("G"), r.grup.isValid() ? r.grup : QVariant(QMetaType(QMetaType::QString)))
                .bind(QStringLiteral("T"), r.tutar.isValid() ? r.tutar : QVariant(QMetaType(QMetaType::Double)))
                .bind(QStringLiteral("D"), r.tarih.isValid() ? r.tarih : QVariant(QMetaType(QMetaType::QDateTime)))
                .exec();
            rows << r;
        }
        tx.commit();
    }
    // Every third row in the second table (ties and NULLs fall in both).
    db.exec(QStringLiteral("INSERT INTO SIRA_A SELECT * FROM SIRA WHERE NO % 3 <> 0"));
    db.exec(QStringLiteral("INSERT INTO SIRA_B SELECT * FROM SIRA WHERE NO % 3 = 0"));
    // NULL is the smallest value; texts go in the Turkish alphabet's order
    // (ÇI, Çİ, ış, İ, u, Ü), whatever the database's own collation.
    const QCollator turkce{QLocale(QLocale::Turkish, QLocale::Turkey)};
    auto cmp = [&turkce](const QVariant& a, const QVariant& b) {
        if (!a.isValid() || !b.isValid())
            return int(a.isValid()) - int(b.isValid());
        if (a.typeId() == QMetaType::QString)
            return turkce.compare(a.toString(), b.toString());
        const auto o = QVariant::compare(a, b);
        return o == QPartialOrdering::Less ? -1 : o == QPartialOrdering::Greater ? 1 : 0;
    };
    using Field = std::function<QVariant(const Row&)>;
    struct Item {
        Field field;
        bool down;
    };
    auto expected = [&](const QList<Item>& order, bool keyDown) {
        QList<Row> sorted = rows;
        std::stable_sort(sorted.begin(), sorted.end(), [&](const Row& x, const Row& y) {
            for (const Item& it : order) {
                const int c = cmp(it.field(x), it.field(y));
                if (c != 0)
                    return it.down ? c > 0 : c < 0;
            }
            return keyDown ? x.no > y.no : x.no < y.no;
        });
        QList<int> nos;
        for (const Row& r : sorted)
            nos << r.no;
        return nos;
    };
    const Field grup = [](const Row& r) { return r.grup; };
    const Field tutar = [](const Row& r) { return r.tutar; };
    const Field tarih = [](const Row& r) { return r.tarih; };

    struct C {
        const char* order;
        int sortColumn;
        bool down;
        QList<Item> items;
        bool keyDown;
    } const cases[] = {
        {"ORDER BY GRUP", -1, false, {{grup, false}}, false},
        {"ORDER BY S.TUTAR DESC", -1, true, {{tutar, true}}, true},
        {"", 3, false, {{tarih, false}}, false},
        {"ORDER BY GRUP", 2, true, {{tutar, true}}, true},
        {"", 1, true, {{grup, true}}, true},
        {"ORDER BY GRUP, TUTAR", -1, false, {{grup, false}, {tutar, false}}, false},
        {"ORDER BY GRUP DESC, TUTAR", -1, false, {{grup, true}, {tutar, false}}, false},
        {"ORDER BY TARIH DESC, GRUP DESC, TUTAR DESC", -1, false,
         {{tarih, true}, {grup, true}, {tutar, true}}, true},
    };
    double toplam = 0;
    for (const Row& r : rows)
        toplam += r.tutar.toDouble();
    // The table itself, and the two tables as one union whose order names
    // its output columns (a union's order takes no table's name).
    const QString branch = QStringLiteral("SELECT S.NO, S.GRUP, S.TUTAR, S.TARIH FROM %1 S WHERE S.NO < :MAX");
    const QString sources[] = {
        branch.arg(QLatin1String("SIRA")),
        branch.arg(QLatin1String("SIRA_A")) + QStringLiteral("\nUNION ALL\n") + branch.arg(QLatin1String("SIRA_B")),
        branch.arg(QLatin1String("SIRA_A")) + QStringLiteral(" UNION ALL SELECT NO, GRUP, TUTAR AS T, TARIH FROM SIRA_B"),
    };
    for (const QString& source : sources) {
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.order) + " / column " + std::to_string(c.sortColumn) + " / " + source.toStdString());
        QString order = QString::fromLatin1(c.order);
        if (source.contains(QLatin1String("UNION")))
            order.replace(QLatin1String("S."), QString());
        for (const int page : {1, 4, 50}) {
            BoundQueryModel m;
            m.setStatement(db, source + QLatin1Char(' ') + order, {{QStringLiteral("MAX"), 100000}});
            m.setOrderKeys({QStringLiteral("S.NO")});
            m.setPageSize(page);
            m.setSort(c.sortColumn, c.down ? Qt::DescendingOrder : Qt::AscendingOrder);
            m.open();
            EXPECT_TRUE(m.isKeyset());
            EXPECT_EQ(m.rowCount(), page);
            int guard = 0;
            while (m.canFetchMore() && ++guard < 1000)
                m.fetchMore();
            EXPECT_EQ(keys(m), expected(c.items, c.keyDown)) << page;
            // The footer's count and sum over the whole list, however it is read.
            const BoundQueryModel::Totals t = m.totals({QStringLiteral("TUTAR")});
            EXPECT_EQ(t.count, rows.size());
            EXPECT_DOUBLE_EQ(t.sums.value(0), toplam);
        }
    }
    }
}

// A list whose key is a document's number and its line number: a number
// repeats on several rows, and a page that ends inside them must not make the
// next one skip the rest. Going up and down, by the statement's order and by a
// header's.
TEST_F(BrowsePagingTest, AKeyOfSeveralFieldsKeepsEveryRowAcrossPages)
{
    db.exec(QStringLiteral("CREATE TABLE SATIR (BELGE INTEGER, SIRA INTEGER, GUN INTEGER, TUTAR DOUBLE PRECISION)"));
    QStringList hepsi;
    {
        Transaction tx(db);
        Query q(db, QStringLiteral("INSERT INTO SATIR VALUES (:B, :S, :G, :T)"));
        for (int belge = 1; belge <= 6; ++belge)
            for (int sira = 1; sira <= belge % 3 + 1; ++sira) {
                q.bind(QStringLiteral("B"), belge)
                    .bind(QStringLiteral("S"), sira)
                    .bind(QStringLiteral("G"), belge % 2)
                    .bind(QStringLiteral("T"), 10.0 * sira)
                    .exec();
                hepsi << QStringLiteral("%1/%2").arg(belge).arg(sira);
            }
        tx.commit();
    }
    hepsi.sort();
    const struct {
        const char* order;
        int sortColumn;
        bool down;
    } cases[] = {
        {"ORDER BY GUN, BELGE", -1, false},
        {"ORDER BY GUN DESC, BELGE DESC", -1, false},
        {"", 3, false},
        {"", 3, true},
    };
    for (const auto& c : cases) {
        for (const int page : {1, 2, 3}) {
            SCOPED_TRACE(std::string(c.order) + " / column " + std::to_string(c.sortColumn) + " / page " +
                         std::to_string(page));
            BoundQueryModel m;
            m.setStatement(db, QStringLiteral("SELECT BELGE, SIRA, GUN, TUTAR FROM SATIR ") + QLatin1String(c.order));
            m.setOrderKeys({QStringLiteral("BELGE"), QStringLiteral("SIRA")});
            m.setPageSize(page);
            m.setSort(c.sortColumn, c.down ? Qt::DescendingOrder : Qt::AscendingOrder);
            m.open();
            EXPECT_TRUE(m.isKeyset());
            int guard = 0;
            while (m.canFetchMore() && ++guard < 100)
                m.fetchMore();
            QStringList okunan;
            for (int r = 0; r < m.rowCount(); ++r)
                okunan << QStringLiteral("%1/%2").arg(m.index(r, 0).data().toInt()).arg(m.index(r, 1).data().toInt());
            QStringList sirali = okunan;
            sirali.sort();
            EXPECT_EQ(sirali, hepsi);
        }
    }
}

// Names sort by the Turkish alphabet in the database, across page
// boundaries: by the statement's own order and by a header's, paged by
// keyset (a key settles ties) or by offset (a list without a key).
TEST_F(BrowsePagingTest, NamesPageInTheTurkishAlphabetAcrossPageBoundaries)
{
    const QStringList turkce{QStringLiteral("Cem"),     QStringLiteral("Çelik"), QStringLiteral("Ilgaz"),
                             QStringLiteral("Işık"),    QStringLiteral("İbrahim"), QStringLiteral("Ozan"),
                             QStringLiteral("Öztürk"),  QStringLiteral("Sevgi"), QStringLiteral("Şahin"),
                             QStringLiteral("Uğur"),    QStringLiteral("Ümit"),  QStringLiteral("Zeynep")};
    db.exec(QStringLiteral("CREATE TABLE KISI (KOD VARCHAR(5) NOT NULL PRIMARY KEY, ADI VARCHAR(20), SIRA INTEGER)"));
    db.exec(QStringLiteral("CREATE INDEX IX_KISI_ADI ON KISI (ADI)"));
    {
        Transaction tx(db);
        Query q(db, QStringLiteral("INSERT INTO KISI VALUES (:K, :A, :S)"));
        for (int i = 0; i < turkce.size(); ++i) {
            const int j = (i * 5) % int(turkce.size()); // neither the codes' order nor the names'
            q.bind(QStringLiteral("K"), QStringLiteral("K%1").arg(j, 2, 10, QLatin1Char('0')))
                .bind(QStringLiteral("A"), turkce.at(i))
                .bind(QStringLiteral("S"), i)
                .exec();
        }
        tx.commit();
    }
    QStringList geriye = turkce;
    std::reverse(geriye.begin(), geriye.end());
    const struct {
        const char* statement;
        bool key;
        int sortColumn;
        bool down;
        const QStringList& expected;
    } cases[] = {
        {"SELECT KOD, ADI, SIRA FROM KISI ORDER BY ADI", true, -1, false, turkce},
        {"SELECT KOD, ADI, SIRA FROM KISI ORDER BY ADI DESC", true, -1, false, geriye},
        {"SELECT KOD, ADI, SIRA FROM KISI ORDER BY KOD", true, 1, false, turkce},
        {"SELECT KOD, ADI, SIRA FROM KISI", true, 1, true, geriye},
        {"SELECT KOD, ADI, SIRA FROM KISI", false, 1, false, turkce},
        {"SELECT KOD, ADI, SIRA FROM KISI", false, 1, true, geriye},
        {"SELECT K.KOD, K.ADI, K.SIRA FROM KISI K ORDER BY K.ADI DESC", false, -1, false, geriye},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.statement) + " / column " + std::to_string(c.sortColumn) + (c.down ? " down" : ""));
        for (const int page : {1, 5}) {
            BoundQueryModel m;
            m.setStatement(db, QString::fromLatin1(c.statement));
            if (c.key)
                m.setOrderKeys({QStringLiteral("KOD")});
            m.setPageSize(page);
            m.setSort(c.sortColumn, c.down ? Qt::DescendingOrder : Qt::AscendingOrder);
            m.open();
            EXPECT_EQ(m.isKeyset(), c.key);
            EXPECT_EQ(m.rowCount(), page);
            int guard = 0;
            while (m.canFetchMore() && ++guard < 100)
                m.fetchMore();
            QStringList names;
            for (int r = 0; r < m.rowCount(); ++r)
                names << m.index(r, 1).data().toString();
            EXPECT_EQ(names, c.expected) << page;
        }
    }
}

// A paged list's statement is watched on its own order whole: a name it
// orders by position is seen, while the positions the pager adds after the
// list's keys only to keep a page's rows in place are not.
TEST_F(BrowsePagingTest, APagedListsOwnOrderByPositionIsWatchedButThePagersTiesAreNot)
{
    db.exec(QStringLiteral("CREATE TABLE KISI (KOD VARCHAR(5) NOT NULL PRIMARY KEY, ADI VARCHAR(20))"));
    db.exec(QStringLiteral("INSERT INTO KISI VALUES ('K1', 'Çelik')"));
    db.exec(QStringLiteral("INSERT INTO KISI VALUES ('K2', 'Cem')"));
    const struct {
        const char* statement;
        bool found;
    } cases[] = {
        {"SELECT KOD, ADI FROM KISI ORDER BY KOD, 2", true},
        {"SELECT KOD, ADI FROM KISI ORDER BY KOD DESC, 2", true},
        {"SELECT KOD, ADI FROM KISI ORDER BY KOD", false},
        {"SELECT KOD, ADI FROM KISI", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement);
        test::TurkceDenetimi denetim;
        BoundQueryModel m;
        m.setStatement(db, QString::fromLatin1(c.statement));
        m.setPageSize(1);
        m.open();
        ASSERT_FALSE(m.isKeyset());
        EXPECT_EQ(m.rowCount(), 1);
        EXPECT_GT(denetim.bakilan(), 0);
        EXPECT_EQ(!denetim.bulunanlar().isEmpty(), c.found) << denetim.bulunanlar().join(QLatin1Char('\n')).toStdString();
    }
}

// A column of codes shown as words (a kind letter as its caption) sorts by
// the words in the Turkish alphabet, not by the codes, across pages, going
// up and down, also when its caption reads a second column.
TEST_F(BrowsePagingTest, ACodeColumnShownAsWordsSortsByTheWordsAcrossPages)
{
    const QHash<QString, QString> sozler{{QStringLiteral("G0"), QStringLiteral("Zarf")},
                                         {QStringLiteral("G1"), QStringLiteral("Çek")},
                                         {QStringLiteral("G2"), QStringLiteral("İade 'iç'")}};
    const auto soz = [&](const QVariantList& v) { return sozler.value(v.value(0).toString()); };
    // The caption of a code and the text beside it: "Çek tek" comes before "Çek çift" would not.
    const auto ikili = [&](const QVariantList& v) {
        return sozler.value(v.value(0).toString()) + QLatin1Char(' ') + v.value(1).toString();
    };
    const struct {
        const char* ad;
        bool key;
        bool down;
        bool ikiKolon;
    } cases[] = {
        {"keyed, up", true, false, false},   {"keyed, down", true, true, false},
        {"no key, up", false, false, false}, {"two fields, up", true, false, true},
        {"two fields, down", true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ad);
        BoundQueryModel m;
        m.setStatement(db, QStringLiteral("SELECT NO, GRUP, TUTAR, ACIKLAMA FROM HRK"));
        if (c.key)
            m.setOrderKeys({QStringLiteral("NO")});
        if (c.ikiKolon)
            m.setShownText(QStringLiteral("GRUP"), ikili, {QStringLiteral("GRUP"), QStringLiteral("ACIKLAMA")});
        else
            m.setShownText(QStringLiteral("GRUP"), soz);
        m.setPageSize(64);
        m.setSort(1, c.down ? Qt::DescendingOrder : Qt::AscendingOrder);
        m.open();
        int guard = 0;
        while (m.canFetchMore() && ++guard < 100)
            m.fetchMore();
        ASSERT_EQ(m.rowCount(), kRows);
        QStringList gorunen;
        QSet<int> nolar;
        for (int r = 0; r < m.rowCount(); ++r) {
            const QVariantList v{m.index(r, 1).data(Qt::EditRole), m.index(r, 3).data(Qt::EditRole)};
            gorunen << (c.ikiKolon ? ikili(v) : soz(v));
            nolar << m.index(r, 0).data().toInt();
        }
        EXPECT_EQ(nolar.size(), kRows);
        QStringList beklenen = gorunen;
        QCollator tr{QLocale(QLocale::Turkish, QLocale::Turkey)};
        std::stable_sort(beklenen.begin(), beklenen.end(),
                         [&](const QString& a, const QString& b) { return c.down ? tr.compare(b, a) < 0 : tr.compare(a, b) < 0; });
        EXPECT_EQ(gorunen, beklenen);
        EXPECT_EQ(gorunen.first(), c.ikiKolon ? (c.down ? QStringLiteral("Zarf tek") : QStringLiteral("Çek çift"))
                                              : (c.down ? QStringLiteral("Zarf") : QStringLiteral("Çek")));
    }
    // A list that shows the codes themselves keeps sorting by them.
    BoundQueryModel m;
    m.setStatement(db, QStringLiteral("SELECT NO, GRUP FROM HRK"));
    m.setOrderKeys({QStringLiteral("NO")});
    m.setSort(1);
    m.open();
    EXPECT_TRUE(m.isKeyset());
    EXPECT_EQ(m.index(0, 1).data().toString(), QStringLiteral("G0"));
}

TEST_F(BrowsePagingTest, AHeaderClickOrdersTheListByItsColumnAndShowsItsCaption)
{
    auto f = form();
    f->openTable();
    f->SortColumnClick(2); // Tutar, going up
    EXPECT_EQ(f->SortField->text(), QStringLiteral("Tutar"));
    EXPECT_EQ(f->TableBr->index(0, 0).data().toInt(), 0);
    f->SortColumnClick(2); // and down
    EXPECT_EQ(f->TableBr->index(0, 0).data().toInt(), kRows - 1);
    EXPECT_EQ(f->dbgridbr->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    // Amounts show in the Turkish form; the edit role keeps the number.
    EXPECT_EQ(f->TableBr->index(0, 2).data().toString(), QStringLiteral("999,25"));
    EXPECT_DOUBLE_EQ(f->TableBr->index(0, 2).data(Qt::EditRole).toDouble(), 999.25);
    QList<int> seen;
    f->TableBr->fetchAll();
    for (int r = 0; r < f->TableBr->rowCount(); ++r)
        seen << f->TableBr->index(r, 0).data().toInt();
    ASSERT_EQ(seen.size(), kRows);
    EXPECT_TRUE(std::is_sorted(seen.rbegin(), seen.rend()));
}

TEST(DisplayText, DatesTimesAndNumbersShowInTheTurkishForms)
{
    EXPECT_EQ(DisplayText(QDateTime(QDate(2026, 12, 31), QTime(14, 5))), QStringLiteral("31.12.26 14:05"));
    EXPECT_EQ(DisplayText(QDateTime(QDate(2026, 12, 31), QTime(0, 0))), QStringLiteral("31.12.2026"));
    EXPECT_EQ(DisplayText(QDate(2026, 12, 31)), QStringLiteral("31.12.2026"));
    EXPECT_EQ(DisplayText(1234567.891), QStringLiteral("1.234.567,89"));
    EXPECT_EQ(DisplayText(-0.5), QStringLiteral("-0,50"));
    EXPECT_EQ(DisplayText(4711.0, true), QStringLiteral("4711"));
    EXPECT_EQ(DisplayText(QVariant(QMetaType(QMetaType::QDateTime))), QString());
    EXPECT_EQ(DisplayText(QStringLiteral("İşçi")), QStringLiteral("İşçi"));
}

} // namespace
