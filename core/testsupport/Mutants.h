#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

namespace tornaly::test {

// A damaged copy of a good sample file and how it was damaged.
struct Mutant {
    enum Kind {
        Cut,             // the first `at` bytes only
        BitFlipped,      // one bit of byte `at`
        BytesReplaced,   // eight bytes from `at` replaced by others
        FieldSet,        // a four-byte field at `at` set to a large or odd value
        Emptied,         // no bytes at all
        Garbage,         // bytes of no kind, the sample's size
        ByteDeleted,     // byte `at` taken out
        GarbageAppended, // bytes of no kind after the end
    } kind = Cut;
    qsizetype at = 0;
    QByteArray bytes;
    QString name; // for test messages: the kind and the place
};

// `count` damaged copies of `good`, the kinds in turn; the same for one
// `seed` on every run and every machine. Half the four-byte fields fall in
// the first 64 bytes, where headers keep their counts and lengths.
QList<Mutant> Mutants(const QByteArray& good, quint32 seed, int count = 64);

} // namespace tornaly::test
