/*
 * Holds one photograph's data together with the working copy it describes. MakeThumbnail reads the
 * pixel size from that file, and Measure combines the size with the measurement for the true-size
 * and fit calculations, so the size has to be set first. The edit history is created on demand and
 * refers back to this object.
 */
#include "imgfile.h"

#include "edithistory.h"
#include "service/xmlnode.h"
#include "support/imageservices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUndoStack>

CImgFile::CImgFile() = default;

// Defined here because destroying the history through its unique_ptr needs CEditHistory as a
// complete type.
CImgFile::~CImgFile() = default;

void CImgFile::Reset()
{
    sourcePath.clear();
    workingPath.clear();
    fileName.clear();
    thumbnail = QImage();
    imageWidth = imageHeight = 0;
    measurement = Measurement();
    annotations.RemoveAllObjects();
    m_history.reset();
}

bool CImgFile::MakeThumbnail()
{
    thumbnail = QImage();
    const auto fitted = ImageServices::loadFitted(workingPath, kThumbnailBox);
    // A failed load leaves the earlier pixel size in place.
    if (!fitted)
        return false;
    imageWidth = fitted->fullSize.width();
    imageHeight = fitted->fullSize.height();
    thumbnail = fitted->picture;
    return true;
}

TrueSize::ImageMeasure CImgFile::Measure() const
{
    return {QSize(imageWidth, imageHeight), measurement.lengthMm, measurement.pixelsPerMm};
}

QSize CImgFile::TrueSizeExtent(double screenX, double k) const
{
    return TrueSize::TrueSizeExtent(screenX, k, Measure());
}

QSize CImgFile::FitExtent(QSize box) const
{
    return TrueSize::FitExtent(box, Measure());
}

bool CImgFile::ReadItemXml(const std::shared_ptr<NvXml::CXmlNode> &item)
{
    QString type;
    double ax = 0, ay = 0, bx = 0, by = 0, length = 0;
    // Values go into locals first, so a missing one leaves measurement and annotations untouched.
    if (!NvXml::ReadChildText(item, QStringLiteral("type"), type) // its value is not used
        || !NvXml::ReadChildDouble(item, QStringLiteral("x1"), ax)
        || !NvXml::ReadChildDouble(item, QStringLiteral("y1"), ay)
        || !NvXml::ReadChildDouble(item, QStringLiteral("x2"), bx)
        || !NvXml::ReadChildDouble(item, QStringLiteral("y2"), by)
        || !NvXml::ReadChildDouble(item, QStringLiteral("length"), length))
        return false;
    measurement = Measurement::FromPackage(QLineF(ax, ay, bx, by), length);
    annotations.ReadCommentXml(item);
    return true;
}

CEditHistory &CImgFile::History()
{
    // The folder is taken once, at creation, so workingPath must be set by then.
    if (!m_history)
        m_history = std::make_unique<CEditHistory>(*this, QFileInfo(workingPath).absolutePath());
    return *m_history;
}

bool CImgFile::MoveWorkingCopy(const QString &folder)
{
    const QString moved = QDir(folder).filePath(QFileInfo(workingPath).fileName());
    // QFile::rename does not overwrite: a file of that name already in folder makes the move fail.
    if (!QFile::rename(workingPath, moved))
        return false;
    workingPath = moved;
    // The old history still names the previous folder; the next History() call builds one for the
    // new.
    m_history.reset();
    return true;
}

bool CImgFile::HasUnsavedEdits() const
{
    return m_history && !m_history->Stack().isClean();
}
