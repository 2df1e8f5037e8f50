#pragma once

#include <QImage>

class QColor;
class QPainter;
class QRectF;
struct PictureSpec;

// The states of a button strip, top to bottom.
enum class ButtonState
{
    Normal,
    Hover,
    Pressed, // also the checked look
    Disabled,
};

// A button strip: the four states of spec.size stacked into one picture.
QImage drawButtonStrip(const PictureSpec &spec);

// A single button picture that its owner draws and hit-tests itself: the normal state alone.
QImage drawFlatButton(const PictureSpec &spec);

// The label of a button, its glyph and text centred together as one group.
void drawButtonLabel(
    QPainter &p, const QRectF &rect, const PictureSpec &spec, const QColor &text, const QColor &glyph, bool bold);
