#pragma once

class QAbstractItemModel;
class QAbstractItemView;
class QCoreApplication;

namespace tornaly {

// The cell being typed in a grid (its editor open, the text not yet sent with
// Enter or Tab) is taken before anything else is done with the window.

// Sends the text of the cell being typed to its grid, as Enter would, and
// closes its editor. True when there was none or the grid took it; false when
// taking it was refused (a warning or an error was said meanwhile): the
// command that asked stops there and the clerk corrects the cell.
bool YazilanHucreyiAl();
// The same for the cell being typed in `grid` only (a grid about to be read
// again, sorted or redrawn by the window itself).
bool YazilanHucreyiAl(QAbstractItemView* grid);
// The same for a grid that shows `model` (itself or through proxies): a list
// about to be read again. Only on the windows' thread; elsewhere no cell is typed.
bool YazilanHucreyiAl(const QAbstractItemModel* model);

// Makes the application take the cell being typed first before every key of a
// command (an action's, a button's, a shortcut's) and every click on a button
// (one that takes no focus included), a grid's header, a tab or a menu; a
// refused cell stops the command. The guarded application installs it.
void YazilanHucreKorumasiKur(QCoreApplication* app);

} // namespace tornaly
