/*
 * Keeps the description of the window's monitor and the drawing scale derived from it up to date.
 * Watch ties the signals of the current screen to Follow, and Follow describes the monitor afresh
 * and announces what came of it. A calibration ends in Follow too, so a new scale reaches
 * listeners by the same path.
 */
#include "windowmonitor.h"

#include "scale/screenscalestore.h"

#include <QScreen>
#include <QWidget>

namespace {

TrueSize::MonitorDescription describeMonitorOf(const QWidget &window)
{
    const QScreen *screen = window.screen();
    return screen ? TrueSize::DescribeScreen(*screen) : TrueSize::MonitorDescription();
}

} // namespace

CWindowMonitor::CWindowMonitor(QWidget &window)
    : m_window(window)
    , m_scales(ScreenScaleStore::Read())
    , m_monitor(describeMonitorOf(window))
    , m_drawing(m_scales.DrawingScale(m_monitor))
{ }

TrueSize::ScreenScale CWindowMonitor::DeviceScale() const
{
    return m_scales.DeviceScale(describeMonitorOf(m_window));
}

void CWindowMonitor::Calibrate(const TrueSize::ScreenScale &devicePixelsPerMm)
{
    const std::optional<QString> monitor = m_scales.Calibrate(describeMonitorOf(m_window), devicePixelsPerMm);
    // Without a monitor name nothing was kept, so there is nothing to write or announce.
    if (!monitor)
        return;
    ScreenScaleStore::Write(m_scales, *monitor, devicePixelsPerMm);
    Follow();
}

void CWindowMonitor::Watch()
{
    QScreen *current = m_window.screen();
    // Connections are renewed only when the screen differs; repeated calls would otherwise stack
    // up duplicates.
    if (current != m_watched) {
        for (const QMetaObject::Connection &connection : std::as_const(m_watches))
            disconnect(connection);
        m_watches.clear();
        m_watched = current;
        // A new desktop scaling or resolution changes the drawing pixels per millimetre.
        if (current) {
            m_watches << connect(current, &QScreen::logicalDotsPerInchChanged, this, &CWindowMonitor::Follow)
                      << connect(current, &QScreen::physicalDotsPerInchChanged, this, &CWindowMonitor::Follow)
                      << connect(current, &QScreen::geometryChanged, this, &CWindowMonitor::Follow);
        }
    }
    Follow();
}

void CWindowMonitor::Follow()
{
    m_monitor = describeMonitorOf(m_window);
    // Sent at each look, before m_drawing is renewed: a directly connected slot still reads the
    // previous drawing scale.
    emit monitorChanged();
    const TrueSize::ScreenScale drawing = m_scales.DrawingScale(m_monitor);
    if (drawing.x == m_drawing.x && drawing.y == m_drawing.y)
        return;
    m_drawing = drawing;
    emit drawingScaleChanged();
}
