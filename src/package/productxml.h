#pragma once

#include "scale/imagescale.h"

#include <QString>

class CImgFile;
class COpenProduct;

namespace ProductPackage {

// The product XML of the open product, as the service and the shop pages read it: CR LF line ends,
// one tab per level inside the header and the items, text content escaped, the description in
// CDATA, numbers with a full stop.
QString WriteProductXml(const COpenProduct &product, const TrueSize::ScreenScale &screen);

// One photograph's item element, with its downscale decision.
QString WriteItemXml(const CImgFile &image, const TrueSize::ScreenScale &screen);

// Whether, and by how much, the photograph is saved smaller on this screen, judged on its working
// copy as it is now: a crop or a turn since it was added changes its size. The item element and
// the pictures follow the same decision.
TrueSize::Downscale SaveDownscale(const CImgFile &image, const TrueSize::ScreenScale &screen);

} // namespace ProductPackage
