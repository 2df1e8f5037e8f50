#include "thumbs/thumbstrip.h"

#include "support/imageservices.h"

#include <algorithm>

namespace ThumbStrip {

QSize SizeForCells(int cells)
{
    // The fitting rule counts a cell only with one pixel to spare after the right margin.
    return {kMarginLeft + cells * kStride - kGap + kMarginRight + 1, kMarginTop + kCell.height() + kMarginBottom};
}

int CellsThatFit(int clientWidth)
{
    return std::max(0, (kGap + clientWidth - kMarginRight - kMarginLeft - 1) / kStride);
}

int SlotCount(int entries, int clientWidth)
{
    return std::max(entries, CellsThatFit(clientWidth));
}

QRect CellRect(int slot, int scrollOffset)
{
    return {QPoint(kMarginLeft + slot * kStride - scrollOffset, kMarginTop), kCell};
}

int SlotAt(QPoint point, int slotCount, int scrollOffset)
{
    for (int slot = 0; slot < slotCount; ++slot) {
        if (CellRect(slot, scrollOffset).contains(point)) // QRect excludes x + width and y + height
            return slot;
    }
    return -1;
}

int FirstVisible(int scrollOffset)
{
    // An offset past the middle of the first cell counts that cell as scrolled away.
    const int middleOfFirst = kMarginLeft + kCell.width() / 2;
    return middleOfFirst < scrollOffset ? (scrollOffset - middleOfFirst) / kStride + 1 : 0;
}

bool CanScrollForward(int scrollOffset, int entries, int clientWidth)
{
    return FirstVisible(scrollOffset) + CellsThatFit(clientWidth) - 1 < entries - 1;
}

int ScrollForward(int scrollOffset, int entries, int clientWidth)
{
    int first = FirstVisible(scrollOffset);
    if (CanScrollForward(scrollOffset, entries, clientWidth))
        ++first;
    return first * kStride;
}

int ScrollBack(int scrollOffset)
{
    const int first = FirstVisible(scrollOffset);
    return std::max(first - 1, 0) * kStride;
}

std::optional<QImage> MakeThumbnail(const QImage &picture)
{
    if (picture.isNull())
        return std::nullopt;
    QImage thumbnail = ImageServices::fitIntoBox(picture, kCell);
    if (thumbnail.isNull())
        return std::nullopt;
    return thumbnail;
}

QPoint ThumbnailOrigin(const QRect &cell, QSize thumbnail)
{
    return {
        cell.left() + (cell.width() - thumbnail.width()) / 2, cell.top() + (cell.height() - thumbnail.height()) / 2};
}

} // namespace ThumbStrip
