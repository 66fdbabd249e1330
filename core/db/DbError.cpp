/*
 * Builds the DbError values the database layer throws and the Turkish sentences shown for them,
 * and appends failures to a log file whose size is capped. DbErrorUserText maps each Kind to a
 * sentence, with Other falling to a general one. TooLongError and FileGoneError build errors whose
 * text names the column or the file. LogDbError writes the native code, driver text and statement
 * under one mutex shared by every thread, and swallows any exception so that reporting a failure
 * never throws a new one.
 */
#include "db/DbError.h"
#include "connection/ConnectionSettings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

namespace tornaly {

// The user text also goes to the runtime_error base, so what() gives the same sentence; the native
// code defaults to empty, which isConflict never matches.
DbError::DbError(Kind kind, const QString& text, const QString& nativeCode)
    : std::runtime_error(text.toStdString()), m_kind(kind), m_text(text), m_nativeCode(nativeCode)
{
}

bool DbError::isConflict() const
{
    // PostgreSQL's SQLSTATE codes for a detected deadlock and a serialization failure; an error
    // with any other code, or with none, is not a conflict.
    return m_nativeCode == QLatin1String("40P01") || m_nativeCode == QLatin1String("40001");
}

void DbError::setDetail(const QString& driverText, const QString& statement)
{
    // Kept apart from m_text: the user sees only the classified sentence, while the log gets the
    // driver's own words.
    m_driverText = driverText;
    m_statement = statement;
}

QString DbErrorUserText(DbError::Kind kind)
{
    switch (kind) {
    case DbError::Kind::Busy:
        return QStringLiteral("Kayıt başka bir kullanıcı tarafından kullanılıyor. "
                              "Lütfen birkaç saniye sonra tekrar deneyiniz.");
    case DbError::Kind::UniqueViolation:
        return QStringLiteral("Aynı anahtarla kayıtlı başka bir kayıt var. Kayıt yapılamadı.");
    case DbError::Kind::ConnectionFailed:
        return QStringLiteral("Veritabanı bağlantısı kurulamadı veya koptu. "
                              "Lütfen bağlantıyı kontrol edip tekrar deneyiniz.");
    case DbError::Kind::DiskFull:
        return QStringLiteral("Diskte yer kalmadı; kayıt yapılamadı. Diskte yer açıp tekrar deneyiniz.");
    case DbError::Kind::ReadOnly:
        return QStringLiteral("Veritabanı salt okunur; kayıt yapılamadı. Veritabanı dosyasının ve klasörünün "
                              "yazma iznini kontrol ediniz.");
    case DbError::Kind::IoError:
        return QStringLiteral("Veritabanı diske yazılırken ya da diskten okunurken bir disk hatası oluştu; "
                              "kayıt yapılamadı. Diski kontrol ediniz.");
    case DbError::Kind::TooLong:
        return QStringLiteral("Yazılan metinlerden biri alanına sığmıyor; kayıt yapılamadı.");
    case DbError::Kind::FileGone:
        return QStringLiteral("Veritabanı dosyası silinmiş ya da yerine başka bir dosya konmuş; kayıt yapılamadı. "
                              "Programı kapatıp dosyayı yerine koyunuz.");
    case DbError::Kind::Other:
        break;
    }
    // Reached for Other, the one kind without its own sentence.
    return QStringLiteral("Veritabanı işlemi yapılamadı.");
}

DbError TooLongError(const QString& table, const QString& column, int size, qsizetype length)
{
    // Only the column goes into the user text, the table into the driver text. Example: column AD
    // of size 30 and a 42-character text give a sentence naming AD, 30 and 42.
    DbError e(DbError::Kind::TooLong,
              QStringLiteral("%1 alanına en çok %2 karakter yazılabilir; yazılan metin %3 karakter. "
                             "Kayıt yapılamadı.")
                  .arg(column)
                  .arg(size)
                  .arg(length));
    // No statement and no native code, so its log entry is "[] too long for T.C" alone.
    e.setDetail(QStringLiteral("too long for %1.%2").arg(table, column), QString());
    return e;
}

QString ReadOnlyDatabaseText(const QString& place)
{
    return QStringLiteral("Veritabanı salt okunur açıldı: %1. Bu veritabanına kayıt yapılamaz; veritabanı "
                          "dosyasının ve klasörünün yazma iznini kontrol ediniz.")
        .arg(QDir::toNativeSeparators(place));
}

DbError FileGoneError(const QString& path)
{
    return DbError(DbError::Kind::FileGone,
                   QStringLiteral("Veritabanı dosyası silinmiş ya da yerine başka bir dosya konmuş: %1. "
                                  "Bu pencerelerde yapılan değişiklikler kaydedilemez; programı kapatıp "
                                  "dosyayı yerine koyunuz ya da yedekten geri yükleyiniz.")
                       .arg(QDir::toNativeSeparators(path)));
}

QString DbErrorLogPath()
{
    // The logs folder may not exist yet; LogDbError creates it before each write.
    return QDir(EmbeddedDataFolder()).filePath(QStringLiteral("logs/veritabani-hatalari.log"));
}

namespace {
QMutex g_logMutex;
// 2 MiB. It is checked before each append, so the file can pass it by one entry at most.
constexpr qint64 kLogLimit = 2 * 1024 * 1024;
} // namespace

void LogDbError(const DbError& error)
{
    try {
        const QString path = DbErrorLogPath();
        // The lock covers both the rotation and the append, so two threads cannot both rename the
        // file or mix the lines of their entries.
        QMutexLocker lock(&g_logMutex);
        QDir().mkpath(QFileInfo(path).absolutePath());
        // One older generation is kept, so the file cannot fill the disk.
        if (QFileInfo(path).size() > kLogLimit) {
            // Removed first because QFile::rename does not replace an existing target.
            QFile::remove(path + QStringLiteral(".1"));
            QFile::rename(path, path + QStringLiteral(".1"));
        }
        QFile f(path);
        // A file that cannot be opened leaves the failure unlogged, without any signal.
        if (!f.open(QIODevice::Append | QIODevice::Text))
            return;
        // Restricts the file to its owner, since entries carry statements and driver text.
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QString entry = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
        // simplified() folds line breaks, so each failure is one line, plus one indented line for
        // its statement when there is one.
        entry += QStringLiteral(" [%1] %2\n").arg(error.nativeCode(), error.driverText().simplified());
        if (!error.statement().isEmpty())
            entry += QStringLiteral("    ") + error.statement().simplified() + QLatin1Char('\n');
        f.write(entry.toUtf8());
    } catch (...) {
    }
}

} // namespace tornaly
