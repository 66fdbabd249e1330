#pragma once
#include "context/SessionContext.h"
#include "db/Database.h"
#include "report/ReportModel.h"

namespace tornaly::accounts {

// "ÇEK/SENET BORDROSU": the saved slip's head with its counterpart, one row
// per paper and the slip's total.
report::Report CSBordroRaporu(const Db& db, double bordroNo);

} // namespace tornaly::accounts
