#pragma once

class QString;

// The login kept for the next start: "UserID" in the settings store, the password "UserPW" in the
// desktop's keyring where the session runs one, else protected in the settings store.
namespace StoredLogin {

// Both come back empty when the settings key can be neither opened nor created, or a value is
// absent or cannot be unprotected.
void Read(QString &userId, QString &password);

// Empty texts forget the pair. False when the settings key cannot be written.
bool Store(const QString &userId, const QString &password);

} // namespace StoredLogin
