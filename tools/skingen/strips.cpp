/*
 * Paints button pictures with QPainter from a PictureRow, either as a strip with every state
 * stacked or as one picture in its normal state. For a strip, each state passes through drawState,
 * which hands the styles with a shape of their own to a dedicated painter and sends the others
 * through lookOf, roundedBox and drawButtonLabel. Colour choice is kept apart from painting: the
 * look functions only return a Look, and the drawing helpers apply it. Nothing is shared between
 * calls except the painter, whose pen, brush and font each helper sets before it draws.
 */
#include "strips.h"

#include "glyphs.h"
#include "palette.h"
#include "picturetable.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

using namespace Palette;

namespace {

// The states of a strip, top to bottom.
enum class ButtonState
{
    // The numeric values matter: drawButtonStrip multiplies them by the state height to place each
    // picture. Reordering them moves the pictures, and a new state also needs the image height and
    // the loop there extended.
    Normal,
    Hover,
    Pressed, // also the checked look
    Disabled,
};

// The label of a button: its glyph and text centred together as one group.
void drawButtonLabel(
    QPainter &p, const QRectF &rect, const PictureRow &row, const QColor &text, const QColor &glyph, bool bold)
{
    const QString label = QString::fromUtf16(row.label);
    // A glyph on its own grows with the button up to 18 pixels, keeping 3 pixels free on each side
    // of the shorter dimension: a 22 by 22 button gets 16. Beside a label the size depends on the
    // row height alone.
    const qreal glyphSide = label.isEmpty() ? qMin(qreal(18), qMin(rect.width(), rect.height()) - 6)
        : row.size.height() >= 30           ? 18
                                            : 15;
    const QFont labelFont = font(row.size.height() <= 22 ? kSmallText : kButtonText, bold);
    const qreal textWidth = QFontMetricsF(labelFont).horizontalAdvance(label);
    const bool hasGlyph = row.glyph != Glyph::None;
    const qreal gap = hasGlyph && !label.isEmpty() ? 4 : 0;
    const qreal total = (hasGlyph ? glyphSide : 0) + gap + textWidth;
    // With an 18 pixel glyph, a gap of 4 and text 40 wide, the total is 62, so in a rectangle from
    // 0 to 100 the glyph starts at 19 and the text at 41. Nothing shrinks a label that is too
    // long; the group then runs out equally on both sides and is cut at the picture's edges.
    qreal x = rect.center().x() - total / 2;
    if (hasGlyph) {
        drawGlyph(p, QRectF(x, rect.center().y() - glyphSide / 2, glyphSide, glyphSide), row.glyph, glyph);
        x += glyphSide + gap;
    }
    if (!label.isEmpty()) {
        p.setFont(labelFont);
        p.setPen(text);
        // The spare pixel leaves room for rounding, since drawText clips to this rectangle when
        // the text does not fit.
        p.drawText(QRectF(x, rect.top(), textWidth + 1, rect.height()), Qt::AlignVCenter | Qt::AlignLeft, label);
    }
}

// Colours for one state of a button. A default-constructed QColor is invalid, and roundedBox takes
// that in fill or border as a request to leave that part out.
struct Look
{
    QColor fill;
    QColor border;
    QColor text;
    QColor glyph;
};

// Takes the colour by value, so the palette constants passed in stay unchanged. Alpha runs from 0
// to 255.
QColor withAlpha(QColor colour, int alpha)
{
    colour.setAlpha(alpha);
    return colour;
}

void roundedBox(QPainter &p, const QRectF &rect, const Look &look, qreal radius = kRadius)
{
    // A 1 pixel pen is centred on the outline, so moving in by half a pixel makes the straight
    // edges cover whole pixels instead of smearing over two.
    const QRectF box = rect.adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(look.border.isValid() ? QPen(look.border, 1) : Qt::NoPen);
    if (look.fill.isValid()) {
        QLinearGradient shade(box.topLeft(), box.bottomLeft());
        shade.setColorAt(0, look.fill.lighter(104));
        shade.setColorAt(1, look.fill);
        p.setBrush(shade);
    } else {
        p.setBrush(Qt::NoBrush);
    }
    p.drawRoundedRect(box, radius, radius);
}

// Only the fill varies by argument; the border is derived from it as a slightly darker shade, so a
// new base colour brings a matching edge along.
Look solidLook(ButtonState state, QColor base, QColor hover, QColor pressed, QColor disabled)
{
    switch (state) {
    case ButtonState::Normal:
        return {base, base.darker(112), Qt::white, Qt::white};
    case ButtonState::Hover:
        return {hover, hover.darker(112), Qt::white, Qt::white};
    case ButtonState::Pressed:
        return {pressed, pressed.darker(115), Qt::white, Qt::white};
    case ButtonState::Disabled:
        return {disabled, disabled.darker(106), withAlpha(Qt::white, 220), withAlpha(Qt::white, 220)};
    }
    return {};
}

Look outlineLook(ButtonState state, QColor text, QColor glyph)
{
    switch (state) {
    case ButtonState::Normal:
        return {kSurface, kLine, text, glyph};
    case ButtonState::Hover:
        return {QColor(0xF4, 0xF8, 0xFF), QColor(0x9C, 0xB7, 0xEC), text, glyph};
    case ButtonState::Pressed:
        return {kAccentTintStrong, kAccent, kAccentPressed, kAccentPressed};
    case ButtonState::Disabled:
        return {QColor(0xF2, 0xF3, 0xF5), kLineSoft, kInkDisabled, kInkDisabled};
    }
    return {};
}

// Normal and disabled have neither fill nor border, so the picture stays transparent there and the
// surface beneath shows through. The dark variant marks hover and pressed with translucent white,
// which lightens whatever lies below instead of replacing it.
Look ghostLook(ButtonState state, bool dark)
{
    const QColor text = dark ? kChromeText : kInk;
    const QColor glyph = dark ? kChromeTextMuted : kAccent;
    switch (state) {
    case ButtonState::Normal:
        return {{}, {}, text, glyph};
    case ButtonState::Hover:
        return dark ? Look {withAlpha(Qt::white, 26), {}, Qt::white, Qt::white}
                    : Look {kAccentTint, QColor(0xC8, 0xD8, 0xF7), kInk, kAccent};
    case ButtonState::Pressed:
        return dark ? Look {withAlpha(Qt::white, 46), withAlpha(Qt::white, 40), Qt::white, Qt::white}
                    : Look {kAccentTintStrong, kAccent, kAccentPressed, kAccentPressed};
    case ButtonState::Disabled:
        return {
            {}, {}, dark ? withAlpha(kChromeText, 90) : kInkDisabled, dark ? withAlpha(kChromeText, 90) : kInkDisabled};
    }
    return {};
}

// Unlike ghostLook this gives a fill in every state. Disabled sinks into the band by taking kBand
// as its fill and the normal state's fill as its border.
Look bandLook(ButtonState state)
{
    switch (state) {
    case ButtonState::Normal:
        return {kBandRaised, kBandLine, kChromeText, kChromeText};
    case ButtonState::Hover:
        return {kBandRaised.lighter(118), kBandLine.lighter(120), Qt::white, Qt::white};
    case ButtonState::Pressed:
        return {kAccent, kAccentPressed, Qt::white, Qt::white};
    case ButtonState::Disabled:
        return {kBand, kBandRaised, withAlpha(kChromeText, 80), withAlpha(kChromeText, 80)};
    }
    return {};
}

Look lookOf(const PictureRow &row, ButtonState state)
{
    switch (row.style) {
    case Style::Primary:
        return solidLook(state, kAccent, kAccentHover, kAccentPressed, kAccentDisabled);
    case Style::Danger: {
        // Normal and disabled are kept from the outline look; hover and pressed are replaced
        // whole, because outlineLook would give them blue tones.
        Look look = outlineLook(state, kDanger, kDanger);
        if (state == ButtonState::Hover)
            look = {QColor(0xFD, 0xF1, 0xF1), QColor(0xEC, 0xA8, 0xA8), kDanger, kDanger};
        else if (state == ButtonState::Pressed)
            look = {QColor(0xF9, 0xDD, 0xDD), kDanger, kDanger.darker(115), kDanger.darker(115)};
        return look;
    }
    case Style::HeaderTool:
        return outlineLook(state, kInk, kAccent);
    case Style::Toolbar:
    case Style::Format:
        return ghostLook(state, false);
    case Style::TitleBar:
    case Style::WindowControl:
        return ghostLook(state, true);
    case Style::DarkBand:
        return bandLook(state);
    // A style without a case here still gets a usable outline button, so a newly added style shows
    // no error until its look is chosen.
    default:
        return outlineLook(state, kInk, kInkSoft);
    }
}

void drawWindowClose(QPainter &p, const QRectF &rect, const PictureRow &row, ButtonState state)
{
    Look look = ghostLook(state, true);
    // Only the fill changes, so the white glyph and the missing border of the dark hover look
    // remain.
    if (state == ButtonState::Hover)
        look.fill = kDanger;
    else if (state == ButtonState::Pressed)
        look = {kDanger.darker(118), {}, Qt::white, Qt::white};
    roundedBox(p, rect, look);
    drawGlyph(p, QRectF(rect.center() - QPointF(8, 8), QSizeF(16, 16)), row.glyph, look.glyph);
}

// Draws a disc behind the glyph for hover and pressed only. It takes no row, so the glyph is fixed
// and a label or glyph set in the row has no effect.
void drawPopupClose(QPainter &p, const QRectF &rect, ButtonState state)
{
    p.setPen(Qt::NoPen);
    const QColor glyph = state == ButtonState::Disabled ? withAlpha(kChromeText, 90) : kChromeText;
    if (state == ButtonState::Hover || state == ButtonState::Pressed) {
        p.setBrush(state == ButtonState::Hover ? kDanger : kDanger.darker(120));
        p.drawEllipse(rect.adjusted(0, 0, -0.01, -0.01));
    }
    drawGlyph(p, rect.adjusted(1, 1, -1, -1), Glyph::Close, state == ButtonState::Normal ? glyph : Qt::white);
}

void drawTab(QPainter &p, const QRectF &rect, const PictureRow &row, ButtonState state)
{
    const bool on = state == ButtonState::Pressed;
    QPainterPath tab;
    // The selected tab reaches half a pixel below its rectangle, where the clip cuts it off, so
    // its fill covers the last pixel row completely and can join the page below.
    const QRectF box = rect.adjusted(0.5, 0.5, -0.5, on ? 0.5 : -0.5);
    tab.moveTo(box.bottomLeft());
    tab.lineTo(box.left(), box.top() + kRadius);
    tab.quadTo(box.topLeft(), box.topLeft() + QPointF(kRadius, 0));
    tab.lineTo(box.right() - kRadius, box.top());
    tab.quadTo(box.topRight(), box.topRight() + QPointF(0, kRadius));
    // The path is left open on purpose: filling closes it implicitly, but the pen draws no line
    // along the bottom.
    tab.lineTo(box.bottomRight());
    const QColor fill = on            ? kSurface
        : state == ButtonState::Hover ? QColor(0xF3, 0xF5, 0xF8)
                                      : QColor(0xE6, 0xE9, 0xEE);
    p.setPen(QPen(kLine, 1));
    p.setBrush(fill);
    p.drawPath(tab);
    // The accent bar is painted after the outline and starts 1 pixel in from the left, right and
    // top, so the border stays visible around it.
    if (on)
        p.fillRect(QRectF(rect.left() + 1, rect.top() + 1, rect.width() - 2, 2), kAccent);
    const QColor text = state == ButtonState::Disabled ? kInkDisabled : on ? kAccentPressed : kInkSoft;
    drawButtonLabel(p, rect.adjusted(0, 1, 0, 0), row, text, text, on);
}

void drawRadio(QPainter &p, const QRectF &rect, const PictureRow &row, ButtonState state)
{
    const bool on = state == ButtonState::Pressed;
    // With radius 6 and the widest pen of 1.6 the ring spans 1.2 to 14.8 from the left edge, which
    // leaves 2.2 pixels before the label at 17.
    const QPointF centre(rect.left() + 8, rect.center().y());
    p.setPen(QPen(state == ButtonState::Disabled ? kLineSoft
            : on || state == ButtonState::Hover  ? kAccent
                                                 : kLine,
        on ? 1.6 : 1.2));
    p.setBrush(kSurface);
    p.drawEllipse(centre, 6, 6);
    if (on) {
        p.setPen(Qt::NoPen);
        p.setBrush(kAccent);
        p.drawEllipse(centre, 3.2, 3.2);
    }
    const QColor text = state == ButtonState::Disabled ? kInkDisabled : on ? kAccentPressed : kInk;
    p.setPen(text);
    // The chosen state is bold and therefore usually wider, so a row's width has to be enough for
    // the bold label.
    p.setFont(font(kButtonText, on));
    p.drawText(rect.adjusted(17, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, QString::fromUtf16(row.label));
}

// Background shared by swatches and line widths; normal and disabled draw nothing. The inset is
// half the pen width, 0.5 for hover and 1 for pressed, which keeps the outer edge flush with the
// rectangle.
void drawChoiceFrame(QPainter &p, const QRectF &rect, ButtonState state)
{
    if (state == ButtonState::Hover) {
        p.setPen(QPen(kLine, 1));
        p.setBrush(QColor(0xF3, 0xF5, 0xF8));
        p.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    } else if (state == ButtonState::Pressed) {
        p.setPen(QPen(kAccent, 2));
        p.setBrush(kAccentTint);
        p.drawRoundedRect(rect.adjusted(1, 1, -1, -1), 3, 3);
    }
}

void drawSwatch(QPainter &p, const QRectF &rect, const PictureRow &row, ButtonState state)
{
    drawChoiceFrame(p, rect, state);
    // fromRgb ignores any alpha in the value and gives an opaque colour; only the disabled state
    // makes it translucent.
    QColor colour = QColor::fromRgb(row.colour);
    QColor edge(0, 0, 0, 70);
    if (state == ButtonState::Disabled) {
        colour.setAlpha(70);
        edge.setAlpha(30);
    }
    p.setPen(QPen(edge, 1));
    p.setBrush(colour);
    // In a rectangle 22 wide the square runs from 4.5 to 17.5, so its 1 pixel edge falls on whole
    // pixels. An odd width would put it between pixels and blur it.
    p.drawRoundedRect(QRectF(rect.center() - QPointF(6.5, 6.5), QSizeF(13, 13)), 2.5, 2.5);
}

void drawLineWidth(QPainter &p, const QRectF &rect, const PictureRow &row, ButtonState state)
{
    drawChoiceFrame(p, rect, state);
    const qreal y = rect.center().y() - row.amount / 2.0;
    const QColor ink = state == ButtonState::Disabled ? kInkDisabled : kInk;
    // Rounding the top to a whole pixel keeps antialiasing from blurring the bar. With height 22
    // and amount 3, y is 9.5 and the bar fills rows 10 to 12.
    p.fillRect(QRectF(rect.left() + 4, std::floor(y + 0.5), rect.width() - 8, row.amount), ink);
}

// The styles in the switch paint themselves completely and return. Those that break out share the
// box and label below, with colours from lookOf.
void drawState(QPainter &p, const QRectF &rect, const PictureRow &row, ButtonState state)
{
    switch (row.style) {
    case Style::WindowClose:
        return drawWindowClose(p, rect, row, state);
    case Style::PopupClose:
        return drawPopupClose(p, rect, state);
    case Style::Tab:
        return drawTab(p, rect, row, state);
    case Style::Radio:
        return drawRadio(p, rect, row, state);
    case Style::Swatch:
        return drawSwatch(p, rect, row, state);
    case Style::LineWidth:
        return drawLineWidth(p, rect, row, state);
    default:
        break;
    }
    const Look look = lookOf(row, state);
    roundedBox(p, rect, look);
    const bool bold = row.style == Style::Primary || row.style == Style::Toolbar;
    drawButtonLabel(p, rect, row, look.text, look.glyph, bold);
}

QImage blank(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory, so without this fill stray pixels would show
    // wherever a style paints nothing.
    image.fill(Qt::transparent);
    return image;
}

} // namespace

QImage drawButtonStrip(const PictureRow &row)
{
    const QSize state = row.size;
    QImage strip = blank(QSize(state.width(), state.height() * 4));
    QPainter p(&strip);
    p.setRenderHint(QPainter::Antialiasing);
    for (ButtonState s : {ButtonState::Normal, ButtonState::Hover, ButtonState::Pressed, ButtonState::Disabled}) {
        const QRectF rect(0, int(s) * state.height(), state.width(), state.height());
        // Each state starts from the same painter settings, and the clip keeps long labels, glyphs
        // and the selected tab's overhang out of the neighbouring states.
        p.save();
        p.setClipRect(rect);
        drawState(p, rect, row, s);
        p.restore();
    }
    return strip;
}

QImage drawFlatButton(const PictureRow &row)
{
    QImage picture = blank(row.size);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // Does not go through lookOf: any style other than FlatPrimary gets the neutral outline, and
    // the corners use radius 3 instead of kRadius.
    const Look look = row.style == Style::FlatPrimary
        ? solidLook(ButtonState::Normal, kAccent, kAccentHover, kAccentPressed, kAccentDisabled)
        : outlineLook(ButtonState::Normal, kInk, kInkSoft);
    roundedBox(p, QRectF(QPointF(0, 0), row.size), look, 3);
    drawButtonLabel(p, QRectF(QPointF(0, 0), row.size), row, look.text, look.glyph, row.style == Style::FlatPrimary);
    return picture;
}
