#pragma once
#include "db/Database.h"
#include "invoicing/orders/VerSipAktarim.h"

namespace tornaly { struct SessionContext; }

namespace tornaly::invoicing {

struct AlisBelge;

// The order lines a delivery answers become purchase lines for the quantity
// delivered now, each naming its order line; the purchase's save then
// recomputes what the order received. A line of the same order line already
// on the purchase takes the new quantity.
void SiparisiAlisaEkle(const SessionContext& ctx, const Db& db, AlisBelge& b, const QList<SipAktarSatir>& satirlar);

} // namespace tornaly::invoicing
