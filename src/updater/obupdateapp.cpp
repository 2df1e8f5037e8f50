#include "updater/obupdateapp.h"

#include "service/obhttpdown.h"
#include "support/lmreg.h"
#include "support/programfiles.h"
#include "updater/maindlg.h"
#include "updater/updatesettings.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>

namespace {

const QString kAgentName = QStringLiteral("LmUpdate");
constexpr int kAttempts = 3;
constexpr int kRetryWaitMs = 3;
// The version file is a few lines: read in pieces of 1 KiB into a buffer growing by 10 KiB.
constexpr int kInitialSize = 10240;
constexpr int kGrowBy = 10240;
constexpr int kChunkSize = 1024;

} // namespace

CObUpdateApp::Setup CObUpdateApp::BuiltIn(const QStringList &arguments)
{
    Setup setup;
    setup.programFolder = QCoreApplication::applicationDirPath();
    setup.versionFileUrl = arguments.isEmpty() ? QString::fromUtf8(UpdateSettings::kVersionFileUrl) : arguments.first();
    setup.publicKey = QByteArray::fromHex(UpdateSettings::kPublicKeyHex);
    setup.builtInVersion = VersionFile::Number(UpdateSettings::kEditorVersion);
    return setup;
}

CObUpdateApp::CObUpdateApp(const Setup &setup)
    : m_setup(setup)
{ }

int CObUpdateApp::Run()
{
    ReadVersionFile();
    CMainDlg window(*this);
    return window.exec() == QDialog::Accepted ? 0 : 1;
}

QString CObUpdateApp::UpdateArchive() const
{
    return m_setup.programFolder + QLatin1Char('/') + QLatin1String(ProgramFiles::kUpdateArchive);
}

void CObUpdateApp::ReadVersionFile()
{
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (ReadVersionFileOnce())
            return;
        QThread::msleep(kRetryWaitMs);
    }
}

bool CObUpdateApp::ReadVersionFileOnce()
{
    CObHttpDown http(kAgentName);
    if (!http.Request(m_setup.versionFileUrl, true))
        return false;
    const std::optional<QByteArray> text = http.ReadAll(kInitialSize, kGrowBy, false, kChunkSize);
    if (!text)
        return false;
    m_editorProgram = ProgramFiles::Editor();
    const std::optional<VersionFile> release = VersionFile::Parse(*text);
    if (!release)
        return false;
    m_release = *release;
    m_versionNumber = release->VersionNumber();
    return true;
}

qint64 CObUpdateApp::InstalledVersion() const
{
    CLmReg settings;
    std::optional<QString> recorded;
    if (settings.OpenKey(CLmReg::AppKeyPath(), false))
        recorded = settings.ReadAppVersion();
    return std::max(m_setup.builtInVersion, recorded ? VersionFile::Number(recorded->toLatin1()) : 0);
}
