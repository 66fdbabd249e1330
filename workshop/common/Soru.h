#pragma once
#include "messages/Messages.h"

#include <QString>
#include <functional>

namespace tornaly::workshop {

// A question a workshop service must put before its transaction opens. The
// service shows nothing itself: the window that runs it supplies the way to
// ask, and true goes on.
using Soru = std::function<bool(const QString& text)>;

// The two ways the windows ask: Yes/No, and Yes/No/Cancel where only Yes goes on.
inline Soru EvetHayir()
{
    return [](const QString& text) { return AskYesNo(text); };
}
inline Soru EvetHayirIptal()
{
    return [](const QString& text) { return AskYesNoCancel(text) == MsgYes; };
}
// Yes/No under a warning sign, Yes the default button.
inline Soru UyariEvetHayir()
{
    return [](const QString& text) {
        return Messages().show(MsgIcon::Warning, text, MsgYes | MsgNo, MsgYes, {}) == MsgYes;
    };
}

// A notice a workshop service gives on its way, the work going on: the
// window that runs it supplies the way to tell it.
using Bildirim = std::function<void(const QString& text)>;

inline Bildirim Bilgi()
{
    return [](const QString& text) { ShowInfo(text); };
}
inline Bildirim Uyari()
{
    return [](const QString& text) { ShowWarning(text); };
}

} // namespace tornaly::workshop
