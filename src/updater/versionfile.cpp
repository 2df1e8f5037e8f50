/*
 * Turns the bytes of a version file into a VersionFile from the keys of one INI section. A missing
 * version or URL gives no result at all, while an unreadable size or signature only leaves its
 * field at -1 or empty.
 */
#include "updater/versionfile.h"

#include "support/inifileex.h"
#include "support/textcodec.h"
#include "support/versions.h"

namespace {

const QByteArray kSection = QByteArrayLiteral("LmEditor");
const QByteArray kVersionKey = QByteArrayLiteral("Version");
const QByteArray kUrlKey = QByteArrayLiteral("URL");
const QByteArray kSizeKey = QByteArrayLiteral("Size");
const QByteArray kSignatureKey = QByteArrayLiteral("Signature");
constexpr qsizetype kSignatureBytes = 64;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Only plain decimal digits: a signed length is either exact or absent.
qint64 exactSize(const QByteArray &text)
{
    const QByteArray digits = text.trimmed();
    bool ok = false;
    const qint64 size = digits.toLongLong(&ok);
    // toLongLong also takes a sign, so the first character must be a digit: "+5" gives -1, as does
    // "12a", while " 42 " gives 42.
    return ok && !digits.isEmpty() && isDigit(digits.front()) && size >= 0 ? size : -1;
}

QByteArray exactSignature(const QByteArray &text)
{
    const QByteArray hex = text.trimmed();
    const auto decoded = QByteArray::fromHex(hex);
    // fromHex skips characters that are not hex digits, so the text's length counts too: 128
    // digits with a space among them decode to 64 bytes but are refused.
    return decoded.size() == kSignatureBytes && hex.size() == 2 * kSignatureBytes ? decoded : QByteArray();
}

} // namespace

std::optional<VersionFile> VersionFile::Parse(const QByteArray &text)
{
    CObIniFileEx ini;
    ini.ParseBuffer(text);
    VersionFile file;
    file.version = ini.GetValue(kSection, kVersionKey).value_or(QByteArray());
    file.url = TextCodec::fromUserCodePage(ini.GetValue(kSection, kUrlKey).value_or(QByteArray()));
    if (file.version.isEmpty() || file.url.isEmpty())
        return std::nullopt;
    file.signedSize = exactSize(ini.GetValue(kSection, kSizeKey).value_or(QByteArray()));
    file.signature = exactSignature(ini.GetValue(kSection, kSignatureKey).value_or(QByteArray()));
    return file;
}

qint64 VersionFile::VersionNumber() const
{
    return Versions::Leading(version);
}
