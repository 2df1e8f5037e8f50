#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

// The geometry of the order grid: numbered cells in rows, as many columns as the width holds,
// inside a margin. Cells are placed in contents coordinates (the view's y plus the scroll
// position); the grid scrolls vertically by whole rows.
namespace ThumbOrderGrid {

inline constexpr int kMargin = 18;
inline constexpr int kGapX = 16;
inline constexpr int kGapY = 20;
// A picture box on top and a number band below.
inline constexpr QSize kCell {59, 61};
inline constexpr QSize kPictureBox {59, 44};
// The number band starts two pixels below the picture box.
inline constexpr int kBandTop = 46;
inline constexpr int kStrideX = kCell.width() + kGapX;
inline constexpr int kStrideY = kCell.height() + kGapY;
// Scrolling: a page is one row, a line a tenth of it.
inline constexpr int kPageStep = kStrideY;
inline constexpr int kLineStep = kStrideY / 10;
// How far the grid scrolls for each move of a pointer held above or below it.
inline constexpr int kAutoScrollStep = 10;
// How far a pressed entry must be pulled, across or down, before it is dragged.
inline constexpr int kDragThreshold = 10;

enum class DropSide
{
    Before,
    After,
};

// A gap between entries that a dragged selection can be dropped into: before or after the entry
// at position; position -1 names no gap.
struct DropTarget
{
    int position = -1;
    DropSide side = DropSide::Before;

    bool IsSet() const { return position >= 0; }
    friend constexpr bool operator==(const DropTarget &, const DropTarget &) = default;
};

// At least one column, however narrow the grid.
int Columns(int clientWidth);
int Rows(int count, int columns);
// The height of all rows with the margins above and below.
int ContentHeight(int count, int columns);
QRect CellRect(int position, int columns);
QRect PictureBox(const QRect &cell);
QRect NumberBand(const QRect &cell);
// The entry whose cell holds point, or -1 for a gap, a margin or past the last entry.
int EntryAt(QPoint point, int count, int columns);
// Every position whose cell meets band, ascending.
QList<int> EntriesIn(const QRect &band, int count, int columns);
// Positions in the rows a view of that height shows at scrollY, partly shown ones included.
QList<int> VisibleEntries(int scrollY, int viewHeight, int count, int columns);

// The gap nearest to a pointer inside the grid: the entry the pointer's row and column name, and
// its side by the cell's middle. A pointer in the right margin counts as over the last column.
// No target past the last entry. Selection is not considered here.
DropTarget DropTargetAt(QPoint point, int clientWidth, int count, int columns);
// The red marker of a drop target: a line three pixels wide in the middle of the gap.
QRect DropMarker(const DropTarget &target, int columns);

// The scroll position after a move of a pointer held above (y < 0) or below (y >= viewHeight)
// the view during a gesture; unchanged while the pointer is inside it.
int AutoScroll(int scrollY, int pointerY, int viewHeight, int maxScroll);

} // namespace ThumbOrderGrid
