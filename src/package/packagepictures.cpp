#include "packagepictures.h"

#include "packagenames.h"
#include "product/imgfile.h"
#include "support/imageservices.h"

#include <QDir>
#include <QFile>

#include <cmath>
#include <initializer_list>
#include <iterator>
#include <mutex>
#include <utility>
#include <vector>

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
    const bool written = ImageServices::writeJpeg(picture, file, quality);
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

// The decoded photographs' memory, kept from one package to the next: saving again takes no fresh
// memory for photographs of the sizes saved last.
struct Spares
{
    std::mutex mutex;
    std::vector<QImage> pictures;
};

Spares &sparePictures()
{
    static Spares spares;
    return spares;
}

} // namespace

CPackagePictures::CPackagePictures(const QString &workFolder, const QString &itemId)
    : m_folder(workFolder)
    , m_itemId(itemId)
{
    Spares &spares = sparePictures();
    const std::lock_guard lock(spares.mutex);
    for (size_t i = 0; i < m_slots.size() && i < spares.pictures.size(); ++i)
        m_slots[i].picture = std::exchange(spares.pictures[i], QImage());
}

CPackagePictures::~CPackagePictures()
{
    m_encoder.WaitAll();
    m_deriver.WaitAll();
    Spares &spares = sparePictures();
    const std::lock_guard lock(spares.mutex);
    spares.pictures.clear();
    for (Slot &slot : m_slots)
        spares.pictures.push_back(std::move(slot.picture));
}

QSize CPackagePictures::DownscaledBox(QSize picture, double downscale)
{
    return {roundedHalfUp(downscale * picture.width()), roundedHalfUp(downscale * picture.height())};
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

bool CPackagePictures::Write(const CImgFile &image, int number, double downscale)
{
    using namespace PackageNames;
    Slot &slot = m_slots[size_t(m_count++ % int(m_slots.size()))];
    m_encoder.WaitFor(slot.encoded);
    m_deriver.WaitFor(slot.derived);
    if (m_encoder.Failed() || m_deriver.Failed() || !decode(image.workingPath, slot.picture))
        return false;

    const QImage *full = &slot.picture;
    const QString mainPath = filePath(SavedMainPictureName(m_itemId, number));
    slot.encoded = m_encoder.Post([full, mainPath] { return writeJpeg(*full, mainPath, kMainQuality); });

    const QString downscaledPath = filePath(PictureName(m_itemId, number, kDownscaledPicture));
    if (!(downscale > 0))
        QFile::remove(downscaledPath); // left by an earlier save; it must not be packed
    const Derived derived {
        downscale > 0 ? std::optional<QSize>(DownscaledBox(slot.picture.size(), downscale)) : std::nullopt,
        image.thumbnail, downscaledPath, filePath(PictureName(m_itemId, number, kThumbnail)),
        filePath(PictureName(m_itemId, number, kListPicture)), filePath(PictureName(m_itemId, number, kSmallPicture))};
    slot.derived = m_deriver.Post([&slot, derived] { return writeDerived(slot, derived); });
    return true;
}

// Each smaller picture is scaled from the smallest one already made that is at least its size, so
// the full photograph is read once unless a smaller copy would have to be enlarged (the downscaled
// copy of a tall, finely measured photograph is narrower than its list picture).
bool CPackagePictures::writeDerived(Slot &slot, const Derived &derived)
{
    const QImage &full = slot.picture;
    const QSize size = full.size();
    slot.downscaled
        = derived.downscaledBox ? scaledTo(full, ImageServices::fittedSize(size, *derived.downscaledBox)) : QImage();
    const QImage *downscaled = derived.downscaledBox ? &slot.downscaled : nullptr;
    const QSize listSize = ImageServices::fittedSize(size, kListBox);
    const QImage list = scaledTo(smallestCovering(listSize, {downscaled, &full}), listSize);
    const QSize smallSize = ImageServices::fittedSize(size, kSmallBox);
    const QImage small = scaledTo(smallestCovering(smallSize, {&list, downscaled, &full}), smallSize);
    return (!downscaled || writeJpeg(*downscaled, derived.downscaledPath, kDefaultQuality))
        && writeJpeg(derived.thumbnail, derived.thumbnailPath, kDefaultQuality)
        && writeJpeg(list, derived.listPath, kDefaultQuality) && writeJpeg(small, derived.smallPath, kDefaultQuality);
}

bool CPackagePictures::Finish()
{
    m_encoder.WaitAll();
    m_deriver.WaitAll();
    return !m_encoder.Failed() && !m_deriver.Failed();
}
