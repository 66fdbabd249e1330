#pragma once
#include "db/Database.h"

#include <QList>
#include <QVariantMap>

namespace tornaly::workshop {

// The lines of a quote (TEKLIF, TEKPARCA, TEKISCI) as the work-order forms
// take them over. The quote tables belong to invoicing: in a database without
// them a quote has no lines.

// The quote's parts that have a stock card, in code order: STOK_KOD_NO,
// STOK_ADI_TR, MIKTAR, BRFYT, ISK_ORAN (the quote's discount), KDV, STOK_NO.
QList<QVariantMap> TeklifParcalari(const Db& db, double tekNo);
// The quote's labour operations, in code order: FRT_KODU, FRT_ADI, FRT_ZAMAN,
// BRMFYT, ISKONTO, KDV.
QList<QVariantMap> TeklifIscilikleri(const Db& db, double tekNo);

} // namespace tornaly::workshop
