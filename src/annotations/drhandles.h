#pragma once

#include "drrect.h"

#include <QPoint>
#include <QPointF>

class QPainter;

// Selection handles and the hit-testing and resizing rules of rectangular objects (the crop
// rectangle and the text box), all in canvas pixels.
namespace DrHandles {

// Half-open extent of a handle around the point it marks: [p - 4, p + 5).
constexpr int kHandleBefore = 4;
constexpr int kHandleAfter = 5;
constexpr int kHandleSize = kHandleBefore + kHandleAfter;
// Resizing never makes a rectangle narrower or lower than this.
constexpr int kMinWidth = 50;
constexpr int kMinHeight = 10;

// Whether p lies in the handle square around the point at.
bool InHandle(QPoint at, QPoint p);

// A raised button face of kHandleSize pixels whose top-left corner is 4 pixels left of and above at.
void DrawHandle(QPainter &painter, QPoint at);
// The eight handles of a rectangle: its corners and the middles of its sides.
void DrawRectHandles(QPainter &painter, const DrRect &rect);

// The handle code of p against a rectangle's handles, sides and inside.
int RectHandleAt(const DrRect &rect, QPoint p);

// The rectangle (canvas pixels) after the corner or side of the handle went to current.
DrRectF DragRect(const DrRectF &rect, int handle, QPointF current);

} // namespace DrHandles
