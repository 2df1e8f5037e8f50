#include "imageservices.h"

#include "jpegencoder.h"

#include <QBuffer>
#include <QFile>
#include <QIODevice>
#include <QImageReader>
#include <QPainter>
#include <QSaveFile>

#include <algorithm>
#include <functional>

namespace ImageServices {

namespace {

// The decoder's own reduction is only a first step: it stops at a power of two, and the last
// step to the exact size is made with smooth scaling from at least twice that size.
constexpr int kDecodeReserve = 2;
// Asks the JPEG decoder for its accurate transform and smooth scaling.
constexpr int kDecodeQuality = 75;

QByteArray encoderFormat(const QString &format)
{
    const QByteArray name = format.toLower().toLatin1();
    return name == "jpg" ? QByteArray("jpeg") : name;
}

// Decodes a file's bytes, leaving alone the orientation it may carry; prepare sets the reader up
// first. Nothing when they cannot be decoded, or claim a size beyond the bound.
std::optional<QImage> decodeBytes(QByteArray bytes, const std::function<void(QImageReader &)> &prepare)
{
    if (JpegDecoder::HasTooManyScans(bytes)) // Qt's JPEG reader has no limit of its own
        return std::nullopt;
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    reader.setAutoTransform(false);
    if (!AnnouncesDecodableSize(reader))
        return std::nullopt;
    prepare(reader);
    QImage picture;
    if (!reader.read(&picture) || picture.isNull())
        return std::nullopt;
    return picture;
}

} // namespace

std::optional<QByteArray> wholeFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

bool IsDecodableSize(QSize size)
{
    return size.isValid() && !size.isEmpty() && qint64(size.width()) * size.height() <= kMaxPhotoPixels;
}

bool AnnouncesDecodableSize(QImageReader &reader)
{
    static const bool limited = (QImageReader::setAllocationLimit(kMaxPhotoMegabytes), true);
    Q_UNUSED(limited);
    return IsDecodableSize(reader.size());
}

QImage onWhite(const QImage &picture)
{
    if (!picture.hasAlphaChannel())
        return picture.convertToFormat(kPhotoFormat);
    QImage result = newBitmap(picture.width(), picture.height());
    QPainter painter(&result);
    painter.drawImage(0, 0, picture);
    return result;
}

std::optional<QImage> loadPhoto(const QString &path, QImage reuse, const JpegDecoder::RowsDone &rowsDone)
{
    std::optional<QByteArray> bytes = wholeFile(path);
    if (!bytes)
        return std::nullopt;
    return decodePhoto(std::move(*bytes), std::move(reuse), rowsDone);
}

std::optional<QImage> decodePhoto(QByteArray bytes, QImage reuse, const JpegDecoder::RowsDone &rowsDone)
{
    // Most photographs are JPEGs that libjpeg decodes straight into the program's pixel format;
    // everything else, and whatever it turns down, goes through the image reader.
    if (std::optional<QImage> photo = JpegDecoder::Decode(bytes, std::move(reuse), rowsDone))
        return photo;
    const std::optional<QImage> picture = decodeBytes(std::move(bytes), [](QImageReader &) {});
    if (!picture)
        return std::nullopt;
    return onWhite(*picture);
}

std::optional<FittedPicture> loadFitted(const QString &path, QSize box)
{
    std::optional<QByteArray> bytes = wholeFile(path);
    if (!bytes)
        return std::nullopt;
    return decodeFitted(std::move(*bytes), box);
}

std::optional<FittedPicture> decodeFitted(QByteArray bytes, QSize box)
{
    QSize announced;
    bool reduced = false;
    const std::optional<QImage> decoded = decodeBytes(std::move(bytes), [&](QImageReader &reader) {
        reader.setQuality(kDecodeQuality);
        announced = reader.size();
        const QSize reducedSize = fittedSize(announced, box) * kDecodeReserve;
        if (announced.isValid() && announced.width() >= reducedSize.width()
            && announced.height() >= reducedSize.height())
            reader.setScaledSize(reducedSize);
        reduced = reader.scaledSize().isValid();
    });
    if (!decoded)
        return std::nullopt;
    const QSize fullSize = reduced ? announced : decoded->size();
    const QSize size = fittedSize(fullSize, box);
    return FittedPicture {onWhite(decoded->scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)), fullSize};
}

std::optional<QImage> loadPicture(const QString &resourcePath)
{
    // Named as PNG and nothing else: guessing would load every picture format's plugin first.
    QImageReader reader(resourcePath, "png");
    reader.setAutoDetectImageFormat(false);
    QImage picture;
    if (!reader.read(&picture) || picture.isNull())
        return std::nullopt;
    return picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage newBitmap(int width, int height)
{
    QImage bitmap(width, height, kPhotoFormat);
    bitmap.fill(Qt::white);
    return bitmap;
}

QSize fittedSize(QSize picture, QSize box)
{
    if (picture.isEmpty())
        return {};
    const double factor = std::min(double(box.width()) / picture.width(), double(box.height()) / picture.height());
    return {std::max(1, int(picture.width() * factor)), std::max(1, int(picture.height() * factor))};
}

QImage fitIntoBox(const QImage &picture, QSize box)
{
    const QSize size = fittedSize(picture.size(), box);
    if (size.isEmpty())
        return {};
    return onWhite(picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

std::optional<QImage> copyArea(const QImage &picture, const QRect &area)
{
    const QRect inside = area.intersected(picture.rect());
    if (inside.isEmpty())
        return std::nullopt;
    return picture.copy(inside);
}

bool saveJpeg(const QImage &picture, const QString &path, int quality)
{
    return saveImage(picture, path, QStringLiteral("jpeg"), quality);
}

bool saveImage(const QImage &picture, const QString &path, const QString &format, int quality)
{
    if (picture.isNull())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray encoder = encoderFormat(format);
    const int stated = quality > 0 ? std::min(quality, 100) : -1;
    if (!(encoder == "jpeg" ? writeJpeg(picture, file, stated) : picture.save(&file, encoder.constData(), stated))) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool writeJpeg(const QImage &picture, QIODevice &device, int quality)
{
    if (JpegEncoder::Takes(picture))
        return JpegEncoder::Write(picture, device, quality);
    return !picture.isNull() && picture.save(&device, "jpeg", quality);
}

} // namespace ImageServices
