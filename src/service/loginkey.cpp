/*
 * Hashes ID and password together. The text is converted to the code page first, so non-ASCII
 * input can give different keys under different code pages.
 */
#include "loginkey.h"

#include "support/textcodec.h"

#include <QCryptographicHash>

namespace ServiceApi {

QString LoginKey(const QString &userId, const QString &password)
{
    const QString text = QStringLiteral("?userid=") + userId + QStringLiteral("&passwd=") + password;
    const QByteArray digest = QCryptographicHash::hash(TextCodec::toUserCodePage(text), QCryptographicHash::Sha256);
    return QString::fromLatin1(digest.toHex());
}

} // namespace ServiceApi
