#pragma once
#include "db/Database.h"

namespace tornaly::workshop {

// The demo company's packages: a 15,000 km maintenance package and a
// service package for the Varnek sedan, and a technical-campaign package.
void SeedPaketDemo(const Db& db);

} // namespace tornaly::workshop
