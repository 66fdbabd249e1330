#pragma once
#include "report/ReportModel.h"

#include <QList>
#include <QVariantMap>

namespace tornaly::workshop {

// A campaign's vehicle list as a report source (every KAMPIEAY column).
report::SourcePtr KampanyaListeKaynagi(const QList<QVariantMap>& rows);
// "Listeyi Yazdır": the campaign's heading and one line per vehicle.
report::Report KampanyaListeRaporu(const QVariantMap& kampanya, const QList<QVariantMap>& rows);

} // namespace tornaly::workshop
