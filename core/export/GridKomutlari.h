#pragma once

class QApplication;
class QMenu;
class QTableView;

namespace tornaly {

// Every table grid of the program offers "Excel'e Aktar" and "PDF'e Aktar"
// on its pop-up menu (right click or the menu key), with the rows and
// columns as the grid shows them. Installed once for the application: a
// grid whose own pop-up menu is its actions shows them with the two after
// them; a grid that builds its own menu adds the two with GridAktarimKomutlari.
void GridKomutlariniKur(QApplication& app);
void GridAktarimKomutlari(QMenu* menu, const QTableView* grid);

} // namespace tornaly
