// Mouse events travel through the window system, as a user's would: grabs included.
#define QTEST_QPA_MOUSE_HANDLING

#include "thumbs/lmthumborderctrl.h"
#include "thumbs/thumbordergrid.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using namespace ThumbOrderGrid;

namespace {

const QColor kRed(255, 0, 0);
const QColor kGrey(102, 102, 102);

QList<QImage> thumbnails(int count)
{
    QList<QImage> pictures;
    for (int i = 0; i < count; ++i) {
        QImage picture(140, 105, QImage::Format_RGB32);
        picture.fill(QColor::fromHsv(60 + i * 7, 200, 200)); // never red, which the selection uses
        pictures << picture;
    }
    return pictures;
}

QList<int> numbersUpTo(int last)
{
    QList<int> numbers;
    for (int n = 1; n <= last; ++n)
        numbers << n;
    return numbers;
}

} // namespace

// The order grid driven by the mouse on the offscreen platform.
class TestThumbOrderCtrl final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void columnsAndRowsFollowTheWidth();
    void cellsShowTheirSelectionAndNumber();
    void shiftClickRangesFromTheLastSelected();
    void draggedPairLandsBeforeTheFirst();
    void dropNextToTheSelectionIsRefused();
    void bandSelectsWithTheMouse();
    void pressAsksForAPreviewLater();
    void dragScrollsAtTheEdges();

private:
    void load(int count);
    QWidget *view() const { return m_grid->viewport(); }
    QPoint centre(int position) const { return m_grid->ViewCellRect(position).center(); }
    QList<int> numbers() const;
    QImage shot() const { return view()->grab().toImage(); }

    QWidget *m_window = nullptr;
    CLmThumbOrderCtrl *m_grid = nullptr;
};

void TestThumbOrderCtrl::init()
{
    // Room around the grid, so that a drag can leave it and stay in the window.
    m_window = new QWidget;
    m_window->resize(500, 400);
    m_grid = new CLmThumbOrderCtrl(m_window);
    m_grid->setGeometry(50, 50, 400, 300);
    load(12);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestThumbOrderCtrl::cleanup()
{
    delete m_window;
}

void TestThumbOrderCtrl::load(int count)
{
    m_grid->LoadEntries(thumbnails(count));
}

QList<int> TestThumbOrderCtrl::numbers() const
{
    QList<int> shown;
    for (const int index : m_grid->GetOrder())
        shown << index + 1;
    return shown;
}

void TestThumbOrderCtrl::columnsAndRowsFollowTheWidth()
{
    QCOMPARE(m_grid->Order().GetColumns(), 5);
    QCOMPARE(m_grid->GetTotalSize().height(), 259);
    QVERIFY(!m_grid->verticalScrollBar()->isVisible());
    QCOMPARE(m_grid->ViewCellRect(7), QRect(18 + 2 * 75, 18 + 81, 59, 61));

    // Thirty photographs need the scroll bar; the columns then fit what is left of the width.
    load(30);
    QTRY_VERIFY(m_grid->verticalScrollBar()->isVisible());
    QCOMPARE(m_grid->Order().GetColumns(), Columns(view()->width()));
    QCOMPARE(m_grid->GetTotalSize().height(), ContentHeight(30, Columns(view()->width())));
    QCOMPARE(m_grid->verticalScrollBar()->pageStep(), 81);
    QCOMPARE(m_grid->verticalScrollBar()->singleStep(), 8);
    QVERIFY(!m_grid->horizontalScrollBar()->isVisible());

    m_grid->resize(700, 300); // wider than the window: only the grid's own width counts
    QTRY_COMPARE(m_grid->Order().GetColumns(), Columns(view()->width()));
    QVERIFY(m_grid->Order().GetColumns() >= 8);
}

void TestThumbOrderCtrl::cellsShowTheirSelectionAndNumber()
{
    QTest::mouseClick(view(), Qt::LeftButton, {}, centre(6));
    const QImage picture = shot();
    const QRect selected = m_grid->ViewCellRect(6);
    const QRect plain = m_grid->ViewCellRect(5);
    // Frames: red, red, white round a selected picture box; grey, white, white otherwise.
    QCOMPARE(picture.pixelColor(selected.topLeft()), kRed);
    QCOMPARE(picture.pixelColor(selected.topLeft() + QPoint(1, 1)), kRed);
    QCOMPARE(picture.pixelColor(selected.topLeft() + QPoint(2, 2)), QColor(Qt::white));
    QCOMPARE(picture.pixelColor(plain.topLeft()), kGrey);
    QCOMPARE(picture.pixelColor(plain.topLeft() + QPoint(1, 1)), QColor(Qt::white));
    // The number band: light grey inside a darker frame, with the black number at its bottom.
    const QRect band = NumberBand(plain);
    QCOMPARE(picture.pixelColor(band.topLeft()), QColor(186, 187, 192));
    QCOMPARE(picture.pixelColor(band.topLeft() + QPoint(2, 2)), QColor(242, 242, 244));
    bool dark = false;
    for (int x = band.left() + 1; x < band.right(); ++x) {
        for (int y = band.top() + 1; y < band.bottom(); ++y)
            dark = dark || qGray(picture.pixel(x, y)) < 100;
    }
    QVERIFY(dark);
    QCOMPARE(m_grid->Order().GetSelection(), QList<int> {6});
}

void TestThumbOrderCtrl::shiftClickRangesFromTheLastSelected()
{
    QSignalSpy asked(m_grid, &CLmThumbOrderCtrl::Notified);
    // With nothing selected, Shift+click does nothing at all, not even a preview.
    QTest::mouseClick(view(), Qt::LeftButton, Qt::ShiftModifier, centre(4));
    QVERIFY(m_grid->Order().GetSelection().isEmpty());
    QTest::mouseClick(view(), Qt::LeftButton, {}, centre(2));
    QTRY_COMPARE(asked.count(), 1);
    QCOMPARE(asked.at(0).at(1).toInt(), 2);

    QTest::mouseClick(view(), Qt::LeftButton, Qt::ShiftModifier, centre(6));
    QCOMPARE(m_grid->Order().GetSelection(), (QList<int> {2, 3, 4, 5, 6}));
    // Position 6, selected last, is the anchor of the next range.
    QTest::mouseClick(view(), Qt::LeftButton, Qt::ShiftModifier, centre(0));
    QCOMPARE(m_grid->Order().GetSelection(), (QList<int> {0, 1, 2, 3, 4, 5, 6}));
    QTRY_COMPARE(asked.count(), 3);
}

void TestThumbOrderCtrl::draggedPairLandsBeforeTheFirst()
{
    // Images 5 and 2, picked in that order with Ctrl, dragged in front of image 1.
    QTest::mouseClick(view(), Qt::LeftButton, Qt::ControlModifier, centre(4));
    QTest::mouseClick(view(), Qt::LeftButton, Qt::ControlModifier, centre(1));
    QTest::mousePress(view(), Qt::LeftButton, {}, centre(1));
    QTest::mouseMove(view(), centre(1) + QPoint(0, 6));
    QVERIFY(!m_grid->Order().IsDragging());
    QTest::mouseMove(view(), centre(1) + QPoint(-12, 0));
    QVERIFY(m_grid->Order().IsDragging());
    // Low in the cell, so that the translucent drag picture leaves the marker's top clear.
    const QPoint beforeFirst = m_grid->ViewCellRect(0).bottomLeft() + QPoint(10, -5);
    QTest::mouseMove(view(), beforeFirst);
    QCOMPARE(view()->cursor().shape(), Qt::ArrowCursor);
    const QRect marker = DropMarker({0, DropSide::Before}, 5);
    QCOMPARE(shot().pixelColor(marker.topLeft() + QPoint(1, 3)), kRed);
    QCOMPARE(shot().pixelColor(marker.topLeft() + QPoint(3, 3)), QColor(Qt::white));
    QTest::mouseRelease(view(), Qt::LeftButton, {}, beforeFirst);

    QCOMPARE(numbers(), (QList<int> {5, 2, 1, 3, 4, 6, 7, 8, 9, 10, 11, 12}));
    QCOMPARE(m_grid->Order().GetSelection(), (QList<int> {0, 1}));
    QVERIFY(!m_grid->Order().IsDragging());
    QCOMPARE(shot().pixelColor(marker.topLeft() + QPoint(1, 3)), QColor(Qt::white));
}

void TestThumbOrderCtrl::dropNextToTheSelectionIsRefused()
{
    QTest::mouseClick(view(), Qt::LeftButton, {}, centre(3));
    QTest::mouseClick(view(), Qt::LeftButton, Qt::ShiftModifier, centre(4));
    QTest::mousePress(view(), Qt::LeftButton, {}, centre(4));
    QTest::mouseMove(view(), centre(4) + QPoint(0, 15));
    // The gap just before the selection.
    const QPoint gap = m_grid->ViewCellRect(3).topLeft() + QPoint(-6, 20);
    QTest::mouseMove(view(), gap);
    QVERIFY(m_grid->Order().IsDragging());
    QCOMPARE(view()->cursor().shape(), Qt::ForbiddenCursor);
    QTest::mouseRelease(view(), Qt::LeftButton, {}, gap);
    QCOMPARE(numbers(), numbersUpTo(12));
    QCOMPARE(m_grid->Order().GetSelection(), (QList<int> {3, 4}));
    QCOMPARE(view()->cursor().shape(), Qt::ArrowCursor);
}

void TestThumbOrderCtrl::bandSelectsWithTheMouse()
{
    // From the margin above the first row, down and right into the second row's second cell.
    const QPoint from(5, 5);
    const QPoint to = m_grid->ViewCellRect(6).topLeft() + QPoint(3, 3);
    QTest::mousePress(view(), Qt::LeftButton, {}, from);
    QTest::mouseMove(view(), (from + to) / 2);
    QTest::mouseMove(view(), to);
    QVERIFY(m_grid->Order().GetSelection().isEmpty());
    QCOMPARE(shot().pixelColor(m_grid->ViewCellRect(6).topLeft()), kRed); // shown while the band is drawn
    QCOMPARE(shot().pixelColor(to), QColor(Qt::black)); // the band's corner
    QTest::mouseRelease(view(), Qt::LeftButton, {}, to);
    QCOMPARE(m_grid->Order().GetSelection(), (QList<int> {0, 1, 5, 6}));
}

void TestThumbOrderCtrl::pressAsksForAPreviewLater()
{
    QSignalSpy asked(m_grid, &CLmThumbOrderCtrl::Notified);
    // Move image 1 to the end first, so that position and starting index differ.
    QTest::mousePress(view(), Qt::LeftButton, {}, centre(0));
    QTest::mouseMove(view(), centre(11) + QPoint(20, 0));
    QTest::mouseRelease(view(), Qt::LeftButton, {}, centre(11) + QPoint(20, 0));
    QCOMPARE(numbers().last(), 1);
    QTRY_COMPARE(asked.count(), 1);
    QTest::mouseClick(view(), Qt::LeftButton, {}, centre(11));
    QTRY_COMPARE(asked.count(), 2);
    QCOMPARE(asked.at(1).at(0).value<OrderGridNotify>(), OrderGridNotify::EntryPressed);
    QCOMPARE(asked.at(1).at(1).toInt(), 0);
    // Empty space asks for nothing.
    QTest::mouseClick(view(), Qt::LeftButton, {}, {395, 290});
    QTest::mouseClick(view(), Qt::LeftButton, {}, centre(2));
    QTRY_COMPARE(asked.count(), 3);
    QCOMPARE(asked.at(2).at(1).toInt(), 3);
}

void TestThumbOrderCtrl::dragScrollsAtTheEdges()
{
    load(30);
    QTRY_VERIFY(m_grid->verticalScrollBar()->isVisible());
    QScrollBar *bar = m_grid->verticalScrollBar();
    QTest::mousePress(view(), Qt::LeftButton, {}, centre(0));
    QTest::mouseMove(view(), centre(0) + QPoint(0, 20));
    QTest::mouseMove(view(), {100, view()->height() + 5});
    QVERIFY(bar->value() >= 10);
    QVERIFY(!m_grid->Order().GetDropTarget().IsSet()); // outside the grid nothing can be dropped
    // Held below the grid, the pointer keeps it scrolling to the end.
    QTRY_COMPARE(bar->value(), bar->maximum());
    QTest::mouseMove(view(), {100, -3});
    QTRY_COMPARE(bar->value(), 0);
    // Back inside, the scrolling stops and the drop target follows the pointer again.
    QTest::mouseMove(view(), m_grid->ViewCellRect(2).center() + QPoint(15, 0));
    QCOMPARE(m_grid->Order().GetDropTarget(), (DropTarget {2, DropSide::After}));
    QTest::mouseMove(view(), {100, -3});
    QTest::mouseRelease(view(), Qt::LeftButton, {}, {100, -3});
    QCOMPARE(numbers(), numbersUpTo(30));
}

QTEST_MAIN(TestThumbOrderCtrl)
#include "tst_thumborderctrl.moc"
