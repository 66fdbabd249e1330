/*
 * Registers the two labour reports, the after-sales vehicle follow-up list and the maintenance
 * estimate with the report menu, each with the tables it reads, plus their demo seed. Pair entries
 * take a criteria dialog and a list function; single entries take one function that runs both.
 */
#include "reports/aftersales/ServisRaporlari3.h"

#include "reports/menu/ReportRegistry.h"
#include "reports/workshop/IscilikRapor.h"
#include "reports/aftersales/SerGelmeyen.h"
#include "startup/EmbeddedDemo.h"

namespace tornaly::reports {

void RegisterServisRaporlari3()
{
    // Shared table names: every report registered here reads ISEMRI, and both labour reports also
    // read ISCILIK.
    const QString isemri = QStringLiteral("ISEMRI"), iscilik = QStringLiteral("ISCILIK");
    ReportRegistry::addPair(QStringLiteral("Yapılan İşçilikler Listesi"), &IscilikSorgula, &IscilikListele,
                            {isemri, iscilik, QStringLiteral("FRT"), QStringLiteral("MODEL")});
    ReportRegistry::addPair(QStringLiteral("Personel - Tamir Listesi"), &PersonelIscilikSorgula, &PersonelIscilikListele,
                            {isemri, iscilik, QStringLiteral("ISCIUSTA")});
    ReportRegistry::add(QStringLiteral("Servise Gelen/Gelmeyen Araçlar"), &SerGelmeyen,
                        {isemri, QStringLiteral("ARAC"), QStringLiteral("ARCPRTFY"), QStringLiteral("SGELMRAP")});
    ReportRegistry::add(QStringLiteral("Tahmini Geliş Zamanı/Ortalama Bakım Km"), &PeriyodikBakimGoster,
                        {isemri, QStringLiteral("ARAC")});
    RegisterDemoSeed(QStringLiteral("reports.servis3"), SeedServisDemo3);
}

} // namespace tornaly::reports
