/*
 * Finds and starts external programs, waits for them while the window keeps painting, and runs the
 * labour catalogue program to read the codes it writes out. Starting goes through a settable hook,
 * guarded by a mutex so it may be swapped from another thread. RunLabourCatalogue takes the
 * program's path from the database, runs it, and reads the output.txt it leaves beside itself.
 */
#include "util/Programs.h"
#include "services/ProgramHooks.h"
#include "db/Dialect.h"
#include "messages/Messages.h"
#include "settings/Settings.h"
#include "sql/SqlHelpers.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QProcess>
#include <QStandardPaths>

namespace tornaly {

namespace {
// Guards the start hook: SetProgramStartHook writes it and LaunchProgram copies it under this
// lock.
QMutex g_programHookMutex;
std::function<bool(const ProgramStart&)>& startHook()
{
    static std::function<bool(const ProgramStart&)>& h = NewProgramHook<std::function<bool(const ProgramStart&)>>();
    return h;
}

QString executableIn(const QString& folder, const QString& name)
{
    if (folder.isEmpty())
        return {};
    const QFileInfo info(QDir(folder).filePath(name));
    // Only an existing, executable regular file counts; anything else gives an empty string.
    return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
}
} // namespace

QString ProgramSettingsSection() { return QStringLiteral("PROGRAMLAR"); }

QString FindProgram(const QString& programFile)
{
    const QString configured =
        ReadSetting(QStringLiteral("Kalvesa"), ProgramSettingsSection(), programFile).trimmed();
    // A configured path is final: if it is not an executable file the answer is empty, with no
    // fallback search.
    if (!configured.isEmpty()) {
        const QFileInfo info(configured);
        return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
    }
    QStringList names{programFile};
    // "tool.EXE" is also tried as "tool", the case of the suffix ignored.
    if (programFile.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        names << programFile.chopped(4);
    // The program's own folder is searched before PATH, for every name variant.
    for (const QString& name : names) {
        const QString found = executableIn(QCoreApplication::applicationDirPath(), name);
        if (!found.isEmpty())
            return found;
    }
    for (const QString& name : names) {
        const QString found = QStandardPaths::findExecutable(name);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

bool LaunchProgram(const ProgramStart& start)
{
    // The hook is copied under the lock and called outside it, so a hook that itself calls
    // SetProgramStartHook does not deadlock.
    std::function<bool(const ProgramStart&)> h;
    {
        QMutexLocker l(&g_programHookMutex);
        h = startHook();
    }
    if (h)
        return h(start);
    QProcess process;
    process.setProgram(start.program);
    process.setArguments(start.arguments);
    // Given entries override or extend the current environment; with none the child inherits it
    // unchanged.
    if (!start.environment.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (auto it = start.environment.cbegin(); it != start.environment.cend(); ++it)
            env.insert(it.key(), it.value());
        process.setProcessEnvironment(env);
    }
    // The program is started detached and not waited for; the answer says only whether it started.
    return process.startDetached();
}

bool LaunchProgram(const QString& program, const QString& argument1, const QString& argument2)
{
    // Both arguments are always passed, empty ones included.
    return LaunchProgram(ProgramStart{program, {argument1, argument2}, {}});
}

void SetProgramStartHook(std::function<bool(const ProgramStart&)> hook)
{
    QMutexLocker l(&g_programHookMutex);
    startHook() = std::move(hook);
}

void WaitForProgramEnd(QProcess& process, QEventLoop::ProcessEventsFlags flags)
{
    // Its end may already have been handled by an earlier round of events; then
    // waitForFinished would answer false for ever, so the state decides.
    QEventLoop loop;
    // The loop is a local object, so the connection ends with it when this function returns.
    QObject::connect(&process, &QProcess::stateChanged, &loop, [&loop](QProcess::ProcessState s) {
        if (s == QProcess::NotRunning)
            loop.quit();
    });
    // A process already ended never enters the loop, which otherwise would wait for a signal that
    // will not come.
    if (process.state() != QProcess::NotRunning)
        loop.exec(flags);
}

int RunAndWait(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setWorkingDirectory(QDir::currentPath());
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted())
        return -1;
    // The window keeps painting; what the user types waits until the program has ended.
    WaitForProgramEnd(process, QEventLoop::ExcludeUserInputEvents);
    // -1 for a crash as well as for a start failure, so callers cannot tell the two apart.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

QString LabourCataloguePath(const Db& db)
{
    // Without the PARAMET table the path is empty, which RunLabourCatalogueAt reports as a missing
    // program.
    if (!db.dialect().tableExists(db, QStringLiteral("PARAMET")))
        return {};
    return SqlLookup(db, QStringLiteral("SELECT ISCILIK_PRG_YOL FROM PARAMET")).toString().trimmed();
}

std::vector<tiscsec> ReadLabourCodes(const QString& text)
{
    std::vector<tiscsec> codes;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Each line's first 15 characters, trimmed, are the code; a line with a CR stripped and
        // blank lines are skipped.
        const QString code = line.left(15).trimmed();
        if (!code.isEmpty())
            codes.push_back(tiscsec{code, {}, 0, {}});
    }
    return codes;
}

int RunLabourCatalogueAt(const QString& programPath, const QString& argument, std::vector<tiscsec>& codes)
{
    // Cleared first, so every failing path below leaves an empty list.
    codes.clear();
    const QFileInfo program(programPath);
    if (programPath.isEmpty() || !program.exists()) {
        ShowWarning(QStringLiteral(
            "İşçilik Katalog Programı Bulunamadı! Bakım Destek Parametrelerden Kontrol Ediniz!"));
        return 0;
    }
    // The output file is looked for in the program's own folder; an old one is removed so a failed
    // run is not read as fresh codes.
    const QString output = program.absoluteDir().filePath(QStringLiteral("output.txt"));
    if (QFile::exists(output))
        QFile::remove(output);
    // The exit code says nothing reliable; what counts is the file it leaves.
    RunAndWait(program.absoluteFilePath(), argument.isEmpty() ? QStringList() : QStringList{argument});
    QFile file(output);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    // The file is read in the local 8-bit encoding.
    codes = ReadLabourCodes(QString::fromLocal8Bit(file.readAll()));
    // The count of codes read, 0 when the file had none.
    return int(codes.size());
}

int RunLabourCatalogue(const Db& db, const QString& argument, std::vector<tiscsec>& codes)
{
    return RunLabourCatalogueAt(LabourCataloguePath(db), argument, codes);
}

} // namespace tornaly
