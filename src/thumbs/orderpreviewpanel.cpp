/*
 * Draws the photograph handed over by SetPreview with its number and two arrows, and turns a left
 * press and release on the same arrow into ArrowClicked. Painting and hit testing both take the
 * arrow rectangles from GetArrowRect, so what is drawn and what answers agree at any panel size.
 * The panel does not change its index on a click; the sheet answers the signal by calling
 * SetPreview again.
 */
#include "thumbs/orderpreviewpanel.h"

#include "skin/pictures.h"

#include <QMouseEvent>
#include <QPainter>

using namespace OrderSheetLayout;

namespace {

constexpr char kNumberFace[] = "Verdana";
constexpr int kNumberPoints = 12;

} // namespace

COrderPreviewPanel::COrderPreviewPanel(QWidget *parent)
    : QWidget(parent)
    , m_previous(Pictures::load(Pictures::kPreviewLeft).value_or(QImage()))
    , m_next(Pictures::load(Pictures::kPreviewRight).value_or(QImage()))
{
    // paintEvent fills the whole panel, black first, so Qt need not erase it beforehand; a paint
    // that skipped pixels would leave them undefined.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void COrderPreviewPanel::SetPreview(int index, const QImage &picture)
{
    m_index = index;
    m_picture = picture;
    // A press begun over the old picture must not step on from the new one.
    m_pressedArrow.reset();
    update();
}

QRect COrderPreviewPanel::GetArrowRect(Arrow which) const
{
    return ArrowRect(size(), (which == Arrow::Previous ? m_previous : m_next).size(), which);
}

std::optional<Arrow> COrderPreviewPanel::ArrowAt(QPoint point) const
{
    // The arrows are drawn only over a picture, and only drawn arrows answer.
    if (!HasPicture())
        return std::nullopt;
    for (const Arrow which : {Arrow::Previous, Arrow::Next}) {
        if (GetArrowRect(which).contains(point))
            return which;
    }
    return std::nullopt;
}

void COrderPreviewPanel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressedArrow = ArrowAt(event->position().toPoint());
}

void COrderPreviewPanel::mouseMoveEvent(QMouseEvent *event)
{
    // The button went up where the panel could not see it: the step is lost.
    if (!(event->buttons() & Qt::LeftButton))
        m_pressedArrow.reset();
}

void COrderPreviewPanel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressedArrow)
        return;
    // Copied and cleared before the signal, because a slot may call SetPreview, which resets the
    // pressed arrow too.
    const Arrow pressed = *m_pressedArrow;
    m_pressedArrow.reset();
    if (ArrowAt(event->position().toPoint()) == pressed)
        emit ArrowClicked(pressed);
}

void COrderPreviewPanel::hideEvent(QHideEvent *event)
{
    m_pressedArrow.reset();
    QWidget::hideEvent(event);
}

void COrderPreviewPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    const QRect area = PictureArea(size());
    const QRect band = NumberBand(size());
    painter.fillRect(area, Qt::white);
    painter.fillRect(band, Qt::white);
    if (HasPicture()) {
        // The picture is not scaled here, only centred: in an area 397 wide that starts at 5, a
        // picture 197 wide is drawn from x 105.
        const QPoint origin
            = area.topLeft() + QPoint((area.width() - m_picture.width()) / 2, (area.height() - m_picture.height()) / 2);
        painter.drawImage(origin, m_picture);
        painter.drawImage(GetArrowRect(Arrow::Previous).topLeft(), m_previous);
        painter.drawImage(GetArrowRect(Arrow::Next).topLeft(), m_next);
    }
    if (m_index < 0)
        return;
    QFont font(QString::fromLatin1(kNumberFace));
    font.setPointSize(kNumberPoints);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(band, Qt::AlignCenter | Qt::TextSingleLine, QString::number(m_index + 1));
}
