#pragma once

#include "drtransform.h"

#include <QImage>
#include <QRect>

class CPicturePyramid;
class QPainter;

// Draws a picture through a transform, only the part that falls inside the target, starting from
// the pyramid copy nearest the scale on screen. The drawing of the visible part, with a margin for
// panning, is kept, so repaints at the same scale only copy pixels.
class CScaledPicture final
{
public:
    enum class Quality
    {
        Fast, // nearest pixel: for repaints while the mouse drags something
        Smooth, // interpolated from a copy reduced by averaging: for a still picture
    };

    CScaledPicture() = default;
    CScaledPicture(const CScaledPicture &) = delete;
    CScaledPicture &operator=(const CScaledPicture &) = delete;

    // Draws the picture into target (canvas pixels). A drawing kept at this scale is used whenever it
    // covers the visible part, unless it was drawn fast and a smooth one is asked for.
    void Draw(QPainter &painter, CPicturePyramid &pyramid, const DrTransform &transform, const QRect &target,
        Quality quality);
    // Draws without keeping anything, for drawings through a transform other than the canvas's.
    static void DrawOnce(QPainter &painter, CPicturePyramid &pyramid, const DrTransform &transform, const QRect &target,
        Quality quality);

    // The canvas pixels the picture covers when drawn through transform.
    static QRect CanvasRect(QSize picture, const DrTransform &transform);

private:
    // Where the kept drawing lies in the picture scaled by m_scale, pixel (0, 0) at the picture's
    // top-left corner.
    QImage m_kept;
    QRect m_keptRect;
    double m_scale = 0;
    double m_scaleY = 0;
    quint64 m_generation = 0;
    bool m_keptSmooth = false;
};
