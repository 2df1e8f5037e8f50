// Mouse events travel through the window system, as a user's would: grabs, enter and leave included.
#define QTEST_QPA_MOUSE_HANDLING

#include "measure/monitorsetupdlg.h"
#include "measure/sheetcardmeasuredlg.h"
#include "scale/screenscale.h"
#include "skin/obimgbutton.h"
#include "support/lmreg.h"
#include "testenvironment.h"
#include "virtualscreen.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSignalSpy>

#include <cmath>
#include <memory>

using TrueSize::ScreenScale;
using Mode = CSheetCardMeasureDlg::Mode;
using InputMode = CMonitorSetupDlg::InputMode;

Q_DECLARE_METATYPE(TrueSize::ScreenScale)

namespace {

const ScreenScale kStored24Inch {3.613693, 3.613693};

QString sixDecimals(double value)
{
    return QString::number(value, 'f', 6);
}

// Opens the settings anew on each call, so a test sees what was really written there and not what
// a dialog still holds. Empty when no diagonal has been stored.
std::optional<qint32> storedMonitorInch()
{
    CLmReg settings;
    settings.OpenAppKey();
    return settings.ReadMonitorInch();
}

void storeMonitorInch(qint32 inches)
{
    CLmReg settings;
    settings.OpenAppKey();
    settings.WriteMonitorInch(inches);
}

} // namespace

// Calibrating the screen on a 1920 x 1080 virtual screen: the card sheet and the monitor dialog.
class TestCalibrationSheet final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init() and cleanup() around each test function and, where there is a _data()
    // partner, around each of its rows, so no sheet is carried from one row to the next.
    void init();
    void cleanup();

    void coversTheMonitorAboveOtherWindows();
    void monitorDialogComesUpFirst();
    void firstRunConfirmsTheDefaultOutline();
    void storedScaleDrawsItsOutline();
    void dragTheOutline_data();
    void dragTheOutline();
    void outlineKeepsTenPixels();
    void arrowKeysThenEnter();
    void escapeCancels();
    void pictureButtonsHitTest_data();
    void pictureButtonsHitTest();
    void backToMonitorSizeReopensTheDialog();
    void drawsTheCardMode();

    void chooseFromTheList();
    void typedDiagonalIsOfferedAgain();
    void typedNonsenseKeepsTheDialogOpen_data();
    void typedNonsenseKeepsTheDialogOpen();
    void inputModeFollowsTheFocus();
    void cancellingLeavesEverything();
    void hintShowsTheReportedSize();

private:
    void openSheet(const ScreenScale &current);
    CMonitorSetupDlg *waitForMonitor();
    void toCardMode();
    void press(QPoint point);
    void drag(QPoint from, QPoint to);
    int result() const;

    // The order of these three counts: members are destroyed in reverse, so the spy goes before
    // the sheet and the sheet before its environment, as in cleanup().
    std::unique_ptr<TestEnvironment> m_environment;
    std::unique_ptr<CSheetCardMeasureDlg> m_sheet;
    std::unique_ptr<QSignalSpy> m_finished;
};

void TestCalibrationSheet::init()
{
    // New for each run. inputModeFollowsTheFocus() expects the list at 19 inch although the test
    // before it stored 27, so stored settings must not outlast a run.
    m_environment = std::make_unique<TestEnvironment>();
}

void TestCalibrationSheet::cleanup()
{
    m_finished.reset();
    m_sheet.reset();
    m_environment.reset();
}

// A second call within one test replaces the sheet, as typedDiagonalIsOfferedAgain() does. A
// failing check here returns from this helper alone, and the calling test goes on. The spy is
// attached before open(), so a finish at any later moment is recorded.
void TestCalibrationSheet::openSheet(const ScreenScale &current)
{
    m_sheet = std::make_unique<CSheetCardMeasureDlg>(current);
    m_finished = std::make_unique<QSignalSpy>(m_sheet.get(), &QDialog::finished);
    m_sheet->open();
    QVERIFY(QTest::qWaitForWindowExposed(m_sheet.get()));
}

// QTRY_VERIFY contains a plain return, which does not compile in a function that returns a value;
// the lambda gives it a void function to leave. After a timeout this helper still goes on and may
// return null, which is why toCardMode() checks the pointer first.
CMonitorSetupDlg *TestCalibrationSheet::waitForMonitor()
{
    [this] { QTRY_VERIFY(m_sheet->GetMonitorDialog() && m_sheet->GetMonitorDialog()->isVisible()); }();
    return m_sheet->GetMonitorDialog();
}

// Reaches card mode as a user does, through the button in the monitor dialog, so the sheet must
// still be in monitor mode. The last two checks do not wait: the click itself has to switch the
// mode and drop the dialog.
void TestCalibrationSheet::toCardMode()
{
    CMonitorSetupDlg *monitor = waitForMonitor();
    QVERIFY(monitor);
    QTest::mouseClick(monitor->GetButton(CMonitorSetupDlg::kByCardId), Qt::LeftButton);
    QCOMPARE(m_sheet->GetMode(), Mode::Card);
    QVERIFY(!m_sheet->GetMonitorDialog());
}

void TestCalibrationSheet::press(QPoint point)
{
    QTest::mouseClick(m_sheet.get(), Qt::LeftButton, {}, point);
}

// Points are in sheet coordinates and may lie outside the sheet. The halfway move gives the sheet
// two steps with the button held, so adding up each step's distance from the start, 10 + 20 for a
// drag of 20, would show as a wrong size.
void TestCalibrationSheet::drag(QPoint from, QPoint to)
{
    QTest::mousePress(m_sheet.get(), Qt::LeftButton, {}, from);
    QTest::mouseMove(m_sheet.get(), (from + to) / 2);
    QTest::mouseMove(m_sheet.get(), to);
    QTest::mouseRelease(m_sheet.get(), Qt::LeftButton, {}, to);
}

// Gives the code of the first finished() signal, or 0 when none has come. Reading 0 as "still
// open" works as long as neither kConfirmed nor kCancelled is 0.
int TestCalibrationSheet::result() const
{
    return m_finished->isEmpty() ? 0 : m_finished->first().first().toInt();
}

void TestCalibrationSheet::coversTheMonitorAboveOtherWindows()
{
    openSheet({});
    QCOMPARE(m_sheet->geometry(), QRect(0, 0, 1920, 1080));
    QVERIFY(m_sheet->windowFlags() & Qt::WindowStaysOnTopHint);
    // The top pixel row stays out of the drawing area, which leaves rows 1 to 1079.
    // drawsTheCardMode() relies on the same split: row 0 is black and the grid starts in row 1.
    QCOMPARE(m_sheet->DrawingRect(), QRect(0, 1, 1920, 1079));
}

void TestCalibrationSheet::monitorDialogComesUpFirst()
{
    openSheet({});
    QCOMPARE(m_sheet->GetMode(), Mode::Monitor);
    QVERIFY(!m_sheet->GetMonitorDialog()); // not at once: a moment after the sheet is shown
    CMonitorSetupDlg *monitor = waitForMonitor();
    QCOMPARE(monitor->size(), QSize(390, 314));
    QCOMPARE(monitor->GetDiagonalList()->count(), 32);
    QCOMPARE(monitor->GetDiagonalList()->itemText(0), QStringLiteral(" 9 inch"));
    QCOMPARE(monitor->GetDiagonalList()->itemText(31), QStringLiteral("40 inch"));
    // With nothing stored the list starts at 19 inch, although this screen reports about 22
    // inches: the reported size is shown as a hint and not chosen.
    QCOMPARE(monitor->GetDiagonalList()->currentText(), QStringLiteral("19 inch"));
    QCOMPARE(monitor->GetInputMode(), InputMode::List);
}

void TestCalibrationSheet::firstRunConfirmsTheDefaultOutline()
{
    openSheet({});
    toCardMode();
    QCOMPARE(m_sheet->GetOutline().Rect(), QRect(0, 0, 413, 267));
    press(CSheetCardMeasureDlg::kOkRect.center());
    QCOMPARE(result(), int(CSheetCardMeasureDlg::kConfirmed));
    // Here the scale does come from the outline: 413 / 85.6 mm across and 267 / 53.98 mm down. The
    // directions are worked out apart, so x and y differ.
    QCOMPARE(sixDecimals(m_sheet->GetScale().x), QStringLiteral("4.824766"));
    QCOMPARE(sixDecimals(m_sheet->GetScale().y), QStringLiteral("4.946276"));
    QVERIFY(!storedMonitorInch()); // no diagonal was confirmed
}

void TestCalibrationSheet::storedScaleDrawsItsOutline()
{
    openSheet(kStored24Inch);
    toCardMode();
    QCOMPARE(m_sheet->GetOutline().Rect(), QRect(0, 0, 309, 195));
    QTest::keyClick(m_sheet.get(), Qt::Key_Return);
    QCOMPARE(result(), int(CSheetCardMeasureDlg::kConfirmed));
    // Going back from the outline would give 309 / 85.6 = 3.609813 in place of 3.613693, a small
    // loss for merely opening and confirming.
    QCOMPARE(m_sheet->GetScale().x, kStored24Inch.x); // untouched, not taken back from the rounded outline
}

void TestCalibrationSheet::dragTheOutline_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("by");
    QTest::addColumn<QSize>("outline");
    // The outline is 309 x 195, so this press is 11 pixels right of its corner and 15 below it,
    // and still takes hold. The distance moved is what counts: 309 + 20 = 329 and 195 - 5 = 190,
    // with no jump of the edges to the pointer.
    QTest::newRow("corner") << QPoint(320, 210) << QPoint(20, -5) << QSize(329, 190);
    QTest::newRow("right edge") << QPoint(320, 100) << QPoint(20, -5) << QSize(329, 195);
    QTest::newRow("bottom edge") << QPoint(100, 210) << QPoint(20, -5) << QSize(309, 190);
    QTest::newRow("inside the outline") << QPoint(100, 100) << QPoint(20, -5) << QSize(309, 195);
}

void TestCalibrationSheet::dragTheOutline()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, by);
    QFETCH(QSize, outline);
    openSheet(kStored24Inch);
    toCardMode();
    drag(from, from + by);
    QCOMPARE(m_sheet->GetOutline().Rect().size(), outline);
    press(CSheetCardMeasureDlg::kOkRect.topLeft());
    QCOMPARE(result(), int(CSheetCardMeasureDlg::kConfirmed));
    if (outline == QSize(309, 195))
        return; // nothing moved: the stored pair stays
    // Once the outline has changed, both directions are taken from it, even one that kept its
    // size: in the right edge row y becomes 195 / 53.98 = 3.612449 and is no longer the stored
    // 3.613693.
    QCOMPARE(m_sheet->GetScale().x, outline.width() / TrueSize::kCardWidthMm);
    QCOMPARE(m_sheet->GetScale().y, outline.height() / TrueSize::kCardHeightMm);
}

void TestCalibrationSheet::outlineKeepsTenPixels()
{
    openSheet(kStored24Inch);
    toCardMode();
    // A move of -520 would make the width 309 - 520 = -211, so it stops at the limit. The pointer
    // ends left of the sheet, and the drag has to follow it there.
    drag({320, 100}, {-200, 100});
    QCOMPARE(m_sheet->GetOutline().Rect().size(), QSize(10, 195));
    QTest::keyClick(m_sheet.get(), Qt::Key_Left);
    QCOMPARE(m_sheet->GetOutline().Right(), 10);
    QTest::keyClick(m_sheet.get(), Qt::Key_Enter);
    QCOMPARE(m_sheet->GetScale().x, 10 / TrueSize::kCardWidthMm);
}

void TestCalibrationSheet::arrowKeysThenEnter()
{
    openSheet(kStored24Inch);
    toCardMode();
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(m_sheet.get(), Qt::Key_Right);
    QTest::keyClick(m_sheet.get(), Qt::Key_Down);
    QTest::keyClick(m_sheet.get(), Qt::Key_Up);
    QTest::keyClick(m_sheet.get(), Qt::Key_Up);
    press(CSheetCardMeasureDlg::kOkRect.center());
    QCOMPARE(result(), int(CSheetCardMeasureDlg::kConfirmed));
    QCOMPARE(m_sheet->GetScale().x, 312 / TrueSize::kCardWidthMm);
    QCOMPARE(m_sheet->GetScale().y, 194 / TrueSize::kCardHeightMm);
}

void TestCalibrationSheet::escapeCancels()
{
    openSheet(kStored24Inch);
    toCardMode();
    QTest::keyClick(m_sheet.get(), Qt::Key_Right);
    QTest::keyClick(m_sheet.get(), Qt::Key_Escape);
    QCOMPARE(result(), int(CSheetCardMeasureDlg::kCancelled));
}

void TestCalibrationSheet::pictureButtonsHitTest_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("result"); // 0: the sheet stays open
    QTest::addColumn<Mode>("mode");
    // The rows try the last pixel inside a button and the first one outside. Right and bottom
    // edges are exclusive: column 733 and row 702 still belong to their buttons, column 734 and
    // row 703 do not.
    QTest::newRow("OK, last column") << QPoint(733, 702) << int(CSheetCardMeasureDlg::kConfirmed) << Mode::Card;
    QTest::newRow("OK's right edge") << QPoint(734, 690) << 0 << Mode::Card;
    QTest::newRow("cancel") << QPoint(739, 681) << int(CSheetCardMeasureDlg::kCancelled) << Mode::Card;
    QTest::newRow("cancel's bottom edge") << QPoint(760, 703) << 0 << Mode::Card;
    QTest::newRow("back to monitor size") << QPoint(557, 681) << 0 << Mode::Monitor;
    QTest::newRow("back's right edge") << QPoint(684, 690) << 0 << Mode::Card;
}

void TestCalibrationSheet::pictureButtonsHitTest()
{
    QFETCH(QPoint, point);
    QFETCH(int, result);
    QFETCH(Mode, mode);
    openSheet(kStored24Inch);
    toCardMode();
    // A press without its release: the picture buttons have to act as soon as the mouse button
    // goes down.
    QTest::mousePress(m_sheet.get(), Qt::LeftButton, {}, point);
    // QFETCH has made a local variable named result, which hides the method, so the call needs
    // this.
    QCOMPARE(this->result(), result);
    QCOMPARE(m_sheet->GetMode(), mode);
    QTest::mouseRelease(m_sheet.get(), Qt::LeftButton, {}, point);
}

void TestCalibrationSheet::backToMonitorSizeReopensTheDialog()
{
    openSheet(kStored24Inch);
    toCardMode();
    press(CSheetCardMeasureDlg::kBackToMonitorRect.center());
    QCOMPARE(m_sheet->GetMode(), Mode::Monitor);
    CMonitorSetupDlg *monitor = waitForMonitor();
    // The sheet was opened with the scale of 24 inches, but no diagonal is stored, so the list
    // stands at 19 and OK stores that. The dialog starts from the stored diagonal and not from the
    // scale of the sheet.
    QTest::mouseClick(monitor->GetButton(CMonitorSetupDlg::kOkId), Qt::LeftButton);
    QCOMPARE(result(), int(CSheetCardMeasureDlg::kConfirmed));
    QCOMPARE(storedMonitorInch(), 19);
}

void TestCalibrationSheet::drawsTheCardMode()
{
    openSheet(kStored24Inch);
    toCardMode();
    QTest::keyClick(m_sheet.get(), Qt::Key_Right);
    const QImage shot = m_sheet->grab().toImage();
    QCOMPARE(shot.pixelColor(310, 700), QColor(255, 0, 0)); // the right edge line
    QCOMPARE(shot.pixelColor(1000, 195), QColor(255, 0, 0)); // the bottom edge line
    QCOMPARE(shot.pixelColor(0, 700), QColor(Qt::black));
    QCOMPARE(shot.pixelColor(1000, 0), QColor(Qt::black));
    QCOMPARE(shot.pixelColor(1000, 1), CSheetCardMeasureDlg::kGridColour); // the first grid row, solid
    QCOMPARE(shot.pixelColor(1005, 500), CSheetCardMeasureDlg::kBackground);
    QCOMPARE(shot.pixelColor(1000, 505), CSheetCardMeasureDlg::kGridColour); // column 100: solid
    const QImage arrow = Pictures::load(Pictures::kCardArrow).value();
    // The arrow's top left pixel lies one pixel beyond the outline's corner, which the key has
    // moved to (310, 195). Comparing a pixel inside the picture shows that it is drawn there at
    // its own size.
    QCOMPARE(shot.pixelColor(311 + 7, 196 + 7), arrow.pixelColor(7, 7));
}

void TestCalibrationSheet::chooseFromTheList()
{
    openSheet({});
    CMonitorSetupDlg *monitor = waitForMonitor();
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(monitor->GetDiagonalList(), Qt::Key_Down);
    QCOMPARE(monitor->GetDiagonalList()->currentText(), QStringLiteral("24 inch"));
    QTest::keyClick(monitor->GetDiagonalList(), Qt::Key_Return);
    QCOMPARE(result(), int(CSheetCardMeasureDlg::kConfirmed));
    QCOMPARE(sixDecimals(m_sheet->GetScale().x), QStringLiteral("3.613693"));
    QCOMPARE(m_sheet->GetScale().y, m_sheet->GetScale().x);
    QCOMPARE(storedMonitorInch(), 24);
}

void TestCalibrationSheet::typedDiagonalIsOfferedAgain()
{
    openSheet({});
    CMonitorSetupDlg *monitor = waitForMonitor();
    QTest::mouseClick(monitor->GetButton(CMonitorSetupDlg::kTypeDiagonalId), Qt::LeftButton);
    QTest::keyClicks(monitor->GetDiagonalEdit(), QStringLiteral("42"));
    QTest::keyClick(monitor->GetDiagonalEdit(), Qt::Key_Return);
    QCOMPARE(result(), int(CSheetCardMeasureDlg::kConfirmed));
    QCOMPARE(m_sheet->GetScale().x, std::hypot(1920.0, 1080.0) / (42 * 25.4));
    QCOMPARE(storedMonitorInch(), 42);

    // The environment is still the same, so the new sheet finds the 42. The list ends at 40 inch,
    // so such a diagonal goes into the edit, with typed mode set and the list back at 19.
    openSheet({});
    monitor = waitForMonitor();
    QCOMPARE(monitor->GetDiagonalList()->currentText(), QStringLiteral("19 inch"));
    QCOMPARE(monitor->GetDiagonalEdit()->text(), QStringLiteral("42"));
    QCOMPARE(monitor->GetInputMode(), InputMode::Typed);
    QVERIFY(monitor->GetButton(CMonitorSetupDlg::kTypeDiagonalId)->GetCheck());
    QVERIFY(!monitor->GetButton(CMonitorSetupDlg::kChooseListId)->GetCheck());
}

void TestCalibrationSheet::typedNonsenseKeepsTheDialogOpen_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("zero") << QStringLiteral("0");
    QTest::newRow("negative") << QStringLiteral("-3");
    QTest::newRow("word") << QStringLiteral("big");
    QTest::newRow("empty") << QString();
}

void TestCalibrationSheet::typedNonsenseKeepsTheDialogOpen()
{
    QFETCH(QString, typed);
    storeMonitorInch(27);
    openSheet({});
    CMonitorSetupDlg *monitor = waitForMonitor();
    QCOMPARE(monitor->GetDiagonalList()->currentText(), QStringLiteral("27 inch"));
    // The click switches to typed mode. In list mode OK would ignore the edit, take the 27 from
    // the list and close the dialog.
    QTest::mouseClick(monitor->GetDiagonalEdit(), Qt::LeftButton);
    QTest::keyClicks(monitor->GetDiagonalEdit(), typed);
    QTest::mouseClick(monitor->GetButton(CMonitorSetupDlg::kOkId), Qt::LeftButton);
    QVERIFY(monitor->isVisible());
    QCOMPARE(m_finished->count(), 0);
    QCOMPARE(storedMonitorInch(), 27);
}

void TestCalibrationSheet::inputModeFollowsTheFocus()
{
    openSheet({});
    CMonitorSetupDlg *monitor = waitForMonitor();
    QTRY_VERIFY(monitor->GetDiagonalList()->hasFocus());
    QTest::mouseClick(monitor->GetDiagonalEdit(), Qt::LeftButton);
    QCOMPARE(monitor->GetInputMode(), InputMode::Typed);
    QVERIFY(monitor->GetButton(CMonitorSetupDlg::kTypeDiagonalId)->GetCheck());
    QVERIFY(!monitor->GetButton(CMonitorSetupDlg::kChooseListId)->GetCheck());
    QTest::keyClick(monitor->GetDiagonalEdit(), Qt::Key_Tab, Qt::ShiftModifier);
    QVERIFY(monitor->GetDiagonalList()->hasFocus());
    QCOMPARE(monitor->GetInputMode(), InputMode::List);
    QVERIFY(monitor->GetButton(CMonitorSetupDlg::kChooseListId)->GetCheck());
    QVERIFY(!monitor->GetButton(CMonitorSetupDlg::kTypeDiagonalId)->GetCheck());
    // In list mode the list decides, whatever the edit holds.
    QTest::keyClicks(monitor->GetDiagonalEdit(), QStringLiteral("30"));
    // The keys above are sent straight to the edit, whoever has the focus. This click settles list
    // mode while 30 still stands in the edit, so OK has to store the list's 19.
    QTest::mouseClick(monitor->GetButton(CMonitorSetupDlg::kChooseListId), Qt::LeftButton);
    QCOMPARE(monitor->GetInputMode(), InputMode::List);
    QTest::mouseClick(monitor->GetButton(CMonitorSetupDlg::kOkId), Qt::LeftButton);
    QCOMPARE(storedMonitorInch(), 19);
}

void TestCalibrationSheet::cancellingLeavesEverything()
{
    storeMonitorInch(24);
    openSheet(kStored24Inch);
    CMonitorSetupDlg *monitor = waitForMonitor();
    QCOMPARE(monitor->GetDiagonalList()->currentText(), QStringLiteral("24 inch"));
    QTest::keyClick(monitor->GetDiagonalList(), Qt::Key_Down);
    QTest::keyClick(monitor->GetDiagonalList(), Qt::Key_Escape);
    QCOMPARE(result(), int(CSheetCardMeasureDlg::kCancelled));
    QCOMPARE(storedMonitorInch(), 24);
}

void TestCalibrationSheet::hintShowsTheReportedSize()
{
    openSheet({});
    CMonitorSetupDlg *monitor = waitForMonitor();
    // The offscreen platform reports its screens at 100 dots per inch: 1920 x 1080 is 22.0 inches.
    QVERIFY(monitor->GetHint()->isVisible());
    // At 100 dots per inch the sides are 19.2 and 10.8 inches, and their diagonal of 22.03 is
    // shown with one decimal.
    QCOMPARE(monitor->GetHint()->text(), QStringLiteral("이 화면이 알려 주는 크기: 약 22.0 inch"));
}

LUMETRA_TEST_MAIN_ON_SCREEN(TestCalibrationSheet, "fullhd.json")
#include "tst_calibrationsheet.moc"
