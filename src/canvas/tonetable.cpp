/*
 * Adjusts brightness and contrast along two routes. Build makes an exact table and Map sends a
 * whole picture through it, while Preview evaluates the same line in integers for part of a
 * picture, with SSE2 where it is compiled in. Map's bands share the source and the table for
 * reading and write separate rows, so they need no locking among themselves.
 */
#include "tonetable.h"

#include "support/rowbands.h"

#include <algorithm>
#include <cmath>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace ToneTable {

namespace {

constexpr float kContrastUnit = 100.0f;
constexpr float kMidGrey = 128.0f;
constexpr int kBytesPer24BitPixel = 3;
constexpr int kBytesPer32BitPixel = 4;
constexpr int kRowsPerChunk = 64;

// qRgb writes alpha 255, so the unused top byte of the source neither passes through the table nor
// reaches the target.
void mapOpaqueRow(const QRgb *source, QRgb *target, int width, const Table &t)
{
    for (int x = 0; x < width; ++x) {
        const QRgb p = source[x];
        target[x] = qRgb(t[size_t(qRed(p))], t[size_t(qGreen(p))], t[size_t(qBlue(p))]);
    }
}

void mapAlphaRow(const QRgb *source, QRgb *target, int width, const Table &t)
{
    for (int x = 0; x < width; ++x) {
        const QRgb p = source[x];
        target[x] = qRgba(t[size_t(qRed(p))], t[size_t(qGreen(p))], t[size_t(qBlue(p))], t[size_t(qAlpha(p))]);
    }
}

// One table serves all the colours, so the channel order does not matter and RGB888 and BGR888 can
// share this loop.
void mapByteRow(const uchar *source, uchar *target, int count, const Table &t)
{
    for (int i = 0; i < count; ++i)
        target[i] = t[source[i]];
}

// The preview's straight line in whole numbers: each byte i becomes ((i - 128) slope + 32) / 64 +
// offset, which stays within 16 bits for every contrast and brightness.
struct PreviewLine
{
    // Contrast 50 gives 150 * 64 / 100 = 96, which stands for a factor of 1.5.
    qint16 slope; // 64 k, rounded
    qint16 offset; // brightness + 128

    static constexpr int kShift = 6;
    static constexpr int kHalf = 1 << (kShift - 1);

    PreviewLine(int contrast, int brightness)
        : slope(qint16(std::lround((float(contrast) + kContrastUnit) * (1 << kShift) / kContrastUnit)))
        , offset(qint16(brightness + int(kMidGrey)))
    { }

    // With contrast 50 and brightness 10, byte 200 gives (72 * 96 + 32) >> 6 = 108, plus 138 is
    // 246. Below mid grey the shift rounds downwards, so the added half still rounds to nearest:
    // byte 100 gives -2656 >> 6 = -42 and ends as 96.
    uchar operator()(uchar i) const
    {
        return uchar(std::clamp((((i - int(kMidGrey)) * slope + kHalf) >> kShift) + offset, 0, 255));
    }
};

constexpr quint32 kOpaque = 0xFF000000;

// One row of opaque 32-bit pixels; sixteen bytes at a time where the processor can.
void previewRow(const uchar *source, uchar *target, int width, const PreviewLine &line)
{
    // Both loops share x. With SSE2 a row 10 pixels wide has 8 done in fours and the last 2
    // singly; without it the second loop does the whole row.
    int x = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i mid = _mm_set1_epi16(qint16(kMidGrey));
    const __m128i slope = _mm_set1_epi16(line.slope);
    const __m128i half = _mm_set1_epi16(PreviewLine::kHalf);
    const __m128i offset = _mm_set1_epi16(line.offset);
    const __m128i opaque = _mm_set1_epi32(int(kOpaque));
    // The same arithmetic as PreviewLine's call operator, on eight 16-bit values at once. The low
    // half of the product is enough because it fits in 16 bits, and the arithmetic shift keeps the
    // sign. Change both together, or the last pixels of a row will differ from the rest.
    const auto words = [&](__m128i w) {
        const __m128i sloped = _mm_add_epi16(_mm_mullo_epi16(_mm_sub_epi16(w, mid), slope), half);
        return _mm_add_epi16(_mm_srai_epi16(sloped, PreviewLine::kShift), offset);
    };
    constexpr int kPixelsAtOnce = 4;
    for (; x + kPixelsAtOnce <= width; x += kPixelsAtOnce) {
        // An unaligned load, because the previewed part may start at any pixel of a row.
        const __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i *>(source) + x / kPixelsAtOnce);
        // Packing back to bytes saturates, which is the clamp to 0 … 255.
        const __m128i out = _mm_packus_epi16(words(_mm_unpacklo_epi8(in, zero)), words(_mm_unpackhi_epi8(in, zero)));
        // The alpha byte went through the line like a colour, so it is forced back to 255 here.
        _mm_storeu_si128(reinterpret_cast<__m128i *>(target) + x / kPixelsAtOnce, _mm_or_si128(out, opaque));
    }
#endif
    const auto *from = reinterpret_cast<const QRgb *>(source);
    auto *to = reinterpret_cast<QRgb *>(target);
    for (; x < width; ++x)
        to[x] = qRgb(line(uchar(qRed(from[x]))), line(uchar(qGreen(from[x]))), line(uchar(qBlue(from[x]))));
}

} // namespace

Table Build(int contrast, int brightness)
{
    const float k = (float(contrast) + kContrastUnit) / kContrastUnit;
    const float offset = float(brightness) + kMidGrey;
    Table table {};
    for (int i = 0; i < int(table.size()); ++i) {
        // The cast cuts towards zero, which rounds half up for positive values; negative ones end
        // at 0 anyway. Contrast 20 and brightness 0 turn byte 200 into 1.2 * 72 + 128.5 = 214.9,
        // stored as 214.
        const int value = int(k * (float(i) - kMidGrey) + offset + 0.5f);
        table[size_t(i)] = uchar(std::clamp(value, 0, 255));
    }
    return table;
}

// Map's switch treats whatever passes here and is not RGB32 or ARGB32 as 24-bit, so a format added
// here needs a matching case there.
bool Supports(QImage::Format format)
{
    switch (format) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_RGB888:
    case QImage::Format_BGR888:
        return true;
    default:
        return false;
    }
}

void Map(const QImage &from, QImage &to, const Table &table, const RowsMapped &mapped)
{
    if (!Supports(from.format())) {
        to = from;
        return;
    }
    // Reuse saves an allocation when pictures of one size are mapped repeatedly. A target shared
    // with another QImage is replaced, since writing to it would first copy pixels that are about
    // to be overwritten.
    const bool reusable = to.size() == from.size() && to.format() == from.format() && to.isDetached()
        && to.constBits() != from.constBits();
    if (!reusable)
        to = QImage(from.size(), from.format());
    const int width = from.width();
    uchar *const bits = to.bits(); // detached here, not by threads
    // Rows may be padded, so the step between them is not the width times the pixel size: five
    // 24-bit pixels take 15 bytes in a row of 16.
    const qsizetype stride = to.bytesPerLine();
    const auto mapRow = [&](int y) {
        const uchar *source = from.constScanLine(y);
        uchar *target = bits + y * stride;
        switch (from.format()) {
        case QImage::Format_RGB32:
            mapOpaqueRow(reinterpret_cast<const QRgb *>(source), reinterpret_cast<QRgb *>(target), width, table);
            break;
        case QImage::Format_ARGB32:
            mapAlphaRow(reinterpret_cast<const QRgb *>(source), reinterpret_cast<QRgb *>(target), width, table);
            break;
        default: // 24-bit: the row's colour bytes, not its padding
            mapByteRow(source, target, width * kBytesPer24BitPixel, table);
            break;
        }
    };
    // In chunks small enough to stay in the processor's cache for whoever reads them next.
    InRowBands(from.height(), [&](int first, int end) {
        // A band of rows 0 to 149 is reported as 0-64, 64-128 and 128-150, each end exclusive.
        // Bands can run at the same time, so mapped must cope with concurrent calls.
        for (int chunk = first; chunk < end; chunk += kRowsPerChunk) {
            const int chunkEnd = std::min(chunk + kRowsPerChunk, end);
            for (int y = chunk; y < chunkEnd; ++y)
                mapRow(y);
            // An empty std::function must not be called; it would throw.
            if (mapped)
                mapped(chunk, chunkEnd);
        }
    });
}

void Preview(const QImage &from, const QRect &area, QImage &to, QPoint at, int contrast, int brightness)
{
    Q_ASSERT(from.format() == QImage::Format_RGB32 && to.depth() == 32);
    // The target's bounds are moved into source coordinates so that one intersection clips against
    // both pictures. With area at (100, 50) sized 200 x 100, at (-20, 0) and a target of 160 x
    // 100, the part kept is x 120 to 279.
    const QRect part = area.intersected(from.rect()).intersected(to.rect().translated(area.topLeft() - at));
    // Moves the corner by what was cut off at the left and top; in that example (-20, 0) becomes
    // (0, 0), so the row pointers below start inside the target.
    const QPoint target = at + (part.topLeft() - area.topLeft());
    const PreviewLine line(contrast, brightness);
    // Without an overlap part is empty, its height is 0 and nothing is written.
    for (int y = 0; y < part.height(); ++y) {
        const uchar *row = from.constScanLine(part.top() + y) + qsizetype(part.left()) * kBytesPer32BitPixel;
        previewRow(row, to.scanLine(target.y() + y) + qsizetype(target.x()) * kBytesPer32BitPixel, part.width(), line);
    }
}

} // namespace ToneTable
