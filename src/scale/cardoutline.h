#pragma once

#include "screenscale.h"

#include <QPoint>
#include <QRect>

// The card outline of the calibration sheet: a rectangle from the sheet's top-left corner that the
// seller stretches until it covers a real card held against the glass. Its left and top never
// move; the right edge, the bottom edge or both follow the pointer or the arrow keys.
class CCardOutline final
{
public:
    enum class Drag
    {
        None,
        Corner, // right of and below the outline
        RightEdge, // right of it, above its bottom
        BottomEdge, // below it, left of its right edge
    };
    // The outline never gets narrower or lower than this.
    static constexpr int kMinimumSide = 10;

    // Drawn for the given pair; an uncalibrated pair starts at the default outline, and the pair
    // becomes the one that outline stands for.
    explicit CCardOutline(const TrueSize::ScreenScale &given);

    // From the origin to the right and bottom edge lines.
    QRect Rect() const { return QRect(0, 0, m_right, m_bottom); }
    int Right() const { return m_right; }
    int Bottom() const { return m_bottom; }
    // The pair the outline stands for: the given one until the outline is changed.
    const TrueSize::ScreenScale &Scale() const { return m_scale; }

    Drag DragAt(QPoint point) const;
    bool IsDragging() const { return m_drag != Drag::None; }
    // Starts a drag unless the point lies inside the outline; false when nothing started.
    bool BeginDrag(QPoint point);
    // Follows the pointer; true when the outline changed.
    bool DragTo(QPoint point);
    // Ends the drag (also when the pointer was taken away) and takes the pair from the outline.
    void EndDrag();

    // Moves the right edge by dx and the bottom edge by dy; true, with the pair taken from the
    // outline at once, when the outline changed.
    bool Nudge(int dx, int dy);

private:
    bool MoveEdges(int dx, int dy);
    void TakeScale();

    int m_right;
    int m_bottom;
    TrueSize::ScreenScale m_scale;
    Drag m_drag = Drag::None;
    QPoint m_last;
};
