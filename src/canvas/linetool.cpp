#include "linetool.h"

#include "annotations/drline.h"
#include "annotations/drtypes.h"
#include "editsteps.h"
#include "lmeditctrl.h"

bool CLineTool::Press(QPoint, QPointF image)
{
    CLmEditCtrl &c = Canvas();
    // Text typed into a box is a step of its own, before the line.
    c.EndInlineEdit(true);
    auto line = std::make_unique<CDrLine>();
    line->SetPropInfo(m_props);
    line->x1 = line->x2 = image.x();
    line->y1 = line->y2 = image.y();
    c.Select(c.GetObjects().AddTail(std::move(line)));
    c.SetModified(true);
    BeginDrag(DRH_LINEEND, EditSteps::kDrawLine); // the new line's end follows the mouse
    return true;
}

void CLineTool::Release()
{
    CSelectTool::Release();
    ReturnToSelect();
}
