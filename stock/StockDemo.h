#pragma once
#include "db/Database.h"

namespace tornaly::stock {

// Groups, brands, warehouses, packaging and parts with opening stock for the
// embedded demo company, so that the stock lists have something to show.
void StokDemoVerisi(const Db& db);
// Price lists, discount rules and pending labels of the demo company.
void FiyatDemoVerisi(const Db& db);
// The demo's stand-in of the distributor's server.
void MerkezDemoVerisi(const Db& db);

} // namespace tornaly::stock
