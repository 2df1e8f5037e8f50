#include "textcodec.h"

#include <QList>

#include <algorithm>
#include <cerrno>
#include <iconv.h>

namespace {

constexpr const char *kUserCodePage = "CP949";

// Converts with iconv; an input sequence the target cannot hold is replaced by replacement and
// skipped by stepSize bytes, so one bad character never loses the rest of the text.
QByteArray convert(
    const char *to, const char *from, const QByteArray &input, const QByteArray &replacement, size_t stepSize)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == iconv_t(-1))
        return {};
    QByteArray output;
    char buffer[4096];
    char *in = const_cast<char *>(input.constData());
    size_t inLeft = size_t(input.size());
    while (inLeft > 0) {
        char *out = buffer;
        size_t outLeft = sizeof buffer;
        const size_t result = iconv(cd, &in, &inLeft, &out, &outLeft);
        output.append(buffer, qsizetype(out - buffer));
        if (result != size_t(-1) || errno == E2BIG)
            continue;
        output.append(replacement); // EILSEQ or EINVAL: an unconvertible or cut-off sequence
        const size_t skip = std::min(stepSize, inLeft);
        in += skip;
        inLeft -= skip;
    }
    iconv_close(cd);
    return output;
}

} // namespace

namespace TextCodec {

QByteArray toUserCodePage(const QString &text)
{
    // UTF-32 input lets a bad character be skipped as exactly one code point.
    QByteArray utf32;
    for (char32_t c : text.toUcs4()) {
        for (int shift = 0; shift < 32; shift += 8)
            utf32.append(char((c >> shift) & 0xFF));
    }
    return convert(kUserCodePage, "UTF-32LE", utf32, "?", sizeof(char32_t));
}

QString fromUserCodePage(const QByteArray &bytes)
{
    const QByteArray utf8 = convert("UTF-8", kUserCodePage, bytes, "\xEF\xBF\xBD", 1);
    return QString::fromUtf8(utf8);
}

} // namespace TextCodec
