#pragma once

#include "scale/monitordescription.h"
#include "scale/screenscale.h"
#include "scale/screenscales.h"

#include <QList>
#include <QObject>
#include <QPointer>

class QScreen;
class QWidget;

// The monitor a window is on, with the screen calibrations kept in the settings: which monitor it
// is, the scale true size is drawn with there, and whether that monitor was calibrated itself. It
// follows the window to another monitor, a new desktop scaling or a new resolution.
class CWindowMonitor final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CWindowMonitor)

public:
    // window must outlive this.
    explicit CWindowMonitor(QWidget &window);

    const TrueSize::MonitorDescription &Monitor() const { return m_monitor; }
    // What true size is drawn with now, in the pixels the window draws in; the reference stays valid.
    const TrueSize::ScreenScale &DrawingScale() const { return m_drawing; }
    // The monitor's scale in its own device pixels; (0, 0) when nothing was ever calibrated.
    TrueSize::ScreenScale DeviceScale() const;
    // Whether this monitor was calibrated itself rather than borrowing the last calibration.
    bool HasOwnCalibration() const { return m_scales.HasOwn(m_monitor); }

    // A calibration the seller confirmed on this monitor, in device pixels: kept and stored.
    void Calibrate(const TrueSize::ScreenScale &devicePixelsPerMm);
    // Watches the screen the window is on now: when it is shown, and when it moved to another.
    void Watch();
    // Looks at the monitor again.
    void Follow();

signals:
    // The monitor or what is known of it changed (another monitor, a calibration).
    void monitorChanged();
    // True size is drawn with another scale now.
    void drawingScaleChanged();

private:
    QWidget &m_window;
    CScreenScales m_scales;
    TrueSize::MonitorDescription m_monitor;
    TrueSize::ScreenScale m_drawing;
    QPointer<QScreen> m_watched;
    QList<QMetaObject::Connection> m_watches;
};
