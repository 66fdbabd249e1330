#pragma once

namespace tornaly::reports {

// The sales, purchase and vehicle invoice lists and the order lists of the
// report menu.
void RegisterInvoicingReports();

} // namespace tornaly::reports
