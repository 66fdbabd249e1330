#include "AftersalesSchema.h"
#include "workshop/WorkshopSchema.h"
#include "db/Schema.h"
#include "maintenance/VeriOnarim.h"
#include "sql/SqlHelpers.h"

#include <QRegularExpression>

namespace tornaly::aftersales {

namespace {
// A damage row's operation type holds the code picked from the operation
// types (`CLHATTIP.CH_KOD`, up to three letters).
void islemTipUzunlugu(const Db& db)
{
    RewriteSqliteTableDefinition(db, QStringLiteral("CLAIMD"), [](QString& tablo) {
        tablo.replace(QRegularExpression(QStringLiteral(R"(\bCD_ISLEMTIP VARCHAR\(1\))")),
                      QStringLiteral("CD_ISLEMTIP VARCHAR(3)"));
    });
}
} // namespace

void RegisterSchema()
{
    workshop::RegisterSchema();
    SchemaRegistry::add(QStringLiteral("aftersales"), DatabaseKind::Company);
    SchemaRegistry::addCodeStep(QStringLiteral("aftersales"), 12, QStringLiteral("islem_tip_uzunlugu"),
                                islemTipUzunlugu);
    // The columns of this area's tables that hold a current-account code (the code rename moves them).
    CariKodKolonlariTanimla(QStringLiteral("aftersales"), {
        {"CLAIMM", "CL_CARI"},       {"EXPER", "SERVIS_KODU"},   {"EXPER", "SIG_ACENTA_KOD"},
        {"ARAMAPER", "CARI_KOD"},    {"SRTELRAP", "CARI_KOD"},
    });
    // The vehicle a planned call is about: the reminders look the vehicle's
    // calls up by its chassis number, so the chassis change moves it.
    SaseKolonlariTanimla(QStringLiteral("aftersales"), {{"ARAMAPER", "SASE_NO"}});
}

} // namespace tornaly::aftersales
