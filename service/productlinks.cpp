/*
 * Turns a product into the names it is reached by: the zip's path on disk, the name of a picture
 * inside that zip, and the addresses clients use. The functions only join text and paths, so none
 * of them tells whether the file, entry or product exists.
 */
#include "productlinks.h"

#include "servicecontext.h"
#include "servicestore.h"

#include <array>
#include <cstdio>

namespace {

constexpr std::array<const char *, 5> kPictureKinds = {"lmi", "lmt", "lmu", "lmv", "li1"};

} // namespace

namespace ProductLinks {

std::filesystem::path packageFile(const ServiceContext &context, const ServiceProduct &product)
{
    return context.packagesDir() / (std::to_string(product.number) + ".zip");
}

std::string entryName(const std::string &itemId, int number, const std::string &kind)
{
    char suffix[32];
    // Pads to four digits: item "10000001", number 7 and kind "lmi" give "10000001_0007.lmi". A
    // larger number just gets wider.
    std::snprintf(suffix, sizeof suffix, "_%04d.", number);
    return itemId + suffix + kind;
}

bool isPictureKind(const std::string &kind)
{
    for (const char *known : kPictureKinds) {
        if (kind == known)
            return true;
    }
    return false;
}

std::string picture(const std::string &origin, const std::string &itemId, int number, const std::string &kind)
{
    return origin + "/GetProductImage.olm?itemId=" + itemId + "&no=" + std::to_string(number) + "&kind=" + kind;
}

std::string detailPage(const std::string &origin, const std::string &itemId)
{
    return origin + "/GetProductDtlAction.olm?itemId=" + itemId + "&viewMode=0";
}

} // namespace ProductLinks
