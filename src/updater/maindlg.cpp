#include "updater/maindlg.h"

#include "service/curleasy.h"
#include "support/lmreg.h"
#include "support/updatelock.h"
#include "support/updateplacement.h"
#include "updater/aboutdlg.h"
#include "updater/obhttpdnthread.h"
#include "updater/obupdateapp.h"
#include "updater/updateinstaller.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QStorageInfo>
#include <QVBoxLayout>

#include <climits>

namespace {

const QString kTitle = QStringLiteral("ObUpdate");
const QString kAboutItem = QStringLiteral("ObUpdate 정보(&A)...");
// %1: the attempt under way, %2: how many there are.
const QString kReadingVersionFile = QStringLiteral("업데이트 정보를 확인하고 있습니다. (시도 %1/%2)");
const QString kBusy = QStringLiteral("이미 업데이트가 진행 중입니다.");
const QString kDownloading = QStringLiteral("업데이트 할 파일을 다운로드 하고있습니다.");
const QString kInstalling = QStringLiteral("프로그램을 설치중입니다.");
const QString kInstalled = QStringLiteral("프로그램 설치를 완료하였습니다.");
const QString kDownloadFailed = QStringLiteral("프로그램을 업데이트 하지 못했습니다.");
const QString kInstallFailed = QStringLiteral("프로그램을 설치하지 못했습니다.");
const QString kCancelQuestion = QStringLiteral("취소하시겠습니까?");
const QString kEditorArgument = QStringLiteral("-update");
const QString kIcon = QStringLiteral(":/icons/lumetra.png");
// The window is sized for its widest text, "1000000 / 1000000" below the progress bar, and for a
// status of two lines.
constexpr QSize kWindowSize(340, 134);

QLabel *centredText(const QString &text, int id, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setObjectName(QString::number(id));
    return label;
}

// A connection that could not be made secure is said as such; any other failure as a failed update.
QString failureText(SecureRefusal refusal)
{
    const QString text = CurlEasy::RefusalText(refusal);
    return text.isEmpty() ? kDownloadFailed : text;
}

bool askToCancel(QWidget *parent)
{
    QMessageBox box(QMessageBox::Question, kTitle, kCancelQuestion, QMessageBox::NoButton, parent);
    QPushButton *yes = box.addButton(QStringLiteral("예"), QMessageBox::YesRole);
    box.setDefaultButton(box.addButton(QStringLiteral("아니요"), QMessageBox::NoRole));
    box.exec();
    return box.clickedButton() == yes;
}

} // namespace

CMainDlg::CMainDlg(CObUpdateApp &app, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
{
    setWindowTitle(kTitle);
    setWindowIcon(QIcon(kIcon));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(kWindowSize);

    auto *frame = new QGroupBox(this);
    m_status = centredText(kReadingVersionFile.arg(1).arg(CVersionFileThread::kAttempts), kStatusText, frame);
    m_status->setWordWrap(true); // the longest message takes two lines
    m_progress = new QProgressBar(frame);
    m_progress->setObjectName(QString::number(kProgressBar));
    m_progress->setTextVisible(false);
    m_progress->setValue(0);
    m_counts = centredText(QString(), kCountText, frame);
    auto *inside = new QVBoxLayout(frame);
    inside->addWidget(m_status);
    inside->addWidget(m_progress);
    inside->addWidget(m_counts);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    ShowCounts();

    m_startTimer.setSingleShot(true);
    m_startTimer.setInterval(kStartDelayMs);
    connect(&m_startTimer, &QTimer::timeout, this, &CMainDlg::Begin);
    m_startTimer.start();
    m_installTimer.setSingleShot(true);
    m_installTimer.setInterval(kInstallDelayMs);
    connect(&m_installTimer, &QTimer::timeout, this, [this] { Finish(true); });
}

CMainDlg::~CMainDlg()
{
    m_versionFile.reset();
    StopThread();
}

QString CMainDlg::StatusText() const
{
    return m_status->text();
}

QString CMainDlg::CountText() const
{
    return m_counts->text();
}

// Where the system menu would carry the entry, the window's context menu does.
void CMainDlg::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    menu.addAction(kAboutItem, this, &CMainDlg::ShowAbout);
    menu.exec(event->globalPos());
}

void CMainDlg::ShowAbout()
{
    CAboutDlg about(this);
    about.setWindowIcon(windowIcon());
    about.exec();
}

void CMainDlg::Begin()
{
    // One updater at a time changes the folder. A folder where no lock can be made is read-only,
    // which StartDownload tells once the version file is read.
    const QString folder = m_app.GetSetup().programFolder;
    m_lock = std::make_unique<CUpdateLock>(folder);
    if (m_lock->IsHeldElsewhere()) {
        SetStatus(kBusy);
        return;
    }
    if (m_lock->IsHeld()) {
        if (CUpdatePlacement::Recover(folder) == CUpdatePlacement::Recovery::Failed) {
            Fail(kInstallFailed); // a killed update's placing could not be undone: none goes over it
            return;
        }
        QFile::remove(m_app.UpdateArchive()); // what a killed download left
    }
    m_versionFile = std::make_unique<CVersionFileThread>();
    connect(
        m_versionFile.get(), &CVersionFileThread::Trying, this,
        [this](int attempt) { SetStatus(kReadingVersionFile.arg(attempt).arg(CVersionFileThread::kAttempts)); },
        Qt::QueuedConnection);
    connect(
        m_versionFile.get(), &CVersionFileThread::Finished, this, &CMainDlg::OnVersionFileRead, Qt::QueuedConnection);
    if (!m_versionFile->Start(m_app.GetSetup().versionFileUrl, m_app.GetSetup().versionFileStallSeconds)) {
        m_versionFile.reset();
        Fail(kDownloadFailed);
    }
}

void CMainDlg::OnVersionFileRead()
{
    const std::unique_ptr<CVersionFileThread> ended = std::move(m_versionFile);
    if (!ended)
        return;
    ended->Wait();
    m_app.Adopt(ended->GetResult());
    StartDownload();
}

void CMainDlg::StartDownload()
{
    if (m_app.DownloadUrl().isEmpty()) {
        // No version file was read: there is nothing to download.
        Fail(failureText(m_app.Refusal()));
        return;
    }
    // A folder the seller may not write into (a system-wide install, which its package manager
    // updates) cannot take the update, and what the version file alone refuses is not worth
    // fetching: nothing is downloaded that could not be installed.
    const QString folder = m_app.GetSetup().programFolder;
    if (!QFileInfo(folder).isWritable()
        || !CUpdateInstaller::IsWorthDownloading(
            m_app.Release(), m_app.InstalledVersion(), QStorageInfo(folder).bytesAvailable())) {
        Fail(kInstallFailed);
        return;
    }
    SetStatus(kDownloading);
    m_thread = std::make_unique<CObHttpDnThread>();
    connect(m_thread.get(), &CTransferThread::Notified, this, &CMainDlg::OnNotified, Qt::QueuedConnection);
    if (!m_thread->Start(
            m_app.DownloadUrl(), m_app.UpdateArchive(), m_app.Release().signedSize, m_app.GetSetup().stallSeconds))
        StopThread();
}

// Notifications that come after the download was stopped belong to no download any more.
void CMainDlg::OnNotified(CTransferThread::Notify code, qint64 value)
{
    if (!m_thread)
        return;
    switch (code) {
    case CTransferThread::Notify::Started:
        m_total = m_thread->GetTotal();
        m_current = 0;
        m_progress->setRange(0, int(std::min<qint64>(m_total, INT_MAX)));
        ShowCounts();
        break;
    case CTransferThread::Notify::Progress:
        m_current = m_thread->TakeCurrent();
        m_progress->setValue(int(std::min<qint64>(m_current, m_progress->maximum())));
        ShowCounts();
        break;
    case CTransferThread::Notify::Finished:
        m_current = m_thread->GetCurrent();
        if (value == 0) {
            Finish(false);
            break;
        }
        ShowCounts();
        SetStatus(kInstalling);
        m_installTimer.start();
        break;
    }
}

void CMainDlg::Finish(bool downloaded)
{
    ShowCounts();
    const std::unique_ptr<CObHttpDnThread> ended = StopThread();
    if (!downloaded) {
        QFile::remove(m_app.UpdateArchive()); // a part of an archive is of no use, and may be large
        Fail(failureText(ended ? ended->Refusal() : SecureRefusal::None));
        return;
    }
    SetStatus(kInstalling);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); // so that the text shows
    const bool installed = Install();
    QFile::remove(m_app.UpdateArchive());
    if (!installed) {
        Fail(kInstallFailed);
        return;
    }
    SetStatus(kInstalled);
    CLmReg settings;
    if (settings.OpenAppKey())
        settings.WriteAppVersion(m_app.VersionNumber()); // a failed write does not undo the install
    m_lock.reset(); // the new editor settles the folder at its start, and nothing of this update is left
    if (!m_app.EditorProgram().isEmpty())
        QProcess::startDetached(
            m_app.GetSetup().programFolder + QLatin1Char('/') + m_app.EditorProgram(), {kEditorArgument});
    accept();
}

// Nothing of the archive is unpacked before it proved to be the maker's, for this version.
bool CMainDlg::Install()
{
    const CUpdateInstaller::Check check {m_total, m_app.InstalledVersion(), m_app.GetSetup().publicKey};
    return CUpdateInstaller::IsAcceptable(m_app.UpdateArchive(), m_app.Release(), check)
        && CUpdateInstaller(m_app.GetSetup().programFolder).Install(m_app.UpdateArchive());
}

void CMainDlg::reject()
{
    m_versionFile.reset(); // breaks off the wait for the service
    if (m_thread) {
        if (!askToCancel(this))
            return;
        StopThread();
        m_installTimer.stop();
        QFile::remove(m_app.UpdateArchive());
    }
    m_startTimer.stop(); // closed before the work began: none begins
    QDialog::reject();
}

std::unique_ptr<CObHttpDnThread> CMainDlg::StopThread()
{
    std::unique_ptr<CObHttpDnThread> thread = std::move(m_thread);
    if (thread) {
        thread->Cancel();
        thread->Wait();
    }
    return thread;
}

void CMainDlg::ShowCounts()
{
    m_counts->setText(QStringLiteral("%1 / %2").arg(m_current).arg(m_total));
}

// The work has ended without an update: the window stays with the reason, and the folder is free
// for an editor or updater started meanwhile.
void CMainDlg::Fail(const QString &text)
{
    SetStatus(text);
    m_lock.reset();
}

void CMainDlg::SetStatus(const QString &text)
{
    m_status->setText(text);
}
