#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Protects small secrets (the stored password) for the current user: sealed with a random key
// that lives in a file only the user can read, beside the settings file.
namespace SecretBox {

// Nonce and ciphertext; empty when no key could be made or read.
QByteArray protect(const QByteArray &plain, const QString &keyFile);

// nullopt when the key is missing or the sealed bytes were not made with it.
std::optional<QByteArray> unprotect(const QByteArray &sealed, const QString &keyFile);

} // namespace SecretBox
