/*
 * Paints a bank card and a panel of numbered steps, each into its own transparent image of
 * row.size with row.label as the heading. Both functions work from back to front: the body first,
 * then the details, with pen, brush and font set again before each part because the painter keeps
 * the last ones used.
 */
#include "figures.h"
#include "palette.h"
#include "picturetable.h"

#include <QPainter>
#include <QPainterPath>

using namespace Palette;

namespace Figures {

namespace {

// The vertical line stops 6 pixels short at both ends, so the chip has to be taller than 12 pixels
// for it to run downwards.
void drawChip(QPainter &p, const QRectF &chip)
{
    QLinearGradient gold(chip.topLeft(), chip.bottomRight());
    gold.setColorAt(0, QColor(0xF3, 0xD9, 0x8B));
    gold.setColorAt(1, QColor(0xC8, 0x9B, 0x3C));
    p.setPen(QPen(QColor(0x9C, 0x75, 0x2A), 1));
    p.setBrush(gold);
    p.drawRoundedRect(chip, 5, 5);
    p.drawLine(QPointF(chip.left(), chip.center().y()), QPointF(chip.right(), chip.center().y()));
    p.drawLine(QPointF(chip.center().x(), chip.top() + 6), QPointF(chip.center().x(), chip.bottom() - 6));
}

// Arrows pointing at the right and the bottom edge, where the red lines are.
void drawEdgeHints(QPainter &p, QSizeF size)
{
    p.setPen(QPen(QColor(255, 255, 255, 210), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The tip lies 10 pixels inside the edge; shaft and head are offsets from it, so moving this
    // point moves the whole arrow. The lower arrow is built the same way.
    const QPointF right(size.width() - 10, size.height() / 2);
    p.drawLine(right - QPointF(18, 0), right);
    p.drawPolyline(QPolygonF({right + QPointF(-5, -5), right, right + QPointF(-5, 5)}));
    const QPointF bottom(size.width() / 2, size.height() - 10);
    p.drawLine(bottom - QPointF(0, 18), bottom);
    p.drawPolyline(QPolygonF({bottom + QPointF(-5, -5), bottom, bottom + QPointF(5, -5)}));
}

} // namespace

QImage drawCard(const PictureRow &row)
{
    QImage card(row.size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, and the area outside the rounded corners would show them.
    card.fill(Qt::transparent);
    QPainter p(&card);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF body(0, 0, row.size.width(), row.size.height());
    // A bank card (ID-1) is 85.60 x 53.98 mm with corners rounded by about 3.18 mm.
    const qreal radius = body.width() * 3.18 / 85.60;
    QLinearGradient face(body.topLeft(), body.bottomRight());
    face.setColorAt(0, QColor(0x3B, 0x7C, 0xF0));
    face.setColorAt(1, QColor(0x1C, 0x3D, 0x8F));
    p.setPen(Qt::NoPen);
    p.setBrush(face);
    // The same radius serves both directions, so the corners stay circular: a card 428 pixels wide
    // gets 428 * 3.18 / 85.60 = 15.9.
    p.drawRoundedRect(body, radius, radius);
    p.setBrush(QColor(255, 255, 255, 22));
    // Both radii use the width to keep this a circle. It reaches from 40% of the width past the
    // right edge, where the image cuts it off.
    p.drawEllipse(QPointF(body.width() * 0.95, body.height() * 0.05), body.width() * 0.55, body.width() * 0.55);
    drawChip(p, QRectF(body.width() * 0.1, body.height() * 0.3, body.width() * 0.15, body.height() * 0.2));
    p.setPen(QColor(255, 255, 255, 235));
    p.setFont(font(14, true));
    p.drawText(QRectF(body.width() * 0.1, body.height() * 0.56, body.width() * 0.8, 22),
        Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf16(row.label));
    p.setPen(QColor(255, 255, 255, 170));
    p.setFont(font(11));
    p.drawText(QRectF(body.width() * 0.1, body.height() * 0.56 + 22, body.width() * 0.8, 18),
        Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("85.60 × 53.98 mm"));
    drawEdgeHints(p, body.size());
    return card;
}

QImage drawInstructions(const PictureRow &row)
{
    QImage panel(row.size, QImage::Format_ARGB32_Premultiplied);
    panel.fill(Qt::transparent);
    QPainter p(&panel);
    p.setRenderHint(QPainter::Antialiasing);
    // The half pixel inset puts the 1 pixel border on pixel centres, which keeps its straight
    // sides sharp.
    const QRectF box(0.5, 0.5, row.size.width() - 1, row.size.height() - 1);
    p.setPen(QPen(QColor(0x5A, 0x63, 0x75), 1));
    p.setBrush(QColor(0x24, 0x29, 0x33, 240));
    p.drawRoundedRect(box, 8, 8);
    p.setPen(Qt::white);
    p.setFont(font(15, true));
    p.drawText(QRectF(20, 14, box.width() - 40, 24), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf16(row.label));
    const QString steps[] = {
        QStringLiteral("실제 카드를 화면 왼쪽 위 모서리에 딱 맞춰 대세요."),
        QStringLiteral("빨간 화살표를 끌어 화면의 카드 윤곽이 실제 카드와 꼭 맞도록 조절하세요."),
        QStringLiteral("키보드의 화살표 키로 1픽셀씩 조절할 수 있습니다."),
        QStringLiteral("크기가 맞으면 [확인]을 누르세요."),
    };
    qreal y = 50;
    // The count has to match the number of strings in steps.
    for (int i = 0; i < 4; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(kAccent);
        p.drawEllipse(QPointF(29, y + 9), 9, 9);
        p.setPen(Qt::white);
        p.setFont(font(11, true));
        p.drawText(QRectF(20, y, 18, 18), Qt::AlignCenter, QString::number(i + 1));
        p.setPen(QColor(0xDC, 0xE2, 0xEC));
        p.setFont(font(kBodyText));
        const QRectF line(46, y, box.width() - 62, 34);
        QRectF used;
        p.drawText(line, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, steps[i], &used);
        // Wrapped text pushes the next step down, and 18 is the height of the number's disc. A
        // text 15 high moves y from 50 to 79, one 34 high to 95.
        y += qMax<qreal>(used.height(), 18) + 11;
    }
    return panel;
}

} // namespace Figures
