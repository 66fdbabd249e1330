#pragma once
#include <QDate>
#include <QDateTime>
#include <QTime>

namespace tornaly {

// The exclusive upper bound of a day range ending on `last` (field <
// GunSonuSiniri(last)): the start of the day after it. The dates stop at
// 31.12.9999, which has no day after it: there the bound is that day's last
// millisecond. Invalid for an invalid day.
inline QDateTime GunSonuSiniri(const QDate& last)
{
    if (!last.isValid())
        return {};
    const QDate sonGun(9999, 12, 31);
    if (last >= sonGun)
        return QDateTime(sonGun, QTime(23, 59, 59, 999));
    return last.addDays(1).startOfDay();
}

} // namespace tornaly
