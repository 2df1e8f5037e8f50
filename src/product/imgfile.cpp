#include "imgfile.h"

#include "service/xmlnode.h"
#include "support/imageservices.h"

#include <QLineF>

#include <cmath>
#include <optional>

namespace {

// The part of the segment inside box; nothing when no length of it is inside.
std::optional<QLineF> clipped(const QLineF &line, const QRectF &box)
{
    double from = 0;
    double to = 1;
    // Each edge in turn: the segment runs along p and is inside that edge while q - t * p >= 0.
    const double p[] = {-line.dx(), line.dx(), -line.dy(), line.dy()};
    const double q[]
        = {line.x1() - box.left(), box.right() - line.x1(), line.y1() - box.top(), box.bottom() - line.y1()};
    for (int edge = 0; edge < 4; ++edge) {
        if (p[edge] == 0) {
            if (q[edge] < 0)
                return std::nullopt;
            continue;
        }
        const double t = q[edge] / p[edge];
        if (p[edge] < 0)
            from = std::max(from, t);
        else
            to = std::min(to, t);
    }
    if (from >= to)
        return std::nullopt;
    return QLineF(line.pointAt(from), line.pointAt(to));
}

} // namespace

void CImgFile::Reset()
{
    sourcePath.clear();
    workingPath.clear();
    fileName.clear();
    thumbnail = QImage();
    imageWidth = imageHeight = 0;
    x1 = y1 = x2 = y2 = 0;
    lengthValue = 0;
    lengthUnit = 0;
    lengthMm = 0;
    pixelsPerMm = 0;
    resizeNeeded = false;
    resizeScale = 0;
    annotations.RemoveAllObjects();
    history.reset();
}

bool CImgFile::MakeThumbnail()
{
    thumbnail = QImage();
    const auto fitted = ImageServices::loadFitted(workingPath, kThumbnailBox);
    if (!fitted)
        return false;
    imageWidth = fitted->fullSize.width();
    imageHeight = fitted->fullSize.height();
    thumbnail = fitted->picture;
    return true;
}

TrueSize::ImageMeasure CImgFile::Measure() const
{
    return {QSize(imageWidth, imageHeight), lengthMm, pixelsPerMm};
}

QSize CImgFile::TrueSizeExtent(double screenX, double k) const
{
    return TrueSize::TrueSizeExtent(screenX, k, Measure());
}

QSize CImgFile::FitExtent(QSize box) const
{
    return TrueSize::FitExtent(box, Measure());
}

bool CImgFile::SetMeasurement(QPointF one, QPointF two, double value, TrueSize::LengthUnit unit)
{
    const std::optional<TrueSize::ImageScale> scale = TrueSize::ImageScaleFromMeasurement(one, two, value, unit);
    if (!scale || scale->pixelsPerMm <= 0)
        return false;
    x1 = one.x();
    y1 = one.y();
    x2 = two.x();
    y2 = two.y();
    lengthValue = value;
    lengthUnit = int(unit);
    lengthMm = scale->lengthMm;
    pixelsPerMm = scale->pixelsPerMm;
    return true;
}

void CImgFile::CropMeasurement(const QRect &area)
{
    if (!HasLength() || !(pixelsPerMm > 0))
        return;
    const QRectF kept(QPointF(0, 0), QSizeF(area.size()));
    const QLineF moved = QLineF(x1, y1, x2, y2).translated(-QPointF(area.topLeft()));
    const QLineF line
        = clipped(moved, kept).value_or(QLineF(kept.left(), kept.center().y(), kept.right(), kept.center().y()));
    x1 = line.x1();
    y1 = line.y1();
    x2 = line.x2();
    y2 = line.y2();
    lengthMm = line.length() / pixelsPerMm;
    lengthValue = lengthUnit == int(TrueSize::LengthUnit::Inches) ? lengthMm / TrueSize::kMillimetresPerInch : lengthMm;
}

bool CImgFile::ReadItemXml(const std::shared_ptr<NvXml::CXmlNode> &item)
{
    QString type;
    double ax = 0, ay = 0, bx = 0, by = 0, length = 0;
    if (!NvXml::ReadChildText(item, QStringLiteral("type"), type) // its value is not used
        || !NvXml::ReadChildDouble(item, QStringLiteral("x1"), ax)
        || !NvXml::ReadChildDouble(item, QStringLiteral("y1"), ay)
        || !NvXml::ReadChildDouble(item, QStringLiteral("x2"), bx)
        || !NvXml::ReadChildDouble(item, QStringLiteral("y2"), by)
        || !NvXml::ReadChildDouble(item, QStringLiteral("length"), length))
        return false;
    x1 = ax;
    y1 = ay;
    x2 = bx;
    y2 = by;
    lengthMm = length;
    lengthValue = length; // the package keeps millimetres only
    lengthUnit = int(TrueSize::LengthUnit::Millimetres);
    pixelsPerMm = length > 0 ? std::hypot(bx - ax, by - ay) / length : 0;
    annotations.ReadCommentXml(item);
    return true;
}
