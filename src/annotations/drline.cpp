/*
 * Keeps a line's two ends in image coordinates and maps them to canvas pixels only for drawing and
 * for grabbing the end handles. The body is hit-tested in image coordinates instead, which is why
 * HitTestHandle takes the point in both systems. The code it returns is what Drag expects, and
 * Drag then changes the ends in place. WriteXml and ReadXml share the same six attributes, and
 * CreateEmpty followed by CopyFrom gives an independent duplicate.
 */
#include "drline.h"

#include "drhandles.h"
#include "drxml.h"
#include "service/xmlnode.h"
#include "service/xmltext.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The body of a line is hit this close, in image pixels, whatever the zoom.
constexpr double kHitTolerance = 9;

std::optional<double> readNumber(const NvXml::CXmlNode &element, const QString &name)
{
    bool ok = false;
    const double value = element.GetAttribute(name).toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

// The bounds may come in either order, since a line can run leftward or upward; both count as
// inside.
bool between(double v, double a, double b)
{
    return std::min(a, b) <= v && v <= std::max(a, b);
}

} // namespace

// The corners are not sorted: left and top are the start, right and bottom the end, so Width and
// Height can be negative. Draw, DrawTracker and HitTestHandle need this order to tell the ends
// apart.
DrRect CDrLine::GetScreenRect(const DrTransform &transform) const
{
    const QPoint start = DrTruncate(transform.ImageToScreen({x1, y1}));
    const QPoint end = DrTruncate(transform.ImageToScreen({x2, y2}));
    return {start.x(), start.y(), end.x(), end.y()};
}

// Sorted, unlike GetScreenRect: a line from (30, 10) to (5, 40) gives {5, 10, 30, 40}.
DrRectF CDrLine::GetImageRect(const DrTransform &) const
{
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

void CDrLine::Draw(QPainter &painter, const DrTransform &transform) const
{
    const DrRect ends = GetScreenRect(transform);
    painter.save();
    painter.setPen(QPen(ColorFromBgr(prop.m_color), prop.m_nThickness));
    painter.drawLine(ends.left, ends.top, ends.right, ends.bottom);
    painter.restore();
}

void CDrLine::DrawTracker(QPainter &painter, const DrTransform &transform) const
{
    const DrRect ends = GetScreenRect(transform);
    DrHandles::DrawHandle(painter, {ends.left, ends.top});
    DrHandles::DrawHandle(painter, {ends.right, ends.bottom});
}

bool CDrLine::HitTest(const DrTransform &transform, QPoint canvas, QPointF image) const
{
    return HitTestHandle(transform, canvas, image) != DRH_NONE;
}

int CDrLine::HitTestHandle(const DrTransform &transform, QPoint canvas, QPointF image) const
{
    const DrRect ends = GetScreenRect(transform);
    // The handles come before the body, because a point on an end is also close to the line and
    // would otherwise only move it. Where both handles overlap, the start wins.
    if (DrHandles::InHandle({ends.left, ends.top}, canvas))
        return DRH_LINESTART;
    if (DrHandles::InHandle({ends.right, ends.bottom}, canvas))
        return DRH_LINEEND;
    // With the added half and the strict comparison, a distance of 8.4 hits and 8.5 misses.
    return DistanceTo(image) + 0.5 < kHitTolerance ? DRH_MOVE : DRH_NONE;
}

double CDrLine::DistanceTo(QPointF p) const
{
    const double nearerEnd = std::min(std::hypot(p.x() - x1, p.y() - y1), std::hypot(p.x() - x2, p.y() - y2));
    // A line of no length has no direction; leaving here also keeps the division for t below from
    // being 0 / 0.
    if (x1 == x2 && y1 == y2)
        return nearerEnd;
    if (x1 == x2)
        return between(p.y(), y1, y2) ? std::abs(p.x() - x1) : nearerEnd;
    if (y1 == y2)
        return between(p.x(), x1, x2) ? std::abs(p.y() - y1) : nearerEnd;
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    // t is the place of the perpendicular's foot along the line, 0 at the start and 1 at the end.
    // For (0, 0) to (10, 10) and p = (10, 0), t = 100 / 200 = 0.5, the foot is (5, 5) and the
    // distance about 7.07.
    const double t = ((p.x() - x1) * dx + (p.y() - y1) * dy) / (dx * dx + dy * dy);
    if (t < 0 || t > 1) // the foot of the perpendicular lies beyond an end
        return nearerEnd;
    return std::hypot(p.x() - (x1 + t * dx), p.y() - (y1 + t * dy));
}

void CDrLine::Drag(const DrTransform &transform, int handle, QPoint, QPoint previous, QPoint current)
{
    const QPointF now = transform.ScreenToImage(current);
    if (handle == DRH_MOVE) {
        // Subtracting two mapped points cancels the offset and leaves the step divided by the
        // scale: 10 canvas pixels at scale 2 move the line by 5.
        const QPointF d = now - transform.ScreenToImage(previous);
        x1 += d.x();
        y1 += d.y();
        x2 += d.x();
        y2 += d.y();
    } else if (handle == DRH_LINESTART) {
        x1 = now.x();
        y1 = now.y();
    } else if (handle == DRH_LINEEND) {
        x2 = now.x();
        y2 = now.y();
    }
}

QString CDrLine::WriteXml() const
{
    return QStringLiteral("\t\t<Line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" color=\"%5\" thickness=\"%6\"/>\r\n")
        .arg(XmlText::Number(x1), XmlText::Number(y1), XmlText::Number(x2), XmlText::Number(y2),
            DrXml::Color(prop.m_color), QString::number(prop.m_nThickness));
}

// Lines are restored from the element they are written as, so a reopened product keeps them.
bool CDrLine::ReadXml(const std::shared_ptr<NvXml::CXmlNode> &element)
{
    if (!NvXml::IsPresent(element))
        return false;
    const auto ax = readNumber(*element, QStringLiteral("x1"));
    const auto ay = readNumber(*element, QStringLiteral("y1"));
    const auto bx = readNumber(*element, QStringLiteral("x2"));
    const auto by = readNumber(*element, QStringLiteral("y2"));
    const auto color = DrXml::ParseColor(element->GetAttribute(QStringLiteral("color")));
    const int thickness = element->GetAttributeInt(QStringLiteral("thickness"), 0);
    if (!ax || !ay || !bx || !by || !color || thickness <= 0)
        return false;
    // Members are assigned only after every value has passed, so a refused element leaves the line
    // as it was.
    x1 = *ax;
    y1 = *ay;
    x2 = *bx;
    y2 = *by;
    prop.m_color = *color;
    prop.m_nThickness = thickness;
    return true;
}

void CDrLine::SetPropInfo(const CBasePropInfo &info)
{
    prop.CopyFrom(info);
}

std::unique_ptr<CDrObject> CDrLine::CreateEmpty() const
{
    return std::make_unique<CDrLine>();
}

void CDrLine::CopyFrom(const CDrObject &other)
{
    if (other.GetType() != GetType())
        return;
    // The equal type codes checked above are what make this cast valid.
    const auto &line = static_cast<const CDrLine &>(other);
    x1 = line.x1;
    y1 = line.y1;
    x2 = line.x2;
    y2 = line.y2;
    prop = line.prop;
}
