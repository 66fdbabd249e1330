/*
 * Runs statements through the sqlite3 C API or libpq on the native handle that the Qt driver
 * already holds, behind calls shaped like QSqlQuery's. An Engine holds the connection and, on
 * SQLite, the prepared transaction statements; each EngineQuery adds itself to the engine's
 * m_queries when made and removes itself when destroyed, so commit and rollback can reset SQLite
 * reads left on a row. On PostgreSQL, begin enters pipeline mode; exec then only sends the
 * prepared statement and queues the query in m_pending, and sync reads every queued result in send
 * order when next, readAll or the commit needs one. Every failure ends the process through qFatal.
 */
#include "EngineRef.h"
#include "db/Statement.h"

#include <QSqlDriver>
#include <libpq-fe.h>
#include <sqlite3.h>

using namespace tornaly;

namespace {

// The driver's handle QVariant stores a sqlite3* or PGconn*; constData points at that stored
// pointer, so it is read through one level of indirection.
void* engineNativeHandle(const Db& db)
{
    const QVariant h = db.sql().driver()->handle();
    return *static_cast<void* const*>(h.constData());
}

// qFatal does not return, so callers never see a failed prepare, step or result and carry no error
// paths.
[[noreturn]] void engineFail(const char* what, const char* message)
{
    qFatal("engine reference: %s: %s", what, message);
}

sqlite3_stmt* engineLitePrepare(sqlite3* h, const QByteArray& sql)
{
    sqlite3_stmt* st = nullptr;
    // The length is passed, so SQLite does not scan for a terminator; PERSISTENT tells SQLite the
    // statement will be run many times.
    if (sqlite3_prepare_v3(h, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK)
        engineFail(sql.constData(), sqlite3_errmsg(h));
    return st;
}

void engineLiteRun(sqlite3* h, sqlite3_stmt* st)
{
    // Steps to the end and drops every row; the reset comes before the check so that the statement
    // can run again.
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    }
    sqlite3_reset(st);
    if (rc != SQLITE_DONE)
        engineFail(sqlite3_sql(st), sqlite3_errmsg(h));
}

void enginePgCheck(PGresult* r, const char* what)
{
    const ExecStatusType s = PQresultStatus(r);
    // Statements with and without rows both pass, and so does the pipeline's sync marker.
    if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK && s != PGRES_PIPELINE_SYNC)
        engineFail(what, PQresultErrorMessage(r));
}

} // namespace

// Exactly one of m_lite and m_pg is set, and every method branches on it. On SQLite the three
// transaction statements are prepared once here, so a transaction costs one step each; BEGIN
// IMMEDIATE takes the write lock at the start.
Engine::Engine(const Db& db) : m_backend(db.backend())
{
    if (m_backend == Backend::SQLite) {
        m_lite = static_cast<sqlite3*>(engineNativeHandle(db));
        m_begin = engineLitePrepare(m_lite, "BEGIN IMMEDIATE");
        m_commit = engineLitePrepare(m_lite, "COMMIT");
        m_rollback = engineLitePrepare(m_lite, "ROLLBACK");
    } else {
        m_pg = static_cast<PGconn*>(engineNativeHandle(db));
    }
}

// On PostgreSQL all three are null and nothing is finalized.
Engine::~Engine()
{
    for (sqlite3_stmt* s : {m_begin, m_commit, m_rollback})
        if (s)
            sqlite3_finalize(s);
}

void Engine::begin()
{
    if (m_lite) {
        engineLiteRun(m_lite, m_begin);
        return;
    }
    // On PostgreSQL the transaction is the pipeline; BEGIN is only sent, and its nullptr entry in
    // m_pending tells sync to clear its result.
    if (PQenterPipelineMode(m_pg) != 1)
        engineFail("pipeline", PQerrorMessage(m_pg));
    m_pipeline = true;
    if (!PQsendQueryParams(m_pg, "BEGIN", 0, nullptr, nullptr, nullptr, nullptr, 0))
        engineFail("BEGIN", PQerrorMessage(m_pg));
    m_pending.push_back(nullptr);
}

// Sends COMMIT or ROLLBACK behind every queued statement, then sync reads all of their results in
// a single round trip.
void Engine::endTransaction(const char* statement)
{
    if (!PQsendQueryParams(m_pg, statement, 0, nullptr, nullptr, nullptr, nullptr, 0))
        engineFail(statement, PQerrorMessage(m_pg));
    m_pending.push_back(nullptr);
    sync();
    // Leaving pipeline mode fails while results are still unread, so the leftovers are drained and
    // the exit is tried once more.
    if (PQexitPipelineMode(m_pg) != 1) {
        while (PGresult* r = PQgetResult(m_pg))
            PQclear(r);
        if (PQexitPipelineMode(m_pg) != 1)
            engineFail("pipeline", PQerrorMessage(m_pg));
    }
    m_pipeline = false;
}

void Engine::commit()
{
    if (m_lite) {
        for (EngineQuery* q : m_queries) // a read left on a row ends before the commit
            if (q->m_stmt)
                sqlite3_reset(q->m_stmt);
        engineLiteRun(m_lite, m_commit);
    }
    else
        endTransaction("COMMIT");
}

void Engine::rollback()
{
    if (m_lite) {
        // As in commit, reads still open on a row are reset first.
        for (EngineQuery* q : m_queries)
            if (q->m_stmt)
                sqlite3_reset(q->m_stmt);
        engineLiteRun(m_lite, m_rollback);
    }
    else
        endTransaction("ROLLBACK");
}

void Engine::send(EngineQuery* q)
{
    m_pending.push_back(q);
}

void Engine::sync()
{
    // With nothing sent, no sync point is written.
    if (m_pending.empty())
        return;
    if (PQpipelineSync(m_pg) != 1)
        engineFail("sync", PQerrorMessage(m_pg));
    // Results come back in the order the statements were sent, so m_pending is walked in that same
    // order.
    for (EngineQuery* q : m_pending) {
        PGresult* r = PQgetResult(m_pg);
        enginePgCheck(r, q ? q->m_name.constData() : "transaction");
        if (q)
            q->takeResult(r);
        else
            PQclear(r);
        while (PGresult* extra = PQgetResult(m_pg)) // the NULL that ends each statement's results
            PQclear(extra);
    }
    m_pending.clear();
    // After every statement's results comes the sync point's own result.
    PGresult* s = PQgetResult(m_pg);
    if (PQresultStatus(s) != PGRES_PIPELINE_SYNC)
        engineFail("sync", PQresultErrorMessage(s));
    PQclear(s);
}

EngineQuery::EngineQuery(Engine& e) : m_e(e)
{
    // Registration lets the engine's commit and rollback reach every open SQLite statement.
    m_e.m_queries.push_back(this);
}

EngineQuery::EngineQuery(Engine& e, const QString& statement) : EngineQuery(e)
{
    prepare(statement);
}

EngineQuery::~EngineQuery()
{
    std::erase(m_e.m_queries, this);
    if (m_stmt)
        sqlite3_finalize(m_stmt);
    if (m_result)
        PQclear(m_result);
    // PQexec is not allowed in pipeline mode, so the server-side statement is dropped only outside
    // a transaction.
    if (m_e.m_pg && !m_name.isEmpty() && !m_e.m_pipeline)
        PQclear(PQexec(m_e.m_pg, "DEALLOCATE " + m_name));
}

bool EngineQuery::prepare(const QString& statement)
{
    // Named `:NAME` placeholders come from the scan. When there are none, each `?` outside single
    // quotes becomes a name equal to its position. For example, "UPDATE SERFAT SET FIS_NO=? WHERE
    // SATIS_NO=?" gives the names "0" and "1" and, on PostgreSQL, "… FIS_NO=$1 WHERE SATIS_NO=$2".
    const PlaceholderScan scan = scanPlaceholders(statement);
    m_names = scan.names;
    QString text = statement;
    if (m_names.isEmpty()) {
        // `?` placeholders: SQLite takes them as they are, PostgreSQL numbered.
        QString numbered;
        bool quoted = false;
        for (const QChar c : statement) {
            // An apostrophe toggles the quoted state, so a doubled '' inside a literal toggles
            // twice and leaves the state as it was.
            if (c == QLatin1Char('\''))
                quoted = !quoted;
            if (c == QLatin1Char('?') && !quoted) {
                m_names << QString::number(m_names.size());
                numbered += QLatin1Char('$') + QString::number(m_names.size());
            } else {
                numbered += c;
            }
        }
        if (m_e.m_pg)
            text = numbered;
    } else if (m_e.m_pg) {
        text = positionalStatement(statement, scan, Backend::PostgreSQL);
    }
    // One slot per placeholder gives bindAt stable storage whose text the bound pointers can refer
    // to.
    m_kept.assign(m_names.size(), EngineValue());
    if (m_e.m_lite) {
        m_stmt = engineLitePrepare(m_e.m_lite, text.toUtf8());
        // For `?` statements SQLite numbers the parameters from 1; named ones are looked up as
        // ":NAME".
        for (int i = 0; i < m_names.size(); ++i)
            m_liteIndex.push_back(scan.names.isEmpty()
                                      ? i + 1
                                      : sqlite3_bind_parameter_index(
                                            m_stmt, (QLatin1Char(':') + m_names.at(i)).toUtf8().constData()));
        return true;
    }
    // The counter is shared by all queries, so each prepared statement name on a connection is
    // distinct: engine_ref_1, engine_ref_2, and so on.
    static int counter = 0;
    m_name = "engine_ref_" + QByteArray::number(++counter);
    const QByteArray utf8 = text.toUtf8();
    PGresult* r = PQprepare(m_e.m_pg, m_name.constData(), utf8.constData(), 0, nullptr);
    enginePgCheck(r, utf8.constData());
    PQclear(r);
    // Every parameter is sent as NULL until it is bound.
    m_values.assign(m_names.size(), nullptr);
    return true;
}

EngineValue::EngineValue(const QVariant& raw, Backend backend)
{
    // The value is first converted as the layer would convert it; a null stays Kind::Null. For
    // PostgreSQL the text form is also made: doubles with 17 significant digits so they
    // round-trip, bools as t/f, and integers in decimal.
    const QVariant v = Query::toDbValue(raw, backend);
    if (v.isNull())
        return;
    const bool pg = backend == Backend::PostgreSQL;
    switch (v.typeId()) {
    case QMetaType::Double: case QMetaType::Float:
        kind = Kind::Real;
        real = v.toDouble();
        if (pg)
            text = QByteArray::number(real, 'g', 17);
        break;
    case QMetaType::Bool:
        kind = Kind::Integer;
        integer = v.toBool();
        if (pg)
            text = v.toBool() ? "t" : "f";
        break;
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::Long:
        kind = Kind::Integer;
        integer = v.toLongLong();
        if (pg)
            text = v.toString().toUtf8();
        break;
    default:
        kind = Kind::Text;
        text = v.toString().toUtf8();
    }
}

int EngineQuery::indexOf(const QString& name) const
{
    // Either ":K" or "K" is accepted. For `?` statements the names are positions, so
    // bindValue("1") binds the second `?`.
    const QString key = name.startsWith(QLatin1Char(':')) ? name.mid(1) : name;
    const int i = int(m_names.indexOf(key));
    if (i < 0)
        engineFail("bind", key.toUtf8().constData());
    return i;
}

void EngineQuery::bindValue(const QString& name, const QVariant& raw)
{
    bindAt(indexOf(name), raw);
}

void EngineQuery::addBindValue(const QVariant& value)
{
    // exec resets the counter, so after six values and an exec the next addBindValue fills slot 0
    // again.
    bindAt(m_nextPositional++, value);
}

void EngineQuery::bindAt(int i, const QVariant& raw)
{
    // The value is kept in m_kept first, so the pointers that bind stores stay valid until that
    // slot is bound again.
    m_kept[size_t(i)] = EngineValue(raw, m_e.m_backend);
    bind(i, m_kept[size_t(i)]);
}

void EngineQuery::bind(int i, const EngineValue& v)
{
    if (!m_stmt) {
        // Neither client copies here: m_values points into v.text, and SQLITE_STATIC makes SQLite
        // keep the pointer.
        m_values[size_t(i)] = v.kind == EngineValue::Kind::Null ? nullptr : v.text.constData();
        return;
    }
    const int p = m_liteIndex[size_t(i)];
    switch (v.kind) {
    case EngineValue::Kind::Null:
        sqlite3_bind_null(m_stmt, p);
        break;
    case EngineValue::Kind::Integer:
        sqlite3_bind_int64(m_stmt, p, v.integer);
        break;
    case EngineValue::Kind::Real:
        sqlite3_bind_double(m_stmt, p, v.real);
        break;
    case EngineValue::Kind::Text:
        sqlite3_bind_text(m_stmt, p, v.text.constData(), int(v.text.size()), SQLITE_STATIC);
        break;
    }
}

EngineRow EngineQuery::ready(const QList<std::pair<QString, QVariant>>& values) const
{
    // Slots follow the statement's order, whatever the order of `values`; a count mismatch is
    // fatal.
    EngineRow row(size_t(m_names.size()));
    for (const auto& [name, v] : values)
        row[size_t(indexOf(name))] = EngineValue(v, m_e.m_backend);
    if (values.size() != m_names.size())
        engineFail("bind", "every placeholder is given a value");
    return row;
}

void EngineQuery::bindRow(const EngineRow& row)
{
    for (size_t i = 0; i < row.size(); ++i)
        bind(int(i), row[i]);
}

void EngineQuery::bindAll(const QVariantMap& binds)
{
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        bindValue(it.key(), it.value());
}

bool EngineQuery::exec()
{
    // SQLite steps once at exec and keeps the outcome in m_step; m_fresh makes the first next()
    // report that row without stepping again. A statement that finishes at once is reset at once,
    // so it does not hold a read open.
    m_nextPositional = 0;
    if (m_stmt) {
        sqlite3_reset(m_stmt);
        m_step = sqlite3_step(m_stmt);
        if (m_step != SQLITE_ROW && m_step != SQLITE_DONE)
            engineFail(sqlite3_sql(m_stmt), sqlite3_errmsg(m_e.m_lite));
        m_fresh = true;
        if (m_step == SQLITE_DONE)
            sqlite3_reset(m_stmt);
        return true;
    }
    m_row = -1;
    // Inside a transaction the statement is only sent; m_waiting stays set until sync hands over
    // its result.
    if (m_e.m_pipeline) {
        if (!PQsendQueryPrepared(m_e.m_pg, m_name.constData(), int(m_values.size()), m_values.data(), nullptr,
                                 nullptr, 0))
            engineFail(m_name.constData(), PQerrorMessage(m_e.m_pg));
        m_waiting = true;
        m_e.send(this);
        return true;
    }
    PGresult* r =
        PQexecPrepared(m_e.m_pg, m_name.constData(), int(m_values.size()), m_values.data(), nullptr, nullptr, 0);
    enginePgCheck(r, m_name.constData());
    takeResult(r);
    return true;
}

void EngineQuery::takeResult(pg_result* r)
{
    // The previous result is freed here, so values read from it become invalid.
    if (m_result)
        PQclear(m_result);
    m_result = r;
    m_waiting = false;
    m_row = -1;
}

bool EngineQuery::next()
{
    if (m_stmt) {
        if (m_fresh) {
            m_fresh = false;
            return m_step == SQLITE_ROW;
        }
        // After the end, next keeps returning false without stepping.
        if (m_step != SQLITE_ROW)
            return false;
        m_step = sqlite3_step(m_stmt);
        if (m_step != SQLITE_ROW)
            sqlite3_reset(m_stmt);
        return m_step == SQLITE_ROW;
    }
    // A waiting result makes next sync, which reads the result of every query queued on the
    // engine. m_row starts at -1, so the first next selects row 0.
    if (m_waiting)
        m_e.sync();
    return m_result && ++m_row < PQntuples(m_result);
}

QVariant EngineQuery::value(int column) const
{
    if (m_stmt) {
        // Values follow each cell's stored type; text and other types come back as UTF-8 strings.
        switch (sqlite3_column_type(m_stmt, column)) {
        case SQLITE_INTEGER: return QVariant(qint64(sqlite3_column_int64(m_stmt, column)));
        case SQLITE_FLOAT: return QVariant(sqlite3_column_double(m_stmt, column));
        case SQLITE_NULL: return QVariant();
        default:
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column)),
                                     sqlite3_column_bytes(m_stmt, column));
        }
    }
    if (!m_result || PQgetisnull(m_result, m_row, column))
        return QVariant();
    // libpq returns every value as text here, so numbers come back as strings.
    return QString::fromUtf8(PQgetvalue(m_result, m_row, column), PQgetlength(m_result, m_row, column));
}

int EngineQuery::readAll()
{
    int rows = 0;
    qint64 touched = 0;
    if (m_stmt) {
        const int columns = sqlite3_column_count(m_stmt);
        while (next()) {
            ++rows;
            // Each value is touched: the length for text, the value itself otherwise. On
            // PostgreSQL the length plus the first byte is used.
            for (int c = 0; c < columns; ++c)
                touched += sqlite3_column_type(m_stmt, c) == SQLITE_TEXT ? sqlite3_column_bytes(m_stmt, c)
                                                                         : qint64(sqlite3_column_double(m_stmt, c));
        }
    } else {
        if (m_waiting)
            m_e.sync();
        const int columns = PQnfields(m_result);
        for (m_row = 0; m_row < PQntuples(m_result); ++m_row, ++rows)
            for (int c = 0; c < columns; ++c)
                touched += PQgetlength(m_result, m_row, c) + (*PQgetvalue(m_result, m_row, c));
    }
    // The empty asm takes the sum as an input, so the compiler cannot drop the loops that produce
    // it.
    asm volatile("" : : "r"(touched) : "memory");
    return rows;
}

int EngineQuery::columnCount() const
{
    if (m_stmt)
        return sqlite3_column_count(m_stmt);
    return m_result ? PQnfields(m_result) : 0;
}

int EngineQuery::rowsAffected() const
{
    // sqlite3_changes is per connection and counts the connection's last modifying statement;
    // PQcmdTuples gives an empty string for other commands, which toInt turns into 0.
    if (m_stmt)
        return sqlite3_changes(m_e.m_lite);
    return m_result ? QByteArray(PQcmdTuples(m_result)).toInt() : 0;
}
