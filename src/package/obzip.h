#pragma once

#include "zipdefs.h"

#include <QString>

// Writes a zip archive: create it, add files under their entry names, close it. Entry names are
// stored as UTF-8 with "/" between folders; files that are compressed already are stored as they
// are, all others deflated. Every call leaves its result in the writer's last-error value.
class CObZip
{
public:
    CObZip() = default;
    virtual ~CObZip();
    CObZip(const CObZip &) = delete;
    CObZip &operator=(const CObZip &) = delete;

    // Creates the archive at path, replacing any file there.
    bool CreateArchive(const QString &path);
    // Appends the content of sourcePath under entryName ("\" becomes "/"), with the file's
    // modification time and permissions, deflated at deflateLevel (a ZipLevel) unless the name
    // marks it as stored.
    bool AddFile(const QString &entryName, const QString &sourcePath, int deflateLevel = ZipLevel::kFast);
    // Writes the central directory and closes the file; false when that failed or none was open.
    bool CloseArchive();

    // The result of this thread's last call on any writer (a ZipError value).
    static quint32 GetLastError();

private:
    bool report(quint32 error); // records error as the last one; true when it is success
    bool copyContent(const QString &sourcePath);

    void *m_zip = nullptr;
};
