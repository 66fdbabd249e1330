#pragma once
#include "db/ConnectionProfile.h"
#include "db/DbError.h"
#include "db/Dialect.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <memory>
#include <vector>

namespace tornaly {


// A handle to one open connection. Copies share the connection and its
// transaction state. A handle is used by the thread that opened it only.
class Db {
public:
    Db() = default;

    // Opens (or reopens) the connection named `name`. Throws DbError
    // (ConnectionFailed) when the file or server cannot be reached.
    static Db open(const ConnectionProfile& profile, const QString& name);
    // The connection already open under `name`; an invalid handle when none.
    static Db attach(const QString& name);
    static void close(const QString& name);

    bool isValid() const { return bool(m_state); }
    bool isOpen() const;
    Backend backend() const;
    const ConnectionProfile& profile() const;
    const QString& name() const;
    const Dialect& dialect() const;
    QSqlDatabase sql() const;

    bool inTransaction() const;
    // Whether the database refuses writes through this connection: an SQLite
    // file or folder that cannot be written, a server that is read-only (a
    // standby, a read-only database). Asks the file system or the server.
    bool readOnly() const;
    // Names the user the change history records for this connection's writes,
    // and keeps the name in its profile for the connections opened from it.
    void setHistoryUser(const QString& user) const;
    // Forgets the prepared statements kept for this connection.
    void clearStatementCache() const;

    // Runs a statement without result. Values are always bound.
    int exec(const QString& statement, const QVariantMap& binds = {}) const;
    // Runs a write whose count nobody reads. Inside a transaction on
    // PostgreSQL it goes without waiting for the answer, with the next
    // statement that waits or the commit in one round trip; its error is
    // thrown there, and the transaction rolls back as for any failure.
    void execLater(const QString& statement, const QVariantMap& binds = {}) const;
    // The column check for a text that reaches its column through an
    // expression or a copy (INSERT ... SELECT), where the check of bound values
    // does not see it: throws the same DbError, naming the column, when `text`
    // does not fit `table`.`column`.
    void requireFits(const QString& table, const QString& column, const QString& text) const;
    // The declared length of a text column (VARCHAR(n), CHAR(n)); 0 for any
    // other column or one the table does not have.
    int columnSize(const QString& table, const QString& column) const;

    struct State;

private:
    friend class Transaction;
    friend class Query;
    friend class BatchInsert;
    friend class MultiRowInsert;
    friend class LaterCount;
    explicit Db(std::shared_ptr<State> s) : m_state(std::move(s)) {}
    // The connection's own client handle (sqlite3*, PGconn*); null when closed.
    void* nativeHandle() const;
    std::shared_ptr<State> m_state;
};

class Statement;
struct PlaceholderScan;

// The rows a write sent with execLater changed, known once its answer is read.
class LaterCount {
public:
    LaterCount() = default;
    // Reads the connection's waiting answers when this one is not read yet;
    // throws the DbError of a write that failed (this or one sent before).
    int value() const;

private:
    friend class Query;
    LaterCount(const Db& db, std::shared_ptr<int> n) : m_db(db), m_n(std::move(n)) {}
    Db m_db;
    std::shared_ptr<int> m_n;
};

// A prepared statement with bound values. Every failure throws DbError.
// Statements are kept prepared per connection: a Query over a text the
// connection has run before takes the prepared statement over, and gives it
// back when it ends.
class Query {
public:
    // How PostgreSQL plans a kept statement. `ByText`: one that compares a
    // bound value as a range is planned anew on every run (PlannedPerRun).
    // `SameForEveryValue`: the caller knows its plan does not turn on the
    // values (the newest row of one key before a moment reads one index entry
    // whatever the moment), so it is kept prepared from its second run.
    enum class Planning { ByText, SameForEveryValue };

    explicit Query(const Db& db);
    Query(const Db& db, const QString& statement, Planning planning = Planning::ByText);
    ~Query();
    Query(Query&&) noexcept;
    Query& operator=(Query&&) = delete;
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    Query& prepare(const QString& statement, Planning planning = Planning::ByText);
    // Kept for callers that asked for scrolling; every result can be read once, in order.
    Query& setForwardOnly(bool on);
    // Binds `:name` (give the name with or without the colon).
    Query& bind(const QString& name, const QVariant& value);
    // Binds the n-th distinct placeholder in order of appearance.
    Query& bindAt(int index, const QVariant& value);
    // The same, taking the value over (many rows' values bound at once).
    Query& bindAt(int index, QVariant&& value);
    Query& bindAll(const QVariantMap& binds);
    Query& exec();
    // A write whose answer nobody reads (Db::execLater): no rows, no count.
    Query& execLater();
    // The same, with the rows it changed to be read when needed: a
    // document's row-count checks wait for the one round trip of them all.
    LaterCount execLaterCounted();
    // A read that goes without waiting for its answer: inside a transaction
    // on PostgreSQL it joins the connection's pipeline, and its rows come
    // with the next statement that waits (or are fetched when first asked
    // for), so that reads that need not wait for each other cost one round
    // trip. Elsewhere it runs at once. An error is thrown where it is read.
    Query& execAhead();

    bool next();
    bool first();
    QVariant value(const QString& column) const;
    QVariant value(int column) const;
    // value(column).toString(), for lists that read many rows: no QVariant on the way.
    QString text(int column) const;
    // A text value as the client holds it, in UTF-8, valid until the next
    // row: what value(column) gives as a QString, without making one. A null
    // view when the value is no text (a null, a number, a date: read value()).
    QByteArrayView utf8(int column) const;
    // A timestamp or date value as its Julian day and milliseconds since
    // midnight, as value(column) would give it but without a QDateTime (whose
    // local time costs a look at the time zone): Moment or Day, else None
    // (a null, a text that is no date, a value of another type: read value()).
    enum class StampKind { None, Moment, Day };
    StampKind stamp(int column, qint32* julianDay, qint32* msecs) const;
    // The value at `column` of the current row as it lies in the engine's
    // answer, read with one look at its type: what value(column) would give,
    // without a QVariant, a QString or a QDateTime on the way. False where the
    // engine's client reads no such cells or the value needs value() (bytes,
    // a text that is no valid UTF-8, a date that does not parse).
    struct Cell {
        enum class Kind : char { Null, Int, Real, Text, Moment, Day, Flag } kind = Kind::Null;
        qint64 integer = 0;   // Int; Flag (0 or 1)
        double real = 0;      // Real
        qint32 julianDay = 0; // Moment, Day
        qint32 msecs = 0;     // Moment
        QByteArrayView utf8;  // Text
    };
    bool cell(int column, Cell* out) const;
    // cell() for the row's first `count` columns at once, those `skip` names
    // left out: `given[c]` is what cell(c, out + c) returned.
    void cells(int count, const bool* skip, Cell* out, bool* given) const;
    QString str(const QString& column) const;
    double num(const QString& column) const;
    qint64 integer(const QString& column) const;
    QDateTime dateTime(const QString& column) const;
    QDate date(const QString& column) const;
    bool isNull(const QString& column) const;
    // The result's fields, with the current row's values when on a row.
    QSqlRecord record() const;
    // The column of a field of the result (names compare without case), -1 when none.
    int indexOf(const QString& column) const;
    int rowsAffected() const;
    const QStringList& placeholders() const { return m_placeholders; }
    // Releases the result (and the locks a pending read holds) before the Query ends.
    void finish();

    // Values as the database layer binds them: dates and times become text in
    // one fixed form so that both backends compare them the same way.
    static QVariant toDbValue(const QVariant& v, Backend backend);
    static QDateTime toDateTime(const QVariant& v);
    static QDate toDate(const QVariant& v);
    // Distinct `:NAME` placeholders of a statement, in order of appearance,
    // ignoring text inside quotes and `::` casts.
    static QStringList placeholderNames(const QString& statement);

private:
    void release();
    void sendLater(const std::shared_ptr<int>& count);

    Db m_db;
    QString m_statement;
    QStringList m_placeholders;
    std::vector<QVariant> m_values;
    std::unique_ptr<Statement> m_stmt;
    quint64 m_generation = 0;
    int m_row = -1;
    bool m_prepared = false;
    bool m_schemaChange = false; // CREATE, ALTER or DROP: kept statements are forgotten after it
};

// Runs the statements of one operation as one unit. Nested transactions on the
// same connection become savepoints. Rolled back on destruction unless
// committed, so an exception leaves the database as it was.
class Transaction {
public:
    explicit Transaction(const Db& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();
    bool isNested() const { return m_level > 1; }

private:
    QByteArray opening() const; // BEGIN or the savepoint
    Db m_db;
    int m_level = 0;
    bool m_done = false;
};

// Throws DbError classified from a Qt error.
[[noreturn]] void throwDbError(const QSqlError& error, Backend backend, const QString& context = {});
DbError::Kind classifyError(const QSqlError& error, Backend backend);

} // namespace tornaly
