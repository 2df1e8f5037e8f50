/*
 * Checks the arithmetic behind the printed page and its on-screen preview with plain numbers, so
 * no printer, window or image file is involved. Each test runs once for every row that its
 * companion table function fills in. The placement and preview tests share one photograph of 2000
 * x 1500 pixels and build their page metrics through one helper. Placement is compared in printer
 * pixels and the cut in millimetres, the preview in pixels of the sheet. The remaining tests cover
 * the two decisions made before printing: whether true size applies, and whether the typed number
 * of copies is accepted.
 */
#include "print/printchoices.h"
#include "print/printlayout.h"
#include "print/printpreview.h"
#include "scale/imagescale.h"

#include <QTest>

namespace {

// 600 dots per inch, as a laser printer reports it.
constexpr double k600Dpi = 600 / 25.4;

// The two densities are separate because a page rounded to whole pixels need not have equal ones:
// 4960 / 210 is 23.619 dots per millimetre across, 7016 / 297 is 23.623 down.
PageMetrics metricsOf(QSize page, double dotsPerMmX, double dotsPerMmY)
{
    return {page, dotsPerMmX, dotsPerMmY};
}

// A photograph of 2000 x 1500 pixels measured at 10 pixels per millimetre: 200 x 150 mm.
const TrueSize::ImageMeasure kMeasured {{2000, 1500}, 30, 10};
// Same pixels as the measured photograph, so only the missing length and scale can change a
// result.
const TrueSize::ImageMeasure kUnmeasured {{2000, 1500}, 0, 0};

} // namespace

// The printed page and its preview: margins, true size and fitting, centring, cutting, turning.
class TestPrintLayout final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs each test with its table by the _data suffix, so both must be renamed
    // together.
    void pagePlacement_data();
    void pagePlacement();
    void trueSizeNeedsAMeasurement_data();
    void trueSizeNeedsAMeasurement();
    void previewPaper_data();
    void previewPaper();
    void previewPicture_data();
    void previewPicture();
    void copies_data();
    void copies();
};

void TestPrintLayout::pagePlacement_data()
{
    QTest::addColumn<PageMetrics>("metrics");
    QTest::addColumn<bool>("trueSize");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRectF>("placed");
    QTest::addColumn<QSizeF>("cutMm");

    // A4 as a printer reporting 4960 x 7016 pixels on 210 x 297 mm measures it: 236-pixel margins;
    // 200 mm is wider than the 4488-pixel area, so 117 and 118.8 pixels are cut on either side.
    const PageMetrics a4 = metricsOf({4960, 7016}, 4960 / 210.0, 7016 / 297.0);
    // The overhang is 4723.81 - 4488 = 235.81 pixels. Half of it, 117.9, becomes 117 because the
    // corner lies on a whole pixel, and the full overhang is the 9.98 mm expected as cut.
    QTest::newRow("true size cut equally") << a4 << true << QRect(236, 236, 4488, 6544)
                                           << QRectF(236 - 117, 236 + 1500, 2000 * 4960 / 2100.0, 1500 * 7016 / 2970.0)
                                           << QSizeF((2000 * 4960 / 2100.0 - 4488) / (4960 / 210.0), 0);
    // The width is the limit: 4488 x 1500 / 2000 = 3366 pixels high, well within 6544.
    QTest::newRow("fitted to the width") << a4 << false << QRect(236, 236, 4488, 6544)
                                         << QRectF(236, 236 + (6544 - 3366) / 2, 4488, 3366) << QSizeF(0, 0);
    // US Letter at 600 dpi, landscape: 6600 x 5100 pixels, margins of 236.2 cut to 236.
    const PageMetrics letter = metricsOf({6600, 5100}, k600Dpi, k600Dpi);
    // The integer divisions are deliberate parts of the expected value: (4628 - 3543) / 2 gives
    // 542, the whole pixel the corner must fall on, while the size keeps its fraction.
    QTest::newRow("letter true size whole")
        << letter << true << QRect(236, 236, 6128, 4628)
        << QRectF(236 + (6128 - 4724) / 2, 236 + (4628 - 3543) / 2, 4724.4094, 3543.3071) << QSizeF(0, 0);
}

void TestPrintLayout::pagePlacement()
{
    QFETCH(PageMetrics, metrics);
    QFETCH(bool, trueSize);
    QFETCH(QRect, area);
    QFETCH(QRectF, placed);
    QFETCH(QSizeF, cutMm);

    const CPrintLayout layout(metrics);
    QCOMPARE(layout.Area(), area);
    const QRectF got = layout.Place(kMeasured, trueSize);
    QCOMPARE(got.topLeft(), placed.topLeft());
    QVERIFY2(qAbs(got.width() - placed.width()) < 1e-3 && qAbs(got.height() - placed.height()) < 1e-3,
        qPrintable(QStringLiteral("%1 x %2").arg(got.width()).arg(got.height())));
    // Whatever is cut, the photograph's centre is the area's, to a printer pixel.
    QVERIFY(qAbs(got.center().x() - QRectF(area).center().x()) <= 1);
    // QRectF is used for the area's centre because QRect::center() rounds to whole pixels. One
    // pixel of slack is needed since the corner is whole and the size is not.
    QVERIFY(qAbs(got.center().y() - QRectF(area).center().y()) <= 1);
    const QSizeF cut = layout.CutMm(kMeasured, trueSize);
    QVERIFY2(qAbs(cut.width() - cutMm.width()) < 1e-6 && qAbs(cut.height() - cutMm.height()) < 1e-6,
        qPrintable(QStringLiteral("%1 x %2 mm cut").arg(cut.width()).arg(cut.height())));
}

void TestPrintLayout::trueSizeNeedsAMeasurement_data()
{
    QTest::addColumn<double>("lengthMm");
    QTest::addColumn<double>("pixelsPerMm");
    QTest::addColumn<int>("method");
    QTest::addColumn<bool>("trueSize");

    QTest::newRow("measured") << 30.0 << 10.0 << int(PrintMethod::TrueSize) << true;
    QTest::newRow("measured, fit asked") << 30.0 << 10.0 << int(PrintMethod::FitToPage) << false;
    QTest::newRow("not measured") << 0.0 << 0.0 << int(PrintMethod::TrueSize) << false;
    // A length alone is not enough: without pixels per millimetre the picture's size on paper
    // cannot be worked out.
    QTest::newRow("length without scale") << 30.0 << 0.0 << int(PrintMethod::TrueSize) << false;
}

void TestPrintLayout::trueSizeNeedsAMeasurement()
{
    QFETCH(double, lengthMm);
    QFETCH(double, pixelsPerMm);
    QFETCH(int, method);
    QFETCH(bool, trueSize);
    QCOMPARE(PrintChoices::PrintsTrueSize(PrintMethod(method), {{2000, 1500}, lengthMm, pixelsPerMm}), trueSize);
}

void TestPrintLayout::previewPaper_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QRect>("paper");

    // A sheet of 1266 x 710 leaves 1206 x 614 from (30, 66); A4 at 600 dpi is 4960 x 7016.
    QTest::newRow("portrait") << int(PrintOrientation::Portrait) << QRect(30 + (1206 - 434) / 2, 66, 434, 614);
    // The height limits both orientations. Turned, 614 x 7016 / 4960 is 868.5, and the expected
    // 868 shows that the fraction is dropped, not rounded up.
    QTest::newRow("landscape") << int(PrintOrientation::Landscape) << QRect(30 + (1206 - 868) / 2, 66, 868, 614);
}

void TestPrintLayout::previewPaper()
{
    QFETCH(int, orientation);
    QFETCH(QRect, paper);
    // The metrics are upright in both rows; the preview itself has to turn them for landscape.
    const CPrintPreview preview(metricsOf({4960, 7016}, k600Dpi, k600Dpi), PrintOrientation(orientation));
    QCOMPARE(preview.Paper({1266, 710}), paper);
    // Metrics without a page must give an empty paper rather than a division by zero or a stray
    // rectangle.
    QVERIFY(CPrintPreview(PageMetrics {}, PrintOrientation(orientation)).Paper({1266, 710}).isEmpty());
}

void TestPrintLayout::previewPicture_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("method");
    QTest::addColumn<bool>("measured");
    QTest::addColumn<QSizeF>("shownMm"); // in millimetres of the paper shown

    QTest::newRow("true size portrait") << int(PrintOrientation::Portrait) << int(PrintMethod::TrueSize) << true
                                        << QSizeF(200, 150);
    QTest::newRow("true size landscape") << int(PrintOrientation::Landscape) << int(PrintMethod::TrueSize) << true
                                         << QSizeF(200, 150);
    // A default QSizeF is invalid, which marks the rows where the picture is to be fitted instead
    // of shown at true size.
    QTest::newRow("unmeasured is fitted")
        << int(PrintOrientation::Portrait) << int(PrintMethod::TrueSize) << false << QSizeF();
    QTest::newRow("fit asked") << int(PrintOrientation::Landscape) << int(PrintMethod::FitToPage) << true << QSizeF();
}

void TestPrintLayout::previewPicture()
{
    QFETCH(int, orientation);
    QFETCH(int, method);
    QFETCH(bool, measured);
    QFETCH(QSizeF, shownMm);

    const CPrintPreview preview(metricsOf({4960, 7016}, k600Dpi, k600Dpi), PrintOrientation(orientation));
    const QRect paper = preview.Paper({1266, 710});
    const QRectF picture = preview.Picture(paper, measured ? kMeasured : kUnmeasured, PrintMethod(method));
    QVERIFY(qAbs(picture.center().x() - QRectF(paper).center().x()) < 1e-6);
    QVERIFY(qAbs(picture.center().y() - QRectF(paper).center().y()) < 1e-6);
    if (shownMm.isValid()) {
        // The paper's long side stands for 297 mm.
        const double pixelsPerMm = std::max(paper.width(), paper.height()) / 297.0;
        // Upright, 614 / 297 is 2.07 pixels per millimetre, so 200 mm is about 413 pixels. Half a
        // millimetre is then about one pixel, room for the paper's own rounding.
        QVERIFY2(
            qAbs(picture.width() / pixelsPerMm - shownMm.width()) < 0.5, qPrintable(QString::number(picture.width())));
        QVERIFY(qAbs(picture.height() / pixelsPerMm - shownMm.height()) < 0.5);
    } else {
        // Fitted inside the paper less 5 pixels, touching two of its sides.
        const QRectF box = QRectF(paper).adjusted(5, 5, -5, -5);
        QVERIFY(box.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(picture));
        // Which pair of sides is touched depends on the paper. The upright box of 424 x 604 is
        // filled in width, with a picture of 424 x 318; the turned one of 858 x 604 is filled in
        // height, at 805.3 x 604.
        QVERIFY(qAbs(picture.width() - box.width()) < 1e-6 || qAbs(picture.height() - box.height()) < 1e-6);
    }
}

void TestPrintLayout::copies_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("copies"); // 0: refused

    QTest::newRow("one") << QStringLiteral("1") << 1;
    QTest::newRow("spaces around") << QStringLiteral(" 12 ") << 12;
    QTest::newRow("zero") << QStringLiteral("0") << 0;
    QTest::newRow("negative") << QStringLiteral("-2") << 0;
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("a word") << QStringLiteral("두 장") << 0;
    // A leading number does not suffice; the whole text, apart from surrounding spaces, has to be
    // one.
    QTest::newRow("number and word") << QStringLiteral("2장") << 0;
}

void TestPrintLayout::copies()
{
    QFETCH(QString, text);
    QFETCH(int, copies);
    // A text without a value reads as 0 here, the table's mark for refused.
    QCOMPARE(PrintChoices::ParseCopies(text).value_or(0), copies);
}

// No application object is created, so the classes tested here must stay free of widgets, which
// cannot exist without one.
QTEST_APPLESS_MAIN(TestPrintLayout)
#include "tst_printlayout.moc"
