#include "packagepictures.h"

#include "packagenames.h"
#include "product/imgfile.h"
#include "support/imageservices.h"
#include "support/jpegencoder.h"
#include "support/smoothshrink.h"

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
bool writeJpeg(const QImage &picture, const QString &path, int quality, const JpegEncoder::RowsReady &rowsReady = {})
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const bool written = rowsReady ? JpegEncoder::Write(picture, file, quality, rowsReady)
                                   : ImageServices::writeJpeg(picture, file, quality);
    file.close();
    if (written && file.error() == QFileDevice::NoError)
        return true;
    file.remove();
    return false;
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
    for (Slot &slot : m_slots) {
        slot.decoding.Clear();
        spares.pictures.push_back(std::move(slot.picture));
    }
}

QSize CPackagePictures::DownscaledBox(QSize picture, double downscale)
{
    return {roundedHalfUp(downscale * picture.width()), roundedHalfUp(downscale * picture.height())};
}

QString CPackagePictures::filePath(const QString &name) const
{
    return QDir(m_folder).filePath(name);
}

// Decodes into the slot's memory when it already holds a photograph of the same size, which
// spares the system handing out (and clearing) tens of megabytes afresh for every photograph. The
// tasks reading the photograph follow its rows as they are decoded.
bool CPackagePictures::decode(const QString &path, Slot &slot)
{
    const auto rowsDone = [&slot](const QImage &picture, int, int end) { slot.decoding.RowsDone(picture, end); };
    std::optional<QImage> photo = ImageServices::loadPhoto(path, std::move(slot.picture), rowsDone);
    slot.decoding.Done(photo);
    if (!photo)
        return false;
    slot.picture = std::move(*photo);
    return true;
}

// Makes pictures from the photograph's rows as they are decoded; should the decoder give up on
// them and read the photograph another way, makes them again from what was read in the end.
bool CPackagePictures::followingRows(
    CDecodingPhoto &decoding, const std::function<bool(const QImage &photo, const RowsReady &rowsReady)> &make)
{
    if (const QImage *rows = decoding.Streamed()) {
        bool givenUp = false;
        const auto rowsReady = [&](int end) {
            givenUp = !decoding.WaitForRows(end);
            return !givenUp;
        };
        if (make(*rows, rowsReady))
            return true;
        if (!givenUp)
            return false;
    }
    const QImage *photo = decoding.Whole();
    return photo && make(*photo, {});
}

bool CPackagePictures::Write(const CImgFile &image, int number, double downscale)
{
    using namespace PackageNames;
    Slot &slot = m_slots[size_t(m_count++ % int(m_slots.size()))];
    m_encoder.WaitFor(slot.encoded);
    m_deriver.WaitFor(slot.derived);
    if (m_encoder.Failed() || m_deriver.Failed())
        return false;
    slot.decoding.Clear();

    const QString mainPath = filePath(SavedMainPictureName(m_itemId, number));
    slot.encoded = m_encoder.Post([&slot, mainPath] {
        return followingRows(slot.decoding, [&](const QImage &photo, const RowsReady &rowsReady) {
            return writeJpeg(photo, mainPath, kMainQuality, rowsReady);
        });
    });

    const QString downscaledPath = filePath(PictureName(m_itemId, number, kDownscaledPicture));
    if (!(downscale > 0))
        QFile::remove(downscaledPath); // left by an earlier save; it must not be packed
    const Derived derived {downscale > 0 ? downscale : 0, image.thumbnail, downscaledPath,
        filePath(PictureName(m_itemId, number, kThumbnail)), filePath(PictureName(m_itemId, number, kListPicture)),
        filePath(PictureName(m_itemId, number, kSmallPicture))};
    slot.derived = m_deriver.Post([&slot, derived] {
        return followingRows(slot.decoding, [&](const QImage &photo, const RowsReady &rowsReady) {
            return writeDerived(photo, rowsReady, slot.downscaled, derived);
        });
    });
    return decode(image.workingPath, slot);
}

// Each smaller picture is scaled from the smallest one already made that is at least its size, so
// the full photograph is read once unless a smaller copy would have to be enlarged (the downscaled
// copy of a tall, finely measured photograph is narrower than its list picture).
bool CPackagePictures::writeDerived(
    const QImage &full, const RowsReady &rowsReady, QImage &downscaledCopy, const Derived &derived)
{
    // Scaling the photograph follows its rows as they are decoded.
    const auto scaledTo = [&](const QImage &from, QSize size) {
        return SmoothShrink::Scaled(from, size, &from == &full ? rowsReady : RowsReady());
    };
    const QSize size = full.size();
    const bool downscaling = derived.downscale > 0;
    downscaledCopy = downscaling
        ? scaledTo(full, ImageServices::fittedSize(size, DownscaledBox(size, derived.downscale)))
        : QImage();
    const QImage *downscaled = downscaling ? &downscaledCopy : nullptr;
    const QSize listSize = ImageServices::fittedSize(size, kListBox);
    const QImage list = scaledTo(smallestCovering(listSize, {downscaled, &full}), listSize);
    const QSize smallSize = ImageServices::fittedSize(size, kSmallBox);
    const QImage small = scaledTo(smallestCovering(smallSize, {&list, downscaled, &full}), smallSize);
    if ((downscaled && downscaled->isNull()) || list.isNull() || small.isNull())
        return false; // the photograph's rows were given up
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
