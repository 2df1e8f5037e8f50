#include "picturepyramid.h"

#include "rowbands.h"

#include <algorithm>
#include <atomic>

namespace {

// Two colour channels of a pixel in the low bytes of two 16-bit lanes, so that four pixels can be
// summed without one channel spilling into the next.
constexpr quint32 kLaneMask = 0x00FF00FF;
constexpr quint32 kLaneHalf = 0x00020002; // rounds the mean of four half up

quint32 mean4(quint32 a, quint32 b, quint32 c, quint32 d)
{
    const quint32 low = (a & kLaneMask) + (b & kLaneMask) + (c & kLaneMask) + (d & kLaneMask) + kLaneHalf;
    const quint32 high
        = ((a >> 8) & kLaneMask) + ((b >> 8) & kLaneMask) + ((c >> 8) & kLaneMask) + ((d >> 8) & kLaneMask) + kLaneHalf;
    return ((low >> 2) & kLaneMask) | (((high >> 2) & kLaneMask) << 8);
}

QImage to32Bit(const QImage &picture)
{
    if (picture.depth() == 32)
        return picture;
    return picture.convertToFormat(
        picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
}

// Generations count across all pyramids, so a drawing kept from one never passes for another's.
quint64 nextGeneration()
{
    static std::atomic<quint64> last {0};
    return ++last;
}

} // namespace

void CPicturePyramid::SetPicture(const QImage &picture)
{
    if (m_levels.empty())
        m_levels.emplace_back();
    m_levels.front() = to32Bit(picture);
    m_built = 1;
    m_generation = nextGeneration();
}

void CPicturePyramid::SetPicture(const QImage &picture, const QImage &half)
{
    SetPicture(picture);
    const QSize halfSize(std::max(picture.width() / 2, 1), std::max(picture.height() / 2, 1));
    if (half.size() != halfSize || half.format() != m_levels.front().format())
        return; // made again on demand
    if (m_levels.size() < 2)
        m_levels.resize(2);
    m_levels[1] = half;
    m_built = 2;
}

void CPicturePyramid::BeginHalf(QSize pictureSize)
{
    const QSize half(std::max(pictureSize.width() / 2, 1), std::max(pictureSize.height() / 2, 1));
    if (m_levels.size() < 2)
        m_levels.resize(2);
    m_levels.front() = QImage();
    m_built = 0;
    QImage &level = m_levels[1];
    if (level.size() != half || level.format() != QImage::Format_RGB32 || !level.isDetached())
        level = QImage(half, QImage::Format_RGB32);
    m_halfBits = level.bits();
}

void CPicturePyramid::HalveBand(const QImage &picture, int first, int end)
{
    Q_ASSERT(m_halfBits && first % 2 == 0 && picture.format() == QImage::Format_RGB32);
    const QImage &half = m_levels[1];
    // The last band finishes the copy: a picture one row high has its row counted twice.
    const int halfEnd = end >= picture.height() ? half.height() : end / 2;
    HalveRows(picture, m_halfBits, half.bytesPerLine(), half.width(), first / 2, halfEnd);
}

void CPicturePyramid::SetHalvedPicture(const QImage &picture)
{
    m_levels.front() = picture;
    m_built = 2;
    m_halfBits = nullptr;
    m_generation = nextGeneration();
}

void CPicturePyramid::ReleasePicture()
{
    if (!m_levels.empty())
        m_levels.front() = QImage();
    m_built = 0;
    m_generation = nextGeneration();
}

void CPicturePyramid::Clear()
{
    m_levels.clear();
    m_built = 0;
    m_generation = nextGeneration();
}

const QImage &CPicturePyramid::AtLeast(QSize size)
{
    static const QImage none;
    if (IsEmpty())
        return none;
    size_t level = 0;
    for (;;) {
        const QSize current = m_levels[level].size();
        const QSize half(current.width() / 2, current.height() / 2);
        if (half.width() < std::max(size.width(), 1) || half.height() < std::max(size.height(), 1))
            return m_levels[level];
        if (level + 1 >= m_built) {
            if (m_levels.size() <= level + 1)
                m_levels.emplace_back();
            m_levels[level + 1] = Halve(m_levels[level], std::move(m_levels[level + 1]));
            m_built = level + 2;
        }
        ++level;
    }
}

QImage CPicturePyramid::Halve(const QImage &picture, QImage reuse)
{
    const QSize half(std::max(picture.width() / 2, 1), std::max(picture.height() / 2, 1));
    QImage result = std::move(reuse);
    if (result.size() != half || result.format() != picture.format() || !result.isDetached())
        result = QImage(half, picture.format());
    uchar *const bits = result.bits(); // detached here, not by threads
    const qsizetype stride = result.bytesPerLine();
    InRowBands(half.height(), [&](int first, int end) { HalveRows(picture, bits, stride, half.width(), first, end); });
    return result;
}

// Rows first … end - 1 of the halved copy.
void CPicturePyramid::HalveRows(const QImage &picture, uchar *half, qsizetype stride, int halfWidth, int first, int end)
{
    // A side of one pixel is not halved: its single row or column counts twice.
    const int dx = picture.width() > 1 ? 1 : 0;
    const int dy = picture.height() > 1 ? 1 : 0;
    for (int y = first; y < end; ++y) {
        const auto *top = reinterpret_cast<const quint32 *>(picture.constScanLine(y * 2 * dy));
        const auto *bottom = reinterpret_cast<const quint32 *>(picture.constScanLine(y * 2 * dy + dy));
        auto *target = reinterpret_cast<quint32 *>(half + y * stride);
        for (int x = 0; x < halfWidth; ++x) {
            const int left = x * 2 * dx;
            target[x] = mean4(top[left], top[left + dx], bottom[left], bottom[left + dx]);
        }
    }
}
