/*
 * Draws the icon as a rounded tile with centred letters, every measure derived from the requested
 * size so that the proportions hold.
 */
#include "appicon.h"

#include "palette.h"

#include <QPainter>
#include <QPainterPath>

namespace AppIcon {

QImage draw(int size)
{
    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // At size 64 the margin is 4, the tile 56 and the letters int(25.6) = 25; the lower limit of 6
    // matters only for sizes under 15.
    const qreal margin = size / 16.0;
    const QRectF tile(margin, margin, size - 2 * margin, size - 2 * margin);
    QPainterPath shape;
    shape.addRoundedRect(tile, tile.width() * 0.2, tile.height() * 0.2);
    painter.fillPath(shape, Palette::kAccent);
    QFont font = Palette::font(std::max(6, int(size * 0.4)), true);
    font.setLetterSpacing(QFont::PercentageSpacing, 95);
    painter.setFont(font);
    painter.setPen(Palette::kSurface);
    painter.drawText(tile, Qt::AlignCenter, QStringLiteral("LM"));
    return icon;
}

} // namespace AppIcon
