#pragma once

#include "annotations/drtransform.h"
#include "scale/screenscale.h"

#include <QSize>

// How the canvas shows its picture: the transform from picture to canvas and the zoom mode that
// decides what happens to it when the canvas changes size.
class CEditView final
{
public:
    enum ZoomMode
    {
        ZoomFree = 0,
        ZoomFit = 1,
        ZoomTrueSize = 2,
    };

    // Scale 1, offset 0, fitted, no image scale (the screen scale is the display's and stays).
    void Reset();

    const DrTransform &Transform() const { return m_transform; }
    int GetZoomMode() const { return m_zoomMode; }
    void SetZoomMode(int mode) { m_zoomMode = mode; }

    void SetScreenScale(double x, double y) { m_screen = {x, y}; }
    void SetImageScale(double pixelsPerMm) { m_pixelsPerMm = pixelsPerMm; }
    // Both screen values and the image scale are above 0.
    bool CanShowTrueSize() const;

    // The picture as large as fits the client area, centred; the zoom mode is left alone.
    void Fit(QSize client, QSize picture);
    // The picture at its true size, centred; false, and nothing changed, unless CanShowTrueSize.
    bool LayoutTrueSize(QSize client, QSize picture);
    // The given zoom about the client area's centre, which keeps the picture point under it; free
    // zoom mode.
    void SetZoom(double zoom, QSize client);
    // Fitted or true size again after the client area changed size; free zoom keeps the transform.
    void Resized(QSize client, QSize picture);
    void Pan(QPoint delta);

private:
    DrTransform m_transform;
    int m_zoomMode = ZoomFit;
    TrueSize::ScreenScale m_screen;
    double m_pixelsPerMm = 0;
};
