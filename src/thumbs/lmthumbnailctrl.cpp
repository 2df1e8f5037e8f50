/*
 * Shows one row of picture cells and keeps the entries, the highlight and the scroll offset in
 * step while entries are added, removed or reordered. An entry is known by its index alone, so
 * whatever shifts the entries must shift m_highlighted with them. A left click goes to the owner's
 * selector first, and the highlight follows only when that returns true. Painting starts afresh
 * from this state each time.
 */
#include "thumbs/lmthumbnailctrl.h"

#include "thumbs/thumbstrip.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

using namespace ThumbStrip;

namespace {

constexpr int kHighlightWidth = 2;

} // namespace

CLmThumbnailCtrl::CLmThumbnailCtrl(QWidget *parent)
    : QWidget(parent)
{
    // Qt does not clear the background under this attribute, so paintEvent has to fill the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::ArrowCursor);
}

void CLmThumbnailCtrl::SetBadge(const QImage &badge)
{
    m_badge = badge;
    update();
}

void CLmThumbnailCtrl::SetHighlighted(int index)
{
    if (index != -1 && !IsEntry(index))
        return;
    m_highlighted = index;
    update();
}

bool CLmThumbnailCtrl::InsertThumbnail(int index, const QImage &picture)
{
    if (index < 0 || index > GetCount())
        return false;
    std::optional<QImage> thumbnail = MakeThumbnail(picture);
    if (!thumbnail)
        return false;
    m_entries.insert(m_entries.begin() + index, CFileInfo {std::move(*thumbnail), false});
    // An entry at or after the insertion point moves up by one: with 2 highlighted, inserting at 2
    // makes it 3. A highlight of -1 is below every valid index and stays.
    if (m_highlighted >= index)
        ++m_highlighted;
    update();
    return true;
}

bool CLmThumbnailCtrl::RemoveThumbnail(int index)
{
    if (!IsEntry(index))
        return false;
    if (m_highlighted == index)
        m_highlighted = -1;
    else if (m_highlighted > index)
        --m_highlighted;
    m_entries.erase(m_entries.begin() + index);
    update();
    return true;
}

void CLmThumbnailCtrl::RemoveAll()
{
    m_entries.clear();
    m_highlighted = -1;
    m_scrollOffset = 0;
    update();
}

bool CLmThumbnailCtrl::ReplaceThumbnail(int index, const QImage &picture)
{
    if (!IsEntry(index))
        return false;
    std::optional<QImage> thumbnail = MakeThumbnail(picture);
    if (!thumbnail)
        return false;
    // Only the picture changes; the entry keeps its measured mark, and the highlight stays where
    // it is.
    m_entries[size_t(index)].thumbnail = std::move(*thumbnail);
    update();
    return true;
}

void CLmThumbnailCtrl::SetMeasured(int index, bool measured)
{
    if (IsEntry(index))
        m_entries[size_t(index)].measured = measured;
}

void CLmThumbnailCtrl::ScrollCells(bool forward)
{
    m_scrollOffset = forward ? ScrollForward(m_scrollOffset, GetCount(), width()) : ScrollBack(m_scrollOffset);
    update();
}

bool CLmThumbnailCtrl::CanScrollForward() const
{
    // The qualifier is needed: inside the class, the member of the same name hides the namespace's
    // function.
    return ThumbStrip::CanScrollForward(m_scrollOffset, GetCount(), width());
}

void CLmThumbnailCtrl::SelectFirst()
{
    if (m_selector && m_selector(0))
        SetHighlighted(0);
}

bool CLmThumbnailCtrl::ReorderEntries(const QList<int> &order)
{
    if (order.size() != GetCount())
        return false;
    // With the count equal, every index in range and none repeated, order must be a permutation;
    // {0, 0, 2} fails at the second 0. The check is finished before the first entry is moved out,
    // so a refusal leaves the strip intact.
    std::vector<bool> taken(m_entries.size(), false);
    for (int old : order) {
        if (!IsEntry(old) || taken[size_t(old)])
            return false;
        taken[size_t(old)] = true;
    }
    std::vector<CFileInfo> reordered;
    reordered.reserve(m_entries.size());
    for (int old : order)
        reordered.push_back(std::move(m_entries[size_t(old)]));
    m_entries = std::move(reordered);
    // The highlight goes to the place where its old index now stands: with order {2, 0, 1}, a
    // highlight of 0 becomes 1.
    if (m_highlighted != -1)
        m_highlighted = int(order.indexOf(m_highlighted));
    update();
    return true;
}

void CLmThumbnailCtrl::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int slot = SlotAt(event->position().toPoint(), SlotCount(GetCount(), width()), m_scrollOffset);
    if (!IsEntry(slot) || slot == m_highlighted || !m_selector)
        return;
    // SetHighlighted checks the index again, so a selector that shortens the strip cannot leave a
    // highlight beyond its end.
    if (m_selector(slot))
        SetHighlighted(slot);
}

void CLmThumbnailCtrl::PaintCell(QPainter &painter, int slot) const
{
    const QRect cell = CellRect(slot, m_scrollOffset);
    // A black line round the cell and a white one round that; QPainter outlines a w x h rectangle
    // w + 1 pixels wide, so these lie just outside the cell.
    painter.setPen(Qt::white);
    // For a cell over columns 0 to 9, the white outline falls on columns -2 and 11 and the black
    // one on -1 and 10.
    painter.drawRect(QRect(cell.topLeft() - QPoint(2, 2), cell.size() + QSize(3, 3)));
    painter.setPen(Qt::black);
    painter.drawRect(QRect(cell.topLeft() - QPoint(1, 1), cell.size() + QSize(1, 1)));
    painter.fillRect(cell, Qt::white);
    if (!IsEntry(slot))
        return;
    const CFileInfo &entry = m_entries[size_t(slot)];
    painter.drawImage(ThumbnailOrigin(cell, entry.thumbnail.size()), entry.thumbnail);
    if (entry.measured && !m_badge.isNull())
        painter.drawImage(cell.topLeft() + kBadgeOffset, m_badge);
}

void CLmThumbnailCtrl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const int slotCount = SlotCount(GetCount(), width());
    for (int slot = 0; slot < slotCount; ++slot) {
        const QRect cell = CellRect(slot, m_scrollOffset);
        // A cell with even one column in view is painted; those wholly to either side are skipped.
        if (cell.right() >= 0 && cell.left() <= rect().right())
            PaintCell(painter, slot);
    }
    if (!IsEntry(m_highlighted))
        return;
    // Red on the cell's two outer rings, and a white ring from (left + 1, top + 1), width - 3 by
    // height - 3 pixels, over them: one row and column of red stay at the top and left, two at the
    // right and bottom.
    const QRect cell = CellRect(m_highlighted, m_scrollOffset);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::NoBrush);
    const QRect inner = cell.adjusted(kHighlightWidth, kHighlightWidth, -kHighlightWidth, -kHighlightWidth);
    // The clip leaves just a band two pixels wide along the cell's edge, so the red fill does not
    // cover the picture.
    painter.setClipRegion(QRegion(cell).subtracted(inner));
    painter.fillRect(cell, Qt::red);
    // The white ring's right and bottom lines lie inside the area cut out above (column 7 of a
    // cell over 0 to 9), so they would vanish if the clip stayed on.
    painter.setClipping(false);
    painter.setPen(Qt::white);
    // QPainter outlines a w x h rectangle w + 1 pixels wide.
    painter.drawRect(QRect(cell.topLeft() + QPoint(1, 1), cell.size() - QSize(4, 4)));
}
