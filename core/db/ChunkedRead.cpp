#include "db/ChunkedRead.h"

#include <QtGlobal>
#include <atomic>

namespace tornaly {

namespace {

// Cursor names are unique in the process, so that reads on one connection never meet.
QString cursorName()
{
    static std::atomic<quint64> next{0};
    return QStringLiteral("TORNALY_PARCA_%1").arg(++next);
}

} // namespace

ChunkedRead::ChunkedRead(const Db& db, const QString& select, int chunkRows)
    : m_db(db), m_cursor(db.backend() == Backend::PostgreSQL), m_chunkRows(qMax(1, chunkRows)), m_statement(db)
{
    if (m_cursor) {
        m_name = cursorName();
        m_statement.prepare(QStringLiteral("DECLARE %1 NO SCROLL CURSOR FOR\n%2").arg(m_name, select));
    } else {
        m_statement.prepare(select);
    }
}

ChunkedRead::~ChunkedRead()
{
    // A read left before its end: its transaction rolls back, which closes the cursor.
    m_fetch.reset();
    m_tx.reset();
}

Query* ChunkedRead::nextChunk()
{
    if (!m_cursor) {
        if (m_started)
            return nullptr;
        m_started = true;
        return &m_statement.exec();
    }
    if (m_last) {
        close();
        return nullptr;
    }
    if (!m_started) {
        m_started = true;
        m_tx = std::make_unique<Transaction>(m_db);
        m_statement.exec();
        m_statement.finish();
        m_fetch = std::make_unique<Query>(m_db, QStringLiteral("FETCH %1 FROM %2").arg(m_chunkRows).arg(m_name));
    }
    m_fetch->exec();
    // A chunk short of the size is the last one.
    m_last = m_fetch->rowsAffected() < m_chunkRows;
    return m_fetch.get();
}

void ChunkedRead::close()
{
    if (!m_tx)
        return;
    m_fetch.reset();
    Query(m_db, QStringLiteral("CLOSE ") + m_name).exec();
    m_tx->commit();
    m_tx.reset();
}

} // namespace tornaly
