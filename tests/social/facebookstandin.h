#pragma once

#include "localhttpserver.h"
#include "social/facebooksettings.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <mutex>

// Facebook's endpoints on 127.0.0.1 for one test: the login page, which sends the browser straight
// back to the success page with loginReturn appended; the feed, which refuses a post without an
// access token (or every post with refuseFeed) and otherwise answers feedAnswer; the user lookup,
// which answers lookupAnswer. What arrived is kept for the test to look at.
class FacebookStandIn final
{
public:
    static constexpr const char *kAppId = "123456789012345";

    FacebookStandIn();

    bool start() { return m_http.start(); }
    // Settings that point every address here.
    FacebookSettings settings() const;
    QString url(const QString &target) const { return m_http.url(target); }

    // Set before the requests they answer.
    void setLoginReturn(const QString &text);
    void setRefuseFeed(bool refuse);
    void setLookupAnswer(const QByteArray &answer);

    int logins() const;
    QList<QByteArray> feedBodies() const; // as sent, still encoded
    QList<QString> lookupTokens() const;
    QList<QString> lookupQueries() const; // decoded

private:
    LocalHttpServer m_http;
    mutable std::mutex m_mutex;
    QString m_loginReturn = QStringLiteral("#access_token=T&expires_in=0");
    bool m_refuseFeed = false;
    QByteArray m_lookupAnswer;
    int m_logins = 0;
    QList<QByteArray> m_feedBodies;
    QList<QString> m_lookupTokens;
    QList<QString> m_lookupQueries;
};
