#include "lmreg.h"

namespace {

const QString kCompany = QStringLiteral("Corvane");
const QString kProgram = QStringLiteral("LmEditor");
const QString kPixelPerMilliX = QStringLiteral("PixelPerMilliX");
const QString kPixelPerMilliY = QStringLiteral("PixelPerMilliY");
const QString kMonitorInch = QStringLiteral("MonitorInch");
const QString kAppVersion = QStringLiteral("AppVersion");

std::optional<double> readPositive(const CObRegConfig &store, const QString &name)
{
    const auto text = store.ReadString(name);
    if (!text)
        return std::nullopt;
    bool ok = false;
    const double value = text->trimmed().toDouble(&ok); // QString::toDouble always takes "."
    if (!ok || value <= 0)
        return std::nullopt;
    return value;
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
    x = readX && readY ? *readX : 0;
    y = readX && readY ? *readY : 0;
    return readX && readY;
}

bool CLmReg::WritePixelPerMilli(double x, double y)
{
    // QString::number never uses the locale's decimal comma.
    return WriteString(kPixelPerMilliX, QString::number(x, 'f', 6))
        && WriteString(kPixelPerMilliY, QString::number(y, 'f', 6));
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

bool CLmReg::WriteAppVersion(qint64 version)
{
    return WriteString(kAppVersion, QString::number(version));
}
