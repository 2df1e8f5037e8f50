/*
 * Empties a work folder except for one entry, and words the reason why a write into it failed.
 */
#include "workfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStorageInfo>

namespace WorkFolder {

void Empty(const QString &folder, const QString &keep)
{
    // Made absolute to match the entry paths compared below. Only direct entries are compared, so
    // a keep inside a sub-folder goes with that sub-folder.
    const QString kept = keep.isEmpty() ? QString() : QFileInfo(keep).absoluteFilePath();
    const QFileInfoList entries
        = QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (entry.absoluteFilePath() == kept)
            continue;
        // A link goes, never what it points to.
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.absoluteFilePath()).removeRecursively();
        else
            QFile::remove(entry.absoluteFilePath());
    }
}

QString WriteFailure(const QString &folder)
{
    // Below this a save of a few photographs no longer fits: the disk counts as full.
    constexpr qint64 kLowSpace = 64 * 1024 * 1024;
    const QString shown = QDir::toNativeSeparators(folder);
    const QStorageInfo disk(folder);
    // Space is checked first, so a full disk is named even when the folder is not writable either.
    // Both texts go into one arg call, so a percent sign and digit in the path is not taken for a
    // placeholder.
    if (disk.isValid() && disk.bytesAvailable() < kLowSpace)
        return QStringLiteral("디스크 공간이 부족합니다(남은 공간 %1). 공간을 비운 뒤 다시 저장해 주세요.\n%2")
            .arg(QLocale(QLocale::Korean).formattedDataSize(disk.bytesAvailable()), shown);
    if (!QFileInfo(folder).isWritable())
        return QStringLiteral("작업 폴더에 쓸 수 없습니다.\n%1").arg(shown);
    return QStringLiteral("작업 폴더에 파일을 쓰지 못했습니다.\n%1").arg(shown);
}

} // namespace WorkFolder
