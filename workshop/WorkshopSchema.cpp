#include "WorkshopSchema.h"
#include "accounts/AccountsSchema.h"
#include "stock/StockSchema.h"
#include "db/Schema.h"
#include "maintenance/VeriOnarim.h"

namespace tornaly::workshop {

void RegisterSchema()
{
    accounts::RegisterSchema();
    stock::RegisterSchema();
    SchemaRegistry::add(QStringLiteral("workshop"), DatabaseKind::Company);
    // The columns of this area's tables that hold a current-account code (the code rename moves them).
    CariKodKolonlariTanimla(QStringLiteral("workshop"), {
        {"ISEMRI", "CARI_KOD"},      {"ARAC", "CARI_KOD"},       {"RANMAST", "CARI_KOD"},
        {"ARCALSIP", "CARI_KOD"},    {"BELGEFORM", "BEL_CARI_KOD"}, {"KAMPIEAY", "CARI_KOD"},
        {"ARCPRTFY", "SATIS_CARI"},  {"ARCPRTFY", "SIP_CARI"},   {"SGELMRAP", "CARI_KOD"},
    });
    // The columns that hold a chassis number, in the order the chassis change
    // moves them; tables of modules not installed are skipped. The
    // registration declaration BEYAN keeps the number it was filed under.
    SaseKolonlariTanimla(QStringLiteral("workshop"), {
        {"AALIS", "SASE_NO"},     {"ARAC", "SASE_NO"},      {"ARCAKS", "SASE_NO"},   {"ARCALSIP", "SASE_NO"},
        {"ARCPRTFY", "SASE_NO"},  {"ASATIS", "SASE_NO"},    {"CLAIMM", "CL_SASE"},   {"EXPER", "SASE_NO"},
        {"ISEMRI", "SASI_NO"},    {"KAMPANYA", "SASE_NO"},  {"KAMPIEAY", "SASE_NO"}, {"MBILGFRM", "MB_SASE"},
        {"SERNOT", "SASE_NO"},    {"PDIMAST", "SASE_NO"},   {"RANMAST", "SASE"},     {"SGELMRAP", "SASI_NO"},
        {"SRTELRAP", "SASE_NO"},  {"STTELRAP", "SASE_NO"},  {"TESTSRS", "TEST_SASE"},
        {"BELGEFORM", "BEL_SASE_NO"}, {"PDIFORMU", "SASI_NO"},
    });
    SchemaRegistry::add(QStringLiteral("merkez_arac"), DatabaseKind::Central);
}

} // namespace tornaly::workshop
