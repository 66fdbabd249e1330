/*
 * Checks document-line quantities and builds the refusal texts: MiktarKontrol throws a warning
 * IslemReddi when MiktarGecerli rejects a quantity, then leaves the upper bound to TutarKontrol.
 */
#include "guard/MiktarKontrol.h"
#include "guard/SatirKontrol.h"

#include <cmath>

namespace tornaly {

QString MiktarHatasiMetni(int sira, const QString& kod)
{
    const QString satir = kod.trimmed().isEmpty() ? QStringLiteral("%1. satırın").arg(sira)
                                                  : QStringLiteral("%1. satırın (%2)").arg(sira).arg(kod.trimmed());
    return satir + QStringLiteral(" Miktarı sıfırdan büyük olmalıdır !");
}

// NaN, infinities, zero, negatives and tiny positives such as 0.0000005 all fail.
bool MiktarGecerli(double miktar)
{
    // What shows as 0,00000 is no quantity either.
    return std::isfinite(miktar) && miktar > 0.000001;
}

void MiktarKontrol(double miktar, int sira, const QString& kod)
{
    if (!MiktarGecerli(miktar))
        throw IslemReddi(MiktarHatasiMetni(sira, kod), MsgIcon::Warning);
    TutarKontrol(miktar, QStringLiteral("Miktarı"), sira, kod);
}

QString SatirsizFaturaMetni()
{
    return QStringLiteral("Faturalanacak satır yok: satırı olmayan fatura saklanamaz.");
}

} // namespace tornaly
