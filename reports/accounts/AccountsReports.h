#pragma once

namespace tornaly::reports {

// The current-account, bank, cash and cheque/note reports of the report menu.
void RegisterAccountsReports();

} // namespace tornaly::reports
