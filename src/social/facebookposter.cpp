#include "social/facebookposter.h"

#include "product/openproduct.h"
#include "service/serviceapi.h"
#include "service/serviceurls.h"
#include "skin/lmmessage.h"
#include "social/facebookloginprocess.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

#include <cstdio>

CFacebookPoster::CFacebookPoster(
    QWidget *parent, const QString &serviceHost, FacebookSettings settings, QString loginProgram)
    : m_parent(parent)
    , m_serviceHost(serviceHost)
    , m_client(std::move(settings))
    , m_loginProgram(std::move(loginProgram))
{ }

bool CFacebookPoster::PostToFacebook(const COpenProduct &product)
{
    // Without an application of its own the editor cannot post; the share page needs none.
    if (m_client.Settings().appId.isEmpty()) {
        OpenSharePage(product);
        return false;
    }
    if (!HasAccessToken() && !LogIn())
        return false;
    QString postId;
    switch (m_client.PostToFeed(m_accessToken, PostOf(product), postId)) {
    case CFacebookClient::FeedResult::Refused:
        LmMessage(m_parent, kPostFailedText);
        if (LmQuestion(m_parent, kOfferShareQuestion))
            OpenSharePage(product);
        return false;
    case CFacebookClient::FeedResult::NoPostId:
        return false;
    case CFacebookClient::FeedResult::Posted:
        break;
    }
    // The post stays on Facebook even when it cannot be recorded.
    const std::optional<FacebookUser> user = m_client.LookUpUser(m_accessToken);
    if (!user)
        return false;
    return ServiceApi::PostRecord(m_serviceHost, product.Header().itemID, user->email,
        CFacebookClient::Encode(user->name, CFacebookClient::kNameLimit), postId, user->picBig);
}

// A login that brings only a code leaves the token empty: the post then goes without one, and the
// next save logs in again.
bool CFacebookPoster::LogIn()
{
    const std::optional<FacebookLogin> login
        = CFacebookLoginProcess(m_parent, m_loginProgram).Run(m_client.LoginAddress());
    if (!login)
        return false;
    m_accessToken = login->accessToken;
    return true;
}

FacebookPost CFacebookPoster::PostOf(const COpenProduct &product) const
{
    const ProductHeader &header = product.Header();
    const CUploadAnswer &answer = product.GetUploadAnswer();
    return {QString(), answer.LmiUrl, header.title, header.explanation, answer.LmiPath, m_client.Settings().caption,
        QString()};
}

void CFacebookPoster::OpenSharePage(const COpenProduct &product) const
{
    const QString detailPage = ServiceUrls::DetailPage(m_serviceHost, product.Header().itemID);
    const QString address = m_client.ShareAddress(detailPage);
    if (QDesktopServices::openUrl(QUrl(address)))
        return;
    // No browser is set up: the seller can still paste the address into one.
    std::fprintf(stderr, "LmEditor: no web browser opened the share page %s\n", qUtf8Printable(address));
    QGuiApplication::clipboard()->setText(address);
    LmMessage(m_parent, kNoBrowserText.arg(address));
}
