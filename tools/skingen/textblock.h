#pragma once

#include "palette.h"

#include <QFontMetricsF>
#include <QPainter>

// A text in the artwork's type: NanumGothic at a pixel size, in a rectangle with Qt alignment flags.
inline void text(QPainter &p, const QRectF &rect, const QString &words, int flags, const QColor &colour, int pixelSize,
    bool bold = false)
{
    p.setPen(colour);
    p.setFont(Palette::font(pixelSize, bold));
    p.drawText(rect, flags, words);
}

// The largest size up to pixelSize (and not below 9) at which words fit in width.
inline QFont fittedFont(const QString &words, qreal width, int pixelSize, bool bold = false)
{
    QFont f = Palette::font(pixelSize, bold);
    while (pixelSize > 9 && QFontMetricsF(f).horizontalAdvance(words) > width)
        f = Palette::font(--pixelSize, bold);
    return f;
}
