/*
 * Keeps the image-to-control transform and its inverse in step by sending each change through
 * SetTransform. Fit builds the transform afresh, while zooming, rotating and panning are
 * multiplied into the present one. QTransform applies the left factor of a product first, so the
 * order of the factors matters throughout.
 */
#include "measureview.h"

#include <algorithm>
#include <cmath>

namespace {

QPointF centreOf(QSize client)
{
    return {client.width() / 2.0, client.height() / 2.0};
}

} // namespace

void CMeasureView::Reset()
{
    SetTransform({});
    m_zoom = 1;
    m_zoomMode = ZoomMode::Fit;
}

void CMeasureView::Fit(QSize client, QSize image)
{
    if (image.isEmpty() || client.isEmpty())
        return;
    // The smaller ratio makes both sides fit: a 1000 × 500 image in an 800 × 600 control gets zoom
    // 0.8 and a top margin of 100.
    const double zoom = std::min(double(client.height()) / image.height(), double(client.width()) / image.width());
    // The fitted picture is centred on whole pixels: its sides are cut, the margins halved.
    const int offsetX = (client.width() - int(std::floor(image.width() * zoom))) / 2;
    const int offsetY = (client.height() - int(std::floor(image.height() * zoom))) / 2;
    m_zoom = zoom;
    SetTransform(QTransform(zoom, 0, 0, zoom, offsetX, offsetY));
}

void CMeasureView::SetZoom(double zoom, QSize client)
{
    if (!(zoom > 0) || !(m_zoom > 0))
        return;
    // The view already contains the old zoom, so only the ratio is applied: going from 2 to 3
    // multiplies by 1.5 and keeps rotation and offset.
    const double factor = zoom / m_zoom;
    AboutCentre(QTransform::fromScale(factor, factor), client);
    m_zoom = zoom;
    m_zoomMode = ZoomMode::Free;
}

void CMeasureView::Rotate(int degrees, QSize client)
{
    AboutCentre(QTransform().rotate(degrees), client);
}

void CMeasureView::Pan(QPointF from, QPointF to)
{
    // The shift is taken in image pixels and applied before the view. At zoom 2, a drag of 10
    // control pixels becomes 5 image pixels, which the view turns back into 10.
    const QPointF by = Unmap(to) - Unmap(from);
    SetTransform(QTransform::fromTranslate(by.x(), by.y()) * m_view);
}

void CMeasureView::AboutCentre(const QTransform &change, QSize client)
{
    const QPointF centre = centreOf(client);
    // Moves the centre to the origin, applies the change there and moves it back, so the centre
    // stays fixed.
    SetTransform(m_view * QTransform::fromTranslate(-centre.x(), -centre.y()) * change
        * QTransform::fromTranslate(centre.x(), centre.y()));
}

void CMeasureView::SetTransform(const QTransform &view)
{
    m_view = view;
    m_inverse = view.inverted();
}
