#pragma once

#include "scale/screenscale.h"

#include <QString>

class COpenProduct;

namespace ProductPackage {

// Writes the pictures of every photograph and the product XML into the product's work folder,
// each photograph downscaled as the screen's scale decides. False at the first picture or file that cannot
// be written (the files written before it stay), and for an item identifier that could name a file
// outside the folder.
bool WritePackageFiles(const COpenProduct &product, const TrueSize::ScreenScale &screen);

// Packs what WritePackageFiles wrote into an archive at archivePath: the XML first, then for each
// photograph in order its main picture, thumbnail, list and small pictures, and its downscaled copy
// when it has one. On failure no archive is left.
bool ZipPackage(const COpenProduct &product, const QString &archivePath);

} // namespace ProductPackage
