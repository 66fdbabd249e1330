#pragma once

namespace tornaly::reports {

// The contact, vehicle and order lists of the report menu.
void RegisterListeRaporlari2();

} // namespace tornaly::reports
