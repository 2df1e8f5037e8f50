#pragma once

#include "editor/maincommands.h"
#include "editor/productworkflow.h"

struct SessionValues;
class CMainDlg;

// Carries out the main window's commands that reach beyond the window: the product workflow with
// the session's service, and the session's logout.
class CEditorCommands final : public CMainCommands
{
public:
    CEditorCommands(CMainDlg &mainWindow, const SessionValues &session);

    void Run(MainCommand command) override;

private:
    CMainDlg &m_mainWindow;
    const SessionValues &m_session;
    CProductWorkflow m_workflow;
};
