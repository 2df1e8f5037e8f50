#pragma once

#include <QImage>

struct PictureRow;

// Pictures that are not buttons or chrome: marks, the loupe, the card, arrows and cursors.
namespace Figures {

QImage draw(const PictureRow &row);

// Cursors keep their hot spot in the picture's text (Pictures::kHotSpotX, kHotSpotY).
QImage drawCursor(const PictureRow &row);
// The calibration card and the instructions beside it.
QImage drawCard(const PictureRow &row);
QImage drawInstructions(const PictureRow &row);

} // namespace Figures
