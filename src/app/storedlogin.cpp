#include "app/storedlogin.h"

#include "support/desktopkeyring.h"
#include "support/lmreg.h"

namespace {

const QString kUserId = QStringLiteral("UserID");
const QString kUserPw = QStringLiteral("UserPW");

} // namespace

namespace StoredLogin {

void Read(QString &userId, QString &password)
{
    CLmReg settings;
    if (!settings.OpenAppKey()) {
        userId.clear();
        password.clear();
        return;
    }
    userId = settings.ReadString(kUserId).value_or(QString());
    if (const auto kept = DesktopKeyring::Read(kUserPw)) {
        password = *kept;
        return;
    }
    password = settings.ReadProtectedString(kUserPw).value_or(QString());
    // A password sealed in the settings file before the keyring ran there moves into the keyring.
    if (!password.isEmpty() && DesktopKeyring::Write(kUserPw, password))
        settings.WriteProtectedString(kUserPw, QString());
}

bool Store(const QString &userId, const QString &password)
{
    CLmReg settings;
    if (!settings.OpenAppKey() || !settings.WriteString(kUserId, userId))
        return false;
    const bool inKeyring
        = password.isEmpty() ? DesktopKeyring::Remove(kUserPw) : DesktopKeyring::Write(kUserPw, password);
    // The sealed file is the fallback without a keyring; with one, no copy stays in the file.
    return settings.WriteProtectedString(kUserPw, inKeyring ? QString() : password);
}

} // namespace StoredLogin
