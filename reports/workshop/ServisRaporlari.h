#pragma once

namespace tornaly::reports {

// The workshop reports of the report menu: work orders, their invoices,
// vehicles in service and the monthly tables.
void RegisterServisRaporlari();

} // namespace tornaly::reports
