#pragma once
#include "aftersales/claims/Claims.h"
#include "report/TemplateStore.h"

namespace tornaly::aftersales {

inline const QString SablonClaim = QStringLiteral("CLAIM");

// The claim's data for its form template: "Claim" (the claim with its
// customer, the year, month and day of its dates and its totals),
// "ClaimHata" (damage rows), "ClaimIscilik" (labour rows with the
// operation's name FRT_AD, net price, amount and operation code),
// "ClaimParca" (part rows with the part's name STOK_ADI_TR, net price and
// amount) and the eight code lists. Taken from the claim as the window holds
// it, saved or not, with what was typed since.
report::PipelineSet ClaimVeriHatlari(const Db& db, const Claim& c);
// The same of the stored claim `claimNo`; 0 or less takes the latest claim
// (the designer's sample).
report::PipelineSet ClaimVeriHatlari(const Db& db, double claimNo);

// Registers the "CLAIM" template holder (RESIMLER, TIP "T").
void RegisterClaimSablonu();

} // namespace tornaly::aftersales
