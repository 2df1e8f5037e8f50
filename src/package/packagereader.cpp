#include "packagereader.h"

#include "packagenames.h"
#include "package/zipdefs.h"
#include "product/openproduct.h"
#include "product/workfolder.h"
#include "service/xmldocument.h"
#include "support/imageservices.h"
#include "support/jpegdecoder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLocale>

namespace ProductPackage {

namespace {

using Node = std::shared_ptr<NvXml::CXmlNode>;

QString pixels(qint64 count)
{
    return QLocale(QLocale::Korean).toString(count);
}

// Every element child, whatever its name, is one category and must hold both values.
bool readCategories(const Node &categories, CCategoryArray &into)
{
    const auto children = categories->GetChildren();
    for (int i = 0; children && i < children->GetCount(); ++i) {
        CCategory category; // a package keeps no name and no type
        const Node child = children->GetItem(i);
        if (!NvXml::ReadChildText(child, QStringLiteral("itemID"), category.id)
            || !NvXml::ReadChildText(child, QStringLiteral("itemName"), category.path))
            return false;
        into.Add(category);
    }
    return true;
}

bool readHeader(const Node &node, ProductHeader &header)
{
    if (!NvXml::IsPresent(node))
        return false;
    const Node title = node->GetChild(QStringLiteral("productTitle"));
    const Node categories = node->GetChild(QStringLiteral("categories"));
    if (!NvXml::ReadChildText(node, QStringLiteral("itemID"), header.itemID)
        || !NvXml::ReadChildText(title, QStringLiteral("text"), header.title)
        || !NvXml::ReadChildText(title, QStringLiteral("link"), header.link) || !NvXml::IsPresent(categories)
        || !readCategories(categories, header.categories)
        || !NvXml::ReadChildText(node, QStringLiteral("tag"), header.tag)
        || !NvXml::ReadChildText(node, QStringLiteral("explanation"), header.explanation))
        return false;
    // What is left of "&amp;" after the XML's own decoding stands for "&": a link escaped twice
    // still comes back as it was typed.
    header.link.replace(QLatin1String("&amp;"), QLatin1String("&"));
    // Reading XML turns every line end into a line feed; the description keeps its lines ended by
    // CR LF, as it was entered and as it is saved again.
    header.explanation.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return true;
}

// The product's details and the list of its photographs' item elements.
struct Listing
{
    ProductHeader header;
    std::shared_ptr<NvXml::CXmlNodes> items;
    int count = 0;
};

std::optional<Listing> readListing(const QDir &folder, const QString &itemId, QString &refusal)
{
    refusal = kUnreadableText;
    if (!PackageNames::IsUsableItemId(itemId))
        return std::nullopt;
    NvXml::CXmlDocument document;
    if (!document.Load(folder.filePath(PackageNames::ProductXmlName(itemId)))) {
        if (document.IsNotUtf8())
            refusal = QStringLiteral("상품 정보가 UTF-8 텍스트가 아닙니다.");
        else if (document.IsTooDeep())
            refusal = QStringLiteral("상품 정보의 XML이 지나치게 깊게 중첩되어 있습니다.");
        return std::nullopt;
    }
    const Node root = document.GetRoot(); // whatever its name
    Listing listing;
    // The identifier read here names the files of the product's next save.
    if (!readHeader(root->GetChild(QStringLiteral("productHeader")), listing.header)
        || !PackageNames::IsUsableItemId(listing.header.itemID))
        return std::nullopt;
    const Node body = root->GetChild(QStringLiteral("productBody"));
    const Node list = NvXml::IsPresent(body) ? body->GetChild(QStringLiteral("list")) : nullptr;
    if (!NvXml::IsPresent(list))
        return std::nullopt;
    listing.items = list->GetChildren();
    listing.count = listing.items->GetCount();
    if (listing.count > ZipProfile::kMaxProductPhotographs) {
        refusal = QStringLiteral("상품에 사진이 %1장 있습니다. 상품 하나에는 사진을 %2장까지 담을 수 있습니다.")
                      .arg(listing.count)
                      .arg(ZipProfile::kMaxProductPhotographs);
        return std::nullopt;
    }
    refusal.clear();
    return listing;
}

// The size a picture's header gives, also one larger than a decoder would read.
// Only the file's start is read: every picture is read whole once more when its working copy is made.
QSize announcedSize(const QString &path)
{
    constexpr qint64 kHeaderBytes = 1024 * 1024; // past a camera's Exif, thumbnails and profile
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    if (const std::optional<QSize> stated = JpegDecoder::StatedSize(file.read(kHeaderBytes)))
        return *stated;
    file.seek(0);
    return QImageReader(&file).size();
}

// The pixel sizes of all main pictures as their headers give them, before anything is decoded;
// refusal says which picture cannot be read or is too large.
bool checkSizes(const QDir &folder, const QString &itemId, int count, QString &refusal)
{
    qint64 total = 0;
    for (int number = 1; number <= count; ++number) {
        const QFileInfo picture(folder.filePath(PackageNames::PictureName(itemId, number, PackageNames::kMainPicture)));
        if (!picture.isFile() || picture.isSymLink()) {
            refusal = QStringLiteral("%1번째 사진 파일이 상품 파일에 없습니다.").arg(number);
            return false;
        }
        const QSize size = announcedSize(picture.filePath());
        if (!size.isValid() || size.isEmpty()) {
            refusal = QStringLiteral("%1번째 사진이 손상되어 읽을 수 없습니다.").arg(number);
            return false;
        }
        if (!ImageServices::IsDecodableSize(size)) {
            refusal = QStringLiteral("%1번째 사진이 너무 큽니다(%2 × %3 픽셀). 사진 한 장은 %4 픽셀까지 열 수 있습니다.")
                          .arg(number)
                          .arg(size.width())
                          .arg(size.height())
                          .arg(pixels(ImageServices::kMaxPhotoPixels));
            return false;
        }
        total += qint64(size.width()) * size.height();
    }
    if (total > kMaxPackagePixels) {
        refusal = QStringLiteral("상품의 사진을 모두 합하면 %1 픽셀로, 한 번에 열 수 있는 %2 픽셀을 넘습니다.")
                      .arg(pixels(total), pixels(kMaxPackagePixels));
        return false;
    }
    return true;
}

// One photograph: its working copy written from the main picture's bytes, its thumbnail decoded
// from the same bytes, its measurement and annotations from its item element.
std::unique_ptr<CImgFile> readPhotograph(
    const QString &picturePath, const QString &workFolder, const Node &item, int number, QString &refusal)
{
    const std::optional<QByteArray> bytes = ImageServices::wholeFile(picturePath);
    if (!bytes) {
        refusal = QStringLiteral("%1번째 사진 파일을 읽을 수 없습니다.").arg(number);
        return nullptr;
    }
    if (JpegDecoder::HasTooManyScans(*bytes)) {
        refusal = QStringLiteral("%1번째 사진은 JPEG 스캔이 %2개가 넘어 읽을 수 없습니다.").arg(number).arg(JpegDecoder::kMaxScans);
        return nullptr;
    }
    auto image = std::make_unique<CImgFile>();
    if (!image->ReadItemXml(item)) {
        refusal = QStringLiteral("%1번째 사진의 실측 정보가 없거나 올바르지 않습니다.").arg(number);
        return nullptr;
    }
    std::optional<ImageServices::FittedPicture> fitted = ImageServices::decodeFitted(*bytes, CImgFile::kThumbnailBox);
    if (!fitted) {
        refusal = QStringLiteral("%1번째 사진이 손상되어 읽을 수 없습니다.").arg(number);
        return nullptr;
    }
    image->sourcePath = picturePath;
    image->workingPath = QDir(workFolder).filePath(QFileInfo(picturePath).fileName());
    image->thumbnail = std::move(fitted->picture);
    image->imageWidth = fitted->fullSize.width();
    image->imageHeight = fitted->fullSize.height();
    QFile working(image->workingPath);
    if (!working.open(QIODevice::WriteOnly | QIODevice::NewOnly) || working.write(*bytes) != bytes->size()
        || !working.flush()) {
        working.remove();
        refusal = QStringLiteral("사진을 작업 폴더(%1)에 복사하지 못했습니다.").arg(QDir::toNativeSeparators(workFolder));
        return nullptr;
    }
    return image;
}

void removeWorkingCopies(const ReadProduct &read)
{
    for (const std::unique_ptr<CImgFile> &image : read.images)
        QFile::remove(image->workingPath);
}

} // namespace

std::optional<ReadProduct> ReadPackageFiles(const QString &downloadFolder, const QString &itemId,
    const QString &workFolder, QString &refusal, const std::atomic<bool> *cancelled,
    const PhotographsRead &photographsRead)
{
    const QDir folder(downloadFolder);
    std::optional<Listing> listing = readListing(folder, itemId, refusal);
    if (!listing || !checkSizes(folder, itemId, listing->count, refusal))
        return std::nullopt;
    if (!QDir().mkpath(workFolder)) {
        refusal = QStringLiteral("작업 폴더(%1)를 만들지 못했습니다.").arg(QDir::toNativeSeparators(workFolder));
        return std::nullopt;
    }
    ReadProduct read {std::move(listing->header), {}};
    for (int i = 0; i < listing->count; ++i) {
        if (cancelled && *cancelled) {
            refusal.clear();
            removeWorkingCopies(read);
            return std::nullopt;
        }
        const QString picture = folder.filePath(PackageNames::PictureName(itemId, i + 1, PackageNames::kMainPicture));
        std::unique_ptr<CImgFile> image = readPhotograph(picture, workFolder, listing->items->GetItem(i), i + 1, refusal);
        if (!image) {
            removeWorkingCopies(read);
            return std::nullopt;
        }
        read.images.push_back(std::move(image));
        if (photographsRead)
            photographsRead(i + 1, listing->count);
    }
    return read;
}

void TakeInto(COpenProduct &product, ReadProduct read)
{
    product.ClearProduct();
    product.Header() = std::move(read.header);
    for (std::unique_ptr<CImgFile> &image : read.images)
        product.AddPackageImage(std::move(image));
    product.SetState(COpenProduct::OpenedProduct);
}

bool ReadPackage(COpenProduct &product, const QString &downloadFolder, const QString &itemId, QString *refusal)
{
    product.ClearProduct();
    WorkFolder::Empty(product.WorkFolder(), downloadFolder);
    QString why;
    std::optional<ReadProduct> read = ReadPackageFiles(downloadFolder, itemId, product.WorkFolder(), why);
    if (refusal)
        *refusal = why;
    if (!read)
        return false;
    TakeInto(product, std::move(*read));
    return true;
}

} // namespace ProductPackage
