#include "figures.h"
#include "picturetable.h"

#include <QPainter>
#include <QPainterPath>

namespace Figures {

namespace {

// Black shapes with a white rim read on light photographs and on dark ones.
void outlined(QPainter &p, const QPainterPath &shape)
{
    p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPath(shape);
    p.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0x14, 0x18, 0x20));
    p.drawPath(shape);
}

QPoint drawSelect(QPainter &p)
{
    QPainterPath arrow;
    arrow.moveTo(2.5, 2.5);
    arrow.lineTo(2.5, 19);
    arrow.lineTo(6.5, 15.2);
    arrow.lineTo(9.3, 21.5);
    arrow.lineTo(12, 20.3);
    arrow.lineTo(9.3, 14.2);
    arrow.lineTo(14.8, 14.2);
    arrow.closeSubpath();
    outlined(p, arrow);
    // A small dashed marquee says "select".
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 3));
    p.drawRect(QRectF(16.5, 18.5, 9, 7));
    p.setPen(QPen(Qt::black, 1, Qt::DashLine));
    p.drawRect(QRectF(16.5, 18.5, 9, 7));
    return {3, 3};
}

QPoint drawHand(QPainter &p)
{
    // An open hand in white with a black outline: fingers first, the palm over their roots.
    const QPen outline(Qt::black, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(outline);
    p.setBrush(Qt::white);
    QTransform turn;
    turn.translate(10, 19);
    turn.rotate(-38);
    QPainterPath thumb;
    thumb.addRoundedRect(QRectF(-2, -9, 4, 11), 2, 2);
    p.drawPath(turn.map(thumb));
    const qreal fingerTops[] = {6.5, 4, 5, 8};
    for (int i = 0; i < 4; ++i)
        p.drawRoundedRect(QRectF(10.5 + i * 3.6, fingerTops[i], 3.6, 13), 1.8, 1.8);
    p.drawRoundedRect(QRectF(10, 14.5, 15, 12.5), 4.5, 4.5);
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(11.2, 14, 12.6, 3)); // the palm joins the fingers without a seam
    return {16, 16};
}

QPoint drawLineMove(QPainter &p, bool leftRight)
{
    QPainterPath shape;
    // Two close bars with an arrow out of each side, drawn for left-right and turned for up-down.
    shape.addRect(QRectF(14, 7, 1.6, 18));
    shape.addRect(QRectF(16.4, 7, 1.6, 18));
    QPainterPath arrows;
    arrows.moveTo(2.5, 16);
    arrows.lineTo(8, 10.5);
    arrows.lineTo(8, 14.2);
    arrows.lineTo(12.5, 14.2);
    arrows.lineTo(12.5, 17.8);
    arrows.lineTo(8, 17.8);
    arrows.lineTo(8, 21.5);
    arrows.closeSubpath();
    QTransform mirror;
    mirror.translate(32, 0);
    mirror.scale(-1, 1);
    shape = shape.united(arrows).united(mirror.map(arrows));
    if (!leftRight) {
        QTransform turn;
        turn.translate(16, 16);
        turn.rotate(90);
        turn.translate(-16, -16);
        shape = turn.map(shape);
    }
    outlined(p, shape);
    return {16, 16};
}

} // namespace

QImage drawCursor(const PictureRow &row)
{
    QImage picture(row.size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QPoint hotSpot;
    switch (row.style) {
    case Style::SelectCursor:
        hotSpot = drawSelect(p);
        break;
    case Style::HandCursor:
        hotSpot = drawHand(p);
        break;
    default:
        hotSpot = drawLineMove(p, row.style == Style::LineMoveLeftRight);
        break;
    }
    p.end();
    picture.setText(QString::fromLatin1(Pictures::kHotSpotX), QString::number(hotSpot.x()));
    picture.setText(QString::fromLatin1(Pictures::kHotSpotY), QString::number(hotSpot.y()));
    return picture;
}

} // namespace Figures
