#pragma once
#include "db/ConnectionProfile.h"
#include "db/Database.h"

#include <QByteArray>
#include <QHash>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <unordered_map>
#include <vector>

namespace tornaly {

// The engine under `Query`: statements run on the connection's own client
// library (sqlite3, libpq) rather than through the Qt drivers, which prepare,
// run and throw away a statement on every call and convert each value twice.
// Internal to the database layer.
class Statement {
public:
    virtual ~Statement() = default;
    // Values are already in the layer's database form (Query::toDbValue).
    virtual void exec(const std::vector<QVariant>& values) = 0;
    // Runs the statement without waiting for its answer where the engine
    // allows it (PostgreSQL inside a transaction: the statement joins the
    // connection's pipeline, and its error is thrown by the next statement
    // that waits, at the latest by the commit). No rows, no count.
    // `count`, when given, receives the rows the statement changed once its
    // answer is read.
    virtual void send(const std::vector<QVariant>& values, const std::shared_ptr<int>& count)
    {
        exec(values);
        if (count)
            *count = rowsAffected();
    }
    // A read sent the same way: its rows come with the next statement that
    // waits, or are fetched when awaitAhead() finds them not read yet.
    virtual void sendRead(const std::vector<QVariant>& values) { exec(values); }
    // Takes the rows of a read sent ahead (waiting for them if need be);
    // nothing for a statement that ran at once.
    virtual void awaitAhead() {}
    virtual bool next() = 0;
    virtual QVariant value(int column) const = 0;
    // value(column).toString() without the QVariant on the way.
    virtual QString text(int column) const { return value(column).toString(); }
    // The UTF-8 bytes value(column) makes its QString of; null when value()
    // gives no text made of the bytes as they stand.
    virtual QByteArrayView utf8(int) const { return {}; }
    // A timestamp or date as Query::stamp gives it.
    virtual Query::StampKind stamp(int, qint32*, qint32*) const { return Query::StampKind::None; }
    // A value as Query::cell gives it; false where this client has no such read.
    virtual bool cell(int, Query::Cell*) const { return false; }
    // The first `count` cells of the row at once: `given[c]` says whether
    // cell() gave `out[c]`; a column `skip` names is not read.
    virtual void cells(int count, const bool* skip, Query::Cell* out, bool* given) const
    {
        for (int c = 0; c < count; ++c)
            given[c] = !skip[c] && cell(c, out + c);
    }
    virtual bool isNull(int column) const = 0;
    // Field names and types of the result (no values).
    virtual const QSqlRecord& record() = 0;
    virtual int rowsAffected() const = 0;
    // Releases the result and any lock it holds; the statement stays prepared.
    virtual void finish() = 0;
    // False once the statement can no longer be run as prepared (dropped by the server).
    virtual bool reusable() const { return true; }
    // False for a statement sent unnamed: kept, it would never be prepared.
    virtual bool worthKeeping() const { return true; }
    // The connection is gone: the statement ends without a word to it.
    virtual void detach() = 0;

    // The value list of the Query running the statement, kept with it between
    // Queries so that a posting per row allocates none.
    std::vector<QVariant> values;
    // Where the cache keeps the statement's text (valid for the cache generation
    // the statement was taken in): given back without a second look-up.
    void* cacheSlot = nullptr;
    // Where the Query looks first for the next name it binds.
    int nextBind = 0;
    // The table the statement writes (YazilanTablo of its text, empty for a
    // read), found on its first run: a batch runs one text thousands of times.
    QString writtenTable;
    bool writtenTableKnown = false;
    // Whether the text changes the schema (CREATE, ALTER, DROP): -1 until
    // the first Query over it asks.
    signed char schemaChange = -1;
    // The texts the statement writes into columns of a declared size
    // (CHAR(n), VARCHAR(n)), found on its first run: a text too long for its
    // column is refused alike on both engines, naming the column.
    struct SizedColumn {
        int placeholder = 0;
        QString column;
        int size = 0;
    };
    std::vector<SizedColumn> sizedColumns;
    bool sizedColumnsKnown = false;

    // The column of a field of the result by name (record().indexOf), the
    // place found for a name kept with the statement until its record is
    // made again: a posting reads a dozen columns by name on every row.
    // The names are nearly always the caller's literals, the same characters
    // on every row: a name is looked for first by the address of its
    // characters (the copy kept with it holds them, so the address holds that
    // name while it is kept), and hashed only when not found there.
    int fieldIndex(const QString& name)
    {
        const QSqlRecord& r = record();
        NamedField& seen = m_namedFields[namedSlot(name.constData())];
        if (seen.name.constData() == name.constData() && seen.name.size() == name.size() && !name.isNull())
            return seen.index;
        int i;
        if (const auto it = m_fieldIndexes.constFind(name); it != m_fieldIndexes.cend()) {
            i = *it;
        } else {
            i = r.indexOf(name);
            m_fieldIndexes.insert(name, i);
        }
        seen = {name, i};
        return i;
    }

protected:
    // Called where record() makes the record again.
    void recordChanged()
    {
        m_fieldIndexes.clear();
        for (NamedField& f : m_namedFields)
            f = NamedField();
    }

private:
    struct NamedField {
        QString name;
        int index = -1;
    };
    static constexpr int NamedKept = 16;
    static int namedSlot(const QChar* data)
    {
        const auto a = reinterpret_cast<quintptr>(data);
        return int(((a >> 4) ^ (a >> 9)) % NamedKept);
    }
    QHash<QString, int> m_fieldIndexes;
    NamedField m_namedFields[NamedKept];
};

// Where `:NAME` placeholders stand in a statement, skipping quoted text,
// comments and `::` casts.
struct PlaceholderUse {
    int pos = 0;
    int length = 0; // with the colon
    int index = 0;  // among the distinct names
};
struct PlaceholderScan {
    QStringList names; // distinct, in order of appearance
    std::vector<PlaceholderUse> uses;
};
PlaceholderScan scanPlaceholders(const QString& statement);
// s.toUpper(), without the look-up of each character in the case tables
// when the name is plain ASCII with no small letter (a column's or a
// placeholder's name nearly always is): the same text shared.
inline QString UpperName(const QString& s)
{
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        if (u >= 0x80 || (u >= u'a' && u <= u'z'))
            return s.toUpper();
    }
    return s;
}
// The statement with each `:NAME` replaced by the backend's positional marker.
QString positionalStatement(const QString& statement, const PlaceholderScan& scan, Backend backend);

// True for a statement that PostgreSQL plans anew on every run instead of
// preparing it once: one that compares a bound value as a range (<, <=, >,
// >=, BETWEEN, LIKE), whose rows turn on the values.
bool PlannedPerRun(const QString& text);

// Prepared statements kept per connection, keyed by their text. A statement
// is taken out while a Query uses it and given back when the Query ends, so
// two Queries never share one.
class StatementCache {
public:
    StatementCache(Backend backend, void* handle) : m_backend(backend), m_handle(handle) {}
    ~StatementCache();
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    struct Entry {
        std::unique_ptr<Statement> statement;
        quint64 generation = 0;
        QStringList names; // the distinct placeholders, in order
    };
    // A prepared statement for `text` (the layer's own text with `:NAME`s).
    // `samePlanForEveryValue`: kept prepared even when it compares a value
    // as a range (Query::Planning::SameForEveryValue).
    Entry take(const QString& text, bool samePlanForEveryValue = false);
    void giveBack(const QString& text, Entry entry);
    // Forgets every kept statement (after a schema change on this connection).
    void clear();
    // Runs statements without parameters or result (transaction control,
    // DDL), after the deferred ones below, in one round trip.
    void execDirect(const QString& statement);
    // PostgreSQL: a transaction's opening (BEGIN, SAVEPOINT) and a savepoint's
    // RELEASE wait here and go with the next statement in the same round
    // trip; a transaction in which no statement ran costs none.
    void deferControl(const QByteArray& statement);
    // Drops a deferred opening and what was deferred after it: false when it
    // has gone to the server already.
    bool dropDeferred(const QByteArray& opening);
    void discardDeferred() { m_deferred.clear(); }
    bool deferredEmpty() const { return m_deferred.empty(); }
    // The deferred statements as one text ("BEGIN; SAVEPOINT ...; "), taken out.
    QByteArray takeDeferredText();
    // Sends what is deferred now: before the connection is used directly.
    void flushDeferred();
    bool inTransaction() const;
    // PostgreSQL pipeline: statements sent whose answers are not read yet.
    // pipelineEnter() puts the connection in pipeline mode (sending what is
    // deferred first); pipelineSent() counts one more statement sent and reads
    // the answers when too many wait (a full socket would stall both sides).
    void pipelineEnter();
    // The answer of a read sent ahead, kept by pipelineSync until its
    // statement takes it (PGresult*, cleared with it when nobody does).
    struct KeptAnswer {
        void* result = nullptr;
        bool answered = false;
        KeptAnswer() = default;
        KeptAnswer(const KeptAnswer&) = delete;
        KeptAnswer& operator=(const KeptAnswer&) = delete;
        ~KeptAnswer();
    };
    void pipelineSent(const QString& text, bool mayRead = true, std::shared_ptr<int> count = {},
                      std::shared_ptr<KeptAnswer> keep = {});
    bool pipelineActive() const { return !m_sent.empty(); }
    // Reads every answer up to a sync and leaves pipeline mode. With `ownLast`
    // the last statement sent is the caller's: its result is handed back
    // (the caller clears it). A failed statement's result and text come back
    // in `failed`/`failedText`; the caller decides whether to throw.
    struct SyncResult {
        void* own = nullptr;    // PGresult*
        void* failed = nullptr; // PGresult*
        QString failedText;
        bool broken = false;    // the connection gave no answer
    };
    SyncResult pipelineSync(bool ownLast);
    // Reads the answers of what was sent; throws the first error unless told
    // to drop it (a rollback follows anyway).
    void flushPipeline(bool throwErrors = true);
    static constexpr int MaxPipelined = 512;
    // PostgreSQL: an error ended the open transaction's work; only a rollback is accepted.
    bool transactionFailed() const;
    Backend backend() const { return m_backend; }
    void* handle() const { return m_handle; }
    // The connection is closing: kept statements are dropped without a word to the server.
    void detach();

    static constexpr int MaxKept = 256;
    // Statement texts the cache remembers (slots of kept statements and
    // texts seen once), and the bound they are held at.
    int rememberedTexts() const { return int(m_idle.size() + m_seen.size()); }
    static constexpr int RememberedTextsBound = MaxKept + 4 * MaxKept + 1;

private:
    Backend m_backend;
    void* m_handle;
    quint64 m_generation = 1;
    int m_kept = 0;
    quint64 m_nextName = 0;
    struct Idle {
        QStringList names;
        std::vector<std::unique_ptr<Statement>> statements;
    };
    // Statement texts run to a few thousand characters, and most of them are
    // built anew for each run: hashing every character on each lookup cost
    // more than binding the values. The length and a sample of the
    // characters (both ends and evenly between) tell texts apart well
    // enough; the comparison on a hit settles the rest.
    struct TextHash {
        size_t operator()(const QString& text) const noexcept;
    };
    std::unordered_map<QString, Idle, TextHash> m_idle;
    // Texts taken lately, by the address of their characters. Only texts whose
    // characters the kept key shares (literals, or the very string first
    // given) are remembered: that address cannot then hold another text while
    // the key lives, so an equal address means an equal text and the hash of a
    // long statement is skipped on every posting. A slot per address (a save
    // runs some forty texts: a ring of a few forgot them before their turn).
    struct Recent {
        const QChar* data = nullptr;
        qsizetype size = 0;
        Idle* idle = nullptr;
    };
    static constexpr int RecentKept = 128;
    static Recent& recentSlot(Recent* recent, const QChar* data);
    Recent m_recent[RecentKept];
    Idle* findIdle(const QString& text);
    // Texts run once: PostgreSQL prepares a text by name from its second run on.
    QHash<QString, bool> m_seen;
    std::vector<QByteArray> m_deferred;
    struct Sent {
        QString text;
        std::shared_ptr<int> count; // filled from the answer when asked for
        std::shared_ptr<KeptAnswer> keep; // a read's rows, kept for its statement
    };
    std::vector<Sent> m_sent; // pipelined statements whose answers wait, in order
};

// Reads a timestamp or date in the layer's text form ("yyyy-MM-dd HH:mm:ss.zzz",
// also with microseconds or without fractions); invalid when it is none.
QDateTime parseDbTimestamp(const char* s, int n);
// The same as its day and the milliseconds since its midnight; false when it is none.
bool parseDbStamp(const char* s, int n, QDate* date, int* msecs);
// The same with the day as its Julian day number.
bool parseDbStampDay(const char* s, int n, qint32* julianDay, int* msecs);
// Reads a number in the server's text form ("-1234.56", "1e-07", "NaN"), all
// of `s` or false; the nearest double, exactly as std::from_chars gives it.
bool parseDbNumber(const char* s, int n, double* out);

} // namespace tornaly
