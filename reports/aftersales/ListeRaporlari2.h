#pragma once

namespace tornaly {
class Db;
}

namespace tornaly::reports {

// The contact, vehicle and order lists of the report menu.
void RegisterListeRaporlari2();
// Demo rows of the contact, vehicle and order lists.
void SeedListeDemo(const Db& db);

} // namespace tornaly::reports
