/*
 * Creates a table view for picking records: whole-row single selection, no cell editing, no
 * vertical header, with the model attached and header sorting applied last.
 */
#include "controls/KayitListesi.h"
#include "controls/Siralama.h"

#include <QHeaderView>
#include <QTableView>

namespace tornaly {

QTableView* KayitListesi(QWidget* parent, const char* ad, QAbstractItemModel* model)
{
    auto* grid = new QTableView(parent);
    grid->setObjectName(QLatin1String(ad));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->setModel(model);
    SiralanabilirYap(grid);
    return grid;
}

} // namespace tornaly
