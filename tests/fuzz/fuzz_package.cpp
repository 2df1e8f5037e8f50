// A product package as downloaded: the archive unpacked into the download folder, the product read
// from it, and every photograph decoded as the canvas and the thumbnail strip decode them.
#include "package/obunzip.h"
#include "package/packagereader.h"
#include "product/openproduct.h"
#include "scratchfolder.h"
#include "support/imageservices.h"

#include <QGuiApplication>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_package";
    static char *argv[] = {name, nullptr};
    static const QGuiApplication app(argc, argv); // image decoding and fonts want one
    static const ScratchFolder scratch;
    const QString download = scratch.fresh(QStringLiteral("download"));
    if (!scratch.write(QStringLiteral("package.zip"), data, size))
        return 0;
    CObUnzip archive;
    if (!archive.OpenArchive(scratch.path(QStringLiteral("package.zip"))))
        return 0;
    archive.ExtractAll(download);
    archive.CloseArchive();

    COpenProduct product(scratch.fresh(QStringLiteral("work")));
    if (!ProductPackage::ReadPackage(product, download, QStringLiteral("42")))
        return 0;
    for (int i = 0; i < product.Images().GetCount(); ++i) {
        const QString path = product.Images().GetAt(i).workingPath;
        ImageServices::loadPhoto(path);
        ImageServices::loadFitted(path, QSize(140, 140));
    }
    return 0;
}
