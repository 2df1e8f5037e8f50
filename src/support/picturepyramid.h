#pragma once

#include <QImage>
#include <QSize>

#include <vector>

// A picture and copies of it halved again and again, made when first asked for. Drawing a large
// photograph small starts from the smallest copy that still holds enough pixels, so the cost of
// scaling follows the size on screen, not the size of the photograph.
class CPicturePyramid final
{
public:
    CPicturePyramid() = default;
    CPicturePyramid(const CPicturePyramid &) = delete;
    CPicturePyramid &operator=(const CPicturePyramid &) = delete;
    // A pyramid made on a worker is handed to the window's thread whole.
    CPicturePyramid(CPicturePyramid &&) = default;
    CPicturePyramid &operator=(CPicturePyramid &&) = default;

    // Replaces the picture; the halved copies are remade on demand into the buffers already held.
    void SetPicture(const QImage &picture);
    // Replaces the picture with one whose first halved copy (made by Halve) is already at hand.
    void SetPicture(const QImage &picture, const QImage &half);

    // For a 32-bit picture being made band by band, its first halved copy can be made alongside:
    // BeginHalf with the picture's size, HalveBand for each band of rows as it is finished (from
    // any thread, bands apart), then SetHalvedPicture once all are.
    void BeginHalf(QSize pictureSize);
    void HalveBand(const QImage &picture, int first, int end);
    void SetHalvedPicture(const QImage &picture);
    void Clear();
    // Lets go of the picture (keeping the halved copies' buffers), so its owner can rewrite it in
    // place; empty until the next SetPicture.
    void ReleasePicture();

    bool IsEmpty() const { return m_levels.empty() || m_levels.front().isNull(); }
    QSize Size() const { return IsEmpty() ? QSize() : m_levels.front().size(); }
    // Changes whenever the picture does, so drawings made from it can tell they are out of date;
    // no two pyramids share one.
    quint64 Generation() const { return m_generation; }

    // The smallest copy at least as large as size on both sides (the picture itself when none is).
    const QImage &AtLeast(QSize size);

    // A copy half as wide and half as high (sides cut to whole pixels, at least one), each pixel the
    // mean of the two by two it covers. 32-bit pictures only; into reuse when it fits.
    static QImage Halve(const QImage &picture, QImage reuse = {});

private:
    static void HalveRows(const QImage &picture, uchar *half, qsizetype stride, int halfWidth, int first, int end);

    std::vector<QImage> m_levels; // [0] is the picture
    uchar *m_halfBits = nullptr; // the first halved copy's pixels, between BeginHalf and SetHalvedPicture
    size_t m_built = 0; // how many levels are current
    quint64 m_generation = 0;
};
