// An update archive as the updater installs it once its signature held: checked entry by entry,
// unpacked into a staging folder and put in place over the program folder. Nothing may land
// outside the program folder, whatever the archive holds.
#include "scratchfolder.h"
#include "updater/updateinstaller.h"
#include "updater/versionfile.h"

#include <QDirIterator>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const ScratchFolder scratch;
    const QString outside = scratch.fresh(QStringLiteral("outside"));
    const QString program = scratch.fresh(QStringLiteral("outside/program"));
    if (!scratch.write(QStringLiteral("outside/update.zip"), data, size))
        return 0;
    const QString archive = scratch.path(QStringLiteral("outside/update.zip"));
    VersionFile release;
    release.version = "1209260";
    release.signedSize = qint64(size);
    release.signature = QByteArray(64, '\x5A');
    if (CUpdateInstaller::IsAcceptable(archive, release, {qint64(size), 0, QByteArray(32, '\x11')}))
        __builtin_trap(); // a signature nobody made holds
    CUpdateInstaller(program).Install(archive);
    QDirIterator files(outside, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    while (files.hasNext()) {
        const QString name = QFileInfo(files.next()).fileName();
        if (name != QLatin1String("update.zip") && name != QLatin1String("program"))
            __builtin_trap(); // an entry left the program folder
    }
    return 0;
}
