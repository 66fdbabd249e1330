#pragma once

class QAbstractItemModel;
class QTableView;
class QWidget;

namespace tornaly {

// The grid of a list of records a window picks from, named `ad`, over
// `model`: whole rows chosen one at a time, nothing typed in its cells, no row
// numbers, and its header sorting (SiralanabilirYap).
QTableView* KayitListesi(QWidget* parent, const char* ad, QAbstractItemModel* model);

} // namespace tornaly
