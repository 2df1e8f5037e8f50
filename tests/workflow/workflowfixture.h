#pragma once

#include "modalplayer.h"
#include "plugins/maincommands.h"
#include "product/openproduct.h"
#include "support/sessionvalues.h"

#include <QStringList>

#include <memory>

class CMainDlg;
class COpenProduct;
class CProductWorkflow;
class MainWindowFixture;
class TestEnvironment;

// The main window with the product workflow behind its buttons, for a seller logged in to the
// service at host, in a fresh program folder.
class WorkflowFixture final : public CMainCommands
{
public:
    WorkflowFixture(const QString &host, const QString &userId, const QString &password);
    ~WorkflowFixture() override;

    void Run(MainCommand command) override;

    CMainDlg &Main() const;
    COpenProduct &Product() const;
    CProductWorkflow &Workflow() const { return *m_workflow; }
    const SessionValues &Session() const { return m_session; }
    // Clicks a button of the main window, as the seller does.
    void Click(int buttonId);
    // Photographs of 400 × 300 written under the given names (any order) in a folder of their own.
    QStringList Photos(const QStringList &names) const;
    // A new product with its title and photographs, put in place without the dialogs.
    void MakeProduct(const QString &title, int photographs);
    // The seller changes the product's details, as the details dialog would.
    void ChangeDetails();

    // Steps for the windows the workflow opens.
    // The details: types the title over what is there, adds the first entries of the category
    // levels, and confirms.
    static ModalPlayer::Step FillDetails(const QString &title);
    static ModalPlayer::Step ChooseFiles(const QStringList &paths);
    static ModalPlayer::Step ConfirmSaveOptions();
    // Opens the listed product of that title.
    static ModalPlayer::Step OpenTitled(const QString &title);

private:
    std::unique_ptr<TestEnvironment> m_environment;
    SessionValues m_session;
    std::unique_ptr<MainWindowFixture> m_window;
    std::unique_ptr<CProductWorkflow> m_workflow;
};
