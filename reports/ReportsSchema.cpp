#include "ReportsSchema.h"
#include "accounting/AccountingSchema.h"
#include "aftersales/AftersalesSchema.h"
#include "db/Schema.h"
#include "maintenance/VeriOnarim.h"

namespace tornaly::reports {

void RegisterSchema()
{
    accounting::RegisterSchema();
    aftersales::RegisterSchema();
    SchemaRegistry::add(QStringLiteral("reports"), DatabaseKind::Company);
    // The account codes the customer information form and the sales
    // follow-up calls hold (the code rename moves them); the portfolio's
    // buyer is declared with the workshop's tables.
    CariKodKolonlariTanimla(QStringLiteral("reports"), {{"MBILGFRM", "MB_KOD"}, {"STTELRAP", "CARI_KOD"}});
}

} // namespace tornaly::reports
