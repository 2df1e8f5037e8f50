#include "scale/imagescale.h"
#include "scale/monitordescription.h"
#include "scale/screenscales.h"

#include <QTest>

using TrueSize::MonitorDescription;
using TrueSize::ScreenScale;

Q_DECLARE_METATYPE(MonitorDescription)
Q_DECLARE_METATYPE(TrueSize::ScreenScale)

namespace {

// Two monitors side by side, neither telling its maker: the left one 4 device pixels per
// millimetre, the right one a high-density panel of 8.
MonitorDescription left(double ratio = 1, QSize devicePixels = {2032, 1524})
{
    return {{}, {}, {}, QStringLiteral("DP-1"), devicePixels, ratio, {508, 381}};
}

MonitorDescription right(double ratio = 2)
{
    return {{}, {}, {}, QStringLiteral("DP-2"), {3840, 2160}, ratio, {480, 270}};
}

MonitorDescription branded(const QString &serial, QSize devicePixels = {2560, 1440})
{
    return {QStringLiteral("MAK"), QStringLiteral("View 27"), serial, QStringLiteral("HDMI-1"), devicePixels, 1, {}};
}

} // namespace

// The screen scale of each monitor, and the scale true size is drawn with on the monitor the
// window is on; no display needed.
class TestScreenScales final : public QObject
{
    Q_OBJECT

private slots:
    void monitorKeys_data();
    void monitorKeys();
    void sameMonitorAtAnotherScaling_data();
    void sameMonitorAtAnotherScaling();
    void eachMonitorGetsItsOwnZoom();
    void sharedPairServesMonitorsWithoutTheirOwn_data();
    void sharedPairServesMonitorsWithoutTheirOwn();
    void calibrationKeepsTheSharedPairInDrawingPixels();
    void recalibratingReplacesTheMonitorsOwn();
    void nothingCalibratedShowsNothing();
};

void TestScreenScales::monitorKeys_data()
{
    QTest::addColumn<MonitorDescription>("monitor");
    QTest::addColumn<QString>("key");
    QTest::newRow("maker, model and serial") << branded(QStringLiteral("S123")) << QStringLiteral("MAK/View 27/S123");
    QTest::newRow("no serial") << branded({}) << QStringLiteral("MAK/View 27/");
    QTest::newRow("nothing reported: name and device size") << left(1.5) << QStringLiteral("DP-1@2032x1524");
}

void TestScreenScales::monitorKeys()
{
    QFETCH(MonitorDescription, monitor);
    QFETCH(QString, key);
    QCOMPARE(TrueSize::MonitorKey(monitor), key);
    QVERIFY(TrueSize::IsKeyOf(key, monitor));
}

void TestScreenScales::sameMonitorAtAnotherScaling_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<MonitorDescription>("monitor");
    QTest::addColumn<bool>("same");
    // 2032 device pixels at 150 % are reported as 1355 drawing pixels, 2032.5 again.
    QTest::newRow("a pixel off after rounding") << QStringLiteral("DP-1@2032x1524") << left(1.5, {2033, 1524}) << true;
    QTest::newRow("two pixels off") << QStringLiteral("DP-1@2032x1524") << left(1, {2034, 1524}) << false;
    QTest::newRow("another output") << QStringLiteral("DP-2@2032x1524") << left() << false;
    QTest::newRow("name with the mark") << QStringLiteral("a@b@2032x1524")
                                        << MonitorDescription {{}, {}, {}, QStringLiteral("a@b"), {2032, 1524}, 1, {}}
                                        << true;
    // A monitor that tells who it is never takes another's calibration by its size.
    QTest::newRow("maker known, no size slack")
        << QStringLiteral("MAK/View 27/S1") << branded(QStringLiteral("S2")) << false;
    QTest::newRow("not a key") << QStringLiteral("DP-1") << left() << false;
}

void TestScreenScales::sameMonitorAtAnotherScaling()
{
    QFETCH(QString, key);
    QFETCH(MonitorDescription, monitor);
    QFETCH(bool, same);
    QCOMPARE(TrueSize::IsKeyOf(key, monitor), same);
}

void TestScreenScales::eachMonitorGetsItsOwnZoom()
{
    CScreenScales scales;
    scales.Calibrate(left(), {4, 4});
    scales.Calibrate(right(), {8, 8});
    // A photograph of 10 pixels per millimetre: 100 mm take 400 device pixels on the left monitor
    // and 800 on the right one, where every drawing pixel is two device pixels.
    QCOMPARE(scales.DeviceScale(left()).x, 4.0);
    QCOMPARE(scales.DeviceScale(right()).x, 8.0);
    QCOMPARE(TrueSize::TrueSizeZoom(scales.DrawingScale(left()), 10).value_or(0), 0.4);
    QCOMPARE(TrueSize::TrueSizeZoom(scales.DrawingScale(right()), 10).value_or(0), 0.4);
    QCOMPARE(TrueSize::TrueSizeZoom(scales.DrawingScale(right(1)), 10).value_or(0), 0.8); // the right one at 100 %
}

void TestScreenScales::sharedPairServesMonitorsWithoutTheirOwn_data()
{
    QTest::addColumn<double>("ratio");
    QTest::newRow("100 %") << 1.0;
    QTest::newRow("150 %") << 1.5;
    QTest::newRow("200 %") << 2.0;
}

void TestScreenScales::sharedPairServesMonitorsWithoutTheirOwn()
{
    QFETCH(double, ratio);
    // Settings of earlier versions: only the pair, counted in the pixels the editor drew in.
    CScreenScales scales;
    scales.SetShared({3.613693, 3.7});
    QCOMPARE(scales.DrawingScale(left(ratio)).x, 3.613693);
    QCOMPARE(scales.DrawingScale(left(ratio)).y, 3.7);
    QCOMPARE(scales.DeviceScale(left(ratio)).x, 3.613693 * ratio);
}

void TestScreenScales::calibrationKeepsTheSharedPairInDrawingPixels()
{
    CScreenScales scales;
    scales.SetShared({3, 3});
    QCOMPARE(scales.Calibrate(right(), {8, 7}).value_or(QString()), QStringLiteral("DP-2@3840x2160"));
    QCOMPARE(scales.Shared().x, 4.0);
    QCOMPARE(scales.Shared().y, 3.5);
    // The left monitor has none of its own: it follows the monitor calibrated last.
    QCOMPARE(scales.DrawingScale(left()).x, 4.0);
    QCOMPARE(scales.Own().size(), 1);
}

void TestScreenScales::recalibratingReplacesTheMonitorsOwn()
{
    CScreenScales scales;
    scales.Calibrate(left(1), {4, 4});
    // The same monitor at 150 %, its size worked out a pixel off: the same entry, kept under its key.
    QCOMPARE(scales.DrawingScale(left(1.5, {2033, 1524})).x, 4 / 1.5);
    QCOMPARE(
        scales.Calibrate(left(1.5, {2033, 1524}), {4.2, 4.2}).value_or(QString()), QStringLiteral("DP-1@2032x1524"));
    QCOMPARE(scales.Own().size(), 1);
    QCOMPARE(scales.DeviceScale(left(2)).x, 4.2);
    // A pair that is no calibration changes nothing.
    QVERIFY(!scales.Calibrate(left(), {0, 4}));
    QCOMPARE(scales.DeviceScale(left()).x, 4.2);
}

void TestScreenScales::nothingCalibratedShowsNothing()
{
    CScreenScales scales;
    scales.SetOwn(QStringLiteral("DP-2@3840x2160"), {8, 8});
    QVERIFY(!scales.DrawingScale(left()).IsCalibrated());
    QVERIFY(!TrueSize::TrueSizeZoom(scales.DrawingScale(left()), 10));
    QVERIFY(scales.DrawingScale(right()).IsCalibrated());
}

QTEST_GUILESS_MAIN(TestScreenScales)
#include "tst_screenscales.moc"
