/*
 * Drives the screen calibration as two alternating modes over one full-monitor sheet. Showing the
 * sheet enters monitor mode, a short timer then opens the diagonal dialog, and that dialog's
 * result confirms a scale, cancels, or switches to card mode. In card mode mouse and key input
 * changes m_outline in device pixels, and its Scale() is what gets confirmed. Both routes end in
 * Confirm, which stores m_scale before done() emits finished. Painting shows the grid in both
 * modes and the card only in card mode.
 */
#include "sheetcardmeasuredlg.h"

#include "monitorsetupdlg.h"
#include "skin/pictures.h"
#include "support/lmreg.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

#include <cmath>

// m_scale is initialised from m_outline, so the class must keep declaring m_outline before it:
// members are built in declaration order, not in the order listed here.
CSheetCardMeasureDlg::CSheetCardMeasureDlg(const TrueSize::ScreenScale &current, QWidget *parent)
    : CLmSheetDlg(parent)
    , m_outline(current)
    , m_scale(m_outline.Scale())
    , m_card(Pictures::loadPixmap(Pictures::kCardPicture))
    , m_arrow(Pictures::loadPixmap(Pictures::kCardArrow))
    , m_instructions(Pictures::loadPixmap(Pictures::kCardInstructions))
    , m_okPicture(Pictures::loadPixmap(Pictures::kCardOk))
    , m_cancelPicture(Pictures::loadPixmap(Pictures::kCardCancel))
    , m_backPicture(Pictures::loadPixmap(Pictures::kCardBackToMonitor))
{
    // The seller holds a card against the glass, so nothing may cover the sheet.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setModal(true);
    setFocusPolicy(Qt::StrongFocus);
    PlaceOverMonitor();
}

CSheetCardMeasureDlg::~CSheetCardMeasureDlg() = default;

// Runs from the constructor and again on each show, because the host window may have changed
// monitor in between. With no parent the primary screen is used; with no screen at all the
// geometry and m_calibrated stay as they were.
void CSheetCardMeasureDlg::PlaceOverMonitor()
{
    // The whole monitor of the main window, task bars included; the pictures stay at fixed places.
    const QWidget *host = parentWidget() ? parentWidget()->window() : nullptr;
    QScreen *monitor = host ? host->screen() : QGuiApplication::primaryScreen();
    if (!monitor)
        return;
    m_calibrated = TrueSize::DescribeScreen(*monitor);
    setScreen(monitor);
    setGeometry(monitor->geometry());
}

void CSheetCardMeasureDlg::showEvent(QShowEvent *event)
{
    PlaceOverMonitor();
    CLmSheetDlg::showEvent(event);
    EnterMonitorMode();
}

// Entered on show and from the back button. The outline is left alone, so a seller who returns to
// the card finds it as it was stretched. update() removes the card from view while the delay runs.
void CSheetCardMeasureDlg::EnterMonitorMode()
{
    m_mode = Mode::Monitor;
    update();
    m_monitorDelay.start(kMonitorDelayMs, this);
}

void CSheetCardMeasureDlg::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_monitorDelay.timerId()) {
        CLmSheetDlg::timerEvent(event);
        return;
    }
    // A QBasicTimer repeats until it is stopped; without this a further monitor dialog would open
    // every 100 ms.
    m_monitorDelay.stop();
    RunMonitorStep();
}

void CSheetCardMeasureDlg::RunMonitorStep()
{
    if (m_mode == Mode::Card) {
        m_mode = Mode::Monitor;
        update();
    }
    CLmReg settings;
    settings.OpenAppKey();
    // -1 stands for no stored diagonal and is handed to the dialog as it is.
    const int stored = settings.ReadMonitorInch().value_or(-1);
    settings.Close();

    auto *monitor = new CMonitorSetupDlg(stored, m_calibrated, this);
    monitor->setAttribute(Qt::WA_DeleteOnClose);
    monitor->setWindowFlag(Qt::WindowStaysOnTopHint); // over the sheet, which stays over everything
    connect(monitor, &QDialog::finished, this, &CSheetCardMeasureDlg::OnMonitorFinished);
    m_monitor = monitor;
    monitor->open();
}

// Takes the dialog's answer while the dialog still exists: WA_DeleteOnClose deletes it through the
// event loop, after this slot has returned. m_monitor is cleared first so that GetMonitorDialog()
// no longer offers a dialog that has ended.
void CSheetCardMeasureDlg::OnMonitorFinished(int result)
{
    const CMonitorSetupDlg *monitor = m_monitor;
    m_monitor = nullptr;
    switch (result) {
    case CMonitorSetupDlg::kConfirmed: {
        // Only a positive diagonal is stored. If the settings key does not open, the diagonal is
        // not remembered but the calibration is still confirmed.
        if (monitor->GetDiagonal() > 0) {
            CLmReg settings;
            if (settings.OpenAppKey())
                settings.WriteMonitorInch(monitor->GetDiagonal());
        }
        // The dialog yields one scale, used for both directions; the card route can give two
        // different ones.
        Confirm({monitor->GetScale(), monitor->GetScale()});
        return;
    }
    case CMonitorSetupDlg::kByCard:
        m_mode = Mode::Card;
        // The dialog had the activation and the focus; the sheet takes them back so that the arrow
        // keys reach keyPressEvent.
        activateWindow();
        setFocus();
        update();
        return;
    default:
        done(kCancelled);
    }
}

void CSheetCardMeasureDlg::Confirm(const TrueSize::ScreenScale &scale)
{
    // Must come before done(), which emits finished at once: a listener reads GetScale() from
    // inside that signal.
    m_scale = scale;
    done(kConfirmed);
}

// The card outline: mouse and keys.

void CSheetCardMeasureDlg::mousePressEvent(QMouseEvent *event)
{
    if (m_mode != Mode::Card || event->button() != Qt::LeftButton)
        return;
    // The picture buttons are hit-tested in the sheet's logical coordinates, while a drag starts
    // in device pixels. A press outside the three buttons goes to the outline, which decides
    // whether a drag begins.
    const QPoint point = event->position().toPoint();
    if (kOkRect.contains(point))
        Confirm(m_outline.Scale());
    else if (kCancelRect.contains(point))
        done(kCancelled);
    else if (kBackToMonitorRect.contains(point))
        EnterMonitorMode();
    else
        m_outline.BeginDrag(ToDevicePixels(event->position()));
}

void CSheetCardMeasureDlg::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_outline.IsDragging())
        return;
    if (!(event->buttons() & Qt::LeftButton)) {
        EndDrag(); // the button went up elsewhere: the sheet no longer has the pointer
        return;
    }
    // Repaints only when DragTo reports a change. The whole drawing area is needed because the
    // outline's lines run across all of it.
    if (m_outline.DragTo(ToDevicePixels(event->position())))
        update(DrawingRect());
}

void CSheetCardMeasureDlg::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        EndDrag();
}

void CSheetCardMeasureDlg::changeEvent(QEvent *event)
{
    // A sheet that loses activation in mid-drag may not get the button release, so the drag ends
    // here.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        EndDrag();
    CLmSheetDlg::changeEvent(event);
}

void CSheetCardMeasureDlg::EndDrag()
{
    m_outline.EndDrag();
}

QPoint CSheetCardMeasureDlg::ToDevicePixels(QPointF point) const
{
    const double ratio = devicePixelRatio();
    return {int(std::floor(point.x() * ratio)), int(std::floor(point.y() * ratio))};
}

void CSheetCardMeasureDlg::keyPressEvent(QKeyEvent *event)
{
    int dx = 0;
    int dy = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        dx = -1;
        break;
    case Qt::Key_Right:
        dx = 1;
        break;
    case Qt::Key_Up:
        dy = -1;
        break;
    case Qt::Key_Down:
        dy = 1;
        break;
    // Enter and Escape return without reaching the base class in either mode. QDialog's own
    // handling of Escape would finish with 0, which is not one of this sheet's results.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_mode == Mode::Card)
            Confirm(m_outline.Scale());
        return;
    case Qt::Key_Escape:
        if (m_mode == Mode::Card)
            done(kCancelled);
        return;
    default:
        break;
    }
    if ((dx != 0 || dy != 0) && m_outline.Nudge(dx, dy))
        update();
    CLmSheetDlg::keyPressEvent(event);
}

// Painting.

void CSheetCardMeasureDlg::DrawBackground(QPainter &painter)
{
    painter.fillRect(rect(), kBackground);
    DrawGrid(painter);
    if (m_mode == Mode::Card)
        DrawCard(painter);
}

void CSheetCardMeasureDlg::DrawGrid(QPainter &painter) const
{
    const QRect area = DrawingRect();
    const QPen solid(kGridColour, 1, Qt::SolidLine);
    const QPen dotted(kGridColour, 1, Qt::DotLine);
    // Even lines are solid and odd ones dotted: x = 0, 20, 40 solid, x = 10, 30 dotted. The rows
    // start at the area's top, 1, so they fall on y = 1, 11, 21.
    for (int x = 0, index = 0; x < area.right() + 1; x += kGridStep, ++index) {
        painter.setPen(index % 2 == 0 ? solid : dotted);
        painter.drawLine(x, area.top(), x, area.bottom());
    }
    for (int y = area.top(), index = 0; y <= area.bottom(); y += kGridStep, ++index) {
        painter.setPen(index % 2 == 0 ? solid : dotted);
        painter.drawLine(area.left(), y, area.right(), y);
    }
}

void CSheetCardMeasureDlg::DrawCard(QPainter &painter) const
{
    // The outline and its lines are drawn in device pixels, where the seller matches them to the
    // card; the pictures keep their places on the sheet.
    const double ratio = painter.device()->devicePixelRatio();
    const QRectF drawing = DrawingRect();
    // toAlignedRect rounds outwards, so the lines reach the edges at fractional ratios: at 1.5 the
    // top, 1 * 1.5 = 1.5, becomes 1.
    const QRect area = QRectF(drawing.topLeft() * ratio, drawing.size() * ratio).toAlignedRect();
    const QRect outline = m_outline.Rect();
    painter.save();
    // Undoes the device's scaling, so one unit is one device pixel and the pens of width 1 draw
    // lines exactly that thick.
    painter.scale(1 / ratio, 1 / ratio);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(outline, m_card);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(area.left(), outline.top(), area.right(), outline.top());
    painter.drawLine(outline.left(), area.top(), outline.left(), area.bottom());
    painter.setPen(QPen(QColor(255, 0, 0), 1));
    painter.drawLine(area.left(), m_outline.Bottom(), area.right(), m_outline.Bottom());
    painter.drawLine(m_outline.Right(), area.top(), m_outline.Right(), area.bottom());
    painter.restore();
    // After restore() the painter is in logical units again, so the corner is divided by the
    // ratio: at ratio 2, a Right() of 599 puts the arrow at x = 300.
    painter.drawPixmap(QPointF(m_outline.Right() + 1, m_outline.Bottom() + 1) / ratio, m_arrow);
    painter.drawPixmap(kInstructionsAt, m_instructions);
    painter.drawPixmap(kBackToMonitorRect.topLeft(), m_backPicture);
    painter.drawPixmap(kOkRect.topLeft(), m_okPicture);
    painter.drawPixmap(kCancelRect.topLeft(), m_cancelPicture);
}
