#pragma once

#include <QColor>
#include <QFont>

// The one palette and type scale of the program's artwork. Change the look here.
namespace Palette {

// Brand blue, as in the program icon, and its states.
inline const QColor kAccent {0x2F, 0x6F, 0xEB};
inline const QColor kAccentHover {0x4A, 0x84, 0xF2};
inline const QColor kAccentPressed {0x22, 0x58, 0xC7};
inline const QColor kAccentDisabled {0xB4, 0xC3, 0xE0};
inline const QColor kAccentTint {0xE7, 0xEF, 0xFD};
inline const QColor kAccentTintStrong {0xD3, 0xE1, 0xFB};

// Neutrals.
inline const QColor kInk {0x1F, 0x25, 0x30};
inline const QColor kInkSoft {0x4A, 0x52, 0x62};
inline const QColor kInkMuted {0x80, 0x88, 0x96};
inline const QColor kInkDisabled {0xB1, 0xB6, 0xC0};
inline const QColor kLine {0xC8, 0xCE, 0xD8};
inline const QColor kLineSoft {0xDD, 0xE1, 0xE8};
inline const QColor kPanel {244, 245, 246}; // the popups' panel colour
inline const QColor kSurface {0xFF, 0xFF, 0xFF};
inline const QColor kHeaderTop {0xF7, 0xF8, 0xFA};
inline const QColor kHeaderBottom {0xE9, 0xEC, 0xF1};

// The dark chrome: title strips, the main window's title bar and its thumbnail band.
inline const QColor kChromeTop {0x2B, 0x36, 0x4B};
inline const QColor kChromeBottom {0x1F, 0x28, 0x39};
inline const QColor kChromeEdge {0x16, 0x1C, 0x28};
inline const QColor kChromeText {0xE6, 0xEB, 0xF3};
inline const QColor kChromeTextMuted {0x9A, 0xA6, 0xBA};
inline const QColor kBand {0x30, 0x3A, 0x4D};
inline const QColor kBandRaised {0x3D, 0x48, 0x5E};
inline const QColor kBandLine {0x52, 0x5F, 0x78};
inline const QColor kBandSunken {0x1C, 0x23, 0x31};

// Signals.
inline const QColor kDanger {0xD9, 0x3F, 0x3F};
inline const QColor kDangerHover {0xE8, 0x5A, 0x5A};
inline const QColor kMarker {0xE5, 0x3B, 0x3B}; // the measured badge
inline const QColor kComment {0xF5, 0xA6, 0x23};
inline const QColor kGuide {74, 255, 255}; // the measuring line

// Type. Korean text is set in NanumGothic; sizes are in pixels.
inline constexpr char kFamily[] = "NanumGothic";

inline QFont font(int pixelSize, bool bold = false)
{
    QFont f(QString::fromLatin1(kFamily));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

inline constexpr int kButtonText = 12;
inline constexpr int kSmallText = 11;
inline constexpr int kBodyText = 12;
inline constexpr int kTitleText = 13;

// Corner radius of buttons and panels.
inline constexpr qreal kRadius = 4.0;

} // namespace Palette
