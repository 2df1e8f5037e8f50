/*
 * Paints window frames, the sheet header and slider parts. For a frame piece the complete frame is
 * painted at a fixed size and pieceRect() chooses the part to cut out, so a change to drawMain()
 * or drawPopup() reaches every piece cut from it. The painting functions cover what is already
 * there, so fills come first and lines, marks and text after them.
 */
#include "chrome.h"

#include "palette.h"
#include "picturetable.h"

#include <QPainter>
#include <QPainterPath>

using namespace Palette;

namespace Chrome {

namespace {

// The main window's bands, top to bottom (client pixels).
constexpr int kTitleBar = 36;
constexpr int kToolbarEnd = 80;
constexpr int kBandEnd = 140;
constexpr int kMainTop = 143;
// Counted up from the bottom edge, unlike the positions above: in a drawing 768 high the line
// lands on row 746.
constexpr int kMainBottom = 22;
const QColor kWell {0xE2, 0xE6, 0xEC};
const QColor kBorder {0x4A, 0x54, 0x66};
// Edge pieces are cut from the halfway point, so half a drawing must hold the longest of them. At
// 400 wide a top piece starts at 200, and anything beyond another 200 pixels would come out
// transparent.
const QSize kPopupDrawing {400, 300};
const QSize kMainDrawing {1280, 768};

QImage blank(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void verticalGradient(QPainter &p, const QRect &rect, const QColor &top, const QColor &bottom)
{
    // The gradient runs straight down, so each row has a single colour and a piece of it can be
    // repeated sideways without a seam. QRect::bottomLeft() is the last row inside the rectangle,
    // which therefore gets the full bottom colour.
    QLinearGradient shade(rect.topLeft(), rect.bottomLeft());
    shade.setColorAt(0, top);
    shade.setColorAt(1, bottom);
    p.fillRect(rect, shade);
}

void drawPageBox(QPainter &p)
{
    // Antialiasing stays on after this function, and drawMain() relies on that for the round dots
    // of its resize grip.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kBandLine, 1));
    p.setBrush(kBandSunken);
    p.drawRoundedRect(QRectF(62.5, 94.5, 64, 26), 13, 13);
}

void drawMainTitleBar(QPainter &p, int width)
{
    verticalGradient(p, QRect(0, 0, width, kTitleBar), kChromeTop, kChromeBottom);
    p.fillRect(QRect(0, kTitleBar - 1, width, 1), kChromeEdge);
}

void drawMain(QPainter &p, QSize size)
{
    const int w = size.width();
    const int h = size.height();
    p.fillRect(QRect(QPoint(0, 0), size), kWell);
    drawMainTitleBar(p, w);
    verticalGradient(p, QRect(0, kTitleBar, w, kToolbarEnd - kTitleBar), kHeaderTop, kHeaderBottom);
    p.fillRect(QRect(0, kToolbarEnd - 1, w, 1), kLine);
    p.fillRect(QRect(0, kToolbarEnd, w, kBandEnd - kToolbarEnd), kBand);
    p.fillRect(QRect(0, kToolbarEnd, w, 1), kBandSunken);
    // Rows 140 and 142 become lines, while row 141 between them keeps the well colour from the
    // first fill.
    p.fillRect(QRect(0, kBandEnd, w, 1), kChromeEdge);
    p.fillRect(QRect(0, kMainTop - 1, w, 1), kLine);
    p.fillRect(QRect(0, h - kMainBottom, w, 1), kLine);
    p.setPen(kChromeEdge);
    // This only outlines the window because the painter has no brush yet; with one set it would
    // cover all the bands.
    p.drawRect(QRect(0, 0, w - 1, h - 1));

    // Fixed marks in the top-left corner: the program's name and the page indicator's box.
    drawBrandMark(p, QRectF(11, 8, 20, 20));
    p.setPen(Qt::white);
    p.setFont(font(15, true));
    p.drawText(QRectF(38, 0, 120, kTitleBar), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Lumetra"));
    drawPageBox(p);

    // The resize grip in the bottom-right corner.
    p.setPen(Qt::NoPen);
    p.setBrush(kInkMuted);
    // Each row starts one column further left, giving 1, 2 and 3 dots: a triangle that fills the
    // corner.
    for (int row = 0; row < 3; ++row)
        for (int col = 2 - row; col < 3; ++col)
            p.drawEllipse(QPointF(w - 15 + col * 4, h - 15 + row * 4), 1.1, 1.1);
}

// Corners are anchored to the drawing's edges and keep the requested size. A 10 x 20 bottom-right
// piece of a 400 x 300 drawing is the rectangle at 390, 280.
QRect pieceRect(Piece piece, QSize drawing, QSize pieceSize)
{
    const int w = drawing.width();
    const int h = drawing.height();
    const int pw = pieceSize.width();
    const int ph = pieceSize.height();
    switch (piece) {
    case Piece::TopLeft:
        return {0, 0, pw, ph};
    case Piece::Top:
        return {w / 2, 0, pw, ph}; // horizontally uniform away from the corners
    case Piece::TopRight:
        return {w - pw, 0, pw, ph};
    case Piece::Left:
        return {0, h / 2, pw, ph};
    case Piece::Right:
        return {w - pw, h / 2, pw, ph};
    case Piece::BottomLeft:
        return {0, h - ph, pw, ph};
    case Piece::Bottom:
        return {w / 2, h - ph, pw, ph};
    case Piece::BottomRight:
        return {w - pw, h - ph, pw, ph};
    default:
        // This is a null rectangle, for which QImage::copy() returns the whole drawing.
        return {};
    }
}

void drawTrack(QPainter &p, const PictureRow &row, qreal thickness, const QColor &fill)
{
    const qreal w = row.size.width();
    const qreal y = (row.size.height() - thickness) / 2.0;
    const qreal r = thickness / 2.0;
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    // Caps are rounded at the outer end; the middle tile is a plain run.
    switch (row.piece) {
    case Piece::TrackLeft:
        // The bar is made too long, so that its inner cap falls outside the tile and the cut is
        // straight. With a tile 10 wide and a thickness of 4 it runs from 1 to 13, and the right
        // cap only begins at 11. The right tile does the same towards the left.
        p.drawRoundedRect(QRectF(1, y, w + r, thickness), r, r);
        break;
    case Piece::TrackRight:
        p.drawRoundedRect(QRectF(-r, y, w - 1 + r, thickness), r, r);
        break;
    default:
        p.drawRect(QRectF(0, y, w, thickness));
        break;
    }
}

void drawThumb(QPainter &p, QSize size, qreal diameter)
{
    const QPointF centre(size.width() / 2.0, size.height() / 2.0);
    const qreal r = diameter / 2.0;
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 45));
    p.drawEllipse(centre + QPointF(0, 0.7), r, r);
    p.setBrush(Qt::white);
    p.setPen(QPen(kAccent, 1.6));
    // Half of the 1.6 pen lies outside the path, so taking 0.8 off the radius makes the ring end
    // exactly at r: 6.2 + 0.8 = 7 for a diameter of 14.
    p.drawEllipse(centre, r - 0.8, r - 0.8);
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    p.drawEllipse(centre, r * 0.3, r * 0.3);
}

} // namespace

void drawBrandMark(QPainter &p, const QRectF &box)
{
    // Callers go on painting with the same painter, so their pen, brush, font and render hints
    // have to survive.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    p.drawRoundedRect(box, box.width() * 0.22, box.width() * 0.22);
    p.setPen(Qt::white);
    p.setFont(font(qRound(box.height() * 0.48), true));
    p.drawText(box, Qt::AlignCenter, QStringLiteral("LM"));
    p.restore();
}

void drawPopup(QPainter &p, QSize size)
{
    const int w = size.width();
    const int h = size.height();
    p.fillRect(QRect(QPoint(0, 0), size), kPanel);
    verticalGradient(p, QRect(0, 0, w, kTitleStrip - 1), kChromeTop, kChromeBottom);
    // The gradient ends one row earlier to leave row 23 for this line.
    p.fillRect(QRect(0, kTitleStrip - 1, w, 1), kAccent);
    p.setPen(kBorder);
    // The painter comes from the caller, and a brush left in it would fill the panel.
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(0, 0, w - 1, h - 1));
    // Painted after the border, so the top row has the edge colour right into both corners.
    p.fillRect(QRect(0, 0, w, 1), kChromeEdge);
}

void drawTitle(QPainter &p, const QString &title)
{
    // The mark is drawn even when the title is empty.
    drawBrandMark(p, QRectF(11, 4, 16, 16));
    if (title.isEmpty())
        return;
    // Where and how the popup frame writes a title: white, 35 pixels in, centred in the strip.
    p.setPen(Qt::white);
    p.setFont(font(kTitleText));
    p.drawText(QRectF(35, 0, 265, kTitleStrip + 1), Qt::AlignVCenter | Qt::AlignLeft, title);
}

QImage drawFramePiece(const PictureRow &row)
{
    const bool main = row.style == Style::MainFrame;
    const QSize drawingSize = main ? kMainDrawing : kPopupDrawing;
    // The pixels start undefined and are not cleared here, so both drawing functions must begin by
    // filling the whole area.
    QImage drawing(drawingSize, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&drawing);
    if (main)
        drawMain(p, drawingSize);
    else
        drawPopup(p, drawingSize);
    p.end();
    return drawing.copy(pieceRect(row.piece, drawingSize, row.size));
}

QImage drawSheetHeader(const PictureRow &row)
{
    QImage header = blank(row.size);
    QPainter p(&header);
    verticalGradient(p, header.rect(), kHeaderTop, kHeaderBottom);
    p.fillRect(QRect(0, row.size.height() - 1, row.size.width(), 1), kLine);
    return header;
}

QImage drawSliderPart(const PictureRow &row)
{
    QImage part = blank(row.size);
    QPainter p(&part);
    switch (row.style) {
    case Style::SliderThumb:
        drawThumb(p, row.size, 14);
        break;
    case Style::ZoomThumb:
        drawThumb(p, row.size, 12);
        break;
    case Style::SliderTrack:
        drawTrack(p, row, 4, QColor(0xD3, 0xD8, 0xE1));
        break;
    case Style::FilledSliderTrack:
        drawTrack(p, row, 4, kAccent);
        break;
    // Styles not named above get the thinner, 3 pixel track.
    default:
        drawTrack(p, row, 3, QColor(0xC3, 0xCA, 0xD6));
        break;
    }
    return part;
}

} // namespace Chrome
