#include "jpegdecoder.h"

#include "imageservices.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE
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

void stayQuiet(j_common_ptr, int) { }

constexpr J_COLOR_SPACE kPhotoColourSpace = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;

bool decodableSize(const jpeg_decompress_struct &info)
{
    return info.image_width > 0 && info.image_height > 0
        && qint64(info.image_width) * info.image_height * kBytesPerPixel
        <= qint64(ImageServices::kMaxPhotoMegabytes) * 1024 * 1024;
}

// Everything that libjpeg may leave by its error jump: no object here needs its destructor run.
bool decodeRows(jpeg_decompress_struct &info, QImage &picture, const RowsDone &rowsDone)
{
    jpeg_read_header(&info, TRUE);
    if (!decodableSize(info) || (info.jpeg_color_space != JCS_YCbCr && info.jpeg_color_space != JCS_GRAYSCALE
                                    && info.jpeg_color_space != JCS_RGB))
        return false;
    info.out_color_space = kPhotoColourSpace;
    jpeg_start_decompress(&info);
    const QSize size(int(info.output_width), int(info.output_height));
    const bool fits = picture.size() == size && picture.format() == ImageServices::kPhotoFormat && picture.isDetached();
    if (!fits)
        picture = QImage(size, ImageServices::kPhotoFormat);
    if (picture.isNull())
        return false;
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
        jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(bytes.constData()), static_cast<unsigned long>(bytes.size()));
        decoded = decodeRows(info, picture, rowsDone);
    }
    jpeg_destroy_decompress(&info);
    if (!decoded)
        return std::nullopt;
    return picture;
}

} // namespace JpegDecoder
