/*
 * Gives full-page dialogs their painting, layout and key handling, with the content left to
 * virtual hooks. A paint event clips the damaged region before DrawBackground, and a resize calls
 * Layout.
 */
#include "skin/lmsheetdlg.h"

#include "skin/posted.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>

CLmSheetDlg::CLmSheetDlg(QWidget *parent)
    : QDialog(parent)
{
    // Everything is painted by the sheet, so nothing is erased first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CLmSheetDlg::PostMainNotify(MainNotify code, int value)
{
    Post(this, [this, code, value] { emit MainNotified(code, value); });
}

void CLmSheetDlg::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // Accepting here keeps the key from QDialog, which would press the default button on
        // Enter, and from parent widgets.
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void CLmSheetDlg::paintEvent(QPaintEvent *event)
{
    QRegion region = event->region();
    ExcludeFromPaint(region);
    QPainter painter(this);
    painter.setClipRegion(region);
    DrawBackground(painter);
}

void CLmSheetDlg::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    Layout();
}
