#pragma once

#include "plugins/maincommands.h"

class CScreenScaleHolder;
class QWidget;

// The main window's settings button: calibrating the screen. Every other command goes on to the
// commands given, when there are any.
class CTrueSizeCommands final : public CMainCommands
{
public:
    // window: the window whose monitor is calibrated; holder: whose screen scale it is.
    CTrueSizeCommands(QWidget &window, CScreenScaleHolder &holder, CMainCommands *others = nullptr);
    CTrueSizeCommands(const CTrueSizeCommands &) = delete;
    CTrueSizeCommands &operator=(const CTrueSizeCommands &) = delete;

    void Run(MainCommand command) override;

    // Opens the calibration sheet over window's monitor with the holder's screen scale, modal to
    // window; a confirmed pair becomes the holder's screen scale.
    static void CalibrateScreen(QWidget &window, CScreenScaleHolder &holder);

private:
    QWidget &m_window;
    CScreenScaleHolder &m_holder;
    CMainCommands *m_others;
};
