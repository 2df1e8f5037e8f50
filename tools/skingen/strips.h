#pragma once

#include <QImage>

class QColor;
class QPainter;
class QRectF;
struct PictureRow;

// The states of a button strip, top to bottom.
enum class ButtonState
{
    Normal,
    Hover,
    Pressed, // also the checked look
    Disabled,
};

// A button strip: the four states of row.size stacked into one picture.
QImage drawButtonStrip(const PictureRow &row);

// A single button picture that its owner draws and hit-tests itself: the normal state alone.
QImage drawFlatButton(const PictureRow &row);

// The label of a button, its glyph and text centred together as one group.
void drawButtonLabel(
    QPainter &p, const QRectF &rect, const PictureRow &row, const QColor &text, const QColor &glyph, bool bold);
