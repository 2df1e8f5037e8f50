#pragma once

#include <QString>

// What the start of the editor does after asking which version is published.
enum class VersionCheck
{
    Continue, // the same version, or the user declined the update
    UpdaterStarted, // the updater takes over; the editor ends
    NoVersionFile, // the service could not be asked; the editor ends
};

// Fetches the version file and compares its published version with ownVersion, letter case aside.
// On a difference (a missing version included) the user is asked whether to update; yes starts
// the updater of programFolder with the version file's address as its one argument.
VersionCheck CheckVersion(const QString &versionFileUrl, const QString &ownVersion, const QString &programFolder);

// A running updater cannot replace its own program file, so an update delivers the new one under
// another name; this puts it in place. Whatever fails is left as it is.
void ReplaceUpdater(const QString &programFolder);
