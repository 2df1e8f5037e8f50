// Mouse events travel through the window system, as a user's would: grabs, enter and leave included.
#define QTEST_QPA_MOUSE_HANDLING

#include "skin/framedragger.h"
#include "skin/framepainter.h"
#include "skin/lmpopupdialog.h"
#include "skin/lmsheetdlg.h"
#include "skin/obimgbutton.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// A new QPixmap has undefined contents, so it is filled before use.
QPixmap solid(QSize size, QColor colour)
{
    QPixmap pixmap(size);
    pixmap.fill(colour);
    return pixmap;
}

// Text in white leaves some nearly white pixels, whatever the smoothing of its edges.
bool hasWhiteIn(const QImage &image, const QRect &area)
{
    // QRect::bottom() and right() are the last row and column inside the rectangle, hence <= in
    // both loops. The area must lie within the image.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 220 && c.green() > 220 && c.blue() > 220)
                return true;
        }
    return false;
}

// Waits until the window is exposed, because mouse and key events sent through the window system
// need a window that is really on screen.
void showAt(QWidget &window, QPoint at)
{
    window.move(at);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
}

} // namespace

class TestFrames final : public QObject
{
    Q_OBJECT

private slots:
    void closeButtonKeepsItsPlace_data();
    void closeButtonKeepsItsPlace();
    void closeButtonCancels();
    void paintsPanelFrameAndTitle();
    void backgroundReplacesFrameAndPanel();
    void captionMovesTheWindow();
    void cornerResizesDownToTheMinimum();
    void sheetIgnoresEnterAndEscape();
    void popupEscapeCancels();
};

void TestFrames::closeButtonKeepsItsPlace_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("wide") << QSize(420, 300);
    QTest::newRow("narrow") << QSize(120, 90);
    // 20 is less than the button's 14 pixels plus its 7-pixel margin, so the expected x is -1: the
    // button keeps its distance from the right edge even if it sticks out on the left.
    QTest::newRow("smaller than the frame") << QSize(20, 30);
}

void TestFrames::closeButtonKeepsItsPlace()
{
    QFETCH(QSize, size);
    CLmPopupDialog popup;
    popup.resize(300, 200);
    showAt(popup, {100, 100});
    // The second resize comes while the popup is visible, so the button has to follow a live size
    // change and not just its first layout. For a width of 420 it belongs at (399, 5).
    popup.resize(size);
    const CObImgButton *close = popup.GetCloseButton();
    QCOMPARE(close->size(), QSize(14, 14)); // one strip of its picture
    QCOMPARE(close->pos(), QPoint(size.width() - 14 - 7, (24 - 14) / 2));
}

void TestFrames::closeButtonCancels()
{
    CLmPopupDialog popup;
    popup.resize(300, 200);
    showAt(popup, {100, 100});
    // Watches rejected rather than the window's visibility, so closing in another way would not
    // pass as a cancel.
    QSignalSpy rejected(&popup, &QDialog::rejected);
    QTest::mouseClick(popup.GetCloseButton(), Qt::LeftButton);
    QCOMPARE(rejected.count(), 1);
}

// Checks one pixel for each layer: the outermost frame corners, the panel in the middle and the
// title in the strip. grab() renders the popup without it being shown.
void TestFrames::paintsPanelFrameAndTitle()
{
    CLmPopupDialog popup;
    popup.resize(300, 200);
    popup.SetTitle(QStringLiteral("상세정보"));
    const QImage shot = popup.grab().toImage();
    const FramePieces &pieces = PopupFramePieces();
    QCOMPARE(shot.pixelColor(0, 0), pieces.topLeft.toImage().pixelColor(0, 0));
    // The bottom-right piece is 7 x 7, so its pixel (6, 6) lands on the last pixel of the 300 x
    // 200 popup.
    QCOMPARE(shot.pixelColor(299, 199), pieces.bottomRight.toImage().pixelColor(6, 6));
    QCOMPARE(shot.pixelColor(150, 100), CLmPopupDialog::kPanelColour);
    QVERIFY(hasWhiteIn(shot, QRect(35, 0, 120, 24)));
    // Without a title the strip carries no text.
    popup.SetTitle({});
    // The same area without a title must have no white, which proves that the white found above
    // came from the text and not from the frame pictures.
    QVERIFY(!hasWhiteIn(popup.grab().toImage(), QRect(35, 0, 120, 24)));
}

void TestFrames::backgroundReplacesFrameAndPanel()
{
    const QColor blue(0, 0, 200);
    const QColor red(220, 0, 0);
    CLmPopupDialog popup;
    popup.SetBackground(solid({200, 150}, blue));
    // Takes the size from the background, so the background has to be set first.
    popup.SizeToBackground();
    popup.SetOverlay(solid({10, 10}, red));
    popup.SetTitle(QStringLiteral("저장"));
    QCOMPARE(popup.size(), QSize(200, 150));
    const QImage shot = popup.grab().toImage();
    QCOMPARE(shot.pixelColor(199, 149), blue); // no frame corner
    QCOMPARE(shot.pixelColor(100, 100), blue); // no panel colour
    QCOMPARE(shot.pixelColor(5, 5), red); // the overlay
    // The search starts at x = 35, clear of the 10-pixel overlay. Neither test colour counts as
    // white, since both have a green value of 0.
    QVERIFY(hasWhiteIn(shot, QRect(35, 0, 100, 24))); // and the title
}

void TestFrames::captionMovesTheWindow()
{
    CLmPopupDialog popup;
    popup.resize(300, 200);
    showAt(popup, {100, 100});
    // The pointer goes from (150, 10) to (180, 30), so the window moves by (30, 20) from (100,
    // 100).
    QTest::mousePress(&popup, Qt::LeftButton, {}, {150, 10});
    QTest::mouseMove(&popup, {180, 30});
    QCOMPARE(popup.pos(), QPoint(130, 120));
    // The window moved with the pointer, so the pointer is at its old place in the window.
    QTest::mouseRelease(&popup, Qt::LeftButton, {}, {150, 10});
    QCOMPARE(popup.pos(), QPoint(130, 120));

    // Below the 24-pixel strip the panel does not move the window.
    QTest::mousePress(&popup, Qt::LeftButton, {}, {150, 24});
    QTest::mouseMove(&popup, {190, 60});
    QTest::mouseRelease(&popup, Qt::LeftButton, {}, {190, 60});
    QCOMPARE(popup.pos(), QPoint(130, 120));
}

void TestFrames::cornerResizesDownToTheMinimum()
{
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.resize(400, 300);
    // Row 290 used below is far under the 36-pixel caption, so those presses can resize the window
    // but not move it. The dragger is declared after the window and is therefore destroyed before
    // it.
    CFrameDragger dragger(&window, 36);
    dragger.SetResizeCorner(20, {300, 200});
    showAt(window, {50, 50});

    // Outside the 20-pixel square: nothing.
    QTest::mousePress(&window, Qt::LeftButton, {}, {379, 290});
    QTest::mouseMove(&window, {389, 295});
    QTest::mouseRelease(&window, Qt::LeftButton, {}, {389, 295});
    QCOMPARE(window.size(), QSize(400, 300));

    QTest::mousePress(&window, Qt::LeftButton, {}, {390, 290});
    // The move is (-20, -40) from the press, which turns 400 x 300 into 380 x 260.
    QTest::mouseMove(&window, {370, 250});
    QCOMPARE(window.size(), QSize(380, 260));
    // A further (-270, -200) would leave 110 x 60, so both sides stop at the minimum.
    QTest::mouseMove(&window, {100, 50}); // far beyond the minimum
    QCOMPARE(window.size(), QSize(300, 200));
    // Each move counts from the last one, so moving back grows the window at once.
    QTest::mouseMove(&window, {110, 55});
    // Only the last step of (10, 5) is added to 300 x 200. Counted from the press, the size would
    // still be held at the minimum.
    QCOMPARE(window.size(), QSize(310, 205));
    QTest::mouseRelease(&window, Qt::LeftButton, {}, {110, 55});
    // After the release a move must no longer resize anything.
    QTest::mouseMove(&window, {200, 100});
    QCOMPARE(window.size(), QSize(310, 205));
}

// A plain QDialog rejects itself on Escape and lets Enter press its default button; the sheet must
// do neither. Return and the keypad's Enter are separate key codes, so both are sent.
void TestFrames::sheetIgnoresEnterAndEscape()
{
    CLmSheetDlg sheet;
    sheet.resize(300, 200);
    showAt(sheet, {100, 100});
    QSignalSpy finished(&sheet, &QDialog::finished);
    QTest::keyClick(&sheet, Qt::Key_Escape);
    QTest::keyClick(&sheet, Qt::Key_Return);
    QTest::keyClick(&sheet, Qt::Key_Enter);
    QVERIFY(sheet.isVisible());
    QCOMPARE(finished.count(), 0);
}

// The counterpart of the sheet's test: here Escape keeps the usual QDialog meaning and rejects
// exactly once.
void TestFrames::popupEscapeCancels()
{
    CLmPopupDialog popup;
    popup.resize(300, 200);
    showAt(popup, {100, 100});
    QSignalSpy rejected(&popup, &QDialog::rejected);
    QTest::keyClick(&popup, Qt::Key_Escape);
    QCOMPARE(rejected.count(), 1);
}

QTEST_MAIN(TestFrames)
#include "tst_frames.moc"
