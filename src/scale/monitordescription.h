#pragma once

#include <QSize>
#include <QSizeF>
#include <QString>

class QScreen;

namespace TrueSize {

// A monitor as the screen scale sees it: who it is, how many device pixels it has and how many of
// them make one of the pixels the editor draws in. A plain value, so that everything decided from
// it is tested without a display.
struct MonitorDescription
{
    QString manufacturer; // as the system reports them; often empty
    QString model;
    QString serialNumber;
    QString name; // the system's name of the output ("HDMI-1", "\\.\DISPLAY1")
    QSize devicePixels;
    double devicePixelRatio = 1;
    QSizeF physicalMm; // what the system reports of its size; 0 × 0 when it reports nothing

    bool HasHardwareIdentity() const;
};

// The key a monitor's own calibration is kept under: its manufacturer, model and serial number
// when the system knows any of them, else its name and size in device pixels.
QString MonitorKey(const MonitorDescription &monitor);
// Whether a calibration kept under key belongs to the monitor. A size in device pixels is worked
// out from a size the system rounded to whole drawing pixels, so at a fractional scaling it may be
// a pixel off; such a difference is still the same monitor.
bool IsKeyOf(const QString &key, const MonitorDescription &monitor);

// The description of a monitor Qt knows.
MonitorDescription DescribeScreen(const QScreen &screen);

} // namespace TrueSize
