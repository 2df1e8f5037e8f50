#pragma once

#include <QImage>

struct PictureRow;

// A button strip: the four states of row.size stacked into one picture, top to bottom: normal,
// hover, checked/pressed, disabled.
QImage drawButtonStrip(const PictureRow &row);

// A single button picture that its owner draws and hit-tests itself: the normal state alone.
QImage drawFlatButton(const PictureRow &row);
