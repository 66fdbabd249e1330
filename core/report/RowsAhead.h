#pragma once
#include "db/Database.h"
#include "report/ReportModel.h"

#include <functional>

namespace tornaly::report {

// Runs the report's own statement (a QuerySource) on `own`, a connection to
// the same database, and keeps its rows in memory, so that laying the report
// out runs it no more. So too the rows of each sub-detail marked `readAhead`,
// for every master row (its QuerySource and GroupedRows sources). Other
// sources and expressions stay as they are. `step` hears of the rows read so
// far, every thousand master rows, every hundred master rows of a sub-detail
// and once at the end of each read; what it throws stops the read. False when
// the report's own source is no statement (nothing was read).
bool ReadRowsAhead(Report& report, const Db& own, const std::function<void(int rows)>& step = {});
// Whether the report's own source is a statement ReadRowsAhead would read.
bool ReadsRowsAhead(const Report& report);

} // namespace tornaly::report
