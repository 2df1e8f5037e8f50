/*
 * Draws and resizes a box whose corner is in image coordinates but whose width and height are
 * canvas pixels, so the corner is mapped first and the size added unscaled. GetScreenRect feeds
 * the hit test and handles of the base class. Drag does its resizing on the canvas and maps the
 * new corner back.
 */
#include "drtextbox.h"

#include "drhandles.h"

#include <QPaintDevice>
#include <QPainter>

#include <cmath>

namespace {

// The text keeps this distance from the box's sides.
constexpr int kTextLeft = 7;
constexpr int kTextTop = 6;
constexpr int kTextRight = 5;
constexpr int kTextBottom = 6;
constexpr double kPointsPerInch = 72;

Qt::Alignment horizontalAlignment(int align)
{
    switch (align) {
    case CTextBoxPropInfo::AlignCenter:
        return Qt::AlignHCenter;
    case CTextBoxPropInfo::AlignRight:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

} // namespace

// The corner is rounded but the size is cut: a corner at 10.6 with cx 50.9 gives left 11 and right
// 61.
DrRect CDrTextBox::GetScreenRect(const DrTransform &transform) const
{
    const QPointF corner = transform.ImageToScreen({x, y});
    const int left = DrRound(corner.x());
    const int top = DrRound(corner.y());
    return {left, top, left + DrTruncate(cx), top + DrTruncate(cy)};
}

// The size is divided by the scale to reach image coordinates: 100 canvas pixels at scale 2 cover
// 50 image pixels.
DrRectF CDrTextBox::GetImageRect(const DrTransform &transform) const
{
    return {x, y, x + cx / transform.scaleX, y + cy / transform.scaleY};
}

void CDrTextBox::Draw(QPainter &painter, const DrTransform &transform) const
{
    const QPointF corner = transform.ImageToScreen({x, y});
    const QRectF box(corner.x(), corner.y(), cx, cy);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // kNoColor has to be tested first, as ColorFromBgr would turn -1 into opaque white.
    if (prop.m_clrFill != kNoColor)
        painter.fillRect(box, ColorFromBgr(prop.m_clrFill));
    if (prop.m_clrLine != kNoColor) {
        painter.setPen(QPen(ColorFromBgr(prop.m_clrLine), prop.m_nLineThickness));
        // Without this, drawRect would also fill the box with whatever brush the painter holds.
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box);
    }
    if (!m_strText.isEmpty())
        DrawText(painter, corner);
    painter.restore();
}

// Changes font, pen, background and clip without restoring them; the save and restore in Draw undo
// that.
void CDrTextBox::DrawText(QPainter &painter, QPointF corner) const
{
    const int dpiY = painter.device() ? painter.device()->logicalDpiY() : 96;
    QFont font(prop.m_strFont);
    // Points become pixels of the device: 12 points at 96 dpi give 16. Qt needs a pixel size above
    // 0, hence the lower limit of 1.
    font.setPixelSize(std::max(1, int(std::lround(double(prop.m_nSize) * dpiY / kPointsPerInch))));
    font.setWeight(QFont::Normal);
    const int left = DrTruncate(corner.x()) + kTextLeft;
    const int top = DrTruncate(corner.y()) + kTextTop;
    // A QRect made from two points includes the second, hence the - 1. With the corner at x = 10
    // and cx = 100, the area runs from 17 to 104, which is 88 wide, or 100 - 7 - 5.
    const QRect area(QPoint(left, top),
        QPoint(DrTruncate(corner.x() + cx) - kTextRight - 1, DrTruncate(corner.y() + cy) - kTextBottom - 1));
    painter.setFont(font);
    painter.setPen(ColorFromBgr(prop.m_clrText));
    if (prop.m_clrFill != kNoColor) {
        painter.setBackgroundMode(Qt::OpaqueMode);
        painter.setBackground(ColorFromBgr(prop.m_clrFill));
    }
    // Intersecting keeps a clip the painter already has; text that overruns the area is cut off.
    painter.setClipRect(area, Qt::IntersectClip);
    painter.drawText(
        area, int(horizontalAlignment(prop.m_nAlign) | Qt::AlignTop | Qt::TextWordWrap), DrDisplayText(m_strText));
}

void CDrTextBox::Drag(const DrTransform &transform, int handle, QPoint, QPoint previous, QPoint current)
{
    if (handle == DRH_MOVE) {
        const QPointF d = transform.ScreenToImage(current) - transform.ScreenToImage(previous);
        x += d.x();
        y += d.y();
        return;
    }
    // Relies on the eight rectangle handles having consecutive codes, 2 to 9.
    if (handle < DRH_TOPLEFT || handle > DRH_BOTTOM)
        return;
    // The rectangle goes to DragRect in canvas pixels, the unit of its minimum sizes.
    const QPointF corner = transform.ImageToScreen({x, y});
    const DrRectF r = DrHandles::DragRect({corner.x(), corner.y(), corner.x() + cx, corner.y() + cy}, handle, current);
    // Dragging a left or top handle moves the corner, so it is mapped back too; cx and cy stay in
    // canvas pixels.
    const QPointF newCorner = transform.ScreenToImage({r.left, r.top});
    x = newCorner.x();
    y = newCorner.y();
    cx = r.right - r.left;
    cy = r.bottom - r.top;
}

std::unique_ptr<CDrObject> CDrTextBox::CreateEmpty() const
{
    return std::make_unique<CDrTextBox>();
}

void CDrTextBox::CopyFrom(const CDrObject &other)
{
    if (other.GetType() != GetType())
        return;
    const auto &box = static_cast<const CDrTextBox &>(other);
    m_strText = box.m_strText;
    x = box.x;
    y = box.y;
    cx = box.cx;
    cy = box.cy;
    prop = box.prop;
}
