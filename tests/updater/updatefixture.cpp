/*
 * Builds the program folders, update archives and signed version files that updater tests work on,
 * and runs installs in a separate process that can be killed part way. Folder and archive writers
 * stop at the first failed write and return false, leaving what was already written. The
 * interruption helpers share one process runner, and one of them first measures a full install to
 * learn where to stop a second one. Reading and snapshot helpers then turn a folder into values a
 * test can compare.
 */
#include "updatefixture.h"

#include "rawarchive.h"
#include "releasepack.h"
#include "support/versions.h"
#include "updater/updatesignature.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace {

QString keyFile(const char *name)
{
    return QStringLiteral(LUMETRA_FIXTURES "/updatekey/") + QLatin1String(name);
}

// Missing parent folders are created and an existing file is replaced. A failed mkpath shows up as
// a failed open. The permissions are set exactly as given, so group and others get none.
bool writeFile(const QString &path, const QByteArray &contents, QFileDevice::Permissions permissions)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size()
        && file.setPermissions(permissions);
}

} // namespace

namespace UpdateFixture {

// Empty when the key file cannot be read as a key of the expected size.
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
    // A negative signedVersion signs the number taken from version; zero or more signs that number
    // instead, while the text still names version, so the two can disagree.
    const auto signature
        = ReleasePack::SignArchive(archive, signedVersion < 0 ? Versions::Leading(version) : signedVersion, secretKey);
    return signature ? ReleasePack::VersionFileText(version, url, *signature) : QByteArray();
}

bool WriteOldVersion(const QString &folder, const QByteArray &editorBytes)
{
    const auto program = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    const auto data = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    return writeFile(folder + QStringLiteral("/LmEditor"), editorBytes, program)
        && writeFile(folder + QStringLiteral("/LmUpdate"), "the old updater", program)
        && writeFile(folder + QStringLiteral("/LmEditor.ini"), "[Setup]\nWebSite=the seller's\n", data)
        && writeFile(folder + QStringLiteral("/docs/guide.txt"), "the old guide", data)
        && writeFile(folder + QStringLiteral("/docs/kept.txt"), "not in the update", data);
}

bool WriteUpdateArchive(const QString &path)
{
    QByteArray table;
    // Rows vary but are the same on every run: 0, 7919, and at row 13 102947 % 100003 = 2944. The
    // loop ends at the first row that reaches 40000 bytes.
    for (int row = 0; table.size() < 40000; ++row)
        table += QByteArray::number(row * 7919 % 100003) + ',';
    return RawArchive::Write(path,
        {{"LmEditor", "the new editor", RawArchive::kProgram},
            {"LmUpdate_new", "the new updater", RawArchive::kProgram},
            {"docs/guide.txt", "the new guide", RawArchive::kFile}, {"docs/new.txt", "new", RawArchive::kFile},
            {"fonts/ko/face.txt", "a face", RawArchive::kFile}, {"data/table.csv", table, RawArchive::kFile}});
}

namespace {

InterruptedRun runKilledAt(const QStringList &arguments)
{
    QProcess install;
    install.start(QStringLiteral(LUMETRA_INTERRUPTED_INSTALL), arguments);
    InterruptedRun result;
    // Also false when the program cannot start. The result then has neither killed nor succeeded
    // set, which sets it apart from a kill at the chosen change.
    if (!install.waitForFinished(30000))
        return result;
    result.killed = install.exitStatus() == QProcess::CrashExit;
    result.succeeded = !result.killed && install.exitCode() == 0;
    result.changes = install.readAllStandardOutput().trimmed().toInt();
    return result;
}

} // namespace

InterruptedRun InstallKilledAt(const QString &folder, const QString &archive, int killAt)
{
    return runKilledAt({folder, archive, QString::number(killAt)});
}

InterruptedRun RecoverKilledAt(const QString &folder, int killAt)
{
    return runKilledAt({folder, QStringLiteral("--recover"), QString::number(killAt)});
}

bool KillBeforeTheNewVersionIsFinal(const QString &folder, const QString &archive, const QString &scratch)
{
    // Whatever scratch held is deleted.
    if (!QDir(scratch).removeRecursively() || !WriteOldVersion(scratch, "the old editor"))
        return false;
    // Killing comes just before the numbered change, so with 10 changes in all, 9 is passed: 8 are
    // made and the last two are not. The count fits folder only if it has the same files as
    // scratch.
    const InterruptedRun whole = InstallKilledAt(scratch, archive, 0);
    // The last two changes make the new version final and clear the staging folder.
    return whole.succeeded && InstallKilledAt(folder, archive, whole.changes - 1).killed;
}

// A file that cannot be opened reads the same as an empty one.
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
        // Folders get a marker as content, so an empty one still counts. A folder called
        // skippedName loses its own entry, but what is inside it is still listed.
        if (skippedName.isEmpty() || walk.fileName() != skippedName)
            files.insert(QDir(folder).relativeFilePath(path), walk.fileInfo().isDir() ? "(folder)" : ReadFile(path));
    }
    return files;
}

} // namespace UpdateFixture
