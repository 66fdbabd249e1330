/*
 * Makes GoogleTest print a QString in quotes and a QStringList as quoted items in braces, instead
 * of raw bytes, in failure messages.
 */
#pragma once
#include <QString>
#include <QStringList>
#include <ostream>

// Readable Qt strings in test failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << '{';
    for (const QString& s : l)
        *os << '"' << s.toStdString() << "\" ";
    *os << '}';
}
QT_END_NAMESPACE
