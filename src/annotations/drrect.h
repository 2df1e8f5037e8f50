#pragma once

#include <QPoint>
#include <QRect>

// A rectangle of whole canvas pixels; right and bottom lie just outside it.
struct DrRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool Contains(QPoint p) const { return left <= p.x() && p.x() < right && top <= p.y() && p.y() < bottom; }
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    QRect ToQRect() const { return QRect(left, top, Width(), Height()); }
    bool operator==(const DrRect &) const = default;
};

// A rectangle in image coordinates.
struct DrRectF
{
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    bool operator==(const DrRectF &) const = default;
};
