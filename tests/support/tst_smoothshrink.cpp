/*
 * Holds SmoothShrink::Scaled to the exact result of QImage::scaled with smooth transformation.
 * Generated noise pictures go through both, and size, format, pixels and metadata must agree, also
 * where a side is kept or enlarged. The last test passes a callback that is told how many source
 * rows are needed and may stop the work, which then yields a null image.
 */
#include "support/smoothshrink.h"

#include <QColorSpace>
#include <QTest>

#include <vector>

namespace {

// Every value in every channel, with detail at every scale.
QImage noise(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    // A fixed start value makes the same picture on each run, so a failure can be repeated.
    quint32 state = 2024;
    for (int y = 0; y < size.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            state = state * 1664525u + 1013904223u;
            // Unsigned arithmetic wraps at 32 bits. The shift drops the lowest eight bits, which
            // repeat after at most 256 steps in such a generator, and leaves 24 bits for the three
            // colours under full alpha.
            row[x] = 0xff000000u | (state >> 8);
        }
    }
    return picture;
}

QImage qtScaled(const QImage &picture, QSize size)
{
    return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

class TestSmoothShrink final : public QObject
{
    Q_OBJECT

private slots:
    void pixelsAreThoseOfSmoothScaling_data();
    void pixelsAreThoseOfSmoothScaling();
    void detailsAreKept();
    void rowsAreReadInOrderAndCanBeGivenUp();
};

void TestSmoothShrink::pixelsAreThoseOfSmoothScaling_data()
{
    QTest::addColumn<QSize>("from");
    QTest::addColumn<QSize>("to");
    QTest::newRow("a photograph's downscaled copy") << QSize(4000, 3000) << QSize(2048, 1536);
    QTest::newRow("a list picture straight from the photograph") << QSize(4000, 3000) << QSize(192, 144);
    QTest::newRow("a third: four taps a pixel") << QSize(3000, 2000) << QSize(1000, 667);
    QTest::newRow("uneven ratios") << QSize(1001, 777) << QSize(513, 401);
    QTest::newRow("barely smaller") << QSize(101, 100) << QSize(100, 99);
    QTest::newRow("tall and finely measured") << QSize(400, 4000) << QSize(87, 870);
    QTest::newRow("to a single pixel") << QSize(500, 300) << QSize(1, 1);
    QTest::newRow("narrow source") << QSize(5, 900) << QSize(2, 30);
    // Not shrinking both sides: scaled as the image itself scales.
    QTest::newRow("one side kept") << QSize(300, 200) << QSize(300, 100);
    QTest::newRow("enlarged") << QSize(30, 20) << QSize(61, 41);
}

void TestSmoothShrink::pixelsAreThoseOfSmoothScaling()
{
    QFETCH(QSize, from);
    QFETCH(QSize, to);
    const QImage picture = noise(from);
    const QImage ours = SmoothShrink::Scaled(picture, to);
    const QImage expected = qtScaled(picture, to);
    // Size and format come first so that a mismatch there is reported as such; the pixels then
    // have to agree without any tolerance.
    QCOMPARE(ours.size(), to);
    QCOMPARE(ours.format(), expected.format());
    QCOMPARE(ours, expected);
}

// The package's pictures are encoded from the shrunk copies: density, texts and colour space
// go into the JPEG as the image's own scaling keeps them.
void TestSmoothShrink::detailsAreKept()
{
    QImage picture = noise(QSize(600, 400));
    // The two densities differ, so swapping the axes would show. Results are compared with Qt's
    // own rather than with fixed numbers.
    picture.setDotsPerMeterX(5000);
    picture.setDotsPerMeterY(4000);
    picture.setText(QStringLiteral("Description"), QStringLiteral("a chair"));
    picture.setColorSpace(QColorSpace::DisplayP3);
    const QImage ours = SmoothShrink::Scaled(picture, QSize(300, 200));
    const QImage expected = qtScaled(picture, QSize(300, 200));
    QCOMPARE(ours.dotsPerMeterX(), expected.dotsPerMeterX());
    QCOMPARE(ours.dotsPerMeterY(), expected.dotsPerMeterY());
    QCOMPARE(ours.textKeys(), expected.textKeys());
    QCOMPARE(ours.text(QStringLiteral("Description")), expected.text(QStringLiteral("Description")));
    QCOMPARE(ours.colorSpace(), expected.colorSpace());
}

// A photograph is shrunk while it decodes: the rows are asked for in order, none beyond the
// picture, and a decode given up gives no picture.
void TestSmoothShrink::rowsAreReadInOrderAndCanBeGivenUp()
{
    const QImage picture = noise(QSize(800, 600));
    std::vector<int> asked;
    // The callback returns true to go on. Its argument is the end of the rows needed, not the last
    // row itself: the final request for a 600-row picture is 600.
    const QImage followed = SmoothShrink::Scaled(picture, QSize(300, 200), [&](int end) {
        asked.push_back(end);
        return true;
    });
    QCOMPARE(followed, qtScaled(picture, QSize(300, 200)));
    QVERIFY(!asked.empty());
    // Equal neighbours pass this check, so the same end may be asked for twice, but never a
    // smaller one after a larger. With 600 last, none went past the picture.
    QVERIFY(std::is_sorted(asked.begin(), asked.end()));
    QCOMPARE(asked.back(), 600);

    // Refuses the first request beyond row 300, halfway down. The rows already done are not
    // returned as a partial picture.
    const QImage givenUp = SmoothShrink::Scaled(picture, QSize(300, 200), [](int end) { return end <= 300; });
    QVERIFY(givenUp.isNull());
    // The width stays 800, so this takes the route for sizes that do not shrink on both sides; a
    // refusal must count there as well.
    const QImage notShrinking = SmoothShrink::Scaled(picture, QSize(800, 300), [](int) { return false; });
    QVERIFY(notShrinking.isNull());
}

QTEST_GUILESS_MAIN(TestSmoothShrink)
#include "tst_smoothshrink.moc"
