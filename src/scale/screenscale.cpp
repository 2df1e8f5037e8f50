/*
 * Works out pixels per millimetre from a screen diagonal or from an outline laid over a bank card,
 * and turns a scale back into such an outline.
 */
#include "screenscale.h"

#include <cmath>

namespace TrueSize {

std::optional<double> ScaleFromDiagonal(QSize screenPixels, int inches)
{
    if (inches <= 0 || screenPixels.isEmpty())
        return std::nullopt;
    // For 1920 × 1080 at 24 inches this is about 2203 pixels over 609.6 mm, or 3.61 per
    // millimetre.
    const double diagonalPixels = std::hypot(double(screenPixels.width()), double(screenPixels.height()));
    return diagonalPixels / (inches * kMillimetresPerInch);
}

ScreenScale ScaleFromCardOutline(QSize outline)
{
    return {outline.width() / kCardWidthMm, outline.height() / kCardHeightMm};
}

QSize CardOutlineFromScale(const ScreenScale &scale)
{
    // Rounding makes the way back exact: a width of 413 gives about 4.825 and returns as 413, even
    // after a tiny floating-point error.
    return {int(std::floor(scale.x * kCardWidthMm + 0.5)), int(std::floor(scale.y * kCardHeightMm + 0.5))};
}

} // namespace TrueSize
