#include "updater/updateinstaller.h"

#include "package/obunzip.h"
#include "support/programfiles.h"
#include "support/versions.h"
#include "updater/updatesignature.h"
#include "updater/versionfile.h"

#include <QDir>
#include <QFile>

#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Inside the staging folder: the unpacked archive, and the files it replaces while it is placed.
const QString kUnpacked = QStringLiteral("new");
const QString kReplaced = QStringLiteral("old");

fs::path toPath(const QString &path)
{
    return fs::path(QFile::encodeName(path).toStdString());
}

// What placing the unpacked files has done so far, so that a failure can undo it in reverse.
class PlacementJournal final
{
public:
    void FolderMade(const fs::path &folder) { m_steps.push_back({folder, {}, Kind::Folder}); }
    void FileSetAside(const fs::path &target, const fs::path &aside)
    {
        m_steps.push_back({target, aside, Kind::Aside});
    }
    void FilePlaced(const fs::path &target) { m_steps.push_back({target, {}, Kind::Placed}); }

    void Undo()
    {
        std::error_code ignored;
        for (auto step = m_steps.rbegin(); step != m_steps.rend(); ++step) {
            switch (step->kind) {
            case Kind::Placed:
            case Kind::Folder:
                fs::remove(step->target, ignored); // a folder goes only when empty again
                break;
            case Kind::Aside:
                fs::rename(step->aside, step->target, ignored);
                break;
            }
        }
        m_steps.clear();
    }

private:
    enum class Kind
    {
        Folder,
        Aside,
        Placed
    };
    struct Step
    {
        fs::path target;
        fs::path aside;
        Kind kind;
    };
    std::vector<Step> m_steps;
};

bool placeFolder(const fs::path &target, PlacementJournal &journal)
{
    std::error_code error;
    const fs::file_status status = fs::symlink_status(target, error);
    if (fs::is_directory(status))
        return true;
    if (fs::exists(status) || !fs::create_directory(target, error))
        return false;
    journal.FolderMade(target);
    return true;
}

bool placeFile(const fs::path &unpacked, const fs::path &target, const fs::path &aside, PlacementJournal &journal)
{
    std::error_code error;
    const fs::file_status status = fs::symlink_status(target, error);
    if (fs::is_directory(status))
        return false;
    if (fs::exists(status)) {
        fs::create_directories(aside.parent_path(), error);
        fs::rename(target, aside, error);
        if (error)
            return false;
        journal.FileSetAside(target, aside);
    }
    fs::rename(unpacked, target, error);
    if (error)
        return false;
    journal.FilePlaced(target);
    return true;
}

} // namespace

CUpdateInstaller::CUpdateInstaller(const QString &programFolder)
    : m_folder(programFolder)
{ }

bool CUpdateInstaller::IsLaterSignedRelease(const VersionFile &release, qint64 installedVersion)
{
    const std::optional<qint64> version = Versions::Usable(release.version);
    return !release.signature.isEmpty() && release.signedSize >= 1 && version && *version > installedVersion;
}

bool CUpdateInstaller::IsWorthDownloading(const VersionFile &release, qint64 installedVersion, qint64 freeBytes)
{
    return IsLaterSignedRelease(release, installedVersion) && release.signedSize <= kMaxArchiveBytes
        && release.signedSize <= freeBytes;
}

bool CUpdateInstaller::IsAcceptable(const QString &archive, const VersionFile &release, const Check &check)
{
    if (!IsLaterSignedRelease(release, check.installedVersion))
        return false;
    if (check.announcedSize != 0 && check.announcedSize != release.signedSize)
        return false;
    return UpdateSignature::IsAuthentic(
        archive, release.signedSize, release.VersionNumber(), release.signature, check.publicKey);
}

bool CUpdateInstaller::IsPlainEntryName(const QString &name)
{
    if (name.isEmpty() || name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char(':')))
        return false;
    QStringList parts = name.split(QLatin1Char('/'));
    if (parts.size() > 1 && parts.last().isEmpty())
        parts.removeLast(); // a folder entry ends in "/"
    for (const QString &part : parts) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
    }
    return true;
}

bool CUpdateInstaller::Install(const QString &archive)
{
    const QString staging = m_folder + QLatin1Char('/') + QLatin1String(ProgramFiles::kUpdateStaging);
    QDir(staging).removeRecursively(); // what an interrupted update left
    if (!HasOnlyPlainEntries(archive) || !QDir(m_folder).mkdir(QLatin1String(ProgramFiles::kUpdateStaging)))
        return false;
    const bool installed = Unpack(archive, staging) && PutInPlace(staging);
    QDir(staging).removeRecursively();
    return installed;
}

bool CUpdateInstaller::HasOnlyPlainEntries(const QString &archive) const
{
    CObUnzip zip;
    if (!zip.OpenArchive(archive))
        return false;
    const std::optional<CObUnzip::Entry> count = zip.GetItem(-1);
    if (!count)
        return false;
    const QString stagingPrefix = QLatin1String(ProgramFiles::kUpdateStaging) + QLatin1Char('/');
    for (int index = 0; index < count->index; ++index) {
        const std::optional<CObUnzip::Entry> entry = zip.GetItem(index);
        if (!entry || !CObUnzip::IsFileOrFolder(*entry) || !IsPlainEntryName(entry->storedName)
            || entry->storedName.startsWith(stagingPrefix))
            return false;
    }
    return true;
}

bool CUpdateInstaller::Unpack(const QString &archive, const QString &staging) const
{
    CObUnzip zip(ZipProfile::UpdateArchive());
    return QDir(staging).mkdir(kUnpacked) && zip.OpenArchive(archive)
        && zip.ExtractAll(staging + QLatin1Char('/') + kUnpacked);
}

// Every unpacked file is moved over its place with one rename, the file it replaces set aside
// first; the unpacked tree holds nothing but folders and files, as it was checked.
bool CUpdateInstaller::PutInPlace(const QString &staging)
{
    const fs::path root = toPath(m_folder);
    const fs::path unpacked = toPath(staging) / kUnpacked.toStdString();
    const fs::path replaced = toPath(staging) / kReplaced.toStdString();
    PlacementJournal journal;
    std::error_code error;
    fs::recursive_directory_iterator entry(unpacked, error);
    for (; !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
        const fs::path relative = entry->path().lexically_relative(unpacked);
        const fs::file_status status = entry->symlink_status(error);
        bool placed = false;
        if (fs::is_directory(status))
            placed = placeFolder(root / relative, journal);
        else if (fs::is_regular_file(status))
            placed = placeFile(entry->path(), root / relative, replaced / relative, journal);
        if (!placed) {
            journal.Undo();
            return false;
        }
    }
    if (error) {
        journal.Undo();
        return false;
    }
    return true;
}
