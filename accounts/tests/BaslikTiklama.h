#pragma once
#include "testsupport/HucreTiklama.h"

namespace tornaly::test {

// A click on a grid's column header, where a user's mouse lands on it.
inline void basligaTikla(QTableView* grid, int kolon) { BasliginaTikla(grid, kolon); }

// The texts of a grid's column, top to bottom (the first `adet` rows when given).
inline QStringList kolonMetinleri(const QTableView* grid, int kolon, int adet = -1)
{
    return KolonMetinleri(grid, kolon, adet);
}

} // namespace tornaly::test
