#pragma once

#include "monitorsetupdlg.h"
#include "scale/cardoutline.h"
#include "scale/monitordescription.h"
#include "scale/screenscale.h"
#include "skin/lmsheetdlg.h"

#include <QBasicTimer>
#include <QPixmap>
#include <QPointer>

// Calibrating the screen: a sheet over the whole monitor that holds the main window, kept above
// other windows. It opens by asking for the monitor's diagonal; the seller may instead hold a bank
// card against the top-left corner of the screen and stretch the card outline (by the mouse or the
// arrow keys, one device pixel a press) until it covers the card. Ends with kConfirmed and the new
// pair in GetScale(), or kCancelled leaving everything as it was. The pair and the outline are in
// the monitor's device pixels. The diagonal confirmed is stored for next time.
class CSheetCardMeasureDlg final : public CLmSheetDlg
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CSheetCardMeasureDlg)

public:
    enum Result
    {
        kConfirmed = 1,
        kCancelled = 2,
    };
    enum class Mode
    {
        Monitor, // the monitor dialog is (about to be) open
        Card,
    };
    // The monitor dialog comes up this long after the sheet opens or returns to monitor mode.
    static constexpr int kMonitorDelayMs = 100;
    // The picture buttons of card mode, in the order they are hit-tested, and the instructions.
    static constexpr QRect kOkRect {689, 681, 45, 22};
    static constexpr QRect kCancelRect {739, 681, 45, 22};
    static constexpr QRect kBackToMonitorRect {557, 681, 127, 22};
    static constexpr QPoint kInstructionsAt {556, 487};
    static inline const QColor kBackground {59, 59, 59};
    static inline const QColor kGridColour {45, 45, 45};
    static constexpr int kGridStep = 10;

    // current: the monitor's scale in device pixels per millimetre, (0, 0) when it was never
    // calibrated. The monitor is the parent window's, else the primary one.
    explicit CSheetCardMeasureDlg(const TrueSize::ScreenScale &current, QWidget *parent = nullptr);
    ~CSheetCardMeasureDlg() override;

    // The pair confirmed (meaningful after kConfirmed).
    const TrueSize::ScreenScale &GetScale() const { return m_scale; }
    Mode GetMode() const { return m_mode; }
    // In device pixels of the monitor.
    const CCardOutline &GetOutline() const { return m_outline; }
    // The monitor under calibration.
    const TrueSize::MonitorDescription &GetCalibratedMonitor() const { return m_calibrated; }
    // The monitor dialog while it is open.
    CMonitorSetupDlg *GetMonitorDialog() const { return m_monitor; }
    // The client area less its first row, where the grid and the outline's lines are drawn.
    QRect DrawingRect() const { return rect().adjusted(0, 1, 0, 0); }

protected:
    void DrawBackground(QPainter &painter) override;
    void showEvent(QShowEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void PlaceOverMonitor();
    void EnterMonitorMode();
    void RunMonitorStep();
    void OnMonitorFinished(int result);
    void Confirm(const TrueSize::ScreenScale &scale);
    void EndDrag();
    QPoint ToDevicePixels(QPointF point) const;
    void DrawGrid(QPainter &painter) const;
    void DrawCard(QPainter &painter) const;

    TrueSize::MonitorDescription m_calibrated;
    CCardOutline m_outline;
    TrueSize::ScreenScale m_scale;
    Mode m_mode = Mode::Monitor;
    QBasicTimer m_monitorDelay;
    QPointer<CMonitorSetupDlg> m_monitor;
    QPixmap m_card;
    QPixmap m_arrow;
    QPixmap m_instructions;
    QPixmap m_okPicture;
    QPixmap m_cancelPicture;
    QPixmap m_backPicture;
};
