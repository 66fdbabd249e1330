#include "controls/DegisiklikSorusu.h"

#include "guard/FormGuard.h"

#include <QCloseEvent>

namespace tornaly {

bool DegisiklikSorusu::kapatilabilir()
{
    return GuardOr(false, [this] { return kapanisSorusu(); });
}

void DuzenlemeDiyalogu::reject()
{
    if (kapatilabilir())
        QDialog::reject();
}

void DuzenlemeDiyalogu::closeEvent(QCloseEvent* e)
{
    // A shown dialog asks in reject(), which QDialog's close calls.
    if (!isVisible() && !kapatilabilir()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

} // namespace tornaly
