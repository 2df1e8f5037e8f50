/*
 * Turns a client size into the places of the window's parts by plain arithmetic; nothing is kept
 * between calls.
 */
#include "mainlayout.h"

#include "mainbuttons.h"

namespace MainLayout {

QRect CanvasRect(QSize client)
{
    return QRect(QPoint(0, 0), client).marginsRemoved(kCanvasMargins);
}

QRect NoticeRect(QSize client)
{
    const QRect canvas = CanvasRect(client);
    // QRect::bottom() is the last row inside, hence the + 1. In a 1280 x 768 client the canvas
    // ends at row 745 and the band fills 746 to 767.
    return QRect(canvas.left(), canvas.bottom() + 1, canvas.width() - kResizeCorner, kCanvasMargins.bottom());
}

QRect SheetRect(QSize client)
{
    return QRect(QPoint(0, 0), client).marginsRemoved(kSheetMargins);
}

std::array<QPoint, 7> TopRowPositions(int clientWidth, const std::array<int, 7> &widths)
{
    std::array<QPoint, 7> positions;
    int right = clientWidth;
    for (size_t i = 0; i < positions.size(); ++i) {
        right -= MainButtons::kTopRow[i].gap + widths[i];
        positions[i] = QPoint(right, MainButtons::kTopRowY);
    }
    return positions;
}

QString PageIndicatorText(int current, int count)
{
    return QStringLiteral("%1 / %2").arg(current + 1).arg(count);
}

} // namespace MainLayout
