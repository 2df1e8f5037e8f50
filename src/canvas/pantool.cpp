/*
 * Moves the view by the step between successive mouse points, so any press is accepted, wherever
 * it lands.
 */
#include "pantool.h"

#include "editcursors.h"
#include "lmeditctrl.h"

int CPanTool::Mode() const
{
    return CLmEditCtrl::ModePan;
}

void CPanTool::Activate()
{
    Canvas().setCursor(Cursors().Hand());
}

bool CPanTool::Press(QPoint, QPointF)
{
    return true;
}

void CPanTool::Drag(QPoint, QPoint previous, QPoint current)
{
    PanView(current - previous);
}

QCursor CPanTool::CursorAt(QPoint) const
{
    return Cursors().Hand();
}
