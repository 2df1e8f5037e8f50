#pragma once

#include "pagemetrics.h"

#include <QRect>
#include <QRectF>

namespace TrueSize {
struct ImageMeasure;
}

// Where a photograph goes on a printed page, in printer pixels of the printable page: the area
// inside a margin of 10 mm on every side, and the photograph centred in it at its true size or
// fitted. A true-size photograph larger than the area reaches beyond it on both sides equally; what
// lies outside the area is not printed.
class CPrintLayout final
{
public:
    static constexpr double kMarginMm = 10;

    explicit CPrintLayout(const PageMetrics &metrics);

    QRect Area() const;
    // The photograph's rectangle on the page. True size draws every image pixel as the printer's
    // dots per millimetre over the photograph's pixels per millimetre; fitting scales it to touch
    // the area's sides. The offset inside the area is a whole number of printer pixels.
    QRectF Place(const TrueSize::ImageMeasure &image, bool trueSize) const;
    // How much of the placed photograph lies outside the area and is not printed, across and down,
    // in millimetres of paper (both sides together).
    QSizeF CutMm(const TrueSize::ImageMeasure &image, bool trueSize) const;

private:
    PageMetrics m_metrics;
};
