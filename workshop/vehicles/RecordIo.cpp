/*
 * Thin helpers over Query and Db: they read result rows into maps keyed by upper-cased column
 * names and build INSERT statements from a column list. UpdateRow passes its work straight to
 * UpdateRecord.
 */
#include "workshop/vehicles/RecordIo.h"
#include "db/Dialect.h"
#include "sql/RecordUpdate.h"

#include <QSqlRecord>

namespace tornaly::workshop {

namespace {
QVariantMap rowOf(const Query& q)
{
    QVariantMap row;
    const QSqlRecord rec = q.record();
    // If two result columns upper-case to the same name, insert keeps only the later column's
    // value.
    for (int i = 0; i < rec.count(); ++i)
        row.insert(rec.fieldName(i).toUpper(), q.value(i));
    return row;
}

void checkColumn(const QString& name)
{
    // Table and column names are spliced into the SQL text, so each is checked first; a bad name
    // throws DbError before any statement runs.
    if (!Dialect::isPlainIdentifier(name))
        throw DbError(DbError::Kind::Other, QStringLiteral("Geçersiz kolon adı: %1").arg(name));
}
} // namespace

QVariantMap ReadRow(const Db& db, const QString& statement, const QVariantMap& binds)
{
    Query q(db, statement);
    q.bindAll(binds).exec();
    // Only the first result row is read; any further rows are ignored.
    if (!q.next())
        return {};
    return rowOf(q);
}

QList<QVariantMap> ReadRows(const Db& db, const QString& statement, const QVariantMap& binds)
{
    Query q(db, statement);
    q.bindAll(binds).exec();
    QList<QVariantMap> rows;
    while (q.next())
        rows << rowOf(q);
    return rows;
}

int InsertRow(const Db& db, const QString& table, const QVariantMap& values, const QStringList& columns)
{
    checkColumn(table);
    QStringList names, params;
    QVariantMap binds;
    // For columns {"A","B"} of table T this builds "INSERT INTO T (A, B) VALUES (:A, :B)"; a
    // column missing from values is bound as an invalid QVariant.
    for (const QString& c : columns) {
        checkColumn(c);
        names << c;
        params << QLatin1Char(':') + c;
        binds.insert(c, values.value(c));
    }
    return db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(table, names.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))),
                   binds);
}

int UpdateRow(const Db& db, const QString& table, const QVariantMap& values, const QStringList& columns,
              const QVariantMap& key, const QString& what)
{
    return UpdateRecord(db, table, values, columns, key, what);
}

QString Trimmed(const QVariantMap& row, const char* column)
{
    return row.value(QString::fromLatin1(column)).toString().trimmed();
}

} // namespace tornaly::workshop
