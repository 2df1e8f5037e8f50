#pragma once

#include <QImage>
#include <QSize>

#include <functional>

// Shrinks opaque 32-bit pictures by averaging areas: the pixels QImage::scaled with
// Qt::SmoothTransformation gives, exactly, at a fraction of its processor time. Each row of the
// picture is read once and in order, so a photograph can be shrunk while it is still decoding.
namespace SmoothShrink {

// Told before rows of the picture are read: returns once the rows above end may be read, false
// to give the shrinking up.
using RowsReady = std::function<bool(int end)>;

// The picture scaled to size, smoothly, with the picture's density, texts and colour space; null
// when rowsReady gave it up. Other pictures, and sizes that do not shrink both sides, are scaled
// by QImage::scaled once all their rows are ready.
QImage Scaled(const QImage &picture, QSize size, const RowsReady &rowsReady = {});

} // namespace SmoothShrink
