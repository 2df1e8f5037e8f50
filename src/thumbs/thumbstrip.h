#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

// The geometry of the thumbnail strip: a row of equal cells with a gap between them, inside a
// margin, shifted left by a scroll offset that is always a whole number of cells.
namespace ThumbStrip {

inline constexpr int kMarginLeft = 1;
inline constexpr int kMarginTop = 1;
inline constexpr int kMarginRight = 1;
inline constexpr int kMarginBottom = 1;
inline constexpr QSize kCell {60, 45};
inline constexpr int kGap = 9;
// One cell and the gap after it: the distance a scroll moves the row.
inline constexpr int kStride = kCell.width() + kGap;
// Where the badge of a measured photograph sits inside its cell.
inline constexpr QPoint kBadgeOffset {2, 2};

// The smallest control that shows cells whole cells: 546 x 47 for eight.
QSize SizeForCells(int cells);
// How many whole cells the client width shows.
int CellsThatFit(int clientWidth);
// Cells drawn: the entries, or as many as fit when there are fewer entries.
int SlotCount(int entries, int clientWidth);
QRect CellRect(int slot, int scrollOffset);
// The slot whose cell holds point (right and bottom edges excluded), or -1 for a gap or no slot.
int SlotAt(QPoint point, int slotCount, int scrollOffset);

// The first entry the row shows at scrollOffset.
int FirstVisible(int scrollOffset);
// The offset after one step forward or back; unchanged when the last entry already shows (forward)
// or the first one does (back).
int ScrollForward(int scrollOffset, int entries, int clientWidth);
int ScrollBack(int scrollOffset);
bool CanScrollForward(int scrollOffset, int entries, int clientWidth);

// The picture fitted into one cell on white, each side cut to whole pixels; nothing for a null picture.
std::optional<QImage> MakeThumbnail(const QImage &picture);
// Where a thumbnail is drawn: centred in its cell, halves rounded down.
QPoint ThumbnailOrigin(const QRect &cell, QSize thumbnail);

} // namespace ThumbStrip
