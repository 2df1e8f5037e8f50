/*
 * Works out the crop tool's positions from sizes and rectangles alone, keeping no state.
 */
#include "cropgeometry.h"

#include "annotations/drtransform.h"

#include <algorithm>

namespace CropGeometry {

QRect StartRect(QSize client)
{
    const int width = DrTruncate(client.width() * 0.5);
    const int height = DrTruncate(client.height() * 0.5);
    // A client of 800 by 600 gives a rectangle of 400 by 300 at (200, 150).
    return QRect((client.width() - width) / 2, (client.height() - height) / 2, width, height);
}

std::pair<QPoint, QPoint> ButtonPositions(const DrRect &cut, QSize apply, QSize cancel)
{
    const int rowWidth = apply.width() + kButtonGap + cancel.width();
    const int rowHeight = std::max(apply.height(), cancel.height());
    // With a cut from 100 to 300 and buttons 40 wide, the row is 85 wide and starts at 157, so
    // cancel stands at 202. A cut narrower than the row lets it stick out on both sides.
    const int left = cut.left + (cut.Width() - rowWidth) / 2;
    const int top = cut.top + (cut.Height() - rowHeight) / 2;
    return {QPoint(left, top + (rowHeight - apply.height()) / 2),
        QPoint(left + apply.width() + kButtonGap, top + (rowHeight - cancel.height()) / 2)};
}

std::optional<QRect> PictureArea(const DrRectF &cut, QSize picture)
{
    const int left = std::max(DrTruncate(cut.left), 0);
    const int top = std::max(DrTruncate(cut.top), 0);
    const int right = std::min(std::max(DrTruncate(cut.right), 0), picture.width());
    const int bottom = std::min(std::max(DrTruncate(cut.bottom), 0), picture.height());
    // A cut wholly beside the picture ends here too: from 120 to 150 on a picture 100 wide, right
    // becomes 100 and the width -20.
    if (right - left < 1 || bottom - top < 1)
        return std::nullopt;
    return QRect(left, top, right - left, bottom - top);
}

} // namespace CropGeometry
