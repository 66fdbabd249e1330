#include "backup/DatabaseBackup.h"
#include "context/SessionContext.h"
#include "guard/IslemReddi.h"
#include "db/PrivateFile.h"
#include "db/Schema.h"
#include "sql/SqlHelpers.h"
#include "util/DateCode.h"
#include "util/Programs.h"
#include "util/ZipReader.h"
#include "progress/UzunIs.h"

#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlDriver>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QUuid>

#include <cstdio>
#include <minizip/zip.h>
#include <sqlite3.h>

namespace tornaly {

namespace {

const QByteArray kSqliteMagic("SQLite format 3", 16); // with its closing NUL
const QByteArray kPgDumpMagic("PGDMP");
const QString kSurumTablosu = QStringLiteral("SCHEMA_SURUM");

QString withSeparator(const QString& folder)
{
    QString f = QDir::fromNativeSeparators(folder.trimmed());
    if (!f.endsWith(QLatin1Char('/')))
        f += QLatin1Char('/');
    return f;
}

QString notWritable(const QString& folder)
{
    return QStringLiteral("%1 klasörüne yazılamıyor. Yazma izniniz olan bir klasör seçiniz.")
        .arg(QDir::toNativeSeparators(folder));
}

// A file beside `target` that no one else uses, for writing before the
// rename; made empty and readable by its owner alone, as a backup holds every
// account and password hash.
QString partFile(const QString& target)
{
    const QString part = target + QStringLiteral(".") + QUuid::createUuid().toString(QUuid::Id128).left(8)
                         + QStringLiteral(".part");
    if (!CreatePrivateFile(part))
        throw BackupError(notWritable(QFileInfo(target).absolutePath()));
    return part;
}

// Moves the finished file into place; POSIX rename replaces an existing file
// atomically, so an old backup is never removed before the new one exists.
void moveIntoPlace(const QString& part, const QString& target)
{
    if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(part);
        throw BackupError(QStringLiteral("%1 dosyası yazılamadı.").arg(QDir::toNativeSeparators(target)));
    }
}

void checkFolder(const QString& folder)
{
    const QFileInfo fi(folder);
    if (!fi.isDir())
        throw BackupError(QStringLiteral("Belirtilen Klasör Bulunamadı!."));
    // isWritable() follows the permission bits only; a real file tells the truth
    // (read-only mounts, ACLs).
    QTemporaryFile probe(withSeparator(folder) + QStringLiteral(".tornaly-XXXXXX"));
    if (!fi.isWritable() || !probe.open())
        throw BackupError(notWritable(folder));
}

sqlite3* sqliteHandle(const Db& db)
{
    const QVariant v = db.sql().driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(v.constData());
}

QString sqliteText(sqlite3* h)
{
    return h ? QString::fromUtf8(sqlite3_errmsg(h)) : QString();
}

// Copies every page of `src` into a new file `path` (the online backup API:
// the copy is consistent even while other connections write), a few pages a
// step; a cancel between steps removes the unfinished file.
void sqliteCopy(sqlite3* src, const QString& path, IsIzleyici* iz)
{
    constexpr int kPagesPerStep = 16;
    sqlite3* dst = nullptr;
    const QByteArray name = QFile::encodeName(path);
    if (sqlite3_open_v2(name.constData(), &dst, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        sqlite3_close(dst);
        throw BackupError(QStringLiteral("%1 dosyası oluşturulamadı.").arg(QDir::toNativeSeparators(path)));
    }
    sqlite3_backup* b = sqlite3_backup_init(dst, "main", src, "main");
    int rc = SQLITE_ERROR;
    QString error;
    if (b) {
        do {
            rc = sqlite3_backup_step(b, iz ? kPagesPerStep : -1);
            if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
                sqlite3_sleep(50);
            if (iz && rc == SQLITE_OK) {
                const int total = sqlite3_backup_pagecount(b);
                iz->ilerleme(total - sqlite3_backup_remaining(b), total);
                if (iz->iptalMi()) {
                    sqlite3_backup_finish(b);
                    sqlite3_close(dst);
                    QFile::remove(path);
                    throw IsIptalEdildi();
                }
            }
        } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
        sqlite3_backup_finish(b);
    }
    if (rc != SQLITE_DONE)
        error = sqliteText(dst);
    else if (sqlite3_exec(dst, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) != SQLITE_OK)
        error = sqliteText(dst);
    sqlite3_close(dst);
    if (rc != SQLITE_DONE || !error.isEmpty()) {
        QFile::remove(path);
        throw BackupError(QStringLiteral("Yedekleme yapılamadı: %1").arg(error));
    }
}

QString findTool(const QString& name)
{
    const QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty())
        throw BackupError(QStringLiteral("%1 programı bulunamadı. Debian'ın \"postgresql-client\" paketini kurunuz.")
                              .arg(name));
    return path;
}

// The server's login for pg_dump/pg_restore: the password travels in the
// environment, never on the command line where other users could read it.
QProcessEnvironment pgEnvironment(const ConnectionProfile& p)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!p.password.isEmpty())
        env.insert(QStringLiteral("PGPASSWORD"), p.password);
    env.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QStringLiteral("10"));
    env.insert(QStringLiteral("PGCLIENTENCODING"), QStringLiteral("UTF8"));
    return env;
}

QStringList pgConnectionArgs(const ConnectionProfile& p)
{
    QStringList args{QStringLiteral("--no-password")};
    if (!p.host.isEmpty())
        args << QStringLiteral("--host=") + p.host;
    args << QStringLiteral("--port=%1").arg(p.port);
    if (!p.user.isEmpty())
        args << QStringLiteral("--username=") + p.user;
    return args;
}

struct ToolRun {
    bool ok = false;
    bool stopped = false; // the user stopped it
    QString output;
};

// Runs the tool to its end while the window keeps painting: the caller's
// `wait`, else an event loop that holds back what the user types.
ToolRun runTool(const QString& tool, const QStringList& args, const ConnectionProfile& p,
                const ProgramWait& wait = {})
{
    QProcess proc;
    proc.setProcessEnvironment(pgEnvironment(p));
    proc.setProcessChannelMode(QProcess::MergedChannels);
    proc.start(findTool(tool), args);
    ToolRun r;
    if (!proc.waitForStarted()) {
        r.output = proc.errorString();
        return r;
    }
    if (wait)
        r.stopped = !wait(proc);
    else
        WaitForProgramEnd(proc, QEventLoop::ExcludeUserInputEvents);
    // A wait that returns early leaves nothing running behind it.
    if (proc.state() != QProcess::NotRunning) {
        proc.kill();
        WaitForProgramEnd(proc, QEventLoop::ExcludeUserInputEvents);
    }
    r.output = QString::fromUtf8(proc.readAll()).trimmed();
    r.ok = !r.stopped && proc.exitStatus() == QProcess::NormalExit && proc.exitCode() == 0;
    return r;
}


QByteArray fileStart(const QString& path, int n)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.read(n);
}

QString notABackup(const QString& file)
{
    return QStringLiteral("%1 bir yedek dosyası değil; geri yüklenmedi.").arg(QDir::toNativeSeparators(file));
}

QString damagedBackup(const QString& file)
{
    return QStringLiteral("%1 yedek dosyası bozuk; geri yüklenmedi.").arg(QDir::toNativeSeparators(file));
}

// The first column of the first row `sql` gives on `h`; empty when it cannot
// be run (a damaged file) or gives no row.
QByteArray sqliteFirstValue(sqlite3* h, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    QByteArray value;
    if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    return value;
}

// A file is restored only when every page and every index is sound (the full
// check: the quick one lets an index that no longer matches its table
// through) and it carries this program's schema versions.
void checkSqliteBackup(sqlite3* src, const QString& file)
{
    if (sqliteFirstValue(src, "PRAGMA integrity_check(1)") != "ok")
        throw BackupError(damagedBackup(file));
    if (sqliteFirstValue(src, "SELECT COUNT(*) FROM SCHEMA_SURUM").toInt() <= 0)
        throw BackupError(notABackup(file));
}

// `file` is read; the messages name `shown`, the backup file the user named.
void restoreSqlite(const QString& file, const QString& shown, const ConnectionProfile& target)
{
    if (!fileStart(file, 16).startsWith(kSqliteMagic))
        throw BackupError(notABackup(shown));
    sqlite3* src = nullptr;
    const QByteArray name = QFile::encodeName(file);
    if (sqlite3_open_v2(name.constData(), &src, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(src);
        throw BackupError(notABackup(shown));
    }
    QString part;
    try {
        checkSqliteBackup(src, shown);
        part = partFile(target.filePath);
        sqliteCopy(src, part, nullptr);
    } catch (...) {
        sqlite3_close(src);
        throw;
    }
    sqlite3_close(src);
    // Another restore may have made the target meanwhile: never replace it.
    if (QFile::exists(target.filePath)) {
        QFile::remove(part);
        throw BackupError(QStringLiteral("%1 zaten var; yedek üzerine yüklenmedi.").arg(target.describe()));
    }
    moveIntoPlace(part, target.filePath);
}

void restorePostgres(const QString& file, const QString& shown, const ConnectionProfile& target)
{
    if (!fileStart(file, 5).startsWith(kPgDumpMagic))
        throw BackupError(notABackup(shown));
    const ToolRun list = runTool(QStringLiteral("pg_restore"), {QStringLiteral("--list"), file}, target);
    if (!list.ok || !list.output.contains(kSurumTablosu, Qt::CaseInsensitive))
        throw BackupError(notABackup(shown));
    try {
        CreateEmptyDatabase(target);
    } catch (const DbError& e) {
        throw BackupError(QStringLiteral("Geri yükleme için veritabanı oluşturulamadı: %1").arg(e.text()));
    }
    QStringList args = pgConnectionArgs(target);
    args << QStringLiteral("--dbname=") + target.database << QStringLiteral("--no-owner")
         << QStringLiteral("--no-privileges") << QStringLiteral("--exit-on-error")
         << QStringLiteral("--single-transaction") << file;
    const ToolRun r = runTool(QStringLiteral("pg_restore"), args, target);
    if (!r.ok) {
        try {
            DropDatabase(target);
        } catch (...) {
        }
        throw BackupError(QStringLiteral("Yedek geri yüklenemedi: %1").arg(r.output));
    }
}

void backupPostgres(const Db& db, const QString& part, const ProgramWait& wait)
{
    const ConnectionProfile& p = db.profile();
    QStringList args = pgConnectionArgs(p);
    args << QStringLiteral("--format=custom") << QStringLiteral("--file=") + part
         << QStringLiteral("--dbname=") + p.database;
    const ToolRun r = runTool(QStringLiteral("pg_dump"), args, p, wait);
    if (!r.ok) {
        QFile::remove(part);
        if (r.stopped)
            throw BackupError(QStringLiteral("Yedekleme durduruldu; yedek dosyası yazılmadı."));
        throw BackupError(QStringLiteral("Yedekleme yapılamadı: %1").arg(r.output));
    }
}

struct ZipMember {
    QString file; // read from here
    QString name; // stored under this name
};

bool addZipMember(zipFile z, QFile& in, const QString& name)
{
    zip_fileinfo info{};
    const QDateTime mtime = QFileInfo(in.fileName()).lastModified();
    info.tmz_date.tm_sec = uInt(mtime.time().second());
    info.tmz_date.tm_min = uInt(mtime.time().minute());
    info.tmz_date.tm_hour = uInt(mtime.time().hour());
    info.tmz_date.tm_mday = uInt(mtime.date().day());
    info.tmz_date.tm_mon = uInt(mtime.date().month() - 1);
    info.tmz_date.tm_year = uInt(mtime.date().year());
    const QByteArray memberName = name.toUtf8();
    bool ok = zipOpenNewFileInZip64(z, memberName.constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                    Z_DEFAULT_COMPRESSION, 1)
              == ZIP_OK;
    while (ok && !in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        ok = zipWriteInFileInZip(z, chunk.constData(), unsigned(chunk.size())) == ZIP_OK;
    }
    ok = zipCloseFileInZip(z) == ZIP_OK && ok;
    return ok && in.error() == QFile::NoError;
}

// Writes the members into a new archive, or adds them to a copy of the
// existing one (`add`); the archive is replaced only once complete, so a
// failure leaves the old one as it was.
void writeZip(const QString& archive, const QList<ZipMember>& members, bool add)
{
    const QString part = partFile(archive);
    if (add && !(QFile::remove(part) && QFile::copy(archive, part)
                 && QFile::setPermissions(part, QFileDevice::ReadOwner | QFileDevice::WriteOwner))) {
        QFile::remove(part);
        throw BackupError(notWritable(QFileInfo(archive).absolutePath()));
    }
    const auto fail = [&](const QString& text) -> BackupError {
        QFile::remove(part);
        return BackupError(text);
    };
    const QByteArray partName = QFile::encodeName(part);
    zipFile z = zipOpen64(partName.constData(), add ? APPEND_STATUS_ADDINZIP : APPEND_STATUS_CREATE);
    if (!z)
        throw fail(add ? QStringLiteral("%1 bir zip dosyası değil.").arg(QDir::toNativeSeparators(archive))
                       : notWritable(QFileInfo(archive).absolutePath()));
    bool ok = true;
    for (const ZipMember& m : members) {
        QFile in(m.file);
        if (!in.open(QIODevice::ReadOnly)) {
            zipClose(z, nullptr);
            throw fail(QStringLiteral("%1 dosyası okunamadı.").arg(QDir::toNativeSeparators(m.file)));
        }
        ok = ok && addZipMember(z, in, m.name);
    }
    ok = zipClose(z, nullptr) == ZIP_OK && ok;
    if (!ok)
        throw fail(QStringLiteral("%1 zip dosyası yazılamadı.").arg(QDir::toNativeSeparators(archive)));
    moveIntoPlace(part, archive);
}

// A backup file is an archive of sets, one member per backup, in the order
// they were taken; files of earlier versions hold one database each (an
// SQLite file or a pg_dump archive).
const QByteArray kZipMagic("PK\x03\x04", 4);
enum class BackupKind { None, Sets, Single };

BackupKind backupKind(const QString& file)
{
    const QByteArray head = fileStart(file, 16);
    if (head.startsWith(kZipMagic))
        return BackupKind::Sets;
    if (head.startsWith(kSqliteMagic) || head.startsWith(kPgDumpMagic))
        return BackupKind::Single;
    return BackupKind::None;
}

QString setName(const QString& dbName, const QDateTime& at)
{
    return dbName + QLatin1Char('_') + at.toString(QStringLiteral("yyyyMMdd-HHmmss"));
}

// `base`, or base_2, base_3 ... when a set of the archive has that name.
QString freeSetName(const QStringList& sets, const QString& base)
{
    QString name = base;
    for (int n = 2; sets.contains(name); ++n)
        name = base + QLatin1Char('_') + QString::number(n);
    return name;
}

QString cannotAppend(const QString& file)
{
    return QStringLiteral("%1 dosyası bir yedek dosyası değil; yedek ona eklenemez. \"Dosya var ise Üzerine yaz\" "
                          "seçeneğini işaretleyiniz ya da başka bir klasör seçiniz.")
        .arg(QDir::toNativeSeparators(file));
}

// Refused before the database is copied: an existing file that takes no set.
void checkAppendable(const QString& file)
{
    const BackupKind kind = backupKind(file);
    if (kind == BackupKind::None || (kind == BackupKind::Sets && !ZipReader(file).isOpen()))
        throw BackupError(cannotAppend(file));
}

// Stores the copy as the file's one set (`overwrite`, or no file yet) or as
// one more set of it; a file of an earlier version becomes the first set.
QString storeSet(const QString& copy, const QString& file, const QString& dbName, bool overwrite)
{
    const QString base = setName(dbName, QDateTime::currentDateTime());
    if (overwrite || !QFile::exists(file)) {
        writeZip(file, {{copy, base}}, false);
        return base;
    }
    checkAppendable(file);
    if (backupKind(file) == BackupKind::Sets) {
        const QString name = freeSetName(ZipReader(file).entries(), base);
        writeZip(file, {{copy, name}}, true);
        return name;
    }
    const QString earlier = setName(dbName, QFileInfo(file).lastModified());
    const QString name = freeSetName({earlier}, base);
    writeZip(file, {{file, earlier}, {copy, name}}, false);
    return name;
}

} // namespace

QString BackupDatabaseName(const ConnectionProfile& profile)
{
    if (profile.backend == Backend::SQLite)
        return QFileInfo(profile.filePath).completeBaseName();
    return profile.database;
}

QString BackupFileName(const QString& folder, const QString& databaseName, const BackupOptions& o)
{
    QString name = withSeparator(folder) + databaseName;
    if (o.dateSuffix)
        name += QLatin1Char('_') + DateToYmdText(o.today);
    return name + QStringLiteral(".bak");
}

QString BackupArchiveName(const QString& folder, const QString& databaseName, const BackupOptions& o)
{
    QString name = withSeparator(folder) + databaseName;
    if (o.zipDateSuffix)
        name += QLatin1Char('_') + DateToYmdText(o.today);
    return name + QStringLiteral(".zip");
}

namespace {

const QString kBackupHistory = QStringLiteral("YEDEK_GECMISI");

// The backup is in place whatever happens here: a database that cannot take
// the note only misses it at the next start-up.
void recordBackup(const Db& db, const QString& file)
{
    try {
        if (db.dialect().tableExists(db, kBackupHistory))
            db.exec(QStringLiteral("INSERT INTO YEDEK_GECMISI (YEDEK_TRH, DOSYA) VALUES (:T, :D)"),
                    {{QStringLiteral("T"), QDateTime::currentDateTime()},
                     {QStringLiteral("D"), QDir::toNativeSeparators(file).right(255)}});
    } catch (const DbError&) {
    }
}

} // namespace

QString SonYedekTarihi(const Db& db)
{
    QDateTime last;
    if (db.dialect().tableExists(db, kBackupHistory)) {
        Query q(db, QStringLiteral("SELECT MAX(YEDEK_TRH) FROM YEDEK_GECMISI"));
        q.exec();
        if (q.next())
            last = Query::toDateTime(q.value(0));
    }
    return last.isValid() ? DisplayText(last) : QStringLiteral("Yedek Alınmamış");
}

BackupResult BackupDatabase(const SessionContext& ctx, const Db& db, const BackupOptions& o, const ProgramWait& wait,
                            IsIzleyici* iz)
{
    RequireRight(IsAdministrator(ctx.AktifKullanici));
    const QString dbName = BackupDatabaseName(db.profile());
    if (dbName.isEmpty())
        throw BackupError(QStringLiteral("Bayi veritabanı bulunamadı!"));
    checkFolder(o.folder);
    BackupResult result;
    result.file = BackupFileName(o.folder, dbName, o);
    if (!o.overwrite && QFile::exists(result.file))
        checkAppendable(result.file);
    sqlite3* h = db.backend() == Backend::SQLite ? sqliteHandle(db) : nullptr;
    if (db.backend() == Backend::SQLite && !h)
        throw BackupError(QStringLiteral("Yedekleme yapılamadı: veritabanı bağlantısı açık değil."));
    const QString part = partFile(result.file);
    if (db.backend() == Backend::SQLite) {
        sqliteCopy(h, part, iz);
    } else {
        backupPostgres(db, part, wait);
    }
    try {
        result.set = storeSet(part, result.file, dbName, o.overwrite);
    } catch (...) {
        QFile::remove(part);
        throw;
    }
    QFile::remove(part);
    recordBackup(db, result.file);

    if (o.zip) {
        // The backup is written and recorded whatever the archive says: a
        // zip folder that is not chosen, missing or not writable stops only
        // the archive.
        try {
            if (o.zipFolder.trimmed().isEmpty())
                throw BackupError(QStringLiteral("Zip dosyası için bir klasör seçiniz!"));
            checkFolder(o.zipFolder);
            const QString archive = BackupArchiveName(o.zipFolder, dbName, o);
            ZipFile(result.file, archive, o.zipOverwrite);
            result.archive = archive;
        } catch (const BackupError& e) {
            result.archiveError = e.text();
        }
    }
    return result;
}

QStringList BackupSets(const QString& backupFile)
{
    if (!QFileInfo(backupFile).isFile())
        throw BackupError(QStringLiteral("%1 dosyası bulunamadı.").arg(QDir::toNativeSeparators(backupFile)));
    switch (backupKind(backupFile)) {
    case BackupKind::Single:
        return {QFileInfo(backupFile).fileName()};
    case BackupKind::Sets: {
        const QStringList sets = ZipReader(backupFile).entries();
        if (sets.isEmpty())
            throw BackupError(damagedBackup(backupFile));
        return sets;
    }
    case BackupKind::None:
        break;
    }
    throw BackupError(notABackup(backupFile));
}

void RestoreBackup(const QString& backupFile, const ConnectionProfile& target, const QString& set)
{
    if (!QFileInfo(backupFile).isFile())
        throw BackupError(QStringLiteral("%1 dosyası bulunamadı.").arg(QDir::toNativeSeparators(backupFile)));
    bool exists = false;
    try {
        exists = DatabaseExists(target);
    } catch (const DbError& e) {
        throw BackupError(e.text());
    }
    if (exists)
        throw BackupError(QStringLiteral("%1 zaten var; yedek üzerine yüklenmedi.").arg(target.describe()));
    const auto restore = [&](const QString& file) {
        if (target.backend == Backend::SQLite)
            restoreSqlite(file, backupFile, target);
        else
            restorePostgres(file, backupFile, target);
    };
    const QStringList sets = BackupSets(backupFile);
    const QString chosen = set.isEmpty() ? sets.last() : set;
    if (!sets.contains(chosen))
        throw BackupError(QStringLiteral("%1 yedek dosyasında \"%2\" yedeği yok.")
                              .arg(QDir::toNativeSeparators(backupFile), chosen));
    if (backupKind(backupFile) != BackupKind::Sets) {
        restore(backupFile);
        return;
    }
    // The set is read from a private folder of its own, removed afterwards.
    QTemporaryDir unpacked;
    if (!unpacked.isValid())
        throw BackupError(QStringLiteral("Yedek açılamadı: geçici klasör oluşturulamadı."));
    const QString file = unpacked.filePath(QStringLiteral("set"));
    if (!ZipReader(backupFile).extract(chosen, file))
        throw BackupError(damagedBackup(backupFile));
    restore(file);
}

void ZipFile(const QString& file, const QString& archive, bool replace)
{
    if (!QFile(file).open(QIODevice::ReadOnly))
        throw BackupError(QStringLiteral("%1 dosyası okunamadı.").arg(QDir::toNativeSeparators(file)));
    const QString member = QFileInfo(file).fileName();
    const bool add = !replace && QFile::exists(archive);
    if (add && ZipReader(archive).contains(member))
        throw BackupError(QStringLiteral("%1 zip dosyasında %2 zaten var.")
                              .arg(QDir::toNativeSeparators(archive), member));
    writeZip(archive, {{file, member}}, add);
}

} // namespace tornaly
