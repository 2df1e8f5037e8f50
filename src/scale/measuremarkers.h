#pragma once

#include <QLineF>
#include <QPoint>
#include <QPointF>
#include <QSize>

#include <array>
#include <optional>

class CMeasureView;

// Which dimension of the product is measured: along the control's horizontal or vertical axis.
enum class MeasureOrientation
{
    Horizontal,
    Vertical,
};

// The two markers of the measuring control, in image pixels, and the measured points: the markers
// projected onto the measuring line, which runs through the middle of the control along the
// measuring axis. The projection is made on screen, so the measured dimension is the one that is
// horizontal (or vertical) on screen however the view is turned.
class CMeasureMarkers final
{
public:
    // A press or the pointer this close to a marker along the measuring axis reaches it.
    static constexpr int kReach = 8;

    MeasureOrientation GetOrientation() const { return m_orientation; }
    void SetOrientation(MeasureOrientation orientation) { m_orientation = orientation; }

    // Puts the markers at a third and two thirds of the control along the measuring axis, in its
    // middle across it.
    void Reset(const CMeasureView &view, QSize client);
    // Projects the markers again; call after every change of a marker.
    void Update(const CMeasureView &view, QSize client);

    QPointF Marker(int index) const { return m_markers.at(index); }
    void SetMarker(int index, QPointF image) { m_markers.at(index) = image; }
    QPointF Measured(int index) const { return m_measured.at(index); }
    // The measured length in image pixels.
    double Length() const;

    // The measuring segment in control pixels: both markers on the measuring line.
    QLineF ControlLine(const CMeasureView &view, QSize client) const;
    // The marker a control point reaches along the measuring axis, the first marker tested first.
    std::optional<int> MarkerAt(QPoint control, const CMeasureView &view) const;
    // A control point moved onto a marker along the measuring axis.
    QPoint OntoMarker(QPoint control, int index, const CMeasureView &view) const;

private:
    QPointF OnLine(QPointF control, QSize client) const;
    int AlongAxis(QPointF control) const;

    MeasureOrientation m_orientation = MeasureOrientation::Horizontal;
    std::array<QPointF, 2> m_markers;
    std::array<QPointF, 2> m_measured;
};
