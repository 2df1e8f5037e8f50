/*
 * Streams a list of entries into a new zip archive through minizip's low-level calls, in list
 * order: open, write and close for each entry, then close the archive. One flag carries success
 * through the loop, so nothing more is added after the first failure.
 */
#include "rawarchive.h"

#include <QFile>

#include <zip.h>

namespace {

// The high byte names the host system (3 is Unix) and the low byte the zip format version, 20 for
// 2.0.
constexpr uLong kMadeByUnix = (3 << 8) | 20;
constexpr uLong kUtf8NameFlag = 0x800;

} // namespace

namespace RawArchive {

bool Write(const QString &path, const Entries &entries, const Options &options)
{
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;
    const QDate day = options.dated.date();
    const QTime time = options.dated.time();
    bool ok = true;
    for (const Entry &entry : entries) {
        zip_fileinfo info {};
        // Months count from 0 here, so January goes in as 0.
        info.tmz_date = {uInt(time.second()), uInt(time.minute()), uInt(time.hour()), uInt(day.day()),
            uInt(day.month() - 1), uInt(day.year())};
        info.external_fa = uLong(entry.unixMode) << 16;
        // minizip needs the checksum before the data when it encrypts an entry.
        const uLong crc = crc32(0, reinterpret_cast<const Bytef *>(entry.data.constData()), uInt(entry.data.size()));
        ok = ok
            && zipOpenNewFileInZip4_64(zip, entry.name.constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                   Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, options.password, crc,
                   entry.unixMode ? kMadeByUnix : 0, kUtf8NameFlag, 0)
                == ZIP_OK
            && zipWriteInFileInZip(zip, entry.data.constData(), unsigned(entry.data.size())) == ZIP_OK
            && zipCloseFileInZip(zip) == ZIP_OK;
    }
    // The archive is closed first, even after a failure, since closing also frees the handle.
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

} // namespace RawArchive
