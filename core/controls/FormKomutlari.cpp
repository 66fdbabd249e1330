/*
 * Creates named command buttons with auto-default off, so Enter in a field never presses them; the
 * second form also appends each button to a row when one is given.
 */
#include "controls/FormKomutlari.h"

namespace tornaly {

QPushButton* KomutDugmesi(QWidget* parent, const char* ad, const QString& baslik)
{
    auto* b = new QPushButton(baslik, parent);
    b->setObjectName(QString::fromLatin1(ad));
    b->setAutoDefault(false);
    return b;
}

QPushButton* KomutDugmesi(QWidget* parent, QBoxLayout* satir, const char* ad, const QString& baslik)
{
    QPushButton* b = KomutDugmesi(parent, ad, baslik);
    if (satir)
        satir->addWidget(b);
    return b;
}

} // namespace tornaly
