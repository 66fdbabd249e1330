/*
 * Reads and writes the server connection settings in an INI file and keeps the database password
 * in a separate secret store beside it. It also turns the settings into the key=value parameter
 * lists and connection profiles the rest of the program opens. MakeDbParams builds the list,
 * DbParamValue reads values back, and ProfileFromParams turns the list into an SQLite file or a
 * PostgreSQL host profile. ProfileFor chains the two steps.
 */
#include "connection/ConnectionSettings.h"
#include "connection/SecretStore.h"
#include "connection/Sifre.h"
#include "settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QSettings>
#include <QStandardPaths>

namespace tornaly {

namespace {
const QString kSurucuSqlite = QStringLiteral("SQLITE");
const QString kSurucuPostgres = QStringLiteral("POSTGRES");

QString backendName(Backend b) { return b == Backend::PostgreSQL ? kSurucuPostgres : kSurucuSqlite; }
Backend backendFromName(const QString& n)
{
    // Trimmed and case-insensitive, so "postgres " gives PostgreSQL; empty or any other text gives
    // SQLite.
    return n.trimmed().compare(kSurucuPostgres, Qt::CaseInsensitive) == 0 ? Backend::PostgreSQL : Backend::SQLite;
}

QString text(const QSettings& ini, const QString& key)
{
    const QVariant v = ini.value(key);
    // A key written as a list or other structure is as good as missing.
    return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray ? v.toString() : QString();
}
// One secret per server and database login.
QString secretKey(const TConnectionSettings& s)
{
    // Example: "db/POSTGRES/srv/user". A change of backend, server or user looks up a different
    // secret.
    return QStringLiteral("db/%1/%2/%3").arg(backendName(s.Surucu), s.SunucuAdi, s.DbKullaniciAdi);
}

SecretStore secretStore(const QString& iniPath)
{
    // The secrets file lives in the same folder as the INI file.
    return SecretStore(QFileInfo(iniPath).dir().filePath(QStringLiteral("Kalvesa.secrets")));
}
} // namespace

QString KalvesaIniPath() { return SettingsFilePath(QStringLiteral("Kalvesa.ini")); }

// Server, backend and user are read before the password because the secret key is built from them.
void ReadConnectionSettings(TConnectionSettings& s, const QString& path)
{
    QSettings ini(path, QSettings::IniFormat);
    s.SunucuAdi.clear();
    s.SunucuAdi = text(ini, QStringLiteral("SERVER/ServerAdi")).trimmed();
    s.Surucu = backendFromName(text(ini, QStringLiteral("SERVER/Surucu")));
    const QString firmalar = text(ini, QStringLiteral("SERVER/Firmalar"));
    if (!firmalar.isEmpty())
        s.FirmalarAyari = firmalar;
    const QString user = text(ini, QStringLiteral("SERVER/DBUSER"));
    if (!user.isEmpty())
        s.DbKullaniciAdi = user;
    const SecretStore store = secretStore(path);
    const QString scrambled = text(ini, QStringLiteral("SERVER/DBPASS"));
    if (!scrambled.isEmpty()) {
        // An older version kept the password scrambled in this file: it moves
        // to the secret store, and leaves the file once it is kept there.
        s.DbSifre = SifreCozMetin(scrambled, kAyarSifreAnahtari);
        // If the store cannot keep the password, DBPASS stays in the file and the move is tried
        // again on the next read.
        if (store.write(secretKey(s), s.DbSifre))
            ini.remove(QStringLiteral("SERVER/DBPASS"));
    } else {
        // Also removes a DBPASS that text() treated as missing, such as a list value.
        ini.remove(QStringLiteral("SERVER/DBPASS"));
        const QString pass = store.read(secretKey(s));
        // An empty stored secret leaves s.DbSifre as it was.
        if (!pass.isEmpty())
            s.DbSifre = pass;
    }
    s.MerkezSunucu = text(ini, QStringLiteral("MERKEZ/SERVERIP")).left(255);
    s.MerkezVeritabani = text(ini, QStringLiteral("MERKEZ/SERVERDB")).left(255);
    // Only "E" switches it on, after trimming and uppercasing, so " e " counts as on.
    s.MarkaBayiModu = text(ini, QStringLiteral("SERVIS/MarkaBayiModu")).trimmed().toUpper() == QLatin1String("E");

    // Any other catalogue setting is replaced by the constant and written back to the file.
    if (s.FirmalarAyari != kFirmalarAyari) {
        ini.setValue(QStringLiteral("SERVER/Firmalar"), kFirmalarAyari);
        s.FirmalarAyari = kFirmalarAyari;
    }
    if (!s.MerkezVeritabani.isEmpty())
        ini.setValue(QStringLiteral("MERKEZ/SERVERDB"), s.MerkezVeritabani);
    // Writes the removals and changes made above.
    ini.sync();
}

ServerSettingsWritten WriteServerSettings(const TConnectionSettings& s, const QString& path)
{
    ServerSettingsWritten written;
    // The password goes to the secret store first; its result is reported separately from the
    // file.
    written.password = secretStore(path).write(secretKey(s), s.DbSifre);
    QSettings ini(path, QSettings::IniFormat);
    ini.setValue(QStringLiteral("SERVER/ServerAdi"), s.SunucuAdi);
    ini.setValue(QStringLiteral("SERVER/Surucu"), backendName(s.Surucu));
    ini.setValue(QStringLiteral("SERVER/DBUSER"), s.DbKullaniciAdi);
    ini.remove(QStringLiteral("SERVER/DBPASS"));
    // Most recent first without duplicates, at most 10 entries. Example: [B, A, C] saved with A
    // becomes [A, B, C]. An empty server is removed and never added.
    QStringList previous = ini.value(QStringLiteral("SERVER/OncekiSunucular")).toStringList();
    previous.removeAll(s.SunucuAdi);
    if (!s.SunucuAdi.isEmpty())
        previous.prepend(s.SunucuAdi);
    ini.setValue(QStringLiteral("SERVER/OncekiSunucular"), previous.mid(0, 10));
    ini.sync();
    // Only the file status after sync counts as written.
    written.file = ini.status() == QSettings::NoError;
    return written;
}

QString SettingsFileNotWrittenText(const QString& path)
{
    return QStringLiteral("Bağlantı ayarları \"%1\" dosyasına yazılamadı: sunucu bir sonraki açılışta yeniden "
                          "sorulacak. Dosyanın ve klasörünün yazılabilir olduğunu denetleyiniz.")
        .arg(QDir::toNativeSeparators(path));
}

bool SettingsFileWritable(const QString& path)
{
    const QFileInfo fi(path);
    if (fi.exists()) {
        QFile f(path);
        // Append mode tests writing without truncating the file; a directory at the path fails.
        return fi.isFile() && f.open(QIODevice::ReadWrite | QIODevice::Append);
    }
    // isWritable() follows the permission bits only: a real file tells the truth.
    if (!QDir().mkpath(fi.absolutePath()))
        return false;
    // The probe file is removed when it goes out of scope.
    QTemporaryFile probe(fi.absolutePath() + QStringLiteral("/.tornaly-XXXXXX"));
    return probe.open();
}

QString SettingsFileNotWritableSetupText(const QString& path)
{
    return QStringLiteral("Bağlantı ayarları \"%1\" dosyasına yazılamıyor; kurulum yapılmadı. Dosyanın ve "
                          "klasörünün yazılabilir olduğunu denetleyiniz.")
        .arg(QDir::toNativeSeparators(path));
}

QStringList PreviousServers(const QString& path)
{
    QSettings ini(path, QSettings::IniFormat);
    return ini.value(QStringLiteral("SERVER/OncekiSunucular")).toStringList();
}

QStringList MakeDbParams(const TConnectionSettings& s, const QString& database)
{
    // Seven "KEY=value" lines; DbParamValue does not depend on their order.
    return {QStringLiteral("SERVER NAME=") + s.SunucuAdi,
            QStringLiteral("DATABASE NAME=") + database,
            QStringLiteral("DATE MODE=1"),
            QStringLiteral("LANGDRIVER="),
            QStringLiteral("USER NAME=") + s.DbKullaniciAdi,
            QStringLiteral("PASSWORD=") + s.DbSifre,
            QStringLiteral("DRIVER=") + backendName(s.Surucu)};
}

// The key match ignores case and the first line wins. The value is everything after the first '=',
// so it may itself contain '='; a missing key gives an empty string.
QString DbParamValue(const QStringList& params, const QString& name)
{
    const QString prefix = name + QLatin1Char('=');
    for (const QString& line : params)
        if (line.startsWith(prefix, Qt::CaseInsensitive))
            return line.mid(prefix.size());
    return {};
}

ConnectionProfile ProfileFromParams(const QStringList& params)
{
    const QString server = DbParamValue(params, QStringLiteral("SERVER NAME"));
    const QString database = DbParamValue(params, QStringLiteral("DATABASE NAME"));
    // Example: server "/data" and database "ABC" give "/data/ABC.sqlite", while "../x" gives an
    // empty path. mustExist keeps a missing file from being created on open.
    if (backendFromName(DbParamValue(params, QStringLiteral("DRIVER"))) == Backend::SQLite) {
        // A database name is a file name in the data folder, never a path out
        // of it ("../x", "/etc/x"): such a name gets no file at all.
        const bool plainName = !database.trimmed().isEmpty() && !database.contains(QLatin1Char('/'))
                               && !database.contains(QLatin1Char('\\')) && !database.startsWith(QLatin1Char('.'))
                               && !database.contains(QLatin1Char(':'));
        ConnectionProfile p = ConnectionProfile::sqlite(
            plainName ? QDir(server).filePath(database + QStringLiteral(".sqlite")) : QString());
        p.mustExist = true;
        return p;
    }
    QString host = server;
    int port = 5432;
    // "db.local:5433" splits into host db.local and port 5433. "db.local" or "db.local:abc" keeps
    // the whole text as the host on 5432, and a colon at index 0 is not split.
    const int colon = server.lastIndexOf(QLatin1Char(':'));
    if (colon > 0) {
        bool ok = false;
        const int p = server.mid(colon + 1).toInt(&ok);
        if (ok && p > 0) {
            host = server.left(colon);
            port = p;
        }
    }
    return ConnectionProfile::postgres(host, port, database, DbParamValue(params, QStringLiteral("USER NAME")),
                                       DbParamValue(params, QStringLiteral("PASSWORD")));
}

ConnectionProfile ProfileFor(const TConnectionSettings& s, const QString& database)
{
    return ProfileFromParams(MakeDbParams(s, database));
}

QString EmbeddedDataFolder()
{
    // The environment variable wins, then the platform's app data folder, then a folder under
    // home; the chosen folder is created.
    QString dir = qEnvironmentVariable("TORNALY_DATA_DIR");
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (dir.isEmpty())
        dir = QDir::home().filePath(QStringLiteral(".local/share/Tornaly"));
    QDir().mkpath(dir);
    return dir;
}

} // namespace tornaly
