/*
 * Registers the workshop section of the report menu in five groups: work orders and their
 * invoices, service summaries, labour, personnel attendance (PDKS) and vehicle lists. Each group
 * is a file-local function. It calls ReportRegistry with a menu title, a handler (a criteria/list
 * pair, a date-range pair or a single handler) and the tables the report reads.
 * RegisterWorkshopReports is the only public entry and runs the groups one after another. No state
 * is kept here; the registry holds the entries.
 */
#include "reports/workshop/WorkshopReports.h"

#include "reports/menu/ReportRegistry.h"
#include "reports/workshop/AracRaporlari.h"
#include "reports/workshop/AylikServis.h"
#include "reports/workshop/IsEmriFatura.h"
#include "reports/workshop/IsEmriListe.h"
#include "reports/workshop/IscilikRapor.h"
#include "reports/workshop/PdksRaporlari.h"
#include "reports/workshop/ServisGenel.h"
#include "reports/workshop/ServisIcmal.h"
#include "reports/workshop/ServisSure.h"

namespace tornaly::reports {

namespace {

void isEmriRaporlari()
{
    // Shared by every entry of this group except the parts invoice totals.
    const QString isemri = QStringLiteral("ISEMRI");
    ReportRegistry::addPair(QStringLiteral("İş Emirleri Listesi"), &IsEmriSorgula, &IsEmriListele,
                            {isemri, QStringLiteral("ISEAYRIN"), QStringLiteral("ISCILIK"), QStringLiteral("SERFAT"),
                             QStringLiteral("SERFATDT")});
    ReportRegistry::addPair(QStringLiteral("Servis İşemri Faturaları"), &IsEmriFaturaSorgu, &IsEmriFaturaListe,
                            {QStringLiteral("SERFAT"), QStringLiteral("SERFATDT"), isemri, QStringLiteral("STOK")});
    ReportRegistry::add(QStringLiteral("Servisteki Araçlar Listesi"), &ServistekiAraclarGoster, {isemri});
    ReportRegistry::addPair(QStringLiteral("Araçların Serviste Kalış Süreleri"), &AracKalisSureSorgu,
                            &AracKalisSureListe, {isemri, QStringLiteral("ARAC"), QStringLiteral("MODEL")});
    ReportRegistry::add(QStringLiteral("Aylık İşemri Yoğunluğu"), &AylikIEYogGoster, {isemri, QStringLiteral("MODEL")});
    ReportRegistry::add(QStringLiteral("Aylık Y.P. Fatura Toplamları"), &AylikFatToplamGoster,
                        {QStringLiteral("SATIS"), QStringLiteral("SATISAYR"), QStringLiteral("SERFAT"),
                         QStringLiteral("SERFATDT")});
}

void servisOzetleri()
{
    // Both summaries use the same date-range dialog and differ only in how the result is shown.
    ReportRegistry::addDateRange(QStringLiteral("Servis Rapor (Garanti)"), &ServisTarihSorgula, &ServisIcmalGoster);
    ReportRegistry::addDateRange(QStringLiteral("Servis Rapor (Tarihe Göre)"), &ServisTarihSorgula, &ServisIcmalRaporu);
    // Four menu titles for one screen: each title gets an entry that calls ServisGenelGoster with
    // the same four tables.
    for (const QString& t : {QStringLiteral("Genel Servis Listeleri"), QStringLiteral("İşemri Dağılım Raporu"),
                             QStringLiteral("Şaseye Göre Araç Girişleri"), QStringLiteral("Model Bazında Araç Girişleri")})
        ReportRegistry::add(t, [](ReportMenuEnv& env) { ServisGenelGoster(env); },
                            {QStringLiteral("ISEMRI"), QStringLiteral("IEMTRX"), QStringLiteral("SASE2MOD"),
                             QStringLiteral("SASE2YIL")});
}

void iscilikRaporlari()
{
    // Both labour lists read work orders and their labour lines; each entry adds its own further
    // tables.
    const QString isemri = QStringLiteral("ISEMRI"), iscilik = QStringLiteral("ISCILIK");
    ReportRegistry::addPair(QStringLiteral("Yapılan İşçilikler Listesi"), &IscilikSorgula, &IscilikListele,
                            {isemri, iscilik, QStringLiteral("FRT"), QStringLiteral("MODEL")});
    ReportRegistry::addPair(QStringLiteral("Personel - Tamir Listesi"), &PersonelIscilikSorgula, &PersonelIscilikListele,
                            {isemri, iscilik, QStringLiteral("ISCIUSTA")});
}

void personelDevami()
{
    // S turns a Latin-1 literal into a QString, keeping the table lists short.
    const auto S = [](const char* s) { return QString::fromLatin1(s); };
    // Tables of the daily control list; the other PDKS entries name their own.
    const QStringList pdks{S("PEROKUM"), S("ISCIUSTA"), S("ISCILIK")};
    ReportRegistry::add(
        QStringLiteral("Günlük Çalışma Kontrol Listesi"), [](ReportMenuEnv& env) {
            TSorgu s;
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
            PdksSorgu(env, 1, s);
            if (!s.cancelled())
                PdksVerimListe(env, s);
        },
        {S("PEROKUM"), S("ISCILIK"), S("PDIMAST"), S("ISCIUSTA"), S("RESMITAT")});
    ReportRegistry::add(QStringLiteral("Aylık İşemri Çalışma Yoğunluğu"), &AylikPersYogGoster,
                        {S("ISEMRI"), S("ISCILIK")});
}

void aracRaporlari()
{
    const auto S = [](const char* s) { return QString::fromLatin1(s); };
    // Portfolio and model tables, shared by the first three vehicle lists; the stock and purchase
    // lists append their own.
    const QStringList arac{S("ARCPRTFY"), S("MODEL")};
    ReportRegistry::addPair(QStringLiteral("Araç Stok Listesi"), &AracStokSorgula, &AracStokListele,
                            arac + QStringList{S("AALIS"), S("RENK"), S("ARCAKS")});
    ReportRegistry::addPair(QStringLiteral("Araç Satış Raporu"), &AracSatRapSorgula, &AracSatRapListele, arac);
    ReportRegistry::addPair(QStringLiteral("Araç Alış Raporu"), &AracAlRapSorgula, &AracAlRapListele,
                            arac + QStringList{S("POQDET")});
    ReportRegistry::addPair(QStringLiteral("Alınan Araç Siparişleri Listesi"), &AracSipAlSorgula, &AracSipAlListele,
                            {S("ARCALSIP"), S("MODEL"), S("MODELKOD"), S("ISCIUSTA")});
    ReportRegistry::addPair(QStringLiteral("Araç Satış Personeli Performansı"), &PerSipSorgula, &PerSipListele,
                            {S("ARCALSIP"), S("MODEL"), S("MODELKOD")});
}

} // namespace

// Runs the groups in this fixed order, with one registration call per menu entry.
void RegisterWorkshopReports()
{
    isEmriRaporlari();
    servisOzetleri();
    iscilikRaporlari();
    personelDevami();
    aracRaporlari();
}

} // namespace tornaly::reports
