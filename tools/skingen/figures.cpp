/*
 * Turns a table row into a picture according to its style. Cursors, the card and its instructions
 * come from functions that create their own image; the other styles share one path, where draw()
 * prepares a transparent image and an antialiasing painter and a helper paints into it. Helpers
 * leave pen and brush changed, which is harmless because the painter serves a single picture.
 */
#include "figures.h"

#include "glyphs.h"
#include "palette.h"
#include "picturetable.h"
#include "textblock.h"

#include <QPainter>
#include <QPainterPath>

using namespace Palette;

namespace Figures {

namespace {

QImage blank(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // QImage does not clear its memory, and most helpers leave part of the picture unpainted.
    image.fill(Qt::transparent);
    return image;
}

void drawCommentIcon(QPainter &p)
{
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(1.5, 1.5, 18, 13), 3.5, 3.5);
    QPainterPath tail;
    // The tail starts at y = 13, inside the bubble that ends at 14.5. The overlap lets united()
    // merge the two into one shape without an outline between them.
    tail.moveTo(5, 13);
    tail.lineTo(5, 18.5);
    tail.lineTo(10.5, 13);
    tail.closeSubpath();
    p.setPen(QPen(kComment.darker(135), 1));
    p.setBrush(kComment);
    p.drawPath(bubble.united(tail));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The dots sit at x = 6.5, 10.5 and 14.5, with the middle one at the centre of the bubble.
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QPointF(6.5 + i * 4, 8), 1.4, 1.4);
}

void drawBadge(QPainter &p, const PictureRow &row)
{
    // The tag has a fixed size whatever row.size is. With the shadow one pixel lower the picture
    // needs at least 22 x 14.
    const QRectF tag(0, 0, 22, 13);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawRoundedRect(tag.translated(0, 1), 3, 3);
    p.setBrush(kMarker);
    p.drawRoundedRect(tag, 3, 3);
    p.setPen(Qt::white);
    p.setFont(font(9, true));
    p.drawText(tag, Qt::AlignCenter, QString::fromUtf16(row.label));
}

void drawLoupeGlass(QPainter &p, QSize size)
{
    const QPointF c(size.width() / 2.0, size.height() / 2.0);
    // Both radii come from the width, so the picture is expected to be square. At 200 pixels outer
    // is 99.5 and inner 92.5, a ring 7 wide.
    const qreal outer = size.width() / 2.0 - 0.5;
    const qreal inner = outer - 7;
    QPainterPath ring;
    ring.addEllipse(c, outer, outer);
    QPainterPath hole;
    hole.addEllipse(c, inner, inner);
    QLinearGradient metal(QPointF(0, 0), QPointF(size.width(), size.height()));
    metal.setColorAt(0, QColor(0x6B, 0x77, 0x8C));
    metal.setColorAt(0.5, QColor(0x2E, 0x36, 0x46));
    metal.setColorAt(1, QColor(0x1A, 0x20, 0x2B));
    p.setPen(Qt::NoPen);
    p.setBrush(metal);
    // Cutting the hole out of the path, instead of painting over it, keeps the glass transparent.
    p.drawPath(ring.subtracted(hole));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 120), 1));
    // Half a pixel outwards keeps this 1 pixel line on the metal; the outer line is moved inwards
    // for the same reason.
    p.drawEllipse(c, inner + 0.5, inner + 0.5);
    p.setPen(QPen(QColor(0, 0, 0, 150), 1));
    p.drawEllipse(c, outer - 0.5, outer - 0.5);
    // A soft reflection across the upper left of the glass.
    QPainterPath glare;
    glare.addEllipse(c, inner - 6, inner - 6);
    QPainterPath cut;
    // This circle is 2 larger than the glare and shifted to the lower right. Subtracting it leaves
    // a crescent about 15 pixels thick at the upper left.
    cut.addEllipse(c + QPointF(10, 14), inner - 4, inner - 4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 34));
    p.drawPath(glare.subtracted(cut));
    // Ticks at the four quarters help centring a point.
    p.setPen(QPen(QColor(255, 255, 255, 200), 2, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 4; ++i) {
        // Each turn starts from the saved state, otherwise the translations and rotations would
        // add up.
        p.save();
        p.translate(c);
        p.rotate(90 * i);
        p.drawLine(QPointF(0, -outer + 1.5), QPointF(0, -inner + 0.5));
        p.restore();
    }
}

void drawLoupeMask(QPainter &p, QSize size)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // For a loupe of the same size this edge lies under the ring, 2.5 pixels beyond the hole, so
    // the mask's soft rim does not fall within the glass.
    p.drawEllipse(QPointF(size.width() / 2.0, size.height() / 2.0), size.width() / 2.0 - 5, size.height() / 2.0 - 5);
}

void drawRotateHandle(QPainter &p, QSize size)
{
    const QPointF c(size.width() / 2.0, size.height() / 2.0);
    const qreal r = size.width() / 2.0 - 1;
    p.setPen(QPen(QColor(255, 255, 255, 170), 1));
    p.setBrush(QColor(0x1F, 0x28, 0x39, 175));
    p.drawEllipse(c, r, r);
    // The arc's radius is half the width minus 11, so the picture must be wider than 22 pixels.
    const qreal arc = r - 10;
    const QRectF box(c.x() - arc, c.y() - arc, 2 * arc, 2 * arc);
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // drawArc() counts in sixteenths of a degree, counter-clockwise from three o'clock. The left
    // arc covers 110 to 250 degrees and the right one -70 to 70, leaving gaps of 40 degrees at the
    // top and the bottom.
    p.drawArc(box, 110 * 16, 140 * 16);
    p.drawArc(box, -70 * 16, 140 * 16);
    // Arrow heads at the clockwise end of each arc.
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    for (int turn : {0, 180}) {
        p.save();
        p.translate(c);
        p.rotate(turn);
        const QPointF tip(arc * std::cos(qDegreesToRadians(20.0)), -arc * std::sin(qDegreesToRadians(20.0)));
        p.translate(tip);
        p.rotate(-20 + 90);
        p.drawPolygon(QPolygonF({QPointF(-5.5, -4), QPointF(5.5, -4), QPointF(0, 4)}));
        p.restore();
    }
}

void drawCardArrow(QPainter &p, QSize size)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 0, 0));
    p.drawEllipse(QRectF(QPointF(0, 0), size).adjusted(0.5, 0.5, -0.5, -0.5));
    p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The disc follows the size but the arrow does not: its middle is at 7.5, the centre of a
    // picture 15 pixels wide and high.
    p.drawLine(QPointF(4.5, 4.5), QPointF(10.5, 10.5));
    p.drawPolyline(QPolygonF({QPointF(6.5, 10.5), QPointF(10.5, 10.5), QPointF(10.5, 6.5)}));
}

void drawPreviewArrow(QPainter &p, QSize size, bool left)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x10, 0x14, 0x1C, 120));
    p.drawRoundedRect(QRectF(QPointF(0, 0), size), 6, 6);
    // The box is centred vertically only. Across, it spans 3 to 27, which is the middle when the
    // picture is 30 wide.
    drawGlyph(
        p, QRectF(3, size.height() / 2.0 - 12, 24, 24), left ? Glyph::ChevronLeft : Glyph::ChevronRight, Qt::white);
}

void drawPrintLabel(QPainter &p, const PictureRow &row)
{
    const QString text = QString::fromUtf16(row.label);
    p.setFont(fittedFont(text, row.size.width() - 2, kButtonText, true));
    p.setPen(kInkSoft);
    p.drawText(QRectF(QPointF(0, 0), row.size), Qt::AlignVCenter | Qt::AlignLeft, text);
}

} // namespace

QImage draw(const PictureRow &row)
{
    // These styles return before the shared image is created, since their functions make their
    // own.
    switch (row.style) {
    case Style::SelectCursor:
    case Style::HandCursor:
    case Style::LineMoveLeftRight:
    case Style::LineMoveUpDown:
        return drawCursor(row);
    case Style::CardPicture:
        return drawCard(row);
    case Style::CardInstructions:
        return drawInstructions(row);
    default:
        break;
    }
    QImage picture = blank(row.size);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    switch (row.style) {
    case Style::CommentIcon:
        drawCommentIcon(p);
        break;
    case Style::MeasuredBadge:
        drawBadge(p, row);
        break;
    case Style::LoupeGlass:
        drawLoupeGlass(p, row.size);
        break;
    case Style::LoupeMask:
        drawLoupeMask(p, row.size);
        break;
    case Style::RotateHandle:
        drawRotateHandle(p, row.size);
        break;
    case Style::CardArrow:
        drawCardArrow(p, row.size);
        break;
    case Style::PreviewArrowLeft:
    case Style::PreviewArrowRight:
        drawPreviewArrow(p, row.size, row.style == Style::PreviewArrowLeft);
        break;
    case Style::HeaderLabel:
        drawPrintLabel(p, row);
        break;
    // A style without a case gives a fully transparent picture of the requested size, not a null
    // image.
    default:
        break;
    }
    return picture;
}

} // namespace Figures
