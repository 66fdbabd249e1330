#include "controls/DegisiklikSorusu.h"

#include "guard/FormGuard.h"

#include <QCloseEvent>

namespace tornaly {

namespace {
constexpr char kBagimsiz[] = "tornalyKayittanBagimsiz";
} // namespace

void KayittanBagimsiz(QWidget* alan) { alan->setProperty(kBagimsiz, true); }

bool KayittanBagimsizMi(const QWidget* alan)
{
    for (const QWidget* w = alan; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (w->property(kBagimsiz).toBool())
            return true;
    return false;
}

bool DegisiklikSorusu::kapatilabilir()
{
    return GuardOr(false, [this] { return kapanisSorusu(); });
}

DuzenlemeDiyalogu::~DuzenlemeDiyalogu()
{
    // A field may be wired to itself (a code looked up when left), so its own
    // connections go as well as those to the window.
    for (QObject* o : findChildren<QObject*>()) {
        disconnect(o, nullptr, this, nullptr);
        disconnect(o, nullptr, o, nullptr);
    }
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
