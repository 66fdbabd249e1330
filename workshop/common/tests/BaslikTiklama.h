#pragma once
#include "testsupport/HucreTiklama.h"

namespace tornaly::test {

// A click on a column's header as the user gives it.
inline void BasligaTikla(QTableView* v, int kolon) { BasliginaTikla(v, kolon); }

} // namespace tornaly::test
