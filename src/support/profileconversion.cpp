/*
 * Turns a picture's pixels into sRGB through a Little CMS transform built from an ICC profile.
 * ToSrgb opens the profile, compares its colour space with the declared sample layout and builds
 * the transform, which Convert then runs over a picture row by row. The profile handles close when
 * ToSrgb returns, since a finished transform no longer needs them. ModelOf looks at header bytes
 * alone, so a known model does not promise that Little CMS can open the profile.
 */
#include "profileconversion.h"

#include <QImage>

#include <algorithm>
#include <lcms2.h>
#include <vector>

namespace {

// Where an ICC profile's header states the colours of its device, and the shortest header.
constexpr int kColourSpaceAt = 16;
constexpr int kHeaderBytes = 128;

// Perceptual for photographs: colours the screen cannot show are brought in with their neighbours
// instead of being clipped flat; a profile's black is mapped to sRGB's, so shadows keep their detail.
constexpr cmsUInt32Number kIntent = INTENT_PERCEPTUAL;
constexpr cmsUInt32Number kFlags = cmsFLAGS_BLACKPOINTCOMPENSATION;

// The program's 32-bit pixels as bytes in memory, and a grey photograph's pixels read as their
// first colour byte with the other three passed over.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr cmsUInt32Number kPixels = TYPE_BGRA_8;
// The grey word 0xFF808080 lies in memory as 80 80 80 FF here, so the first byte is the sample and
// three extra bytes follow.
constexpr cmsUInt32Number kGreyPixels = COLORSPACE_SH(PT_GRAY) | CHANNELS_SH(1) | BYTES_SH(1) | EXTRA_SH(3);
#else
constexpr cmsUInt32Number kPixels = TYPE_ARGB_8;
constexpr cmsUInt32Number kGreyPixels
    = COLORSPACE_SH(PT_GRAY) | CHANNELS_SH(1) | BYTES_SH(1) | EXTRA_SH(3) | SWAPFIRST_SH(1);
#endif
constexpr quint32 kAlpha = 0xFF000000;

cmsUInt32Number inputFormat(ProfileConversion::Samples samples)
{
    switch (samples) {
    case ProfileConversion::Samples::Rgb:
        return kPixels;
    case ProfileConversion::Samples::Grey:
        return kGreyPixels;
    case ProfileConversion::Samples::Cmyk:
        return TYPE_CMYK_8;
    case ProfileConversion::Samples::InvertedCmyk:
        return TYPE_CMYK_8_REV;
    }
    return 0;
}

// Both CMYK layouts share one signature: which way the ink counts is a matter of the pixel format,
// not of the profile.
cmsColorSpaceSignature colourSpaceOf(ProfileConversion::Samples samples)
{
    switch (samples) {
    case ProfileConversion::Samples::Rgb:
        return cmsSigRgbData;
    case ProfileConversion::Samples::Grey:
        return cmsSigGrayData;
    case ProfileConversion::Samples::Cmyk:
    case ProfileConversion::Samples::InvertedCmyk:
        return cmsSigCmykData;
    }
    return cmsSigRgbData;
}

struct ProfileCloser
{
    void operator()(void *profile) const { cmsCloseProfile(profile); }
};
using Profile = std::unique_ptr<void, ProfileCloser>;

QString descriptionOf(cmsHPROFILE profile)
{
    const cmsUInt32Number bytes = cmsGetProfileInfo(profile, cmsInfoDescription, "en", "US", nullptr, 0);
    if (bytes < sizeof(wchar_t))
        return {};
    // The size came back in bytes, and one zeroed element more keeps the text terminated: 40 bytes
    // of 4-byte wchar_t give 11 elements.
    std::vector<wchar_t> text(bytes / sizeof(wchar_t) + 1, L'\0');
    cmsGetProfileInfo(
        profile, cmsInfoDescription, "en", "US", text.data(), cmsUInt32Number(text.size() * sizeof(wchar_t)));
    return QString::fromWCharArray(text.data()).trimmed();
}

} // namespace

struct ProfileConversion::Transform
{
    cmsHTRANSFORM handle = nullptr;
    ~Transform() { cmsDeleteTransform(handle); }
};

ProfileConversion::Model ProfileConversion::ModelOf(const QByteArray &iccProfile)
{
    if (iccProfile.size() < kHeaderBytes)
        return Model::Unknown;
    // Signatures are four characters padded with spaces, hence "RGB "; the size check above
    // guarantees that all four are there.
    const QByteArray space = iccProfile.mid(kColourSpaceAt, 4);
    if (space == "RGB ")
        return Model::Rgb;
    if (space == "GRAY")
        return Model::Grey;
    if (space == "CMYK")
        return Model::Cmyk;
    return Model::Unknown;
}

std::optional<ProfileConversion> ProfileConversion::ToSrgb(const QByteArray &iccProfile, Samples samples)
{
    const Profile source(cmsOpenProfileFromMem(iccProfile.constData(), cmsUInt32Number(iccProfile.size())));
    if (!source || cmsGetColorSpace(source.get()) != colourSpaceOf(samples))
        return std::nullopt;
    const Profile srgb(cmsCreate_sRGBProfile());
    auto transform = std::make_unique<Transform>();
    transform->handle = cmsCreateTransform(source.get(), inputFormat(samples), srgb.get(), kPixels, kIntent, kFlags);
    if (!transform->handle)
        return std::nullopt;
    return ProfileConversion(std::move(transform), samples, descriptionOf(source.get()));
}

ProfileConversion::ProfileConversion(std::unique_ptr<Transform> transform, Samples samples, QString description)
    : m_transform(std::move(transform))
    , m_samples(samples)
    , m_description(std::move(description))
{ }

// Defaulted here, where Transform is complete, because unique_ptr needs its destructor. A
// moved-from object has no transform left, so Convert must not be called on it.
ProfileConversion::ProfileConversion(ProfileConversion &&) noexcept = default;
ProfileConversion &ProfileConversion::operator=(ProfileConversion &&) noexcept = default;
ProfileConversion::~ProfileConversion() = default;

void ProfileConversion::Convert(QImage &picture) const
{
    // In the CMYK layouts all four bytes are ink, so there is no alpha to bring back.
    const bool keepsAlpha = m_samples == Samples::Rgb || m_samples == Samples::Grey;
    const int width = picture.width();
    std::vector<quint32> samples(size_t(std::max(width, 0)));
    for (int y = 0; y < picture.height(); ++y) {
        auto *row = reinterpret_cast<quint32 *>(picture.scanLine(y));
        // The transform writes over the row, so this copy serves both as its input and as the
        // source of the old alpha.
        std::copy(row, row + width, samples.begin());
        cmsDoTransform(m_transform->handle, samples.data(), row, cmsUInt32Number(width));
        // The transform is not asked to carry alpha, so the top byte is set here: a sample
        // 0x80FF0000 whose colour becomes 0xFE1000 ends as 0x80FE1000.
        for (int x = 0; x < width; ++x)
            row[x] = (row[x] & ~kAlpha) | (keepsAlpha ? samples[size_t(x)] & kAlpha : kAlpha);
    }
}
