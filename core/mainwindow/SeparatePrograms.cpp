/*
 * Builds how the main window starts its companion programs, and starts them. SessionInfoArguments
 * turns the session into a fixed nine-entry argument list. SeparateProgramStart puts that list, or
 * the login name alone, into a ProgramStart and passes the passwords in environment variables.
 * StartSeparateProgram first tries to raise a running copy by its window title; only then does
 * findAndStart locate and launch the file. The outside-program entry points share findAndStart but
 * pass only their own arguments, with or without warnings.
 */
#include "mainwindow/SeparatePrograms.h"
#include "context/SessionContext.h"
#include "messages/Messages.h"
#include "util/FormHelpers.h"

#include <QFileInfo>
#include <QList>
#include <functional>
#include <utility>

namespace tornaly {

namespace {
// Empty values become the mark, so no entry of the list is ever an empty string.
QString orMark(const QString& value) { return value.isEmpty() ? QStringLiteral("¢") : value; }
} // namespace

QStringList SessionInfoArguments(const SessionContext& ctx)
{
    QString database, server, dbUser;
    // Without a valid connection, the database, server and user stay empty and go out as marks.
    if (ctx.Database1.isValid()) {
        const ConnectionProfile& p = ctx.Database1.profile();
        // A file database has no server: its file path fills the database slot.
        if (p.backend == Backend::SQLite) {
            database = p.filePath;
        } else {
            database = p.database;
            // The default port is left out: host db with port 5432 gives db, and with port 5433 it
            // gives db:5433.
            server = p.port == 5432 ? p.host : QStringLiteral("%1:%2").arg(p.host).arg(p.port);
        }
        dbUser = p.user;
    }
    // completeBaseName drops the folder and the last suffix: a database /data/firma.db gives
    // firmaMS, and a server database servis gives servisMS. No database means no alias.
    const QString alias =
        database.isEmpty() ? QString() : QFileInfo(database).completeBaseName() + QStringLiteral("MS");
    return {orMark(alias),
            orMark(ctx.AktifKullanici.login),
            QStringLiteral("¢"),
            orMark(dbUser),
            QStringLiteral("¢"),
            orMark(ctx.CalismaYili),
            orMark(database),
            orMark(ctx.FirmaAdi),
            orMark(server)};
}

ProgramStart SeparateProgramStart(const SessionContext& ctx, const QString& programFile, const QString& path)
{
    ProgramStart start;
    start.program = path;
    // An empty login password sets no variable at all.
    if (!ctx.AktifKullanici.password.isEmpty())
        start.environment.insert(QString::fromLatin1(kLoginPasswordVariable), ctx.AktifKullanici.password);
    // Matched case-insensitively. This program returns here with the login name only, before the
    // database password is added, so it never receives that password.
    if (programFile.compare(QLatin1String("Sarvelo.exe"), Qt::CaseInsensitive) == 0) {
        start.arguments = {ctx.AktifKullanici.login};
        return start;
    }
    start.arguments = SessionInfoArguments(ctx);
    // The database password goes out only with a valid connection and a non-empty password.
    if (ctx.Database1.isValid() && !ctx.Database1.profile().password.isEmpty())
        start.environment.insert(QString::fromLatin1(kDatabasePasswordVariable), ctx.Database1.profile().password);
    return start;
}

QString SeparateProgramWindowTitle(const QString& programFile)
{
    // Built once; the case-insensitive compare below lets liste.exe match as well.
    static const QList<std::pair<QLatin1String, QString>> titles{
        {QLatin1String("Liste.exe"), QStringLiteral("List")},
        {QLatin1String("Onarvik.exe"), QStringLiteral("Sistem Yönetimi")},
        {QLatin1String("Kestrani.exe"), QStringLiteral("Muhasebe")},
        {QLatin1String("sifre.exe"), QStringLiteral("Kullanıcı Hakları")},
    };
    for (const auto& [file, title] : titles)
        if (programFile.compare(file, Qt::CaseInsensitive) == 0)
            return title;
    return {};
}

namespace {
// Finds the program and starts what `start` makes of its path; reported or not.
bool findAndStart(const QString& programFile, const std::function<ProgramStart(const QString&)>& start, bool report)
{
    // An empty path means FindProgram did not find the file; the message names the settings
    // section where its place can be written.
    const QString path = FindProgram(programFile);
    if (path.isEmpty()) {
        if (report)
            ShowWarning(QStringLiteral("\"%1\" programı bulunamadı.\nProgramın yerini ayar dosyası Kalvesa.INI "
                                       "içindeki [%2] bölümüne \"%1\" anahtarıyla yazınız ya da programı "
                                       "Tornaly ile aynı klasöre kopyalayınız.")
                            .arg(programFile, ProgramSettingsSection()));
        return false;
    }
    // The caller's function builds the start only once the path is known.
    if (!LaunchProgram(start(path))) {
        if (report)
            ShowWarning(QStringLiteral("\"%1\" programı başlatılamadı.").arg(path));
        return false;
    }
    return true;
}
} // namespace

bool StartSeparateProgram(const SessionContext& ctx, const QString& programFile)
{
    // A raised running copy counts as success, and nothing new starts.
    if (BringProgramWindowForward(SeparateProgramWindowTitle(programFile)))
        return true;
    // The lambda captures by reference; findAndStart calls it before returning, while ctx and
    // programFile are still alive.
    return findAndStart(
        programFile, [&](const QString& path) { return SeparateProgramStart(ctx, programFile, path); }, true);
}

bool StartOutsideProgram(const QString& programFile, const QStringList& arguments)
{
    // No environment entries are added, so outside programs receive none of the session's
    // passwords.
    return findAndStart(programFile, [&](const QString& path) { return ProgramStart{path, arguments, {}}; }, true);
}

void StartOutsideProgramQuietly(const QString& programFile, const QStringList& arguments)
{
    // The result is dropped and report is false, so a failure passes in silence.
    findAndStart(programFile, [&](const QString& path) { return ProgramStart{path, arguments, {}}; }, false);
}

} // namespace tornaly
