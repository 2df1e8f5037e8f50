#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>

class QImage;

// Colour profiles made with Little CMS and the photographs that carry them: what print shops and
// scanners hand sellers, a catalogue's CMYK picture or a greyscale scan.
namespace ProfileFixtures {

inline const QString kPressDescription = QStringLiteral("Test press, coated");
inline const QString kGreyDescription = QStringLiteral("Test grey, linear");

// A printing press's CMYK profile: a table (over 64 KB, so it travels in two JPEG chunks) that gives
// each ink the linear light (1 - ink) × (1 - black) of its colour. Read as plain sRGB values
// instead, mid tones come out far too dark.
QByteArray PressProfile();

// A profile of linear grey: a grey value is its light, so mid greys are far lighter in sRGB.
QByteArray GreyProfile();

// A JPEG of the picture's red, green and blue taken as inks with 255 for none (as image programs
// write them, with an Adobe marker), stored as CMYK or as YCCK, without black.
enum class InkStorage
{
    Cmyk,
    Ycck,
};
QByteArray InkJpeg(const QImage &picture, InkStorage storage);

// The JPEG with the profile inserted after its start of image, in as many chunks as it needs.
QByteArray WithProfile(const QByteArray &jpeg, const QByteArray &iccProfile);

// What Little CMS itself makes of an ink value as InkJpeg stores it (red, green and blue as the
// inverted cyan, magenta and yellow) through PressProfile(): perceptual, black point compensated.
QColor PressColour(QRgb inks);

// Whether the picture's bytes (JPEG or PNG) carry sRGB's profile or none: any other profile would
// describe colours the pixels do not hold.
bool CarriesSrgbOrNoProfile(const QByteArray &picture);

} // namespace ProfileFixtures
