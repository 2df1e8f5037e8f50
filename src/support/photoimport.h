#pragma once

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <variant>

// Where a seller's photograph enters a product: its working copy is made once, upright and in
// sRGB, so the canvas, the thumbnails, the measurement, the print and the upload all see the same
// pixels; nothing of the camera's metadata (position, device) goes into a re-made copy.
namespace PhotoImport {

// The file name suffixes of the photographs that can be added, for the file dialog's filter.
inline const QStringList kSuffixes {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("jpe"),
    QStringLiteral("png"), QStringLiteral("bmp"), QStringLiteral("heic"), QStringLiteral("heif"),
    QStringLiteral("webp")};

// The box a photograph's thumbnail is fitted into.
constexpr QSize kThumbnailBox {140, 140};

// One thing done to the photograph on its way in; detail says what it was done from.
struct Step
{
    enum Kind
    {
        Rotated, // detail: the camera's orientation number, 2 to 8
        ColourConverted, // detail: the description of the photograph's colour profile
        FormatConverted, // detail: the photograph's own format ("HEIC", "WebP", "PNG", "BMP", "JPEG")
        MetadataDropped, // the camera's data (Exif, XMP, comments) is not in the working copy
    };
    Kind kind;
    QString detail;
    bool operator==(const Step &) const = default;
};

struct ImportedPhoto
{
    QString workingPath;
    QSize fullSize; // upright
    QImage thumbnail; // fitted into kThumbnailBox on white
    QList<Step> steps; // empty when the working copy is the file itself
};

struct ImportRefusal
{
    enum Reason
    {
        AlreadyAdded, // a working copy of that file name is there: not an error for the seller
        Unreadable,
        Unsupported,
        Damaged,
        TooLarge,
        NotWritten,
        TooManyScans, // a JPEG that would keep the decoder busy for minutes
        CutShort, // the file ends before the picture does
    };
    Reason reason;
    QString message; // one Korean sentence naming the file and saying why
};

// Makes the working copy of the photograph at source in workFolder, under the photograph's own
// file name (the name is what tells a photograph already added), whatever format is written into
// it. A plain upright sRGB JPEG is copied as it is; anything else is decoded once, turned upright,
// converted to sRGB and written with no metadata: as JPEG at quality 100, or as PNG when it has
// transparent parts. A refused photograph leaves nothing in workFolder. It touches nothing but the
// files, so it may run on any thread.
using Outcome = std::variant<ImportedPhoto, ImportRefusal>;
Outcome ImportPhoto(const QString &source, const QString &workFolder);

} // namespace PhotoImport
