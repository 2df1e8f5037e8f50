/*
 * Assembles the editor's window from real skin buttons and a zoom slider, and paints everything
 * else by hand. The constructor creates the children; those in the left and middle have fixed
 * places, while the top row is anchored to the right edge and placed anew on each resize.
 * paintEvent() lays down the white ground, the frame, the two texts, the thumbnail strip and the
 * canvas, in that order. The shared pixel rectangles must fit between the button positions in the
 * table.
 */
#include "mainwindowmock.h"

#include "skin/framepainter.h"
#include "skin/obimgbutton.h"
#include "skin/zoomsliderctrl.h"
#include "support/koreanfonts.h"

#include <QPainter>

using namespace Pictures;

namespace {

struct Placed
{
    PictureId picture;
    QPoint at;
};

// The main window's buttons at their places (top-left corners, client pixels).
const Placed kButtons[] = {
    {kNewProduct, {11, 39}},
    {kOpenProduct, {72, 39}},
    {kProductDetails, {159, 39}},
    {kSave, {243, 39}},
    {kTrueSize, {451, 41}},
    {kFit, {481, 41}},
    {kMeasure, {518, 41}},
    {kCrop, {615, 39}},
    {kColour, {693, 39}},
    {kText, {760, 39}},
    {kPrint, {836, 39}},
    {kAddPhotos, {15, 83}},
    {kRemovePhoto, {15, 110}},
    {kStripBack, {147, 83}},
    {kStripForward, {733, 83}},
    {kImageOrder, {768, 96}},
};
// The top row, right to left: close, maximize, minimize, then settings, share, preview, logout.
const PictureId kTopRow[] = {kCloseWindow, kMaximize, kMinimize, kSettings, kShare, kPreview, kLogout};
// Runs from x 174 to 720, between the back button at x 147 and the forward button at x 733.
const QRect kStrip(174, 86, 546, 47);
const QRect kPageText(65, 95, 58, 25);
// Begins 10 pixels after the zoom slider, which ends at 319 + 78 = 397, and stops at 449, just
// short of the button at x 451.
const QRect kZoomText(407, 47, 42, 15);

QFont gulim(int points)
{
    QFont font(KoreanFonts::kGulim.toString());
    font.setPointSize(points);
    return font;
}

} // namespace

MainWindowMock::MainWindowMock(QWidget *parent)
    : QWidget(parent)
{
    for (const Placed &placed : kButtons) {
        auto *button = new CObImgButton(this);
        button->SetImage(placed.picture, placed.at.x(), placed.at.y());
        button->SetCheck(placed.picture == kFit); // the fit view is on
    }
    for (PictureId picture : kTopRow) {
        auto *button = new CObImgButton(this);
        // The position is provisional; PlaceTopRow() sets the real one, which depends on the
        // window's width.
        button->SetImage(picture, 0, 0);
        m_topRow.push_back(button);
    }
    auto *zoom = new CZoomSliderCtrl(this);
    zoom->Create(QRect(319, 47, 78, 15), this, 2003);
    zoom->SetThumbImage(kZoomThumb);
    zoom->SetTrackImages(kZoomTrackLeft, kZoomTrackMiddle, kZoomTrackRight);
    // Qt holds back the resize event of a hidden window until it is shown, and that event is what
    // places the top row.
    resize(1100, 640);
}

void MainWindowMock::resizeEvent(QResizeEvent *)
{
    PlaceTopRow();
}

// Walks leftwards from 6 pixels inside the right edge, taking off the gap and the button's own
// width each time. In a window 1100 wide with buttons 20 wide, the first would stand at x 1074,
// the next two at 1053 and 1032, and the fourth at 999 after the wider gap of 13.
void MainWindowMock::PlaceTopRow()
{
    int right = width() - 6;
    for (std::size_t i = 0; i < m_topRow.size(); ++i) {
        const int gap = i == 0 ? 0 : i < 3 ? 1 : i == 3 ? 13 : 3;
        right -= gap + m_topRow[i]->width();
        m_topRow[i]->move(right, 6);
    }
}

void MainWindowMock::DrawStrip(QPainter &painter)
{
    const QImage badge = load(kMeasuredBadge).value_or(QImage());
    for (int i = 0; i < 8; ++i) {
        // Eight cells at a step of 69 fill the strip: the last starts at 175 + 7 * 69 = 658 and
        // ends at 718, inside the strip's 720.
        const QRect cell(kStrip.left() + 1 + i * 69, kStrip.top() + 1, 60, 45);
        painter.setPen(Qt::white);
        // With a one-pixel pen drawRect() reaches one pixel past the rectangle's right and bottom,
        // so these uneven offsets give two even rings: black touching the cell, white around it.
        painter.drawRect(cell.adjusted(-2, -2, 1, 1));
        painter.setPen(Qt::black);
        painter.drawRect(cell.adjusted(-1, -1, 0, 0));
        QLinearGradient photo(cell.topLeft(), cell.bottomRight());
        // Cells 0 to 2 get hues 30, 100 and 170 as photographs; the others stay white as empty
        // places.
        photo.setColorAt(0, i < 3 ? QColor::fromHsv(30 + i * 70, 90, 230) : Qt::white);
        photo.setColorAt(1, i < 3 ? QColor::fromHsv(30 + i * 70, 160, 150) : Qt::white);
        painter.fillRect(cell, photo);
        if (i < 2)
            painter.drawImage(cell.topLeft() + QPoint(2, 2), badge);
        if (i == 0) {
            painter.setPen(QPen(Qt::red, 2));
            painter.drawRect(QRectF(cell).adjusted(1, 1, -1, -1));
        }
    }
}

void MainWindowMock::DrawCanvas(QPainter &painter)
{
    // At 1100 by 640 the canvas is 1086 by 475, leaving 22 pixels below it. The photograph gives
    // up 271 on each side and 20 above and below, so it measures 544 by 435.
    const QRect canvas(7, 143, width() - 14, height() - 165);
    painter.fillRect(canvas, Qt::white);
    const QRect photo = canvas.adjusted(canvas.width() / 4, 20, -canvas.width() / 4, -20);
    QLinearGradient shade(photo.topLeft(), photo.bottomRight());
    shade.setColorAt(0, QColor(0xF3, 0xE3, 0xCF));
    shade.setColorAt(1, QColor(0xB8, 0x8E, 0x66));
    painter.fillRect(photo, shade);
    painter.drawImage(photo.center() - QPoint(10, 10), load(kCommentIcon).value_or(QImage()));
}

void MainWindowMock::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    DrawFramePieces(painter, rect(),
        LoadFramePieces({kMainFrameTopLeft, kMainFrameTop, kMainFrameTopRight, kMainFrameBottomLeft, kMainFrameBottom,
            kMainFrameBottomRight, kMainFrameLeft, kMainFrameRight}));
    painter.setFont(gulim(10));
    painter.setPen(Qt::white);
    painter.drawText(kPageText, Qt::AlignCenter, QStringLiteral("1 / 3"));
    painter.setPen(QColor(118, 120, 132));
    painter.drawText(kZoomText, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("100 %"));
    DrawStrip(painter);
    DrawCanvas(painter);
}
