#pragma once

#include "annotations/drtypes.h"
#include "skin/pictures.h"

#include <QStringView>

#include <array>

// The choices the property sheets offer, in the order their buttons and lists show them.
namespace PropChoices {

inline constexpr std::array<DrColor, 8> kColours = {
    0xFFFFFF, // white
    0x000000, // black
    0x1A1AC0, // red
    0x0DB9F1, // amber
    0xB15E41, // blue
    0x408D40, // green
    0x9C389C, // purple
    0x939393, // grey
};
inline constexpr std::array<PictureId, 8> kColourPictures
    = {Pictures::kColourWhite, Pictures::kColourBlack, Pictures::kColourRed, Pictures::kColourAmber,
        Pictures::kColourBlue, Pictures::kColourGreen, Pictures::kColourPurple, Pictures::kColourGrey};
// Left edges of the eight colour buttons in a sheet; the first five also place the line widths.
inline constexpr std::array<int, 8> kSwatchX = {58, 80, 101, 122, 143, 164, 185, 206};

inline constexpr std::array<int, 5> kLineWidths = {1, 2, 3, 4, 5};
inline constexpr std::array<PictureId, 5> kLineWidthPictures = {
    Pictures::kLineWidth1, Pictures::kLineWidth2, Pictures::kLineWidth3, Pictures::kLineWidth4, Pictures::kLineWidth5};

// "둗움" is offered so spelled.
inline constexpr std::array<QStringView, 5> kFontFaces = {u"굴림", u"굴림체", u"궁서", u"둗움", u"바탕"};
inline constexpr std::array<int, 10> kFontSizes = {8, 10, 12, 14, 16, 18, 20, 22, 24, 26};

// The button of the first table entry equal to colour, or -1.
int ColourIndex(DrColor colour);
// The button of a line width, or -1 outside the offered widths.
int LineWidthIndex(int width);

} // namespace PropChoices
