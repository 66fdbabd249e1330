/*
 * Declares the core module's database schema to the schema registry. It registers a "core" company
 * schema with two code steps and a separate "catalogue" schema, and it names FIRKIM's producer,
 * distributor and supplier account-code columns so that the code rename moves them.
 * PersonelGecmisi is one of the code steps: it creates the change log for the ISCIUSTA personnel
 * table together with an index on the logged personnel code.
 */
#include "CoreSchema.h"
#include "db/Schema.h"
#include "history/ChangeLogSchema.h"
#include "login/PasswordHash.h"
#include "maintenance/VeriOnarim.h"

namespace tornaly::core {

namespace {

// The history of the personnel cards ("Kayıt Geçmişi" of the personnel list),
// kept by triggers as the other cards'.
void PersonelGecmisi(const Db& db)
{
    // Builds the column type text, so metin(30) gives "VARCHAR(30)".
    const auto metin = [](int n) { return QStringLiteral("VARCHAR(%1)").arg(n); };
    const QString zaman = QStringLiteral("TIMESTAMP");
    // Each pair gives an ISCIUSTA column and the SQL type its logged copy takes. A column left out
    // of this list is not kept in the history.
    CreateChangeLogIfMissing(
        db, QStringLiteral("ISCIUSTA"),
        {{QStringLiteral("ISCI_KOD"), metin(11)},          {QStringLiteral("ISCI_ADI"), metin(30)},
         {QStringLiteral("ISCI_TIP"), metin(1)},           {QStringLiteral("IS_BAS_TRH"), zaman},
         {QStringLiteral("IS_TEC_YIL"), QStringLiteral("DOUBLE PRECISION")},
         {QStringLiteral("AYRILIS_TRH"), zaman},           {QStringLiteral("REFERANSI"), metin(100)},
         {QStringLiteral("CALISTIGI_YERLER"), metin(30)},  {QStringLiteral("BOLUMU"), metin(1)},
         {QStringLiteral("MEZUNIYET"), metin(30)},         {QStringLiteral("MEDENI_DURUM"), metin(1)},
         {QStringLiteral("ESKI_KURSLAR"), metin(255)},     {QStringLiteral("COCUK"), QStringLiteral("SMALLINT")},
         {QStringLiteral("GOREVI"), metin(30)},            {QStringLiteral("DYER"), metin(30)},
         {QStringLiteral("DTAR"), zaman},                  {QStringLiteral("TEL1"), metin(25)},
         {QStringLiteral("TEL2"), metin(25)},              {QStringLiteral("ADRES1"), metin(40)},
         {QStringLiteral("SEMT"), metin(15)},              {QStringLiteral("IL"), metin(15)},
         {QStringLiteral("GRUBU"), metin(1)},              {QStringLiteral("CIHAZ_ID"), metin(15)},
         {QStringLiteral("CINSIYET"), metin(5)},           {QStringLiteral("BEDEN_NO"), metin(5)},
         {QStringLiteral("AYAKKABI_NO"), metin(5)},        {QStringLiteral("TCKIMLIK_NO"), metin(15)},
         {QStringLiteral("VKIMLIK_NO"), metin(15)},        {QStringLiteral("KANGRUBU"), metin(10)},
         {QStringLiteral("EMAIL"), metin(100)}});
    // The index covers the log's personnel code. IF NOT EXISTS lets the step run again on a
    // database that already has the index, without failing.
    db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS IX_CLOG_ISCIUSTA_KOD ON CLOG_ISCIUSTA (ISCI_KOD)"));
}

} // namespace

void RegisterSchema()
{
    SchemaRegistry::add(QStringLiteral("core"), DatabaseKind::Company);
    // Both code steps are attached to the "core" schema, each under a step number and a name. The
    // registry runs the given function as that step.
    SchemaRegistry::addCodeStep(QStringLiteral("core"), 61, QStringLiteral("password_hashes"), HashPlainTextPasswords);
    SchemaRegistry::addCodeStep(QStringLiteral("core"), 185, QStringLiteral("personel_gecmisi"), PersonelGecmisi);
    // The catalogue schema is registered apart from the company one, for a database of kind
    // Catalogue.
    SchemaRegistry::add(QStringLiteral("catalogue"), DatabaseKind::Catalogue);
    // The company's own accounts of its producer, distributor and supplier
    // (the code rename moves them).
    CariKodKolonlariTanimla(QStringLiteral("core"), {
        {"FIRKIM", "URET_CKOD"},     {"FIRKIM", "DIST_CKOD"},    {"FIRKIM", "TED_CKOD"},
    });
}

} // namespace tornaly::core
