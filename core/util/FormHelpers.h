#pragma once
#include "context/User.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

namespace tornaly {

// The window named `name` among the program's windows; nullptr when none.
QWidget* FindFormByName(const QString& name);
// The window named `name`; when there is none, `create` makes it (as a window
// of its own, owned by `owner` when given) and it gets the name.
QWidget* EnsureForm(const QString& name, const std::function<QWidget*()>& create);

// Finds or creates the form; hides an existing one when `hide` is set.
template <class F>
F* EnsureFormHidden(const QString& name, bool hide)
{
    QWidget* existing = FindFormByName(name);
    if (existing) {
        if (hide)
            existing->hide();
        return qobject_cast<F*>(existing);
    }
    return qobject_cast<F*>(EnsureForm(name, [] { return new F(); }));
}

// Finds or creates the form and shows it non-modally.
template <class F>
F* EnsureFormShown(const QString& name)
{
    auto* form = EnsureFormHidden<F>(name, false);
    if (form) {
        form->show();
        form->raise();
        form->activateWindow();
    }
    return form;
}

// A form laid out for a screen of `width` x `height` takes the same share of
// the screen it opens on, never more than the screen's free area.
void ScaleFormToScreen(QWidget* form, int width, int height);
// Brings a window forward: shown, restored when minimised, raised and active.
void BringForward(QWidget* window);
// Closes the form once the current event has finished.
void PostCloseForm(QWidget* form);
// Lets a borderless form be moved by dragging `panel`.
void DragFormByPanel(QWidget* panel);
// Lets a panel that floats over its parent (outside any layout) be moved
// within the parent by dragging it with the left mouse button.
void DragPanelInParent(QWidget* panel);
// Switches Caps Lock on or off where the platform lets a program do it (X11);
// elsewhere (Wayland, the offscreen platform) answers false and changes nothing.
bool SetCapsLock(bool on);
// Whether Caps Lock is on, where the platform tells a program (X11); nullopt elsewhere.
std::optional<bool> CapsLockState();
// Tests see the switch through a hook and give the keyboard's state through
// `state`; empty functions restore the platform's.
void SetCapsLockHook(std::function<bool(bool)> hook, std::function<std::optional<bool>()> state = {});

// Restores and raises another program's top-level window titled `title`
// where the platform lets a program do it (X11); false when no such window
// is there or the platform tells no program of others' windows (Wayland,
// the offscreen platform).
bool BringProgramWindowForward(const QString& title);
// Tests answer for the desktop through a hook; an empty function restores the platform's.
void SetProgramWindowHook(std::function<bool(const QString& title)> hook);

// Caps Lock off for as long as it lives, and on again afterwards where it was
// on: what is typed meanwhile (a file's name or folder) keeps its case.
class CapsLockOff {
public:
    CapsLockOff();
    ~CapsLockOff();
    CapsLockOff(const CapsLockOff&) = delete;
    CapsLockOff& operator=(const CapsLockOff&) = delete;

private:
    bool m_wasOn = false;
};
// An error box with an OK button; the help context has no help file to open.
void ShowErrorBox(const QString& text, int helpContext = 0);

// The computer's name (at most 15 characters) and the workstation text
// login + "/" + computer name (at most 30), as the database connection shows it.
struct WorkstationId {
    QString computerName;
    QString text;
};
WorkstationId SetWorkstationId(const t_user& user);

} // namespace tornaly
