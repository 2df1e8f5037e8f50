#include "thumbs/thumborder.h"
#include "thumbs/thumbordergrid.h"

#include <QTest>

using namespace ThumbOrderGrid;

namespace {

// The grid of the examples: 400 pixels wide, five columns.
constexpr int kWidth = 400;

// Where to press to hit an entry, and a point in the gap left of it (for the band).
QPoint centreOf(int position)
{
    return CellRect(position, Columns(kWidth)).center();
}

// A point at the given fraction across an entry's cell, for a drop before (left half) or after it.
QPoint dropPoint(int position, DropSide side)
{
    const QRect cell = CellRect(position, Columns(kWidth));
    return {side == DropSide::Before ? cell.left() + 5 : cell.right() - 5, cell.center().y()};
}

// Numbers as shown on the cells: starting index + 1.
QList<int> shown(const CThumbOrder &order)
{
    QList<int> numbers;
    for (const int index : order.GetOrder())
        numbers << index + 1;
    return numbers;
}

QList<int> numbersUpTo(int last)
{
    QList<int> numbers;
    for (int n = 1; n <= last; ++n)
        numbers << n;
    return numbers;
}

struct Click
{
    int position;
    bool shift = false;
    bool control = false;
};

} // namespace

// The order grid's rules without a display: where cells and drop gaps lie, how clicks select, and
// how a dragged selection lands.
class TestThumbOrder final : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void gridGeometry();
    void dropTargets_data();
    void dropTargets();
    void dropMarkerSharesTheGap();
    void autoScrollAtTheEdges();

    void clicksSelect_data();
    void clicksSelect();
    void shiftWithNothingSelectedIsIgnored();
    void bandAddsWhatItTouches();

    void dragNeedsTenPixels();
    void dropMovesTheSelectionAsOneBlock_data();
    void dropMovesTheSelectionAsOneBlock();
    void dropNextToTheSelectionMovesNothing_data();
    void dropNextToTheSelectionMovesNothing();
    void cancelledDragMovesNothing();
    void restoreGoesBackToTheStart();

private:
    void click(const Click &click);
    void drag(int from, QPoint to);

    CThumbOrder m_order;
};

void TestThumbOrder::init()
{
    m_order.Load(std::vector<CThumb>(12));
    m_order.SetClientWidth(kWidth);
}

void TestThumbOrder::click(const Click &click)
{
    QVERIFY(m_order.Press(centreOf(click.position), click.shift, click.control));
    m_order.Release();
}

void TestThumbOrder::drag(int from, QPoint to)
{
    QVERIFY(m_order.Press(centreOf(from), false, false));
    QVERIFY(m_order.Move(centreOf(from) + QPoint(0, 12), true));
    QVERIFY(m_order.IsDragging());
    m_order.Move(to, true);
    m_order.Release();
}

void TestThumbOrder::gridGeometry()
{
    QCOMPARE(Columns(kWidth), 5);
    QCOMPARE(Columns(469), 5);
    QCOMPARE(Columns(470), 6); // the sixth column needs no gap after it
    QCOMPARE(Columns(10), 1);
    QCOMPARE(m_order.GetColumns(), 5);
    QCOMPARE(m_order.GetContentHeight(), 259);
    QCOMPARE(ContentHeight(15, 5), 259);
    QCOMPARE(ContentHeight(16, 5), 340);
    QCOMPARE(CellRect(0, 5), QRect(18, 18, 59, 61));
    QCOMPARE(CellRect(6, 5), QRect(93, 99, 59, 61));
    QCOMPARE(NumberBand(CellRect(6, 5)), QRect(93, 145, 59, 15));
    QCOMPARE(EntryAt({93, 99}, 12, 5), 6);
    QCOMPARE(EntryAt({151, 159}, 12, 5), 6);
    QCOMPARE(EntryAt({152, 120}, 12, 5), -1); // the gap right of the cell
    QCOMPARE(EntryAt({100, 160}, 12, 5), -1); // the gap below
    QCOMPARE(EntryAt(centreOf(12), 12, 5), -1); // past the last entry
    QCOMPARE(EntriesIn(QRect(QPoint(70, 70), QPoint(100, 100)), 12, 5), (QList<int> {0, 1, 5, 6}));
    // Scrolled by a row and a half, a view of 100 pixels shows rows 1 and 2 (in part).
    QCOMPARE(VisibleEntries(121, 100, 12, 5), (QList<int> {5, 6, 7, 8, 9, 10, 11}));
}

void TestThumbOrder::dropTargets_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("clientWidth");
    QTest::addColumn<int>("position");
    QTest::addColumn<DropSide>("side");

    QTest::newRow("left half") << QPoint(100, 120) << 400 << 6 << DropSide::Before;
    QTest::newRow("right half") << QPoint(125, 120) << 400 << 6 << DropSide::After;
    QTest::newRow("gap after a cell") << QPoint(160, 120) << 400 << 6 << DropSide::After;
    QTest::newRow("row gap belongs to the row above") << QPoint(100, 175) << 400 << 6 << DropSide::Before;
    QTest::newRow("left margin") << QPoint(3, 3) << 400 << 0 << DropSide::Before;
    QTest::newRow("right margin") << QPoint(395, 30) << 400 << 4 << DropSide::After;
    // A width whose last column leaves room for most of another: still the last column.
    QTest::newRow("spare width right of the last column") << QPoint(421, 30) << 440 << 4 << DropSide::After;
    QTest::newRow("past the last entry") << QPoint(200, 270) << 400 << -1 << DropSide::Before;
}

void TestThumbOrder::dropTargets()
{
    QFETCH(QPoint, point);
    QFETCH(int, clientWidth);
    QFETCH(int, position);
    QFETCH(DropSide, side);
    const DropTarget target = DropTargetAt(point, clientWidth, 12, Columns(clientWidth));
    QCOMPARE(target.position, position);
    if (position >= 0)
        QCOMPARE(target.side, side);
}

void TestThumbOrder::dropMarkerSharesTheGap()
{
    // Eight pixels into the sixteen-pixel gap, three pixels wide, the cell's height.
    QCOMPARE(DropMarker({6, DropSide::Before}, 5), QRect(84, 99, 3, 61));
    QCOMPARE(DropMarker({5, DropSide::After}, 5), DropMarker({6, DropSide::Before}, 5));
    QVERIFY(DropMarker({}, 5).isNull());
}

void TestThumbOrder::autoScrollAtTheEdges()
{
    QCOMPARE(AutoScroll(50, -1, 200, 300), 40);
    QCOMPARE(AutoScroll(5, -30, 200, 300), 0);
    QCOMPARE(AutoScroll(50, 200, 200, 300), 60);
    QCOMPARE(AutoScroll(295, 400, 200, 300), 300);
    QCOMPARE(AutoScroll(50, 199, 200, 300), 50);
}

void TestThumbOrder::clicksSelect_data()
{
    QTest::addColumn<QList<Click>>("clicks");
    QTest::addColumn<QList<int>>("selection");

    QTest::newRow("click") << QList<Click> {{3}} << QList<int> {3};
    QTest::newRow("another click replaces") << QList<Click> {{3}, {7}} << QList<int> {7};
    QTest::newRow("ctrl adds in order") << QList<Click> {{4, false, true}, {1, false, true}} << QList<int> {4, 1};
    QTest::newRow("ctrl again removes") << QList<Click> {{4, false, true}, {1, false, true}, {4, false, true}}
                                        << QList<int> {1};
    QTest::newRow("shift from the last selected")
        << QList<Click> {{9}, {2, false, true}, {6, true}} << QList<int> {2, 3, 4, 5, 6};
    QTest::newRow("shift anchors on the range's last")
        << QList<Click> {{2}, {6, true}, {0, true}} << QList<int> {0, 1, 2, 3, 4, 5, 6};
    QTest::newRow("shift backwards is ascending") << QList<Click> {{8}, {5, true}} << QList<int> {5, 6, 7, 8};
}

void TestThumbOrder::clicksSelect()
{
    QFETCH(QList<Click>, clicks);
    QFETCH(QList<int>, selection);
    for (const Click &each : clicks)
        click(each);
    QCOMPARE(m_order.GetSelection(), selection);
}

void TestThumbOrder::shiftWithNothingSelectedIsIgnored()
{
    QVERIFY(!m_order.Press(centreOf(4), true, false));
    QVERIFY(!m_order.IsButtonDown());
    QVERIFY(m_order.GetSelection().isEmpty());
    // A press reports the entry's starting index, so the sheet can preview it.
    QCOMPARE(m_order.Press(centreOf(4), false, false), std::optional(4));
}

void TestThumbOrder::bandAddsWhatItTouches()
{
    click({11});
    // Without a key the band starts a new selection; with Ctrl it adds to the one there.
    const QPoint start(10, 10);
    QCOMPARE(m_order.Press(start, false, true), std::optional(-1));
    QVERIFY(m_order.Move({100, 100}, true));
    QCOMPARE(m_order.GetBand(), QRect(QPoint(10, 10), QPoint(100, 100)));
    QVERIFY(m_order.IsShownSelected(6));
    QCOMPARE(m_order.GetSelection(), QList<int> {11});
    m_order.Release();
    QCOMPARE(m_order.GetSelection(), (QList<int> {11, 0, 1, 5, 6}));
    QVERIFY(m_order.GetBand().isNull());

    m_order.Press({390, 250}, false, false);
    QVERIFY(m_order.GetSelection().isEmpty());
    m_order.Move({70, 150}, true); // drawn up and left: the band is normalised
    m_order.Release();
    QCOMPARE(m_order.GetSelection(), (QList<int> {5, 6, 7, 8, 9, 10, 11}));
}

void TestThumbOrder::dragNeedsTenPixels()
{
    click({2});
    QVERIFY(m_order.Press(centreOf(7), false, true));
    QVERIFY(!m_order.Move(centreOf(7) + QPoint(9, -9), true));
    QVERIFY(!m_order.IsDragging());
    QCOMPARE(m_order.GetLastPoint(), centreOf(7)); // the press point still
    QVERIFY(m_order.Move(centreOf(7) + QPoint(0, 10), true));
    QVERIFY(m_order.IsDragging());
    // The pressed entry joins the selection when the drag starts.
    QCOMPARE(m_order.GetSelection(), (QList<int> {2, 7}));
}

void TestThumbOrder::dropMovesTheSelectionAsOneBlock_data()
{
    QTest::addColumn<QList<Click>>("clicks");
    QTest::addColumn<int>("pressed");
    QTest::addColumn<bool>("control"); // held on the press that starts the drag
    QTest::addColumn<int>("target");
    QTest::addColumn<DropSide>("side");
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<QList<int>>("selection");

    // Images 2 and 5 picked in the order 5, 2 land in that order before image 1.
    QTest::newRow("ctrl-picked pair before the first")
        << QList<Click> {{4, false, true}, {1, false, true}} << 1 << true << 0 << DropSide::Before
        << QList<int> {5, 2, 1, 3, 4, 6, 7, 8, 9, 10, 11, 12} << QList<int> {0, 1};
    QTest::newRow("one entry after the last") << QList<Click> {} << 0 << false << 11 << DropSide::After
                                              << QList<int> {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1} << QList<int> {11};
    QTest::newRow("range forward across rows")
        << QList<Click> {{1}, {3, true}} << 3 << false << 7 << DropSide::After
        << QList<int> {1, 5, 6, 7, 8, 2, 3, 4, 9, 10, 11, 12} << QList<int> {5, 6, 7};
    // Dragging an unselected entry without keys drags it alone.
    QTest::newRow("unselected entry alone") << QList<Click> {{9}} << 3 << false << 1 << DropSide::Before
                                            << QList<int> {1, 4, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12} << QList<int> {1};
}

void TestThumbOrder::dropMovesTheSelectionAsOneBlock()
{
    QFETCH(QList<Click>, clicks);
    QFETCH(int, pressed);
    QFETCH(bool, control);
    QFETCH(int, target);
    QFETCH(DropSide, side);
    QFETCH(QList<int>, numbers);
    QFETCH(QList<int>, selection);
    for (const Click &each : clicks)
        click(each);
    QVERIFY(m_order.Press(centreOf(pressed), false, control));
    QVERIFY(m_order.Move(centreOf(pressed) + QPoint(0, 20), true));
    QVERIFY(m_order.Move(dropPoint(target, side), true));
    QCOMPARE(m_order.GetDropTarget(), (DropTarget {target, side}));
    m_order.Release();
    QCOMPARE(shown(m_order), numbers);
    QCOMPARE(m_order.GetSelection(), selection);
    QVERIFY(!m_order.IsDragging());
}

void TestThumbOrder::dropNextToTheSelectionMovesNothing_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<DropSide>("side");

    // Entries 3 and 4 selected.
    QTest::newRow("before the first selected") << 3 << DropSide::Before;
    QTest::newRow("after the one before") << 2 << DropSide::After;
    QTest::newRow("after the last selected") << 4 << DropSide::After;
    QTest::newRow("before the one after") << 5 << DropSide::Before;
    QTest::newRow("on a selected entry") << 4 << DropSide::Before;
}

void TestThumbOrder::dropNextToTheSelectionMovesNothing()
{
    QFETCH(int, target);
    QFETCH(DropSide, side);
    click({3});
    click({4, false, true});
    QVERIFY(!m_order.IsDropAllowed({target, side}));
    QVERIFY(m_order.Press(centreOf(3), false, false));
    QVERIFY(m_order.Move(centreOf(3) + QPoint(0, 20), true));
    QVERIFY(m_order.Move(dropPoint(target, side), true));
    QVERIFY(!m_order.GetDropTarget().IsSet());
    m_order.Release();
    QCOMPARE(shown(m_order), numbersUpTo(12));
    QCOMPARE(m_order.GetSelection(), (QList<int> {3, 4}));
    // The neighbours' far sides stay open.
    QVERIFY(m_order.IsDropAllowed({2, DropSide::Before}));
    QVERIFY(m_order.IsDropAllowed({5, DropSide::After}));
}

void TestThumbOrder::cancelledDragMovesNothing()
{
    QVERIFY(m_order.Press(centreOf(0), false, false));
    QVERIFY(m_order.Move(dropPoint(6, DropSide::After), true));
    QVERIFY(m_order.GetDropTarget().IsSet());
    m_order.Cancel();
    QVERIFY(!m_order.IsButtonDown());
    m_order.Release();
    QCOMPARE(shown(m_order), numbersUpTo(12));
    // Dropped outside the view, it moves nothing either.
    QVERIFY(m_order.Press(centreOf(0), false, false));
    QVERIFY(m_order.Move(dropPoint(6, DropSide::After), false));
    QVERIFY(!m_order.GetDropTarget().IsSet());
    m_order.Release();
    QCOMPARE(shown(m_order), numbersUpTo(12));
}

void TestThumbOrder::restoreGoesBackToTheStart()
{
    drag(0, dropPoint(11, DropSide::After));
    drag(5, dropPoint(0, DropSide::Before));
    QCOMPARE(shown(m_order), (QList<int> {7, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 1}));
    QCOMPARE(m_order.GetOrder().first(), 6);
    m_order.Restore();
    QCOMPARE(shown(m_order), numbersUpTo(12));
    QVERIFY(m_order.GetSelection().isEmpty());
}

QTEST_GUILESS_MAIN(TestThumbOrder)
#include "tst_thumborder.moc"
