/*
 * Creates a named, captioned push button that never becomes the Enter default, appends it to
 * satir, and returns it.
 */
#include "stock/common/Dugme.h"

#include <QBoxLayout>
#include <QPushButton>

namespace tornaly::stock {

QPushButton* KomutDugmesi(QWidget* parent, QBoxLayout* satir, const char* ad, const QString& baslik)
{
    auto* b = new QPushButton(baslik, parent);
    b->setObjectName(QString::fromLatin1(ad));
    b->setAutoDefault(false);
    satir->addWidget(b);
    return b;
}

} // namespace tornaly::stock
