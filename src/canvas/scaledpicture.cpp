#include "scaledpicture.h"

#include "support/picturepyramid.h"
#include "tonetable.h"

#include <QPaintEngine>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <vector>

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

// With a divisor, the smallest with at least that fraction of the scaled picture's pixels each way.
Source source(CPicturePyramid &pyramid, const Placement &p, int divisor = 1)
{
    const QImage &level = pyramid.AtLeast(p.bounds.size() / divisor);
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

// The picture a painter draws on, when it is a plain 32-bit image that the painter's coordinates
// reach by a whole-pixel shift alone: previews and drafts are written straight into it, which
// spares copying them once more. The pixels written are opaque.
QImage *plainImageUnder(QPainter &painter)
{
    QPaintEngine *engine = painter.paintEngine();
    const QTransform &shift = painter.deviceTransform();
    if (!engine || engine->type() != QPaintEngine::Raster || painter.hasClipping() || painter.opacity() < 1
        || shift.type() > QTransform::TxTranslate || shift.dx() != std::trunc(shift.dx())
        || shift.dy() != std::trunc(shift.dy()))
        return nullptr;
    QPaintDevice *device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return nullptr;
    auto *image = static_cast<QImage *>(device);
    const QImage::Format format = image->format();
    const bool opaqueFits = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32
        || format == QImage::Format_ARGB32_Premultiplied;
    return opaqueFits ? image : nullptr;
}

// Calls write(piece, offset) for each piece of the rectangle drawn (painter coordinates) that the
// painter may paint on device, piece in device pixels and offset its distance from drawn's corner.
template<typename Write>
void forEachOpenPiece(const QPainter &painter, const QImage &device, const QRect &drawn, Write write)
{
    const QPoint shift(int(painter.deviceTransform().dx()), int(painter.deviceTransform().dy()));
    const QRect onDevice = drawn.translated(shift);
    const QRegion clip = painter.paintEngine()->systemClip();
    for (const QRect &open : clip.isEmpty() ? QRegion(device.rect()) : clip) {
        const QRect piece = onDevice.intersected(open);
        if (!piece.isEmpty())
            write(piece, piece.topLeft() - onDevice.topLeft());
    }
}

// The preview of part of kept into device at at (painter coordinates).
void tonedInto(QImage &device, const QImage &kept, const QRect &part, QPoint at, const QPainter &painter, int contrast,
    int brightness)
{
    forEachOpenPiece(painter, device, QRect(at, part.size()), [&](const QRect &piece, QPoint offset) {
        ToneTable::Preview(
            kept, QRect(part.topLeft() + offset, piece.size()), device, piece.topLeft(), contrast, brightness);
    });
}

// The area of the scaled picture into device at at (painter coordinates), each pixel the copy's
// pixel under its centre: as QPainter draws without smoothing, a little faster.
void draftInto(QImage &device, const Source &s, const QRect &area, QPoint at, const QPainter &painter)
{
    const QImage &level = *s.level;
    forEachOpenPiece(painter, device, QRect(at, area.size()), [&](const QRect &piece, QPoint offset) {
        std::vector<int> columns(size_t(piece.width()));
        for (int x = 0; x < piece.width(); ++x)
            columns[size_t(x)] = std::min(int((area.left() + offset.x() + x + 0.5) * s.perScaledX), level.width() - 1);
        for (int y = 0; y < piece.height(); ++y) {
            const int row = std::min(int((area.top() + offset.y() + y + 0.5) * s.perScaledY), level.height() - 1);
            const auto *from = reinterpret_cast<const quint32 *>(level.constScanLine(row));
            auto *to = reinterpret_cast<quint32 *>(device.scanLine(piece.top() + y)) + piece.left();
            for (int x = 0; x < piece.width(); ++x)
                to[x] = from[columns[size_t(x)]];
        }
    });
}

// The visible part in nearest pixels from the copy with at least half the pixels each way: small
// enough to stay in the processor's cache while it is read all over, which more than halves the
// cost of a first paint at a new scale.
void drawDraft(QPainter &painter, CPicturePyramid &pyramid, const Placement &p)
{
    const Source from = source(pyramid, p, 2);
    QImage *device = from.level->format() == QImage::Format_RGB32 ? plainImageUnder(painter) : nullptr;
    if (device)
        draftInto(*device, from, p.visible, p.visible.topLeft() + p.origin, painter);
    else
        drawPart(painter, from, p.visible, p.visible.topLeft() + p.origin, CScaledPicture::Quality::Fast);
}

QSize marginFor(const QRect &target)
{
    return {target.width() / kMarginDivisor, target.height() / kMarginDivisor};
}

} // namespace

bool CScaledPicture::KeptFits(
    const CPicturePyramid &pyramid, const DrTransform &transform, const QRect &visible, Quality quality) const
{
    // A smooth drawing serves every repaint at its scale; a fast one only fast repaints.
    return m_generation == pyramid.Generation() && m_scale == transform.scaleX && m_scaleY == transform.scaleY
        && m_keptRect.contains(visible) && (m_keptSmooth || quality == Quality::Fast);
}

void CScaledPicture::Keep(CPicturePyramid &pyramid, const DrTransform &transform, const QRect &visible,
    const QRect &bounds, QSize margin, Quality quality)
{
    const QRect area
        = visible.adjusted(-margin.width(), -margin.height(), margin.width(), margin.height()).intersected(bounds);
    // The buffer only grows: writing freshly allocated memory costs more than drawing into it.
    if (m_kept.width() < area.width() || m_kept.height() < area.height())
        m_kept = QImage(area.size().expandedTo(m_kept.size()), QImage::Format_RGB32);
    {
        QPainter keep(&m_kept);
        keep.setCompositionMode(QPainter::CompositionMode_Source);
        const Placement scaled {QPoint(), bounds, area};
        drawPart(keep, source(pyramid, scaled), area, QPoint(0, 0), quality);
    }
    m_keptSmooth = quality == Quality::Smooth;
    m_keptRect = area;
    m_generation = pyramid.Generation();
    m_scale = transform.scaleX;
    m_scaleY = transform.scaleY;
}

CScaledPicture::Drawn CScaledPicture::Draw(
    QPainter &painter, CPicturePyramid &pyramid, const DrTransform &transform, const QRect &target, Quality quality)
{
    if (pyramid.IsEmpty())
        return Drawn::Kept;
    const Placement p = place(pyramid.Size(), transform, target);
    if (p.visible.isEmpty())
        return Drawn::Kept;
    if (KeptFits(pyramid, transform, p.visible, quality)) {
        drawKept(painter, m_kept, m_keptRect, p);
        return Drawn::Kept;
    }
    // A smooth drawing of the visible part and its margin costs several times a plain copy: at a
    // scale not seen before, the view shows at once in nearest pixels from a reduced copy and is
    // made smooth when drawn again at the same scale.
    const bool zoomed
        = m_generation == pyramid.Generation() && (m_scale != transform.scaleX || m_scaleY != transform.scaleY);
    if (quality == Quality::Smooth && zoomed && m_draftScale != transform.scaleX) {
        m_draftScale = transform.scaleX;
        drawDraft(painter, pyramid, p);
        return Drawn::Draft;
    }
    Keep(pyramid, transform, p.visible, p.bounds, marginFor(target), quality);
    drawKept(painter, m_kept, m_keptRect, p);
    return Drawn::Kept;
}

void CScaledPicture::DrawToned(QPainter &painter, CPicturePyramid &pyramid, const DrTransform &transform,
    const QRect &target, int contrast, int brightness)
{
    if (pyramid.IsEmpty())
        return;
    const Placement p = place(pyramid.Size(), transform, target);
    if (p.visible.isEmpty())
        return;
    if (!KeptFits(pyramid, transform, p.visible, Quality::Smooth))
        Keep(pyramid, transform, p.visible, p.bounds, marginFor(target), Quality::Smooth);
    const QRect part = p.visible.translated(-m_keptRect.topLeft());
    const QPoint at = p.visible.topLeft() + p.origin;
    if (QImage *device = plainImageUnder(painter)) {
        tonedInto(*device, m_kept, part, at, painter, contrast, brightness);
        return;
    }
    if (m_toned.width() < part.width() || m_toned.height() < part.height())
        m_toned = QImage(part.size().expandedTo(m_toned.size()), QImage::Format_RGB32);
    ToneTable::Preview(m_kept, part, m_toned, QPoint(0, 0), contrast, brightness);
    painter.drawImage(at, m_toned, QRect(QPoint(0, 0), part.size()));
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
