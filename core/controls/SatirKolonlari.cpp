#include "controls/SatirKolonlari.h"

#include "sql/SqlHelpers.h"

namespace tornaly {

QString KayitHucreMetni(const QVariant& v) { return DisplayText(v); }

} // namespace tornaly
