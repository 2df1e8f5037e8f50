#include "packagepictures.h"

#include "editor/imgfile.h"
#include "packagenames.h"
#include "support/imageservices.h"

#include <QDir>
#include <QFile>

#include <cmath>
#include <initializer_list>
#include <iterator>

namespace {

// Pictures with no stated quality get the encoder's own default.
constexpr int kDefaultQuality = -1;

// The package's files are scratch copies, made again by every save: they are written in place,
// without the sync to disk that a safe replacement of a file costs. A failed write leaves no file.
bool writeJpeg(const QImage &picture, const QString &path, int quality)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const bool written = !picture.isNull() && picture.save(&file, "jpeg", quality);
    file.close();
    if (written && file.error() == QFileDevice::NoError)
        return true;
    file.remove();
    return false;
}

QImage scaledTo(const QImage &picture, QSize size)
{
    return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

int roundedHalfUp(double value)
{
    return int(std::floor(value + 0.5));
}

// The first picture, smallest first, with a pixel for every pixel of size; the last is the
// photograph itself, which is used when none is as large.
const QImage &smallestCovering(QSize size, std::initializer_list<const QImage *> smallestFirst)
{
    for (const QImage *picture : smallestFirst) {
        if (picture && picture->width() >= size.width() && picture->height() >= size.height())
            return *picture;
    }
    return **std::prev(smallestFirst.end());
}

} // namespace

CPackagePictures::CPackagePictures(const QString &workFolder, const QString &itemId)
    : m_folder(workFolder)
    , m_itemId(itemId)
{ }

QSize CPackagePictures::DownscaledBox(const CImgFile &image)
{
    return {roundedHalfUp(image.resizeScale * image.imageWidth), roundedHalfUp(image.resizeScale * image.imageHeight)};
}

QString CPackagePictures::filePath(const QString &name) const
{
    return QDir(m_folder).filePath(name);
}

// Decodes into picture's own memory when it already holds a photograph of the same size, which
// spares the system handing out (and clearing) tens of megabytes afresh for every photograph.
bool CPackagePictures::decode(const QString &path, QImage &picture)
{
    std::optional<QImage> photo = ImageServices::loadPhoto(path, std::move(picture));
    if (!photo)
        return false;
    picture = std::move(*photo);
    return true;
}

bool CPackagePictures::Write(const CImgFile &image, int number)
{
    using namespace PackageNames;
    Slot &slot = m_slots[size_t(m_count++ % int(m_slots.size()))];
    m_worker.WaitFor(slot.lastUse);
    // The downscaled copy of two photographs ago goes first, so that its memory serves this one.
    slot.downscaled = QImage();
    if (m_worker.Failed() || !decode(image.workingPath, slot.picture))
        return false;

    const QImage *full = &slot.picture;
    const QString mainPath = filePath(SavedMainPictureName(m_itemId, number));
    m_worker.Post([full, mainPath] { return writeJpeg(*full, mainPath, kMainQuality); });

    // Each smaller picture is scaled from the smallest one already made that is at least its size,
    // so the full photograph is read once unless a smaller copy would have to be enlarged (the
    // downscaled copy of a tall, finely measured photograph is narrower than its list picture).
    const QSize size = full->size();
    const QString downscaledPath = filePath(PictureName(m_itemId, number, kDownscaledPicture));
    if (image.resizeNeeded)
        slot.downscaled = scaledTo(*full, ImageServices::fittedSize(size, DownscaledBox(image)));
    else
        QFile::remove(downscaledPath); // left by an earlier save; it must not be packed
    const QImage *downscaled = image.resizeNeeded ? &slot.downscaled : nullptr;
    const QSize listSize = ImageServices::fittedSize(size, kListBox);
    const QImage list = scaledTo(smallestCovering(listSize, {downscaled, full}), listSize);
    const QSize smallSize = ImageServices::fittedSize(size, kSmallBox);
    const QImage small = scaledTo(smallestCovering(smallSize, {&list, downscaled, full}), smallSize);

    const QString thumbnailPath = filePath(PictureName(m_itemId, number, kThumbnail));
    const QString listPath = filePath(PictureName(m_itemId, number, kListPicture));
    const QString smallPath = filePath(PictureName(m_itemId, number, kSmallPicture));
    slot.lastUse = m_worker.Post([=, thumbnail = image.thumbnail] {
        return (!downscaled || writeJpeg(*downscaled, downscaledPath, kDefaultQuality))
            && writeJpeg(thumbnail, thumbnailPath, kDefaultQuality) && writeJpeg(list, listPath, kDefaultQuality)
            && writeJpeg(small, smallPath, kDefaultQuality);
    });
    return true;
}

bool CPackagePictures::Finish()
{
    m_worker.WaitAll();
    return !m_worker.Failed();
}
