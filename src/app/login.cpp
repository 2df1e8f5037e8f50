#include "app/login.h"

#include "app/logindlg.h"
#include "app/storedlogin.h"
#include "service/loginkey.h"
#include "service/serviceapi.h"
#include "skin/lmmessage.h"
#include "support/programfiles.h"
#include "support/sessionvalues.h"

#include <QDialog>
#include <QProcess>

namespace {

constexpr int kLoggedOut = 1;

struct Credentials
{
    QString userId;
    QString password;
    bool remember = false;
};

bool askCredentials(Credentials &credentials)
{
    CLoginDlg dialog;
    dialog.SetValues(credentials.userId, credentials.password, credentials.remember);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    credentials = {dialog.GetUserId(), dialog.GetPassword(), dialog.GetRemember()};
    return true;
}

} // namespace

bool RunLogin(SessionValues &session)
{
    Credentials credentials {session.userId, session.password, false};
    credentials.remember = !credentials.userId.isEmpty() && !credentials.password.isEmpty();
    // A stored pair is tried once as it is; after a refusal the dialog shows it for correction.
    bool ask = !credentials.remember;
    for (;;) {
        if (ask && !askCredentials(credentials))
            return false;
        ask = true;
        QString pnsCd;
        QString errorText;
        if (ServiceApi::Login(session.serviceHost, credentials.userId, credentials.password, pnsCd, errorText)) {
            // The box decides what the next start finds: this pair, or none (never a stale one that
            // would be refused at every start). A failure to store is not shown: the login has
            // succeeded.
            if (credentials.remember)
                StoredLogin::Store(credentials.userId, credentials.password);
            else
                StoredLogin::Store(QString(), QString());
            session.userId = credentials.userId;
            session.password = credentials.password;
            session.pnsCd = pnsCd;
            session.loginKey = ServiceApi::LoginKey(credentials.userId, credentials.password);
            return true;
        }
        if (errorText.isEmpty()) {
            LmMessage(nullptr, QStringLiteral("서버오류가 발생하였습니다."));
            return false;
        }
        LmMessage(nullptr, errorText);
    }
}

void Logout(QDialog &mainWindow, const QString &programFolder)
{
    if (!LmQuestion(&mainWindow, QStringLiteral("로그아웃 하시겠습니까?")))
        return;
    // The pair is forgotten before the new editor starts, so that it cannot read the old pair and
    // log straight back in.
    StoredLogin::Store(QString(), QString());
    QProcess::startDetached(programFolder + QLatin1Char('/') + ProgramFiles::Editor(), {});
    mainWindow.done(kLoggedOut);
}
