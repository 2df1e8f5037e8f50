#pragma once

#include <QString>

// The names of a product package's files: the same in the work folder, in the archive and in the
// download folder. They are made from the product's item identifier, so an identifier that could
// name a file elsewhere is never used for one.
namespace PackageNames {

inline const QString kProductXml = QStringLiteral("lmd");
inline const QString kMainPicture = QStringLiteral("lmi");
inline const QString kThumbnail = QStringLiteral("lmt");
inline const QString kListPicture = QStringLiteral("lmu");
inline const QString kSmallPicture = QStringLiteral("lmv");
inline const QString kDownscaledPicture = QStringLiteral("li1");

// False for an identifier holding a path separator, a colon (a drive, or a stream of a file on
// some systems) or a ".." part.
bool IsUsableItemId(const QString &itemId);

// "{ID}.lmd"
QString ProductXmlName(const QString &itemId);
// "{ID}_{NNNN}.{extension}", number counted from 1.
QString PictureName(const QString &itemId, int number, const QString &extension);
// "{ID}_{NNNN}_sav.jpg": the main picture in the work folder, packed as "{ID}_{NNNN}.lmi". It is
// not named .lmi there, since the working copies of an opened product carry those names.
QString SavedMainPictureName(const QString &itemId, int number);

} // namespace PackageNames
