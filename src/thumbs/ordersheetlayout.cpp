/*
 * Works out the order sheet's rectangles and the arrows' steps from the sizes passed in, and keeps
 * no state. Header buttons are chained from the right edge: OkPosition places the first, and
 * LeftOf places each further one from its right neighbour.
 */
#include "thumbs/ordersheetlayout.h"

#include <algorithm>

namespace OrderSheetLayout {

namespace {

// The panel's corners, below the header.
constexpr QPoint kPanelTopLeft {15, 15};
constexpr QPoint kPanelBottomRight {422, 322};
// The number band ends this far above the panel's bottom, and the picture this far above the band.
constexpr int kPictureBottom = 37;

} // namespace

QPoint OkPosition(int sheetWidth, int headerHeight, QSize button)
{
    return {sheetWidth - kButtonsRight - button.width(), (headerHeight - button.height()) / 2};
}

QPoint LeftOf(QPoint right, int headerHeight, QSize button)
{
    return {right.x() - kButtonGap - button.width(), (headerHeight - button.height()) / 2};
}

QRect PanelRect(int headerHeight)
{
    const QPoint below(0, headerHeight);
    // Built from a size, because a QRect made from two corner points includes both and would be a
    // pixel larger each way; the panel is 407 by 307.
    return {kPanelTopLeft + below,
        QSize(kPanelBottomRight.x() - kPanelTopLeft.x(), kPanelBottomRight.y() - kPanelTopLeft.y())};
}

QRect GridRect(QSize sheet, int headerHeight)
{
    const int left = kPanelBottomRight.x() + kGridGap;
    return {left, headerHeight, std::max(0, sheet.width() - left), std::max(0, sheet.height() - headerHeight)};
}

QRect PictureArea(QSize panel)
{
    // A panel of 407 by 307 gives 397 by 265 at (5, 5), which leaves two black rows above the
    // number band at y 272.
    return {
        kPanelBorder, kPanelBorder, panel.width() - 2 * kPanelBorder, panel.height() - kPanelBorder - kPictureBottom};
}

QRect NumberBand(QSize panel)
{
    return {
        kPanelBorder, panel.height() - kPanelBorder - kNumberHeight, panel.width() - 2 * kPanelBorder, kNumberHeight};
}

QRect ArrowRect(QSize panel, QSize arrow, Arrow which)
{
    const QRect area = PictureArea(panel);
    const int x = which == Arrow::Previous ? kArrowInset : panel.width() - kArrowInset - arrow.width();
    return {QPoint(x, area.top() + (area.height() - arrow.height()) / 2), arrow};
}

std::optional<int> Step(int shown, Arrow which, int count)
{
    if (which == Arrow::Previous)
        return shown > 0 ? std::optional(shown - 1) : std::nullopt;
    // With 5 photographs, 3 steps to 4 and 4 to nothing; -1, nothing shown, steps nowhere either
    // way.
    return shown >= 0 && shown < count - 1 ? std::optional(shown + 1) : std::nullopt;
}

} // namespace OrderSheetLayout
