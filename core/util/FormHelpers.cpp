#include "util/FormHelpers.h"
#include "messages/Messages.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QSysInfo>
#include <QWindow>
#include <QGuiApplication>
#include <QScreen>
#include <qguiapplication_platform.h>

#include <dlfcn.h>

namespace tornaly {

QWidget* FindFormByName(const QString& name)
{
    if (name.isEmpty())
        return nullptr;
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows)
        if (w->objectName() == name)
            return w;
    return nullptr;
}

QWidget* EnsureForm(const QString& name, const std::function<QWidget*()>& create)
{
    if (QWidget* existing = FindFormByName(name))
        return existing;
    QWidget* form = create ? create() : nullptr;
    if (!form)
        return nullptr;
    if (!form->isWindow())
        form->setWindowFlag(Qt::Window, true);
    form->setObjectName(name);
    return form;
}

void BringForward(QWidget* window)
{
    if (!window)
        return;
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

void PostCloseForm(QWidget* form)
{
    if (form)
        QMetaObject::invokeMethod(form, "close", Qt::QueuedConnection);
}

namespace {
class PanelDragFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress
            && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            auto* panel = static_cast<QWidget*>(watched);
            if (QWindow* handle = panel->window()->windowHandle()) {
                handle->startSystemMove();
                return true;
            }
        }
        return false;
    }
};
} // namespace

void DragFormByPanel(QWidget* panel)
{
    if (panel)
        panel->installEventFilter(new PanelDragFilter(panel));
}

namespace {
std::function<bool(bool)>& capsLockHook()
{
    static std::function<bool(bool)> hook;
    return hook;
}

// X11 locks the keyboard's modifiers on request (XkbLockModifiers); the
// library is the one Qt's X11 platform already loaded, so the program needs
// no X11 of its own where it runs on another platform.
bool x11CapsLock(bool on)
{
#if QT_CONFIG(xcb)
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return false;
    void* lib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!lib)
        return false;
    using LockModifiers = int (*)(Display*, unsigned, unsigned, unsigned);
    using Flush = int (*)(Display*);
    auto lock = reinterpret_cast<LockModifiers>(dlsym(lib, "XkbLockModifiers"));
    auto flush = reinterpret_cast<Flush>(dlsym(lib, "XFlush"));
    bool ok = false;
    if (lock && flush) {
        constexpr unsigned kCoreKeyboard = 0x0100; // XkbUseCoreKbd
        constexpr unsigned kLockMask = 1u << 1;    // LockMask: Caps Lock
        ok = lock(display, kCoreKeyboard, kLockMask, on ? kLockMask : 0u) != 0;
        flush(display);
    }
    dlclose(lib);
    return ok;
#else
    Q_UNUSED(on);
    return false;
#endif
}
} // namespace

void ScaleFormToScreen(QWidget* form, int width, int height)
{
    QScreen* screen = form ? form->screen() : nullptr;
    if (!screen || width <= 0 || height <= 0)
        return;
    const QRect free = screen->availableGeometry();
    const QSize size(qRound(form->width() * free.width() / double(width)),
                     qRound(form->height() * free.height() / double(height)));
    form->resize(size.boundedTo(free.size()));
}

bool SetCapsLock(bool on)
{
    if (capsLockHook())
        return capsLockHook()(on);
    return x11CapsLock(on);
}

void SetCapsLockHook(std::function<bool(bool)> hook) { capsLockHook() = std::move(hook); }

void ShowErrorBox(const QString& text, int) { ShowError(text); }

WorkstationId SetWorkstationId(const t_user& user)
{
    WorkstationId id;
    id.computerName = QSysInfo::machineHostName().left(15);
    id.text = (user.login + QLatin1Char('/') + id.computerName).left(30);
    return id;
}

} // namespace tornaly
