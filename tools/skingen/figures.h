#pragma once

#include <QImage>

struct PictureSpec;

// Pictures that are not buttons or chrome: marks, the loupe, the card, arrows and cursors.
namespace Figures {

QImage draw(const PictureSpec &spec);

// Cursors keep their hot spot in the picture's text (Pictures::kHotSpotX, kHotSpotY).
QImage drawCursor(const PictureSpec &spec);
// The calibration card and the instructions beside it.
QImage drawCard(const PictureSpec &spec);
QImage drawInstructions(const PictureSpec &spec);

} // namespace Figures
