#pragma once

#include "product/imgfile.h"
#include "product/productheader.h"

#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class COpenProduct;

namespace ProductPackage {

// The second line under "파일을 열지 못했습니다." for a package whose XML is missing, lacks a
// required element or holds one that is not as the service writes it.
inline const QString kUnreadableText = QStringLiteral("상품 정보가 없거나, 빠졌거나, 올바르지 않은 항목이 있습니다.");

// Far beyond any product a seller makes (200 photographs of 40 megapixels), and at most about
// what the largest package the service takes can hold as JPEGs.
constexpr qint64 kMaxPackagePixels = qint64(8) * 1000 * 1000 * 1000;

// A package read from its unpacked files: the product's details and its photographs, each with
// its working copy made, its thumbnail, measurement and annotations. Nothing of it is a QObject,
// so it can be read on any thread and handed to the product afterwards.
struct ReadProduct
{
    ProductHeader header;
    std::vector<std::unique_ptr<CImgFile>> images;
};

// Called after each photograph taken in, with how many are done and how many there are.
using PhotographsRead = std::function<void(int done, int total)>;

// Reads the package unpacked into downloadFolder under itemId, making the working copies of its
// main pictures in workFolder; its smaller pictures are not read. The photographs are counted and
// every main picture's pixel size read from its header before any is decoded: a package of more
// than ZipProfile::kMaxProductPhotographs photographs, a picture larger than the program decodes
// and pictures of more than kMaxPackagePixels together are refused before that. Nothing, with the
// working copies made removed, when the package is refused (refusal says why, in a sentence for
// the seller) or cancelled is set between two photographs (refusal is then empty).
std::optional<ReadProduct> ReadPackageFiles(const QString &downloadFolder, const QString &itemId,
    const QString &workFolder, QString &refusal, const std::atomic<bool> *cancelled = nullptr,
    const PhotographsRead &photographsRead = {});

// Clears the product and makes it the product read: it counts as opened. The working copies must
// lie in the product's work folder.
void TakeInto(COpenProduct &product, ReadProduct read);

// Both in one: reads the package into the product's own work folder. False, with the product
// cleared, when the package is refused; refusal then says why.
bool ReadPackage(
    COpenProduct &product, const QString &downloadFolder, const QString &itemId, QString *refusal = nullptr);

} // namespace ProductPackage
