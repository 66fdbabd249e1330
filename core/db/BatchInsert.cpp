#include "db/BatchInsert.h"
#include "db/KayitBildirimi.h"
#include "db/MultiRowInsert.h"
#include "db/Statement.h"

#include <QHash>
#include <QLocale>

#include <charconv>
#include <cmath>
#include <QSqlError>
#include <libpq-fe.h>

namespace tornaly {

namespace {

void requirePlainNames(const QString& table, const QStringList& columns)
{
    // Names become statement text: only plain identifiers are accepted.
    bool plain = Dialect::isPlainIdentifier(table) && !columns.isEmpty();
    for (const QString& c : columns)
        plain = plain && Dialect::isPlainIdentifier(c);
    if (!plain)
        throw DbError(DbError::Kind::Other, QStringLiteral("Geçersiz tablo ya da alan adı: %1").arg(table));
}

// SQLite's statement for a table and its columns, made (and its names
// checked) once per thread: a save makes its batches anew every time.
QString sqliteInsertText(const QString& table, const QStringList& columns)
{
    struct Made {
        QStringList columns;
        QString text;
    };
    thread_local QHash<QString, QList<Made>> made;
    QList<Made>& ofTable = made[table];
    for (const Made& m : ofTable)
        if (m.columns == columns)
            return m.text;
    requirePlainNames(table, columns);
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral(":P%1").arg(i);
    const QString text = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                             .arg(table, columns.join(QLatin1String(", ")), marks.join(QLatin1String(", ")));
    ofTable.append({columns, text});
    return text;
}

} // namespace

BatchInsert::BatchInsert(const Db& db, const QString& table, const QStringList& columns)
    : m_db(db), m_table(table), m_columns(columns)
{
    if (db.backend() == Backend::SQLite)
        m_insert = std::make_unique<Query>(db, sqliteInsertText(table, columns));
    else
        requirePlainNames(table, columns);
}

BatchInsert::~BatchInsert() = default;

BatchInsert& BatchInsert::value(const QVariant& v)
{
    if (m_column >= m_columns.size())
        throw DbError(DbError::Kind::Other, QStringLiteral("Toplu kayıtta satırın alan sayısı fazla: %1").arg(m_table));
    if (m_insert) {
        m_insert->bindAt(m_column, v);
    } else {
        // COPY passes no statement through the column check: the text is checked here.
        if (v.typeId() == QMetaType::QString) {
            if (m_sizes.empty())
                m_sizes.assign(size_t(m_columns.size()), -1);
            int& size = m_sizes[size_t(m_column)];
            if (size < 0)
                size = m_db.columnSize(m_table, m_columns.at(m_column));
            // A text within the size fits; a longer one goes through the whole check.
            if (size > 0 && static_cast<const QString*>(v.constData())->size() > size)
                m_db.requireFits(m_table, m_columns.at(m_column), *static_cast<const QString*>(v.constData()));
        }
        if (m_copying) {
            appendCopyValue(v);
        } else {
            if (m_values.capacity() == 0)
                m_values.reserve(size_t(m_columns.size()) * 16);
            m_values.push_back(v);
        }
    }
    ++m_column;
    return *this;
}

void BatchInsert::endRow()
{
    if (m_column != m_columns.size())
        throw DbError(DbError::Kind::Other, QStringLiteral("Toplu kayıtta satırın alan sayısı eksik: %1").arg(m_table));
    m_column = 0;
    if (m_insert) {
        m_insert->exec();
        ++m_written;
        return;
    }
    if (m_copying)
        m_copy.back() = '\n';
    ++m_pendingRows;
    // Past what goes inline the rows go by COPY: each next row is written
    // into its text as it is given.
    if (!m_copying && m_pendingRows > RowsInline)
        startCopy();
    if (m_pendingRows >= RowsPerCopy)
        sendCopy();
}

void BatchInsert::startCopy()
{
    m_copy.clear();
    m_copy.reserve(m_values.size() * 12);
    for (size_t i = 0; i < m_values.size(); ++i) {
        appendCopyValue(m_values[i]);
        if ((i + 1) % size_t(m_columns.size()) == 0)
            m_copy.back() = '\n';
    }
    m_values.clear();
    m_copying = true;
}

void BatchInsert::flush()
{
    if (m_column != 0)
        throw DbError(DbError::Kind::Other, QStringLiteral("Toplu kayıtta yarım satır kaldı: %1").arg(m_table));
    if (m_insert || m_pendingRows == 0)
        return;
    if (!m_copying && m_pendingRows <= RowsInline)
        sendInline();
    else
        sendCopy();
}

void BatchInsert::sendInline()
{
    MultiRowInsert rows(m_db, m_table, m_columns);
    rows.setSendLater(true);
    for (size_t i = 0; i < m_values.size(); ++i) {
        rows.value(std::move(m_values[i]));
        if ((i + 1) % size_t(m_columns.size()) == 0)
            rows.endRow();
    }
    rows.flush();
    m_written += m_pendingRows;
    m_pendingRows = 0;
    m_values.clear();
}

namespace {

// `text` as a COPY field: UTF-8 with backslash, tab and line ends escaped,
// written in one pass into room made for the longest outcome (three bytes
// per UTF-16 unit). A text with a surrogate (a character beyond the first
// plane, or half of one) goes through Qt's UTF-8 and the escapes.
void appendCopyTextByUtf8(std::string& out, QStringView text)
{
    const QByteArray utf8 = text.toUtf8();
    for (const char c : utf8) {
        switch (c) {
        case '\\': out.append("\\\\", 2); break;
        case '\t': out.append("\\t", 2); break;
        case '\n': out.append("\\n", 2); break;
        case '\r': out.append("\\r", 2); break;
        default: out.push_back(c); break;
        }
    }
}

void appendCopyText(std::string& out, QStringView text)
{
    const size_t at = out.size();
    out.resize(at + 3 * size_t(text.size()));
    char* const start = out.data() + at;
    char* d = start;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            if (u >= 0x20 && u != u'\\') {
                *d++ = char(u);
                continue;
            }
            switch (u) {
            case u'\\': *d++ = '\\'; *d++ = '\\'; break;
            case u'\t': *d++ = '\\'; *d++ = 't'; break;
            case u'\n': *d++ = '\\'; *d++ = 'n'; break;
            case u'\r': *d++ = '\\'; *d++ = 'r'; break;
            default: *d++ = char(u); break; // another control character, as it is
            }
        } else if (u < 0x800) {
            *d++ = char(0xC0 | (u >> 6));
            *d++ = char(0x80 | (u & 0x3F));
        } else if (!QChar::isSurrogate(u)) {
            *d++ = char(0xE0 | (u >> 12));
            *d++ = char(0x80 | ((u >> 6) & 0x3F));
            *d++ = char(0x80 | (u & 0x3F));
        } else {
            out.resize(at);
            appendCopyTextByUtf8(out, text);
            return;
        }
    }
    out.resize(at + size_t(d - start));
}

void appendCopyNumber(std::string& out, qlonglong n)
{
    char buffer[24];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, n);
    out.append(buffer, size_t(r.ptr - buffer));
}

// The shortest text that reads back as the same double; a whole number
// within the range doubles hold exactly, as an integer.
void appendCopyNumber(std::string& out, double d)
{
    if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9007199254740992.0 && !(d == 0 && std::signbit(d))) {
        appendCopyNumber(out, qlonglong(d));
        return;
    }
    if (!std::isfinite(d)) {
        out += QByteArray::number(d, 'g', QLocale::FloatingPointShortest).toStdString();
        return;
    }
    char buffer[32];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, d);
    out.append(buffer, size_t(r.ptr - buffer));
}

} // namespace

void BatchInsert::appendCopyValue(const QVariant& raw)
{
    // The kinds a batch mostly carries are written straight from the value;
    // the rest (dates, times, flags) as the database layer converts them.
    switch (raw.typeId()) {
    case QMetaType::QString: case QMetaType::Double: case QMetaType::Int: case QMetaType::LongLong:
        if (raw.isNull())
            m_copy.append("\\N", 2);
        else if (raw.typeId() == QMetaType::QString)
            appendCopyText(m_copy, *static_cast<const QString*>(raw.constData()));
        else if (raw.typeId() == QMetaType::Double)
            appendCopyNumber(m_copy, *static_cast<const double*>(raw.constData()));
        else if (raw.typeId() == QMetaType::Int)
            appendCopyNumber(m_copy, qlonglong(*static_cast<const int*>(raw.constData())));
        else
            appendCopyNumber(m_copy, *static_cast<const qlonglong*>(raw.constData()));
        m_copy.push_back('\t');
        return;
    default:
        break;
    }
    const QVariant v = Query::toDbValue(raw, Backend::PostgreSQL);
    if (v.isNull()) {
        m_copy += "\\N\t";
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Double: case QMetaType::Float:
        appendCopyNumber(m_copy, v.toDouble());
        break;
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Short: case QMetaType::Long:
    case QMetaType::UInt: case QMetaType::UShort: case QMetaType::ULong:
        appendCopyNumber(m_copy, v.toLongLong());
        break;
    case QMetaType::Bool:
        m_copy += v.toBool() ? "t" : "f";
        break;
    case QMetaType::QByteArray: {
        // bytea in hex, itself escaped once more for COPY's backslash.
        m_copy += "\\\\x";
        m_copy += v.toByteArray().toHex().toStdString();
        break;
    }
    default:
        appendCopyText(m_copy, v.toString());
        break;
    }
    m_copy.push_back('\t');
}

void BatchInsert::sendCopy()
{
    auto* conn = static_cast<PGconn*>(m_db.nativeHandle());
    if (!conn)
        throw DbError(DbError::Kind::ConnectionFailed, QStringLiteral("Veritabanı bağlantısı açık değil."));
    const QString statement = QStringLiteral("COPY %1 (%2) FROM STDIN").arg(m_table, m_columns.join(QLatin1String(", ")));
    if (!m_copying)
        startCopy();
    const int rows = m_pendingRows;
    m_pendingRows = 0;
    std::string data;
    data.swap(m_copy);
    m_copy.reserve(data.size());

    auto failWith = [&](PGresult* r) {
        const char* code = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
        const char* msg = r ? PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
        const QSqlError err(QString(), QString::fromUtf8(msg ? msg : PQerrorMessage(conn)).trimmed(),
                            QSqlError::StatementError, QString::fromLatin1(code ? code : ""));
        if (r)
            PQclear(r);
        // Drain what is left of the exchange so that the connection stays usable.
        while (PGresult* rest = PQgetResult(conn))
            PQclear(rest);
        throwDbError(err, Backend::PostgreSQL, statement);
    };

    PGresult* r = PQexec(conn, statement.toUtf8().constData());
    if (!r || PQresultStatus(r) != PGRES_COPY_IN)
        failWith(r);
    PQclear(r);
    if (PQputCopyData(conn, data.data(), int(data.size())) != 1 || PQputCopyEnd(conn, nullptr) != 1)
        failWith(nullptr);
    r = PQgetResult(conn);
    if (!r || PQresultStatus(r) != PGRES_COMMAND_OK)
        failWith(r);
    PQclear(r);
    while (PGresult* rest = PQgetResult(conn))
        PQclear(rest);
    m_written += rows;
    // COPY passes no statement through Query: the write is told here.
    TabloYazildi(m_db.name(), m_db.inTransaction(), m_table.toUpper());
}

} // namespace tornaly
