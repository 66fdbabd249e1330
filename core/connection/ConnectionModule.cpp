/*
 * Builds the labels the database server shows for each connection and points the company,
 * catalogue and central connection profiles at their databases. ApplyConnectionParams closes each
 * named connection before replacing its profile, then leaves the central profile to
 * SetupCentralConnection, which derives it from a copy of the settings.
 */
#include "connection/ConnectionModule.h"
#include "db/udbconn.h"

#include <QDir>
#include <QHostInfo>

namespace tornaly {

QString BilgisayarAdi() { return QHostInfo::localHostName().left(15); }

QString Database1WorkstationId(const QString& login, const QString& computer)
{
    // Example: "ALI/PC01"; the whole label is cut to 30 characters.
    return (login + QLatin1Char('/') + computer).left(30);
}

QString MerkezWorkstationId(const QString& uretBKod, const QString& login)
{
    // Example: "B01;ALI", with only the login shortened.
    return uretBKod + QLatin1Char(';') + login.left(15);
}

QString MerkezBaglantiEtiketi(const QString& uretBKod, const QString& login)
{
    return QStringLiteral("Kalvesa;") + uretBKod + QLatin1Char(' ') + MerkezWorkstationId(uretBKod, login);
}

void ApplyConnectionParams(TDBConn& conn, const TConnectionSettings& settings, const TDbParamLists& lists,
                           const QString& login, const QString& uretBKod)
{
    // Closed before the profile is replaced, so nothing stays open on the old database.
    Db::close(TDBConn::Database1Name);
    conn.FirmaProfile = ProfileFromParams(lists.FirmaDbParams);
    conn.FirmaProfile.applicationName =
        QStringLiteral("Kalvesa ") + Database1WorkstationId(login);
    Db::close(TDBConn::FirmalarName);
    conn.FirmalarProfile = ProfileFromParams(lists.FirmalarDbParams);
    conn.FirmalarProfile.applicationName = QStringLiteral("Kalvesa");
    SetupCentralConnection(conn, settings, login, uretBKod);
}

void SetupCentralConnection(TDBConn& conn, const TConnectionSettings& settings, const QString& login,
                            const QString& uretBKod)
{
    // Blank central settings fall back to fixed default database and server names.
    const QString database =
        settings.MerkezVeritabani.isEmpty() ? QStringLiteral("KAVDMS") : settings.MerkezVeritabani;
    const QString server = settings.MerkezSunucu.isEmpty() ? QStringLiteral("KAVMERKEZ") : settings.MerkezSunucu;
    Db::close(TDBConn::MerkezName);
    TConnectionSettings central = settings;
    central.MerkezSunucu.clear();
    // With SQLite and no central server, the central database sits in the same data folder as the
    // company databases; otherwise the given or default server is used.
    central.SunucuAdi = settings.Surucu == Backend::SQLite && settings.MerkezSunucu.isEmpty() ? settings.SunucuAdi
                                                                                              : server;
    // The central login is always the default user with no password, whatever the main login is.
    central.DbKullaniciAdi = kVarsayilanDbKullanici;
    central.DbSifre.clear();
    conn.MerkezProfile = ProfileFor(central, database);
    conn.MerkezProfile.applicationName = MerkezBaglantiEtiketi(uretBKod, login);
}

} // namespace tornaly
