#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <QStringView>

// The font faces the program's windows ask for by name. Some are not installed on every system, so at
// start the programs map each one to installed families that have Korean glyphs.
namespace KoreanFonts {

inline constexpr QStringView kGulim = u"굴림";
inline constexpr QStringView kGulimChe = u"굴림체";
inline constexpr QStringView kDotum = u"돋움";
inline constexpr QStringView kMalgunGothic = u"맑은 고딕";
inline constexpr QStringView kBatang = u"바탕";
inline constexpr QStringView kGungsuh = u"궁서";
inline constexpr QStringView kShellDialog = u"MS Shell Dlg";
// Offered in the text box font list exactly so spelled.
inline constexpr QStringView kDotumAsListed = u"둗움";

// The face at that size in normal weight, as the program's windows paint their texts.
QFont paintFont(QStringView face, int points);

// Installs the substitutions; call once after the application object exists.
void installSubstitutes();

// The installed Korean-capable families a face is substituted by, best first; empty when no
// installed family can show Korean.
QStringList substitutesFor(QStringView face);

} // namespace KoreanFonts
