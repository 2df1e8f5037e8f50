/*
 * Keeps two markers in image pixels and works out the segment measured between them. Each marker
 * is mapped to control pixels, moved onto the middle line and mapped back, so the result depends
 * on the view, the control size and the orientation. Length and Measured read that stored result,
 * so Update has to run after any of these changes; Reset runs it itself.
 */
#include "measuremarkers.h"

#include "measureview.h"

#include <cmath>
#include <cstdlib>

namespace {

// Marker positions in control pixels are cut to whole pixels before they are compared.
QPoint truncated(QPointF point)
{
    return {int(point.x()), int(point.y())};
}

} // namespace

void CMeasureMarkers::Reset(const CMeasureView &view, QSize client)
{
    const int w = client.width();
    const int h = client.height();
    if (m_orientation == MeasureOrientation::Horizontal) {
        // Integer division puts the markers on whole control pixels: a control 800 wide gets them
        // at 266 and 533.
        m_markers[0] = view.Unmap(QPointF(w / 3, h / 2));
        m_markers[1] = view.Unmap(QPointF(2 * w / 3, h / 2));
    } else {
        m_markers[0] = view.Unmap(QPointF(w / 2, h / 3));
        m_markers[1] = view.Unmap(QPointF(w / 2, 2 * h / 3));
    }
    Update(view, client);
}

void CMeasureMarkers::Update(const CMeasureView &view, QSize client)
{
    // Only the projected copy changes. The marker keeps its own position across the axis, so
    // projecting again later starts from where it was really put.
    for (size_t i = 0; i < m_markers.size(); ++i)
        m_measured[i] = view.Unmap(OnLine(view.Map(m_markers[i]), client));
}

double CMeasureMarkers::Length() const
{
    const QPointF d = m_measured[1] - m_measured[0];
    return std::hypot(d.x(), d.y());
}

QLineF CMeasureMarkers::ControlLine(const CMeasureView &view, QSize client) const
{
    return {OnLine(view.Map(m_markers[0]), client), OnLine(view.Map(m_markers[1]), client)};
}

std::optional<int> CMeasureMarkers::MarkerAt(QPoint control, const CMeasureView &view) const
{
    for (int i = 0; i < int(m_markers.size()); ++i) {
        // The distance counts along the axis only, so a press far above or below a horizontal line
        // still reaches a marker. With a marker at 100, a press at 108 reaches it and 109 does
        // not.
        if (std::abs(AlongAxis(control) - AlongAxis(truncated(view.Map(m_markers[i])))) <= kReach)
            return i;
    }
    return std::nullopt;
}

QPoint CMeasureMarkers::OntoMarker(QPoint control, int index, const CMeasureView &view) const
{
    const QPoint marker = truncated(view.Map(m_markers.at(index)));
    if (m_orientation == MeasureOrientation::Horizontal)
        return {marker.x(), control.y()};
    return {control.x(), marker.y()};
}

QPointF CMeasureMarkers::OnLine(QPointF control, QSize client) const
{
    if (m_orientation == MeasureOrientation::Horizontal)
        return {control.x(), double(client.height() / 2)};
    return {double(client.width() / 2), control.y()};
}

int CMeasureMarkers::AlongAxis(QPointF control) const
{
    return int(m_orientation == MeasureOrientation::Horizontal ? control.x() : control.y());
}
