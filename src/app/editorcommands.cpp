/*
 * Sends Logout to the login code and every other command to the product workflow.
 */
#include "app/editorcommands.h"

#include "app/login.h"
#include "editor/maindlg.h"
#include "support/sessionvalues.h"

CEditorCommands::CEditorCommands(
    CMainDlg &mainWindow, COpenProduct &product, const SessionValues &session, const FacebookSettings &facebook)
    : m_mainWindow(mainWindow)
    , m_session(session)
    , m_facebook(&mainWindow, session.serviceHost, facebook)
    , m_workflow(product, session, mainWindow)
{
    // m_facebook is declared before m_workflow, so it is built earlier and outlives the workflow
    // that receives its address.
    m_workflow.SetAnnouncer(&m_facebook);
}

void CEditorCommands::Run(MainCommand command)
{
    if (command == MainCommand::Logout)
        Logout(m_mainWindow, m_session.programFolder);
    else
        m_workflow.Run(command);
}
