/*
 * Runs a round magnifier in which one guide line is dragged along a single axis. Showing the
 * dialog places it, masks it to a circle, resets the guide and starts a timer that watches the
 * pointer. A press near the guide starts a drag, and its release ends the dialog with a result.
 * The centre has to be set before showing, since showEvent reads it; the guide is read after the
 * dialog ends.
 */
#include "skin/magnifydlg.h"

#include "skin/pictures.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

const QColor kLensBackground(123, 123, 123);
const QColor kGuideColour(0x4A, 0xFF, 0xFF);

} // namespace

CMagnifyDlg::CMagnifyDlg(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setModal(true);
    // Moves must arrive with no button held, so that the pointer shape can change near the guide.
    setMouseTracking(true);
    setCursor(Qt::ArrowCursor);
    m_glass = Pictures::loadPixmap(Pictures::kLoupeGlass);
}

void CMagnifyDlg::SetCursors(const QCursor &normal, const QCursor &moveGuide)
{
    m_normalCursor = normal;
    m_moveCursor = moveGuide;
}

bool CMagnifyDlg::InsideEllipse(QPointF point, QSize client)
{
    const double rx = client.width() / 2.0;
    const double ry = client.height() / 2.0;
    // An empty area has no inside, and its radius would be a zero divisor below.
    if (rx <= 0 || ry <= 0)
        return false;
    const double dx = (point.x() - rx) / rx;
    const double dy = (point.y() - ry) / ry;
    // In a 200 x 200 area, (150, 150) gives 0.25 + 0.25 = 0.5, inside; (190, 190) gives 0.81 +
    // 0.81 = 1.62, outside.
    return dx * dx + dy * dy <= 1.0;
}

void CMagnifyDlg::showEvent(QShowEvent *event)
{
    setGeometry(m_centre.x() - kSize / 2, m_centre.y() - kSize / 2, kSize, kSize);
    // The mask is made from rect(), so it has to follow setGeometry.
    setMask(QRegion(rect(), QRegion::Ellipse));
    m_guide = kSize / 2;
    m_dragging = false;
    m_leaveCheck.start(kLeaveCheckMs, this);
    QDialog::showEvent(event);
}

void CMagnifyDlg::hideEvent(QHideEvent *event)
{
    m_leaveCheck.stop();
    QDialog::hideEvent(event);
}

int CMagnifyDlg::AlongAxis(QPoint point) const
{
    // A vertical guide moves in x and a horizontal one in y; all guide arithmetic uses this one
    // coordinate.
    return m_orientation == Orientation::VerticalGuide ? point.x() : point.y();
}

bool CMagnifyDlg::NearGuide(QPoint point) const
{
    return qAbs(AlongAxis(point) - m_guide) < kGuideReach;
}

void CMagnifyDlg::UpdateCursor(QPoint point)
{
    setCursor(m_dragging || NearGuide(point) ? m_moveCursor : m_normalCursor);
}

void CMagnifyDlg::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), kLensBackground);
    if (!m_loupe.isNull()) {
        painter.drawImage(0, 0, m_loupe);
        painter.setPen(QPen(kGuideColour, 1));
        if (m_orientation == Orientation::VerticalGuide)
            painter.drawLine(m_guide, 0, m_guide, height());
        else
            painter.drawLine(0, m_guide, width(), m_guide);
    } else {
        painter.fillRect(rect(), palette().color(QPalette::Button));
    }
    // The glass goes on last, centred, so it lies over the picture and the guide.
    painter.drawPixmap((width() - m_glass.width()) / 2, (height() - m_glass.height()) / 2, m_glass);
}

void CMagnifyDlg::mousePressEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    // A press grabs the guide up to 8 pixels away (the pointer shape changes only closer than 8).
    if (event->button() != Qt::LeftButton || qAbs(AlongAxis(point) - m_guide) > kGuideReach)
        return;
    m_dragging = true;
    // The guide jumps to the pointer at once, so a grab from 5 pixels away shifts it by 5.
    m_guide = AlongAxis(point);
    UpdateCursor(point);
    update();
}

void CMagnifyDlg::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    if (m_dragging && AlongAxis(point) != m_guide) {
        m_guide = AlongAxis(point);
        update();
    }
    UpdateCursor(point);
}

void CMagnifyDlg::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_dragging || event->button() != Qt::LeftButton)
        return;
    m_dragging = false;
    const QPoint point = event->position().toPoint();
    // Qt keeps sending mouse events to the pressed widget, so a release can lie outside the lens.
    // The guide then keeps its last dragged value, which is meaningful only with kMoved.
    if (InsideEllipse(point, size())) {
        m_guide = AlongAxis(point);
        done(kMoved);
    } else {
        done(kCancelled);
    }
}

void CMagnifyDlg::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_leaveCheck.timerId()) {
        QDialog::timerEvent(event);
        return;
    }
    // A drag may wander outside the lens without ending it; only the release decides.
    if (m_dragging || InsideEllipse(mapFromGlobal(QCursor::pos()), size()))
        return;
    m_leaveCheck.stop();
    done(kCancelled);
}
