/*
 * Maps the font faces the windows name to installed families that can show Korean. A table ties
 * each face to one of three preference lists, and the lookup keeps the entries that are installed,
 * in list order. Installing hands those results to Qt's substitution table once at start, after
 * the application object exists. Fonts built later still carry the asked name, and Qt applies the
 * substitutes when it matches them.
 */
#include "support/koreanfonts.h"

#include <QFont>
#include <QFontDatabase>

#include <algorithm>
#include <array>

namespace KoreanFonts {

namespace {

// Preferred families by kind of face, best first.
const QStringList kSans
    = {QStringLiteral("NanumGothic"), QStringLiteral("NanumBarunGothic"), QStringLiteral("Noto Sans CJK KR"),
        QStringLiteral("Noto Sans KR"), QStringLiteral("UnDotum"), QStringLiteral("Baekmuk Gulim")};
const QStringList kMono
    = {QStringLiteral("NanumGothicCoding"), QStringLiteral("D2Coding"), QStringLiteral("Noto Sans Mono CJK KR")};
const QStringList kSerif = {QStringLiteral("NanumMyeongjo"), QStringLiteral("Noto Serif CJK KR"),
    QStringLiteral("Noto Serif KR"), QStringLiteral("UnBatang"), QStringLiteral("Baekmuk Batang")};

struct Face
{
    QStringView name;
    const QStringList &preferred;
};

// The entries refer to the lists above rather than copy them, and substitutesFor tells the kinds
// apart by a list's address.
const std::array kFaces = {
    Face {kGulim, kSans},
    Face {kGulimChe, kMono},
    Face {kDotum, kSans},
    Face {kDotumAsListed, kSans},
    Face {kMalgunGothic, kSans},
    Face {kShellDialog, kSans},
    Face {kBatang, kSerif},
    Face {kGungsuh, kSerif},
};

// Also serves as the test for being installed: Qt lists no writing systems for a family it doesn't
// know.
bool showsKorean(const QString &family)
{
    return QFontDatabase::writingSystems(family).contains(QFontDatabase::Korean);
}

QStringList installedKorean(const QStringList &preferred)
{
    QStringList found;
    for (const QString &family : preferred)
        if (showsKorean(family))
            found << family;
    return found;
}

} // namespace

// A mono or serif face gets the sans families after its own, so kGulimChe with just NanumGothic
// installed still yields NanumGothic. A face outside the table goes straight to the last resort.
QStringList substitutesFor(QStringView face)
{
    const auto known = std::find_if(kFaces.begin(), kFaces.end(), [face](const Face &f) { return f.name == face; });
    QStringList found = known == kFaces.end() ? QStringList() : installedKorean(known->preferred);
    if (known != kFaces.end() && &known->preferred != &kSans)
        found << installedKorean(kSans);
    if (found.isEmpty()) {
        // Any installed family with Korean glyphs is better than empty boxes.
        const QStringList all = QFontDatabase::families(QFontDatabase::Korean);
        if (!all.isEmpty())
            found << all.first();
    }
    return found;
}

void installSubstitutes()
{
    for (const Face &face : kFaces) {
        const QString name = face.name.toString();
        // An installed face of that name is used as it is.
        if (QFontDatabase::families().contains(name) && showsKorean(name))
            continue;
        const QStringList substitutes = substitutesFor(face.name);
        if (!substitutes.isEmpty())
            QFont::insertSubstitutions(name, substitutes);
    }
}

QFont paintFont(QStringView face, int points)
{
    QFont font(face.toString());
    font.setPointSize(points);
    font.setWeight(QFont::Normal);
    return font;
}

} // namespace KoreanFonts
