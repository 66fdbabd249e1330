#include "CoreSchema.h"
#include "db/Schema.h"
#include "login/PasswordHash.h"
#include "maintenance/VeriOnarim.h"

namespace tornaly::core {

void RegisterSchema()
{
    SchemaRegistry::add(QStringLiteral("core"), DatabaseKind::Company);
    SchemaRegistry::addCodeStep(QStringLiteral("core"), 61, QStringLiteral("password_hashes"), HashPlainTextPasswords);
    SchemaRegistry::add(QStringLiteral("catalogue"), DatabaseKind::Catalogue);
    // The company's own accounts of its producer, distributor and supplier
    // (the code rename moves them).
    CariKodKolonlariTanimla(QStringLiteral("core"), {
        {"FIRKIM", "URET_CKOD"},     {"FIRKIM", "DIST_CKOD"},    {"FIRKIM", "TED_CKOD"},
    });
}

} // namespace tornaly::core
