#pragma once

#include <QPointF>
#include <QSize>
#include <QTransform>

// How the measuring control shows its photograph: a transform from image pixels to control pixels
// made of a uniform scale (the zoom), a rotation and a translation, and its inverse.
class CMeasureView final
{
public:
    enum class ZoomMode
    {
        Fit, // fits again whenever the control changes size
        Free, // set by the zoom slider; the view stays as it is
    };
    // The rotate handle turns the view one degree for every this many pixels dragged.
    static constexpr int kPixelsPerDegree = 3;

    // Zoom 1, no rotation, no offset, fit mode.
    void Reset();

    const QTransform &Transform() const { return m_view; }
    double Zoom() const { return m_zoom; }
    ZoomMode GetZoomMode() const { return m_zoomMode; }
    void SetZoomMode(ZoomMode mode) { m_zoomMode = mode; }

    QPointF Map(QPointF image) const { return m_view.map(image); }
    QPointF Unmap(QPointF control) const { return m_inverse.map(control); }

    // The whole photograph as large as fits, centred on whole pixels, without rotation; the zoom
    // mode is left alone.
    void Fit(QSize client, QSize image);
    // The zoom z about the control's centre (the image point there stays there); free zoom mode.
    void SetZoom(double zoom, QSize client);
    // Turns the view about the control's centre; positive degrees turn clockwise on screen.
    void Rotate(int degrees, QSize client);
    // Moves the photograph so that the image point under from comes under to.
    void Pan(QPointF from, QPointF to);

    // Whole degrees for a horizontal drag of dx pixels, truncated toward zero.
    static int RotateSteps(int dx) { return dx / kPixelsPerDegree; }

private:
    void AboutCentre(const QTransform &change, QSize client);
    void SetTransform(const QTransform &view);

    QTransform m_view;
    QTransform m_inverse;
    double m_zoom = 1;
    ZoomMode m_zoomMode = ZoomMode::Fit;
};
