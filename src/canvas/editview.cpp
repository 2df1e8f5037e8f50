#include "editview.h"

#include "scale/imagescale.h"

#include <algorithm>

namespace {

// The offset that centres a picture side of the given length in the client side, in whole pixels.
int centred(int client, double pictureLength)
{
    return (client - int(pictureLength)) / 2;
}

} // namespace

void CEditView::Reset()
{
    m_transform = DrTransform();
    m_zoomMode = ZoomFit;
    m_pixelsPerMm = 0;
}

bool CEditView::CanShowTrueSize() const
{
    return TrueSize::TrueSizeZoom(m_screen, m_pixelsPerMm).has_value();
}

void CEditView::Fit(QSize client, QSize picture)
{
    if (picture.isEmpty())
        return;
    const double s = std::min(double(client.width()) / picture.width(), double(client.height()) / picture.height());
    m_transform = {s, s, double(centred(client.width(), s * picture.width())),
        double(centred(client.height(), s * picture.height()))};
}

bool CEditView::LayoutTrueSize(QSize client, QSize picture)
{
    const std::optional<double> zoom = TrueSize::TrueSizeZoom(m_screen, m_pixelsPerMm);
    if (!zoom || picture.isEmpty())
        return false;
    const double s = *zoom;
    // The picture is drawn with the horizontal screen scale on both axes, but centred vertically by
    // its height at the vertical screen scale.
    const double heightOnScreen = (m_screen.y / m_pixelsPerMm) * picture.height();
    m_transform = {
        s, s, double(centred(client.width(), s * picture.width())), double(centred(client.height(), heightOnScreen))};
    return true;
}

void CEditView::SetZoom(double zoom, QSize client)
{
    const QPointF centre(client.width() / 2, client.height() / 2);
    const QPointF picturePoint = m_transform.ScreenToImage(centre);
    m_transform.scaleX = zoom;
    m_transform.scaleY = zoom;
    const QPointF moved = m_transform.ImageToScreen(picturePoint) - centre;
    m_transform.offsetX -= moved.x();
    m_transform.offsetY -= moved.y();
    m_zoomMode = ZoomFree;
}

void CEditView::Resized(QSize client, QSize picture)
{
    if (m_zoomMode == ZoomFit)
        Fit(client, picture);
    else if (m_zoomMode == ZoomTrueSize)
        LayoutTrueSize(client, picture);
}

void CEditView::Pan(QPoint delta)
{
    m_transform.offsetX += delta.x();
    m_transform.offsetY += delta.y();
}
