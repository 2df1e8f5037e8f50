/*
 * Draws small synthetic pictures through CScaledPicture into plain QImages and checks the
 * resulting pixels, either at computed positions or against a reference image. A CPicturePyramid
 * holds the source picture and its reduced sizes, and CScaledPicture draws from it under a
 * DrTransform of scale and offset. CScaledPicture keeps its last drawing between calls, so the
 * order of draws on one object is part of what several tests check. A second, fresh object
 * supplies the drawing that has no history.
 */
#include "canvas/scaledpicture.h"
#include "canvas/tonetable.h"
#include "support/picturepyramid.h"

#include <QPainter>
#include <QTest>

using Quality = CScaledPicture::Quality;
using Drawn = CScaledPicture::Drawn;

namespace {

// For an odd width the right half takes the extra column: 5 splits into 2 and 3. Together the two
// rectangles cover the whole image, which matters because a new QImage starts with undefined
// pixels.
QImage halves(QSize size, QRgb left, QRgb right)
{
    QImage picture(size, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.fillRect(0, 0, size.width() / 2, size.height(), QColor::fromRgb(left));
    painter.fillRect(size.width() / 2, 0, size.width() - size.width() / 2, size.height(), QColor::fromRgb(right));
    return picture;
}

// Neighbours along a row or column have opposite colours, so reading one pixel too far along
// either axis changes the result.
QImage checkerboard(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            picture.setPixel(x, y, (x + y) % 2 ? qRgb(250, 20, 20) : qRgb(20, 20, 250));
    }
    return picture;
}

// Every pixel its own colour, as a photograph's fine detail.
QImage noise(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    // The fixed seed gives the same picture on each run. The generator works modulo 2^32, where
    // the low bits repeat after short periods, so the shift below drops them.
    quint32 seed = 1;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            picture.setPixel(x, y, seed >> 8);
        }
    }
    return picture;
}

// Where the picture is smooth at the scale of a screen pixel, nearest pixels look like smooth ones.
QImage gradient(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // Each channel reaches 255 exactly at the far end, which is why the divisors are one
            // less than the size; both sides must be at least 2. At 2000 pixels wide red rises by
            // about 0.13 per pixel, so a screen pixel at scale 0.3 spans less than half a level of
            // red.
            picture.setPixel(x, y,
                qRgb(x * 255 / (size.width() - 1), y * 255 / (size.height() - 1),
                    (x + y) * 255 / (size.width() + size.height() - 2)));
        }
    }
    return picture;
}

// Draws once on a white canvas, so white in the result marks places the picture did not cover.
// What the call leaves in scaled stays there for the caller's next draw.
QImage drawn(CScaledPicture &scaled, CPicturePyramid &pyramid, const DrTransform &t, QSize canvas, Quality quality)
{
    QImage target(canvas, QImage::Format_RGB32);
    target.fill(Qt::white);
    QPainter painter(&target);
    scaled.Draw(painter, pyramid, t, target.rect(), quality);
    return target;
}

// Mean absolute difference per colour channel, from 0 to 255: images that differ by 3 in red alone
// give 1. Sizes are not compared, so b must cover at least the area of a.
double meanDifference(const QImage &a, const QImage &b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q));
        }
    }
    return sum / (3.0 * a.width() * a.height());
}

} // namespace

// Qt Test runs the private slots in the order declared and calls a slot named with the suffix
// _data first, to fill the rows for its test.
class TestScaledPicture final : public QObject
{
    Q_OBJECT

private slots:
    void halvingAveragesFourPixels();
    void pyramidStartsFromEnoughPixels();
    void pyramidFollowsANewPicture();
    void pictureLandsWhereTheTransformPutsIt_data();
    void pictureLandsWhereTheTransformPutsIt();
    void zoomedInPixelsBecomeBlocks();
    void smoothDrawingMatchesSmoothScaling();
    void panningAtTheSameScaleReusesTheSmoothDrawing();
    void aFastDrawingIsRedoneSmoothWhenStill();
    void aNewPictureIsNotMistakenForTheKeptOne();
    void aZoomShowsADraftThenTheSmoothDrawing_data();
    void aZoomShowsADraftThenTheSmoothDrawing();
    void aTonePreviewLooksLikeTheRemappedPicture_data();
    void aTonePreviewLooksLikeTheRemappedPicture();
};

// The 5 x 3 picture gives 2 x 1 blocks. The white pixel at (4, 2) belongs to neither, so the
// second block must stay pure black.
void TestScaledPicture::halvingAveragesFourPixels()
{
    QImage picture(5, 3, QImage::Format_RGB32);
    picture.fill(qRgb(0, 0, 0));
    picture.setPixel(0, 0, qRgb(1, 100, 255));
    picture.setPixel(1, 0, qRgb(2, 100, 255));
    picture.setPixel(0, 1, qRgb(2, 101, 255));
    picture.setPixel(1, 1, qRgb(1, 100, 254));
    picture.setPixel(4, 2, qRgb(255, 255, 255)); // the odd last column and row are dropped
    const QImage half = CPicturePyramid::Halve(picture);
    QCOMPARE(half.size(), QSize(2, 1));
    QCOMPARE(half.pixel(0, 0), qRgb(2, 100, 255)); // 1.5 rounds up, 100.25 down, 254.75 up
    QCOMPARE(half.pixel(1, 0), qRgb(0, 0, 0));

    // A side of one pixel stays one instead of becoming zero, and averaging then runs along the
    // other side alone: (0 + 10) / 2 = 5 and (20 + 30) / 2 = 25.
    QImage column(1, 4, QImage::Format_RGB32);
    for (int y = 0; y < 4; ++y)
        column.setPixel(0, y, qRgb(y * 10, 0, 0));
    const QImage narrow = CPicturePyramid::Halve(column);
    QCOMPARE(narrow.size(), QSize(1, 2));
    QCOMPARE(qRed(narrow.pixel(0, 0)), 5);
    QCOMPARE(qRed(narrow.pixel(0, 1)), 25);
}

void TestScaledPicture::pyramidStartsFromEnoughPixels()
{
    CPicturePyramid pyramid;
    QVERIFY(pyramid.IsEmpty());
    QVERIFY(pyramid.AtLeast(QSize(10, 10)).isNull());
    pyramid.SetPicture(halves(QSize(1000, 600), qRgb(255, 0, 0), qRgb(0, 0, 255)));
    // The smallest level that covers the request in both directions is expected. The levels are
    // 1000 x 600, 500 x 300, 250 x 150 and so on; 250 is too narrow for 300, and for 100 x 100 the
    // next level, 125 x 75, would be too low. One pixel over 500 already needs the full picture,
    // and a request beyond the picture gets the picture itself.
    QCOMPARE(pyramid.AtLeast(QSize(300, 200)).size(), QSize(500, 300));
    QCOMPARE(pyramid.AtLeast(QSize(100, 100)).size(), QSize(250, 150));
    QCOMPARE(pyramid.AtLeast(QSize(501, 10)).size(), QSize(1000, 600));
    QCOMPARE(pyramid.AtLeast(QSize(4000, 4000)).size(), QSize(1000, 600));
    const QImage &small = pyramid.AtLeast(QSize(2, 2));
    QCOMPARE(small.pixel(0, 0), qRgb(255, 0, 0));
    QCOMPARE(small.pixel(small.width() - 1, 0), qRgb(0, 0, 255));
}

void TestScaledPicture::pyramidFollowsANewPicture()
{
    CPicturePyramid pyramid;
    pyramid.SetPicture(halves(QSize(400, 400), qRgb(255, 0, 0), qRgb(255, 0, 0)));
    const quint64 first = pyramid.Generation();
    // Asking for a small level before the change matters: reduced levels of the red picture may
    // exist by then, and the same request after SetPicture must not return one of them.
    QCOMPARE(pyramid.AtLeast(QSize(50, 50)).pixel(10, 10), qRgb(255, 0, 0));
    pyramid.SetPicture(halves(QSize(400, 400), qRgb(0, 255, 0), qRgb(0, 255, 0)));
    QVERIFY(pyramid.Generation() != first);
    QCOMPARE(pyramid.AtLeast(QSize(50, 50)).pixel(10, 10), qRgb(0, 255, 0));
    pyramid.ReleasePicture();
    QVERIFY(pyramid.IsEmpty());
}

void TestScaledPicture::pictureLandsWhereTheTransformPutsIt_data()
{
    // The quality travels as an int, which a test column takes without registering the enum as a
    // metatype, and is cast back in the test.
    QTest::addColumn<int>("quality");
    QTest::addColumn<double>("scale");
    QTest::newRow("smooth, reduced") << int(Quality::Smooth) << 0.5;
    QTest::newRow("fast, reduced") << int(Quality::Fast) << 0.5;
    QTest::newRow("smooth, far reduced") << int(Quality::Smooth) << 0.125;
    QTest::newRow("fast, far reduced") << int(Quality::Fast) << 0.125;
}

void TestScaledPicture::pictureLandsWhereTheTransformPutsIt()
{
    QFETCH(int, quality);
    QFETCH(double, scale);
    CPicturePyramid pyramid;
    pyramid.SetPicture(halves(QSize(1600, 800), qRgb(255, 0, 0), qRgb(0, 0, 255)));
    CScaledPicture scaled;
    const DrTransform t {scale, scale, 30, 40};
    const QImage canvas = drawn(scaled, pyramid, t, QSize(900, 500), Quality(quality));
    // First column and row past the picture. At scale 0.5 it covers x 30 to 829 and y 40 to 439,
    // at 0.125 x 30 to 229 and y 40 to 139. Both scales put the edges on whole pixels, so the
    // pixel just inside must be pure colour and the one just outside pure white.
    const int right = 30 + int(1600 * scale);
    const int bottom = 40 + int(800 * scale);
    QCOMPARE(canvas.pixel(30, 40), qRgb(255, 0, 0));
    QCOMPARE(canvas.pixel(right - 1, bottom - 1), qRgb(0, 0, 255));
    QCOMPARE(canvas.pixel(29, 45), qRgb(255, 255, 255));
    QCOMPARE(canvas.pixel(35, 39), qRgb(255, 255, 255));
    QCOMPARE(canvas.pixel(right, bottom - 2), qRgb(255, 255, 255));
    QCOMPARE(canvas.pixel(right - 2, bottom), qRgb(255, 255, 255));
}

void TestScaledPicture::zoomedInPixelsBecomeBlocks()
{
    CPicturePyramid pyramid;
    const QImage picture = checkerboard(QSize(300, 200));
    pyramid.SetPicture(picture);
    CScaledPicture scaled;
    // Panned so the picture starts far outside the canvas: only the visible part is drawn.
    const DrTransform t {4, 4, -400, -100};
    const QImage canvas = drawn(scaled, pyramid, t, QSize(320, 240), Quality::Fast);
    // Canvas (0, 0) shows source (400 / 4, 100 / 4) = (100, 25). (3, 3) is the far corner of the
    // same block, (4, 0) starts the next one, and (319, 239) ends the view at source (179, 84).
    for (const QPoint p : {QPoint(0, 0), QPoint(3, 3), QPoint(4, 0), QPoint(161, 77), QPoint(319, 239)}) {
        const QPoint source((p.x() + 400) / 4, (p.y() + 100) / 4);
        QCOMPARE(canvas.pixel(p), picture.pixel(source));
    }
    // Smooth drawing keeps the middle of each block the source's colour.
    CScaledPicture smooth;
    const QImage smoothCanvas = drawn(smooth, pyramid, t, QSize(320, 240), Quality::Smooth);
    for (const QPoint p : {QPoint(2, 2), QPoint(162, 78), QPoint(318, 238)}) {
        const QRgb expected = picture.pixel((p.x() + 400) / 4, (p.y() + 100) / 4);
        // The two colours are 230 apart in red, so a limit of 60 still tells them apart. It cannot
        // be much tighter: these points lie an eighth of a source pixel off the block's centre on
        // each axis, where bilinear blending mixes in about 22 percent of the other colour, some
        // 50 levels.
        QVERIFY2(qAbs(qRed(smoothCanvas.pixel(p)) - qRed(expected)) < 60, qPrintable(QString::number(p.x())));
    }
}

void TestScaledPicture::smoothDrawingMatchesSmoothScaling()
{
    QImage picture(1200, 800, QImage::Format_RGB32);
    for (int y = 0; y < 800; ++y) {
        for (int x = 0; x < 1200; ++x)
            picture.setPixel(x, y, qRgb(x % 256, y % 256, ((x / 3) ^ (y / 5)) & 0xFF));
    }
    CPicturePyramid pyramid;
    pyramid.SetPicture(picture);
    CScaledPicture scaled;
    // The reduced picture fills the 300 x 200 canvas exactly, so no white background enters the
    // mean. Two smoothing methods need not agree to the bit, hence a limit instead of equality.
    const QImage canvas = drawn(scaled, pyramid, {0.25, 0.25, 0, 0}, QSize(300, 200), Quality::Smooth);
    const QImage reference = picture.scaled(300, 200, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QVERIFY2(meanDifference(canvas, reference) < 4, qPrintable(QString::number(meanDifference(canvas, reference))));
}

void TestScaledPicture::panningAtTheSameScaleReusesTheSmoothDrawing()
{
    QImage picture = checkerboard(QSize(2000, 1000));
    CPicturePyramid pyramid;
    pyramid.SetPicture(picture);
    CScaledPicture scaled;
    const QImage still = drawn(scaled, pyramid, {0.3, 0.3, 20, 10}, QSize(640, 400), Quality::Smooth);
    // A fast repaint a few pixels further on copies the smooth drawing, moved.
    const QImage moved = drawn(scaled, pyramid, {0.3, 0.3, 27, 15}, QSize(640, 400), Quality::Fast);
    // The offset grew by (7, 5), so the compared area moves by the same amount. Both areas lie
    // inside the 600 x 300 drawing. Exact equality shows that the fast call kept the averaged
    // colours, where picking single pixels of the checkerboard would give pure ones.
    QCOMPARE(moved.copy(27, 15, 500, 250), still.copy(20, 10, 500, 250));
}

void TestScaledPicture::aFastDrawingIsRedoneSmoothWhenStill()
{
    CPicturePyramid pyramid;
    pyramid.SetPicture(noise(QSize(2000, 1000)));
    const DrTransform t {0.3, 0.3, 10, 10};
    CScaledPicture scaled;
    const QImage dragged = drawn(scaled, pyramid, t, QSize(640, 400), Quality::Fast);
    // Same object and transform as the fast draw before it, so the kept fast drawing fits in every
    // respect but quality and must not be reused.
    const QImage released = drawn(scaled, pyramid, t, QSize(640, 400), Quality::Smooth);
    CScaledPicture fresh;
    QCOMPARE(released, drawn(fresh, pyramid, t, QSize(640, 400), Quality::Smooth));
    // Shows that the two qualities really differ on this picture; without that the comparison
    // above would prove nothing.
    QVERIFY(released != dragged);
}

void TestScaledPicture::aNewPictureIsNotMistakenForTheKeptOne()
{
    CPicturePyramid pyramid;
    pyramid.SetPicture(halves(QSize(800, 800), qRgb(255, 0, 0), qRgb(255, 0, 0)));
    CScaledPicture scaled;
    const DrTransform t {0.5, 0.5, 0, 0};
    QCOMPARE(drawn(scaled, pyramid, t, QSize(400, 400), Quality::Smooth).pixel(200, 200), qRgb(255, 0, 0));
    pyramid.SetPicture(halves(QSize(800, 800), qRgb(0, 255, 0), qRgb(0, 255, 0)));
    // Size and transform are unchanged, so the picture's content is the one difference to notice.
    // The fast quality is the strict case, since it may reuse a kept drawing of the same scale.
    QCOMPARE(drawn(scaled, pyramid, t, QSize(400, 400), Quality::Fast).pixel(200, 200), qRgb(0, 255, 0));
}

void TestScaledPicture::aZoomShowsADraftThenTheSmoothDrawing_data()
{
    QTest::addColumn<bool>("clipped"); // not written straight into the canvas, but drawn onto it
    QTest::newRow("written") << false;
    QTest::newRow("drawn") << true;
}

void TestScaledPicture::aZoomShowsADraftThenTheSmoothDrawing()
{
    QFETCH(bool, clipped);
    CPicturePyramid pyramid;
    pyramid.SetPicture(gradient(QSize(2000, 1000)));
    CScaledPicture scaled;
    QImage canvas(640, 400, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    QPainter painter(&canvas);
    // A clip as large as the canvas hides nothing; it just gives the painter a clip, which is what
    // sets the two rows apart.
    if (clipped)
        painter.setClipRect(canvas.rect());
    // With nothing kept yet there is nothing to make a draft from, so the first draw is already
    // the final one.
    QCOMPARE(scaled.Draw(painter, pyramid, {0.3, 0.3, 10, 10}, canvas.rect(), Quality::Smooth), Drawn::Kept);

    const DrTransform zoomed {0.31, 0.31, 10, 10};
    CScaledPicture fresh;
    const QImage smooth = drawn(fresh, pyramid, zoomed, canvas.size(), Quality::Smooth);
    // The picture's area at the new scale: 2000 x 0.31 = 620 by 1000 x 0.31 = 310. Comparisons
    // stay inside it because this canvas is black around the picture and the reference is white.
    const QRect shown(10, 10, 620, 310);
    QCOMPARE(scaled.Draw(painter, pyramid, zoomed, canvas.rect(), Quality::Smooth), Drawn::Draft);
    QVERIFY2(meanDifference(canvas.copy(shown), smooth.copy(shown)) < 1.5,
        qPrintable(QString::number(meanDifference(canvas.copy(shown), smooth.copy(shown)))));
    // The draft must be close but not identical, or the test could not tell it from the final
    // drawing.
    QVERIFY(canvas.copy(shown) != smooth.copy(shown));

    // The same call repeated replaces the draft, so a caller that gets Draft has to draw once
    // more.
    QCOMPARE(scaled.Draw(painter, pyramid, zoomed, canvas.rect(), Quality::Smooth), Drawn::Kept);
    painter.end();
    QCOMPARE(canvas.copy(shown), smooth.copy(shown));
}

void TestScaledPicture::aTonePreviewLooksLikeTheRemappedPicture_data()
{
    QTest::addColumn<int>("contrast");
    QTest::addColumn<int>("brightness");
    QTest::addColumn<bool>("clipped"); // not written straight into the canvas, but drawn onto it
    // The rows change brightness alone, contrast alone and both together, with the last one taking
    // the clipped path.
    QTest::newRow("brighter") << 0 << 60 << false;
    QTest::newRow("darker, more contrast") << 70 << -90 << false;
    QTest::newRow("flat") << -100 << 0 << false;
    QTest::newRow("extremes") << 100 << 255 << false;
    QTest::newRow("darker, drawn") << 30 << -40 << true;
}

// The preview adjusts the drawing on screen the quick way; the picture remapped and then drawn must
// look the same, within rounding, where the picture is smooth at the scale of a screen pixel (as a
// photograph mostly is; in fine noise reducing and adjusting do not commute where values clip).
void TestScaledPicture::aTonePreviewLooksLikeTheRemappedPicture()
{
    QFETCH(int, contrast);
    QFETCH(int, brightness);
    QFETCH(bool, clipped);
    const QImage picture = gradient(QSize(1200, 800));
    const DrTransform t {0.4, 0.4, 5, 5};
    CPicturePyramid source;
    source.SetPicture(picture);
    CScaledPicture scaled;
    // Nothing here fills the margin around the picture, so the comparison below keeps to the
    // picture's own 480 x 320 pixels.
    QImage preview(QSize(500, 330), QImage::Format_RGB32);
    {
        QPainter painter(&preview);
        if (clipped)
            painter.setClipRect(preview.rect());
        scaled.DrawToned(painter, source, t, preview.rect(), contrast, brightness);
    }
    QImage remapped;
    ToneTable::Map(picture, remapped, ToneTable::Build(contrast, brightness));
    CPicturePyramid adjusted;
    adjusted.SetPicture(remapped);
    CScaledPicture fresh;
    const QImage expected = drawn(fresh, adjusted, t, preview.size(), Quality::Smooth);
    const QRect shown(5, 5, 480, 320);
    QVERIFY2(meanDifference(preview.copy(shown), expected.copy(shown)) < 1.5,
        qPrintable(QString::number(meanDifference(preview.copy(shown), expected.copy(shown)))));
}

// Painting on a QImage needs no window system, so a QCoreApplication is enough. The moc output is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestScaledPicture)
#include "tst_scaledpicture.moc"
