#include "app/lmeditorapp.h"

#include "app/buildsettings.h"
#include "app/editorcommands.h"
#include "app/login.h"
#include "app/recoveryoffer.h"
#include "app/storedlogin.h"
#include "app/versioncheck.h"
#include "editor/maindlg.h"
#include "measure/measuresheetprovider.h"
#include "measure/truesizecommands.h"
#include "package/recoveryjournal.h"
#include "print/printsheetprovider.h"
#include "product/openproduct.h"
#include "service/curleasy.h"
#include "skin/framepainter.h"
#include "skin/lmmessage.h"
#include "support/inifile.h"
#include "support/programfiles.h"
#include "support/settingsfile.h"
#include "thumbs/thumbordersheetprovider.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QProcess>
#include <QTimer>

#include <cstdio>
#include <utility>

namespace {

constexpr int kExitDone = 0;
constexpr int kExitEndedEarly = 1;

QString subFolder(const QString &folder, const char *name)
{
    return folder + QLatin1Char('/') + QLatin1String(name);
}

} // namespace

CLmEditorApp::Setup CLmEditorApp::BuiltIn()
{
    return {QCoreApplication::applicationDirPath(), QString::fromUtf8(BuildSettings::kVersionFileUrl),
        QString::fromUtf8(BuildSettings::kEditorVersion), QString::fromUtf8(BuildSettings::kDefaultServiceHost)};
}

CLmEditorApp::CLmEditorApp(const Setup &setup)
    : m_setup(setup)
{ }

int CLmEditorApp::Run()
{
    if (SettleUpdate(m_setup.programFolder) == UpdateLeftovers::PutBack && HandOverToTheEditorInTheFolder())
        return kExitDone;
    if (!PrepareFolders())
        return kExitEndedEarly;
    ReadServiceHost();
    switch (CheckVersion(m_setup.versionFileUrl, m_setup.version, m_session.programFolder)) {
    case VersionCheck::Continue:
        break;
    case VersionCheck::UpdaterStarted:
        return kExitDone;
    case VersionCheck::NoVersionFile:
        return kExitEndedEarly;
    }
    PopupFramePieces(); // the popups' frame, loaded once for every popup to come
    StoredLogin::Read(m_session.userId, m_session.password); // opens (creates) the settings key
    if (const QString aside = SettingsFile::TakeSetAside(); !aside.isEmpty())
        LmMessage(nullptr, kSettingsSetAsideText.arg(aside));
    if (!RunLogin(m_session) || !StartImaging())
        return kExitEndedEarly;
    RunMainWindow();
    return kExitDone;
}

// This editor may be the new one a cut-short placing had put in place and that is now undone: the
// editor in the folder starts instead, so that the programs running are the ones in the folder.
// The placing is settled, so that one goes on with its start.
bool CLmEditorApp::HandOverToTheEditorInTheFolder() const
{
    const QString editor = m_setup.programFolder + QLatin1Char('/') + ProgramFiles::Editor();
    return QProcess::startDetached(editor, QCoreApplication::arguments().mid(1));
}

// Working copies and downloads go into a session folder of this editor's own, never into the
// program folder: that may be read-only, and another editor may be working beside this one.
// Without a session folder the editor has nowhere to keep a photograph, so it ends.
bool CLmEditorApp::PrepareFolders()
{
    m_session.programFolder = m_setup.programFolder;
    if (!m_folders.Start()) {
        std::fprintf(stderr, "LmEditor: cannot make a session folder in %s; is it writable?\n",
            qUtf8Printable(m_folders.SessionsFolder()));
        LmMessage(nullptr, kNoSessionFolderText.arg(m_folders.SessionsFolder()));
        return false;
    }
    m_session.workFolder = m_folders.WorkFolder();
    m_session.downloadFolder = m_folders.DownloadFolder();
    return true;
}

void CLmEditorApp::ReadServiceHost()
{
    CObIniFile ini;
    ini.setPath(subFolder(m_session.programFolder, ProgramFiles::kEditorIni));
    if (!ini.GetString(m_session.serviceHost))
        m_session.serviceHost = m_setup.defaultServiceHost;
    // A self-hosted service may present a certificate of its own authority.
    CurlEasy::SetExtraCaFile(ini.GetCaFile(m_session.programFolder));
}

// Photographs arrive and leave as JPEG; without the codec the editor can do nothing. Asked after
// the login: asking loads every picture format's plugin, which the login window does without.
bool CLmEditorApp::StartImaging()
{
    const QByteArray jpeg = QByteArrayLiteral("jpeg");
    if (QImageReader::supportedImageFormats().contains(jpeg) && QImageWriter::supportedImageFormats().contains(jpeg))
        return true;
    std::fprintf(stderr, "LmEditor: this system's Qt cannot read and write JPEG pictures.\n");
    LmMessage(nullptr, kNoJpegText);
    return false;
}

// The session folder is new and empty when the main window opens, and goes when the editor ends,
// unless the window closed on work unsaved: the journal then keeps it for the next start, as it would
// after a crash, and nothing asks the seller anything on the way out.
void CLmEditorApp::RunMainWindow()
{
    COpenProduct product(m_session.workFolder);
    CMainDlg mainWindow(product);
    // Facebook's settings sit beside the service host in the program's INI file.
    CEditorCommands editorCommands(mainWindow, product, m_session,
        FacebookSettings::Read(subFolder(m_session.programFolder, ProgramFiles::kEditorIni)));
    CTrueSizeCommands commands(mainWindow, mainWindow, &editorCommands);
    mainWindow.SetCommands(&commands);
    // The sheets: each provider makes its own kind.
    CMeasureSheetProvider measureSheets;
    mainWindow.AddSheetProvider(&measureSheets);
    CThumbOrderSheetProvider orderSheets;
    mainWindow.AddSheetProvider(&orderSheets);
    CPrintSheetProvider printSheets;
    mainWindow.AddSheetProvider(&printSheets);
    CRecoveryJournal journal(product, m_folders.Folder(), QLatin1String(CEditorSession::kJournal),
        [&mainWindow](CDrMgr &annotations) { return mainWindow.UnstoredEdits(annotations); });
    KeepSellerToldOfJournal(journal, mainWindow);
    // Once the window shows, the products earlier editors left unsaved are offered over it.
    QTimer::singleShot(0, &mainWindow,
        [this, &product, &mainWindow] { RecoveryOffer::Offer(m_folders.TakeUnsaved(), product, mainWindow); });
    mainWindow.exec();
    if (product.IsModified() && journal.Flush()) {
        m_folders.KeepAsClosed();
        return;
    }
    product.ClearProduct();
}

// A journal that cannot be written leaves the edits to chance: the seller hears it once.
void CLmEditorApp::KeepSellerToldOfJournal(CRecoveryJournal &journal, QWidget &window)
{
    QObject::connect(
        &journal, &CRecoveryJournal::failed, &window, [&window, told = false](const QString &reason) mutable {
            std::fprintf(stderr, "LmEditor: the recovery journal was not written: %s\n", qUtf8Printable(reason));
            if (std::exchange(told, true))
                return;
            LmMessage(&window, kJournalNotWrittenText.arg(reason));
        });
}
