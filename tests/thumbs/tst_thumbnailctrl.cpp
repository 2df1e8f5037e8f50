// Mouse events travel through the window system, as a user's would.
#define QTEST_QPA_MOUSE_HANDLING

#include "skin/pictures.h"
#include "thumbs/lmthumbnailctrl.h"
#include "thumbs/thumbstrip.h"

#include <QTest>

namespace {

// The strip as the main window makes it: eight cells wide.
constexpr QSize kStripSize(546, 47);

QImage solid(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Entry i of a test strip is filled with this colour, so entries can be told apart on screen.
QColor entryColour(int i)
{
    // Hues run from 60 in steps of 23, so entry 11 has 313. Entry 13, at 359, is the last within
    // the range fromHsv accepts, and is nearly red already.
    return QColor::fromHsv(60 + i * 23, 200, 200); // never red, which the highlight and badge use
}

// Allows for small shifts from scaling. Neighbouring entry colours differ by about 30 or more in
// some channel, so a limit of 8 cannot take one for the other.
bool near(QColor a, QColor b)
{
    return qAbs(a.red() - b.red()) < 8 && qAbs(a.green() - b.green()) < 8 && qAbs(a.blue() - b.blue()) < 8;
}

// With the default offset, slot is a place on screen: after scrolling, slot 0 is the first visible
// cell and not entry 0.
QPoint cellCentre(int slot, int offset = 0)
{
    return ThumbStrip::CellRect(slot, offset).center();
}

} // namespace

class TestThumbnailCtrl final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void geometryOfTheMainWindowsStrip();
    void thumbnailsFitOneCell_data();
    void thumbnailsFitOneCell();
    void emptySlotsAreFramedWhiteCells();
    void clickingAsksTheOwner();
    void highlightIsRedAndBadgeMarksMeasured();
    void scrollsOneCellUntilTheLastShows();
    void highlightFollowsItsEntry();
    void reorderMovesEntriesAndHighlight();
    void refusedOperationsChangeNothing();

private:
    void fill(int count);
    QImage shot() const { return m_strip->grab().toImage(); }

    QWidget *m_window = nullptr;
    CLmThumbnailCtrl *m_strip = nullptr;
    // Records the indices the strip asked its owner about, in order; m_agree is the answer it
    // gets.
    QList<int> m_asked;
    bool m_agree = true;
};

void TestThumbnailCtrl::init()
{
    // One test object runs all the tests, so what the last one recorded has to be cleared.
    m_asked.clear();
    m_agree = true;
    m_window = new QWidget;
    m_window->resize(700, 100);
    m_strip = new CLmThumbnailCtrl(m_window);
    m_strip->setGeometry(QRect(QPoint(20, 20), kStripSize));
    // Stands in for the main window: the strip calls it before moving the highlight and goes ahead
    // only on true.
    m_strip->SetImageSelector([this](int index) {
        m_asked << index;
        return m_agree;
    });
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestThumbnailCtrl::cleanup()
{
    // Deletes the strip too, as its child, and with it the selector that refers to this object.
    delete m_window;
}

// The pictures are 4:3 like the cells, so they fill them completely and any point of a cell shows
// the entry's colour.
void TestThumbnailCtrl::fill(int count)
{
    for (int i = 0; i < count; ++i)
        QVERIFY(m_strip->InsertThumbnail(i, solid({140, 105}, entryColour(i))));
}

void TestThumbnailCtrl::geometryOfTheMainWindowsStrip()
{
    QCOMPARE(ThumbStrip::SizeForCells(8), kStripSize);
    QCOMPARE(ThumbStrip::CellsThatFit(kStripSize.width()), 8);
    // One pixel too few for the eighth cell, and a cell that would be cut off does not count.
    QCOMPARE(ThumbStrip::CellsThatFit(kStripSize.width() - 1), 7);
    QCOMPARE(ThumbStrip::CellRect(0, 0), QRect(1, 1, 60, 45));
    // Cells repeat every 69 pixels: 60 for the cell and 9 for the gap.
    QCOMPARE(ThumbStrip::CellRect(7, 0), QRect(1 + 7 * 69, 1, 60, 45));
    QCOMPARE(ThumbStrip::SlotAt({61, 10}, 8, 0), -1); // the cell's right edge is not in it
    QCOMPARE(ThumbStrip::SlotAt({65, 10}, 8, 0), -1); // a gap
    // Cell 1 starts at x = 70, and y = 45 is the last of the 45 rows that begin at y = 1.
    QCOMPARE(ThumbStrip::SlotAt({70, 45}, 8, 0), 1);
    QCOMPARE(ThumbStrip::SlotAt({70, 46}, 8, 0), -1); // below the cells
    // The offset is added to the point: 70 + 69 = 139, which is 1 + 2 * 69, the left edge of cell
    // 2.
    QCOMPARE(ThumbStrip::SlotAt({70, 45}, 8, 69), 2);
}

void TestThumbnailCtrl::thumbnailsFitOneCell_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("thumbnail");
    QTest::addColumn<int>("left"); // of the thumbnail inside its cell

    QTest::newRow("4:3 landscape") << QSize(1920, 1440) << QSize(60, 45) << 0;
    // Height limits the size: 1440 becomes 45 and 480 becomes 15. The spare 45 columns are halved
    // and rounded down, so 22 stay free on the left.
    QTest::newRow("1:3 portrait") << QSize(480, 1440) << QSize(15, 45) << 22;
    QTest::newRow("wide panorama") << QSize(3000, 500) << QSize(60, 10) << 0;
}

void TestThumbnailCtrl::thumbnailsFitOneCell()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, thumbnail);
    QFETCH(int, left);

    QVERIFY(m_strip->InsertThumbnail(0, solid(picture, Qt::blue)));
    // The entry keeps the fitted picture alone, without padding to the cell's size; the white
    // margins appear only when the strip is painted.
    QCOMPARE(m_strip->GetEntry(0).thumbnail.size(), thumbnail);
    const QImage image = shot();
    const QRect cell = ThumbStrip::CellRect(0, 0);
    // Centred with integer division: the panorama, 10 high, leaves 35 rows, so it starts 17 below
    // the cell's top.
    const int top = cell.top() + (45 - thumbnail.height()) / 2;
    // This corner and the opposite one below fix both the position and the size of the painted
    // thumbnail.
    QVERIFY(near(image.pixelColor(cell.left() + left, top), Qt::blue));
    QVERIFY(near(image.pixelColor(cell.left() + left + thumbnail.width() - 1, top + thumbnail.height() - 1), Qt::blue));
    // Looks one pixel beyond each side. Only the portrait has free columns there; the other two
    // reach the cell's edges.
    if (left > 0) {
        QCOMPARE(image.pixelColor(cell.left() + left - 1, top), QColor(Qt::white));
        QCOMPARE(image.pixelColor(cell.left() + left + thumbnail.width(), top), QColor(Qt::white));
    }
}

void TestThumbnailCtrl::emptySlotsAreFramedWhiteCells()
{
    fill(3);
    const QImage image = shot();
    for (int slot = 0; slot < 8; ++slot) {
        const QRect cell = ThumbStrip::CellRect(slot, 0);
        // The frame lies just outside the cell's rectangle, so it takes no room from the
        // thumbnail, and empty slots have it as well.
        QCOMPARE(image.pixelColor(cell.left() - 1, cell.center().y()), QColor(Qt::black));
        QCOMPARE(image.pixelColor(cell.right() + 1, cell.center().y()), QColor(Qt::black));
        QCOMPARE(image.pixelColor(cell.center().x(), cell.bottom() + 1), QColor(Qt::black));
        const QColor inside = image.pixelColor(cell.center());
        if (slot < 3)
            QVERIFY(near(inside, entryColour(slot)));
        else
            QCOMPARE(inside, QColor(Qt::white));
    }
    // Slot 5 is drawn but holds no entry, so a click there must not ask the owner for a photograph
    // that does not exist.
    QTest::mouseClick(m_strip, Qt::LeftButton, {}, cellCentre(5));
    QTest::mouseClick(m_strip, Qt::LeftButton, {}, {64, 20}); // the gap after cell 0
    QVERIFY(m_asked.isEmpty());
    QCOMPARE(m_strip->GetHighlighted(), -1);
}

void TestThumbnailCtrl::clickingAsksTheOwner()
{
    fill(3);
    QTest::mouseClick(m_strip, Qt::LeftButton, {}, cellCentre(1));
    QCOMPARE(m_asked, QList<int>({1}));
    // The highlight moves only after the owner has agreed.
    QCOMPARE(m_strip->GetHighlighted(), 1);

    QTest::mouseClick(m_strip, Qt::LeftButton, {}, cellCentre(1)); // already current: not asked again
    QCOMPARE(m_asked, QList<int>({1}));

    m_agree = false; // e.g. the photograph's working copy cannot be loaded
    QTest::mouseClick(m_strip, Qt::LeftButton, {}, cellCentre(2));
    // The owner was asked about entry 2 and refused, so the highlight stays on the photograph
    // still shown.
    QCOMPARE(m_asked, QList<int>({1, 2}));
    QCOMPARE(m_strip->GetHighlighted(), 1);

    m_agree = true;
    // Goes through the same question as a click instead of setting the highlight directly.
    m_strip->SelectFirst();
    QCOMPARE(m_asked.last(), 0);
    QCOMPARE(m_strip->GetHighlighted(), 0);
}

void TestThumbnailCtrl::highlightIsRedAndBadgeMarksMeasured()
{
    fill(3);
    m_strip->SetBadge(*Pictures::load(Pictures::kMeasuredBadge));
    m_strip->SetMeasured(2);
    // Different entries are measured and highlighted, so that neither mark covers the other in the
    // picture.
    m_strip->SetHighlighted(1);
    const QImage image = shot();
    const QRect highlighted = ThumbStrip::CellRect(1, 0);
    // Red on the cell's edge, and the white ring inside it from (left + 1, top + 1), width - 3 by
    // height - 3 pixels: the last two rows and columns of the cell stay red.
    const QPoint at = highlighted.topLeft();
    // For a cell of 60 by 45 these are 59 and 44. The white ring spans columns 1 to 57 and rows 1
    // to 42, leaving columns 58 and 59 and rows 43 and 44 red.
    const int right = highlighted.width() - 1;
    const int bottom = highlighted.height() - 1;
    for (const QPoint red : {QPoint(0, 0), QPoint(0, 20), QPoint(right, 20), QPoint(right - 1, 20),
             QPoint(20, bottom - 1), QPoint(right - 1, bottom - 1)})
        QCOMPARE(image.pixelColor(at + red), QColor(Qt::red));
    for (const QPoint white : {QPoint(1, 20), QPoint(20, 1), QPoint(right - 2, 20), QPoint(20, bottom - 2),
             QPoint(1, 1), QPoint(right - 2, bottom - 2)})
        QCOMPARE(image.pixelColor(at + white), QColor(Qt::white));
    // Two pixels in, directly inside the ring, the thumbnail shows again.
    QVERIFY(near(image.pixelColor(at + QPoint(2, 20)), entryColour(1)));
    QVERIFY(near(image.pixelColor(highlighted.center()), entryColour(1)));
    // A cell without highlight has no ring: its corner has the same colour as its centre.
    QCOMPARE(
        image.pixelColor(ThumbStrip::CellRect(0, 0).topLeft()), image.pixelColor(ThumbStrip::CellRect(0, 0).center()));

    // The badge's red tag sits in the top-left corner of the measured cell only.
    const auto reddish = [](QColor c) { return c.red() > 150 && c.green() < 100 && c.blue() < 100; };
    // Eight pixels in from the cell's corner on both axes, a point where the measured cell must be
    // red and an unmeasured one must not.
    const QPoint inTag = QPoint(2, 2) + QPoint(6, 6);
    QVERIFY(reddish(image.pixelColor(ThumbStrip::CellRect(2, 0).topLeft() + inTag)));
    QVERIFY(!reddish(image.pixelColor(ThumbStrip::CellRect(0, 0).topLeft() + inTag)));
}

void TestThumbnailCtrl::scrollsOneCellUntilTheLastShows()
{
    fill(12);
    QVERIFY(!m_strip->CanScrollBack());
    QList<int> offsets;
    for (int press = 0; press < 5; ++press) {
        m_strip->ScrollCells(true);
        offsets << m_strip->GetScrollOffset();
    }
    // Twelve entries in eight cells leave four steps of 69, so 276 is the furthest offset and the
    // fifth press changes nothing.
    QCOMPARE(offsets, QList<int>({69, 138, 207, 276, 276}));
    QVERIFY(!m_strip->CanScrollForward());
    QVERIFY(m_strip->CanScrollBack());
    // Entry 11 fills the last cell; entry 4 the first.
    const QImage image = shot();
    QVERIFY(near(image.pixelColor(cellCentre(7)), entryColour(11)));
    QVERIFY(near(image.pixelColor(cellCentre(0)), entryColour(4)));
    // The click has to take the scrolling into account: the first cell on screen now stands for
    // entry 4.
    QTest::mouseClick(m_strip, Qt::LeftButton, {}, cellCentre(0));
    QCOMPARE(m_asked, QList<int>({4}));

    offsets.clear();
    for (int press = 0; press < 5; ++press) {
        m_strip->ScrollCells(false);
        offsets << m_strip->GetScrollOffset();
    }
    QCOMPARE(offsets, QList<int>({207, 138, 69, 0, 0}));
    QVERIFY(!m_strip->CanScrollBack());
    QVERIFY(m_strip->CanScrollForward());

    // Called while scrolling forward is still possible, so the strip must work this out anew from
    // the entries it has.
    m_strip->RemoveAll();
    QCOMPARE(m_strip->GetCount(), 0);
    QVERIFY(!m_strip->CanScrollForward());
}

void TestThumbnailCtrl::highlightFollowsItsEntry()
{
    fill(3);
    m_strip->SetHighlighted(1);
    // Inserting ahead of the highlighted entry moves it from 1 to 2, and the highlight goes along.
    QVERIFY(m_strip->InsertThumbnail(0, solid({50, 50}, Qt::black)));
    QCOMPARE(m_strip->GetHighlighted(), 2);
    // An index equal to the count appends; nothing before it moves.
    QVERIFY(m_strip->InsertThumbnail(4, solid({50, 50}, Qt::black))); // appended after it
    QCOMPARE(m_strip->GetHighlighted(), 2);
    QVERIFY(m_strip->RemoveThumbnail(0));
    QCOMPARE(m_strip->GetHighlighted(), 1);
    // The colour proves that index 1 is the entry highlighted at the start and not merely the same
    // number.
    QVERIFY(near(m_strip->GetEntry(1).thumbnail.pixelColor(5, 5), entryColour(1)));
    // Removing the highlighted entry leaves no highlight; it does not pass to a neighbour.
    QVERIFY(m_strip->RemoveThumbnail(1));
    QCOMPARE(m_strip->GetHighlighted(), -1);
    QCOMPARE(m_strip->GetCount(), 3);
}

void TestThumbnailCtrl::reorderMovesEntriesAndHighlight()
{
    fill(3);
    m_strip->SetMeasured(0);
    m_strip->SetHighlighted(0);
    // The list names, for each new place, the old index that goes there: old entry 2 comes first,
    // and old entry 0 moves to place 1 with its highlight and measured mark.
    QVERIFY(m_strip->ReorderEntries({2, 0, 1}));
    QCOMPARE(m_strip->GetHighlighted(), 1);
    QVERIFY(m_strip->GetEntry(1).measured);
    QVERIFY(!m_strip->GetEntry(0).measured);
    const QImage image = shot();
    QVERIFY(near(image.pixelColor(cellCentre(0)), entryColour(2)));
    QVERIFY(near(image.pixelColor(cellCentre(1)), entryColour(0)));
    QVERIFY(near(image.pixelColor(cellCentre(2)), entryColour(1)));
    QCOMPARE(image.pixelColor(ThumbStrip::CellRect(1, 0).topLeft()), QColor(Qt::red));
}

void TestThumbnailCtrl::refusedOperationsChangeNothing()
{
    fill(3);
    m_strip->SetHighlighted(2);
    QVERIFY(!m_strip->InsertThumbnail(-1, solid({10, 10}, Qt::black)));
    // With three entries, 3 would still append; 4 would leave a gap and is refused.
    QVERIFY(!m_strip->InsertThumbnail(4, solid({10, 10}, Qt::black)));
    QVERIFY(!m_strip->InsertThumbnail(0, QImage()));
    QVERIFY(!m_strip->ReplaceThumbnail(1, QImage()));
    QVERIFY(!m_strip->ReplaceThumbnail(3, solid({10, 10}, Qt::black)));
    QVERIFY(!m_strip->RemoveThumbnail(3));
    // The order must name each entry exactly once: this one repeats 0 and leaves out 2, and the
    // next is too short.
    QVERIFY(!m_strip->ReorderEntries({0, 0, 1}));
    QVERIFY(!m_strip->ReorderEntries({1, 0}));
    // Out of range, so it is ignored: the highlight neither moves nor clears.
    m_strip->SetHighlighted(5);
    QCOMPARE(m_strip->GetCount(), 3);
    QCOMPARE(m_strip->GetHighlighted(), 2);
    // Colours are checked as well as the count, since a refused call could have replaced or moved
    // entries without changing their number.
    for (int i = 0; i < 3; ++i)
        QVERIFY(near(m_strip->GetEntry(i).thumbnail.pixelColor(5, 5), entryColour(i)));

    QVERIFY(m_strip->ReplaceThumbnail(1, solid({30, 30}, Qt::black)));
    // Small pictures are enlarged to fit: 30 by 30 grows until it reaches the cell's height of 45.
    QCOMPARE(m_strip->GetEntry(1).thumbnail.size(), QSize(45, 45));
}

QTEST_MAIN(TestThumbnailCtrl)
#include "tst_thumbnailctrl.moc"
