#pragma once
#include <QString>

class QFormLayout;
class QLineEdit;
class QObject;
class QPushButton;

namespace tornaly {

// A ledger code of a stock or labour card, added to `form` under `baslik`: a
// read-only field named after its column (at most 30 characters) and its "Seç"
// button ("BtnSec" + column), enabled when accounting installed the cards'
// picker and the user may use it (the accounting-code right `hak`, for the
// codes that need it). `filtre` watches the field (its Delete empties it).
struct MuhKodAlani {
    QLineEdit* kutu = nullptr;
    QPushButton* dugme = nullptr;
};
MuhKodAlani MuhKodAlaniEkle(QFormLayout* form, const QString& kolon, const QString& baslik, bool hak, QObject* filtre);

} // namespace tornaly
