#pragma once

#include "plugins/maincommands.h"
#include "social/facebookposter.h"
#include "workflow/productworkflow.h"

struct SessionValues;
class CMainDlg;
class COpenProduct;

// Carries out the main window's commands that reach beyond the window: the product workflow with
// the session's service (announcing saved products on Facebook with the given settings), and the
// session's logout.
class CEditorCommands final : public CMainCommands
{
public:
    CEditorCommands(
        CMainDlg &mainWindow, COpenProduct &product, const SessionValues &session, const FacebookSettings &facebook);

    void Run(MainCommand command) override;

private:
    CMainDlg &m_mainWindow;
    const SessionValues &m_session;
    CFacebookPoster m_facebook; // holds the Facebook login for the run
    CProductWorkflow m_workflow;
};
