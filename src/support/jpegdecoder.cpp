#include "jpegdecoder.h"

#include "imageservices.h"

#include <QColorSpace>

#include <algorithm>
#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE
#include <cstring>
#include <jpeglib.h>

namespace JpegDecoder {

namespace {

constexpr int kRowsPerBand = 64;
constexpr qint64 kBytesPerPixel = 4;

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps back to
// where decoding started.
struct ErrorJump
{
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void jumpBack(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorJump *>(info->err)->jump, 1);
}

void stayQuiet(j_common_ptr, int)
{ }

constexpr J_COLOR_SPACE kPhotoColourSpace = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;

// Memory of earlier pictures is reused only without texts, which a picture cannot be rid of.
bool reusable(const QImage &picture, QSize size)
{
    return picture.size() == size && picture.format() == ImageServices::kPhotoFormat && picture.isDetached()
        && picture.textKeys().isEmpty();
}

// The density of the file's header as the image reader gives it: unset, that of a new picture.
void keepDensity(const jpeg_decompress_struct &info, QImage &picture)
{
    constexpr double kCmPerInch = 2.54;
    constexpr double kCmPerMetre = 100;
    static const QImage plain(1, 1, ImageServices::kPhotoFormat);
    int perMetreX = plain.dotsPerMeterX();
    int perMetreY = plain.dotsPerMeterY();
    if (info.density_unit == 1) {
        perMetreX = int(kCmPerMetre * info.X_density / kCmPerInch);
        perMetreY = int(kCmPerMetre * info.Y_density / kCmPerInch);
    } else if (info.density_unit == 2) {
        perMetreX = int(kCmPerMetre * info.X_density);
        perMetreY = int(kCmPerMetre * info.Y_density);
    }
    picture.setDotsPerMeterX(perMetreX);
    picture.setDotsPerMeterY(perMetreY);
}

// The comments as texts ("key: value", or a description) and the colour profile, gathered from
// its chunks, as the image reader gives them.
void keepMarkers(const jpeg_decompress_struct &info, QImage &picture)
{
    constexpr unsigned kIccHeader = 14; // "ICC_PROFILE\0", the chunk's number and the count
    constexpr unsigned kIccSmallest = 128 + 4 + kIccHeader;
    QByteArray icc;
    for (jpeg_saved_marker_ptr marker = info.marker_list; marker; marker = marker->next) {
        const auto *data = reinterpret_cast<const char *>(marker->data);
        if (marker->marker == JPEG_COM) {
            const QString text = QString::fromUtf8(data, qsizetype(marker->data_length));
            const qsizetype colon = text.indexOf(QLatin1String(": "));
            if (colon == -1 || text.indexOf(QLatin1Char(' ')) < colon)
                picture.setText(QStringLiteral("Description"), text);
            else
                picture.setText(text.left(colon), text.mid(colon + 2));
        } else if (marker->marker == JPEG_APP0 + 2 && marker->data_length > kIccSmallest
            && std::memcmp(data, "ICC_PROFILE", sizeof("ICC_PROFILE")) == 0) {
            icc.append(data + kIccHeader, qsizetype(marker->data_length - kIccHeader));
        }
    }
    picture.setColorSpace(icc.isEmpty() ? QColorSpace() : QColorSpace::fromIccProfile(icc));
}

// What the image reader keeps besides the pixels, kept the same way, so that a picture saved again
// is written as before.
void keepDetails(const jpeg_decompress_struct &info, QImage &picture)
{
    keepDensity(info, picture);
    keepMarkers(info, picture);
}

bool decodableSize(const jpeg_decompress_struct &info)
{
    return info.image_width > 0 && info.image_height > 0
        && qint64(info.image_width) * info.image_height * kBytesPerPixel
        <= qint64(ImageServices::kMaxPhotoMegabytes) * 1024 * 1024;
}

// Everything that libjpeg may leave by its error jump: no object here needs its destructor run.
bool decodeRows(jpeg_decompress_struct &info, QImage &picture, const RowsDone &rowsDone)
{
    jpeg_save_markers(&info, JPEG_COM, 0xFFFF);
    jpeg_save_markers(&info, JPEG_APP0 + 2, 0xFFFF); // colour profiles
    jpeg_read_header(&info, TRUE);
    if (!decodableSize(info)
        || (info.jpeg_color_space != JCS_YCbCr && info.jpeg_color_space != JCS_GRAYSCALE
            && info.jpeg_color_space != JCS_RGB))
        return false;
    info.out_color_space = kPhotoColourSpace;
    jpeg_start_decompress(&info);
    const QSize size(int(info.output_width), int(info.output_height));
    if (!reusable(picture, size))
        picture = QImage(size, ImageServices::kPhotoFormat);
    if (picture.isNull())
        return false;
    keepDetails(info, picture); // before anyone else holds the picture, which would copy it
    uchar *const bits = picture.bits();
    const qsizetype stride = picture.bytesPerLine();
    while (info.output_scanline < info.output_height) {
        const int first = int(info.output_scanline);
        const int end = std::min(first + kRowsPerBand, size.height());
        while (int(info.output_scanline) < end) {
            JSAMPROW row = bits + qsizetype(info.output_scanline) * stride;
            jpeg_read_scanlines(&info, &row, 1);
        }
        if (rowsDone)
            rowsDone(picture, first, end);
    }
    jpeg_finish_decompress(&info);
    return true;
}

} // namespace

std::optional<QImage> Decode(const QByteArray &bytes, QImage picture, const RowsDone &rowsDone)
{
    jpeg_decompress_struct info {};
    ErrorJump error {};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jumpBack;
    error.manager.emit_message = stayQuiet;
    jpeg_create_decompress(&info);
    volatile bool decoded = false; // read again after a jump back
    if (setjmp(error.jump) == 0) {
        jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(bytes.constData()),
            static_cast<unsigned long>(bytes.size()));
        decoded = decodeRows(info, picture, rowsDone);
    }
    jpeg_destroy_decompress(&info);
    if (!decoded)
        return std::nullopt;
    return picture;
}

} // namespace JpegDecoder
