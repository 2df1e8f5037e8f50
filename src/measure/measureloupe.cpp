/*
 * Renders a round, magnified cut-out of a photograph around the image point under a control point,
 * and works out where in the control to show it. Build enlarges the view's transform, shifts it so
 * that the chosen point lands on the loupe's centre, paints the photograph through it and applies
 * the mask. Picture, transform and rectangle are stored by the same successful Build and belong
 * together, as ToImage reads the transform back. A mask set later takes effect only at the next
 * Build.
 */
#include "measureloupe.h"

#include "scale/measureview.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

constexpr int kGap = 10; // between the pointer and the loupe
const QColor kEmptyColour(96, 96, 96);
const QColor kGuideColour(74, 255, 255);

} // namespace

// The upper bound is the side itself, not the last pixel. With a width of 400, x 450 becomes 400,
// which InsideImage then refuses, while x -5 becomes 0 and passes.
QPointF ClampToImage(QPointF image, QSize size)
{
    return {std::clamp(image.x(), 0.0, double(size.width())), std::clamp(image.y(), 0.0, double(size.height()))};
}

bool InsideImage(QPointF image, QSize size)
{
    return image.x() >= 0 && image.y() >= 0 && image.x() < size.width() && image.y() < size.height();
}

QRect CMeasureLoupe::PlaceRect(QPoint at, QSize client)
{
    // In a control 800 wide, x 590 still fits on the right (590 + 10 + 200 = 800), but x 600 would
    // reach 810, so the loupe goes to 600 - 210 = 390.
    const int left = at.x() + kGap + kSize > client.width() ? at.x() - kGap - kSize : at.x() + kGap;
    const int top = at.y() - kGap - kSize < 0 ? at.y() + kGap : at.y() - kGap - kSize;
    return {left, top, kSize, kSize};
}

void CMeasureLoupe::SetMask(const QImage &mask)
{
    // ApplyMask reads the rows as QRgb, so the mask must have 32 bits a pixel.
    m_mask = mask.convertToFormat(QImage::Format_ARGB32);
}

bool CMeasureLoupe::Build(const QImage &photo, const CMeasureView &view, QPoint at, QSize client,
    MeasureOrientation orientation, bool withGuide)
{
    const QPointF q = ClampToImage(view.Unmap(at), photo.size());
    // Leaving before any member changes keeps the previous picture, transform and rectangle
    // consistent.
    if (!InsideImage(q, photo.size()))
        return false;
    // Qt applies the left factor first: view, then magnification, then shift. If the magnified
    // view puts q at (3000, 1200), the shift is (-2900, -1100) and q lands on (100, 100).
    const QTransform magnified = view.Transform() * QTransform::fromScale(kMagnification, kMagnification);
    const QPointF shift = QPointF(kCentre) - magnified.map(q);
    m_transform = magnified * QTransform::fromTranslate(shift.x(), shift.y());

    QImage loupe(kSize, kSize, QImage::Format_ARGB32);
    loupe.fill(QColor(255, 255, 255, 0));
    {
        // The inner block ends the painter before ApplyMask writes to the pixels directly.
        QPainter painter(&loupe);
        QPainterPath circle;
        circle.addEllipse(QRectF(0, 0, kSize, kSize));
        // Painted first, so the circle stays grey where the photograph does not reach.
        painter.fillPath(circle, kEmptyColour);
        // The clip is set before the transform, so the circle is measured in loupe pixels.
        painter.setClipPath(circle);
        painter.setTransform(m_transform);
        painter.drawImage(0, 0, photo);
        if (withGuide) {
            painter.resetTransform();
            painter.setClipping(false);
            painter.setPen(QPen(kGuideColour, 1));
            if (orientation == MeasureOrientation::Horizontal)
                painter.drawLine(kCentre.x(), 0, kCentre.x(), kSize);
            else
                painter.drawLine(0, kCentre.y(), kSize, kCentre.y());
        }
    }
    ApplyMask(loupe);
    m_image = loupe;
    m_rect = PlaceRect(at, client);
    return true;
}

void CMeasureLoupe::ApplyMask(QImage &loupe) const
{
    // Only the overlap from the top left corner is masked; without a mask both counts are 0 and
    // the loupe stays as painted.
    const int rows = std::min(loupe.height(), m_mask.height());
    const int columns = std::min(loupe.width(), m_mask.width());
    for (int y = 0; y < rows; ++y) {
        const auto *mask = reinterpret_cast<const QRgb *>(m_mask.constScanLine(y));
        auto *pixel = reinterpret_cast<QRgb *>(loupe.scanLine(y));
        for (int x = 0; x < columns; ++x) {
            const int alpha = qAlpha(mask[x]);
            // The mask's alpha replaces the pixel's own; it is not multiplied with it.
            if (alpha < 255)
                pixel[x] = qRgba(qRed(pixel[x]), qGreen(pixel[x]), qBlue(pixel[x]), alpha);
        }
    }
}
