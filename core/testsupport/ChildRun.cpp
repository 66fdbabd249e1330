#include "testsupport/ChildRun.h"

#include <QFile>

#include <cerrno>
#include <exception>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tornaly::test {

namespace {

void writeAll(int fd, const QByteArray& data)
{
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + done, size_t(data.size() - done));
        if (n <= 0)
            return;
        done += n;
    }
}

// Caps the child's address space at what it holds now plus 2 GB, so that a
// reader that runs away with memory fails in the child instead of taking
// the shared machine's memory.
void capMemory()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return;
    const quint64 pages = statm.readAll().split(' ').value(0).toULongLong();
    const quint64 now = pages * quint64(::sysconf(_SC_PAGESIZE));
    rlimit r{};
    r.rlim_cur = r.rlim_max = now + (quint64(2) << 30);
    ::setrlimit(RLIMIT_AS, &r);
}

// Stops the child once it has used `seconds` of processor time: a measure of
// the work it did, which a busy machine does not shorten as it does a wall
// clock's limit.
void capTime(int seconds)
{
    rlimit r{};
    r.rlim_cur = rlim_t(seconds);
    r.rlim_max = rlim_t(seconds) + 1;
    ::setrlimit(RLIMIT_CPU, &r);
}

} // namespace

ChildResult RunInChild(const std::function<QString()>& work, int limitSeconds)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return {ChildResult::Crashed, QStringLiteral("pipe failed")};
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return {ChildResult::Crashed, QStringLiteral("fork failed")};
    }
    if (pid == 0) {
        ::close(fds[0]);
        capMemory();
        capTime(limitSeconds);
        QString text;
        try {
            text = work();
        } catch (const std::exception& e) {
            text = QStringLiteral("exception: ") + QString::fromUtf8(e.what());
        } catch (...) {
            text = QStringLiteral("exception");
        }
        writeAll(fds[1], text.toUtf8());
        ::close(fds[1]);
        // No exit handlers: they belong to the parent (its database connections, its files).
        ::_exit(0);
    }
    ::close(fds[1]);
    // The parent reads until the child closes its end: a child that runs
    // away is stopped by its own limit of processor time, and one that waits
    // for ever by the limit of the test's run.
    QByteArray answer;
    for (;;) {
        char buf[4096];
        const ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        answer.append(buf, n);
    }
    ::close(fds[0]);
    int status = 0;
    rusage used{};
    while (::wait4(pid, &status, 0, &used) < 0 && errno == EINTR) {
    }
    // Stopped at its limit: the soft one sends SIGXCPU, the hard one a second later SIGKILL.
    if (WIFSIGNALED(status)
        && (WTERMSIG(status) == SIGXCPU
            || (WTERMSIG(status) == SIGKILL && used.ru_utime.tv_sec + used.ru_stime.tv_sec >= limitSeconds)))
        return {ChildResult::Hung, {}};
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {ChildResult::Crashed,
                WIFSIGNALED(status) ? QStringLiteral("signal %1").arg(WTERMSIG(status)) : QStringLiteral("exit")};
    return {ChildResult::Answered, QString::fromUtf8(answer)};
}

QString Describe(const ChildResult& r)
{
    switch (r.outcome) {
    case ChildResult::Answered: return r.text;
    case ChildResult::Crashed: return QStringLiteral("crashed (%1)").arg(r.text);
    case ChildResult::Hung: return QStringLiteral("stopped at its limit of processor time");
    }
    return {};
}

QByteArray Patched(QByteArray data, qsizetype offset, const QByteArray& bytes)
{
    data.replace(offset, bytes.size(), bytes);
    return data;
}

QByteArray LittleEndian(quint64 value, int width)
{
    QByteArray out;
    for (int i = 0; i < width; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
    return out;
}

} // namespace tornaly::test
