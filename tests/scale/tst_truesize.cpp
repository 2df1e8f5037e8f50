/*
 * Checks the arithmetic behind drawing at true size. Pixels per millimetre come from a screen
 * diagonal or a card outline, an image's own scale comes from a measured line, and zoom, extents
 * and save reduction are worked out from the two. Each test passes in its complete input, so none
 * depends on another having run. In the tables an empty text or a zero stands for "no result", and
 * the test bodies first compare whether there is a result before they compare its value.
 */
#include "scale/imagescale.h"
#include "scale/screenscale.h"

#include <QTest>

using namespace TrueSize;

namespace {

// Turns a scale into text with six decimals, so rounding noise further down does not fail a
// comparison: 413 / 85.60 = 4.8247663... reads 4.824766.
QString sixDecimals(double value)
{
    return QString::number(value, 'f', 6);
}

} // namespace

// Qt Test runs the private slots as test functions. A slot ending in _data is not a test itself:
// it fills the table for the slot of the same name, which then runs once for each row.
class TestTrueSize final : public QObject
{
    Q_OBJECT

private slots:
    void diagonalGivesOneScaleForBothAxes_data();
    void diagonalGivesOneScaleForBothAxes();
    void cardOutlineRoundTrips_data();
    void cardOutlineRoundTrips();
    void measurementGivesImageScale_data();
    void measurementGivesImageScale();
    void trueSizeZoomNeedsBothScales_data();
    void trueSizeZoomNeedsBothScales();
    void extentsRoundHalfUp();
    void saveDownscale_data();
    void saveDownscale();
};

void TestTrueSize::diagonalGivesOneScaleForBothAxes_data()
{
    // The values of a row must follow the order and the exact types of the columns; an int given
    // for a double column stops the test program.
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<int>("inches");
    QTest::addColumn<QString>("scale"); // empty: no scale

    // Pixel diagonal over diagonal in millimetres: sqrt(1920² + 1080²) = 2202.91 pixels over 24 x
    // 25.4 = 609.6 mm gives 3.613693.
    QTest::newRow("full HD at 24 inches") << QSize(1920, 1080) << 24 << QStringLiteral("3.613693");
    QTest::newRow("smaller display, same diagonal") << QSize(1366, 768) << 24 << QStringLiteral("2.570690");
    // Zero would divide by zero and a negative diagonal would give a negative scale; both have to
    // come back as no scale.
    QTest::newRow("no diagonal") << QSize(1920, 1080) << 0 << QString();
    QTest::newRow("negative diagonal") << QSize(1920, 1080) << -24 << QString();
}

void TestTrueSize::diagonalGivesOneScaleForBothAxes()
{
    QFETCH(QSize, screen);
    QFETCH(int, inches);
    QFETCH(QString, scale);
    const auto result = ScaleFromDiagonal(screen, inches);
    QCOMPARE(result.has_value(), !scale.isEmpty());
    if (result)
        QCOMPARE(sixDecimals(*result), scale);
}

void TestTrueSize::cardOutlineRoundTrips_data()
{
    QTest::addColumn<QSize>("outline");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");

    // The outline offered before any calibration, over an ID-1 card of 85.60 x 53.98 mm.
    QTest::newRow("default outline") << kDefaultCardOutline << QStringLiteral("4.824766") << QStringLiteral("4.946276");
    // The axes are worked out separately: 300 / 85.60 = 3.504673 and 190 / 53.98 = 3.519822.
    QTest::newRow("small screen") << QSize(300, 190) << QStringLiteral("3.504673") << QStringLiteral("3.519822");
    QTest::newRow("dense screen") << QSize(1001, 631) << QStringLiteral("11.693925") << QStringLiteral("11.689515");
}

void TestTrueSize::cardOutlineRoundTrips()
{
    QFETCH(QSize, outline);
    QFETCH(QString, x);
    QFETCH(QString, y);
    const ScreenScale scale = ScaleFromCardOutline(outline);
    QCOMPARE(sixDecimals(scale.x), x);
    QCOMPARE(sixDecimals(scale.y), y);
    // The way back must round to the nearest pixel. With six decimals 4.824766 x 85.60 is
    // 412.99997, which still has to give a width of 413.
    QCOMPARE(CardOutlineFromScale(scale), outline);
    // The values as the settings store keeps them (six decimals) draw the same outline.
    QCOMPARE(CardOutlineFromScale({x.toDouble(), y.toDouble()}), outline);
}

void TestTrueSize::measurementGivesImageScale_data()
{
    QTest::addColumn<QPointF>("one");
    QTest::addColumn<QPointF>("two");
    QTest::addColumn<double>("value");
    // 1 is millimetres and 2 is inches; 3 belongs to no unit.
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("lengthMm"); // empty: no scale
    QTest::addColumn<QString>("pixelsPerMm");

    QTest::newRow("300 px for 30 mm") << QPointF(10, 10) << QPointF(310, 10) << 30.0 << 1 << QStringLiteral("30.000000")
                                      << QStringLiteral("10.000000");
    // The line is slanted: sqrt(180² + 240²) = 300 pixels over 1.5 x 25.4 = 38.1 mm gives
    // 7.874016.
    QTest::newRow("300 px for 1.5 inches")
        << QPointF(0, 0) << QPointF(180, 240) << 1.5 << 2 << QStringLiteral("38.100000") << QStringLiteral("7.874016");
    QTest::newRow("10 inches") << QPointF(0, 0) << QPointF(0, 508) << 10.0 << 2 << QStringLiteral("254.000000")
                               << QStringLiteral("2.000000");
    QTest::newRow("no length") << QPointF(0, 0) << QPointF(300, 0) << 0.0 << 1 << QString() << QString();
    QTest::newRow("unknown unit") << QPointF(0, 0) << QPointF(300, 0) << 3.0 << 3 << QString() << QString();
}

void TestTrueSize::measurementGivesImageScale()
{
    QFETCH(QPointF, one);
    QFETCH(QPointF, two);
    QFETCH(double, value);
    QFETCH(int, unit);
    QFETCH(QString, lengthMm);
    QFETCH(QString, pixelsPerMm);
    // The cast lets the unknown unit reach the function, which has to refuse it.
    const auto scale = ImageScaleFromMeasurement(one, two, value, LengthUnit(unit));
    QCOMPARE(scale.has_value(), !lengthMm.isEmpty());
    if (!scale)
        return;
    QCOMPARE(sixDecimals(scale->lengthMm), lengthMm);
    QCOMPARE(sixDecimals(scale->pixelsPerMm), pixelsPerMm);
}

void TestTrueSize::trueSizeZoomNeedsBothScales_data()
{
    QTest::addColumn<double>("screenX");
    QTest::addColumn<double>("screenY");
    QTest::addColumn<double>("pixelsPerMm");
    QTest::addColumn<double>("zoom"); // 0: not defined

    // The zoom comes from the horizontal scale: 3.6 / 10 = 0.36, where the vertical one would give
    // 0.35.
    QTest::newRow("calibrated and measured") << 3.6 << 3.5 << 10.0 << 0.36;
    // The vertical scale does not enter the zoom, yet without it the screen does not count as
    // calibrated.
    QTest::newRow("vertical scale missing") << 3.6 << 0.0 << 10.0 << 0.0;
    QTest::newRow("not calibrated") << 0.0 << 0.0 << 10.0 << 0.0;
    QTest::newRow("not measured") << 3.6 << 3.6 << 0.0 << 0.0;
}

void TestTrueSize::trueSizeZoomNeedsBothScales()
{
    QFETCH(double, screenX);
    QFETCH(double, screenY);
    QFETCH(double, pixelsPerMm);
    QFETCH(double, zoom);
    const auto result = TrueSizeZoom({screenX, screenY}, pixelsPerMm);
    QCOMPARE(result.has_value(), zoom != 0);
    if (result)
        QCOMPARE(*result, zoom);
}

void TestTrueSize::extentsRoundHalfUp()
{
    const ImageMeasure measured {QSize(3000, 2000), 300, 10};
    // The width is 3.613 x 3 x 300 mm, and the height follows from the image's proportions: 3251.7
    // x 2000 / 3000.
    QCOMPARE(TrueSizeExtent(3.613, 3, measured), QSize(3252, 2168)); // 3251.7 and 2167.8
    QCOMPARE(TrueSizeExtent(3.613, 3, {QSize(3000, 2000), 0, 10}), QSize(0, 0)); // no length
    QCOMPARE(TrueSizeExtent(3.613, 3, {QSize(3000, 2000), 300, 0}), QSize(0, 0)); // no scale
    QCOMPARE(FitExtent(kMeasuredSaveBox, measured), QSize(1024, 683)); // 682.67
    QCOMPARE(FitExtent({100, 100}, {QSize(3, 2), 0, 0}), QSize(100, 67)); // enlarges
    // An image without size has no proportions to keep and must not lead to a division by zero.
    QCOMPARE(FitExtent({100, 100}, {QSize(0, 0), 0, 0}), QSize(0, 0));
}

void TestTrueSize::saveDownscale_data()
{
    QTest::addColumn<double>("screen"); // both axes; 0: not calibrated
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("lengthMm");
    QTest::addColumn<double>("pixelsPerMm");
    QTest::addColumn<double>("scale"); // 0: saved unscaled

    // Without calibration the longer side is brought down to 2048: 2048 / 4000 = 0.512.
    QTest::newRow("uncalibrated wide") << 0.0 << QSize(4000, 1000) << 0.0 << 0.0 << 0.512;
    QTest::newRow("uncalibrated small enough") << 0.0 << QSize(1500, 1000) << 0.0 << 0.0 << 0.0;
    QTest::newRow("uncalibrated, measured all the same") << 0.0 << QSize(4000, 1000) << 100.0 << 40.0 << 0.512;
    QTest::newRow("calibrated, unmeasured tall") << 3.6 << QSize(1024, 4096) << 0.0 << 0.0 << 0.5;
    // The larger of true size and fit box is kept. True size asks for 3252 pixels, more than the
    // 3000 there are, so nothing is reduced.
    QTest::newRow("calibrated, true size wins") << 3.613 << QSize(3000, 2000) << 300.0 << 10.0 << 0.0;
    QTest::newRow("calibrated, true size decides") << 3.613 << QSize(6000, 4000) << 300.0 << 20.0 << 3252.0 / 6000;
    // True size would be only 3.613 x 3 x 30 = 325 pixels wide, so the measured box of 1024
    // decides.
    QTest::newRow("calibrated, fit box decides") << 3.613 << QSize(6000, 4000) << 30.0 << 200.0 << 1024.0 / 6000;
    // The length alone already selects the box of 1024 instead of 2048, though no true size can be
    // worked out.
    QTest::newRow("length without scale: fit box") << 3.613 << QSize(3000, 2000) << 30.0 << 0.0 << 1024.0 / 3000;
}

void TestTrueSize::saveDownscale()
{
    QFETCH(double, screen);
    QFETCH(QSize, size);
    QFETCH(double, lengthMm);
    QFETCH(double, pixelsPerMm);
    QFETCH(double, scale);
    const Downscale result = SaveDownscale({screen, screen}, {size, lengthMm, pixelsPerMm});
    QCOMPARE(result.needed, scale != 0);
    if (result.needed)
        QCOMPARE(result.scale, scale);
}

QTEST_MAIN(TestTrueSize)
#include "tst_truesize.moc"
