/*
 * Holds one photograph's size, thumbnail, measured line and annotations, and passes its scale to
 * the TrueSize functions. SetMeasurement and ReadItemXml both set the line, its length and
 * pixelsPerMm together; Measure combines these with the pixel size that MakeThumbnail found. A
 * scale of 0 means that there is no usable measurement.
 */
#include "imgfile.h"

#include "service/xmlnode.h"
#include "support/imageservices.h"

#include <cmath>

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
    // Cleared first, so that a failed load leaves no thumbnail of an earlier picture; the width
    // and height keep their values then.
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
    // Checked before a member is touched, so a refused measurement leaves the former one whole.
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

bool CImgFile::ReadItemXml(const std::shared_ptr<NvXml::CXmlNode> &item)
{
    QString type;
    // Read into locals first: a missing child ends the method with the photograph unchanged.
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
    // The line's length in pixels over its length in millimetres: from (0, 0) to (300, 400) with
    // length 250 it is 500 / 250 = 2. A length of 0 or less gives 0 instead of a division.
    pixelsPerMm = length > 0 ? std::hypot(bx - ax, by - ay) / length : 0;
    annotations.ReadCommentXml(item);
    return true;
}
