/*
 * Puts a real main window, an open product and the product workflow together, so that tests can
 * drive the program through its own buttons and dialogs. The constructor logs in, fills the
 * session values and then builds the window and the workflow on top of them. Commands arrive at
 * Run, which hands them to the workflow. Because the workflow opens dialogs of its own, the static
 * methods return steps that are called later with the open window; they check its type, operate
 * its widgets and close it.
 */
#include "workflowfixture.h"

#include "dialogs/iteminfodlg.h"
#include "dialogs/openfiledlg.h"
#include "dialogs/save2dlg.h"
#include "editor/maindlg.h"
#include "mainwindowfixture.h"
#include "photos.h"
#include "service/loginkey.h"
#include "service/serviceapi.h"
#include "skin/obimgbutton.h"
#include "testenvironment.h"
#include "workflow/productworkflow.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTest>

namespace {

constexpr int kPhotoWidth = 400;
constexpr int kPhotoHeight = 300;

} // namespace

WorkflowFixture::WorkflowFixture(const QString &host, const QString &userId, const QString &password)
    : m_environment(std::make_unique<TestEnvironment>())
{
    m_session.programFolder = m_environment->programFolder();
    m_session.workFolder = m_session.programFolder + QStringLiteral("/__temp__");
    m_session.downloadFolder = m_session.workFolder + QStringLiteral("/__down__");
    QDir().mkpath(m_session.downloadFolder);
    m_session.serviceHost = host;
    m_session.userId = userId;
    m_session.password = password;
    QString error;
    ServiceApi::Login(host, userId, password, m_session.pnsCd, error);
    m_session.loginKey = ServiceApi::LoginKey(userId, password);
    // The window must exist before the next line, since Product() and Main() both dereference it.
    m_window = std::make_unique<MainWindowFixture>(m_session.workFolder);
    m_workflow = std::make_unique<CProductWorkflow>(Product(), m_session, Main());
    // Set after the workflow is built, because Run forwards to it without a null check.
    Main().SetCommands(this);
    Main().show();
}

WorkflowFixture::~WorkflowFixture()
{
    // The window must not keep a pointer to a fixture that is going away. The workflow goes next
    // because it was built on the window's product and dialog, and the environment outlives both
    // as the first declared member.
    Main().SetCommands(nullptr);
    m_workflow.reset();
    m_window.reset();
}

CMainDlg &WorkflowFixture::Main() const
{
    return m_window->Main();
}

COpenProduct &WorkflowFixture::Product() const
{
    return m_window->Product();
}

void WorkflowFixture::Run(MainCommand command)
{
    m_workflow->Run(command);
}

void WorkflowFixture::Click(int buttonId)
{
    QTest::mouseClick(Main().GetButton(buttonId), Qt::LeftButton);
}

QStringList WorkflowFixture::Photos(const QStringList &names) const
{
    QStringList paths;
    for (const QString &name : names) {
        // The files go below the environment's folder, and the returned paths keep the order of
        // the names.
        const QString path = m_environment->path(QStringLiteral("photos/") + name);
        WritePhoto(path, kPhotoWidth, kPhotoHeight);
        paths << path;
    }
    return paths;
}

void WorkflowFixture::MakeProduct(const QString &title, int photographs)
{
    COpenProduct &product = Product();
    product.ClearProduct();
    ProductHeader header;
    header.title = title;
    header.categories.Add(
        {QStringLiteral("탁자"), QStringLiteral("가구/인테리어|거실가구|탁자"), QStringLiteral("30202"), 2});
    product.SetHeader(header);
    product.SetState(COpenProduct::NewProduct);
    QStringList names;
    // Numbers start at 1: the title "A" with 2 photographs gives A-1.jpg and A-2.jpg. The title
    // becomes part of a file name, so it must suit one.
    for (int i = 1; i <= photographs; ++i)
        names << QStringLiteral("%1-%2.jpg").arg(title).arg(i);
    for (const QString &path : Photos(names))
        product.AddImageFile(path);
    Main().SelectImage(0);
}

void WorkflowFixture::ChangeDetails()
{
    // Works on a copy and sets it back whole. Each call appends the tag again, so a second call
    // still makes the header differ from the one before.
    ProductHeader changed = Product().Header();
    changed.tag += QStringLiteral(",새 태그");
    Product().SetHeader(changed);
}

ModalPlayer::Step WorkflowFixture::FillDetails(const QString &title)
{
    // The title is captured by value because the step runs after this function has returned.
    return [title](QWidget *window) {
        auto *details = qobject_cast<CItemInfoDlg *>(window);
        QVERIFY2(details, "the details were expected");
        // Waits, with events running, until the third category level has entries, since the click
        // on the add button below needs something to add. Child widgets are found by their numeric
        // id written as the object name.
        QTRY_VERIFY(details->findChild<QComboBox *>(QString::number(CItemInfoDlg::kLevel3Id))->count() > 0);
        details->findChild<QLineEdit *>(QString::number(CItemInfoDlg::kTitleId))->setText(title);
        QTest::mouseClick(details->GetButton(CItemInfoDlg::kAddId), Qt::LeftButton);
        QTest::mouseClick(details->GetButton(CItemInfoDlg::kOkId), Qt::LeftButton);
    };
}

ModalPlayer::Step WorkflowFixture::ChooseFiles(const QStringList &paths)
{
    return [paths](QWidget *window) {
        auto *chooser = qobject_cast<QFileDialog *>(window);
        QVERIFY2(chooser, "the file dialog was expected");
        QCOMPARE(chooser->fileMode(), QFileDialog::ExistingFiles);
        // One folder serves the whole selection, so the paths must share it and the list must not
        // be empty.
        chooser->setDirectory(QFileInfo(paths.first()).path());
        QStringList quoted;
        // Quotes keep names apart when several are typed into one field, even if a name holds a
        // space.
        for (const QString &path : paths)
            quoted << QLatin1Char('"') + QFileInfo(path).fileName() + QLatin1Char('"');
        // Typed without the dialog's completion: once its folder has loaded, the completion would
        // select the names in the list's order, and the test would depend on how fast that was.
        auto *edit = chooser->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        const QSignalBlocker typing(edit);
        edit->setText(quoted.join(QLatin1Char(' ')));
        // QFileDialog declares accept() protected, while QDialog's is public; the call is virtual
        // and still reaches the file dialog's version.
        static_cast<QDialog *>(chooser)->accept(); // the file dialog's own acceptance, as its Open button
    };
}

ModalPlayer::Step WorkflowFixture::ConfirmSaveOptions()
{
    return [](QWidget *window) {
        auto *options = qobject_cast<CSave2Dlg *>(window);
        QVERIFY2(options, "the save options were expected");
        QTest::mouseClick(options->GetOkButton(), Qt::LeftButton);
    };
}

ModalPlayer::Step WorkflowFixture::OpenTitled(const QString &title)
{
    return [title](QWidget *window) {
        auto *chooser = qobject_cast<COpenFileDlg *>(window);
        QVERIFY2(chooser, "the product list was expected");
        // The list may still be empty when the window appears, so the search starts once it has
        // items.
        QTRY_VERIFY(!chooser->GetItems().empty());
        const auto &items = chooser->GetItems();
        const auto found = std::find_if(
            items.begin(), items.end(), [&title](const COpenItem &item) { return item.itemNm == title; });
        QVERIFY2(found != items.end(), "the product is not listed");
        // The item's index is used as the table row, so the third item selects row 2; this relies
        // on both having the same order. With duplicate titles the first one is taken.
        chooser->findChild<QTableWidget *>(QString::number(COpenFileDlg::kListId))
            ->selectRow(int(found - items.begin()));
        QTest::mouseClick(chooser->GetButton(COpenFileDlg::kOpenId), Qt::LeftButton);
    };
}
