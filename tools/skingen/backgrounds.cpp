/*
 * Paints the background pictures of the dialogs from code. draw() passes three styles on to
 * functions that return a finished picture; the others get a common popup frame and title, and
 * some then get labels and separators from a helper of their own. The helpers work in fixed pixels
 * that match where the dialogs put their edits, sliders and buttons, so moving a control means
 * moving its label here as well.
 */
#include "backgrounds.h"

#include "chrome.h"
#include "glyphs.h"
#include "palette.h"
#include "picturetable.h"
#include "textblock.h"

#include <QPainter>

using namespace Palette;

namespace Backgrounds {

namespace {

// A soft line with a white one beneath it gives an engraved look. It takes up rows y and y + 1,
// and right is the first column left free.
void separator(QPainter &p, int y, int left, int right)
{
    p.fillRect(QRect(left, y, right - left, 1), kLineSoft);
    p.fillRect(QRect(left, y + 1, right - left, 1), Qt::white);
}

void drawLogin(QPainter &p, QSize size)
{
    Chrome::drawBrandMark(p, QRectF(30, 44, 52, 52));
    text(p, QRectF(10, 102, 92, 18), QStringLiteral("Lumetra"), Qt::AlignCenter, kInk, 14, true);
    text(p, QRectF(10, 120, 92, 14), QStringLiteral("실물 크기 그대로"), Qt::AlignCenter, kInkMuted, 10);
    // Labels end beside the edits at x 172 (ID at y 43, password at y 69, both 17 high).
    text(p, QRectF(100, 43, 64, 17), QStringLiteral("아이디"), Qt::AlignRight | Qt::AlignVCenter, kInkSoft, 12, true);
    text(p, QRectF(100, 69, 64, 17), QStringLiteral("비밀번호"), Qt::AlignRight | Qt::AlignVCenter, kInkSoft, 12, true);
    separator(p, 138, 14, size.width() - 14);
}

// Used by both the effect and the property background, so their sliders must stand at the same
// places. Each label row ends 4 pixels above its slider (32 + 16 = 48 against 52), and the ranges
// end at x 133 + 120 = 253, level with the slider's right end.
void drawSliderLabels(QPainter &p)
{
    // The brightness slider lies at y 52 - 68 and the contrast slider at y 92 - 108, from x 17 to 253.
    text(p, QRectF(17, 32, 120, 16), QStringLiteral("밝기"), Qt::AlignLeft | Qt::AlignVCenter, kInk, 12, true);
    text(p, QRectF(133, 32, 120, 16), QStringLiteral("-255 ~ 255"), Qt::AlignRight | Qt::AlignVCenter, kInkMuted, 10);
    text(p, QRectF(17, 72, 120, 16), QStringLiteral("대비"), Qt::AlignLeft | Qt::AlignVCenter, kInk, 12, true);
    text(p, QRectF(133, 72, 120, 16), QStringLiteral("-100 ~ 100"), Qt::AlignRight | Qt::AlignVCenter, kInkMuted, 10);
}

void drawEffect(QPainter &p, QSize size)
{
    drawSliderLabels(p);
    separator(p, 117, 10, size.width() - 10);
}

void drawProperty(QPainter &p, QSize size)
{
    drawSliderLabels(p);
    separator(p, 113, 10, size.width() - 10);
    // Tabs stand at y 125 - 151 over the sheet area (11, 151) - (258, 403).
    p.setPen(QPen(kLine, 1));
    p.setBrush(kSurface);
    // The half pixels centre the one-pixel pen on whole pixels, which keeps the antialiased lines
    // sharp: the left edge fills column 10 and the right edge, at 258.5, column 258.
    p.drawRect(QRectF(10.5, 150.5, 248, 253));
    text(p, QRectF(140, 125, 118, 26), QStringLiteral("그리기 도구"), Qt::AlignRight | Qt::AlignVCenter, kInkMuted, 11);
}

void drawMonitor(QPainter &p, QSize size)
{
    const qreal w = size.width();
    text(p, QRectF(20, 34, w - 40, 18),
        QStringLiteral("화면에 실물 크기를 정확히 보여 주려면 모니터 크기가 필요합니다."),
        Qt::AlignLeft | Qt::AlignVCenter, kInk, 12, true);
    text(p, QRectF(20, 54, w - 40, 34),
        QStringLiteral("모니터 화면의 대각선 길이(인치)를 목록에서 고르거나 직접 입력하세요."),
        Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, kInkSoft, 12);
    // The typed diagonal's edit ends at x 331; its unit follows.
    text(p, QRectF(335, 96, 40, 21), QStringLiteral("inch"), Qt::AlignLeft | Qt::AlignVCenter, kInkSoft, 12);
    // Spans from 20.5 to 20.5 short of the right edge and ends at y 250.5, above the separator at
    // 260. The drawing and texts inside are placed relative to this box.
    const QRectF note(20.5, 132.5, w - 41, 118);
    p.setPen(QPen(kLineSoft, 1));
    p.setBrush(kSurface);
    p.drawRoundedRect(note, 6, 6);
    // A monitor with its diagonal.
    const QRectF screen(note.left() + 18, note.top() + 22, 84, 54);
    p.setPen(QPen(kInkSoft, 2));
    p.setBrush(kAccentTint);
    p.drawRoundedRect(screen, 3, 3);
    p.drawLine(QPointF(screen.center().x(), screen.bottom()), QPointF(screen.center().x(), screen.bottom() + 10));
    p.drawLine(QPointF(screen.center().x() - 16, screen.bottom() + 10),
        QPointF(screen.center().x() + 16, screen.bottom() + 10));
    p.setPen(QPen(kAccent, 1.6, Qt::DashLine));
    p.drawLine(screen.bottomLeft() + QPointF(6, -6), screen.topRight() + QPointF(-6, 6));
    // The text column starts 120 pixels into the box, clear of the screen that ends at 18 + 84 =
    // 102, and the 134 taken off the width leaves 14 free at the right.
    text(p, QRectF(note.left() + 120, note.top() + 16, note.width() - 134, 18),
        QStringLiteral("모니터 크기를 모르시나요?"), Qt::AlignLeft | Qt::AlignVCenter, kInk, 12, true);
    text(p, QRectF(note.left() + 120, note.top() + 38, note.width() - 134, 70),
        QStringLiteral("신용카드 같은 실제 카드를 화면에 대고 맞추면 더 정확합니다. 아래의 [카드로 설정]을 누르세요."),
        Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, kInkSoft, 12);
    separator(p, 260, 10, size.width() - 10);
}

} // namespace

QImage draw(const PictureRow &row)
{
    // These styles return before the common frame is drawn, so their functions are responsible for
    // the whole picture.
    switch (row.style) {
    case Style::CommentOverlay:
        return drawCommentOverlay(row);
    case Style::OrderHint:
        return drawOrderHint(row);
    case Style::ShareBackground:
        return drawShare(row);
    default:
        break;
    }
    // A new QImage holds undefined pixels and is not cleared here, so drawPopup() has to cover the
    // whole area before anything else is painted.
    QImage picture(row.size, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    Chrome::drawPopup(p, row.size);
    // fromUtf16() gets no length and reads up to the terminating zero, which the label must
    // therefore have.
    Chrome::drawTitle(p, QString::fromUtf16(row.label));
    switch (row.style) {
    case Style::LoginBackground:
        drawLogin(p, row.size);
        break;
    case Style::EffectBackground:
        drawEffect(p, row.size);
        break;
    case Style::PropertyBackground:
        drawProperty(p, row.size);
        break;
    case Style::MonitorBackground:
        drawMonitor(p, row.size);
        break;
    default: // a titled popup: the dialog writes its own title and places its own labels
        break;
    }
    // Ends painting before the image is handed out, so that no painter is still active on it.
    p.end();
    return picture;
}

} // namespace Backgrounds
