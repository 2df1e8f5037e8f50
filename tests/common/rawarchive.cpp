#include "rawarchive.h"

#include <QFile>

#include <zip.h>

namespace RawArchive {

bool Write(const QString &path, const Entries &entries, const Options &options)
{
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;
    const QDate day = options.dated.date();
    const QTime time = options.dated.time();
    bool ok = true;
    for (const auto &[name, content] : entries) {
        zip_fileinfo info {};
        info.tmz_date = {uInt(time.second()), uInt(time.minute()), uInt(time.hour()), uInt(day.day()),
            uInt(day.month() - 1), uInt(day.year())};
        const uLong crc = crc32(0, reinterpret_cast<const Bytef *>(content.constData()), uInt(content.size()));
        ok = ok
            && zipOpenNewFileInZip3(zip, name.constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                   Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, options.password, crc)
                == ZIP_OK
            && zipWriteInFileInZip(zip, content.constData(), unsigned(content.size())) == ZIP_OK
            && zipCloseFileInZip(zip) == ZIP_OK;
    }
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

} // namespace RawArchive
