#pragma once

#include <QString>

class COpenProduct;

namespace ProductPackage {

// Reads the package unpacked into downloadFolder under itemId into the open product, which is
// cleared first, every file of its work folder deleted. The photographs are the package's main
// pictures, copied into the work folder; its smaller pictures are not read. On success the product
// counts as opened. False, with the product cleared, when the XML cannot be read, a required
// element or a photograph is missing, or an item identifier could name a file outside the folders.
// An XML that is not UTF-8 is no package the service writes: it is refused and, when refusal is
// given, the reason is left there as a sentence to show the seller.
bool ReadPackage(
    COpenProduct &product, const QString &downloadFolder, const QString &itemId, QString *refusal = nullptr);

} // namespace ProductPackage
