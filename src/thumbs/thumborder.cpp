/*
 * Keeps the entries in their edited order and turns presses, moves and releases into selections
 * and block moves. Press records the gesture, Move updates the rubber band or the drop target, and
 * Release applies the outcome and then calls Cancel to clear the gesture. Selections hold
 * positions in m_entries, not starting indexes, so code that reorders the entries must also renew
 * the selection. Starting indexes stay fixed from Load on, and GetOrder and Restore rest on them.
 */
#include "thumbs/thumborder.h"

#include <algorithm>
#include <cstdlib>

using namespace ThumbOrderGrid;

void CThumbOrder::Load(std::vector<CThumb> entries)
{
    m_entries = std::move(entries);
    for (size_t i = 0; i < m_entries.size(); ++i)
        m_entries[i].startingIndex = int(i);
    m_selection.clear();
    Cancel();
}

void CThumbOrder::Restore()
{
    std::sort(m_entries.begin(), m_entries.end(),
        [](const CThumb &a, const CThumb &b) { return a.startingIndex < b.startingIndex; });
    m_selection.clear();
    Cancel();
}

void CThumbOrder::SetClientWidth(int width)
{
    m_clientWidth = width;
    m_columns = Columns(width);
}

int CThumbOrder::GetContentHeight() const
{
    return ContentHeight(GetCount(), m_columns);
}

QList<int> CThumbOrder::GetOrder() const
{
    QList<int> order;
    order.reserve(GetCount());
    for (const CThumb &entry : m_entries)
        order << entry.startingIndex;
    return order;
}

bool CThumbOrder::IsShownSelected(int position) const
{
    // Entries under the band are only shown as selected; they join the selection in Release.
    return IsSelected(position) || (IsButtonDown() && m_bandSelection.contains(position));
}

QRect CThumbOrder::GetBand() const
{
    if (m_gesture != Gesture::Band)
        return {};
    // The pointer may be above or left of the press point, which would give a negative size;
    // normalising swaps the edges.
    return QRect(m_pressPoint, m_last).normalized();
}

std::optional<int> CThumbOrder::Press(QPoint point, bool shift, bool control)
{
    const int pressed = EntryAt(point, GetCount(), m_columns);
    if (pressed >= 0) {
        if (shift) {
            if (m_selection.isEmpty())
                return std::nullopt;
            SelectRange(pressed);
        } else if (!control && !IsSelected(pressed)) {
            // An entry already selected skips this, so several entries can be dragged together; a
            // plain click narrows the selection to one only in Release.
            m_selection.clear();
        }
        m_gesture = Gesture::EntryPress;
    } else {
        if (!shift && !control)
            m_selection.clear();
        m_gesture = Gesture::Band;
    }
    m_shift = shift;
    m_control = control;
    m_pressed = pressed;
    m_pressPoint = m_last = point;
    m_dragging = false;
    m_target = {};
    m_bandSelection.clear();
    return pressed >= 0 ? m_entries[size_t(pressed)].startingIndex : -1;
}

void CThumbOrder::SelectRange(int pressed)
{
    // The last entry selected is the anchor; the range replaces the selection, lowest first.
    const int anchor = m_selection.last();
    // The anchor is read before this clears it. Anchor 2 and a press on 5 select 2, 3, 4, 5, and
    // the next range then starts from 5.
    m_selection.clear();
    for (int position = std::min(anchor, pressed); position <= std::max(anchor, pressed); ++position)
        m_selection << position;
}

bool CThumbOrder::Move(QPoint point, bool insideView)
{
    if (m_gesture == Gesture::None || point == m_last)
        return false;
    if (m_gesture == Gesture::Band) {
        m_last = point;
        // Worked out afresh on each move, so entries drop out again when the band shrinks.
        m_bandSelection = EntriesIn(GetBand(), GetCount(), m_columns);
        return true;
    }
    if (!m_dragging) {
        // A small slip of the hand while clicking is not a drag.
        const QPoint pulled = point - m_pressPoint;
        if (std::abs(pulled.x()) < kDragThreshold && std::abs(pulled.y()) < kDragThreshold)
            return false;
        // The pull is measured from the press point, so small slow moves add up; once set, the
        // flag holds until the gesture ends, even if the pointer comes back.
        m_dragging = true;
        // Press does not select an entry that was unselected; the drag adds it now, behind those
        // that Ctrl kept.
        if (!IsSelected(m_pressed))
            m_selection << m_pressed;
    }
    m_last = point;
    const DropTarget target = insideView ? DropTargetAt(point, m_clientWidth, GetCount(), m_columns) : DropTarget {};
    // A forbidden gap becomes an unset target, which MoveSelection refuses, so letting go there
    // moves nothing.
    m_target = IsDropAllowed(target) ? target : DropTarget {};
    return true;
}

void CThumbOrder::Release()
{
    if (m_gesture == Gesture::EntryPress) {
        if (m_dragging) {
            MoveSelection(m_target);
        } else if (m_control && !m_shift) {
            if (IsSelected(m_pressed))
                m_selection.removeOne(m_pressed);
            else
                m_selection << m_pressed;
        } else if (!m_shift) {
            m_selection = {m_pressed};
        }
    } else if (m_gesture == Gesture::Band) {
        // Entries already selected are skipped, because a position listed twice would make
        // MoveSelection put its entry in the block twice.
        for (const int position : std::as_const(m_bandSelection)) {
            if (!IsSelected(position))
                m_selection << position;
        }
    }
    Cancel();
}

void CThumbOrder::Cancel()
{
    m_gesture = Gesture::None;
    m_dragging = false;
    m_target = {};
    m_bandSelection.clear();
}

bool CThumbOrder::IsDropAllowed(const DropTarget &target) const
{
    const int position = target.position;
    if (!target.IsSet() || position >= GetCount() || IsSelected(position))
        return false;
    // The gap on the other side of the target entry touches its neighbour there.
    const int neighbour = target.side == DropSide::Before ? position - 1 : position + 1;
    // With only entry 1 selected, "after 0" and "before 2" are both refused, as both gaps touch
    // it. At either end of the grid there is no neighbour to object.
    return neighbour < 0 || neighbour >= GetCount() || !IsSelected(neighbour);
}

bool CThumbOrder::MoveSelection(const DropTarget &target)
{
    if (!IsDropAllowed(target) || m_selection.isEmpty())
        return false;
    // The target is remembered by its starting index, because its position shifts once the
    // selected entries are taken out.
    const int targetIndex = m_entries[size_t(target.position)].startingIndex;
    std::vector<CThumb> block;
    for (const int position : std::as_const(m_selection))
        block.push_back(m_entries[size_t(position)]);
    std::vector<CThumb> others;
    for (int position = 0; position < GetCount(); ++position) {
        if (!IsSelected(position))
            others.push_back(m_entries[size_t(position)]);
    }
    // The search always succeeds: a selected target was refused above, so the target is among the
    // others.
    const auto found = std::find_if(others.begin(), others.end(),
        [targetIndex](const CThumb &entry) { return entry.startingIndex == targetIndex; });
    const int at = int(found - others.begin()) + (target.side == DropSide::After ? 1 : 0);
    // With entries 0 to 4 in order, selection 3 then 1 and target "after 4", the others are 0, 2,
    // 4 and the block goes in at 3: 0, 2, 4, 3, 1, with positions 3 and 4 selected.
    others.insert(others.begin() + at, block.begin(), block.end());
    m_entries = std::move(others);
    m_selection.clear();
    for (int i = 0; i < int(block.size()); ++i)
        m_selection << at + i;
    return true;
}
