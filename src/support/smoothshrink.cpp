#include "smoothshrink.h"

#include <QColorSpace>

#include <algorithm>
#include <immintrin.h>
#include <vector>

namespace SmoothShrink {

namespace {

// Weights are fixed point with 14 bits after the point; a column's (and a row's) add up to one.
constexpr int kOne = 1 << 14;
// Taps read four source pixels at a time; weights beyond a column's last tap are zero.
constexpr int kTapsPerLoad = 4;
constexpr int kChannels = 4;

// The source pixels (or rows) one destination pixel (or row) averages, and their weights: the
// first, then `middle` for every one between, then the last, as QImage's smooth scaling has them.
struct Span
{
    int first = 0;
    int count = 0;
    int firstWeight = 0;
    int middleWeight = 0;
    int lastWeight = 0;

    int Weight(int tap) const
    {
        if (tap == 0)
            return firstWeight;
        return tap == count - 1 ? lastWeight : middleWeight;
    }
};

// Destination pixel i covers the source from i * source / destination in 16.16 fixed point; its
// first weight is the part of the first pixel it covers.
std::vector<Span> spans(int source, int destination)
{
    const qint64 step = (qint64(source) << 16) / destination;
    const int middle = int(((qint64(destination) << 14) + source - 1) / source);
    std::vector<Span> result(static_cast<size_t>(destination));
    qint64 position = 0;
    for (Span &span : result) {
        span.first = int(position >> 16);
        span.firstWeight = int(((0x10000 - (position & 0xffff)) * middle) >> 16);
        span.middleWeight = middle;
        span.count = 1;
        int left = kOne - span.firstWeight;
        for (; left > middle; left -= middle)
            ++span.count;
        span.lastWeight = left;
        ++span.count;
        position += step;
    }
    return result;
}

bool withinSource(const std::vector<Span> &spans, int source)
{
    return std::all_of(spans.begin(), spans.end(),
        [source](const Span &span) { return span.first >= 0 && span.first + span.count <= source; });
}

// One row of the picture averaged across: for every destination column and channel, the weighted
// sum of its source pixels divided by 16, as the smooth scaling keeps it between its two passes.
// Columns go in pairs through 256-bit multiply-adds: each 16-bit lane pair holds one channel of two
// neighbouring source pixels and the weights of those two taps.
class RowAverager
{
public:
    RowAverager(std::vector<Span> columns, int sourceWidth)
        : m_columns(std::move(columns))
    {
        int loads = 1;
        for (const Span &span : m_columns)
            loads = std::max(loads, (span.count + kTapsPerLoad - 1) / kTapsPerLoad);
        m_loads = loads;
        // A load reads kTapsPerLoad pixels: the last columns, whose loads would reach past the
        // row, and an odd one out, are summed one tap at a time.
        m_paired = Width() & ~1;
        while (m_paired > 0 && m_columns[size_t(m_paired - 1)].first + m_loads * kTapsPerLoad > sourceWidth)
            m_paired -= 2;
        m_paired = std::max(m_paired, 0);
        // For each pair of columns and load: the weights of taps 0 and 1, then of taps 2 and 3,
        // the first column's in the low 128 bits, the second's in the high.
        m_weights.assign(size_t(m_paired / 2) * size_t(m_loads) * 2 * 16, 0);
        for (int x = 0; x < m_paired; ++x) {
            const Span &span = m_columns[size_t(x)];
            for (int tap = 0; tap < span.count; ++tap) {
                const int load = tap / kTapsPerLoad;
                const int half = (tap % kTapsPerLoad) / 2; // taps 0 and 1, or 2 and 3
                const size_t vector = ((size_t(x / 2) * size_t(m_loads) + size_t(load)) * 2 + size_t(half)) * 16;
                for (int channel = 0; channel < kChannels; ++channel)
                    m_weights[vector + size_t(x % 2) * 8 + size_t(channel) * 2 + size_t(tap % 2)]
                        = qint16(span.Weight(tap));
            }
        }
    }

    int Width() const { return int(m_columns.size()); }

    void Average(const uchar *row, quint32 *out) const
    {
        averagePairs(row, out);
        for (int x = m_paired; x < Width(); ++x)
            averageOne(row, x, out + size_t(x) * kChannels);
    }

private:
    void averageOne(const uchar *row, int x, quint32 *out) const
    {
        const Span &span = m_columns[size_t(x)];
        quint32 sums[kChannels] = {};
        for (int tap = 0; tap < span.count; ++tap) {
            const uchar *pixel = row + size_t(span.first + tap) * kChannels;
            for (int c = 0; c < kChannels; ++c)
                sums[c] += quint32(pixel[c]) * quint32(span.Weight(tap));
        }
        for (int c = 0; c < kChannels; ++c)
            out[c] = sums[c] >> 4;
    }

    __attribute__((target("avx2"))) void averagePairs(const uchar *row, quint32 *out) const
    {
        // Pixels 0 and 1 of four, and 2 and 3, as 16-bit channel pairs: b0 b1 g0 g1 r0 r1 a0 a1.
        const __m256i taps01 = _mm256_setr_epi8(0, -1, 4, -1, 1, -1, 5, -1, 2, -1, 6, -1, 3, -1, 7, -1, //
            0, -1, 4, -1, 1, -1, 5, -1, 2, -1, 6, -1, 3, -1, 7, -1);
        const __m256i taps23 = _mm256_setr_epi8(8, -1, 12, -1, 9, -1, 13, -1, 10, -1, 14, -1, 11, -1, 15, -1, //
            8, -1, 12, -1, 9, -1, 13, -1, 10, -1, 14, -1, 11, -1, 15, -1);
        const qint16 *weights = m_weights.data();
        for (int x = 0; x < m_paired; x += 2) {
            const uchar *left = row + size_t(m_columns[size_t(x)].first) * kChannels;
            const uchar *right = row + size_t(m_columns[size_t(x + 1)].first) * kChannels;
            __m256i sums = _mm256_setzero_si256();
            for (int load = 0; load < m_loads; ++load) {
                const __m256i pixels = _mm256_loadu2_m128i(reinterpret_cast<const __m128i *>(right + load * 16),
                    reinterpret_cast<const __m128i *>(left + load * 16));
                const auto *pairWeights = reinterpret_cast<const __m256i *>(weights);
                sums = _mm256_add_epi32(
                    sums, _mm256_madd_epi16(_mm256_shuffle_epi8(pixels, taps01), _mm256_loadu_si256(pairWeights)));
                sums = _mm256_add_epi32(
                    sums, _mm256_madd_epi16(_mm256_shuffle_epi8(pixels, taps23), _mm256_loadu_si256(pairWeights + 1)));
                weights += 32;
            }
            _mm256_storeu_si256(reinterpret_cast<__m256i *>(out + size_t(x) * kChannels), _mm256_srli_epi32(sums, 4));
        }
    }

    std::vector<Span> m_columns;
    int m_loads = 1;
    int m_paired = 0; // the columns averaged in pairs, from the first
    std::vector<qint16> m_weights;
};

// A destination row: the rows averaged across, weighed and summed (fixed point, 24 bits after the
// point), opaque.
__attribute__((target("avx2"))) void weighRows(
    const quint32 *const *averaged, const int *weights, int taps, int width, QRgb *out)
{
    const __m256i opaque = _mm256_set1_epi32(int(0xff000000u));
    // After packing, pixels 0 and 2 lie in the low 128 bits, 1 and 3 in the high.
    const __m256i inOrder = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    int x = 0;
    for (; x + 4 <= width; x += 4) {
        __m256i first = _mm256_setzero_si256(); // pixels 0 and 1
        __m256i second = _mm256_setzero_si256(); // pixels 2 and 3
        for (int tap = 0; tap < taps; ++tap) {
            const __m256i weight = _mm256_set1_epi32(weights[tap]);
            const auto *four = reinterpret_cast<const __m256i *>(averaged[tap] + size_t(x) * kChannels);
            first = _mm256_add_epi32(first, _mm256_mullo_epi32(_mm256_loadu_si256(four), weight));
            second = _mm256_add_epi32(second, _mm256_mullo_epi32(_mm256_loadu_si256(four + 1), weight));
        }
        const __m256i words = _mm256_packus_epi32(_mm256_srli_epi32(first, 24), _mm256_srli_epi32(second, 24));
        const __m256i bytes = _mm256_permutevar8x32_epi32(_mm256_packus_epi16(words, words), inOrder);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + x), _mm256_castsi256_si128(_mm256_or_si256(bytes, opaque)));
    }
    for (; x < width; ++x) {
        quint32 sums[kChannels] = {};
        for (int tap = 0; tap < taps; ++tap) {
            for (int c = 0; c < kChannels; ++c)
                sums[c] += averaged[tap][size_t(x) * kChannels + size_t(c)] * quint32(weights[tap]);
        }
        out[x] = 0xff000000u | ((sums[2] >> 24) << 16) | ((sums[1] >> 24) << 8) | (sums[0] >> 24);
    }
}

void copyDetails(const QImage &from, QImage &to)
{
    to.setDotsPerMeterX(from.dotsPerMeterX());
    to.setDotsPerMeterY(from.dotsPerMeterY());
    to.setDevicePixelRatio(from.devicePixelRatio());
    for (const QString &key : from.textKeys())
        to.setText(key, from.text(key));
    to.setColorSpace(from.colorSpace());
}

bool fastPathTakes(const QImage &picture, QSize size)
{
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2 && picture.format() == QImage::Format_RGB32 && size.width() > 0 && size.height() > 0
        && size.width() < picture.width() && size.height() < picture.height();
}

QImage shrunk(const QImage &picture, QSize size, std::vector<Span> columns, const std::vector<Span> &rows,
    const RowsReady &rowsReady)
{
    QImage result(size, QImage::Format_RGB32);
    if (result.isNull())
        return {};
    const RowAverager averager(std::move(columns), picture.width());
    const size_t rowValues = size_t(size.width()) * kChannels;
    // The source rows averaged last, enough for the tallest span: row r in place r % ring.
    int ring = 1;
    for (const Span &span : rows)
        ring = std::max(ring, span.count);
    std::vector<quint32> averaged(size_t(ring) * rowValues);
    std::vector<const quint32 *> taps(static_cast<size_t>(ring));
    std::vector<int> weights(static_cast<size_t>(ring));
    int nextRow = 0;
    for (int y = 0; y < size.height(); ++y) {
        const Span &span = rows[size_t(y)];
        const int end = span.first + span.count;
        if (rowsReady && end > nextRow && !rowsReady(end))
            return {};
        for (; nextRow < end; ++nextRow)
            averager.Average(picture.constScanLine(nextRow), averaged.data() + size_t(nextRow % ring) * rowValues);
        for (int tap = 0; tap < span.count; ++tap) {
            taps[size_t(tap)] = averaged.data() + size_t((span.first + tap) % ring) * rowValues;
            weights[size_t(tap)] = span.Weight(tap);
        }
        weighRows(taps.data(), weights.data(), span.count, size.width(), reinterpret_cast<QRgb *>(result.scanLine(y)));
    }
    copyDetails(picture, result);
    return result;
}

} // namespace

QImage Scaled(const QImage &picture, QSize size, const RowsReady &rowsReady)
{
    if (fastPathTakes(picture, size)) {
        std::vector<Span> columns = spans(picture.width(), size.width());
        const std::vector<Span> rows = spans(picture.height(), size.height());
        if (withinSource(columns, picture.width()) && withinSource(rows, picture.height()))
            return shrunk(picture, size, std::move(columns), rows, rowsReady);
    }
    if (rowsReady && !rowsReady(picture.height()))
        return {};
    return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace SmoothShrink
