/*
 * Works out in printer pixels where a photograph lands on the page. Area takes off the margins,
 * Place centres the photograph in what is left, and CutMm turns the overhang back into
 * millimetres.
 */
#include "printlayout.h"

#include "scale/imagescale.h"

#include <algorithm>
#include <cmath>

CPrintLayout::CPrintLayout(const PageMetrics &metrics)
    : m_metrics(metrics)
{ }

QRect CPrintLayout::Area() const
{
    // At 23.62 dots per millimetre the margin is 236 pixels, so a page 4760 wide leaves 4288.
    const int left = int(std::floor(kMarginMm * m_metrics.dotsPerMmX));
    const int top = int(std::floor(kMarginMm * m_metrics.dotsPerMmY));
    // A page narrower than its two margins gives an empty area, which Place answers with an empty
    // rectangle.
    const int width = std::max(m_metrics.page.width() - 2 * left, 0);
    const int height = std::max(m_metrics.page.height() - 2 * top, 0);
    return QRect(left, top, width, height);
}

QRectF CPrintLayout::Place(const TrueSize::ImageMeasure &image, bool trueSize) const
{
    const QRect area = Area();
    if (image.size.isEmpty() || area.isEmpty())
        return {};
    double scaleX = 0;
    double scaleY = 0;
    if (trueSize) {
        // The caller passes trueSize only with pixelsPerMm above 0. At 12 pixels per millimetre,
        // 1200 image pixels are 100 mm and take about 2362 dots. The axes are scaled apart because
        // a printer's two resolutions may differ.
        scaleX = m_metrics.dotsPerMmX / image.pixelsPerMm;
        scaleY = m_metrics.dotsPerMmY / image.pixelsPerMm;
    } else {
        scaleX = std::min(double(area.height()) / image.size.height(), double(area.width()) / image.size.width());
        scaleY = scaleX;
    }
    const QSizeF drawn(scaleX * image.size.width(), scaleY * image.size.height());
    // Whole printer pixels, halved towards zero: a photograph larger than the area shows its centre.
    const int offsetX = (area.width() - int(std::floor(drawn.width()))) / 2;
    const int offsetY = (area.height() - int(std::floor(drawn.height()))) / 2;
    // With an area 100 wide and a photograph 151.6 wide, the offset is (100 - 151) / 2 = -25.
    return QRectF(QPointF(area.left() + offsetX, area.top() + offsetY), drawn);
}

QSizeF CPrintLayout::CutMm(const TrueSize::ImageMeasure &image, bool trueSize) const
{
    const QRectF placed = Place(image, trueSize);
    if (placed.isEmpty())
        return {};
    const QRect area = Area();
    return {std::max(placed.width() - area.width(), 0.0) / m_metrics.dotsPerMmX,
        std::max(placed.height() - area.height(), 0.0) / m_metrics.dotsPerMmY};
}
