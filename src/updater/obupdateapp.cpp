/*
 * Holds the state the progress window works from: the setup, the release once it is read, and the
 * reason when no secure connection was made. The window calls Adopt before it asks for the
 * download address, and asks for the installed version both before the download and before
 * installing.
 */
#include "updater/obupdateapp.h"

#include "service/curleasy.h"
#include "support/inifile.h"
#include "support/lmreg.h"
#include "support/programfiles.h"
#include "support/versions.h"
#include "updater/maindlg.h"
#include "updater/updatesettings.h"

#include <QCoreApplication>

#include <algorithm>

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
    // Done before the window exists, so the extra authority is in place for the version file's
    // transfer too.
    CObIniFile ini;
    ini.setPath(m_setup.programFolder + QLatin1Char('/') + QLatin1String(ProgramFiles::kEditorIni));
    CurlEasy::SetExtraCaFile(ini.GetCaFile(m_setup.programFolder));
}

int CObUpdateApp::Run()
{
    CMainDlg window(*this);
    // A cancelled or failed update exits with 1.
    return window.exec() == QDialog::Accepted ? 0 : 1;
}

QString CObUpdateApp::UpdateArchive() const
{
    return m_setup.programFolder + QLatin1Char('/') + QLatin1String(ProgramFiles::kUpdateArchive);
}

void CObUpdateApp::Adopt(const CVersionFileThread::Result &read)
{
    // Kept even without a release, since the window then builds its failure text from it.
    m_refusal = read.refusal;
    if (!read.release)
        return;
    m_release = *read.release;
    m_versionNumber = read.release->VersionNumber();
    m_editorProgram = ProgramFiles::Editor();
}

qint64 CObUpdateApp::InstalledVersion() const
{
    CLmReg settings;
    std::optional<QString> recorded;
    if (settings.OpenKey(CLmReg::AppKeyPath(), false))
        recorded = settings.ReadAppVersion();
    // A recorded version outside the compared range is no floor: it would refuse every later one.
    const std::optional<qint64> usable = recorded ? Versions::Usable(recorded->toLatin1()) : std::nullopt;
    // With 5 built in, a recorded 7 gives 7, while a recorded 3 or none gives 5.
    return std::max(m_setup.builtInVersion, usable.value_or(0));
}
