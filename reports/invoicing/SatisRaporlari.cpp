/*
 * Adds five report entries to the report menu, each pairing a criteria runner with a list runner
 * and naming the tables that entry reads.
 */
#include "reports/invoicing/SatisRaporlari.h"

#include "reports/menu/ReportRegistry.h"
#include "reports/invoicing/AlFat.h"
#include "reports/invoicing/AracFat.h"
#include "reports/accounts/CSBordro.h"
#include "reports/invoicing/SatFat.h"

namespace tornaly::reports {

void RegisterSatisRaporlari()
{
    // Turns each UTF-8 literal into a QString, so the Turkish letters in the titles survive.
    const auto t = [](const char* s) { return QString::fromUtf8(s); };
    // The first function of each pair opens the criteria dialog and the second builds and shows
    // the list from the criteria it left.
    ReportRegistry::addPair(t("Satış Fat.Banko-İşemri"), &SatFatSorgula, &SatFatListele,
                            {t("SATIS"), t("SATISAYR"), t("SERFAT"), t("SERFATDT"), t("CARI")});
    ReportRegistry::addPair(t("Çek Senet Bordroları Listesi"), &CSBordroSorgula, &CSBordroListele,
                            {t("CSBORDRO"), t("CSBORAYR"), t("CSKART"), t("CARI")});
    ReportRegistry::addPair(t("Yedek Parça Alış Faturaları Listesi"), &AlFatSorgula, &AlFatListele,
                            {t("ALIS"), t("ALISAYR"), t("CARI")});
    ReportRegistry::addPair(t("Araç Satış Fat.List/S.M.M. Raporu"), &AracSatFatSorgula, &AracSatFatListele,
                            {t("ASATIS"), t("AALIS"), t("CARI"), t("MODEL")});
    ReportRegistry::addPair(t("Araç Alış Faturaları Listesi"), &AracAlFatSorgula, &AracAlFatListele,
                            {t("AALIS"), t("CARI"), t("MODEL")});
}

} // namespace tornaly::reports
