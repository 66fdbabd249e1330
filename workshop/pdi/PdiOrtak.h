#pragma once
#include "workshop/common/RowValues.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

// Small readers the PDI units share (the library's sources are compiled in
// batches, so each file cannot keep its own copy).
namespace tornaly::workshop::pdiortak {

using rowvals::K;
inline QString metin(const QVariantMap& r, const char* c) { return r.value(K(c)).toString().trimmed(); }

} // namespace tornaly::workshop::pdiortak
