#pragma once

namespace tornaly {
class Db;
}

namespace tornaly::reports {

// The labour reports and the after-sales follow-up lists of the report menu.
void RegisterServisRaporlari3();
// Their part of the demo company.
void SeedServisDemo3(const Db& db);

} // namespace tornaly::reports
