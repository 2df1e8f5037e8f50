// Mouse events travel through the window system, as a user's would: grabs, enter and leave included.
#define QTEST_QPA_MOUSE_HANDLING

#include "skin/obimgbutton.h"

#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

using State = CObImgButton::State;
using Strip = CObImgButton::Strip;

namespace {

// Strips in four colours, top to bottom: normal, hover, checked/pressed, disabled.
const QColor kStripColours[] = {Qt::red, Qt::green, Qt::blue, Qt::gray};

// Integer division leaves up to three rows at the bottom unpainted: a height of 107 gives strips
// of 26 rows and 3 rows over. A height below 4 gives strips of 0 rows, so nothing is painted.
QImage fourStrips(QSize picture)
{
    QImage image(picture, QImage::Format_ARGB32);
    QPainter painter(&image);
    const int strip = picture.height() / 4;
    for (int i = 0; i < 4; ++i)
        painter.fillRect(0, i * strip, picture.width(), strip, kStripColours[i]);
    return image;
}

// Renders the button through its own painting and samples the centre. One pixel is enough because
// each strip has a single colour.
QColor shownColour(CObImgButton &button)
{
    return button.grab().toImage().pixelColor(button.width() / 2, button.height() / 2);
}

} // namespace

class TestImgButton final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void cutsFourStrips_data();
    void cutsFourStrips();
    void statesFollowThePointer();
    void releaseOutsideIsNoClick();
    void checkedAndDisabledLooks();
    void losingFocusResets();

private:
    QWidget *m_window = nullptr;
    CObImgButton *m_button = nullptr;
};

void TestImgButton::init()
{
    m_window = new QWidget;
    m_window->resize(300, 200);
    // The window owns the button as its child, so cleanup() deletes only the window.
    m_button = new CObImgButton(m_window, 1092);
    // Besides cutting the picture, this places the button: it covers x 100 .. 155 and y 80 .. 105
    // of the window. The points the tests use, such as (120, 90) inside and (20, 20) outside,
    // depend on it.
    QVERIFY(m_button->SetImage(fourStrips({56, 104}), 100, 80));
    m_window->move(50, 50);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestImgButton::cleanup()
{
    delete m_window;
}

void TestImgButton::cutsFourStrips_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("button"); // empty: the picture is refused
    QTest::newRow("56 x 104") << QSize(56, 104) << QSize(56, 26);
    QTest::newRow("remainder rows dropped") << QSize(57, 107) << QSize(57, 26);
    QTest::newRow("too short for four strips") << QSize(20, 3) << QSize();
}

void TestImgButton::cutsFourStrips()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, button);
    // A local child of the window: it is destroyed at the end of this function and leaves its
    // parent before cleanup() deletes the window.
    CObImgButton made(m_window);
    made.setGeometry(1, 2, 10, 10);
    // A default QSize counts as empty, so one column tells both whether SetImage() should succeed
    // and which size to expect.
    QCOMPARE(made.SetImage(fourStrips(picture), 30, 40), !button.isEmpty());
    if (button.isEmpty()) {
        // A refused picture must leave the position and size as they were.
        QCOMPARE(made.geometry(), QRect(1, 2, 10, 10));
        return;
    }
    QCOMPARE(made.geometry(), QRect(QPoint(30, 40), button));
    QCOMPARE(shownColour(made), kStripColours[0]);
}

// Walks one button through a whole press. The events are sent to the window, not to the button, so
// that the button under the pointer is found as in real use.
void TestImgButton::statesFollowThePointer()
{
    QSignalSpy clicked(m_button, &CObImgButton::clicked);
    QCOMPARE(m_button->GetState(), State::Normal);
    QTest::mouseMove(m_window, {120, 90});
    QCOMPARE(m_button->GetState(), State::Hover);
    QCOMPARE(shownColour(*m_button), kStripColours[1]);

    QTest::mousePress(m_window, Qt::LeftButton, {}, {120, 90});
    QCOMPARE(m_button->GetState(), State::Pressed);
    QCOMPARE(shownColour(*m_button), kStripColours[2]);
    QVERIFY(m_button->hasFocus());
    // Pressed with the pointer away: normal; back over it: pressed again.
    QTest::mouseMove(m_window, {20, 20});
    QCOMPARE(m_button->GetState(), State::Normal);
    QTest::mouseMove(m_window, {110, 85});
    QCOMPARE(m_button->GetState(), State::Pressed);

    QTest::mouseRelease(m_window, Qt::LeftButton, {}, {110, 85});
    QCOMPARE(clicked.count(), 1);
    // The pointer is still over the button after the release, so it goes back to hover and not to
    // normal.
    QCOMPARE(m_button->GetState(), State::Hover);
    QTest::mouseMove(m_window, {20, 20});
    QCOMPARE(m_button->GetState(), State::Normal);
}

// A press counts as a click only if it is also released over the button; letting go at (250, 150)
// drops it.
void TestImgButton::releaseOutsideIsNoClick()
{
    QSignalSpy clicked(m_button, &CObImgButton::clicked);
    QTest::mousePress(m_window, Qt::LeftButton, {}, {120, 90});
    QTest::mouseMove(m_window, {250, 150});
    QTest::mouseRelease(m_window, Qt::LeftButton, {}, {250, 150});
    QCOMPARE(clicked.count(), 0);
    QCOMPARE(m_button->GetState(), State::Normal);
}

void TestImgButton::checkedAndDisabledLooks()
{
    // The checked look shares its strip with the pressed one, so the third colour is expected
    // although nothing is pressed.
    m_button->SetCheck(true);
    QCOMPARE(m_button->GetShownStrip(), Strip::CheckedOrPressed);
    QCOMPARE(shownColour(*m_button), kStripColours[2]);
    QTest::mouseMove(m_window, {120, 90}); // hovering does not hide the checked look
    QCOMPARE(shownColour(*m_button), kStripColours[2]);

    // A disabled button ignores its checked flag and the pointer.
    m_button->setEnabled(false);
    // The checked flag is still set here, so this also shows that disabled takes precedence over
    // checked when the strip is chosen.
    QCOMPARE(m_button->GetState(), State::Disabled);
    QCOMPARE(m_button->GetShownStrip(), Strip::Disabled);
    QCOMPARE(shownColour(*m_button), kStripColours[3]);
    QSignalSpy clicked(m_button, &CObImgButton::clicked);
    QTest::mouseClick(m_window, Qt::LeftButton, {}, {120, 90});
    QCOMPARE(clicked.count(), 0);

    m_button->setEnabled(true);
    m_button->SetCheck(false);
    // Moves to a neighbouring pixel, still inside the button, so that the enabled button gets a
    // real change of position and shows hover.
    QTest::mouseMove(m_window, {121, 91});
    QCOMPARE(shownColour(*m_button), kStripColours[1]);
}

// Focus is taken away while the mouse button is held, and the pressed look must go at once,
// without waiting for the release.
void TestImgButton::losingFocusResets()
{
    auto *edit = new QLineEdit(m_window);
    edit->setGeometry(10, 10, 60, 20);
    // A child added to a window that is already visible stays hidden until it is shown, and a
    // hidden widget cannot take the focus.
    edit->show();
    QTest::mouseMove(m_window, {120, 90});
    QTest::mousePress(m_window, Qt::LeftButton, {}, {120, 90});
    QCOMPARE(m_button->GetState(), State::Pressed);
    edit->setFocus(Qt::OtherFocusReason);
    QCOMPARE(m_button->GetState(), State::Normal);
    // Ends the press begun above, so that no mouse button stays down for the next test.
    QTest::mouseRelease(m_window, Qt::LeftButton, {}, {120, 90});
}

QTEST_MAIN(TestImgButton)
#include "tst_imgbutton.moc"
