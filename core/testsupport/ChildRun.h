#pragma once
#include <QByteArray>
#include <QString>
#include <functional>

namespace tornaly::test {

// What a piece of work run in a child process came to.
struct ChildResult {
    enum Outcome { Answered, Crashed, Hung } outcome = Crashed;
    QString text; // what the work returned (Answered only)
};

// Runs `work` in a forked child, so that a crash or a hang fails the caller's
// check instead of stopping the whole test program. The child hands back the
// text `work` returns, or "exception: …" when it throws. A child that has
// used `limitSeconds` of processor time is stopped and reported as hung (its
// memory is capped too, 2 GB above what it starts with): the limit measures
// the child's own work, not the time a busy machine takes to give it, and
// lies far above any sound run. A child that waits for ever without working
// is stopped by the limit of the test's run. The work must not use the
// parent's database connections.
ChildResult RunInChild(const std::function<QString()>& work, int limitSeconds = 30);

// A readable form of a result for test messages.
QString Describe(const ChildResult& r);

// The first `size` bytes of `data` (for files cut short).
inline QByteArray Cut(const QByteArray& data, qsizetype size) { return data.left(size); }

// `data` with the bytes at `offset` replaced by `bytes`.
QByteArray Patched(QByteArray data, qsizetype offset, const QByteArray& bytes);

// `value` as `width` little-endian bytes (header counts and lengths).
QByteArray LittleEndian(quint64 value, int width);

} // namespace tornaly::test
