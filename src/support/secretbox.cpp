/*
 * Seals bytes with libsodium's secretbox under a key kept in a file. protect makes a new key when
 * it cannot read one of the right length, while unprotect only reads, since a fresh key could open
 * nothing. Both rely on one layout: nonce, authentication tag, ciphertext.
 */
#include "secretbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sodium.h>

namespace SecretBox {

namespace {

constexpr auto kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;

std::optional<QByteArray> readKey(const QString &keyFile)
{
    QFile file(keyFile);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray key = file.readAll();
    if (key.size() != crypto_secretbox_KEYBYTES)
        return std::nullopt;
    return key;
}

std::optional<QByteArray> readOrMakeKey(const QString &keyFile)
{
    if (auto key = readKey(keyFile))
        return key;
    QByteArray key(crypto_secretbox_KEYBYTES, Qt::Uninitialized);
    crypto_secretbox_keygen(reinterpret_cast<unsigned char *>(key.data()));
    QDir().mkpath(QFileInfo(keyFile).absolutePath());
    QSaveFile file(keyFile);
    // Permissions are narrowed before the key is written, and the file takes its final name only
    // at commit; an earlier failure leaves that name untouched.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(kOwnerOnly) || file.write(key) != key.size()
        || !file.commit())
        return std::nullopt;
    return key;
}

const unsigned char *bytes(const QByteArray &data)
{
    return reinterpret_cast<const unsigned char *>(data.constData());
}

} // namespace

QByteArray protect(const QByteArray &plain, const QString &keyFile)
{
    if (sodium_init() < 0)
        return {};
    const auto key = readOrMakeKey(keyFile);
    if (!key)
        return {};
    // Ten plain bytes give 24 + 16 + 10 = 50. Even empty input gives 40, so an empty result can
    // only mean failure.
    QByteArray sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), Qt::Uninitialized);
    auto *nonce = reinterpret_cast<unsigned char *>(sealed.data());
    // A nonce must not repeat under one key, so each call draws a new one.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, bytes(plain), quint64(plain.size()), nonce, bytes(*key));
    return sealed;
}

std::optional<QByteArray> unprotect(const QByteArray &sealed, const QString &keyFile)
{
    // The length check also keeps the unsigned subtractions below from wrapping; 50 sealed bytes
    // leave 26 of cipher and 10 of plain text.
    if (sodium_init() < 0 || sealed.size() < qsizetype(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES))
        return std::nullopt;
    const auto key = readKey(keyFile);
    if (!key)
        return std::nullopt;
    const auto *nonce = bytes(sealed);
    const auto *cipher = nonce + crypto_secretbox_NONCEBYTES;
    const auto cipherSize = quint64(sealed.size()) - crypto_secretbox_NONCEBYTES;
    QByteArray plain(qsizetype(cipherSize - crypto_secretbox_MACBYTES), Qt::Uninitialized);
    if (crypto_secretbox_open_easy(
            reinterpret_cast<unsigned char *>(plain.data()), cipher, cipherSize, nonce, bytes(*key))
        != 0)
        return std::nullopt;
    return plain;
}

} // namespace SecretBox
