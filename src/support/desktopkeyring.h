#pragma once

#include <QString>

#include <optional>

// The desktop's keyring: secrets of the editor kept by the session's Secret Service, locked with
// the user's login. A session without one (a bare X session, a build machine) has no keyring,
// and every call then fails at once.
namespace DesktopKeyring {

// The secret stored under name; nothing when none is, or when there is no keyring.
std::optional<QString> Read(const QString &name);

// Stores secret under name, replacing what was there. False when there is no keyring or it
// refused.
bool Write(const QString &name, const QString &secret);

// Forgets what is stored under name. False when there is no keyring or it refused.
bool Remove(const QString &name);

} // namespace DesktopKeyring
