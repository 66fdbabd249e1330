/*
 * Writes export files so that the target is replaced only once the new content is complete, and
 * asks the user where an export goes. SaveFileData and SaveFileStream rely on QSaveFile's commit.
 * SaveThroughTemporary reserves a hidden sibling name for writers that need a path, then renames
 * that file over the target. Every failure ends in ThrowCannotWrite.
 */
#include "export/SafeFile.h"

#include "messages/Messages.h"

#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <cstdio>
#include <stdexcept>

namespace tornaly {

void ThrowCannotWrite(const QString& path)
{
    throw std::runtime_error(
        QStringLiteral("%1 dosyası yazılamadı. Klasörün yazılabilir olduğunu ve dosyanın başka bir programda "
                       "açık olmadığını kontrol ediniz.")
            .arg(QDir::toNativeSeparators(path))
            .toStdString());
}

void SaveFileStream(const QString& path, const std::function<bool(QIODevice&)>& write)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        ThrowCannotWrite(path);
    // A writer reporting failure cancels the commit, so the target keeps its old content.
    if (!write(f)) {
        f.cancelWriting();
        ThrowCannotWrite(path);
    }
    if (!f.commit())
        ThrowCannotWrite(path);
}

void SaveFileData(const QString& path, const QByteArray& data)
{
    SaveFileStream(path, [&](QIODevice& d) { return d.write(data) == data.size(); });
}

void SaveThroughTemporary(const QString& path, const std::function<bool(const QString&)>& write)
{
    const QFileInfo target(path);
    QString temporary;
    {
        // A unique name in the same folder, so that the final rename is one
        // step on one file system; the writer recreates the file itself.
        QTemporaryFile t(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
        // The empty file stays on disk after t goes out of scope, keeping the name reserved; for
        // target "/out/rapor.xlsx" it looks like "/out/.rapor.xlsx.Ab12Cd".
        t.setAutoRemove(false);
        if (!t.open())
            ThrowCannotWrite(path);
        temporary = t.fileName();
    }
    bool ok = false;
    try {
        // An exception from the writer deletes the temporary file and passes on unchanged.
        ok = write(temporary);
    } catch (...) {
        QFile::remove(temporary);
        throw;
    }
    // rename() replaces an existing target atomically: it is never removed first.
    if (!ok || std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(temporary);
        ThrowCannotWrite(path);
    }
}

QString AskExportFile(const QString& caption, const QString& filter, const QString& suffix, const QString& name)
{
    // The proposed name: the document's, without the characters a file name cannot hold.
    QString onerilen = name.trimmed();
    static const QRegularExpression yasak(QStringLiteral(R"([/\\:*?"<>|\x00-\x1f]+)"));
    // For "Rapor: Ocak/Şubat" both forbidden characters become spaces and simplified() collapses
    // the run, so the proposal is "Rapor Ocak Şubat.pdf" with suffix pdf; an empty name proposes
    // nothing.
    onerilen.replace(yasak, QStringLiteral(" "));
    onerilen = onerilen.simplified();
    if (!onerilen.isEmpty() && !suffix.isEmpty())
        onerilen += QLatin1Char('.') + suffix;
    QString path = Messages().askSaveFile(caption, filter, onerilen, suffix);
    // A cancelled dialog or a blank path gives an empty result.
    if (path.trimmed().isEmpty())
        return {};
    // A path whose suffix differs, compared without case, gets the suffix appended, so "liste.txt"
    // becomes "liste.txt.pdf". The dialog never saw that name, hence the second overwrite
    // question, where No is the default.
    if (!suffix.isEmpty() && QFileInfo(path).suffix().compare(suffix, Qt::CaseInsensitive) != 0) {
        path += QLatin1Char('.') + suffix;
        if (QFileInfo::exists(path)
            && Messages().show(MsgIcon::Confirmation,
                               QStringLiteral("%1 dosyası zaten var. Üzerine yazılsın mı?")
                                   .arg(QDir::toNativeSeparators(path)),
                               MsgYes | MsgNo, MsgNo, QString())
                   != MsgYes)
            return {};
    }
    return path;
}

} // namespace tornaly
