// Mouse events travel through the window system, as a user's would: grabs, enter and leave included.
#define QTEST_QPA_MOUSE_HANDLING

#include "canvas/lmeditctrl.h"
#include "editor/mainbuttons.h"
#include "editor/maindlg.h"
#include "mainwindowfixture.h"
#include "measure/monitorsetupdlg.h"
#include "measure/sheetcardmeasuredlg.h"
#include "measure/truesizecommands.h"
#include "measuring.h"
#include "product/openproduct.h"
#include "setupcheck.h"
#include "skin/obimgbutton.h"
#include "support/lmreg.h"
#include "testenvironment.h"
#include "virtualscreen.h"

#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <cmath>
#include <memory>

namespace {

// Two monitors: on the left 2032 x 1524 device pixels, at 25 inches exactly 4 per millimetre; on
// the right a dense panel drawing every pixel of the desktop with two device pixels. The whole
// test runs again under QT_SCALE_FACTOR 1.5 and 2, the desktop scalings of the seller.
constexpr int kLeftDiagonal = 25;
constexpr double kLeftScale = 4.0;
constexpr double kRightScale = 8.0;
const QString kLeftKey = QStringLiteral("FourPerMm@2032x1524");
const QString kRightKey = QStringLiteral("Dense@3200x2400");
// The product: a bar of 100 mm, 1000 pixels of a 2000 x 1500 photograph, 10 pixels a millimetre.
constexpr QSize kPhotoSize(2000, 1500);
const QRect kBar(500, 700, 1000, 100);

class NoCommands final : public CMainCommands
{
public:
    void Run(MainCommand) override { }
};

// The offscreen platform makes the last screen of its description the primary one.
QScreen *leftMonitor()
{
    return QGuiApplication::screens().constLast();
}

QScreen *rightMonitor()
{
    return QGuiApplication::screens().constFirst();
}

double desktopScaling()
{
    bool ok = false;
    const double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok ? factor : 1.0;
}

// How many device pixels of a grab's row are dark.
int darkPixels(const QImage &picture, int y)
{
    int count = 0;
    for (int x = 0; x < picture.width(); ++x)
        count += qGray(picture.pixel(x, y)) < 128 ? 1 : 0;
    return count;
}

void storeOwn(const QString &monitor, double scale)
{
    CLmReg settings;
    QVERIFY(settings.OpenAppKey());
    QVERIFY(settings.WriteMonitorPixelPerMilli(monitor, scale, scale));
}

void storeShared(double scale)
{
    CLmReg settings;
    QVERIFY(settings.OpenAppKey());
    QVERIFY(settings.WritePixelPerMilli(scale, scale));
}

} // namespace

// True size measured in device pixels, whatever the desktop scaling and on either monitor.
class TestTrueSizeScaling final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void hundredMillimetresTakeFourHundredDevicePixels_data();
    void hundredMillimetresTakeFourHundredDevicePixels();
    void eachMonitorShowsWithItsOwnScale();
    void cardOutlineMovesByDevicePixels();

private:
    [[nodiscard]] bool openMain();
    void calibrateByDiagonal(int inches);
    void showAtTrueSize();
    // The device pixels the bar takes in a grab of the canvas.
    int barOnScreen() const;
    CSheetCardMeasureDlg *calibrationSheet() const { return m_main->findChild<CSheetCardMeasureDlg *>(); }
    void click(int id) { QTest::mouseClick(m_main->GetButton(id), Qt::LeftButton); }

    std::unique_ptr<TestEnvironment> m_env;
    NoCommands m_workflow;
    std::unique_ptr<MainWindowFixture> m_window;
    CMainDlg *m_main = nullptr; // m_window's
    std::unique_ptr<CTrueSizeCommands> m_commands;
};

void TestTrueSizeScaling::init()
{
    m_env = std::make_unique<TestEnvironment>();
}

void TestTrueSizeScaling::cleanup()
{
    m_commands.reset();
    m_main = nullptr;
    m_window.reset();
    m_env.reset();
}

bool TestTrueSizeScaling::openMain()
{
    m_window = std::make_unique<MainWindowFixture>(m_env->path(QStringLiteral("work")));
    m_main = &m_window->Main();
    m_commands = std::make_unique<CTrueSizeCommands>(*m_main, *m_main, &m_workflow);
    m_main->SetCommands(m_commands.get());
    m_main->move(0, 0);
    m_main->show();
    SETUP_VERIFY(QTest::qWaitForWindowExposed(m_main));
    SETUP_COMPARE(m_main->screen(), leftMonitor());

    QImage photo(kPhotoSize, QImage::Format_RGB32);
    photo.fill(Qt::white);
    QPainter(&photo).fillRect(kBar, Qt::black);
    QDir().mkpath(m_env->path(QStringLiteral("photos")));
    const QString path = m_env->path(QStringLiteral("photos/bar.png"));
    SETUP_VERIFY(photo.save(path, "PNG"));
    COpenProduct &product = m_main->Product();
    product.SetState(COpenProduct::NewProduct);
    SETUP_VERIFY(product.AddImageFile(path));
    SETUP_VERIFY(MeasureLine(product.Images().GetAt(0), QLineF(QPointF(500, 750), QPointF(1500, 750)), 100,
        TrueSize::LengthUnit::Millimetres));
    SETUP_VERIFY(m_main->SelectImage(0));
    return true;
}

void TestTrueSizeScaling::calibrateByDiagonal(int inches)
{
    click(IdSettings);
    QTRY_VERIFY(calibrationSheet() && calibrationSheet()->GetMonitorDialog()
        && calibrationSheet()->GetMonitorDialog()->isVisible());
    CMonitorSetupDlg *monitor = calibrationSheet()->GetMonitorDialog();
    QVERIFY(QTest::qWaitForWindowActive(monitor));
    QTest::mouseClick(monitor->GetButton(CMonitorSetupDlg::kTypeDiagonalId), Qt::LeftButton);
    QTest::keyClicks(monitor->GetDiagonalEdit(), QString::number(inches));
    QTest::mouseClick(monitor->GetButton(CMonitorSetupDlg::kOkId), Qt::LeftButton);
    QTRY_VERIFY(!calibrationSheet());
}

void TestTrueSizeScaling::showAtTrueSize()
{
    click(IdTrueSize);
    QCOMPARE(m_main->GetCanvas()->GetZoomMode(), int(CEditView::ZoomTrueSize));
}

int TestTrueSizeScaling::barOnScreen() const
{
    CLmEditCtrl *canvas = m_main->GetCanvas();
    const QImage shown = canvas->grab().toImage(); // device pixels
    const DrTransform &t = canvas->GetTransform();
    return darkPixels(shown, int((t.offsetY + 750 * t.scaleY) * shown.devicePixelRatio()));
}

void TestTrueSizeScaling::hundredMillimetresTakeFourHundredDevicePixels_data()
{
    QTest::addColumn<QString>("calibration");
    QTest::newRow("calibrated now") << QString();
    // The monitor's own calibration, made at 100 %, wins over the pair a 150 % desktop left.
    QTest::newRow("calibrated at 100 %") << QStringLiteral("own");
    // Settings of an earlier version hold only the pair, counted in the pixels it drew in.
    QTest::newRow("old pair, same scaling") << QStringLiteral("shared");
}

void TestTrueSizeScaling::hundredMillimetresTakeFourHundredDevicePixels()
{
    QFETCH(QString, calibration);
    const double factor = desktopScaling();
    if (calibration == QLatin1String("own")) {
        storeShared(kLeftScale / 1.5);
        storeOwn(kLeftKey, kLeftScale);
    } else if (calibration == QLatin1String("shared")) {
        storeShared(kLeftScale / factor);
    }
    QVERIFY(openMain());
    QCOMPARE(m_main->devicePixelRatio(), factor);
    if (calibration.isEmpty())
        calibrateByDiagonal(kLeftDiagonal);
    // At 150 % the system tells the monitor's size in drawing pixels, rounded, so the size in
    // device pixels the diagonal is taken over may be a pixel off.
    QVERIFY(std::abs(m_main->GetScreenScale().x - kLeftScale) < 0.002);
    showAtTrueSize();
    QCOMPARE(barOnScreen(), 400);
    // 4 monitor pixels for each millimetre of 10 photograph pixels, at every desktop scaling.
    QCOMPARE(m_main->GetZoomText(), QStringLiteral("40 %"));
}

void TestTrueSizeScaling::eachMonitorShowsWithItsOwnScale()
{
    storeShared(kLeftScale);
    storeOwn(kLeftKey, kLeftScale);
    storeOwn(kRightKey, kRightScale);
    QVERIFY(openMain());
    showAtTrueSize();
    QCOMPARE(barOnScreen(), 400);

    // Onto the dense monitor: laid out again at once, 100 mm now 800 of its device pixels.
    QScreen *right = rightMonitor();
    m_main->windowHandle()->setScreen(right);
    QTRY_COMPARE(m_main->screen(), right);
    QCOMPARE(m_main->GetScreenScale().x, kRightScale);
    QCOMPARE(m_main->GetCanvas()->GetZoomMode(), int(CEditView::ZoomTrueSize));
    QCOMPARE(m_main->GetCanvas()->GetTransform().scaleX, kRightScale / right->devicePixelRatio() / 10);
    QCOMPARE(barOnScreen(), 800);

    // A calibration there is the dense monitor's: the left one keeps its own.
    calibrateByDiagonal(20);
    const QSize rightPixels = m_main->GetMonitor().devicePixels;
    QVERIFY(std::abs(rightPixels.width() - 3200) <= 1 && rightPixels.height() == 2400);
    const double rightByDiagonal = std::hypot(rightPixels.width(), rightPixels.height()) / (20 * 25.4);
    QCOMPARE(m_main->GetScreenScale().x, rightByDiagonal);
    QScreen *left = leftMonitor();
    m_main->windowHandle()->setScreen(left);
    QTRY_COMPARE(m_main->screen(), left);
    QCOMPARE(m_main->GetScreenScale().x, kLeftScale);
    QCOMPARE(barOnScreen(), 400);
    CLmReg settings;
    QVERIFY(settings.OpenAppKey());
    double x = 0;
    double y = 0;
    QVERIFY(settings.ReadPixelPerMilli(x, y)); // the pair follows the monitor calibrated last
    QCOMPARE(QString::number(x, 'f', 6), QString::number(rightByDiagonal / right->devicePixelRatio(), 'f', 6));
}

void TestTrueSizeScaling::cardOutlineMovesByDevicePixels()
{
    storeShared(kLeftScale / desktopScaling());
    QVERIFY(openMain());
    click(IdSettings);
    QTRY_VERIFY(calibrationSheet() && calibrationSheet()->GetMonitorDialog());
    CSheetCardMeasureDlg *sheet = calibrationSheet();
    QCOMPARE(sheet->screen(), m_main->screen());
    QTest::mouseClick(sheet->GetMonitorDialog()->GetButton(CMonitorSetupDlg::kByCardId), Qt::LeftButton);
    // 4 device pixels a millimetre: the card's 85.6 x 53.98 mm are 342 x 216 device pixels.
    QCOMPARE(sheet->GetOutline().Rect().size(), QSize(342, 216));
    QTest::keyClick(sheet, Qt::Key_Right);
    QTest::keyClick(sheet, Qt::Key_Down);
    QCOMPARE(sheet->GetOutline().Rect().size(), QSize(343, 217));
    const QImage shot = sheet->grab().toImage();
    QCOMPARE(shot.pixelColor(343, 600), QColor(255, 0, 0)); // the right edge line, in device pixels
    QCOMPARE(shot.pixelColor(600, 217), QColor(255, 0, 0));
    // The pointer moves the right edge by as many device pixels as it went.
    const QPoint from(400, 100);
    const int width = 343 + int(10 * desktopScaling());
    QTest::mousePress(sheet, Qt::LeftButton, {}, from);
    QTest::mouseMove(sheet, from + QPoint(10, 0));
    QTest::mouseRelease(sheet, Qt::LeftButton, {}, from + QPoint(10, 0));
    QCOMPARE(sheet->GetOutline().Rect().size(), QSize(width, 217));
    QTest::keyClick(sheet, Qt::Key_Return);
    QTRY_VERIFY(!calibrationSheet());
    QCOMPARE(m_main->GetScreenScale().x, width / TrueSize::kCardWidthMm);
    QCOMPARE(m_main->GetScreenScale().y, 217 / TrueSize::kCardHeightMm);
}

LUMETRA_TEST_MAIN_ON_SCREEN(TestTrueSizeScaling, "twomonitors.json")
#include "tst_truesizescaling.moc"
