#pragma once
#include "db/Database.h"

#include <QString>
#include <memory>

namespace tornaly {

// Reads a SELECT's rows a chunk at a time, so that the client never holds
// the whole result at once (a list read to its end for an export or a
// print). PostgreSQL's client would build the whole result in memory before
// the first row is read: there the rows come through a cursor (DECLARE, then
// FETCH of `chunkRows` rows at a time) inside a transaction of its own, or a
// savepoint of the one open on the connection. SQLite already reads row by
// row as its statement steps: there it is the one statement.
//
//   ChunkedRead r(db, select, 8192);
//   r.statement().bindAll(values);
//   while (Query* q = r.nextChunk())
//       while (q->next()) ...;
//
// The first chunk is given even when it holds no rows (its fields tell the
// columns). Every failure throws DbError; a read left before its end is
// closed by the destructor.
class ChunkedRead {
public:
    ChunkedRead(const Db& db, const QString& select, int chunkRows);
    ~ChunkedRead();
    ChunkedRead(const ChunkedRead&) = delete;
    ChunkedRead& operator=(const ChunkedRead&) = delete;

    // The statement whose values are bound before the first chunk.
    Query& statement() { return m_statement; }
    // The next chunk's rows; null once every row has been given.
    Query* nextChunk();
    // True where the rows come a chunk at a time (PostgreSQL).
    bool inChunks() const { return m_cursor; }

private:
    void close();

    Db m_db;
    bool m_cursor = false;
    int m_chunkRows = 0;
    QString m_name;
    Query m_statement;
    std::unique_ptr<Transaction> m_tx;
    std::unique_ptr<Query> m_fetch;
    bool m_started = false;
    bool m_last = false; // the chunk given last was the end
};

} // namespace tornaly
