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

QByteArray ReadFile(const QString &path);
// Every file and folder below folder with its content, to see that nothing changed; a file named
// skippedName is left out wherever it is.
QMap<QString, QByteArray> Snapshot(const QString &folder, const QString &skippedName = QString());

} // namespace UpdateFixture
