#pragma once

#include "social/facebooksettings.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

// What a feed post says, as plain texts; encoding happens on the way out.
struct FacebookPost
{
    QString message;
    QString link;
    QString name;
    QString description;
    QString source;
    QString caption;
    QString picture;
};

// The posting user as the lookup tells it.
struct FacebookUser
{
    qint64 uid = 0;
    QString name;
    QString email;
    QString picBig;
};

// What the login page's return address carried.
struct FacebookLogin
{
    QString code;
    QString accessToken;

    bool Found() const { return !code.isEmpty() || !accessToken.isEmpty(); }
};

// Facebook's side of announcing a product: the login page's address and what its return address
// carries, the feed post, and the user lookup. The requests block; nothing here shows anything or
// keeps the access token beyond a call.
class CFacebookClient final
{
public:
    enum class FeedResult
    {
        Posted,
        Refused, // no connection, or an answer outside 2xx
        NoPostId, // answered, but with no post id in it
    };

    static constexpr int kFieldLimit = 10240; // UTF-8 bytes of a post field
    static constexpr int kNameLimit = 1024; // UTF-8 bytes of the user name in the post record
    static inline const QString kScope
        = QStringLiteral("user_about_me,user_activities,user_birthday,user_photos,email,offline_access,publish_stream");
    static inline const QString kUserQuery
        = QStringLiteral("select uid, name, pic_big, email, username from user where uid=me()");

    explicit CFacebookClient(FacebookSettings settings);

    // UTF-8, every byte but ASCII letters and digits as "%" and two upper-case hex digits; a text
    // longer than limit bytes in UTF-8 encodes as empty.
    static QString Encode(const QString &text, int limit = kFieldLimit);

    // The login page; the id, the return page and the scope are inserted as they stand.
    QString LoginAddress() const;
    // Reads a code and an access token out of an address the login page led to.
    static FacebookLogin ReadLoginAddress(const QString &address);
    // A login as the login program hands it back over a pipe: "code=" and "access_token=" lines,
    // each value percent-encoded so that no value can break its line.
    static QByteArray LoginAnswer(const FacebookLogin &login);
    static FacebookLogin ReadLoginAnswer(const QByteArray &answer);

    // The form arguments of a feed post, in order: the token as it stands, then the encoded
    // fields; empty fields are left out, except the caption, which is always sent.
    static std::vector<std::pair<QString, QString>> FeedArguments(const QString &accessToken, const FacebookPost &post);
    FeedResult PostToFeed(const QString &accessToken, const FacebookPost &post, QString &postId) const;
    // The text between the first two double quotes after the answer's first ":".
    static QString CutPostId(const QByteArray &answer);

    QString LookupAddress(const QString &accessToken) const;
    // Nothing when the answer cannot be had, is not JSON, or its first user has no uid.
    std::optional<FacebookUser> LookUpUser(const QString &accessToken) const;
    static std::optional<FacebookUser> ParseUser(const QByteArray &answer);

    // Facebook's page for sharing address in the user's own browser, which asks no permission of
    // the application.
    QString ShareAddress(const QString &address) const;

    const FacebookSettings &Settings() const { return m_settings; }

private:
    FacebookSettings m_settings;
};
