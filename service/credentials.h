#pragma once

#include <optional>
#include <string>

// The editor proves who it is with its login key: the SHA-256 digest, as 64 lower-case hex digits,
// of "?userid=<id>&passwd=<password>" in code page 949. The service never keeps the password nor
// the key itself, only a salted, stretched hash of the key.
namespace Credentials {

std::optional<std::string> loginKey(const std::string &userIdUtf8, const std::string &passwordUtf8);

struct StoredKey
{
    std::string salt; // hex
    std::string hash; // hex
};

StoredKey storeKey(const std::string &loginKey);
bool matches(const StoredKey &stored, const std::string &loginKey);

// Random lower-case hex text of 2 × bytes digits from the system's random source.
std::string randomHex(int bytes);

} // namespace Credentials
