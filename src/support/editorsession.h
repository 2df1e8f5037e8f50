#pragma once

#include <QString>

#include <memory>
#include <vector>

class QLockFile;

// The folder of one running editor under the seller's data folder: its work folder, with the
// download folder inside, and the journal of what is not saved yet. Every editor has a folder of
// its own, so editors side by side never touch each other's files, and the program folder may be
// read-only. A lock beside the folder is held for as long as the session lives; an editor that
// died (a crash, a power cut, a kill) leaves a lock whose holder is gone, which tells a dead
// session from a live one.
class CEditorSession final
{
public:
    // A session folder holding this file has edits that were never saved; it outlives its editor.
    static constexpr const char *kJournal = "journal";
    // Beside the journal of an editor that was closed, rather than one that died, with work unsaved.
    static constexpr const char *kClosedMark = "closed";

    // Where this user's sessions live: "lumetra/sessions" in the XDG data folder.
    static QString UserSessionsFolder();

    explicit CEditorSession(const QString &sessionsFolder = UserSessionsFolder());
    // A started session ends here: its folder goes with everything in it.
    ~CEditorSession();
    CEditorSession(const CEditorSession &) = delete;
    CEditorSession &operator=(const CEditorSession &) = delete;

    // Removes the folders of dead sessions that hold nothing unsaved, then makes and locks a new
    // session folder with its work and download folders. False, leaving nothing behind, when the
    // folder cannot be made (a read-only data folder, say).
    bool Start();
    // The editor is closing with work unsaved, its journal written: the session folder stays, to be
    // offered at the next start as one closed unsaved, and the lock goes.
    void KeepAsClosed();

    // The session of an editor that ended with edits never saved: its journal rebuilds them. It is
    // held while this object lives, so that no other editor offers it at the same time.
    class Unsaved final
    {
    public:
        Unsaved(QString folder, std::unique_ptr<QLockFile> lock);
        Unsaved(Unsaved &&) noexcept;
        Unsaved &operator=(Unsaved &&) noexcept;
        ~Unsaved();

        const QString &Folder() const { return m_folder; }
        QString JournalPath() const;
        // Whether its editor was closed with the work unsaved, rather than ending unexpectedly.
        bool WasClosed() const;
        // The session goes with everything in it: its edits are recovered or the seller gave them up.
        void Remove();

    private:
        QString m_folder;
        std::unique_ptr<QLockFile> m_lock;
    };
    // The sessions of editors that ended with edits never saved, the one changed last first.
    std::vector<Unsaved> TakeUnsaved() const;

    const QString &SessionsFolder() const { return m_sessionsFolder; }
    // Empty until the session has started.
    const QString &Folder() const { return m_folder; }
    QString WorkFolder() const;
    QString DownloadFolder() const;

private:
    QString m_sessionsFolder;
    QString m_folder;
    std::unique_ptr<QLockFile> m_lock;
};
