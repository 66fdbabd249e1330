/*
 * Adds the invoicing and order lists to the report registry. Each entry pairs a menu title with
 * its criteria function and its list function, and carries a list of table names for that report.
 * The vehicle sales entry also names AALIS, which its list reads alongside ASATIS.
 */
#include "reports/invoicing/InvoicingReports.h"

#include "reports/invoicing/AlFat.h"
#include "reports/invoicing/AracFat.h"
#include "reports/invoicing/SatFat.h"
#include "reports/invoicing/SiparisListeleri.h"
#include "reports/menu/ReportRegistry.h"

namespace tornaly::reports {

void RegisterInvoicingReports()
{
    // The titles and names contain Turkish letters, so the literals are read as UTF-8 rather than
    // Latin-1.
    const auto t = [](const char* s) { return QString::fromUtf8(s); };
    ReportRegistry::addPair(t("Satış Fat.Banko-İşemri"), &SatFatSorgula, &SatFatListele,
                            {t("SATIS"), t("SATISAYR"), t("SERFAT"), t("SERFATDT"), t("CARI")});
    // Each addPair call is one menu entry. The criteria and list functions it takes are declared
    // in the headers included above.
    ReportRegistry::addPair(t("Yedek Parça Alış Faturaları Listesi"), &AlFatSorgula, &AlFatListele,
                            {t("ALIS"), t("ALISAYR"), t("CARI")});
    ReportRegistry::addPair(t("Araç Satış Fat.List/S.M.M. Raporu"), &AracSatFatSorgula, &AracSatFatListele,
                            {t("ASATIS"), t("AALIS"), t("CARI"), t("MODEL")});
    ReportRegistry::addPair(t("Araç Alış Faturaları Listesi"), &AracAlFatSorgula, &AracAlFatListele,
                            {t("AALIS"), t("CARI"), t("MODEL")});
    ReportRegistry::addPair(t("Alınan Siparişler Listesi"), &SipAlSorgula, &SipAlListele,
                            {t("ALSIPMAS"), t("ALSIPDET"), t("CARI"), t("STOK")});
    ReportRegistry::addPair(t("Verilen Siparişler Listesi"), &SipVerSorgula, &SipVerListele,
                            {t("VERSIPMA"), t("VERSIPDE"), t("CARI")});
}

} // namespace tornaly::reports
