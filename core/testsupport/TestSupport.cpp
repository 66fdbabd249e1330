/*
 * Gives each test a database of its own and tools to compare databases. The backend comes from the
 * environment: a SQLite file in a temporary folder, or a PostgreSQL database with a unique name on
 * the test server. A migrated database is copied from a template that Templates builds once per
 * schema shape and keeps until the program ends. SchemaSnapshot and DatabaseSnapshot describe a
 * database as sorted text lines. CopyIsAsMadeByItsSteps uses them to check that copies match a
 * database built by its steps, and RefusedWithNothingWritten uses them to check that a refused
 * action changed no table. DbTest sets up a TestDatabase, the message service and a session
 * context in SetUp, and TearDown undoes them in reverse order.
 */
#include "testsupport/TestSupport.h"
#include "CoreSchema.h"
#include "guard/FormGuard.h"
#include "progress/UzunIs.h"
#include "sql/SqlHelpers.h"

#include <QAtomicInt>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QMutex>
#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <thread>
#include <QCoreApplication>
#include <QUuid>

namespace tornaly::test {

// PostgreSQL only when TORNALY_TEST_BACKEND is "postgres" or "postgresql", in any letter case; any
// other value, or none, gives SQLite.
Backend TestBackend()
{
    const QString b = qEnvironmentVariable("TORNALY_TEST_BACKEND").toLower();
    return b == QLatin1String("postgres") || b == QLatin1String("postgresql") ? Backend::PostgreSQL
                                                                                : Backend::SQLite;
}

const char* TestBackendName() { return TestBackend() == Backend::SQLite ? "sqlite" : "postgres"; }

// There is no fallback: without the variable the caller gets a std::runtime_error rather than a
// guessed path.
QString SourceDir()
{
    const QString dir = qEnvironmentVariable("TORNALY_SOURCE_DIR");
    if (dir.isEmpty())
        throw std::runtime_error("TORNALY_SOURCE_DIR is not set: run the test through ctest");
    return dir;
}

// Each call gets the next number from a counter shared by all threads, so two profiles never share
// a file or a database name within one program.
ConnectionProfile FreshProfile(const QString& dir)
{
    // fetchAndAddRelaxed returns the value before the increment, so the first profile is numbered
    // 0 (db0.sqlite).
    static QAtomicInt counter;
    const int n = counter.fetchAndAddRelaxed(1);
    if (TestBackend() == Backend::SQLite)
        return ConnectionProfile::sqlite(dir + QStringLiteral("/db%1.sqlite").arg(n));
    const QString host = qEnvironmentVariable("TORNALY_TEST_PGHOST");
    if (host.isEmpty())
        throw DbError(DbError::Kind::ConnectionFailed,
                      QStringLiteral("TORNALY_TEST_PGHOST is not set: the PostgreSQL test server is not running"));
    // An unset or non-numeric port reads as 0 and falls back to 5432 below.
    const int port = qEnvironmentVariableIntValue("TORNALY_TEST_PGPORT");
    QString user = qEnvironmentVariable("TORNALY_TEST_PGUSER");
    if (user.isEmpty())
        user = QStringLiteral("postgres");
    // For example pid 4321 and number 3 give "t_4321_3_" plus eight hex digits. The pid keeps
    // programs running at once apart, and the UUID part keeps apart runs that get the same pid;
    // Id128 has no braces or dashes, so the name stays letters, digits and '_'.
    const QString name = QStringLiteral("t_%1_%2_%3")
                             .arg(QCoreApplication::applicationPid())
                             .arg(n)
                             .arg(QUuid::createUuid().toString(QUuid::Id128).left(8));
    ConnectionProfile p = ConnectionProfile::postgres(host, port > 0 ? port : 5432, name, user);
    // The throw-away server shares a machine that may be busy: a test waits
    // for its connection as long as it takes, never failing on the clock.
    p.connectTimeoutS = 600;
    return p;
}

namespace {

// What shapes a database of one kind: the registered modules in their order
// and each one's steps for the backend (a code step by its module and number,
// which name it within a program).
QByteArray SchemaShape(DatabaseKind kind, Backend backend)
{
    // The kind and backend head the hash, so the same modules under another kind or backend give
    // another key.
    QCryptographicHash h(QCryptographicHash::Sha1);
    h.addData(QByteArray::number(int(kind)) + ' ' + QByteArray::number(int(backend)) + '\n');
    for (const QString& module : SchemaRegistry::modules(kind)) {
        h.addData(module.toUtf8() + '\n');
        for (const SchemaStep& step : schemaSteps(module, backend)) {
            h.addData(QByteArray::number(step.version) + ' ' + step.name.toUtf8() + (step.code ? " code\n" : "\n"));
            h.addData(step.sql.toUtf8());
            // Ends each step's SQL with a separator, so text shifted from one step's SQL into the
            // next still changes the hash.
            h.addData("\n\x1e\n");
        }
    }
    return h.result();
}

// The first database of each shape a test program makes, kept until the
// program ends and copied for every later one.
class Templates {
public:
    // A function-local static, made on first use and destroyed at program exit, where its
    // destructor runs.
    static Templates& instance()
    {
        static Templates t;
        return t;
    }

    // Makes `profile`'s database as a copy of the template for its shape,
    // making the template first when there is none. False when the template
    // cannot be copied as it is (the caller then runs the steps).
    bool copyInto(const ConnectionProfile& profile, DatabaseKind kind)
    {
        // The shape is hashed before the lock is taken; only the template table needs the mutex.
        const QByteArray shape = SchemaShape(kind, profile.backend);
        QMutexLocker lock(&m_mutex);
        // The template is made while the mutex is held, so a second thread wanting the same shape
        // waits instead of building another. A template that came out unusable is stored too, so
        // later calls return false at once without retrying. If make throws, nothing is stored and
        // the next call tries again.
        auto it = m_made.constFind(shape);
        if (it == m_made.cend())
            it = m_made.insert(shape, make(profile, kind));
        if (!it->usable)
            return false;
        // QFile::copy does not overwrite an existing file, so this relies on the fresh profile's
        // file not existing yet.
        if (profile.backend == Backend::SQLite) {
            if (!QFile::copy(it->profile.filePath, profile.filePath))
                throw DbError(DbError::Kind::Other, QStringLiteral("Test database could not be copied to %1")
                                                        .arg(profile.filePath));
            return true;
        }
        // A maintenance connection name of its own for each call, so copies made on several
        // threads never share one.
        const QString maintenance = QStringLiteral("test_template_copy_") + QUuid::createUuid().toString(QUuid::Id128);
        QSqlError error;
        {
            // The connection goes to the "postgres" database, because the template must have no
            // sessions while it is copied.
            Db m = Db::open(profile.withDatabase(QStringLiteral("postgres")), maintenance);
            // Names cannot be bound; both are made here of letters, digits and '_'. A file
            // copy of a small database costs the server less than logging every page.
            QSqlQuery q(m.sql());
            if (!q.exec(QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE \"%2\" STRATEGY FILE_COPY")
                            .arg(profile.database, it->profile.database)))
                error = q.lastError();
        }
        // Runs after the block, so the Db handle is already gone when its connection is removed.
        Db::close(maintenance);
        // The error is kept and thrown only after the close, so a failed copy does not leave the
        // maintenance connection open.
        if (error.isValid())
            throwDbError(error, Backend::PostgreSQL);
        return true;
    }

private:
    // usable starts false, so a template whose folder could not be made is returned unusable.
    struct Template {
        ConnectionProfile profile;
        bool usable = false;
    };

    // Records the pid of the process that made the templates; the cleanup code compares against
    // it.
    Templates() : m_owner(QCoreApplication::applicationPid()) {}
    ~Templates()
    {
        // A forked child never removes its parent's templates.
        if (QCoreApplication::applicationPid() == m_owner)
            m_sqliteDir.reset();
    }

    // Templates are numbered by how many shapes exist so far. The second shape gets
    // template1.sqlite, or on the server tpl_<pid>_1_ plus eight hex digits.
    Template make(const ConnectionProfile& like, DatabaseKind kind)
    {
        Template t;
        if (like.backend == Backend::SQLite) {
            if (!m_sqliteDir) {
                m_sqliteDir = std::make_unique<QTemporaryDir>();
                if (!m_sqliteDir->isValid())
                    return t;
            }
            t.profile = ConnectionProfile::sqlite(m_sqliteDir->filePath(QStringLiteral("template%1.sqlite").arg(m_made.size())));
        } else {
            t.profile = like.withDatabase(QStringLiteral("tpl_%1_%2_%3")
                                              .arg(m_owner)
                                              .arg(m_made.size())
                                              .arg(QUuid::createUuid().toString(QUuid::Id128).left(8)));
            // Registered before CreateDatabase, so a template whose creation throws half-way is
            // still dropped at exit.
            dropAtTheEnd(t.profile);
        }
        CreateDatabase(t.profile, kind);
        if (t.profile.backend == Backend::SQLite) {
            // The last connection's close moved the write-ahead log into the
            // file; a copy of the file alone holds everything only then.
            const QFileInfo wal(t.profile.filePath + QStringLiteral("-wal"));
            // A leftover, non-empty -wal file means part of the data lives outside the main file,
            // so a copy of that file alone would miss it; the template is then not used.
            t.usable = !wal.exists() || wal.size() == 0;
        } else {
            // Nobody connects to it again: a copy needs it without sessions.
            const QString name = QStringLiteral("test_template_") + QUuid::createUuid().toString(QUuid::Id128);
            {
                Db m = Db::open(t.profile.withDatabase(QStringLiteral("postgres")), name);
                QSqlQuery q(m.sql());
                // If this fails the template is unusable, and every test of this shape runs the
                // steps itself instead.
                t.usable = q.exec(QStringLiteral("ALTER DATABASE \"%1\" WITH ALLOW_CONNECTIONS false")
                                      .arg(t.profile.database));
            }
            Db::close(name);
        }
        return t;
    }

    // Server templates are dropped when the application object goes, while
    // the database drivers still stand; the SQLite files go with their folder.
    void dropAtTheEnd(const ConnectionProfile& profile)
    {
        m_serverTemplates << profile;
        // qAddPostRoutine needs an application object, and is added only once however many server
        // templates there are.
        if (!m_routineAdded && QCoreApplication::instance()) {
            m_routineAdded = true;
            qAddPostRoutine(&Templates::dropServerTemplates);
        }
    }

    // Runs as a post routine when the application object is destroyed.
    static void dropServerTemplates()
    {
        Templates& t = instance();
        QMutexLocker lock(&t.m_mutex);
        // A forked child skips this, so it never drops its parent's templates.
        if (QCoreApplication::applicationPid() != t.m_owner)
            return;
        for (const ConnectionProfile& p : std::as_const(t.m_serverTemplates)) {
            // Failures are ignored during shutdown, and each remaining template is still tried.
            try {
                DropDatabase(p);
            } catch (...) {
            }
        }
        // Clearing the list makes a second call do nothing.
        t.m_serverTemplates.clear();
    }

    // Guards m_made and m_serverTemplates; copyInto and dropServerTemplates take it.
    QMutex m_mutex;
    const qint64 m_owner;
    // Maps a SchemaShape hash to its template, including templates that came out unusable.
    QHash<QByteArray, Template> m_made;
    std::unique_ptr<QTemporaryDir> m_sqliteDir;
    QList<ConnectionProfile> m_serverTemplates;
    bool m_routineAdded = false;
};

} // namespace

// m_dir is the test's own temporary folder, so SQLite files go away with the object.
TestDatabase::TestDatabase(DatabaseKind kind, bool migrate)
{
    m_profile = FreshProfile(m_dir.path());
    // A lock wait fails after two seconds instead of hanging a test that has deadlocked.
    m_profile.lockTimeoutMs = 2000;
    static QAtomicInt counter;
    m_connectionName = QStringLiteral("test_%1").arg(counter.fetchAndAddRelaxed(1));
    // m_copied records whether the template was used; copied() reports it, and
    // CopyIsAsMadeByItsSteps checks it.
    if (migrate) {
        m_copied = Templates::instance().copyInto(m_profile, kind);
        if (!m_copied)
            CreateDatabase(m_profile, kind);
    } else if (m_profile.backend == Backend::PostgreSQL) {
        // An empty database: create it with no module applied.
        CreateDatabase(m_profile, DatabaseKind(-1));
    }
    m_db = Db::open(m_profile, m_connectionName);
}

// The order matters: background work first, then the readers, then the connection, and the drop
// last, since each step may still use the one after it.
TestDatabase::~TestDatabase()
{
    // Work a window left running off its thread (a list's sums still being
    // read when it closed) ends before its database goes.
    if (QCoreApplication* app = QCoreApplication::instance()) {
        for (TArkaIs* is : app->findChildren<TArkaIs*>(Qt::FindDirectChildrenOnly))
            is->bekle();
        // Delivers pending deleteLater calls, so closed windows are destroyed while their database
        // still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The readers kept for sessions on this database end with it.
    ArkaOkuyucular::bitir(m_profile);
    // The held handle is released before Db::close removes the connection name.
    m_db = Db();
    Db::close(m_connectionName);
    // Errors are swallowed, because a destructor that throws while an exception is unwinding ends
    // the program.
    try {
        DropDatabase(m_profile);
    } catch (...) {
    }
}

// Another connection to the same database under the given name; the caller closes it with
// Db::close.
Db TestDatabase::open(const QString& connectionName) const
{
    return Db::open(m_profile, connectionName);
}

// One line per table, "NAME: rowcount md5". Tables are sorted case-insensitively and rows are
// sorted, so the order the server returns them in does not matter. Cells are joined with the 0x1f
// separator and rows with 0x1e before hashing. For example, a table with two rows gives "CARI: 2 "
// followed by 32 hex digits.
QStringList DatabaseSnapshot(const Db& db)
{
    QStringList tables = db.sql().tables(QSql::Tables);
    tables.sort(Qt::CaseInsensitive);
    QStringList out;
    for (const QString& t : tables) {
        // The table name goes into the SQL unquoted, so only names that need no quoting are read.
        if (!Dialect::isPlainIdentifier(t))
            continue;
        Query q(db, QStringLiteral("SELECT * FROM ") + t);
        q.exec();
        QStringList rows;
        const int columns = q.record().count();
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < columns; ++i) {
                const QVariant v = q.value(i);
                cells << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            }
            rows << cells.join(QChar(0x1f));
        }
        // Sorted so that two equal tables give the same hash whatever order their rows come back
        // in.
        rows.sort();
        out << QStringLiteral("%1: %2 %3")
                   .arg(t)
                   .arg(rows.size())
                   .arg(QString::fromLatin1(
                       QCryptographicHash::hash(rows.join(QChar(0x1e)).toUtf8(), QCryptographicHash::Md5).toHex()));
    }
    return out;
}

namespace {

// Each row of `sql` as one line, its cells joined, after `what`.
void AppendRows(const Db& db, const QString& what, const QString& sql, QStringList& out)
{

    // Cells are formatted as in DatabaseSnapshot, with NULL shown as <null>, but joined with " | "
    // so the lines are readable in failure messages.
    Query q(db, sql);
    q.exec();
    const int columns = q.record().count();
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < columns; ++i) {
            const QVariant v = q.value(i);
            cells << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        }
        out << what + QStringLiteral(": ") + cells.join(QStringLiteral(" | "));
    }
}

} // namespace

QStringList SchemaSnapshot(const Db& db)
{
    QStringList out;
    if (db.backend() == Backend::SQLite) {
        AppendRows(db, QStringLiteral("object"), QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master"), out);
        // sqlite_sequence appears only after an AUTOINCREMENT table exists, so reading it without
        // this check could fail.
        if (db.dialect().tableExists(db, QStringLiteral("sqlite_sequence")))
            AppendRows(db, QStringLiteral("sequence"), QStringLiteral("SELECT name, seq FROM sqlite_sequence"), out);
        for (const char* pragma : {"page_size", "auto_vacuum", "encoding", "user_version", "application_id",
                                   "journal_mode"})
            AppendRows(db, QString::fromLatin1(pragma), QStringLiteral("PRAGMA ") + QString::fromLatin1(pragma), out);
        out.sort();
        return out;
    }
    // A filter dropped into the queries below that use the alias n for pg_namespace; it leaves out
    // the system schemas.
    const QString own = QStringLiteral("n.nspname NOT IN ('pg_catalog', 'information_schema', 'pg_toast')");
    AppendRows(db, QStringLiteral("database"),
               QStringLiteral("SELECT pg_encoding_to_char(encoding), datcollate, datctype FROM pg_database "
                              "WHERE datname = current_database()"),
               out);
    // Temporary schemas belong to sessions, so they are left out; otherwise two equal databases
    // could differ by whoever is connected.
    AppendRows(db, QStringLiteral("schema"),
               QStringLiteral("SELECT n.nspname, pg_get_userbyid(n.nspowner), n.nspacl::text FROM pg_namespace n "
                              "WHERE %1 AND n.nspname NOT LIKE 'pg_temp%' AND n.nspname NOT LIKE 'pg_toast_temp%'")
                   .arg(own),
               out);
    AppendRows(db, QStringLiteral("relation"),
               QStringLiteral("SELECT n.nspname, c.relname, c.relkind, c.relpersistence, c.reloptions::text, "
                              "c.relacl::text FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace WHERE %1")
                   .arg(own),
               out);
    AppendRows(db, QStringLiteral("column"),
               QStringLiteral("SELECT n.nspname, c.relname, a.attnum, a.attname, format_type(a.atttypid, a.atttypmod), "
                              "a.attnotnull, pg_get_expr(d.adbin, d.adrelid), a.attidentity, a.attgenerated, "
                              "a.attcollation::regcollation::text, a.attacl::text "
                              "FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid "
                              "JOIN pg_namespace n ON n.oid = c.relnamespace "
                              "LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum "
                              "WHERE %1 AND a.attnum > 0 AND NOT a.attisdropped")
                   .arg(own),
               out);
    AppendRows(db, QStringLiteral("constraint"),
               QStringLiteral("SELECT n.nspname, c.conrelid::regclass::text, c.conname, pg_get_constraintdef(c.oid) "
                              "FROM pg_constraint c JOIN pg_namespace n ON n.oid = c.connamespace WHERE %1")
                   .arg(own),
               out);
    AppendRows(db, QStringLiteral("index"),
               QStringLiteral("SELECT schemaname, tablename, indexname, indexdef FROM pg_indexes "
                              "WHERE schemaname NOT IN ('pg_catalog', 'information_schema', 'pg_toast')"),
               out);
    AppendRows(db, QStringLiteral("view"),
               QStringLiteral("SELECT schemaname, viewname, definition FROM pg_views "
                              "WHERE schemaname NOT IN ('pg_catalog', 'information_schema')"),
               out);
    AppendRows(db, QStringLiteral("trigger"),
               QStringLiteral("SELECT t.tgrelid::regclass::text, t.tgname, t.tgenabled, pg_get_triggerdef(t.oid) "
                              "FROM pg_trigger t WHERE NOT t.tgisinternal"),
               out);
    AppendRows(db, QStringLiteral("rule"),
               QStringLiteral("SELECT schemaname, tablename, rulename, definition FROM pg_rules "
                              "WHERE schemaname NOT IN ('pg_catalog', 'information_schema')"),
               out);
    AppendRows(db, QStringLiteral("policy"),
               QStringLiteral("SELECT schemaname, tablename, policyname, cmd, qual, with_check FROM pg_policies"),
               out);
    // The function's source appears as its md5, which keeps lines short while any change to the
    // body still shows.
    AppendRows(db, QStringLiteral("function"),
               QStringLiteral("SELECT n.nspname, p.proname, pg_get_function_identity_arguments(p.oid), p.prokind, "
                              "pg_get_function_result(p.oid), l.lanname, p.provolatile, p.proisstrict, "
                              "p.prosecdef, p.proconfig::text, md5(p.prosrc), p.proacl::text "
                              "FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
                              "JOIN pg_language l ON l.oid = p.prolang WHERE %1")
                   .arg(own),
               out);
    AppendRows(db, QStringLiteral("type"),
               QStringLiteral("SELECT n.nspname, t.typname, t.typtype, format_type(t.typbasetype, t.typtypmod), "
                              "t.typnotnull, t.typdefault FROM pg_type t JOIN pg_namespace n ON n.oid = t.typnamespace "
                              "WHERE %1 AND t.typtype IN ('d', 'e', 'r', 'm')")
                   .arg(own),
               out);
    AppendRows(db, QStringLiteral("enum"),
               QStringLiteral("SELECT t.typname, e.enumsortorder, e.enumlabel FROM pg_enum e "
                              "JOIN pg_type t ON t.oid = e.enumtypid"),
               out);
    // last_value is included, so a copy whose sequences have moved differs from the one built by
    // steps.
    AppendRows(db, QStringLiteral("sequence"),
               QStringLiteral("SELECT schemaname, sequencename, data_type::text, start_value, min_value, max_value, "
                              "increment_by, cycle, cache_size, last_value FROM pg_sequences"),
               out);
    AppendRows(db, QStringLiteral("extension"),
               QStringLiteral("SELECT e.extname, e.extversion, n.nspname FROM pg_extension e "
                              "JOIN pg_namespace n ON n.oid = e.extnamespace"),
               out);
    AppendRows(db, QStringLiteral("default privileges"),
               QStringLiteral("SELECT pg_get_userbyid(d.defaclrole), d.defaclnamespace::regnamespace::text, "
                              "d.defaclobjtype, d.defaclacl::text FROM pg_default_acl d"),
               out);
    AppendRows(db, QStringLiteral("comment"),
               QStringLiteral("SELECT c.relname, d.objsubid, d.description FROM pg_description d "
                              "JOIN pg_class c ON c.oid = d.objoid AND d.classoid = 'pg_class'::regclass "
                              "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE %1")
                   .arg(own),
               out);
    // Catalog queries return rows in no fixed order; sorting makes equal schemas give equal lists.
    out.sort();
    return out;
}

namespace {

// The first line where two snapshots part, for a failure's message.
std::string FirstDifference(const QStringList& expected, const QStringList& actual)
{
    for (int i = 0; i < std::max(expected.size(), actual.size()); ++i) {
        const QString e = i < expected.size() ? expected.at(i) : QStringLiteral("<none>");
        const QString a = i < actual.size() ? actual.at(i) : QStringLiteral("<none>");
        if (e != a)
            return ("made by its steps: " + e + QStringLiteral("\n  copied: ") + a).toStdString();
    }
    return {};
}

} // namespace

::testing::AssertionResult CopyIsAsMadeByItsSteps(DatabaseKind kind)
{
    // The first makes the program's template of this shape if there is none yet.
    const TestDatabase first(kind);
    // Made after first, so the template exists by now; a copy that still was not copied means the
    // template was unusable.
    TestDatabase copy(kind);
    if (!copy.copied())
        return ::testing::AssertionFailure() << "the database was made by its steps, not copied";

    // The reference database is built by its steps in a profile of its own, without going through
    // Templates.
    QTemporaryDir dir;
    const ConnectionProfile profile = FreshProfile(dir.path());
    CreateDatabase(profile, kind);
    static QAtomicInt serial;
    const QString name = QStringLiteral("made_by_its_steps_%1").arg(serial.fetchAndAddRelaxed(1));
    QStringList schema, rows;
    // On any exception the reference database is closed and dropped before rethrowing, so a
    // failure leaves no database on the server.
    try {
        const Db made = Db::open(profile, name);
        schema = SchemaSnapshot(made);
        rows = DatabaseSnapshot(made);
    } catch (...) {
        Db::close(name);
        DropDatabase(profile);
        throw;
    }
    Db::close(name);
    DropDatabase(profile);
    // An empty schema description would make every comparison below pass without proving anything.
    if (schema.isEmpty())
        return ::testing::AssertionFailure() << "the schema's description is empty";
    if (const QStringList s = SchemaSnapshot(copy.db()); s != schema)
        return ::testing::AssertionFailure() << "the schema differs:\n  " << FirstDifference(schema, s);
    if (const QStringList r = DatabaseSnapshot(copy.db()); r != rows)
        return ::testing::AssertionFailure() << "the rows differ:\n  " << FirstDifference(rows, r);

    // What a test does to its copy shows, and stays in that copy.
    copy.db().exec(QStringLiteral("CREATE TABLE YALNIZ_BU_KOPYADA (A INTEGER)"));
    // If the snapshots did not change here, they could not see differences at all, and the equal
    // comparisons above would prove nothing.
    copy.db().exec(QStringLiteral("INSERT INTO YALNIZ_BU_KOPYADA (A) VALUES (1)"));
    if (SchemaSnapshot(copy.db()) == schema || DatabaseSnapshot(copy.db()) == rows)
        return ::testing::AssertionFailure() << "a new table with a row did not show in the snapshots";
    // The next copy must still equal the reference, which shows that copies share no storage with
    // the template or with each other.
    const TestDatabase next(kind);
    if (const QStringList s = SchemaSnapshot(next.db()); s != schema)
        return ::testing::AssertionFailure() << "an earlier copy's change reached the next one:\n  "
                                             << FirstDifference(schema, s);
    if (const QStringList r = DatabaseSnapshot(next.db()); r != rows)
        return ::testing::AssertionFailure() << "an earlier copy's rows reached the next one:\n  "
                                             << FirstDifference(rows, r);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult RefusedWithNothingWritten(const Db& db, const ScriptedMessages& messages,
                                                     const std::function<void()>& action, const QString& text)
{
    // Guard returning true means the action went through. A refusal also needs a new message whose
    // text equals text, and an unchanged snapshot.
    const QStringList before = DatabaseSnapshot(db);
    const int shown = messages.count();
    if (Guard(action))
        return ::testing::AssertionFailure() << "it was not refused";
    if (messages.count() == shown)
        return ::testing::AssertionFailure() << "it was refused without a message";
    if (messages.lastText() != text)
        return ::testing::AssertionFailure() << "it was refused with \"" << messages.lastText().toStdString() << '"';
    const QStringList after = DatabaseSnapshot(db);
    if (after != before) {
        QStringList changed;
        // Lines are compared position by position over the length both lists share, and the table
        // name is taken from before the ':'.
        for (int i = 0; i < after.size() && i < before.size(); ++i)
            if (after.at(i) != before.at(i))
                changed << after.at(i).section(QLatin1Char(':'), 0, 0);
        return ::testing::AssertionFailure() << "it wrote to " << changed.join(QStringLiteral(", ")).toStdString();
    }
    return ::testing::AssertionSuccess();
}

// For each letter, right (which the action reads by reference) is set and a refusal is expected.
// EXPECT_TRUE lets every letter run, and each failure names its letter.
void ExpectRefusedForEachLetter(const Db& db, const ScriptedMessages& messages, QString& right,
                                std::initializer_list<const char*> letters, const std::function<void()>& action)
{
    for (const char* letter : letters) {
        right = QString::fromUtf8(letter);
        EXPECT_TRUE(RefusedWithNothingWritten(db, messages, action)) << "with the letter \"" << letter << '"';
    }
}

// Each thread opens its own connection under a unique name and counts itself ready, then waits
// until all count threads are connected, so their work starts at nearly the same time. DbError and
// std::exception failures are collected under the mutex, and the list comes back empty when every
// thread succeeded.
QStringList OnWorkstations(const ConnectionProfile& profile, int count,
                           const std::function<void(const Db& own, int index)>& work)
{
    static QAtomicInt serial;
    std::atomic<int> ready{0};
    QMutex mutex;
    QStringList failures;
    std::vector<std::thread> threads;
    for (int i = 0; i < count; ++i) {
        threads.emplace_back([&, i] {
            const QString name = QStringLiteral("workstation_%1").arg(serial.fetchAndAddRelaxed(1));
            try {
                Db own = Db::open(profile, name);
                ++ready;
                while (ready.load() < count)
                    std::this_thread::yield();
                work(own, i);
            } catch (const DbError& e) {
                QMutexLocker l(&mutex);
                failures << e.text() + QStringLiteral(" / ") + e.driverText();
            } catch (const std::exception& e) {
                QMutexLocker l(&mutex);
                failures << QString::fromUtf8(e.what());
            }
            // own has gone out of scope by here, so the connection can be removed.
            Db::close(name);
        });
    }
    // All threads are joined before returning, because they capture the locals here by reference.
    for (auto& t : threads)
        t.join();
    return failures;
}

// The core schema by default; SetUp calls this before making the database.
void DbTest::registerSchema() { core::RegisterSchema(); }

// The schema must be registered before the TestDatabase is made, because the template's shape and
// the steps both come from the registry.
void DbTest::SetUp()
{
    SetMessageService(&messages);
    registerSchema();
    database = std::make_unique<TestDatabase>();
    db = database->db();
    ctx.Database1 = db;
    // The working year is the current calendar year, and the company id is 1.
    ctx.CalismaYili = QString::number(QDate::currentDate().year());
    ctx.FirmaId = 1;
    ctx.AktifKullanici.login = QStringLiteral("TEST");
    ctx.AktifKullanici.name = QStringLiteral("Test Kullanıcısı");
    GiveWriteRights(ctx.AktifKullanici);
}

// Sets each of the six permission fields to "Y".
void GiveWriteRights(t_user& u)
{
    for (QString* hak : {&u.alis, &u.diger06, &u.diger09, &u.diger10, &u.diger21, &u.dov_kur})
        *hak = QStringLiteral("Y");
}

// Undoes SetUp in reverse order: the context's Db and the fixture's Db are released before the
// TestDatabase drops the database, and the message service is unset last.
void DbTest::TearDown()
{
    ctx = SessionContext();
    db = Db();
    database.reset();
    SetMessageService(nullptr);
}

// Every server-clock request returns at, whatever the database; the destructor sets the hook back
// to empty.
FixedServerClock::FixedServerClock(const QDateTime& at)
{
    SetServerClock([at](const Db&) { return at; });
}

FixedServerClock::~FixedServerClock() { SetServerClock({}); }

} // namespace tornaly::test
