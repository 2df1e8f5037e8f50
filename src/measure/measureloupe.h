#pragma once

#include "scale/measuremarkers.h"

#include <QImage>
#include <QRect>
#include <QTransform>

class CMeasureView;

// The magnifying loupe of the measuring control: a round picture of the photograph around one
// image point at ten times the view's magnification and with the view's rotation, optionally with
// a guide line through its centre across the measuring axis.
class CMeasureLoupe final
{
public:
    static constexpr int kSize = 200;
    static constexpr int kMagnification = 10;
    static constexpr QPoint kCentre {kSize / 2, kSize / 2};

    // Where the loupe of a control point is shown: up and to the right of it, turned to the other
    // side of it where it would leave the control.
    static QRect PlaceRect(QPoint at, QSize client);

    // Where the mask is not fully opaque, the loupe takes the mask's transparency.
    void SetMask(const QImage &mask);

    // Builds the loupe around the image point under a control point, brought inside the photograph;
    // false, keeping the previous loupe, when that point lies on the photograph's right or bottom
    // border.
    bool Build(const QImage &photo, const CMeasureView &view, QPoint at, QSize client, MeasureOrientation orientation,
        bool withGuide);

    bool IsEmpty() const { return m_image.isNull(); }
    const QImage &Image() const { return m_image; }
    const QRect &Rect() const { return m_rect; }
    const QTransform &Transform() const { return m_transform; }
    // A loupe pixel back in image pixels.
    QPointF ToImage(QPointF loupe) const { return m_transform.inverted().map(loupe); }

private:
    void ApplyMask(QImage &loupe) const;

    QImage m_mask;
    QImage m_image;
    QTransform m_transform; // image pixels to loupe pixels
    QRect m_rect; // in control pixels
};

// An image point brought inside the photograph: each coordinate kept between 0 and the side.
QPointF ClampToImage(QPointF image, QSize size);
// Inside [0, w) x [0, h).
bool InsideImage(QPointF image, QSize size);
