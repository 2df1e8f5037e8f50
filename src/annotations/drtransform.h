#pragma once

#include <QPoint>
#include <QPointF>

// Maps image coordinates (pixels of the picture, as doubles) to canvas coordinates (whole client
// pixels) and back: canvas = image × scale + offset.
struct DrTransform
{
    double scaleX = 1;
    double scaleY = 1;
    double offsetX = 0;
    double offsetY = 0;

    QPointF ImageToScreen(QPointF p) const { return {p.x() * scaleX + offsetX, p.y() * scaleY + offsetY}; }
    QPointF ScreenToImage(QPointF p) const { return {(p.x() - offsetX) / scaleX, (p.y() - offsetY) / scaleY}; }
};

// Canvas positions are cut toward zero unless a rule asks for rounding (add one half, then cut).
inline int DrTruncate(double value)
{
    return int(value);
}

inline int DrRound(double value)
{
    return int(value + 0.5);
}

inline QPoint DrTruncate(QPointF p)
{
    return {DrTruncate(p.x()), DrTruncate(p.y())};
}
