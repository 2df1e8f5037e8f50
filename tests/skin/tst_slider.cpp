// Mouse events travel through the window system, as a user's would: grabs, enter and leave included.
#define QTEST_QPA_MOUSE_HANDLING

#include "skin/zoomsliderctrl.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

using namespace Pictures;

namespace {

constexpr int kId = 4098;
const QRect kRect(17, 52, 236, 16); // 16-pixel thumb: track length 220, thumb centre 8 .. 228

// Reads the notification codes in order of arrival. One call with a foreign message or control id
// empties the whole result, so a comparison with expected codes fails; tests that expect silence
// look at spy.count() instead, where such a call would still show.
QList<SliderNotify> codes(const QSignalSpy &spy)
{
    QList<SliderNotify> found;
    for (const QList<QVariant> &call : spy) {
        if (call.at(0).toInt() != CObSliderCtrl::kNotifyMessage || call.at(2).toInt() != kId)
            return {};
        found << call.at(1).value<SliderNotify>();
    }
    return found;
}

// Lets queued notifications arrive.
void settle()
{
    // The second pass picks up whatever was queued while the first one ran.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

} // namespace

class TestSlider final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void geometry_data();
    void geometry();
    void clickOnTheTrackIsFinal();
    void notificationsArriveAfterTheHandler();
    void clickOnTheThumbPostsNothing();
    void clickOnTheSamePositionPostsNothing();
    void dragTracksThenEnds();
    void dragThatDoesNotMoveThePositionPostsNothing();
    void dragEndsWhenTheMouseIsLost_data();
    void dragEndsWhenTheMouseIsLost();
    void silentWithoutNotifyMessage();
    void paintsFilledAndEmptyTrack();
    void zoomFromPosition_data();
    void zoomFromPosition();
    void positionFromZoom_data();
    void positionFromZoom();

private:
    // The helpers take x relative to the slider and add kRect's corner, because the events go to
    // the window and have to find the slider from there. A y of 8 is the middle of the 16-pixel
    // height.
    void press(int x) { QTest::mousePress(m_window, Qt::LeftButton, {}, kRect.topLeft() + QPoint(x, 8)); }
    void move(int x, int y = 8) { QTest::mouseMove(m_window, kRect.topLeft() + QPoint(x, y)); }
    void release(int x) { QTest::mouseRelease(m_window, Qt::LeftButton, {}, kRect.topLeft() + QPoint(x, 8)); }

    QWidget *m_window = nullptr;
    CObSliderCtrl *m_slider = nullptr;
};

// Runs before every test function and every data row, so each starts with a fresh slider at 0 in
// the range -255 .. 255. The expected pixels and positions below hold only for this range and
// kRect.
void TestSlider::init()
{
    m_window = new QWidget;
    m_window->resize(280, 130);
    m_slider = new CObSliderCtrl;
    QVERIFY(m_slider->Create(kRect, m_window, kId));
    QVERIFY(m_slider->SetThumbImage(kSliderThumb));
    QVERIFY(m_slider->SetTrackImages(kTrackLeft, kTrackMiddle, kTrackRight));
    QVERIFY(m_slider->SetFilledTrackImages());
    m_slider->SetRange(-255, 255);
    m_slider->SetPos(0);
    m_slider->SetNotify(CObSliderCtrl::kNotifyMessage);
    m_window->move(40, 40);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestSlider::cleanup()
{
    // Child widgets go with their parent, so the slider is not deleted separately.
    delete m_window;
}

// The centre is 8 + (pos + 255) * 220 / 510 and the way back is (x - 8) * 510 / 220 - 255, both
// cut to whole numbers. Position 0 gives 8 + 110 = 118, and 118 gives 0 again.
void TestSlider::geometry_data()
{
    QTest::addColumn<int>("pos");
    QTest::addColumn<int>("centre");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("posAtX");
    QTest::newRow("middle") << 0 << 118 << 118 << 0;
    QTest::newRow("minimum") << -255 << 8 << 0 << -255; // left of the track: held at the minimum
    QTest::newRow("maximum") << 255 << 228 << 236 << 255;
    // 383 * 220 / 510 = 165.2 puts the centre at 173; back from there, 165 * 510 / 220 - 255 =
    // 127.5 becomes 127. A round trip can therefore lose one position.
    QTest::newRow("truncated both ways") << 128 << 173 << 173 << 127;
    // x 60 gives 120.55 - 255 = -134.45, hence -134. Cutting 120.55 to 120 before subtracting
    // would give -135, so the fraction has to survive until the minimum is added.
    QTest::newRow("negative truncates toward zero") << -134 << 60 << 60 << -134;
}

void TestSlider::geometry()
{
    QFETCH(int, pos);
    QFETCH(int, centre);
    QFETCH(int, x);
    QFETCH(int, posAtX);
    QCOMPARE(m_slider->ThumbCentre(pos), centre);
    QCOMPARE(m_slider->PosFromX(x), posAtX);
}

void TestSlider::clickOnTheTrackIsFinal()
{
    QSignalSpy spy(m_slider, &CObSliderCtrl::Notify);
    // x 60 is left of the thumb (110 .. 125), so the click makes the position jump, and it is
    // reported once as Final without any Tracking.
    press(60);
    release(60);
    settle();
    QCOMPARE(m_slider->GetPos(), -134);
    QCOMPARE(codes(spy), QList<SliderNotify> {SliderNotify::Final});
}

void TestSlider::notificationsArriveAfterTheHandler()
{
    // Like a posted message: the parent hears of the click only once the slider's handler is done.
    QSignalSpy spy(m_slider, &CObSliderCtrl::Notify);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(60, 8), m_slider->mapToGlobal(QPointF(60, 8)), Qt::LeftButton,
        Qt::LeftButton, Qt::NoModifier);
    // Sent straight to the slider, so the handler has finished when this returns but no queued
    // call has been delivered yet. No release follows: the press alone moves the position and
    // queues the notification.
    QApplication::sendEvent(m_slider, &press);
    QCOMPARE(m_slider->GetPos(), -134);
    QCOMPARE(spy.count(), 0);
    settle();
    QCOMPARE(spy.count(), 1);
}

void TestSlider::clickOnTheThumbPostsNothing()
{
    QSignalSpy spy(m_slider, &CObSliderCtrl::Notify);
    QCOMPARE(m_slider->ThumbRect(), QRect(110, 0, 16, 16));
    // Both edge pixels and the centre of the thumb. Pressing off centre must not pull the thumb's
    // centre to the pointer.
    for (int x : {110, 118, 125}) {
        press(x);
        release(x);
    }
    settle();
    QCOMPARE(spy.count(), 0);
    QCOMPARE(m_slider->GetPos(), 0);
    press(126); // just right of the thumb is the track
    release(126);
    settle();
    // (126 - 8) * 510 / 220 - 255 = 18.5, cut to 18.
    QCOMPARE(m_slider->GetPos(), 18);
    QCOMPARE(codes(spy), QList<SliderNotify> {SliderNotify::Final});
}

void TestSlider::clickOnTheSamePositionPostsNothing()
{
    // With a range of 0 .. 2 every x up to 117 means position 0, where the thumb is.
    m_slider->SetRange(0, 2);
    m_slider->SetPos(0);
    QSignalSpy spy(m_slider, &CObSliderCtrl::Notify);
    // x 50 lies on the track, right of the thumb at 0 .. 15, but (50 - 8) * 2 / 220 = 0.38 is
    // still position 0.
    press(50);
    release(50);
    settle();
    QCOMPARE(spy.count(), 0);
}

void TestSlider::dragTracksThenEnds()
{
    QSignalSpy spy(m_slider, &CObSliderCtrl::Notify);
    // The drag has to begin on the thumb; a press on the track would be a finished click.
    press(118);
    move(173);
    QCOMPARE(m_slider->GetPos(), 127);
    move(200, 30); // the pointer may leave the control while dragging
    // Only x counts while dragging: 192 * 510 / 220 - 255 = 190.09, although y 30 is below the
    // 16-pixel slider.
    QCOMPARE(m_slider->GetPos(), 190);
    release(200);
    settle();
    QCOMPARE(codes(spy), (QList<SliderNotify> {SliderNotify::Tracking, SliderNotify::Tracking, SliderNotify::Final}));
}

void TestSlider::dragThatDoesNotMoveThePositionPostsNothing()
{
    QSignalSpy spy(m_slider, &CObSliderCtrl::Notify);
    press(118);
    // Only y changes here, so the position stays 0 and not even the release may post a Final.
    move(118, 12);
    move(118, 3);
    release(118);
    settle();
    QCOMPARE(spy.count(), 0);
    QCOMPARE(m_slider->GetPos(), 0);
}

void TestSlider::dragEndsWhenTheMouseIsLost_data()
{
    QTest::addColumn<bool>("hidden"); // else another window becomes the active one
    QTest::newRow("another window is activated") << false;
    QTest::newRow("the slider is hidden") << true;
}

// The drag ends without a release of the button: the parent still hears the final position.
void TestSlider::dragEndsWhenTheMouseIsLost()
{
    QFETCH(bool, hidden);
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    QSignalSpy spy(m_slider, &CObSliderCtrl::Notify);
    press(118);
    move(173);
    // Declared outside the branch so that it stays open, and active, until the checks below are
    // done.
    QWidget other;
    if (hidden) {
        m_slider->hide();
    } else {
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        other.activateWindow();
    }
    // How soon the loss of the mouse is noticed depends on the window system, so this retries
    // instead of settling once. The position reached by the drag, 127, is kept rather than put
    // back to 0.
    QTRY_COMPARE(codes(spy), (QList<SliderNotify> {SliderNotify::Tracking, SliderNotify::Final}));
    QCOMPARE(m_slider->GetPos(), 127);
}

void TestSlider::silentWithoutNotifyMessage()
{
    // Zero switches notifications off, but the click must still move the slider.
    m_slider->SetNotify(0);
    QSignalSpy spy(m_slider, &CObSliderCtrl::Notify);
    press(60);
    release(60);
    settle();
    QCOMPARE(m_slider->GetPos(), -134);
    QCOMPARE(spy.count(), 0);
}

void TestSlider::paintsFilledAndEmptyTrack()
{
    const QColor filled = load(kFilledTrackMiddle)->pixelColor(4, 8);
    const QColor empty = load(kTrackMiddle)->pixelColor(4, 8);
    // If both images had the same colour at this pixel, the comparisons below would prove nothing.
    QVERIFY(filled != empty);
    QImage shot = m_slider->grab().toImage();
    // The thumb covers x 110 to 125, so 40 is on the filled side and 200 on the empty one.
    QCOMPARE(shot.pixelColor(40, 8), filled);
    QCOMPARE(shot.pixelColor(200, 8), empty);
    m_slider->SetPos(-255); // thumb at the left end: no filled track shows
    shot = m_slider->grab().toImage();
    QCOMPARE(shot.pixelColor(40, 8), empty);

    // On the stack, though it has a parent: it is destroyed at the end of this function, before
    // cleanup() deletes the window, and takes itself off the window's children.
    CObSliderCtrl bare(m_window);
    bare.Create({0, 0, 50, 16}, m_window, 1);
    QCOMPARE(bare.grab().toImage().pixelColor(25, 8), QColor(Qt::black));
}

// Below 0 one step is worth 0.01 and above 0 it is worth 0.1: -50 gives 1 - 0.50 = 0.5, and 12
// gives 1 + 1.2 = 2.2.
void TestSlider::zoomFromPosition_data()
{
    QTest::addColumn<int>("pos");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QString>("text");
    QTest::newRow("-99") << -99 << 0.01 << QStringLiteral("1 %");
    QTest::newRow("-50") << -50 << 0.5 << QStringLiteral("50 %");
    QTest::newRow("0") << 0 << 1.0 << QStringLiteral("100 %");
    QTest::newRow("12") << 12 << 2.2 << QStringLiteral("220 %");
    QTest::newRow("99") << 99 << 10.9 << QStringLiteral("1090 %");
}

void TestSlider::zoomFromPosition()
{
    QFETCH(int, pos);
    QFETCH(double, zoom);
    QCOMPARE(CZoomSliderCtrl::ZoomFromPos(pos), zoom);
    QTEST(CZoomSliderCtrl::PercentText(pos), "text");
    CZoomSliderCtrl slider(m_window);
    slider.SetPos(pos);
    QCOMPARE(slider.GetZoom(), zoom);
}

// The steps of zoomFromPosition_data() backwards, rounded to a position and held within -99 .. 99:
// 3.0 is (3.0 - 1) * 10 = 20, while 25.0 would be 240 and stops at 99.
void TestSlider::positionFromZoom_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("pos");
    QTest::newRow("near 1") << 1.005 << 0;
    QTest::newRow("half") << 0.5 << -50;
    QTest::newRow("three") << 3.0 << 20;
    QTest::newRow("below the range") << 0.004 << -99;
    // Half a step of 0.1 rounds up to 1, whereas 1.005 above is only a twentieth of a step and
    // stays at 0.
    QTest::newRow("just above 1") << 1.05 << 1;
    QTest::newRow("beyond the range") << 25.0 << 99;
}

void TestSlider::positionFromZoom()
{
    QFETCH(double, zoom);
    QFETCH(int, pos);
    CZoomSliderCtrl slider(m_window);
    slider.SetZoom(zoom);
    QCOMPARE(slider.GetPos(), pos);
}

QTEST_MAIN(TestSlider)
#include "tst_slider.moc"
