/*
 * Loads every picture once in the constructor, captions it and packs the cells into rows of a
 * fixed width; painting then only reads the stored boxes. A picture that cannot be loaded keeps
 * its cell, captioned "missing" and painted red, so gaps in the set are visible.
 */
#include "picturesheet.h"

#include "skin/pictures.h"

#include <QPainter>

namespace {

constexpr int kMargin = 12;
constexpr int kCaption = 18;
constexpr int kMinimumCell = 64;

QString kindName(PictureKind kind)
{
    switch (kind) {
    case PictureKind::Bitmap:
        return QStringLiteral("bitmap");
    case PictureKind::Png:
        return QStringLiteral("PNG");
    case PictureKind::Cursor:
        return QStringLiteral("cursor");
    }
    return {};
}

QBrush checkerboard()
{
    QPixmap tile(16, 16);
    tile.fill(QColor(0xA8, 0xAC, 0xB4));
    QPainter p(&tile);
    p.fillRect(0, 0, 8, 8, QColor(0x98, 0x9C, 0xA4));
    p.fillRect(8, 8, 8, 8, QColor(0x98, 0x9C, 0xA4));
    return QBrush(tile);
}

} // namespace

PictureSheet::PictureSheet(int width, QWidget *parent)
    : QWidget(parent)
{
    for (PictureId id : Pictures::kAll) {
        const QImage picture = Pictures::load(id).value_or(QImage());
        const QString size = picture.isNull() ? QStringLiteral("missing")
                                              : QStringLiteral("%1×%2").arg(picture.width()).arg(picture.height());
        // The box stays empty here; layOut() fills it in once all the cells exist.
        m_cells.push_back({{}, picture, QStringLiteral("%1 %2 · %3").arg(kindName(id.kind)).arg(id.number).arg(size)});
    }
    layOut(width);
}

void PictureSheet::layOut(int width)
{
    int x = kMargin;
    int y = kMargin;
    int rowHeight = 0;
    for (Cell &cell : m_cells) {
        const QSize picture = cell.picture.isNull() ? QSize(kMinimumCell, kMinimumCell) : cell.picture.size();
        const int cellWidth
            = qMax(picture.width() + 8, qMax(kMinimumCell, fontMetrics().horizontalAdvance(cell.caption) + 8));
        const int cellHeight = picture.height() + 8 + kCaption;
        // Wraps when the cell would cross the right margin. The second test keeps a cell wider
        // than the sheet at the start of its row instead of adding an empty row before it.
        if (x + cellWidth > width - kMargin && x > kMargin) {
            x = kMargin;
            y += rowHeight + kMargin;
            rowHeight = 0;
        }
        cell.box = QRect(x, y, cellWidth, cellHeight);
        x += cellWidth + kMargin;
        rowHeight = qMax(rowHeight, cellHeight);
    }
    // The height follows from the rows; rowHeight still holds the last row, which no wrap has
    // added to y.
    setFixedSize(width, y + rowHeight + kMargin);
}

void PictureSheet::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const QBrush checks = checkerboard();
    for (const Cell &cell : m_cells) {
        // The checkerboard is 8 pixels higher than the picture, which leaves 4 above and below.
        // The caption starts at bottom() + 1 because QRect's bottom is the last row inside it.
        const QRect area = cell.box.adjusted(0, 0, 0, -kCaption);
        p.fillRect(area, checks);
        if (cell.picture.isNull())
            p.fillRect(area.adjusted(4, 4, -4, -4), Qt::red);
        else
            p.drawImage(area.left() + (area.width() - cell.picture.width()) / 2, area.top() + 4, cell.picture);
        p.setPen(QColor(0x40, 0x40, 0x40));
        p.drawText(
            QRect(cell.box.left(), area.bottom() + 1, cell.box.width(), kCaption), Qt::AlignCenter, cell.caption);
    }
}
