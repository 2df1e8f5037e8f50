#include "updatefixture.h"

#include "releasepack.h"
#include "support/versions.h"
#include "updater/updatesignature.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

QString keyFile(const char *name)
{
    return QStringLiteral(LUMETRA_FIXTURES "/updatekey/") + QLatin1String(name);
}

bool writeFile(const QString &path, const QByteArray &contents, QFileDevice::Permissions permissions)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size()
        && file.setPermissions(permissions);
}

} // namespace

namespace UpdateFixture {

QByteArray TestSecretKey()
{
    return ReleasePack::ReadKeyFile(keyFile("test-update.secret"), UpdateSignature::kSecretKeyBytes)
        .value_or(QByteArray());
}

QByteArray TestPublicKey()
{
    return ReleasePack::ReadKeyFile(keyFile("test-update.public"), UpdateSignature::kPublicKeyBytes)
        .value_or(QByteArray());
}

bool WriteInstallTree(const QString &root)
{
    const auto program = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    const auto data = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    return writeFile(root + QStringLiteral("/LmUpdate"), "the new updater", program)
        && writeFile(root + QStringLiteral("/LmEditor.ini"), "[Setup]\nWebSite=elsewhere\n", data)
        && writeFile(root + QStringLiteral("/docs/new.txt"), "new in this version", data);
}

QByteArray SignedVersionFile(const QString &archive, const QByteArray &version, const QString &url,
    const QByteArray &secretKey, qint64 signedVersion)
{
    const auto signature
        = ReleasePack::SignArchive(archive, signedVersion < 0 ? Versions::Leading(version) : signedVersion, secretKey);
    return signature ? ReleasePack::VersionFileText(version, url, *signature) : QByteArray();
}

QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QMap<QString, QByteArray> Snapshot(const QString &folder, const QString &skippedName)
{
    QMap<QString, QByteArray> files;
    QDirIterator walk(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QString path = walk.next();
        if (skippedName.isEmpty() || walk.fileName() != skippedName)
            files.insert(QDir(folder).relativeFilePath(path), walk.fileInfo().isDir() ? "(folder)" : ReadFile(path));
    }
    return files;
}

} // namespace UpdateFixture
