// The version file as the updater reads it: the published version, the archive's address and the
// signature that vouches for it.
#include "updater/versionfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<VersionFile> release = VersionFile::Parse(text);
    if (!release)
        return 0;
    release->VersionNumber();
    if (!release->signature.isEmpty() && release->signature.size() != 64)
        __builtin_trap(); // a signature is read whole or not at all
    return 0;
}
