#include "scaledpicture.h"

#include "picturepyramid.h"

#include <QPainter>

#include <cmath>

namespace {

// The kept drawing reaches this fraction of the target's size beyond the visible part on every
// side, so panning a little needs no new drawing.
constexpr int kMarginDivisor = 4;

// How the picture lies on the canvas at one transform: the picture scaled to whole pixels, placed
// with its top-left corner at origin.
struct Placement
{
    QPoint origin; // canvas position of the scaled picture's pixel (0, 0)
    QRect bounds; // the scaled picture, in its own pixels
    QRect visible; // the part of bounds inside the target
};

Placement place(QSize picture, const DrTransform &t, const QRect &target)
{
    Placement p;
    p.origin = QPoint(int(std::floor(t.offsetX)), int(std::floor(t.offsetY)));
    p.bounds = QRect(0, 0, std::max(1, int(std::lround(picture.width() * t.scaleX))),
        std::max(1, int(std::lround(picture.height() * t.scaleY))));
    p.visible = target.translated(-p.origin).intersected(p.bounds);
    return p;
}

// The pyramid copy to start from: the smallest with at least as many pixels as the scaled picture,
// so it is reduced by less than half, which interpolation does without skipping pixels.
struct Source
{
    const QImage *level;
    double perScaledX; // pixels of the copy per pixel of the scaled picture
    double perScaledY;

    QRectF From(const QRect &area) const
    {
        return {
            area.left() * perScaledX, area.top() * perScaledY, area.width() * perScaledX, area.height() * perScaledY};
    }
};

Source source(CPicturePyramid &pyramid, const Placement &p)
{
    const QImage &level = pyramid.AtLeast(p.bounds.size());
    return {&level, double(level.width()) / p.bounds.width(), double(level.height()) / p.bounds.height()};
}

// Draws the area of the scaled picture into painter at to.
void drawPart(QPainter &painter, const Source &s, const QRect &area, QPoint to, CScaledPicture::Quality quality)
{
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, quality == CScaledPicture::Quality::Smooth);
    painter.drawImage(QRectF(QRect(to, area.size())), *s.level, s.From(area));
    painter.restore();
}

void drawKept(QPainter &painter, const QImage &kept, const QRect &keptRect, const Placement &p)
{
    painter.drawImage(p.visible.topLeft() + p.origin, kept, p.visible.translated(-keptRect.topLeft()));
}

} // namespace

void CScaledPicture::Draw(
    QPainter &painter, CPicturePyramid &pyramid, const DrTransform &transform, const QRect &target, Quality quality)
{
    if (pyramid.IsEmpty())
        return;
    const Placement p = place(pyramid.Size(), transform, target);
    if (p.visible.isEmpty())
        return;
    // A smooth drawing serves every repaint at its scale; a fast one only fast repaints.
    const bool keptFits = m_generation == pyramid.Generation() && m_scale == transform.scaleX
        && m_scaleY == transform.scaleY && m_keptRect.contains(p.visible) && (m_keptSmooth || quality == Quality::Fast);
    if (keptFits) {
        drawKept(painter, m_kept, m_keptRect, p);
        return;
    }
    const QSize margin(target.width() / kMarginDivisor, target.height() / kMarginDivisor);
    const QRect area
        = p.visible.adjusted(-margin.width(), -margin.height(), margin.width(), margin.height()).intersected(p.bounds);
    // The buffer only grows: writing freshly allocated memory costs more than drawing into it.
    if (m_kept.width() < area.width() || m_kept.height() < area.height())
        m_kept = QImage(area.size().expandedTo(m_kept.size()), QImage::Format_RGB32);
    {
        QPainter keep(&m_kept);
        keep.setCompositionMode(QPainter::CompositionMode_Source);
        drawPart(keep, source(pyramid, p), area, QPoint(0, 0), quality);
    }
    m_keptSmooth = quality == Quality::Smooth;
    m_keptRect = area;
    m_generation = pyramid.Generation();
    m_scale = transform.scaleX;
    m_scaleY = transform.scaleY;
    drawKept(painter, m_kept, m_keptRect, p);
}

void CScaledPicture::DrawOnce(
    QPainter &painter, CPicturePyramid &pyramid, const DrTransform &transform, const QRect &target, Quality quality)
{
    if (pyramid.IsEmpty())
        return;
    const Placement p = place(pyramid.Size(), transform, target);
    if (!p.visible.isEmpty())
        drawPart(painter, source(pyramid, p), p.visible, p.visible.topLeft() + p.origin, quality);
}

QRect CScaledPicture::CanvasRect(QSize picture, const DrTransform &transform)
{
    if (picture.isEmpty())
        return {};
    const Placement p = place(picture, transform, QRect());
    return p.bounds.translated(p.origin);
}
