/*
 * Converts text between UTF-8 and code page 949 through iconv, where one bad byte fails the whole
 * conversion. The UTF-8 test and the choice of encoding for client text rest on that strictness.
 */
#include "codepage.h"

#include <cerrno>
#include <iconv.h>

namespace {

// Converts the whole input or nothing: the service never guesses around an unconvertible byte.
std::optional<std::string> convert(const char *to, const char *from, const std::string &input)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == iconv_t(-1))
        return std::nullopt;
    std::string output;
    char buffer[4096];
    char *in = const_cast<char *>(input.data());
    size_t inLeft = input.size();
    bool ok = true;
    // Empty input skips the loop and succeeds with an empty string.
    while (inLeft > 0) {
        char *out = buffer;
        size_t outLeft = sizeof buffer;
        const size_t result = iconv(cd, &in, &inLeft, &out, &outLeft);
        output.append(buffer, size_t(out - buffer));
        // E2BIG only means the buffer is full: iconv has moved in and inLeft on, so the next round
        // continues there. A bad or cut-off sequence ends the loop.
        if (result == size_t(-1) && errno != E2BIG) {
            ok = false;
            break;
        }
    }
    iconv_close(cd);
    if (!ok)
        return std::nullopt;
    return output;
}

} // namespace

namespace CodePage {

std::optional<std::string> utf8ToCp949(const std::string &utf8)
{
    return convert("CP949", "UTF-8", utf8);
}

std::optional<std::string> cp949ToUtf8(const std::string &bytes)
{
    return convert("UTF-8", "CP949", bytes);
}

bool isUtf8(const std::string &bytes)
{
    return convert("UTF-16LE", "UTF-8", bytes).has_value();
}

std::string clientTextToUtf8(const std::string &bytes)
{
    if (isUtf8(bytes))
        return bytes;
    // Bytes valid in neither encoding give an empty string.
    return cp949ToUtf8(bytes).value_or(std::string());
}

} // namespace CodePage
