/*
 * Checks the annotation objects' data and geometry without painting: default and copied
 * properties, hit testing, dragging, and the list that owns them. Most cases place an object in
 * image pixels, map it through a zoom and offset, and compare handle codes or rectangles in canvas
 * pixels. The comment icon is state shared by the cases: initTestCase installs it, and a case that
 * takes it away must put it back.
 */
#include "annotations/drcomment.h"
#include "annotations/drcut.h"
#include "annotations/drline.h"
#include "annotations/drmgr.h"
#include "annotations/drtextbox.h"

#include <QFontMetrics>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr QSize kIconSize(21, 20);

// Canvas position is image position times scale plus offset: with scale 2 and offset 20, image 40
// lands on canvas 100.
DrTransform zoom(double scale, double offsetX = 0, double offsetY = 0)
{
    return {scale, scale, offsetX, offsetY};
}

// The hit tests take the pointer in both canvas and image pixels; deriving one from the other with
// the same transform keeps the two in agreement.
QPointF imagePoint(const DrTransform &t, QPoint canvas)
{
    return t.ScreenToImage(canvas);
}

// Mixed units: x and y are image pixels, but cx and cy are canvas pixels. A cx of 200 covers 200
// canvas pixels at zoom 2, which is 100 image pixels.
std::unique_ptr<CDrTextBox> textBox(double x, double y, double cx, double cy)
{
    auto box = std::make_unique<CDrTextBox>();
    box->x = x;
    box->y = y;
    box->cx = cx;
    box->cy = cy;
    return box;
}

// The position is the anchor in image pixels; the icon is centred on it and the bubble starts 8
// canvas pixels right of and below it.
std::unique_ptr<CDrComment> comment(double x, double y, const QString &text)
{
    auto c = std::make_unique<CDrComment>();
    c->x = x;
    c->y = y;
    c->prop.m_strText = text;
    return c;
}

} // namespace

// Qt Test runs initTestCase first and then the slots in the order declared; a slot ending in _data
// fills the table for the slot of the same name, which runs once for each row.
class TestAnnotations final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void propertyRecordsStartWithTheirDefaults();
    void propertyRecordsCopyOnlyTheirOwnKind();
    void lineHandles_data();
    void lineHandles();
    void rectangleHandles_data();
    void rectangleHandles();
    void textBoxSitsAtItsRoundedCorner();
    void commentIsHitOnItsIconAndItsBubble_data();
    void commentIsHitOnItsIconAndItsBubble();
    void commentWithoutIconStillHasItsBubble();
    void draggingKeepsTheMinimumSize_data();
    void draggingKeepsTheMinimumSize();
    void cutResizesInCanvasPixels();
    void movingIsIncrementalInImagePixels();
    void lineEndsFollowThePointer();
    void topmostObjectWins();
    void copiesAreIndependent();

private:
    QTemporaryDir m_dir;
};

// Also called by commentWithoutIconStillHasItsBubble to restore the icon; running it again just
// overwrites the picture and loads it anew.
void TestAnnotations::initTestCase()
{
    QImage icon(kIconSize, QImage::Format_ARGB32);
    icon.fill(Qt::yellow);
    const QString path = m_dir.filePath(QStringLiteral("comment.png"));
    QVERIFY(icon.save(path));
    CDrMgr::InitCommentResources(path);
    QCOMPARE(CDrComment::Icon().size(), kIconSize);
}

void TestAnnotations::propertyRecordsStartWithTheirDefaults()
{
    CTextBoxPropInfo text;
    QCOMPARE(text.GetType(), int(DRT_TEXTBOX));
    QCOMPARE(text.m_strFont, QStringLiteral("굴림"));
    QCOMPARE(text.m_nSize, 12);
    QCOMPARE(text.m_nAlign, 1);
    QCOMPARE(text.m_clrText, 0);
    QCOMPARE(text.m_clrLine, 0);
    QCOMPARE(text.m_nLineThickness, 1);
    // Here -1 stands for no colour, as 0 is already black.
    QCOMPARE(text.m_clrFill, -1);
    text.m_nSize = 30;
    text.m_clrFill = 0x00FF00;
    // Init must bring a used record back to its defaults, not only a new one.
    text.Init();
    QCOMPARE(text.m_nSize, 12);
    QCOMPARE(text.m_clrFill, -1);

    CLinePropInfo line;
    QCOMPARE(line.GetType(), int(DRT_LINE));
    QCOMPARE(line.m_color, 0);
    QCOMPARE(line.m_nThickness, 1);
    QCOMPARE(CCommentPropInfo().GetType(), int(DRT_COMMENT));
    QCOMPARE(CBasePropInfo().GetType(), int(DRT_BASE));
}

void TestAnnotations::propertyRecordsCopyOnlyTheirOwnKind()
{
    // None of these values equals its default, so a field that the copy left out would show up
    // below.
    CTextBoxPropInfo style;
    style.m_strFont = QStringLiteral("돋움");
    style.m_nSize = 20;
    style.m_nAlign = 3;
    style.m_clrText = 0x0000FF;
    style.m_clrLine = -1;
    style.m_nLineThickness = 4;
    style.m_clrFill = 0x00FFFF;

    CDrTextBox box;
    // The box takes the values into its own record; the style stays a separate object.
    box.SetPropInfo(style);
    const auto &taken = static_cast<const CTextBoxPropInfo &>(box.GetPropInfo());
    QCOMPARE(taken.m_strFont, style.m_strFont);
    QCOMPARE(taken.m_nSize, 20);
    QCOMPARE(taken.m_nAlign, 3);
    QCOMPARE(taken.m_clrText, 0x0000FF);
    QCOMPARE(taken.m_clrLine, -1);
    QCOMPARE(taken.m_nLineThickness, 4);
    QCOMPARE(taken.m_clrFill, 0x00FFFF);

    CLinePropInfo line;
    line.m_nThickness = 5;
    CLinePropInfo other;
    // The text box style has a line thickness of 4, yet the line record must stay at 1: a record
    // accepts values only from its own type.
    other.CopyFrom(style); // another kind: nothing changes
    QCOMPARE(other.m_nThickness, 1);
    other.CopyFrom(line);
    QCOMPARE(other.m_nThickness, 5);
}

// Codes: 0 is a miss, 1 the body, 15 the start and 16 the end. An end's square reaches 4 canvas
// pixels each way and is tried before the body.
void TestAnnotations::lineHandles_data()
{
    QTest::addColumn<QPointF>("start");
    QTest::addColumn<QPointF>("end");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QPoint>("canvas");
    QTest::addColumn<int>("code");

    const QPointF point(100, 100);
    // Both squares cover this point, and the start is reported.
    QTest::newRow("coinciding ends: the start wins") << point << point << 1.0 << QPoint(100, 100) << 15;
    QTest::newRow("coinciding ends: square edge") << point << point << 1.0 << QPoint(104, 96) << 15;
    QTest::newRow("coinciding ends: 8 px away") << point << point << 1.0 << QPoint(108, 100) << 1;
    QTest::newRow("coinciding ends: 9 px away") << point << point << 1.0 << QPoint(109, 100) << 0;
    // Distance is measured straight, not along each axis: (6, 6) away is 8.49 and hits, (7, 7)
    // away is 9.9 and misses.
    QTest::newRow("coinciding ends: diagonal 8.49") << point << point << 1.0 << QPoint(106, 106) << 1;
    QTest::newRow("coinciding ends: diagonal 9.9") << point << point << 1.0 << QPoint(107, 107) << 0;
    QTest::newRow("end square") << QPointF(10, 10) << QPointF(60, 10) << 1.0 << QPoint(56, 6) << 16;
    // The line stops at x 60, so the distance is taken to that end: 8 pixels hit. In the next row
    // (6, 7) away is 9.2, a miss, although the point is only 7 from the line's extension.
    QTest::newRow("beyond the end: distance to it") << QPointF(10, 10) << QPointF(60, 10) << 1.0 << QPoint(68, 10) << 1;
    QTest::newRow("beyond the end: too far") << QPointF(10, 10) << QPointF(60, 10) << 1.0 << QPoint(66, 17) << 0;
    // From the diagonal the distance is (56 - 44) / 1.414 = 8.49; one pixel further along both
    // axes makes it 9.9.
    QTest::newRow("slanted, near the body") << QPointF(0, 0) << QPointF(100, 100) << 1.0 << QPoint(56, 44) << 1;
    QTest::newRow("slanted, off the body") << QPointF(0, 0) << QPointF(100, 100) << 1.0 << QPoint(57, 43) << 0;
    // The body tolerance stays 9 image pixels: about 36 canvas pixels at zoom 4, about 2 at 0.25.
    QTest::newRow("zoom 4, 33 canvas px") << QPointF(10, 10) << QPointF(110, 10) << 4.0 << QPoint(240, 73) << 1;
    // Canvas y 74 is image y 18.5, which is 8.5 from the line and already misses; y 73 is 8.25
    // away and hits.
    QTest::newRow("zoom 4, 34 canvas px") << QPointF(10, 10) << QPointF(110, 10) << 4.0 << QPoint(240, 74) << 0;
    // Canvas y 12 is image y 48, 8 from the line; y 13 is image y 52, 12 away.
    QTest::newRow("zoom 0.25, 2 canvas px") << QPointF(40, 40) << QPointF(400, 40) << 0.25 << QPoint(50, 12) << 1;
    QTest::newRow("zoom 0.25, 3 canvas px") << QPointF(40, 40) << QPointF(400, 40) << 0.25 << QPoint(50, 13) << 0;
}

void TestAnnotations::lineHandles()
{
    QFETCH(QPointF, start);
    QFETCH(QPointF, end);
    QFETCH(double, scale);
    QFETCH(QPoint, canvas);
    QFETCH(int, code);
    CDrLine line;
    line.x1 = start.x();
    line.y1 = start.y();
    line.x2 = end.x();
    line.y2 = end.y();
    const DrTransform t = zoom(scale);
    QCOMPARE(line.HitTestHandle(t, canvas, imagePoint(t, canvas)), code);
    // For a line, the body test and the handle test agree: a point hits exactly when its code is
    // not 0.
    QCOMPARE(line.HitTest(t, canvas, imagePoint(t, canvas)), code != 0);
}

// Codes 2 to 5 are the corners clockwise from the top left, 6 to 9 the middles of the left, top,
// right and bottom sides, and 1 the rest of the box with its margin.
void TestAnnotations::rectangleHandles_data()
{
    QTest::addColumn<QPoint>("canvas");
    QTest::addColumn<int>("code");

    // The box covers canvas pixels 100..299 x 100..199; side middles at x 199 and y 149.
    QTest::newRow("top-left") << QPoint(100, 100) << 2;
    QTest::newRow("top-left, outer pixel") << QPoint(96, 96) << 2;
    // One pixel beyond the handle's 96..104, and also outside the margin that still counts as the
    // side.
    QTest::newRow("outside the handle, inside the margin") << QPoint(95, 95) << 0;
    QTest::newRow("top-right") << QPoint(299, 100) << 3;
    // Handles on the right are centred on the last pixel, 299, not on the edge 300, so they end at
    // 303 and 304 misses.
    QTest::newRow("top-right, outer pixel") << QPoint(303, 96) << 3;
    QTest::newRow("right of top-right") << QPoint(304, 100) << 0;
    QTest::newRow("bottom-right") << QPoint(299, 199) << 4;
    QTest::newRow("bottom-left") << QPoint(100, 199) << 5;
    QTest::newRow("left") << QPoint(100, 149) << 6;
    QTest::newRow("top") << QPoint(199, 100) << 7;
    QTest::newRow("right") << QPoint(299, 149) << 8;
    QTest::newRow("bottom") << QPoint(199, 199) << 9;
    // Between the handles a margin of 4 pixels outside the box still moves it: 199 + 4 = 203 hits
    // below, 204 does not.
    QTest::newRow("top side between handles") << QPoint(150, 97) << 1;
    QTest::newRow("bottom side, outer pixel") << QPoint(150, 203) << 1;
    QTest::newRow("below the bottom side") << QPoint(150, 204) << 0;
    QTest::newRow("inside") << QPoint(250, 170) << 1;
    QTest::newRow("far away") << QPoint(10, 10) << 0;
}

void TestAnnotations::rectangleHandles()
{
    QFETCH(QPoint, canvas);
    QFETCH(int, code);
    const DrTransform t = zoom(2, 20, 40);
    // At zoom 2 with offsets 20 and 40 the corner is 40 * 2 + 20 = 100 and 30 * 2 + 40 = 100; the
    // size is already in canvas pixels.
    auto box = textBox(40, 30, 200, 100);
    QCOMPARE(box->HitTestHandle(t, canvas, imagePoint(t, canvas)), code);

    CDrCut cut;
    cut.active = true;
    // The crop keeps four image coordinates instead of a canvas size, so 140 and 80 are needed to
    // reach the same canvas edges, 300 and 200. One table can then serve both objects.
    cut.left = 40;
    cut.top = 30;
    cut.right = 140;
    cut.bottom = 80;
    QCOMPARE(cut.GetScreenRect(t), (DrRect {100, 100, 300, 200}));
    QCOMPARE(cut.HitTestHandle(t, canvas, imagePoint(t, canvas)), code);
    // The object itself is hit only inside its rectangle.
    QCOMPARE(box->HitTest(t, canvas, imagePoint(t, canvas)), DrRect({100, 100, 300, 200}).Contains(canvas));
}

void TestAnnotations::textBoxSitsAtItsRoundedCorner()
{
    const DrTransform t = zoom(2, 0.5, 0.1);
    auto box = textBox(10, 10.1, 250.7, 40.2); // canvas corner (20.5, 20.3)
    // The corner is rounded, 20.5 to 21 and 20.3 to 20, and the far edges are 21 + 250 and 20 +
    // 40, without the fractions of the size.
    QCOMPARE(box->GetScreenRect(t), (DrRect {21, 20, 271, 60}));
    // In image pixels nothing is rounded; the size is only divided by the zoom.
    QCOMPARE(box->GetImageRect(t), (DrRectF {10, 10.1, 10 + 250.7 / 2, 10.1 + 40.2 / 2}));
}

void TestAnnotations::commentIsHitOnItsIconAndItsBubble_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPoint>("canvas");
    QTest::addColumn<bool>("hit");

    // Anchor at canvas (100, 100): icon 90..110 x 90..109, bubble 108..380 x 108..(131 + text).
    QTest::newRow("empty: icon corner") << QString() << QPoint(90, 90) << true;
    QTest::newRow("empty: icon's far corner") << QString() << QPoint(110, 109) << true;
    // To the right of the icon and above the bubble, which starts at y 108.
    QTest::newRow("empty: just right of the icon") << QString() << QPoint(111, 100) << false;
    // An empty comment still has a bubble rectangle, but only its icon can be hit.
    QTest::newRow("empty: in the bubble") << QString() << QPoint(200, 120) << false;
    QTest::newRow("text: in the bubble") << QStringLiteral("가나다 abc") << QPoint(200, 120) << true;
    QTest::newRow("text: bubble's last column") << QStringLiteral("가나다 abc") << QPoint(380, 120) << true;
    QTest::newRow("text: right of the bubble") << QStringLiteral("가나다 abc") << QPoint(381, 120) << false;
}

void TestAnnotations::commentIsHitOnItsIconAndItsBubble()
{
    QFETCH(QString, text);
    QFETCH(QPoint, canvas);
    QFETCH(bool, hit);
    // The anchor (100, 150) maps to (100 * 0.5 + 50, 150 * 0.5 + 25) = (100, 100).
    const DrTransform t = zoom(0.5, 50, 25);
    auto c = comment(100, 150, text);
    // The icon keeps its 21 x 20 canvas pixels at zoom 0.5; only the anchor follows the zoom.
    QCOMPARE(c->GetScreenRect(t), (DrRect {90, 90, 111, 110}));
    QCOMPARE(c->HitTest(t, canvas, imagePoint(t, canvas)), hit);
    // A comment has no resize handles, so a hit gives code 1 whichever part was hit.
    QCOMPARE(c->HitTestHandle(t, canvas, imagePoint(t, canvas)), hit ? 1 : 0);
}

void TestAnnotations::commentWithoutIconStillHasItsBubble()
{
    // A picture that cannot be loaded leaves the icon empty, which makes its rectangle 0 x 0.
    CDrMgr::InitCommentResources(m_dir.filePath(QStringLiteral("missing.png")));
    auto c = comment(100, 100, QString());
    const DrTransform t;
    const DrRect icon = c->GetScreenRect(t);
    QCOMPARE(icon.Width(), 0);
    QCOMPARE(icon.Height(), 0);
    const DrRect bubble = c->GetBubbleRect(t);
    QCOMPARE(bubble, (DrRect {108, 108, 381, 132})); // 273 x 24 for an empty text
    c->prop.m_strText = QStringLiteral("첫 줄\r\n둘째 줄");
    // The text needs a second line, so the bubble must grow by more than one line height over the
    // empty one's 24.
    QVERIFY(c->GetBubbleRect(t).Height() > 24 + QFontMetrics(CDrComment::Font()).height());
    // topmostObjectWins runs later and hits an empty comment 8 pixels left of its anchor, which
    // needs the icon's width.
    initTestCase(); // the icon back for the other cases
}

// A side that is dragged stops where the box would become narrower than 50 or lower than 10 canvas
// pixels; the opposite side stays in place.
void TestAnnotations::draggingKeepsTheMinimumSize_data()
{
    QTest::addColumn<int>("handle");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QRectF>("canvasBox"); // x, y, cx, cy after the drag

    // The box covers canvas 100..300 x 100..200.
    QTest::newRow("left side past the right") << 6 << QPoint(400, 150) << QRectF(250, 100, 50, 100);
    QTest::newRow("left side outwards") << 6 << QPoint(40, 20) << QRectF(40, 100, 260, 100);
    // The right and bottom sides stay at 300 and 200, so the corner stops at 300 - 50 = 250 and
    // 200 - 10 = 190.
    QTest::newRow("top-left corner down-right") << 2 << QPoint(500, 500) << QRectF(250, 190, 50, 10);
    QTest::newRow("bottom-right corner up-left") << 4 << QPoint(0, 0) << QRectF(100, 100, 50, 10);
    QTest::newRow("top-right corner") << 3 << QPoint(350, 60) << QRectF(100, 60, 250, 140);
    // A side handle follows one axis only: the pointer's x of 0 has no effect.
    QTest::newRow("bottom side") << 9 << QPoint(0, 260) << QRectF(100, 100, 200, 160);
    // The axes are limited separately: x 290 would leave a width of 10 and is held at 250, while
    // the bottom follows the pointer to 300.
    QTest::newRow("bottom-left corner, x only limited") << 5 << QPoint(290, 300) << QRectF(250, 100, 50, 200);
    QTest::newRow("line handle: nothing") << 15 << QPoint(0, 0) << QRectF(100, 100, 200, 100);
}

void TestAnnotations::draggingKeepsTheMinimumSize()
{
    QFETCH(int, handle);
    QFETCH(QPoint, to);
    QFETCH(QRectF, canvasBox);
    const DrTransform t = zoom(2, 20, 40);
    auto box = textBox(40, 30, 200, 100);
    // The side goes to the pointer itself, not by the distance moved, so the same starting point
    // serves all handles.
    box->Drag(t, handle, QPoint(100, 100), QPoint(100, 100), to);
    const QPointF corner = t.ImageToScreen({box->x, box->y});
    // Only the corner is mapped; cx and cy are canvas pixels already.
    QCOMPARE(QRectF(corner, QSizeF(box->cx, box->cy)), canvasBox);
}

void TestAnnotations::cutResizesInCanvasPixels()
{
    const DrTransform t = zoom(2);
    CDrCut cut;
    cut.left = 10;
    cut.top = 10;
    cut.right = 110;
    cut.bottom = 60;
    cut.Drag(t, DRH_BOTTOMRIGHT, QPoint(220, 120), QPoint(220, 120), QPoint(0, 0));
    // The top left is canvas (20, 20), so the limits are 20 + 50 = 70 and 20 + 10 = 30, which are
    // image 35 and 15.
    QCOMPARE(cut.GetImageRect(t), (DrRectF {10, 10, 35, 15})); // 50 x 10 canvas pixels
    cut.Drag(t, DRH_LEFT, QPoint(20, 25), QPoint(20, 25), QPoint(-100, 25));
    // Canvas -100 is image -50: the crop may be dragged past the image's left edge.
    QCOMPARE(cut.GetImageRect(t), (DrRectF {-50, 10, 35, 15}));
}

void TestAnnotations::movingIsIncrementalInImagePixels()
{
    const DrTransform t = zoom(2, 7, 3);
    auto c = comment(50, 50, QString());
    // The step is from the previous point to the new one, divided by the zoom: (20, 40) / 2 = (10,
    // 20). The offsets cancel out.
    c->Drag(t, DRH_MOVE, QPoint(0, 0), QPoint(10, 10), QPoint(30, 50)); // the press point plays no part
    QCOMPARE(QPointF(c->x, c->y), QPointF(60, 70));
    c->Drag(t, DRH_TOPLEFT, QPoint(0, 0), QPoint(30, 50), QPoint(90, 90)); // comments only move
    QCOMPARE(QPointF(c->x, c->y), QPointF(60, 70));

    CDrLine line;
    line.x2 = 10;
    line.Drag(t, DRH_MOVE, QPoint(0, 0), QPoint(0, 0), QPoint(-4, 6));
    // Both ends move by (-4, 6) / 2 = (-2, 3), so the line from (0, 0) to (10, 0) keeps its
    // length.
    QCOMPARE(line.GetImageRect(t), (DrRectF {-2, 3, 8, 3}));

    auto box = textBox(1, 2, 30, 40);
    box->Drag(t, DRH_MOVE, QPoint(0, 0), QPoint(5, 5), QPoint(7, 9));
    // The corner moves by (2, 4) / 2 = (1, 2); the size, in canvas pixels, must not change.
    QCOMPARE(QRectF(box->x, box->y, box->cx, box->cy), QRectF(2, 4, 30, 40));
}

void TestAnnotations::lineEndsFollowThePointer()
{
    const DrTransform t = zoom(4, 8, 0);
    CDrLine line;
    // The end goes to ((48 - 8) / 4, 20 / 4) = (10, 5) and the start, next, to ((12 - 8) / 4, 4 /
    // 4) = (1, 1). Neither drag may disturb the other end.
    line.Drag(t, DRH_LINEEND, QPoint(8, 0), QPoint(8, 0), QPoint(48, 20));
    line.Drag(t, DRH_LINESTART, QPoint(8, 0), QPoint(8, 0), QPoint(12, 4));
    QCOMPARE(QRectF(QPointF(line.x1, line.y1), QPointF(line.x2, line.y2)), QRectF(QPointF(1, 1), QPointF(10, 5)));
    QCOMPARE(line.GetScreenRect(t), (DrRect {12, 4, 48, 20})); // in stored order
}

void TestAnnotations::topmostObjectWins()
{
    CDrMgr list;
    // The list owns the object; the pointer returned is for looking at it only. Later objects lie
    // on top of earlier ones.
    CDrObject *below = list.AddTail(comment(100, 100, QString()));
    CDrObject *above = list.AddTail(comment(105, 100, QString()));
    list.AddTail(textBox(500, 500, 10, 10));
    const DrTransform t;
    QCOMPARE(list.HitTestTopmost(t, QPoint(100, 100), QPointF(100, 100)), above);
    // The icons cover x 90..110 and 95..115, so 92 belongs to the lower one alone, while 100 lies
    // in both.
    QCOMPARE(list.HitTestTopmost(t, QPoint(92, 100), QPointF(92, 100)), below);
    QCOMPARE(list.HitTestTopmost(t, QPoint(300, 300), QPointF(300, 300)), nullptr);

    // Remove hands ownership back, which keeps the object alive while its pointer is compared
    // below.
    auto removed = list.Remove(above);
    QCOMPARE(removed.get(), above);
    QVERIFY(!list.Contains(above));
    // An object no longer in the list gives null and leaves the count alone.
    QCOMPARE(list.Remove(above), nullptr);
    QCOMPARE(list.GetCount(), 2);
}

void TestAnnotations::copiesAreIndependent()
{
    CDrMgr source;
    auto *line = static_cast<CDrLine *>(source.AddTail(std::make_unique<CDrLine>()));
    line->x2 = 40;
    line->prop.m_color = 0x0000FF;
    line->prop.m_nThickness = 3;
    auto *box = static_cast<CDrTextBox *>(source.AddTail(textBox(1, 2, 250, 40)));
    box->m_strText = QStringLiteral("안내");
    box->prop.m_nAlign = 2;
    source.AddTail(comment(7, 8, QStringLiteral("메모")));

    CDrMgr copy;
    // Something for CopyList to replace: the count must be 3 afterwards, not 4.
    copy.AddTail(comment(0, 0, QStringLiteral("old")));
    copy.CopyList(source);
    QCOMPARE(copy.GetCount(), 3);
    // The XML covers the line and the comment. Text boxes are not written to it, so the box's
    // fields are compared one by one below.
    QCOMPARE(source.WriteCommentXml(), copy.WriteCommentXml());
    const auto *boxCopy = static_cast<const CDrTextBox *>(copy.GetAt(1));
    QVERIFY(boxCopy != box);
    QCOMPARE(boxCopy->m_strText, box->m_strText);
    QCOMPARE(QRectF(boxCopy->x, boxCopy->y, boxCopy->cx, boxCopy->cy), QRectF(1, 2, 250, 40));
    QCOMPARE(boxCopy->prop.m_nAlign, 2);

    // Changing the source after the copy shows that the two lists share no objects.
    line->x2 = 99;
    box->m_strText.clear();
    QCOMPARE(static_cast<const CDrLine *>(copy.GetAt(0))->x2, 40.0);
    QCOMPARE(boxCopy->m_strText, QStringLiteral("안내"));

    CDrCut cut;
    cut.right = 5;
    CDrCut other;
    other.CopyFrom(cut); // the crop rectangle is never copied
    QCOMPARE(other.right, 0.0);
    // Copying onto itself must not empty the list first, or there would be nothing left to copy.
    copy.CopyList(copy); // onto itself: unchanged
    QCOMPARE(copy.GetCount(), 3);
}

QTEST_MAIN(TestAnnotations)
#include "tst_annotations.moc"
