/*
 * Helpers for request handlers: they fill in answers with their content type, read query values as
 * UTF-8 and build the service's own address from the request. The Host header is the client's
 * text, so it is used only when made up wholly of host characters; otherwise the context's
 * fallback takes its place.
 */
#include "httpreply.h"

#include "codepage.h"
#include "servicecontext.h"
#include "xmlanswer.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <vector>

namespace {

constexpr std::size_t kFileBlock = 256 * 1024;

bool isHostCharacter(char c)
{
    // The cast is needed because isalnum is undefined for most negative values. Colons and
    // brackets admit ports and IPv6 addresses.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':' || c == '[' || c == ']';
}

} // namespace

namespace HttpReply {

void sendXml(httplib::Response &res, const XmlAnswer &answer)
{
    res.set_content(answer.toString(), "application/xml; charset=utf-8");
}

void sendHtml(httplib::Response &res, const std::string &html)
{
    res.set_content(html, "text/html; charset=utf-8");
}

void sendText(httplib::Response &res, int status, const std::string &text)
{
    res.status = status;
    res.set_content(text, "text/plain; charset=utf-8");
}

bool sendFile(httplib::Response &res, const std::filesystem::path &file, const std::string &contentType)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    // Shared with the provider below, which runs after this function has returned.
    auto stream = std::make_shared<std::ifstream>(file, std::ios::binary);
    // On false the response is still untouched, so the caller can send another answer.
    if (error || !*stream)
        return false;
    res.set_content_provider(
        std::size_t(size), contentType, [stream](std::size_t offset, std::size_t length, httplib::DataSink &sink) {
            // Each call sends at most kFileBlock, and the server calls again from the new offset:
            // a 600 KiB file goes out as 256, 256 and 88 KiB. Reading nothing returns false, which
            // ends the transfer.
            std::vector<char> block(std::min(length, kFileBlock));
            stream->seekg(std::streamoff(offset));
            stream->read(block.data(), std::streamsize(block.size()));
            const auto read = stream->gcount();
            return read > 0 && sink.write(block.data(), std::size_t(read));
        });
    return true;
}

std::optional<std::string> param(const httplib::Request &req, const std::string &name)
{
    // A key present without a value gives an empty string instead of nothing.
    if (!req.has_param(name.c_str()))
        return std::nullopt;
    return CodePage::clientTextToUtf8(req.get_param_value(name.c_str()));
}

std::string serviceHost(const httplib::Request &req, const ServiceContext &context)
{
    const std::string host = req.get_header_value("Host");
    if (host.empty() || !std::all_of(host.begin(), host.end(), isHostCharacter))
        return context.fallbackHost;
    return host;
}

std::string serviceOrigin(const httplib::Request &req, const ServiceContext &context)
{
    return (context.secure ? "https://" : "http://") + serviceHost(req, context);
}

std::string htmlEscape(const std::string &text)
{
    std::string escaped;
    // The input is walked once, so ampersands added here are not escaped again. Bytes of
    // multi-byte UTF-8 characters match no case and pass unchanged.
    for (char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&#39;";
            break;
        default:
            escaped.push_back(c);
        }
    }
    return escaped;
}

} // namespace HttpReply
