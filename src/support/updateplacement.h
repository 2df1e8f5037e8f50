#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Puts an unpacked update in place over the program folder so that a kill at any moment leaves a
// whole version, the old one or the new one. Before the first file moves, a journal in the staging
// folder lists every file of the update and every folder it adds. Each file it replaces is set
// aside into the staging folder, then the new one takes its place with one rename. Removing the
// journal is the moment the new version is in; until then Recover, at the next start of either
// program, puts back what was set aside and takes out what was added. Whoever places or recovers
// holds the folder's CUpdateLock.
class CUpdatePlacement final
{
public:
    // Called before each change on disk, placing or putting back; a test ends the process there.
    using Step = std::function<void()>;

    enum class Recovery
    {
        Nothing, // no update left anything
        Cleared, // an update that had not begun placing left its staging folder, now removed
        PutBack, // a placing cut short was undone: the folder holds the version before it again
        Failed, // something could not be put back or removed; it stays for the next start
    };

    explicit CUpdatePlacement(const QString &programFolder, Step beforeEachChange = {});

    // Settles what an earlier update left, then makes the staging folder with an empty folder to
    // unpack into.
    bool Prepare();
    QString UnpackFolder() const;
    // Places the unpacked tree. True when the new version is in; false when it could not be, after
    // everything was put back. Either way the staging folder goes.
    bool Place();

    // Undoing is itself safe to cut short: the next Recover takes it up where it stopped.
    static Recovery Recover(const QString &programFolder, const Step &beforeEachChange = {});

private:
    // What the journal holds: paths relative to the program folder, "/" between folders.
    struct Plan
    {
        QStringList addedFolders; // in the order they are made, each after its parent
        QStringList files;
    };

    bool MakePlan(Plan &plan) const;
    bool WriteJournal(const Plan &plan) const;
    bool Carry(const Plan &plan);
    void Changing() const;

    QString m_folder;
    Step m_beforeEachChange;
};
