#include "skin/framepainter.h"

#include <QPainter>
#include <QTest>

namespace {

// Pieces of the popup frame's sizes, each in its own colour; the top and left edges end in a marker
// column or row so that the tiles can be told apart.
const QColor kTopLeft(255, 0, 0);
const QColor kTop(0, 255, 0);
const QColor kTopRight(0, 0, 255);
const QColor kBottomLeft(255, 255, 0);
const QColor kBottom(0, 255, 255);
const QColor kBottomRight(255, 0, 255);
const QColor kLeft(128, 0, 0);
const QColor kRight(0, 128, 0);
const QColor kMarker(10, 10, 10);
const QColor kInside(200, 200, 200);

QPixmap piece(QSize size, QColor colour, bool markLastColumn = false, bool markLastRow = false)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    if (markLastColumn)
        QPainter(&image).fillRect(size.width() - 1, 0, 1, size.height(), kMarker);
    if (markLastRow)
        QPainter(&image).fillRect(0, size.height() - 1, size.width(), 1, kMarker);
    return QPixmap::fromImage(image);
}

FramePieces testPieces()
{
    return {piece({13, 24}, kTopLeft), piece({164, 24}, kTop, true), piece({9, 24}, kTopRight),
        piece({7, 7}, kBottomLeft), piece({170, 7}, kBottom), piece({7, 7}, kBottomRight),
        piece({7, 116}, kLeft, false, true), piece({7, 126}, kRight)};
}

QImage framed(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(kInside);
    QPainter painter(&image);
    DrawFramePieces(painter, image.rect(), testPieces());
    return image;
}

} // namespace

class TestFramePainter final : public QObject
{
    Q_OBJECT

private slots:
    void placesEveryPiece_data();
    void placesEveryPiece();
    void cutsTheLastTile();
    void smallFrameKeepsItsCorners();
};

void TestFramePainter::placesEveryPiece_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QColor>("colour");
    // A 400 x 300 frame.
    QTest::newRow("top-left corner") << QPoint(0, 0) << kTopLeft;
    QTest::newRow("top-left corner's far pixel") << QPoint(12, 23) << kTopLeft;
    QTest::newRow("top edge starts after the corner") << QPoint(13, 0) << kTop;
    QTest::newRow("top-right corner") << QPoint(391, 23) << kTopRight;
    QTest::newRow("left edge below the corner") << QPoint(0, 24) << kLeft;
    QTest::newRow("left edge ends above the bottom corner") << QPoint(6, 292) << kLeft;
    QTest::newRow("right edge at right - 7") << QPoint(393, 24) << kRight;
    QTest::newRow("bottom-left corner") << QPoint(0, 293) << kBottomLeft;
    QTest::newRow("bottom edge") << QPoint(7, 299) << kBottom;
    QTest::newRow("bottom-right corner") << QPoint(399, 299) << kBottomRight;
    QTest::newRow("nothing inside") << QPoint(7, 24) << kInside;
    QTest::newRow("nothing inside, far corner") << QPoint(392, 292) << kInside;
}

void TestFramePainter::placesEveryPiece()
{
    QFETCH(QPoint, at);
    QFETCH(QColor, colour);
    QCOMPARE(framed({400, 300}).pixelColor(at), colour);
}

void TestFramePainter::cutsTheLastTile()
{
    // Top edge from 13 to 391: whole tiles at 13 and 177, the last one cut to 50 pixels.
    const QImage image = framed({400, 300});
    QCOMPARE(image.pixelColor(176, 5), kMarker);
    QCOMPARE(image.pixelColor(340, 5), kMarker);
    QCOMPARE(image.pixelColor(390, 5), kTop);
    QCOMPARE(image.pixelColor(391, 5), kTopRight);
    // Left edge from 24 to 293: a whole tile ends at 139, the next is cut before its marker row.
    QCOMPARE(image.pixelColor(3, 139), kMarker);
    QCOMPARE(image.pixelColor(3, 255), kMarker);
    QCOMPARE(image.pixelColor(3, 292), kLeft);
}

void TestFramePainter::smallFrameKeepsItsCorners()
{
    // 20 x 30 leaves no room for the top edge (13 + 9 > 20) or the side edges (24 + 7 > 30).
    const QImage image = framed({20, 30});
    QCOMPARE(image.pixelColor(0, 0), kTopLeft);
    QCOMPARE(image.pixelColor(10, 0), kTopLeft);
    QCOMPARE(image.pixelColor(11, 0), kTopRight); // the later corner overlaps the earlier
    QCOMPARE(image.pixelColor(19, 22), kTopRight);
    QCOMPARE(image.pixelColor(19, 23), kBottomRight); // and the bottom corners overlap the top ones
    QCOMPARE(image.pixelColor(0, 29), kBottomLeft);
    QCOMPARE(image.pixelColor(19, 29), kBottomRight);
    QCOMPARE(image.pixelColor(9, 29), kBottom); // 7 .. 13 has room for the bottom edge
    for (int x = 0; x < 20; ++x)
        QVERIFY(image.pixelColor(x, 5) != kTop);
}

QTEST_MAIN(TestFramePainter)
#include "tst_framepainter.moc"
