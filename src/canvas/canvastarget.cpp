/*
 * Passes what the property dialogs ask for on to the editing canvas. Nearly every call goes
 * straight through, so contrast, brightness, mode and selection live in the canvas alone and
 * nothing here can fall out of step with them. Two calls do more: adding a text box also hands
 * over the keyboard, and a comment's bubble is converted to screen coordinates.
 */
#include "canvastarget.h"

#include "annotations/drcomment.h"
#include "drtextctrl.h"
#include "lmeditctrl.h"

CCanvasTarget::CCanvasTarget(CLmEditCtrl &canvas)
    : m_canvas(canvas)
{ }

bool CCanvasTarget::HasImage() const
{
    return m_canvas.HasImage();
}

int CCanvasTarget::GetContrast() const
{
    return m_canvas.GetContrast();
}

int CCanvasTarget::GetBrightness() const
{
    return m_canvas.GetBrightness();
}

void CCanvasTarget::SetContrast(int contrast)
{
    m_canvas.SetContrast(contrast);
}

void CCanvasTarget::SetBrightness(int brightness)
{
    m_canvas.SetBrightness(brightness);
}

void CCanvasTarget::PreviewTone(int contrast, int brightness)
{
    m_canvas.PreviewTone(contrast, brightness);
}

void CCanvasTarget::RepaintImage()
{
    m_canvas.RepaintImage();
}

bool CCanvasTarget::IsSelectMode() const
{
    return m_canvas.GetMode() == CLmEditCtrl::ModeSelect;
}

CDrObject *CCanvasTarget::GetSelected() const
{
    return m_canvas.GetSelected();
}

void CCanvasTarget::ArmLine(const CLinePropInfo &style)
{
    m_canvas.ArmLine(style);
}

bool CCanvasTarget::AddTextBox(const CTextBoxPropInfo &style)
{
    if (!m_canvas.AddTextBox(style))
        return false;
    // Asked from the property panel, a window of its own: the typing that follows belongs to the
    // new box, so its window becomes the active one and its editor takes the keys.
    m_canvas.window()->activateWindow();
    // GetTextCtrl may give no editor. The box has been added all the same, so the result is still
    // true.
    if (QWidget *editor = m_canvas.GetTextCtrl())
        editor->setFocus(Qt::OtherFocusReason);
    return true;
}

void CCanvasTarget::DeleteSelected()
{
    m_canvas.DeleteSelected();
}

void CCanvasTarget::SelectedEdited()
{
    m_canvas.SelectedEdited();
}

QRect CCanvasTarget::BubbleOnScreen(const CDrComment &comment) const
{
    // The bubble follows the canvas's current transform. Adding the screen position of the
    // canvas's top-left corner makes it global: a bubble at (10, 20) on a canvas at (300, 100)
    // lands at (310, 120).
    const QRect bubble = comment.GetBubbleRect(m_canvas.GetTransform()).ToQRect();
    return bubble.translated(m_canvas.mapToGlobal(QPoint(0, 0)));
}
