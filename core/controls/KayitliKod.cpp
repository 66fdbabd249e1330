/*
 * Selects a stored value in a combo box by data or caption. A value the list lacks is appended as
 * its own item and selected, so a save writes it back unchanged.
 */
#include "controls/KayitliKod.h"

#include <QComboBox>

namespace tornaly {

namespace {

void goster(QComboBox* kutu, int bulunan, const QString& baslik, const QVariant& veri, int bosken)
{
    // Not found and captionless: a null code matching no empty item, or empty text, selects
    // bosken.
    if (bulunan < 0 && baslik.isEmpty()) {
        kutu->setCurrentIndex(bosken);
        return;
    }
    if (bulunan < 0) {
        // A code 120 missing from the list is appended with caption "120" and selected.
        kutu->addItem(baslik, veri);
        bulunan = kutu->count() - 1;
    }
    kutu->setCurrentIndex(bulunan);
}

} // namespace

void KayitliKoduGoster(QComboBox* kutu, const QVariant& kod, int bosken)
{
    goster(kutu, kutu->findData(kod), kod.toString(), kod, bosken);
}

void KayitliMetniGoster(QComboBox* kutu, const QString& metin, int bosken)
{
    goster(kutu, kutu->findText(metin), metin, {}, bosken);
}

} // namespace tornaly
