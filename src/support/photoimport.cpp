#include "photoimport.h"

#include "heifreader.h"
#include "imageservices.h"
#include "jpegdecoder.h"
#include "photoorientation.h"
#include "profileconversion.h"

#include <QBuffer>
#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QLocale>

#include <optional>

namespace PhotoImport {

namespace {

using PhotoOrientation::Transformations;

constexpr int kJpegQuality = 100;
const QByteArray kJpeg = QByteArrayLiteral("jpeg");
const QByteArray kPng = QByteArrayLiteral("png");
const QByteArray kHeif = QByteArrayLiteral("heif");

// A decoded photograph and what is still to be done to it.
struct Decoded
{
    QImage picture;
    QByteArray sourceFormat;
    Transformations transformations; // the camera's orientation, applied or not
    bool upright = false; // already turned as it decoded
    bool carriedMetadata = false;
    // The conversion of a profile Qt cannot convert; for a CMYK JPEG, whose picture holds its inks
    // rather than colours, made as it decodes.
    std::optional<ProfileConversion> conversion;
};

QString refusalText(ImportRefusal::Reason reason, const QString &fileName, QSize size)
{
    switch (reason) {
    case ImportRefusal::AlreadyAdded:
        return QStringLiteral("%1 사진은 이미 추가되어 있습니다.").arg(fileName);
    case ImportRefusal::Unreadable:
        return QStringLiteral("%1 파일을 열 수 없습니다.").arg(fileName);
    case ImportRefusal::Unsupported:
        return QStringLiteral("%1 파일은 추가할 수 없는 형식입니다. JPEG, PNG, BMP, HEIC, WebP 사진을 추가해 주세요.")
            .arg(fileName);
    case ImportRefusal::Damaged:
        return QStringLiteral("%1 파일이 손상되어 사진을 읽을 수 없습니다.").arg(fileName);
    case ImportRefusal::TooLarge:
        return QStringLiteral("%1 사진이 너무 큽니다(%2 × %3 픽셀). 사진 한 장은 %4 픽셀까지 추가할 수 있습니다.")
            .arg(fileName)
            .arg(size.width())
            .arg(size.height())
            .arg(QLocale(QLocale::Korean).toString(ImageServices::kMaxPhotoPixels));
    case ImportRefusal::NotWritten:
        return QStringLiteral("%1 사진을 작업 폴더에 저장하지 못했습니다.").arg(fileName);
    case ImportRefusal::CutShort:
        return QStringLiteral("%1 파일이 중간에 잘려 있어 사진의 일부가 없습니다. 원본 파일을 다시 복사해서 추가해 주세요.")
            .arg(fileName);
    case ImportRefusal::TooManyScans:
        return QStringLiteral("%1 파일은 JPEG 스캔이 %2개가 넘어 읽을 수 없습니다. 사진을 다시 저장해서 추가해 주세요.")
            .arg(fileName)
            .arg(JpegDecoder::kMaxScans);
    }
    return {};
}

ImportRefusal refused(ImportRefusal::Reason reason, const QString &fileName, QSize size = {})
{
    return {reason, refusalText(reason, fileName, size)};
}

QString formatName(const QByteArray &format)
{
    if (format == kHeif)
        return QStringLiteral("HEIC");
    if (format == "webp")
        return QStringLiteral("WebP");
    return QString::fromLatin1(format.toUpper());
}

// Qt converts profiles of red, green and blue made of primaries and tone curves; Little CMS the
// others (grey, printing inks, tables).
bool qtConverts(const QColorSpace &space)
{
    return space.isValid() && space != QColorSpace::SRgb
        && ProfileConversion::ModelOf(space.iccProfile()) == ProfileConversion::Model::Rgb;
}

// Pixels described by any profile but sRGB's are converted; the profile never goes further.
bool isSrgbOrNone(const QByteArray &iccProfile)
{
    return iccProfile.isEmpty() || QColorSpace::fromIccProfile(iccProfile) == QColorSpace::SRgb;
}

Transformations orientationOf(const QByteArray &bytes)
{
    QByteArray shared = bytes;
    QBuffer buffer(&shared);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, kJpeg);
    return reader.transformation();
}

// A JPEG whose frame header reads but that has no end of image, or a PNG without its end chunk:
// the decoders would make up the missing part in grey rather than fail. Bytes that never were a
// picture are left to the decoders, which call them damaged.
bool isCutShort(const QByteArray &bytes)
{
    if (bytes.startsWith("\x89PNG\r\n\x1A\n"))
        return !bytes.contains("IEND");
    return JpegDecoder::StatedSize(bytes) && JpegDecoder::IsCutShort(bytes);
}

// Upright already, in sRGB or saying nothing of its colours, and of a size that can be decoded:
// the file itself can be the working copy.
bool isPlainJpeg(const QByteArray &bytes)
{
    const std::optional<JpegDecoder::Header> header = JpegDecoder::ReadHeader(bytes);
    return header && ImageServices::IsDecodableSize(header->size) && isSrgbOrNone(header->iccProfile)
        && orientationOf(bytes) == QImageIOHandler::TransformationNone;
}

// The inks of a CMYK or YCCK JPEG with the conversion its printer's profile makes of them; false,
// with decoded as it was, for any other JPEG or a profile that cannot be read.
bool decodeInks(const QByteArray &bytes, const QByteArray &iccProfile, Decoded &decoded)
{
    if (ProfileConversion::ModelOf(iccProfile) != ProfileConversion::Model::Cmyk)
        return false;
    std::optional<JpegDecoder::Inks> inks = JpegDecoder::DecodeInks(bytes);
    if (!inks)
        return false;
    decoded.conversion = ProfileConversion::ToSrgb(
        iccProfile, inks->inverted ? ProfileConversion::Samples::InvertedCmyk : ProfileConversion::Samples::Cmyk);
    if (!decoded.conversion)
        return false;
    decoded.picture = std::move(inks->samples);
    return true;
}

std::variant<Decoded, ImportRefusal> decodeHeif(const QByteArray &bytes, const QString &fileName)
{
    HeifReader reader(bytes);
    if (!reader.Open())
        return refused(ImportRefusal::Damaged, fileName);
    if (!ImageServices::IsDecodableSize(reader.Size()))
        return refused(ImportRefusal::TooLarge, fileName, reader.Size());
    std::optional<QImage> picture = reader.Read();
    if (!picture)
        return refused(ImportRefusal::Damaged, fileName);
    // The file's own rotation and mirroring are applied by the reader.
    return Decoded {std::move(*picture), kHeif, {}, true, reader.CarriesMetadata(), std::nullopt};
}

// JPEG, PNG, BMP and WebP. A JPEG in colour or grey is turned upright as it decodes; the others,
// CMYK and YCCK JPEGs among them, are turned afterwards. A CMYK or YCCK JPEG with its printer's
// profile comes as its inks, which only that profile can turn into colours.
std::variant<Decoded, ImportRefusal> decodeOther(const QByteArray &bytes, const QString &fileName)
{
    static const QList<QByteArray> kFormats {kJpeg, kPng, QByteArrayLiteral("bmp"), QByteArrayLiteral("webp")};
    QByteArray shared = bytes;
    QBuffer buffer(&shared);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(false);
    Decoded decoded;
    decoded.sourceFormat = reader.format();
    if (!kFormats.contains(decoded.sourceFormat)) {
        const bool namedAsPhoto = kSuffixes.contains(QFileInfo(fileName).suffix().toLower());
        return refused(namedAsPhoto ? ImportRefusal::Damaged : ImportRefusal::Unsupported, fileName);
    }
    if (!ImageServices::AnnouncesDecodableSize(reader)) {
        const QSize size = reader.size();
        return size.isEmpty() ? refused(ImportRefusal::Damaged, fileName)
                              : refused(ImportRefusal::TooLarge, fileName, size);
    }
    decoded.transformations = reader.transformation();
    decoded.carriedMetadata = !reader.textKeys().isEmpty();
    if (decoded.sourceFormat == kJpeg) {
        const std::optional<JpegDecoder::Header> header = JpegDecoder::ReadHeader(bytes);
        decoded.carriedMetadata = header && header->carriesMetadata;
        if (header && decodeInks(bytes, header->iccProfile, decoded))
            return decoded;
        if (std::optional<QImage> upright = JpegDecoder::DecodeUpright(bytes, decoded.transformations)) {
            decoded.picture = std::move(*upright);
            decoded.upright = true;
            return decoded;
        }
    }
    if (!reader.read(&decoded.picture) || decoded.picture.isNull())
        return refused(ImportRefusal::Damaged, fileName);
    return decoded;
}

std::variant<Decoded, ImportRefusal> decode(const QByteArray &bytes, const QString &fileName)
{
    if (HeifReader::Recognises(bytes))
        return decodeHeif(bytes, fileName);
    return decodeOther(bytes, fileName);
}

bool hasTransparency(const QImage &picture)
{
    if (!picture.hasAlphaChannel())
        return false;
    for (int y = 0; y < picture.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if (qAlpha(row[x]) != 0xFF)
                return true;
        }
    }
    return false;
}

// The pixels alone: a picture that shares them but none of the texts or the profile the file
// came with, so the writer has nothing of them to write.
bool writeBare(const QImage &picture, QFile &file, const QByteArray &format)
{
    const QImage bare(picture.constBits(), picture.width(), picture.height(), picture.bytesPerLine(), picture.format());
    QImageWriter writer(&file, format);
    if (format == kJpeg)
        writer.setQuality(kJpegQuality);
    return writer.write(bare);
}

Outcome finish(QFile &working, const QString &fileName, const QList<Step> &steps)
{
    working.close();
    if (working.error() != QFileDevice::NoError)
        return refused(ImportRefusal::NotWritten, fileName);
    std::optional<ImageServices::FittedPicture> fitted = ImageServices::loadFitted(working.fileName(), kThumbnailBox);
    if (!fitted)
        return refused(ImportRefusal::Damaged, fileName);
    return ImportedPhoto {working.fileName(), fitted->fullSize, std::move(fitted->picture), steps};
}

// Grey and RGB profiles convert the program's 32-bit pixels; a CMYK one only a JPEG's inks.
std::optional<ProfileConversion> profileConversion(const QByteArray &iccProfile)
{
    switch (ProfileConversion::ModelOf(iccProfile)) {
    case ProfileConversion::Model::Rgb:
        return ProfileConversion::ToSrgb(iccProfile, ProfileConversion::Samples::Rgb);
    case ProfileConversion::Model::Grey:
        return ProfileConversion::ToSrgb(iccProfile, ProfileConversion::Samples::Grey);
    default:
        return std::nullopt;
    }
}

// Colour first, at the picture's own depth and in place where Qt converts it; then 32-bit pixels,
// which Little CMS converts in place; then upright, the one step that needs a second full-size
// copy, and only for pictures not turned as they decoded.
Outcome writeConverted(Decoded decoded, const QString &fileName, QFile &working)
{
    QList<Step> steps;
    if (decoded.transformations != QImageIOHandler::TransformationNone)
        steps.append({Step::Rotated, QString::number(PhotoOrientation::ExifOrientation(decoded.transformations))});
    const QColorSpace space = decoded.picture.colorSpace();
    if (qtConverts(space)) {
        decoded.picture.convertToColorSpace(QColorSpace::SRgb);
        steps.append({Step::ColourConverted, space.description()});
    } else if (!decoded.conversion && !isSrgbOrNone(space.iccProfile())) {
        // A profile that cannot be read, or that does not fit the pixels, is dropped with them
        // taken as sRGB: what a viewer without colour management shows of them.
        decoded.conversion = profileConversion(space.iccProfile());
    }
    const QSize size = decoded.picture.size();
    const QImage::Format format = decoded.picture.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    QImage picture = std::move(decoded.picture).convertToFormat(format);
    if (decoded.conversion) {
        decoded.conversion->Convert(picture);
        steps.append({Step::ColourConverted, decoded.conversion->Description()});
    }
    if (!decoded.upright)
        picture = PhotoOrientation::Upright(picture, decoded.transformations);
    if (picture.isNull())
        return refused(ImportRefusal::TooLarge, fileName, size);
    const QByteArray written = hasTransparency(picture) ? kPng : kJpeg;
    if (written != decoded.sourceFormat)
        steps.append({Step::FormatConverted, formatName(decoded.sourceFormat)});
    if (decoded.carriedMetadata)
        steps.append({Step::MetadataDropped, QString()});
    if (!writeBare(picture, working, written))
        return refused(ImportRefusal::NotWritten, fileName);
    picture = QImage(); // the thumbnail is read back from the file, with the memory given back
    return finish(working, fileName, steps);
}

Outcome importBytes(const QByteArray &bytes, const QString &fileName, QFile &working)
{
    if (JpegDecoder::HasTooManyScans(bytes))
        return refused(ImportRefusal::TooManyScans, fileName);
    if (isCutShort(bytes))
        return refused(ImportRefusal::CutShort, fileName);
    if (isPlainJpeg(bytes)) {
        if (working.write(bytes) != bytes.size())
            return refused(ImportRefusal::NotWritten, fileName);
        return finish(working, fileName, {});
    }
    std::variant<Decoded, ImportRefusal> decoded = decode(bytes, fileName);
    if (auto *refusal = std::get_if<ImportRefusal>(&decoded))
        return *refusal;
    return writeConverted(std::get<Decoded>(std::move(decoded)), fileName, working);
}

} // namespace

Outcome ImportPhoto(const QString &source, const QString &workFolder)
{
    const QString fileName = QFileInfo(source).fileName();
    const QString workingPath = QDir(workFolder).filePath(fileName);
    if (fileName.isEmpty())
        return refused(ImportRefusal::Unreadable, source);
    if (QFileInfo::exists(workingPath))
        return refused(ImportRefusal::AlreadyAdded, fileName);
    const std::optional<QByteArray> bytes = ImageServices::wholeFile(source);
    if (!bytes)
        return refused(ImportRefusal::Unreadable, fileName);
    QFile working(workingPath);
    if (!QDir().mkpath(workFolder) || !working.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return refused(working.exists() ? ImportRefusal::AlreadyAdded : ImportRefusal::NotWritten, fileName);
    Outcome outcome = importBytes(*bytes, fileName, working);
    if (std::holds_alternative<ImportRefusal>(outcome))
        working.remove();
    return outcome;
}

} // namespace PhotoImport
