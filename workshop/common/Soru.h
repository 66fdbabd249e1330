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
// A box of the icon and buttons with its default button, where only Yes goes on.
inline Soru Sor(MsgIcon icon, MsgButtons buttons, MsgButton varsayilan)
{
    return [=](const QString& text) { return Messages().show(icon, text, buttons, varsayilan, {}) == MsgYes; };
}

// Yes/No under a warning sign, Yes the default button.
inline Soru UyariEvetHayir()
{
    return Sor(MsgIcon::Warning, MsgYes | MsgNo, MsgYes);
}

// A notice a workshop service gives on its way while the work goes on (a
// warning, a reminder), before any transaction opens. The window that runs
// the service shows it; without one nothing is shown.
using Bildirim = std::function<void(MsgIcon icon, const QString& text)>;

// The windows' way: an OK box with the notice's icon.
inline Bildirim MesajKutusu()
{
    return [](MsgIcon icon, const QString& text) { Messages().show(icon, text, MsgOk, MsgOk, {}); };
}

// Gives the notice where there is a way to give it.
inline void Bildir(const Bildirim& bildirim, MsgIcon icon, const QString& text)
{
    if (bildirim)
        bildirim(icon, text);
}

} // namespace tornaly::workshop
