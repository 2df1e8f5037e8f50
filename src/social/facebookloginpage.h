#pragma once

#include <QWebEnginePage>

class QWebEngineCertificateError;

// The login dialog's page. It keeps the page's own console messages to itself: a login page may
// log the address it is on, and that address carries the access token, which must never reach
// standard error. A server certificate the browser cannot place is trusted when the authority the
// program trusts beside the system's store (a self-hosted service's "CAFile") vouches for it.
class CFacebookLoginPage final : public QWebEnginePage
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CFacebookLoginPage)

public:
    CFacebookLoginPage(QWebEngineProfile *profile, QObject *parent);

protected:
    void javaScriptConsoleMessage(
        JavaScriptConsoleMessageLevel level, const QString &message, int lineNumber, const QString &sourceId) override;

private:
    static void JudgeCertificate(QWebEngineCertificateError error);
};
