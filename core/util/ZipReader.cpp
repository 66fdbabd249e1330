#include "util/ZipReader.h"

#include <QFile>
#include <minizip/unzip.h>

namespace tornaly {

namespace {

// Members larger than this are refused: a workbook of that size is damaged or
// hostile, and reading it whole would exhaust memory.
constexpr quint64 kMaxEntrySize = quint64(512) * 1024 * 1024;

} // namespace

ZipReader::ZipReader(const QString& path) : m_path(path)
{
    const QByteArray name = QFile::encodeName(path);
    m_zip = unzOpen64(name.constData());
}

ZipReader::~ZipReader()
{
    if (m_zip)
        unzClose(static_cast<unzFile>(m_zip));
}

QStringList ZipReader::entries() const
{
    QStringList names;
    if (!m_zip)
        return names;
    auto* z = static_cast<unzFile>(m_zip);
    for (int rc = unzGoToFirstFile(z); rc == UNZ_OK; rc = unzGoToNextFile(z)) {
        char buf[1024];
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(z, &info, buf, sizeof buf, nullptr, 0, nullptr, 0) != UNZ_OK)
            break;
        names << QString::fromUtf8(buf);
    }
    return names;
}

bool ZipReader::contains(const QString& entry) const
{
    return m_zip && unzLocateFile(static_cast<unzFile>(m_zip), entry.toUtf8().constData(), 1) == UNZ_OK;
}

QByteArray ZipReader::read(const QString& entry, bool* ok) const
{
    if (ok)
        *ok = false;
    if (!m_zip)
        return {};
    auto* z = static_cast<unzFile>(m_zip);
    if (unzLocateFile(z, entry.toUtf8().constData(), 1) != UNZ_OK)
        return {};
    unz_file_info64 info;
    if (unzGetCurrentFileInfo64(z, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK
        || info.uncompressed_size > kMaxEntrySize)
        return {};
    if (unzOpenCurrentFile(z) != UNZ_OK)
        return {};
    QByteArray data;
    // The stated size is only reserved as far as it is plausible: a damaged
    // entry must not make the reader take hundreds of megabytes up front.
    data.reserve(qsizetype(qMin<quint64>(info.uncompressed_size, quint64(16) << 20)));
    char buf[65536];
    int n = 0;
    while ((n = unzReadCurrentFile(z, buf, sizeof buf)) > 0) {
        data.append(buf, n);
        if (quint64(data.size()) > kMaxEntrySize)
            break;
    }
    // unzCloseCurrentFile checks the CRC once the member was read to its end.
    const int closed = unzCloseCurrentFile(z);
    if (n < 0 || closed != UNZ_OK || quint64(data.size()) != info.uncompressed_size)
        return {};
    if (ok)
        *ok = true;
    return data;
}

bool ZipReader::extract(const QString& entry, const QString& path) const
{
    if (!m_zip)
        return false;
    auto* z = static_cast<unzFile>(m_zip);
    unz_file_info64 info;
    if (unzLocateFile(z, entry.toUtf8().constData(), 1) != UNZ_OK
        || unzGetCurrentFileInfo64(z, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || unzOpenCurrentFile(z) != UNZ_OK)
        return false;
    char buf[65536];
    quint64 written = 0;
    int n = 0;
    bool ok = true;
    while (ok && (n = unzReadCurrentFile(z, buf, sizeof buf)) > 0) {
        ok = out.write(buf, n) == n;
        written += quint64(n);
    }
    // unzCloseCurrentFile checks the CRC once the member was read to its end.
    const int closed = unzCloseCurrentFile(z);
    return ok && n == 0 && closed == UNZ_OK && written == info.uncompressed_size && out.flush();
}

bool ZipReader::verify() const
{
    if (!m_zip)
        return false;
    // The end record (22 bytes and its comment) must close the file: a file
    // cut inside it still opens, as the library looks for its signature.
    QFile f(m_path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = f.size();
    const qint64 from = qMax<qint64>(0, size - (22 + 0xFFFF));
    if (!f.seek(from))
        return false;
    const QByteArray tail = f.readAll();
    const qsizetype end = tail.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (end < 0 || end + 22 > tail.size())
        return false;
    const int comment = quint8(tail[end + 20]) | quint8(tail[end + 21]) << 8;
    if (from + end + 22 + comment != size)
        return false;

    auto* z = static_cast<unzFile>(m_zip);
    unz_global_info64 global;
    if (unzGetGlobalInfo64(z, &global) != UNZ_OK)
        return false;
    quint64 members = 0;
    int rc = unzGoToFirstFile(z);
    for (; rc == UNZ_OK && members <= global.number_entry; rc = unzGoToNextFile(z)) {
        ++members;
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(z, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK
            || info.uncompressed_size > kMaxEntrySize || unzOpenCurrentFile(z) != UNZ_OK)
            return false;
        char buf[65536];
        quint64 read = 0;
        int n = 0;
        while ((n = unzReadCurrentFile(z, buf, sizeof buf)) > 0) {
            read += quint64(n);
            if (read > info.uncompressed_size)
                break;
        }
        // unzCloseCurrentFile checks the CRC once the member was read to its end.
        if (unzCloseCurrentFile(z) != UNZ_OK || n < 0 || read != info.uncompressed_size)
            return false;
    }
    return rc == UNZ_END_OF_LIST_OF_FILE && members == global.number_entry;
}

} // namespace tornaly
