/*
 * Decides whether an update is worth fetching and genuine, then puts its files over the program
 * folder. IsWorthDownloading and IsAcceptable share one test of version and signature fields, the
 * first for use before the download, the second on the archive itself. Install goes through the
 * entry names before it prepares the placement, then unpacks into the staging folder and places
 * last. It does not call IsAcceptable, so that check is the caller's to make first.
 */
#include "updater/updateinstaller.h"

#include "package/obunzip.h"
#include "support/programfiles.h"
#include "support/updateplacement.h"
#include "support/versions.h"
#include "updater/updatesignature.h"
#include "updater/versionfile.h"

#include <atomic>

CUpdateInstaller::CUpdateInstaller(const QString &programFolder)
    : m_folder(programFolder)
{ }

void CUpdateInstaller::SetBeforeEachChange(std::function<void()> step)
{
    m_beforeEachChange = std::move(step);
}

bool CUpdateInstaller::IsLaterSignedRelease(const VersionFile &release, qint64 installedVersion)
{
    // An empty optional refuses the release. The comparison is strict: with 7 installed, 7 is
    // refused and 8 passes.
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
    // With 1000 bytes announced and 1001 signed, the archive is refused before it is read and
    // hashed.
    if (check.announcedSize != 0 && check.announcedSize != release.signedSize)
        return false;
    return UpdateSignature::IsAuthentic(
        archive, release.signedSize, release.VersionNumber(), release.signature, check.publicKey);
}

bool CUpdateInstaller::IsPlainEntryName(const QString &name)
{
    if (name.isEmpty() || name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char(':')))
        return false;
    // The split keeps empty parts: "/a" and "a//b" each yield one and are refused, while "a/b/"
    // loses only its last and passes.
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
    if (!HasOnlyPlainEntries(archive))
        return false;
    CUpdatePlacement placement(m_folder, m_beforeEachChange);
    if (!placement.Prepare())
        return false;
    if (!Unpack(archive, placement.UnpackFolder())) {
        CUpdatePlacement::Recover(m_folder); // nothing was placed: the staging folder goes
        return false;
    }
    return placement.Place();
}

bool CUpdateInstaller::HasOnlyPlainEntries(const QString &archive) const
{
    CObUnzip zip;
    if (!zip.OpenArchive(archive))
        return false;
    // Index -1 asks about the archive as a whole; the index of the entry returned is used as the
    // number of entries.
    const std::optional<CObUnzip::Entry> count = zip.GetItem(-1);
    if (!count)
        return false;
    // The names the update itself works with in the program folder are not the update's to replace.
    const QStringList reserved {QLatin1String(ProgramFiles::kUpdateStaging), QLatin1String(ProgramFiles::kUpdateLock),
        QLatin1String(ProgramFiles::kUpdateArchive)};
    for (int index = 0; index < count->index; ++index) {
        const std::optional<CObUnzip::Entry> entry = zip.GetItem(index);
        if (!entry || !CObUnzip::IsFileOrFolder(*entry) || !IsPlainEntryName(entry->storedName)
            || reserved.contains(entry->storedName.section(QLatin1Char('/'), 0, 0)))
            return false;
    }
    return true;
}

bool CUpdateInstaller::Unpack(const QString &archive, const QString &folder) const
{
    CObUnzip zip(ZipProfile::UpdateArchive());
    const std::atomic<bool> never {false};
    // The two numbers are ignored. The step may be unset, and calling an empty std::function would
    // throw.
    const auto unpacking = [this](qint64, qint64) {
        if (m_beforeEachChange)
            m_beforeEachChange();
    };
    // Extraction is tried only once the archive has opened. A failure may leave part of the files
    // in the folder; Install then calls Recover.
    return zip.OpenArchive(archive) && zip.ExtractAll(folder, unpacking, never) == ZipError::kOk;
}
