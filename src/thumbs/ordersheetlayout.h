#pragma once

#include <QRect>
#include <QSize>

#include <optional>

// Where the order sheet puts its parts: a header band with the count and the buttons, the preview
// panel on the left and the grid filling the rest. Panel parts are in the panel's own coordinates.
namespace OrderSheetLayout {

// The count of photographs in the header's dark box.
inline constexpr QRect kCountRect {0, 5, 97, 25};
// The end buttons sit this far from the right edge and this far apart.
inline constexpr int kButtonsRight = 7;
inline constexpr int kButtonGap = 3;
// The grid starts this far right of the panel.
inline constexpr int kGridGap = 10;
// The picture and the number inside the panel's black border, and the arrows inside the picture.
inline constexpr int kPanelBorder = 5;
inline constexpr int kNumberHeight = 30;
inline constexpr int kArrowInset = 15;

enum class Arrow
{
    Previous,
    Next,
};

// The OK, cancel and reset buttons, right to left, centred in the header.
QPoint OkPosition(int sheetWidth, int headerHeight, QSize button);
QPoint LeftOf(QPoint right, int headerHeight, QSize button);
QRect PanelRect(int headerHeight);
QRect GridRect(QSize sheet, int headerHeight);

QRect PictureArea(QSize panel);
QRect NumberBand(QSize panel);
// An arrow picture of that size, centred vertically in the picture area.
QRect ArrowRect(QSize panel, QSize arrow, Arrow which);
// The photograph an arrow steps to from the one shown; nothing at either end.
std::optional<int> Step(int shown, Arrow which, int count);

} // namespace OrderSheetLayout
