#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Making a signed update: the maker's key pair, the archive built from an installed program folder,
// its signature and the version file that announces it. The archive carries the updater under the
// name of a waiting updater (the running one cannot replace itself) and leaves out what belongs to
// the seller's own install: the editor's INI file and the work folders.
namespace ReleasePack {

struct KeyPair
{
    QByteArray publicKey; // 32 bytes
    QByteArray secretKey; // 64 bytes
};
KeyPair GenerateKeyPair();

// A key file holds the key in hexadecimal on its first line.
std::optional<QByteArray> ReadKeyFile(const QString &path, qsizetype bytes);
bool WriteKeyFile(const QString &path, const QByteArray &key, bool secret);

// The entry name an installed file gets in the archive, or nothing when it stays out.
std::optional<QString> EntryName(const QString &relativePath);
// Zips every file of installTree; false on a link or anything but files and folders.
bool WriteArchive(const QString &installTree, const QString &archivePath, QString &error);

struct Signed
{
    qint64 size = 0;
    QByteArray signature;
};
std::optional<Signed> SignArchive(const QString &archivePath, qint64 version, const QByteArray &secretKey);

// The version file's text, each line ended by CR LF as the service has always served it.
QByteArray VersionFileText(const QByteArray &version, const QString &archiveUrl, const Signed &signature);

// The archive's file name in the service's updates folder, and its default address there.
QString ArchiveName(const QByteArray &version);
QString DefaultArchiveUrl(const QByteArray &version);

// Builds and signs the archive of installTree into dataFolder/updates and writes
// dataFolder/version_user.ini announcing it; the version is plain decimal digits.
bool Publish(const QString &installTree, const QByteArray &version, const QByteArray &secretKey,
    const QString &dataFolder, const QString &archiveUrl, QString &error);

} // namespace ReleasePack
