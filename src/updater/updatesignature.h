#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The maker's signature over an update archive: Ed25519 over one message that binds the archive's
// SHA-256, its exact length and the version number, so that no archive can be swapped, grown or
// passed off as another version. The release tool signs, the updater verifies.
namespace UpdateSignature {

constexpr qsizetype kPublicKeyBytes = 32;
constexpr qsizetype kSecretKeyBytes = 64;
constexpr qsizetype kSignatureBytes = 64;

// "LUMETRA-UPDATE-1", the 32 bytes of the SHA-256, then length and version as 64-bit little-endian.
QByteArray Message(const QByteArray &sha256, qint64 size, qint64 version);

// The SHA-256 of the file, when it holds exactly size bytes.
std::optional<QByteArray> FileDigest(const QString &path, qint64 size);

// An empty result when the secret key is unusable.
QByteArray Sign(const QByteArray &message, const QByteArray &secretKey);
bool Verify(const QByteArray &message, const QByteArray &signature, const QByteArray &publicKey);

// The archive at path is exactly the one the maker signed for this size and version.
bool IsAuthentic(
    const QString &path, qint64 size, qint64 version, const QByteArray &signature, const QByteArray &publicKey);

} // namespace UpdateSignature
