#pragma once
#include "db/Database.h"

#include <QDate>
#include <QString>
#include <functional>
#include <stdexcept>

class QProcess;

namespace tornaly {

class IsIzleyici;
struct SessionContext;

// A backup or restore that could not be done; the text is for the user.
class BackupError : public std::runtime_error {
public:
    explicit BackupError(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

// What the backup form asks for.
struct BackupOptions {
    QString folder;              // where the backup file goes
    bool overwrite = true;       // "Dosya var ise Üzerine yaz"
    bool dateSuffix = true;      // "Dosya Sonuna Tarih Ekle"
    bool zip = false;            // pack the backup into a zip archive as well
    QString zipFolder;
    bool zipDateSuffix = true;   // "Zip Dosyası Sonuna Tarih Ekle"
    bool zipOverwrite = true;    // "Zip Dosyası var ise Üzerine yaz"; otherwise added to the archive
    QDate today = QDate::currentDate();
};

struct BackupResult {
    QString file;     // the backup file written
    QString set;      // the name of the set this backup is in it
    QString archive;  // the zip archive, empty when none was asked for or made
    QString archiveError; // why the asked-for archive was not made (the backup was)
};

// The name the database is backed up under: the SQLite file's base name or
// the PostgreSQL database name.
QString BackupDatabaseName(const ConnectionProfile& profile);
// folder + name [+ "_" + yyyymmdd] + ".bak"; a folder without a trailing
// separator gets one.
QString BackupFileName(const QString& folder, const QString& databaseName, const BackupOptions& options);
QString BackupArchiveName(const QString& folder, const QString& databaseName, const BackupOptions& options);

// How a caller waits for pg_dump: it returns once the running program has
// ended, false when the user stopped it (it kills the program then).
using ProgramWait = std::function<bool(QProcess&)>;

// Writes a consistent copy of the open database: SQLite through its online
// backup API, PostgreSQL through pg_dump (custom format), waited for by
// `wait` (without one, the window keeps painting and input waits). The
// backup file is a zip archive of sets, one member per backup, named
// <database>_<yyyyMMdd-HHmmss>: with `overwrite` (or no file yet) it holds
// this set alone; otherwise the set is added to the sets already there (a
// file of an earlier version, one database, becomes the first set; a file
// that is no backup is refused). The file changes only once complete. The archive is made only after a successful backup; its
// refusal is returned in `archiveError`, not thrown. Throws BackupError; a user other than the administrator is refused (IslemReddi).
// With `iz`, the SQLite copy reports its pages and stops at "İptal"
// (IsIptalEdildi), leaving no file behind.
BackupResult BackupDatabase(const SessionContext& ctx, const Db& db, const BackupOptions& options,
                            const ProgramWait& wait = {}, IsIzleyici* iz = nullptr);

// When the database was last backed up from the program, "31.12.26 14:05",
// or "Yedek Alınmamış" when never.
QString SonYedekTarihi(const Db& db);

// The sets of a backup file, in the order they were taken (the last is the
// latest); a file of an earlier version has one set, its file name. Throws
// BackupError for a file that is missing, no backup or damaged.
QStringList BackupSets(const QString& backupFile);

// Reads a set of a backup file (the latest when `set` is empty; a file of an
// earlier version as it is) back into a database that does not exist yet
// (never over a live one). A file that is not a backup of this program, or is
// damaged, is refused naming it and nothing is left behind. Throws BackupError.
void RestoreBackup(const QString& backupFile, const ConnectionProfile& target, const QString& set = {});

// Packs one file into a zip archive (replacing the archive, or adding to an
// existing one when `replace` is false). Throws BackupError.
void ZipFile(const QString& file, const QString& archive, bool replace);

} // namespace tornaly
