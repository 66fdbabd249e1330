#pragma once
#include "controls/BelgeFormu.h"

#include <QVariantMap>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tornaly {
class Db;
}

namespace tornaly::workshop {

// An editor of one work order's lines (the parts issue, the dispositions).
// Its header strip is the same in each: the searched work order's number and
// its picker at the left, the work order's line, and its state at the right.
class IsEmriBelgeFormu : public tornaly::BelgeFormu {
    Q_OBJECT
public:
    using tornaly::BelgeFormu::BelgeFormu;

protected:
    // Object names of the strip's fields, and the captions of the box and the picker.
    struct IsEmriSeridiAdlari {
        const char* etiket;
        const char* ara;
        const char* sec;
        const char* secBaslik;
        const char* durum;
    };
    // Lays the strip out and hands its fields to the form: the typed work
    // order number (Enter opens it), the picker, the work order's line
    // (number, plate, chassis, customer, model) and its state.
    void isEmriSeridi(const IsEmriSeridiAdlari& adlar, QLineEdit*& ara, QPushButton*& sec, QLabel*& baslik,
                      QLabel*& durum);
    // A grid of the work order's lines in `yer`, its columns from the table:
    // whole lines are chosen, several at once (parts given one labour), and
    // a key typed opens the cell.
    QTableWidget* isEmriGridiKur(const char* ad, const SatirKolonlari<QVariantMap>& kolonlar, QWidget* yer);
    // The same, the typed text cells taking no more than the columns of
    // `tablo` their fields are stored in hold; the fields `olduguGibi` are
    // kept as typed, the spaces around the text counted.
    QTableWidget* isEmriGridiKur(const char* ad, const SatirKolonlari<QVariantMap>& kolonlar, QWidget* yer,
                                 const Db& db, const QString& tablo, const QStringList& olduguGibi = {});
    // The chosen lines in order; the current line when none is chosen.
    static QList<int> seciliSatirlar(const QTableWidget* grid);
};

} // namespace tornaly::workshop
