#include "canvasphotos.h"

#include "canvas/lmeditctrl.h"
#include "product/openproduct.h"

CCanvasPhotos::CCanvasPhotos(COpenProduct &product, CLmEditCtrl &canvas, const TrueSize::ScreenScale &screen)
    : m_product(product)
    , m_canvas(canvas)
    , m_screen(screen)
{ }

bool CCanvasPhotos::Switch(int index)
{
    const int current = m_product.CurrentImage();
    if (Show(index))
        return true;
    // The canvas was emptied for the new picture: the current one goes back, so that what the
    // canvas holds is always the current photograph's.
    if (current >= 0)
        Show(current);
    return false;
}

bool CCanvasPhotos::Show(int index)
{
    CImgFile &photo = m_product.Images().GetAt(index);
    const bool trueSize = m_canvas.GetZoomMode() == CEditView::ZoomTrueSize && photo.HasLength();
    m_canvas.ResetImage();
    if (!m_canvas.LoadImage(photo.workingPath))
        return false;
    m_canvas.GetObjects().CopyList(photo.annotations);
    if (!photo.history)
        photo.history = std::make_unique<CEditHistory>(m_product.WorkFolder());
    photo.history->SetBaseline(m_canvas.GetObjects());
    m_canvas.SetHistory(photo.history.get());
    if (photo.HasLength())
        m_canvas.SetImageScale(photo.pixelsPerMm);
    if (trueSize && m_screen.IsCalibrated() && photo.pixelsPerMm > 0) {
        m_canvas.SetZoomMode(CEditView::ZoomTrueSize);
        m_canvas.LayoutTrueSize();
    } else {
        m_canvas.SetZoomMode(CEditView::ZoomFit);
        m_canvas.FitToWindow();
    }
    if (m_canvas.GetMode() == CLmEditCtrl::ModeCrop)
        m_canvas.PlaceCropButtons();
    m_canvas.update();
    return true;
}

bool CCanvasPhotos::Store()
{
    if (m_product.CurrentImage() < 0)
        return true;
    const bool changed = m_canvas.IsModified();
    if (!m_product.StoreCanvas(m_canvas.GetObjects(), changed ? &m_canvas.GetDisplayImage() : nullptr))
        return false;
    m_canvas.SetModified(false);
    return true;
}

void CCanvasPhotos::Crop(const QRect &area)
{
    const int current = m_product.CurrentImage();
    if (current >= 0)
        m_product.Images().GetAt(current).CropMeasurement(area);
}

bool CCanvasPhotos::Measure(const ConfirmedMeasurement &measurement)
{
    const int current = m_product.CurrentImage();
    if (current < 0)
        return false;
    CImgFile &photo = m_product.Images().GetAt(current);
    if (!photo.SetMeasurement(measurement.one, measurement.two, measurement.length, measurement.unit))
        return false;
    if (m_canvas.GetZoomMode() == CEditView::ZoomTrueSize) {
        m_canvas.SetImageScale(photo.pixelsPerMm);
        m_canvas.LayoutTrueSize();
        m_canvas.update();
    }
    return true;
}
