#pragma once

#include "social/facebookclient.h"
#include "social/facebookloginprocess.h"
#include "workflow/productannouncer.h"

#include <QString>

class QWidget;

// Announces a saved product on the seller's Facebook wall: logs in once per run (the access token
// is kept in memory only), posts the product's link to the feed, looks the poster up and records
// the post with the service. When Facebook refuses the post, or this build has no application id
// to post with, it offers Facebook's share page for the product's detail page in the browser.
class CFacebookPoster final : public CProductAnnouncer
{
public:
    static inline const QString kPostFailedText = QStringLiteral("error-1");
    static inline const QString kOfferShareQuestion
        = QStringLiteral("페이스북에 글을 올리지 못했습니다.\n페이스북 공유 페이지를 브라우저로 여시겠습니까?");
    // %1: the share page's address, which is put on the clipboard instead.
    static inline const QString kNoBrowserText
        = QStringLiteral("웹 브라우저를 열 수 없습니다.\n페이스북 공유 페이지 주소를 클립보드에 복사했습니다. "
                         "브라우저에 붙여 넣어 주세요.\n%1");

    // parent owns the messages; serviceHost records the posts; loginProgram shows the login window.
    CFacebookPoster(QWidget *parent, const QString &serviceHost, FacebookSettings settings,
        QString loginProgram = CFacebookLoginProcess::DefaultProgram());
    CFacebookPoster(const CFacebookPoster &) = delete;
    CFacebookPoster &operator=(const CFacebookPoster &) = delete;

    bool PostToFacebook(const COpenProduct &product) override;

    bool HasAccessToken() const { return !m_accessToken.isEmpty(); }

private:
    bool LogIn();
    FacebookPost PostOf(const COpenProduct &product) const;
    void OpenSharePage(const COpenProduct &product) const;

    QWidget *m_parent;
    QString m_serviceHost;
    CFacebookClient m_client;
    QString m_loginProgram;
    QString m_accessToken;
};
