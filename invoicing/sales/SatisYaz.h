#pragma once
#include "db/Database.h"
#include "invoicing/print/IEFatYaz.h"
#include "report/PrePrinted.h"
#include "report/ReportModel.h"

namespace tornaly { struct SessionContext; }

namespace tornaly::invoicing {

// What the pre-printed sale reads: the invoice printout's data made from a
// sale (header amounts under the invoice's column names, every line printed).
IEFatBaskiVerisi SatisBaskiOku(const SessionContext& ctx, const Db& db, double satisNo);
// "Fatura Kes": the sale on the pre-printed paper of a KOORFAT design. A
// dispatch note prints its lines and quantities but no amounts or totals;
// the dispatch number is printed at IRSNO.
report::PrePrintedForm SatisMatbuFormu(const report::LayoutRow& row, const report::InvoicePage& sayfa,
                                       const IEFatBaskiVerisi& v, const QString& tip, const QString& irsNo,
                                       double kalemIskonto = 0);
// Refuses an e-invoice customer's document (IslemReddi) and opens the preview.
void SatisMatbuYazdir(const SessionContext& ctx, const Db& db, double satisNo, int tasarimId);

// "AYRINTILI SATIŞ FATURASI LİSTESİ": every document the browser lists
// (its statement and binds, SATIS_NO among the columns), each with its
// lines. `dovizli` prints the document-currency amounts ("Dövizli Yazdır").
report::Report SatisListeRaporu(const SessionContext& ctx, const Db& db, const QString& listeSql,
                                const QVariantMap& binds, bool dovizli);

} // namespace tornaly::invoicing
