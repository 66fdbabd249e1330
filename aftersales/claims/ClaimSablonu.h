#pragma once
#include "report/TemplateStore.h"

namespace tornaly::aftersales {

inline const QString SablonClaim = QStringLiteral("CLAIM");

// The claim's data for its form template: "Claim" (the claim with its
// customer), "ClaimHata" (damage rows), "ClaimIscilik" (labour rows with the
// operation's name FRT_AD) and "ClaimParca" (part rows with the part's name
// STOK_ADI_TR). A number of 0 or less takes the latest claim (the
// designer's sample).
report::PipelineSet ClaimVeriHatlari(const Db& db, double claimNo);

// Registers the "CLAIM" template holder (RESIMLER, TIP "T").
void RegisterClaimSablonu();

} // namespace tornaly::aftersales
