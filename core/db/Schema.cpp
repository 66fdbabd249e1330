/*
 * Keeps a process-wide registry of schema modules and code steps, gathers each module's numbered
 * SQL resource files into ordered steps, and applies the steps newer than the version recorded in
 * SCHEMA_SURUM. Each step runs in its own transaction under the dialect's schema lock and checks
 * the version again first, so workstations starting at once apply it a single time. Busy errors
 * outside a caller's transaction are retried for up to five minutes. Scripts are cut into
 * statements by a small scanner that respects quotes, $$ bodies, comments and trigger bodies.
 * Whole databases are also created and dropped here, through a short-lived maintenance connection
 * on PostgreSQL.
 */
#include "db/Schema.h"
#include "db/Dialect.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QMutex>
#include <QRegularExpression>
#include <QSqlError>
#include <QThread>
#include <QUuid>
#include <functional>

namespace tornaly {

namespace {

struct ModuleEntry {
    QString module;
    DatabaseKind kind;
};

// One mutex guards both the module list and the code-step list, including the read of the code
// steps inside schemaSteps.
QMutex g_schemaMutex;
QList<ModuleEntry>& moduleList()
{
    static QList<ModuleEntry> list;
    return list;
}

struct CodeStep {
    QString module;
    SchemaStep step;
};
QList<CodeStep>& codeSteps()
{
    static QList<CodeStep> list;
    return list;
}

QString readResource(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(DbError::Kind::Other, QStringLiteral("Şema dosyası okunamadı: %1").arg(path));
    return QString::fromUtf8(f.readAll());
}

const QString kVersionTable = QStringLiteral("SCHEMA_SURUM");

void ensureVersionTable(const Db& db)
{
    // A quick check outside any transaction; its answer may be stale, so it is asked again under
    // the lock below.
    if (db.dialect().tableExists(db, kVersionTable))
        return;
    // Another workstation may be creating it at this moment: decide under the lock.
    Transaction tx(db);
    db.dialect().lockSchemaChanges(db);
    if (!db.dialect().tableExists(db, kVersionTable))
        db.exec(QStringLiteral("CREATE TABLE SCHEMA_SURUM (MODUL VARCHAR(40) NOT NULL PRIMARY KEY, "
                               "SURUM INTEGER NOT NULL)"));
    tx.commit();
}

// Same server and credentials, pointed at the postgres database, because a database cannot be
// dropped from a session connected to it.
ConnectionProfile maintenanceProfile(const ConnectionProfile& p)
{
    ConnectionProfile m = p;
    m.database = QStringLiteral("postgres");
    return m;
}

QString maintenanceName()
{
    // A new unique connection name on each call, so a maintenance connection never collides with
    // another open one.
    return QStringLiteral("tornaly_maint_") + QUuid::createUuid().toString(QUuid::Id128);
}

} // namespace

void SchemaRegistry::add(const QString& module, DatabaseKind kind)
{
    QMutexLocker lock(&g_schemaMutex);
    // Registering a module a second time keeps the first entry and its kind.
    for (const auto& e : moduleList())
        if (e.module == module)
            return;
    moduleList().append({module, kind});
}

QStringList SchemaRegistry::saveModules()
{
    QMutexLocker lock(&g_schemaMutex);
    QStringList out;
    for (const auto& e : moduleList())
        out << e.module;
    return out;
}

void SchemaRegistry::restoreModules(const QStringList& saved)
{
    QMutexLocker lock(&g_schemaMutex);
    // Drops only the modules missing from the saved list; the kept ones stay in their order and
    // with their kinds.
    moduleList().removeIf([&](const ModuleEntry& e) { return !saved.contains(e.module); });
}

QStringList SchemaRegistry::modules(DatabaseKind kind)
{
    QMutexLocker lock(&g_schemaMutex);
    QStringList out;
    for (const auto& e : moduleList())
        if (e.kind == kind)
            out << e.module;
    return out;
}

void SchemaRegistry::addCodeStep(const QString& module, int version, const QString& name,
                                 std::function<void(const Db&)> code)
{
    QMutexLocker lock(&g_schemaMutex);
    // The first code step for a module and version wins; later ones with the same pair are
    // ignored.
    for (const auto& c : codeSteps())
        if (c.module == module && c.step.version == version)
            return;
    SchemaStep step;
    step.version = version;
    step.name = name;
    step.code = std::move(code);
    codeSteps().append({module, step});
}

QList<SchemaStep> schemaSteps(const QString& module, Backend backend)
{
    // Example: "3_cari.pg.sql" gives version 3, step name "cari" and tag "pg"; "3_cari.sql" gives
    // the same without a tag and belongs to every backend.
    static const QRegularExpression re(QStringLiteral("^(\\d+)_([^.]+)(?:\\.(sqlite|pg))?\\.sql$"));
    const QString dialectTag = backend == Backend::SQLite ? QStringLiteral("sqlite") : QStringLiteral("pg");
    QMap<int, SchemaStep> steps;
    QMap<int, QString> dialectParts;
    QDirIterator it(QStringLiteral(":/schema/") + module, QDir::Files);
    QStringList files;
    while (it.hasNext())
        files << it.next();
    // Sorting makes the duplicate checks and the choice of the step's name independent of the
    // order in which the iterator lists the files.
    files.sort();
    QHash<QString, QString> seen;
    QHash<int, QString> stepFile;
    for (const QString& path : files) {
        const QString fileName = QFileInfo(path).fileName();
        const auto m = re.match(fileName);
        if (!m.hasMatch())
            continue;
        const int version = m.captured(1).toInt();
        const QString tag = m.captured(3);
        if (!tag.isEmpty() && tag != dialectTag)
            continue;
        // Two files of one version would run as one step in file-name order,
        // and a database that applied either alone would never get the other.
        const QString slot = QString::number(version) + QLatin1Char('.') + tag;
        if (seen.contains(slot))
            throw DbError(DbError::Kind::Other,
                          QStringLiteral("Şema sürümü iki kez tanımlı: %1/%2 ve %3")
                              .arg(module, seen.value(slot), fileName));
        seen.insert(slot, fileName);
        // A dialect file belongs to the step of the same name; under another
        // name it is a second step that reused a number (a merge of two
        // branches), and databases past that number would never run it.
        if (const auto other = stepFile.constFind(version);
            other != stepFile.cend() && re.match(*other).captured(2) != m.captured(2))
            throw DbError(DbError::Kind::Other,
                          QStringLiteral("Şema sürümü iki kez tanımlı: %1/%2 ve %3").arg(module, *other, fileName));
        stepFile.insert(version, fileName);
        SchemaStep& s = steps[version];
        s.version = version;
        // The first matching file in sorted order names the step.
        if (s.name.isEmpty())
            s.name = m.captured(2);
        // The common script is put before whatever the step already holds, and dialect scripts are
        // appended only after the loop, so a step's SQL is always its common part followed by this
        // backend's part.
        if (tag.isEmpty())
            s.sql = readResource(path) + QLatin1Char('\n') + s.sql;
        else
            dialectParts[version] += readResource(path) + QLatin1Char('\n');
    }
    for (auto it2 = dialectParts.cbegin(); it2 != dialectParts.cend(); ++it2)
        steps[it2.key()].sql += it2.value();
    {
        QMutexLocker lock(&g_schemaMutex);
        for (const auto& c : codeSteps()) {
            if (c.module != module)
                continue;
            // A code step needs no SQL file: operator[] then creates a step for that version
            // holding only code, which applyStep runs after any SQL.
            SchemaStep& s = steps[c.step.version];
            s.version = c.step.version;
            if (s.name.isEmpty())
                s.name = c.step.name;
            s.code = c.step.code;
        }
    }
    // QMap yields the steps in ascending version order; ApplySchemaSteps applies them in that
    // order, and applyStep skips any version at or below the recorded one.
    return steps.values();
}

// Cuts a script at semicolons outside quotes, $$ bodies, -- comments and the BEGIN/CASE ... END
// blocks of a trigger statement, returning the trimmed pieces in order.
QStringList splitSqlScript(const QString& script)
{
    QStringList out;
    QString current;
    const int n = int(script.size());
    QChar quote;
    bool inDollar = false;
    bool inLineComment = false;
    int blockDepth = 0; // BEGIN ... END of a trigger body
    auto flush = [&] {
        const QString s = current.trimmed();
        if (!s.isEmpty())
            out << s;
        current.clear();
        // Each new statement starts with no open block.
        blockDepth = 0;
    };
    auto wordAt = [&](int i, const char* word) {
        const int len = int(qstrlen(word));
        if (i + len > n)
            return false;
        // Both sides must be word boundaries, so "APPEND" or "BEGINS" never count as END or BEGIN.
        if (i > 0 && (script.at(i - 1).isLetterOrNumber() || script.at(i - 1) == QLatin1Char('_')))
            return false;
        if (i + len < n && (script.at(i + len).isLetterOrNumber() || script.at(i + len) == QLatin1Char('_')))
            return false;
        return script.mid(i, len).compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    };
    for (int i = 0; i < n; ++i) {
        const QChar c = script.at(i);
        if (inLineComment) {
            // Comments are dropped, so that a statement starts with its keyword.
            if (c == QLatin1Char('\n')) {
                inLineComment = false;
                current += c;
            }
            continue;
        }
        if (!quote.isNull()) {
            current += c;
            // A doubled quote inside a string closes and at once reopens it, so the text stays in
            // the string and is copied unchanged.
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (inDollar) {
            if (c == QLatin1Char('$') && i + 1 < n && script.at(i + 1) == QLatin1Char('$')) {
                inDollar = false;
                current += QLatin1String("$$");
                ++i;
            } else {
                current += c;
            }
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && script.at(i + 1) == QLatin1Char('-')) {
            inLineComment = true;
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            current += c;
            continue;
        }
        if (c == QLatin1Char('$') && i + 1 < n && script.at(i + 1) == QLatin1Char('$')) {
            inDollar = true;
            current += QLatin1String("$$");
            ++i;
            continue;
        }
        // Trigger bodies of SQLite: BEGIN ... END; with statements inside.
        if (current.trimmed().startsWith(QLatin1String("CREATE TRIGGER"), Qt::CaseInsensitive)
            || current.trimmed().startsWith(QLatin1String("CREATE TEMP TRIGGER"), Qt::CaseInsensitive)) {
            if (wordAt(i, "BEGIN"))
                ++blockDepth;
            else if (wordAt(i, "CASE"))
                ++blockDepth;
            else if (wordAt(i, "END") && blockDepth > 0)
                --blockDepth;
        }
        if (c == QLatin1Char(';') && blockDepth == 0) {
            flush();
            continue;
        }
        current += c;
    }
    flush();
    // Drop pieces that hold nothing but comments.
    QStringList result;
    for (const QString& s : out) {
        QString stripped;
        for (const QString& line : s.split(QLatin1Char('\n')))
            if (!line.trimmed().startsWith(QLatin1String("--")))
                stripped += line;
        if (!stripped.trimmed().isEmpty())
            result << s;
    }
    return result;
}

// Edits a SQLite table's stored CREATE statement through writable_schema, for changes ALTER TABLE
// cannot make; does nothing on PostgreSQL or when the table is missing.
void RewriteSqliteTableDefinition(const Db& db, const QString& table, const std::function<void(QString&)>& change)
{
    if (db.backend() != Backend::SQLite)
        return;
    Query q(db, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = :T"));
    q.bind(QStringLiteral("T"), table).exec();
    if (!q.next())
        return;
    QString statement = q.value(0).toString();
    q.finish();
    change(statement);
    Query v(db, QStringLiteral("PRAGMA schema_version"));
    v.exec();
    const qint64 version = v.next() ? v.value(0).toLongLong() : 0;
    v.finish();
    db.exec(QStringLiteral("PRAGMA writable_schema = ON"));
    db.exec(QStringLiteral("UPDATE sqlite_master SET sql = :S WHERE type = 'table' AND name = :T"),
            {{QStringLiteral("S"), statement}, {QStringLiteral("T"), table}});
    // The schema version is set to the one read plus one so that SQLite reloads the schema and
    // sees the changed definition.
    db.exec(QStringLiteral("PRAGMA schema_version = %1").arg(version + 1));
    db.exec(QStringLiteral("PRAGMA writable_schema = OFF"));
}

// 0 both when the version table does not exist and when the module has no row in it.
int SchemaVersion(const Db& db, const QString& module)
{
    if (!db.dialect().tableExists(db, kVersionTable))
        return 0;
    Query q(db, QStringLiteral("SELECT SURUM FROM SCHEMA_SURUM WHERE MODUL = :M"));
    q.bind(QStringLiteral("M"), module).exec();
    return q.next() ? q.value(0).toInt() : 0;
}

namespace {
// Turkish case folding for case-insensitive searches; SQLite gets the same
// functions from the connection (see Database.cpp).
void ensureDialectFunctions(const Db& db)
{
    if (db.backend() != Backend::PostgreSQL)
        return;
    // Two sessions replacing one function at once fail ("tuple concurrently updated").
    Transaction tx(db);
    db.dialect().lockSchemaChanges(db);
    for (const QString& statement : db.dialect().caseFoldingFunctions())
        db.exec(statement);
    tx.commit();
}
} // namespace

namespace {

// Runs one step unless another workstation has run it while this one waited.
void applyStep(const Db& db, const QString& module, const SchemaStep& step)
{
    Transaction tx(db);
    db.dialect().lockSchemaChanges(db);
    // Another workstation may have applied this step while this one waited for the lock; the
    // transaction is then committed with nothing run.
    if (SchemaVersion(db, module) >= step.version) {
        tx.commit();
        return;
    }
    // Each statement runs alone; on failure the error is thrown again with module, step number and
    // name in its text, keeping the driver text and statement, and neither the later statements
    // nor the version row are run.
    for (const QString& statement : splitSqlScript(db.dialect().expandSchemaTokens(step.sql))) {
        try {
            Query q(db);
            q.prepare(statement).exec();
        } catch (const DbError& e) {
            DbError failed(e.kind(),
                           QStringLiteral("Veritabanı güncellenemedi (%1, adım %2 %3): %4")
                               .arg(module).arg(step.version).arg(step.name, e.text()),
                           e.nativeCode());
            failed.setDetail(e.driverText(), e.statement());
            throw failed;
        }
    }
    // The step's code runs after its SQL, inside the same transaction.
    if (step.code)
        step.code(db);
    // The new version is written inside the step's transaction, before its commit.
    db.exec(db.dialect().upsert(kVersionTable, {QStringLiteral("MODUL")},
                                {QStringLiteral("MODUL"), QStringLiteral("SURUM")}),
            {{QStringLiteral("MODUL"), module}, {QStringLiteral("SURUM"), step.version}});
    tx.commit();
}

// A workstation that finds another one upgrading the database waits for it
// (a step may take longer than the lock time-out of one statement) rather
// than failing its start.
constexpr int kSchemaWaitMs = 5 * 60 * 1000;

void whileBusyRetry(const Db& db, const std::function<void()>& work)
{
    // The five minutes run from the first attempt; each busy failure is followed by a 100 ms pause
    // before the next try.
    QDeadlineTimer deadline(kSchemaWaitMs);
    for (;;) {
        try {
            work();
            return;
        } catch (const DbError& e) {
            // Inside a caller's transaction the wait would hold the caller's locks.
            if (!e.isBusy() || db.inTransaction() || deadline.hasExpired())
                throw;
        }
        QThread::msleep(100);
    }
}

} // namespace

void ApplySchemaSteps(const Db& db, const QString& module, const QList<SchemaStep>& steps)
{
    // Steps are filtered against the version read once here; applyStep checks again under the lock
    // for each one.
    whileBusyRetry(db, [&] { ensureVersionTable(db); });
    const int current = SchemaVersion(db, module);
    for (const SchemaStep& step : steps) {
        if (step.version > current)
            whileBusyRetry(db, [&] { applyStep(db, module, step); });
    }
}

void ApplyMigrations(const Db& db, DatabaseKind kind)
{
    // The case-folding functions and the collation are set up before any module, so schema steps
    // may use TR_UPPER, TR_LOWER and TURKCE.
    whileBusyRetry(db, [&] { ensureDialectFunctions(db); });
    whileBusyRetry(db, [&] { ensureVersionTable(db); });
    // Modules of the kind are migrated in the order they were registered.
    for (const QString& module : SchemaRegistry::modules(kind))
        ApplySchemaSteps(db, module, schemaSteps(module, db.backend()));
}

bool DatabaseExists(const ConnectionProfile& profile)
{
    // On SQLite a database exists exactly when its file does.
    if (profile.backend == Backend::SQLite)
        return QFile::exists(profile.filePath);
    const QString name = maintenanceName();
    bool exists = false;
    {
        // The block ends the Db handle before the connection is closed by its name.
        Db m = Db::open(maintenanceProfile(profile), name);
        Query q(m, QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = :N"));
        q.bind(QStringLiteral("N"), profile.database).exec();
        exists = q.next() && q.value(0).toInt() > 0;
    }
    Db::close(name);
    return exists;
}

void CreateEmptyDatabase(const ConnectionProfile& profile)
{
    if (DatabaseExists(profile))
        throw DbError(DbError::Kind::UniqueViolation,
                      QStringLiteral("Veritabanı zaten var: %1").arg(profile.describe()));
    // On SQLite nothing is created here; the file comes into being when CreateDatabase opens it
    // with mustExist off.
    if (profile.backend == Backend::PostgreSQL) {
        // The name is put into the statement text, so only a plain identifier is accepted.
        if (!Dialect::isPlainIdentifier(profile.database))
            throw DbError(DbError::Kind::Other,
                          QStringLiteral("Geçersiz veritabanı adı: %1").arg(profile.database));
        const QString name = maintenanceName();
        {
            Db m = Db::open(maintenanceProfile(profile), name);
            // A name cannot be bound; it was checked to be a plain identifier above.
            QSqlQuery q(m.sql());
            // Copying template0 with UTF8 lets the new database take its encoding from this
            // statement rather than from template1.
            if (!q.exec(QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE template0 ENCODING 'UTF8'")
                            .arg(profile.database)))
                throwDbError(q.lastError(), Backend::PostgreSQL);
        }
        Db::close(name);
    }
}

void CreateDatabase(const ConnectionProfile& profile, DatabaseKind kind)
{
    CreateEmptyDatabase(profile);
    const QString name = maintenanceName();
    try {
        // The one place a database file may come into being.
        ConnectionProfile creating = profile;
        creating.mustExist = false;
        Db db = Db::open(creating, name);
        ApplyMigrations(db, kind);
        Db::close(name);
    } catch (...) {
        Db::close(name);
        try {
            DropDatabase(profile);
        } catch (...) {
        }
        throw;
    }
}

void DropDatabase(const ConnectionProfile& profile)
{
    // Removes the database file with its -wal and -shm files; the results of QFile::remove are not
    // checked.
    if (profile.backend == Backend::SQLite) {
        QFile::remove(profile.filePath);
        QFile::remove(profile.filePath + QStringLiteral("-wal"));
        QFile::remove(profile.filePath + QStringLiteral("-shm"));
        return;
    }
    // A name that is not a plain identifier never reaches the statement; the call returns without
    // dropping anything.
    if (!Dialect::isPlainIdentifier(profile.database))
        return;
    const QString name = maintenanceName();
    {
        Db m = Db::open(maintenanceProfile(profile), name);
        QSqlQuery q(m.sql());
        // WITH (FORCE) ends the other sessions connected to that database before it is dropped.
        if (!q.exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(profile.database)))
            throwDbError(q.lastError(), Backend::PostgreSQL);
    }
    Db::close(name);
}

} // namespace tornaly
