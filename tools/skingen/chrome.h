#pragma once

#include <QImage>

class QPainter;
class QRectF;
class QString;
struct PictureRow;

// Window chrome: the popup frame, the main window's frame and the sheet header. The frame pieces are
// cut from one drawing of the whole frame, so pieces and dialog backgrounds always match.
namespace Chrome {

inline constexpr int kTitleStrip = 24;

// Panel, title strip and border of a popup of the given size, as the frame pieces draw it.
void drawPopup(QPainter &p, QSize size);
// The program mark and a white title in the title strip, where the popup frame writes its title.
void drawTitle(QPainter &p, const QString &title);
void drawBrandMark(QPainter &p, const QRectF &box);

QImage drawFramePiece(const PictureRow &row);
QImage drawSheetHeader(const PictureRow &row);
QImage drawSliderPart(const PictureRow &row);

} // namespace Chrome
