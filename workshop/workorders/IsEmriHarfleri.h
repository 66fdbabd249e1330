#pragma once
#include "dm/LookupLists.h"

namespace tornaly::workshop {

// The letters of a work order's coded fields and their words, as the card
// offers them and the lists print them: the payment (S), the vehicle's use
// (KULLANIM_SEKLI) and its damage (HASAR). The workshop (ATOLYE) and state
// (DURUM) letters are RepAtolye() and RepIsemriDurum().
const TLookupList& OdemeSekilleri();
const TLookupList& KullanimSekilleri();
const TLookupList& HasarDereceleri();

} // namespace tornaly::workshop
