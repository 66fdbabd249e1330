/*
 * Turns what the rest of the layer needs into SQL for SQLite or for PostgreSQL: date arithmetic,
 * row locks, upserts, IN lists, Turkish case folding and order, and schema tokens. Most methods
 * only build text from m_backend. bindOneOf, setHistoryUser, lockSchemaChanges and the catalogue
 * questions run Query against a Db. tableExists and columnExists keep their answers per connection
 * through CatalogueAnswer and KeepCatalogueAnswer, keyed by that connection's Dialect. The static
 * helpers escape typed text for LIKE and GLOB, and change case in C++ with the Turkish rule for
 * the dotted and dotless i.
 */
#include "db/Dialect.h"
#include "db/Database.h"
#include "db/PlannerHint.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <optional>

namespace tornaly {

// The connection's schema answers (Database.cpp keeps them and forgets them
// when the connection changes its schema, rolls back or closes).
std::optional<bool> CatalogueAnswer(const Dialect* connection, const QString& question);
void KeepCatalogueAnswer(const Dialect* connection, const QString& question, bool answer);

QString Dialect::nowExpr() const
{
    // The SQLite form gives local time with milliseconds as text, 'YYYY-MM-DD HH:MM:SS.SSS'.
    // PostgreSQL's LOCALTIMESTAMP is a timestamp without a time zone.
    return m_backend == Backend::SQLite
        ? QStringLiteral("strftime('%Y-%m-%d %H:%M:%f','now','localtime')")
        : QStringLiteral("LOCALTIMESTAMP");
}

QString Dialect::addDaysExpr(const QString& expr, const QString& daysExpr) const
{
    // SQLite takes the day count as a modifier built by concatenation (a count of -2 gives '-2
    // days') and keeps the time of day. PostgreSQL adds an integer to a DATE, so its result is a
    // date.
    if (m_backend == Backend::SQLite)
        return QStringLiteral("strftime('%Y-%m-%d %H:%M:%f', %1, (%2) || ' days')").arg(expr, daysExpr);
    return QStringLiteral("(CAST(%1 AS DATE) + CAST(%2 AS INTEGER))").arg(expr, daysExpr);
}

QString Dialect::dateOnlyExpr(const QString& expr) const
{
    if (m_backend == Backend::SQLite)
        return QStringLiteral("strftime('%Y-%m-%d 00:00:00.000', %1)").arg(expr);
    return QStringLiteral("CAST(%1 AS DATE)").arg(expr);
}

QString Dialect::monthExpr(const QString& expr) const
{
    // strftime gives text such as '03', which the cast turns into 3; EXTRACT gives a numeric, cast
    // so that both backends return integers. The same holds for yearExpr and dayExpr.
    if (m_backend == Backend::SQLite)
        return QStringLiteral("CAST(strftime('%m', %1) AS INTEGER)").arg(expr);
    return QStringLiteral("CAST(EXTRACT(MONTH FROM %1) AS INTEGER)").arg(expr);
}

QString Dialect::yearExpr(const QString& expr) const
{
    if (m_backend == Backend::SQLite)
        return QStringLiteral("CAST(strftime('%Y', %1) AS INTEGER)").arg(expr);
    return QStringLiteral("CAST(EXTRACT(YEAR FROM %1) AS INTEGER)").arg(expr);
}

QString Dialect::dayExpr(const QString& expr) const
{
    if (m_backend == Backend::SQLite)
        return QStringLiteral("CAST(strftime('%d', %1) AS INTEGER)").arg(expr);
    return QStringLiteral("CAST(EXTRACT(DAY FROM %1) AS INTEGER)").arg(expr);
}

QString Dialect::dayDiffExpr(const QString& fromExpr, const QString& toExpr) const
{
    if (m_backend == Backend::SQLite)
        return QStringLiteral("CAST(julianday(date(%2)) - julianday(date(%1)) AS INTEGER)").arg(fromExpr, toExpr);
    return QStringLiteral("(CAST(%2 AS DATE) - CAST(%1 AS DATE))").arg(fromExpr, toExpr);
}

QString Dialect::rowLockSuffix() const
{
    // SQLite has no row locks (a write locks the whole database), so the suffix is empty there.
    return m_backend == Backend::PostgreSQL ? QStringLiteral(" FOR UPDATE") : QString();
}

QString Dialect::rowWriteLockSuffix() const
{
    // Unlike FOR UPDATE, this still lets other transactions take FOR KEY SHARE, so inserts that
    // refer to the row by a foreign key are not blocked.
    return m_backend == Backend::PostgreSQL ? QStringLiteral(" FOR NO KEY UPDATE") : QString();
}

QString Dialect::upsert(const QString& table, const QStringList& keyColumns, const QStringList& columns) const
{
    // Example: table T, keys {ID}, columns {ID, AD} give "INSERT INTO T (ID, AD) VALUES (:ID, :AD)
    // ON CONFLICT (ID) DO UPDATE SET AD = excluded.AD". Keys compare without case. When every
    // column is a key, nothing is left to update, so the statement becomes DO NOTHING.
    QStringList params, updates;
    for (const QString& c : columns) {
        params << QLatin1Char(':') + c;
        if (!keyColumns.contains(c, Qt::CaseInsensitive))
            updates << QStringLiteral("%1 = excluded.%1").arg(c);
    }
    QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) ON CONFLICT (%4) ")
                      .arg(table, columns.join(QLatin1String(", ")), params.join(QLatin1String(", ")),
                           keyColumns.join(QLatin1String(", ")));
    sql += updates.isEmpty() ? QStringLiteral("DO NOTHING")
                             : QStringLiteral("DO UPDATE SET ") + updates.join(QLatin1String(", "));
    return sql;
}

QString Dialect::oneOf(const QString& expr, const QString& name, int count, ValueType type) const
{
    // PostgreSQL gets one array parameter, so the text is the same for any count and a kept
    // statement serves every list size. SQLite gets count numbered placeholders: name ID and count
    // 3 give "expr IN (:ID0, :ID1, :ID2)".
    if (m_backend == Backend::PostgreSQL) {
        const QLatin1String sqlType = type == ValueType::Integer ? QLatin1String("BIGINT")
                                          : type == ValueType::Real  ? QLatin1String("DOUBLE PRECISION")
                                                                     : QLatin1String("TEXT");
        return QStringLiteral("%1 = ANY(CAST(:%2 AS %3[]))").arg(expr, name, sqlType);
    }
    QString sql = expr + QStringLiteral(" IN (");
    for (int i = 0; i < count; ++i) {
        if (i)
            sql += QStringLiteral(", ");
        sql += QLatin1Char(':') + name + QString::number(i);
    }
    return sql + QLatin1Char(')');
}

QString LikelyCondition(Backend backend, const QString& condition, double share)
{
    if (backend != Backend::SQLite)
        return condition;
    // A literal: SQLite takes no bound value here.
    const double p = std::clamp(share, 0.0, 1.0);
    return QStringLiteral("likelihood(%1, %2)").arg(condition, QString::number(p, 'f', 4));
}

void Dialect::bindOneOf(Query& q, const QString& name, const QVariantList& values, ValueType type) const
{
    // Must match oneOf's name and type. On SQLite it binds name0 through nameN-1, one per value,
    // so the value count has to equal the count given there.
    if (m_backend != Backend::PostgreSQL) {
        for (qsizetype i = 0; i < values.size(); ++i)
            q.bind(name + QString::number(i), values.at(i));
        return;
    }
    // The array's text form: numbers as they are, texts quoted with their
    // quotes and backslashes escaped, NULL for a null.
    QString a = QStringLiteral("{");
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QVariant& v = values.at(i);
        if (i)
            a += QLatin1Char(',');
        if (v.isNull()) {
            a += QStringLiteral("NULL");
        } else if (type == ValueType::Integer) {
            a += QString::number(v.toLongLong());
        } else if (type == ValueType::Real) {
            // Whole numbers (a part's number) the short way, the rest as
            // the shortest text that reads back the same double.
            const double x = v.toDouble();
            // 12.0 gives "12" and 0.1 gives "0.1". The 1e15 bound keeps the qint64 conversion in
            // range and the double exactly whole.
            if (std::trunc(x) == x && std::abs(x) < 1e15)
                a += QString::number(qint64(x));
            else
                a += QString::number(x, 'g', QLocale::FloatingPointShortest);
        } else {
            a += QLatin1Char('"');
            // Texts a"b and c give {"a\"b","c"}, which CAST(... AS TEXT[]) parses back to the two
            // texts.
            for (const QChar c : v.toString()) {
                if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
                    a += QLatin1Char('\\');
                a += c;
            }
            a += QLatin1Char('"');
        }
    }
    q.bind(name, a + QLatin1Char('}'));
}

QString Dialect::ciLike(const QString& columnExpr, const QString& param) const
{
    // Takes the parameter with or without its colon. Both sides go through TR_UPPER, so case is
    // ignored by the Turkish rule; the ESCAPE character is the one escapeLike inserts.
    const QString p = param.startsWith(QLatin1Char(':')) ? param : QLatin1Char(':') + param;
    return QStringLiteral("TR_UPPER(%1) LIKE TR_UPPER(%2) ESCAPE '\\'").arg(columnExpr, p);
}

QString Dialect::roundExpr(const QString& expr) const
{
    // On double precision, PostgreSQL's ROUND rounds halves to even. Through NUMERIC it rounds
    // halves away from zero, as SQLite's ROUND does, so 2.5 gives 3 on both.
    return m_backend == Backend::PostgreSQL ? QStringLiteral("ROUND(CAST(%1 AS NUMERIC))").arg(expr)
                                            : QStringLiteral("ROUND(%1)").arg(expr);
}

QString Dialect::upperExpr(const QString& expr) const
{
    return QStringLiteral("TR_UPPER(%1)").arg(expr);
}

QString Dialect::turkishOrderExpr(const QString& expr) const
{
    // The ICU Turkish collation on PostgreSQL; caseFoldingFunctions also creates it there under
    // the name turkce.
    return expr + (m_backend == Backend::PostgreSQL ? QStringLiteral(" COLLATE \"tr-TR-x-icu\"")
                                                    : QStringLiteral(" COLLATE TURKCE"));
}

namespace {
// Pairs of letters that change case one to one, the Turkish dotted and dotless
// i the Turkish way, every other Latin letter as Unicode says.
void caseMap(QString* lowers, QString* uppers)
{
    *lowers = QStringLiteral("iı");
    *uppers = QStringLiteral("İI");
    // Every ASCII letter except i, whose capital, the dotted İ, is already paired at the front.
    for (char16_t c = u'a'; c <= u'z'; ++c) {
        if (c == u'i')
            continue;
        *lowers += QChar(c);
        *uppers += QChar(c).toUpper();
    }
    // Latin-1 Supplement through Latin Extended-B. Skipped: the dotless ı (paired at the front),
    // letters without a one-character capital (ß gives "SS"), letters without a different capital
    // (ĸ), and letters whose capital does not lower back to them (ſ gives S, which lowers to s).
    for (char16_t c = 0xC0; c <= 0x24F; ++c) {
        const QChar ch(c);
        if (c == 0x131 || !ch.isLower())
            continue;
        const QString up = QString(ch).toUpper();
        if (up.size() != 1 || up.at(0) == ch || QString(up).toLower() != QString(ch))
            continue;
        *lowers += ch;
        *uppers += up;
    }
}
} // namespace

QStringList Dialect::caseFoldingFunctions() const
{
    if (m_backend != Backend::PostgreSQL)
        return {};
    // Positions 0 and 1 of both maps are the Turkish i's; the rest is the map without them, used
    // in the test each function makes.
    QString lowers, uppers;
    caseMap(&lowers, &uppers);
    // Both maps are built above from fixed letters; none of them is a quote.
    // TRANSLATE looks each character up in the whole map (a few microseconds
    // a name): where the database's own UPPER and LOWER already change every
    // other letter of the map as the map does, only the Turkish i's are
    // translated. Both forms give the same text for every text, so the
    // indexes built on either stay valid.
    const QString digerKucuk = lowers.mid(2), digerBuyuk = uppers.mid(2);
    // Each DO block tests on the server whether UPPER (or LOWER) already maps the rest of the map
    // as caseMap does. If so, TRANSLATE changes only the two Turkish i's; if not, it changes the
    // whole map. The letters are translated before UPPER, so UPPER never sees an i it would turn
    // into a plain I.
    const auto fonksiyon = [&](const char* ad, const char* cevir, const QString& kisaMi, const QString& kimden,
                               const QString& kime) {
        return QStringLiteral("DO $do$ BEGIN IF %1 THEN "
                              "CREATE OR REPLACE FUNCTION %2(t TEXT) RETURNS TEXT LANGUAGE SQL IMMUTABLE PARALLEL SAFE "
                              "AS $f$ SELECT %3(TRANSLATE(t, '%4', '%5')) $f$; ELSE "
                              "CREATE OR REPLACE FUNCTION %2(t TEXT) RETURNS TEXT LANGUAGE SQL IMMUTABLE PARALLEL SAFE "
                              "AS $f$ SELECT %3(TRANSLATE(t, '%6', '%7')) $f$; END IF; END $do$")
            .arg(kisaMi, QLatin1String(ad), QLatin1String(cevir), kimden.left(2), kime.left(2), kimden, kime);
    };
    return {fonksiyon("TR_UPPER", "UPPER",
                      QStringLiteral("UPPER('%1') = '%2' AND UPPER('%2') = '%2'").arg(digerKucuk, digerBuyuk), lowers,
                      uppers),
            fonksiyon("TR_LOWER", "LOWER",
                      QStringLiteral("LOWER('%1') = '%2' AND LOWER('%2') = '%2'").arg(digerBuyuk, digerKucuk), uppers,
                      lowers),
            // The Turkish order under SQLite's name for it, so that a statement
            // fixed before the engine is known can name it ("COLLATE TURKCE").
            QStringLiteral("CREATE COLLATION IF NOT EXISTS turkce FROM \"tr-TR-x-icu\"")};
}

QString Dialect::historyUserExpr() const
{
    return QStringLiteral("CLOG_KULLANICI()");
}

void Dialect::setHistoryUser(const Db& db, const QString& user) const
{
    // Cut to 32 characters. On PostgreSQL, set_config with false keeps the value for the session
    // rather than for the current transaction only. Both backends read it back through
    // CLOG_KULLANICI().
    const QString name = user.left(32);
    Query q(db, m_backend == Backend::PostgreSQL ? QStringLiteral("SELECT set_config('tornaly.log_user', :U, false)")
                                                 : QStringLiteral("SELECT CLOG_KULLANICI_AYARLA(:U)"));
    q.bind(QStringLiteral("U"), name).exec();
}

QString Dialect::blobType() const
{
    return m_backend == Backend::SQLite ? QStringLiteral("BLOB") : QStringLiteral("BYTEA");
}

QString Dialect::identityType() const
{
    // On SQLite, AUTOINCREMENT never reuses the ids of deleted rows. On PostgreSQL, BY DEFAULT
    // still accepts an id the insert gives.
    return m_backend == Backend::SQLite ? QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT")
                                        : QStringLiteral("INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY");
}

QString Dialect::expandSchemaTokens(const QString& sql) const
{
    // Schema scripts write these tokens: "ID {{IDENTITY}}" becomes "ID INTEGER PRIMARY KEY
    // AUTOINCREMENT" on SQLite. Any other braces are left as they are.
    QString s = sql;
    s.replace(QLatin1String("{{BLOB}}"), blobType());
    s.replace(QLatin1String("{{IDENTITY}}"), identityType());
    s.replace(QLatin1String("{{NOW}}"), nowExpr());
    return s;
}

QString Dialect::escapeLike(const QString& typed)
{
    QString out;
    out.reserve(typed.size() + 4);
    for (const QChar c : typed) {
        // The backslash itself is escaped too, so a typed one stays literal under ESCAPE '\':
        // "%5_a" becomes "\%5\_a". The caller adds its own wildcards afterwards.
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

QString Dialect::escapeGlob(const QString& typed)
{
    QString out;
    out.reserve(typed.size() + 4);
    for (const QChar c : typed) {
        // GLOB has no ESCAPE clause, so each wildcard becomes a one-character class: "a*b" gives
        // "a[*]b".
        if (c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('['))
            out += QLatin1Char('[') + c + QLatin1Char(']');
        else
            out += c;
    }
    return out;
}

QString Dialect::turkishUpper(const QString& s)
{
    // A text of ASCII alone (a typed plate, a code) in one pass and at most
    // one new string: 'i' is the dotted capital, the other letters as toUpper.
    qsizetype lower = 0;
    // lower counts the ASCII lowercase letters and becomes -1 at the first character outside
    // ASCII.
    for (const QChar c : s) {
        if (c.unicode() > 0x7f) {
            lower = -1;
            break;
        }
        lower += c.unicode() >= 'a' && c.unicode() <= 'z';
    }
    // Nothing to change, so the same string comes back with no copy.
    if (lower == 0)
        return s;
    if (lower > 0) {
        QString t(s.size(), Qt::Uninitialized);
        QChar* out = t.data();
        for (const QChar c : s) {
            const char16_t u = c.unicode();
            *out++ = u == 'i' ? QChar(0x0130) : QChar(u >= 'a' && u <= 'z' ? char16_t(u - 32) : u);
        }
        return t;
    }
    // Swapping the Turkish i's before toUpper keeps its i-to-I rule from applying: "ışık" gives
    // "IŞIK".
    QString t = s;
    for (QChar& c : t) {
        if (c == QLatin1Char('i'))
            c = QChar(0x0130); // İ
        else if (c == QChar(0x0131))
            c = QLatin1Char('I');
    }
    return t.toUpper();
}

QString Dialect::turkishLower(const QString& s)
{
    // "ILIK" gives "ılık" and "İSTANBUL" gives "istanbul"; the swap comes before toLower for the
    // same reason as in turkishUpper.
    QString t = s;
    for (QChar& c : t) {
        if (c == QLatin1Char('I'))
            c = QChar(0x0131); // ı
        else if (c == QChar(0x0130))
            c = QLatin1Char('i');
    }
    return t.toLower();
}

bool Dialect::isPlainIdentifier(const QString& name)
{
    // A letter or underscore, then letters, digits and underscores; 63 at most.
    if (name.isEmpty() || name.size() > 63)
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name.at(i).unicode();
        const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
        // A digit is refused in the first place only.
        if (!letter && (i == 0 || c < u'0' || c > u'9'))
            return false;
    }
    return true;
}

void Dialect::lockSchemaChanges(const Db& db) const
{
    if (m_backend != Backend::PostgreSQL)
        return;
    // One fixed key for the schema of this database ("TRNLYSCH").
    Query q(db, QStringLiteral("SELECT pg_advisory_xact_lock(6076004937099330376)"));
    q.exec();
}

bool Dialect::tableExists(const Db& db, const QString& table) const
{
    // The question key holds the table name in upper case, as the comparison does: "stok" gives
    // "T:STOK". The answer is kept under the connection's Dialect, not under this object.
    const QString question = QStringLiteral("T:") + table.toUpper();
    if (const std::optional<bool> known = CatalogueAnswer(&db.dialect(), question))
        return *known;
    QString sql;
    if (m_backend == Backend::SQLite)
        sql = QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type IN ('table','view') AND UPPER(name) = UPPER(:T)");
    else
        sql = QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = current_schema() "
                             "AND UPPER(table_name) = UPPER(:T)");
    Query q(db, sql);
    q.bind(QStringLiteral("T"), table).exec();
    const bool exists = q.next() && q.value(0).toInt() > 0;
    KeepCatalogueAnswer(&db.dialect(), question, exists);
    return exists;
}

bool Dialect::columnExists(const Db& db, const QString& table, const QString& column) const
{
    // Any name that is not plain gives false, without asking the database or keeping an answer.
    if (!isPlainIdentifier(table))
        return false;
    // Example key: "C:STOK.AD".
    const QString question = QStringLiteral("C:") + table.toUpper() + QLatin1Char('.') + column.toUpper();
    if (const std::optional<bool> known = CatalogueAnswer(&db.dialect(), question))
        return *known;
    bool exists = false;
    if (m_backend == Backend::SQLite) {
        Query q(db, QStringLiteral("SELECT COUNT(*) FROM pragma_table_info(:T) WHERE UPPER(name) = UPPER(:C)"));
        q.bind(QStringLiteral("T"), table).bind(QStringLiteral("C"), column).exec();
        exists = q.next() && q.value(0).toInt() > 0;
    } else {
        Query q(db, QStringLiteral("SELECT COUNT(*) FROM information_schema.columns WHERE table_schema = current_schema() "
                                   "AND UPPER(table_name) = UPPER(:T) AND UPPER(column_name) = UPPER(:C)"));
        q.bind(QStringLiteral("T"), table).bind(QStringLiteral("C"), column).exec();
        exists = q.next() && q.value(0).toInt() > 0;
    }
    KeepCatalogueAnswer(&db.dialect(), question, exists);
    return exists;
}

bool Dialect::isIndexUnique(const Db& db, const QString& table, const QString& index) const
{
    if (m_backend == Backend::SQLite) {
        // The unique column is quoted because UNIQUE is a keyword. This answer is not kept, and an
        // index that does not exist gives false.
        Query q(db, QStringLiteral("SELECT \"unique\" FROM pragma_index_list(:T) WHERE UPPER(name) = UPPER(:I)"));
        q.bind(QStringLiteral("T"), table).bind(QStringLiteral("I"), index).exec();
        return q.next() && q.value(0).toInt() == 1;
    }
    Query q(db, QStringLiteral(
        "SELECT i.indisunique FROM pg_index i "
        "JOIN pg_class ic ON ic.oid = i.indexrelid "
        "JOIN pg_class tc ON tc.oid = i.indrelid "
        "JOIN pg_namespace n ON n.oid = tc.relnamespace AND n.nspname = current_schema() "
        "WHERE UPPER(ic.relname) = UPPER(:I) AND UPPER(tc.relname) = UPPER(:T)"));
    q.bind(QStringLiteral("T"), table).bind(QStringLiteral("I"), index).exec();
    return q.next() && q.value(0).toBool();
}

} // namespace tornaly
