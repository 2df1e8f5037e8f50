#pragma once

#include <QSize>

#include <optional>

// The screen scale: how many pixels make one millimetre on the seller's monitor, counted in the
// monitor's device pixels or in the pixels the editor draws in, as each user of it says.
namespace TrueSize {

constexpr double kMillimetresPerInch = 25.4;
// An ID-1 bank card (ISO/IEC 7810), the real object the seller holds against the glass.
constexpr double kCardWidthMm = 85.60;
constexpr double kCardHeightMm = 53.98;
// The outline offered, in device pixels, when the monitor has never been calibrated.
constexpr QSize kDefaultCardOutline(413, 267);

struct ScreenScale
{
    double x = 0; // PixelPerMilliX
    double y = 0; // PixelPerMilliY

    // Only a pair with both values above 0 counts; anything else means "not calibrated".
    bool IsCalibrated() const { return x > 0 && y > 0; }
    // The pair as the rest of the editor may use it: itself when calibrated, else (0, 0).
    ScreenScale Normalized() const { return IsCalibrated() ? *this : ScreenScale(); }
};

// Pixels per millimetre of a screen of the given pixel size and diagonal in whole inches; square
// pixels assumed, so the value serves both axes. Nothing for a diagonal of 0 or less.
std::optional<double> ScaleFromDiagonal(QSize screenPixels, int inches);

// The scale an outline of w × h pixels stands for when it covers the card exactly, and back.
ScreenScale ScaleFromCardOutline(QSize outline);
QSize CardOutlineFromScale(const ScreenScale &scale); // rounded half up

} // namespace TrueSize
