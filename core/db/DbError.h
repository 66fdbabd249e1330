#pragma once
#include <QString>
#include <stdexcept>

namespace tornaly {

// A database failure, classified so that callers can react to the kinds that
// have a meaning for the user (a row held by another workstation, a duplicate).
class DbError : public std::runtime_error {
public:
    enum class Kind {
        Busy,             // lock time-out, row or database held by another connection
        UniqueViolation,  // a unique key or primary key refused the row
        ConnectionFailed, // the server or file could not be opened
        DiskFull,         // no room left on the disk (or the database's size limit)
        ReadOnly,         // the database, its file or its folder cannot be written
        IoError,          // the disk failed while reading or writing
        TooLong,          // a text longer than its column holds; the text names the column
        FileGone,         // the open database file was deleted or replaced by another
        Other
    };

    DbError(Kind kind, const QString& text, const QString& nativeCode = {});

    Kind kind() const { return m_kind; }
    bool isBusy() const { return m_kind == Kind::Busy; }
    bool isUniqueViolation() const { return m_kind == Kind::UniqueViolation; }
    // The engine rolled the transaction back because it and another one
    // waited for each other (a deadlock) or could not be put in an order (a
    // serialization failure): running the transaction again normally succeeds.
    bool isConflict() const;
    // What the user is shown.
    const QString& text() const { return m_text; }
    const QString& nativeCode() const { return m_nativeCode; }
    // The driver's own words and the failing statement (its text only, never
    // the bound values), for the error log and support.
    const QString& driverText() const { return m_driverText; }
    const QString& statement() const { return m_statement; }
    void setDetail(const QString& driverText, const QString& statement);

private:
    Kind m_kind;
    QString m_text;
    QString m_nativeCode;
    QString m_driverText;
    QString m_statement;
};

// The Turkish sentence shown for a failure of a kind.
QString DbErrorUserText(DbError::Kind kind);
// The refusal of a text longer than its column: names the column, its size
// and the text's length.
DbError TooLongError(const QString& table, const QString& column, int size, qsizetype length);
// The warning shown when a company's database opens read-only.
QString ReadOnlyDatabaseText(const QString& place);
// The refusal of a write on a database file that was deleted or replaced
// while it was open.
DbError FileGoneError(const QString& path);

// The file under the per-user data folder (EmbeddedDataFolder) where database
// failures are written.
QString DbErrorLogPath();
// Appends one failure to that file; never throws.
void LogDbError(const DbError& error);

} // namespace tornaly
