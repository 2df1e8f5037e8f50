#include "updater/obupdateapp.h"

#include "service/curleasy.h"
#include "service/obhttpdown.h"
#include "support/inifile.h"
#include "support/lmreg.h"
#include "support/programfiles.h"
#include "support/versions.h"
#include "updater/maindlg.h"
#include "updater/updatesettings.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>

namespace {

const QString kAgentName = QStringLiteral("LmUpdate");
constexpr int kAttempts = 3;
constexpr int kRetryWaitMs = 3;

} // namespace

CObUpdateApp::Setup CObUpdateApp::BuiltIn(const QStringList &arguments)
{
    Setup setup;
    setup.programFolder = QCoreApplication::applicationDirPath();
    setup.versionFileUrl = arguments.isEmpty() ? QString::fromUtf8(UpdateSettings::kVersionFileUrl) : arguments.first();
    setup.publicKey = QByteArray::fromHex(UpdateSettings::kPublicKeyHex);
    setup.builtInVersion = Versions::Usable(UpdateSettings::kEditorVersion).value_or(0);
    return setup;
}

CObUpdateApp::CObUpdateApp(const Setup &setup)
    : m_setup(setup)
{
    CObIniFile ini;
    ini.setPath(m_setup.programFolder + QLatin1Char('/') + QLatin1String(ProgramFiles::kEditorIni));
    CurlEasy::SetExtraCaFile(ini.GetCaFile(m_setup.programFolder));
}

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
        // A certificate that did not verify will not verify a moment later, nor will a server
        // that speaks no acceptable TLS learn it.
        if (ReadVersionFileOnce() || m_refusal != SecureRefusal::None)
            return;
        QThread::msleep(kRetryWaitMs);
    }
}

bool CObUpdateApp::ReadVersionFileOnce()
{
    const std::optional<QByteArray> text
        = FetchLimited(m_setup.versionFileUrl, kAgentName, Versions::kMaxVersionFileBytes, &m_refusal);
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
    // A recorded version outside the compared range is no floor: it would refuse every later one.
    const std::optional<qint64> usable = recorded ? Versions::Usable(recorded->toLatin1()) : std::nullopt;
    return std::max(m_setup.builtInVersion, usable.value_or(0));
}
