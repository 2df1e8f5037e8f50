/*
 * Converts entered lengths between numbers and text, in forms that do not depend on the locale.
 */
#include "measuresize.h"

#include <cmath>

namespace TrueSize {

QString UnitText(int unit)
{
    return unit == int(LengthUnit::Millimetres) ? QStringLiteral("mm") : QStringLiteral("inch");
}

QString LengthText(double length)
{
    // Fifteen digits hide binary rounding noise: 0.1 + 0.2 is shown as 0.3.
    constexpr int kSignificantDigits = 15;
    return QString::number(length, 'g', kSignificantDigits);
}

std::optional<double> ParseLength(const QString &text)
{
    bool ok = false;
    const double length = text.trimmed().toDouble(&ok); // QString::toDouble always takes "."
    if (!ok || !std::isfinite(length))
        return std::nullopt;
    return length;
}

} // namespace TrueSize

QString CMeasureSize::Text() const
{
    return QStringLiteral("%1 (%2)").arg(length, 0, 'f', 3).arg(TrueSize::UnitText(unit));
}
