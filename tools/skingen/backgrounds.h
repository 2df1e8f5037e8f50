#pragma once

#include <QImage>

struct PictureRow;

// Dialog backgrounds: the popup chrome with the texts and panels each dialog carries in its picture.
// Positions follow the controls each dialog places over its background.
namespace Backgrounds {

QImage draw(const PictureRow &row);

// Drawn by draw() as well; kept apart to keep files small.
QImage drawCommentOverlay(const PictureRow &row);
QImage drawOrderHint(const PictureRow &row);
QImage drawShare(const PictureRow &row);

} // namespace Backgrounds
