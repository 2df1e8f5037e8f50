#pragma once

#include "annotations/drrect.h"

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>
#include <utility>

// The rules of the crop tool that are plain geometry.
namespace CropGeometry {

// The two crop buttons stand side by side this far apart.
constexpr int kButtonGap = 5;

// The rectangle the crop starts with: half the client width and height, centred.
QRect StartRect(QSize client);

// Where the apply and the cancel button go: a row of both, centred in the crop rectangle, each
// button centred vertically in the row.
std::pair<QPoint, QPoint> ButtonPositions(const DrRect &cut, QSize apply, QSize cancel);

// The pixels of a picture of the given size that the crop rectangle (picture coordinates) keeps,
// cut to whole pixels; nothing when that leaves no pixel.
std::optional<QRect> PictureArea(const DrRectF &cut, QSize picture);

} // namespace CropGeometry
