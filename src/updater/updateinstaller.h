#pragma once

#include <QString>

#include <functional>

struct VersionFile;

// Installs a downloaded update archive over the program folder, all or nothing. The archive is
// first checked whole: the maker's signature for its size and version, no going back below the
// installed version, and only plain files and folders with names that stay inside the folder.
// Then it is unpacked into a staging folder beside the programs, and only when all of it unpacked
// do the files take their places, under a journal (CUpdatePlacement): a file that cannot be placed
// puts back every one placed before, and so does the next start after a kill. The caller holds
// the folder's CUpdateLock.
class CUpdateInstaller final
{
public:
    struct Check
    {
        qint64 announcedSize = 0; // the download's Content-Length, 0 when none was announced
        qint64 installedVersion = 0;
        QByteArray publicKey;
    };

    // The largest archive an update may be: the whole program is a few tens of MB, and a signed
    // size beyond this is a mistake or an attack, not a release.
    static constexpr qint64 kMaxArchiveBytes = 512LL * 1024 * 1024;

    explicit CUpdateInstaller(const QString &programFolder);

    // What the version file alone decides, before any byte of the archive is fetched: it carries
    // a signature, a signed size from 1 byte to kMaxArchiveBytes that freeBytes has room for, and
    // a version the programs compare that is later than the installed one.
    static bool IsWorthDownloading(const VersionFile &release, qint64 installedVersion, qint64 freeBytes);
    // The archive is the signed one, of the signed length as announced, and later than installed.
    static bool IsAcceptable(const QString &archive, const VersionFile &release, const Check &check);
    // Entry names: relative, "/" between folders, no empty, "." or ".." part, no "\" or drive.
    static bool IsPlainEntryName(const QString &name);

    bool Install(const QString &archive);

    // Called before each change Install makes on disk; a test ends the process there.
    void SetBeforeEachChange(std::function<void()> step);

private:
    static bool IsLaterSignedRelease(const VersionFile &release, qint64 installedVersion);
    bool HasOnlyPlainEntries(const QString &archive) const;
    bool Unpack(const QString &archive, const QString &folder) const;

    QString m_folder;
    std::function<void()> m_beforeEachChange;
};
