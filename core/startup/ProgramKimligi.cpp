/*
 * Sets the application's name, display name, desktop file name and window icon. It also moves a
 * data folder and a settings file kept under earlier names to the locations the current names
 * give, without overwriting anything that already exists.
 */
#include "startup/ProgramKimligi.h"

#include "settings/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>

namespace tornaly {

namespace {
const QString kAd = QStringLiteral("Tornaly");
const QString kGorunenAd = QStringLiteral("Tornaly Servis Yazılımı");
const QString kEskiKurum = QStringLiteral("Dolmavik");
} // namespace

void ProgramAdlariniKur()
{
    QCoreApplication::setApplicationName(kAd);
    // With an empty organization name, the per-user locations derive from the application name
    // alone.
    QCoreApplication::setOrganizationName({});
    // The display name, desktop name and icon are set only when the instance is a QGuiApplication,
    // so a command-line run skips them.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QGuiApplication::setApplicationDisplayName(kGorunenAd);
        QGuiApplication::setDesktopFileName(QStringLiteral("tornaly"));
        QGuiApplication::setWindowIcon(ProgramSimgesi());
    }
}

QIcon ProgramSimgesi() { return QIcon(QStringLiteral(":/icons/tornaly.png")); }

bool EskiKlasoruTasi(const QString& eski, const QString& yeni)
{
    const QFileInfo e(eski);
    // Nothing moves when the old path is missing or the new one already exists.
    if (!e.exists() || QFileInfo::exists(yeni))
        return false;
    // The new path's parent folder is made first, because the rename itself does not create
    // folders.
    QDir().mkpath(QFileInfo(yeni).absolutePath());
    // A rename within one file system keeps every file as it was.
    return QDir().rename(eski, yeni);
}

void EskiKlasorleriTasi()
{
    const QString paylasilan = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString eskiKlasor = QDir(paylasilan).filePath(kEskiKurum + QLatin1Char('/') + kGorunenAd);
    // This location depends on the names ProgramAdlariniKur sets, so that call must come first.
    const QString yeniKlasor = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (EskiKlasoruTasi(eskiKlasor, yeniKlasor))
        QDir().rmdir(QDir(paylasilan).filePath(kEskiKurum)); // only when left empty
    // The settings file of no given name was named after the program.
    EskiKlasoruTasi(SettingsFilePath(kGorunenAd), SettingsFilePath(kAd));
}

} // namespace tornaly
