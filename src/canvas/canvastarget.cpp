#include "canvastarget.h"

#include "annotations/drcomment.h"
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
    return m_canvas.AddTextBox(style);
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
    const QRect bubble = comment.GetBubbleRect(m_canvas.GetTransform()).ToQRect();
    return bubble.translated(m_canvas.mapToGlobal(QPoint(0, 0)));
}
