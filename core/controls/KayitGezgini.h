#pragma once

class QHBoxLayout;
class QPushButton;
class QString;
class QTableView;
class QWidget;

namespace tornaly {

// A record navigator over a grid: the buttons "BtnIlk", "BtnOnceki",
// "BtnSonraki" and "BtnSon" (first, prior, next, last) added to `satir`, each
// moving the grid's current row and keeping its column. "Son" reads a list
// the database gives page by page to its end first.
void KayitGezginiKur(QTableView* grid, QHBoxLayout* satir);

// A navigator's small button (a sign, its name as the hint): the window stays
// as narrow as its grid allows. For a window's own navigator commands.
QPushButton* GezginDugmesi(QWidget* parent, const char* ad, const QString& baslik, const QString& ipucu);

} // namespace tornaly
