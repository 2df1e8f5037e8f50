/*
 * Draws and drags the crop rectangle, which is stored as two opposite corners in image
 * coordinates. Drawing converts the corners to the screen; a move shifts both corners in image
 * units, while a resize goes through screen coordinates and back.
 */
#include "drcut.h"

#include "drhandles.h"

#include <QPainter>

namespace {

const QColor kCutFill = QColor::fromRgba(0x96FFFFFF); // whitish, translucent

} // namespace

DrRect CDrCut::GetScreenRect(const DrTransform &transform) const
{
    // The corners are passed on unsorted: when the second lies left of the first, left exceeds
    // right in the result.
    const QPoint first = DrTruncate(transform.ImageToScreen({left, top}));
    const QPoint second = DrTruncate(transform.ImageToScreen({right, bottom}));
    return {first.x(), first.y(), second.x(), second.y()};
}

DrRectF CDrCut::GetImageRect(const DrTransform &) const
{
    return {left, top, right, bottom};
}

void CDrCut::Draw(QPainter &painter, const DrTransform &transform) const
{
    if (!active)
        return;
    const QRect r = GetScreenRect(transform).ToQRect();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(r, kCutFill);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(r);
    painter.restore();
}

void CDrCut::Drag(const DrTransform &transform, int handle, QPoint, QPoint previous, QPoint current)
{
    if (handle == DRH_MOVE) {
        // All four edges get the same difference, which keeps the size.
        const QPointF d = transform.ScreenToImage(current) - transform.ScreenToImage(previous);
        left += d.x();
        right += d.x();
        top += d.y();
        bottom += d.y();
        return;
    }
    // This range test relies on the resize handle codes lying together between these two values.
    if (handle < DRH_TOPLEFT || handle > DRH_BOTTOM)
        return;
    const QPointF first = transform.ImageToScreen({left, top});
    const QPointF second = transform.ImageToScreen({right, bottom});
    // Resizing on the screen makes DragRect()'s minimum size count in pixels, whatever the zoom.
    const DrRectF r = DrHandles::DragRect({first.x(), first.y(), second.x(), second.y()}, handle, current);
    const QPointF newFirst = transform.ScreenToImage({r.left, r.top});
    const QPointF newSecond = transform.ScreenToImage({r.right, r.bottom});
    left = newFirst.x();
    top = newFirst.y();
    right = newSecond.x();
    bottom = newSecond.y();
}

std::unique_ptr<CDrObject> CDrCut::CreateEmpty() const
{
    return std::make_unique<CDrCut>();
}
