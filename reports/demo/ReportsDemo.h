#pragma once

namespace tornaly {
class Db;
}

namespace tornaly::reports {

// The reports' rows of the demo company, seeded after the libraries' own.
void RegisterReportsDemo();

// Closed, open and invoiced work orders over the last months of the demo
// company, so the service reports have something to show; personnel cards of
// its technicians, and sold vehicles that never came to the workshop.
void SeedServisDemo(const Db& db);
// Two saved user-defined reports in a folder of their own.
void SeedKullaniciRaporDemo(const Db& db);
// Demo rows of the contact, vehicle and order lists.
void SeedListeDemo(const Db& db);

} // namespace tornaly::reports
