/*
 * Adds two export commands to the pop-up menus of table grids. An application-wide event filter
 * catches context-menu events on any grid's viewport and builds a menu there, while
 * GridAktarimKomutlari appends the commands to any menu for a given grid. GridKomutlariniKur
 * installs the filter once. Each menu belongs to its grid and deletes itself when closed.
 */
#include "export/GridKomutlari.h"

#include "export/TableExport.h"
#include "guard/FormGuard.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>
#include <QTableView>

namespace tornaly {

namespace {

// Gives a grid without a pop-up menu of its own the shared one.
class GridMenuSuzgeci : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::ContextMenu)
            return false;
        auto* w = qobject_cast<QWidget*>(o);
        // Context-menu events arrive at the viewport, not at the table itself, so the grid is
        // found as the viewport's parent; a grid without a model has nothing to export.
        auto* grid = w ? qobject_cast<QTableView*>(w->parentWidget()) : nullptr;
        if (!grid || grid->viewport() != w || !grid->model())
            return false;
        // A grid whose own menu is its actions gets them first, then the two.
        const bool kendi = grid->contextMenuPolicy() == Qt::ActionsContextMenu && !grid->actions().isEmpty();
        // A custom, disabled or prevented menu policy, or an actions policy with no actions, is
        // let through untouched.
        if (!kendi && grid->contextMenuPolicy() != Qt::DefaultContextMenu)
            return false;
        auto* menu = new QMenu(grid);
        menu->setObjectName(QStringLiteral("GridMenu"));
        // The menu is parented to the grid and freed when it closes, so repeated right clicks do
        // not pile up menus.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        if (kendi) {
            menu->addActions(grid->actions());
            menu->addSeparator();
        }
        GridAktarimKomutlari(menu, grid);
        menu->popup(static_cast<QContextMenuEvent*>(e)->globalPos());
        // Returning true stops the event here, so the viewport does not handle it as well.
        return true;
    }
};

} // namespace

void GridAktarimKomutlari(QMenu* menu, const QTableView* grid)
{
    // The commands run later, when the grid may be gone; the guarded pointer is then null and the
    // lambdas do nothing.
    QPointer<const QTableView> g(grid);
    QAction* excel = menu->addAction(QStringLiteral("Excel'e Aktar"));
    excel->setObjectName(QStringLiteral("GridExcel"));
    // The connection is tied to the menu, so it ends when the menu is deleted.
    QObject::connect(excel, &QAction::triggered, menu, Guarded([g] {
                         if (g)
                             GridExport(QStringLiteral("E"), g, true);
                     }));
    QAction* pdf = menu->addAction(QStringLiteral("PDF'e Aktar"));
    pdf->setObjectName(QStringLiteral("GridPdf"));
    QObject::connect(pdf, &QAction::triggered, menu, Guarded([g] {
                         if (g)
                             GridExport(QStringLiteral("P"), g, true);
                     }));
}

void GridKomutlariniKur(QApplication& app)
{
    // Makes repeated calls harmless. The filter is a child of app, so the pointer becomes null if
    // app is destroyed, and a later call then installs a new one.
    static QPointer<GridMenuSuzgeci> kurulu;
    if (kurulu)
        return;
    kurulu = new GridMenuSuzgeci(&app);
    app.installEventFilter(kurulu);
}

} // namespace tornaly
