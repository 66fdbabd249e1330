/*
 * Saves single records so that a save which changes no row fails instead of passing silently. It
 * also decides which columns a window really changed. ValueChanged compares one read value with
 * one current value, and ChangedColumns applies it to each listed column. The table form of
 * UpdateRecord checks every name, builds SET and WHERE clauses with the key values bound under a
 * K_ prefix, and hands the statement to the plain form. The plain form throws RecordGone when no
 * row was updated.
 */
#include "sql/RecordUpdate.h"
#include "db/Dialect.h"

namespace tornaly {

namespace {
// Table, column and key names are pasted into the SQL text, so anything other than a plain
// identifier is refused with a DbError.
void checkName(const QString& name)
{
    if (!Dialect::isPlainIdentifier(name))
        throw DbError(DbError::Kind::Other, QStringLiteral("Geçersiz kolon adı: %1").arg(name));
}
// Invalid, null and empty-string values count as empty. Whitespace-only text does not.
bool isEmptyValue(const QVariant& v)
{
    return !v.isValid() || v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

// Bool counts as a number, so true compares equal to 1.
bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

bool isDate(const QVariant& v)
{
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
}
} // namespace

// The order of the tests matters. Emptiness is checked first, so null against "" is no change.
// Then, if either side is numeric, both are compared as doubles: "1.0" against 1 is unchanged.
// "abc" against 5 is a change, because its conversion fails. Dates are compared through
// Query::toDateTime, and everything else as text.
bool ValueChanged(const QVariant& read, const QVariant& now)
{
    const bool readEmpty = isEmptyValue(read), nowEmpty = isEmptyValue(now);
    if (readEmpty || nowEmpty)
        return readEmpty != nowEmpty;
    if (isNumber(read) || isNumber(now)) {
        bool ok1 = false, ok2 = false;
        const double a = read.toDouble(&ok1), b = now.toDouble(&ok2);
        return !(ok1 && ok2 && a == b);
    }
    if (isDate(read) || isDate(now))
        return Query::toDateTime(read) != Query::toDateTime(now);
    return read.toString() != now.toString();
}

// Columns that now does not hold are never returned. When read is empty, every listed column that
// now holds is returned.
QStringList ChangedColumns(const QVariantMap& read, const QVariantMap& now, const QStringList& columns)
{
    QStringList out;
    for (const QString& c : columns)
        if (now.contains(c) && (read.isEmpty() || ValueChanged(read.value(c), now.value(c))))
            out << c;
    return out;
}

// The name is trimmed, and a blank name becomes "Kayıt".
QString RecordGoneText(const QString& what)
{
    const QString kayit = what.trimmed().isEmpty() ? QStringLiteral("Kayıt") : what.trimmed();
    return QStringLiteral("%1 bulunamadı: siz açtıktan sonra başka bir kullanıcı tarafından silinmiş ya da "
                          "kodu değiştirilmiş. Değişiklikleriniz saklanmadı; kaydı yeniden açınız.")
        .arg(kayit);
}

RecordGone::RecordGone(const QString& what) : IslemReddi(RecordGoneText(what), MsgIcon::Warning) {}

// More than one changed row is not refused; the count is simply returned.
int UpdateRecord(const Db& db, const QString& statement, const QVariantMap& binds, const QString& what)
{
    const int n = db.exec(statement, binds);
    if (n == 0)
        throw RecordGone(what);
    return n;
}

// An empty key throws before anything runs. Key binds get a K_ prefix, so a column that is both
// set and keyed gets two parameters. Example: columns {AD}, key {KOD:5} gives "UPDATE T SET AD =
// :AD WHERE KOD = :K_KOD". A column missing from values binds the default QVariant that value()
// returns.
int UpdateRecord(const Db& db, const QString& table, const QVariantMap& values, const QStringList& columns,
                 const QVariantMap& key, const QString& what)
{
    checkName(table);
    if (key.isEmpty())
        throw DbError(DbError::Kind::Other, QStringLiteral("Güncellenecek kaydın anahtarı verilmedi: %1").arg(table));
    QStringList sets, where;
    QVariantMap binds;
    for (const QString& c : columns) {
        checkName(c);
        sets << QStringLiteral("%1 = :%1").arg(c);
        binds.insert(c, values.value(c));
    }
    for (auto it = key.cbegin(); it != key.cend(); ++it) {
        checkName(it.key());
        where << QStringLiteral("%1 = :K_%1").arg(it.key());
        binds.insert(QStringLiteral("K_") + it.key(), it.value());
    }
    // A save with no column of its own still checks that its record is there.
    const QString set = sets.isEmpty() ? QStringLiteral("%1 = %1").arg(key.firstKey()) : sets.join(QStringLiteral(", "));
    // With no columns, SET becomes "KOD = KOD" using the key map's first name in sorted order. The
    // zero-row check then still reports a missing record.
    return UpdateRecord(db,
                        QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, set, where.join(QStringLiteral(" AND "))),
                        binds, what);
}

} // namespace tornaly
