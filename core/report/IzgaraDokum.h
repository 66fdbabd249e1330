#pragma once
#include <QMarginsF>
#include <QPageSize>
#include <QString>

class QTableView;

namespace tornaly::report {

// The page of a grid's print, landscape: its paper, its margins and the
// distance of the header and footer from the edges (0: inside the margins).
struct IzgaraSayfasi {
    QPageSize::PageSizeId kagit = QPageSize::A4;
    QMarginsF kenarMm{12, 10, 10, 10};
    double ustAltMm = 0;
};

// The print preview of a grid as it is shown: every row of its list (the
// pages not read yet too), in its order, its shown columns in their places
// and widths with their captions, under `title`, fitted to the page's width.
void IzgaraOnizle(QTableView* grid, const QString& title, const QString& name, const IzgaraSayfasi& sayfa = {});

} // namespace tornaly::report
