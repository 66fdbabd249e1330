#pragma once
#include "report/ReportModel.h"

#include <QFont>
#include <QImage>
#include <QSizeF>

class QChart;

namespace tornaly::report {

// The chart a ChartSpec describes, for a chart view on screen or for printing (the
// caller owns it).
QChart* BuildChart(const ChartSpec& spec, const QFont& font);

// A chart drawn into an image of the given size (mm) at print resolution.
QImage ChartImage(const ChartSpec& spec, const QSizeF& sizeMm, double dpi = 200);

} // namespace tornaly::report
