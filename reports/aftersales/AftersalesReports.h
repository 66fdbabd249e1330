#pragma once

namespace tornaly::reports {

// The after-sales follow-up and contact lists of the report menu: customers,
// prospects, claims, damage files, complaints and surveys, the vehicles that
// came or did not come back, and the retention rate.
void RegisterAftersalesReports();

} // namespace tornaly::reports
