// Archives from the service: listed entry by entry, then extracted into a scratch folder, where
// nothing may land outside it, with the progress a transfer window would show.
#include "package/obunzip.h"
#include "scratchfolder.h"

#include <QDirIterator>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const ScratchFolder scratch;
    const QString outside = scratch.fresh(QStringLiteral("outside"));
    const QString target = scratch.fresh(QStringLiteral("outside/target"));
    if (!scratch.write(QStringLiteral("outside/archive.zip"), data, size))
        return 0;
    CObUnzip archive;
    if (!archive.OpenArchive(scratch.path(QStringLiteral("outside/archive.zip"))))
        return 0;
    const auto count = archive.GetItem(-1);
    for (int index = 0; count && index < count->index; ++index)
        archive.GetItem(index);
    // The progress only grows and never passes the total it announces.
    qint64 reported = 0;
    const std::atomic<bool> cancel {false};
    archive.ExtractAll(
        target,
        [&reported](qint64 done, qint64 total) {
            if (done < reported || done > total)
                __builtin_trap();
            reported = done;
        },
        cancel);
    archive.CloseArchive();
    QDirIterator files(outside, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    while (files.hasNext()) {
        const QString name = QFileInfo(files.next()).fileName();
        if (name != QLatin1String("archive.zip") && name != QLatin1String("target"))
            __builtin_trap(); // an entry left the folder it was extracted into
    }
    return 0;
}
