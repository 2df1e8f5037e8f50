/*
 * Joins the item identifier, unchanged, to a number and a suffix to make each file name. Nothing
 * is checked while joining, so the identifier must pass IsUsableItemId before a name becomes a
 * path.
 */
#include "packagenames.h"

namespace PackageNames {

namespace {

QString numbered(const QString &itemId, int number)
{
    // Four digits are a minimum: 7 gives "_0007", 12345 gives "_12345".
    return itemId + QLatin1Char('_') + QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0')); // "%04d"
}

} // namespace

bool IsUsableItemId(const QString &itemId)
{
    if (itemId.contains(QLatin1Char('/')) || itemId.contains(QLatin1Char('\\')) || itemId.contains(QLatin1Char(':')))
        return false;
    return itemId != QLatin1String(".."); // with no separator, the whole identifier is its only part
}

QString ProductXmlName(const QString &itemId)
{
    return itemId + QLatin1Char('.') + kProductXml;
}

QString PictureName(const QString &itemId, int number, const QString &extension)
{
    return numbered(itemId, number) + QLatin1Char('.') + extension;
}

QString SavedMainPictureName(const QString &itemId, int number)
{
    return numbered(itemId, number) + QStringLiteral("_sav.jpg");
}

} // namespace PackageNames
