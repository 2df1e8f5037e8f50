/*
 * Checks the mapping between a photograph and the control that shows it, the two measuring markers
 * and the list of lengths. CMeasureView fits, zooms, turns and pans; CMeasureMarkers places its
 * markers through that view and gives the measured line in photograph pixels. The order is
 * therefore fit the view first, then reset the markers, and update them after a marker was set.
 * Most cases use one photograph shown at a quarter of its size, so a control pixel is worth 4
 * photograph pixels.
 */
#include "scale/measuremarkers.h"
#include "scale/measuresizearray.h"
#include "scale/measureview.h"

#include <QTest>

#include <cmath>

// Needed to use the enum as a test data column.
Q_DECLARE_METATYPE(MeasureOrientation)

namespace {

// A 3200 x 2400 photograph in an 800 x 600 control fits at a quarter of its size, without margins.
constexpr QSize kPhoto(3200, 2400);
constexpr QSize kClient(800, 600);

// The angle of the view's X axis. Zoom scales both terms alike and drops out of the quotient; the
// result lies between -180 and 180.
double degreesOf(const QTransform &view)
{
    return std::atan2(view.m12(), view.m11()) * 180 / M_PI;
}

} // namespace

// The measuring control's geometry and the lengths list, without any window.
class TestMeasureGeometry final : public QObject
{
    Q_OBJECT

private slots:
    void fitCentresOnWholePixels_data();
    void fitCentresOnWholePixels();
    void markersStartAtThirds_data();
    void markersStartAtThirds();
    void markersAreReachedWithinEightPixels_data();
    void markersAreReachedWithinEightPixels();
    void measuredLengthIgnoresTheAcrossAxis();
    void rotationKeepsTheCentreAndTurnsTheLine();
    void zoomKeepsTheCentre();
    void panMovesTheImagePointUnderThePointer();
    void rotateSteps_data();
    void rotateSteps();
    void lengthsListedOnce();
    void lengthTexts_data();
    void lengthTexts();
};

void TestMeasureGeometry::fitCentresOnWholePixels_data()
{
    QTest::addColumn<QSize>("photo");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QPointF>("offset");
    QTest::newRow("exact quarter") << kPhoto << kClient << 0.25 << QPointF(0, 0);
    // The height decides: 600 / 2000 = 0.3 is less than 800 / 1000. The photograph is then 300
    // wide, which leaves (800 - 300) / 2 = 250 on the left.
    QTest::newRow("tall photo") << QSize(1000, 2000) << kClient << 0.3 << QPointF(250, 0);
    // 603 / 3 = 201 rows leave 399, and the margin is cut to 199.
    QTest::newRow("wide photo, odd margin") << QSize(1200, 603) << QSize(400, 600) << 1.0 / 3 << QPointF(0, 199);
}

void TestMeasureGeometry::fitCentresOnWholePixels()
{
    QFETCH(QSize, photo);
    QFETCH(QSize, client);
    QFETCH(double, zoom);
    QFETCH(QPointF, offset);
    CMeasureView view;
    // Turned beforehand, so the comparison below also shows that Fit discards an earlier rotation.
    view.Rotate(30, client);
    view.Fit(client, photo);
    QCOMPARE(view.Zoom(), zoom);
    // The two zeros are the rotation terms. The last two values are the margins, whole numbers
    // even when the space left over is odd.
    QCOMPARE(view.Transform(), QTransform(zoom, 0, 0, zoom, offset.x(), offset.y()));
}

void TestMeasureGeometry::markersStartAtThirds_data()
{
    QTest::addColumn<MeasureOrientation>("orientation");
    QTest::addColumn<QPointF>("one");
    QTest::addColumn<QPointF>("two");
    QTest::addColumn<double>("length");
    // 800 / 3 is cut to 266 and 1600 / 3 to 533. Times 4 that gives 1064 and 2132, 1068 apart,
    // which is not exactly a third of 3200. Across the line both markers lie on the centre, 300 *
    // 4 = 1200.
    QTest::newRow("horizontal") << MeasureOrientation::Horizontal << QPointF(1064, 1200) << QPointF(2132, 1200)
                                << 1068.0;
    QTest::newRow("vertical") << MeasureOrientation::Vertical << QPointF(1600, 800) << QPointF(1600, 1600) << 800.0;
}

void TestMeasureGeometry::markersStartAtThirds()
{
    QFETCH(MeasureOrientation, orientation);
    QFETCH(QPointF, one);
    QFETCH(QPointF, two);
    QFETCH(double, length);
    CMeasureView view;
    view.Fit(kClient, kPhoto);
    CMeasureMarkers markers;
    markers.SetOrientation(orientation);
    // Comes after SetOrientation, since the orientation decides along which axis the thirds are
    // taken.
    markers.Reset(view, kClient);
    QCOMPARE(markers.Marker(0), one);
    QCOMPARE(markers.Marker(1), two);
    QCOMPARE(markers.Measured(0), one);
    QCOMPARE(markers.Length(), length);
    // The same line in control pixels, before the factor of 4.
    const QLineF line = markers.ControlLine(view, kClient);
    if (orientation == MeasureOrientation::Horizontal)
        QCOMPARE(line, QLineF(266, 300, 533, 300));
    else
        QCOMPARE(line, QLineF(400, 200, 400, 400));
}

void TestMeasureGeometry::markersAreReachedWithinEightPixels_data()
{
    QTest::addColumn<MeasureOrientation>("orientation");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("marker"); // -1: none
    // Marker 1 stands at 266, so 258 is exactly 8 away and still counts, while 257 does not. The
    // other coordinate plays no part: 50 is far from the line at 300.
    QTest::newRow("8 left of marker 1") << MeasureOrientation::Horizontal << QPoint(258, 50) << 0;
    QTest::newRow("9 left of marker 1") << MeasureOrientation::Horizontal << QPoint(257, 50) << -1;
    QTest::newRow("8 right of marker 2") << MeasureOrientation::Horizontal << QPoint(541, 590) << 1;
    QTest::newRow("between") << MeasureOrientation::Horizontal << QPoint(400, 300) << -1;
    QTest::newRow("8 below marker 2, vertical") << MeasureOrientation::Vertical << QPoint(10, 408) << 1;
    QTest::newRow("9 above marker 1, vertical") << MeasureOrientation::Vertical << QPoint(400, 191) << -1;
}

void TestMeasureGeometry::markersAreReachedWithinEightPixels()
{
    QFETCH(MeasureOrientation, orientation);
    QFETCH(QPoint, point);
    QFETCH(int, marker);
    CMeasureView view;
    view.Fit(kClient, kPhoto);
    CMeasureMarkers markers;
    markers.SetOrientation(orientation);
    markers.Reset(view, kClient);
    // -1 replaces the empty result, for which there is no marker to move onto and the test ends
    // early.
    QCOMPARE(markers.MarkerAt(point, view).value_or(-1), marker);
    if (marker < 0)
        return;
    // A press that reaches a marker is moved onto it along the measuring axis only.
    const QPoint onto = markers.OntoMarker(point, marker, view);
    // The mapped position is cut to whole pixels, and the other coordinate of the press is left
    // alone.
    const QPointF exact = view.Map(markers.Marker(marker));
    if (orientation == MeasureOrientation::Horizontal)
        QCOMPARE(onto, QPoint(int(exact.x()), point.y()));
    else
        QCOMPARE(onto, QPoint(point.x(), int(exact.y())));
}

// The markers are set 2200 pixels apart in height, yet the length is 1300 - 1000 = 300; the
// straight distance would be about 2220. The measured ends are projected onto the centre line at
// 1200.
void TestMeasureGeometry::measuredLengthIgnoresTheAcrossAxis()
{
    CMeasureView view;
    view.Fit(kClient, kPhoto);
    CMeasureMarkers markers;
    markers.Reset(view, kClient);
    markers.SetMarker(0, {1000, 100});
    markers.SetMarker(1, {1300, 2300});
    // SetMarker is given no view, so this call brings the view and the measured line together.
    markers.Update(view, kClient);
    QCOMPARE(markers.Length(), 300.0);
    QCOMPARE(markers.Measured(0), QPointF(1000, 1200));
    QCOMPARE(markers.Measured(1), QPointF(1300, 1200));
}

void TestMeasureGeometry::rotationKeepsTheCentreAndTurnsTheLine()
{
    CMeasureView view;
    view.Fit(kClient, kPhoto);
    // The photograph point in the middle of the control, taken before the turn to see whether it
    // stays there.
    const QPointF centre = view.Unmap({400, 300});
    view.Rotate(90, kClient);
    QCOMPARE(degreesOf(view.Transform()), 90.0);
    QCOMPARE(view.Map(centre), QPointF(400, 300));
    // Turned a quarter clockwise, the horizontal measuring line runs along the photograph's height.
    CMeasureMarkers markers;
    markers.Reset(view, kClient);
    // 267 control pixels lie between 266 and 533, and the turn does not change the zoom.
    QCOMPARE(markers.Length(), 267 * 4.0);
    QCOMPARE(markers.Measured(0).x(), markers.Measured(1).x());
    // After a clockwise quarter turn the photograph's bottom is on the left, so the left marker
    // has the larger Y.
    QVERIFY(markers.Measured(0).y() > markers.Measured(1).y());
}

void TestMeasureGeometry::zoomKeepsTheCentre()
{
    CMeasureView view;
    view.Fit(kClient, kPhoto);
    const QPointF centre = view.Unmap({400, 300});
    view.SetZoom(0.5, kClient);
    QCOMPARE(view.Zoom(), 0.5);
    // Setting a zoom leaves the fitted state.
    QCOMPARE(view.GetZoomMode(), CMeasureView::ZoomMode::Free);
    QCOMPARE(view.Map(centre), QPointF(400, 300));
    // The photograph's centre (1600, 1200) stays at (400, 300), so its corner moves out to (-400,
    // -300).
    QCOMPARE(view.Map({0, 0}), QPointF(400 - 1600 * 0.5, 300 - 1200 * 0.5));
}

void TestMeasureGeometry::panMovesTheImagePointUnderThePointer()
{
    CMeasureView view;
    view.Fit(kClient, kPhoto);
    // With the view turned, a pan computed along the photograph's axes would miss the pointer. The
    // movement has to be applied in control pixels.
    view.Rotate(45, kClient);
    const QPointF grabbed = view.Unmap({100, 100});
    view.Pan({100, 100}, {160, 90});
    // The sine and cosine of 45 degrees are not exact, hence a small distance instead of equality.
    QVERIFY(QLineF(view.Map(grabbed), QPointF(160, 90)).length() < 1e-9);
}

void TestMeasureGeometry::rotateSteps_data()
{
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("degrees");
    // One degree for 3 pixels, cut towards zero: 7 / 3 gives 2 and -7 / 3 gives -2, not -3. Left
    // and right therefore behave alike.
    QTest::newRow("7 right") << 7 << 2;
    QTest::newRow("2 right") << 2 << 0;
    QTest::newRow("3 right") << 3 << 1;
    QTest::newRow("7 left") << -7 << -2;
}

void TestMeasureGeometry::rotateSteps()
{
    QFETCH(int, dx);
    QFETCH(int, degrees);
    QCOMPARE(CMeasureView::RotateSteps(dx), degrees);
}

// An entry is a length together with its unit, so 50 mm and 50 inch are two entries. Add returns
// false for a pair already present and leaves the list alone. The entries stay in the order they
// were added: 30 comes last.
void TestMeasureGeometry::lengthsListedOnce()
{
    CMeasureSizeArray sizes;
    QVERIFY(sizes.Add({50, 1}));
    QVERIFY(!sizes.Add({50, 1}));
    QVERIFY(sizes.Add({50, 2}));
    QVERIFY(sizes.Add({30, 1}));
    QCOMPARE(sizes.GetSize(), 3);
    QCOMPARE(sizes.GetAt(0).Text(), QStringLiteral("50.000 (mm)"));
    QCOMPARE(sizes.GetAt(1).Text(), QStringLiteral("50.000 (inch)"));
    QCOMPARE(sizes.GetAt(2).Text(), QStringLiteral("30.000 (mm)"));
}

void TestMeasureGeometry::lengthTexts_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("number");
    QTest::addColumn<double>("length");
    QTest::addColumn<QString>("shown"); // the length shown in the edit
    QTest::newRow("whole") << QStringLiteral("50") << true << 50.0 << QStringLiteral("50");
    QTest::newRow("decimal, blanks") << QStringLiteral(" 38.1 ") << true << 38.1 << QStringLiteral("38.1");
    // The value is kept in full, but shown with 15 significant digits, so the last ones round from
    // 3456 to 346.
    QTest::newRow("long fraction") << QStringLiteral("0.1234567890123456") << true << 0.1234567890123456
                                   << QStringLiteral("0.123456789012346");
    // A valid number here; whether a length of zero makes sense is not decided by the parser.
    QTest::newRow("zero is a number") << QStringLiteral("0") << true << 0.0 << QStringLiteral("0");
    QTest::newRow("word") << QStringLiteral("abc") << false << 0.0 << QString();
    QTest::newRow("decimal comma") << QStringLiteral("1,5") << false << 0.0 << QString();
    QTest::newRow("not a number") << QStringLiteral("nan") << false << 0.0 << QString();
    QTest::newRow("infinite") << QStringLiteral("inf") << false << 0.0 << QString();
    QTest::newRow("empty") << QString() << false << 0.0 << QString();
}

void TestMeasureGeometry::lengthTexts()
{
    QFETCH(QString, typed);
    QFETCH(bool, number);
    QFETCH(double, length);
    QFETCH(QString, shown);
    const std::optional<double> parsed = TrueSize::ParseLength(typed);
    QCOMPARE(parsed.has_value(), number);
    // A refused text has no value to read or show.
    if (!parsed)
        return;
    QCOMPARE(*parsed, length);
    QCOMPARE(TrueSize::LengthText(*parsed), shown);
}

QTEST_APPLESS_MAIN(TestMeasureGeometry)
#include "tst_measuregeometry.moc"
