#include "testsupport/ChildRun.h"

#include <QFile>

#include <cerrno>
#include <chrono>
#include <exception>

#include <poll.h>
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
    QByteArray answer;
    bool ended = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds);
    while (!ended) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd p{fds[0], POLLIN, 0};
        const int r = ::poll(&p, 1, int(left.count()));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            break;
        char buf[4096];
        const ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            ended = true;
        else
            answer.append(buf, n);
    }
    ::close(fds[0]);
    int status = 0;
    if (!ended) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        return {ChildResult::Hung, {}};
    }
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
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
    case ChildResult::Hung: return QStringLiteral("still running at the limit");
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
