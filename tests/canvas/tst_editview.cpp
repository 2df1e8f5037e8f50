/*
 * Checks the arithmetic that places a picture and a crop rectangle, without opening a window. A
 * CEditView is given client size, picture size and scales, and the tests compare the DrTransform
 * it works out; CropGeometry is called on its own with plain sizes and rectangles. Tests with
 * several cases take their rows from the slot of the same name ending in _data, which Qt Test runs
 * first. Many expected numbers depend on integer division, so the direction of rounding is part of
 * what is checked.
 */
#include "canvas/cropgeometry.h"
#include "canvas/editview.h"

#include <QTest>

namespace {

// A failed QCOMPARE returns from this helper only: the test is marked failed, but the caller
// carries on. Doubles are compared with Qt's relative tolerance, so 0.301 need not match to the
// last bit.
void compareTransform(const DrTransform &actual, const DrTransform &expected)
{
    QCOMPARE(actual.scaleX, expected.scaleX);
    QCOMPARE(actual.scaleY, expected.scaleY);
    QCOMPARE(actual.offsetX, expected.offsetX);
    QCOMPARE(actual.offsetY, expected.offsetY);
}

} // namespace

class TestEditView final : public QObject
{
    Q_OBJECT

private slots:
    void fitCentresInWholePixels_data();
    void fitCentresInWholePixels();
    void trueSizeCentresByTheVerticalScale();
    void trueSizeNeedsBothScales_data();
    void trueSizeNeedsBothScales();
    void zoomKeepsThePointUnderTheCentre_data();
    void zoomKeepsThePointUnderTheCentre();
    void resizeFollowsTheZoomMode();
    void cropStartsHalfSizeAndCentred_data();
    void cropStartsHalfSizeAndCentred();
    void cropButtonsSitCentredSideBySide();
    void cropAreaIsCutToThePicture_data();
    void cropAreaIsCutToThePicture();
};

void TestEditView::fitCentresInWholePixels_data()
{
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<DrTransform>("expected");
    // The tighter axis sets the scale: 1280 / 6000 is 0.213 and 768 / 4000 is 0.192, so 0.192
    // wins. The picture is then 1152 wide and (1280 - 1152) / 2 = 64.
    QTest::newRow("wide client") << QSize(1280, 768) << QSize(6000, 4000) << DrTransform {0.192, 0.192, 64, 0};
    QTest::newRow("tall client") << QSize(400, 900) << QSize(800, 600) << DrTransform {0.5, 0.5, 0, 300};
    // 333 × (301/1000) = 100.233 is cut to 100 before centring; (301 - 100) / 2 = 100.
    QTest::newRow("odd sizes") << QSize(301, 301) << QSize(1000, 333) << DrTransform {0.301, 0.301, 0, 100};
    // The scale is not capped at 1: the height allows 100 / 20 = 5, the width 10, and 5 leaves
    // (200 - 100) / 2 = 50 at the sides.
    QTest::newRow("small picture grows") << QSize(200, 100) << QSize(20, 20) << DrTransform {5, 5, 50, 0};
}

void TestEditView::fitCentresInWholePixels()
{
    QFETCH(QSize, client);
    QFETCH(QSize, picture);
    QFETCH(DrTransform, expected);
    CEditView view;
    // Set before fitting so that the last check can show that Fit() leaves the zoom mode alone.
    view.SetZoomMode(CEditView::ZoomFree);
    view.Fit(client, picture);
    compareTransform(view.Transform(), expected);
    QCOMPARE(view.GetZoomMode(), int(CEditView::ZoomFree));
}

void TestEditView::trueSizeCentresByTheVerticalScale()
{
    CEditView view;
    // Unequal scales reveal which one each offset uses: (800 - 1000 × 4 / 10) / 2 = 200 across,
    // but (600 - 500 × 2 / 10) / 2 = 250 down.
    view.SetScreenScale(4, 2);
    view.SetImageScale(10);
    QVERIFY(view.CanShowTrueSize());
    // Drawn at 4 / 10 on both axes (400 × 200 pixels), but centred as if 1000 × 500 were 400 × 100.
    QVERIFY(view.LayoutTrueSize(QSize(800, 600), QSize(1000, 500)));
    compareTransform(view.Transform(), DrTransform {0.4, 0.4, 200, 250});
}

void TestEditView::trueSizeNeedsBothScales_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("pixelsPerMm");
    QTest::newRow("screen not calibrated") << 0.0 << 0.0 << 10.0;
    QTest::newRow("only one screen value") << 3.6 << 0.0 << 10.0;
    QTest::newRow("picture not measured") << 3.6 << 3.6 << 0.0;
}

void TestEditView::trueSizeNeedsBothScales()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, pixelsPerMm);
    CEditView view;
    view.SetScreenScale(x, y);
    view.SetImageScale(pixelsPerMm);
    // Gives the view a known transform, which a refused true-size layout must leave untouched.
    view.Fit(QSize(100, 100), QSize(50, 50));
    const DrTransform before = view.Transform();
    QVERIFY(!view.CanShowTrueSize());
    QVERIFY(!view.LayoutTrueSize(QSize(100, 100), QSize(50, 50)));
    compareTransform(view.Transform(), before);
}

void TestEditView::zoomKeepsThePointUnderTheCentre_data()
{
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QPoint>("pan");
    QTest::addColumn<double>("zoom");
    // Fitting gives scale 0.192 and offset (64, 0), so the centre (640, 384) is picture point
    // (3000, 2000). Zoom 2 must therefore move the offset to (640 - 6000, 384 - 4000) = (-5360,
    // -3616).
    QTest::newRow("fitted, zoom 2") << QSize(1280, 768) << QPoint(0, 0) << 2.0;
    QTest::newRow("panned, odd client, zoom 3") << QSize(801, 601) << QPoint(-517, 12) << 3.0;
    QTest::newRow("zoom out") << QSize(640, 480) << QPoint(40, -30) << 0.05;
}

void TestEditView::zoomKeepsThePointUnderTheCentre()
{
    QFETCH(QSize, client);
    QFETCH(QPoint, pan);
    QFETCH(double, zoom);
    CEditView view;
    view.Fit(client, QSize(6000, 4000));
    view.Pan(pan);
    // Integer division on purpose of the check: for a client of 801 × 601 the fixed point is (400,
    // 300), not (400.5, 300.5).
    const QPointF centre(client.width() / 2, client.height() / 2);
    const QPointF before = view.Transform().ScreenToImage(centre);
    view.SetZoom(zoom, client);
    QCOMPARE(view.Transform().scaleX, zoom);
    QCOMPARE(view.Transform().scaleY, zoom);
    const QPointF after = view.Transform().ScreenToImage(centre);
    QVERIFY(qAbs(after.x() - before.x()) < 1e-9);
    QVERIFY(qAbs(after.y() - before.y()) < 1e-9);
    QCOMPARE(view.GetZoomMode(), int(CEditView::ZoomFree));
}

void TestEditView::resizeFollowsTheZoomMode()
{
    const QSize picture(1000, 500);
    CEditView view;
    // No mode has been set, so this also shows that a new view fits the picture on a resize.
    view.Resized(QSize(500, 500), picture);
    compareTransform(view.Transform(), DrTransform {0.5, 0.5, 0, 125});

    view.SetScreenScale(4, 4);
    view.SetImageScale(10);
    view.SetZoomMode(CEditView::ZoomTrueSize);
    // Fitting would give 0.6 here, so 0.4 can only come from the true-size layout.
    view.Resized(QSize(600, 400), picture);
    compareTransform(view.Transform(), DrTransform {0.4, 0.4, 100, 100});

    // SetZoom() switches to free zoom, where a resize keeps the transform instead of centring
    // again.
    view.SetZoom(2, QSize(600, 400));
    const DrTransform zoomed = view.Transform();
    view.Resized(QSize(900, 900), picture);
    compareTransform(view.Transform(), zoomed);
}

void TestEditView::cropStartsHalfSizeAndCentred_data()
{
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("even") << QSize(800, 600) << QRect(200, 150, 400, 300);
    QTest::newRow("odd") << QSize(801, 601) << QRect(200, 150, 400, 300);
    // Each half is cut down first: 1 / 2 = 0 wide at x (1 - 0) / 2 = 0, and 3 / 2 = 1 high at y (3
    // - 1) / 2 = 1.
    QTest::newRow("tiny") << QSize(1, 3) << QRect(0, 1, 0, 1);
}

void TestEditView::cropStartsHalfSizeAndCentred()
{
    QFETCH(QSize, client);
    QFETCH(QRect, expected);
    QCOMPARE(CropGeometry::StartRect(client), expected);
}

void TestEditView::cropButtonsSitCentredSideBySide()
{
    // A row of 40 + 5 + 30 by 24 in a rectangle 200 × 100 at (10, 20).
    const auto [apply, cancel] = CropGeometry::ButtonPositions({10, 20, 210, 120}, QSize(40, 24), QSize(30, 16));
    QCOMPARE(apply, QPoint(10 + (200 - 75) / 2, 20 + (100 - 24) / 2));
    // Cancel starts after apply's width of 40 and the gap of 5. It is 8 lower in height than the
    // row, so it sits 4 further down.
    QCOMPARE(cancel, QPoint(apply.x() + 45, 58 + 4));
}

void TestEditView::cropAreaIsCutToThePicture_data()
{
    QTest::addColumn<DrRectF>("cut");
    QTest::addColumn<QRect>("expected"); // null: nothing to keep
    // Each edge loses its fraction before the size is taken: 10.9 to 10 and 50.7 to 50 give a
    // width of 40.
    QTest::newRow("inside") << DrRectF {10.9, 20.2, 50.7, 60.99} << QRect(10, 20, 40, 40);
    QTest::newRow("over every edge") << DrRectF {-30, -5.5, 130, 95} << QRect(0, 0, 100, 80);
    QTest::newRow("left of the picture") << DrRectF {-80, 10, -10, 50} << QRect();
    QTest::newRow("below the picture") << DrRectF {10, 81, 50, 120} << QRect();
    // Both 10.2 and 10.9 are cut to 10, which leaves no width and so no area.
    QTest::newRow("less than a pixel") << DrRectF {10.2, 10, 10.9, 50} << QRect();
}

void TestEditView::cropAreaIsCutToThePicture()
{
    QFETCH(DrRectF, cut);
    QFETCH(QRect, expected);
    const std::optional<QRect> area = CropGeometry::PictureArea(cut, QSize(100, 80));
    QCOMPARE(area.value_or(QRect()), expected);
    // value_or() above turns a missing area into a null rectangle; this tells it apart from an
    // area that is present but null.
    QCOMPARE(area.has_value(), !expected.isNull());
}

// Runs with a QCoreApplication only, so nothing tested here may need a widget.
QTEST_GUILESS_MAIN(TestEditView)
#include "tst_editview.moc"
