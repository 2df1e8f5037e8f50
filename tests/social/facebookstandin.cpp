/*
 * Answers the login, feed and user lookup requests of a Facebook client from a local HTTP server
 * and records what they carried. The constructor installs the handlers; a test chooses their
 * answers with the setters, points its client here with settings() and afterwards reads the
 * records. Handlers run on the server's threads while the test runs on its own, so both sides take
 * m_mutex before touching the shared answers and records.
 */
#include "facebookstandin.h"

namespace {

// Serves as route, as redirect target and as the success address in settings(), so the three
// cannot drift apart.
constexpr const char *kSuccessPath = "/connect/login_success.html";
constexpr const char *kPostId = R"({"id":"123_456"})";
constexpr const char *kNoToken = R"({"error":{"message":"An active access token must be used.","code":2500}})";

QString param(const httplib::Request &req, const char *name)
{
    return QString::fromStdString(req.get_param_value(name));
}

} // namespace

FacebookStandIn::FacebookStandIn()
    : m_lookupAnswer(
        R"([{"uid":100001,"name":"홍 길동","email":"hong@example.com","pic_big":"http://pics.example/hong.jpg"}])")
{
    httplib::Server &server = m_http.server();
    server.Get("/dialog/oauth", [this](const httplib::Request &, httplib::Response &res) {
        std::lock_guard lock(m_mutex);
        ++m_logins;
        // m_loginReturn brings its own '#' or '?', so a test can have the token or code arrive in
        // the fragment or in the query.
        res.set_redirect(m_http.url(QString::fromLatin1(kSuccessPath) + m_loginReturn).toStdString());
    });
    server.Get(kSuccessPath, [](const httplib::Request &, httplib::Response &res) {
        res.set_content("<html><body>Success</body></html>", "text/html");
    });
    server.Post("/me/feed", [this](const httplib::Request &req, httplib::Response &res) {
        std::lock_guard lock(m_mutex);
        // Recorded before the decision below, so refused posts show up in feedBodies() too.
        m_feedBodies << QByteArray::fromStdString(req.body);
        // A missing parameter reads as empty, so a post without the argument is refused like one
        // with an empty token.
        if (m_refuseFeed || param(req, "access_token").isEmpty()) {
            res.status = 403;
            res.set_content(kNoToken, "application/json");
        } else {
            res.set_content(kPostId, "application/json");
        }
    });
    server.Get("/method/fql.query", [this](const httplib::Request &req, httplib::Response &res) {
        std::lock_guard lock(m_mutex);
        m_lookupTokens << param(req, "access_token");
        m_lookupQueries << param(req, "query");
        res.set_content(m_lookupAnswer.toStdString(), "application/json");
    });
}

FacebookSettings FacebookStandIn::settings() const
{
    const QString base = m_http.url(QString());
    return {QString::fromLatin1(kAppId), m_http.url(QString::fromLatin1(kSuccessPath)), base, base, base,
        QStringLiteral("http://maker.example")};
}

void FacebookStandIn::setLoginReturn(const QString &text)
{
    std::lock_guard lock(m_mutex);
    m_loginReturn = text;
}

void FacebookStandIn::setRefuseFeed(bool refuse)
{
    std::lock_guard lock(m_mutex);
    m_refuseFeed = refuse;
}

void FacebookStandIn::setLookupAnswer(const QByteArray &answer)
{
    std::lock_guard lock(m_mutex);
    m_lookupAnswer = answer;
}

int FacebookStandIn::logins() const
{
    std::lock_guard lock(m_mutex);
    return m_logins;
}

QList<QByteArray> FacebookStandIn::feedBodies() const
{
    // The list is returned by value, so the caller can go through it after the lock is released
    // while further requests arrive.
    std::lock_guard lock(m_mutex);
    return m_feedBodies;
}

QList<QString> FacebookStandIn::lookupTokens() const
{
    std::lock_guard lock(m_mutex);
    return m_lookupTokens;
}

QList<QString> FacebookStandIn::lookupQueries() const
{
    std::lock_guard lock(m_mutex);
    return m_lookupQueries;
}
