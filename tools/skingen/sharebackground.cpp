/*
 * Paints three pictures from a row's size and label: the share dialog's background, the comment
 * editor's title and the image order hint. Most positions are fixed pixel coordinates chosen to
 * fit around controls that are not painted here, so a control and its caption must move together.
 * The small helpers draw on the caller's painter and do not restore its pen, brush or font; code
 * that follows sets what it needs.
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

constexpr int kRadioText = 18; // a caption starts this far right of its radio button
// The third button picture, from x 363, ends before the copy button at x 433.
constexpr int kSampleWidth = 66;
const QColor kOverlayText = Qt::white;

// The label ends at x 128, short of the first radio button at 136. Its height is that of the
// control beside it, so centring puts both on one line.
void rowLabel(QPainter &p, int y, int height, const QString &label)
{
    text(p, QRectF(20, y, 108, height), label, Qt::AlignLeft | Qt::AlignVCenter, kInk, 12, true);
}

// The 14 pixel margins are equal: at width 528 the line is 500 long and ends at 514.
void sectionLine(QPainter &p, int y, int width)
{
    p.fillRect(QRect(14, y, width - 28, 1), kLineSoft);
}

// Small pictures of the three link buttons the seller can choose from.
void sampleButton(QPainter &p, const QRectF &box, int kind)
{
    // kind indexes both arrays unchecked and must be 0, 1 or 2. Only kind 2, blue on white, gets
    // an outline.
    const QColor fill[] = {kAccent, kChromeBottom, kSurface};
    const QColor ink[] = {Qt::white, Qt::white, kAccent};
    p.setPen(kind == 2 ? QPen(kAccent, 1) : Qt::NoPen);
    p.setBrush(fill[kind]);
    // The half-pixel inset puts the one-pixel outline on pixel centres, and a radius of half the
    // height rounds the ends fully.
    p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), box.height() / 2, box.height() / 2);
    const QString label = QStringLiteral("실물크기 보기");
    p.setFont(fittedFont(label, box.width() - 6, 10, true));
    p.setPen(ink[kind]);
    p.drawText(box, Qt::AlignCenter, label);
}

// Only the caption is drawn; radio is the button's top-left position. For x 155 the text runs from
// 173 to 243, just before the next button at 244 or 245.
void sizeChoice(QPainter &p, QPoint radio, const QString &caption)
{
    text(p, QRectF(radio.x() + kRadioText, radio.y() - 2, 70, 17), caption, Qt::AlignLeft | Qt::AlignVCenter, kInkSoft,
        12);
}

// Labels end at 392 and units start at 455, both 4 pixels from the edit, which spans 396 to 451.
// The heading stands 22 above the width row, so 241 puts it at 219.
void customSize(QPainter &p, int widthY, int heightY)
{
    // The custom width and height edits stand at x 396, 55 wide and 17 high.
    text(p, QRectF(350, widthY, 42, 17), QStringLiteral("가로"), Qt::AlignRight | Qt::AlignVCenter, kInkSoft, 12);
    text(p, QRectF(350, heightY, 42, 17), QStringLiteral("세로"), Qt::AlignRight | Qt::AlignVCenter, kInkSoft, 12);
    text(p, QRectF(455, widthY, 30, 17), QStringLiteral("px"), Qt::AlignLeft | Qt::AlignVCenter, kInkMuted, 11);
    text(p, QRectF(455, heightY, 30, 17), QStringLiteral("px"), Qt::AlignLeft | Qt::AlignVCenter, kInkMuted, 11);
    text(p, QRectF(350, widthY - 22, 100, 17), QStringLiteral("직접입력"), Qt::AlignLeft | Qt::AlignVCenter, kInk, 11,
        true);
}

} // namespace

QImage drawShare(const PictureRow &row)
{
    QImage picture(row.size, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    Chrome::drawPopup(p, row.size);
    Chrome::drawTitle(p, QString::fromUtf16(row.label));
    const int w = row.size.width();
    text(p, QRectF(20, 27, w - 40, 18), QStringLiteral("쇼핑몰 상품 페이지에 붙여 넣을 코드를 복사합니다."),
        Qt::AlignLeft | Qt::AlignVCenter, kInkMuted, 11);
    rowLabel(p, 52, 26, QStringLiteral("버튼 코드"));
    // The samples start 18 to the right, at 154, 253 and 363, and the first two end at 220 and
    // 319, before the next radio button.
    const int radios[] = {136, 235, 345};
    for (int i = 0; i < 3; ++i)
        sampleButton(p, QRectF(radios[i] + kRadioText, 54, kSampleWidth, 20), i);
    rowLabel(p, 92, 24, QStringLiteral("상세페이지 주소"));
    rowLabel(p, 127, 50, QStringLiteral("뷰어 코드"));
    sectionLine(p, 196, w);
    rowLabel(p, 226, 24, QStringLiteral("뷰어 크기"));
    sizeChoice(p, {155, 230}, QStringLiteral("560 × 315"));
    sizeChoice(p, {245, 230}, QStringLiteral("640 × 360"));
    sizeChoice(p, {155, 260}, QStringLiteral("853 × 480"));
    sizeChoice(p, {245, 260}, QStringLiteral("1280 × 720"));
    customSize(p, 241, 264);
    sectionLine(p, 298, w);
    rowLabel(p, 313, 50, QStringLiteral("미니뷰어 코드"));
    sectionLine(p, 384, w);
    rowLabel(p, 412, 24, QStringLiteral("미니뷰어 크기"));
    sizeChoice(p, {155, 416}, QStringLiteral("200 × 200"));
    sizeChoice(p, {244, 416}, QStringLiteral("300 × 300"));
    sizeChoice(p, {155, 446}, QStringLiteral("400 × 400"));
    customSize(p, 426, 451);
    sectionLine(p, 492, w);
    return picture;
}

QImage drawCommentOverlay(const PictureRow &row)
{
    QImage overlay(row.size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it is cleared before anything is drawn on it.
    overlay.fill(Qt::transparent);
    QPainter p(&overlay);
    p.setRenderHint(QPainter::Antialiasing);
    drawGlyph(p, QRectF(11, 4, 16, 16), Glyph::Comment, kComment);
    text(p, QRectF(35, 0, row.size.width() - 35, Chrome::kTitleStrip + 1), QString::fromUtf16(row.label),
        Qt::AlignLeft | Qt::AlignVCenter, kOverlayText, kTitleText);
    return overlay;
}

QImage drawOrderHint(const PictureRow &row)
{
    QImage picture(row.size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // The sheet writes the count in light grey into (0, 5) - (97, 30).
    p.setPen(Qt::NoPen);
    p.setBrush(kBand);
    p.drawRoundedRect(QRectF(10, 5, 77, 25), 12.5, 12.5);
    const QString hint = QString::fromUtf16(row.label);
    // At width 374 the hint runs from 96 to 372, clear of the rounded badge that ends at 87 and 2
    // pixels from the right edge.
    const QRectF line(96, 0, row.size.width() - 98, row.size.height());
    p.setFont(fittedFont(hint, line.width(), 12));
    p.setPen(kInkSoft);
    p.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, hint);
    return picture;
}

} // namespace Backgrounds
