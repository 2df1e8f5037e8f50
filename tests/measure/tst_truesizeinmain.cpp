// Mouse events travel through the window system, as a user's would: grabs, enter and leave included.
#define QTEST_QPA_MOUSE_HANDLING

#include "canvas/lmeditctrl.h"
#include "editor/mainbuttons.h"
#include "editor/maindlg.h"
#include "mainwindowfixture.h"
#include "measure/lmmeasurectrl.h"
#include "measure/measuresheetprovider.h"
#include "measure/measuresizedlg.h"
#include "measure/monitorsetupdlg.h"
#include "measure/sheetcardmeasuredlg.h"
#include "measure/sheetmeasuredlg.h"
#include "measure/truesizecommands.h"
#include "product/openproduct.h"
#include "setupcheck.h"
#include "skin/magnifydlg.h"
#include "skin/obimgbutton.h"
#include "support/lmreg.h"
#include "testenvironment.h"
#include "thumbs/lmthumbnailctrl.h"
#include "virtualscreen.h"

#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>

#include <memory>

namespace {

// The virtual screen is 2032 x 1524 pixels: at 25 inches that is exactly 4 pixels per millimetre.
constexpr int kDiagonal = 25;
constexpr double kScreenScale = 4.0;
// A window of this size gives the measuring control 1000 x 600 pixels, the photograph's at 0.4.
constexpr QSize kMainSize(1014, 695);
// The product: a bar 1000 pixels long on a 2000 x 1500 photograph, from x 500 to 1500, around y 750.
constexpr QSize kPhotoSize(2000, 1500);
// Photograph columns 500 to 1499 and rows 700 to 799 are dark, so a row through y 750 crosses the
// middle of the bar.
const QRect kBar(500, 700, 1000, 100);

// Stands in for the rest of the workflow: it executes nothing and keeps the commands passed on to
// it, in order of arrival, for the tests to compare.
class Recorder final : public CMainCommands
{
public:
    void Run(MainCommand command) override { run << command; }
    QList<MainCommand> run;
};

QString writeBarPhoto(const QString &path)
{
    QImage photo(kPhotoSize, QImage::Format_RGB32);
    photo.fill(Qt::white);
    // The temporary painter ends with this statement, so painting is finished before the image is
    // saved.
    QPainter(&photo).fillRect(kBar, Qt::black);
    photo.save(path, "PNG");
    return path;
}

// How many pixels of a row are dark.
int darkPixels(const QImage &picture, int y)
{
    int count = 0;
    // Scaling can blend the bar's edges with the white around them; mid grey decides whether such
    // a pixel counts.
    for (int x = 0; x < picture.width(); ++x)
        count += qGray(picture.pixel(x, y)) < 128 ? 1 : 0;
    return count;
}

} // namespace

// Calibrating and measuring from the main window, and the true size that follows, on a virtual
// screen of known size.
class TestTrueSizeInMain final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void calibrationIsStoredAndReadBack();
    void measuredPhotographShowsAtTrueSize();
    void newCalibrationLaysTheTrueSizeOutAgain();
    void measurementSheetAsksForDetailsAndCancels();

private:
    [[nodiscard]] bool openMain();
    void calibrateByDiagonal(int inches);
    void measureTheBar();
    // Searched anew at each call, so it gives null before the sheet exists and again once it is
    // gone; the waiting checks rely on that.
    CSheetCardMeasureDlg *calibrationSheet() const { return m_main->findChild<CSheetCardMeasureDlg *>(); }
    CSheetMeasureDlg *measureSheet() const { return qobject_cast<CSheetMeasureDlg *>(m_main->GetSheet()); }
    void click(int id) { QTest::mouseClick(m_main->GetButton(id), Qt::LeftButton); }

    std::unique_ptr<TestEnvironment> m_env;
    Recorder m_workflow;
    std::unique_ptr<MainWindowFixture> m_window;
    // Not owned: valid only as long as m_window holds the same fixture, so both are always changed
    // together.
    CMainDlg *m_main = nullptr; // m_window's
    std::unique_ptr<CTrueSizeCommands> m_commands;
    CMeasureSheetProvider m_sheets;
};

void TestTrueSizeInMain::init()
{
    m_env = std::make_unique<TestEnvironment>();
    // One test object serves all the test functions, so commands recorded by the previous one must
    // be dropped here.
    m_workflow.run.clear();
}

void TestTrueSizeInMain::cleanup()
{
    // The commands were built on the main window, so they go before it; the environment goes last
    // because the window's work folder lies inside it.
    m_commands.reset();
    m_main = nullptr;
    m_window.reset();
    m_env.reset();
}

// May be called again within a test: the window, commands and product are then new, while m_env
// and the settings stored in it remain. It returns bool so that a test can stop at
// QVERIFY(openMain()).
bool TestTrueSizeInMain::openMain()
{
    // Assigning m_window below destroys a previous window, so commands still tied to that window
    // must go first.
    m_commands.reset();
    m_window = std::make_unique<MainWindowFixture>(m_env->path(QStringLiteral("work")));
    m_main = &m_window->Main();
    m_commands = std::make_unique<CTrueSizeCommands>(*m_main, *m_main, &m_workflow);
    m_main->SetCommands(m_commands.get());
    m_main->AddSheetProvider(&m_sheets);
    m_main->resize(kMainSize);
    m_main->move(0, 0);
    m_main->show();
    // Clicks are sent through the window system, so the window has to be on screen before the
    // first one.
    SETUP_VERIFY(QTest::qWaitForWindowExposed(m_main));
    COpenProduct &product = m_main->Product();
    product.SetState(COpenProduct::NewProduct);
    QDir().mkpath(m_env->path(QStringLiteral("photos")));
    SETUP_VERIFY(product.AddImageFile(writeBarPhoto(m_env->path(QStringLiteral("photos/bar.png")))));
    SETUP_VERIFY(m_main->SelectImage(0));
    return true;
}

// Takes the path a user would. The screen's diagonal is 2540 pixels, so 25 inches, or 635 mm, give
// 4 pixels per millimetre.
void TestTrueSizeInMain::calibrateByDiagonal(int inches)
{
    click(IdSettings);
    QVERIFY(calibrationSheet());
    QTRY_VERIFY(calibrationSheet()->GetMonitorDialog() && calibrationSheet()->GetMonitorDialog()->isVisible());
    // The sheet must cover the whole virtual screen, not just the main window's area.
    QCOMPARE(calibrationSheet()->geometry(), QRect(0, 0, 2032, 1524));
    CMonitorSetupDlg *monitor = calibrationSheet()->GetMonitorDialog();
    QTest::mouseClick(monitor->GetDiagonalEdit(), Qt::LeftButton);
    QTest::keyClicks(monitor->GetDiagonalEdit(), QString::number(inches));
    QTest::mouseClick(monitor->GetButton(CMonitorSetupDlg::kOkId), Qt::LeftButton);
    // Later clicks are meant for the main window, so wait until the sheet is really gone.
    QTRY_VERIFY(!calibrationSheet());
}

// Needs the bar photograph selected, as openMain() leaves it. On return the sheet is closed and
// the bar is entered as 100 long.
void TestTrueSizeInMain::measureTheBar()
{
    click(IdMeasure);
    QVERIFY(measureSheet());
    CLmMeasureCtrl *control = measureSheet()->GetMeasureCtrl();
    QCOMPARE(control->size(), QSize(1000, 600));
    // Height limits the fit: 600 / 1500 is 0.4, against 1000 / 2000 for the width. The picture is
    // then 800 wide, which leaves 100 pixels on either side.
    QCOMPARE(control->GetView().Transform(), QTransform(0.4, 0, 0, 0.4, 100, 0));
    // The markers start at x 333 and 666; the bar's ends lie at 300 and 700.
    const auto dragMarker = [control](int from, int to) {
        QTest::mousePress(control, Qt::LeftButton, {}, {from, 200});
        QTest::mouseMove(control, {to, 200});
        QTest::mouseRelease(control, Qt::LeftButton, {}, {to, 200});
        QTRY_VERIFY(control->GetMagnifier() && control->GetMagnifier()->isVisible());
        QTest::keyClick(control->GetMagnifier(), Qt::Key_Escape); // placed well enough already
    };
    // Photograph x 500 lies at 500 * 0.4 + 100 = 300, and x 1500 at 700. The drags run at y 200,
    // above the bar, yet the line stays at photograph y 750: only the horizontal travel counts.
    dragMarker(333, 300);
    dragMarker(666, 700);
    QCOMPARE(control->GetMeasuredLength(), 1000.0);
    QTest::mouseClick(measureSheet()->GetButton(CSheetMeasureDlg::kOkId), Qt::LeftButton);
    CMeasureSizeDlg *lengths = nullptr;
    // The assignment is repeated at each poll, so lengths is set once the dialog appears; the &&
    // keeps isVisible() from being called on null.
    QTRY_VERIFY((lengths = measureSheet()->findChild<CMeasureSizeDlg *>()) && lengths->isVisible());
    // Typing then replaces whatever the field already holds instead of adding to it.
    lengths->GetLengthEdit()->selectAll();
    QTest::keyClicks(lengths->GetLengthEdit(), QStringLiteral("100"));
    QTest::keyClick(lengths->GetLengthEdit(), Qt::Key_Return);
    QTRY_VERIFY(!m_main->GetSheet());
}

void TestTrueSizeInMain::calibrationIsStoredAndReadBack()
{
    QVERIFY(openMain());
    calibrateByDiagonal(kDiagonal);
    QCOMPARE(m_main->GetScreenScale().x, kScreenScale);
    QCOMPARE(m_main->GetScreenScale().y, kScreenScale);
    // A separate settings object reads what was stored, not what the main window remembers.
    CLmReg settings;
    double x = 0;
    double y = 0;
    QVERIFY(settings.OpenAppKey() && settings.ReadPixelPerMilli(x, y));
    QCOMPARE(x, kScreenScale);
    QCOMPARE(settings.ReadMonitorInch(), kDiagonal);
    QVERIFY(m_workflow.run.isEmpty()); // calibration is not the workflow's

    // The environment is still the same one, so the new window can have this scale only from the
    // stored settings.
    QVERIFY(openMain()); // a new main window
    QCOMPARE(m_main->GetScreenScale().x, kScreenScale);
    QCOMPARE(m_main->GetScreenScale().y, kScreenScale);
}

void TestTrueSizeInMain::measuredPhotographShowsAtTrueSize()
{
    QVERIFY(openMain());
    calibrateByDiagonal(kDiagonal);
    measureTheBar();
    const CImgFile &photo = m_main->Product().Images().GetAt(0);
    QCOMPARE(QPointF(photo.measurement.line.x1(), photo.measurement.line.y1()), QPointF(500, 750));
    QCOMPARE(QPointF(photo.measurement.line.x2(), photo.measurement.line.y2()), QPointF(1500, 750));
    QCOMPARE(photo.measurement.length, 100.0);
    QCOMPARE(int(photo.measurement.unit), 1);
    QCOMPARE(photo.measurement.lengthMm, 100.0);
    // 1000 photograph pixels over 100 mm.
    QCOMPARE(photo.measurement.pixelsPerMm, 10.0);
    QVERIFY(m_main->GetStrip()->GetEntry(0).measured);
    QCOMPARE(m_main->MeasureSizes().GetSize(), 1);

    click(IdTrueSize);
    CLmEditCtrl *canvas = m_main->GetCanvas();
    QCOMPARE(canvas->GetZoomMode(), int(CEditView::ZoomTrueSize));
    // 4 screen pixels per millimetre over 10 photograph pixels per millimetre give 0.4.
    QCOMPARE(canvas->GetTransform().scaleX, kScreenScale / 10);
    // 100 mm of the product, 1000 pixels of the photograph, take 400 pixels of the screen.
    const QImage shown = canvas->grab().toImage();
    // The middle of the bar, which is 40 pixels high on screen, so cutting off the fraction cannot
    // miss it.
    const int barRow = int(canvas->GetTransform().offsetY + 750 * 0.4);
    QCOMPARE(darkPixels(shown, barRow), 400);
}

void TestTrueSizeInMain::newCalibrationLaysTheTrueSizeOutAgain()
{
    QVERIFY(openMain());
    calibrateByDiagonal(kDiagonal);
    measureTheBar();
    click(IdTrueSize);
    QCOMPARE(m_main->GetCanvas()->GetTransform().scaleX, 0.4);

    // By card this time: the stored pair draws an outline of 342 x 216; one pixel wider.
    click(IdSettings);
    QTRY_VERIFY(calibrationSheet() && calibrationSheet()->GetMonitorDialog());
    QTest::mouseClick(calibrationSheet()->GetMonitorDialog()->GetButton(CMonitorSetupDlg::kByCardId), Qt::LeftButton);
    QCOMPARE(calibrationSheet()->GetOutline().Rect().size(), QSize(342, 216));
    // One step to the right widens the outline from 342 to 343 and leaves its height alone.
    QTest::keyClick(calibrationSheet(), Qt::Key_Right);
    QTest::keyClick(calibrationSheet(), Qt::Key_Return);
    QTRY_VERIFY(!calibrationSheet());
    const double x = 343 / TrueSize::kCardWidthMm;
    QCOMPARE(m_main->GetScreenScale().x, x);
    // True size was not clicked again: the canvas, still in that mode, must follow the new scale
    // by itself, from 0.4 to about 0.4007.
    QCOMPARE(m_main->GetCanvas()->GetTransform().scaleX, x / 10);

    // Cancelled, nothing changes.
    click(IdSettings);
    QTRY_VERIFY(calibrationSheet() && calibrationSheet()->GetMonitorDialog());
    QTest::keyClick(calibrationSheet()->GetMonitorDialog(), Qt::Key_Escape);
    QTRY_VERIFY(!calibrationSheet());
    QCOMPARE(m_main->GetScreenScale().x, x);
}

void TestTrueSizeInMain::measurementSheetAsksForDetailsAndCancels()
{
    QVERIFY(openMain());
    click(IdMeasure);
    QVERIFY(measureSheet());
    QTest::mouseClick(measureSheet()->GetButton(CSheetMeasureDlg::kDetailsId), Qt::LeftButton);
    // The request reaches the workflow through CTrueSizeCommands, and the sheet stays open, since
    // its Cancel button is clicked next.
    QCOMPARE(m_workflow.run, QList<MainCommand>({MainCommand::ProductDetails}));
    QTest::mouseClick(measureSheet()->GetButton(CSheetMeasureDlg::kCancelId), Qt::LeftButton);
    QTRY_VERIFY(!m_main->GetSheet());
    // A length of 0 marks a photograph without a measurement, and the strip must agree.
    QCOMPARE(m_main->Product().Images().GetAt(0).measurement.lengthMm, 0.0);
    QVERIFY(!m_main->GetStrip()->GetEntry(0).measured);
}

// The sheet geometry and the 25 inch arithmetic hold only on the 2032 x 1524 screen this
// description sets up.
LUMETRA_TEST_MAIN_ON_SCREEN(TestTrueSizeInMain, "fourpermm.json")
#include "tst_truesizeinmain.moc"
