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

} // namespace tornaly
