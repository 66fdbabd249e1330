/*
 * Turns query values into the texts lists show. Null or invalid values become empty; days, times
 * and timestamps use fixed day-first forms. Floating values become money, or truncated whole
 * numbers, and booleans become the two words shown. DayText writes a Julian day through the fast
 * day writer, without a clock.
 */
#include "sql/SqlHelpers.h"
#include "sql/FastText.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"

namespace tornaly {

QString DisplayText(const QVariant& v, bool wholeNumber)
{
    if (v.isNull() || !v.isValid())
        return {};
    switch (v.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        // A day kept in a timestamp column shows as a day.
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd.MM.yyyy"))
                                        : dt.toString(QStringLiteral("dd.MM.yy HH:mm"));
    }
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("HH:mm"));
    case QMetaType::Double: case QMetaType::Float:
        // The qint64 cast truncates toward zero, so 12.9 gives "12" and -3.7 gives "-3".
        return wholeNumber ? QString::number(qint64(v.toDouble())) : FormatMoney(v.toDouble(), MoneyDisplayFormat());
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("Evet") : QStringLiteral("Hayır");
    default:
        return v.toString();
    }
}


QString DayText(qint32 julianDay, bool shortYear)
{
    // Zero milliseconds and no clock give "dd.MM.yyyy", or "dd.MM.yy" with shortYear.
    return fasttext::dayText(julianDay, 0, false, shortYear);
}


} // namespace tornaly
