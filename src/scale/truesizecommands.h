#pragma once

#include "editor/maincommands.h"

class CMainDlg;

// The main window's settings button: calibrating the screen. Every other command goes on to the
// commands given, when there are any.
class CTrueSizeCommands final : public CMainCommands
{
public:
    explicit CTrueSizeCommands(CMainDlg &main, CMainCommands *others = nullptr);
    CTrueSizeCommands(const CTrueSizeCommands &) = delete;
    CTrueSizeCommands &operator=(const CTrueSizeCommands &) = delete;

    void Run(MainCommand command) override;

    // Opens the calibration sheet over the main window's monitor with its screen scale, modal to
    // it; a confirmed pair becomes the main window's screen scale (stored, and the canvas follows).
    static void CalibrateScreen(CMainDlg &main);

private:
    CMainDlg &m_main;
    CMainCommands *m_others;
};
