#pragma once
#include <QString>
#include <QVariant>

namespace tornaly {

// NULL typed as text, made once and copied: a long batch writes it for most
// of its empty columns, and making it anew looks its type up each time.
inline QVariant NullText()
{
    static const QVariant bos{QMetaType::fromType<QString>()};
    return bos;
}

// The value a text column is written with: NULL (typed as text) for an empty
// text, the text as it is otherwise.
inline QVariant NullIfEmpty(const QString& s)
{
    return s.isEmpty() ? NullText() : QVariant(s);
}

// The same for a typed code: NULL (typed as text) when it holds nothing but
// blanks, the text without its outer blanks otherwise.
inline QVariant NullIfBlank(const QString& s)
{
    const QString t = s.trimmed();
    return t.isEmpty() ? NullText() : QVariant(t);
}

// The same for a typed note: NULL (typed as text) when it holds nothing but
// blanks, the text as typed otherwise.
inline QVariant NullIfBlankAsTyped(const QString& s)
{
    return s.trimmed().isEmpty() ? NullText() : QVariant(s);
}

// NULL (typed as a number) for zero, the number otherwise.
inline QVariant NullIfZero(double v)
{
    return v == 0 ? QVariant(QMetaType(QMetaType::Double)) : QVariant(v);
}

// A value read from a row, written back: a text by NullIfEmpty, no value as
// NULL, anything else as it is.
inline QVariant NullIfEmptyValue(const QVariant& v)
{
    if (v.typeId() == QMetaType::QString)
        return NullIfEmpty(v.toString());
    return v.isValid() ? v : NullText();
}

// The same by NullIfBlank: a text without its outer blanks, NULL when blank.
inline QVariant NullIfBlankValue(const QVariant& v)
{
    if (v.typeId() == QMetaType::QString)
        return NullIfBlank(v.toString());
    return v.isValid() ? v : NullText();
}

} // namespace tornaly
