#include "packagereader.h"

#include "packagenames.h"
#include "product/openproduct.h"
#include "product/workfolder.h"
#include "service/xmldocument.h"

#include <QDir>

namespace ProductPackage {

namespace {

using Node = std::shared_ptr<NvXml::CXmlNode>;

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

bool readInto(COpenProduct &product, const QString &downloadFolder, const QString &itemId, QString *refusal)
{
    if (!PackageNames::IsUsableItemId(itemId))
        return false;
    const QDir folder(downloadFolder);
    NvXml::CXmlDocument document;
    if (!document.Load(folder.filePath(PackageNames::ProductXmlName(itemId)))) {
        if (document.IsNotUtf8() && refusal)
            *refusal = QStringLiteral("상품 정보가 UTF-8 텍스트가 아닙니다.");
        return false;
    }
    const Node root = document.GetRoot(); // whatever its name
    ProductHeader header;
    // The identifier read here names the files of the product's next save.
    if (!readHeader(root->GetChild(QStringLiteral("productHeader")), header)
        || !PackageNames::IsUsableItemId(header.itemID))
        return false;
    const Node body = root->GetChild(QStringLiteral("productBody"));
    const Node list = NvXml::IsPresent(body) ? body->GetChild(QStringLiteral("list")) : nullptr;
    if (!NvXml::IsPresent(list))
        return false;
    product.Header() = header;

    const auto items = list->GetChildren();
    for (int i = 0; items && i < items->GetCount(); ++i) {
        const QString picture = PackageNames::PictureName(itemId, i + 1, PackageNames::kMainPicture);
        if (!product.AddPackageImage(folder.filePath(picture), items->GetItem(i)))
            return false;
    }
    return true;
}

} // namespace

bool ReadPackage(COpenProduct &product, const QString &downloadFolder, const QString &itemId, QString *refusal)
{
    product.ClearProduct();
    WorkFolder::Empty(product.WorkFolder(), downloadFolder);
    if (!readInto(product, downloadFolder, itemId, refusal)) {
        product.ClearProduct();
        return false;
    }
    product.SetState(COpenProduct::OpenedProduct);
    return true;
}

} // namespace ProductPackage
