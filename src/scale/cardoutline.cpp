/*
 * Keeps a card outline as its right and bottom edges in pixels and turns it into a screen scale.
 * BeginDrag picks the edges, DragTo moves them and EndDrag takes the scale, so the scale stays as
 * it was during a drag; Nudge moves and takes it in one call.
 */
#include "cardoutline.h"

#include <algorithm>

using TrueSize::ScreenScale;

CCardOutline::CCardOutline(const ScreenScale &given)
    : m_scale(given.IsCalibrated() ? given : TrueSize::ScaleFromCardOutline(TrueSize::kDefaultCardOutline))
{
    const QSize outline = TrueSize::CardOutlineFromScale(m_scale);
    m_right = outline.width();
    m_bottom = outline.height();
}

CCardOutline::Drag CCardOutline::DragAt(QPoint point) const
{
    // The edge itself counts as outside: with edges at 300 and 200, (300, 100) gives RightEdge,
    // (300, 200) Corner and (299, 199) None.
    const bool right = point.x() >= m_right;
    const bool below = point.y() >= m_bottom;
    if (right && below)
        return Drag::Corner;
    if (right)
        return Drag::RightEdge;
    if (below)
        return Drag::BottomEdge;
    return Drag::None;
}

bool CCardOutline::BeginDrag(QPoint point)
{
    m_drag = DragAt(point);
    m_last = point;
    return IsDragging();
}

bool CCardOutline::DragTo(QPoint point)
{
    if (!IsDragging())
        return false;
    const QPoint moved = point - m_last;
    // Follows the pointer even when kMinimumSide stops the edge, so moving back outwards shifts
    // the edge at once.
    m_last = point;
    const bool horizontal = m_drag == Drag::Corner || m_drag == Drag::RightEdge;
    const bool vertical = m_drag == Drag::Corner || m_drag == Drag::BottomEdge;
    return MoveEdges(horizontal ? moved.x() : 0, vertical ? moved.y() : 0);
}

void CCardOutline::EndDrag()
{
    if (!IsDragging())
        return;
    m_drag = Drag::None;
    TakeScale();
}

bool CCardOutline::Nudge(int dx, int dy)
{
    if (!MoveEdges(dx, dy))
        return false;
    TakeScale();
    return true;
}

bool CCardOutline::MoveEdges(int dx, int dy)
{
    const int right = std::max(m_right + dx, kMinimumSide);
    const int bottom = std::max(m_bottom + dy, kMinimumSide);
    // A move wholly absorbed by the minimum counts as no change, and Nudge then leaves the scale
    // alone.
    if (right == m_right && bottom == m_bottom)
        return false;
    m_right = right;
    m_bottom = bottom;
    return true;
}

void CCardOutline::TakeScale()
{
    m_scale = TrueSize::ScaleFromCardOutline({m_right, m_bottom});
}
