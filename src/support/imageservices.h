#pragma once

#include "jpegdecoder.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <optional>

class QIODevice;
class QImageReader;

// Decoding, scaling and JPEG saving of photographs and the program's pictures.
namespace ImageServices {

// The pixel format photographs are kept in: 24-bit colour in Qt's native opaque 32-bit pixels,
// which JPEG decodes into directly and QPainter draws fastest.
constexpr QImage::Format kPhotoFormat = QImage::Format_RGB32;

// The largest photograph the program decodes: 1 GiB of pixels, about 268 megapixels, far beyond
// any camera. A picture whose header claims more is refused before any memory is taken for it,
// and Qt's own decoders are held to the same bound for pictures whose header lies.
constexpr int kMaxPhotoMegabytes = 1024;
constexpr qint64 kMaxPhotoPixels = qint64(kMaxPhotoMegabytes) * 1024 * 1024 / 4;
bool IsDecodableSize(QSize size);
bool AnnouncesDecodableSize(QImageReader &reader);

// Read whole and closed at once: decoding works on memory and never holds the file open.
std::optional<QByteArray> wholeFile(const QString &path);

// JPEG, PNG and BMP; transparent parts are laid on white. The file is read whole and closed
// before decoding, so it can be replaced or deleted as soon as this returns. A JPEG of reuse's
// size is decoded into reuse's memory, unless another picture shares it, and rowsDone hears of its
// rows as they are written.
std::optional<QImage> loadPhoto(const QString &path, QImage reuse = {}, const JpegDecoder::RowsDone &rowsDone = {});
// The same for a file's bytes read before.
std::optional<QImage> decodePhoto(QByteArray bytes, QImage reuse = {}, const JpegDecoder::RowsDone &rowsDone = {});

// The picture in kPhotoFormat, its transparent parts laid on white; a picture in that format
// already comes back as it is, sharing its pixels.
QImage onWhite(const QImage &picture);

// A PNG of the program's resources (":/..."), with its alpha.
std::optional<QImage> loadPicture(const QString &resourcePath);

// A blank opaque surface to draw on.
QImage newBitmap(int width, int height);

// Scales by min(W/w, H/h), enlarging as well as reducing, each side cut to whole pixels (at least
// one), with smooth interpolation on white. The result has the fitted size, not the box size.
QSize fittedSize(QSize picture, QSize box);
QImage fitIntoBox(const QImage &picture, QSize box);

// A picture fitted into box as fitIntoBox fits it, read straight from a file, and the file's full
// pixel size. A JPEG at least twice the fitted size is decoded at a reduced scale by the decoder
// itself, which gives the same small picture several times faster than a full decode.
struct FittedPicture
{
    QImage picture;
    QSize fullSize;
};
std::optional<FittedPicture> loadFitted(const QString &path, QSize box);
// The same for a file's bytes read before.
std::optional<FittedPicture> decodeFitted(QByteArray bytes, QSize box);

// The part of picture inside area, in the picture's own pixel format; nullopt when they do not meet.
std::optional<QImage> copyArea(const QImage &picture, const QRect &area);

// Saves as JPEG ("jpg" and "jpeg" both mean JPEG) at quality 1-100, or the encoder's default for 0
// or less. The picture is written beside the target and renamed over it, so a failed save leaves
// no partial file and never destroys the file it would have replaced.
bool saveJpeg(const QImage &picture, const QString &path, int quality);
bool saveImage(const QImage &picture, const QString &path, const QString &format, int quality);
// Writes picture to device as JPEG at quality 0-100 (negative: the encoder's default); the
// program's 32-bit pictures go straight from their memory to libjpeg.
bool writeJpeg(const QImage &picture, QIODevice &device, int quality);

} // namespace ImageServices
