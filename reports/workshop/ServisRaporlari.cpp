/*
 * Registers six workshop reports and a demo seed in the report menu. Each addPair entry pairs a
 * criteria dialog with its list, and each add entry has a single handler. Every entry carries the
 * list of tables its report reads. The seed is registered after the reports, under the key
 * "reports.servis".
 */
#include "reports/workshop/ServisRaporlari.h"

#include "reports/menu/ReportRegistry.h"
#include "startup/EmbeddedDemo.h"
#include "reports/demo/ServisDemo.h"
#include "reports/workshop/AylikServis.h"
#include "reports/workshop/IsEmriFatura.h"
#include "reports/workshop/IsEmriListe.h"
#include "reports/workshop/ServisSure.h"

namespace tornaly::reports {

void RegisterServisRaporlari()
{
    // ISEMRI is named once and reused by every entry except the last one, the parts invoice
    // totals, which reads only sales and service invoice tables.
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
    // SeedServisDemo is passed by address and not called here; RegisterDemoSeed keeps it under the
    // key given.
    RegisterDemoSeed(QStringLiteral("reports.servis"), SeedServisDemo);
}

} // namespace tornaly::reports
