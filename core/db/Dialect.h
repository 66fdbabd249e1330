#pragma once
#include "db/ConnectionProfile.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace tornaly {

class Db;
class Query;

// The few places where SQLite and PostgreSQL differ. Everything else is one SQL.
class Dialect {
public:
    explicit Dialect(Backend b) : m_backend(b) {}
    Backend backend() const { return m_backend; }

    // Dates and times are kept as "yyyy-MM-dd HH:mm:ss.zzz" text on SQLite
    // (a date is midnight of its day), so they compare as text.
    // Expression for the server's local date and time.
    QString nowExpr() const;
    // Date expression `expr` moved by `daysExpr` whole days (both SQL expressions).
    QString addDaysExpr(const QString& expr, const QString& daysExpr) const;
    // Expression for the date part of a timestamp expression, as a date.
    QString dateOnlyExpr(const QString& expr) const;
    // Month (1-12) and year of a date or timestamp expression, as integers.
    QString monthExpr(const QString& expr) const;
    QString yearExpr(const QString& expr) const;
    QString dayExpr(const QString& expr) const; // day of the month
    // Whole days from `fromExpr` to `toExpr`: the number of midnights between
    // their dates, whatever the times (23:00 to 01:00 the next day is 1).
    // NULL when either is NULL.
    QString dayDiffExpr(const QString& fromExpr, const QString& toExpr) const;
    // Appended to a SELECT to hold its rows for the rest of the transaction:
    // " FOR UPDATE" on PostgreSQL; nothing on SQLite, whose write transaction
    // (BEGIN IMMEDIATE) holds the whole database already.
    QString rowLockSuffix() const;
    // The same for rows whose other columns the transaction will write but
    // whose keys stay: " FOR NO KEY UPDATE" on PostgreSQL. It still holds off
    // every other writer of the rows, but not the saves that only name them
    // (a line that refers to a card takes a key-share lock on it): two saves
    // that name the same cards and then write them wait in turn instead of
    // deadlocking on each other's key-share locks.
    QString rowWriteLockSuffix() const;
    // INSERT ... ON CONFLICT (keys) DO UPDATE: columns bound as :COLUMN.
    QString upsert(const QString& table, const QStringList& keyColumns,
                   const QStringList& columns) const;
    // "`expr` is one of `count` values" over values bound with bindOneOf.
    // PostgreSQL takes them as one array (`expr = ANY(CAST(:name AS type[]))`):
    // one text whatever the count, which the server plans once and keeps;
    // SQLite lists a placeholder per value (`expr IN (:name0, :name1, ...)`).
    enum class ValueType { Integer, Real, Text };
    QString oneOf(const QString& expr, const QString& name, int count, ValueType type) const;
    // Binds `values` (nulls allowed) to the placeholders oneOf made.
    void bindOneOf(Query& q, const QString& name, const QVariantList& values, ValueType type) const;
    // Turkish case-insensitive LIKE of a column against a bound pattern.
    // The pattern must be escaped with escapeLike; `%` the caller adds stays a wildcard.
    QString ciLike(const QString& columnExpr, const QString& param) const;
    // A number expression rounded to a whole number, a half away from zero on
    // both engines (PostgreSQL's ROUND of a double would round it to even).
    QString roundExpr(const QString& expr) const;
    // Turkish upper-case of an expression (i -> İ, ı -> I).
    QString upperExpr(const QString& expr) const;
    // A text expression as it sorts and compares in the Turkish alphabet
    // (a b c ç d e f g ğ h ı i j ... o ö p r s ş t u ü v y z, a capital beside
    // its small letter), for an ORDER BY item and for the comparisons that go
    // with it (a keyset page's bound): PostgreSQL's ICU collation
    // "tr-TR-x-icu", SQLite's TURKCE, which every connection registers.
    // Under both only identical texts are equal. An index built without the
    // collation serves no such order. Both engines also know the order as
    // TURKCE, for a statement fixed before the engine is known (a list's
    // orders): "CARI.FIRMA_ADI COLLATE TURKCE".
    QString turkishOrderExpr(const QString& expr) const;
    // Expression for the user the change-history triggers record. Each
    // connection has its own (a session setting on PostgreSQL, a function of
    // the connection on SQLite), so workstations never record each other.
    QString historyUserExpr() const;
    void setHistoryUser(const Db& db, const QString& user) const;
    // Statements that define TR_UPPER, TR_LOWER and the collation TURKCE on
    // the server (PostgreSQL; SQLite gets them from the connection). They translate the Turkish and
    // other Latin letters explicitly, so that the folding does not depend on
    // the database's LC_CTYPE (under "C" UPPER() changes only a-z).
    QStringList caseFoldingFunctions() const;
    QString blobType() const;
    QString identityType() const;  // an auto-numbered integer primary key
    // Replaces the schema tokens {{BLOB}}, {{IDENTITY}}, {{NOW}}.
    QString expandSchemaTokens(const QString& sql) const;

    static QString escapeLike(const QString& typed);
    // Typed text as plain text inside a GLOB pattern (SQLite's trigram
    // indexes answer GLOB): its "*", "?" and "[" are put in brackets.
    static QString escapeGlob(const QString& typed);
    // Turkish upper and lower case, as the user expects (i/İ, ı/I).
    static QString turkishUpper(const QString& s);
    static QString turkishLower(const QString& s);

    // Inside a transaction: waits until no other session changes the schema
    // (PostgreSQL takes an advisory lock held to the end of the transaction;
    // SQLite's write transaction already excludes every other writer).
    void lockSchemaChanges(const Db& db) const;

    bool tableExists(const Db& db, const QString& table) const;
    bool columnExists(const Db& db, const QString& table, const QString& column) const;
    // Whether `index` exists on `table` and is unique.
    bool isIndexUnique(const Db& db, const QString& table, const QString& index) const;
    // An SQL identifier we build a statement from: letters, digits and _ only.
    static bool isPlainIdentifier(const QString& name);

private:
    Backend m_backend;
};

} // namespace tornaly
