/*
 * Gives the editor's settings their names and text formats on top of the key storage of
 * CObRegConfig. One of the two open methods has to succeed before values can be read or written.
 * Both use the single key the base class holds, so opening one closes the other. Scales are kept
 * as decimal text and checked again on reading, so a damaged value counts as absent.
 */
#include "lmreg.h"

#include <cmath>

namespace {

const QString kCompany = QStringLiteral("Corvane");
const QString kProgram = QStringLiteral("LmEditor");
const QString kPixelPerMilliX = QStringLiteral("PixelPerMilliX");
const QString kPixelPerMilliY = QStringLiteral("PixelPerMilliY");
const QString kMonitorInch = QStringLiteral("MonitorInch");
const QString kAppVersion = QStringLiteral("AppVersion");
// One text value per monitor, "PixelPerMilli[<monitor>]" = "<x> <y>", beside the shared pair that
// earlier versions read.
const QString kMonitorPrefix = QStringLiteral("PixelPerMilli[");
const QString kMonitorSuffix = QStringLiteral("]");

std::optional<double> positive(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok); // QString::toDouble always takes "."
    if (!ok || !std::isfinite(value) || value <= 0)
        return std::nullopt;
    return value;
}

std::optional<double> readPositive(const CObRegConfig &store, const QString &name)
{
    const auto text = store.ReadString(name);
    return text ? positive(*text) : std::nullopt;
}

// Rounds to the last place: 3.77952756 becomes "3.779528".
QString sixDecimals(double value)
{
    return QString::number(value, 'f', 6); // never the locale's decimal comma
}

} // namespace

QString CLmReg::AppKeyPath()
{
    return QStringLiteral("SOFTWARE\\%1\\%2").arg(kCompany, kProgram);
}

QString CLmReg::SaveOptionsKeyPath()
{
    return QStringLiteral("SOFTWARE\\%1\\%2\\SaveOptions").arg(kCompany, kProgram);
}

bool CLmReg::OpenAppKey()
{
    return OpenKey(AppKeyPath(), true);
}

bool CLmReg::OpenSaveOptionsKey()
{
    return OpenKey(SaveOptionsKeyPath(), false);
}

bool CLmReg::ReadPixelPerMilli(double &x, double &y) const
{
    const auto readX = readPositive(*this, kPixelPerMilliX);
    const auto readY = readPositive(*this, kPixelPerMilliY);
    // One missing or bad value zeroes both, so a caller never gets a scale for one axis alone.
    x = readX && readY ? *readX : 0;
    y = readX && readY ? *readY : 0;
    return readX && readY;
}

bool CLmReg::WritePixelPerMilli(double x, double y)
{
    return WriteString(kPixelPerMilliX, sixDecimals(x)) && WriteString(kPixelPerMilliY, sixDecimals(y));
}

QList<CLmReg::MonitorPixelPerMilli> CLmReg::ReadMonitorPixelPerMilli() const
{
    QList<MonitorPixelPerMilli> monitors;
    for (const QString &name : ValueNames()) {
        // The prefix ends in "[", which keeps the shared PixelPerMilliX and PixelPerMilliY out of
        // this list.
        if (!name.startsWith(kMonitorPrefix, Qt::CaseInsensitive) || !name.endsWith(kMonitorSuffix))
            continue;
        // A value that is not text becomes an empty list here, and value() then yields empty
        // strings that positive() turns down. Three numbers are refused by the size check below.
        const QStringList pair = ReadString(name).value_or(QString()).split(u' ', Qt::SkipEmptyParts);
        const std::optional<double> x = positive(pair.value(0));
        const std::optional<double> y = positive(pair.value(1));
        // Cutting both ends leaves the monitor's key: "PixelPerMilli[DP-1]" gives "DP-1".
        if (pair.size() == 2 && x && y)
            monitors.append({name.mid(kMonitorPrefix.size()).chopped(kMonitorSuffix.size()), *x, *y});
    }
    return monitors;
}

bool CLmReg::WriteMonitorPixelPerMilli(const QString &monitor, double x, double y)
{
    return WriteString(kMonitorPrefix + monitor + kMonitorSuffix, sixDecimals(x) + u' ' + sixDecimals(y));
}

std::optional<qint32> CLmReg::ReadMonitorInch() const
{
    return ReadNumber(kMonitorInch);
}

bool CLmReg::WriteMonitorInch(qint32 inches)
{
    return WriteNumber(kMonitorInch, inches);
}

std::optional<QString> CLmReg::ReadAppVersion() const
{
    return ReadString(kAppVersion);
}

// Kept as text because WriteNumber takes 32 bits and the version has 64.
bool CLmReg::WriteAppVersion(qint64 version)
{
    return WriteString(kAppVersion, QString::number(version));
}
