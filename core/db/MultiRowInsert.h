#pragma once
#include "db/Database.h"

#include <unordered_map>
#include <vector>

namespace tornaly {

// Many rows of one INSERT, with an ON CONFLICT clause of its own, sent as
// multi-row VALUES lists: on PostgreSQL every statement is a round trip, and
// a few hundred rows in one cost about what one row costs. The text is the
// same on both backends. Rows are given value by value, in the order of the
// columns, each closed by endRow(); they are written when a statement's worth
// is collected and at flush(). Two rows with the same conflict key must not
// meet in one statement (PostgreSQL refuses to update a row twice in one):
// the caller flushes between them. Nothing is written after an exception
// that flush() did not reach, so the caller's transaction decides.
class MultiRowInsert {
public:
    // `conflict` follows the VALUES lists as it stands ("ON CONFLICT (...) DO ...",
    // empty for none); it may name `excluded.` columns but binds nothing.
    MultiRowInsert(const Db& db, const QString& table, const QStringList& columns, const QString& conflict = {});
    ~MultiRowInsert();
    MultiRowInsert(const MultiRowInsert&) = delete;
    MultiRowInsert& operator=(const MultiRowInsert&) = delete;

    MultiRowInsert& value(const QVariant& v);
    MultiRowInsert& value(QVariant&& v);
    // Closes the row; throws DbError when it has not one value per column, or
    // when writing a full statement's rows fails.
    void endRow();
    // Writes the rows not yet written; throws DbError.
    void flush();
    // Drops the rows not yet written (a savepoint they belonged to was undone).
    void clear();
    int pendingRows() const { return int(m_values.size() / size_t(m_columns)); }
    // Rows the statements so far inserted or updated, as the backend counts them.
    qint64 rowsAffected() const { return m_affected; }
    // The statements go without waiting for their answers (Db::execLater):
    // inside a transaction on PostgreSQL they join the next round trip, and
    // rowsAffected() stays 0.
    void setSendLater(bool later) { m_later = later; }
    // Rows in one statement on this connection: RowsPerStatement, or fewer
    // where that many rows would bind more values than the engine takes.
    int rowsPerStatement() const { return m_rowsPerStatement; }

    // Rows in one statement; what is left at flush() goes in halves of it
    // (64, 32, ...), so a table is prepared under a handful of texts only.
    static constexpr int RowsPerStatement = 128;
    // The most values one statement may bind on `db`.
    static int maxBoundValues(const Db& db);

private:
    void send(int firstRow, int rows);
    const QString& statementFor(int rows);

    Db m_db;
    QString m_head;
    QString m_conflict;
    int m_columns = 0;
    int m_column = 0;
    int m_rowsPerStatement = RowsPerStatement;
    bool m_later = false;
    qint64 m_affected = 0;
    std::vector<QVariant> m_values; // the pending rows' values, row after row
    // Statement text by its number of rows, kept for the thread's life per
    // table, columns and conflict clause: a document's lines are sent under
    // the very text of the last time, so the connection's statement cache
    // finds it without building or hashing it again.
    std::unordered_map<int, QString>* m_texts = nullptr;
};

} // namespace tornaly
