/*
 * Renders a ledger voucher as plain text so tests can compare it with expected strings. FisBasligi
 * reads the voucher's single FIS header row by its number, and FisSatirMetinleri reads its FISAYR
 * lines. Both only read, and either may be called alone.
 */
#pragma once
#include "db/Database.h"

#include <QStringList>

namespace tornaly::accounting::test {

// A voucher's header as a reader of the ledger meets it:
// "TUR ENT_TIP | ACIKLAMA | BELGE_TUR | BELGENO | MASRAFM_KOD".
inline QString FisBasligi(const Db& db, double fisNo)
{
    Query q(db, QStringLiteral("SELECT TUR, ENT_TIP, ACIKLAMA, BELGE_TUR, BELGENO, MASRAFM_KOD FROM FIS WHERE FISNO=:F"));
    q.bind(QStringLiteral("F"), fisNo).exec();
    // An unknown voucher number gives an empty string, not a header of separators.
    if (!q.next())
        return {};
    return q.str(QStringLiteral("TUR")) + QLatin1Char(' ') + q.str(QStringLiteral("ENT_TIP")) + QStringLiteral(" | ") +
           q.str(QStringLiteral("ACIKLAMA")) + QStringLiteral(" | ") + q.str(QStringLiteral("BELGE_TUR")) +
           QStringLiteral(" | ") + q.str(QStringLiteral("BELGENO")) + QStringLiteral(" | ") +
           q.str(QStringLiteral("MASRAFM_KOD"));
}

// Its lines in order: "code B|A amount | ACIKLAMA | BELGE_NO | DOVIZ_KOD |
// MASRAFM_KOD | ENT_REF_TIP", amounts to the cent.
inline QStringList FisSatirMetinleri(const Db& db, double fisNo)
{
    // Lines come back in SIRANO order, so the list keeps entry order and compares stably.
    Query q(db, QStringLiteral("SELECT HSPKODU, BORC, ALACAK, ACIKLAMA, BELGE_NO, DOVIZ_KOD, MASRAFM_KOD, ENT_REF_TIP "
                               "FROM FISAYR WHERE FISNO=:F ORDER BY SIRANO"));
    q.bind(QStringLiteral("F"), fisNo).exec();
    QStringList out;
    while (q.next()) {
        const double b = q.num(QStringLiteral("BORC")), a = q.num(QStringLiteral("ALACAK"));
        // Only a debit above zero is shown as B, with every other line shown as its credit: debit
        // 12.5 gives " B 12.50", while debit 0 and credit 0 give " A 0.00".
        const QString tutar = b > 0 ? QStringLiteral(" B ") + QString::number(b, 'f', 2)
                                    : QStringLiteral(" A ") + QString::number(a, 'f', 2);
        out << q.str(QStringLiteral("HSPKODU")) + tutar + QStringLiteral(" | ") + q.str(QStringLiteral("ACIKLAMA")) +
                   QStringLiteral(" | ") + q.str(QStringLiteral("BELGE_NO")) + QStringLiteral(" | ") +
                   q.str(QStringLiteral("DOVIZ_KOD")) + QStringLiteral(" | ") + q.str(QStringLiteral("MASRAFM_KOD")) +
                   QStringLiteral(" | ") + q.str(QStringLiteral("ENT_REF_TIP"));
    }
    return out;
}

} // namespace tornaly::accounting::test
