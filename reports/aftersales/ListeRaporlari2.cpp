/*
 * Registers a demo data seed and a broad set of list reports: customers, prospects, orders,
 * claims, damage files, complaints, surveys, attendance (PDKS) and vehicle stock, sales, purchase
 * and orders. Query/list pairs go through `addPair`, single functions and lambdas through `add`.
 * The survey report is also bound to a main-window entry point. The PDKS entries share one query
 * step and go on to their list only when that query was not cancelled.
 */
#include "reports/aftersales/ListeRaporlari2.h"

#include "reports/workshop/AracRaporlari.h"
#include "reports/aftersales/MusteriListeleri.h"
#include "reports/workshop/PdksRaporlari.h"
#include "reports/invoicing/SiparisListeleri.h"
#include "reports/aftersales/TalepListeleri.h"
#include "context/SessionContext.h"
#include "mainwindow/EntryPoints.h"
#include "mainwindow/Targets.h"
#include "reports/menu/ReportRegistry.h"
#include "startup/EmbeddedDemo.h"

namespace tornaly::reports {

void RegisterListeRaporlari2()
{
    const auto S = [](const char* s) { return QString::fromLatin1(s); };
    // The demo seed is registered under its own key before the reports that list its data.
    RegisterDemoSeed(QStringLiteral("reports.listeler"), SeedListeDemo);
    ReportRegistry::addPair(QStringLiteral("Müşteri Bilgileri"), &MusteriBilgiSorgula, &MusteriBilgiListele,
                            {S("MBILGFRM"), S("ARAC"), S("MODEL"), S("RENK"), S("TERCIHLR")});
    ReportRegistry::addPair(QStringLiteral("Potansiyel Müşteri Bilgileri"), &PotMusteriSorgula, &PotMusteriListele,
                            {S("POTANMUS"), S("MODEL"), S("ISCIUSTA")});
    ReportRegistry::addPair(QStringLiteral("Yeni Müşteri Listesi"), &YeniMusteriSorgu, &YeniMusteriListe,
                            {S("ARAC"), S("ISEMRI"), S("MODEL"), S("CARI")});
    ReportRegistry::addPair(QStringLiteral("Araç Sigorta Raporu"), &SrArcSorgu, &SrArcListe,
                            {S("ARAC"), S("ISEMRI"), S("MODEL"), S("CARI")});
    ReportRegistry::addPair(QStringLiteral("Alınan Siparişler Listesi"), &SipAlSorgula, &SipAlListele,
                            {S("ALSIPMAS"), S("ALSIPDET"), S("CARI"), S("STOK")});
    ReportRegistry::addPair(QStringLiteral("Verilen Siparişler Listesi"), &SipVerSorgula, &SipVerListele,
                            {S("VERSIPMA"), S("VERSIPDE"), S("CARI")});
    ReportRegistry::addPair(QStringLiteral("Garanti Talep Raporu"), &ClaimSorgula, &ClaimListele,
                            {S("CLAIMM"), S("CLAIMDI"), S("CLAIMDP"), S("SERFATDT")});
    ReportRegistry::addPair(QStringLiteral("Hasar Listeleri"), &ExpertizSorgula, &ExpertizListele,
                            {S("EXPER"), S("ISEMRI"), S("CARI"), S("SERFAT")});
    ReportRegistry::add(
        QStringLiteral("Müşteri Şikayetleri Raporu"), [](ReportMenuEnv& env) {
            TSorgu s;
            SikayetSorgu(env, s);
        },
        {S("TELRAP"), S("MODEL")});
    ReportRegistry::add(
        QStringLiteral("Servis Anket Raporu"), [](ReportMenuEnv& env) {
            TSorgu s;
            ServisTelRapGoster(env, s);
        },
        {S("SRTELRAP"), S("MODEL"), S("ISCIUSTA"), S("ISEMRI")});
    // The main window's CRM menu opens the survey report with an empty record.
    RegisterRoutine(QString::fromLatin1(entry::ServisTelRapGoster), [](const OpenRequest& r) {
        // The owner comes from the request, and no data module is passed.
        ReportMenuEnv env{r.ctx, r.owner, nullptr};
        TSorgu s;
        ServisTelRapGoster(env, s);
    });
    // Shared name list, used here only by the daily work control list.
    const QStringList pdks{S("PEROKUM"), S("ISCIUSTA"), S("ISCILIK")};
    ReportRegistry::add(
        QStringLiteral("Günlük Çalışma Kontrol Listesi"), [](ReportMenuEnv& env) {
            TSorgu s;
            // The query fills the TSorgu first. A cancelled query leaves the menu without opening
            // the list.
            PdksSorgu(env, 0, s);
            if (!s.cancelled())
                PdksKontrolKartListe(env, s);
        },
        pdks);
    ReportRegistry::add(
        QStringLiteral("PDKS Dosya Bilgileri"), [](ReportMenuEnv& env) {
            TSorgu s;
            PdksSorgu(env, 0, s);
            if (!s.cancelled())
                PdksBilgiListe(env, s);
        },
        {S("PEROKU"), S("ISCIUSTA")});
    ReportRegistry::add(
        QStringLiteral("PDKS Aylık Personel Verimliliği"), [](ReportMenuEnv& env) {
            TSorgu s;
            // Passes 1 rather than 0 to the query, unlike the other two PDKS entries.
            PdksSorgu(env, 1, s);
            if (!s.cancelled())
                PdksVerimListe(env, s);
        },
        {S("PEROKUM"), S("ISCILIK"), S("PDIMAST"), S("ISCIUSTA"), S("RESMITAT")});
    ReportRegistry::add(QStringLiteral("Aylık İşemri Çalışma Yoğunluğu"), &AylikPersYogGoster,
                        {S("ISEMRI"), S("ISCILIK")});
    // Base names for the vehicle reports; each entry extends them as needed.
    const QStringList arac{S("ARCPRTFY"), S("MODEL")};
    // The stock list becomes ARCPRTFY, MODEL, AALIS, RENK, ARCAKS.
    ReportRegistry::addPair(QStringLiteral("Araç Stok Listesi"), &AracStokSorgula, &AracStokListele,
                            arac + QStringList{S("AALIS"), S("RENK"), S("ARCAKS")});
    // The sales report uses the base names unchanged.
    ReportRegistry::addPair(QStringLiteral("Araç Satış Raporu"), &AracSatRapSorgula, &AracSatRapListele, arac);
    // The purchase report adds POQDET to the base names.
    ReportRegistry::addPair(QStringLiteral("Araç Alış Raporu"), &AracAlRapSorgula, &AracAlRapListele,
                            arac + QStringList{S("POQDET")});
    ReportRegistry::addPair(QStringLiteral("Alınan Araç Siparişleri Listesi"), &AracSipAlSorgula, &AracSipAlListele,
                            {S("ARCALSIP"), S("MODEL"), S("MODELKOD"), S("ISCIUSTA")});
    // The vehicle order reports name their lists in full instead of extending the base list.
    ReportRegistry::addPair(QStringLiteral("Araç Satış Personeli Performansı"), &PerSipSorgula, &PerSipListele,
                            {S("ARCALSIP"), S("MODEL"), S("MODELKOD")});
}

} // namespace tornaly::reports
