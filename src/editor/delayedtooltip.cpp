/*
 * Drives a single-shot timer from the events of one control: entering starts it, while leaving,
 * pressing or hiding stops it and takes the tip away.
 */
#include "delayedtooltip.h"

#include <QCursor>
#include <QEvent>
#include <QToolTip>
#include <QWidget>

// The control is also the parent, so the tip is destroyed along with it.
CDelayedToolTip::CDelayedToolTip(QWidget *control, const QString &text)
    : QObject(control)
    , m_control(control)
    , m_text(text)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(kDelayMs);
    connect(&m_timer, &QTimer::timeout, this, &CDelayedToolTip::Show);
    control->installEventFilter(this);
}

void CDelayedToolTip::Show()
{
    // The pointer's place is used while it is inside the control, otherwise the control's lower
    // left corner.
    const QPoint pointer = QCursor::pos();
    const QPoint below = m_control->mapToGlobal(QPoint(0, m_control->height()));
    QToolTip::showText(
        m_control->rect().contains(m_control->mapFromGlobal(pointer)) ? pointer : below, m_text, m_control);
}

bool CDelayedToolTip::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_control)
        return false;
    switch (event->type()) {
    case QEvent::Enter:
        m_timer.start();
        break;
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::Hide:
        m_timer.stop();
        QToolTip::hideText();
        break;
    case QEvent::ToolTip:
        return true; // only this tip, and only after the delay
    default:
        break;
    }
    return false;
}
