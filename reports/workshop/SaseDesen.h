#pragma once
#include "db/Database.h"

#include <QString>

namespace tornaly::reports {

// Whether `valueExpr` matches `patternExpr`, a chassis-number pattern written
// in the installations' LIKE syntax: % any run, _ one character, [AB] one of
// the letters, [^K] any but them. Letters match in either case, as on the
// installations' own server, and both backends answer alike for patterns of
// letters, digits, '.', '-', ' ' and those marks.
QString DesenEslesirSql(const Db& db, const QString& valueExpr, const QString& patternExpr);

} // namespace tornaly::reports
