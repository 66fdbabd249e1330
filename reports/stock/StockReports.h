#pragma once

namespace tornaly::reports {

// The stock, cost and parts reports of the report menu.
void RegisterStockReports();

} // namespace tornaly::reports
