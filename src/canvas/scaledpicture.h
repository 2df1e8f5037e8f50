#pragma once

#include "annotations/drtransform.h"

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
    enum class Drawn
    {
        Kept, // the drawing asked for, kept for the repaints that follow
        Draft, // a quick one at a scale seen for the first time: draw again to get the smooth one
    };

    CScaledPicture() = default;
    CScaledPicture(const CScaledPicture &) = delete;
    CScaledPicture &operator=(const CScaledPicture &) = delete;

    // Draws the picture into target (canvas pixels). A drawing kept at this scale is used whenever it
    // covers the visible part, unless it was drawn fast and a smooth one is asked for. After a zoom,
    // the first smooth drawing at the new scale is a draft in nearest pixels straight from a reduced
    // copy with at least half the pixels each way, so the zoom shows at once; the next one at that
    // scale is smooth.
    Drawn Draw(QPainter &painter, CPicturePyramid &pyramid, const DrTransform &transform, const QRect &target,
        Quality quality);
    // Draws as Draw does, every colour adjusted by contrast and brightness the quick way
    // (ToneTable::Preview): the picture as it will look while the adjustment is being chosen.
    void DrawToned(QPainter &painter, CPicturePyramid &pyramid, const DrTransform &transform, const QRect &target,
        int contrast, int brightness);
    // Draws without keeping anything, for drawings through a transform other than the canvas's.
    static void DrawOnce(QPainter &painter, CPicturePyramid &pyramid, const DrTransform &transform, const QRect &target,
        Quality quality);

    // The canvas pixels the picture covers when drawn through transform.
    static QRect CanvasRect(QSize picture, const DrTransform &transform);

private:
    bool KeptFits(
        const CPicturePyramid &pyramid, const DrTransform &transform, const QRect &visible, Quality quality) const;
    // Makes the kept drawing cover visible, and a margin around it inside bounds (both in pixels of
    // the scaled picture).
    void Keep(CPicturePyramid &pyramid, const DrTransform &transform, const QRect &visible, const QRect &bounds,
        QSize margin, Quality quality);

    // Where the kept drawing lies in the picture scaled by m_scale, pixel (0, 0) at the picture's
    // top-left corner.
    QImage m_kept;
    QRect m_keptRect;
    double m_scale = 0;
    double m_scaleY = 0;
    quint64 m_generation = 0;
    bool m_keptSmooth = false;
    // The scale of the last draft, and the kept drawing's visible part adjusted by a preview.
    double m_draftScale = 0;
    QImage m_toned;
};
