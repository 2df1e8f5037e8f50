#pragma once

#include <QByteArray>
#include <QString>

// Text at the program's boundaries. The service expects the login key and form bodies in the
// user's multibyte code page, which for this Korean program is code page 949 (a superset of EUC-KR).
namespace TextCodec {

// Characters the code page cannot hold become "?", as the platform's converter does by default.
QByteArray toUserCodePage(const QString &text);
QString fromUserCodePage(const QByteArray &bytes);

inline QByteArray toUtf8(const QString &text)
{
    return text.toUtf8();
}
inline QString fromUtf8(const QByteArray &bytes)
{
    return QString::fromUtf8(bytes);
}

} // namespace TextCodec
