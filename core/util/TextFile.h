#pragma once
#include <QString>
#include <QStringList>

namespace tornaly {

// A text file that an outside program wrote (a hand-held terminal, a time
// clock): its lines, decoded as UTF-8 or else as the Turkish Windows code page.
struct TextFileLines {
    enum Fault {
        None,
        Unreadable, // missing, or the read failed
        Empty,      // no bytes, or only blanks
        NotText,    // bytes no text file holds (a NUL, a byte the code page lacks)
        TooLarge,   // over the limit the caller gave
    } fault = None;
    QStringList lines;        // without their line ends; a last empty line is dropped
    bool endsWithLineEnd = false; // false: the last line may have been cut off
};

// Reads `path` whole. `maxBytes` bounds what a damaged or wrong file can make
// the reader take into memory.
TextFileLines ReadTextFileLines(const QString& path, qint64 maxBytes = qint64(256) << 20);

} // namespace tornaly
