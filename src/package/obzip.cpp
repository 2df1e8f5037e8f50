/*
 * Writes a zip archive through minizip: CreateArchive opens it, AddFile turns one source file into
 * one entry, and CloseArchive finishes it and reports whether that worked. The open handle carries
 * the state between these calls, so AddFile fails without a successful CreateArchive before it.
 * Each of these calls leaves its result in a per-thread error value that GetLastError reads,
 * shared by all writers on that thread.
 */
#include "obzip.h"

#include "zipdefs.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <zip.h>

namespace {

thread_local quint32 t_lastError = ZipError::kOk;

// Packed formats gain nothing from deflate; they are stored as they are.
constexpr std::array kStoredSuffixes = {".Z", ".zip", ".zoo", ".arc", ".lzh", ".arj", ".gz", ".tgz"};
constexpr qint64 kCopyBlock = 64 * 1024;
// Version made by: Unix (so the permission bits in the high word count), format version 2.0.
constexpr uLong kMadeByUnix = (3 << 8) | 20;
constexpr uLong kUtf8NameFlag = 0x800;
constexpr uLong kRegularFileMode = 0100000;
constexpr qint64 kZip64Threshold = 0xFFFFFFFFLL;

// Case is ignored, so "A.ZIP" is stored while "a.txt" is deflated.
bool isStored(const QString &entryName)
{
    for (const char *suffix : kStoredSuffixes) {
        if (entryName.endsWith(QLatin1String(suffix), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

uLong unixPermissions(QFileDevice::Permissions permissions)
{
    uLong mode = 0;
    const std::array<std::pair<QFileDevice::Permission, uLong>, 9> bits = {{
        {QFileDevice::ReadOwner, 0400},
        {QFileDevice::WriteOwner, 0200},
        {QFileDevice::ExeOwner, 0100},
        {QFileDevice::ReadGroup, 040},
        {QFileDevice::WriteGroup, 020},
        {QFileDevice::ExeGroup, 010},
        {QFileDevice::ReadOther, 04},
        {QFileDevice::WriteOther, 02},
        {QFileDevice::ExeOther, 01},
    }};
    for (const auto &[permission, bit] : bits) {
        if (permissions.testFlag(permission))
            mode |= bit;
    }
    return mode;
}

zip_fileinfo entryInfo(const QFileInfo &source)
{
    zip_fileinfo info {};
    const QDateTime modified = source.lastModified(); // the archive keeps local time
    const QDate date = modified.date();
    const QTime time = modified.time();
    // The month counts from 0 here: January is 0, December 11.
    info.tmz_date = {uInt(time.second()), uInt(time.minute()), uInt(time.hour()), uInt(date.day()),
        uInt(date.month() - 1), uInt(date.year())};
    const uLong mode = unixPermissions(source.permissions());
    // The high word holds the Unix mode, the low byte the DOS attributes. A file with mode 0644
    // gives 0100644 above and 0 below; with 0444 the owner cannot write, so kReadOnly is set too.
    info.external_fa = ((kRegularFileMode | mode) << 16) | (mode & 0200 ? 0 : ZipAttribute::kReadOnly);
    return info;
}

} // namespace

// Closing here drops the result; only CloseArchive tells the caller whether the archive was
// completed.
CObZip::~CObZip()
{
    if (m_zip)
        zipClose(m_zip, nullptr);
}

quint32 CObZip::GetLastError()
{
    return t_lastError;
}

bool CObZip::report(quint32 error)
{
    t_lastError = error;
    return error == ZipError::kOk;
}

bool CObZip::CreateArchive(const QString &path)
{
    if (m_zip)
        zipClose(m_zip, nullptr);
    m_zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    return report(m_zip ? ZipError::kOk : ZipError::kCannotCreate);
}

bool CObZip::AddFile(const QString &entryName, const QString &sourcePath, int deflateLevel)
{
    if (!m_zip || entryName.isEmpty())
        return report(ZipError::kBadArguments);
    const QFileInfo source(sourcePath);
    if (!source.isFile())
        return report(ZipError::kCannotCreate);
    const QByteArray name = QString(entryName).replace(QLatin1Char('\\'), QLatin1Char('/')).toUtf8();
    const zip_fileinfo info = entryInfo(source);
    const bool stored = isStored(entryName);
    // Whether the entry uses zip64 must be settled before its data is written, hence the size
    // check up front. The limit itself counts as large, because that value in a 32-bit size field
    // marks a zip64 entry. Negative window bits give raw deflate data without a zlib header, as
    // zip requires.
    const int opened = zipOpenNewFileInZip4_64(m_zip, name.constData(), &info, nullptr, 0, nullptr, 0, nullptr,
        stored ? 0 : Z_DEFLATED, stored ? 0 : deflateLevel, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr,
        0, kMadeByUnix, kUtf8NameFlag, source.size() >= kZip64Threshold ? 1 : 0);
    if (opened != ZIP_OK)
        return report(ZipError::kWriteFailed);
    const bool copied = copyContent(sourcePath);
    // The entry is closed even after a failed copy, so that it does not stay open in the archive.
    // copyContent has then already reported the error, which must not be overwritten.
    const bool closed = zipCloseFileInZip(m_zip) == ZIP_OK;
    if (!copied)
        return false;
    return report(closed ? ZipError::kOk : ZipError::kWriteFailed);
}

bool CObZip::copyContent(const QString &sourcePath)
{
    QFile file(sourcePath);
    if (!file.open(QIODevice::ReadOnly))
        return report(ZipError::kCannotCreate);
    QByteArray block(kCopyBlock, Qt::Uninitialized);
    for (;;) {
        const qint64 read = file.read(block.data(), block.size());
        if (read < 0)
            return report(ZipError::kCannotCreate);
        // End of file; an empty source ends here at once and gives an entry without data.
        if (read == 0)
            return true;
        if (zipWriteInFileInZip(m_zip, block.constData(), unsigned(read)) != ZIP_OK)
            return report(ZipError::kWriteFailed);
    }
}

bool CObZip::CloseArchive()
{
    if (!m_zip)
        return report(ZipError::kBadArguments);
    const int closed = zipClose(m_zip, nullptr);
    // zipClose releases the handle even when it fails, so it is cleared before reporting;
    // otherwise the destructor would close it again.
    m_zip = nullptr;
    return report(closed == ZIP_OK ? ZipError::kOk : ZipError::kWriteFailed);
}
