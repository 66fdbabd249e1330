#pragma once

namespace tornaly::reports {

// The sales, purchase and vehicle invoice lists and the cheque/note slip
// list join the report menu.
void RegisterSatisRaporlari();

} // namespace tornaly::reports
