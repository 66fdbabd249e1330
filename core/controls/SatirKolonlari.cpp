#include "controls/SatirKolonlari.h"

#include "money/Money.h"
#include "sql/SqlHelpers.h"

namespace tornaly {

QString KayitHucreMetni(const QVariant& v, const char* bicim)
{
    // A figure that is not an amount (a quantity, a time, a rate) shows as
    // its column says, else with two decimals in every working year.
    const int tur = v.typeId();
    if (tur == QMetaType::Double || tur == QMetaType::Float)
        return FormatMoney(v.toDouble(), bicim ? QString::fromLatin1(bicim) : QStringLiteral(",0.00"));
    return DisplayText(v);
}

} // namespace tornaly
