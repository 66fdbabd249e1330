/*
 * Builds the WorkOrderTest fixture on VehicleTest: a clerk with work-order right 'Y' and person
 * code P1, that person's ISCIUSTA row, and customer M001. Its helpers write customers and work
 * orders straight into the tables and build a work-order row that a save accepts; they need the
 * tables SetUp has prepared.
 */
#include "WorkOrderFixture.h"

namespace tornaly::test {

void WorkOrderTest::SetUp()
{
    VehicleTest::SetUp();
    // 'Y' is the full work-order right; tests that set 'D' get a card whose service note is
    // read-only.
    ctx.AktifKullanici.isemri = QStringLiteral("Y");
    ctx.AktifKullanici.per_kod = QStringLiteral("P1");
    // The clerk's person: a work order holds the card of the person who opens it.
    insert(QStringLiteral("ISCIUSTA"), {{QStringLiteral("ISCI_KOD"), QStringLiteral("P1")},
                                        {QStringLiteral("ISCI_ADI"), QStringLiteral("Servis Danışmanı")}});
    // M001 is the customer every vehicle and work order here refers to.
    addCustomer(QStringLiteral("M001"), QStringLiteral("AYŞE YILMAZ"));
}

void WorkOrderTest::addCustomer(const QString& kod, const QString& ad)
{
    insert(QStringLiteral("CARI"), {{QStringLiteral("CARI_KOD"), kod}, {QStringLiteral("FIRMA_ADI"), ad}});
}

// Writes the ISEMRI row directly, without the card; FYILI is the year of the entry date, the
// customer is fixed to M001 and IPTAL is 'H'.
void WorkOrderTest::addWorkOrder(const QString& no, const QString& sase, double km, const QString& tip,
                                 const QString& kapandi, const QDate& giris, const QString& plaka)
{
    insert(QStringLiteral("ISEMRI"), {{QStringLiteral("IS_EMRI_NO"), no},
                                      {QStringLiteral("FYILI"), giris.year()},
                                      {QStringLiteral("SASI_NO"), sase},
                                      {QStringLiteral("PLAKA_NO"), plaka},
                                      {QStringLiteral("KM"), km},
                                      {QStringLiteral("IE_TIP"), tip},
                                      {QStringLiteral("KAPANDI"), kapandi},
                                      {QStringLiteral("IPTAL"), QStringLiteral("H")},
                                      {QStringLiteral("CARI_KOD"), QStringLiteral("M001")},
                                      {QStringLiteral("ARAC_GIRIS_TRH"), QDateTime(giris, QTime(0, 0))}});
}

// Starts from YeniIsEmriSatiri so the row carries the card's defaults, then fills the fields a
// save checks; the vehicle is added only if absent, so a fixture that stored it already gets no
// duplicate.
QVariantMap WorkOrderTest::validRow()
{
    // A work order names a stored vehicle: the reception makes its card first.
    if (count(QStringLiteral("SELECT COUNT(*) FROM ARAC WHERE SASE_NO = 'VF1AAA11111111111'")) == 0)
        addVehicle(QStringLiteral("VF1AAA11111111111"));
    QVariantMap r = workshop::YeniIsEmriSatiri(db, ctx);
    r[QStringLiteral("IE_TIP")] = QStringLiteral("A");
    r[QStringLiteral("SASI_NO")] = QStringLiteral("VF1AAA11111111111");
    r[QStringLiteral("PLAKA_NO")] = QStringLiteral("34AB12");
    r[QStringLiteral("CARI_KOD")] = QStringLiteral("M001");
    r[QStringLiteral("ARAC_TIP")] = QStringLiteral("VRN1600");
    r[QStringLiteral("KM")] = 15000.0;
    r[QStringLiteral("TESLIM_TRH")] = QDateTime(QDate(2023, 5, 2), QTime(0, 0));
    return r;
}

} // namespace tornaly::test
