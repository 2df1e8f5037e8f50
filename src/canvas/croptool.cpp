/*
 * Connects the canvas's mouse events to the crop frame. Activating the tool starts a fresh
 * rectangle and shows its buttons; a press chooses the handle that the following drags move, and
 * the release brings the buttons back.
 */
#include "croptool.h"

#include "editcursors.h"
#include "lmeditctrl.h"

CCropTool::CCropTool(CLmEditCtrl &canvas, QWidget *buttonParent)
    : CCanvasTool(canvas)
    , m_frame(buttonParent)
{ }

void CCropTool::PlaceButtons()
{
    m_frame.PlaceButtons(Canvas().GetTransform());
}

int CCropTool::Mode() const
{
    return CLmEditCtrl::ModeCrop;
}

void CCropTool::Activate()
{
    m_frame.Start(Canvas().size(), Canvas().GetTransform());
    // The buttons are placed from the rectangle, so it has to be started first; showing them last
    // keeps them from appearing at an old position.
    PlaceButtons();
    m_frame.ShowButtons(true);
}

void CCropTool::Deactivate()
{
    m_frame.ShowButtons(false);
    m_frame.Stop();
}

bool CCropTool::Press(QPoint canvas, QPointF image)
{
    const std::optional<int> handle = m_frame.BeginPress(Canvas().GetTransform(), canvas, image);
    // When nothing was grabbed the 0 is only a filler: the false returned means that no drag
    // follows to use it.
    m_handle = handle.value_or(0);
    return handle.has_value();
}

void CCropTool::Drag(QPoint press, QPoint previous, QPoint current)
{
    m_frame.Drag(Canvas().GetTransform(), m_handle, press, previous, current);
}

void CCropTool::Release()
{
    PlaceButtons();
    m_frame.ShowButtons(true);
}

QCursor CCropTool::CursorAt(QPoint canvas) const
{
    const DrTransform &t = Canvas().GetTransform();
    // Over the crop buttons the buttons' own pointer shows.
    return Cursors().For(m_frame.HandleAt(t, canvas, t.ScreenToImage(canvas)), false);
}

void CCropTool::DrawOverlay(QPainter &painter, const DrTransform &transform, bool tracking) const
{
    m_frame.Draw(painter, transform, tracking);
}
