/*
 * Writes a new archive through minizip with the same fixed time stamp and a Unix origin for each
 * entry. After a failure no further entry is opened, but the archive itself is still closed.
 */
#include "rawzip.h"

#include <QFile>

#include <zip.h>

namespace {

constexpr uLong kMadeByUnix = (3 << 8) | 20;
constexpr uLong kUtf8NameFlag = 0x800;

} // namespace

namespace RawZip {

bool Write(const QString &path, const QList<Entry> &entries)
{
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;
    bool ok = true;
    for (const Entry &entry : entries) {
        zip_fileinfo info {};
        // Seconds, minutes, hours, day, month from 0 (5 is June), year.
        info.tmz_date = {0, 30, 12, 15, 5, 2024};
        // Unix readers take the mode from the upper 16 bits: 0100644 is 0x81A4 and becomes
        // 0x81A40000.
        info.external_fa = uLong(entry.unixMode) << 16;
        ok = ok
            && zipOpenNewFileInZip4_64(zip, entry.name.toUtf8().constData(), &info, nullptr, 0, nullptr, 0, nullptr,
                   Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0,
                   kMadeByUnix, kUtf8NameFlag, 0)
                == ZIP_OK;
        ok = ok && zipWriteInFileInZip(zip, entry.data.constData(), unsigned(entry.data.size())) == ZIP_OK;
        ok = zipCloseFileInZip(zip) == ZIP_OK && ok;
    }
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

} // namespace RawZip
