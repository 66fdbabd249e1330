/*
 * Small stand-alone helpers that turn Qt dates, typed text, numbers and short codes into the forms
 * the rest of the program uses; no function keeps state, so they can be called in any order.
 */
#include "util/DateCode.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace tornaly {

QDate DateOf(const QDateTime& value) { return value.date(); }

QTime TimeOf(const QDateTime& value) { return value.time(); }

MonthRange MonthStartEnd(int year, int month)
{
    const QDate first(year, month, 1);
    // QDate rejects month 0 or 13, so both ends come back as default, invalid dates; daysInMonth
    // supplies the last day, so a leap-year February ends on the 29th.
    if (!first.isValid())
        return {};
    return {first, QDate(year, month, first.daysInMonth())};
}

QDate NextMonthStart(int year, int month)
{
    if (month < 1 || month > 12)
        return {};
    return month == 12 ? QDate(year + 1, 1, 1) : QDate(year, month + 1, 1);
}

QDate TypedDate(const QString& text)
{
    // "d" and "M" read one digit or two, so this reads "05.05.2026" as well.
    return QDate::fromString(text.trimmed(), QStringLiteral("d.M.yyyy"));
}

QString NotADateText(const QString& field, const QString& text)
{
    return QStringLiteral("%1: \"%2\" geçerli bir tarih değil.").arg(field, text.trimmed());
}

QString DateToYmdText(const QDate& date)
{
    if (!date.isValid())
        return {};
    // Years before 1000 still give eight digits, as file names expect.
    return QStringLiteral("%1%2%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QString FormatNumberPadded(const QString& prefix, int width, QChar fill, double number)
{
    // "%*.0f": rounds half to even like printf does, right-aligns, never cuts.
    QString digits = QString::asprintf("%*.0f", width, number);
    // Example: width 6, fill '0', number 42 gives "    42" from asprintf and then "000042" behind
    // the prefix.
    digits.replace(QLatin1Char(' '), fill);
    return prefix + digits;
}

QDateTime FileDateOf(const QString& fileName)
{
    const QFileInfo info(fileName);
    if (!info.exists())
        return {};
    return info.lastModified();
}

QString ExtractDigits(const QString& text)
{
    QString out;
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            out += c;
    return out;
}

QString TempPath() { return QDir::tempPath(); }

QString FormatParenCode(const QString& areaCode)
{
    QString code = areaCode;
    if (code.startsWith(QLatin1Char('0')))
        code.remove(0, 1);
    // leftJustified pads but does not cut, so "12345" stays "(12345)" and an empty code gives "(
    // )".
    return QLatin1Char('(') + code.leftJustified(3, QLatin1Char(' ')) + QLatin1Char(')');
}

double KdvTevkifatOrani(const QString& code)
{
    if (code.isEmpty())
        return 0;
    // Only the first character counts, so "1" and "1xyz" both give 0.5; an upper-case 'A' falls to
    // the default and gives 0.
    switch (code.at(0).unicode()) {
    case '1': return 1.0 / 2;
    case '2': return 1.0 / 3;
    case '3': return 2.0 / 3;
    case '4': return 1;
    case '5': return 1.0 / 10;
    case '6': return 9.0 / 10;
    case '7': return 1.0 / 6;
    case '8': return 1.0 / 2;
    case '9': return 7.0 / 10;
    case 'a': return 8.0 / 10;
    default: return 0;
    }
}

// All four arguments are ignored and no message is shown.
bool CheckDamageLabourCode(const QString&, const QString&, const QString&, bool) { return true; }

} // namespace tornaly
