#include "jpegdecoder.h"

#include "imageservices.h"
#include "jpegerrorjump.h"
#include "photoorientation.h"

#include <QColorSpace>

#include <algorithm>
#include <cstring>

namespace JpegDecoder {

namespace {

constexpr int kRowsPerBand = 64;
constexpr qint64 kBytesPerPixel = 4;
constexpr unsigned kIccHeader = 14; // "ICC_PROFILE\0", the chunk's number and the count
// Enough of an Exif, XMP or IPTC block or a comment to tell that the file carries one.
constexpr unsigned kMetadataPrefix = 16;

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

bool isIccChunk(const jpeg_saved_marker_ptr marker)
{
    constexpr unsigned kIccSmallest = 128 + 4 + kIccHeader;
    return marker->marker == JPEG_APP0 + 2 && marker->data_length > kIccSmallest
        && std::memcmp(marker->data, "ICC_PROFILE", sizeof("ICC_PROFILE")) == 0;
}

// The colour profile, gathered from its chunks in the order they came.
QByteArray iccProfileOf(const jpeg_decompress_struct &info)
{
    QByteArray icc;
    for (jpeg_saved_marker_ptr marker = info.marker_list; marker; marker = marker->next) {
        if (isIccChunk(marker))
            icc.append(
                reinterpret_cast<const char *>(marker->data) + kIccHeader, qsizetype(marker->data_length - kIccHeader));
    }
    return icc;
}

// The comments as texts ("key: value", or a description) and the colour profile, as the image
// reader gives them.
void keepMarkers(const jpeg_decompress_struct &info, QImage &picture)
{
    for (jpeg_saved_marker_ptr marker = info.marker_list; marker; marker = marker->next) {
        if (marker->marker != JPEG_COM)
            continue;
        const QString text
            = QString::fromUtf8(reinterpret_cast<const char *>(marker->data), qsizetype(marker->data_length));
        const qsizetype colon = text.indexOf(QLatin1String(": "));
        if (colon == -1 || text.indexOf(QLatin1Char(' ')) < colon)
            picture.setText(QStringLiteral("Description"), text);
        else
            picture.setText(text.left(colon), text.mid(colon + 2));
    }
    const QByteArray icc = iccProfileOf(info);
    picture.setColorSpace(icc.isEmpty() ? QColorSpace() : QColorSpace::fromIccProfile(icc));
}

// What the image reader keeps besides the pixels, kept the same way, so that a picture saved again
// is written as before.
void keepDetails(const jpeg_decompress_struct &info, QImage &picture)
{
    keepDensity(info, picture);
    keepMarkers(info, picture);
}

// Stops the decode, through the error jump, once the input goes past the last scan allowed.
void limitScans(j_common_ptr common)
{
    const auto *info = reinterpret_cast<j_decompress_ptr>(common);
    if (info->input_scan_number > kMaxScans)
        common->err->error_exit(common);
}

bool decodableSize(const jpeg_decompress_struct &info)
{
    return info.image_width > 0 && info.image_height > 0
        && qint64(info.image_width) * info.image_height * kBytesPerPixel
        <= qint64(ImageServices::kMaxPhotoMegabytes) * 1024 * 1024;
}

// What follows may be left by libjpeg's error jump: no object in it needs its destructor run.

bool startDecoding(jpeg_decompress_struct &info, int denominator = 1)
{
    jpeg_save_markers(&info, JPEG_COM, 0xFFFF);
    jpeg_save_markers(&info, JPEG_APP0 + 2, 0xFFFF); // colour profiles
    jpeg_read_header(&info, TRUE);
    if (!decodableSize(info)
        || (info.jpeg_color_space != JCS_YCbCr && info.jpeg_color_space != JCS_GRAYSCALE
            && info.jpeg_color_space != JCS_RGB))
        return false;
    info.out_color_space = kPhotoColourSpace;
    info.scale_num = 1;
    info.scale_denom = unsigned(denominator);
    jpeg_start_decompress(&info);
    return true;
}

// Reads the rows up to end into consecutive rows of bits.
void readRows(jpeg_decompress_struct &info, int end, uchar *bits, qsizetype stride)
{
    while (int(info.output_scanline) < end) {
        JSAMPROW row = bits;
        bits += stride * qsizetype(jpeg_read_scanlines(&info, &row, 1));
    }
}

QSize outputSize(const jpeg_decompress_struct &info)
{
    return {int(info.output_width), int(info.output_height)};
}

bool decodeRows(jpeg_decompress_struct &info, QImage &picture, const RowsDone &rowsDone)
{
    const QSize size = outputSize(info);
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
        readRows(info, end, bits + qsizetype(first) * stride, stride);
        if (rowsDone)
            rowsDone(picture, first, end);
    }
    jpeg_finish_decompress(&info);
    return true;
}

// Decodes band by band into band's memory and puts each band at its upright place.
bool decodeUpright(
    jpeg_decompress_struct &info, PhotoOrientation::Transformations transformations, QImage &upright, QImage &band)
{
    const QSize stored = outputSize(info);
    upright = QImage(PhotoOrientation::UprightSize(stored, transformations), ImageServices::kPhotoFormat);
    band = QImage(stored.width(), kRowsPerBand, ImageServices::kPhotoFormat);
    if (upright.isNull() || band.isNull())
        return false;
    keepDetails(info, upright);
    while (info.output_scanline < info.output_height) {
        const int first = int(info.output_scanline);
        const int end = std::min(first + kRowsPerBand, stored.height());
        readRows(info, end, band.bits(), band.bytesPerLine());
        PhotoOrientation::PlaceRows(
            band.constBits(), band.bytesPerLine(), first, end, stored, transformations, upright);
    }
    jpeg_finish_decompress(&info);
    return true;
}

bool decodeInks(jpeg_decompress_struct &info, Inks &inks)
{
    jpeg_read_header(&info, TRUE);
    if (!decodableSize(info) || (info.jpeg_color_space != JCS_CMYK && info.jpeg_color_space != JCS_YCCK))
        return false;
    info.out_color_space = JCS_CMYK;
    inks.inverted = info.saw_Adobe_marker;
    jpeg_start_decompress(&info);
    inks.samples = QImage(outputSize(info), ImageServices::kPhotoFormat);
    if (inks.samples.isNull() || info.output_components != 4)
        return false;
    readRows(info, int(info.output_height), inks.samples.bits(), inks.samples.bytesPerLine());
    jpeg_finish_decompress(&info);
    return true;
}

bool readHeader(jpeg_decompress_struct &info, Header &header)
{
    jpeg_save_markers(&info, JPEG_APP0 + 2, 0xFFFF); // colour profiles
    for (const int marker : {JPEG_APP0 + 1, JPEG_APP0 + 13, JPEG_COM}) // Exif and XMP, IPTC, comments
        jpeg_save_markers(&info, marker, kMetadataPrefix);
    jpeg_read_header(&info, TRUE);
    header.size = QSize(int(info.image_width), int(info.image_height));
    header.iccProfile = iccProfileOf(info);
    for (jpeg_saved_marker_ptr marker = info.marker_list; marker; marker = marker->next)
        header.carriesMetadata = header.carriesMetadata || !isIccChunk(marker);
    return true;
}

// Runs decode on the bytes with libjpeg's errors turned into a false result.
bool withDecompressor(const QByteArray &bytes, const std::function<bool(jpeg_decompress_struct &)> &decode)
{
    jpeg_decompress_struct info {};
    JpegErrorJump error {};
    info.err = error.Manager();
    jpeg_create_decompress(&info);
    jpeg_progress_mgr progress {};
    progress.progress_monitor = limitScans;
    info.progress = &progress;
    volatile bool decoded = false; // read again after a jump back
    if (setjmp(error.jump) == 0) {
        jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(bytes.constData()),
            static_cast<unsigned long>(bytes.size()));
        decoded = decode(info);
    }
    jpeg_destroy_decompress(&info);
    return decoded;
}

// Walks the segments of a JPEG held in memory, from its start to its end of image, skipping the
// entropy-coded data of each scan; visit gets each segment's marker and its bytes from its length
// field on (at least 7 of them), and stops the walk by returning false. True when the walk came to
// the end of image.
bool forEachSegment(const QByteArray &bytes, const std::function<bool(uchar marker, const uchar *segment)> &visit)
{
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype size = bytes.size();
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8)
        return false;
    constexpr qsizetype kSmallestRead = 7; // length, precision, height and width of a frame header
    qsizetype at = 2;
    while (at + 1 < size) {
        if (data[at] != 0xFF) { // entropy-coded data of the scan before
            const void *next = std::memchr(data + at, 0xFF, size_t(size - at));
            if (!next)
                return false;
            at = static_cast<const uchar *>(next) - data;
            continue;
        }
        const uchar marker = data[at + 1];
        // A stuffed byte, fill, a restart marker or TEM: no segment follows.
        if (marker == 0x00 || marker == 0xFF || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            ++at;
            continue;
        }
        if (marker == 0xD9)
            return true;
        if (at + 2 + kSmallestRead > size || !visit(marker, data + at + 2))
            return false;
        at += 2 + ((qsizetype(data[at + 2]) << 8) | data[at + 3]); // the segment, skipped whole
    }
    return false;
}

} // namespace

bool HasTooManyScans(const QByteArray &bytes)
{
    int scans = 0;
    forEachSegment(bytes, [&scans](uchar marker, const uchar *) { return marker != 0xDA || ++scans <= kMaxScans; });
    return scans > kMaxScans;
}

bool IsCutShort(const QByteArray &bytes)
{
    return bytes.startsWith("\xFF\xD8") && !forEachSegment(bytes, [](uchar, const uchar *) { return true; });
}

std::optional<QSize> StatedSize(const QByteArray &bytes)
{
    std::optional<QSize> size;
    forEachSegment(bytes, [&size](uchar marker, const uchar *segment) {
        // Start of frame, any process (C4, C8 and CC are other segments).
        if (marker < 0xC0 || marker > 0xCF || marker == 0xC4 || marker == 0xC8 || marker == 0xCC)
            return true;
        size = QSize((segment[5] << 8) | segment[6], (segment[3] << 8) | segment[4]);
        return false;
    });
    return size;
}

std::optional<QImage> Decode(const QByteArray &bytes, QImage picture, const RowsDone &rowsDone)
{
    if (!withDecompressor(bytes,
            [&](jpeg_decompress_struct &info) { return startDecoding(info) && decodeRows(info, picture, rowsDone); }))
        return std::nullopt;
    return picture;
}

std::optional<QImage> DecodeReduced(const QByteArray &bytes, int denominator)
{
    QImage picture;
    if (!withDecompressor(bytes, [&](jpeg_decompress_struct &info) {
            return startDecoding(info, denominator) && decodeRows(info, picture, {});
        }))
        return std::nullopt;
    return picture;
}

std::optional<QImage> DecodeUpright(const QByteArray &bytes, QImageIOHandler::Transformations transformations)
{
    if (transformations == QImageIOHandler::TransformationNone)
        return Decode(bytes, {});
    QImage upright;
    QImage band;
    if (!withDecompressor(bytes, [&](jpeg_decompress_struct &info) {
            return startDecoding(info) && decodeUpright(info, transformations, upright, band);
        }))
        return std::nullopt;
    return upright;
}

std::optional<Inks> DecodeInks(const QByteArray &bytes)
{
    Inks inks;
    if (!withDecompressor(bytes, [&](jpeg_decompress_struct &info) { return decodeInks(info, inks); }))
        return std::nullopt;
    return inks;
}

std::optional<Header> ReadHeader(const QByteArray &bytes)
{
    Header header;
    if (!withDecompressor(bytes, [&](jpeg_decompress_struct &info) { return readHeader(info, header); }))
        return std::nullopt;
    return header;
}

} // namespace JpegDecoder
