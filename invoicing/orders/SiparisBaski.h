#pragma once
#include "db/Database.h"
#include "report/ReportModel.h"
#include "report/ReportTemplate.h"

#include <initializer_list>

namespace tornaly { struct SessionContext; }

namespace tornaly::invoicing {

// A column of an order printout: caption over the field, numbers to the right.
struct SiparisKolonu {
    const char* baslik;
    const char* alan;
    double en;
    QString bicim;
};
void SiparisKolonlari(report::Band& baslik, report::Band& satir, std::initializer_list<SiparisKolonu> k);

// Printing waits for the save: "Siparişi yazdırmadan önce kaydediniz."
QString SiparisYazdirmaMesaji();

// The stored template of the customer order print.
inline const QString SablonSipAl = QStringLiteral("SIPAL");

// "Sipariş Formu": a placed order with its totals and lines; the dealer's
// own block on top except in brand-dealer mode.
report::Report SipVerFormuRaporu(const SessionContext& ctx, const Db& db, double siparisNo);
void SipVerYazdir(const SessionContext& ctx, const Db& db, double siparisNo);

// The customer order print: its header, customer, lines with the shelf in
// warehouse 1 and the ship-to account, for the "SIPAL" template; the
// built-in layout prints the same.
report::PipelineSet AlSipVeriHatlari(const Db& db, double siparisNo);
report::Report AlSipFormuRaporu(const Db& db, double siparisNo);
void AlSipYazdir(const Db& db, double siparisNo);
void RegisterAlSipSablonu();

} // namespace tornaly::invoicing
