#pragma once

#include <filesystem>
#include <httplib.h>
#include <optional>
#include <string>

class XmlAnswer;
struct ServiceContext;

namespace HttpReply {

// XML answers go out as "application/xml; charset=utf-8", a type the server never compresses:
// the editor's uploader offers gzip but reads the answer as it arrives.
void sendXml(httplib::Response &res, const XmlAnswer &answer);
void sendHtml(httplib::Response &res, const std::string &html);
void sendText(httplib::Response &res, int status, const std::string &text);
// Streams a file with its Content-Length; false when it cannot be opened.
bool sendFile(httplib::Response &res, const std::filesystem::path &file, const std::string &contentType);

// A query value as UTF-8 text; nothing when the key is absent.
std::optional<std::string> param(const httplib::Request &req, const std::string &name);
// The host name and port the client addressed, for the addresses the service hands out.
std::string serviceHost(const httplib::Request &req, const ServiceContext &context);
// "http://" or "https://", as the service is served, and the host the client addressed.
std::string serviceOrigin(const httplib::Request &req, const ServiceContext &context);
std::string htmlEscape(const std::string &text);

} // namespace HttpReply
