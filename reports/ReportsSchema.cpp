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
    // The account codes the lists' columns hold: the portfolio's buyer and the
    // customer information form's customer (the code rename moves them).
    CariKodKolonlariTanimla(QStringLiteral("reports"), {{"ARCPRTFY", "SATIS_CARI"}, {"MBILGFRM", "MB_KOD"}});
}

} // namespace tornaly::reports
