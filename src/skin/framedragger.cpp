/*
 * Filters the mouse events of one window and turns them into moves or resizes. A left press picks
 * the drag mode and records the pointer, each move applies the distance since the last one, and
 * the left release ends the drag. Events used for a drag are swallowed; the rest go on to the
 * window.
 */
#include "skin/framedragger.h"

#include <QMouseEvent>
#include <QWidget>

CFrameDragger::CFrameDragger(QWidget *window, int captionHeight)
    : QObject(window)
    , m_window(window)
    , m_captionHeight(captionHeight)
{
    window->installEventFilter(this);
}

void CFrameDragger::SetResizeCorner(int size, QSize minimum)
{
    m_cornerSize = size;
    m_minimumSize = minimum;
    // Without tracking, Qt reports moves only while a button is held, and the cursor could not
    // change on hovering over the corner.
    m_window->setMouseTracking(size > 0);
}

bool CFrameDragger::InResizeCorner(QPoint pos) const
{
    // With a 300 by 200 window and size 16, the corner starts at x 284 and y 184.
    return m_cornerSize > 0 && pos.x() >= m_window->width() - m_cornerSize
        && pos.y() >= m_window->height() - m_cornerSize && m_window->rect().contains(pos);
}

bool CFrameDragger::Press(const QMouseEvent &event)
{
    if (event.button() != Qt::LeftButton)
        return false;
    const QPoint pos = event.position().toPoint();
    // The corner is tested first, so it wins where it overlaps the caption band.
    if (InResizeCorner(pos))
        m_drag = Drag::Resize;
    else if (pos.y() >= 0 && pos.y() < m_captionHeight && m_window->rect().contains(pos))
        m_drag = Drag::Move;
    else
        return false;
    // Global coordinates are used because the window itself shifts under the pointer during a
    // move.
    m_last = event.globalPosition().toPoint();
    return true;
}

bool CFrameDragger::Move(const QMouseEvent &event)
{
    const QPoint global = event.globalPosition().toPoint();
    const QPoint delta = global - m_last;
    switch (m_drag) {
    case Drag::None:
        if (m_cornerSize > 0) {
            if (InResizeCorner(event.position().toPoint()))
                m_window->setCursor(Qt::SizeFDiagCursor);
            else
                m_window->unsetCursor();
        }
        return false;
    case Drag::Move:
        m_window->move(m_window->pos() + delta);
        break;
    case Drag::Resize:
        // At width 200 with minimum 180, a movement of -30 gives 180, not 170.
        m_window->resize((m_window->size() + QSize(delta.x(), delta.y())).expandedTo(m_minimumSize));
        break;
    }
    m_last = global;
    return true;
}

bool CFrameDragger::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        return Press(static_cast<QMouseEvent &>(*event));
    case QEvent::MouseMove:
        return Move(static_cast<QMouseEvent &>(*event));
    case QEvent::MouseButtonRelease:
        if (m_drag == Drag::None || static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
            return false;
        m_drag = Drag::None;
        return true;
    default:
        return false;
    }
}
