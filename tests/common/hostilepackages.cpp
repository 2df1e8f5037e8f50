#include "hostilepackages.h"

#include <functional>

namespace HostilePackages {

namespace {

// A JPEG whose frame header claims 65535 × 65535 pixels, far beyond what the program decodes.
QByteArray claimingHugeSize(QByteArray jpeg)
{
    const qsizetype frame = jpeg.indexOf("\xFF\xC0");
    if (frame < 0)
        return {};
    for (const qsizetype at : {frame + 5, frame + 6, frame + 7, frame + 8})
        jpeg[at] = '\xFF';
    return jpeg;
}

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
    const auto editXml = [&](const QByteArray &from, const QByteArray &to) {
        return changed(product, xmlName, [&](RawArchive::Entry &entry) { entry.data.replace(from, to); });
    };
    PackageFixture badId = product;
    badId.itemId = QStringLiteral("../../bait");
    const QByteArray badIdXml = badId.productXml();
    return {
        {"bad-item-id.zip", changed(product, xmlName, [&](RawArchive::Entry &entry) { entry.data = badIdXml; })},
        {"doctype.zip",
            editXml("?>\r\n", "?>\r\n<!DOCTYPE product [<!ENTITY bait SYSTEM \"file:///etc/passwd\">]>\r\n")},
        {"missing-element.zip", editXml("\t<tag></tag>\r\n", "")},
        {"pixel-bomb.zip",
            changed(product, product.pictureName(1, "lmi"),
                [](RawArchive::Entry &entry) { entry.data = claimingHugeSize(entry.data); })},
        {"link-entry.zip",
            changed(product, xmlName,
                [](RawArchive::Entry &entry) {
                    entry.data = "/etc/passwd";
                    entry.unixMode = RawArchive::kLink;
                })},
    };
}

} // namespace HostilePackages
