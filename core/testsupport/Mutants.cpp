/*
 * Builds `count` damaged copies of the file bytes `good` for probing a reader. Each copy's kind
 * comes from a fixed table cycled by index, and its random choices come from one generator seeded
 * with `seed`. So the same seed, input and count always give the same list. Each mutant carries
 * its bytes, the offset it touched (`at`) and a name that says how to rebuild it.
 */
#include "testsupport/Mutants.h"

#include <QRandomGenerator>
#include <QtEndian>

#include <iterator>

namespace tornaly::test {

QList<Mutant> Mutants(const QByteArray& good, quint32 seed, int count)
{
    // The kinds in the proportions of a damaged-file probe: many cuts and
    // header fields, fewer of the rest.
    static const Mutant::Kind turlar[] = {
        Mutant::Cut,       Mutant::FieldSet,   Mutant::BitFlipped,  Mutant::Cut,         Mutant::BytesReplaced,
        Mutant::FieldSet,  Mutant::Cut,        Mutant::GarbageAppended, Mutant::FieldSet, Mutant::Cut,
        Mutant::BitFlipped, Mutant::FieldSet,  Mutant::BytesReplaced, Mutant::Cut,       Mutant::ByteDeleted,
        Mutant::FieldSet,  Mutant::Cut,        Mutant::GarbageAppended, Mutant::Emptied, Mutant::Garbage,
    };
    static const quint32 degerler[] = {0xFFFFFFFFu, 0x7FFFFFFFu, 0x10000000u, 0x00FFFFFFu, 0x80000000u};
    // A single generator runs through the whole loop, so each mutant's draws depend on all the
    // mutants before it.
    QRandomGenerator r(seed);
    // Answers an offset in [0, n), or 0 when n is 0, so an empty input never asks for bounded(0).
    const auto yer = [&](qsizetype n) { return n > 0 ? qsizetype(r.bounded(quint32(n))) : 0; };
    const auto cop = [&](qsizetype n) {
        QByteArray b(n, '\0');
        for (char& c : b)
            c = char(r.bounded(256));
        return b;
    };
    QList<Mutant> out;
    int alanlar = 0;
    for (int i = 0; i < count; ++i) {
        Mutant m;
        // The table has twenty entries, so mutant 20 is a Cut again, like mutant 0.
        m.kind = turlar[i % std::size(turlar)];
        m.bytes = good;
        const qsizetype n = good.size();
        switch (m.kind) {
        case Mutant::Cut:
            m.at = yer(n);
            m.bytes.truncate(m.at);
            m.name = QStringLiteral("cut at %1 of %2").arg(m.at).arg(n);
            break;
        case Mutant::BitFlipped: {
            m.at = yer(n);
            const int bit = int(r.bounded(8));
            // On empty input no bit is flipped, but the name still reports byte 0.
            if (n > 0)
                m.bytes[m.at] = char(quint8(m.bytes[m.at]) ^ (1u << bit));
            m.name = QStringLiteral("bit %1 of byte %2 flipped").arg(bit).arg(m.at);
            break;
        }
        case Mutant::BytesReplaced:
            // The start is kept at most n-8 so that eight bytes fit. For n=5, at is 0 and all five
            // bytes are replaced by five random ones.
            m.at = yer(qMax<qsizetype>(n - 8, 0));
            m.bytes.replace(m.at, qMin<qsizetype>(8, n - m.at), cop(qMin<qsizetype>(8, n - m.at)));
            m.name = QStringLiteral("eight bytes replaced at %1").arg(m.at);
            break;
        case Mutant::FieldSet: {
            // Only FieldSet mutants advance this count, so they alternate header, whole file,
            // header, whatever kinds lie between them.
            const bool baslik = alanlar++ % 2 == 0; // every other one in the header
            // With n=100 and a header pick, at falls in [0, 60), so the four bytes end within the
            // first 64.
            m.at = yer(qMax<qsizetype>((baslik ? qMin<qsizetype>(n, 64) : n) - 4, 0));
            const quint32 v = degerler[r.bounded(quint32(std::size(degerler)))];
            // Inputs shorter than four bytes stay unchanged.
            if (n >= 4) {
                char le[4];
                qToLittleEndian(v, le);
                m.bytes.replace(m.at, 4, QByteArray(le, 4));
            }
            m.name = QStringLiteral("four bytes at %1 set to 0x%2").arg(m.at).arg(v, 8, 16, QLatin1Char('0'));
            break;
        }
        case Mutant::Emptied:
            m.bytes.clear();
            m.name = QStringLiteral("emptied");
            break;
        case Mutant::Garbage:
            // The garbage is as long as the input, and at least one byte.
            m.bytes = cop(qMax<qsizetype>(n, 1));
            m.name = QStringLiteral("garbage");
            break;
        case Mutant::ByteDeleted:
            m.at = yer(n);
            m.bytes.remove(m.at, 1);
            m.name = QStringLiteral("byte %1 deleted").arg(m.at);
            break;
        case Mutant::GarbageAppended: {
            // Between 1 and 64 bytes are appended.
            const qsizetype ek = 1 + yer(64);
            m.at = n;
            m.bytes += cop(ek);
            m.name = QStringLiteral("%1 bytes of garbage appended").arg(ek);
            break;
        }
        }
        // The index and seed in front let a failing case be found again.
        m.name = QStringLiteral("mutant %1 (seed %2): ").arg(i).arg(seed) + m.name;
        out << m;
    }
    return out;
}

} // namespace tornaly::test
