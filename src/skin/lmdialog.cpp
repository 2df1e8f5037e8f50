/*
 * Gives derived panels their hooks: painting goes to DrawBackground, a size change to Layout, and
 * caption dragging to a CFrameDragger that starts with no caption rows.
 */
#include "skin/lmdialog.h"

#include "skin/framedragger.h"
#include "skin/posted.h"

#include <QPainter>

CLmDialog::CLmDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_dragger(new CFrameDragger(this, 0))
{ }

void CLmDialog::PostMainNotify(MainNotify code, int value)
{
    Post(this, [this, code, value] { emit MainNotified(code, value); });
}

void CLmDialog::SetCaptionHeight(int height)
{
    m_dragger->SetCaptionHeight(height);
}

void CLmDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    DrawBackground(painter);
}

void CLmDialog::resizeEvent(QResizeEvent *event)
{
    // The base class handles the event before Layout runs.
    QDialog::resizeEvent(event);
    Layout();
}
