/*
 * Writes a colour as seven characters and reads back only that length, in either letter case: 255,
 * pure red, becomes #0000FF.
 */
#include "drxml.h"

namespace DrXml {

QString Color(DrColor color)
{
    return QLatin1Char('#') + QStringLiteral("%1").arg(quint32(color), 6, 16, QLatin1Char('0')).toUpper();
}

std::optional<DrColor> ParseColor(const QString &text)
{
    if (text.size() != 7 || !text.startsWith(QLatin1Char('#')))
        return std::nullopt;
    bool ok = false;
    const uint value = text.mid(1).toUInt(&ok, 16);
    return ok ? std::optional<DrColor>(DrColor(value)) : std::nullopt;
}

} // namespace DrXml
