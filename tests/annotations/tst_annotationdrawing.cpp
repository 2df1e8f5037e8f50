/*
 * Paints annotation objects on a canvas in memory and checks chosen pixels of the result. Each
 * case sets an object's fields, draws it through a transform and reads the canvas only after the
 * painter's block has closed, because painting must have ended by then. Pixels just inside and
 * just outside an edge are checked in pairs, which pins down sizes to the pixel. The comment case
 * depends on the icon that initTestCase installs.
 */
#include "annotations/drcomment.h"
#include "annotations/drcut.h"
#include "annotations/drline.h"
#include "annotations/drmgr.h"
#include "annotations/drtextbox.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Filled at once, since a new QImage holds undefined pixels.
QImage whiteCanvas()
{
    QImage canvas(500, 400, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    return canvas;
}

// Allows 2 levels per channel for rounding in alpha blending.
bool isGrey(QRgb pixel, int level)
{
    return qAbs(qRed(pixel) - level) <= 2 && qAbs(qGreen(pixel) - level) <= 2 && qAbs(qBlue(pixel) - level) <= 2;
}

// QRect's right() and bottom() are the last pixels inside, hence <= in both loops.
int darkPixels(const QImage &image, const QRect &area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    }
    return count;
}

} // namespace

class TestAnnotationDrawing final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void lineKeepsItsPenWidthWhenZoomed();
    void emptyCommentShowsAnEmptyBubble();
    void cutIsWhitishAndFramed();
    void textStaysInsideItsBox();
    void handlesMarkTheSelection();

private:
    QTemporaryDir m_dir;
};

void TestAnnotationDrawing::initTestCase()
{
    // Centred on (100, 100), 21 x 20 pixels cover 90..110 by 90..109.
    QImage icon(21, 20, QImage::Format_ARGB32);
    icon.fill(Qt::yellow);
    const QString path = m_dir.filePath(QStringLiteral("comment.png"));
    QVERIFY(icon.save(path));
    CDrMgr::InitCommentResources(path);
}

void TestAnnotationDrawing::lineKeepsItsPenWidthWhenZoomed()
{
    QImage canvas = whiteCanvas();
    CDrLine line;
    line.x1 = 10;
    line.y1 = 20;
    line.x2 = 60;
    line.y2 = 20;
    line.prop.m_color = 0x0000FF; // red in the low byte
    line.prop.m_nThickness = 5;
    {
        QPainter painter(&canvas);
        // The positions are scaled by 4 but the pen is not: 5 pixels around y 80 are rows 78..82.
        // A scaled pen of 20 would also colour rows 76 and 84.
        line.Draw(painter, {4, 4, 0, 0}); // canvas (40, 80) to (240, 80)
    }
    QCOMPARE(canvas.pixel(140, 80), qRgb(255, 0, 0));
    QCOMPARE(canvas.pixel(140, 78), qRgb(255, 0, 0));
    QCOMPARE(canvas.pixel(140, 82), qRgb(255, 0, 0));
    QCOMPARE(canvas.pixel(140, 76), qRgb(255, 255, 255));
    QCOMPARE(canvas.pixel(140, 84), qRgb(255, 255, 255));
}

void TestAnnotationDrawing::emptyCommentShowsAnEmptyBubble()
{
    QImage canvas = whiteCanvas();
    CDrComment comment;
    comment.x = 50;
    comment.y = 50;
    {
        QPainter painter(&canvas);
        comment.Draw(painter, {2, 2, 0, 0}); // anchor at canvas (100, 100)
    }
    QCOMPARE(canvas.pixel(95, 95), qRgb(255, 255, 0)); // the icon, centred on the anchor
    // A 273 x 24 bubble from (108, 108), black at alpha 100 over white, framed in black.
    QVERIFY(isGrey(canvas.pixel(200, 120), 155));
    // The last pixel inside the frame: 108 + 273 = 381 and 108 + 24 = 132 are the frame's own
    // right column and bottom row.
    QVERIFY(isGrey(canvas.pixel(380, 131), 155));
    QCOMPARE(canvas.pixel(200, 108), qRgb(0, 0, 0));
    QCOMPARE(canvas.pixel(381, 120), qRgb(0, 0, 0));
    QCOMPARE(canvas.pixel(200, 132), qRgb(0, 0, 0));
    QCOMPARE(canvas.pixel(382, 120), qRgb(255, 255, 255));
    QCOMPARE(canvas.pixel(200, 133), qRgb(255, 255, 255));
}

void TestAnnotationDrawing::cutIsWhitishAndFramed()
{
    QImage canvas = whiteCanvas();
    // On black the white veil shows as grey; on white it would be invisible.
    canvas.fill(Qt::black);
    CDrCut cut;
    cut.left = 300;
    cut.top = 200;
    cut.right = 400;
    cut.bottom = 260;
    {
        QPainter painter(&canvas);
        // Drawn while inactive, the crop must leave no trace. A second veil would lift the grey
        // from 150 to about 212 and fail the check below.
        cut.Draw(painter, {});
        cut.active = true;
        cut.Draw(painter, {});
    }
    QVERIFY(isGrey(canvas.pixel(350, 230), 150)); // white at alpha 150 over black
    QCOMPARE(canvas.pixel(300, 230), qRgb(0, 0, 0));
    QCOMPARE(canvas.pixel(299, 230), qRgb(0, 0, 0)); // outside: untouched
    QVERIFY(isGrey(canvas.pixel(399, 259), 150));
}

void TestAnnotationDrawing::textStaysInsideItsBox()
{
    QImage canvas = whiteCanvas();
    CDrTextBox box;
    box.x = 20;
    box.y = 300;
    box.cx = 100;
    box.cy = 40;
    // Without an outline, the dark pixels counted below can come only from the text.
    box.prop.m_clrLine = kNoColor;
    // The first line is too wide for the box and four lines are too tall for it, so the text would
    // spill to the right and below if it were not clipped.
    box.m_strText = QStringLiteral("가나다라마바사아자차카타파하 WWWWWWWWWWWWWWWWWW\r\n둘째 줄\r\n셋째 줄\r\n넷째 줄");
    {
        QPainter painter(&canvas);
        box.Draw(painter, {});
    }
    // Text area: 27..114 x 306..333.
    QVERIFY(darkPixels(canvas, QRect(27, 306, 88, 28)) > 20);
    QCOMPARE(darkPixels(canvas, QRect(115, 295, 40, 50)), 0);
    QCOMPARE(darkPixels(canvas, QRect(15, 334, 110, 20)), 0);
}

void TestAnnotationDrawing::handlesMarkTheSelection()
{
    QImage canvas = whiteCanvas();
    CDrTextBox box;
    box.x = 100;
    box.y = 100;
    box.cx = 200;
    box.cy = 100;
    {
        QPainter painter(&canvas);
        // Only the tracker is drawn, not the box, so a pixel that is not white belongs to a
        // handle.
        box.DrawTracker(painter, {});
    }
    // Eight 9 x 9 squares from 4 pixels left of and above each point.
    for (const QPoint at : {QPoint(100, 100), QPoint(300, 100), QPoint(300, 200), QPoint(100, 200), QPoint(100, 150),
             QPoint(200, 100), QPoint(300, 150), QPoint(200, 200)}) {
        QVERIFY(canvas.pixel(at) != qRgb(255, 255, 255));
        // The square reaches 4 pixels each way from the point, so 5 is the first offset outside.
        QCOMPARE(canvas.pixel(at + QPoint(-5, -5)), qRgb(255, 255, 255));
        QCOMPARE(canvas.pixel(at + QPoint(5, 5)), qRgb(255, 255, 255));
    }
    // Inside the box but away from the handles, the tracker paints nothing.
    QCOMPARE(canvas.pixel(150, 150), qRgb(255, 255, 255));
}

QTEST_MAIN(TestAnnotationDrawing)
#include "tst_annotationdrawing.moc"
