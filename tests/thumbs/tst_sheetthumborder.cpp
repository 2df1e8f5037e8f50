// Mouse events travel through the window system, as a user's would: grabs included.
#define QTEST_QPA_MOUSE_HANDLING

#include "photos.h"
#include "plugins/sheetcontext.h"
#include "product/imgfilearray.h"
#include "scale/measuresizearray.h"
#include "skin/obimgbutton.h"
#include "testenvironment.h"
#include "thumbs/lmthumborderctrl.h"
#include "thumbs/orderpreviewpanel.h"
#include "thumbs/sheetthumborderdlg.h"
#include "thumbs/thumbordersheetprovider.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

using Arrow = OrderSheetLayout::Arrow;

namespace {

// The sheet over the main window's working area at its usual size.
const QRect kSheetRect(7, 36, 1266, 710);
// Stated here as a number of its own, so the layout checks do not take the height from the code
// they test.
constexpr int kHeaderHeight = 37;
constexpr int kPhotos = 12;

} // namespace

// The order sheet: its header, the preview of the photograph pressed in the grid, reset, and the
// answer it gives the main window.
class TestSheetThumbOrder final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void headerCountAndLayout();
    void gridShowsThePhotographsOwnThumbnails();
    void pressedPhotographIsPreviewed();
    void arrowsStepThroughThePhotographs();
    void unreadablePhotographPreviewsWithoutPicture();
    void resetRestoresTheStartingOrder();
    void confirmAndCancelAnswerTheMainWindow();
    void providerMakesOrderSheetsOnly();

private:
    CLmThumbOrderCtrl *grid() const { return m_sheet->GetGrid(); }
    COrderPreviewPanel *preview() const { return m_sheet->GetPreview(); }
    // Takes a place in the grid's present order, which stops being the photograph's index once
    // something has been dragged.
    void pressEntry(int position);
    void clickArrow(Arrow which);
    void dragEntry(int from, int to);

    TestEnvironment m_env;
    // Filled once and shared by the tests, so a test that touches a photograph's file has to put
    // it back.
    CImgFileArray m_images;
    QWidget *m_window = nullptr;
    // A child of m_window and deleted with it; never deleted by itself.
    CSheetThumbOrderDlg *m_sheet = nullptr;
};

void TestSheetThumbOrder::initTestCase()
{
    for (int i = 0; i < kPhotos; ++i) {
        auto photo = std::make_unique<CImgFile>();
        photo->workingPath = m_env.path(QStringLiteral("work/photo%1.jpg").arg(i));
        // Each one a little wider than the one before, so that previews can be told apart.
        QVERIFY(WritePhoto(photo->workingPath, 300 + 40 * i, 300));
        // Comes after the file is written and the path is set, because the thumbnail is made from
        // that photograph.
        QVERIFY(photo->MakeThumbnail());
        // Hands the photograph over to the array, which owns it from here on.
        m_images.Add(std::move(photo));
    }
}

// Runs before each test, so order, selection and preview start afresh while the photographs stay
// the same.
void TestSheetThumbOrder::init()
{
    m_window = new QWidget;
    m_window->resize(1280, 768);
    m_sheet = new CSheetThumbOrderDlg(m_window);
    m_sheet->Open(kSheetRect, m_images);
    m_window->show();
    // Mouse events sent through the window system need a window that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestSheetThumbOrder::cleanup()
{
    delete m_window;
}

void TestSheetThumbOrder::pressEntry(int position)
{
    // The click goes to the viewport, the widget inside the grid that receives its mouse events
    // and whose coordinates ViewCellRect uses.
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->ViewCellRect(position).center());
}

void TestSheetThumbOrder::clickArrow(Arrow which)
{
    // Clicks where the arrow would be whether or not it is drawn, which the test of the unreadable
    // photograph relies on.
    QTest::mouseClick(preview(), Qt::LeftButton, {}, preview()->GetArrowRect(which).center());
}

// Moves the entry at place from to just after the one at place to. When dragged forwards it ends
// at to itself: dragEntry(0, 2) turns 0, 1, 2 into 1, 2, 0.
void TestSheetThumbOrder::dragEntry(int from, int to)
{
    QWidget *view = grid()->viewport();
    const QPoint start = grid()->ViewCellRect(from).center();
    const QPoint end = grid()->ViewCellRect(to).center() + QPoint(20, 0); // right half: after it
    QTest::mousePress(view, Qt::LeftButton, {}, start);
    // A short first move with the button held, so the grid sees the pointer leave its starting
    // point before it arrives at the target.
    QTest::mouseMove(view, start + QPoint(0, 15));
    QTest::mouseMove(view, end);
    QTest::mouseRelease(view, Qt::LeftButton, {}, end);
}

void TestSheetThumbOrder::headerCountAndLayout()
{
    QCOMPARE(m_sheet->geometry(), kSheetRect);
    QCOMPARE(m_sheet->GetCountText(), QStringLiteral("갯수: 12 개"));
    CObImgButton *ok = m_sheet->GetButton(CSheetThumbOrderDlg::kOkId);
    CObImgButton *cancel = m_sheet->GetButton(CSheetThumbOrderDlg::kCancelId);
    CObImgButton *reset = m_sheet->GetButton(CSheetThumbOrderDlg::kResetId);
    // The buttons are placed from the right: OK ends 7 pixels before the edge, at 1259, and cancel
    // and reset follow to its left with gaps of 3.
    QCOMPARE(ok->x() + ok->width(), kSheetRect.width() - 7);
    QCOMPARE(ok->y(), (kHeaderHeight - ok->height()) / 2);
    QCOMPARE(cancel->x() + cancel->width(), ok->x() - 3);
    QCOMPARE(reset->x() + reset->width(), cancel->x() - 3);
    // QRect made from two points includes both corners, so the preview is 407 wide (15 to 421) and
    // 307 high (52 to 358).
    QCOMPARE(preview()->geometry(), QRect(QPoint(15, kHeaderHeight + 15), QPoint(421, kHeaderHeight + 321)));
    // The grid takes all that is left beside the preview and below the header: 834 by 673 pixels
    // here.
    QCOMPARE(
        grid()->geometry(), QRect(432, kHeaderHeight, kSheetRect.width() - 432, kSheetRect.height() - kHeaderHeight));

    // The buttons keep to the right edge when the main window is resized.
    m_sheet->resize(1000, 600);
    QCOMPARE(ok->x() + ok->width(), 1000 - 7);
    QCOMPARE(grid()->width(), 1000 - 432);
}

void TestSheetThumbOrder::gridShowsThePhotographsOwnThumbnails()
{
    // The grid is filled from the thumbnails in hand: no photograph file is read for it.
    CImgFileArray unreadable;
    for (int i = 0; i < 3; ++i) {
        auto photo = std::make_unique<CImgFile>();
        // Nothing is ever written to this folder, so a grid that went to the files would have no
        // picture to show.
        photo->workingPath = m_env.path(QStringLiteral("gone/photo%1.jpg").arg(i));
        photo->thumbnail = QImage(140, 105, QImage::Format_RGB32);
        // Blues of 40, 140 and 240, far enough apart to tell which thumbnail a cell shows.
        photo->thumbnail.fill(QColor(0, 0, 40 + 100 * i));
        unreadable.Add(std::move(photo));
    }
    // Opening the same sheet again replaces the twelve photographs it got in init, as the count
    // below confirms.
    m_sheet->Open(kSheetRect, unreadable);
    QCOMPARE(m_sheet->GetCountText(), QStringLiteral("갯수: 3 개"));
    const QImage shot = grid()->viewport()->grab().toImage();
    for (int i = 0; i < 3; ++i)
        QCOMPARE(shot.pixelColor(grid()->ViewCellRect(i).topLeft() + QPoint(29, 22)), QColor(0, 0, 40 + 100 * i));
}

void TestSheetThumbOrder::pressedPhotographIsPreviewed()
{
    // -1 stands for no photograph: nothing is previewed until an entry is pressed.
    QCOMPARE(preview()->GetIndex(), -1);
    QVERIFY(!preview()->HasPicture());
    pressEntry(3);
    // Retries while events are processed, since the preview need not have changed by the time the
    // click returns.
    QTRY_COMPARE(preview()->GetIndex(), 3);
    QVERIFY(preview()->HasPicture());
    const QImage shot = preview()->grab().toImage();
    const QRect area = OrderSheetLayout::PictureArea(preview()->size());
    QCOMPARE(shot.pixelColor(0, 0), QColor(Qt::black)); // the panel's border
    QCOMPARE(shot.pixelColor(area.topLeft()), QColor(Qt::white)); // the photograph is fitted and centred
    QVERIFY(shot.pixelColor(area.center()) != QColor(Qt::white));

    // After a move the preview follows the photograph, not the place.
    dragEntry(0, 5);
    // The press that starts the drag already selects photograph 0, and it remains the one
    // previewed after landing at place 5.
    QTRY_COMPARE(preview()->GetIndex(), 0);
    // With photograph 0 gone to place 5, place 0 now holds photograph 1.
    pressEntry(0);
    QTRY_COMPARE(preview()->GetIndex(), 1);
}

void TestSheetThumbOrder::arrowsStepThroughThePhotographs()
{
    pressEntry(1);
    QTRY_COMPARE(preview()->GetIndex(), 1);
    clickArrow(Arrow::Next);
    // Compared at once, without retries: an arrow's step is complete when its click has been
    // handled.
    QCOMPARE(preview()->GetIndex(), 2);
    clickArrow(Arrow::Previous);
    clickArrow(Arrow::Previous);
    QCOMPARE(preview()->GetIndex(), 0);
    // Already at the first photograph, so the step is ignored and does not wrap round to the last.
    clickArrow(Arrow::Previous);
    QCOMPARE(preview()->GetIndex(), 0);

    pressEntry(kPhotos - 1);
    QTRY_COMPARE(preview()->GetIndex(), kPhotos - 1);
    clickArrow(Arrow::Next);
    QCOMPARE(preview()->GetIndex(), kPhotos - 1);

    // Pressed on one arrow and released elsewhere: no step.
    QTest::mousePress(preview(), Qt::LeftButton, {}, preview()->GetArrowRect(Arrow::Previous).center());
    // The centre of the panel lies outside the arrow, and a step needs both press and release on
    // the same arrow.
    QTest::mouseMove(preview(), preview()->rect().center());
    QTest::mouseRelease(preview(), Qt::LeftButton, {}, preview()->rect().center());
    QCOMPARE(preview()->GetIndex(), kPhotos - 1);
}

void TestSheetThumbOrder::unreadablePhotographPreviewsWithoutPicture()
{
    const QString path = m_images.GetAt(5).workingPath;
    const QString kept = path + QStringLiteral(".kept");
    // Only the file goes away. The thumbnail made earlier is still in hand, so the entry can be
    // pressed and its index is still taken over.
    QVERIFY(QFile::rename(path, kept));
    pressEntry(5);
    QTRY_COMPARE(preview()->GetIndex(), 5);
    QVERIFY(!preview()->HasPicture());
    // Without a picture there are no arrows to press.
    clickArrow(Arrow::Next);
    QCOMPARE(preview()->GetIndex(), 5);
    // Later tests use the same photographs, so the file gets its name back.
    QVERIFY(QFile::rename(kept, path));
}

void TestSheetThumbOrder::resetRestoresTheStartingOrder()
{
    dragEntry(0, 7);
    // The two drags give 1, 2, 3, 11, 4, 5, 6, 7, 0, 8, 9, 10. Photograph 11 was pressed last and
    // is therefore the one previewed.
    dragEntry(11, 2);
    QVERIFY(grid()->GetOrder() != (QList<int> {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    QTRY_COMPARE(preview()->GetIndex(), 11);
    QTest::mouseClick(m_sheet->GetButton(CSheetThumbOrderDlg::kResetId), Qt::LeftButton);
    QCOMPARE(grid()->GetOrder(), (QList<int> {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    // Reset clears the selection as well as the order, but leaves the preview on the photograph it
    // was showing.
    QVERIFY(grid()->Order().GetSelection().isEmpty());
    QCOMPARE(preview()->GetIndex(), 11);
}

void TestSheetThumbOrder::confirmAndCancelAnswerTheMainWindow()
{
    // Each answer carries the kind of sheet and a number: 1 for confirmed, 0 for cancelled.
    QSignalSpy notified(m_sheet, &CLmSheetDlg::MainNotified);
    QTest::mouseClick(m_sheet->GetButton(CSheetThumbOrderDlg::kCancelId), Qt::LeftButton);
    QTRY_COMPARE(notified.count(), 1);
    QCOMPARE(notified.at(0).at(0).value<MainNotify>(), MainNotify::ImageOrder);
    QCOMPARE(notified.at(0).at(1).toInt(), 0);
    // An empty order tells the main window that there is nothing to apply.
    QVERIFY(m_sheet->GetOrder().isEmpty());

    // Cancelling only notifies; the sheet still exists and can be used again, so the second answer
    // comes from the same object.
    dragEntry(0, 2);
    QTest::mouseClick(m_sheet->GetButton(CSheetThumbOrderDlg::kOkId), Qt::LeftButton);
    QTRY_COMPARE(notified.count(), 2);
    QCOMPARE(notified.at(1).at(0).value<MainNotify>(), MainNotify::ImageOrder);
    QCOMPARE(notified.at(1).at(1).toInt(), 1);
    QCOMPARE(m_sheet->GetOrder(), (QList<int> {1, 2, 0, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

void TestSheetThumbOrder::providerMakesOrderSheetsOnly()
{
    CThumbOrderSheetProvider provider;
    CMeasureSizeArray sizes;
    const auto notify = [](MainNotify, int) {};
    const SheetContext context {m_window, kSheetRect, m_images, 0, sizes, notify};
    // A null result means that this provider does not make such a sheet.
    QVERIFY(!provider.CreateSheet(SheetKind::Measure, context));
    QVERIFY(!provider.CreateSheet(SheetKind::Print, context));
    CLmSheetDlg *made = provider.CreateSheet(SheetKind::ImageOrder, context);
    QVERIFY(qobject_cast<CSheetThumbOrderDlg *>(made));
    // Being a child of the window, the sheet is deleted with it in cleanup.
    QCOMPARE(made->parentWidget(), m_window);
    QCOMPARE(made->geometry(), kSheetRect);
    QVERIFY(provider.GetImageOrder(*made).isEmpty()); // nothing confirmed yet
    // No photographs, no sheet.
    CImgFileArray none;
    QVERIFY(!provider.CreateSheet(SheetKind::ImageOrder, {m_window, kSheetRect, none, -1, sizes, notify}));
}

// Widgets need a full application object, unlike tests that run without a GUI.
QTEST_MAIN(TestSheetThumbOrder)
#include "tst_sheetthumborder.moc"
