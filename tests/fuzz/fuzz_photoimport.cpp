// A photograph from the seller's disk as it enters a product: any JPEG, PNG, BMP, HEIC or WebP file,
// with whatever orientation, colour profile and camera data it claims, decoded, turned, converted
// and written as the working copy.
#include "scratchfolder.h"
#include "support/photoimport.h"

#include <QGuiApplication>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_photoimport";
    static char *argv[] = {name, nullptr};
    static const QGuiApplication app(argc, argv); // image decoding wants one
    static const ScratchFolder scratch;
    if (!scratch.write(QStringLiteral("photo.jpg"), data, size))
        return 0;
    PhotoImport::ImportPhoto(scratch.path(QStringLiteral("photo.jpg")), scratch.fresh(QStringLiteral("work")));
    return 0;
}
