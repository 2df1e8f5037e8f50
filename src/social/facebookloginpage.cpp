#include "social/facebookloginpage.h"

#include "service/extraauthority.h"

#include <QSslCertificate>
#include <QWebEngineCertificateError>

CFacebookLoginPage::CFacebookLoginPage(QWebEngineProfile *profile, QObject *parent)
    : QWebEnginePage(profile, parent)
{
    connect(this, &QWebEnginePage::certificateError, this, &CFacebookLoginPage::JudgeCertificate);
}

void CFacebookLoginPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int, const QString &)
{ }

// The browser checks certificates against the desktop's store alone and cannot be given another
// authority. Only a certificate it refuses for its issuer alone is looked at again; one for another
// host, expired or revoked stays refused.
void CFacebookLoginPage::JudgeCertificate(QWebEngineCertificateError error)
{
    QByteArrayList chain;
    for (const QSslCertificate &certificate : error.certificateChain())
        chain << certificate.toDer();
    if (error.type() == QWebEngineCertificateError::CertificateAuthorityInvalid
        && ExtraAuthority::Vouches(chain, error.url().host()))
        error.acceptCertificate();
    else
        error.rejectCertificate();
}
