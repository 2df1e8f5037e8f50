/*
 * Builds the addresses and form fields sent to Facebook and picks the useful parts out of what
 * comes back. A login address yields a code or token, which LoginAnswer and ReadLoginAnswer carry
 * between programs as text lines. The token then goes into PostToFeed or LookUpUser, each of which
 * makes one request and hands the raw answer to a static parser. The client holds only its
 * settings, so callers pass the token to each call.
 */
#include "social/facebookclient.h"

#include "service/obhttpdown.h"

#include <QUrl>

#include <json/json.h>
#include <memory>

namespace {

const QString kAgent = QStringLiteral("LmEditor");
constexpr int kAnswerSize = 10240;
constexpr int kAnswerChunk = 1024;
const QString kCodeKey = QStringLiteral("code=");
const QString kTokenKey = QStringLiteral("access_token=");

bool isAsciiAlnum(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The value after key, found anywhere but at the very start, up to the next "&" (an "&" right
// after the key does not end it).
QString valueAfter(const QString &address, const QString &key)
{
    // With "#access_token=abc&expires_in=5" at the end of an address, the key "access_token="
    // gives "abc".
    const qsizetype at = address.indexOf(key, 1);
    if (at < 0)
        return {};
    QString value = address.mid(at + key.size());
    if (const qsizetype end = value.indexOf(QLatin1Char('&')); end > 0)
        value.truncate(end);
    return value;
}

QString textMember(const Json::Value &object, const char *name)
{
    const Json::Value &member = object[name];
    return member.isString() ? QString::fromStdString(member.asString()) : QString();
}

// A uid as Facebook writes it: a number, or digits in a string.
std::optional<qint64> uidOf(const Json::Value &member)
{
    // A string that is empty or not wholly a number leaves ok false and so gives no uid, which
    // keeps it distinct from a real 0.
    if (member.isInt64())
        return member.asInt64();
    bool ok = false;
    const qint64 uid = member.isString() ? QString::fromStdString(member.asString()).toLongLong(&ok) : 0;
    return ok ? std::optional(uid) : std::nullopt;
}

} // namespace

CFacebookClient::CFacebookClient(FacebookSettings settings)
    : m_settings(std::move(settings))
{ }

QString CFacebookClient::Encode(const QString &text, int limit)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    const QByteArray utf8 = text.toUtf8();
    // The limit counts bytes before escaping, so the result can be up to three times as long.
    // Callers can't tell a text that is too long from an empty one.
    if (utf8.size() > limit)
        return {};
    QString encoded;
    encoded.reserve(utf8.size() * 3);
    for (const char c : utf8) {
        if (isAsciiAlnum(c)) {
            encoded += QLatin1Char(c);
            continue;
        }
        // Where char is signed, a byte above 0x7F is negative and would index outside kHex, hence
        // the cast. "é" is the bytes C3 A9 and becomes "%C3%A9".
        const auto byte = static_cast<unsigned char>(c);
        encoded += QLatin1Char('%');
        encoded += QLatin1Char(kHex[byte >> 4]);
        encoded += QLatin1Char(kHex[byte & 0xF]);
    }
    return encoded;
}

QString CFacebookClient::LoginAddress() const
{
    return m_settings.webBase + QStringLiteral("/dialog/oauth?client_id=") + m_settings.appId
        + QStringLiteral("&type=user_agent&display=popup&redirect_uri=") + m_settings.loginSuccessPage
        + QStringLiteral("&scope=") + kScope;
}

FacebookLogin CFacebookClient::ReadLoginAddress(const QString &address)
{
    return {valueAfter(address, kCodeKey), valueAfter(address, kTokenKey)};
}

QByteArray CFacebookClient::LoginAnswer(const FacebookLogin &login)
{
    // A line break inside a value turns into "%0A", so splitting at '\n' in ReadLoginAnswer still
    // finds whole lines.
    return kCodeKey.toLatin1() + QUrl::toPercentEncoding(login.code) + '\n' + kTokenKey.toLatin1()
        + QUrl::toPercentEncoding(login.accessToken) + '\n';
}

FacebookLogin CFacebookClient::ReadLoginAnswer(const QByteArray &answer)
{
    FacebookLogin login;
    for (const QByteArray &line : answer.split('\n')) {
        // In a line without '=', indexOf gives -1 and the whole line is taken as the value, but
        // such a line matches neither key and is dropped. So is the empty piece after the last
        // '\n'. If a key repeats, its last line wins.
        const QString value = QUrl::fromPercentEncoding(line.mid(line.indexOf('=') + 1));
        if (line.startsWith(kCodeKey.toLatin1()))
            login.code = value;
        else if (line.startsWith(kTokenKey.toLatin1()))
            login.accessToken = value;
    }
    return login;
}

std::vector<std::pair<QString, QString>> CFacebookClient::FeedArguments(
    const QString &accessToken, const FacebookPost &post)
{
    std::vector<std::pair<QString, QString>> arguments {{QStringLiteral("access_token"), accessToken}};
    const auto optional = [&arguments](const char *name, const QString &value) {
        // Encode also returns empty for a text over the limit, so such a field is left out of the
        // post just like an empty one.
        if (QString encoded = Encode(value); !encoded.isEmpty())
            arguments.emplace_back(QString::fromLatin1(name), std::move(encoded));
    };
    optional("message", post.message);
    optional("link", post.link);
    optional("name", post.name);
    optional("description", post.description);
    optional("source", post.source);
    arguments.emplace_back(QStringLiteral("caption"), Encode(post.caption));
    optional("picture", post.picture);
    return arguments;
}

CFacebookClient::FeedResult CFacebookClient::PostToFeed(
    const QString &accessToken, const FacebookPost &post, QString &postId) const
{
    CObHttpDown http(kAgent);
    for (const auto &[name, value] : FeedArguments(accessToken, post))
        http.AddPostArg(name, value);
    // This return leaves postId as the caller passed it; past this point it is always overwritten,
    // with an empty string if no id is found.
    if (!http.Request(m_settings.graphBase + QStringLiteral("/me/feed"), false))
        return FeedResult::Refused;
    const std::optional<QByteArray> answer = http.ReadAll(kAnswerSize, kAnswerSize, false, kAnswerChunk);
    postId = answer ? CutPostId(*answer) : QString();
    return postId.isEmpty() ? FeedResult::NoPostId : FeedResult::Posted;
}

QString CFacebookClient::CutPostId(const QByteArray &answer)
{
    const qsizetype colon = answer.indexOf(':');
    // Each search runs only if the one before succeeded, because indexOf takes a negative start as
    // counting from the end. For {"id":"12_34"} the colon leads to the quotes around 12_34, and
    // that text is returned.
    const qsizetype open = colon < 0 ? -1 : answer.indexOf('"', colon);
    const qsizetype close = open < 0 ? -1 : answer.indexOf('"', open + 1);
    return close < 0 ? QString() : QString::fromUtf8(answer.mid(open + 1, close - open - 1));
}

QString CFacebookClient::LookupAddress(const QString &accessToken) const
{
    return m_settings.lookupBase + QStringLiteral("/method/fql.query?access_token=") + accessToken
        + QStringLiteral("&format=json&query=") + Encode(kUserQuery);
}

std::optional<FacebookUser> CFacebookClient::LookUpUser(const QString &accessToken) const
{
    const std::optional<QByteArray> answer = FetchUrl(LookupAddress(accessToken));
    return answer ? ParseUser(*answer) : std::nullopt;
}

std::optional<FacebookUser> CFacebookClient::ParseUser(const QByteArray &answer)
{
    Json::Value root;
    const std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
    // The order of the tests matters: root[0] may be read only once root is known to be an array
    // with an entry. An answer that is a single JSON object therefore gives nullopt.
    if (!reader->parse(answer.constData(), answer.constData() + answer.size(), &root, nullptr) || !root.isArray()
        || root.empty() || !root[0].isObject())
        return std::nullopt;
    const Json::Value &first = root[0];
    const std::optional<qint64> uid = uidOf(first["uid"]);
    if (!uid)
        return std::nullopt;
    // Only the uid is required. A name, email or picture that is missing or not a string comes
    // back as an empty text through textMember.
    return FacebookUser {*uid, textMember(first, "name"), textMember(first, "email"), textMember(first, "pic_big")};
}

QString CFacebookClient::ShareAddress(const QString &address) const
{
    return m_settings.webBase + QStringLiteral("/sharer/sharer.php?u=") + Encode(address);
}
