/*
 * Registers the current-account, bank, cash and cheque/note reports with the report registry under
 * their menu names. Each entry is registered either as a criteria dialog plus a list function, or
 * as a single function that opens its own window. Each entry also carries a list of table names;
 * for the bank movements these are exactly the four tables its statement joins.
 */
#include "reports/accounts/AccountsReports.h"

#include "reports/accounts/BankaHrk.h"
#include "reports/accounts/BorcKapamaRapor.h"
#include "reports/accounts/CHrkList.h"
#include "reports/accounts/CSBordro.h"
#include "reports/accounts/CariList.h"
#include "reports/accounts/CekSenet.h"
#include "reports/accounts/Kasa.h"
#include "reports/menu/ReportRegistry.h"

namespace tornaly::reports {

// addPair takes the query function that fills a TSorgu and the list function that reads it; add
// takes one function that does both. The name given first is the text the menu entry is found by.
void RegisterAccountsReports()
{
    ReportRegistry::addPair(QStringLiteral("Cari Hareketler Listesi"), &CariHrkSorgula, &CariHrkListele,
                            {QStringLiteral("CARI"), QStringLiteral("CARIHRK")});
    ReportRegistry::addPair(QStringLiteral("Cari Hesap Listesi"), &CariSorgula, &CariListele,
                            {QStringLiteral("CARI"), QStringLiteral("CARIHRK")});
    ReportRegistry::addPair(QStringLiteral("Banka Hareketleri Listesi"), &BankaHrkSorgula, &BankaHrkListele,
                            {QStringLiteral("BANKHRKA"), QStringLiteral("BANKAYR"), QStringLiteral("BANKA"),
                             QStringLiteral("CARI")});
    ReportRegistry::addPair(QStringLiteral("Kasa Fişleri Raporu"), &SrFisGSorgu, &SrFisGListe,
                            {QStringLiteral("FISG"), QStringLiteral("FISGA")});
    ReportRegistry::addPair(QStringLiteral("Çek Senet Kartları Listesi"), &CekSenetKartSorgula, &CekSenetKartListele,
                            {QStringLiteral("CSKART"), QStringLiteral("CARI")});
    // The cash report and cash statement use the single-function form, so they open their own
    // windows instead of a separate criteria dialog.
    ReportRegistry::add(QStringLiteral("Kasa Raporu"), &KasaListesiGoster, {QStringLiteral("KASAHRKT"), QStringLiteral("KASA")});
    ReportRegistry::add(QStringLiteral("Kasa Ekstresi"), &KasaEkstresiGoster,
                        {QStringLiteral("KASAHRKT"), QStringLiteral("KASA"), QStringLiteral("CARI"), QStringLiteral("BANKA")});
    ReportRegistry::addPair(QStringLiteral("Çek Senet Bordroları Listesi"), &CSBordroSorgula, &CSBordroListele,
                            {QStringLiteral("CSBORDRO"), QStringLiteral("CSBORAYR"), QStringLiteral("CSKART"),
                             QStringLiteral("CARI")});
    // The debt closing report is registered under the same text the cancel test looks up in the
    // main window's report tree.
    ReportRegistry::add(QStringLiteral("Borç Kapama Rapor"), &BorcKapamaRaporGoster,
                        {QStringLiteral("CARI"), QStringLiteral("CARIHRK"), QStringLiteral("CHFIFO")});
}

} // namespace tornaly::reports
