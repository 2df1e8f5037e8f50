/*
 * Reads the number at the head of a version text without ever failing, then narrows it to the
 * range that counts as a version.
 */
#include "versions.h"

#include <limits>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

namespace Versions {

qint64 Leading(const QByteArray &text)
{
    qsizetype at = 0;
    while (at < text.size() && isBlank(text[at]))
        ++at;
    const bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        ++at;
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    qint64 value = 0;
    for (; at < text.size() && isDigit(text[at]); ++at) {
        const int digit = text[at] - '0';
        // The limit is tested before multiplying, so nothing overflows: 922337203685477580
        // followed by 7 gives exactly kMax, followed by 8 it is held at kMax.
        value = value > (kMax - digit) / 10 ? kMax : value * 10 + digit; // too long a number stays at the largest
    }
    return negative ? -value : value;
}

std::optional<qint64> Usable(const QByteArray &text)
{
    const qint64 number = Leading(text);
    if (number < 1 || number > kMaxVersion)
        return std::nullopt;
    return number;
}

} // namespace Versions
