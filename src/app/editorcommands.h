#pragma once

#include "editor/maincommands.h"

struct SessionValues;
class CMainDlg;

// Carries out the main window's commands that reach beyond the window: the session's logout.
class CEditorCommands final : public CMainCommands
{
public:
    CEditorCommands(CMainDlg &mainWindow, const SessionValues &session);

    void Run(MainCommand command) override;

private:
    CMainDlg &m_mainWindow;
    const SessionValues &m_session;
};
