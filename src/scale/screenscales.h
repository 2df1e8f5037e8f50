#pragma once

#include "monitordescription.h"
#include "screenscale.h"

#include <QList>

#include <optional>

// The screen scales of every monitor calibrated, and the choice of scale for the monitor the
// editor's window is on. A monitor keeps its own calibration in device pixels per millimetre, so
// it holds at any desktop scaling. The pair written by earlier versions (PixelPerMilliX/Y) stays:
// it is in the pixels the editor draws in, for the monitor calibrated last, and serves every
// monitor that has no calibration of its own.
class CScreenScales final
{
public:
    struct Entry
    {
        QString monitor; // MonitorKey
        TrueSize::ScreenScale devicePixelsPerMm;
    };

    // What was stored: the shared pair and the monitors' own calibrations.
    void SetShared(const TrueSize::ScreenScale &drawingPixelsPerMm) { m_shared = drawingPixelsPerMm.Normalized(); }
    void SetOwn(const QString &monitorKey, const TrueSize::ScreenScale &devicePixelsPerMm);
    const TrueSize::ScreenScale &Shared() const { return m_shared; }
    const QList<Entry> &Own() const { return m_own; }

    // Whether the monitor was calibrated itself, rather than borrowing the shared pair.
    bool HasOwn(const TrueSize::MonitorDescription &monitor) const { return Find(monitor) != nullptr; }
    // Device pixels per millimetre on the monitor: its own calibration, else the shared pair taken
    // at the monitor's device-pixel ratio; (0, 0) when neither is known.
    TrueSize::ScreenScale DeviceScale(const TrueSize::MonitorDescription &monitor) const;
    // What true size is drawn with on the monitor: its device scale divided by its device-pixel
    // ratio, in the pixels the editor draws in.
    TrueSize::ScreenScale DrawingScale(const TrueSize::MonitorDescription &monitor) const;

    // A calibration confirmed on the monitor, in device pixels per millimetre: it becomes the
    // monitor's own, and the shared pair follows it. Gives the key it is kept under; nothing, and
    // nothing changed, for a pair that is not calibrated.
    std::optional<QString> Calibrate(
        const TrueSize::MonitorDescription &monitor, const TrueSize::ScreenScale &devicePixelsPerMm);

private:
    const Entry *Find(const TrueSize::MonitorDescription &monitor) const;

    TrueSize::ScreenScale m_shared;
    QList<Entry> m_own;
};
