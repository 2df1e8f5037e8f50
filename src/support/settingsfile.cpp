#include "settingsfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <cstdio>
#include <utility>

namespace SettingsFile {

namespace {

// A writer holds the lock for a read and a write of a small file; waiting longer than this means
// the holder hangs, and the change is given up rather than the program.
constexpr int kLockWaitMs = 5000;

QString folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/lumetra");
}

// Read and written on the user-interface thread only, as every settings access is.
QString &setAside()
{
    static QString aside;
    return aside;
}

void putAside(const QString &damaged)
{
    const QString aside = damaged + QStringLiteral(".damaged");
    QFile::remove(aside);
    if (!QFile::rename(damaged, aside))
        return;
    setAside() = aside;
    std::fprintf(stderr,
        "Lumetra: the settings file %s could not be read; it was kept as %s and the "
        "program starts with default settings.\n",
        qUtf8Printable(damaged), qUtf8Printable(aside));
}

bool save(const QJsonObject &root)
{
    QSaveFile file(path());
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner))
        return false;
    file.write(QJsonDocument(root).toJson());
    return file.commit();
}

} // namespace

QString TakeSetAside()
{
    return std::exchange(setAside(), QString());
}

QString path()
{
    return folder() + QStringLiteral("/settings.json");
}

QString secretPath()
{
    return folder() + QStringLiteral("/secret.key");
}

QJsonObject load()
{
    QFile file(path());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    file.close();
    if (!document.isObject()) {
        putAside(file.fileName());
        return {};
    }
    return document.object();
}

bool update(const std::function<bool(QJsonObject &root)> &change)
{
    if (!QDir().mkpath(folder()))
        return false;
    QLockFile lock(path() + QStringLiteral(".lock"));
    if (!lock.tryLock(kLockWaitMs))
        return false;
    QJsonObject root = load();
    return change(root) && save(root);
}

QString findName(const QJsonObject &object, const QString &name)
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.key();
    }
    return {};
}

} // namespace SettingsFile
