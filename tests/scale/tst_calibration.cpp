/*
 * Checks how a bank-card outline on the screen becomes a scale in pixels per millimetre, and how
 * monitor diagonals are listed, typed and computed. A CCardOutline is built from a stored scale,
 * changed by dragging or by single-pixel steps, and then asked for its size and scale. A drag runs
 * through BeginDrag, DragTo and EndDrag, and the scale follows at the end; a step takes effect at
 * once. The diagonals are plain functions without shared state.
 */
#include "scale/cardoutline.h"
#include "scale/monitordiagonal.h"

#include <QTest>

using namespace TrueSize;
using Drag = CCardOutline::Drag;

// Lets the two types travel through the test data columns. The declarations must stand outside any
// namespace.
Q_DECLARE_METATYPE(CCardOutline::Drag)
Q_DECLARE_METATYPE(TrueSize::ScreenScale)

namespace {

// Compares scales as rounded text, so the expected values can be written down with six decimals.
QString sixDecimals(double value)
{
    return QString::number(value, 'f', 6);
}

const ScreenScale kStored24Inch {3.613693, 3.613693};

} // namespace

// The card outline and the monitor diagonals, without any window.
class TestCalibration final : public QObject
{
    Q_OBJECT

private slots:
    void outlineStartsFromTheGivenScale_data();
    void outlineStartsFromTheGivenScale();
    void pressPicksTheDrag_data();
    void pressPicksTheDrag();
    void dragMovesTheEdges_data();
    void dragMovesTheEdges();
    void outlineKeepsTenPixels();
    void arrowKeysMoveOnePixel();
    void diagonalTexts();
    void preselection_data();
    void preselection();
    void typedDiagonal_data();
    void typedDiagonal();
    void reportedDiagonal();
};

void TestCalibration::outlineStartsFromTheGivenScale_data()
{
    QTest::addColumn<ScreenScale>("given");
    QTest::addColumn<QSize>("outline");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    // The pair an uncalibrated screen starts with is the default outline's.
    QTest::newRow("first run") << ScreenScale() << QSize(413, 267) << QStringLiteral("4.824766")
                               << QStringLiteral("4.946276");
    // Half a pair counts as none: the valid X of 3.6 is dropped too, and both axes start from the
    // default.
    QTest::newRow("only X stored") << ScreenScale {3.6, 0} << QSize(413, 267) << QStringLiteral("4.824766")
                                   << QStringLiteral("4.946276");
    // A stored pair is drawn rounded and handed back untouched when nothing is changed.
    QTest::newRow("24 inch at 1920 x 1080")
        << kStored24Inch << QSize(309, 195) << QStringLiteral("3.613693") << QStringLiteral("3.613693");
}

void TestCalibration::outlineStartsFromTheGivenScale()
{
    QFETCH(ScreenScale, given);
    QFETCH(QSize, outline);
    QFETCH(QString, x);
    QFETCH(QString, y);
    const CCardOutline card(given);
    QCOMPARE(card.Rect(), QRect(QPoint(0, 0), outline));
    QCOMPARE(sixDecimals(card.Scale().x), x);
    QCOMPARE(sixDecimals(card.Scale().y), y);
}

void TestCalibration::pressPicksTheDrag_data()
{
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<Drag>("drag");
    // The outline of a first run reaches to x 413 and y 267.
    QTest::newRow("right of and below") << QPoint(420, 280) << Drag::Corner;
    // The edge lines themselves already belong to the drag area; one pixel further in, at (412,
    // 266), nothing is grabbed.
    QTest::newRow("on both edge lines") << QPoint(413, 267) << Drag::Corner;
    QTest::newRow("right, above the bottom") << QPoint(600, 10) << Drag::RightEdge;
    QTest::newRow("below, left of the right edge") << QPoint(5, 700) << Drag::BottomEdge;
    QTest::newRow("inside") << QPoint(412, 266) << Drag::None;
}

void TestCalibration::pressPicksTheDrag()
{
    QFETCH(QPoint, press);
    QFETCH(Drag, drag);
    CCardOutline card {ScreenScale()};
    // Asked before BeginDrag, so the answer depends on the point and not on a drag under way.
    QCOMPARE(card.DragAt(press), drag);
    QCOMPARE(card.BeginDrag(press), drag != Drag::None);
}

void TestCalibration::dragMovesTheEdges_data()
{
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("by");
    QTest::addColumn<QSize>("outline");
    // 413 + 20 = 433 and 267 - 5 = 262. The rows below use the same movement, and an edge that was
    // not grabbed ignores its part of it.
    QTest::newRow("corner: wider and lower") << QPoint(420, 280) << QPoint(20, -5) << QSize(433, 262);
    QTest::newRow("right edge: only the width") << QPoint(420, 100) << QPoint(20, -5) << QSize(433, 267);
    QTest::newRow("bottom edge: only the height") << QPoint(100, 280) << QPoint(20, -5) << QSize(413, 262);
    QTest::newRow("inside: nothing") << QPoint(100, 100) << QPoint(20, -5) << QSize(413, 267);
}

void TestCalibration::dragMovesTheEdges()
{
    QFETCH(QPoint, press);
    QFETCH(QPoint, by);
    QFETCH(QSize, outline);
    CCardOutline card {ScreenScale()};
    // The result is not checked, because the "inside" row starts no drag and its later moves must
    // do nothing.
    card.BeginDrag(press);
    // Both moves count from the press. Were they added up, 10 + 20 would make the outline 443 wide
    // and not 433.
    card.DragTo(press + QPoint(by.x() / 2, by.y() / 2)); // in two moves
    card.DragTo(press + by);
    card.EndDrag();
    QCOMPARE(card.Rect().size(), outline);
    QCOMPARE(sixDecimals(card.Scale().x), sixDecimals(outline.width() / kCardWidthMm));
    QCOMPARE(sixDecimals(card.Scale().y), sixDecimals(outline.height() / kCardHeightMm));
}

void TestCalibration::outlineKeepsTenPixels()
{
    CCardOutline card(kStored24Inch);
    // Right of 309 and below 195, so the press takes the corner and both sides shrink.
    QVERIFY(card.BeginDrag({320, 200}));
    QVERIFY(card.DragTo({-500, -500}));
    // Neither side gets smaller than 10 pixels, however far the pointer goes, so the scale cannot
    // reach zero or turn negative.
    QCOMPARE(card.Rect().size(), QSize(10, 10));
    QCOMPARE(card.Scale().x, kStored24Inch.x); // the pair follows when the drag ends
    card.EndDrag();
    QCOMPARE(card.Scale().x, 10 / kCardWidthMm);
    QCOMPARE(card.Scale().y, 10 / kCardHeightMm);
    // A step that changes nothing reports false. The next one widens the outline to 11, so the
    // limit does not lock it.
    QVERIFY(!card.Nudge(-1, -1));
    QVERIFY(card.Nudge(1, 0));
    QCOMPARE(card.Rect().size(), QSize(11, 10));
}

void TestCalibration::arrowKeysMoveOnePixel()
{
    CCardOutline card(kStored24Inch);
    for (int i = 0; i < 3; ++i)
        QVERIFY(card.Nudge(1, 0));
    // Three steps from 309.
    QCOMPARE(card.Right(), 312);
    QCOMPARE(card.Scale().x, 312 / kCardWidthMm); // taken at once, without a drag
    QVERIFY(card.Nudge(0, -1));
    QCOMPARE(card.Scale().y, 194 / kCardHeightMm);
}

void TestCalibration::diagonalTexts()
{
    // One digit is padded with a blank to the width of two.
    QCOMPARE(DiagonalText(9), QStringLiteral(" 9 inch"));
    QCOMPARE(DiagonalText(10), QStringLiteral("10 inch"));
    QCOMPARE(DiagonalText(40), QStringLiteral("40 inch"));
}

// A size in the list is selected there. A positive size outside it goes into the text field while
// the list falls back to 19; -1 and 0 mean that nothing was stored.
void TestCalibration::preselection_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("listed");
    QTest::addColumn<bool>("typed");
    QTest::addColumn<QString>("text");
    QTest::newRow("none stored") << -1 << 19 << false << QString();
    QTest::newRow("below 1") << 0 << 19 << false << QString();
    QTest::newRow("listed") << 24 << 24 << false << QString();
    QTest::newRow("smallest listed") << 9 << 9 << false << QString();
    QTest::newRow("typed last time") << 42 << 19 << true << QStringLiteral("42");
    QTest::newRow("below the list") << 8 << 19 << true << QStringLiteral("8");
}

void TestCalibration::preselection()
{
    QFETCH(int, stored);
    QFETCH(int, listed);
    QFETCH(bool, typed);
    QFETCH(QString, text);
    const DiagonalChoice choice = PreselectDiagonal(stored);
    QCOMPARE(choice.listed, listed);
    QCOMPARE(choice.typed, typed);
    QCOMPARE(choice.typedText, text);
}

void TestCalibration::typedDiagonal_data()
{
    QTest::addColumn<QString>("text");
    // The 0 stands for an empty result, which the test produces with value_or(0).
    QTest::addColumn<int>("inches"); // 0: refused
    QTest::newRow("whole number") << QStringLiteral("42") << 42;
    QTest::newRow("blanks around") << QStringLiteral(" 27 ") << 27;
    QTest::newRow("zero") << QStringLiteral("0") << 0;
    QTest::newRow("negative") << QStringLiteral("-24") << 0;
    QTest::newRow("word") << QStringLiteral("inch") << 0;
    // Refused rather than rounded: typed sizes are whole inches.
    QTest::newRow("fraction") << QStringLiteral("23.8") << 0;
    QTest::newRow("empty") << QString() << 0;
}

void TestCalibration::typedDiagonal()
{
    QFETCH(QString, text);
    QFETCH(int, inches);
    QCOMPARE(TypedDiagonal(text).value_or(0), inches);
}

void TestCalibration::reportedDiagonal()
{
    // The root of 527.04² + 296.46² is about 604.7 mm, and divided by 25.4 that is 23.8 inches.
    QCOMPARE(QString::number(*ReportedDiagonal({527.04, 296.46}), 'f', 1), QStringLiteral("23.8"));
    // A monitor may report no usable size. One side that is not positive is enough to get no
    // diagonal.
    QVERIFY(!ReportedDiagonal({0, 0}));
    QVERIFY(!ReportedDiagonal({527, -1}));
}

// The tests only calculate, so they run without an application object.
QTEST_APPLESS_MAIN(TestCalibration)
#include "tst_calibration.moc"
