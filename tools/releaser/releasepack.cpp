/*
 * Turns an installed program folder into a signed update and handles the key files that signing
 * needs. Publish runs the whole sequence: it checks the version, zips the folder, signs the
 * finished archive and writes the version file that announces it. The order matters, because the
 * signature covers the digest and size of the closed archive, and the version file carries that
 * signature. Failures come back as false or an empty optional, and Publish and WriteArchive
 * describe them in their error argument.
 */
#include "releasepack.h"

#include "package/obzip.h"
#include "support/programfiles.h"
#include "support/versions.h"
#include "updater/updatesignature.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sodium.h>

namespace {

// Used for the folder on disk and for the default URL, so the two stay in step.
const QString kUpdatesFolder = QStringLiteral("updates");
const QString kVersionFileName = QStringLiteral("version_user.ini");

// Only digits, and a number the programs compare: a larger one would be recorded as the largest
// 64-bit number and refuse every later update.
bool isVersion(const QByteArray &version)
{
    // all_of is true for an empty range, hence the separate check for emptiness. Text such as
    // "1.2" or "-3" fails on its first non-digit.
    return !version.isEmpty()
        && std::all_of(version.begin(), version.end(), [](char c) { return c >= '0' && c <= '9'; })
        && Versions::Usable(version);
}

bool writeFile(const QString &path, const QByteArray &contents)
{
    // QSaveFile replaces the target only on commit, so a failed write leaves an earlier file as it
    // was.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size() && file.commit();
}

} // namespace

namespace ReleasePack {

KeyPair GenerateKeyPair()
{
    KeyPair pair {QByteArray(UpdateSignature::kPublicKeyBytes, Qt::Uninitialized),
        QByteArray(UpdateSignature::kSecretKeyBytes, Qt::Uninitialized)};
    // sodium_init returns 1 when the library is already initialised, so only a negative result is
    // a failure. The caller recognises it by the empty keys.
    if (sodium_init() < 0)
        return {};
    crypto_sign_keypair(reinterpret_cast<unsigned char *>(pair.publicKey.data()),
        reinterpret_cast<unsigned char *>(pair.secretKey.data()));
    return pair;
}

std::optional<QByteArray> ReadKeyFile(const QString &path, qsizetype bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray hex = file.readLine().trimmed();
    const QByteArray key = QByteArray::fromHex(hex);
    // fromHex skips characters that are not hex digits, so the decoded size alone proves little:
    // for 2 bytes, "12-34" decodes to the right size but has 5 characters instead of 4 and is
    // refused.
    if (key.size() != bytes || hex.size() != 2 * bytes)
        return std::nullopt;
    return key;
}

bool WriteKeyFile(const QString &path, const QByteArray &key, bool secret)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Permissions are narrowed before the key is written, not after.
    if (secret)
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return file.write(key.toHex() + '\n') > 0 && file.commit();
}

std::optional<QString> EntryName(const QString &relativePath)
{
    // Folders are matched by the first path component, which leaves out everything below them.
    // Single files are matched by their whole relative path, so a file of the same name in a
    // subfolder is still packed.
    const QString top = relativePath.section(QLatin1Char('/'), 0, 0);
    if (relativePath == QLatin1String(ProgramFiles::kEditorIni) || top == QLatin1String(ProgramFiles::kWorkFolder)
        || top == QLatin1String(ProgramFiles::kUpdateStaging)
        || relativePath == QLatin1String(ProgramFiles::kUpdateArchive)
        || relativePath == QLatin1String(ProgramFiles::kUpdateLock) || relativePath == ProgramFiles::WaitingUpdater())
        return std::nullopt;
    // The updater is packed under its waiting name. A file already bearing that name was left out
    // above, so the two cannot collide in the archive.
    if (relativePath == ProgramFiles::Updater())
        return ProgramFiles::WaitingUpdater();
    return relativePath;
}

bool WriteArchive(const QString &installTree, const QString &archivePath, QString &error)
{
    const QDir tree(installTree);
    if (!tree.exists()) {
        error = QStringLiteral("no folder %1").arg(installTree);
        return false;
    }
    QStringList files;
    // Hidden and system entries are listed too, so that an unusual entry stops the packing instead
    // of being silently missed.
    QDirIterator walk(installTree, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
        QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QFileInfo info = walk.nextFileInfo();
        // Links are tested first because isFile() and isDir() follow them to their target.
        if (info.isSymLink() || !(info.isFile() || info.isDir())) {
            error = QStringLiteral("%1 is neither a file nor a folder").arg(info.filePath());
            return false;
        }
        // Folders get no entry of their own, so an empty one does not reach the archive.
        if (info.isFile())
            files << tree.relativeFilePath(info.filePath());
    }
    // Directory order depends on the file system; sorting gives the entries a fixed order.
    files.sort();
    CObZip zip;
    if (!zip.CreateArchive(archivePath)) {
        error = QStringLiteral("cannot create %1").arg(archivePath);
        return false;
    }
    for (const QString &file : files) {
        const std::optional<QString> name = EntryName(file);
        if (name && !zip.AddFile(*name, tree.filePath(file))) {
            error = QStringLiteral("cannot add %1").arg(file);
            return false;
        }
    }
    // Closing can fail as well, and the archive must be complete before it is measured and signed.
    if (!zip.CloseArchive()) {
        error = QStringLiteral("cannot write %1").arg(archivePath);
        return false;
    }
    return true;
}

std::optional<Signed> SignArchive(const QString &archivePath, qint64 version, const QByteArray &secretKey)
{
    // The size is read once and then used for the digest, the signed message and the result, so
    // all three agree.
    const qint64 size = QFileInfo(archivePath).size();
    const std::optional<QByteArray> digest = UpdateSignature::FileDigest(archivePath, size);
    if (!digest)
        return std::nullopt;
    // The message binds digest, size and version together, so a signature made for version 7 does
    // not fit the same archive offered as version 8.
    Signed result {size, UpdateSignature::Sign(UpdateSignature::Message(*digest, size, version), secretKey)};
    if (result.signature.isEmpty())
        return std::nullopt;
    return result;
}

QByteArray VersionFileText(const QByteArray &version, const QString &archiveUrl, const Signed &signature)
{
    return "[LmEditor]\r\nVersion=" + version + "\r\nURL=" + archiveUrl.toUtf8()
        + "\r\nSize=" + QByteArray::number(signature.size) + "\r\nSignature=" + signature.signature.toHex() + "\r\n";
}

QString ArchiveName(const QByteArray &version)
{
    return QStringLiteral("lumetra-%1.zip").arg(QString::fromLatin1(version));
}

QString DefaultArchiveUrl(const QByteArray &version)
{
    // The {host} part stays literally in the text; arg() fills in just the folder and the archive
    // name.
    return QStringLiteral("http://{host}/%1/%2").arg(kUpdatesFolder, ArchiveName(version));
}

bool Publish(const QString &installTree, const QByteArray &version, const QByteArray &secretKey,
    const QString &dataFolder, const QString &archiveUrl, QString &error)
{
    // Checked before the disk is touched. The version becomes part of a file name and a line of
    // the version file, and digits alone cannot add a path separator or a line break.
    if (!isVersion(version)) {
        error = QStringLiteral("the version must be a decimal number from 1 to %1").arg(Versions::kMaxVersion);
        return false;
    }
    const QDir data(dataFolder);
    const QString archive = data.filePath(kUpdatesFolder + QLatin1Char('/') + ArchiveName(version));
    if (!QDir().mkpath(data.filePath(kUpdatesFolder)) || !WriteArchive(installTree, archive, error))
        return false;
    const std::optional<Signed> signature = SignArchive(archive, Versions::Leading(version), secretKey);
    if (!signature) {
        error = QStringLiteral("cannot sign %1").arg(archive);
        return false;
    }
    // Written last: when an earlier step fails, the previous version file is still in place.
    if (!writeFile(data.filePath(kVersionFileName), VersionFileText(version, archiveUrl, *signature))) {
        error = QStringLiteral("cannot write %1").arg(data.filePath(kVersionFileName));
        return false;
    }
    return true;
}

} // namespace ReleasePack
