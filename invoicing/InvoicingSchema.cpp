#include "InvoicingSchema.h"
#include "aftersales/AftersalesSchema.h"
#include "workshop/WorkshopSchema.h"
#include "db/Schema.h"
#include "maintenance/VeriOnarim.h"

namespace tornaly::invoicing {

void RegisterSchema()
{
    workshop::RegisterSchema();
    // The claim items the parts orders read are a view over the claims' lines.
    aftersales::RegisterSchema();
    SchemaRegistry::add(QStringLiteral("invoicing"), DatabaseKind::Company);
    // The columns of this area's tables that hold a current-account code (the code rename moves them).
    CariKodKolonlariTanimla(QStringLiteral("invoicing"), {
        {"SERFAT", "MUSTERI_KOD"},   {"SERFAT", "CARI_KOD"},     {"SATIS", "CARIKOD"},      {"SATIS", "SEVK_CARI"},
        {"ALIS", "CARIKOD"},         {"ALSIPMAS", "CARI_KODU"},  {"ALSIPMAS", "SEVK_CARI"},  {"VERSIPMA", "CARI_KODU"},
        {"AALIS", "CARIKOD"},        {"ASATIS", "CARIKOD"},      {"TEKLIF", "CARI_KODU"},
        {"POLICE", "POL_CARIKOD"},   {"POLIKOM", "SIGCARI_KOD"}, {"PRIMFAT", "CARIKOD"},
    });
    SchemaRegistry::add(QStringLiteral("merkez_siparis"), DatabaseKind::Central);
}

} // namespace tornaly::invoicing
