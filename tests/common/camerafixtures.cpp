/*
 * Builds camera-like picture files in memory: an EXIF block written byte by byte, a JPEG with that
 * block spliced in, and a HEIC encoded through libheif. ExifBlock works out all its offsets first
 * and then appends the parts in that same order, so the two halves of it must change together. Its
 * result is what WithExif expects as its block.
 */
#include "camerafixtures.h"

#include <QImage>
#include <QtEndian>

#include <libheif/heif.h>

namespace CameraFixtures {

namespace {

enum ExifType : quint16
{
    Ascii = 2,
    Short = 3,
    Long = 4,
    Rational = 5,
};

// Byte order mark (2), the number 42 (2) and the offset of the first directory (4). An entry below
// is tag (2), type (2), count (4) and value (4).
constexpr int kTiffHeaderSize = 8;
constexpr int kEntrySize = 12;

void put16(QByteArray &bytes, quint16 value)
{
    char data[2];
    qToBigEndian(value, data);
    bytes.append(data, 2);
}

void put32(QByteArray &bytes, quint32 value)
{
    char data[4];
    qToBigEndian(value, data);
    bytes.append(data, 4);
}

// One directory entry whose value (at most four bytes) is held in the entry itself.
void putEntry(QByteArray &bytes, quint16 tag, ExifType type, quint32 count, quint32 valueOrOffset)
{
    put16(bytes, tag);
    put16(bytes, type);
    put32(bytes, count);
    // A value shorter than four bytes sits at the front of its field. Orientation 6 must be 00 06
    // 00 00; written as a 32-bit number it would be 00 00 00 06 and read back as 0.
    if (type == Short && count == 1) {
        put16(bytes, quint16(valueOrOffset));
        put16(bytes, 0);
    } else {
        put32(bytes, valueOrOffset);
    }
}

// Entry count, entries and the offset of the next directory: 30 bytes for two entries, 42 for
// three.
quint32 directorySize(int entries)
{
    return quint32(2 + entries * kEntrySize + 4);
}

} // namespace

QByteArray LatitudeBytes()
{
    QByteArray bytes;
    // Three fractions, numerator first: 37 degrees, 33 minutes and 1234 / 100 = 12.34 seconds, 24
    // bytes in all.
    for (const quint32 value : {37u, 1u, 33u, 1u, 1234u, 100u})
        put32(bytes, value);
    return bytes;
}

// Big-endian TIFF: the first directory (maker, orientation, pointer to the position's directory),
// the maker's text, then the position's directory and its latitude.
QByteArray ExifBlock(int orientation, bool withPosition)
{
    const int firstEntries = withPosition ? 3 : 2;
    // Offsets count from the "MM" mark, not from the "Exif" prefix added at the end. With a
    // position the maker's text starts at 8 + 42 = 50, without one at 8 + 30 = 38.
    const quint32 makerAt = kTiffHeaderSize + directorySize(firstEntries);
    const QByteArray maker = kMaker + '\0';
    const quint32 positionAt = makerAt + quint32(maker.size());
    const quint32 latitudeAt = positionAt + directorySize(2);

    // The explicit length keeps the zero byte, which would otherwise end the string.
    QByteArray tiff("MM\0\x2a", 4);
    put32(tiff, kTiffHeaderSize);
    put16(tiff, quint16(firstEntries));
    // TIFF wants entries in ascending tag order. The text's count includes its terminating zero.
    putEntry(tiff, 0x010F, Ascii, quint32(maker.size()), makerAt);
    putEntry(tiff, 0x0112, Short, 1, quint32(orientation));
    if (withPosition)
        putEntry(tiff, 0x8825, Long, 1, positionAt);
    put32(tiff, 0); // no next directory
    tiff.append(maker);
    if (withPosition) {
        put16(tiff, 2);
        putEntry(tiff, 0x0001, Ascii, 2, quint32('N') << 24); // north
        putEntry(tiff, 0x0002, Rational, 3, latitudeAt);
        put32(tiff, 0);
        tiff.append(LatitudeBytes());
    }
    return QByteArray("Exif\0\0", 6) + tiff;
}

QByteArray WithExif(const QByteArray &jpeg, const QByteArray &exifBlock)
{
    constexpr int kStartOfImage = 2;
    QByteArray segment("\xFF\xE1", 2);
    // The length field counts its own two bytes but not the marker, so a block can be at most
    // 65533 bytes.
    put16(segment, quint16(exifBlock.size() + 2));
    return jpeg.left(kStartOfImage) + segment + exifBlock + jpeg.mid(kStartOfImage);
}

QByteArray Heic(const QImage &picture, const QByteArray &iccProfile)
{
    heif_image *image = nullptr;
    heif_image_create(picture.width(), picture.height(), heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image);
    heif_image_add_plane(image, heif_channel_interleaved, picture.width(), picture.height(), 8);
    int stride = 0;
    uint8_t *plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            // Rows are found by the stride, since libheif may pad them beyond width * 3.
            uint8_t *target = plane + qsizetype(y) * stride + x * 3;
            target[0] = uint8_t(qRed(pixel));
            target[1] = uint8_t(qGreen(pixel));
            target[2] = uint8_t(qBlue(pixel));
        }
    }
    if (!iccProfile.isEmpty())
        heif_image_set_raw_color_profile(image, "prof", iccProfile.constData(), size_t(iccProfile.size()));
    heif_context *context = heif_context_alloc();
    heif_encoder *encoder = nullptr;
    heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder);
    heif_encoder_set_lossy_quality(encoder, 95);
    heif_context_encode_image(context, image, encoder, nullptr, nullptr);
    heif_encoder_release(encoder);
    heif_image_release(image);
    QByteArray bytes;
    // The callback is a C function pointer, so the lambda can capture nothing and gets the byte
    // array through the user data pointer.
    heif_writer writer {1, [](heif_context *, const void *data, size_t size, void *target) {
                            static_cast<QByteArray *>(target)->append(static_cast<const char *>(data), qsizetype(size));
                            return heif_error {heif_error_Ok, heif_suberror_Unspecified, ""};
                        }};
    heif_context_write(context, &writer, &bytes);
    heif_context_free(context);
    return bytes;
}

} // namespace CameraFixtures
