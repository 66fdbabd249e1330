/*
 * Reads a whole file as lines, with checks in a fixed order: open, stated size, read error, read
 * size, blank content, NUL bytes, then decoding. Bytes that are not valid UTF-8 are decoded as
 * windows-1254, or as Latin-1 when that codec is not available.
 */
#include "util/TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace tornaly {

TextFileLines ReadTextFileLines(const QString& path, qint64 maxBytes)
{
    TextFileLines r;
    QFile f(path);
    if (path.isEmpty() || !QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly)) {
        r.fault = TextFileLines::Unreadable;
        return r;
    }
    if (f.size() > maxBytes) {
        r.fault = TextFileLines::TooLarge;
        return r;
    }
    // One byte past the limit is read, so a file that grew after the size check still fails as
    // TooLarge.
    const QByteArray data = f.read(maxBytes + 1);
    if (f.error() != QFile::NoError) {
        r.fault = TextFileLines::Unreadable;
        return r;
    }
    if (data.size() > maxBytes) {
        r.fault = TextFileLines::TooLarge;
        return r;
    }
    if (data.trimmed().isEmpty()) {
        r.fault = TextFileLines::Empty;
        return r;
    }
    if (data.contains('\0')) {
        r.fault = TextFileLines::NotText;
        return r;
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(data);
    if (utf8.hasError()) {
        QStringDecoder tr("windows-1254");
        text = tr.isValid() ? tr(data) : QString::fromLatin1(data);
        if (tr.isValid() && tr.hasError()) {
            r.fault = TextFileLines::NotText;
            return r;
        }
    }
    r.endsWithLineEnd = text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r'));
    r.lines = text.split(QLatin1Char('\n'));
    // A text ending in "\n" splits with a final empty item: "a\r\nb\r\n" gives {"a\r","b\r",""},
    // then {"a","b"} once the chop below runs.
    if (!r.lines.isEmpty() && r.lines.last().isEmpty())
        r.lines.removeLast();
    for (QString& l : r.lines)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    return r;
}

} // namespace tornaly
