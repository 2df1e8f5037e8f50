#pragma once

#include <QString>

// What the start of the editor does after asking which version is published.
enum class VersionCheck
{
    Continue, // the same version, or the user declined the update
    UpdaterStarted, // the updater takes over; the editor ends
    NoVersionFile, // the service could not be asked; the seller has been told, the editor ends
};

// Told, before any window of the editor opens, when the version file cannot be fetched; %1 is its
// address.
inline const QString kServiceUnreachableText
    = QStringLiteral("서비스에 연결할 수 없습니다.\n%1\n인터넷 연결을 확인한 뒤 다시 실행해 주세요.");

// Told when the seller chose to update and the updater would not start; the editor goes on as it is.
inline const QString kUpdaterNotStartedText = QStringLiteral(
    "업데이트 프로그램을 시작하지 못했습니다.\n지금 버전으로 계속합니다. 프로그램을 다시 설치해 주세요.");

// Fetches the version file and compares its published version with ownVersion as numbers. When it
// publishes a later version the user is asked whether to update; yes starts the updater of
// programFolder with the version file's address as its one argument. A version file that cannot
// be fetched, or is too long to be one, is reported on standard error and in a message; so is an
// updater that does not start, after which the editor continues.
VersionCheck CheckVersion(const QString &versionFileUrl, const QString &ownVersion, const QString &programFolder);

// What the start of the editor found of an earlier update.
enum class UpdateLeftovers
{
    None, // nothing, or only what a failed or killed update left beside the programs, now removed
    PutBack, // a placing a kill cut short was undone: the program folder holds the version before it
};

// Settles the program folder before anything else of the editor starts, unless an updater is at
// work in it: a placing a kill cut short is put back, the staging folder and an update archive
// left behind go (either may be as large as a whole update), and a waiting updater takes its place.
UpdateLeftovers SettleUpdate(const QString &programFolder);

// A running updater cannot replace its own program file, so an update delivers the new one under
// another name; this puts it in place. Whatever fails is left as it is.
void ReplaceUpdater(const QString &programFolder);
