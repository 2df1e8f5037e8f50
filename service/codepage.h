#pragma once

#include <optional>
#include <string>

// The editor sends the login key over the bytes of code page 949 and names its upload after the
// user in that code page too; everything inside the service is UTF-8.
namespace CodePage {

std::optional<std::string> utf8ToCp949(const std::string &utf8);
std::optional<std::string> cp949ToUtf8(const std::string &bytes);
bool isUtf8(const std::string &bytes);

// Query values and upload names reach us as UTF-8 or as code-page bytes, depending on the client:
// valid UTF-8 is taken as it is, anything else is read as code page 949.
std::string clientTextToUtf8(const std::string &bytes);

} // namespace CodePage
