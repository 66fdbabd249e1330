#pragma once
#include "report/ReportModel.h"
#include "workshop/packages/Paket.h"

namespace tornaly::workshop {

// "&Yazdır" of the package list: the package's heading, its parts and its
// labour as two blocks with their totals, and the package's total.
report::Report PaketRaporu(const QVariantMap& baslik, const QList<QVariantMap>& parcalar,
                           const QList<QVariantMap>& iscilikler);
report::Report PaketRaporu(const Db& db, double no, const QString& merbay);

} // namespace tornaly::workshop
