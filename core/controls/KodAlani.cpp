#include "controls/KodAlani.h"

#include "guard/FormGuard.h"
#include "messages/Messages.h"

#include <QLineEdit>
#include <QPointer>

namespace tornaly {

void KodAramasiBagla(QLineEdit* alan, std::function<QString(const QString&)> bul)
{
    QPointer<QLineEdit> e(alan);
    QObject::connect(alan, &QLineEdit::editingFinished, alan, Guarded([e, bul = std::move(bul)] {
                         if (!e || e->isReadOnly())
                             return;
                         const QString kod = e->text().trimmed();
                         if (kod.isEmpty())
                             return;
                         const QString red = bul(kod);
                         if (red.isEmpty())
                             return;
                         ShowWarning(red);
                         if (e) {
                             e->setFocus(Qt::OtherFocusReason);
                             e->selectAll();
                         }
                     }));
}

} // namespace tornaly
