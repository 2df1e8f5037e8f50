#include "jpegencoder.h"

#include "jpegerrorjump.h"

#include <QColorSpace>
#include <QIODevice>
#include <QMap>

#include <algorithm>
#include <cmath>
#include <memory>

namespace JpegEncoder {

namespace {

constexpr int kDefaultQuality = 75;
constexpr int kRowsPerCall = 16;
// A marker holds at most 65533 bytes after its length; an ICC chunk starts with its signature
// ("ICC_PROFILE\0"), its number and the count of chunks.
constexpr int kLongestMarker = 65533;
const QByteArray kIccSignature("ICC_PROFILE", 12);

constexpr J_COLOR_SPACE kPixelLayout = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;

// The encoded bytes go to the device a buffer at a time: a photograph's JPEG is never held whole.
constexpr size_t kBufferBytes = 64 * 1024;

struct DeviceDestination
{
    jpeg_destination_mgr manager; // first: libjpeg knows the destination by it
    QIODevice *device = nullptr;
    bool failed = false; // the device did not take all it was given: the rest is let go
    JOCTET buffer[kBufferBytes];
};

DeviceDestination &destinationOf(j_compress_ptr info)
{
    return *reinterpret_cast<DeviceDestination *>(info->dest);
}

void startBuffer(j_compress_ptr info)
{
    DeviceDestination &destination = destinationOf(info);
    destination.manager.next_output_byte = destination.buffer;
    destination.manager.free_in_buffer = kBufferBytes;
}

void writeOut(j_compress_ptr info, size_t bytes)
{
    DeviceDestination &destination = destinationOf(info);
    const char *data = reinterpret_cast<const char *>(destination.buffer);
    if (!destination.failed && destination.device->write(data, qint64(bytes)) != qint64(bytes))
        destination.failed = true;
}

boolean bufferFull(j_compress_ptr info)
{
    writeOut(info, kBufferBytes);
    startBuffer(info);
    return TRUE;
}

void finishBuffer(j_compress_ptr info)
{
    writeOut(info, kBufferBytes - destinationOf(info).manager.free_in_buffer);
}

// Dots per inch when the picture's resolution is nearer a whole number of them than of dots per
// centimetre, else dots per centimetre.
void setDensity(jpeg_compress_struct &info, const QImage &picture)
{
    const double perMetreX = picture.dotsPerMeterX();
    const double perMetreY = picture.dotsPerMeterY();
    const auto offWhole = [](double value) { return std::abs(value - std::round(value)); };
    const double offInch = offWhole(perMetreX * 2.54 / 100) + offWhole(perMetreY * 2.54 / 100);
    const double offCm = (offWhole(perMetreX / 100) + offWhole(perMetreY / 100)) * 2.54;
    if (offInch < offCm) {
        info.density_unit = 1;
        info.X_density = UINT16(std::lround(perMetreX * 2.54 / 100));
        info.Y_density = UINT16(std::lround(perMetreY * 2.54 / 100));
    } else {
        info.density_unit = 2;
        info.X_density = UINT16((picture.dotsPerMeterX() + 50) / 100);
        info.Y_density = UINT16((picture.dotsPerMeterY() + 50) / 100);
    }
}

// The picture's texts, one comment each, sorted by key.
void writeComments(jpeg_compress_struct &info, const QImage &picture)
{
    QMap<QString, QString> texts;
    for (const QString &key : picture.textKeys()) {
        if (!key.isEmpty())
            texts.insert(key, picture.text(key));
    }
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
        const QByteArray comment = (it.key().toUtf8() + ": " + it.value().toUtf8()).left(kLongestMarker);
        jpeg_write_marker(&info, JPEG_COM, reinterpret_cast<const JOCTET *>(comment.constData()),
            static_cast<unsigned>(comment.size()));
    }
}

// The pixels written are red, green and blue. A profile of grey or printing inks that a picture
// kept from its file describes none of them: colour-managed viewers refuse it or misread the
// colours, so it is left out where Qt's writer would write it.
bool describesRgb(const QColorSpace &space)
{
    constexpr int kIccColourSpaceAt = 16;
    return space.isValid() && space.iccProfile().mid(kIccColourSpaceAt, 4) == QByteArrayLiteral("RGB ");
}

void writeIccProfile(jpeg_compress_struct &info, const QImage &picture)
{
    if (!describesRgb(picture.colorSpace()))
        return;
    const QByteArray icc = picture.colorSpace().iccProfile();
    const qsizetype perChunk = kLongestMarker - kIccSignature.size() - 2;
    const int chunks = int((icc.size() + perChunk - 1) / perChunk);
    for (int chunk = 0; chunk < chunks; ++chunk) {
        const QByteArray data = icc.mid(chunk * perChunk, perChunk);
        jpeg_write_m_header(&info, JPEG_APP0 + 2, static_cast<unsigned>(kIccSignature.size() + 2 + data.size()));
        for (const char byte : kIccSignature)
            jpeg_write_m_byte(&info, byte);
        jpeg_write_m_byte(&info, chunk + 1);
        jpeg_write_m_byte(&info, chunks);
        for (const char byte : data)
            jpeg_write_m_byte(&info, byte);
    }
}

bool encode(jpeg_compress_struct &info, const QImage &picture, int quality, const RowsReady &rowsReady)
{
    info.image_width = JDIMENSION(picture.width());
    info.image_height = JDIMENSION(picture.height());
    info.input_components = 4;
    info.in_color_space = kPixelLayout;
    jpeg_set_defaults(&info);
    setDensity(info, picture);
    jpeg_set_quality(&info, quality >= 0 ? std::min(quality, 100) : kDefaultQuality, TRUE);
    jpeg_start_compress(&info, TRUE);
    writeComments(info, picture);
    writeIccProfile(info, picture);
    JSAMPROW rows[kRowsPerCall];
    while (info.next_scanline < info.image_height) {
        const int first = int(info.next_scanline);
        const int count = std::min(kRowsPerCall, picture.height() - first);
        if (rowsReady && !rowsReady(first + count))
            return false;
        for (int i = 0; i < count; ++i)
            rows[i] = const_cast<JSAMPROW>(picture.constScanLine(first + i)); // libjpeg only reads them
        jpeg_write_scanlines(&info, rows, JDIMENSION(count));
    }
    jpeg_finish_compress(&info);
    return true;
}

} // namespace

bool Takes(const QImage &picture)
{
    switch (picture.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return !picture.isNull();
    default:
        return false;
    }
}

bool Write(const QImage &picture, QIODevice &device, int quality, const RowsReady &rowsReady)
{
    if (!Takes(picture))
        return false;
    jpeg_compress_struct info {};
    JpegErrorJump error {};
    info.err = error.Manager();
    jpeg_create_compress(&info);
    const auto destination = std::make_unique<DeviceDestination>();
    destination->manager.init_destination = startBuffer;
    destination->manager.empty_output_buffer = bufferFull;
    destination->manager.term_destination = finishBuffer;
    destination->device = &device;
    info.dest = &destination->manager;
    volatile bool encoded = false; // read again after a jump back
    if (setjmp(error.jump) == 0)
        encoded = encode(info, picture, quality, rowsReady);
    jpeg_destroy_compress(&info);
    return encoded && !destination->failed;
}

} // namespace JpegEncoder
