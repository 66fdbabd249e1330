#pragma once
#include "controls/BelgeFormu.h"

class QLabel;
class QLineEdit;
class QPushButton;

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
};

} // namespace tornaly::workshop
