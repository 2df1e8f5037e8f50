// Mouse events travel through the window system, as a user's would: grabs, enter and leave included.
#define QTEST_QPA_MOUSE_HANDLING

#include "skin/magnifydlg.h"

#include <QSignalSpy>
#include <QTest>

using Orientation = CMagnifyDlg::Orientation;

// Lets the enum travel in a QVariant, which the data table and QFETCH need. The macro has to stand
// at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(CMagnifyDlg::Orientation)

namespace {

const QPoint kCentre(300, 300); // the lens covers 200 .. 400 on screen
const QColor kLoupeColour(20, 90, 40);
const QColor kGuideColour(74, 255, 255);

// One flat colour, different from the guide's, so that a single pixel tells the two apart.
QImage loupe()
{
    QImage image(CMagnifyDlg::kSize, CMagnifyDlg::kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(kLoupeColour);
    return image;
}

// Counts the timer events a window receives.
class TimerEvents final : public QObject
{
    Q_DISABLE_COPY_MOVE(TimerEvents)

public:
    explicit TimerEvents(QObject *watched) { watched->installEventFilter(this); }
    // Returning false passes each event on, so the lens still handles its timer while the events
    // are being counted.
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == QEvent::Timer ? 1 : 0;
        return false;
    }

    int count = 0;
};

} // namespace

class TestMagnifyDlg final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void insideEllipse_data();
    void insideEllipse();
    void opensOverTheCentre();
    void showsLoupeAndGuide();
    void dragGuide_data();
    void dragGuide();
    void pressAwayFromTheGuideDoesNothing();
    void pointerShapeNearTheGuide();
    void closesWhenThePointerLeaves();
    void escapeCancels();

private:
    void open(Orientation orientation = Orientation::VerticalGuide);

    CMagnifyDlg *m_lens = nullptr;
    QSignalSpy *m_finished = nullptr;
};

void TestMagnifyDlg::init()
{
    QCursor::setPos(kCentre); // the lens closes by itself when the pointer is outside it
    m_lens = new CMagnifyDlg;
    m_finished = new QSignalSpy(m_lens, &QDialog::finished);
}

void TestMagnifyDlg::cleanup()
{
    delete m_finished;
    delete m_lens;
}

// Sets the lens up completely before showing it. The two cursors are told apart by shape: the
// cross is expected away from the guide, the split cursor near it.
void TestMagnifyDlg::open(Orientation orientation)
{
    m_lens->SetLoupe(loupe());
    m_lens->SetCentre(kCentre);
    m_lens->SetOrientation(orientation);
    m_lens->SetCursors(QCursor(Qt::CrossCursor), QCursor(Qt::SplitHCursor));
    // QDialog::open() makes the lens modal but returns at once, so the test can go on sending
    // events; exec() would block until the lens closed.
    m_lens->open();
    QVERIFY(QTest::qWaitForWindowExposed(m_lens));
}

// In a 200 x 200 square the radius is 100, so a point is inside when its squared distance from
// (100, 100) is at most 10000. (15, 15) gives 14450 and is outside, (170, 170) gives 9800 and is
// inside, and (0, 100) gives exactly 10000 and still counts.
void TestMagnifyDlg::insideEllipse_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("inside");
    QTest::newRow("centre") << QPoint(100, 100) << true;
    QTest::newRow("on the rim") << QPoint(0, 100) << true;
    QTest::newRow("square's corner") << QPoint(15, 15) << false;
    QTest::newRow("near the rim, inside") << QPoint(170, 170) << true;
    QTest::newRow("beyond the square") << QPoint(250, 100) << false;
}

void TestMagnifyDlg::insideEllipse()
{
    QFETCH(QPoint, point);
    QFETCH(bool, inside);
    QCOMPARE(CMagnifyDlg::InsideEllipse(point, {200, 200}), inside);
}

void TestMagnifyDlg::opensOverTheCentre()
{
    open();
    // The 200-pixel lens starts 100 pixels left of and above its centre at (300, 300), and its
    // guide starts in the middle.
    QCOMPARE(m_lens->geometry(), QRect(200, 200, 200, 200));
    QCOMPARE(m_lens->GetGuide(), 100);
    QVERIFY(m_lens->isModal());
}

void TestMagnifyDlg::showsLoupeAndGuide()
{
    open();
    const QImage shot = m_lens->grab().toImage();
    // (100, 60) lies on the vertical guide. (60, 100) would lie on a horizontal one, so finding
    // the loupe there shows that only the chosen guide is drawn.
    QCOMPARE(shot.pixelColor(100, 60), kGuideColour);
    QCOMPARE(shot.pixelColor(60, 100), kLoupeColour);
}

void TestMagnifyDlg::dragGuide_data()
{
    QTest::addColumn<Orientation>("orientation");
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("guide");
    // The first press is 8 pixels from the guide at 100, the largest distance these rows try, and
    // it still takes hold.
    QTest::newRow("vertical guide, dropped inside")
        << Orientation::VerticalGuide << QPoint(108, 150) << QPoint(130, 90) << int(CMagnifyDlg::kMoved) << 130;
    QTest::newRow("horizontal guide, dropped inside")
        << Orientation::HorizontalGuide << QPoint(40, 93) << QPoint(60, 70) << int(CMagnifyDlg::kMoved) << 70;
    // (190, 190) is 90 pixels off the centre both ways: 16200 is more than 10000, so the drop
    // cancels although the guide has followed to 190.
    QTest::newRow("dropped in the square's corner")
        << Orientation::VerticalGuide << QPoint(100, 100) << QPoint(190, 190) << int(CMagnifyDlg::kCancelled) << 190;
}

void TestMagnifyDlg::dragGuide()
{
    QFETCH(Orientation, orientation);
    QFETCH(QPoint, press);
    QFETCH(QPoint, release);
    QFETCH(int, result);
    QFETCH(int, guide);
    open(orientation);
    QTest::mousePress(m_lens, Qt::LeftButton, {}, press);
    // The guide jumps to the pointer on the press itself, before any move: from 100 to 108 in the
    // first row.
    QCOMPARE(m_lens->GetGuide(), orientation == Orientation::VerticalGuide ? press.x() : press.y());
    QTest::mouseMove(m_lens, release);
    QCOMPARE(m_lens->GetGuide(), guide);
    // Dragging alone must not close the lens; the release decides the result.
    QCOMPARE(m_finished->count(), 0);
    QTest::mouseRelease(m_lens, Qt::LeftButton, {}, release);
    QCOMPARE(m_finished->count(), 1);
    QCOMPARE(m_finished->at(0).at(0).toInt(), result);
    QCOMPARE(m_lens->result(), result);
}

void TestMagnifyDlg::pressAwayFromTheGuideDoesNothing()
{
    open();
    // One pixel further than the press that dragGuide() accepts. The later points stay inside the
    // circle, so the lens has no other reason to close.
    QTest::mousePress(m_lens, Qt::LeftButton, {}, {109, 100}); // 9 pixels away
    QTest::mouseMove(m_lens, {140, 100});
    QTest::mouseRelease(m_lens, Qt::LeftButton, {}, {140, 100});
    QCOMPARE(m_lens->GetGuide(), 100);
    QCOMPARE(m_finished->count(), 0);
}

void TestMagnifyDlg::pointerShapeNearTheGuide()
{
    open();
    // 7 pixels from the guide changes the shape and 8 does not, whereas a press at 8 pixels still
    // grabs the guide: the two limits differ by one.
    QTest::mouseMove(m_lens, {107, 60});
    QCOMPARE(m_lens->cursor().shape(), Qt::SplitHCursor);
    QTest::mouseMove(m_lens, {108, 60}); // the shape changes only closer than 8 pixels
    QCOMPARE(m_lens->cursor().shape(), Qt::CrossCursor);
}

void TestMagnifyDlg::closesWhenThePointerLeaves()
{
    open();
    // The lens checks the pointer on a timer: it stays open through checks with the pointer inside.
    TimerEvents checks(m_lens);
    // The waiting macros keep the event loop running, without which the timer would never fire.
    // Two timer events with the lens still open rule out a close on the first check.
    QTRY_VERIFY(checks.count >= 2);
    QCOMPARE(m_finished->count(), 0);
    // The offset of 90 pixels both ways is outside the radius of 100 but within the window, so a
    // test against the window's rectangle would miss it.
    QCursor::setPos(m_lens->mapToGlobal(QPoint(190, 190))); // in the square, outside the circle
    QTRY_COMPARE(m_finished->count(), 1);
    QCOMPARE(m_finished->at(0).at(0).toInt(), int(CMagnifyDlg::kCancelled));
}

void TestMagnifyDlg::escapeCancels()
{
    open();
    QTest::keyClick(m_lens, Qt::Key_Escape);
    // The count shows that closing by key reports its result once, with the same code as a drop
    // outside the circle.
    QCOMPARE(m_finished->count(), 1);
    QCOMPARE(m_finished->at(0).at(0).toInt(), int(CMagnifyDlg::kCancelled));
}

QTEST_MAIN(TestMagnifyDlg)
#include "tst_magnifydlg.moc"
