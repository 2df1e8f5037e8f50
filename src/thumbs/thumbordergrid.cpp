/*
 * Does the order grid's arithmetic without keeping state: columns and rows from the width and
 * count, cells from positions, and positions or drop gaps from points. Positions run row by row
 * from 0, and CellRect is the common base of hit testing, the rubber band and the drop marker, so
 * these stay in step. Scroll positions and view heights enter only VisibleEntries and AutoScroll.
 */
#include "thumbs/thumbordergrid.h"

#include <algorithm>

namespace ThumbOrderGrid {

namespace {

constexpr int kMarkerWidth = 3;

} // namespace

// At least 1 even for a width of 0, because the other functions divide by the column count.
int Columns(int clientWidth)
{
    // A column counts with its gap, and the last column needs no gap after it.
    return std::max(1, (kGapX + clientWidth - 2 * kMargin) / kStrideX);
}

int Rows(int count, int columns)
{
    // Rounds up: 7 entries in 3 columns give (7 + 2) / 3 = 3 rows, and no entries give 0.
    return (count + columns - 1) / columns;
}

int ContentHeight(int count, int columns)
{
    return Rows(count, columns) * kStrideY + 2 * kMargin - kGapY;
}

QRect CellRect(int position, int columns)
{
    // Position 7 in 3 columns is column 1 of row 2, both counted from 0.
    return {QPoint(position % columns * kStrideX + kMargin, position / columns * kStrideY + kMargin), kCell};
}

QRect PictureBox(const QRect &cell)
{
    return {cell.topLeft(), kPictureBox};
}

QRect NumberBand(const QRect &cell)
{
    return {QPoint(cell.left(), cell.top() + kBandTop), QSize(kCell.width(), kCell.height() - kBandTop)};
}

int EntryAt(QPoint point, int count, int columns)
{
    for (int position = 0; position < count; ++position) {
        if (CellRect(position, columns).contains(point))
            return position;
    }
    // A point in a gap or margin ends here, and CThumbOrder::Press then starts a rubber band.
    return -1;
}

QList<int> EntriesIn(const QRect &band, int count, int columns)
{
    QList<int> touched;
    for (int position = 0; position < count; ++position) {
        if (CellRect(position, columns).intersects(band))
            touched << position;
    }
    return touched;
}

QList<int> VisibleEntries(int scrollY, int viewHeight, int count, int columns)
{
    const int firstRow = std::max(0, (scrollY - kMargin) / kStrideY);
    const int lastRow = std::max(0, (scrollY + viewHeight - kMargin) / kStrideY);
    QList<int> visible;
    // Rows are taken whole, even when partly in view, and the count cuts a short last row: rows 1
    // to 2 of 7 entries in 3 columns give 3 to 6.
    for (int position = firstRow * columns; position < std::min(count, (lastRow + 1) * columns); ++position)
        visible << position;
    return visible;
}

DropTarget DropTargetAt(QPoint point, int clientWidth, int count, int columns)
{
    // Unlike EntryAt, gaps and margins count towards a cell here, so a drop between two cells
    // still finds a target. Only places past the last entry give none: with 7 entries in 3
    // columns, the end of row 2 is position 8.
    const int row = point.y() <= kMargin ? 0 : (point.y() - kMargin) / kStrideY;
    int column = columns - 1;
    if (point.x() <= kMargin)
        column = 0;
    else if (point.x() < clientWidth - kMargin)
        column = std::min(columns - 1, (point.x() - kMargin) / kStrideX);
    const int position = row * columns + column;
    if (position >= count)
        return {};
    const QRect cell = CellRect(position, columns);
    // Compared doubled, so the middle of an odd width is exact.
    const bool before = 2 * point.x() < 2 * cell.left() + cell.width();
    return {position, before ? DropSide::Before : DropSide::After};
}

QRect DropMarker(const DropTarget &target, int columns)
{
    if (!target.IsSet())
        return {};
    const QRect cell = CellRect(target.position, columns);
    // Half a gap left of the cell, or right of it: the same line for "after one" and "before the next".
    const int middle = cell.left() + (target.side == DropSide::Before ? 0 : kStrideX) - kGapX / 2;
    return {middle - kMarkerWidth / 2, cell.top(), kMarkerWidth, cell.height()};
}

// Returns scrollY unchanged while the pointer is inside the view. A pointerY equal to viewHeight
// is already outside, as the last row of pixels is viewHeight - 1.
int AutoScroll(int scrollY, int pointerY, int viewHeight, int maxScroll)
{
    if (pointerY < 0)
        return std::max(0, scrollY - kAutoScrollStep);
    if (pointerY >= viewHeight)
        return std::min(maxScroll, scrollY + kAutoScrollStep);
    return scrollY;
}

} // namespace ThumbOrderGrid
