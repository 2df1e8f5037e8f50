#pragma once

#include <QImage>

// One entry of the order grid: a photograph's small picture, ready to paint, and where the
// photograph stood in the product when the grid was filled.
struct CThumb
{
    // Already fitted into the cell's picture box, on white.
    QImage cellPicture;
    int startingIndex = 0;
};
