/*
 * Answers a few Facebook addresses with fixed pages and JSON. The login page links to the success
 * page with the token in the fragment; the feed and the user lookup ask for a token and refuse the
 * request without one. The only changing state is the counter behind the post ids, which starts
 * again with the process.
 */
#include "facebookdemo.h"

#include "httpreply.h"

#include <atomic>
#include <httplib.h>
#include <string>

namespace {

// Serves as both the link on the login page and the route in install, so the two stay in step.
constexpr const char *kSuccessPage = "/facebook/connect/login_success.html";
constexpr const char *kToken = "demo-token";
constexpr const char *kRefused = R"({"error":{"message":"An active access token must be used.","code":2500}})";

// A missing parameter reads as an empty string, so absent and empty tokens are both refused. A
// token that is present is not compared with kToken.
bool hasToken(const httplib::Request &req)
{
    return !req.get_param_value("access_token").empty();
}

// The token goes back in the fragment, as Facebook's user-agent login returns it; the page the
// editor named as its return is not followed, so no address outside the demo is ever visited.
void loginPage(const httplib::Request &, httplib::Response &res)
{
    // Browsers do not send the fragment, so the success page is requested without the token.
    HttpReply::sendHtml(res,
        std::string("<!DOCTYPE html>\n<html lang=\"ko\"><head><meta charset=\"utf-8\"><title>페이스북 로그인 (데모)"
                    "</title></head><body style=\"font-family:sans-serif;margin:24px\">\n"
                    "<h1>페이스북 로그인 (데모)</h1>\n<p>데모 판매자로 로그인합니다.</p>\n<p><a id=\"login\" href=\"")
            + kSuccessPage + "#access_token=" + kToken + "&amp;expires_in=0\">로그인</a></p>\n</body></html>\n");
}

void successPage(const httplib::Request &, httplib::Response &res)
{
    HttpReply::sendHtml(res,
        "<!DOCTYPE html>\n<html lang=\"ko\"><head><meta charset=\"utf-8\"></head>"
        "<body>로그인되었습니다.</body></html>\n");
}

void refuse(httplib::Response &res)
{
    res.status = 403;
    res.set_content(kRefused, "application/json");
}

} // namespace

namespace FacebookDemo {

void install(httplib::Server &server)
{
    server.Get("/facebook/dialog/oauth", loginPage);
    server.Get(kSuccessPage, successPage);
    server.Post("/facebook/me/feed", [](const httplib::Request &req, httplib::Response &res) {
        // Atomic because the server runs handlers on several threads; the first accepted post gets
        // the id 1000_1.
        static std::atomic<int> posts = 0;
        if (!hasToken(req))
            return refuse(res);
        res.set_content("{\"id\":\"1000_" + std::to_string(++posts) + "\"}", "application/json");
    });
    server.Get("/facebook/method/fql.query", [](const httplib::Request &req, httplib::Response &res) {
        if (!hasToken(req))
            return refuse(res);
        res.set_content(
            R"([{"uid":1000,"name":"데모 판매자","email":"demo@lumetra.example","pic_big":""}])", "application/json");
    });
}

} // namespace FacebookDemo
