#pragma once

#include <QByteArray>

class QImage;

// What a phone writes into a photograph besides its pixels: an Exif block with the orientation the
// picture is stored in, the maker of the phone and, when asked, where the photograph was taken.
namespace CameraFixtures {

// The maker written into every block; it must never reach an uploaded file.
inline const QByteArray kMaker = QByteArrayLiteral("LumetraTestPhone");

// The latitude (37° 33′ 12.34″) as its three rationals are stored: the bytes of the position.
QByteArray LatitudeBytes();

// The Exif block (an APP1 segment's content, "Exif\0\0" first) with the orientation 1 … 8.
QByteArray ExifBlock(int orientation, bool withPosition);

// The JPEG with the block inserted as its first segment after the start of image.
QByteArray WithExif(const QByteArray &jpeg, const QByteArray &exifBlock);

// The picture as a phone's HEIC file (HEVC at quality 95), with the colour profile when one is given.
QByteArray Heic(const QImage &picture, const QByteArray &iccProfile = {});

} // namespace CameraFixtures
