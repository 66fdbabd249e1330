/*
 * Keeps a copy of the company logo in the working folder in step with the database, and caches the
 * loaded picture in a function-local static that SirketLogosu returns. SirketLogosu shows nothing
 * until LogoyuEsitle has run. Each call first resets the cached picture, so every early return
 * leaves it null.
 */
#include "dm/Logo.h"

#include "db/Dialect.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace tornaly {

namespace {
QImage& logoKopyasi()
{
    static QImage logo;
    return logo;
}
} // namespace

const QImage& SirketLogosu() { return logoKopyasi(); }

QImage LogoyuEsitle(const Db& db, const QString& klasor)
{
    logoKopyasi() = QImage();
    const QString dosya = QDir(klasor).filePath(QStringLiteral("logo.gif"));
    const QFileInfo fi(dosya);
    // -1 marks a missing copy, so any stored logo differs from it in size and gets written.
    const qint64 dosyaBoyu = fi.exists() ? fi.size() : -1;
    QByteArray resim;
    if (db.dialect().tableExists(db, QStringLiteral("RESIMLER"))) {
        Query q(db, QStringLiteral("SELECT RESIM FROM RESIMLER WHERE KOD='LOGO' AND TIP='L'"));
        q.exec();
        if (q.next())
            resim = q.value(QStringLiteral("RESIM")).toByteArray();
    }
    if (resim.isEmpty()) {
        if (dosyaBoyu >= 0)
            QFile::remove(dosya);
        return {};
    }
    if (resim.size() != dosyaBoyu) {
        QDir().mkpath(klasor);
        QSaveFile f(dosya);
        if (!f.open(QIODevice::WriteOnly) || f.write(resim) != resim.size() || !f.commit())
            return {}; // an unwritable working folder leaves the logo out
    }
    QImage logo;
    if (QFileInfo::exists(dosya))
        logo.load(dosya);
    logoKopyasi() = logo;
    return logo;
}

} // namespace tornaly
