/*
 * Moves calibrations between the settings and a CScreenScales: reading rebuilds the whole set,
 * while writing stores the shared pair and just the one monitor entry given.
 */
#include "screenscalestore.h"

#include "support/lmreg.h"

namespace ScreenScaleStore {

CScreenScales Read()
{
    CScreenScales scales;
    CLmReg settings;
    if (!settings.OpenAppKey())
        return scales;
    TrueSize::ScreenScale shared;
    settings.ReadPixelPerMilli(shared.x, shared.y);
    scales.SetShared(shared);
    for (const CLmReg::MonitorPixelPerMilli &own : settings.ReadMonitorPixelPerMilli())
        scales.SetOwn(own.monitor, {own.x, own.y});
    return scales;
}

void Write(const CScreenScales &calibrations, const QString &monitor, const TrueSize::ScreenScale &scale)
{
    CLmReg settings;
    if (!settings.OpenAppKey())
        return;
    // The shared pair is taken from calibrations, so Calibrate must already have updated it.
    const TrueSize::ScreenScale &shared = calibrations.Shared();
    settings.WritePixelPerMilli(shared.x, shared.y);
    settings.WriteMonitorPixelPerMilli(monitor, scale.x, scale.y);
}

} // namespace ScreenScaleStore
