#pragma once
#include "db/Database.h"

namespace tornaly::workshop {

// The demo's campaigns: a service campaign with its vehicle list, a general
// one, and a technical campaign with the demo's campaign package, all
// reaching the first demo vehicle.
void SeedKampanyaDemo(const Db& db);

} // namespace tornaly::workshop
