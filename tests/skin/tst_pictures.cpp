/*
 * Loads the pictures through Pictures::load() and loadCursor() and checks what the windows take
 * for granted about them. One test goes through the whole list kAll; the others pick single
 * pictures and compare their size, hot spot or transparency. Both functions return an optional, so
 * a picture that cannot be loaded shows up as an empty result. The sizes listed here are also used
 * as plain numbers elsewhere, so a replaced picture has to keep them.
 */
#include "skin/pictures.h"

#include <QSet>
#include <QTest>

using namespace Pictures;

// Needed for the PictureId column of the size table, whose values are stored as QVariant.
Q_DECLARE_METATYPE(PictureId)

class TestPictures final : public QObject
{
    Q_OBJECT

private slots:
    void everyPictureLoads();
    void sizesTheWindowsRelyOn_data();
    void sizesTheWindowsRelyOn();
    void cursorsKeepTheirHotSpot();
    void overlaysAreTransparentWhereTheyShowThrough();
    void unknownPictureFails();
};

void TestPictures::everyPictureLoads()
{
    // Two ids that lead to the same path collapse into one entry, which makes the set smaller than
    // the list.
    QSet<QString> distinct;
    for (PictureId id : kAll)
        distinct.insert(path(id));
    // QCOMPARE wants the same type on both sides, hence the conversion to qsizetype.
    QCOMPARE(distinct.size(), qsizetype(kAll.size())); // no picture named twice
    for (PictureId id : kAll) {
        const std::optional<QImage> picture = load(id);
        // An empty optional and a null image both count as failures, and the message names the
        // path of the picture concerned.
        QVERIFY2(picture && !picture->isNull(), qPrintable(path(id)));
    }
}

void TestPictures::sizesTheWindowsRelyOn_data()
{
    QTest::addColumn<PictureId>("id");
    QTest::addColumn<QSize>("size"); // a width of 0: any width
    // The frame pieces have to fit together: the three top pieces share a height of 24 and the
    // three bottom ones a height of 7, otherwise the edges would not meet the corners.
    QTest::newRow("popup top-left") << kPopupFrameTopLeft << QSize(13, 24);
    QTest::newRow("popup top") << kPopupFrameTop << QSize(164, 24);
    QTest::newRow("popup top-right") << kPopupFrameTopRight << QSize(9, 24);
    QTest::newRow("popup left") << kPopupFrameLeft << QSize(7, 116);
    QTest::newRow("popup right") << kPopupFrameRight << QSize(7, 126);
    QTest::newRow("popup bottom-left") << kPopupFrameBottomLeft << QSize(7, 7);
    QTest::newRow("popup bottom") << kPopupFrameBottom << QSize(170, 7);
    QTest::newRow("popup bottom-right") << kPopupFrameBottomRight << QSize(7, 7);
    QTest::newRow("comment icon") << kCommentIcon << QSize(21, 20);
    QTest::newRow("measured badge") << kMeasuredBadge << QSize(60, 45);
    // The glass and the mask are laid over the same lens, so both match its 200 x 200 square.
    QTest::newRow("loupe glass") << kLoupeGlass << QSize(200, 200);
    QTest::newRow("loupe mask") << kLoupeMask << QSize(200, 200);
    QTest::newRow("back to monitor size") << kCardBackToMonitor << QSize(127, 22);
    QTest::newRow("card OK") << kCardOk << QSize(45, 22);
    QTest::newRow("card cancel") << kCardCancel << QSize(45, 22);
    QTest::newRow("card instructions") << kCardInstructions << QSize(384, 189);
    QTest::newRow("card picture") << kCardPicture << QSize(308, 194);
    QTest::newRow("card arrow") << kCardArrow << QSize(15, 15);
    QTest::newRow("monitor dialog") << kMonitorBackground << QSize(390, 314);
    QTest::newRow("order hint") << kOrderHint << QSize(374, 35);
    QTest::newRow("sheet header") << kSheetHeader << QSize(0, 37);
    // Button strips: four states of equal height.
    QTest::newRow("popup close") << kPopupClose << QSize(0, 4 * 14);
    // The height is written as strips times strip height: 4 * 26 = 104, which gives a button of 56
    // x 26.
    QTest::newRow("OK") << kOk << QSize(56, 4 * 26);
}

void TestPictures::sizesTheWindowsRelyOn()
{
    QFETCH(PictureId, id);
    QFETCH(QSize, size);
    const std::optional<QImage> picture = load(id);
    // Has to come before the comparisons, which read through the optional.
    QVERIFY(picture);
    if (size.width() > 0)
        QCOMPARE(picture->width(), size.width());
    QCOMPARE(picture->height(), size.height());
}

void TestPictures::cursorsKeepTheirHotSpot()
{
    for (PictureId id : {kSelectCursor, kHandCursor, kLineMoveLeftRight, kLineMoveUpDown}) {
        const std::optional<QCursor> cursor = loadCursor(id);
        QVERIFY2(cursor, qPrintable(path(id)));
        const QImage picture = *load(id);
        // The hot spot is stored as text inside the picture. It is checked separately because a
        // default hot spot could also lie inside the picture and pass the next line.
        QVERIFY(!picture.text(QString::fromLatin1(kHotSpotX)).isEmpty());
        QVERIFY(picture.rect().contains(cursor->hotSpot()));
    }
    // The line-move cursors grab the line at their centre.
    QCOMPARE(loadCursor(kLineMoveLeftRight)->hotSpot(), QPoint(16, 16));
}

void TestPictures::overlaysAreTransparentWhereTheyShowThrough()
{
    // The badge lies over a thumbnail: a red tag at its top-left, nothing elsewhere.
    const QImage badge = *load(kMeasuredBadge);
    // (59, 44) is the last pixel of the 60 x 45 badge, and (30, 30) lies well inside it.
    QCOMPARE(qAlpha(badge.pixel(59, 44)), 0);
    QCOMPARE(qAlpha(badge.pixel(30, 30)), 0);
    const QColor tag = badge.pixelColor(2, 6);
    // A half-transparent tag would let the thumbnail tint it, so full opacity is required before
    // its colour is judged.
    QCOMPARE(tag.alpha(), 255);
    QVERIFY(tag.red() > 200 && tag.green() < 100);
    // The loupe takes the mask's alpha: opaque inside the circle, transparent in the corners.
    const QImage mask = *load(kLoupeMask);
    QCOMPARE(qAlpha(mask.pixel(100, 100)), 255);
    QCOMPARE(qAlpha(mask.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(mask.pixel(199, 199)), 0);
    // The glass leaves its centre clear for the loupe under it.
    QCOMPARE(qAlpha(load(kLoupeGlass)->pixel(100, 100)), 0);
}

// Asking for an id that has no picture must give an empty optional from both loaders, so that
// callers can test for it.
void TestPictures::unknownPictureFails()
{
    QVERIFY(!load(bitmap(9999)));
    QVERIFY(!loadCursor(cursor(9999)));
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
