#pragma once
#include "db/Database.h"
#include "invoicing/orders/VerSipAktarim.h"

namespace tornaly { struct SessionContext; }

namespace tornaly::invoicing {

struct AlisBelge;

// The order lines a delivery answers become purchase lines for the quantity
// delivered now at the order line's price, currency, rate and VAT, each
// naming its order line, in part-code order; the
// purchase's save then recomputes what the order received. A line of the same
// order line already on the purchase takes the new quantity. Parts sourced
// from the distributor's centre (STOK.MERKEZ 1) are not taken. The first line's
// order sets the header percentage: a stock order the stock-order discount, an
// urgent order the urgent-order discount (PARAMET), any other kind none.
void SiparisiAlisaEkle(const SessionContext& ctx, const Db& db, AlisBelge& b, const QList<SipAktarSatir>& satirlar);

} // namespace tornaly::invoicing
