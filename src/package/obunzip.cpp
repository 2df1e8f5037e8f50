#include "obunzip.h"

#include "zipdefs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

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

CObUnzip::CObUnzip(const ZipProfile &profile)
    : m_profile(profile)
{ }

CObUnzip::~CObUnzip()
{
    CloseArchive();
}

quint32 CObUnzip::GetLastError()
{
    return t_lastError;
}

QString CObUnzip::RefusalText(ZipRefusal refusal)
{
    switch (refusal) {
    case ZipRefusal::None:
        break;
    case ZipRefusal::TooManyEntries:
        return QStringLiteral("압축 파일에 든 항목이 너무 많습니다.");
    case ZipRefusal::EntryTooLarge:
    case ZipRefusal::TooLargeInTotal:
        return QStringLiteral("압축을 풀면 지나치게 큰 파일이 됩니다.");
    case ZipRefusal::PackedTooTight:
        return QStringLiteral("압축 파일에 비정상적으로 압축된 데이터가 들어 있습니다.");
    case ZipRefusal::SharedData:
        return QStringLiteral("압축 파일의 여러 항목이 같은 데이터를 가리킵니다.");
    case ZipRefusal::DuplicateName:
        return QStringLiteral("압축 파일에 같은 이름의 항목이 두 번 들어 있습니다.");
    }
    return QString();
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
    m_archiveBytes = QFileInfo(path).size();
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
    const quint32 result = extractFile(*entry, targetPath, nullptr);
    if (result == ZipError::kOk)
        finishFile(*entry, targetPath);
    return report(result);
}

// Inflates the current entry into targetPath in blocks. The file appears only when the whole
// entry was read and checked, so a damaged or cancelled entry never replaces a good file with a
// broken one.
quint32 CObUnzip::extractFile(const Entry &entry, const QString &targetPath, Run *run)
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
        // More than the directory promised: the budgets checked before writing would not hold.
        if (written > entry.size) {
            unzCloseCurrentFile(m_unzip);
            m_refusal = ZipRefusal::EntryTooLarge;
            return ZipError::kBeyondLimits;
        }
        if (file.write(block.constData(), read) != read) {
            unzCloseCurrentFile(m_unzip);
            return ZipError::kWriteFailed;
        }
        if (run && !advance(*run, read)) {
            unzCloseCurrentFile(m_unzip);
            return ZipError::kCancelled;
        }
    }
    const int closed = unzCloseCurrentFile(m_unzip); // checks the CRC after a complete read
    if (read < 0 || closed != UNZ_OK)
        return ZipError::kDamaged;
    if (file.commit())
        return ZipError::kOk;
    // The data was written in full beside the target; only its name could not be made.
    return file.error() == QFileDevice::RenameError ? ZipError::kCannotCreate : ZipError::kWriteFailed;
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

// Reports the bytes just written and tells whether to go on.
bool CObUnzip::advance(Run &run, qint64 bytes)
{
    run.done += bytes;
    if (run.progress)
        run.progress(run.done, run.total);
    return !run.cancel.load();
}

ZipRefusal CObUnzip::checkEntry(const Entry &entry) const
{
    if (entry.size < 0 || entry.size > m_profile.maxEntryBytes)
        return ZipRefusal::EntryTooLarge;
    const bool packedTooTight = entry.size > m_profile.ratioFreeBytes
        && entry.size / std::max<qint64>(entry.compressedSize, 1) > m_profile.maxEntryRatio;
    return packedTooTight ? ZipRefusal::PackedTooTight : ZipRefusal::None;
}

// Judges the archive by its central directory before anything is written: what each entry and all
// of them together would unpack to, and where the packed data of each lies. The packed stretches
// must neither overlap nor reach past the end of the file, so packed sizes cannot be made up to
// hide a ratio.
quint32 CObUnzip::checkLimits(int count, qint64 &total)
{
    m_refusal = count > m_profile.maxEntries ? ZipRefusal::TooManyEntries : ZipRefusal::None;
    std::vector<std::pair<quint64, quint64>> stretches; // packed data: first byte, end
    QSet<QString> names;
    total = 0;
    for (int index = 0; index < count && m_refusal == ZipRefusal::None; ++index) {
        const std::optional<Entry> entry = GetItem(index);
        if (!entry || !goTo(index) || unzOpenCurrentFile(m_unzip) != UNZ_OK)
            return ZipError::kDamaged;
        const quint64 start = unzGetCurrentFileZStreamPos64(m_unzip);
        unzCloseCurrentFile(m_unzip);
        stretches.emplace_back(start, start + quint64(std::max<qint64>(entry->compressedSize, 0)));
        if (stretches.back().second > quint64(m_archiveBytes))
            return ZipError::kDamaged;
        total += std::max<qint64>(entry->size, 0);
        m_refusal = checkEntry(*entry);
        if (m_refusal == ZipRefusal::None && total > m_profile.maxTotalBytes)
            m_refusal = ZipRefusal::TooLargeInTotal;
        if (m_refusal == ZipRefusal::None && names.contains(entry->name))
            m_refusal = ZipRefusal::DuplicateName;
        names.insert(entry->name);
    }
    std::sort(stretches.begin(), stretches.end());
    qint64 packed = 0;
    for (size_t i = 0; i < stretches.size(); ++i) {
        packed += qint64(stretches[i].second - stretches[i].first);
        if (i > 0 && stretches[i].first < stretches[i - 1].second && m_refusal == ZipRefusal::None)
            m_refusal = ZipRefusal::SharedData;
    }
    if (m_refusal == ZipRefusal::None && total > m_profile.ratioFreeBytes
        && total / std::max<qint64>(packed, 1) > m_profile.maxTotalRatio)
        m_refusal = ZipRefusal::PackedTooTight;
    return m_refusal == ZipRefusal::None ? ZipError::kOk : ZipError::kBeyondLimits;
}

bool CObUnzip::ExtractAll(const QString &folder)
{
    const std::atomic<bool> never {false};
    return ExtractAll(folder, Progress(), never) == ZipError::kOk;
}

quint32 CObUnzip::ExtractAll(const QString &folder, const Progress &progress, const std::atomic<bool> &cancel)
{
    m_refusal = ZipRefusal::None;
    const std::optional<Entry> count = GetItem(-1);
    if (!count)
        return GetLastError();
    Run run {progress, cancel};
    if (report(checkLimits(count->index, run.total)) != ZipError::kOk)
        return GetLastError();
    const QString root = QDir::cleanPath(QDir(folder).absolutePath());
    for (int index = 0; index < count->index; ++index) {
        const std::optional<Entry> entry = GetItem(index);
        if (!entry)
            return GetLastError();
        if (cancel.load())
            return report(ZipError::kCancelled);
        const qint64 before = run.done;
        quint32 result = extractEntry(*entry, root, run);
        if (result == ZipError::kCannotCreate && m_profile.skipUncreatable)
            result = ZipError::kOk;
        if (result != ZipError::kOk)
            return report(result);
        // What was passed over counts as done, so that the progress reaches the total.
        const qint64 passedOver = before + entry->size - run.done;
        if (passedOver > 0 && !advance(run, passedOver))
            return report(ZipError::kCancelled);
    }
    return report(ZipError::kOk);
}

// One entry of ExtractAll below root. Names that lead out of it and entries that are neither files
// nor folders are passed over; a folder that cannot be made is left to the files inside it to
// report.
quint32 CObUnzip::extractEntry(const Entry &entry, const QString &root, Run &run)
{
    const QString target = QDir::cleanPath(root + QLatin1Char('/') + entry.name);
    const bool directory = entry.attributes & ZipAttribute::kDirectory;
    if (target == root && !directory)
        return ZipError::kCannotCreate; // the folder itself cannot become a file
    if (LeadsOutside(entry.name) || !(target == root || target.startsWith(root + QLatin1Char('/')))
        || !IsFileOrFolder(entry))
        return ZipError::kOk;
    if (directory) {
        QDir().mkpath(target);
        return ZipError::kOk;
    }
    const quint32 result = extractFile(entry, target, &run);
    if (result == ZipError::kOk)
        finishFile(entry, target);
    return result;
}
