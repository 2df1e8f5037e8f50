#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>

// Where the main window puts things, and the texts it paints.
namespace MainLayout {

inline constexpr QSize kStartSize {1280, 768};
inline constexpr QSize kMinimumSize {950, 600};
// The top rows of the client area act as the title bar.
inline constexpr int kCaptionHeight = 36;
// The square at the bottom-right corner that resizes the window.
inline constexpr int kResizeCorner = 20;
// The canvas fills the client area less these.
inline constexpr QMargins kCanvasMargins {7, 143, 7, 22};
// A hosted sheet covers the button rows too, below the title bar.
inline constexpr QMargins kSheetMargins {7, 36, 7, 22};
inline constexpr QPoint kStripAt {174, 86};
inline constexpr int kStripCells = 8;
inline constexpr QRect kZoomSliderRect {319, 47, 78, 15}; // (319, 47) - (397, 62)
inline constexpr QRect kPageIndicatorRect {65, 95, 58, 25}; // (65, 95) - (123, 120)
inline constexpr QRect kZoomTextRect {407, 47, 42, 15}; // (407, 47) - (449, 62)

QRect CanvasRect(QSize client);
// The band below the canvas, left of the resize corner, where notices about the window go.
QRect NoticeRect(QSize client);
QRect SheetRect(QSize client);

// The top row's positions, in the order of MainButtons::kTopRow, for buttons of these widths.
std::array<QPoint, 7> TopRowPositions(int clientWidth, const std::array<int, 7> &widths);

// "2 / 3": the current photograph counted from 1 (0 without one) and the number of photographs.
QString PageIndicatorText(int current, int count);

} // namespace MainLayout
