#pragma once

#include <QImageIOHandler>
#include <QSize>

class QImage;

// Turning a photograph stored in its camera's sensor orientation upright, as the orientation its
// camera recorded asks: first the mirrorings, then a quarter turn clockwise.
namespace PhotoOrientation {

using Transformations = QImageIOHandler::Transformations;

QSize UprightSize(QSize stored, Transformations transformations);

// Puts the stored picture's rows first … end - 1, held in rows (32-bit pixels, stride bytes
// apart), at their upright places in upright, which has UprightSize(stored) and 32-bit pixels.
// Band by band, a picture can be turned upright as it decodes, with no second full-size copy.
void PlaceRows(const uchar *rows, qsizetype stride, int first, int end, QSize stored, Transformations transformations,
    QImage &upright);

// The whole of a 32-bit picture turned upright, in a new picture (the same one when nothing is
// to be done); a null picture when its memory cannot be had.
QImage Upright(const QImage &stored, Transformations transformations);

// The camera's orientation number (1 upright … 8) that asks for these transformations.
int ExifOrientation(Transformations transformations);

} // namespace PhotoOrientation
