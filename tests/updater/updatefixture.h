#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

// Signed update archives for the updater's tests, made with the release tool's own code and the
// test key pair kept beside the fixtures.
namespace UpdateFixture {

QByteArray TestSecretKey();
QByteArray TestPublicKey();

// An install tree of a few files under root beside the editor the caller puts there: the updater,
// the editor's INI file and a data file in a folder. Returns false when it cannot be written.
bool WriteInstallTree(const QString &root);

// The version file naming archive (its size and signature over version) at url.
QByteArray SignedVersionFile(const QString &archive, const QByteArray &version, const QString &url,
    const QByteArray &secretKey = TestSecretKey(), qint64 signedVersion = -1);

// A program folder of the version before an update: its editor (editorBytes, executable), its
// updater, the INI file and data files, one of which the update leaves as it is.
bool WriteOldVersion(const QString &folder, const QByteArray &editorBytes);
// An update of that folder: a new editor and a waiting updater, a changed file, an added one, a file
// in folders it adds, and one large enough to be unpacked in several blocks.
bool WriteUpdateArchive(const QString &path);

// Installs archive over folder in a process of its own that holds the folder's update lock, as the
// updater does, and is killed just before its change number killAt on disk (from 1; 0: never).
struct InterruptedRun
{
    bool killed = false;
    bool succeeded = false;
    int changes = 0; // how many it made, when it was not killed
};
InterruptedRun InstallKilledAt(const QString &folder, const QString &archive, int killAt);
// Settles what a killed update left in folder, as the next start of either program does, in a
// process of its own killed just before its change number killAt (from 1; 0: never).
InterruptedRun RecoverKilledAt(const QString &folder, int killAt);
// Leaves folder, an old version as WriteOldVersion writes it, as an updater killed at the last
// moment before the new version is final leaves it: every file of archive placed, the old ones set
// aside. scratch is a folder to count the install's changes in first.
bool KillBeforeTheNewVersionIsFinal(const QString &folder, const QString &archive, const QString &scratch);

QByteArray ReadFile(const QString &path);
// Every file and folder below folder with its content, to see that nothing changed; a file named
// skippedName is left out wherever it is.
QMap<QString, QByteArray> Snapshot(const QString &folder, const QString &skippedName = QString());

} // namespace UpdateFixture
