/*
 * Holds what the canvas's tools share: the answer to a double-click, and narrow ways into members
 * of the canvas that a derived tool reaches only through this base.
 */
#include "canvastool.h"

#include "annotations/drcomment.h"
#include "annotations/drtypes.h"
#include "lmeditctrl.h"

CCanvasTool::CCanvasTool(CLmEditCtrl &canvas)
    : m_canvas(canvas)
{ }

void CCanvasTool::DoubleClick(QPoint canvas)
{
    CDrObject *selected = m_canvas.GetSelected();
    if (!selected)
        return;
    const DrTransform &t = m_canvas.GetTransform();
    if (selected->GetType() == DRT_TEXTBOX) {
        // Any handle of the box will do, but a double-click beside it opens nothing. A selected
        // comment, by contrast, opens wherever the click falls.
        if (selected->HitTestHandle(t, canvas, t.ScreenToImage(canvas)) != DRH_NONE)
            m_canvas.BeginInlineEdit();
    } else if (selected->GetType() == DRT_COMMENT) {
        emit m_canvas.CommentEditRequested(static_cast<CDrComment *>(selected));
    }
}

const CEditCursors &CCanvasTool::Cursors() const
{
    return m_canvas.m_cursors;
}

void CCanvasTool::PanView(QPoint by) const
{
    m_canvas.m_view.Pan(by);
}

void CCanvasTool::Record(const QString &step, std::optional<int> nudged) const
{
    m_canvas.Record(step, nudged);
}

void CCanvasTool::ReturnToSelect() const
{
    // Only the pointer changes: neither Deactivate nor Activate is called here.
    m_canvas.m_tool = &m_canvas.m_select;
}
