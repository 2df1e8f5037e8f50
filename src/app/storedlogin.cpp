#include "app/storedlogin.h"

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
    password = settings.ReadProtectedString(kUserPw).value_or(QString());
}

bool Store(const QString &userId, const QString &password)
{
    CLmReg settings;
    return settings.OpenAppKey() && settings.WriteString(kUserId, userId)
        && settings.WriteProtectedString(kUserPw, password);
}

} // namespace StoredLogin
