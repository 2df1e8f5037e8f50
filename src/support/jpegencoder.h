#pragma once

#include <QImage>

#include <functional>

class QIODevice;

// Encodes 32-bit pictures to JPEG with libjpeg, reading their pixels as they lie in memory rather
// than copying each row into RGB first as a general image writer does. The bytes are those Qt's
// JPEG writer makes of the same picture: the same density, quantisation, comments ("key: value",
// in the order of the keys) and colour profile, unless that profile is not one of red, green and
// blue (a grey or CMYK one kept from a file), which is left out.
namespace JpegEncoder {

// Whether Write takes the picture: RGB32, ARGB32 or premultiplied ARGB32 (alpha is left out).
bool Takes(const QImage &picture);

// Told before rows of the picture are read: returns once the rows above end may be read, false
// to give the encoding up. Lets a picture be encoded while it is still being decoded.
using RowsReady = std::function<bool(int end)>;

// Writes picture to device at quality 0 … 100 (negative: libjpeg's 75). False when it cannot be
// encoded, the device does not take all of it, or rowsReady gave it up.
bool Write(const QImage &picture, QIODevice &device, int quality, const RowsReady &rowsReady = {});

} // namespace JpegEncoder
