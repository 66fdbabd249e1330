/*
 * Registers four report menu entries. Two are query-and-list pairs and two are single reports,
 * each given a list of table names. ISEMRI appears in all four lists and ISCILIK in both labour
 * ones.
 */
#include "reports/servis2/ServisRaporlari2.h"

#include "reports/menu/ReportRegistry.h"
#include "reports/servis2/IscilikRapor.h"
#include "reports/servis2/SerGelmeyen.h"

namespace tornaly::reports {

void RegisterServisRaporlari2()
{
    const QString isemri = QStringLiteral("ISEMRI"), iscilik = QStringLiteral("ISCILIK");
    ReportRegistry::addPair(QStringLiteral("Yapılan İşçilikler Listesi"), &IscilikSorgula, &IscilikListele,
                            {isemri, iscilik, QStringLiteral("FRT"), QStringLiteral("MODEL")});
    ReportRegistry::addPair(QStringLiteral("Personel - Tamir Listesi"), &PersonelIscilikSorgula, &PersonelIscilikListele,
                            {isemri, iscilik, QStringLiteral("ISCIUSTA")});
    ReportRegistry::add(QStringLiteral("Servise Gelen/Gelmeyen Araçlar"), &SerGelmeyen,
                        {isemri, QStringLiteral("ARAC"), QStringLiteral("ARCPRTFY"), QStringLiteral("SGELMRAP")});
    ReportRegistry::add(QStringLiteral("Tahmini Geliş Zamanı/Ortalama Bakım Km"), &PeriyodikBakimGoster,
                        {isemri, QStringLiteral("ARAC")});
}

} // namespace tornaly::reports
