/*
 * Draws a page number button entirely by itself, with its look following from the stored number
 * and the current, pressed or checked state; the setters request the repaint.
 */
#include "dialogs/pagenobutton.h"

#include <QPainter>

CPageNoButton::CPageNoButton(QWidget *parent)
    : QPushButton(parent)
{
    // Enter in the dialog belongs to the search field, never to a page button.
    setAutoDefault(false);
    setDefault(false);
    // A click leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
}

void CPageNoButton::SetPageNo(int page)
{
    m_pageNo = page;
    setText(QString::number(page));
    update();
}

void CPageNoButton::SetCurrent(bool current)
{
    m_current = current;
    update();
}

bool CPageNoButton::IsHighlighted() const
{
    return m_current || isDown() || isChecked();
}

void CPageNoButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), kFaceColour);
    const bool highlighted = IsHighlighted();
    painter.setPen(highlighted ? kCurrentColour : kTextColour);
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, QString::number(m_pageNo));
    // drawRect's outline reaches one pixel beyond the given width and height, so the rectangle is
    // shrunk to keep the right and bottom edges visible.
    if (highlighted)
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
