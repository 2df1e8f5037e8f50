#include "editorsession.h"

#include "programfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSet>
#include <QStandardPaths>
#include <QUuid>

#include <algorithm>

namespace {

// The lock lies beside its session folder, not inside it: it exists before the folder is made
// and until the folder is gone, so a starting editor never takes a folder being made or removed
// for a dead one.
const QString kLockSuffix = QStringLiteral(".lock");

QString workFolderOf(const QString &sessionFolder)
{
    return sessionFolder + QLatin1Char('/') + QLatin1String(ProgramFiles::kWorkFolder);
}

QString downloadFolderOf(const QString &sessionFolder)
{
    return workFolderOf(sessionFolder) + QLatin1Char('/') + QLatin1String(ProgramFiles::kDownloadFolder);
}

QString journalOf(const QString &sessionFolder)
{
    return sessionFolder + QLatin1Char('/') + QLatin1String(CEditorSession::kJournal);
}

// Null while another editor holds the session. A lock is stale only once its holder is gone,
// never because it is old: an editor may run for days.
std::unique_ptr<QLockFile> lockSession(const QString &sessionFolder)
{
    auto lock = std::make_unique<QLockFile>(sessionFolder + kLockSuffix);
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return nullptr;
    return lock;
}

// Each session is a folder and its lock; an editor that died while it started may have left
// either alone.
QSet<QString> sessionNames(const QDir &sessions)
{
    QSet<QString> names;
    const QStringList entries = sessions.entryList(QDir::Dirs | QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &entry : entries)
        names.insert(entry.endsWith(kLockSuffix) ? entry.chopped(kLockSuffix.size()) : entry);
    return names;
}

// A session whose lock can be taken has no editor any more. Its folder goes unless its journal
// holds edits that were never saved; those wait to be offered back to the seller.
void removeDeadSessions(const QDir &sessions)
{
    for (const QString &name : sessionNames(sessions)) {
        const QString folder = sessions.filePath(name);
        const std::unique_ptr<QLockFile> lock = lockSession(folder);
        if (lock && !QFile::exists(journalOf(folder)))
            QDir(folder).removeRecursively();
    }
}

} // namespace

QString CEditorSession::UserSessionsFolder()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return data.isEmpty() ? QString() : data + QStringLiteral("/lumetra/sessions");
}

CEditorSession::CEditorSession(const QString &sessionsFolder)
    : m_sessionsFolder(sessionsFolder)
{ }

CEditorSession::~CEditorSession()
{
    // The folder goes while the lock is still held, so no other editor sees it half removed.
    if (m_lock)
        QDir(m_folder).removeRecursively();
}

bool CEditorSession::Start()
{
    if (m_sessionsFolder.isEmpty() || !QDir().mkpath(m_sessionsFolder))
        return false;
    removeDeadSessions(QDir(m_sessionsFolder));
    const QString folder = QDir(m_sessionsFolder).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces));
    std::unique_ptr<QLockFile> lock = lockSession(folder);
    if (!lock)
        return false;
    if (!QDir().mkdir(folder) || !QDir().mkdir(workFolderOf(folder)) || !QDir().mkdir(downloadFolderOf(folder))) {
        QDir(folder).removeRecursively();
        return false;
    }
    m_folder = folder;
    m_lock = std::move(lock);
    return true;
}

void CEditorSession::KeepAsClosed()
{
    if (!m_lock)
        return;
    QFile mark(m_folder + QLatin1Char('/') + QLatin1String(kClosedMark));
    mark.open(QIODevice::WriteOnly); // without it the work is still offered, as after a crash
    m_lock.reset();
}

CEditorSession::Unsaved::Unsaved(QString folder, std::unique_ptr<QLockFile> lock)
    : m_folder(std::move(folder))
    , m_lock(std::move(lock))
{ }

CEditorSession::Unsaved::Unsaved(Unsaved &&) noexcept = default;
CEditorSession::Unsaved &CEditorSession::Unsaved::operator=(Unsaved &&) noexcept = default;
CEditorSession::Unsaved::~Unsaved() = default;

QString CEditorSession::Unsaved::JournalPath() const
{
    return journalOf(m_folder);
}

bool CEditorSession::Unsaved::WasClosed() const
{
    return QFile::exists(m_folder + QLatin1Char('/') + QLatin1String(kClosedMark));
}

void CEditorSession::Unsaved::Remove()
{
    if (m_lock)
        QDir(m_folder).removeRecursively();
}

std::vector<CEditorSession::Unsaved> CEditorSession::TakeUnsaved() const
{
    std::vector<Unsaved> unsaved;
    const QDir sessions(m_sessionsFolder);
    for (const QString &name : sessionNames(sessions)) {
        const QString folder = sessions.filePath(name);
        if (folder == m_folder || !QFile::exists(journalOf(folder)))
            continue;
        if (std::unique_ptr<QLockFile> lock = lockSession(folder))
            unsaved.emplace_back(folder, std::move(lock));
    }
    std::sort(unsaved.begin(), unsaved.end(), [](const Unsaved &a, const Unsaved &b) {
        return QFileInfo(a.JournalPath()).lastModified() > QFileInfo(b.JournalPath()).lastModified();
    });
    return unsaved;
}

QString CEditorSession::WorkFolder() const
{
    return m_folder.isEmpty() ? QString() : workFolderOf(m_folder);
}

QString CEditorSession::DownloadFolder() const
{
    return m_folder.isEmpty() ? QString() : downloadFolderOf(m_folder);
}
