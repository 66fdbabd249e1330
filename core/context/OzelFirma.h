#pragma once
#include "context/SessionContext.h"
#include "settings/Settings.h"

namespace tornaly {

// Whether the session's company is the one configured (setting
// SERVIS/OzelFirmaId of the workstation) for its own captions and stricter
// rules: the workshop's and the stock slips'.
inline bool OzelFirmaMi(const SessionContext& ctx, const QString& ayar = QStringLiteral("OzelFirmaId"))
{
    bool ok = false;
    const int id = ReadSetting(QStringLiteral("Kalvesa"), QStringLiteral("SERVIS"), ayar).toInt(&ok);
    return ok && id != 0 && id == ctx.FirmaId;
}
// Whether it is the second company configured (SERVIS/OzelFirmaId2), whose
// work-order card does without the items left in the vehicle.
inline bool IkinciOzelFirmaMi(const SessionContext& ctx)
{
    return OzelFirmaMi(ctx, QStringLiteral("OzelFirmaId2"));
}

// The engine number's caption: the configured company's door number.
inline QString MotorNoBasligi(const SessionContext& ctx)
{
    return OzelFirmaMi(ctx) ? QStringLiteral("Kapı No") : QStringLiteral("Motor No");
}

} // namespace tornaly
