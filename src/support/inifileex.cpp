#include "inifileex.h"

#include <algorithm>

namespace {

// A line and its terminator must fit a 1024-byte buffer with its closing zero. Longer lines are
// skipped whole: a cut value (a truncated download address, say) would be worse than none.
constexpr qsizetype kMaxLineBytes = 1023;
constexpr qsizetype kMinLineBytes = 3;

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

QByteArray trimmed(const QByteArray &text, bool alsoBrackets = false)
{
    const auto strip = [alsoBrackets](char c) { return isBlank(c) || (alsoBrackets && (c == '[' || c == ']')); };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && strip(text[begin]))
        ++begin;
    while (end > begin && strip(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

// Each "=" ends a part; the text after the last "=" is a part only when it is not empty.
QList<QByteArray> splitPair(const QByteArray &line)
{
    QList<QByteArray> parts = line.split('=');
    if (parts.size() > 1 && parts.last().isEmpty())
        parts.removeLast();
    return parts;
}

// Names compare without regard to ASCII case only; other bytes must match exactly.
bool equalsIgnoringAsciiCase(const QByteArray &a, const QByteArray &b)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

} // namespace

void CObIniFileEx::ParseBuffer(const QByteArray &text)
{
    // The buffer ends at its first zero byte, as a C string would.
    const qsizetype size = text.indexOf('\0') >= 0 ? text.indexOf('\0') : text.size();
    qsizetype start = 0;
    while (start < size) {
        qsizetype end = start;
        while (end < size && text[end] != '\n' && text[end] != '\r')
            ++end;
        if (end == size)
            return; // a last line without a line break is not a line
        if (text[end] == '\r' && end + 1 < size && text[end + 1] == '\n')
            ++end;
        const qsizetype length = end + 1 - start;
        if (length <= kMaxLineBytes)
            parseLine(text.mid(start, length));
        start = end + 1;
    }
}

void CObIniFileEx::parseLine(QByteArray line)
{
    if (const qsizetype comment = line.indexOf(';'); comment >= 0)
        line.truncate(comment);
    line = trimmed(line);
    if (line.size() < kMinLineBytes)
        return;

    if (line.startsWith('[')) {
        if (!line.contains(']'))
            return;
        m_sections.append({trimmed(line.mid(1), true), {}});
        m_hasSection = true;
        return;
    }

    const QList<QByteArray> parts = splitPair(line);
    if (parts.size() != 2 || !m_hasSection)
        return;
    m_sections.last().values.append({trimmed(parts[0]), trimmed(parts[1])});
}

std::optional<QByteArray> CObIniFileEx::GetValue(const QByteArray &section, const QByteArray &key) const
{
    for (const CObIniSection &s : m_sections) {
        if (!equalsIgnoringAsciiCase(s.name, section))
            continue;
        for (const CObIniValue &v : s.values) {
            if (equalsIgnoringAsciiCase(v.key, key))
                return v.value;
        }
        return std::nullopt; // only the first section of that name counts
    }
    return std::nullopt;
}
