/*
 * Opens a local file either through an installed replacement hook or through the desktop's default
 * handler, and reports whether a browser looks available. The hook is one program-wide slot that
 * is read and written only under g_hookMutex.
 */
#include "platform/Desktop.h"
#include "services/ProgramHooks.h"

#include <QDesktopServices>
#include <QMutex>
#include <QStandardPaths>
#include <QUrl>

namespace tornaly {

namespace {
QMutex g_hookMutex;
std::function<void(const QString&)>& hook()
{
    static std::function<void(const QString&)>& h = NewProgramHook<std::function<void(const QString&)>>();
    return h;
}
} // namespace

void OpenDocument(const QString& path)
{
    // The hook is copied under the lock and called after the lock is released, so a hook that
    // calls SetOpenDocumentHook cannot block on the mutex.
    std::function<void(const QString&)> h;
    {
        QMutexLocker l(&g_hookMutex);
        h = hook();
    }
    if (h) {
        h(path);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool HasDesktopBrowser()
{
    {
        QMutexLocker l(&g_hookMutex);
        // Any installed hook counts as a browser on every platform.
        if (hook())
            return true;
    }
#if defined(Q_OS_LINUX)
    // xdg-open without any browser behind it opens nothing and says nothing.
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
        return false;
    if (!qEnvironmentVariableIsEmpty("BROWSER"))
        return true;
    // Finding any one of these names on PATH is enough.
    for (const char* b : {"x-www-browser", "sensible-browser", "firefox", "firefox-esr", "chromium",
                          "chromium-browser", "google-chrome", "epiphany", "epiphany-browser", "konqueror",
                          "falkon", "midori", "qutebrowser"})
        if (!QStandardPaths::findExecutable(QString::fromLatin1(b)).isEmpty())
            return true;
    return false;
#else
    // Outside Linux, the default handler is assumed to reach a browser.
    return true;
#endif
}

void SetOpenDocumentHook(std::function<void(const QString&)> h)
{
    QMutexLocker l(&g_hookMutex);
    hook() = std::move(h);
}

} // namespace tornaly
