#pragma once

#include "annotations/drmgr.h"
#include "edithistory.h"
#include "scale/imagescale.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>

namespace NvXml {
class CXmlNode;
}

// One photograph of the open product: its working copy on disk, its true-size measurement and its
// annotations.
class CImgFile final
{
public:
    // Photographs are shown in the thumbnail strip and stored in the package fitted into this box.
    static constexpr QSize kThumbnailBox {140, 140};

    CImgFile() = default;
    CImgFile(const CImgFile &) = delete;
    CImgFile &operator=(const CImgFile &) = delete;

    // Empties every text, zeroes every number and flag, deletes the annotations, the thumbnail and
    // the history.
    void Reset();
    // Makes the thumbnail from the working copy and records the working copy's full pixel size.
    // On failure there is no thumbnail.
    bool MakeThumbnail();
    bool HasLength() const { return lengthMm != 0; }

    TrueSize::ImageMeasure Measure() const;
    QSize TrueSizeExtent(double screenX, double k) const;
    QSize FitExtent(QSize box) const;

    // Takes a measurement the seller confirmed: the line's two ends in the photograph's pixels and
    // its real length. False, changing nothing, when the length or the line gives no scale.
    bool SetMeasurement(QPointF one, QPointF two, double value, TrueSize::LengthUnit unit);

    // The picture was cut down to area (in its own pixels): the measuring line moves with it and is
    // cut at the new picture's edges, at the same scale, so a shorter line stands for fewer
    // millimetres. A line wholly outside the part kept becomes one across its middle.
    void CropMeasurement(const QRect &area);

    // Takes the measurement and the annotations from a package's item element; false when one of
    // the measurement's values is missing.
    bool ReadItemXml(const std::shared_ptr<NvXml::CXmlNode> &item);

    QString sourcePath; // the file the photograph came from
    QString workingPath; // the working copy in the work folder
    QString fileName; // the chosen file's name; empty for photographs of an opened product
    QImage thumbnail; // null: none
    int imageWidth = 0;
    int imageHeight = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0; // the measuring line, in the photograph's pixels
    double lengthValue = 0; // as entered, in lengthUnit
    int lengthUnit = 0; // 1 millimetres, 2 inches
    double lengthMm = 0; // 0: not measured
    double pixelsPerMm = 0;
    bool resizeNeeded = false; // decided while the package is written
    double resizeScale = 0;
    CDrMgr annotations;
    // What was done to the photograph on the canvas, made when it is first shown; it goes, with
    // its before-pictures, when the photograph goes.
    std::unique_ptr<CEditHistory> history;
};
