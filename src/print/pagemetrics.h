#pragma once

#include <QSize>

// A printer's printable page as the printer itself measures it: its size in printer pixels and the
// printer's resolution in dots per millimetre. All zero when it could not be read.
struct PageMetrics
{
    QSize page;
    double dotsPerMmX = 0;
    double dotsPerMmY = 0;

    bool IsKnown() const { return page.width() > 0 && page.height() > 0 && dotsPerMmX > 0 && dotsPerMmY > 0; }
};
