#pragma once

#include "scale/screenscale.h"

#include <QString>

class CImgFile;
class COpenProduct;

namespace ProductPackage {

// The product XML of the open product, as the service and the shop pages read it: CR LF line ends,
// one tab per level inside the header and the items, text content escaped, the description in
// CDATA, numbers with a full stop. Writing each photograph's item decides its downscale.
QString WriteProductXml(COpenProduct &product, const TrueSize::ScreenScale &screen);

// One photograph's item element. Sets the record's resizeNeeded and resizeScale first, so that the
// pictures written after it follow the same decision.
QString WriteItemXml(CImgFile &image, const TrueSize::ScreenScale &screen);

} // namespace ProductPackage
