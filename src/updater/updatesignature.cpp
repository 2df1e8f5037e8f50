/*
 * Ties an archive to its signature through one short message instead of signing the file's bytes
 * directly. IsAuthentic hashes the file in blocks, builds the message from that digest and the
 * claimed size and version, and has libsodium verify the signature over it.
 */
#include "updater/updatesignature.h"

#include <QCryptographicHash>
#include <QFile>
#include <QtEndian>

#include <sodium.h>

namespace {

const QByteArray kDomain = QByteArrayLiteral("LUMETRA-UPDATE-1");
constexpr qsizetype kDigestBytes = 32;
constexpr qint64 kReadBlock = 64 * 1024;

// A fixed byte order gives signer and verifier the same message on every machine: 258 becomes 02
// 01 and six zero bytes.
QByteArray littleEndian(qint64 value)
{
    QByteArray bytes(sizeof(qint64), Qt::Uninitialized);
    qToLittleEndian(value, bytes.data());
    return bytes;
}

bool sodiumReady()
{
    // sodium_init returns 1 when it has already run, so calling it before each use is harmless;
    // only -1 is a failure.
    return sodium_init() >= 0;
}

const unsigned char *bytes(const QByteArray &data)
{
    return reinterpret_cast<const unsigned char *>(data.constData());
}

} // namespace

namespace UpdateSignature {

QByteArray Message(const QByteArray &sha256, qint64 size, qint64 version)
{
    return kDomain + sha256 + littleEndian(size) + littleEndian(version);
}

std::optional<QByteArray> FileDigest(const QString &path, qint64 size)
{
    QFile file(path);
    if (size < 0 || !file.open(QIODevice::ReadOnly) || file.size() != size)
        return std::nullopt;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    qint64 hashed = 0;
    while (hashed < size) {
        // The last read is cut to what is left: 100000 bytes come as 65536 and 34464. An empty
        // block means a read error or a file that shrank, and without the return the loop would
        // not end.
        const QByteArray block = file.read(std::min(kReadBlock, size - hashed));
        if (block.isEmpty())
            return std::nullopt;
        hash.addData(block);
        hashed += block.size();
    }
    return hash.result();
}

QByteArray Sign(const QByteArray &message, const QByteArray &secretKey)
{
    if (!sodiumReady() || secretKey.size() != kSecretKeyBytes)
        return {};
    QByteArray signature(kSignatureBytes, Qt::Uninitialized);
    crypto_sign_detached(reinterpret_cast<unsigned char *>(signature.data()), nullptr, bytes(message),
        quint64(message.size()), bytes(secretKey));
    return signature;
}

bool Verify(const QByteArray &message, const QByteArray &signature, const QByteArray &publicKey)
{
    // The lengths are tested first because libsodium reads fixed byte counts through the bare
    // pointers.
    return sodiumReady() && signature.size() == kSignatureBytes && publicKey.size() == kPublicKeyBytes
        && crypto_sign_verify_detached(bytes(signature), bytes(message), quint64(message.size()), bytes(publicKey))
        == 0;
}

bool IsAuthentic(
    const QString &path, qint64 size, qint64 version, const QByteArray &signature, const QByteArray &publicKey)
{
    const std::optional<QByteArray> digest = FileDigest(path, size);
    return digest && digest->size() == kDigestBytes && Verify(Message(*digest, size, version), signature, publicKey);
}

} // namespace UpdateSignature
