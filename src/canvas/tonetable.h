#pragma once

#include <QImage>
#include <QRect>
#include <QtGlobal>

#include <array>
#include <functional>

// The brightness and contrast adjustment of the displayed picture: one 256-entry table applied to
// every colour byte.
namespace ToneTable {

using Table = std::array<uchar, 256>;

// k = (contrast + 100) / 100 and o = brightness + 128, then each byte i becomes k (i - 128) + o,
// rounded half up and limited to 0 … 255, computed in single precision.
Table Build(int contrast, int brightness);

// Whether Map adjusts pictures of this format: the three colour bytes of 24-bit and opaque 32-bit
// pixels, all four bytes of 32-bit pixels with alpha.
bool Supports(QImage::Format format);

// Told, on the thread that mapped them, of each chunk of rows first … end - 1 as soon as it is
// mapped; first is even.
using RowsMapped = std::function<void(int first, int end)>;

// Writes from, mapped through the table, into to (made the size and format of from unless it
// already is and is not shared with another picture), in bands over the processors. A format Map
// does not adjust is copied unchanged, and mapped is not called.
void Map(const QImage &from, QImage &to, const Table &table, const RowsMapped &mapped = {});

// The same adjustment made quickly for a preview, within two levels of the table: the part area
// of an opaque 32-bit picture written opaque into the 32-bit picture to, its corner at at; what
// falls outside to is left out.
void Preview(const QImage &from, const QRect &area, QImage &to, QPoint at, int contrast, int brightness);

} // namespace ToneTable
