/*
 * Window and desktop helpers for the forms: top-level windows are found by object name, created on
 * demand and brought forward, and event filters let a panel move its window or itself. Caps Lock
 * and raising another program's window go first to a settable hook and, when none is set, to the
 * X11 library already loaded by Qt's platform, whose functions are looked up by name at run time
 * so nothing links against X11. Each X11 call opens its own short-lived handle on Qt's display and
 * flushes what it sent. The remaining functions scale a form to its screen, show an error box and
 * build the workstation text.
 */
#include "util/FormHelpers.h"
#include "services/ProgramHooks.h"
#include "connection/ConnectionModule.h"
#include "messages/Messages.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QWindow>
#include <QGuiApplication>
#include <QScreen>
#include <qguiapplication_platform.h>

#include <algorithm>
#include <cstring>
#include <vector>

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

// A form already open under this name is returned as it is, and `create` is not called.
QWidget* EnsureForm(const QString& name, const std::function<QWidget*()>& create)
{
    if (QWidget* existing = FindFormByName(name))
        return existing;
    // An empty `create`, or one that returns nullptr, gives nullptr and names nothing.
    QWidget* form = create ? create() : nullptr;
    if (!form)
        return nullptr;
    // A widget created with a parent would not be top-level; the window flag makes it one, so
    // FindFormByName, which only looks at top-level widgets, finds it next time.
    if (!form->isWindow())
        form->setWindowFlag(Qt::Window, true);
    form->setObjectName(name);
    return form;
}

void BringForward(QWidget* window)
{
    if (!window)
        return;
    // Only the minimised bit is cleared, so a maximised window comes back maximised.
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

void PostCloseForm(QWidget* form)
{
    // The queued call runs close only once control is back in the event loop, so the handler that
    // asked for it can finish using the form.
    if (form)
        QMetaObject::invokeMethod(form, "close", Qt::QueuedConnection);
}

namespace {
// A left press on the watched panel hands the move of its whole top-level window to the window
// system; the press is swallowed only when that started.
class PanelDragFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress
            && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            auto* panel = static_cast<QWidget*>(watched);
            // Without a native window there is nothing to move, so the press passes through
            // unchanged.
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
    // The filter is a child of the panel, so it is deleted with it.
    if (panel)
        panel->installEventFilter(new PanelDragFilter(panel));
}

namespace {
// Moves the watched panel itself inside its parent while the left button is held; press, release
// and drag moves are consumed, so the panel's own widgets do not see them.
class PanelMoveFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* panel = static_cast<QWidget*>(watched);
        const auto* m = static_cast<QMouseEvent*>(event);
        if (event->type() == QEvent::MouseButtonPress && m->button() == Qt::LeftButton) {
            // The grab point in the panel's own coordinates, kept so the panel does not jump under
            // the cursor.
            m_tutulan = m->position().toPoint();
            m_suruklenen = true;
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease && m->button() == Qt::LeftButton) {
            m_suruklenen = false;
            return true;
        }
        // Moves before a press, or on a panel without a parent, pass through untouched.
        if (event->type() == QEvent::MouseMove && m_suruklenen && panel->parentWidget()) {
            const QRect alan = panel->parentWidget()->rect();
            // Cursor in parent coordinates minus the grab offset gives the panel's new top-left
            // corner.
            QPoint yeni = panel->mapToParent(m->position().toPoint()) - m_tutulan;
            // The clamp keeps the panel inside the parent: parent 400 wide and panel 100 allows x
            // from 0 to 300; a panel wider than its parent stays at 0.
            yeni.setX(std::clamp(yeni.x(), 0, std::max(0, alan.width() - panel->width())));
            yeni.setY(std::clamp(yeni.y(), 0, std::max(0, alan.height() - panel->height())));
            panel->move(yeni);
            return true;
        }
        return false;
    }

private:
    // Where the left button went down, in panel coordinates; only meaningful while m_suruklenen is
    // set.
    QPoint m_tutulan;
    bool m_suruklenen = false;
};
} // namespace

void DragPanelInParent(QWidget* panel)
{
    if (panel)
        panel->installEventFilter(new PanelMoveFilter(panel));
}

namespace {
std::function<bool(bool)>& capsLockHook()
{
    // The function-local static reference is bound once, at the first call, and every later call
    // returns that same function object.
    static std::function<bool(bool)>& hook = NewProgramHook<std::function<bool(bool)>>();
    return hook;
}

std::function<std::optional<bool>()>& capsLockStateHook()
{
    static std::function<std::optional<bool>()>& hook = NewProgramHook<std::function<std::optional<bool>()>>();
    return hook;
}

#if QT_CONFIG(xcb)
// The X11 display Qt's platform opened and its X11 library, which Qt already
// loaded; the program needs no X11 of its own where it runs on another platform.
struct X11Library {
    // Null unless Qt runs on the xcb platform; the display is Qt's own, so it is never closed
    // here.
    Display* display = nullptr;
    void* lib = nullptr;
    X11Library()
    {
        auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        display = x11 ? x11->display() : nullptr;
        // RTLD_NOLOAD gives a handle only when the library is already in the process and then
        // raises its reference count, which the destructor gives back; nothing new is loaded.
        lib = display ? dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD) : nullptr;
    }
    ~X11Library()
    {
        if (lib)
            dlclose(lib);
    }
    X11Library(const X11Library&) = delete;
    X11Library& operator=(const X11Library&) = delete;
    // nullptr when there is no library, so callers need only check the pointers they get.
    template <class F>
    F symbol(const char* name) const
    {
        return lib ? reinterpret_cast<F>(dlsym(lib, name)) : nullptr;
    }
};

constexpr unsigned kCoreKeyboard = 0x0100; // XkbUseCoreKbd
constexpr unsigned kLockMask = 1u << 1;    // LockMask: Caps Lock
#endif

// X11 locks the keyboard's modifiers on request (XkbLockModifiers).
bool x11CapsLock(bool on)
{
#if QT_CONFIG(xcb)
    // With no display, lib stays null, every symbol is nullptr and the function answers false.
    const X11Library x11;
    using LockModifiers = int (*)(Display*, unsigned, unsigned, unsigned);
    using Flush = int (*)(Display*);
    auto lock = x11.symbol<LockModifiers>("XkbLockModifiers");
    auto flush = x11.symbol<Flush>("XFlush");
    if (!lock || !flush)
        return false;
    // XkbLockModifiers answers nonzero when the request was queued; locking sets the Caps Lock
    // bit, unlocking passes 0 for it.
    const bool ok = lock(x11.display, kCoreKeyboard, kLockMask, on ? kLockMask : 0u) != 0;
    // Flushing sends the queued request now, before the handle closes.
    flush(x11.display);
    return ok;
#else
    Q_UNUSED(on);
    return false;
#endif
}

// The keyboard's locked modifiers as X11 tells them (XkbGetState).
std::optional<bool> x11CapsLockState()
{
#if QT_CONFIG(xcb)
    // XkbStateRec of X11's XKBstr.h.
    struct XkbState {
        // The field order and types must match X11's own record exactly, since XkbGetState writes
        // straight into it.
        unsigned char group, locked_group;
        unsigned short base_group, latched_group;
        unsigned char mods, base_mods, latched_mods, locked_mods, compat_state, grab_mods, compat_grab_mods,
            lookup_mods, compat_lookup_mods;
        unsigned short ptr_buttons;
    };
    const X11Library x11;
    using GetState = int (*)(Display*, unsigned, XkbState*);
    auto getState = x11.symbol<GetState>("XkbGetState");
    XkbState state{};
    // A missing function or a nonzero answer from XkbGetState leaves the state unknown.
    if (!getState || getState(x11.display, kCoreKeyboard, &state) != 0)
        return std::nullopt;
    // Only the locked modifiers count, so Caps Lock merely held down reads as off.
    return (state.locked_mods & kLockMask) != 0;
#else
    return std::nullopt;
#endif
}
std::function<bool(const QString&)>& programWindowHook()
{
    static std::function<bool(const QString&)>& hook = NewProgramHook<std::function<bool(const QString&)>>();
    return hook;
}

#if QT_CONFIG(xcb)
// X11's numbers (Xatom.h, X.h) and its client message (XClientMessageEvent in an XEvent's room).
constexpr unsigned long kAtomCardinal = 6, kAtomString = 31, kAtomWindow = 33, kAtomWmName = 39;
constexpr int kClientMessage = 33;
constexpr long kSubstructureNotifyAndRedirect = (1L << 19) | (1L << 20);
// The pad member gives the message the full size of an XEvent, which XSendEvent copies.
union X11ClientMessage {
    struct {
        int type;
        unsigned long serial;
        int send_event;
        Display* display;
        unsigned long window;
        unsigned long message_type;
        int format;
        long l[5];
    } message;
    long pad[24];
};

// One property of an X11 window as its bytes (32-bit items as longs); empty when it has none.
QByteArray x11Property(const X11Library& x11, unsigned long window, unsigned long property, unsigned long type)
{
    using GetProperty = int (*)(Display*, unsigned long, unsigned long, long, long, int, unsigned long,
                                unsigned long*, int*, unsigned long*, unsigned long*, unsigned char**);
    using Free = int (*)(void*);
    // Any missing function, failed call or absent data gives an empty array.
    auto get = x11.symbol<GetProperty>("XGetWindowProperty");
    auto release = x11.symbol<Free>("XFree");
    unsigned long actualType = 0, items = 0, after = 0;
    int format = 0;
    unsigned char* data = nullptr;
    if (!get || !release || get(x11.display, window, property, 0, 1L << 16, 0, type, &actualType, &format, &items,
                                &after, &data) != 0 || !data)
        return {};
    // Xlib hands back 32-bit items as longs in memory, so that case counts in sizeof(long); 8- and
    // 16-bit items count in bytes.
    const qsizetype size = format == 32 ? qsizetype(items * sizeof(long)) : qsizetype(items * unsigned(format) / 8);
    QByteArray bytes(reinterpret_cast<const char*>(data), size);
    // The data was allocated by Xlib, so it is released with XFree once copied.
    release(data);
    return bytes;
}

std::vector<unsigned long> x11Longs(const QByteArray& bytes)
{
    // Trailing bytes that do not fill a whole long are dropped; memcpy copies into properly
    // aligned storage.
    std::vector<unsigned long> values(size_t(bytes.size()) / sizeof(long));
    if (!values.empty())
        std::memcpy(values.data(), bytes.constData(), values.size() * sizeof(long));
    return values;
}

// The window manager's list of top-level windows (_NET_CLIENT_LIST): the
// first titled `title` (_NET_WM_NAME, else WM_NAME) that is not this program's.
unsigned long x11WindowTitled(const X11Library& x11, unsigned long root, const QString& title)
{
    using InternAtom = unsigned long (*)(Display*, const char*, int);
    // Without XInternAtom no window can be found, which callers treat as "none".
    auto atom = x11.symbol<InternAtom>("XInternAtom");
    if (!atom)
        return 0;
    const unsigned long netName = atom(x11.display, "_NET_WM_NAME", 0);
    const unsigned long utf8 = atom(x11.display, "UTF8_STRING", 0);
    const unsigned long pid = atom(x11.display, "_NET_WM_PID", 0);
    // An empty or unreadable client list gives no windows and the search answers 0.
    const auto windows = x11Longs(x11Property(x11, root, atom(x11.display, "_NET_CLIENT_LIST", 0), kAtomWindow));
    for (const unsigned long w : windows) {
        QString name = QString::fromUtf8(x11Property(x11, w, netName, utf8));
        if (name.isEmpty())
            name = QString::fromLatin1(x11Property(x11, w, kAtomWmName, kAtomString));
        const auto owner = x11Longs(x11Property(x11, w, pid, kAtomCardinal));
        // The title must match exactly; a window that gives no process id is accepted, while one
        // whose id is this process is skipped.
        if (name == title && (owner.empty() || qint64(owner.front()) != QCoreApplication::applicationPid()))
            return w;
    }
    return 0;
}
#endif

// X11: mapped (restored when iconic) and made the active window (_NET_ACTIVE_WINDOW).
bool x11BringForward(const QString& title)
{
#if QT_CONFIG(xcb)
    const X11Library x11;
    using DefaultRoot = unsigned long (*)(Display*);
    using InternAtom = unsigned long (*)(Display*, const char*, int);
    using MapRaised = int (*)(Display*, unsigned long);
    using SendEvent = int (*)(Display*, unsigned long, int, long, X11ClientMessage*);
    using Flush = int (*)(Display*);
    auto root = x11.symbol<DefaultRoot>("XDefaultRootWindow");
    auto atom = x11.symbol<InternAtom>("XInternAtom");
    auto map = x11.symbol<MapRaised>("XMapRaised");
    auto send = x11.symbol<SendEvent>("XSendEvent");
    auto flush = x11.symbol<Flush>("XFlush");
    // Any missing X11 function, including when Qt is not on X11, makes the answer false.
    if (!root || !atom || !map || !send || !flush)
        return false;
    const unsigned long rootWindow = root(x11.display);
    const unsigned long window = x11WindowTitled(x11, rootWindow, title);
    if (!window)
        return false;
    // Mapping restores an iconic window and raises it before the window manager is asked to
    // activate it.
    map(x11.display, window);
    X11ClientMessage e{};
    e.message.type = kClientMessage;
    e.message.send_event = 1;
    e.message.display = x11.display;
    e.message.window = window;
    e.message.message_type = atom(x11.display, "_NET_ACTIVE_WINDOW", 0);
    e.message.format = 32;
    e.message.l[0] = 2; // asked for by the user
    // The message goes to the root window with both substructure masks, so it reaches the window
    // manager rather than the window itself.
    send(x11.display, rootWindow, 0, kSubstructureNotifyAndRedirect, &e);
    flush(x11.display);
    // True means the request was sent, not that the window manager acted on it.
    return true;
#else
    Q_UNUSED(title);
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
    // Example: an 800x600 form designed for 1024x768 on a free area of 1920x1040 becomes 1500x813,
    // since 812.5 rounds up.
    const QSize size(qRound(form->width() * free.width() / double(width)),
                     qRound(form->height() * free.height() / double(height)));
    form->resize(size.boundedTo(free.size()));
}

bool SetCapsLock(bool on)
{
    // Once a switch hook is set, the X11 path is never used for switching.
    if (capsLockHook())
        return capsLockHook()(on);
    return x11CapsLock(on);
}

std::optional<bool> CapsLockState()
{
    // With a switch hook set, the state comes only from the state hook, nullopt when that is
    // empty; X11 is not asked.
    if (capsLockHook())
        return capsLockStateHook() ? capsLockStateHook()() : std::nullopt;
    return x11CapsLockState();
}

void SetCapsLockHook(std::function<bool(bool)> hook, std::function<std::optional<bool>()> state)
{
    capsLockHook() = std::move(hook);
    capsLockStateHook() = std::move(state);
}

bool BringProgramWindowForward(const QString& title)
{
    if (programWindowHook())
        return programWindowHook()(title);
    return !title.isEmpty() && x11BringForward(title);
}

void SetProgramWindowHook(std::function<bool(const QString&)> hook) { programWindowHook() = std::move(hook); }

// An unknown state counts as off, so nothing is switched now and the destructor does nothing.
CapsLockOff::CapsLockOff() : m_wasOn(CapsLockState().value_or(false))
{
    if (m_wasOn)
        SetCapsLock(false);
}

CapsLockOff::~CapsLockOff()
{
    if (m_wasOn)
        SetCapsLock(true);
}

// The help context is accepted and ignored; ShowError shows the text.
void ShowErrorBox(const QString& text, int) { ShowError(text); }

// The computer name is fetched once, stored and passed on, so both fields rest on the same value.
WorkstationId SetWorkstationId(const t_user& user)
{
    WorkstationId id;
    id.computerName = BilgisayarAdi();
    id.text = Database1WorkstationId(user.login, id.computerName);
    return id;
}

} // namespace tornaly
