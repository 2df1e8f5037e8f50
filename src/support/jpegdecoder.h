#pragma once

#include <QByteArray>
#include <QImage>
#include <QImageIOHandler>
#include <QSize>

#include <functional>
#include <optional>

// Decodes JPEG photographs with libjpeg straight into 32-bit pixels, the format the program works
// in, without the conversion pass a general image reader makes. The pixels are those of any other
// libjpeg decode with the library's defaults; density, comments and colour profile are kept as
// Qt's image reader keeps them.
namespace JpegDecoder {

// The most scans a JPEG may have. Cameras and image programs write one to a dozen or so; each
// scan of a progressive JPEG costs a pass over the whole picture, so a small file of thousands
// of scans would keep a decoder busy for minutes. Pictures with more are refused by every
// decoder of the program.
constexpr int kMaxScans = 100;

// Whether bytes are a JPEG with more than kMaxScans scans, counted from its markers without
// decoding anything.
bool HasTooManyScans(const QByteArray &bytes);

// Whether bytes that start as a JPEG end before its end-of-image marker: a file cut short, which
// decoders fill up with grey without failing. What follows the marker (a phone's video, say) is
// not looked at.
bool IsCutShort(const QByteArray &bytes);

// The size a JPEG's frame header states, read from its markers alone: also one beyond what
// libjpeg reads (65500 pixels a side). Nothing when bytes hold no frame header.
std::optional<QSize> StatedSize(const QByteArray &bytes);

// Told of each band of rows of the picture, first … end - 1, as soon as it is written: work on the
// rows above may start, on any thread, while the rest of the photograph decodes. first is even.
using RowsDone = std::function<void(const QImage &picture, int first, int end)>;

// Decodes a colour or grey JPEG held in memory, into picture's memory when it has the photograph's
// size and format and no other picture shares it. Nothing when the bytes are not such a JPEG, are
// damaged, have too many scans, or claim a size beyond ImageServices::kMaxPhotoMegabytes.
std::optional<QImage> Decode(const QByteArray &bytes, QImage picture, const RowsDone &rowsDone = {});

// The photograph reduced by the decoder itself to 1/denominator (2, 4 or 8) on each side, sides
// rounded up: several times faster than a full decode, as it leaves out the finest detail.
std::optional<QImage> DecodeReduced(const QByteArray &bytes, int denominator);

// The same decode turned upright as it goes (see PhotoOrientation), with no second full-size copy.
// The picture is new: nothing is reused.
std::optional<QImage> DecodeUpright(const QByteArray &bytes, QImageIOHandler::Transformations transformations);

// The inks of a CMYK or YCCK JPEG as stored (YCCK turned into CMYK), in a picture of 32-bit words
// that are no colours: cyan, magenta, yellow and black bytes in this order, for a colour profile
// to convert. inverted: 255 means no ink, as image programs write them (with an Adobe marker).
// Nothing for a JPEG of other colours, or one that cannot be decoded.
struct Inks
{
    QImage samples;
    bool inverted = false;
};
std::optional<Inks> DecodeInks(const QByteArray &bytes);

// What a JPEG's header tells without decoding its pixels.
struct Header
{
    QSize size;
    QByteArray iccProfile; // empty without one
    bool carriesMetadata = false; // Exif (camera, time, position), XMP, IPTC or comments
};
std::optional<Header> ReadHeader(const QByteArray &bytes);

} // namespace JpegDecoder
