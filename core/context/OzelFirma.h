#pragma once
#include "context/SessionContext.h"
#include "settings/Settings.h"

namespace tornaly {

// Whether the session's company is the one configured (setting
// SERVIS/OzelFirmaId of the workstation) for its own captions and stricter
// rules: the workshop's and the stock slips'.
inline bool OzelFirmaMi(const SessionContext& ctx)
{
    bool ok = false;
    const int id = ReadSetting(QStringLiteral("Kalvesa"), QStringLiteral("SERVIS"), QStringLiteral("OzelFirmaId")).toInt(&ok);
    return ok && id != 0 && id == ctx.FirmaId;
}

} // namespace tornaly
