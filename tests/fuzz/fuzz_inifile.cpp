// The INI readers: the version file as fetched from the service, and LmEditor.ini on disk.
#include "scratchfolder.h"
#include "support/inifile.h"
#include "support/inifileex.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const ScratchFolder scratch;
    const QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size));
    CObIniFileEx versionFile;
    versionFile.ParseBuffer(text);
    versionFile.GetValue("LmEditor", "Version");
    versionFile.GetValue("lmeditor", "URL");

    if (scratch.write(QStringLiteral("LmEditor.ini"), data, size)) {
        CObIniFile setup;
        setup.setPath(scratch.path(QStringLiteral("LmEditor.ini")));
        QString host;
        if (setup.GetString(host) && host.size() > CObIniFile::kMaxValueChars)
            __builtin_trap(); // the value is cut to the reader's bound
    }
    return 0;
}
