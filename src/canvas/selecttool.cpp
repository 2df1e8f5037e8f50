/*
 * Turns pointer and keyboard input into selection, movement and resizing of annotations, or into
 * panning of the view. Press picks the target and leaves a handle and a step name through
 * BeginDrag; Drag reads the handle on every move, and Release records the step name if there is
 * one. An arrow key goes through Nudge instead, which moves, repaints and records at once without
 * touching the state of a drag.
 */
#include "selecttool.h"

#include "annotations/drtypes.h"
#include "editcursors.h"
#include "editsteps.h"
#include "lmeditctrl.h"

#include <QPainter>

#include <algorithm>
#include <utility>

namespace {

std::optional<QPoint> arrowStep(int key)
{
    switch (key) {
    case Qt::Key_Left:
        return QPoint(-1, 0);
    case Qt::Key_Right:
        return QPoint(1, 0);
    case Qt::Key_Up:
        return QPoint(0, -1);
    case Qt::Key_Down:
        return QPoint(0, 1);
    default:
        return std::nullopt;
    }
}

} // namespace

int CSelectTool::Mode() const
{
    return CLmEditCtrl::ModeSelect;
}

void CSelectTool::Activate()
{
    Canvas().setCursor(Qt::ArrowCursor);
}

bool CSelectTool::Press(QPoint canvas, QPointF image)
{
    CLmEditCtrl &c = Canvas();
    const DrTransform &t = c.GetTransform();
    CDrObject *selected = c.GetSelected();
    int handle = DRH_NONE;
    // The selected annotation's own handles are tried before the topmost hit, so a handle covered
    // by another annotation can still be grabbed.
    if (const int own = selected ? selected->HitTestHandle(t, canvas, image) : DRH_NONE; own != DRH_NONE) {
        handle = own;
        if (selected->GetType() == DRT_TEXTBOX)
            c.EndInlineEdit(true); // the box keeps what was typed before it moves or resizes
    } else if (CDrObject *hit = c.GetObjects().HitTestTopmost(t, canvas, image)) {
        c.Select(hit);
        // The handle is taken from the new selection straight away, so one press can both select
        // and start dragging.
        handle = hit->HitTestHandle(t, canvas, image);
    } else {
        c.Select(nullptr);
        // Outside the picture a press only deselects; on it, it drags the view.
        if (!QRect(QPoint(0, 0), c.GetImageSize()).contains(DrTruncate(image)))
            return false;
    }
    selected = c.GetSelected();
    if (selected)
        c.SetModified(true);
    // The step is named at the press, while the handle is at hand. A press that grabs no handle
    // leaves the name empty, so panning adds nothing to the history.
    BeginDrag(handle, selected && handle != DRH_NONE ? EditSteps::Dragged(selected, handle) : QString());
    return true;
}

void CSelectTool::BeginDrag(int handle, const QString &step)
{
    m_handle = handle;
    m_step = step;
}

void CSelectTool::Drag(QPoint press, QPoint previous, QPoint current)
{
    if (CDrObject *selected = Canvas().GetSelected(); selected && m_handle != DRH_NONE)
        selected->Drag(Canvas().GetTransform(), m_handle, press, previous, current);
    else
        PanView(current - previous);
}

// The exchange empties m_step before Record runs, so a second release without a new press records
// nothing.
void CSelectTool::Release()
{
    // A whole drag is one step, recorded when it ends.
    if (!m_step.isEmpty())
        Record(std::exchange(m_step, QString()));
}

bool CSelectTool::Key(int key)
{
    const std::optional<QPoint> by = arrowStep(key);
    // False reports the key as unhandled. The check also guards Nudge, which uses the selection
    // without testing it.
    if (!by || !Canvas().GetSelected())
        return false;
    Nudge(*by);
    return true;
}

void CSelectTool::Nudge(QPoint by)
{
    CLmEditCtrl &c = Canvas();
    // Press and previous points are both the origin, so the whole of by counts as movement: the
    // right arrow drags from (0, 0) to (1, 0).
    CDrObject *selected = c.GetSelected();
    // One canvas pixel whatever the zoom, as a drag of one pixel would move it.
    selected->Drag(c.GetTransform(), DRH_MOVE, QPoint(), QPoint(), by);
    c.SetModified(true);
    c.update();
    const CDrMgr &objects = c.GetObjects();
    const auto index = std::find_if(objects.begin(), objects.end(),
        [selected](const std::unique_ptr<CDrObject> &object) { return object.get() == selected; });
    Record(EditSteps::Moved(selected), int(index - objects.begin()));
}

QCursor CSelectTool::CursorAt(QPoint canvas) const
{
    CLmEditCtrl &c = Canvas();
    const DrTransform &t = c.GetTransform();
    const QPointF image = t.ScreenToImage(canvas);
    int handle = DRH_NONE;
    if (const CDrObject *selected = c.GetSelected())
        handle = selected->HitTestHandle(t, canvas, image);
    // Same order as in Press, selected annotation first and topmost hit second, so the cursor
    // shows what a press here would grab.
    if (handle == DRH_NONE) {
        if (const CDrObject *hit = c.GetObjects().HitTestTopmost(t, canvas, image))
            handle = hit->HitTestHandle(t, canvas, image);
    }
    return Cursors().For(handle, true);
}

void CSelectTool::DrawOverlay(QPainter &painter, const DrTransform &transform, bool tracking) const
{
    if (const CDrObject *selected = Canvas().GetSelected(); selected && !tracking)
        selected->DrawTracker(painter, transform);
}
