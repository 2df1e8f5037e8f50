/*
 * Derives the editor's login key from an id and a password, and turns such a key into a salted
 * hash that can be stored and checked later. Storing and checking share one stretching step, so
 * both must run with the same salt, iteration count and hash length for a key to match.
 */
#include "credentials.h"

#include "codepage.h"

#include <array>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <stdexcept>

namespace {

constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
// Not kept in StoredKey, so changing it makes hashes stored before fail to match.
constexpr int kIterations = 20000;

std::string toHex(const unsigned char *data, size_t size)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        hex.push_back(kDigits[data[i] >> 4]);
        hex.push_back(kDigits[data[i] & 0x0F]);
    }
    return hex;
}

// The salt goes in as its hex text, 32 characters for 16 random bytes, and is not decoded first.
std::string stretch(const std::string &loginKey, const std::string &salt)
{
    std::array<unsigned char, kHashBytes> out {};
    PKCS5_PBKDF2_HMAC(loginKey.data(), int(loginKey.size()), reinterpret_cast<const unsigned char *>(salt.data()),
        int(salt.size()), kIterations, EVP_sha256(), int(out.size()), out.data());
    return toHex(out.data(), out.size());
}

} // namespace

namespace Credentials {

std::optional<std::string> loginKey(const std::string &userIdUtf8, const std::string &passwordUtf8)
{
    // Fails when the id or password has a character that code page 949 lacks.
    const auto bytes = CodePage::utf8ToCp949("?userid=" + userIdUtf8 + "&passwd=" + passwordUtf8);
    if (!bytes)
        return std::nullopt;
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest {};
    unsigned int size = 0;
    if (EVP_Digest(bytes->data(), bytes->size(), digest.data(), &size, EVP_sha256(), nullptr) != 1)
        return std::nullopt;
    return toHex(digest.data(), size);
}

StoredKey storeKey(const std::string &loginKey)
{
    StoredKey stored;
    stored.salt = randomHex(kSaltBytes);
    stored.hash = stretch(loginKey, stored.salt);
    return stored;
}

bool matches(const StoredKey &stored, const std::string &loginKey)
{
    const std::string hash = stretch(loginKey, stored.salt);
    // CRYPTO_memcmp takes the same time wherever the bytes differ, but it reads hash.size() bytes
    // from both sides, so the sizes are compared first.
    return hash.size() == stored.hash.size() && CRYPTO_memcmp(hash.data(), stored.hash.data(), hash.size()) == 0;
}

std::string randomHex(int bytes)
{
    std::string raw(size_t(bytes), '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(raw.data()), bytes) != 1)
        throw std::runtime_error("no random source"); // the service cannot run safely without one
    return toHex(reinterpret_cast<const unsigned char *>(raw.data()), raw.size());
}

} // namespace Credentials
