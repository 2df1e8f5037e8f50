#pragma once

#include "service/securerefusal.h"
#include "updater/versionfile.h"
#include "updater/versionfilethread.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The updater from start to end: runs the progress window, which reads the version file (the
// address the updater was started with, or the built-in one), then downloads, verifies and
// installs the update. What the window learns of the release is kept here.
class CObUpdateApp final
{
public:
    // Where the updater lives and what its build fixed; tests give their own.
    struct Setup
    {
        QString programFolder;
        QString versionFileUrl;
        QByteArray publicKey;
        qint64 builtInVersion = 0; // the version of the editor this updater was built with
        int stallSeconds = 0; // how long the archive's server may send nothing; 0: the HTTP client's limit
        int versionFileStallSeconds = 0; // the same for the version file; 0: the client's quick limit
    };
    // The running program's folder and the build settings; the first argument, when there is
    // one, replaces the built-in version file address.
    static Setup BuiltIn(const QStringList &arguments);

    // Trusts the certificate authority the editor's INI file in the program folder names
    // ("CAFile"), for a self-hosted service, in every transfer of this process.
    explicit CObUpdateApp(const Setup &setup);
    CObUpdateApp(const CObUpdateApp &) = delete;
    CObUpdateApp &operator=(const CObUpdateApp &) = delete;

    // Runs the progress window until it closes.
    int Run();

    // What the reading of the version file found; with no release the download address stays empty.
    void Adopt(const CVersionFileThread::Result &read);

    const Setup &GetSetup() const { return m_setup; }
    QString UpdateArchive() const; // "__Update.zip__" in the program folder
    const VersionFile &Release() const { return m_release; } // empty until read
    qint64 VersionNumber() const { return m_versionNumber; }
    const QString &DownloadUrl() const { return m_release.url; }
    const QString &EditorProgram() const { return m_editorProgram; }
    // Whether the version file could not be read because the connection could not be made secure.
    SecureRefusal Refusal() const { return m_refusal; }
    // The version installed now: the last one the updater recorded, never below the built-in one;
    // a recorded text that is no usable version is passed over.
    qint64 InstalledVersion() const;

private:
    Setup m_setup;
    VersionFile m_release;
    qint64 m_versionNumber = 0;
    QString m_editorProgram;
    SecureRefusal m_refusal = SecureRefusal::None;
};
