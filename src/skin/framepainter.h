#pragma once

#include "skin/pictures.h"

#include <QPixmap>

#include <array>

class QPainter;
class QRect;

// The eight pictures of a drawn window frame, in the order the frame painter takes them.
struct FramePieces
{
    QPixmap topLeft;
    QPixmap top;
    QPixmap topRight;
    QPixmap bottomLeft;
    QPixmap bottom;
    QPixmap bottomRight;
    QPixmap left;
    QPixmap right;
};

// Loads pieces given in the frame painter's order; a piece that cannot be loaded stays empty and
// is not drawn.
FramePieces LoadFramePieces(const std::array<PictureId, 8> &ids);

// The popups' frame, loaded once.
const FramePieces &PopupFramePieces();

// Draws a frame around rect: the corners at the corners, the top and bottom edges tiled between
// their corners, the left and right edges tiled from below the top corners to above the bottom
// ones. Every placement comes from the pieces' own sizes; the last tile of a run is cut to the
// space left, and a run with no room draws nothing. Pieces are drawn in the order above, so where a
// small rect makes corners overlap, the later one shows. Nothing is drawn inside the frame.
void DrawFramePieces(QPainter &painter, const QRect &rect, const FramePieces &pieces);
