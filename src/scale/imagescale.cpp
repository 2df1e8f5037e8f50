/*
 * Turns a measured length into a photograph's scale, then derives display and save sizes from it.
 * ImageScaleFromMeasurement supplies the pixels per millimetre that TrueSizeZoom and
 * TrueSizeExtent divide the screen scale by. SaveDownscale combines the true size with a box fit
 * to choose a target width.
 */
#include "imagescale.h"

#include <algorithm>
#include <cmath>

namespace TrueSize {

namespace {

int roundHalfUp(double value)
{
    return int(std::floor(value + 0.5));
}

} // namespace

std::optional<ImageScale> ImageScaleFromMeasurement(QPointF one, QPointF two, double value, LengthUnit unit)
{
    // Written as a negated comparison so that NaN is refused along with 0 and negative lengths.
    // Two equal points still pass and give a scale of 0, which callers have to check for.
    if (!(value > 0) || (unit != LengthUnit::Millimetres && unit != LengthUnit::Inches))
        return std::nullopt;
    const double lengthMm = unit == LengthUnit::Inches ? value * kMillimetresPerInch : value;
    const double pixels = std::hypot(two.x() - one.x(), two.y() - one.y());
    return ImageScale {lengthMm, pixels / lengthMm};
}

std::optional<double> TrueSizeZoom(const ScreenScale &screen, double pixelsPerMm)
{
    if (!screen.IsCalibrated() || !(pixelsPerMm > 0))
        return std::nullopt;
    return screen.x / pixelsPerMm;
}

QSize TrueSizeExtent(double screenX, double k, const ImageMeasure &image)
{
    if (image.lengthMm == 0 || !(image.pixelsPerMm > 0))
        return {0, 0};
    const double r = screenX / image.pixelsPerMm;
    return {roundHalfUp(r * image.size.width() * k), roundHalfUp(k * (r * image.size.height()))};
}

QSize FitExtent(QSize box, const ImageMeasure &image)
{
    if (image.size.isEmpty())
        return {0, 0};
    const double f = std::min(double(box.width()) / image.size.width(), double(box.height()) / image.size.height());
    return {roundHalfUp(image.size.width() * f), roundHalfUp(image.size.height() * f)};
}

Downscale SaveDownscale(const ScreenScale &screen, const ImageMeasure &image)
{
    const int width = image.size.width();
    int target = 0;
    if (screen.IsCalibrated() && image.lengthMm != 0) {
        // With screen.x 4, pixelsPerMm 40 and a 3000 × 2000 photograph, three times true size is
        // 900 wide and the box fit 1024, so the target is 1024.
        target = std::max(
            TrueSizeExtent(screen.x, kSaveMagnification, image).width(), FitExtent(kMeasuredSaveBox, image).width());
    } else {
        target = FitExtent(kSaveBox, image).width(); // also the rule for an uncalibrated screen
    }
    // Saving never enlarges. A width of 0 also leaves here, which keeps the division below from
    // dividing by 0.
    if (target >= width)
        return {};
    return {true, double(target) / width};
}

} // namespace TrueSize
