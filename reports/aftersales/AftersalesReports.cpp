/*
 * Registers the after-sales report entries in ReportRegistry, each under its menu caption with a
 * list of names. `addPair` joins a criteria function with the listing function that follows it.
 * `add` takes one function, or a lambda that builds an empty TSorgu and hands it straight to the
 * report, with no criteria step. The survey report is also bound to a main-window entry point, so
 * it opens outside the menu too.
 */
#include "reports/aftersales/AftersalesReports.h"

#include "reports/aftersales/MusteriListeleri.h"
#include "reports/aftersales/RetentionRate.h"
#include "reports/aftersales/SerGelmeyen.h"
#include "reports/aftersales/TalepListeleri.h"
#include "reports/menu/listem.h"
#include "aftersales/sms/SmsForm.h"
#include "context/SessionContext.h"
#include "mainwindow/EntryPoints.h"
#include "mainwindow/Targets.h"
#include "reports/menu/ReportRegistry.h"

namespace tornaly::reports {

void RegisterAftersalesReports()
{
    // The names are plain ASCII, so Latin-1 conversion keeps them unchanged.
    const auto S = [](const char* s) { return QString::fromLatin1(s); };
    // The new-customer template is registered before the entries that use it.
    RegisterYeniMusteriSablonu();
    ReportRegistry::addPair(QStringLiteral("Müşteri Bilgileri"), &MusteriBilgiSorgula, &MusteriBilgiListele,
                            {S("MBILGFRM"), S("ARAC"), S("MODEL"), S("RENK"), S("TERCIHLR")});
    ReportRegistry::addPair(QStringLiteral("Potansiyel Müşteri Bilgileri"), &PotMusteriSorgula, &PotMusteriListele,
                            {S("POTANMUS"), S("MODEL"), S("ISCIUSTA")});
    ReportRegistry::addPair(QStringLiteral("Yeni Müşteri Listesi"), &YeniMusteriSorgu, &YeniMusteriListe,
                            {S("ARAC"), S("ISEMRI"), S("MODEL"), S("CARI")});
    ReportRegistry::addPair(QStringLiteral("Araç Sigorta Raporu"), &SrArcSorgu, &SrArcListe,
                            {S("ARAC"), S("ISEMRI"), S("MODEL"), S("CARI")});
    ReportRegistry::addPair(QStringLiteral("Garanti Talep Raporu"), &ClaimSorgula, &ClaimListele,
                            {S("CLAIMM"), S("CLAIMDI"), S("CLAIMDP"), S("SERFATDT")});
    ReportRegistry::addPair(QStringLiteral("Hasar Listeleri"), &ExpertizSorgula, &ExpertizListele,
                            {S("EXPER"), S("ISEMRI"), S("CARI"), S("SERFAT")});
    ReportRegistry::add(
        QStringLiteral("Müşteri Şikayetleri Raporu"), [](ReportMenuEnv& env) {
            TSorgu s;
            // The complaints query receives an empty TSorgu, so it starts with no preset criteria.
            SikayetSorgu(env, s);
        },
        {S("TELRAP"), S("MODEL")});
    ReportRegistry::add(
        QStringLiteral("Servis Anket Raporu"), [](ReportMenuEnv& env) {
            TSorgu s;
            ServisTelRapGoster(env, s);
        },
        {S("SRTELRAP"), S("MODEL"), S("ISCIUSTA"), S("ISEMRI")});
    ReportRegistry::add(
        QStringLiteral("Satış Telefon Raporları"), [](ReportMenuEnv& env) {
            TSorgu s;
            SatisTelRapGoster(env, s);
        },
        {S("STTELRAP"), S("MODEL"), S("ASATIS")});
    // The main window's CRM menu opens the survey report with an empty record.
    RegisterRoutine(QString::fromLatin1(entry::ServisTelRapGoster), [](const OpenRequest& r) {
        // The owner comes from the request, and no data module is passed.
        ReportMenuEnv env{r.ctx, r.owner, nullptr};
        TSorgu s;
        ServisTelRapGoster(env, s);
    });
    // These reports take the menu environment directly, without a TSorgu.
    ReportRegistry::add(QStringLiteral("Müşteri Bağlılık (Retention Rate) Raporu"), &RetentionRateSorgu,
                        {S("ARAC"), S("ISEMRI"), S("ISCILIK")});
    ReportRegistry::add(QStringLiteral("Servise Gelen/Gelmeyen Araçlar"), &SerGelmeyen,
                        {S("ISEMRI"), S("ARAC"), S("ARCPRTFY"), S("SGELMRAP")});
    ReportRegistry::add(QStringLiteral("Tahmini Geliş Zamanı/Ortalama Bakım Km"), &PeriyodikBakimGoster,
                        {S("ISEMRI"), S("ARAC")});
    // "Sms Modülü": the SMS sending form, empty, modeless (the menu checks the right first).
    ReportRegistry::add(SmsNodeText, [](ReportMenuEnv& e) { aftersales::SmsNumaraYukle(*e.ctx, {}); });
}

} // namespace tornaly::reports
