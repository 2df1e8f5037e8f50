/*
 * Shows one of four picture strips according to the button's enabled, checked, pressed and hover
 * state. SetImage cuts the strips and sizes the widget; GetShownStrip chooses among them at each
 * paint. Pressing and clicking are left to QAbstractButton, while the hover flag is kept here by
 * the move, enter, leave and focus-out handlers.
 */
#include "skin/obimgbutton.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int kStrips = 4;

} // namespace

CObImgButton::CObImgButton(QWidget *parent, int id)
    : QAbstractButton(parent)
    , m_id(id)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
}

CObImgButton *CObImgButton::Find(std::span<CObImgButton *const> buttons, int id)
{
    const auto found = std::find_if(
        buttons.begin(), buttons.end(), [id](const CObImgButton *button) { return button && button->GetId() == id; });
    return found == buttons.end() ? nullptr : *found;
}

bool CObImgButton::SetImage(PictureId id, int x, int y)
{
    const std::optional<QImage> picture = Pictures::load(id);
    // A failed load stops here, before any strip or geometry is touched.
    return picture && SetImage(*picture, x, y);
}

bool CObImgButton::SetImage(const QImage &picture, int x, int y)
{
    // Rows below the last whole strip are dropped: a 56 x 104 picture makes a 56 x 26 button.
    const QSize strip(picture.width(), picture.height() / kStrips);
    // A picture less than four rows high gives a strip height of 0 and is refused.
    if (strip.isEmpty())
        return false;
    // For the 56 x 104 picture the strips start at rows 0, 26, 52 and 78.
    for (int i = 0; i < kStrips; ++i)
        m_strips[i] = QPixmap::fromImage(picture.copy(0, i * strip.height(), strip.width(), strip.height()));
    m_stripSize = strip;
    setGeometry(x, y, strip.width(), strip.height());
    // Tells a surrounding layout that sizeHint() has changed.
    updateGeometry();
    update();
    return true;
}

// This flag is separate from QAbstractButton's own checked state, and a click does not change it.
void CObImgButton::SetCheck(bool checked)
{
    if (checked == m_checked)
        return;
    m_checked = checked;
    update();
}

CObImgButton::State CObImgButton::GetState() const
{
    if (!isEnabled())
        return State::Disabled;
    // The base class keeps "down" only while the pointer is over the pressed button.
    if (isDown())
        return State::Pressed;
    return m_hovering ? State::Hover : State::Normal;
}

CObImgButton::Strip CObImgButton::GetShownStrip() const
{
    // Disabled wins over checked, and checked wins over hover and pressed, so a checked button
    // looks the same under the pointer.
    if (!isEnabled())
        return Strip::Disabled;
    if (m_checked)
        return Strip::CheckedOrPressed;
    // State and Strip number their values differently (Disabled is 2 in one and 3 in the other),
    // so they are mapped rather than cast.
    switch (GetState()) {
    case State::Hover:
        return Strip::Hover;
    case State::Pressed:
        return Strip::CheckedOrPressed;
    default:
        return Strip::Normal;
    }
}

QSize CObImgButton::sizeHint() const
{
    return m_stripSize;
}

void CObImgButton::paintEvent(QPaintEvent *)
{
    // The cast relies on Strip listing its values in the top-to-bottom order of the picture.
    const QPixmap &strip = m_strips[static_cast<int>(GetShownStrip())];
    if (strip.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap((width() - strip.width()) / 2, (height() - strip.height()) / 2, strip);
}

void CObImgButton::SetHovering(bool hovering)
{
    if (hovering == m_hovering)
        return;
    m_hovering = hovering;
    update();
}

void CObImgButton::mouseMoveEvent(QMouseEvent *event)
{
    QAbstractButton::mouseMoveEvent(event);
    // While a button is held, moves keep arriving from outside the widget, so the position is
    // tested.
    SetHovering(rect().contains(event->position().toPoint()));
}

void CObImgButton::enterEvent(QEnterEvent *event)
{
    QAbstractButton::enterEvent(event);
    SetHovering(true);
}

void CObImgButton::leaveEvent(QEvent *event)
{
    QAbstractButton::leaveEvent(event);
    SetHovering(false);
}

void CObImgButton::focusOutEvent(QFocusEvent *event)
{
    QAbstractButton::focusOutEvent(event); // releases a press in progress
    SetHovering(false);
}

void CObImgButton::changeEvent(QEvent *event)
{
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        update();
}
