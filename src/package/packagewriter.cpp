/*
 * Saves a product as a package in two steps: WritePackageFiles makes the pictures and the XML in
 * the work folder, and ZipPackage packs those files into an archive. ZipPackage makes none of them
 * itself, so WritePackageFiles must have succeeded first. Both work out the file names anew from
 * the header's identifier and the photographs' positions, so neither may change in between.
 */
#include "packagewriter.h"

#include "obzip.h"
#include "packagenames.h"
#include "packagepictures.h"
#include "product/openproduct.h"
#include "productxml.h"

#include <QDir>
#include <QFile>

namespace ProductPackage {

namespace {

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    // QFile buffers what is written, so a full disk may show only at the flush; without it a
    // cut-off file could count as written.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size() && file.flush())
        return true;
    file.remove();
    return false;
}

bool writePictures(const COpenProduct &product, const TrueSize::ScreenScale &screen)
{
    const CImgFileArray &images = product.Images();
    CPackagePictures pictures(product.WorkFolder(), product.Header().itemID);
    bool written = true;
    for (int i = 0; written && i < images.GetCount(); ++i) {
        const TrueSize::Downscale downscale = SaveDownscale(images.GetAt(i), screen);
        // Positions count from 1 in the names, and a factor of 0 asks for no downscaled copy.
        written = pictures.Write(images.GetAt(i), i + 1, downscale.needed ? downscale.scale : 0);
    }
    // Finish stands first so that it runs even after a failed Write. The last photographs'
    // pictures are still being encoded when the loop ends, and their failures show only here.
    return pictures.Finish() && written;
}

bool addPictures(CObZip &zip, const QDir &folder, const QString &itemId, int number)
{
    using namespace PackageNames;
    // The pictures are JPEG already: deflate would spend more than their making to save a few percent.
    const auto add = [&](const QString &entryName, const QString &fileName) {
        return zip.AddFile(entryName, folder.filePath(fileName), ZipLevel::kStoredBlocks);
    };
    // Writing the pictures leaves a downscaled copy exactly when the photograph has one.
    const bool hasDownscaled = QFile::exists(folder.filePath(PictureName(itemId, number, kDownscaledPicture)));
    const auto addNamed = [&](const QString &extension) {
        const QString name = PictureName(itemId, number, extension);
        return add(name, name);
    };
    return add(PictureName(itemId, number, kMainPicture), SavedMainPictureName(itemId, number)) && addNamed(kThumbnail)
        && addNamed(kListPicture) && addNamed(kSmallPicture) && (!hasDownscaled || addNamed(kDownscaledPicture));
}

bool addEntries(CObZip &zip, const COpenProduct &product)
{
    const QString &itemId = product.Header().itemID;
    const QDir folder(product.WorkFolder());
    const QString xmlName = PackageNames::ProductXmlName(itemId);
    if (!zip.AddFile(xmlName, folder.filePath(xmlName), ZipLevel::kFast))
        return false;
    const CImgFileArray &images = product.Images();
    for (int i = 0; i < images.GetCount(); ++i) {
        if (!addPictures(zip, folder, itemId, i + 1))
            return false;
    }
    return true;
}

} // namespace

bool WritePackageFiles(const COpenProduct &product, const TrueSize::ScreenScale &screen)
{
    const QString &itemId = product.Header().itemID;
    if (!PackageNames::IsUsableItemId(itemId) || !QDir().mkpath(product.WorkFolder()))
        return false;
    const QString xml = WriteProductXml(product, screen);
    if (!writePictures(product, screen))
        return false;
    // Written last: when a picture fails, no new XML is put beside an incomplete set.
    return writeFile(QDir(product.WorkFolder()).filePath(PackageNames::ProductXmlName(itemId)), xml.toUtf8());
}

bool ZipPackage(const COpenProduct &product, const QString &archivePath)
{
    if (!PackageNames::IsUsableItemId(product.Header().itemID))
        return false;
    CObZip zip;
    if (!zip.CreateArchive(archivePath))
        return false;
    const bool added = addEntries(zip, product);
    // CloseArchive stands first so that the file is closed even when an entry failed; some systems
    // refuse to remove an open file. A failed close also discards the archive, since it lacks a
    // complete central directory.
    if (zip.CloseArchive() && added)
        return true;
    QFile::remove(archivePath);
    return false;
}

} // namespace ProductPackage
