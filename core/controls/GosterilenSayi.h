#pragma once
#include <QString>

namespace tornaly {

// A number field that shows a stored value with fewer decimals than it holds
// (a rate to four decimals, a percentage to two): what the field stands for
// now. While it still shows `stored` as `format` writes it (or is empty for a
// stored 0), the answer is `stored` itself, at its full precision, so a save
// never rounds a value the clerk did not change; else it is the number typed.
// False, with `value` untouched, when the typed text is no number.
bool GosterilenSayiyiOku(const QString& text, double stored, const QString& format, double* value);

} // namespace tornaly
