#pragma once
#include <QtGlobal>

namespace tornaly {

// Days of the proleptic Gregorian calendar as QDate counts them (Julian day
// numbers), without a QDate on the way: lists read and show thousands of
// dates per page. Both hold for the years 1 to 9999.
inline qint32 JulianDayOf(int year, int month, int day)
{
    const int a = (14 - month) / 12;
    const int y = year + 4800 - a;
    const int m = month + 12 * a - 3;
    return qint32(day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045);
}

inline void CivilOf(qint32 julianDay, int* year, int* month, int* day)
{
    const qint64 j = julianDay;
    const qint64 f = j + 1401 + (((4 * j + 274277) / 146097) * 3) / 4 - 38;
    const qint64 e = 4 * f + 3;
    const qint64 g = (e % 1461) / 4;
    const qint64 h = 5 * g + 2;
    *day = int((h % 153) / 5 + 1);
    *month = int((h / 153 + 2) % 12 + 1);
    *year = int(e / 1461 - 4716 + (12 + 2 - *month) / 12);
}

// The Julian days of 1 January 1 and 31 December 9999.
inline constexpr qint32 FirstCivilJulianDay = 1721426;
inline constexpr qint32 LastCivilJulianDay = 5373484;

inline bool IsCivilDay(int year, int month, int day)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1)
        return false;
    static constexpr int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= lengths[month - 1] + (month == 2 && leap ? 1 : 0);
}

} // namespace tornaly
