/*
 * Builds a measurement from a confirmed line or from stored millimetres, and carries it over when
 * the picture is cropped. Cropping keeps the scale fixed and recomputes the line and both lengths
 * from it.
 */
#include "measurement.h"

#include <algorithm>

namespace {

// The part of the segment inside box; nothing when no length of it is inside.
std::optional<QLineF> clipped(const QLineF &line, const QRectF &box)
{
    double from = 0;
    double to = 1;
    // Each edge in turn: the segment runs along p and is inside that edge while q - t * p >= 0.
    const double p[] = {-line.dx(), line.dx(), -line.dy(), line.dy()};
    const double q[]
        = {line.x1() - box.left(), box.right() - line.x1(), line.y1() - box.top(), box.bottom() - line.y1()};
    for (int edge = 0; edge < 4; ++edge) {
        // A segment parallel to this edge never crosses it, so it lies wholly on one side;
        // skipping it here also avoids dividing by 0.
        if (p[edge] == 0) {
            if (q[edge] < 0)
                return std::nullopt;
            continue;
        }
        // The position along the segment where it meets the edge. A horizontal line from x -50 to
        // 150 in a box from 0 to 100 enters at 0.25 and leaves at 0.75.
        const double t = q[edge] / p[edge];
        if (p[edge] < 0)
            from = std::max(from, t);
        else
            to = std::min(to, t);
    }
    // Equality means the segment merely touches the box at a point, which would leave a line of no
    // length.
    if (from >= to)
        return std::nullopt;
    return QLineF(line.pointAt(from), line.pointAt(to));
}

} // namespace

std::optional<Measurement> Measurement::FromLine(const QLineF &line, double value, TrueSize::LengthUnit unit)
{
    const std::optional<TrueSize::ImageScale> scale
        = TrueSize::ImageScaleFromMeasurement(line.p1(), line.p2(), value, unit);
    // Two equal points pass ImageScaleFromMeasurement with a scale of 0, so they are refused here.
    if (!scale || !(scale->pixelsPerMm > 0))
        return std::nullopt;
    return Measurement {line, value, unit, scale->lengthMm, scale->pixelsPerMm};
}

Measurement Measurement::FromPackage(const QLineF &line, double lengthMm)
{
    // The package keeps millimetres only.
    const double pixelsPerMm = lengthMm > 0 ? line.length() / lengthMm : 0;
    return {line, lengthMm, TrueSize::LengthUnit::Millimetres, lengthMm, pixelsPerMm};
}

Measurement Measurement::Cropped(const QRect &area) const
{
    // Past this point pixelsPerMm is above 0, which the division below relies on.
    if (!IsMeasured())
        return *this;
    const QRectF kept(QPointF(0, 0), QSizeF(area.size()));
    const QLineF moved = line.translated(-QPointF(area.topLeft()));
    Measurement cut = *this;
    cut.line = clipped(moved, kept).value_or(QLineF(kept.left(), kept.center().y(), kept.right(), kept.center().y()));
    // The length follows the cut line: 200 pixels at 4 pixels per millimetre stand for 50 mm, and
    // cut to 100 pixels they stand for 25 mm.
    cut.lengthMm = cut.line.length() / pixelsPerMm;
    cut.length = unit == TrueSize::LengthUnit::Inches ? cut.lengthMm / TrueSize::kMillimetresPerInch : cut.lengthMm;
    return cut;
}
