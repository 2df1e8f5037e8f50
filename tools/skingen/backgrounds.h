#pragma once

#include <QImage>

struct PictureSpec;

// Dialog backgrounds: the popup chrome with the texts and panels each dialog carries in its picture.
// Positions follow the controls each dialog places over its background.
namespace Backgrounds {

QImage draw(const PictureSpec &spec);

// Drawn by draw() as well; kept apart to keep files small.
QImage drawCommentOverlay(const PictureSpec &spec);
QImage drawOrderHint(const PictureSpec &spec);
QImage drawShare(const PictureSpec &spec);

} // namespace Backgrounds
