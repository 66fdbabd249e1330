#pragma once
// The main window's "Liste Ve Raporlar", opened as a user opens it.
#include "mainwindow/A_Pro.h"
#include "reports/menu/listem.h"

#include <QApplication>

namespace tornaly::test {

// Shows the main window and presses its "Liste Ve Raporlar" tile; the report
// tree it opened, or null when none shows.
inline reports::TFormListe* ListeVeRaporlarAc(TAnaForm& ana)
{
    ana.show();
    QApplication::processEvents();
    ana.triggerCommand(QStringLiteral("TileListeVeRaporlar"));
    QApplication::processEvents();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<reports::TFormListe*>(w); m && m->isVisible())
            return m;
    return nullptr;
}

} // namespace tornaly::test
