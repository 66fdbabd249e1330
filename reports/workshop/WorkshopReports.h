#pragma once

namespace tornaly::reports {

// The workshop reports of the report menu: work orders, their invoices,
// vehicles in service, the service summaries, labour, attendance and the
// vehicle lists.
void RegisterWorkshopReports();

} // namespace tornaly::reports
