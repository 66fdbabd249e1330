/*
 * Builds a ledger-code row in a form: a read-only field and its pick button share one row, both
 * parented to the form's widget.
 */
#include "controls/MuhKodAlani.h"
#include "services/MuhasebeHesapSec.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace tornaly {

MuhKodAlani MuhKodAlaniEkle(QFormLayout* form, const QString& kolon, const QString& baslik, bool hak, QObject* filtre)
{
    QWidget* w = form->parentWidget();
    MuhKodAlani a;
    a.kutu = new QLineEdit(w);
    a.kutu->setObjectName(kolon);
    a.kutu->setReadOnly(true);
    a.kutu->setMaxLength(30);
    a.kutu->setMinimumWidth(150);
    a.kutu->installEventFilter(filtre);
    a.dugme = new QPushButton(QStringLiteral("Seç"), w);
    a.dugme->setObjectName(QStringLiteral("BtnSec") + kolon);
    a.dugme->setAutoDefault(false);
    // The button works only when a picker is installed. For a code that needs the right, it also
    // needs `hak`.
    a.dugme->setEnabled(KartMuhKodSecici() && (hak || !KartMuhKoduHakIster(kolon)));
    auto* satir = new QHBoxLayout;
    satir->addWidget(a.kutu, 1);
    satir->addWidget(a.dugme);
    form->addRow(baslik, satir);
    return a;
}

} // namespace tornaly
