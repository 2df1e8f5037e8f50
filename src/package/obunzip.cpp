#include "obunzip.h"

#include "zipdefs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <unzip.h>

namespace {

thread_local quint32 t_lastError = ZipError::kOk;

constexpr qint64 kExtractBlock = 16 * 1024;
constexpr uLong kMaxNameBytes = 65536; // the format's name length field is 16 bits
constexpr uLong kEncryptedFlag = 0x1;
constexpr uLong kMadeByUnix = 3;
constexpr quint32 kUnixDirectory = 0040000;
constexpr quint32 kUnixRegularFile = 0100000;
constexpr quint32 kUnixTypeMask = 0170000;
constexpr quint32 kPermissionMask = 0777;
constexpr quint32 kDosAttributeMask = 0xFF;

// What an archive may unpack to. A product holds a few files a photograph and pictures pack to
// about their own size (XML to a tenth of it); deflate's limit is about 1:1000, so a large entry
// packed far tighter than anything real, or several entries sharing one stretch of packed data,
// is an archive made to fill the disk.
constexpr int kMaxEntries = 10000;
constexpr qint64 kMaxTotalBytes = qint64(4) * 1024 * 1024 * 1024;
constexpr qint64 kRatioFreeBytes = 1024 * 1024;
constexpr qint64 kMaxPackingRatio = 100;

quint32 report(quint32 error)
{
    t_lastError = error;
    return error;
}

QDateTime entryTime(const tm_unz &date)
{
    return QDateTime(QDate(int(date.tm_year), int(date.tm_mon) + 1, int(date.tm_mday)),
        QTime(int(date.tm_hour), int(date.tm_min), int(date.tm_sec)));
}

QFileDevice::Permissions permissionsOf(quint32 mode)
{
    QFileDevice::Permissions permissions;
    const std::pair<quint32, QFileDevice::Permissions> bits[] = {
        {0400, QFileDevice::ReadOwner | QFileDevice::ReadUser},
        {0200, QFileDevice::WriteOwner | QFileDevice::WriteUser},
        {0100, QFileDevice::ExeOwner | QFileDevice::ExeUser},
        {040, QFileDevice::ReadGroup},
        {020, QFileDevice::WriteGroup},
        {010, QFileDevice::ExeGroup},
        {04, QFileDevice::ReadOther},
        {02, QFileDevice::WriteOther},
        {01, QFileDevice::ExeOther},
    };
    for (const auto &[bit, permission] : bits) {
        if (mode & bit)
            permissions |= permission;
    }
    return permissions;
}

} // namespace

CObUnzip::~CObUnzip()
{
    CloseArchive();
}

quint32 CObUnzip::GetLastError()
{
    return t_lastError;
}

// Archives written on other systems may name entries "C:\dir\file", "/abs/file" or
// "a\..\..\file". Both separators count; repeatedly, a leading drive and a leading separator are
// removed and everything up to the first "/../" is dropped, so only a leading ".." can remain.
QString CObUnzip::CleanEntryName(const QString &name)
{
    QString clean = QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'));
    for (QString previous; previous != clean;) {
        previous = clean;
        if (clean.size() >= 2 && clean[1] == QLatin1Char(':'))
            clean.remove(0, 2);
        if (clean.startsWith(QLatin1Char('/')))
            clean.remove(0, 1);
        const qsizetype step = clean.indexOf(QLatin1String("/../"));
        if (step >= 0)
            clean.remove(0, step + 4);
    }
    return clean;
}

bool CObUnzip::LeadsOutside(const QString &cleanName)
{
    return cleanName == QLatin1String("..") || cleanName.startsWith(QLatin1String("../"));
}

bool CObUnzip::IsFileOrFolder(const Entry &entry)
{
    return entry.unixType == 0 || entry.unixType == kUnixRegularFile || entry.unixType == kUnixDirectory;
}

bool CObUnzip::OpenArchive(const QString &path)
{
    CloseArchive();
    if (!QFileInfo(path).isFile())
        return report(ZipError::kCannotCreate) == ZipError::kOk;
    m_unzip = unzOpen64(QFile::encodeName(path).constData());
    unz_global_info64 global;
    if (!m_unzip || unzGetGlobalInfo64(m_unzip, &global) != UNZ_OK) {
        CloseArchive();
        return report(ZipError::kDamaged) == ZipError::kOk;
    }
    // Remember where each entry's directory record sits, so that any index is one step away.
    int step = global.number_entry > 0 ? unzGoToFirstFile(m_unzip) : UNZ_END_OF_LIST_OF_FILE;
    while (step == UNZ_OK) {
        unz64_file_pos position;
        unzGetFilePos64(m_unzip, &position);
        m_positions.push_back({position.pos_in_zip_directory, position.num_of_file});
        step = unzGoToNextFile(m_unzip);
    }
    if (step != UNZ_END_OF_LIST_OF_FILE || m_positions.size() != global.number_entry) {
        CloseArchive();
        return report(ZipError::kDamaged) == ZipError::kOk;
    }
    return report(ZipError::kOk) == ZipError::kOk;
}

void CObUnzip::CloseArchive()
{
    if (m_unzip)
        unzClose(m_unzip);
    m_unzip = nullptr;
    m_positions.clear();
}

bool CObUnzip::goTo(int index)
{
    const unz64_file_pos position {m_positions[size_t(index)].directoryOffset, m_positions[size_t(index)].entryNumber};
    return unzGoToFilePos64(m_unzip, &position) == UNZ_OK;
}

std::optional<CObUnzip::Entry> CObUnzip::GetItem(int index)
{
    if (!m_unzip || index < -1 || index >= int(m_positions.size())) {
        report(ZipError::kBadArguments);
        return std::nullopt;
    }
    Entry entry;
    if (index == -1) {
        entry.index = int(m_positions.size());
        report(ZipError::kOk);
        return entry;
    }
    unz_file_info64 info;
    QByteArray rawName(kMaxNameBytes, '\0');
    if (!goTo(index)
        || unzGetCurrentFileInfo64(m_unzip, &info, rawName.data(), kMaxNameBytes, nullptr, 0, nullptr, 0) != UNZ_OK) {
        report(ZipError::kDamaged);
        return std::nullopt;
    }
    const QString raw = QString::fromUtf8(rawName.constData());
    entry.index = index;
    entry.name = CleanEntryName(raw);
    entry.storedName = raw;
    entry.attributes = quint32(info.external_fa) & kDosAttributeMask;
    if ((info.version >> 8) == kMadeByUnix) {
        const quint32 mode = quint32(info.external_fa >> 16);
        entry.unixMode = mode & kPermissionMask;
        entry.unixType = mode & kUnixTypeMask;
        if ((mode & kUnixTypeMask) == kUnixDirectory)
            entry.attributes |= ZipAttribute::kDirectory;
    }
    if (raw.endsWith(QLatin1Char('/')) || raw.endsWith(QLatin1Char('\\')))
        entry.attributes |= ZipAttribute::kDirectory;
    entry.modified = entryTime(info.tmu_date);
    entry.compressedSize = qint64(info.compressed_size);
    entry.size = qint64(info.uncompressed_size);
    report(ZipError::kOk);
    return entry;
}

quint32 CObUnzip::ExtractItem(int index, const QString &targetPath)
{
    if (index < 0 || targetPath.isEmpty())
        return report(ZipError::kBadArguments);
    const std::optional<Entry> entry = GetItem(index);
    if (!entry)
        return GetLastError();
    if (entry->attributes & ZipAttribute::kDirectory)
        return report(QDir().mkpath(targetPath) ? ZipError::kOk : ZipError::kCannotCreate);
    const quint32 result = extractFile(*entry, targetPath);
    if (result == ZipError::kOk)
        finishFile(*entry, targetPath);
    return report(result);
}

// Inflates the current entry into targetPath in blocks. The file appears only when the whole
// entry was read and checked, so a damaged entry never replaces a good file with a broken one.
quint32 CObUnzip::extractFile(const Entry &entry, const QString &targetPath)
{
    unz_file_info64 info;
    if (!goTo(entry.index) || unzGetCurrentFileInfo64(m_unzip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return ZipError::kDamaged;
    if (info.flag & kEncryptedFlag)
        return ZipError::kNeedsPassword;
    if (!QDir().mkpath(QFileInfo(targetPath).absolutePath()))
        return ZipError::kCannotCreate;
    QSaveFile file(targetPath);
    if (!file.open(QIODevice::WriteOnly))
        return ZipError::kCannotCreate;
    if (unzOpenCurrentFile(m_unzip) != UNZ_OK)
        return ZipError::kDamaged;
    QByteArray block(kExtractBlock, Qt::Uninitialized);
    qint64 written = 0;
    int read;
    while ((read = unzReadCurrentFile(m_unzip, block.data(), unsigned(block.size()))) > 0) {
        written += read;
        if (written > entry.size) { // more than the directory promised: the limits would not hold
            unzCloseCurrentFile(m_unzip);
            return ZipError::kBeyondLimits;
        }
        if (file.write(block.constData(), read) != read) {
            unzCloseCurrentFile(m_unzip);
            return ZipError::kWriteFailed;
        }
    }
    const int closed = unzCloseCurrentFile(m_unzip); // checks the CRC after a complete read
    if (read < 0 || closed != UNZ_OK)
        return ZipError::kDamaged;
    return file.commit() ? ZipError::kOk : ZipError::kWriteFailed;
}

void CObUnzip::finishFile(const Entry &entry, const QString &targetPath)
{
    QFile file(targetPath);
    if (file.open(QIODevice::ReadOnly))
        file.setFileTime(entry.modified, QFileDevice::FileModificationTime);
    file.close();
    if (entry.unixMode != 0)
        QFile::setPermissions(targetPath, permissionsOf(entry.unixMode));
}

// Where the packed data of each entry lies, checked before anything is written: the declared sizes
// stay within the bounds above and no two entries share packed bytes.
quint32 CObUnzip::checkLimits(int count)
{
    if (count > kMaxEntries)
        return ZipError::kBeyondLimits;
    std::vector<std::pair<quint64, quint64>> stretches; // packed data: first byte, end
    qint64 total = 0;
    for (int index = 0; index < count; ++index) {
        const std::optional<Entry> entry = GetItem(index);
        if (!entry || !goTo(index) || unzOpenCurrentFile(m_unzip) != UNZ_OK)
            return ZipError::kDamaged;
        const quint64 start = unzGetCurrentFileZStreamPos64(m_unzip);
        unzCloseCurrentFile(m_unzip);
        stretches.emplace_back(start, start + quint64(entry->compressedSize));
        total += entry->size;
        const bool packedTooTight = entry->size > kRatioFreeBytes
            && entry->size / std::max<qint64>(entry->compressedSize, 1) > kMaxPackingRatio;
        if (entry->size < 0 || total > kMaxTotalBytes || packedTooTight)
            return ZipError::kBeyondLimits;
    }
    std::sort(stretches.begin(), stretches.end());
    for (size_t i = 1; i < stretches.size(); ++i) {
        if (stretches[i].first < stretches[i - 1].second)
            return ZipError::kBeyondLimits;
    }
    return ZipError::kOk;
}

bool CObUnzip::ExtractAll(const QString &folder)
{
    const std::optional<Entry> count = GetItem(-1);
    if (!count || report(checkLimits(count->index)) != ZipError::kOk)
        return false;
    const QString root = QDir::cleanPath(QDir(folder).absolutePath());
    for (int index = 0; index < count->index; ++index) {
        const std::optional<Entry> entry = GetItem(index);
        if (!entry)
            return false;
        const QString target = QDir::cleanPath(root + QLatin1Char('/') + entry->name);
        if (LeadsOutside(entry->name) || !(target == root || target.startsWith(root + QLatin1Char('/')))
            || !IsFileOrFolder(*entry))
            continue;
        if (entry->attributes & ZipAttribute::kDirectory)
            QDir().mkpath(target);
        else if (ExtractItem(index, target) != ZipError::kOk)
            return false;
    }
    report(ZipError::kOk);
    return true;
}
