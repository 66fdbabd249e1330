#pragma once
#include "reports/menu/ReportRegistry.h"

#include <QString>
#include <optional>

class QStandardItem;
class QTableView;

namespace tornaly::reports {

// An amount cell of the finance grids: two decimals, right-aligned, the
// value kept for sorting; an empty optional gives an empty cell.
QStandardItem* ParaHucresi(const std::optional<double>& tutar);

// "Yazdır" of a grid: its rows as they stand, previewed with the company heading.
void GridOnizle(const ReportMenuEnv& env, const QTableView* grid, const QString& baslik, const QString& sayfaAyari);

} // namespace tornaly::reports
