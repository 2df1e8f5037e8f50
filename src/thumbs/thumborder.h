#pragma once

#include "thumbs/thumb.h"
#include "thumbs/thumbordergrid.h"

#include <QList>
#include <QPoint>
#include <QRect>

#include <optional>
#include <vector>

// The order being edited in the order grid, and the left-button gestures that edit it: selecting
// entries (click, Ctrl+click, Shift+click from the last selected entry, or a rubber band) and
// dragging the selection to a gap between other entries, where it lands as one block in the order
// it was selected. Points are in contents coordinates.
class CThumbOrder final
{
public:
    using DropTarget = ThumbOrderGrid::DropTarget;

    CThumbOrder() = default;
    CThumbOrder(const CThumbOrder &) = delete;
    CThumbOrder &operator=(const CThumbOrder &) = delete;

    // The entries in the product's order; their starting indexes become 0, 1, 2 ... Clears the
    // selection and ends any gesture.
    void Load(std::vector<CThumb> entries);
    // Back to the order the grid was loaded in, nothing selected.
    void Restore();
    // The width of the grid's view, which decides the columns.
    void SetClientWidth(int width);
    int GetColumns() const { return m_columns; }
    int GetContentHeight() const;

    int GetCount() const { return int(m_entries.size()); }
    const CThumb &GetEntry(int position) const { return m_entries.at(size_t(position)); }
    // The starting indexes in grid order: new position i takes the photograph that was at order[i].
    QList<int> GetOrder() const;
    // Selected positions in the order they were selected.
    const QList<int> &GetSelection() const { return m_selection; }
    // Drawn selected: in the selection or, while the button is down, touched by the rubber band.
    bool IsShownSelected(int position) const;

    // A left-button press. Returns the starting index of the pressed entry (-1 on empty space), or
    // nothing when the press is ignored: Shift on an entry while nothing is selected.
    std::optional<int> Press(QPoint point, bool shift, bool control);
    // A move with the button down; insideView tells whether a drop could land there. True when the
    // grid looks different afterwards.
    bool Move(QPoint point, bool insideView);
    // The end of the gesture: a drag drops the selection on its target, a click settles the
    // selection, a band adds what it touched.
    void Release();
    // The gesture ends with nothing applied, as when the pointer is taken away mid-gesture.
    void Cancel();

    bool IsButtonDown() const { return m_gesture != Gesture::None; }
    bool IsDragging() const { return m_dragging; }
    int GetPressedPosition() const { return m_pressed; }
    QPoint GetLastPoint() const { return m_last; }
    DropTarget GetDropTarget() const { return m_target; }
    // The rubber band while one is drawn, normalised; empty otherwise.
    QRect GetBand() const;

    // False when the gap target names touches a selected entry: dropping there would move nothing.
    bool IsDropAllowed(const DropTarget &target) const;
    // Takes the selected entries out in selection order and puts them back as one block before or
    // after the target entry; the selection becomes the block. False, moving nothing, for a target
    // that is not allowed.
    bool MoveSelection(const DropTarget &target);

private:
    enum class Gesture
    {
        None,
        EntryPress, // pressed on an entry: a click, or a drag once pulled far enough
        Band, // pressed on empty space: a rubber band
    };

    bool IsSelected(int position) const { return m_selection.contains(position); }
    void SelectRange(int pressed);

    std::vector<CThumb> m_entries;
    QList<int> m_selection;
    QList<int> m_bandSelection;
    int m_columns = 1;
    int m_clientWidth = 0;

    Gesture m_gesture = Gesture::None;
    bool m_shift = false;
    bool m_control = false;
    bool m_dragging = false;
    int m_pressed = -1;
    QPoint m_pressPoint;
    QPoint m_last;
    DropTarget m_target;
};
