#pragma once

#include "obregconfig.h"

#include <QList>

// The editor's own settings key and its values.
class CLmReg final : public CObRegConfig
{
public:
    static QString AppKeyPath(); // "SOFTWARE\Corvane\LmEditor"
    static QString SaveOptionsKeyPath(); // "SOFTWARE\Corvane\LmEditor\SaveOptions"

    bool OpenAppKey(); // created when missing
    bool OpenSaveOptionsKey(); // only opened, never created

    // The screen scale in pixels per millimetre. Both values must be present and above 0, else
    // both come back 0 (not calibrated) and the result is false.
    bool ReadPixelPerMilli(double &x, double &y) const;
    // Written with six decimals and "." whatever the user's locale; Y only when X succeeded.
    bool WritePixelPerMilli(double x, double y);

    // The calibrations of single monitors, each under the monitor's key: device pixels per
    // millimetre. Values that are not two numbers above 0 are left out.
    struct MonitorPixelPerMilli
    {
        QString monitor;
        double x = 0;
        double y = 0;
    };
    QList<MonitorPixelPerMilli> ReadMonitorPixelPerMilli() const;
    bool WriteMonitorPixelPerMilli(const QString &monitor, double x, double y);

    // The monitor diagonal in whole inches last confirmed, offered again next time.
    std::optional<qint32> ReadMonitorInch() const;
    bool WriteMonitorInch(qint32 inches);

    // The version the updater installed last, as decimal text; absent before the first update.
    std::optional<QString> ReadAppVersion() const;
    bool WriteAppVersion(qint64 version);
};
