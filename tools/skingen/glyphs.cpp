/*
 * Draws line icons on a grid of 18 x 18 units that drawGlyph() scales to the box it is given. It
 * also sets the pen and clears the brush, and the helpers draw in grid units and count on that
 * state. The glyphs are spread over a chain of switches: what drawGlyph() does not know goes to
 * drawMarks(), then drawTools(), then drawDocuments(), and a glyph unknown there too draws
 * nothing.
 */
#include "glyphs.h"

#include "palette.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// The coordinates in this file are written for this grid, so changing the value alone would shift
// and resize the icons within their box.
constexpr qreal kGrid = 18.0;
// In grid units, so lines thicken with the icon: a box of 24 pixels gives 24 / 18 * 1.5 = 2
// pixels.
constexpr qreal kStroke = 1.5;

// The run is not closed. A closed outline has to repeat its first point at the end.
void polyline(QPainter &p, std::initializer_list<QPointF> points)
{
    p.drawPolyline(std::data(points), int(points.size()));
}

// dx and dy give the direction the arrow points in and its size. For a tip at (13.5, 9) and (2.2,
// 0) the strokes start at (11.3, 11.2) and (11.3, 6.8), so it points right.
void arrowHead(QPainter &p, QPointF tip, qreal dx, qreal dy)
{
    // Two short strokes back from the tip, at right angles to each other.
    polyline(p, {tip + QPointF(-dx - dy, -dy + dx), tip, tip + QPointF(-dx + dy, -dy - dx)});
}

void letter(QPainter &p, const QString &text, bool bold, bool italic, bool underline)
{
    QFont f = Palette::font(14, bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setFamily(QStringLiteral("DejaVu Serif"));
    p.setFont(f);
    p.drawText(QRectF(0, 0, kGrid, kGrid), Qt::AlignCenter, text);
}

void textLines(QPainter &p, Qt::Alignment align)
{
    const qreal widths[] = {12, 8, 12, 8};
    for (int i = 0; i < 4; ++i) {
        const qreal w = widths[i];
        const qreal x = align == Qt::AlignLeft ? 3 : align == Qt::AlignRight ? 15 - w : 9 - w / 2;
        p.drawLine(QPointF(x, 4 + i * 3.4), QPointF(x + w, 4 + i * 3.4));
    }
}

// The last switch of the chain, so a glyph without a case here leaves the box empty.
void drawDocuments(QPainter &p, Glyph glyph)
{
    switch (glyph) {
    case Glyph::NewFile:
        // A single run: around the sheet back to (10, 2.5), then down and right for the folded
        // corner.
        polyline(p, {{10, 2.5}, {4, 2.5}, {4, 15.5}, {14, 15.5}, {14, 6.5}, {10, 2.5}, {10, 6.5}, {14, 6.5}});
        p.drawLine(QPointF(9, 9), QPointF(9, 13));
        p.drawLine(QPointF(7, 11), QPointF(11, 11));
        break;
    case Glyph::Open:
        // The back of the folder stays open on the right; the front below closes on the corner
        // they share at (2.5, 14.5).
        polyline(p, {{2.5, 14.5}, {2.5, 4}, {7, 4}, {8.5, 5.8}, {14.5, 5.8}, {14.5, 8}});
        polyline(p, {{2.5, 14.5}, {5, 8.5}, {16, 8.5}, {13.5, 14.5}, {2.5, 14.5}});
        break;
    case Glyph::Details:
        p.drawRoundedRect(QRectF(3.5, 2.5, 11, 13), 1.5, 1.5);
        p.drawLine(QPointF(6, 6), QPointF(12, 6));
        p.drawLine(QPointF(6, 9), QPointF(12, 9));
        p.drawLine(QPointF(6, 12), QPointF(10, 12));
        break;
    case Glyph::Save: {
        QPainterPath cloud;
        // The path is left open at the bottom, from x = 5 to 13.5, so that the arrow can pass
        // through at x = 9 without crossing a line.
        cloud.moveTo(5, 13.5);
        cloud.cubicTo(1.5, 13.5, 1.5, 8.5, 5, 8.5);
        cloud.cubicTo(5.5, 4, 12, 3.5, 13, 7.5);
        cloud.cubicTo(17, 7.5, 17, 13.5, 13.5, 13.5);
        p.drawPath(cloud);
        p.drawLine(QPointF(9, 16), QPointF(9, 9.5));
        arrowHead(p, QPointF(9, 9.5), 0, -2.2);
        break;
    }
    case Glyph::Printer:
        polyline(p, {{5, 6.5}, {5, 2.5}, {13, 2.5}, {13, 6.5}});
        p.drawRoundedRect(QRectF(2.5, 6.5, 13, 6.5), 1.5, 1.5);
        p.drawRect(QRectF(5, 10.5, 8, 5));
        break;
    case Glyph::Copy:
        p.drawRoundedRect(QRectF(6.5, 6.5, 9, 9), 1.5, 1.5);
        // Only the visible part of the rear sheet is drawn. Its ends stop 2.5 units before the
        // front sheet, because nothing is filled and a full outline would show through.
        polyline(p, {{4, 11.5}, {2.5, 11.5}, {2.5, 2.5}, {11.5, 2.5}, {11.5, 4}});
        break;
    case Glyph::Card:
        p.drawRoundedRect(QRectF(2, 4, 14, 10), 1.5, 1.5);
        p.drawLine(QPointF(2, 7.5), QPointF(16, 7.5));
        p.drawLine(QPointF(4.5, 11), QPointF(8, 11));
        break;
    case Glyph::Code:
        polyline(p, {{6, 5}, {2.5, 9}, {6, 13}});
        polyline(p, {{12, 5}, {15.5, 9}, {12, 13}});
        p.drawLine(QPointF(10, 4), QPointF(8, 14));
        break;
    default:
        break;
    }
}

void drawTools(QPainter &p, Glyph glyph)
{
    switch (glyph) {
    case Glyph::TrueSize: {
        QFont f = Palette::font(10, true);
        p.setFont(f);
        p.drawText(QRectF(0, 0, kGrid, kGrid), Qt::AlignCenter, QStringLiteral("1:1"));
        break;
    }
    case Glyph::Fit:
        polyline(p, {{2.5, 6.5}, {2.5, 2.5}, {6.5, 2.5}});
        polyline(p, {{11.5, 2.5}, {15.5, 2.5}, {15.5, 6.5}});
        polyline(p, {{15.5, 11.5}, {15.5, 15.5}, {11.5, 15.5}});
        polyline(p, {{6.5, 15.5}, {2.5, 15.5}, {2.5, 11.5}});
        p.drawRect(QRectF(6, 6, 6, 6));
        break;
    case Glyph::Ruler:
        p.save();
        // With the origin at the centre of the grid the ruler can be drawn level and turned as a
        // whole.
        p.translate(9, 9);
        p.rotate(-45);
        p.drawRoundedRect(QRectF(-8, -3.5, 16, 7), 1, 1);
        // Marks sit at -5, -2.5, 0, 2.5 and 5. The even ones are 3.5 long and the odd ones 2.
        for (int i = 0; i < 5; ++i)
            p.drawLine(QPointF(-5 + i * 2.5, -3.5), QPointF(-5 + i * 2.5, i % 2 ? -1.5 : 0));
        p.restore();
        break;
    case Glyph::Crop:
        polyline(p, {{5, 1.5}, {5, 13}, {16.5, 13}});
        polyline(p, {{1.5, 5}, {13, 5}, {13, 16.5}});
        break;
    case Glyph::Contrast: {
        p.drawEllipse(QPointF(9, 9), 6.5, 6.5);
        QPainterPath half;
        half.moveTo(9, 2.5);
        // The arc starts at the top, where the path already is, and sweeps 180 degrees
        // counter-clockwise, so the left half is filled.
        half.arcTo(QRectF(2.5, 2.5, 13, 13), 90, 180);
        half.closeSubpath();
        p.setBrush(p.pen().color());
        p.drawPath(half);
        // The brush goes back to none, as the other shapes expect outlines only.
        p.setBrush(Qt::NoBrush);
        break;
    }
    case Glyph::Comment: {
        QPainterPath bubble;
        bubble.addRoundedRect(QRectF(2.5, 3, 13, 9.5), 2.5, 2.5);
        p.drawPath(bubble);
        polyline(p, {{6, 12.5}, {5.5, 15.5}, {9.5, 12.5}});
        p.drawLine(QPointF(6, 6.5), QPointF(12, 6.5));
        p.drawLine(QPointF(6, 9.2), QPointF(10, 9.2));
        break;
    }
    case Glyph::MeasureHorizontal:
        p.drawLine(QPointF(2.5, 4), QPointF(2.5, 14));
        p.drawLine(QPointF(15.5, 4), QPointF(15.5, 14));
        p.drawLine(QPointF(4.5, 9), QPointF(13.5, 9));
        // The heads point outwards, and their tips stay 2 units away from the end bars so the
        // strokes do not merge.
        arrowHead(p, QPointF(4.5, 9), -2.2, 0);
        arrowHead(p, QPointF(13.5, 9), 2.2, 0);
        break;
    case Glyph::MeasureVertical:
        p.drawLine(QPointF(4, 2.5), QPointF(14, 2.5));
        p.drawLine(QPointF(4, 15.5), QPointF(14, 15.5));
        p.drawLine(QPointF(9, 4.5), QPointF(9, 13.5));
        arrowHead(p, QPointF(9, 4.5), 0, -2.2);
        arrowHead(p, QPointF(9, 13.5), 0, 2.2);
        break;
    case Glyph::Rotate:
    case Glyph::Reset: {
        const bool clockwise = glyph == Glyph::Rotate;
        // The two glyphs mirror each other about x = 9: start angles of 120 and 60 degrees,
        // opposite sweeps of 270, and head positions of 3.8 and 14.2. Change both sides together
        // to keep them a pair.
        p.drawArc(QRectF(3, 3, 12, 12), clockwise ? 120 * 16 : 60 * 16, clockwise ? 270 * 16 : -270 * 16);
        const QPointF end = clockwise ? QPointF(3.8, 6) : QPointF(14.2, 6);
        polyline(p, {end + QPointF(clockwise ? 0 : 0, -3.2), end, end + QPointF(clockwise ? 3.2 : -3.2, 0)});
        break;
    }
    case Glyph::Search:
        p.drawEllipse(QPointF(8, 8), 5, 5);
        p.drawLine(QPointF(11.7, 11.7), QPointF(15.5, 15.5));
        break;
    case Glyph::TextTool:
        polyline(p, {{4, 5}, {4, 3}, {14, 3}, {14, 5}});
        p.drawLine(QPointF(9, 3), QPointF(9, 15));
        p.drawLine(QPointF(6.5, 15), QPointF(11.5, 15));
        break;
    case Glyph::LineTool:
        p.drawLine(QPointF(3, 15), QPointF(15, 3));
        p.setBrush(p.pen().color());
        p.drawEllipse(QPointF(3, 15), 1.6, 1.6);
        p.drawEllipse(QPointF(15, 3), 1.6, 1.6);
        p.setBrush(Qt::NoBrush);
        break;
    case Glyph::Undo:
    case Glyph::Redo:
        // A hook bending back to the left; redo is its mirror image.
        p.save();
        if (glyph == Glyph::Redo) {
            // Shift first, then flip: x becomes 18 - x, so the point at 1.8 moves to 16.2 and the
            // hook stays inside the grid.
            p.translate(kGrid, 0);
            p.scale(-1, 1);
        }
        // The upper half of an ellipse, ending at (15, 9.5), where the straight part continues
        // downwards.
        p.drawArc(QRectF(4, 5, 11, 9), 0, 180 * 16);
        p.drawLine(QPointF(15, 9.5), QPointF(15, 14));
        polyline(p, {{1.8, 7.2}, {4, 10}, {6.6, 7.6}});
        p.restore();
        break;
    case Glyph::Pen:
        polyline(p, {{3, 15}, {4, 11}, {12.5, 2.5}, {15.5, 5.5}, {7, 14}, {3, 15}});
        p.drawLine(QPointF(10.5, 4.5), QPointF(13.5, 7.5));
        p.drawLine(QPointF(4, 11), QPointF(7, 14));
        break;
    default:
        drawDocuments(p, glyph);
        break;
    }
}

// The second switch of the chain. Its default hands the glyph on, so a glyph given a case here no
// longer reaches the later functions.
void drawMarks(QPainter &p, Glyph glyph)
{
    switch (glyph) {
    case Glyph::Plus:
        p.drawLine(QPointF(9, 3.5), QPointF(9, 14.5));
        p.drawLine(QPointF(3.5, 9), QPointF(14.5, 9));
        break;
    case Glyph::Trash:
        p.drawLine(QPointF(2.5, 4.5), QPointF(15.5, 4.5));
        polyline(p, {{7, 4.5}, {7, 2.5}, {11, 2.5}, {11, 4.5}});
        polyline(p, {{4, 4.5}, {5, 15.5}, {13, 15.5}, {14, 4.5}});
        p.drawLine(QPointF(7.5, 7.5), QPointF(7.5, 12.5));
        p.drawLine(QPointF(10.5, 7.5), QPointF(10.5, 12.5));
        break;
    case Glyph::ChevronLeft:
        polyline(p, {{11, 4}, {6, 9}, {11, 14}});
        break;
    case Glyph::ChevronRight:
        polyline(p, {{7, 4}, {12, 9}, {7, 14}});
        break;
    case Glyph::ChevronFirst:
        // Two single chevrons, the second 5 units to the right of the first.
        polyline(p, {{9, 4}, {4, 9}, {9, 14}});
        polyline(p, {{14, 4}, {9, 9}, {14, 14}});
        break;
    case Glyph::ChevronLast:
        polyline(p, {{4, 4}, {9, 9}, {4, 14}});
        polyline(p, {{9, 4}, {14, 9}, {9, 14}});
        break;
    case Glyph::Order:
        // The remainder picks the column and the quotient the row, both 7 units apart. Tiles of 6
        // leave a gap of 1, and i = 3 lands at (9.5, 9.5).
        for (int i = 0; i < 4; ++i)
            p.drawRoundedRect(QRectF(2.5 + (i % 2) * 7, 2.5 + (i / 2) * 7, 6, 6), 1, 1);
        break;
    case Glyph::Eye:
        p.drawEllipse(QPointF(9, 9), 2.4, 2.4);
        {
            QPainterPath eye;
            eye.moveTo(1.5, 9);
            // A quadratic curve gets only halfway to its control point: with 1 and 17 the lids
            // reach y = 5 and 13, which leaves room for the pupil of radius 2.4.
            eye.quadTo(9, 1, 16.5, 9);
            eye.quadTo(9, 17, 1.5, 9);
            p.drawPath(eye);
        }
        break;
    case Glyph::Share:
        p.drawEllipse(QPointF(13.5, 4.5), 2, 2);
        p.drawEllipse(QPointF(4.5, 9), 2, 2);
        p.drawEllipse(QPointF(13.5, 13.5), 2, 2);
        p.drawLine(QPointF(6.3, 8), QPointF(11.7, 5.4));
        p.drawLine(QPointF(6.3, 10), QPointF(11.7, 12.6));
        break;
    case Glyph::Gear:
        p.drawEllipse(QPointF(9, 9), 2.4, 2.4);
        // Eight teeth, 45 degrees apart, run from radius 5 to 7 and so stand on the rim drawn
        // below.
        for (int i = 0; i < 8; ++i) {
            p.save();
            p.translate(9, 9);
            p.rotate(i * 45);
            p.drawLine(QPointF(0, -5), QPointF(0, -7));
            p.restore();
        }
        p.drawEllipse(QPointF(9, 9), 5, 5);
        break;
    case Glyph::Logout:
        polyline(p, {{10, 3}, {3.5, 3}, {3.5, 15}, {10, 15}});
        p.drawLine(QPointF(7.5, 9), QPointF(15.5, 9));
        arrowHead(p, QPointF(15.5, 9), 2.4, 0);
        break;
    default:
        drawTools(p, glyph);
        break;
    }
}

} // namespace

void drawGlyph(QPainter &painter, const QRectF &box, Glyph glyph, const QColor &colour)
{
    // Returns before the painter is touched, so callers can pass a glyph that may be None.
    if (glyph == Glyph::None)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The shorter side sets the scale and the icon is centred along the longer one. A box of 40 x
    // 24 at the origin gives a side of 24, an offset of (8, 0) and a scale of 1.33.
    const qreal side = qMin(box.width(), box.height());
    painter.translate(box.center().x() - side / 2, box.center().y() - side / 2);
    // Scaling has to follow the translation, or the offset would be scaled as well.
    painter.scale(side / kGrid, side / kGrid);
    painter.setPen(QPen(colour, kStroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // A brush left by the caller would fill the rectangles, ellipses and paths.
    painter.setBrush(Qt::NoBrush);
    switch (glyph) {
    case Glyph::Minimize:
        painter.drawLine(QPointF(5, 12.5), QPointF(13, 12.5));
        break;
    case Glyph::Maximize:
        painter.drawRect(QRectF(5, 5, 8, 8));
        break;
    case Glyph::Close:
        painter.drawLine(QPointF(5, 5), QPointF(13, 13));
        painter.drawLine(QPointF(13, 5), QPointF(5, 13));
        break;
    case Glyph::Bold:
        letter(painter, QStringLiteral("B"), true, false, false);
        break;
    case Glyph::Italic:
        letter(painter, QStringLiteral("I"), false, true, false);
        break;
    case Glyph::Underline:
        letter(painter, QStringLiteral("U"), false, false, true);
        break;
    case Glyph::AlignLeft:
        textLines(painter, Qt::AlignLeft);
        break;
    case Glyph::AlignCentre:
        textLines(painter, Qt::AlignHCenter);
        break;
    case Glyph::AlignRight:
        textLines(painter, Qt::AlignRight);
        break;
    default:
        drawMarks(painter, glyph);
        break;
    }
    // Undoes the scaling as well as pen, brush and font, so the caller can go on in its own
    // coordinates.
    painter.restore();
}
