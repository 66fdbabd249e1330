/*
 * Builds a first-run demo on embedded SQLite. It makes a company database seeded with core rows
 * and registered seeds, a central database seeded by central seeds, then a catalogue naming the
 * company, and finally writes the server settings. Seeds live in two function-local registries
 * that other libraries fill by name; setup seeds run before ordinary ones. SaveDemoSeeds and
 * RestoreDemoSeeds trim the company registry back to an earlier set of names. Because the
 * catalogue is made after the other databases, its presence ends the process early.
 */
#include "startup/EmbeddedDemo.h"
#include "startup/FirstSetup.h"
#include "company/FirmaKatalog.h"
#include "connection/ConnectionSettings.h"
#include "db/Schema.h"
#include "login/PasswordHash.h"

#include <QDate>
#include <QSettings>
#include <QUuid>

#include <algorithm>
#include <vector>

namespace tornaly {

namespace {

// One registered company seed; setup marks the seeds that run in the first pass of RunDemoSeeds.
struct KayitliSeed {
    QString name;
    DemoSeed seed;
    bool setup = false;
};

// As a function-local static, the registry exists at its first call, whatever order the static
// objects of other files are built in.
std::vector<KayitliSeed>& demoSeeds()
{
    static std::vector<KayitliSeed> seeds;
    return seeds;
}

// The first registration of a name wins; a later one is ignored even when its setup flag differs.
void registerSeed(const QString& name, DemoSeed seed, bool setup)
{
    for (const auto& s : demoSeeds())
        if (s.name == name)
            return;
    demoSeeds().push_back({name, std::move(seed), setup});
}

// The core rows and the administrator are written in one transaction, committed only at the end.
// PARAMUH and PARAMETRE get a row only when the schema has those tables.
void seedCompany(const Db& db, const QString& year)
{
    Transaction tx(db);
    db.exec(QStringLiteral("INSERT INTO FIRKIM (EADI, OZEL1, ADR1, ADR3, ILI, URET_BKOD, YEREL_PARA, YEREL_KURUS, "
                           "VERGIDAIRE, VERGINO, TLF) VALUES (:EADI, :OZEL1, :ADR1, :ADR3, :ILI, :KOD, 'TL', 'KR', "
                           "'Kozyatağı', '2950123456', '(216)555 0100')"),
            {{QStringLiteral("EADI"), QStringLiteral("DEMO SERVİS")},
             {QStringLiteral("OZEL1"), QStringLiteral("OTOMOTİV LTD. ŞTİ.")},
             {QStringLiteral("ADR1"), QStringLiteral("Sanayi Sitesi 1. Cadde No: 1")},
             {QStringLiteral("ADR3"), QStringLiteral("Merkez")},
             {QStringLiteral("ILI"), QStringLiteral("İSTANBUL")},
             {QStringLiteral("KOD"), QStringLiteral("DEMO01")}});
    db.exec(QStringLiteral("INSERT INTO PARAMET (NEGATIF_STOK, MALIYET_UYARI, FATYUVARTIP, DOVIZLI_BKY, BEKLE_GUN, "
                           "FTISKTIP) VALUES (0, 0, 'H', 0, 5, 0)"));
    if (db.dialect().tableExists(db, QStringLiteral("PARAMUH")))
        db.exec(QStringLiteral("INSERT INTO PARAMUH (A_MUH_KAY, S_MUH_KAY, C_MUH_KAY, IE_MUH_KAY, ISK_DUS) "
                               "VALUES ('S', 'S', 'S', 'S', 'D')"));
    if (db.dialect().tableExists(db, QStringLiteral("PARAMETRE")))
        db.exec(QStringLiteral("INSERT INTO PARAMETRE (DF_KDV, MUAVIN_HANE, TALI_HANE, DETAY_HANE, SEVIYE, "
                               "ALFADURUM, AYRAC) VALUES (20, 3, 3, 0, 'T', 'S', '.')"));

    InsertAdministrator(db, kDemoKullanici, QStringLiteral("Demo Kullanıcı"), kDemoSifre);
    Q_UNUSED(year);
    tx.commit();
}

} // namespace

void RegisterDemoSeed(const QString& name, DemoSeed seed)
{
    registerSeed(name, std::move(seed), false);
}

void RegisterDemoSetupSeed(const QString& name, DemoSeed seed)
{
    registerSeed(name, std::move(seed), true);
}

QStringList SaveDemoSeeds()
{
    // Names are returned in registration order.
    QStringList out;
    for (const auto& s : demoSeeds())
        out << s.name;
    return out;
}

void RestoreDemoSeeds(const QStringList& saved)
{
    // Removes every seed whose name is not in saved and keeps the others in order; a name in saved
    // that is no longer registered is not added back. Example: registry a, b, c with saved {a, c}
    // leaves a, c.
    auto& seeds = demoSeeds();
    seeds.erase(std::remove_if(seeds.begin(), seeds.end(), [&](const KayitliSeed& s) { return !saved.contains(s.name); }),
                seeds.end());
}

void RunDemoSeeds(const Db& db)
{
    // Two passes, setup seeds first, each pass in registration order. Plain seed X registered
    // before setup seed Y still runs after it: Y, then X.
    for (const bool setup : {true, false})
        for (const auto& s : demoSeeds())
            if (s.setup == setup) {
                // Each seed has its own transaction. A seed that throws stops the seeds after it
                // and passes the exception to the caller.
                Transaction tx(db);
                s.seed(db);
                tx.commit();
            }
}

namespace {
// The central registry has no setup flag and is not affected by SaveDemoSeeds or RestoreDemoSeeds.
std::vector<std::pair<QString, DemoSeed>>& centralSeeds()
{
    static std::vector<std::pair<QString, DemoSeed>> s;
    return s;
}
} // namespace

void RegisterCentralDemoSeed(const QString& name, DemoSeed seed)
{
    for (const auto& s : centralSeeds())
        if (s.first == name)
            return;
    centralSeeds().emplace_back(name, std::move(seed));
}

void RunCentralDemoSeeds(const Db& db)
{
    for (const auto& s : centralSeeds()) {
        Transaction tx(db);
        s.second(db);
        tx.commit();
    }
}

void SeedDemoCompany(const Db& db, const QString& year)
{
    // seedCompany commits its own transaction before any registered seed runs.
    seedCompany(db, year);
    RunDemoSeeds(db);
}

bool EnsureEmbeddedDemo(const QString& iniPath, const QString& dataFolder)
{
    TConnectionSettings s;
    ReadConnectionSettings(s, iniPath);
    // A configured server means the demo is not needed.
    if (!s.SunucuAdi.isEmpty())
        return false;
    // The demo ends by pointing the settings file at it: a file that cannot
    // be written stops it before anything is made.
    if (!SettingsFileWritable(iniPath))
        throw DbError(DbError::Kind::Other, SettingsFileNotWritableSetupText(iniPath));
    s.Surucu = Backend::SQLite;
    s.SunucuAdi = dataFolder;
    const QString year = QString::number(QDate::currentDate().year());
    // The company database is named "DEMO" followed by the four-digit current year.
    const QString database = QStringLiteral("DEMO") + year;

    const ConnectionProfile catalogue = ProfileFor(s, FirmalarVeritabani);
    // A catalogue made earlier means the user emptied the server on purpose:
    // the company dialog then asks for it.
    if (DatabaseExists(catalogue))
        return false;
    {
        const ConnectionProfile company = ProfileFor(s, database);
        // A company database left by an earlier run is reused without being seeded again.
        if (!DatabaseExists(company)) {
            CreateDatabase(company, DatabaseKind::Company);
            // A unique connection name per open keeps it apart from any other open connection.
            const QString name = QStringLiteral("demo_") + QUuid::createUuid().toString(QUuid::Id128);
            try {
                const Db db = Db::open(company, name);
                SeedDemoCompany(db, year);
            } catch (...) {
                // When creating or seeding fails, the connection is closed and the new database
                // dropped, so the next start finds no company database and builds it again.
                Db::close(name);
                DropDatabase(company);
                throw;
            }
            Db::close(name);
        }
        // A stand-in of the distributor's server where the central connection
        // looks for it by default, so that the central look-ups have data.
        const ConnectionProfile central = ProfileFor(s, QStringLiteral("KAVDMS"));
        if (!DatabaseExists(central)) {
            CreateDatabase(central, DatabaseKind::Central);
            const QString merkez = QStringLiteral("demo_") + QUuid::createUuid().toString(QUuid::Id128);
            {
                const Db db = Db::open(central, merkez);
                RunCentralDemoSeeds(db);
            }
            Db::close(merkez);
        }
        CreateDatabase(catalogue, DatabaseKind::Catalogue);
        const QString name = QStringLiteral("demo_") + QUuid::createUuid().toString(QUuid::Id128);
        {
            // FIRMA_NO is NULL and FIRMA_ID is '1'. ALIASADI and DATABASE_NAME both get the
            // company database name.
            Db db = Db::open(catalogue, name);
            db.exec(QStringLiteral("INSERT INTO FIRMALAR (FIRMA_ADI, FIRMA_NO, YILI, ALIASADI, DATABASE_NAME, "
                                   "FIRMA_ID) VALUES (:A, NULL, :Y, :D, :D2, '1')"),
                    {{QStringLiteral("A"), kDemoFirma},
                     {QStringLiteral("Y"), year},
                     {QStringLiteral("D"), database},
                     {QStringLiteral("D2"), database}});
        }
        Db::close(name);
        RememberCompanyChoice(kDemoFirma, year);
    }
    // The settings are written only after all three databases exist. A failed write throws the
    // same error as the earlier writability check.
    if (!WriteServerSettings(s, iniPath).file)
        throw DbError(DbError::Kind::Other, SettingsFileNotWritableSetupText(iniPath));
    return true;
}

} // namespace tornaly
