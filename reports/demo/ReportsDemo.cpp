#include "reports/demo/ReportsDemo.h"

#include "startup/EmbeddedDemo.h"

#include <QString>

namespace tornaly::reports {

void RegisterReportsDemo()
{
    // In this order: the later seeds build on the work orders of the first.
    RegisterDemoSeed(QStringLiteral("reports.servis"), SeedServisDemo);
    RegisterDemoSeed(QStringLiteral("reports.kullanici"), SeedKullaniciRaporDemo);
    RegisterDemoSeed(QStringLiteral("reports.listeler"), SeedListeDemo);
}

} // namespace tornaly::reports
