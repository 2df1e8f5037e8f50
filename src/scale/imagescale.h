#pragma once

#include "screenscale.h"

#include <QPointF>
#include <QSize>

#include <optional>

// The image scale (how many pixels of one photograph make one millimetre of the real product) and
// the sizes that follow from it together with the screen scale.
namespace TrueSize {

enum class LengthUnit
{
    Millimetres = 1,
    Inches = 2
};

// What the sizing rules need to know of one photograph.
struct ImageMeasure
{
    QSize size; // the photograph's own pixel size, not its thumbnail's
    double lengthMm = 0; // 0: not measured
    double pixelsPerMm = 0; // meaningful only above 0
};

struct ImageScale
{
    double lengthMm = 0;
    double pixelsPerMm = 0;
};

// A downscale decision for saving: the factor applies to both sides.
struct Downscale
{
    bool needed = false;
    double scale = 0;
};

// Photographs are saved no larger than needed to show them at three times their true size, or
// fitted into these boxes, whichever is larger.
constexpr int kSaveMagnification = 3;
constexpr QSize kMeasuredSaveBox(1024, 768);
constexpr QSize kSaveBox(2048, 2048);

// The scale of a photograph on which the segment from one to two is value long in unit. Nothing
// for a length of 0 or less or an unknown unit: such a measurement would give no usable scale.
std::optional<ImageScale> ImageScaleFromMeasurement(QPointF one, QPointF two, double value, LengthUnit unit);

// The zoom that shows a photograph at true size; only defined for a calibrated screen and a
// photograph with a positive scale.
std::optional<double> TrueSizeZoom(const ScreenScale &screen, double pixelsPerMm);

// The photograph's pixel size at k times its true size on a screen of screenX pixels per
// millimetre, rounded half up; (0, 0) for a photograph without a measurement.
QSize TrueSizeExtent(double screenX, double k, const ImageMeasure &image);
// The photograph fitted into a box (enlarging as well as reducing), rounded half up.
QSize FitExtent(QSize box, const ImageMeasure &image);

// Whether, and by how much, a photograph is scaled down when the package is written; decided on
// widths alone.
Downscale SaveDownscale(const ScreenScale &screen, const ImageMeasure &image);

} // namespace TrueSize
