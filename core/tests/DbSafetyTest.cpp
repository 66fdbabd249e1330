// Several workstations on one database, and what a failure leaves behind.
#include "db/Database.h"
#include "db/Schema.h"
#include "history/ChangeLogSchema.h"
#include "report/SayfAyar.h"
#include "testsupport/TestSupport.h"

#include <QFile>
#include <QMutex>
#include <QTemporaryDir>
#include <atomic>
#include <barrier>
#include <chrono>
#include <thread>

using namespace tornaly;
using namespace tornaly::test;

namespace {

// Returns the first column of the first row as qint64, or -1 when the query gives no row.
qint64 count(const Db& db, const QString& sql)
{
    Query q(db, sql);
    q.exec();
    return q.next() ? q.value(0).toLongLong() : -1;
}

// Adds nothing to DbTest, which supplies db, database (its profile and opener), ctx and messages.
class DbSafetyTest : public DbTest {};

TEST_F(DbSafetyTest, WorkstationsOpeningAnOlderDatabaseRunEachStepOnce)
{
    // Three numbered steps; the INSERT in step 2 would leave a second row if any workstation ran
    // it twice.
    const QList<SchemaStep> steps{
        {1, QStringLiteral("tablo"), QStringLiteral("CREATE TABLE GOC_DENEME (ID INTEGER NOT NULL PRIMARY KEY, "
                                                    "ADI VARCHAR(20));")},
        {2, QStringLiteral("satir"), QStringLiteral("INSERT INTO GOC_DENEME (ID, ADI) VALUES (1, 'bir');")},
        {3, QStringLiteral("sutun"), QStringLiteral("ALTER TABLE GOC_DENEME ADD COLUMN NOTU VARCHAR(20);")},
    };
    // Each round uses its own module name, so its steps start from the beginning while the table
    // is dropped at the end of the round.
    for (int round = 0; round < 3; ++round) {
        const QString module = QStringLiteral("goc_deneme_%1").arg(round);
        // Runs the callback for four workstations on the same profile and returns their failure
        // texts, which must be empty.
        const QStringList failures = OnWorkstations(database->profile(), 4, [&](const Db& own, int) {
            ApplySchemaSteps(own, module, steps);
        });
        EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
        // Version 3 and a single row: each step ran once in total, however many workstations
        // applied them.
        EXPECT_EQ(SchemaVersion(db, module), 3);
        EXPECT_EQ(count(db, QStringLiteral("SELECT COUNT(*) FROM GOC_DENEME")), 1);
        db.exec(QStringLiteral("DROP TABLE GOC_DENEME"));
    }
}

TEST_F(DbSafetyTest, AWorkstationWaitsForAnotherOneUpgradingTheDatabase)
{
    const QString module = QStringLiteral("bekleme_deneme");
    const QList<SchemaStep> steps{
        {1, QStringLiteral("tablo"), QStringLiteral("CREATE TABLE BEKLEME_DENEME (ID INTEGER);")}};
    // Set by the starting thread only after its workstation has returned, whether it succeeded or
    // failed.
    std::atomic<bool> done{false};
    QStringList failures;
    {
        // This connection takes the schema-change lock inside an open transaction and keeps it
        // until hold.commit().
        Db upgrading = database->open(QStringLiteral("upgrading"));
        Transaction hold(upgrading);
        upgrading.dialect().lockSchemaChanges(upgrading);
        std::thread starting([&] {
            failures = OnWorkstations(database->profile(), 1, [&](const Db& own, int) {
                ApplySchemaSteps(own, module, steps);
            });
            done = true;
        });
        // Longer than one statement waits for a lock (two seconds in tests).
        std::this_thread::sleep_for(std::chrono::milliseconds(3500));
        // The other workstation has neither finished nor given up after longer than a single lock
        // wait, so it is still waiting on the lock.
        EXPECT_FALSE(done.load());
        // Committing releases the lock; join then waits for the starting workstation to apply its
        // step.
        hold.commit();
        starting.join();
    }
    Db::close(QStringLiteral("upgrading"));
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
    // The waiting workstation ran the step after the lock was released.
    EXPECT_EQ(SchemaVersion(db, module), 1);
}

TEST_F(DbSafetyTest, SqliteWritesEveryCommitThrough)
{
    // Only SQLite is checked here; the expected value of the setting is given below.
    if (db.backend() != Backend::SQLite)
        GTEST_SKIP() << "PostgreSQL flushes its own log";
    // 2 = FULL: a committed document survives a power cut in WAL mode.
    EXPECT_EQ(count(db, QStringLiteral("PRAGMA synchronous")), 2);
}

TEST_F(DbSafetyTest, AFailedStatementIsKeptAndLoggedWithoutItsValues)
{
    // The data directory is pointed at a temporary one so the error log goes there; it is unset
    // again before the log is read.
    QTemporaryDir dataDir;
    qputenv("TORNALY_DATA_DIR", dataDir.path().toUtf8());
    const QString statement = QStringLiteral("SELECT ADI FROM YOK_BOYLE_TABLO WHERE ADI = :ADI");
    try {
        Query q(db, statement);
        // A value bound to the failing statement; the log read below must not contain it.
        q.bind(QStringLiteral("ADI"), QStringLiteral("gizli-değer-42")).exec();
        ADD_FAILURE() << "a missing table was read";
    } catch (const DbError& e) {
        EXPECT_EQ(e.statement(), statement);
        EXPECT_FALSE(e.driverText().isEmpty());
        // The user sees the fixed opening sentence but never the driver's own text, which stays in
        // driverText.
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("Veritabanı işlemi yapılamadı."))) << e.text().toStdString();
        EXPECT_FALSE(e.text().contains(e.driverText()));
    }

    // KOD is the primary key, so the second insert of "K-77" must fail as a unique violation.
    db.exec(QStringLiteral("CREATE TABLE TEKIL_DENEME (KOD VARCHAR(5) NOT NULL PRIMARY KEY)"));
    const QString insert = QStringLiteral("INSERT INTO TEKIL_DENEME (KOD) VALUES (:KOD)");
    db.exec(insert, {{QStringLiteral("KOD"), QStringLiteral("K-77")}});
    try {
        db.exec(insert, {{QStringLiteral("KOD"), QStringLiteral("K-77")}});
        ADD_FAILURE() << "a duplicate key was stored";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isUniqueViolation());
        // The user reads the sentence only: the engine's code (23505, 1555) goes to the log.
        EXPECT_EQ(e.text(), DbErrorUserText(DbError::Kind::UniqueViolation));
        EXPECT_FALSE(e.nativeCode().isEmpty());
        EXPECT_EQ(e.statement(), insert);
    }
    qunsetenv("TORNALY_DATA_DIR");

    // The log lies under the data directory set above.
    QFile log(dataDir.filePath(QStringLiteral("logs/veritabani-hatalari.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(text.contains(statement)) << text.toStdString();
    EXPECT_TRUE(text.contains(insert));
    // One of these engine codes, in brackets, must appear in the log.
    EXPECT_TRUE(text.contains(QStringLiteral("[23505]")) || text.contains(QStringLiteral("[1555]")) ||
                text.contains(QStringLiteral("[2067]")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("gizli-değer-42")));
    // The log must not be readable by the group or by others.
    EXPECT_EQ(log.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
}

TEST_F(DbSafetyTest, EachConnectionRecordsItsOwnUserInTheHistory)
{
    db.exec(QStringLiteral("CREATE TABLE GECMIS_DENEME (KOD VARCHAR(10), ADI VARCHAR(20))"));
    EnableChangeLog(db, QStringLiteral("GECMIS_DENEME"),
                    {{QStringLiteral("KOD"), QStringLiteral("VARCHAR(10)")},
                     {QStringLiteral("ADI"), QStringLiteral("VARCHAR(20)")}});
    // The old-style trigger case is built on SQLite only.
    const bool legacy = db.backend() == Backend::SQLite;
    if (legacy) {
        // History triggers of databases made before the user became the
        // connection's own read it from CLOG_OTURUM.
        db.exec(QStringLiteral("CREATE TABLE ESKI_DENEME (KOD VARCHAR(10))"));
        db.exec(QStringLiteral("CREATE TABLE CLOG_ESKI_DENEME (LOG_USER VARCHAR(32), KOD VARCHAR(10))"));
        // The old trigger takes the user from row 1 of CLOG_OTURUM, or an empty text when there is
        // none.
        db.exec(QStringLiteral("CREATE TRIGGER CLOG_ESKI_DENEME_INS AFTER INSERT ON ESKI_DENEME FOR EACH ROW BEGIN "
                               "INSERT INTO CLOG_ESKI_DENEME (LOG_USER, KOD) VALUES "
                               "(COALESCE((SELECT LOG_USER FROM CLOG_OTURUM WHERE ID = 1), ''), NEW.KOD); END"));
    }
    {
        Db ayse = database->open(QStringLiteral("ws_ayse"));
        Db mehmet = database->open(QStringLiteral("ws_mehmet"));
        // Each connection is given its own user before it writes.
        SetChangeLogUser(ayse, QStringLiteral("AYŞE"));
        SetChangeLogUser(mehmet, QStringLiteral("MEHMET"));
        const QString insert = QStringLiteral("INSERT INTO GECMIS_DENEME (KOD, ADI) VALUES (:K, 'x')");
        ayse.exec(insert, {{QStringLiteral("K"), QStringLiteral("A1")}});
        mehmet.exec(insert, {{QStringLiteral("K"), QStringLiteral("M1")}});
        ayse.exec(QStringLiteral("UPDATE GECMIS_DENEME SET ADI = 'y' WHERE KOD = 'A1'"));
        mehmet.exec(QStringLiteral("DELETE FROM GECMIS_DENEME WHERE KOD = 'A1'"));
        if (legacy) {
            ayse.exec(QStringLiteral("INSERT INTO ESKI_DENEME (KOD) VALUES ('A2')"));
            mehmet.exec(QStringLiteral("INSERT INTO ESKI_DENEME (KOD) VALUES ('M2')"));
        }
    }
    Db::close(QStringLiteral("ws_ayse"));
    Db::close(QStringLiteral("ws_mehmet"));

    // Ordered by time, then state; the expected list gives state 0 for the insert, 1 for the
    // update and 2 for the delete.
    Query q(db, QStringLiteral("SELECT LOG_STATE, KOD, LOG_USER FROM CLOG_GECMIS_DENEME ORDER BY LOG_DATE, LOG_STATE"));
    q.exec();
    QStringList seen;
    while (q.next())
        seen << QStringLiteral("%1 %2 %3").arg(q.integer(QStringLiteral("LOG_STATE")))
                    .arg(q.str(QStringLiteral("KOD")), q.str(QStringLiteral("LOG_USER")));
    // The delete made by the second connection is recorded under that connection's user, although
    // the row was inserted by the first.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("0 A1 AYŞE"), QStringLiteral("0 M1 MEHMET"),
                                 QStringLiteral("1 A1 AYŞE"), QStringLiteral("2 A1 MEHMET")}));
    if (legacy) {
        Query old(db, QStringLiteral("SELECT KOD, LOG_USER FROM CLOG_ESKI_DENEME ORDER BY KOD"));
        old.exec();
        QStringList rows;
        while (old.next())
            rows << old.str(QStringLiteral("KOD")) + QLatin1Char(' ') + old.str(QStringLiteral("LOG_USER"));
        // The old trigger also records the user of the connection that made each insert.
        EXPECT_EQ(rows, (QStringList{QStringLiteral("A2 AYŞE"), QStringLiteral("M2 MEHMET")}));
    }
}

// Checks TR_UPPER and TR_LOWER on d, then case-insensitive prefix searches built with ciLike over
// three stored names.
void expectTurkishFolding(const Db& d)
{
    Query q(d, QStringLiteral("SELECT TR_UPPER(:S) AS U, TR_LOWER(:S) AS L"));
    q.bind(QStringLiteral("S"), QStringLiteral("çğıiöşü âîû istanbul IŞIK ÇİĞDEM Ä")).exec();
    ASSERT_TRUE(q.next());
    // i becomes İ and ı becomes I, while Ä and the circumflex letters only change case.
    EXPECT_EQ(q.str(QStringLiteral("U")), QStringLiteral("ÇĞIİÖŞÜ ÂÎÛ İSTANBUL IŞIK ÇİĞDEM Ä"));
    EXPECT_EQ(q.str(QStringLiteral("L")), QStringLiteral("çğıiöşü âîû istanbul ışık çiğdem ä"));

    d.exec(QStringLiteral("CREATE TABLE KATLAMA_DENEME (ADI VARCHAR(40))"));
    for (const char* name : {"ÇİĞDEM ÖZTÜRK", "ISPARTA", "ılgaz şükrü"})
        d.exec(QStringLiteral("INSERT INTO KATLAMA_DENEME (ADI) VALUES (:A)"),
               {{QStringLiteral("A"), QString::fromUtf8(name)}});
    struct C {
        const char* typed;
        int found;
    } const cases[] = {{"çiğdem öz", 1}, {"ıspar", 1}, {"ispar", 0}, {"ILGAZ ŞÜK", 1}, {"Ilgaz", 1}, {"ilgaz", 0},
                       {"çİ", 1}, {"çi", 1}, {"çI", 0}, {"çı", 0}, {"I", 2}, {"ı", 2}, {"i", 0}};
    for (const auto& c : cases) {
        Query s(d, QStringLiteral("SELECT COUNT(*) FROM KATLAMA_DENEME WHERE ")
                       + d.dialect().ciLike(QStringLiteral("ADI"), QStringLiteral("P")));
        // The typed text is escaped for LIKE and only a trailing % is added, so each case is a
        // prefix match.
        s.bind(QStringLiteral("P"), Dialect::escapeLike(QString::fromUtf8(c.typed)) + QLatin1Char('%')).exec();
        ASSERT_TRUE(s.next());
        EXPECT_EQ(s.value(0).toInt(), c.found) << c.typed;
    }
}

TEST_F(DbSafetyTest, TurkishFoldingDoesNotDependOnTheServerLocale)
{
    expectTurkishFolding(db);
    // The plain-C database part runs on PostgreSQL only.
    if (db.backend() != Backend::PostgreSQL)
        return;
    // A database whose character type is plain C: UPPER() there changes a-z only.
    ConnectionProfile maint = database->profile();
    // The new database is created from the postgres maintenance database.
    maint.database = QStringLiteral("postgres");
    ConnectionProfile cProfile = database->profile();
    cProfile.database += QStringLiteral("_c");
    {
        Db m = Db::open(maint, QStringLiteral("maint_c_locale"));
        // A database made from template0 with C collation and character type.
        m.exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C'")
                   .arg(cProfile.database));
    }
    Db::close(QStringLiteral("maint_c_locale"));
    {
        Db c = Db::open(cProfile, QStringLiteral("c_locale"));
        // Confirms the new database really has C as its character type before the folding checks.
        Query loc(c, QStringLiteral("SELECT datctype FROM pg_database WHERE datname = current_database()"));
        loc.exec();
        ASSERT_TRUE(loc.next());
        EXPECT_EQ(loc.str(QStringLiteral("datctype")), QStringLiteral("C"));
        ApplyMigrations(c, DatabaseKind(-1));
        expectTurkishFolding(c);
    }
    Db::close(QStringLiteral("c_locale"));
    // The extra database is dropped after its connection has been closed.
    DropDatabase(cProfile);
}

// The server folds every character the way the program does: each Latin
// letter one at a time (where SQLite reads them from a table), the two i's,
// letters whose capital is longer (ß, ŉ), letters past the table and bytes
// that are no UTF-8.
TEST_F(DbSafetyTest, SqliteFoldsEveryCharacterAsTheProgramDoes)
{
    if (db.backend() != Backend::SQLite)
        return; // PostgreSQL folds with its own functions, tested above
    QStringList texts;
    // Every code point from 1 up to 0x2FF, each followed by 'a'.
    for (char32_t c = 1; c < 0x300; ++c)
        texts << QString::fromUcs4(&c, 1) + QStringLiteral("a");
    // Adds mixed texts, texts from several scripts, characters outside the first plane and an
    // empty text.
    texts << QStringLiteral("istanbul IŞIK ÇİĞDEM ılgaz") << QStringLiteral("straße ŉ ǰ") << QStringLiteral("ΣΊΣΥΦΟΣ ωμέγα")
          << QStringLiteral("Ёлка б") << QStringLiteral("𝔄 emoji 😀 i") << QString();
    // One query is reused, with a new binding for each text.
    Query q(db, QStringLiteral("SELECT TR_UPPER(:S) AS U, TR_LOWER(:S) AS L"));
    for (const QString& t : std::as_const(texts)) {
        q.bind(QStringLiteral("S"), t).exec();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.str(QStringLiteral("U")), Dialect::turkishUpper(t)) << t.toStdString();
        EXPECT_EQ(q.str(QStringLiteral("L")), Dialect::turkishLower(t)) << t.toStdString();
    }
    // Bytes that are no UTF-8 fold as the program reads them.
    Query bad(db, QStringLiteral("SELECT TR_UPPER(CAST(X'69C3' AS TEXT)) AS U, TR_UPPER(CAST(X'C8' AS TEXT) || 'i') AS V"));
    bad.exec();
    ASSERT_TRUE(bad.next());
    EXPECT_EQ(bad.str(QStringLiteral("U")), Dialect::turkishUpper(QString::fromUtf8("\x69\xC3")));
    EXPECT_EQ(bad.str(QStringLiteral("V")), Dialect::turkishUpper(QString::fromUtf8("\xC8i")));
}

TEST_F(DbSafetyTest, PageSetupsSavedTogetherKeepOneRowEach)
{
    // Every round the workstations save the same new setup at the same moment.
    constexpr int kStations = 5;
    constexpr int kReports = 25;
    // Each round, all five stations wait at the barrier, then save the same report at once.
    std::barrier together(kStations);
    // Guards refused, which every station's callback may add to.
    QMutex mutex;
    QStringList refused;
    const QStringList failures = OnWorkstations(database->profile(), kStations, [&](const Db& own, int i) {
        for (int k = 0; k < kReports; ++k) {
            together.arrive_and_wait();
            report::PageSetupValues v;
            v.PASADI = QStringLiteral("FormDeneme");
            v.QUIKAD = QStringLiteral("Rapor%1").arg(k);
            v.SAYFAISIM = QStringLiteral("A4");
            v.PRBICIMI = QStringLiteral("D");
            // SAG is the station's index, so the saves of one round differ only in this value.
            v.SAG = i;
            try {
                report::SavePageSetup(own, v);
            } catch (const DbError& e) {
                QMutexLocker l(&mutex);
                refused << e.driverText();
            }
        }
    });
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(refused.isEmpty()) << refused.join(QLatin1Char('\n')).toStdString();
    // Exactly one row per report name remains, kReports in all, although five stations saved each
    // one.
    EXPECT_EQ(count(db, QStringLiteral("SELECT COUNT(*) FROM MSAYFA WHERE PASADI = 'FormDeneme'")), kReports);
}

TEST_F(DbSafetyTest, ClearingTheHistoryIsAllOrNothing)
{
    db.exec(QStringLiteral("CREATE TABLE CLOG_BIR (KOD VARCHAR(5))"));
    db.exec(QStringLiteral("INSERT INTO CLOG_BIR (KOD) VALUES ('x')"));
    db.exec(QStringLiteral("CREATE TABLE KAYNAK_DENEME (N INTEGER)"));
    // A view that cannot be emptied stands in for a table whose delete fails.
    db.exec(QStringLiteral("CREATE VIEW CLOG_IKI AS SELECT COUNT(*) AS N FROM KAYNAK_DENEME"));
    // Administrator type, under which the call is allowed to run.
    ctx.AktifKullanici.u_type = QStringLiteral("A");
    // The second table cannot be emptied, so the call must throw.
    EXPECT_THROW(ClearChangeLogTables(ctx, db, {QStringLiteral("CLOG_BIR"), QStringLiteral("CLOG_IKI")}), DbError);
    // CLOG_BIR still holds its row: the delete that went through was not kept after the second one
    // failed.
    EXPECT_EQ(count(db, QStringLiteral("SELECT COUNT(*) FROM CLOG_BIR")), 1);

    // Only the administrator empties the history, whatever window asks.
    ExpectRefusedForEachLetter(db, messages, ctx.AktifKullanici.u_type, {"K", "S", ""},
                               [&] { ClearChangeLogTables(ctx, db, {QStringLiteral("CLOG_BIR")}); });
    ctx.AktifKullanici.u_type = QStringLiteral("A");
    // A name with no table behind it does not stop CLOG_BIR from being emptied, and the call does
    // not throw.
    ClearChangeLogTables(ctx, db, {QStringLiteral("CLOG_BIR"), QStringLiteral("CLOG_YOK")});
    EXPECT_EQ(count(db, QStringLiteral("SELECT COUNT(*) FROM CLOG_BIR")), 0);
}

} // namespace
