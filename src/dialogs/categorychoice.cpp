/*
 * Builds and splits category paths, finds chosen ids, and normalises description line ends and the
 * link hint.
 */
#include "categorychoice.h"

#include "support/categoryarray.h"

#include <algorithm>

namespace CategoryChoice {

QString ChildPath(const QString &parentPath, const QString &name)
{
    return parentPath + kPathSeparator + name;
}

QStringList RowTexts(const QString &path)
{
    const QStringList names = path.split(kPathSeparator);
    QStringList row;
    // value gives an empty string past the end of the list, so "A|B" yields "A", "B" and "".
    for (int level = 0; level < kLevelCount; ++level)
        row << names.value(level);
    return row;
}

bool Contains(const CCategoryArray &chosen, const QString &id)
{
    return std::any_of(chosen.begin(), chosen.end(),
        [&id](const CCategory &category) { return category.id.compare(id, Qt::CaseInsensitive) == 0; });
}

QString ToCrLf(const QString &text)
{
    QString result = text;
    // Existing pairs are reduced to LF first; otherwise the next step would turn them into CR CR
    // LF.
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    result.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return result;
}

bool IsLinkHint(const QString &text)
{
    return text.compare(kLinkHint, Qt::CaseInsensitive) == 0;
}

} // namespace CategoryChoice
