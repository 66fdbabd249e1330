#pragma once

// The texts a list shows its days, whole numbers and stored texts with, made
// without the general conversions: the paged model shows every cell through
// them, and the display texts the rest of the program asks for agree with it.
#include "util/CivilDay.h"

#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace tornaly::fasttext {


// Two digits of a number below 100 into `out`.
inline void twoDigits(char16_t* out, int v)
{
    out[0] = char16_t(u'0' + v / 10);
    out[1] = char16_t(u'0' + v % 10);
}

// "31.12.2026", or "31.12.26 14:05" with `clock`, as QDateTime::toString
// writes them with "dd.MM.yyyy" and "dd.MM.yy HH:mm"; Julian days outside
// the years 1 to 9999 take the long way.
inline QString dayText(qint32 julianDay, int msecs, bool clock, bool shortYear = false)
{
    if (julianDay < FirstCivilJulianDay || julianDay > LastCivilJulianDay) {
        const QDate d = QDate::fromJulianDay(julianDay);
        const QDateTime dt(d, QTime::fromMSecsSinceStartOfDay(msecs));
        return clock ? dt.toString(QStringLiteral("dd.MM.yy HH:mm"))
                     : d.toString(shortYear ? QStringLiteral("dd.MM.yy") : QStringLiteral("dd.MM.yyyy"));
    }
    int y = 0, month = 0, day = 0;
    CivilOf(julianDay, &y, &month, &day);
    QString text(clock ? 14 : shortYear ? 8 : 10, Qt::Uninitialized);
    char16_t* b = reinterpret_cast<char16_t*>(text.data());
    twoDigits(b, day);
    b[2] = u'.';
    twoDigits(b + 3, month);
    b[5] = u'.';
    if (shortYear && !clock) {
        twoDigits(b + 6, y % 100);
        return text;
    }
    if (!clock) {
        twoDigits(b + 6, y / 100);
        twoDigits(b + 8, y % 100);
        return text;
    }
    twoDigits(b + 6, y % 100);
    b[8] = u' ';
    const int minutes = msecs / 60000;
    twoDigits(b + 9, minutes / 60);
    b[11] = u':';
    twoDigits(b + 12, minutes % 60);
    return text;
}

// QString::number(v) with one allocation and no locale.
inline QString integerText(qint64 v)
{
    char16_t digits[20];
    int n = 0;
    quint64 u = v < 0 ? 0 - quint64(v) : quint64(v);
    do {
        digits[n++] = char16_t(u'0' + u % 10);
        u /= 10;
    } while (u);
    QString text(n + (v < 0 ? 1 : 0), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    if (v < 0)
        *out++ = u'-';
    while (n)
        *out++ = digits[--n];
    return text;
}

// QString::fromUtf8 for the store's texts, decoded in one pass into one
// allocation; bytes that are no UTF-8 go the long way, with Qt's
// replacement characters.
QString utf8Text(QByteArrayView bytes)
{
    const qsizetype n = bytes.size();
    if (n == 0)
        return QString::fromUtf8(bytes);
    const auto* p = reinterpret_cast<const uchar*>(bytes.data());
    QString text(n, Qt::Uninitialized);
    char16_t* const begin = reinterpret_cast<char16_t*>(text.data());
    char16_t* out = begin;
    for (qsizetype i = 0; i < n;) {
        const uchar c = p[i];
        if (c < 0x80) {
            *out++ = c;
            ++i;
            continue;
        }
        const auto more = [&](qsizetype k) { return i + k < n && (p[i + k] & 0xC0) == 0x80; };
        char32_t u = 0;
        if (c >= 0xC2 && c <= 0xDF && more(1)) {
            u = (char32_t(c & 0x1F) << 6) | (p[i + 1] & 0x3F);
            i += 2;
        } else if (c >= 0xE0 && c <= 0xEF && more(1) && more(2)) {
            u = (char32_t(c & 0x0F) << 12) | (char32_t(p[i + 1] & 0x3F) << 6) | (p[i + 2] & 0x3F);
            if (u < 0x800 || (u >= 0xD800 && u <= 0xDFFF))
                return QString::fromUtf8(bytes);
            i += 3;
        } else if (c >= 0xF0 && c <= 0xF4 && more(1) && more(2) && more(3)) {
            u = (char32_t(c & 0x07) << 18) | (char32_t(p[i + 1] & 0x3F) << 12) | (char32_t(p[i + 2] & 0x3F) << 6)
                | (p[i + 3] & 0x3F);
            if (u < 0x10000 || u > 0x10FFFF)
                return QString::fromUtf8(bytes);
            *out++ = QChar::highSurrogate(u);
            *out++ = QChar::lowSurrogate(u);
            i += 4;
            continue;
        } else {
            return QString::fromUtf8(bytes);
        }
        *out++ = char16_t(u);
    }
    text.truncate(out - begin);
    return text;
}


} // namespace tornaly::fasttext
