/*
 * Makes ICC profiles and CMYK JPEGs for colour tests, with Little CMS for the profiles and libjpeg
 * for the pictures. PressProfile() describes an idealised four-ink press by one sampled table, and
 * PressColour() sends inks through that same profile to get the colour to expect. InkJpeg() and
 * PressColour() share one convention: inks are reversed, 255 meaning none, so a pixel's red, green
 * and blue serve directly as cyan, magenta and yellow, with no black.
 */
#include "profilefixtures.h"

#include <QColorSpace>
#include <QImage>
#include <QtEndian>

#include <cstdio> // jpeglib.h needs FILE
#include <cstdlib>
#include <jpeglib.h>
#include <lcms2.h>

namespace ProfileFixtures {

namespace {

// Enough points a side that the table is over 64 KB: 11^4 entries of three 16-bit values.
constexpr cmsUInt32Number kGridPoints = 11;
// The explicit length keeps the terminating zero, which is part of the signature: 11 letters and
// the zero.
const QByteArray kIccSignature("ICC_PROFILE", 12);
// A segment's 16-bit length counts its own two bytes: 65535 - 2.
constexpr int kLongestMarker = 65533;

// Linear-light sRGB to XYZ, adapted to the D50 white of the profile connection space.
cmsCIEXYZ xyzOfLinearSrgb(double r, double g, double b)
{
    // Each row adds up to the D50 white: 1, 1, 1 gives 0.96422, 1.0, 0.82521.
    return {0.4360747 * r + 0.3850649 * g + 0.1430804 * b, 0.2225045 * r + 0.7168786 * g + 0.0606169 * b,
        0.0139322 * r + 0.0971045 * g + 0.7141733 * b};
}

// Each ink takes away its own share of linear light and black dims all three: no ink gives white,
// full cyan leaves no red, full black leaves nothing. Returning TRUE lets the sampling go on to
// the next grid point.
cmsInt32Number pressSampler(const cmsUInt16Number in[], cmsUInt16Number out[], void *)
{
    const double paper = 1 - in[3] / 65535.0;
    const cmsCIEXYZ xyz
        = xyzOfLinearSrgb((1 - in[0] / 65535.0) * paper, (1 - in[1] / 65535.0) * paper, (1 - in[2] / 65535.0) * paper);
    cmsCIELab lab;
    cmsXYZ2Lab(cmsD50_XYZ(), &lab, &xyz);
    cmsFloat2LabEncoded(out, &lab);
    return TRUE;
}

void describe(cmsHPROFILE profile, const QString &description)
{
    cmsMLU *text = cmsMLUalloc(nullptr, 1);
    cmsMLUsetASCII(text, "en", "US", description.toLatin1().constData());
    cmsWriteTag(profile, cmsSigProfileDescriptionTag, text);
    cmsMLUfree(text);
}

// Closes the profile, so the caller must not use it afterwards. The first call, without a buffer,
// only asks for the size.
QByteArray saved(cmsHPROFILE profile)
{
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(profile, nullptr, &size);
    QByteArray bytes(qsizetype(size), '\0');
    cmsSaveProfileToMem(profile, bytes.data(), &size);
    cmsCloseProfile(profile);
    return bytes;
}

void put16(QByteArray &bytes, int value)
{
    char data[2];
    qToBigEndian(quint16(value), data);
    bytes.append(data, 2);
}

} // namespace

QByteArray PressProfile()
{
    cmsHPROFILE profile = cmsCreateProfilePlaceholder(nullptr);
    cmsSetDeviceClass(profile, cmsSigOutputClass);
    cmsSetColorSpace(profile, cmsSigCmykData);
    cmsSetPCS(profile, cmsSigLabData);
    describe(profile, kPressDescription);
    cmsWriteTag(profile, cmsSigMediaWhitePointTag, cmsD50_XYZ());
    cmsPipeline *toLab = cmsPipelineAlloc(nullptr, 4, 3);
    cmsStage *table = cmsStageAllocCLut16bit(nullptr, kGridPoints, 4, 3, nullptr);
    // The table was allocated without values; the sampler fills in all 14,641 grid points.
    cmsStageSampleCLut16bit(table, pressSampler, nullptr, 0);
    // The pipeline owns the stage from here on, so freeing the pipeline frees both. The tag keeps
    // its own copy.
    cmsPipelineInsertStage(toLab, cmsAT_END, table);
    cmsWriteTag(profile, cmsSigAToB0Tag, toLab);
    cmsPipelineFree(toLab);
    return saved(profile);
}

QByteArray GreyProfile()
{
    // With a gamma of 1.0 a grey value is proportional to light, so reading it as sRGB gives a
    // visibly different picture.
    cmsToneCurve *linear = cmsBuildGamma(nullptr, 1.0);
    cmsHPROFILE profile = cmsCreateGrayProfile(cmsD50_xyY(), linear);
    cmsFreeToneCurve(linear);
    describe(profile, kGreyDescription);
    return saved(profile);
}

QByteArray InkJpeg(const QImage &picture, InkStorage storage)
{
    jpeg_compress_struct info {};
    jpeg_error_mgr error {};
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    // Given a null buffer, libjpeg allocates one itself and enlarges it as needed; destroying the
    // compressor does not free it, hence the std::free at the end.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(picture.width());
    info.image_height = JDIMENSION(picture.height());
    info.input_components = 4;
    info.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&info);
    // Must follow jpeg_set_defaults(), which chooses a storage colour space of its own from the
    // input's.
    jpeg_set_colorspace(&info, storage == InkStorage::Cmyk ? JCS_CMYK : JCS_YCCK);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    QByteArray row(picture.width() * 4, Qt::Uninitialized);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            const char ink[4] = {char(qRed(pixel)), char(qGreen(pixel)), char(qBlue(pixel)), char(0xFF)};
            std::copy(ink, ink + 4, row.begin() + x * 4);
        }
        JSAMPROW rowPointer = reinterpret_cast<JSAMPROW>(row.data());
        jpeg_write_scanlines(&info, &rowPointer, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Only after jpeg_finish_compress() do buffer and size describe the whole file.
    const QByteArray bytes(reinterpret_cast<const char *>(buffer), qsizetype(size));
    std::free(buffer);
    return bytes;
}

// Splits the profile over as many APP2 segments as it needs. An empty profile needs none and gives
// the JPEG back unchanged.
QByteArray WithProfile(const QByteArray &jpeg, const QByteArray &iccProfile)
{
    constexpr int kStartOfImage = 2;
    // 65533 - 12 - 2 = 65519 bytes of profile fit beside the signature and the two counters. The
    // division below rounds up, so 87,846 bytes take two segments.
    const qsizetype perChunk = kLongestMarker - kIccSignature.size() - 2;
    const int chunks = int((iccProfile.size() + perChunk - 1) / perChunk);
    QByteArray segments;
    for (int chunk = 0; chunk < chunks; ++chunk) {
        const QByteArray data = iccProfile.mid(chunk * perChunk, perChunk);
        segments.append("\xFF\xE2", 2);
        put16(segments, int(2 + kIccSignature.size() + 2 + data.size()));
        segments.append(kIccSignature);
        // The chunk's number, from 1, and the total take one byte each, which limits a profile to
        // 255 chunks.
        segments.append(char(chunk + 1));
        segments.append(char(chunks));
        segments.append(data);
    }
    return jpeg.left(kStartOfImage) + segments + jpeg.mid(kStartOfImage);
}

QColor PressColour(QRgb inks)
{
    const QByteArray press = PressProfile();
    cmsHPROFILE source = cmsOpenProfileFromMem(press.constData(), cmsUInt32Number(press.size()));
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    // The reversed CMYK format reads 255 as no ink, matching what InkJpeg() stores.
    cmsHTRANSFORM transform = cmsCreateTransform(
        source, TYPE_CMYK_8_REV, srgb, TYPE_RGB_8, INTENT_PERCEPTUAL, cmsFLAGS_BLACKPOINTCOMPENSATION);
    const unsigned char ink[4] = {uchar(qRed(inks)), uchar(qGreen(inks)), uchar(qBlue(inks)), 0xFF};
    unsigned char rgb[3] = {};
    cmsDoTransform(transform, ink, rgb, 1);
    cmsDeleteTransform(transform);
    cmsCloseProfile(srgb);
    cmsCloseProfile(source);
    return QColor(rgb[0], rgb[1], rgb[2]);
}

bool CarriesSrgbOrNoProfile(const QByteArray &picture)
{
    // Bytes that do not decode give an image without a profile and so return true; whether the
    // picture opens is a separate check.
    const QByteArray icc = QImage::fromData(picture).colorSpace().iccProfile();
    return icc.isEmpty() || QColorSpace::fromIccProfile(icc) == QColorSpace::SRgb;
}

} // namespace ProfileFixtures
