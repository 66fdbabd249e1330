#pragma once
#include "db/Database.h"

namespace tornaly::workshop {

// The demo's stalls, the plans of two open work orders for today and
// today's appointments.
void SeedPlanlamaDemo(const Db& db);

} // namespace tornaly::workshop
