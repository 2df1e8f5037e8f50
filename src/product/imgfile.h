#pragma once

#include "annotations/drmgr.h"
#include "scale/imagescale.h"
#include "scale/measurement.h"

#include <QFuture>
#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

class CEditHistory;

namespace NvXml {
class CXmlNode;
}

// One photograph of the open product: its working copy on disk, its true-size measurement, its
// annotations and the history of what was done to it while the product is open.
class CImgFile final
{
public:
    // Photographs are shown in the thumbnail strip and stored in the package fitted into this box.
    static constexpr QSize kThumbnailBox {140, 140};

    CImgFile();
    ~CImgFile();
    CImgFile(const CImgFile &) = delete;
    CImgFile &operator=(const CImgFile &) = delete;

    // Empties every text, zeroes every number, deletes the annotations, the thumbnail and the
    // history.
    void Reset();
    // Makes the thumbnail from the working copy and records the working copy's full pixel size.
    // On failure there is no thumbnail.
    bool MakeThumbnail();

    bool IsMeasured() const { return measurement.IsMeasured(); }
    TrueSize::ImageMeasure Measure() const;
    QSize TrueSizeExtent(double screenX, double k) const;
    QSize FitExtent(QSize box) const;

    // Takes the measurement and the annotations from a package's item element; false when one of
    // the measurement's values is missing.
    bool ReadItemXml(const std::shared_ptr<NvXml::CXmlNode> &item);

    // What was done to the photograph, made at the first edit; its before-pictures are kept beside
    // the working copy and go with the photograph.
    CEditHistory &History();
    // Whether anything was done to it since the history was last marked saved.
    bool HasUnsavedEdits() const;
    // Moves the working copy into folder, under its own name, before anything was done to it (its
    // history starts there). False, with the copy where it was, when it cannot be moved.
    bool MoveWorkingCopy(const QString &folder);

    QString sourcePath; // the file the photograph came from
    QString workingPath; // the working copy in the work folder
    QString fileName; // the chosen file's name; empty for photographs of an opened product
    QImage thumbnail; // null: none
    // A picture the working copy does not hold yet: being written on a worker (storing), or kept
    // after a write that failed. Null otherwise.
    QImage unstoredPicture;
    QFuture<bool> storing;
    int imageWidth = 0;
    int imageHeight = 0;
    Measurement measurement;
    CDrMgr annotations;

private:
    std::unique_ptr<CEditHistory> m_history;
};
