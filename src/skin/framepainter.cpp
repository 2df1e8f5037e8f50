/*
 * Loads the eight pieces of a window frame and draws them around a rectangle, with the corners
 * placed once and the edges repeated between them. All positions are worked out from the piece
 * sizes, so a different set of pictures needs no change here.
 */
#include "skin/framepainter.h"

#include <QPainter>

namespace {

// Tiles piece from start to end along x (horizontal) or y, at the fixed other coordinate.
void tile(QPainter &painter, const QPixmap &piece, bool horizontal, int start, int end, int at)
{
    const int step = horizontal ? piece.width() : piece.height();
    // An empty picture has size 0, and the loop below would never advance.
    if (step <= 0)
        return;
    for (int pos = start; pos < end; pos += step) {
        // With a step of 10 from 5 to 28, tiles start at 5, 15 and 25, and the last is cut to 3.
        const int length = qMin(step, end - pos);
        if (horizontal)
            painter.drawPixmap(pos, at, piece, 0, 0, length, piece.height());
        else
            painter.drawPixmap(at, pos, piece, 0, 0, piece.width(), length);
    }
}

} // namespace

FramePieces LoadFramePieces(const std::array<PictureId, 8> &ids)
{
    using Pictures::loadPixmap;
    // The order of ids must match the order of the members in FramePieces, since they are filled
    // by position.
    return {loadPixmap(ids[0]), loadPixmap(ids[1]), loadPixmap(ids[2]), loadPixmap(ids[3]), loadPixmap(ids[4]),
        loadPixmap(ids[5]), loadPixmap(ids[6]), loadPixmap(ids[7])};
}

const FramePieces &PopupFramePieces()
{
    using namespace Pictures;
    // Loaded on the first call, which must come after the application object exists because
    // QPixmap needs it.
    static const FramePieces pieces = LoadFramePieces({kPopupFrameTopLeft, kPopupFrameTop, kPopupFrameTopRight,
        kPopupFrameBottomLeft, kPopupFrameBottom, kPopupFrameBottomRight, kPopupFrameLeft, kPopupFrameRight});
    return pieces;
}

void DrawFramePieces(QPainter &painter, const QRect &rect, const FramePieces &pieces)
{
    const int left = rect.left();
    const int top = rect.top();
    // QRect::right() would be one less: left 10 and width 100 give 110 here, but 109 there.
    const int right = rect.left() + rect.width(); // exclusive, as the frame is measured
    const int bottom = rect.top() + rect.height();
    painter.drawPixmap(left, top, pieces.topLeft);
    tile(painter, pieces.top, true, left + pieces.topLeft.width(), right - pieces.topRight.width(), top);
    painter.drawPixmap(right - pieces.topRight.width(), top, pieces.topRight);
    painter.drawPixmap(left, bottom - pieces.bottomLeft.height(), pieces.bottomLeft);
    tile(painter, pieces.bottom, true, left + pieces.bottomLeft.width(), right - pieces.bottomRight.width(),
        bottom - pieces.bottom.height());
    painter.drawPixmap(right - pieces.bottomRight.width(), bottom - pieces.bottomRight.height(), pieces.bottomRight);
    // Each side edge uses the heights of its own two corners, so the left and right runs may
    // differ in length.
    tile(painter, pieces.left, false, top + pieces.topLeft.height(), bottom - pieces.bottomLeft.height(), left);
    tile(painter, pieces.right, false, top + pieces.topRight.height(), bottom - pieces.bottomRight.height(),
        right - pieces.right.width());
}
