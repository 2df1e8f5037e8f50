#pragma once

#include "drobject.h"

// An object handled as a rectangle on the canvas: eight handles, grabbed by its handles, its
// sides and its inside.
class CDrRectBase : public CDrObject
{
public:
    void DrawTracker(QPainter &painter, const DrTransform &transform) const override;
    bool HitTest(const DrTransform &transform, QPoint canvas, QPointF image) const override;
    int HitTestHandle(const DrTransform &transform, QPoint canvas, QPointF image) const override;

protected:
    CDrRectBase() = default;
};
