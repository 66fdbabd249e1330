/*
 * Links a code field's look-up to two moments: leaving the field, where a refusal is only shown as
 * a warning, and a save, where a refusal throws IslemReddi so that nothing is written. In both
 * cases `bul` gets the trimmed text, and an empty reply means the code is taken.
 */
#include "controls/KodAlani.h"

#include "guard/FormGuard.h"
#include "guard/IslemReddi.h"
#include "messages/Messages.h"

#include <QLineEdit>
#include <QPointer>

namespace tornaly {

void KodAramasiBagla(QLineEdit* alan, std::function<QString(const QString&)> bul)
{
    // The slot runs later, so QPointer lets it see whether the field has been destroyed. The field
    // is checked again after ShowWarning, before focus and selection are set on it.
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

void KodAlaniniAl(QLineEdit* alan, const QString& tutulan, const QString& bos,
                  const std::function<QString(const QString&)>& bul)
{
    if (alan->isReadOnly())
        return;
    const QString kod = alan->text().trimmed();
    // Example: the record holds "A1 " and the field shows " A1". Both trim to "A1", so nothing is
    // looked up and the save goes on.
    if (kod == tutulan.trimmed())
        return;
    const auto reddet = [alan](const QString& metin) {
        alan->setFocus(Qt::OtherFocusReason);
        alan->selectAll();
        throw IslemReddi(metin, MsgIcon::Warning);
    };
    if (kod.isEmpty())
        reddet(bos);
    if (const QString red = bul(kod); !red.isEmpty())
        reddet(red);
}

} // namespace tornaly
