#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

class QImage;

// Converts a photograph's pixels to sRGB as the ICC profile that came with it describes them,
// through Little CMS: for the profiles Qt's colour spaces do not read, those of printing inks
// (CMYK), of grey, and RGB ones made of tables. The result is the program's 32-bit sRGB pixels,
// which carry no profile at all.
class ProfileConversion final
{
public:
    // The colours a profile describes, as its header states them.
    enum class Model
    {
        Unknown,
        Rgb,
        Grey,
        Cmyk,
    };
    static Model ModelOf(const QByteArray &iccProfile);

    // How the pixels to convert lie in a picture of 32-bit words.
    enum class Samples
    {
        Rgb, // the program's pixels (RGB32 or ARGB32, alpha kept)
        Grey, // the program's pixels of a grey photograph: red, green and blue alike
        Cmyk, // cyan, magenta, yellow and black bytes in this order, 0 for no ink
        InvertedCmyk, // the same with 255 for no ink, as image programs write CMYK JPEGs
    };

    // The conversion from the profile to sRGB for pixels laid out as samples; nothing when the
    // profile cannot be read or is not one of such pixels.
    static std::optional<ProfileConversion> ToSrgb(const QByteArray &iccProfile, Samples samples);

    ProfileConversion(ProfileConversion &&) noexcept;
    ProfileConversion &operator=(ProfileConversion &&) noexcept;
    ~ProfileConversion();

    // The profile's own name ("Coated FOGRA39", "Dot Gain 20%"), which the seller knows it by.
    const QString &Description() const { return m_description; }

    // Converts the picture's pixels in place into opaque (or, for Rgb and Grey, as transparent as
    // they were) sRGB pixels; the picture is RGB32 or ARGB32.
    void Convert(QImage &picture) const;

private:
    struct Transform;
    ProfileConversion(std::unique_ptr<Transform> transform, Samples samples, QString description);

    std::unique_ptr<Transform> m_transform;
    Samples m_samples;
    QString m_description;
};
