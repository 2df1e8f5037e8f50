#pragma once

#include <QString>

namespace ServiceApi {

// The key that stands for the password on every call: the SHA-256 digest of
// "?userid=<id>&passwd=<password>" in the user's code page, as 64 lower-case hex digits. The
// password itself never travels.
QString LoginKey(const QString &userId, const QString &password);

} // namespace ServiceApi
