// Mouse events travel through the window system, as a user's would: grabs, enter and leave included.
#define QTEST_QPA_MOUSE_HANDLING

#include "measure/lmmeasurectrl.h"
#include "measure/measuresheetprovider.h"
#include "measure/measuresizedlg.h"
#include "measure/sheetmeasuredlg.h"
#include "modalplayer.h"
#include "postedcalls.h"
#include "product/imgfilearray.h"
#include "scale/measuresizearray.h"
#include "skin/magnifydlg.h"
#include "skin/obimgbutton.h"
#include "skin/pictures.h"
#include "skin/zoomsliderctrl.h"
#include "virtualscreen.h"

#include <QComboBox>
#include <QIcon>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <cmath>
#include <memory>

using Kind = CLmMeasureCtrl::DragKind;
using TrueSize::LengthUnit;

namespace {

// The sheet's header is 37 pixels high, so the measuring control is 800 x 600.
const QRect kSheetRect(100, 100, 800, 637);
// The markers start at whole-pixel thirds of this size: 266 and 533 across, 200 and 400 down. Many
// of the control positions in the tests below are these numbers or a few pixels beside them.
constexpr QSize kControl(800, 600);
constexpr int kMiddle = 300; // the measuring line, horizontally

// A photograph with a dark line every 100 pixels, so that views of it differ from place to place.
QString writePhoto(const QTemporaryDir &folder, const QString &name, QSize size)
{
    QImage photo(size, QImage::Format_RGB32);
    photo.fill(Qt::white);
    QPainter painter(&photo);
    // Four pixels wide, so that a line still covers one pixel when the photograph is fitted at a
    // quarter of its size.
    painter.setPen(QPen(QColor(30, 60, 90), 4));
    for (int x = 0; x < size.width(); x += 100)
        painter.drawLine(x, 0, x, size.height());
    for (int y = 0; y < size.height(); y += 100)
        painter.drawLine(0, y, size.width(), y);
    painter.end();
    const QString path = folder.filePath(name);
    photo.save(path, "JPG", 95);
    return path;
}

// For a turn by an angle a at scale s, m11 is s * cos(a) and m12 is s * sin(a), so atan2 drops the
// scale and gives the same angle at every zoom. The result lies between -180 and 180 degrees.
double degreesOf(const QTransform &view)
{
    return std::atan2(view.m12(), view.m11()) * 180 / M_PI;
}

} // namespace

// The measurement sheet over a 3200 x 2400 photograph: the measuring control with its markers,
// loupe and magnifier, rotation, panning and zoom; the length dialog.
class TestMeasureSheet final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensFittedWithMarkersAtThirds();
    void verticalMeasuring();
    void lengthLabelBesideTheLine_data();
    void lengthLabelBesideTheLine();
    void lengthLabelReadsOnAPalePhotograph();
    void grabsAMarkerWithinEightPixels_data();
    void grabsAMarkerWithinEightPixels();
    void draggedMarkerShowsTheLoupe();
    void measureKnownLength_data();
    void measureKnownLength();
    void magnifierPlacesTheMarker();
    void releaseOutsideThePhotoComesBackToItsBorder();
    void lostPointerRestoresTheMarker();
    void rotateHandleTurnsOneDegreePerThreePixels();
    void panMovesThePhotograph();
    void zoomSliderZoomsAboutTheCentre();
    void zoomTexts_data();
    void zoomTexts();
    void pointerShapeOverMarkers();
    void okWithoutLengthAsksForIt();
    void lengthDialogRefusesWhatIsNoLength_data();
    void lengthDialogRefusesWhatIsNoLength();
    void lengthsUsedAreListedOnce();
    void usedLengthOnlyWhenPicked_data();
    void usedLengthOnlyWhenPicked();
    void lengthDialogShowsTheProgramMark();
    void unreadablePhotographMeasuresNothing();
    void lineOfNoLengthIsRefused();
    void cancelAndDetails();
    void providerWorksFromItsContextAlone();

private:
    void openSheet(const QString &photo);
    CLmMeasureCtrl *control() const { return m_sheet->GetMeasureCtrl(); }
    CMagnifyDlg *waitForMagnifier();
    CMeasureSizeDlg *waitForLengthDialog();
    void dragMarker(QPoint from, QPoint to);
    void closeMagnifier();
    void confirmLength(const QString &typed, LengthUnit unit);
    // OK shows the message and the sheet stays, confirming nothing.
    void okIsRefusedWith(const QString &text);

    QTemporaryDir m_folder;
    QString m_photo;
    QString m_tallPhoto;
    // The sheets add each confirmed length to this array, so it grows from test to test, and it is
    // declared before m_sheet so that it outlives the sheet. lengthsUsedAreListedOnce() brings an
    // array of its own because it counts the entries.
    CMeasureSizeArray m_sizes;
    std::unique_ptr<CSheetMeasureDlg> m_sheet;
    std::unique_ptr<QSignalSpy> m_notified;
};

void TestMeasureSheet::initTestCase()
{
    QVERIFY(m_folder.isValid());
    // 3200 x 2400 has the shape of the control and fills it at a scale of 0.25. The tall
    // photograph also fits at 0.25 but becomes 400 x 600, which leaves 200 pixels free on either
    // side for a marker to be dropped on.
    m_photo = writePhoto(m_folder, QStringLiteral("wide.jpg"), {3200, 2400});
    m_tallPhoto = writePhoto(m_folder, QStringLiteral("tall.jpg"), {1600, 2400});
}

void TestMeasureSheet::init()
{
    // Parks the pointer outside the sheet, whose corner is at (100, 100), so that no test begins
    // with the pointer still on a marker where the previous test left it.
    QCursor::setPos(0, 0);
    openSheet(m_photo);
}

void TestMeasureSheet::cleanup()
{
    m_notified.reset();
    m_sheet.reset();
}

// init() has already opened the wide photograph; a test calls this again to put another one in its
// place. The old spy goes before its sheet, and the new one is attached before Open(), so that no
// notification is missed.
void TestMeasureSheet::openSheet(const QString &photo)
{
    m_notified.reset();
    m_sheet = std::make_unique<CSheetMeasureDlg>(m_sizes);
    m_notified = std::make_unique<QSignalSpy>(m_sheet.get(), &CSheetMeasureDlg::MainNotified);
    m_sheet->Open(kSheetRect, photo);
    m_sheet->show();
    m_sheet->activateWindow();
    // Waits for activation and not just for showing: the tests type keys and move the focus, and
    // lostPointerRestoresTheMarker() takes the activation away again, which needs the sheet to
    // have had it.
    QVERIFY(QTest::qWaitForWindowActive(m_sheet.get()));
}

CMagnifyDlg *TestMeasureSheet::waitForMagnifier()
{
    // The lambda is there because QTRY_VERIFY holds a plain return. The magnifier comes up after a
    // marker is released, so without a marker drag before it this wait runs into its timeout.
    [this] { QTRY_VERIFY(control()->GetMagnifier() && control()->GetMagnifier()->isVisible()); }();
    return control()->GetMagnifier();
}

CMeasureSizeDlg *TestMeasureSheet::waitForLengthDialog()
{
    CMeasureSizeDlg *dialog = nullptr;
    // The search is repeated on each try, since the dialog may not be a child of the sheet yet
    // when the wait begins. After a timeout the pointer can be null, which confirmLength() checks
    // before using it.
    [this, &dialog] { QTRY_VERIFY((dialog = m_sheet->findChild<CMeasureSizeDlg *>()) && dialog->isVisible()); }();
    return dialog;
}

// Takes hold of a marker when the start lies within eight pixels of its line; otherwise the same
// movement pans the photograph. Releasing a marker opens the magnifier, so the tests go on with
// closeMagnifier() or work in the magnifier.
void TestMeasureSheet::dragMarker(QPoint from, QPoint to)
{
    QTest::mousePress(control(), Qt::LeftButton, {}, from);
    QTest::mouseMove(control(), (from + to) / 2);
    QTest::mouseMove(control(), to);
    QTest::mouseRelease(control(), Qt::LeftButton, {}, to);
}

// Escape leaves the marker where it was dropped, or at the photograph's border if it was dropped
// outside, and still reports it as placed. The signal comes while the key is handled, so the spy
// has to exist before it and no wait is needed.
void TestMeasureSheet::closeMagnifier()
{
    QSignalSpy placed(control(), &CLmMeasureCtrl::MarkerPlaced);
    QTest::keyClick(waitForMagnifier(), Qt::Key_Escape);
    QCOMPARE(placed.count(), 1);
}

void TestMeasureSheet::confirmLength(const QString &typed, LengthUnit unit)
{
    QTest::mouseClick(m_sheet->GetButton(CSheetMeasureDlg::kOkId), Qt::LeftButton);
    CMeasureSizeDlg *dialog = waitForLengthDialog();
    QVERIFY(dialog);
    // The edit already holds a number, 0 on a new sheet, which the typed text has to replace and
    // not extend.
    dialog->GetLengthEdit()->selectAll();
    QTest::keyClicks(dialog->GetLengthEdit(), typed);
    dialog->GetUnitList()->setFocus();
    // Works whichever unit is current: mm stands above inch in the list, and a key pressed at the
    // end of the list changes nothing.
    QTest::keyClick(dialog->GetUnitList(), unit == LengthUnit::Inches ? Qt::Key_Down : Qt::Key_Up);
    QTest::mouseClick(dialog->GetOkButton(), Qt::LeftButton);
    // The notification arrives through a posted call, so it has to be waited for. Its second value
    // tells confirming, 1, from cancelling, 0. As the count must be exactly 1, this helper suits a
    // sheet that has not notified yet.
    QTRY_COMPARE(m_notified->count(), 1);
    QCOMPARE(m_notified->first().at(0).value<MainNotify>(), MainNotify::Measurement);
    QCOMPARE(m_notified->first().at(1).toInt(), 1);
}

void TestMeasureSheet::opensFittedWithMarkersAtThirds()
{
    QCOMPARE(control()->geometry(), QRect(QPoint(0, 37), kControl));
    QCOMPARE(control()->GetZoom(), 0.25);
    QCOMPARE(control()->GetView().Transform(), QTransform::fromScale(0.25, 0.25));
    QCOMPARE(control()->GetMarkers().ControlLine(control()->GetView(), kControl), QLineF(266, 300, 533, 300));
    const auto points = m_sheet->GetMeasuredPoints();
    // Measured points are in photograph pixels: 266 / 0.25 = 1064 and 533 / 0.25 = 2132, both at a
    // height of 300 / 0.25 = 1200. The length is their distance, 1068.
    QCOMPARE(points[0], QPointF(1064, 1200));
    QCOMPARE(points[1], QPointF(2132, 1200));
    QCOMPARE(int(control()->GetMeasuredLength()), 1068);
    QVERIFY(m_sheet->GetButton(CSheetMeasureDlg::kHorizontalId)->GetCheck());
    QCOMPARE(m_sheet->GetZoomText(), QStringLiteral("25 %"));
    // QRect::right() is the last pixel inside, x + width - 1, hence the 1 in both checks: OK keeps
    // 10 pixels from the sheet's edge, and Cancel 5 pixels from OK.
    QCOMPARE(m_sheet->GetButton(CSheetMeasureDlg::kOkId)->geometry().right(), 800 - 10 - 1);
    QCOMPARE(m_sheet->GetButton(CSheetMeasureDlg::kCancelId)->geometry().right(),
        m_sheet->GetButton(CSheetMeasureDlg::kOkId)->x() - 5 - 1);

    const QImage shot = control()->grab().toImage();
    QCOMPARE(shot.pixelColor(400, kMiddle), CLmMeasureCtrl::kLineColour); // the segment
    QCOMPARE(shot.pixelColor(266, 10), CLmMeasureCtrl::kLineColour); // the extension lines
    QCOMPARE(shot.pixelColor(533, 590), CLmMeasureCtrl::kLineColour);
    // This is (648, 2348) in the photograph, about midway between its lines at 600 and 700 and at
    // 2300 and 2400, so nothing but white may show here.
    QCOMPARE(shot.pixelColor(162, 587), QColor(Qt::white)); // the photograph between its lines
}

void TestMeasureSheet::verticalMeasuring()
{
    QTest::mouseClick(m_sheet->GetButton(CSheetMeasureDlg::kVerticalId), Qt::LeftButton);
    QCOMPARE(m_sheet->GetOrientation(), MeasureOrientation::Vertical);
    QVERIFY(m_sheet->GetButton(CSheetMeasureDlg::kVerticalId)->GetCheck());
    QVERIFY(!m_sheet->GetButton(CSheetMeasureDlg::kHorizontalId)->GetCheck());
    QCOMPARE(control()->GetMarkers().ControlLine(control()->GetView(), kControl), QLineF(400, 200, 400, 400));
    // The markers are 200 control pixels apart, from 200 to 400 down the control, and 200 / 0.25 =
    // 800. The length thus follows the new direction at once, with no drag between.
    QCOMPARE(int(control()->GetMeasuredLength()), 800);
    const QImage shot = control()->grab().toImage();
    QCOMPARE(shot.pixelColor(10, 200), CLmMeasureCtrl::kLineColour);
    QCOMPARE(shot.pixelColor(400, 300), CLmMeasureCtrl::kLineColour);

    QTest::mouseClick(m_sheet->GetButton(CSheetMeasureDlg::kHorizontalId), Qt::LeftButton);
    QVERIFY(m_sheet->GetButton(CSheetMeasureDlg::kHorizontalId)->GetCheck());
    QVERIFY(!m_sheet->GetButton(CSheetMeasureDlg::kVerticalId)->GetCheck());
    QCOMPARE(int(control()->GetMeasuredLength()), 1068);
}

void TestMeasureSheet::lengthLabelBesideTheLine_data()
{
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<QRect>("labelSide"); // next to the middle of the line, control pixels
    QTest::addColumn<QRect>("otherSide");
    // Each area stops short of the line: rows 280 to 297 and 303 to 320 lie around row 300. The
    // line has the colour of the label, so touching it would count the line as ink.
    QTest::newRow("horizontal: above") << false << QRect(370, 280, 60, 18) << QRect(370, 303, 60, 18);
    QTest::newRow("vertical: to the right") << true << QRect(403, 290, 60, 20) << QRect(337, 290, 60, 20);
}

// The line's length in pixels is written in the line's colour beside its middle, never across it.
void TestMeasureSheet::lengthLabelBesideTheLine()
{
    QFETCH(bool, vertical);
    QFETCH(QRect, labelSide);
    QFETCH(QRect, otherSide);
    if (vertical)
        QTest::mouseClick(m_sheet->GetButton(CSheetMeasureDlg::kVerticalId), Qt::LeftButton);
    const QImage shot = control()->grab().toImage();
    const auto inkIn = [&shot](const QRect &area) {
        int pixels = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                // Each comparison adds 0 or 1. The dark lines of the photograph cannot pass, not
                // even blended with white: where their red has fallen to 180, green is already at
                // 190, under its limit of 200.
                pixels += c.red() < 180 && c.green() > 200 && c.blue() > 200; // the label's cyan
            }
        }
        return pixels;
    };
    QVERIFY(inkIn(labelSide) > 10);
    QCOMPARE(inkIn(otherSide), 0);
}

// On a white photograph the cyan figures stand on a dark halo that reads.
void TestMeasureSheet::lengthLabelReadsOnAPalePhotograph()
{
    // Plain white without the dark lines, and saved as PNG so that no compression greys it: the
    // dark pixels counted below can then only come from the halo. It fits at 0.5 and fills the
    // control, so the label stands where it did before.
    QImage white(1600, 1200, QImage::Format_RGB32);
    white.fill(Qt::white);
    const QString path = m_folder.filePath(QStringLiteral("white.png"));
    QVERIFY(white.save(path));
    openSheet(path);
    const QImage shot = control()->grab().toImage();
    int cyan = 0;
    int dark = 0;
    const QRect label(370, 280, 60, 18);
    for (int y = label.top(); y <= label.bottom(); ++y) {
        for (int x = label.left(); x <= label.right(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            cyan += c.red() < 180 && c.green() > 200 && c.blue() > 200;
            dark += c.lightness() < 90;
        }
    }
    QVERIFY2(cyan > 10 && dark > cyan, qPrintable(QStringLiteral("%1 cyan, %2 dark").arg(cyan).arg(dark)));
}

void TestMeasureSheet::grabsAMarkerWithinEightPixels_data()
{
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<Kind>("kind");
    // Marker 1 stands at 266 and marker 2 at 533. 258 is 8 pixels away and takes hold; 257 is 9
    // away and falls through to panning. The height of the press does not matter, since a marker's
    // line runs over the whole control.
    QTest::newRow("8 left of marker 1") << QPoint(258, 120) << Kind::Marker1;
    QTest::newRow("9 left of marker 1") << QPoint(257, 120) << Kind::Pan;
    QTest::newRow("8 right of marker 2") << QPoint(541, 450) << Kind::Marker2;
}

void TestMeasureSheet::grabsAMarkerWithinEightPixels()
{
    QFETCH(QPoint, press);
    QFETCH(Kind, kind);
    const QPointF before = control()->GetMarkers().Marker(kind == Kind::Marker1 ? 0 : 1);
    QTest::mousePress(control(), Qt::LeftButton, {}, press);
    QCOMPARE(control()->GetDragKind(), kind);
    // The pointer is put onto the marker's line, and the hand goes on from there.
    const QPoint pointer = kind == Kind::Pan ? press : QPoint(kind == Kind::Marker1 ? 266 : 533, press.y());
    if (kind != Kind::Pan)
        QCOMPARE(QCursor::pos(), control()->mapToGlobal(pointer));
    // Released where the pointer was put and not where it was pressed. Seen from the marker's line
    // that is no movement at all, so the marker has to keep its place although the press was 8
    // pixels off.
    QTest::mouseRelease(control(), Qt::LeftButton, {}, pointer);
    QCOMPARE(control()->GetDragKind(), Kind::None);
    if (kind == Kind::Pan) {
        QVERIFY(!control()->GetMagnifier());
        return;
    }
    closeMagnifier();
    QCOMPARE(control()->GetMarkers().Marker(kind == Kind::Marker1 ? 0 : 1), before);
}

void TestMeasureSheet::draggedMarkerShowsTheLoupe()
{
    QTest::mousePress(control(), Qt::LeftButton, {}, {533, 400});
    QTest::mouseMove(control(), {600, 400});
    // A reference and not a copy, so the checks after the second move see the loupe as it is by
    // then.
    const CMeasureLoupe &loupe = control()->GetLoupe();
    // The loupe keeps 10 pixels from the pointer. On the right it would end at 600 + 10 + 200 =
    // 810, past the control's 800, so its left edge goes to 600 - 10 - 200 = 390. Above there is
    // room: 400 - 10 - 200 = 190.
    QCOMPARE(loupe.Rect(), QRect(390, 190, 200, 200)); // no room at the right: left of the pointer
    QCOMPARE(loupe.Image().pixelColor(CMeasureLoupe::kCentre.x(), 30), CLmMeasureCtrl::kLineColour);
    QCOMPARE(loupe.Image().pixelColor(2, 2).alpha(), 0); // outside the mask's circle
    // Ten times the view: the photograph's lines 100 pixels apart are 250 loupe pixels apart.
    QCOMPARE(loupe.Transform().m11(), 2.5);
    QCOMPARE(control()->grab().toImage().pixelColor(490, 340), CLmMeasureCtrl::kLineColour);
    QTest::mouseMove(control(), {700, 100}); // no room above: the loupe goes below the pointer
    // Above the pointer the top would be 100 - 210 = -110, so it becomes 100 + 10 = 110 instead.
    // The left edge follows as before, 700 - 210 = 490.
    QCOMPARE(loupe.Rect(), QRect(490, 110, 200, 200));
    QTest::mouseRelease(control(), Qt::LeftButton, {}, {700, 100});
    closeMagnifier();
    QVERIFY(control()->grab().toImage().pixelColor(490, 340) != CLmMeasureCtrl::kLineColour);
}

void TestMeasureSheet::measureKnownLength_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<LengthUnit>("unit");
    QTest::addColumn<QString>("lengthMm");
    QTest::addColumn<QString>("pixelsPerMm");
    // Expected values: 300 pixels / 30 mm = 10 pixels per millimetre. In the next row 1.5 * 25.4 =
    // 38.1 mm, and 300 / 38.1 = 7.874016.
    QTest::newRow("30 mm") << QStringLiteral("30") << LengthUnit::Millimetres << QStringLiteral("30.000000")
                           << QStringLiteral("10.000000");
    QTest::newRow("1.5 inch") << QStringLiteral("1.5") << LengthUnit::Inches << QStringLiteral("38.100000")
                              << QStringLiteral("7.874016");
}

void TestMeasureSheet::measureKnownLength()
{
    QFETCH(QString, typed);
    QFETCH(LengthUnit, unit);
    QFETCH(QString, lengthMm);
    QFETCH(QString, pixelsPerMm);
    // Marker 2 from image x 2132 to 1364: 300 image pixels from marker 1 at 1064.
    dragMarker({533, 450}, {341, 460});
    closeMagnifier();
    QCOMPARE(control()->GetMeasuredLength(), 300.0);
    confirmLength(typed, unit);
    QCOMPARE(m_sheet->GetUnit(), unit);
    const auto points = m_sheet->GetMeasuredPoints();
    const auto scale = TrueSize::ImageScaleFromMeasurement(points[0], points[1], m_sheet->GetLength(), unit);
    QVERIFY(scale);
    QCOMPARE(QString::number(scale->lengthMm, 'f', 6), lengthMm);
    QCOMPARE(QString::number(scale->pixelsPerMm, 'f', 6), pixelsPerMm);
}

void TestMeasureSheet::magnifierPlacesTheMarker()
{
    dragMarker({266, 300}, {286, 300}); // marker 1 from image x 1064 to 1144
    CMagnifyDlg *magnifier = waitForMagnifier();
    // For a rectangle of even size QRect::center() gives the pixel just left of and above the true
    // middle, hence the one pixel taken off in both directions.
    QCOMPARE(magnifier->geometry().center(), control()->mapToGlobal(QPoint(286, 300)) - QPoint(1, 1));
    QCOMPARE(control()->GetMarkers().Marker(0).x(), 1144.0);
    QSignalSpy placed(control(), &CLmMeasureCtrl::MarkerPlaced);
    // The guide moved 30 lens pixels: three view pixels, twelve image pixels.
    QTest::mousePress(magnifier, Qt::LeftButton, {}, {100, 100});
    QTest::mouseMove(magnifier, {130, 120});
    QTest::mouseRelease(magnifier, Qt::LeftButton, {}, {130, 120});
    QCOMPARE(placed.count(), 1);
    QCOMPARE(control()->GetMarkers().Marker(0).x(), 1156.0);
    QCOMPARE(control()->GetMeasuredLength(), 2132.0 - 1156);
    // The marker is placed during the release, but the magnifier goes a moment later, so its
    // absence has to be waited for.
    QTRY_VERIFY(!control()->GetMagnifier());
}

void TestMeasureSheet::releaseOutsideThePhotoComesBackToItsBorder()
{
    openSheet(m_tallPhoto); // 400 x 600 in the middle of the control, from x 200 to 600
    QCOMPARE(control()->GetView().Transform(), QTransform(0.25, 0, 0, 0.25, 200, 0));
    dragMarker({266, 300}, {120, 300});
    // While the magnifier is still open the marker may stand beside the photograph, here at -320.
    // Placing it brings it back to the nearest border, x = 0, and the measured point follows.
    QCOMPARE(control()->GetMarkers().Marker(0).x(), (120 - 200) * 4.0);
    closeMagnifier();
    QCOMPARE(control()->GetMarkers().Marker(0), QPointF(0, 1200));
    QCOMPARE(control()->GetMeasuredPoints()[0], QPointF(0, 1200));
}

void TestMeasureSheet::lostPointerRestoresTheMarker()
{
    QTest::mousePress(control(), Qt::LeftButton, {}, {266, 300});
    QTest::mouseMove(control(), {300, 300});
    QCOMPARE(control()->GetMarkers().Marker(0).x(), 1200.0);
    QWidget other;
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    // Activating another window ends the drag without a release. That counts as broken off: the
    // marker returns to the 1064 it had at the press and no magnifier opens, unlike after a normal
    // drop.
    other.activateWindow();
    QTRY_COMPARE(control()->GetDragKind(), Kind::None);
    QCOMPARE(control()->GetMarkers().Marker(0).x(), 1064.0);
    QCOMPARE(control()->GetMeasuredPoints()[0].x(), 1064.0);
    QVERIFY(!control()->GetMagnifier());
}

void TestMeasureSheet::rotateHandleTurnsOneDegreePerThreePixels()
{
    QTest::mouseClick(m_sheet->GetButton(CSheetMeasureDlg::kRotateId), Qt::LeftButton);
    QCOMPARE(control()->GetToolMode(), CLmMeasureCtrl::ToolMode::Rotate);
    QVERIFY(m_sheet->GetButton(CSheetMeasureDlg::kRotateId)->GetCheck());
    const QRect handle = control()->GetRotateHandleRect();
    QCOMPARE(handle.top(), CLmMeasureCtrl::kHandleTop);
    QCOMPARE(handle.center().x(), 399);

    // The handle is hit by the opaque part of its picture and not by its whole rectangle, so a
    // press on a transparent corner reaches the photograph and pans.
    QTest::mousePress(control(), Qt::LeftButton, {}, handle.topLeft() + QPoint(1, 1)); // transparent corner
    QCOMPARE(control()->GetDragKind(), Kind::Pan);
    QTest::mouseRelease(control(), Qt::LeftButton, {}, handle.topLeft() + QPoint(1, 1));

    const QPoint start = handle.center();
    QTest::mousePress(control(), Qt::LeftButton, {}, start);
    QCOMPARE(control()->GetDragKind(), Kind::Rotate);
    // Seven pixels hold two whole steps of three, so two degrees. Counting then starts afresh at
    // 7: a pointer at 9 has gone 2 pixels since and turns nothing, one at 11 has gone 4 and turns
    // one degree. Counted from the start, 9 would already give a third degree.
    QTest::mouseMove(control(), start + QPoint(7, 0));
    QCOMPARE(std::lround(degreesOf(control()->GetView().Transform())), 2);
    QTest::mouseMove(control(), start + QPoint(9, 0)); // 2 pixels: not yet
    QCOMPARE(std::lround(degreesOf(control()->GetView().Transform())), 2);
    QTest::mouseMove(control(), start + QPoint(11, 0)); // 4 pixels since the last turn
    QCOMPARE(std::lround(degreesOf(control()->GetView().Transform())), 3);
    // Every turn puts the markers back at the thirds of the control.
    QCOMPARE(control()->GetMarkers().ControlLine(control()->GetView(), kControl).p1().toPoint(), QPoint(266, 300));
    QTest::mouseRelease(control(), Qt::LeftButton, {}, start + QPoint(11, 0));

    QTest::mouseClick(m_sheet->GetButton(CSheetMeasureDlg::kRotateId), Qt::LeftButton);
    QCOMPARE(control()->GetToolMode(), CLmMeasureCtrl::ToolMode::Normal);
    // Fit takes back the turn together with the zoom, which is why the transform has to be a plain
    // scale again.
    QTest::mouseClick(m_sheet->GetButton(CSheetMeasureDlg::kFitId), Qt::LeftButton);
    QCOMPARE(control()->GetView().Transform(), QTransform::fromScale(0.25, 0.25));
}

void TestMeasureSheet::panMovesThePhotograph()
{
    QTest::mousePress(control(), Qt::LeftButton, {}, {400, 500});
    QTest::mouseMove(control(), {430, 510});
    QCOMPARE(control()->GetView().Transform(), QTransform::fromScale(0.25, 0.25)); // nothing while moving
    QTest::mouseMove(control(), {450, 520});
    QTest::mouseRelease(control(), Qt::LeftButton, {}, {450, 520});
    // The release moves the view by the whole way from the press, 450 - 400 = 50 and 520 - 500 =
    // 20. These are control pixels and are not divided by the zoom.
    QCOMPARE(control()->GetView().Transform(), QTransform(0.25, 0, 0, 0.25, 50, 20));
    QCOMPARE(int(control()->GetMeasuredLength()), 1068);
}

void TestMeasureSheet::zoomSliderZoomsAboutTheCentre()
{
    CZoomSliderCtrl *slider = m_sheet->GetZoomSlider();
    QCOMPARE(slider->GetPos(), -75);
    const QPointF centre = control()->GetView().Unmap({400, 300});
    // Aims at position 20, but the checks below ask the slider where it really stands, so a thumb
    // that lands a step beside the target does no harm.
    QTest::mouseClick(slider, Qt::LeftButton, {}, {slider->ThumbCentre(20), slider->height() / 2});
    QTRY_COMPARE(control()->GetZoom(), CZoomSliderCtrl::ZoomFromPos(slider->GetPos()));
    QVERIFY(slider->GetPos() > 0);
    QCOMPARE(control()->GetZoomMode(), CMeasureView::ZoomMode::Free);
    QCOMPARE(m_sheet->GetZoomText(), QStringLiteral("%1 %").arg(100 + 10 * slider->GetPos()));
    // What was in the middle of the control before must still be there. The small tolerance is for
    // rounding on the way to photograph coordinates and back.
    QVERIFY(QLineF(control()->GetView().Map(centre), QPointF(400, 300)).length() < 1e-6);

    QTest::mouseClick(m_sheet->GetButton(CSheetMeasureDlg::kFitId), Qt::LeftButton);
    QCOMPARE(control()->GetZoomMode(), CMeasureView::ZoomMode::Fit);
    QCOMPARE(control()->GetZoom(), 0.25);
    QCOMPARE(slider->GetPos(), -75);
    QCOMPARE(m_sheet->GetZoomText(), QStringLiteral("25 %"));
}

void TestMeasureSheet::zoomTexts_data()
{
    QTest::addColumn<int>("pos");
    QTest::addColumn<QString>("text");
    // Below zero each step of the slider takes off one percent, so -50 shows 50 %. Above zero each
    // step adds ten, so 12 shows 220 %.
    QTest::newRow("-50") << -50 << QStringLiteral("50 %");
    QTest::newRow("0") << 0 << QStringLiteral("100 %");
    QTest::newRow("12") << 12 << QStringLiteral("220 %");
}

void TestMeasureSheet::zoomTexts()
{
    QFETCH(int, pos);
    QFETCH(QString, text);
    m_sheet->GetZoomSlider()->SetPos(pos);
    QCOMPARE(m_sheet->GetZoomText(), text);
}

void TestMeasureSheet::pointerShapeOverMarkers()
{
    // 274 is 8 pixels right of marker 1 and 275 is 9, so the pointer changes its shape at the same
    // distance at which a press takes hold.
    QTest::mouseMove(control(), {274, 50});
    QCOMPARE(control()->cursor().shape(), Qt::BitmapCursor);
    QTest::mouseMove(control(), {275, 50});
    QCOMPARE(control()->cursor().shape(), Qt::ArrowCursor);
}

void TestMeasureSheet::okWithoutLengthAsksForIt()
{
    QTest::mouseClick(m_sheet->GetButton(CSheetMeasureDlg::kOkId), Qt::LeftButton);
    CMeasureSizeDlg *dialog = waitForLengthDialog();
    QCOMPARE(dialog->GetTitleText(), QStringLiteral("실물 가로크기 입력"));
    QCOMPARE(dialog->GetLengthEdit()->text(), QStringLiteral("0"));
    QCOMPARE(dialog->GetUnitList()->currentText(), QStringLiteral("mm"));
    QTest::mouseClick(dialog->GetCancelButton(), Qt::LeftButton);
    QTRY_VERIFY(!m_sheet->findChild<CMeasureSizeDlg *>());
    // A notification would come through a posted call, so a count of zero proves something only
    // once the waiting calls have been delivered.
    LetPostedCallsArrive();
    QCOMPARE(m_notified->count(), 0);
    QVERIFY(m_sheet->isVisible());

    QTest::mouseClick(m_sheet->GetButton(CSheetMeasureDlg::kVerticalId), Qt::LeftButton);
    QTest::mouseClick(m_sheet->GetButton(CSheetMeasureDlg::kEnterLengthId), Qt::LeftButton);
    dialog = waitForLengthDialog();
    QCOMPARE(dialog->GetTitleText(), QStringLiteral("실물 세로크기 입력"));
    dialog->GetLengthEdit()->selectAll();
    QTest::keyClicks(dialog->GetLengthEdit(), QStringLiteral("12.5"));
    QTest::keyClick(dialog->GetLengthEdit(), Qt::Key_Return);
    QCOMPARE(m_sheet->GetLength(), 12.5);
    LetPostedCallsArrive();
    QCOMPARE(m_notified->count(), 0); // entering a length does not confirm
    // The length is known by now, so OK confirms directly and must not open the length dialog
    // again.
    QTest::mouseClick(m_sheet->GetButton(CSheetMeasureDlg::kOkId), Qt::LeftButton);
    QTRY_COMPARE(m_notified->count(), 1);
    QVERIFY(!m_sheet->findChild<CMeasureSizeDlg *>());
}

void TestMeasureSheet::lengthDialogRefusesWhatIsNoLength_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    // Text that is no number is answered with a message. A number that is zero or less is refused
    // without one, which the empty message in the last two rows stands for. In both cases the
    // dialog stays open.
    QTest::newRow("word") << QStringLiteral("abc") << CMeasureSizeDlg::kNotANumber;
    QTest::newRow("empty") << QString() << CMeasureSizeDlg::kNotANumber;
    QTest::newRow("zero") << QStringLiteral("0") << QString();
    QTest::newRow("negative") << QStringLiteral("-5") << QString();
}

void TestMeasureSheet::lengthDialogRefusesWhatIsNoLength()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QTest::mouseClick(m_sheet->GetButton(CSheetMeasureDlg::kEnterLengthId), Qt::LeftButton);
    CMeasureSizeDlg *dialog = waitForLengthDialog();
    dialog->GetLengthEdit()->clear();
    QTest::keyClicks(dialog->GetLengthEdit(), typed);
    // The message box keeps the mouse click below from returning until it is answered, so its
    // answer has to be set up before the click.
    ModalPlayer player({ModalPlayer::Answer()});
    player.Pass("CMeasureSizeDlg");
    QTest::mouseClick(dialog->GetOkButton(), Qt::LeftButton); // returns once the message is answered
    QCOMPARE(player.seen(), message.isEmpty() ? QStringList() : QStringList {QStringLiteral("message: ") + message});
    QVERIFY(dialog->isVisible());
    QCOMPARE(m_sheet->GetLength(), 0.0);
}

void TestMeasureSheet::lengthsUsedAreListedOnce()
{
    CMeasureSizeArray sizes;
    // Does the work of openSheet() itself, because that helper would hand over m_sizes. Each call
    // builds a new sheet on the same local array, so a length can reach the next sheet through
    // that array.
    const auto measure = [this, &sizes](const QString &typed, LengthUnit unit) {
        m_notified.reset();
        m_sheet = std::make_unique<CSheetMeasureDlg>(sizes);
        m_notified = std::make_unique<QSignalSpy>(m_sheet.get(), &CSheetMeasureDlg::MainNotified);
        m_sheet->Open(kSheetRect, m_photo);
        m_sheet->show();
        confirmLength(typed, unit);
    };
    measure(QStringLiteral("50"), LengthUnit::Millimetres);
    measure(QStringLiteral("50"), LengthUnit::Millimetres);
    // Number and unit together decide whether a length is already listed: 50 mm measured twice is
    // one entry, while 50 inch adds a second.
    QCOMPARE(sizes.GetSize(), 1);
    measure(QStringLiteral("50"), LengthUnit::Inches);
    QCOMPARE(sizes.GetSize(), 2);

    QTest::mouseClick(m_sheet->GetButton(CSheetMeasureDlg::kEnterLengthId), Qt::LeftButton);
    CMeasureSizeDlg *dialog = waitForLengthDialog();
    QListWidget *used = dialog->GetUsedLengths();
    QCOMPARE(used->count(), 2);
    QCOMPARE(used->item(0)->text(), QStringLiteral("50.000 (mm)"));
    QCOMPARE(used->item(1)->text(), QStringLiteral("50.000 (inch)"));
    QCOMPARE(dialog->GetUnitList()->currentText(), QStringLiteral("inch")); // the sheet's last unit
    // An item view takes its mouse events on the viewport, and visualItemRect() is in viewport
    // coordinates, so the click goes there and not to the list widget.
    QTest::mouseClick(used->viewport(), Qt::LeftButton, {}, used->visualItemRect(used->item(0)).center());
    QCOMPARE(dialog->GetLengthEdit()->text(), QStringLiteral("50"));
    QCOMPARE(dialog->GetUnitList()->currentText(), QStringLiteral("mm"));
}

void TestMeasureSheet::usedLengthOnlyWhenPicked_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<double>("length");
    QTest::addColumn<LengthUnit>("unit");
    // The focus passing through the list makes its first line current without picking it.
    QTest::newRow("tabbing through the list") << u"tab"_qs << 120.0 << LengthUnit::Millimetres;
    QTest::newRow("a line clicked") << u"click"_qs << 2.5 << LengthUnit::Inches;
    QTest::newRow("a line picked with the arrow keys") << u"arrow"_qs << 2.5 << LengthUnit::Inches;
}

// The seller types 120 and then leaves the edit; Enter confirms what the edit holds then.
void TestMeasureSheet::usedLengthOnlyWhenPicked()
{
    QFETCH(QString, how);
    CMeasureSizeArray sizes;
    sizes.Add({50, int(LengthUnit::Millimetres)});
    sizes.Add({2.5, int(LengthUnit::Inches)});
    CMeasureSizeDlg dialog(sizes);
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    dialog.GetLengthEdit()->selectAll();
    QTest::keyClicks(dialog.GetLengthEdit(), u"120"_qs);
    QListWidget *used = dialog.GetUsedLengths();
    if (how == u"click"_qs) {
        QTest::mouseClick(used->viewport(), Qt::LeftButton, {}, used->visualItemRect(used->item(1)).center());
    } else {
        // At most five tabs, so a list that the keyboard cannot reach fails the next check instead
        // of keeping the loop running for good.
        for (int tab = 0; tab < 5 && QApplication::focusWidget() != used; ++tab)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), used);
        // The focus alone has made row 0, the 50 mm, current. In the "tab" row Enter must still
        // confirm the typed 120; in the "arrow" row one Down goes on to row 1, and that counts as
        // picking 2.5 inch.
        QCOMPARE(used->currentRow(), 0);
        if (how == u"arrow"_qs)
            QTest::keyClick(used, Qt::Key_Down);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(accepted.count(), 1);
    QTEST(dialog.GetLength(), "length");
    QTEST(dialog.GetUnit(), "unit");
}

// The program's mark stands before the title, as in the other dialogs' title strips.
void TestMeasureSheet::lengthDialogShowsTheProgramMark()
{
    CMeasureSizeArray sizes;
    CMeasureSizeDlg dialog(sizes);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QRect markRect(5, 4, 16, 16);
    const QImage shown = dialog.grab(markRect).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage mark = QIcon(Pictures::kProgramIcon).pixmap(markRect.size()).toImage();
    const QColor brand = mark.pixelColor(1, 8); // the mark's blue, beside its letters
    int blue = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QColor c = shown.pixelColor(x, y);
            // The sum is worked out before the comparison, so a pixel adds 1 when its three colour
            // differences together stay under 30. More than 100 of the 16 x 16 = 256 pixels have
            // to match.
            blue += qAbs(c.red() - brand.red()) + qAbs(c.green() - brand.green()) + qAbs(c.blue() - brand.blue()) < 30;
        }
    }
    QVERIFY2(blue > 100, qPrintable(QString::number(blue)));
}

void TestMeasureSheet::unreadablePhotographMeasuresNothing()
{
    m_notified.reset();
    m_sheet = std::make_unique<CSheetMeasureDlg>(m_sizes);
    m_notified = std::make_unique<QSignalSpy>(m_sheet.get(), &CSheetMeasureDlg::MainNotified);
    // Open() reports the failure, but the sheet can still be shown. It then draws neither markers
    // nor line, takes no marker drag, and OK answers with a message.
    QVERIFY(!m_sheet->Open(kSheetRect, m_folder.filePath(QStringLiteral("missing.jpg"))));
    m_sheet->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_sheet.get()));
    const QImage shot = control()->grab().toImage();
    QCOMPARE(shot.pixelColor(266, 300), CLmMeasureCtrl::kBackground);
    QCOMPARE(shot.pixelColor(400, 300), CLmMeasureCtrl::kBackground);
    dragMarker({266, 300}, {300, 300});
    QVERIFY(!control()->GetMagnifier());
    okIsRefusedWith(CSheetMeasureDlg::kNoPhotoText);
}

// Both markers on one place: a line of no length, which would give the photograph no scale.
void TestMeasureSheet::lineOfNoLengthIsRefused()
{
    dragMarker({533, 300}, {266, 300});
    closeMagnifier();
    QCOMPARE(control()->GetMeasuredLength(), 0.0);
    okIsRefusedWith(CSheetMeasureDlg::kNoLineText);

    // Both markers stand at 266, so either one may be taken. The line comes out the same, (400 -
    // 266) * 4 = 536 pixels long, and OK works again on the same sheet after its refusal.
    dragMarker({266, 300}, {400, 300});
    closeMagnifier();
    confirmLength(QStringLiteral("10"), LengthUnit::Millimetres);
}

void TestMeasureSheet::okIsRefusedWith(const QString &text)
{
    // Has to exist before the click, as it answers the message that OK brings up. The count of
    // zero further down covers the whole life of the sheet, so this helper suits a sheet that has
    // not notified yet.
    ModalPlayer player({ModalPlayer::Answer()});
    QTest::mouseClick(m_sheet->GetButton(CSheetMeasureDlg::kOkId), Qt::LeftButton);
    QTRY_VERIFY(player.finished());
    QCOMPARE(player.seen(), QStringList {QStringLiteral("message: ") + text});
    QVERIFY(!m_sheet->findChild<CMeasureSizeDlg *>());
    QCOMPARE(m_notified->count(), 0);
    QVERIFY(m_sheet->isVisible());
}

void TestMeasureSheet::cancelAndDetails()
{
    QSignalSpy details(m_sheet.get(), &CSheetMeasureDlg::DetailsRequested);
    QTest::mouseClick(m_sheet->GetButton(CSheetMeasureDlg::kDetailsId), Qt::LeftButton);
    QCOMPARE(details.count(), 1);
    QTest::mouseClick(m_sheet->GetButton(CSheetMeasureDlg::kCancelId), Qt::LeftButton);
    // Cancelling is reported with the same code as confirming, and 0 as its value sets it apart.
    // The count of 1 also shows that asking for the details sent no notification.
    QTRY_COMPARE(m_notified->count(), 1);
    QCOMPARE(m_notified->first().at(0).value<MainNotify>(), MainNotify::Measurement);
    QCOMPARE(m_notified->first().at(1).toInt(), 0);
}

// The provider needs no main window: a parent, a rectangle, the photographs and a way to ask.
void TestMeasureSheet::providerWorksFromItsContextAlone()
{
    QWidget window;
    CImgFileArray images;
    // The tall photograph comes first, so index 1 is the 3200 x 2400 one, and the size check below
    // can tell whether the provider took the current photograph or just the first.
    for (const QString &path : {m_tallPhoto, m_photo}) {
        auto photo = std::make_unique<CImgFile>();
        photo->workingPath = path;
        images.Add(std::move(photo));
    }
    QList<std::pair<MainNotify, int>> asked;
    const auto ask = [&asked](MainNotify code, int value) { asked.append({code, value}); };
    SheetContext context {&window, kSheetRect, images, -1, m_sizes, ask};
    CMeasureSheetProvider provider;
    QVERIFY(!provider.CreateSheet(SheetKind::Measure, context)); // no current photograph
    context.current = 1;
    QVERIFY(!provider.CreateSheet(SheetKind::Print, context)); // not its kind: the next one's
    QVERIFY(!provider.CreateSheet(SheetKind::ImageOrder, context));

    // The pointer owns the sheet although the sheet also has a parent. It is declared after the
    // window and therefore deleted first, which takes the sheet out of its parent before the
    // window goes.
    const std::unique_ptr<CLmSheetDlg> made(provider.CreateSheet(SheetKind::Measure, context));
    auto *sheet = qobject_cast<CSheetMeasureDlg *>(made.get());
    QVERIFY(sheet);
    QCOMPARE(sheet->parentWidget(), &window);
    QCOMPARE(sheet->geometry(), kSheetRect);
    QCOMPARE(sheet->GetMeasureCtrl()->GetImageSize(), QSize(3200, 2400)); // the current one
    // Large enough for the sheet's rectangle, which reaches to 900 across and 737 down, so that
    // the button clicked below lies inside the window.
    window.resize(1000, 800);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(sheet->GetButton(CSheetMeasureDlg::kDetailsId), Qt::LeftButton);
    QCOMPARE(asked, (QList<std::pair<MainNotify, int>> {{MainNotify::ProductDetails, 0}}));

    // No length was entered: the lines alone give no scale to confirm.
    QVERIFY(!provider.GetMeasurement(*sheet));
    QVERIFY(provider.GetImageOrder(*sheet).isEmpty());
    // A sheet of another class gives no measurement: the provider has to look at what it is handed
    // before reading lines and length from it.
    CLmSheetDlg other;
    QVERIFY(!provider.GetMeasurement(other));
}

LUMETRA_TEST_MAIN_ON_SCREEN(TestMeasureSheet, "fullhd.json")
#include "tst_measuresheet.moc"
