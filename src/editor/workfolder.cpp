/*
 * Removes a folder's files one by one, hidden and system ones included; a failed removal is passed
 * over.
 */
#include "workfolder.h"

#include <QDir>
#include <QFile>

namespace WorkFolder {

void EmptyOfFiles(const QString &folder)
{
    const QDir dir(folder);
    const QStringList files = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : files)
        QFile::remove(dir.filePath(name));
}

} // namespace WorkFolder
