#pragma once
#include "db/ConnectionProfile.h"

#include <QString>

namespace tornaly {

// `condition` as a condition that holds for about `share` (0 to 1) of a
// table's rows. SQLite keeps no spread of a column's values: it takes any
// range of dates for a 64th of the table, and so leads a list's page with
// that range's index and sorts the range's every row, where the index of
// the list's order would read about one page. It is told the share
// (likelihood); PostgreSQL knows the spread from its statistics, and the
// condition stays as it is there.
QString LikelyCondition(Backend backend, const QString& condition, double share);

} // namespace tornaly
