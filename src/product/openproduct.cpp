#include "openproduct.h"

#include "support/imageservices.h"

#include <QDir>
#include <QFile>

namespace {

// Working copies are saved at the highest quality: every edit is saved over them again.
constexpr int kWorkingCopyQuality = 100;

} // namespace

COpenProduct::COpenProduct(const QString &workFolder, QObject *parent)
    : QObject(parent)
    , m_workFolder(workFolder)
{ }

// The work folder is emptied as a whole when the editor ends, so the working copies stay here.
COpenProduct::~COpenProduct() = default;

void COpenProduct::SetCurrentImage(int index)
{
    if (index < -1 || index >= m_images.GetCount() || index == m_current)
        return;
    m_current = index;
    emit currentImageChanged(m_current);
}

std::unique_ptr<CImgFile> COpenProduct::makeImage(const QString &path)
{
    const QString source = QDir::fromNativeSeparators(path);
    const qsizetype slash = source.lastIndexOf(QLatin1Char('/'));
    const QString fileName = source.mid(slash + 1);
    if (slash <= 0 || fileName.isEmpty())
        return nullptr;
    if (!QDir().mkpath(m_workFolder))
        return nullptr;
    const QString working = QDir(m_workFolder).filePath(fileName);
    if (!QFile::copy(path, working)) // refuses to write over a file already there
        return nullptr;

    auto image = std::make_unique<CImgFile>();
    image->sourcePath = path;
    image->workingPath = working;
    image->fileName = fileName;
    if (!image->MakeThumbnail()) {
        QFile::remove(working);
        return nullptr;
    }
    return image;
}

bool COpenProduct::AddImageFile(const QString &path)
{
    auto image = makeImage(path);
    if (!image)
        return false;
    m_images.Add(std::move(image));
    m_modified = true;
    emit imageAdded(m_images.GetCount() - 1);
    return true;
}

bool COpenProduct::AddPackageImage(const QString &path, const std::shared_ptr<NvXml::CXmlNode> &item)
{
    auto image = makeImage(path);
    if (!image)
        return false;
    image->fileName.clear();
    if (!image->ReadItemXml(item)) {
        QFile::remove(image->workingPath);
        return false;
    }
    m_images.Add(std::move(image));
    emit imageAdded(m_images.GetCount() - 1);
    return true;
}

void COpenProduct::RemoveImage(int index)
{
    if (index < 0 || index >= m_images.GetCount())
        return;
    const std::unique_ptr<CImgFile> image = m_images.RemoveAt(index);
    QFile::remove(image->workingPath);
    emit imageRemoved(index);
    if (index == m_current) {
        m_current = -1;
        emit currentImageChanged(m_current);
    } else if (index < m_current) {
        // The photograph on show moved one place forward; it stays the one on show.
        --m_current;
        emit currentImageChanged(m_current);
    }
}

void COpenProduct::ClearProduct()
{
    deleteImages();
    m_uploadAnswer.Clear();
    m_modified = false;
    m_current = -1;
    m_state = NoProduct;
    m_header.Clear();
    emit productCleared();
}

void COpenProduct::deleteImages()
{
    for (int i = 0; i < m_images.GetCount(); ++i)
        QFile::remove(m_images.GetAt(i).workingPath);
    m_images.RemoveAll();
}

bool COpenProduct::StoreCanvas(const CDrMgr &annotations, const QImage *changedPicture)
{
    if (m_current < 0)
        return true;
    CImgFile &image = m_images.GetAt(m_current);
    image.annotations.CopyList(annotations);
    if (!changedPicture)
        return true;
    return ImageServices::saveJpeg(*changedPicture, image.workingPath, kWorkingCopyQuality);
}
