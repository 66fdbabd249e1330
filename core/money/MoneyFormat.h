#pragma once
#include <QString>

namespace tornaly {

// The money display format of the session that SetupMoneyFormats set up last
// (its ParaFormat: ",0" for a working year up to 2004, ",0.00" after), which
// the shared grids, money fields and list prints show money with. Typed
// amounts are still read with their decimals and stored as typed.
QString MoneyDisplayFormat();
// Puts back the format of a working year after 2004 (the tests, each as it starts).
void ResetMoneyDisplayFormat();

} // namespace tornaly
