/*
 * Shared fixture of the vehicle tests: registerSchema supplies the workshop schema, and SetUp,
 * after the base DbTest setup, adds account columns the database may lack and a small catalogue of
 * two brands, three segments, four colours and one priced model. The helpers insert rows from
 * column maps, read single values and counts, and store vehicles on that model; the tests'
 * expected prices, rates, labour codes and colour names come from these rows.
 */
#include "VehicleFixture.h"
#include "workshop/WorkshopSchema.h"

namespace tornaly::test {

void VehicleTest::registerSchema() { workshop::RegisterSchema(); }

void VehicleTest::SetUp()
{
    // The base setup runs first so the database is open before columns and rows are added.
    DbTest::SetUp();
    // The owner columns the registration lists show belong to the account
    // card; add those an older account table lacks.
    for (const char* c : {"ILI", "SEMT", "TEL2", "TEL4", "BABA_ADI"})
        if (!db.dialect().columnExists(db, QStringLiteral("CARI"), QString::fromLatin1(c)))
            db.exec(QStringLiteral("ALTER TABLE CARI ADD COLUMN %1 VARCHAR(30)").arg(QString::fromLatin1(c)));

    // Two brands; the segments below each name one, and their labour codes VS1 and KH1 are what
    // the model tests expect a segment to bring.
    insert(QStringLiteral("MARKALAR"), {{QStringLiteral("MARKA_KOD"), QStringLiteral("VARNEK")}});
    insert(QStringLiteral("MARKALAR"), {{QStringLiteral("MARKA_KOD"), QStringLiteral("KORSA")}});
    insert(QStringLiteral("MODELKOD"), {{QStringLiteral("MODEL_KOD"), QStringLiteral("SEDAN")},
                                        {QStringLiteral("MODEL_AD"), QStringLiteral("SEDAN")},
                                        {QStringLiteral("MARKA"), QStringLiteral("VARNEK")},
                                        {QStringLiteral("ISCILIK_KOD"), QStringLiteral("VS1")}});
    insert(QStringLiteral("MODELKOD"), {{QStringLiteral("MODEL_KOD"), QStringLiteral("HB")},
                                        {QStringLiteral("MODEL_AD"), QStringLiteral("HATCHBACK")},
                                        {QStringLiteral("MARKA"), QStringLiteral("KORSA")},
                                        {QStringLiteral("ISCILIK_KOD"), QStringLiteral("KH1")}});
    // The GENEL segment's brand ZZ is not a row of the brand table; the segment-picker test
    // expects such a segment to leave a model's brand alone.
    insert(QStringLiteral("MODELKOD"), {{QStringLiteral("MODEL_KOD"), QStringLiteral("GENEL")},
                                        {QStringLiteral("MODEL_AD"), QStringLiteral("GENEL")},
                                        {QStringLiteral("MARKA"), QStringLiteral("ZZ")},
                                        {QStringLiteral("ISCILIK_KOD"), QStringLiteral("ZZ")}});
    for (const auto& r : {std::tuple{"BYZ", "BEYAZ", "D"}, std::tuple{"SYH", "SİYAH", "D"},
                          std::tuple{"GRI", "GRİ KUMAŞ", "I"}, std::tuple{"BEJ", "BEJ DERİ", "I"}})
        insert(QStringLiteral("RENK"), {{QStringLiteral("ARC_RENK_KODU"), QString::fromLatin1(std::get<0>(r))},
                                        {QStringLiteral("ARC_RENK_ADI"), QString::fromUtf8(std::get<1>(r))},
                                        {QStringLiteral("RENK_TIP"), QString::fromLatin1(std::get<2>(r))}});
    // The model the tests price from: VAT 20, additional tax 45, sale price 900000, and the
    // technical values the vehicle card shows.
    insert(QStringLiteral("MODEL"), {{QStringLiteral("ARC_MODEL_KODU"), QStringLiteral("VRN1600")},
                                     {QStringLiteral("ARC_MODEL_ADI"), QStringLiteral("VARNEK 1.6 SEDAN")},
                                     {QStringLiteral("MARKA"), QStringLiteral("VARNEK")},
                                     {QStringLiteral("MODEL"), QStringLiteral("SEDAN")},
                                     {QStringLiteral("OZEL1"), QStringLiteral("VS1")},
                                     {QStringLiteral("KDV"), 20.0},
                                     {QStringLiteral("OTV"), 45.0},
                                     {QStringLiteral("SATIS_FIYAT_TL"), 900000.0},
                                     {QStringLiteral("MOTOR_HACIM"), QStringLiteral("1598")},
                                     {QStringLiteral("MOTOR_GUC"), 85},
                                     {QStringLiteral("GOVDE_TIP"), QStringLiteral("SD")}});
}

// Column names and ":name" parameters are built in the same (sorted) key order and the row itself
// is bound, so each value lands in its own column.
void VehicleTest::insert(const QString& table, const QVariantMap& row)
{
    QStringList names, params;
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        names << it.key();
        params << QLatin1Char(':') + it.key();
    }
    db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(table, names.join(QLatin1Char(',')), params.join(QLatin1Char(','))),
            row);
}

int VehicleTest::count(const QString& statement, const QVariantMap& binds)
{
    // A statement that returns no row, or NULL, counts as 0.
    return scalar(statement, binds).toInt();
}

QVariant VehicleTest::scalar(const QString& statement, const QVariantMap& binds)
{
    Query q(db, statement);
    q.bindAll(binds).exec();
    // First column of the first row; an empty result gives an invalid QVariant.
    return q.next() ? q.value(0) : QVariant();
}

void VehicleTest::addVehicle(const QString& sase, const QString& plaka, const QString& cari)
{
    // Each vehicle gets the fixture model, year 2024 and colour BYZ; an empty plate or owner
    // leaves that column out of the insert.
    QVariantMap r{{QStringLiteral("SASE_NO"), sase},
                  {QStringLiteral("ARC_MODEL_KODU"), QStringLiteral("VRN1600")},
                  {QStringLiteral("ARC_MODEL_TRH"), 2024},
                  {QStringLiteral("ARC_RENK_KODU"), QStringLiteral("BYZ")}};
    if (!plaka.isEmpty())
        r.insert(QStringLiteral("PLAKA"), plaka);
    if (!cari.isEmpty())
        r.insert(QStringLiteral("CARI_KOD"), cari);
    // A fixture that stored the vehicle already (the dispositions' work order
    // names it) gets it as the test describes it.
    db.exec(QStringLiteral("DELETE FROM ARAC WHERE SASE_NO = :S"), {{QStringLiteral("S"), sase}});
    insert(QStringLiteral("ARAC"), r);
}

} // namespace tornaly::test
