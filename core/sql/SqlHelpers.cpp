/*
 * Builds and runs parameterised SQL through Query on a Db. Values are bound by their type, either
 * by placeholder name or in placeholder order, and single-value lookups and plain executions go
 * through that positional binding. Text builders make prefix ranges, INSERT column lists,
 * assignment lists, line-based statements and IN or bit-test conditions from checked items. The
 * server clock is a program hook: while a function is set, ServerNow and ServerNowAsRead return
 * its value instead of reading the database.
 */
#include "sql/SqlHelpers.h"
#include "services/ProgramHooks.h"
#include "controls/CheckCombo.h"

namespace tornaly {

bool SetParamFromVariant(Query& q, const QString& name, const QVariant& value)
{
    // A null or invalid value binds nothing and answers false, so the placeholder keeps whatever
    // it held before.
    if (value.isNull() || !value.isValid())
        return false;
    // All integer kinds are bound as qint64, both float kinds as double, and a QDate as a
    // QDateTime.
    switch (value.typeId()) {
    case QMetaType::Short: case QMetaType::Int: case QMetaType::UShort: case QMetaType::UChar:
    case QMetaType::UInt: case QMetaType::ULongLong: case QMetaType::LongLong: case QMetaType::Char:
    case QMetaType::SChar: case QMetaType::Long: case QMetaType::ULong:
        q.bind(name, value.toLongLong());
        break;
    case QMetaType::Float: case QMetaType::Double:
        q.bind(name, value.toDouble());
        break;
    case QMetaType::QDate: case QMetaType::QDateTime:
        q.bind(name, value.toDateTime());
        break;
    case QMetaType::QString:
        q.bind(name, value.toString());
        break;
    default:
        q.bind(name, value);
        break;
    }
    return true;
}

void BindPositional(Query& q, const QVariant& params)
{
    const QStringList names = q.placeholders();
    // Every placeholder is reset to null first, so values from an earlier binding never survive a
    // shorter list or a null value.
    for (const QString& n : names)
        q.bind(n, QVariant());
    if (!params.isValid() || params.isNull())
        return;
    // A QStringList also goes through toList(), so each string fills one placeholder.
    if (params.typeId() == QMetaType::QVariantList || params.typeId() == QMetaType::QStringList) {
        const QVariantList list = params.toList();
        // Binding stops at the shorter of the two lists: [5, "a", "b"] against two placeholders
        // binds 5 and "a" and ignores "b".
        for (int i = 0; i < list.size() && i < names.size(); ++i)
            SetParamFromVariant(q, names.at(i), list.at(i));
        return;
    }
    if (!names.isEmpty())
        SetParamFromVariant(q, names.first(), params);
}

QVariant SqlLookup(const Db& db, const QString& statement, const QVariant& params, const QVariant& def)
{
    Query q(db, statement);
    BindPositional(q, params);
    q.exec();
    // A missing row and a null first column both give `def`.
    if (!q.next())
        return def;
    const QVariant v = q.value(0);
    return v.isNull() ? def : v;
}

void ExecSql(const Db& db, const QString& statement, const QVariant& params)
{
    Query q(db, statement);
    BindPositional(q, params);
    q.exec();
}

QString PrefixRangeEnd(const QString& prefix)
{
    // The loop works on UCS-4 code points, so a character outside the BMP is stepped as one value
    // and not as a surrogate half.
    QList<uint> points = prefix.toUcs4();
    while (!points.isEmpty()) {
        uint& last = points.last();
        // A last code point at the maximum cannot be stepped, so it is dropped and the one before
        // is stepped instead. "ab" gives "ac", and "a" followed by U+10FFFF gives "b".
        if (last < 0x10FFFF) {
            last = last == 0xD7FF ? 0xE000 : last + 1; // no code point lies in the surrogate range
            return QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()), points.size());
        }
        points.removeLast();
    }
    return {};
}

QString PrefixCondition(const Db& db, const QString& column, const QString& prefix, const QString& name,
                        QVariantMap& binds)
{
    // On PostgreSQL the column is compared under the "C" collation, so the comparison follows the
    // code-point order that PrefixRangeEnd assumes.
    const QString col = db.backend() == Backend::PostgreSQL ? column + QStringLiteral(" COLLATE \"C\"") : column;
    const QString end = PrefixRangeEnd(prefix);
    binds.insert(name, prefix);
    QString sql = QStringLiteral("%1 >= :%2").arg(col, name);
    // With no end bound only the lower bound applies: an empty prefix gives "col >= :P", which
    // every non-null value meets.
    if (!end.isEmpty()) {
        // The upper bound is bound under the name plus "_SON": with name P and prefix "ab", P is
        // "ab" and P_SON is "ac".
        binds.insert(name + QStringLiteral("_SON"), end);
        sql += QStringLiteral(" AND %1 < :%2_SON").arg(col, name);
    }
    return QStringLiteral("(") + sql + QStringLiteral(")");
}

QString InsertSql(const QString& table, const QStringList& columns)
{
    // Made in one string: a save makes its header's text anew each time, and
    // the lists, joins and arg() of the plain way were 40 k instructions.
    qsizetype names = 0;
    for (const QString& c : columns)
        names += c.size() + 1;
    QString sql;
    // The estimate counts each name twice, once in the column list and once as a placeholder, plus
    // one colon per column and the fixed words.
    sql.reserve(table.size() + 2 * names + columns.size() + 24);
    sql.append(QLatin1String("INSERT INTO ")).append(table).append(QLatin1String(" ("));
    for (qsizetype i = 0; i < columns.size(); ++i)
        sql.append(i ? QLatin1String(",") : QLatin1String()).append(columns.at(i));
    sql.append(QLatin1String(") VALUES ("));
    for (qsizetype i = 0; i < columns.size(); ++i)
        sql.append(QLatin1String(i ? ",:" : ":")).append(columns.at(i));
    sql.append(QLatin1Char(')'));
    return sql;
}

QString AssignSql(const QStringList& columns)
{
    QStringList out;
    for (const QString& c : columns)
        out << c + QStringLiteral("=:") + c;
    return out.join(QLatin1Char(','));
}

void AppendSqlLine(SqlText& sql, int n, const QString& text, bool clear)
{
    // Empty lines are added so that index n exists.
    while (sql.lines.size() <= n)
        sql.lines << QString();
    if (clear)
        sql.lines[n].clear();
    // A space always goes first, so a cleared line becomes " text".
    sql.lines[n] = sql.lines[n] + QLatin1Char(' ') + text;
}

void AddSqlParamCondition(SqlText& sql, int n, const QString& condition, const QVariant& value, bool clear)
{
    AppendSqlLine(sql, n, condition, clear);
    // Only the condition's first placeholder gets `value`; any others are left to the caller.
    const QStringList names = Query::placeholderNames(condition);
    if (!names.isEmpty())
        sql.binds.insert(names.first(), value);
}

namespace {
std::function<QDateTime(const Db&)>& serverClock()
{
    // The function lives in a program hook created on the first call, and every clock function
    // here shares it.
    static std::function<QDateTime(const Db&)>& clock = NewProgramHook<std::function<QDateTime(const Db&)>>();
    return clock;
}
} // namespace

void SetServerClock(std::function<QDateTime(const Db&)> clock) { serverClock() = std::move(clock); }

QDateTime ServerNow(const Db& db)
{
    if (serverClock())
        return serverClock()(db);
    Query q(db, QStringLiteral("SELECT %1 AS LOCAL_DATE").arg(db.dialect().nowExpr()));
    q.exec();
    // A query that returns no row gives an invalid QDateTime.
    return q.next() ? Query::toDateTime(q.value(0)) : QDateTime();
}

QDate ServerToday(const Db& db) { return ServerNow(db).date(); }

QDateTime ServerNowAsRead(const Db& db, const QVariant& read)
{
    return serverClock() ? serverClock()(db) : Query::toDateTime(read);
}

QDateTime CentralServerNow(const Db& central) { return ServerNow(central); }

QString CheckedItemsSqlCondition(const QList<CheckedItem>& items, const QString& field, int mode, bool allWhenNone)
{
    QStringList codes;
    for (const auto& it : items)
        if (it.checked)
            codes << it.code;
    // With `allWhenNone`, a list with nothing checked uses every item's code.
    if (codes.isEmpty() && allWhenNone)
        for (const auto& it : items)
            codes << it.code;
    if (codes.isEmpty())
        return {};
    if (mode == 1) {
        QStringList quoted;
        for (QString c : codes)
            quoted << QLatin1Char('\'') + c.replace(QLatin1String("'"), QLatin1String("''")) + QLatin1Char('\'');
        return QLatin1Char(' ') + field + QStringLiteral(" in (") + quoted.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    if (mode == 2) {
        QString s = QStringLiteral(" (");
        for (const QString& c : codes) {
            bool ok = false;
            const qint64 bit = c.toLongLong(&ok);
            // A code that is not a number tests bit 0, which is never greater than 0.
            s += field + QStringLiteral(" & ") + QString::number(ok ? bit : 0) + QStringLiteral(" > 0 OR ");
        }
        // chop(3) drops "OR " but keeps the space before it, giving " (F & 1 > 0 OR F & 4 > 0 )".
        s.chop(3);
        return s + QLatin1Char(')');
    }
    QStringList numbers;
    for (const QString& c : codes) {
        bool ok = false;
        const qint64 v = c.toLongLong(&ok);
        // Codes that are not numbers become 0.
        numbers << QString::number(ok ? v : 0);
    }
    return QLatin1Char(' ') + field + QStringLiteral(" in (") + numbers.join(QLatin1Char(',')) + QLatin1Char(')');
}


} // namespace tornaly
