#pragma once
#include <QString>
#include <QVariant>

class QComboBox;

namespace tornaly {

// A drop-down that shows a value stored in a record offers what the program
// lists today; a stored value the list does not hold (an account above the
// posting level, a card deleted since, a code another program wrote) is added
// as an item of its own and shown, so that a save writes back what was
// stored, never an empty or another value. An empty value shows the list's
// empty item; a list without one shows the item at `bosken` (the first, or
// none with -1).
//
// By the items' data, the codes (text or number; the added item's caption is
// the code):
void KayitliKoduGoster(QComboBox* kutu, const QVariant& kod, int bosken = 0);
// By the items' captions, for lists whose captions are the values themselves:
void KayitliMetniGoster(QComboBox* kutu, const QString& metin, int bosken = 0);

} // namespace tornaly
