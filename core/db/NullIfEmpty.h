#pragma once
#include <QString>
#include <QVariant>

namespace tornaly {

// The value a text column is written with: NULL (typed as text) for an empty
// text, the text as it is otherwise.
inline QVariant NullIfEmpty(const QString& s)
{
    return s.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s);
}

// The same for a typed code: NULL (typed as text) when it holds nothing but
// blanks, the text without its outer blanks otherwise.
inline QVariant NullIfBlank(const QString& s)
{
    const QString t = s.trimmed();
    return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t);
}

} // namespace tornaly
