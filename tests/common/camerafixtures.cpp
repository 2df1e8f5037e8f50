#include "camerafixtures.h"

#include <QtEndian>

namespace CameraFixtures {

namespace {

enum ExifType : quint16
{
    Ascii = 2,
    Short = 3,
    Long = 4,
    Rational = 5,
};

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
    if (type == Short && count == 1) {
        put16(bytes, quint16(valueOrOffset));
        put16(bytes, 0);
    } else {
        put32(bytes, valueOrOffset);
    }
}

quint32 directorySize(int entries)
{
    return quint32(2 + entries * kEntrySize + 4);
}

} // namespace

QByteArray LatitudeBytes()
{
    QByteArray bytes;
    for (const quint32 value : {37u, 1u, 33u, 1u, 1234u, 100u})
        put32(bytes, value);
    return bytes;
}

// Big-endian TIFF: the first directory (maker, orientation, pointer to the position's directory),
// the maker's text, then the position's directory and its latitude.
QByteArray ExifBlock(int orientation, bool withPosition)
{
    const int firstEntries = withPosition ? 3 : 2;
    const quint32 makerAt = kTiffHeaderSize + directorySize(firstEntries);
    const QByteArray maker = kMaker + '\0';
    const quint32 positionAt = makerAt + quint32(maker.size());
    const quint32 latitudeAt = positionAt + directorySize(2);

    QByteArray tiff("MM\0\x2a", 4);
    put32(tiff, kTiffHeaderSize);
    put16(tiff, quint16(firstEntries));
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
    put16(segment, quint16(exifBlock.size() + 2));
    return jpeg.left(kStartOfImage) + segment + exifBlock + jpeg.mid(kStartOfImage);
}

} // namespace CameraFixtures
