#include "db/Statement.h"
#include "db/Database.h"
#include "util/CivilDay.h"
#include "util/ShortBytes.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>

#include <QStringEncoder>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace tornaly {

// ---------------------------------------------------------------------------
// Placeholders

PlaceholderScan scanPlaceholders(const QString& statement)
{
    PlaceholderScan scan;
    QHash<QString, int> byName;
    const int n = int(statement.size());
    const QChar* s = statement.constData();
    QChar quote;
    for (int i = 0; i < n; ++i) {
        const QChar c = s[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && s[i + 1] == QLatin1Char('-')) {
            while (i < n && s[i] != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (c != QLatin1Char(':'))
            continue;
        if (i + 1 < n && s[i + 1] == QLatin1Char(':')) {
            ++i; // a cast
            continue;
        }
        if (i > 0 && s[i - 1] == QLatin1Char(':'))
            continue;
        int j = i + 1;
        while (j < n && (s[j].isLetterOrNumber() || s[j] == QLatin1Char('_')))
            ++j;
        if (j > i + 1) {
            const QString name = statement.mid(i + 1, j - i - 1);
            // Names compare without case; looked up by hash, as a multi-row
            // INSERT holds thousands of them.
            const QString key = UpperName(name);
            int index = byName.value(key, -1);
            if (index < 0) {
                index = int(scan.names.size());
                scan.names << name;
                byName.insert(key, index);
            }
            scan.uses.push_back({i, j - i, index});
            i = j - 1;
        }
    }
    return scan;
}

QString positionalStatement(const QString& statement, const PlaceholderScan& scan, Backend backend)
{
    if (scan.uses.empty())
        return statement;
    QString out;
    out.reserve(statement.size() + 8);
    int from = 0;
    const QLatin1Char marker(backend == Backend::SQLite ? '?' : '$');
    for (const PlaceholderUse& u : scan.uses) {
        out += QStringView(statement).mid(from, u.pos - from);
        out += marker;
        out += QString::number(u.index + 1);
        from = u.pos + u.length;
    }
    out += QStringView(statement).mid(from);
    return out;
}

// ---------------------------------------------------------------------------
// Timestamps

namespace {

// A text with a byte past ASCII. Turkish letters take two bytes each: a
// text of those and plain letters is checked here, anything else by the
// full check.
Q_NEVER_INLINE bool validUtf8Beyond(QByteArrayView v)
{
    const auto* b = reinterpret_cast<const uchar*>(v.data());
    const auto* const son = b + v.size();
    while (b < son) {
        if (*b < 0x80) {
            ++b;
        } else if (*b >= 0xC2 && *b <= 0xDF && son - b >= 2 && (b[1] & 0xC0) == 0x80) {
            b += 2;
        } else {
            return v.isValidUtf8();
        }
    }
    return true;
}

// Texts are mostly plain ASCII: those are valid UTF-8 without a closer look.
// The bytes are looked at in words, the last word overlapping the one before.
Q_ALWAYS_INLINE bool validUtf8(QByteArrayView v)
{
    const char* p = v.data();
    const qsizetype n = v.size();
    quint64 high = 0;
    if (n >= 8) {
        for (qsizetype i = 0; i + 8 < n; i += 8)
            high |= LoadBytes<quint64>(p + i);
        high |= LoadBytes<quint64>(p + n - 8);
    } else if (n >= 4) {
        high = LoadBytes<quint32>(p) | LoadBytes<quint32>(p + n - 4);
    } else if (n >= 2) {
        high = quint16(LoadBytes<quint16>(p) | LoadBytes<quint16>(p + n - 2));
    } else if (n == 1) {
        high = quint8(p[0]);
    }
    return (high & 0x8080808080808080ull) == 0 || validUtf8Beyond(v);
}

// The digits of `w` at the bytes `mask` marks (0xFF each) are all '0'..'9':
// each such byte is 0x30..0x3F, and stays under 0x40 with 6 added.
inline bool digitBytes(quint64 w, quint64 mask)
{
    const quint64 high = mask & 0xF0F0F0F0F0F0F0F0ull;
    const quint64 three = mask & 0x3030303030303030ull;
    return (w & high) == three && ((w + (mask & 0x0606060606060606ull)) & high) == three;
}

inline int twoDigits(const char* p) { return (p[0] - '0') * 10 + (p[1] - '0'); }

} // namespace

bool parseDbStampDay(const char* s, int n, qint32* julianDay, int* msecs)
{
    // "yyyy-MM-dd", then " HH:mm:ss" (or with a 'T') and a fraction: checked
    // eight bytes at a time, the fields then read straight off their digits.
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the masks below count bytes from the low end");
    if (n < 10)
        return false;
    // "yyyy-MM-": digits at 0-3, 5-6, dashes at 4 and 7.
    const quint64 w = LoadBytes<quint64>(s);
    if ((w & 0xFF0000FF00000000ull) != 0x2D00002D00000000ull || !digitBytes(w, 0x00FFFF00FFFFFFFFull)
        || unsigned(s[8] - '0') > 9 || unsigned(s[9] - '0') > 9)
        return false;
    const int y = twoDigits(s) * 100 + twoDigits(s + 2), mo = twoDigits(s + 5), d = twoDigits(s + 8);
    int h = 0, mi = 0, sec = 0, ms = 0;
    if (n >= 19) {
        // "HH:mm:ss" from byte 11: colons at 2 and 5.
        const quint64 t = LoadBytes<quint64>(s + 11);
        if ((s[10] != ' ' && s[10] != 'T') || (t & 0x0000FF0000FF0000ull) != 0x00003A00003A0000ull
            || !digitBytes(t, 0xFFFF00FFFF00FFFFull))
            return false;
        h = twoDigits(s + 11);
        mi = twoDigits(s + 14);
        sec = twoDigits(s + 17);
        if (n > 20 && s[19] == '.') {
            int frac = 0, len = 0;
            for (int i = 20; i < n && s[i] >= '0' && s[i] <= '9'; ++i, ++len)
                if (len < 3)
                    frac = frac * 10 + (s[i] - '0');
            for (int k = len; k < 3; ++k)
                frac *= 10;
            ms = frac;
        }
    } else if (n != 10) {
        return false;
    }
    if (!IsCivilDay(y, mo, d) || h > 23 || mi > 59 || sec > 59)
        return false;
    *julianDay = JulianDayOf(y, mo, d);
    *msecs = ((h * 60 + mi) * 60 + sec) * 1000 + ms;
    return true;
}

namespace {

// The eight digits '0'..'9' of `w` as read from the text (the first in
// the lowest byte, the highest digit), as their number.
inline quint64 eightDigits(quint64 w)
{
    w -= 0x3030303030303030ull;
    w = w * 10 + (w >> 8); // each pair of digits in its low byte
    return quint32((((w & 0x000000FF000000FFull) * (100 + (1000000ull << 32)))
            + (((w >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32))))
        >> 32);
}

// Reads the digits from `p` on into `m`, eight at a time while eight are
// there; gives where they end.
inline const char* digitsInto(const char* p, const char* end, quint64& m)
{
    while (end - p >= 8) {
        const quint64 w = LoadBytes<quint64>(p);
        if (!digitBytes(w, ~0ull))
            break;
        m = m * 100000000ull + eightDigits(w);
        p += 8;
    }
    while (p < end && unsigned(*p - '0') <= 9)
        m = m * 10 + unsigned(*p++ - '0');
    return p;
}

} // namespace

bool parseDbNumber(const char* s, int n, double* out)
{
    // Amounts come as a few digits with a point. With at most 15 digits the
    // digits make an exact whole number and the power of ten is exact too,
    // so the one division is rounded once, to the nearest double, as a full
    // reading rounds it. Anything else takes the full reading.
    static constexpr double kOnlar[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    if (s && n > 0) {
        const char* const end = s + n;
        const bool eksi = s[0] == '-';
        const char* const bas = s + (eksi ? 1 : 0);
        quint64 m = 0;
        const char* p = digitsInto(bas, end, m);
        qsizetype basamak = p - bas;
        qsizetype kesir = 0;
        if (p < end && *p == '.') {
            const char* const ondalik = ++p;
            p = digitsInto(ondalik, end, m);
            kesir = p - ondalik;
            basamak += kesir;
        }
        if (p == end && basamak > 0 && basamak <= 15) {
            double v = double(m);
            if (kesir > 0)
                v /= kOnlar[kesir];
            *out = eksi ? -v : v;
            return true;
        }
    }
    double v = 0;
    if (!s || n <= 0 || std::from_chars(s, s + n, v).ptr != s + n)
        return false;
    *out = v;
    return true;
}

namespace {

// A column's moment read last from its text, with what it was read as: a
// list's days come again and again down a page (a day's papers, a month's
// due dates in order), and the same text is not read again.
struct SonOkunan {
    char metin[27]; // up to a moment with its microseconds
    int boy = -1;   // nothing kept yet
    qint32 gun = 0;
    int ms = 0;
    Q_ALWAYS_INLINE bool ayni(const char* t, int n) const { return n == boy && SameShortBytes(metin, t, size_t(n)); }
    // Reads a moment not kept; false when the text is none.
    Q_NEVER_INLINE bool oku(const char* t, int n)
    {
        if (!parseDbStampDay(t, n, &gun, &ms))
            return false;
        tut(t, n);
        return true;
    }

private:
    void tut(const char* t, int n)
    {
        if (unsigned(n) > sizeof metin) {
            boy = -1;
        } else {
            CopyShortBytes(metin, t, size_t(n));
            boy = n;
        }
    }
};

} // namespace

bool parseDbStamp(const char* s, int n, QDate* date, int* msecs)
{
    qint32 day = 0;
    if (!parseDbStampDay(s, n, &day, msecs))
        return false;
    *date = QDate::fromJulianDay(day);
    return true;
}

QDateTime parseDbTimestamp(const char* s, int n)
{
    QDate date;
    int msecs = 0;
    if (!parseDbStamp(s, n, &date, &msecs))
        return {};
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(msecs));
}

namespace {

[[noreturn]] void fail(Backend backend, const QString& text, const QString& code, const QString& statement)
{
    throwDbError(QSqlError(QString(), text, QSqlError::StatementError, code), backend, statement);
}

// ---------------------------------------------------------------------------
// SQLite

enum class Decl { Unknown, Integer, Real, Text, Blob, Bool, Timestamp, Date };

Decl declOf(const char* decl)
{
    if (!decl)
        return Decl::Unknown;
    const QByteArray t = QByteArray(decl).toUpper();
    if (t.startsWith("TIMESTAMP") || t.startsWith("DATETIME"))
        return Decl::Timestamp;
    if (t == "DATE")
        return Decl::Date;
    if (t.startsWith("BOOL"))
        return Decl::Bool;
    if (t.contains("INT"))
        return Decl::Integer;
    if (t.contains("REAL") || t.contains("FLOA") || t.contains("DOUB") || t.contains("NUMERIC") || t.contains("DECIMAL"))
        return Decl::Real;
    if (t.contains("BLOB"))
        return Decl::Blob;
    return Decl::Text;
}

// The types by their templates: a type by its number is looked up in Qt's
// registry each time, and a list asks for one per null cell.
QMetaType metaOf(Decl d)
{
    switch (d) {
    case Decl::Integer: return QMetaType::fromType<int>();
    case Decl::Real: return QMetaType::fromType<double>();
    case Decl::Blob: return QMetaType::fromType<QByteArray>();
    case Decl::Bool: return QMetaType::fromType<bool>();
    case Decl::Timestamp: return QMetaType::fromType<QDateTime>();
    case Decl::Date: return QMetaType::fromType<QDate>();
    default: return QMetaType::fromType<QString>();
    }
}

// The null value of a column declared `d` (an undeclared one's is a text's),
// made once: most cells of a document's lines are null.
const QVariant& nullOf(Decl d)
{
    static const QVariant nulls[] = {
        QVariant(metaOf(Decl::Text)),     QVariant(metaOf(Decl::Integer)), QVariant(metaOf(Decl::Real)),
        QVariant(metaOf(Decl::Text)),     QVariant(metaOf(Decl::Blob)),    QVariant(metaOf(Decl::Bool)),
        QVariant(metaOf(Decl::Timestamp)), QVariant(metaOf(Decl::Date))};
    static_assert(sizeof nulls / sizeof nulls[0] == size_t(Decl::Date) + 1);
    return nulls[size_t(d)];
}

class SqliteStatement final : public Statement {
public:
    // `text` is the layer's own statement (with its `:NAME`s), kept for the
    // error log; `positional` is what the engine runs.
    SqliteStatement(sqlite3* db, const QString& text, const QString& positional) : m_db(db), m_text(text)
    {
        const QByteArray sql = positional.toUtf8();
        const char* tail = nullptr;
        const int rc = sqlite3_prepare_v3(db, sql.constData(), int(sql.size()) + 1, SQLITE_PREPARE_PERSISTENT,
                                          &m_stmt, &tail);
        if (rc != SQLITE_OK)
            raise(rc);
        // Several statements in one text (schema scripts): run as a script.
        while (tail && *tail && (*tail == ' ' || *tail == '\n' || *tail == '\t' || *tail == '\r' || *tail == ';'))
            ++tail;
        if (tail && *tail) {
            sqlite3_finalize(m_stmt);
            m_stmt = nullptr;
            m_script = sql;
        }
        if (m_stmt) {
            m_columns = sqlite3_column_count(m_stmt);
            // One buffer per parameter from the start: a buffer moved later
            // would leave SQLite a pointer to text that is gone.
            m_utf8.resize(size_t(sqlite3_bind_parameter_count(m_stmt)));
        }
    }
    ~SqliteStatement() override { sqlite3_finalize(m_stmt); }
    void detach() override { m_stmt = nullptr; }

    void exec(const std::vector<QVariant>& values) override
    {
        m_onRow = m_pending = false;
        m_changes = 0;
        if (!m_stmt) {
            char* err = nullptr;
            if (sqlite3_exec(m_db, m_script.constData(), nullptr, nullptr, &err) != SQLITE_OK) {
                const QString text = QString::fromUtf8(err ? err : "");
                sqlite3_free(err);
                fail(Backend::SQLite, text, QString::number(sqlite3_extended_errcode(m_db)), m_text);
            }
            m_changes = sqlite3_changes(m_db);
            return;
        }
        sqlite3_reset(m_stmt);
        for (int i = 0; i < int(values.size()); ++i)
            bindOne(i + 1, values[size_t(i)]);
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW) {
            m_pending = true;
        } else if (rc == SQLITE_DONE) {
            m_changes = sqlite3_changes(m_db);
            sqlite3_reset(m_stmt);
        } else {
            raise(rc);
        }
        const int columns = sqlite3_column_count(m_stmt);
        if (columns != m_columns) { // the schema changed under a kept statement
            m_columns = columns;
            m_recordReady = false;
            m_declsReady = false;
        }
    }

    bool next() override
    {
        if (m_pending) {
            m_pending = false;
            m_onRow = true;
            return true;
        }
        if (!m_onRow)
            return false;
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW)
            return true;
        m_onRow = false;
        sqlite3_reset(m_stmt);
        if (rc != SQLITE_DONE)
            raise(rc);
        return false;
    }

    bool isNull(int c) const override
    {
        return !m_onRow || c < 0 || c >= m_columns || sqlite3_column_type(m_stmt, c) == SQLITE_NULL;
    }

    QVariant value(int c) const override
    {
        if (!m_onRow || c < 0 || c >= m_columns)
            return {};
        ensureDecls();
        const Decl decl = m_decls[size_t(c)];
        // The column's value taken once and read without the connection's
        // lock for each of its parts, as cellOf() reads it.
        sqlite3_value* const cell = sqlite3_column_value(m_stmt, c);
        switch (sqlite3_value_type(cell)) {
        case SQLITE_NULL:
            return nullOf(decl);
        case SQLITE_INTEGER: {
            const qint64 v = sqlite3_value_int64(cell);
            if (decl == Decl::Real)
                return double(v);
            if (decl == Decl::Bool)
                return v != 0;
            return v;
        }
        case SQLITE_FLOAT:
            return sqlite3_value_double(cell);
        case SQLITE_BLOB:
            return QByteArray(static_cast<const char*>(sqlite3_value_blob(cell)), sqlite3_value_bytes(cell));
        default: {
            const char* text = reinterpret_cast<const char*>(sqlite3_value_text(cell));
            const int n = sqlite3_value_bytes(cell);
            // Timestamps are kept as text: the column's declared type makes them
            // the same values PostgreSQL gives.
            if (decl == Decl::Timestamp || decl == Decl::Date) {
                const QDateTime dt = parseDbTimestamp(text, n);
                if (dt.isValid())
                    return decl == Decl::Date ? QVariant(dt.date()) : QVariant(dt);
                if (n == 0)
                    return nullOf(decl);
            }
            return QString::fromUtf8(text, n);
        }
        }
    }

    QString text(int c) const override
    {
        if (m_onRow && c >= 0 && c < m_columns && sqlite3_column_type(m_stmt, c) == SQLITE_TEXT) {
            ensureDecls();
            const Decl decl = m_decls[size_t(c)];
            if (decl != Decl::Timestamp && decl != Decl::Date)
                return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, c)),
                                         sqlite3_column_bytes(m_stmt, c));
        }
        return Statement::text(c);
    }

    QByteArrayView utf8(int c) const override
    {
        if (!m_onRow || c < 0 || c >= m_columns || sqlite3_column_type(m_stmt, c) != SQLITE_TEXT)
            return {};
        ensureDecls();
        const Decl decl = m_decls[size_t(c)];
        if (decl == Decl::Timestamp || decl == Decl::Date)
            return {};
        // SQLite keeps whatever bytes it was given; only valid UTF-8 reads
        // back unchanged through a QString.
        const QByteArrayView v(reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, c)),
                               sqlite3_column_bytes(m_stmt, c));
        return v.data() && validUtf8(v) ? v : QByteArrayView();
    }

    Query::StampKind stamp(int c, qint32* julianDay, qint32* msecs) const override
    {
        if (!m_onRow || c < 0 || c >= m_columns || sqlite3_column_type(m_stmt, c) != SQLITE_TEXT)
            return Query::StampKind::None;
        ensureDecls();
        const Decl decl = m_decls[size_t(c)];
        if (decl != Decl::Timestamp && decl != Decl::Date)
            return Query::StampKind::None;
        int ms = 0;
        if (!parseDbStampDay(reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, c)),
                             sqlite3_column_bytes(m_stmt, c), julianDay, &ms))
            return Query::StampKind::None;
        *msecs = ms;
        return decl == Decl::Date ? Query::StampKind::Day : Query::StampKind::Moment;
    }

    bool cell(int c, Query::Cell* out) const override
    {
        if (!m_onRow || c < 0 || c >= m_columns)
            return false;
        ensureDecls();
        return cellOf(c, m_decls[size_t(c)], out);
    }

    void cells(int count, const bool* skip, Query::Cell* out, bool* given) const override
    {
        if (!m_onRow || count > m_columns) {
            Statement::cells(count, skip, out, given);
            return;
        }
        ensureDecls();
        for (int c = 0; c < count; ++c)
            given[c] = !skip[c] && cellOf(c, m_decls[size_t(c)], out + c);
    }

    const QSqlRecord& record() override
    {
        if (!m_recordReady) {
            ensureDecls();
            m_record = QSqlRecord();
            for (int c = 0; c < m_columns; ++c) {
                Decl d = m_decls[size_t(c)];
                if (d == Decl::Unknown && (m_onRow || m_pending)) {
                    switch (sqlite3_column_type(m_stmt, c)) {
                    case SQLITE_INTEGER: d = Decl::Integer; break;
                    case SQLITE_FLOAT: d = Decl::Real; break;
                    case SQLITE_BLOB: d = Decl::Blob; break;
                    default: d = Decl::Text; break;
                    }
                }
                m_record.append(QSqlField(QString::fromUtf8(sqlite3_column_name(m_stmt, c)), metaOf(d)));
            }
            m_recordReady = true;
            recordChanged();
        }
        return m_record;
    }

    int rowsAffected() const override { return m_changes; }

    void finish() override
    {
        if (m_stmt)
            sqlite3_reset(m_stmt);
        m_onRow = m_pending = false;
    }

private:
    // A cell of the row the statement is on, its column declared `decl`.
    Q_ALWAYS_INLINE bool cellOf(int c, Decl decl, Query::Cell* out) const
    {
        // The same values value() gives, type by type. The column's value is
        // taken once and read without the connection's lock for each of its
        // parts: the statement is read by this thread alone.
        sqlite3_value* const value = sqlite3_column_value(m_stmt, c);
        switch (sqlite3_value_type(value)) {
        case SQLITE_NULL: out->kind = Query::Cell::Kind::Null; return true;
        case SQLITE_INTEGER: {
            const qint64 v = sqlite3_value_int64(value);
            if (decl == Decl::Real) {
                out->kind = Query::Cell::Kind::Real;
                out->real = double(v);
            } else if (decl == Decl::Bool) {
                out->kind = Query::Cell::Kind::Flag;
                out->integer = v != 0;
            } else {
                out->kind = Query::Cell::Kind::Int;
                out->integer = v;
            }
            return true;
        }
        case SQLITE_FLOAT:
            out->kind = Query::Cell::Kind::Real;
            out->real = sqlite3_value_double(value);
            return true;
        case SQLITE_TEXT: {
            const char* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
            const int n = sqlite3_value_bytes(value);
            if (!text)
                return false;
            if (decl == Decl::Timestamp || decl == Decl::Date) {
                // A column's moments often repeat down a page (a day's
                // papers, a due date): the last one read is not read again.
                SonOkunan& son = m_sonAnlar[size_t(c)];
                if (!son.ayni(text, n) && !son.oku(text, n))
                    return false;
                out->kind = decl == Decl::Date ? Query::Cell::Kind::Day : Query::Cell::Kind::Moment;
                out->julianDay = son.gun;
                out->msecs = son.ms;
                return true;
            }
            // SQLite keeps whatever bytes it was given; only valid UTF-8 reads
            // back unchanged through a QString.
            const QByteArrayView v(text, n);
            if (!validUtf8(v))
                return false;
            out->kind = Query::Cell::Kind::Text;
            out->utf8 = v;
            return true;
        }
        default: return false;
        }
    }

    void ensureDecls() const
    {
        if (m_declsReady)
            return;
        m_declsReady = true;
        m_decls.resize(size_t(m_columns));
        m_sonAnlar.assign(size_t(m_columns), SonOkunan());
        for (int c = 0; c < m_columns; ++c)
            m_decls[size_t(c)] = declOf(sqlite3_column_decltype(m_stmt, c));
    }

    void bindOne(int i, const QVariant& v)
    {
        int rc = SQLITE_OK;
        // The common types are read where the value holds them (no call into
        // QVariant's conversions for each value); the others as before.
        const QVariant::Private& d = v.data_ptr();
        if (d.is_null) {
            rc = sqlite3_bind_null(m_stmt, i);
        } else if (const int type = d.type().id(); type == QMetaType::LongLong) {
            rc = sqlite3_bind_int64(m_stmt, i, *static_cast<const qlonglong*>(v.constData()));
        } else if (type == QMetaType::Int) {
            rc = sqlite3_bind_int64(m_stmt, i, *static_cast<const int*>(v.constData()));
        } else if (type == QMetaType::Double) {
            rc = sqlite3_bind_double(m_stmt, i, *static_cast<const double*>(v.constData()));
        } else if (type == QMetaType::QString) {
            rc = bindText(i, *static_cast<const QString*>(v.constData()));
        } else if (v.isNull()) {
            rc = sqlite3_bind_null(m_stmt, i);
        } else {
            switch (type) {
            case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Short: case QMetaType::Char:
            case QMetaType::SChar: case QMetaType::Long: case QMetaType::UChar: case QMetaType::UShort:
            case QMetaType::UInt: case QMetaType::ULong: case QMetaType::ULongLong:
                rc = sqlite3_bind_int64(m_stmt, i, v.toLongLong());
                break;
            case QMetaType::Bool:
                rc = sqlite3_bind_int64(m_stmt, i, v.toBool() ? 1 : 0);
                break;
            case QMetaType::Double: case QMetaType::Float:
                rc = sqlite3_bind_double(m_stmt, i, v.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray b = v.toByteArray();
                rc = sqlite3_bind_blob(m_stmt, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
                break;
            }
            case QMetaType::QString:
                rc = bindText(i, *static_cast<const QString*>(v.constData()));
                break;
            default:
                rc = bindText(i, v.toString());
                break;
            }
        }
        if (rc != SQLITE_OK)
            raise(rc);
    }

    // Texts go to SQLite as UTF-8, the database's own encoding, written into
    // a buffer the statement keeps per parameter: SQLite would otherwise
    // allocate and convert every UTF-16 text on every row. The buffer holds
    // the text until the parameter is bound again.
    int bindText(int i, QStringView s)
    {
        if (size_t(i) > m_utf8.size()) { // not a parameter of the statement: SQLite answers with the error
            const QByteArray b = s.toUtf8();
            return sqlite3_bind_text(m_stmt, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        }
        std::string& buf = m_utf8[size_t(i - 1)];
        buf.resize(size_t(s.size()) * 3);
        char* end = m_toUtf8.appendToBuffer(buf.data(), s);
        return sqlite3_bind_text(m_stmt, i, buf.data(), int(end - buf.data()), SQLITE_STATIC);
    }

    [[noreturn]] void raise(int rc)
    {
        const QString text = QString::fromUtf8(sqlite3_errmsg(m_db));
        const int code = sqlite3_extended_errcode(m_db);
        if (m_stmt)
            sqlite3_reset(m_stmt);
        m_onRow = m_pending = false;
        Q_UNUSED(rc);
        fail(Backend::SQLite, text, QString::number(code), m_text);
    }

    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
    QString m_text;
    QByteArray m_script;
    int m_columns = 0;
    int m_changes = 0;
    bool m_pending = false;
    bool m_onRow = false;
    bool m_recordReady = false;
    mutable std::vector<Decl> m_decls;
    mutable bool m_declsReady = false;
    // Per column, the last moment read as text and what it was read as.
    mutable std::vector<SonOkunan> m_sonAnlar;
    QSqlRecord m_record;
    std::vector<std::string> m_utf8;
    QStringEncoder m_toUtf8{QStringEncoder::Utf8, QStringConverter::Flag::Stateless};
};

// ---------------------------------------------------------------------------
// PostgreSQL

constexpr Oid kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26, kFloat4 = 700,
              kFloat8 = 701, kDate = 1082, kTime = 1083, kTimestamp = 1114, kTimestampTz = 1184,
              kNumeric = 1700, kText = 25, kBpchar = 1042, kVarchar = 1043;

QMetaType metaOfOid(Oid t)
{
    switch (t) {
    // By their templates, as metaOf() (no look-up in Qt's registry).
    case kBool: return QMetaType::fromType<bool>();
    case kBytea: return QMetaType::fromType<QByteArray>();
    case kInt8: return QMetaType::fromType<qlonglong>();
    case kInt2: case kInt4: case kOid: return QMetaType::fromType<int>();
    case kFloat4: case kFloat8: case kNumeric: return QMetaType::fromType<double>();
    case kDate: return QMetaType::fromType<QDate>();
    case kTime: return QMetaType::fromType<QTime>();
    case kTimestamp: case kTimestampTz: return QMetaType::fromType<QDateTime>();
    default: return QMetaType::fromType<QString>();
    }
}

QString pgErrorText(PGconn* conn, const PGresult* res)
{
    const char* m = res ? PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    QString text = QString::fromUtf8(m ? m : PQerrorMessage(conn)).trimmed();
    return text;
}

QString pgErrorCode(const PGresult* res)
{
    const char* c = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
    return c ? QString::fromLatin1(c) : QString();
}

// Statements PostgreSQL prepares: one statement, no utility statement.
bool pgPreparable(const QString& text)
{
    QStringView body = QStringView(text).trimmed();
    if (body.endsWith(QLatin1Char(';')))
        body.chop(1);
    if (body.contains(QLatin1Char(';')))
        return false;
    int i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    const QStringView head = QStringView(text).mid(i, 7);
    for (const char* k : {"SELECT", "INSERT", "UPDATE", "DELETE", "WITH"})
        if (head.startsWith(QLatin1String(k), Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace

bool PlannedPerRun(const QString& text)
{
    // A bound value beside <, <=, >, >= (not <>), after BETWEEN or LIKE.
    static const QRegularExpression range(QStringLiteral(
        R"((?:(?<![<>!])(?:<=|>=|<(?!>)|(?<![<-])>)|\bBETWEEN|\bLIKE)\s*(?:UPPER\s*\(|LOWER\s*\(|\(|CAST\s*\()?\s*:[A-Za-z_])"
        R"(|:[A-Za-z_][A-Za-z0-9_]*\s*\)?\s*(?:<=|>=|<(?!>)|>))"),
        QRegularExpression::CaseInsensitiveOption);
    return range.match(text).hasMatch();
}

namespace {

class PgStatement final : public Statement {
public:
    // `name` empty: run unnamed each time (a text seen once, or one without parameters).
    PgStatement(PGconn* conn, const QString& text, const QString& sql, int params, const QByteArray& name,
                bool preparable, StatementCache* cache)
        : m_conn(conn), m_text(text), m_sql(sql.toUtf8()), m_params(params), m_name(name), m_preparable(preparable),
          m_cache(cache)
    {
        if (!m_name.isEmpty())
            prepare();
    }
    ~PgStatement() override
    {
        if (m_res)
            PQclear(m_res);
        // In pipeline mode the name stays on the server until the connection
        // ends: names are never used twice on a connection.
        if (m_prepared && m_conn && PQstatus(m_conn) == CONNECTION_OK
            && PQtransactionStatus(m_conn) != PQTRANS_INERROR && PQpipelineStatus(m_conn) == PQ_PIPELINE_OFF) {
            if (PGresult* r = PQexec(m_conn, ("DEALLOCATE " + m_name).constData()))
                PQclear(r);
        }
    }
    void detach() override { m_conn = nullptr; }

    void exec(const std::vector<QVariant>& values) override
    {
        finish();
        m_affected = 0;
        setParams(values);
        prepareAgainIfLost();
        for (int attempt = 0;; ++attempt) {
            QString context = m_text;
            if (m_cache->pipelineActive() || !m_cache->deferredEmpty())
                execInPipeline(context);
            else if (m_params == 0 && m_name.isEmpty())
                m_res = PQexec(m_conn, m_sql.constData());
            else if (m_name.isEmpty())
                m_res = PQexecParams(m_conn, m_sql.constData(), m_params, nullptr, m_ptrs.data(), m_lengths.data(),
                                     m_formats.data(), 0);
            else
                m_res = PQexecPrepared(m_conn, m_name.constData(), m_params, m_ptrs.data(), m_lengths.data(),
                                       m_formats.data(), 0);
            const ExecStatusType st = m_res ? PQresultStatus(m_res) : PGRES_FATAL_ERROR;
            if (st == PGRES_TUPLES_OK || st == PGRES_COMMAND_OK || st == PGRES_EMPTY_QUERY) {
                takeColumns();
                m_rows = PQntuples(m_res);
                // A statement that returns rows (a read, or a write with
                // RETURNING) changed as many rows as it returned; the count
                // in the command's tag is read only for one that returns none.
                if (st == PGRES_TUPLES_OK) {
                    m_affected = m_rows;
                } else {
                    const char* n = PQcmdTuples(m_res);
                    m_affected = n && *n ? std::atoi(n) : 0;
                }
                if (st == PGRES_TUPLES_OK && PQnfields(m_res) != m_record.count())
                    m_recordReady = false;
                return;
            }
            const QString code = pgErrorCode(m_res);
            const QString text = pgErrorText(m_conn, m_res);
            finish();
            // A kept statement the server no longer accepts as prepared (its
            // tables changed, or it was dropped): prepare it again and retry,
            // which is safe only outside a transaction.
            const bool stale = code == QLatin1String("0A000") || code == QLatin1String("26000");
            if (stale && !m_name.isEmpty() && context == m_text) {
                m_usable = false;
                if (attempt == 0 && PQtransactionStatus(m_conn) == PQTRANS_IDLE) {
                    m_prepared = false;
                    if (PGresult* r = PQexec(m_conn, ("DEALLOCATE " + m_name).constData()))
                        PQclear(r);
                    prepare();
                    m_usable = true;
                    continue;
                }
            }
            fail(Backend::PostgreSQL, text, code, context);
        }
    }

    void send(const std::vector<QVariant>& values, const std::shared_ptr<int>& count) override
    {
        // A text of several statements goes alone, as a simple query; one
        // statement of any kind (a LOCK too) joins the pipeline.
        if (m_params == 0 && m_name.isEmpty() && !m_preparable && m_sql.contains(';')) {
            exec(values);
            if (count)
                *count = m_affected;
            return;
        }
        sendInPipeline(values, count, {});
    }

    void sendRead(const std::vector<QVariant>& values) override
    {
        if (m_params == 0 && m_name.isEmpty() && !m_preparable) {
            exec(values);
            return;
        }
        auto kept = std::make_shared<StatementCache::KeptAnswer>();
        sendInPipeline(values, {}, kept);
        m_ahead = std::move(kept);
    }

    void awaitAhead() override
    {
        if (!m_ahead)
            return;
        if (!m_ahead->answered)
            m_cache->flushPipeline(); // throws the error of what failed first
        const std::shared_ptr<StatementCache::KeptAnswer> kept = std::move(m_ahead);
        m_ahead.reset();
        if (!kept->answered) // its transaction ended without it
            throw DbError(DbError::Kind::Other,
                          QStringLiteral("İşlem sırasında bir hata oluştu; değişiklikler kaydedilmedi."));
        m_res = static_cast<PGresult*>(kept->result);
        kept->result = nullptr;
        takeColumns();
        m_rows = PQntuples(m_res);
        m_row = -1;
        m_affected = m_rows;
        if (PQnfields(m_res) != m_record.count())
            m_recordReady = false;
    }

    bool next() override
    {
        if (!m_res || m_row + 1 >= m_rows) {
            m_row = m_rows;
            return false;
        }
        ++m_row;
        return true;
    }

    bool isNull(int c) const override
    {
        return !onRow(c) || PQgetisnull(m_res, m_row, c);
    }

    QVariant value(int c) const override
    {
        if (!onRow(c))
            return {};
        const Oid t = PQftype(m_res, c);
        if (PQgetisnull(m_res, m_row, c))
            return QVariant(metaOfOid(t));
        const char* s = PQgetvalue(m_res, m_row, c);
        const int n = PQgetlength(m_res, m_row, c);
        switch (t) {
        case kBool: return s[0] == 't';
        case kInt2: case kInt4: case kOid: return int(std::strtol(s, nullptr, 10));
        case kInt8: return qlonglong(std::strtoll(s, nullptr, 10));
        case kFloat4: case kFloat8: case kNumeric: {
            // The quick reading of cells() gives the same double; the rare
            // text it does not take (NaN, Infinity) goes to the full one.
            double v = 0;
            return parseDbNumber(s, n, &v) ? v : std::strtod(s, nullptr);
        }
        case kDate: {
            const QDateTime dt = parseDbTimestamp(s, n);
            return dt.isValid() ? QVariant(dt.date()) : QVariant(QMetaType(QMetaType::QDate));
        }
        case kTimestamp: {
            const QDateTime dt = parseDbTimestamp(s, n);
            return dt.isValid() ? QVariant(dt) : QVariant(QMetaType(QMetaType::QDateTime));
        }
        case kTimestampTz: {
            QString text = QString::fromLatin1(s, n);
            text[10] = QLatin1Char('T');
            if (text.size() >= 3 && (text.at(text.size() - 3) == QLatin1Char('+') || text.at(text.size() - 3) == QLatin1Char('-')))
                text += QStringLiteral(":00");
            return QDateTime::fromString(text, Qt::ISODateWithMs).toLocalTime();
        }
        case kTime: return QTime::fromString(QString::fromLatin1(s, n).left(12), Qt::ISODateWithMs);
        case kBytea: {
            size_t len = 0;
            unsigned char* raw = PQunescapeBytea(reinterpret_cast<const unsigned char*>(s), &len);
            const QByteArray out(reinterpret_cast<const char*>(raw), qsizetype(len));
            PQfreemem(raw);
            return out;
        }
        default: return QString::fromUtf8(s, n);
        }
    }

    void cells(int count, const bool* skip, Query::Cell* out, bool* given) const override
    {
        // The row is checked once; each column is read the way its type,
        // sorted out when the result came, says.
        const int n = onRow(0) ? std::min(count, int(m_kinds.size())) : 0;
        for (int c = 0; c < n; ++c)
            given[c] = !skip[c] && cellOf(c, out + c);
        for (int c = n; c < count; ++c)
            given[c] = false;
    }

    bool cell(int c, Query::Cell* out) const override { return onRow(c) && cellOf(c, out); }

    QString text(int c) const override
    {
        if (onRow(c) && !PQgetisnull(m_res, m_row, c)) {
            switch (PQftype(m_res, c)) {
            case kText: case kVarchar: case kBpchar:
                return QString::fromUtf8(PQgetvalue(m_res, m_row, c), PQgetlength(m_res, m_row, c));
            default: break;
            }
        }
        return Statement::text(c);
    }

    QByteArrayView utf8(int c) const override
    {
        if (!onRow(c) || PQgetisnull(m_res, m_row, c))
            return {};
        switch (PQftype(m_res, c)) {
        case kBool: case kInt2: case kInt4: case kOid: case kInt8: case kFloat4: case kFloat8: case kNumeric:
        case kDate: case kTimestamp: case kTimestampTz: case kTime: case kBytea:
            return {};
        default:
            // The server sends text in the client's encoding, UTF-8.
            return QByteArrayView(PQgetvalue(m_res, m_row, c), PQgetlength(m_res, m_row, c));
        }
    }

    Query::StampKind stamp(int c, qint32* julianDay, qint32* msecs) const override
    {
        if (!onRow(c) || PQgetisnull(m_res, m_row, c))
            return Query::StampKind::None;
        const Oid t = PQftype(m_res, c);
        if (t != kDate && t != kTimestamp)
            return Query::StampKind::None;
        int ms = 0;
        if (!parseDbStampDay(PQgetvalue(m_res, m_row, c), PQgetlength(m_res, m_row, c), julianDay, &ms))
            return Query::StampKind::None;
        *msecs = t == kDate ? 0 : ms;
        return t == kDate ? Query::StampKind::Day : Query::StampKind::Moment;
    }

    const QSqlRecord& record() override
    {
        if (!m_recordReady && m_res) {
            m_record = QSqlRecord();
            const int n = PQnfields(m_res);
            for (int c = 0; c < n; ++c)
                m_record.append(QSqlField(QString::fromUtf8(PQfname(m_res, c)), metaOfOid(PQftype(m_res, c))));
            m_recordReady = true;
            recordChanged();
        }
        return m_record;
    }

    int rowsAffected() const override { return m_affected; }

    void finish() override
    {
        m_ahead.reset(); // an answer nobody reads is cleared when it comes
        if (m_res)
            PQclear(m_res);
        m_res = nullptr;
        m_rows = 0;
        m_row = -1;
        m_types.clear();
        m_kinds.clear();
    }

    bool reusable() const override { return m_usable; }
    // An unnamed statement the server could prepare is run again by name.
    bool worthKeeping() const override { return !m_name.isEmpty() || (m_params == 0 && !m_preparable); }

private:
    // How a column's values are read, sorted out once per result.
    enum class Okuma : quint8 { Text, Flag, Int, Real, Day, Moment, Other };
    static Okuma okumaOf(Oid t)
    {
        switch (t) {
        case kBool: return Okuma::Flag;
        case kInt2: case kInt4: case kOid: case kInt8: return Okuma::Int;
        case kFloat4: case kFloat8: case kNumeric: return Okuma::Real;
        case kDate: return Okuma::Day;
        case kTimestamp: return Okuma::Moment;
        case kTimestampTz: case kTime: case kBytea: return Okuma::Other;
        default: return Okuma::Text;
        }
    }
    // The same values value() gives, read from the text the server sent
    // without a QVariant; kinds it has no plain form for take value(). The
    // row and the column are known to be in the result.
    Q_ALWAYS_INLINE bool cellOf(int c, Query::Cell* out) const
    {
        // Results come in text form, where a value ends at its zero and its
        // length is strlen()'s (libpq's own word for PQgetlength): one call
        // into the client per cell. Only an empty value can be a null.
        const char* s = PQgetvalue(m_res, m_row, c);
        const int n = int(std::strlen(s));
        if (n == 0 && PQgetisnull(m_res, m_row, c)) {
            out->kind = Query::Cell::Kind::Null;
            return true;
        }
        switch (m_kinds[size_t(c)]) {
        case Okuma::Text:
            // The server sends text in the client's encoding, UTF-8.
            out->kind = Query::Cell::Kind::Text;
            out->utf8 = QByteArrayView(s, n);
            return true;
        case Okuma::Flag:
            out->kind = Query::Cell::Kind::Flag;
            out->integer = s[0] == 't';
            return true;
        case Okuma::Int: {
            qint64 v = 0;
            if (std::from_chars(s, s + n, v).ptr != s + n)
                return false;
            out->kind = Query::Cell::Kind::Int;
            out->integer = v;
            return true;
        }
        case Okuma::Real: {
            double v = 0;
            if (!parseDbNumber(s, n, &v))
                return false;
            out->kind = Query::Cell::Kind::Real;
            out->real = v;
            return true;
        }
        case Okuma::Day:
        case Okuma::Moment: {
            SonOkunan& son = m_son[size_t(c)];
            if (!son.ayni(s, n) && !son.oku(s, n))
                return false;
            const bool date = m_kinds[size_t(c)] == Okuma::Day;
            out->kind = date ? Query::Cell::Kind::Day : Query::Cell::Kind::Moment;
            out->julianDay = son.gun;
            out->msecs = date ? 0 : son.ms;
            return true;
        }
        case Okuma::Other: return false;
        }
        return false;
    }

    bool onRow(int c) const
    {
        return m_res && m_row >= 0 && m_row < m_rows && c >= 0 && size_t(c) < m_types.size();
    }
    // The result's column types, asked for with every cell.
    void takeColumns()
    {
        m_types.resize(size_t(PQnfields(m_res)));
        m_kinds.resize(m_types.size());
        m_son.assign(m_types.size(), SonOkunan());
        for (size_t c = 0; c < m_types.size(); ++c) {
            m_types[c] = PQftype(m_res, int(c));
            m_kinds[c] = okumaOf(m_types[c]);
        }
    }

    // The values in the client's text form, one after another in one buffer
    // kept between runs, each ended by a zero (libpq reads a text value up to
    // it); the pointers are taken once the buffer has stopped growing. A blob
    // goes as it is, from the caller's own bytes.
    void setParams(const std::vector<QVariant>& values)
    {
        const size_t n = values.size();
        m_ptrs.assign(n, nullptr);
        m_lengths.assign(n, 0);
        m_formats.assign(n, 0);
        m_offsets.assign(n, kNoOffset);
        m_values.clear();
        for (size_t i = 0; i < n; ++i) {
            const QVariant& v = values[i];
            if (v.isNull())
                continue;
            const size_t start = m_values.size();
            switch (v.typeId()) {
            case QMetaType::Double: case QMetaType::Float:
                appendDouble(v.toDouble());
                break;
            case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Short: case QMetaType::Long:
            case QMetaType::Char: case QMetaType::SChar:
                appendInteger(v.toLongLong());
                break;
            case QMetaType::UInt: case QMetaType::ULongLong: case QMetaType::UShort: case QMetaType::UChar:
            case QMetaType::ULong:
                appendInteger(v.toULongLong());
                break;
            case QMetaType::Bool:
                m_values += v.toBool() ? "true" : "false";
                break;
            case QMetaType::QByteArray: {
                const QByteArray* b = static_cast<const QByteArray*>(v.constData());
                m_ptrs[i] = b->constData();
                m_lengths[i] = int(b->size());
                m_formats[i] = 1;
                continue;
            }
            case QMetaType::QString:
                appendUtf8(*static_cast<const QString*>(v.constData()));
                break;
            default:
                appendUtf8(v.toString());
                break;
            }
            m_offsets[i] = start;
            m_lengths[i] = int(m_values.size() - start);
            m_values += '\0';
        }
        for (size_t i = 0; i < n; ++i)
            if (m_offsets[i] != kNoOffset)
                m_ptrs[i] = m_values.data() + m_offsets[i];
    }

    template<typename T>
    void appendInteger(T v)
    {
        char b[24];
        const auto r = std::to_chars(b, b + sizeof b, v);
        m_values.append(b, r.ptr);
    }

    void appendUtf8(QStringView s)
    {
        const size_t start = m_values.size();
        m_values.resize(start + size_t(s.size()) * 3);
        char* end = m_toUtf8.appendToBuffer(m_values.data() + start, s);
        m_values.resize(size_t(end - m_values.data()));
    }

    // The shortest text that reads back as the same double, in the form
    // QByteArray::number(v, 'g', QLocale::FloatingPointShortest) gives
    // ("0.0001" is "1e-04", "1200000" stays so, "-0" is "0", NaN is "nan"):
    // whichever of the plain and the exponent form is shorter, the plain one
    // on a tie, the exponent with a sign and at least two digits.
    void appendDouble(double d)
    {
        if (std::isnan(d)) {
            m_values += "nan";
            return;
        }
        if (std::isinf(d)) {
            m_values += d < 0 ? "-inf" : "inf";
            return;
        }
        if (d == 0) {
            m_values += '0';
            return;
        }
        // Whole numbers (quantities, document numbers) as integers, where
        // the plain form is the shorter one.
        if (std::abs(d) < 1e15 && d == std::trunc(d)) {
            char b[24];
            const auto w = std::to_chars(b, b + sizeof b, qint64(d));
            const char* first = b + (d < 0 ? 1 : 0);
            const int length = int(w.ptr - first);
            int zeros = 0;
            while (first[length - 1 - zeros] == '0')
                ++zeros;
            const int significant = length - zeros;
            if (length <= significant + (significant > 1 ? 1 : 0) + 4) {
                m_values.append(b, w.ptr);
                return;
            }
        }
        char sci[40];
        const auto r = std::to_chars(sci, sci + sizeof sci, d, std::chars_format::scientific);
        const char* p = sci;
        const bool negative = *p == '-';
        if (negative)
            ++p;
        char digits[24];
        int count = 0;
        for (; *p != 'e'; ++p)
            if (*p != '.')
                digits[count++] = *p;
        int exp = 0;
        std::from_chars(p + (p[1] == '+' ? 2 : 1), r.ptr, exp);
        while (count > 1 && digits[count - 1] == '0')
            --count;
        if (count == 1 && digits[0] == '0') {
            m_values += '0';
            return;
        }
        const int point = exp + 1; // digits before the decimal point
        const int expDigits = std::abs(exp) >= 100 ? 3 : 2;
        const int expLength = count + (count > 1 ? 1 : 0) + 2 + expDigits;
        const int plainLength = point <= 0 ? 2 - point + count : (point >= count ? point : count + 1);
        if (negative)
            m_values += '-';
        if (plainLength <= expLength) {
            if (point <= 0) {
                m_values += "0.";
                m_values.append(size_t(-point), '0');
                m_values.append(digits, size_t(count));
            } else if (point >= count) {
                m_values.append(digits, size_t(count));
                m_values.append(size_t(point - count), '0');
            } else {
                m_values.append(digits, size_t(point));
                m_values += '.';
                m_values.append(digits + point, size_t(count - point));
            }
            return;
        }
        m_values += digits[0];
        if (count > 1) {
            m_values += '.';
            m_values.append(digits + 1, size_t(count - 1));
        }
        m_values += exp < 0 ? "e-" : "e+";
        if (std::abs(exp) < 10)
            m_values += '0';
        appendInteger(std::abs(exp));
    }

    // Joins the connection's pipeline without waiting; `kept` receives a read's rows.
    void sendInPipeline(const std::vector<QVariant>& values, const std::shared_ptr<int>& count,
                        std::shared_ptr<StatementCache::KeptAnswer> kept)
    {
        finish();
        m_affected = 0;
        setParams(values);
        prepareAgainIfLost();
        m_cache->pipelineEnter();
        if (!sendOwn())
            fail(Backend::PostgreSQL, QString::fromUtf8(PQerrorMessage(m_conn)).trimmed(), QStringLiteral("08006"),
                 m_text);
        m_cache->pipelineSent(m_text, true, count, std::move(kept));
    }

    bool sendOwn()
    {
        return (m_name.isEmpty() ? PQsendQueryParams(m_conn, m_sql.constData(), m_params, nullptr, m_ptrs.data(),
                                                     m_lengths.data(), m_formats.data(), 0)
                                 : PQsendQueryPrepared(m_conn, m_name.constData(), m_params, m_ptrs.data(),
                                                       m_lengths.data(), m_formats.data(), 0))
            == 1;
    }

    // What waits (deferred transaction statements, writes sent without their
    // answers) and this statement in one round trip. A failure before this
    // statement becomes its result, with the failing statement's text as the
    // context (the server skipped the rest).
    void execInPipeline(QString& context)
    {
        if (m_params == 0 && m_name.isEmpty() && !m_preparable) {
            // Without values the text may hold several statements: one simple
            // query after the answers of what was sent, with what is deferred.
            m_cache->flushPipeline();
            QByteArray all = m_cache->takeDeferredText();
            m_res = PQexec(m_conn, (all + m_sql).constData());
            return;
        }
        m_cache->pipelineEnter();
        if (!sendOwn()) {
            m_cache->pipelineSync(false);
            m_res = nullptr;
            return;
        }
        m_cache->pipelineSent(m_text, false);
        const StatementCache::SyncResult r = m_cache->pipelineSync(true);
        if (r.failed) {
            if (r.own)
                PQclear(static_cast<PGresult*>(r.own));
            m_res = static_cast<PGresult*>(r.failed);
            context = r.failedText;
        } else {
            m_res = static_cast<PGresult*>(r.own);
        }
    }

    void prepare()
    {
        if (m_cache->pipelineActive()) {
            // The preparation joins the pipeline; a failure shows at its sync.
            if (PQsendPrepare(m_conn, m_name.constData(), m_sql.constData(), m_params, nullptr) != 1)
                fail(Backend::PostgreSQL, QString::fromUtf8(PQerrorMessage(m_conn)).trimmed(),
                     QStringLiteral("08006"), m_text);
            m_prepared = true;
            // Its answer sets the count (0) when the server prepared it.
            m_pipelinePrepare = std::make_shared<int>(-1);
            m_cache->pipelineSent(m_text, true, m_pipelinePrepare);
            return;
        }
        PGresult* r = PQprepare(m_conn, m_name.constData(), m_sql.constData(), m_params, nullptr);
        const bool ok = r && PQresultStatus(r) == PGRES_COMMAND_OK;
        const QString code = pgErrorCode(r);
        const QString text = ok ? QString() : pgErrorText(m_conn, r);
        if (r)
            PQclear(r);
        if (!ok)
            fail(Backend::PostgreSQL, text, code, m_text);
        m_prepared = true;
    }

    // A preparation sent in a pipeline whose answer has been read (the
    // pipeline holds it no more) without success: a statement before it failed
    // and the server skipped it, so the name does not exist there. It is
    // prepared again under a new name (the old one may still be taken).
    void prepareAgainIfLost()
    {
        if (!m_pipelinePrepare || m_pipelinePrepare.use_count() > 1)
            return;
        const bool lost = *m_pipelinePrepare < 0;
        m_pipelinePrepare.reset();
        if (!lost)
            return;
        m_prepared = false;
        m_name += "_";
        prepare();
    }

    PGconn* m_conn;
    QString m_text;
    QByteArray m_sql;
    int m_params;
    QByteArray m_name;
    std::shared_ptr<int> m_pipelinePrepare; // while a pipelined preparation's answer is unknown
    std::shared_ptr<StatementCache::KeptAnswer> m_ahead; // a read sent ahead, its rows not taken yet
    bool m_preparable;
    StatementCache* m_cache;
    static constexpr size_t kNoOffset = size_t(-1);
    std::string m_values;
    std::vector<size_t> m_offsets;
    QStringEncoder m_toUtf8{QStringEncoder::Utf8, QStringConverter::Flag::Stateless};
    std::vector<const char*> m_ptrs;
    std::vector<int> m_lengths;
    std::vector<int> m_formats;
    bool m_prepared = false;
    bool m_usable = true;
    PGresult* m_res = nullptr;
    std::vector<Oid> m_types; // per column of m_res
    std::vector<Okuma> m_kinds; // the same, as read
    // Per column, the moment read last from its text.
    mutable std::vector<SonOkunan> m_son;
    int m_rows = 0;
    int m_row = -1;
    int m_affected = 0;
    bool m_recordReady = false;
    QSqlRecord m_record;
};

} // namespace

// ---------------------------------------------------------------------------

StatementCache::~StatementCache()
{
    // Db::close detaches the cache before the connection closes. A cache that
    // ends without it belongs to a connection still registered at program
    // exit, and Qt may have closed that connection (and freed its client
    // handle) first: the kept statements end without a word to the handle.
    detach();
}

void StatementCache::detach()
{
    // SQLite statements must end before the connection closes; PostgreSQL's end with it.
    for (auto& [text, idle] : m_idle)
        for (auto& s : idle.statements)
            if (m_backend == Backend::PostgreSQL)
                s->detach();
    m_idle.clear();
    for (Recent& r : m_recent)
        r = Recent();
    m_kept = 0;
    ++m_generation;
    m_sent.clear();
    m_handle = nullptr;
}

size_t StatementCache::TextHash::operator()(const QString& text) const noexcept
{
    constexpr qsizetype kEnd = 48, kBetween = 32;
    const qsizetype n = text.size();
    if (n <= 2 * kEnd + kBetween)
        return qHash(text);
    char16_t sample[2 * kEnd + kBetween];
    const char16_t* s = reinterpret_cast<const char16_t*>(text.constData());
    std::copy(s, s + kEnd, sample);
    std::copy(s + n - kEnd, s + n, sample + kEnd);
    const qsizetype step = (n - 2 * kEnd) / kBetween;
    for (qsizetype i = 0; i < kBetween; ++i)
        sample[2 * kEnd + i] = s[kEnd + i * step];
    return qHash(QStringView(sample, std::size(sample)), size_t(n));
}

StatementCache::Recent& StatementCache::recentSlot(Recent* recent, const QChar* data)
{
    const auto a = reinterpret_cast<quintptr>(data);
    return recent[((a >> 4) ^ (a >> 12)) % RecentKept];
}

StatementCache::Idle* StatementCache::findIdle(const QString& text)
{
    const QChar* data = text.constData();
    const qsizetype size = text.size();
    Recent& r = recentSlot(m_recent, data);
    if (r.data == data && r.size == size && r.idle)
        return r.idle;
    auto it = m_idle.find(text);
    if (it == m_idle.end())
        return nullptr;
    if (it->first.constData() == data)
        r = {data, size, &it->second};
    return &it->second;
}

StatementCache::Entry StatementCache::take(const QString& text, bool samePlanForEveryValue)
{
    if (!m_handle)
        throw DbError(DbError::Kind::ConnectionFailed, QStringLiteral("Veritabanı bağlantısı kapalı."));
    Idle* idle = findIdle(text);
    if (idle && !idle->statements.empty()) {
        Entry e{std::move(idle->statements.back()), m_generation, idle->names};
        idle->statements.pop_back();
        e.statement->cacheSlot = idle;
        --m_kept;
        return e;
    }
    const PlaceholderScan scan = scanPlaceholders(text);
    const QString sql = positionalStatement(text, scan, m_backend);
    if (m_backend == Backend::SQLite) {
        Entry e{std::make_unique<SqliteStatement>(static_cast<sqlite3*>(m_handle), text, sql), m_generation, scan.names};
        e.statement->cacheSlot = idle;
        return e;
    }
    // A text run for the first time is sent unnamed (one round trip); from its
    // second run on it is prepared once and kept.
    // A statement without values is named too when the server can prepare it
    // (a counter's UPDATE ... RETURNING runs on every document): its later
    // runs skip the parse and the plan.
    // A statement that compares a bound value as a range (a date span, a code
    // from-to, a LIKE) is never prepared: from a prepared statement's sixth
    // run the server may switch to one generic plan for every value, and a
    // range's rows turn on its values (a day against a year). Sent unnamed, it
    // is planned for the values of each run. A caller that knows the plan is
    // the same for every value (the newest row of a key before a moment) keeps
    // it prepared all the same.
    QByteArray name;
    if (!scan.names.isEmpty() || pgPreparable(text)) {
        const auto seen = m_seen.constFind(text);
        if (seen != m_seen.cend()) {
            if (!seen.value())
                name = "tornaly_s" + QByteArray::number(++m_nextName);
        } else {
            if (m_seen.size() > 4 * MaxKept)
                m_seen.clear();
            m_seen.insert(text, !samePlanForEveryValue && PlannedPerRun(text));
        }
    }
    Entry e{std::make_unique<PgStatement>(static_cast<PGconn*>(m_handle), text, sql, int(scan.names.size()), name,
                                          pgPreparable(text), this),
            m_generation, scan.names};
    e.statement->cacheSlot = idle;
    return e;
}

void StatementCache::giveBack(const QString& text, Entry entry)
{
    if (!entry.statement || !m_handle || entry.generation != m_generation || !entry.statement->reusable()
        || !entry.statement->worthKeeping())
        return;
    entry.statement->finish();
    if (m_kept >= MaxKept)
        clear();
    // The slot the statement was taken from stands while the generation does
    // (only clear() removes slots, and it starts a new generation).
    Idle* idle = entry.generation == m_generation ? static_cast<Idle*>(entry.statement->cacheSlot) : nullptr;
    if (!idle) {
        auto [it, added] = m_idle.try_emplace(text);
        idle = &it->second;
        if (added)
            idle->names = std::move(entry.names);
    }
    idle->statements.push_back(std::move(entry.statement));
    ++m_kept;
}

void StatementCache::clear()
{
    m_idle.clear();
    for (Recent& r : m_recent)
        r = Recent();
    m_kept = 0;
    ++m_generation;
}

bool StatementCache::inTransaction() const
{
    if (!m_handle)
        return false;
    if (m_backend == Backend::SQLite)
        return !sqlite3_get_autocommit(static_cast<sqlite3*>(m_handle));
    return !m_deferred.empty() || PQtransactionStatus(static_cast<PGconn*>(m_handle)) != PQTRANS_IDLE;
}

void StatementCache::deferControl(const QByteArray& statement)
{
    m_deferred.push_back(statement);
}

bool StatementCache::dropDeferred(const QByteArray& opening)
{
    const auto it = std::find(m_deferred.begin(), m_deferred.end(), opening);
    if (it == m_deferred.end())
        return false;
    m_deferred.erase(it, m_deferred.end());
    return true;
}

void StatementCache::flushDeferred()
{
    flushPipeline();
    if (!m_deferred.empty())
        execDirect(QString());
}

QByteArray StatementCache::takeDeferredText()
{
    QByteArray all;
    for (const QByteArray& d : m_deferred)
        all += d + "; ";
    m_deferred.clear();
    return all;
}

void StatementCache::pipelineEnter()
{
    auto* conn = static_cast<PGconn*>(m_handle);
    if (!conn)
        throw DbError(DbError::Kind::ConnectionFailed, QStringLiteral("Veritabanı bağlantısı kapalı."));
    if (m_sent.empty() && PQpipelineStatus(conn) == PQ_PIPELINE_OFF && PQenterPipelineMode(conn) != 1)
        fail(m_backend, QString::fromUtf8(PQerrorMessage(conn)).trimmed(), QStringLiteral("08006"), QString());
    // What waits goes first, in its order.
    std::vector<QByteArray> deferred;
    deferred.swap(m_deferred);
    for (const QByteArray& d : deferred) {
        if (PQsendQueryParams(conn, d.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0) != 1) {
            const QString text = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
            flushPipeline(false);
            fail(m_backend, text, QStringLiteral("08006"), QString::fromLatin1(d));
        }
        m_sent.push_back({QString::fromLatin1(d), {}, {}});
    }
}

StatementCache::KeptAnswer::~KeptAnswer()
{
    if (result)
        PQclear(static_cast<PGresult*>(result));
}

void StatementCache::pipelineSent(const QString& text, bool mayRead, std::shared_ptr<int> count,
                                  std::shared_ptr<KeptAnswer> keep)
{
    m_sent.push_back({text, std::move(count), std::move(keep)});
    if (mayRead && int(m_sent.size()) >= MaxPipelined)
        flushPipeline();
}

StatementCache::SyncResult StatementCache::pipelineSync(bool ownLast)
{
    SyncResult out;
    auto* conn = static_cast<PGconn*>(m_handle);
    std::vector<Sent> sent;
    sent.swap(m_sent);
    if (!conn)
        return out;
    bool ok = PQpipelineSync(conn) == 1;
    // Every answer up to the sync is read, so that the connection leaves
    // pipeline mode whatever failed.
    for (size_t i = 0; ok && i < sent.size(); ++i) {
        PGresult* r = PQgetResult(conn);
        if (!r) {
            ok = false;
            break;
        }
        const ExecStatusType st = PQresultStatus(r);
        const bool own = ownLast && i + 1 == sent.size();
        if ((st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK) && sent[i].count) {
            const char* n = PQcmdTuples(r);
            *sent[i].count = n && *n ? std::atoi(n) : 0;
        }
        if (st == PGRES_FATAL_ERROR && !out.failed) {
            out.failed = r;
            out.failedText = sent[i].text;
        } else if (own) {
            out.own = r;
        } else if (st == PGRES_TUPLES_OK && sent[i].keep && sent[i].keep.use_count() > 1) {
            sent[i].keep->result = r;
            sent[i].keep->answered = true;
        } else {
            PQclear(r);
        }
        while (PGresult* rest = PQgetResult(conn)) // the NULL that ends each statement's answers
            PQclear(rest);
    }
    while (ok) {
        PGresult* r = PQgetResult(conn);
        if (!r)
            break;
        const bool sync = PQresultStatus(r) == PGRES_PIPELINE_SYNC;
        PQclear(r);
        if (sync)
            break;
    }
    PQexitPipelineMode(conn);
    out.broken = !ok;
    return out;
}

void StatementCache::flushPipeline(bool throwErrors)
{
    if (m_sent.empty())
        return;
    auto* conn = static_cast<PGconn*>(m_handle);
    const SyncResult r = pipelineSync(false);
    if (r.failed) {
        auto* res = static_cast<PGresult*>(r.failed);
        const QString code = pgErrorCode(res);
        const QString text = pgErrorText(conn, res);
        PQclear(res);
        if (throwErrors)
            fail(m_backend, text, code, r.failedText);
    } else if (r.broken && throwErrors) {
        fail(m_backend, QString::fromUtf8(PQerrorMessage(conn)).trimmed(), QStringLiteral("08006"), QString());
    }
}

bool StatementCache::transactionFailed() const
{
    return m_handle && m_backend == Backend::PostgreSQL
        && PQtransactionStatus(static_cast<PGconn*>(m_handle)) == PQTRANS_INERROR;
}

void StatementCache::execDirect(const QString& statement)
{
    if (!m_handle)
        throw DbError(DbError::Kind::ConnectionFailed, QStringLiteral("Veritabanı bağlantısı kapalı."));
    const QByteArray sql = statement.toUtf8();
    if (m_backend == Backend::SQLite) {
        auto* db = static_cast<sqlite3*>(m_handle);
        char* err = nullptr;
        if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &err) != SQLITE_OK) {
            const QString text = QString::fromUtf8(err ? err : sqlite3_errmsg(db));
            sqlite3_free(err);
            fail(m_backend, text, QString::number(sqlite3_extended_errcode(db)), statement);
        }
        return;
    }
    auto* conn = static_cast<PGconn*>(m_handle);
    if (!m_sent.empty()) {
        const bool rollingBack = statement.startsWith(QLatin1String("ROLLBACK"));
        if (!rollingBack && !statement.isEmpty() && !statement.contains(QLatin1Char(';'))) {
            // A COMMIT or RELEASE joins what was sent: one round trip for all.
            pipelineEnter();
            if (PQsendQueryParams(conn, sql.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0) != 1) {
                const QString text = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
                flushPipeline(false);
                fail(m_backend, text, QStringLiteral("08006"), statement);
            }
            m_sent.push_back({statement, {}, {}});
            const SyncResult s = pipelineSync(true);
            auto* res = static_cast<PGresult*>(s.failed ? s.failed : s.own);
            if (s.failed && s.own)
                PQclear(static_cast<PGresult*>(s.own));
            const ExecStatusType st = res ? PQresultStatus(res) : PGRES_FATAL_ERROR;
            if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK) {
                PQclear(res);
                return;
            }
            const QString code = res ? pgErrorCode(res) : QStringLiteral("08006");
            const QString text = pgErrorText(conn, res);
            if (res)
                PQclear(res);
            fail(m_backend, text, code, s.failed ? s.failedText : statement);
        }
        // A rollback undoes what was sent anyway: its answers are read and dropped.
        flushPipeline(!rollingBack);
    }
    QByteArray all = takeDeferredText();
    all += sql;
    PGresult* r = PQexec(conn, all.constData());
    const ExecStatusType st = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
    if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK || st == PGRES_EMPTY_QUERY) {
        PQclear(r);
        return;
    }
    const QString code = pgErrorCode(r);
    const QString text = pgErrorText(conn, r);
    if (r)
        PQclear(r);
    fail(m_backend, text, code, statement);
}

} // namespace tornaly
