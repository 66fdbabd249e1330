#pragma once
#include "report/ReportModel.h"
#include "workshop/common/IsEmriSatirlari.h"

namespace tornaly::workshop {

// The parts counter's delivery receipt over the lines on the form. The last
// delivery ("Teslim Fişi Yazdır"): the lines handed over now, with the
// quantity of this delivery under "S.Çıkan". Every line ("Tümünü Yazdır"):
// the quantity issued so far under "Tp.Teslim". The footer names who issued
// and who received the parts and the requested lines' amount.
report::Report YPTeslimRaporu(const Db& db, const IsEmriBelgesi& b, bool tumu);
// Shows the receipt in the preview.
void YPTeslimYazdir(const Db& db, const IsEmriBelgesi& b, bool tumu);

} // namespace tornaly::workshop
