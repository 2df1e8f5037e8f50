#pragma once

#include "product/imgfile.h"

#include <QLineF>

// Gives photo the measurement the measuring sheet would confirm for this line and length; false,
// changing nothing, when they give no scale.
inline bool MeasureLine(CImgFile &photo, const QLineF &line, double value, TrueSize::LengthUnit unit)
{
    const std::optional<Measurement> measured = Measurement::FromLine(line, value, unit);
    if (measured)
        photo.measurement = *measured;
    return measured.has_value();
}
