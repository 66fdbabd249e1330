/*
 * Registers three entries in the report menu through ReportRegistry::add, each with a list of
 * table names. "Report Builder" and "Quick Report" share one handler that opens the user-report
 * workshop, and "Personel Bilgileri" shows the personnel print.
 */
#include "reports/userdefined/UserDefinedReports.h"

#include "reports/userdefined/EndUser.h"
#include "reports/userdefined/KullaniciRapor.h"
#include "reports/userdefined/PersonelBilgi.h"
#include "reports/menu/ReportRegistry.h"

namespace tornaly::reports {

void RegisterUserDefinedReports()
{
    // One lambda serves both workshop entries, so they call KullaniciRaporAc with the same
    // arguments and are registered with the same four rb_ table names.
    const auto atolye = [](ReportMenuEnv& env) { KullaniciRaporAc(*env.ctx, env.menu, VeriAyarlariAcik()); };
    const QStringList tablolar{QStringLiteral("rb_folder"), QStringLiteral("rb_item"), QStringLiteral("rb_table"),
                               QStringLiteral("rb_field")};
    ReportRegistry::add(QStringLiteral("Report Builder"), atolye, tablolar);
    ReportRegistry::add(QStringLiteral("Quick Report"), atolye, tablolar);
    ReportRegistry::add(QStringLiteral("Personel Bilgileri"),
                        [](ReportMenuEnv& env) { PersonelBilgiGoster(*env.ctx, env.menu); }, {QStringLiteral("ISCIUSTA")});
}

} // namespace tornaly::reports
