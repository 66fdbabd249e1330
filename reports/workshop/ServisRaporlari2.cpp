/*
 * Registers seven menu entries: the two service summaries, the retention rate report and four
 * general service lists. The two summaries share one date-range dialog and differ only in the
 * handler that shows the result. The four general lists all open the same ServisGenelGoster screen
 * under different menu titles.
 */
#include "reports/workshop/ServisRaporlari2.h"

#include "reports/menu/ReportRegistry.h"
#include "reports/aftersales/RetentionRate.h"
#include "reports/workshop/ServisGenel.h"
#include "reports/workshop/ServisIcmal.h"

namespace tornaly::reports {

void RegisterServisRaporlari2()
{
    ReportRegistry::addDateRange(QStringLiteral("Servis Rapor (Garanti)"), &ServisTarihSorgula, &ServisIcmalGoster);
    ReportRegistry::addDateRange(QStringLiteral("Servis Rapor (Tarihe Göre)"), &ServisTarihSorgula, &ServisIcmalRaporu);
    ReportRegistry::add(QStringLiteral("Müşteri Bağlılık (Retention Rate) Raporu"), &RetentionRateSorgu,
                        {QStringLiteral("ARAC"), QStringLiteral("ISEMRI"), QStringLiteral("ISCILIK")});
    // Each of the four titles gets an entry of its own, with the same handler and the same four
    // tables.
    for (const QString& t : {QStringLiteral("Genel Servis Listeleri"), QStringLiteral("İşemri Dağılım Raporu"),
                             QStringLiteral("Şaseye Göre Araç Girişleri"), QStringLiteral("Model Bazında Araç Girişleri")})
        ReportRegistry::add(t, [](ReportMenuEnv& env) { ServisGenelGoster(env); },
                            {QStringLiteral("ISEMRI"), QStringLiteral("IEMTRX"), QStringLiteral("SASE2MOD"),
                             QStringLiteral("SASE2YIL")});
}

} // namespace tornaly::reports
