/*
 * Makes each refused package from one good product: changed() copies the fixture's entries, one
 * entry is altered in memory, and the result is paired with the exact message expected. The
 * alteration is either a replacement in the raw bytes or the XML of a second fixture with other
 * fields. Nothing is written to disk, and the product passed in stays as it was.
 */
#include "hostilepackages.h"

#include "photos.h"

#include <functional>

namespace HostilePackages {

namespace {

// Applies change to the entries of that name in a copy. If no entry has the name, the copy comes
// back unaltered.
RawArchive::Entries changed(
    const PackageFixture &product, const QByteArray &name, const std::function<void(RawArchive::Entry &)> &change)
{
    RawArchive::Entries entries = product.entries();
    for (RawArchive::Entry &entry : entries) {
        if (entry.name == name)
            change(entry);
    }
    return entries;
}

} // namespace

QList<Case> From(const PackageFixture &product)
{
    const QByteArray xmlName = (product.itemId + QStringLiteral(".lmd")).toUtf8();
    const QByteArray itemId = "<itemID>" + product.itemId.toUtf8() + "</itemID>";
    // The replacement matches bytes exactly, tabs and line ends included, so the snippets below
    // must stay in step with productXml(); a snippet that is not found leaves the good package as
    // it was.
    const auto editXml = [&](const QByteArray &from, const QByteArray &to) {
        return changed(product, xmlName, [&](RawArchive::Entry &entry) { entry.data.replace(from, to); });
    };
    // Only the XML is taken from this copy. The entry names keep the good identifier, so the
    // identifier inside the XML is the one difference.
    PackageFixture badId = product;
    badId.itemId = QStringLiteral("../../bait");
    const QByteArray badIdXml = badId.productXml();
    // The XML lists 201 items while the archive keeps the product's own pictures.
    PackageFixture crowded = product;
    crowded.photographs = 201; // one more than a package may hold
    const QByteArray crowdedXml = crowded.productXml();
    constexpr int kNesting = 1000; // deep enough, and loose enough that the archive is not too tight
    // Not escaped, unlike in productXml(): the title must hold no character that escaping changes,
    // or the deep-title edit finds nothing to replace.
    const QByteArray title = product.title.toUtf8();
    const QString unreadable = QStringLiteral("상품 정보가 없거나, 빠졌거나, 올바르지 않은 항목이 있습니다.");
    return {
        {"bad-item-id.zip", changed(product, xmlName, [&](RawArchive::Entry &entry) { entry.data = badIdXml; }),
            unreadable},
        {"doctype.zip",
            editXml("?>\r\n", "?>\r\n<!DOCTYPE product [<!ENTITY bait SYSTEM \"file:///etc/passwd\">]>\r\n"),
            unreadable},
        {"missing-element.zip", editXml("\t<tag></tag>\r\n", ""), unreadable},
        {"pixel-bomb.zip",
            changed(product, product.pictureName(1, "lmi"),
                [](RawArchive::Entry &entry) { entry.data = ClaimingHugeSize(entry.data); }),
            QStringLiteral("1번째 사진이 너무 큽니다(65535 × 65535 픽셀). 사진 한 장은 268,435,456 픽셀까지 열 수 있습니다.")},
        {"link-entry.zip",
            changed(product, xmlName,
                [](RawArchive::Entry &entry) {
                    // A link stored in a zip archive has its target path as its content.
                    entry.data = "/etc/passwd";
                    entry.unixMode = RawArchive::kLink;
                }),
            unreadable},
        {"deep-title.zip",
            editXml("<text>" + title + "</text>",
                "<text>" + QByteArray("<b>").repeated(kNesting) + title + QByteArray("</b>").repeated(kNesting) + "</text>"),
            QStringLiteral("상품 정보의 XML이 지나치게 깊게 중첩되어 있습니다.")},
        {"too-many-photographs.zip",
            changed(product, xmlName, [&](RawArchive::Entry &entry) { entry.data = crowdedXml; }),
            QStringLiteral("상품에 사진이 201장 있습니다. 상품 하나에는 사진을 200장까지 담을 수 있습니다.")},
        {"many-scans.zip",
            changed(product, product.pictureName(1, "lmi"),
                [](RawArchive::Entry &entry) { entry.data = WithRepeatedScans(400, 300, 150); }),
            QStringLiteral("1번째 사진은 JPEG 스캔이 100개가 넘어 읽을 수 없습니다.")},
    };
}

} // namespace HostilePackages
