/*
 * Reads a number field, keeping the stored value at full precision while the field still shows it
 * unchanged, and parsing the text otherwise.
 */
#include "controls/GosterilenSayi.h"

#include "money/Money.h"

namespace tornaly {

bool GosterilenSayiyiOku(const QString& text, double stored, const QString& format, double* value)
{
    const QString t = text.trimmed();
    // Both sides are trimmed, so padding added by formatting is not read as a change.
    if (t == FormatMoney(stored, format).trimmed() || (t.isEmpty() && stored == 0)) {
        *value = stored;
        return true;
    }
    double v = 0;
    if (!ParseMoney(t, &v))
        return false;
    *value = v;
    return true;
}

} // namespace tornaly
