/*
 * Draws the eight square handles of a rectangle, tells which one a point falls on, and works out
 * the rectangle that dragging a handle produces. The functions keep no state: the code
 * RectHandleAt() returns is what DragRect() takes to choose the edges that move.
 */
#include "drhandles.h"

#include "drtypes.h"

#include <QPainter>

#include <algorithm>

namespace DrHandles {

namespace {

// The half-open range [a, b) on one axis.
bool inRange(int v, int a, int b)
{
    return a <= v && v < b;
}

bool inBox(QPoint p, int left, int right, int top, int bottom)
{
    return inRange(p.x(), left, right) && inRange(p.y(), top, bottom);
}

const QColor kFaceColor(0xF0, 0xF0, 0xF0);
const QColor kShadowColor(0xA0, 0xA0, 0xA0);

} // namespace

bool InHandle(QPoint at, QPoint p)
{
    return inBox(p, at.x() - kHandleBefore, at.x() + kHandleAfter, at.y() - kHandleBefore, at.y() + kHandleAfter);
}

void DrawHandle(QPainter &painter, QPoint at)
{
    const int left = at.x() - kHandleBefore;
    const int top = at.y() - kHandleBefore;
    const int last = kHandleSize - 1;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(left, top, kHandleSize, kHandleSize, kFaceColor);
    // White on the top and left, grey just inside the bottom and right, and black on the outermost
    // bottom and right make the square look raised. The white and grey lines are shortened so that
    // they do not overlap.
    painter.setPen(Qt::white);
    painter.drawLine(left, top, left + last - 1, top);
    painter.drawLine(left, top, left, top + last - 1);
    painter.setPen(kShadowColor);
    painter.drawLine(left + 1, top + last - 1, left + last - 1, top + last - 1);
    painter.drawLine(left + last - 1, top + 1, left + last - 1, top + last - 1);
    painter.setPen(Qt::black);
    painter.drawLine(left, top + last, left + last, top + last);
    painter.drawLine(left + last, top, left + last, top + last);
    painter.restore();
}

void DrawRectHandles(QPainter &painter, const DrRect &r)
{
    const int midX = (r.left + r.right) / 2;
    const int midY = (r.top + r.bottom) / 2;
    for (const QPoint at :
        {QPoint(r.left, r.top), QPoint(r.right, r.top), QPoint(r.right, r.bottom), QPoint(r.left, r.bottom),
            QPoint(r.left, midY), QPoint(midX, r.top), QPoint(r.right, midY), QPoint(midX, r.bottom)})
        DrawHandle(painter, at);
}

int RectHandleAt(const DrRect &r, QPoint p)
{
    const int L = r.left, T = r.top, R = r.right, B = r.bottom;
    // Points more than a handle's size away from the rectangle are dismissed before the detailed
    // tests.
    if (!inBox(p, L - kHandleSize, R + kHandleSize, T - kHandleSize, B + kHandleSize))
        return DRH_NONE;
    // The middle is taken between the first and last pixel inside, not the outer edge: for L = 10
    // and R = 21, mx is 10 + 10 / 2 = 15, the centre of 10 to 20.
    const int my = T + (B - T - 1) / 2;
    const int mx = L + (R - L - 1) / 2;
    // The right and bottom edges lie outside the rectangle, so their handles sit one pixel inside.
    const int leftA = L - kHandleBefore, leftB = L + kHandleAfter;
    // The two extents swap places to mirror the left side: kHandleBefore pixels lie outside the
    // rectangle and kHandleAfter inside on both.
    const int rightA = R - kHandleAfter, rightB = R + kHandleBefore;
    const int topA = T - kHandleBefore, topB = T + kHandleAfter;
    const int bottomA = B - kHandleAfter, bottomB = B + kHandleBefore;
    const int midXA = mx - kHandleBefore, midXB = mx + kHandleAfter;
    const int midYA = my - kHandleBefore, midYB = my + kHandleAfter;
    // Corners are tested before sides, so where the boxes of a small rectangle overlap, a corner
    // wins and resizing in both directions stays possible.
    if (inBox(p, leftA, leftB, topA, topB))
        return DRH_TOPLEFT;
    if (inBox(p, rightA, rightB, topA, topB))
        return DRH_TOPRIGHT;
    if (inBox(p, rightA, rightB, bottomA, bottomB))
        return DRH_BOTTOMRIGHT;
    if (inBox(p, leftA, leftB, bottomA, bottomB))
        return DRH_BOTTOMLEFT;
    if (inBox(p, leftA, leftB, midYA, midYB))
        return DRH_LEFT;
    if (inBox(p, midXA, midXB, topA, topB))
        return DRH_TOP;
    if (inBox(p, rightA, rightB, midYA, midYB))
        return DRH_RIGHT;
    if (inBox(p, midXA, midXB, bottomA, bottomB))
        return DRH_BOTTOM;
    // What remains of the border is a band as thick as the handles, reaching slightly outside the
    // rectangle. It moves the rectangle, as the interior does.
    const bool onSide = inBox(p, leftA, leftB, topA, bottomB) || inBox(p, leftA, rightB, topA, topB)
        || inBox(p, rightA, rightB, topA, bottomB) || inBox(p, leftA, rightB, bottomA, bottomB);
    return onSide || r.Contains(p) ? DRH_MOVE : DRH_NONE;
}

DrRectF DragRect(const DrRectF &rect, int handle, QPointF current)
{
    // A corner sets one horizontal and one vertical flag, a side handle just one. Any other code
    // sets none and returns the rectangle unchanged.
    const bool movesLeft = handle == DRH_TOPLEFT || handle == DRH_BOTTOMLEFT || handle == DRH_LEFT;
    const bool movesRight = handle == DRH_TOPRIGHT || handle == DRH_BOTTOMRIGHT || handle == DRH_RIGHT;
    const bool movesTop = handle == DRH_TOPLEFT || handle == DRH_TOPRIGHT || handle == DRH_TOP;
    const bool movesBottom = handle == DRH_BOTTOMLEFT || handle == DRH_BOTTOMRIGHT || handle == DRH_BOTTOM;
    DrRectF r = rect;
    // The dragged edge follows the pointer but stops at the minimum distance from the opposite
    // edge, which stays put. With the right edge at 200, left can reach 200 - kMinWidth at most,
    // so dragging past the other side never flips the rectangle.
    if (movesLeft)
        r.left = std::min(current.x(), r.right - kMinWidth);
    if (movesRight)
        r.right = std::max(current.x(), r.left + kMinWidth);
    if (movesTop)
        r.top = std::min(current.y(), r.bottom - kMinHeight);
    if (movesBottom)
        r.bottom = std::max(current.y(), r.top + kMinHeight);
    return r;
}

} // namespace DrHandles
