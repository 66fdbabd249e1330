/*
 * Gathers rows value by value in one flat vector and sends them as multi-row INSERT statements,
 * whose texts are built once per row count and kept for the thread. endRow sends a statement's
 * worth as soon as it is full; flush sends the rest in halving chunks. The rows per statement are
 * capped by the engine's limit on bound values.
 */
#include "db/MultiRowInsert.h"
#include "db/DbError.h"
#include "db/Dialect.h"

#include <algorithm>
#include <sqlite3.h>

namespace tornaly {

MultiRowInsert::MultiRowInsert(const Db& db, const QString& table, const QStringList& columns, const QString& conflict)
    : m_db(db), m_conflict(conflict), m_columns(int(columns.size()))
{
    // Names become statement text: only plain identifiers are accepted.
    bool plain = Dialect::isPlainIdentifier(table) && !columns.isEmpty();
    for (const QString& c : columns)
        plain = plain && Dialect::isPlainIdentifier(c);
    if (!plain)
        throw DbError(DbError::Kind::Other, QStringLiteral("Geçersiz tablo ya da alan adı: %1").arg(table));
    m_head = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(table, columns.join(QLatin1String(", ")));
    // Node-based maps: a text map stays where it is while others are added.
    thread_local std::unordered_map<QString, std::unordered_map<int, QString>> metinler;
    // The key joins head and conflict clause, so instances on one thread with the same table,
    // columns and clause share one map; unordered_map keeps its values in place as others are
    // added.
    m_texts = &metinler[m_head + QLatin1Char('\n') + m_conflict];
    // Example: 10 columns under a limit of 999 give min(128, 99) = 99 rows per statement; a row
    // wider than the limit still gets 1.
    m_rowsPerStatement = std::max(1, std::min(RowsPerStatement, maxBoundValues(db) / m_columns));
    m_values.reserve(size_t(m_rowsPerStatement * m_columns));
}

int MultiRowInsert::maxBoundValues(const Db& db)
{
    if (db.backend() == Backend::PostgreSQL)
        return 65535; // the protocol counts parameters in 16 bits
    auto* h = static_cast<sqlite3*>(db.nativeHandle());
    return h ? sqlite3_limit(h, SQLITE_LIMIT_VARIABLE_NUMBER, -1) : 999;
}

MultiRowInsert::~MultiRowInsert() = default;

MultiRowInsert& MultiRowInsert::value(const QVariant& v)
{
    return value(QVariant(v));
}

MultiRowInsert& MultiRowInsert::value(QVariant&& v)
{
    if (m_column >= m_columns)
        throw DbError(DbError::Kind::Other, QStringLiteral("Toplu kayıtta satırın alan sayısı fazla."));
    m_values.push_back(std::move(v));
    ++m_column;
    return *this;
}

void MultiRowInsert::endRow()
{
    if (m_column != m_columns)
        throw DbError(DbError::Kind::Other, QStringLiteral("Toplu kayıtta satırın alan sayısı eksik."));
    m_column = 0;
    // Only a full statement is sent here; fewer rows wait for flush.
    if (pendingRows() == m_rowsPerStatement) {
        send(0, m_rowsPerStatement);
        m_values.clear();
    }
}

void MultiRowInsert::flush()
{
    if (m_column != 0)
        throw DbError(DbError::Kind::Other, QStringLiteral("Toplu kayıtta yarım satır kaldı."));
    int row = 0;
    const int rows = pendingRows();
    // Example: 100 pending rows with 128 per statement go as 64, then 32, then 4.
    for (int part = m_rowsPerStatement; part > 0; part /= 2)
        while (rows - row >= part) {
            send(row, part);
            row += part;
        }
    m_values.clear();
}

void MultiRowInsert::clear()
{
    m_values.clear();
    m_column = 0;
}

const QString& MultiRowInsert::statementFor(int rows)
{
    auto it = m_texts->find(rows);
    if (it != m_texts->end())
        return it->second;
    QString sql = m_head;
    int n = 0;
    for (int r = 0; r < rows; ++r) {
        sql += r == 0 ? QStringLiteral("(") : QStringLiteral(", (");
        for (int c = 0; c < m_columns; ++c)
            sql += (c == 0 ? QStringLiteral(":P") : QStringLiteral(", :P")) + QString::number(n++);
        sql += QLatin1Char(')');
    }
    if (!m_conflict.isEmpty())
        sql += QLatin1Char(' ') + m_conflict;
    return m_texts->emplace(rows, std::move(sql)).first->second;
}

void MultiRowInsert::send(int firstRow, int rows)
{
    Query q(m_db, statementFor(rows));
    const size_t from = size_t(firstRow) * size_t(m_columns);
    const int n = rows * m_columns;
    // The values are dropped once sent: they move into the statement.
    for (int i = 0; i < n; ++i)
        q.bindAt(i, std::move(m_values[from + size_t(i)]));
    // A deferred statement adds nothing to the affected count.
    if (m_later) {
        q.execLater();
        return;
    }
    q.exec();
    m_affected += q.rowsAffected();
}

} // namespace tornaly
