#include "xmltext.h"

#include <array>
#include <charconv>

namespace XmlText {

QString Fixed(double value, int decimals)
{
    std::array<char, 400> text; // room for the largest double written in full with a few decimals
    const auto written
        = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, decimals);
    if (written.ec != std::errc())
        return {};
    return QString::fromLatin1(text.data(), written.ptr - text.data());
}

QString Number(double value)
{
    return Fixed(value, 3);
}

QString CData(const QString &text)
{
    QString escaped = text;
    escaped.replace(QLatin1String("]]>"), QLatin1String("]]]]><![CDATA[>"));
    return QLatin1String("<![CDATA[") + escaped + QLatin1String("]]>");
}

} // namespace XmlText
