#pragma once
#include "db/Database.h"

#include <QList>
#include <QVariantMap>

namespace tornaly::workshop {

// The chassis checks of "Merkezden Sorgula": the message to show, empty when
// the number may be asked for.
QString MerkezGecmisKontrol(const QString& sase);

// The work orders the distributor's server knows for a chassis, asked as
// this dealer (`bayi`), newest reception first.
QList<QVariantMap> MerkezIsEmirleri(const Db& central, const QString& sase, const QString& bayi);
// The parts and labour lines of one of those work orders, parts first.
QList<QVariantMap> MerkezIsEmriSatirlari(const Db& central, int fyili, const QString& servisKod,
                                         const QString& isEmriNo);

} // namespace tornaly::workshop
