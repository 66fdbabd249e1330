#pragma once

namespace tornaly {
class Db;
}

namespace tornaly::reports {

// Closed, open and invoiced work orders over the last months of the demo
// company, so the service reports have something to show.
void SeedServisDemo(const Db& db);

} // namespace tornaly::reports
