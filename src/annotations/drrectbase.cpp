/*
 * Derives handles, hits and grabs from the subclass's GetScreenRect, entirely in canvas pixels, so
 * the image point passed to the tests goes unused.
 */
#include "drrectbase.h"

#include "drhandles.h"

void CDrRectBase::DrawTracker(QPainter &painter, const DrTransform &transform) const
{
    DrHandles::DrawRectHandles(painter, GetScreenRect(transform));
}

bool CDrRectBase::HitTest(const DrTransform &transform, QPoint canvas, QPointF) const
{
    return GetScreenRect(transform).Contains(canvas);
}

int CDrRectBase::HitTestHandle(const DrTransform &transform, QPoint canvas, QPointF) const
{
    return DrHandles::RectHandleAt(GetScreenRect(transform), canvas);
}
