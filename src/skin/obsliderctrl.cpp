/*
 * Draws a picture slider and turns pointer positions into values in its range. ThumbCentre maps a
 * value to x and PosFromX maps x back, and painting, hit tests and dragging all rest on this pair.
 * Tracks are composed into cached pixmaps when loaded or resized, so painting just copies parts of
 * them. Mouse actions report through PostNotify, while SetPos and SetRange change the value
 * silently.
 */
#include "skin/obsliderctrl.h"

#include "skin/posted.h"

#include <QMouseEvent>
#include <QPainter>

CObSliderCtrl::CObSliderCtrl(QWidget *parent)
    : QWidget(parent)
{
    setCursor(Qt::ArrowCursor);
}

bool CObSliderCtrl::Create(const QRect &rect, QWidget *parent, int id)
{
    setParent(parent);
    setGeometry(rect);
    m_id = id;
    // setParent() hides a widget, so it has to be shown again.
    show();
    return true;
}

// Unlike a track, a failed thumb load discards the old picture, and the slider then paints black.
bool CObSliderCtrl::SetThumbImage(PictureId id)
{
    m_thumb = Pictures::loadPixmap(id);
    update();
    return !m_thumb.isNull();
}

bool CObSliderCtrl::LoadTrack(Track &track, PictureId left, PictureId middle, PictureId right)
{
    // Loading into a local keeps the old track whole if one picture fails. The new cache is empty,
    // so the caller must run BuildTrack next.
    Track loaded {Pictures::loadPixmap(left), Pictures::loadPixmap(middle), Pictures::loadPixmap(right), {}};
    if (loaded.left.isNull() || loaded.middle.isNull() || loaded.right.isNull())
        return false;
    track = loaded;
    return true;
}

bool CObSliderCtrl::SetTrackImages(PictureId left, PictureId middle, PictureId right)
{
    if (!LoadTrack(m_empty, left, middle, right))
        return false;
    BuildTrack(m_empty, width());
    update();
    return true;
}

bool CObSliderCtrl::SetFilledTrackImages()
{
    using namespace Pictures;
    if (!LoadTrack(m_filled, kFilledTrackLeft, kFilledTrackMiddle, kFilledTrackRight))
        return false;
    BuildTrack(m_filled, width());
    update();
    return true;
}

void CObSliderCtrl::BuildTrack(Track &track, int width)
{
    // No middle tile or no width means no track, which painting recognises by the null cache.
    if (track.middle.isNull() || width <= 0) {
        track.cache = QPixmap();
        return;
    }
    const int height = qMax(track.left.height(), qMax(track.middle.height(), track.right.height()));
    track.cache = QPixmap(width, height);
    track.cache.fill(Qt::transparent);
    QPainter painter(&track.cache);
    const int end = width - track.right.width();
    // With caps 5 wide, a tile of 10 and a width of 38, end is 33: tiles go to 5, 15 and 25, and
    // the last is cut to 8 pixels.
    for (int x = track.left.width(); x < end; x += track.middle.width())
        painter.drawPixmap(x, 0, track.middle, 0, 0, qMin(track.middle.width(), end - x), track.middle.height());
    painter.drawPixmap(0, 0, track.left);
    painter.drawPixmap(end, 0, track.right);
}

void CObSliderCtrl::SetRange(int minimum, int maximum)
{
    m_min = minimum;
    m_max = maximum;
    // The upper limit is raised to m_min when the range is reversed, because qBound needs its
    // limits in order.
    m_pos = qBound(m_min, m_pos, qMax(m_min, m_max));
    update();
}

void CObSliderCtrl::SetPos(int pos)
{
    m_pos = qBound(m_min, pos, qMax(m_min, m_max));
    update();
}

int CObSliderCtrl::ThumbCentre(int pos) const
{
    const int half = m_thumb.width() / 2;
    const int length = width() - m_thumb.width();
    if (m_max <= m_min || length <= 0)
        return half;
    // With a thumb 20 wide in a width of 220 and a range of 0 to 100, position 25 gives 0.25 * 200
    // + 10 = 60.
    return int(double(pos - m_min) / (m_max - m_min) * length + half);
}

int CObSliderCtrl::PosFromX(int x) const
{
    const int length = width() - m_thumb.width();
    // An empty range or a control no wider than its thumb leaves nothing to divide by, so the
    // minimum is the answer.
    if (m_max <= m_min || length <= 0)
        return m_min;
    // The inverse of ThumbCentre: in the same example x = 60 gives 50 / 200 * 100 = 25. A pointer
    // beyond either end is clamped below.
    const int pos = int(double(x - m_thumb.width() / 2) / length * (m_max - m_min) + m_min);
    return qBound(m_min, pos, m_max);
}

QRect CObSliderCtrl::ThumbRect() const
{
    return QRect(ThumbCentre(m_pos) - m_thumb.width() / 2, 0, m_thumb.width(), m_thumb.height());
}

void CObSliderCtrl::PostNotify(SliderNotify code)
{
    if (m_notifyMessage == 0)
        return;
    // Message, code and id are fixed at this moment, but the position is not sent; a receiver
    // calling GetPos() gets the value at delivery.
    Post(this, [this, message = m_notifyMessage, code, id = m_id] { emit Notify(message, code, id); });
}

void CObSliderCtrl::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->position().toPoint();
    // Pressing the thumb only arms a drag and leaves the value alone; elsewhere on the control the
    // thumb jumps to the pointer.
    if (ThumbRect().contains(point)) {
        m_dragging = true;
        m_moved = false;
        m_lastPoint = point;
        return;
    }
    const int pos = PosFromX(point.x());
    if (pos == m_pos)
        return;
    m_pos = pos;
    update();
    PostNotify(SliderNotify::Final);
}

void CObSliderCtrl::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    // Repeated events at the same point are ignored.
    if (!m_dragging || point == m_lastPoint)
        return;
    m_lastPoint = point;
    const int pos = PosFromX(point.x());
    // Several pixels can map to one value, and only a changed value is reported.
    if (pos == m_pos)
        return;
    m_pos = pos;
    m_moved = true;
    PostNotify(SliderNotify::Tracking);
    update();
}

void CObSliderCtrl::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        EndDrag();
}

void CObSliderCtrl::EndDrag()
{
    // Release, deactivation and hiding can all end the same drag; the flag lets just the first one
    // report.
    if (!m_dragging)
        return;
    m_dragging = false;
    if (m_moved)
        PostNotify(SliderNotify::Final);
}

bool CObSliderCtrl::event(QEvent *event)
{
    if (event->type() == QEvent::WindowDeactivate)
        EndDrag();
    return QWidget::event(event);
}

void CObSliderCtrl::hideEvent(QHideEvent *event)
{
    EndDrag();
    QWidget::hideEvent(event);
}

void CObSliderCtrl::resizeEvent(QResizeEvent *)
{
    // The caches are as wide as the control, so a new width needs both rebuilt.
    BuildTrack(m_empty, width());
    BuildTrack(m_filled, width());
}

void CObSliderCtrl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_thumb.isNull()) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    // QPainter reads a zero source width as "all of it", so empty parts are skipped.
    const int split = ThumbCentre(m_pos);
    // Without a filled track the empty one serves on both sides, and the track looks uniform.
    const QPixmap &left = m_filled.cache.isNull() ? m_empty.cache : m_filled.cache;
    if (split > 0)
        painter.drawPixmap(0, 0, left, 0, 0, split, left.height());
    // Source and target x are both split, so the tile pattern stays still as the thumb moves.
    if (split < m_empty.cache.width())
        painter.drawPixmap(split, 0, m_empty.cache, split, 0, m_empty.cache.width() - split, m_empty.cache.height());
    // Drawn last, the thumb covers the seam at its centre.
    painter.drawPixmap(ThumbRect().topLeft(), m_thumb);
}
