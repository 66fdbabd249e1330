#pragma once

namespace tornaly::reports {

// BA/BS, VAT, detailed financial and income/expense reports on the report menu.
void RegisterAccountingReports();

} // namespace tornaly::reports
