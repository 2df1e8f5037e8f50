/*
 * Scrolls contents of a given total size behind a viewport. SetScrollSizes and each resize
 * recompute the scroll bars, whose values are the only record of the position. Painting shifts the
 * painter by that position and calls OnDraw.
 */
#include "skin/obscrollwnd.h"

#include <QPainter>
#include <QScrollBar>

CObScrollWnd::CObScrollWnd(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void CObScrollWnd::SetScrollSizes(QSize total, QSize page, QSize line)
{
    m_total = total;
    m_page = QSize(
        page.width() > 0 ? page.width() : total.width() / 10, page.height() > 0 ? page.height() : total.height() / 10);
    m_line = QSize(line.width() > 0 ? line.width() : m_page.width() / 10,
        line.height() > 0 ? line.height() : m_page.height() / 10);
    UpdateScrollBars();
    viewport()->update();
}

QPoint CObScrollWnd::GetScrollPosition() const
{
    return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void CObScrollWnd::ScrollToPosition(QPoint contentsPoint)
{
    // The scroll bars clamp the values, so a point past the end scrolls to the end.
    horizontalScrollBar()->setValue(contentsPoint.x());
    verticalScrollBar()->setValue(contentsPoint.y());
}

void CObScrollWnd::UpdateScrollBars()
{
    const QSize view = viewport()->size();
    QScrollBar *horizontal = horizontalScrollBar();
    QScrollBar *vertical = verticalScrollBar();
    // Contents 1000 wide in a 300-wide view scroll from 0 to 700; contents that fit give an empty
    // range, which hides the bar.
    horizontal->setRange(0, qMax(0, m_total.width() - view.width()));
    vertical->setRange(0, qMax(0, m_total.height() - view.height()));
    // Totals under 10 make the derived page 0, so steps are held to at least 1.
    horizontal->setPageStep(qMax(1, m_page.width()));
    vertical->setPageStep(qMax(1, m_page.height()));
    horizontal->setSingleStep(qMax(1, m_line.width()));
    vertical->setSingleStep(qMax(1, m_line.height()));
}

void CObScrollWnd::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.translate(-GetScrollPosition());
    OnDraw(painter);
}

void CObScrollWnd::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void CObScrollWnd::scrollContentsBy(int dx, int dy)
{
    viewport()->scroll(dx, dy); // moves what is already drawn; only the uncovered strip repaints
}
