#pragma once

namespace tornaly::reports {

// The report menu's user-defined reports ("Report Builder", "Quick Report")
// and the personnel print ("Personel Bilgileri").
void RegisterUserDefinedReports();

} // namespace tornaly::reports
