#pragma once

#include "imagescale.h"

#include <QLineF>
#include <QRect>

#include <optional>

// What measuring a photograph gave it: the line the seller laid on a length they know, in the
// photograph's own pixels, that length as entered and the photograph's scale that follows. A
// photograph is measured when its scale is above 0; nothing else counts.
struct Measurement
{
    QLineF line;
    double length = 0; // as entered, in unit
    TrueSize::LengthUnit unit = TrueSize::LengthUnit::Millimetres;
    double lengthMm = 0;
    double pixelsPerMm = 0; // line length in pixels per millimetre

    bool IsMeasured() const { return pixelsPerMm > 0; }

    // A line the seller confirmed as value long in unit; nothing when that gives no scale (a length
    // of 0 or less, an unknown unit, a line of no length).
    static std::optional<Measurement> FromLine(const QLineF &line, double value, TrueSize::LengthUnit unit);
    // A line and its length as a product package keeps them, in millimetres; its scale is 0 when the
    // line or the length is 0, as the package cannot say more.
    static Measurement FromPackage(const QLineF &line, double lengthMm);

    // The measurement of the part of the picture inside area (in the picture's pixels): the line
    // moves with the picture and is cut at the new edges at the same scale, so a shorter line stands
    // for fewer millimetres. A line wholly outside the part kept becomes one across its middle.
    // Unmeasured stays unmeasured.
    Measurement Cropped(const QRect &area) const;

    bool operator==(const Measurement &) const = default;
};
