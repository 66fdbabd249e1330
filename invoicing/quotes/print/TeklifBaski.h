#pragma once
#include "db/Database.h"
#include "invoicing/quotes/Teklif.h"
#include "report/PrePrinted.h"
#include "report/ReportModel.h"

#include <QVariantMap>

namespace tornaly { struct SessionContext; }

namespace tornaly::invoicing {

// What the quote form and the proforma read of a saved quote.
struct TeklifBaskiVerisi {
    Teklif teklif;
    QVariantMap cari;  // the customer's CARI row
    QVariantMap bayi;  // the dealer's own company record
    QString modelAdi;
    QString yaziIle;   // the grand total in words, without "YALNIZ "
    QHash<QString, QString> raflar; // part code -> shelf in warehouse 1
    int ondalik = 2;   // decimals of the working year's money (0 up to 2004)
};

TeklifBaskiVerisi TeklifBaskiOku(const SessionContext& ctx, const Db& db, double tekno);

// "SERVİS YEDEK PARÇA TEKLİF VE ONAY FORMU" in its built-in layout.
report::Report TeklifFormuRaporu(const TeklifBaskiVerisi& v);
// The proforma at the positions of the invoice layout.
report::PrePrintedForm TeklifProformaFormu(const report::LayoutRow& row, const TeklifBaskiVerisi& v);

// The refusals of both printouts while the quote has unsaved changes.
QString TeklifYazdirmaMesaji();
QString ProformaYazdirmaMesaji();

// Open the preview of a saved quote.
void TeklifFormuYazdir(const SessionContext& ctx, const Db& db, double tekno);
void TeklifProformaYazdir(const SessionContext& ctx, const Db& db, double tekno);

} // namespace tornaly::invoicing
