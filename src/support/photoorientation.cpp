#include "photoorientation.h"

#include <QColorSpace>
#include <QImage>

#include <algorithm>
#include <array>

namespace PhotoOrientation {

namespace {

// Rows turned per pass over a whole picture: a quarter turn writes each upright row a band's
// width at a time, which keeps both pictures' memory close at hand.
constexpr int kRowsPerPass = 64;

void placeRowsStraight(
    const uchar *rows, qsizetype stride, int first, int end, QSize stored, bool mirror, bool flip, QImage &upright)
{
    const int width = stored.width();
    for (int y = first; y < end; ++y) {
        const auto *source = reinterpret_cast<const quint32 *>(rows + qsizetype(y - first) * stride);
        auto *target = reinterpret_cast<quint32 *>(upright.scanLine(flip ? stored.height() - 1 - y : y));
        if (mirror)
            std::reverse_copy(source, source + width, target);
        else
            std::copy(source, source + width, target);
    }
}

// A quarter turn clockwise after the mirrorings: stored pixel (x, y) lands in upright row x
// (mirrored: width - 1 - x), column height - 1 - y (flipped: y).
void placeRowsTurned(
    const uchar *rows, qsizetype stride, int first, int end, QSize stored, bool mirror, bool flip, QImage &upright)
{
    const int width = stored.width();
    const int height = stored.height();
    for (int x = 0; x < width; ++x) {
        auto *target = reinterpret_cast<quint32 *>(upright.scanLine(mirror ? width - 1 - x : x));
        for (int y = first; y < end; ++y) {
            const auto *source = reinterpret_cast<const quint32 *>(rows + qsizetype(y - first) * stride);
            target[flip ? y : height - 1 - y] = source[x];
        }
    }
}

} // namespace

QSize UprightSize(QSize stored, Transformations transformations)
{
    return transformations.testFlag(QImageIOHandler::TransformationRotate90) ? stored.transposed() : stored;
}

void PlaceRows(const uchar *rows, qsizetype stride, int first, int end, QSize stored, Transformations transformations,
    QImage &upright)
{
    const bool mirror = transformations.testFlag(QImageIOHandler::TransformationMirror);
    const bool flip = transformations.testFlag(QImageIOHandler::TransformationFlip);
    if (transformations.testFlag(QImageIOHandler::TransformationRotate90))
        placeRowsTurned(rows, stride, first, end, stored, mirror, flip, upright);
    else
        placeRowsStraight(rows, stride, first, end, stored, mirror, flip, upright);
}

QImage Upright(const QImage &stored, Transformations transformations)
{
    if (transformations == QImageIOHandler::TransformationNone)
        return stored;
    QImage upright(UprightSize(stored.size(), transformations), stored.format());
    if (upright.isNull())
        return {};
    for (int first = 0; first < stored.height(); first += kRowsPerPass) {
        const int end = std::min(first + kRowsPerPass, stored.height());
        PlaceRows(
            stored.constScanLine(first), stored.bytesPerLine(), first, end, stored.size(), transformations, upright);
    }
    upright.setColorSpace(stored.colorSpace());
    return upright;
}

int ExifOrientation(Transformations transformations)
{
    // Indexed by the transformation flags (mirror 1, flip 2, quarter turn 4).
    constexpr std::array<int, 8> kOrientations {1, 2, 4, 3, 6, 7, 5, 8};
    return kOrientations[size_t(transformations.toInt() & 7)];
}

} // namespace PhotoOrientation
