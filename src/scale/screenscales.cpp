/*
 * Chooses the scale for a monitor from two sources: a calibration stored under the monitor's key,
 * in device pixels, or the shared pair, in drawing pixels. The device-pixel ratio converts between
 * the units, multiplying towards device pixels and dividing towards drawing ones. Calibrating
 * writes both sources, so a later lookup for that monitor meets its own entry first.
 */
#include "screenscales.h"

using TrueSize::MonitorDescription;
using TrueSize::ScreenScale;

namespace {

ScreenScale times(const ScreenScale &scale, double factor)
{
    return {scale.x * factor, scale.y * factor};
}

} // namespace

void CScreenScales::SetOwn(const QString &monitorKey, const ScreenScale &devicePixelsPerMm)
{
    if (!devicePixelsPerMm.IsCalibrated())
        return;
    for (Entry &entry : m_own) {
        if (entry.monitor == monitorKey) {
            entry.devicePixelsPerMm = devicePixelsPerMm;
            return;
        }
    }
    m_own.append({monitorKey, devicePixelsPerMm});
}

const CScreenScales::Entry *CScreenScales::Find(const MonitorDescription &monitor) const
{
    // The exact key first: a pixel's slack must not let a neighbour's calibration win.
    const QString key = TrueSize::MonitorKey(monitor);
    for (const Entry &entry : m_own) {
        if (entry.monitor == key)
            return &entry;
    }
    for (const Entry &entry : m_own) {
        if (TrueSize::IsKeyOf(entry.monitor, monitor))
            return &entry;
    }
    return nullptr;
}

ScreenScale CScreenScales::DeviceScale(const MonitorDescription &monitor) const
{
    if (const Entry *own = Find(monitor))
        return own->devicePixelsPerMm;
    return times(m_shared, monitor.devicePixelRatio);
}

ScreenScale CScreenScales::DrawingScale(const MonitorDescription &monitor) const
{
    if (monitor.devicePixelRatio <= 0)
        return {};
    // At a ratio of 1.5, a shared 4 becomes 6 and is divided back to 4; an own entry of 6 gives 4
    // too.
    return times(DeviceScale(monitor), 1 / monitor.devicePixelRatio).Normalized();
}

std::optional<QString> CScreenScales::Calibrate(const MonitorDescription &monitor, const ScreenScale &devicePixelsPerMm)
{
    if (!devicePixelsPerMm.IsCalibrated() || monitor.devicePixelRatio <= 0)
        return std::nullopt;
    const Entry *own = Find(monitor);
    // Reusing the key already found updates that entry; a freshly made key could differ within the
    // slack and add a second one. The key is copied because SetOwn may grow the list own points
    // into.
    const QString key = own ? own->monitor : TrueSize::MonitorKey(monitor);
    SetOwn(key, devicePixelsPerMm);
    SetShared(times(devicePixelsPerMm, 1 / monitor.devicePixelRatio));
    return key;
}
