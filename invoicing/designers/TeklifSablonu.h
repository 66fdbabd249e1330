#pragma once
#include "report/TemplateStore.h"

namespace tornaly::invoicing {

inline const QString SablonTeklif = QStringLiteral("TEKLIF");

// The quote's data for its form template: "Teklif" (the quote with its
// customer), "Parçalar" (TEKPARCA) and "İşçilikler" (TEKISCI). A number of 0
// or less takes the latest quote (the designer's sample).
report::PipelineSet TeklifVeriHatlari(const Db& db, double tekno);

// Registers the "TEKLIF" template holder (RESIMLER, TIP "T").
void RegisterTeklifSablonu();

} // namespace tornaly::invoicing
