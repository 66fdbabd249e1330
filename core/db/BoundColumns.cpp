/*
 * Finds which placeholders of an INSERT ... VALUES or UPDATE ... SET statement are a column's
 * whole value. SqlScanner reads the statement over a reference to the caller's text, so every view
 * it returns points into that text. placeholderOf relies on this: it turns a view back into an
 * offset and looks that offset up among the positions scanPlaceholders found. BoundColumnsOf
 * follows the statement's shape word by word and returns what it has gathered as soon as a word
 * does not fit.
 */
#include "db/BoundColumns.h"
#include "db/Statement.h"

#include <QStringView>

#include <algorithm>

namespace tornaly {

namespace {

// Walks a statement's text outside quotes, comments and parentheses.
class SqlScanner {
public:
    // Keeps a reference, not a copy: the text must outlive the scanner, since every view it hands
    // out points into it.
    explicit SqlScanner(const QString& text) : m_s(text) {}

    qsizetype size() const { return m_s.size(); }

    // Moves past spaces and comments from `i`.
    qsizetype skipSpace(qsizetype i) const
    {
        while (i < m_s.size()) {
            if (m_s.at(i).isSpace()) {
                ++i;
            } else if (m_s.at(i) == QLatin1Char('-') && i + 1 < m_s.size() && m_s.at(i + 1) == QLatin1Char('-')) {
                while (i < m_s.size() && m_s.at(i) != QLatin1Char('\n'))
                    ++i;
            } else {
                break;
            }
        }
        return i;
    }

    // The word (letters, digits, `_`, `.`) at `i`; `i` moves past it.
    QStringView word(qsizetype& i) const
    {
        i = skipSpace(i);
        const qsizetype from = i;
        while (i < m_s.size() && (m_s.at(i).isLetterOrNumber() || m_s.at(i) == QLatin1Char('_')
                                  || m_s.at(i) == QLatin1Char('.') || m_s.at(i) == QLatin1Char('"')))
            ++i;
        return QStringView(m_s).mid(from, i - from);
    }

    // Pieces between commas at the top level from `from`, up to the closing
    // parenthesis of the level (its place in `end`) or, with `stopWords`, up
    // to one of those words at the top level.
    std::vector<std::pair<qsizetype, qsizetype>> pieces(qsizetype from, qsizetype* end,
                                                         const QStringList& stopWords = {}) const
    {
        std::vector<std::pair<qsizetype, qsizetype>> out;
        int depth = 0;
        qsizetype start = from;
        qsizetype i = from;
        const auto wordAt = [this](qsizetype at) {
            if (at > 0 && (m_s.at(at - 1).isLetterOrNumber() || m_s.at(at - 1) == QLatin1Char('_')))
                return false;
            return true;
        };
        for (; i < m_s.size(); ++i) {
            const QChar c = m_s.at(i);
            // A quoted text is jumped over whole, so commas and parentheses inside it never split
            // a piece; an unclosed quote ends the scan there.
            if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                const qsizetype close = m_s.indexOf(c, i + 1);
                if (close < 0)
                    break;
                i = close;
            } else if (c == QLatin1Char('(')) {
                ++depth;
            } else if (c == QLatin1Char(')')) {
                // Only the closing parenthesis of the level the scan started in ends it, and `end`
                // then points at that parenthesis.
                if (depth == 0)
                    break;
                --depth;
            } else if (c == QLatin1Char(',') && depth == 0) {
                out.emplace_back(start, i);
                start = i + 1;
            } else if (depth == 0 && !stopWords.isEmpty() && c.isLetter() && wordAt(i)) {
                qsizetype j = i;
                const QStringView w = word(j);
                bool stop = false;
                for (const QString& s : stopWords)
                    stop = stop || w.compare(s, Qt::CaseInsensitive) == 0;
                if (stop)
                    break;
                // Any other word is passed over whole, so its letters are not looked at again.
                i = j - 1;
            }
        }
        // The last piece runs up to where the scan stopped. A list with n commas gives n+1 pieces,
        // and an empty list gives one empty piece.
        out.emplace_back(start, i);
        *end = i;
        return out;
    }

    QStringView trimmed(const std::pair<qsizetype, qsizetype>& piece) const
    {
        return QStringView(m_s).mid(piece.first, piece.second - piece.first).trimmed();
    }

private:
    const QString& m_s;
};

QString columnName(QStringView text)
{
    // Drops any table qualifier and any quotes: `t."Ad"` gives AD.
    const qsizetype dot = text.lastIndexOf(QLatin1Char('.'));
    QString name = text.mid(dot + 1).toString();
    name.remove(QLatin1Char('"'));
    return name.toUpper();
}

// The placeholder that is all of `value`, -1 when it is anything else.
int placeholderOf(QStringView value, const PlaceholderScan& scan, const QString& text)
{
    if (value.size() < 2 || value.front() != QLatin1Char(':'))
        return -1;
    // The uses lie in the order of the text: a multi-row INSERT holds thousands.
    const qsizetype at = value.data() - text.constData();
    const auto u = std::lower_bound(scan.uses.cbegin(), scan.uses.cend(), at,
                                    [](const PlaceholderUse& use, qsizetype pos) { return use.pos < pos; });
    // Both place and length must match. `:A + 1` starts at a use of :A but is longer, so it is an
    // expression and gives -1.
    return u != scan.uses.cend() && u->pos == at && u->length == value.size() ? u->index : -1;
}

} // namespace

std::vector<BoundColumn> BoundColumnsOf(const QString& statement)
{
    std::vector<BoundColumn> out;
    const SqlScanner sc(statement);
    qsizetype i = 0;
    const QStringView first = sc.word(i);
    const bool insert = first.compare(QLatin1String("INSERT"), Qt::CaseInsensitive) == 0;
    // Any other statement, an INSERT without INTO, or a missing table name gives no columns.
    if (!insert && first.compare(QLatin1String("UPDATE"), Qt::CaseInsensitive) != 0)
        return out;
    if (insert && sc.word(i).compare(QLatin1String("INTO"), Qt::CaseInsensitive) != 0)
        return out;
    if (sc.word(i).isEmpty()) // the table
        return out;
    const PlaceholderScan scan = scanPlaceholders(statement);
    if (scan.uses.empty())
        return out;

    if (!insert) {
        if (sc.word(i).compare(QLatin1String("SET"), Qt::CaseInsensitive) != 0)
            return out;
        qsizetype end = 0;
        // The SET list ends at the first top-level WHERE, FROM or RETURNING, or at the end of the
        // text.
        const auto sets = sc.pieces(i, &end, {QStringLiteral("WHERE"), QStringLiteral("FROM"),
                                              QStringLiteral("RETURNING")});
        for (const auto& piece : sets) {
            const QStringView set = sc.trimmed(piece);
            const qsizetype eq = set.indexOf(QLatin1Char('='));
            // A piece with no `=`, or one that starts with it, binds no column.
            if (eq <= 0)
                continue;
            const int p = placeholderOf(set.mid(eq + 1).trimmed(), scan, statement);
            if (p >= 0)
                out.push_back({p, columnName(set.left(eq).trimmed())});
        }
        return out;
    }

    i = sc.skipSpace(i);
    if (i >= sc.size() || statement.at(i) != QLatin1Char('('))
        return out;
    qsizetype end = 0;
    const auto names = sc.pieces(i + 1, &end);
    QStringList columns;
    for (const auto& piece : names)
        columns << columnName(sc.trimmed(piece));
    // Steps past the column list's closing parenthesis. An INSERT ... SELECT then fails the VALUES
    // test and gives nothing.
    i = end + 1;
    if (sc.word(i).compare(QLatin1String("VALUES"), Qt::CaseInsensitive) != 0)
        return out;
    for (;;) {
        i = sc.skipSpace(i);
        if (i >= sc.size() || statement.at(i) != QLatin1Char('('))
            break;
        const auto values = sc.pieces(i + 1, &end);
        // Values past the column count are ignored. In a multi-row INSERT each row pairs with the
        // same columns, so one column can appear once per row.
        for (size_t k = 0; k < values.size() && k < size_t(columns.size()); ++k) {
            const int p = placeholderOf(sc.trimmed(values[k]), scan, statement);
            if (p >= 0)
                out.push_back({p, columns.at(qsizetype(k))});
        }
        i = sc.skipSpace(end + 1);
        // Another row of values follows only after a comma.
        if (i >= sc.size() || statement.at(i) != QLatin1Char(','))
            break;
        ++i;
    }
    return out;
}

} // namespace tornaly
