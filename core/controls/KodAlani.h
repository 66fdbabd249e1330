#pragma once
#include <QString>

#include <functional>

class QLineEdit;

namespace tornaly {

// A code field that knows its look-up: a code typed and left with Tab or
// Enter is looked up at once. `bul` gets the trimmed code; when the code
// exists it fills the field's neighbours as the picker does and returns an
// empty text, else it returns the refusal, which is shown as a warning while
// the field keeps the focus with its text selected. An empty or read-only
// field is left alone.
void KodAramasiBagla(QLineEdit* alan, std::function<QString(const QString&)> bul);

// At a save: the code the field shows is the one saved. A code other than the
// one the record holds (`tutulan`) is looked up with `bul` as on leaving the
// field, and taken or refused; an emptied field is refused with `bos`. A
// refusal throws with the field keeping what was typed, the focus and its
// text selected, so that nothing is written. A read-only field is left alone.
void KodAlaniniAl(QLineEdit* alan, const QString& tutulan, const QString& bos,
                  const std::function<QString(const QString&)>& bul);

} // namespace tornaly
