/*
 * Seeds the demo's campaign data once per database. If KAMPIE already has any row, nothing is
 * written. Otherwise it writes three campaigns with dates relative to the server's today: a
 * service campaign saved with its query criteria, a general campaign saved on its own, and a
 * technical campaign document tied to the newest 'T' package. The demo chassis is attached to the
 * first and third campaigns only when ARAC holds it, while the second chassis is always added to
 * the technical document.
 */
#include "workshop/campaigns/KampanyaDemo.h"

#include "sql/SqlHelpers.h"
#include "workshop/campaigns/Kampanya.h"
#include "workshop/common/RowValues.h"
#include "workshop/vehicles/RecordIo.h"

namespace tornaly::workshop {

using rowvals::K;

void SeedKampanyaDemo(const Db& db)
{
    // Any row in KAMPIE skips all seeding, including one that was not written by the demo.
    if (!ReadRows(db, QStringLiteral("SELECT SNO FROM KAMPIE")).isEmpty())
        return;
    const QString sase = K("VNK1SED2024000117");
    // The chassis is attached to campaigns only when ARAC has a vehicle with it, so the lists
    // never name a vehicle that is missing.
    const bool aracVar = !ReadRow(db, QStringLiteral("SELECT 1 AS X FROM ARAC WHERE SASE_NO = :S"), {{K("S"), sase}}).isEmpty();
    // The server's date is used rather than the client clock, so every period is current on
    // whatever day the seeding runs.
    const QDate bugun = ServerToday(db);
    // Turns a day into a midnight timestamp, the form the campaign date columns take elsewhere in
    // these files.
    auto gun = [](const QDate& d) { return QDateTime(d, QTime(0, 0)); };

    QVariantMap k = KampIEYeni(db);
    k[K("ADI")] = QStringLiteral("BAHAR BAKIM KAMPANYASI");
    k[K("ACIKLAMA")] = QStringLiteral("Altı aydır servise gelmeyen araçlara bakımda indirim");
    k[K("KAMPBASTRH")] = gun(bugun.addDays(-10));
    k[K("KAMPSONTRH")] = gun(bugun.addDays(60));
    k[K("ISK_YP")] = 10.0;
    k[K("ISK_ISC")] = 15.0;
    k[K("UYARI")] = QStringLiteral("Müşteriye bahar bakım indirimini hatırlatınız.");
    KampanyaKriteri kr;
    // Criteria for vehicles that have not come to the service within the last 180 days up to
    // today.
    kr.gelmeBas = bugun.addDays(-180);
    kr.gelmeSon = bugun;
    // The service campaign is stored through the same call as the form's "Listeyi Sakla", together
    // with the criteria that select its vehicles.
    KampanyaListeSakla(db, k, kr);
    // The demo chassis joins the list the same way as a chassis read from a spreadsheet.
    if (aracVar)
        KampIEExcelSase(db, k, {sase});

    QVariantMap g = KampIEYeni(db);
    g[K("TIP")] = K("G");
    g[K("ADI")] = QStringLiteral("KIŞ LASTİK KONTROLÜ");
    g[K("ACIKLAMA")] = QStringLiteral("Bütün araçlara ücretsiz lastik ve akü kontrolü");
    g[K("KAMPBASTRH")] = gun(bugun.addDays(-5));
    g[K("KAMPSONTRH")] = gun(bugun.addDays(90));
    g[K("ISK_ISC")] = 20.0;
    // A general campaign ('G') has no vehicle list, so it is stored directly.
    KampIEKaydet(db, g);

    QVariantMap d = KampDocYeni(db);
    d[K("KAMPKOD")] = QStringLiteral("KLM-2025");
    d[K("YAZI")] = QStringLiteral("Klima kompresörü kontrolü ve gaz dolumu. Etkilenen şaseler listededir.");
    // MAX over no matching packages still returns one row with a NULL IPNO, so PAKETKOD is then
    // left empty.
    const QVariantMap paket = ReadRow(db, QStringLiteral("SELECT MAX(IPNO) AS IPNO FROM IPAKET WHERE MERBAY = 'T'"), {});
    d[K("PAKETKOD")] = paket.value(K("IPNO"));
    KampDocKaydet(db, d);
    // Uses the document number held in d once it has been saved.
    if (aracVar)
        KampanyaAracEkle(db, d.value(K("DOC_NO")).toInt(), sase);
    // This chassis is added without the ARAC check that the first chassis gets.
    KampanyaAracEkle(db, d.value(K("DOC_NO")).toInt(), K("VNK1SED2023000342"));
}

} // namespace tornaly::workshop
