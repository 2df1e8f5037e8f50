#pragma once

#include "zipdefs.h"

#include <QDateTime>
#include <QString>

#include <atomic>
#include <functional>
#include <optional>
#include <vector>

// Reads a zip archive: its entries by index, and their content extracted to files. Entry names
// come back cleaned so that no name can lead out of the folder it is extracted into. What an
// archive may unpack to is the profile given at construction, a product package's unless told
// otherwise. Every call leaves its result in the reader's last-error value.
class CObUnzip
{
public:
    struct Entry
    {
        int index = 0; // for GetItem(-1): the number of entries
        QString name; // UTF-8 decoded, "/" between folders, cleaned
        QString storedName; // UTF-8 decoded, as the archive names it
        quint32 attributes = 0; // ZipAttribute flags
        quint32 unixMode = 0; // permission bits when the archive recorded them, else 0
        quint32 unixType = 0; // the file type bits (S_IFMT) when the archive recorded them, else 0
        QDateTime modified; // local time, as the archive keeps it
        qint64 compressedSize = 0;
        qint64 size = 0;
    };

    // Bytes done so far (written, or passed over) of the bytes the whole archive unpacks to. Called
    // on the thread that extracts.
    using Progress = std::function<void(qint64 done, qint64 total)>;

    explicit CObUnzip(const ZipProfile &profile = ZipProfile::ProductPackage());
    virtual ~CObUnzip();
    CObUnzip(const CObUnzip &) = delete;
    CObUnzip &operator=(const CObUnzip &) = delete;

    bool OpenArchive(const QString &path);
    // The entry at index, or with index -1 the number of entries (in Entry::index).
    std::optional<Entry> GetItem(int index);
    // Writes the entry to targetPath, creating its folders and replacing a file there, and gives
    // the file the entry's time; a folder entry only creates the folder. Returns a ZipError value.
    quint32 ExtractItem(int index, const QString &targetPath);
    // Extracts every entry below folder, skipping names that would lead out of it and entries that
    // are neither files nor folders (links, devices); stops at the first entry that fails. An
    // archive beyond the reader's profile (too many entries, too many bytes, data packed far
    // tighter than real files, entries sharing packed data, a name given twice) is refused before
    // anything is written, with kBeyondLimits and the reason in GetRefusal().
    bool ExtractAll(const QString &folder);
    // The same, callable from a worker thread: reports progress after every block and stops
    // before the next block once cancel is set (kCancelled; the entry being written is dropped,
    // the ones before it stay). Returns a ZipError value; GetLastError() is per thread.
    quint32 ExtractAll(const QString &folder, const Progress &progress, const std::atomic<bool> &cancel);
    void CloseArchive();

    // The result of this thread's last call on any reader (a ZipError value).
    static quint32 GetLastError();
    // Why this reader's last extraction was refused (ZipRefusal::None when it was not), to be read
    // once the extraction has ended, and that reason as a sentence to show the seller.
    ZipRefusal GetRefusal() const { return m_refusal; }
    static QString RefusalText(ZipRefusal refusal);
    // The rule that keeps every entry inside the target folder (see obunzip.cpp).
    static QString CleanEntryName(const QString &name);
    static bool LeadsOutside(const QString &cleanName);
    // A file or a folder, not a link or any other kind of entry an archive from a Unix system may hold.
    static bool IsFileOrFolder(const Entry &entry);

private:
    struct Position
    {
        quint64 directoryOffset;
        quint64 entryNumber;
    };

    // Where an extraction stands: the bytes done against the total the directory declares.
    struct Run
    {
        const Progress &progress;
        const std::atomic<bool> &cancel;
        qint64 total = 0;
        qint64 done = 0;
    };

    bool goTo(int index);
    quint32 checkLimits(int count, qint64 &total);
    ZipRefusal checkEntry(const Entry &entry) const;
    quint32 extractEntry(const Entry &entry, const QString &root, Run &run);
    quint32 extractFile(const Entry &entry, const QString &targetPath, Run *run);
    static bool advance(Run &run, qint64 bytes);
    void finishFile(const Entry &entry, const QString &targetPath);

    ZipProfile m_profile;
    ZipRefusal m_refusal = ZipRefusal::None;
    qint64 m_archiveBytes = 0;
    void *m_unzip = nullptr;
    std::vector<Position> m_positions;
};
