#pragma once

#include "imagescale.h"

#include <QString>

#include <optional>

// One real length the seller entered while measuring: offered again in later measurements.
class CMeasureSize final
{
public:
    double length = 0; // as typed
    int unit = int(TrueSize::LengthUnit::Millimetres);

    // "50.000 (mm)", "1.500 (inch)".
    QString Text() const;

    friend bool operator==(const CMeasureSize &, const CMeasureSize &) = default;
};

namespace TrueSize {

// "mm" for millimetres, "inch" for anything else.
QString UnitText(int unit);
// A length as the seller sees it in the edit: up to 15 significant digits, no trailing zeros.
QString LengthText(double length);
// A typed length: a finite decimal number (with "." whatever the locale), surrounding blanks
// allowed; nothing when the text is no number.
std::optional<double> ParseLength(const QString &text);

} // namespace TrueSize
