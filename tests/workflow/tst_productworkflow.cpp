/*
 * Presses the main window's product buttons and checks which windows appear, what the product in
 * hand holds and which files are left on disk. One service is started for the whole run, while
 * init() gives each test a new editor, logged in with the demo account, and a new ModalPlayer. A
 * test queues its answers on the player before it clicks, because the windows are answered while
 * the command runs, and then compares seen(), the log of dialogs and messages, with what it
 * expects. That log keeps growing through a test, so later checks count on the entries made
 * earlier.
 */
#include "annotations/drcomment.h"
#include "browserstandin.h"
#include "dialogs/categorychoice.h"
#include "dialogs/iteminfodlg.h"
#include "dialogs/sharedlg.h"
#include "editor/mainbuttons.h"
#include "editor/maindlg.h"
#include "postedcalls.h"
#include "referenceservice.h"
#include "workflow/productworkflow.h"
#include "workflowfixture.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <QUrl>

namespace {

const QString kUser = QString::fromLatin1(ReferenceService::kDemoUser);
const QString kPassword = QString::fromLatin1(ReferenceService::kDemoPassword);

// Gives the form in which the player logs a message box. Dialogs are logged by class name instead,
// so one expected list can hold both: "CSave2Dlg" beside "message: ...".
QString message(const QString &text)
{
    return QStringLiteral("message: ") + text;
}

// Collects the names in index order, so one comparison checks the number of photographs and their
// sequence together.
QStringList fileNames(const COpenProduct &product)
{
    QStringList names;
    for (int i = 0; i < product.Images().GetCount(); ++i)
        names << product.Images().GetAt(i).fileName;
    return names;
}

} // namespace

// The product commands of the main window against the reference service, through the real
// windows, as a seller uses them.
class TestProductWorkflow final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void newProductTakesDetailsAndPhotographs();
    void newAsksBeforeDroppingChanges();
    void addWithoutProductStartsANewOne();
    void detailsEditACopy();
    void saveThenOpenRestoresTheProduct();
    void previewOffersToSaveFirst();
    void previewWithoutABrowser();
    void shareCodesAfterASave();

private:
    // Goes through m_editor on each call, so it is usable only between init() and cleanup().
    CMainDlg &main() const { return m_editor->Main(); }
    COpenProduct &product() const { return m_editor->Main().Product(); }
    void save();

    ReferenceService m_service;
    std::unique_ptr<WorkflowFixture> m_editor;
    std::unique_ptr<ModalPlayer> m_player;
};

void TestProductWorkflow::initTestCase()
{
    QVERIFY(m_service.start());
}

// Runs before each test. The pnsCd comes from the login, so a filled one shows that the service
// accepted the account before a test relies on it.
void TestProductWorkflow::init()
{
    m_editor = std::make_unique<WorkflowFixture>(m_service.host(), kUser, kPassword);
    QVERIFY(!m_editor->Session().pnsCd.isEmpty());
    m_player = std::make_unique<ModalPlayer>();
    // These windows are let through without an answer and stay out of seen(). The exact
    // comparisons of the log therefore hold whether or not a quick transfer shows its window.
    m_player->Pass("CFileDownloadDlg");
    m_player->Pass("CUnpackDlg");
    m_player->Pass("CFileUploadDlg");
    m_player->Pass("CAddPhotosDlg"); // on a busy machine even these small photographs may take a while
}

// The player goes first, so no queued answer can act on a window while the editor is being taken
// down.
void TestProductWorkflow::cleanup()
{
    m_player.reset();
    m_editor.reset();
}

// Queues the answer to the save options, clicks Save and waits until the queue is used up. That
// says nothing about the outcome, so callers check the identifier and IsModified() themselves.
void TestProductWorkflow::save()
{
    m_player->Add(WorkflowFixture::ConfirmSaveOptions());
    m_editor->Click(IdSave);
    QTRY_VERIFY(m_player->finished());
}

void TestProductWorkflow::newProductTakesDetailsAndPhotographs()
{
    // The names are out of alphabetical order and of mixed formats: an import that sorted them
    // would give a, b, c, d, e and fail the comparison below.
    const QStringList photos = m_editor->Photos({"e.jpg", "b.png", "a.jpg", "d.bmp", "c.jpg"});
    // Answers are used in the order they are added: the details come first, then the choice of
    // files.
    m_player->Add(WorkflowFixture::FillDetails(QStringLiteral("원목 탁자")));
    m_player->Add(WorkflowFixture::ChooseFiles(photos));
    m_editor->Click(IdNewProduct);
    QVERIFY(m_player->finished());
    QCOMPARE(m_player->seen(), (QStringList {"CItemInfoDlg", "QFileDialog"}));
    QCOMPARE(product().GetState(), COpenProduct::NewProduct);
    QCOMPARE(product().Header().title, QStringLiteral("원목 탁자"));
    QCOMPARE(product().Header().categories.GetCount(), 1);
    // Added in the order chosen, the first shown.
    QCOMPARE(fileNames(product()), (QStringList {"e.jpg", "b.png", "a.jpg", "d.bmp", "c.jpg"}));
    QCOMPARE(product().CurrentImage(), 0);
    QVERIFY(product().IsModified());
    // The indicator counts from 1 while CurrentImage() counts from 0, so index 0 of five
    // photographs reads "1 / 5".
    QCOMPARE(main().GetPageIndicator(), QStringLiteral("1 / 5"));

    // More photographs later keep the one shown; a file that is no picture is left out.
    const QString notAPicture = QFileInfo(photos.first()).path() + QStringLiteral("/notes.jpg");
    // The name ends in .jpg, so nothing but the content can show that this is no picture.
    QFile file(notAPicture);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("not a picture") > 0);
    file.close();
    // Index 2 is neither the first photograph nor the one about to be added at index 5, so a jump
    // to either would be noticed.
    main().SelectImage(2);
    m_player->Add(WorkflowFixture::ChooseFiles({m_editor->Photos({"f.jpg"}).first(), notAPicture}));
    m_editor->Click(IdAddPhotos);
    QCOMPARE(fileNames(product()).last(), QStringLiteral("f.jpg"));
    QCOMPARE(product().Images().GetCount(), 6);
    QCOMPARE(product().CurrentImage(), 2);

    // The next choice starts in the folder chosen from last.
    QString openedIn;
    // The folder has to be read while the dialog is still open. Closing it chooses nothing, so the
    // product keeps its six photographs.
    m_player->Add([&openedIn](QWidget *window) {
        openedIn = qobject_cast<QFileDialog *>(window)->directory().absolutePath();
        window->close();
    });
    m_editor->Click(IdAddPhotos);
    QCOMPARE(openedIn, QFileInfo(photos.first()).absolutePath());
}

void TestProductWorkflow::newAsksBeforeDroppingChanges()
{
    m_editor->MakeProduct(QStringLiteral("의자"), 1);
    m_editor->ChangeDetails();
    m_player->Add(ModalPlayer::Answer(QMessageBox::No));
    m_editor->Click(IdNewProduct);
    // The log holds the question alone: after No, the details dialog must not open.
    QCOMPARE(m_player->seen(), QStringList {message(CProductWorkflow::kDiscardQuestion)});
    QCOMPARE(product().Header().title, QStringLiteral("의자"));

    // Agreeing, then cancelling the details, still keeps the product.
    m_player->Add(ModalPlayer::Answer(QMessageBox::Yes));
    m_player->Add(ModalPlayer::Reject());
    m_editor->Click(IdNewProduct);
    QVERIFY(m_player->finished());
    QCOMPARE(m_player->seen().last(), QStringLiteral("CItemInfoDlg"));
    QCOMPARE(product().Images().GetCount(), 1);
    QCOMPARE(product().GetState(), COpenProduct::NewProduct);

    // A saved product is dropped without a question; the folders are emptied.
    product().MarkSaved();
    const QString stray = m_editor->Session().downloadFolder + QStringLiteral("/old.lmi");
    // The temporary QFile creates an empty file and closes it at the end of the statement, leaving
    // a leftover for the new product to clear away.
    QFile(stray).open(QIODevice::WriteOnly);
    m_player->Add(WorkflowFixture::FillDetails(QStringLiteral("책상")));
    // Cancelling the choice of files comes too late to keep the old product: once the details are
    // accepted, the new one stands, with no photographs.
    m_player->Add(ModalPlayer::Reject());
    m_editor->Click(IdNewProduct);
    QVERIFY(m_player->finished());
    // The first three entries are the question answered No, the question answered Yes and the
    // cancelled details. From index 3 on, a further question would break the comparison.
    QCOMPARE(m_player->seen().mid(3), (QStringList {"CItemInfoDlg", "QFileDialog"}));
    QCOMPARE(product().Header().title, QStringLiteral("책상"));
    QCOMPARE(product().Images().GetCount(), 0);
    QVERIFY(!QFile::exists(stray));
    QVERIFY(QDir(m_editor->Session().workFolder).entryList(QDir::Files).isEmpty());
}

void TestProductWorkflow::addWithoutProductStartsANewOne()
{
    QCOMPARE(product().GetState(), COpenProduct::NoProduct);
    // Without a product, adding photographs begins with the details. Rejecting them ends the
    // command before a file dialog is shown.
    m_player->Add(ModalPlayer::Reject());
    m_editor->Click(IdAddPhotos);
    QVERIFY(m_player->finished());
    QCOMPARE(m_player->seen(), QStringList {"CItemInfoDlg"});
    QCOMPARE(product().GetState(), COpenProduct::NoProduct);
    // Without a product, details, save, preview and share do nothing.
    for (const int button : {IdDetails, IdSave, IdPreview, IdShare})
        m_editor->Click(button);
    // Gives a window opened by a posted call time to reach the log before the size is checked. The
    // single entry is the details dialog from above.
    LetPostedCallsArrive();
    QCOMPARE(m_player->seen().size(), 1);
}

void TestProductWorkflow::detailsEditACopy()
{
    m_editor->MakeProduct(QStringLiteral("의자"), 1);
    // Clears the modified state left by MakeProduct, so that IsModified() below reports the effect
    // of the details dialog alone.
    product().MarkSaved();
    // Cancel leaves the header; OK takes the edited copy.
    m_player->Add([](QWidget *window) {
        // The edit field is found by its object name, which is the control's number as text. The
        // new title is typed before the rejection, so a dialog working on the product's own header
        // would be caught.
        window->findChild<QLineEdit *>(QString::number(CItemInfoDlg::kTitleId))->setText(QStringLiteral("책상"));
        qobject_cast<QDialog *>(window)->reject();
    });
    m_editor->Click(IdDetails);
    QCOMPARE(product().Header().title, QStringLiteral("의자"));
    QVERIFY(!product().IsModified());
    m_player->Add(WorkflowFixture::FillDetails(QStringLiteral("책상")));
    m_editor->Click(IdDetails);
    QVERIFY(m_player->finished());
    QCOMPARE(product().Header().title, QStringLiteral("책상"));
    QCOMPARE(m_player->seen(), (QStringList {"CItemInfoDlg", "CItemInfoDlg"}));
    // MakeProduct gives the product one category and FillDetails adds another.
    QCOMPARE(product().Header().categories.GetCount(), 2);
    // New details are a change to save: a new product asks before dropping them.
    QVERIFY(product().IsModified());
}

void TestProductWorkflow::saveThenOpenRestoresTheProduct()
{
    m_editor->MakeProduct(QStringLiteral("원목 탁자"), 2);
    product().Header().tag = QStringLiteral("탁자,원목");
    product().Header().explanation = QStringLiteral("튼튼한 탁자\r\n원목");
    auto comment = std::make_unique<CDrComment>();
    comment->x = 120;
    comment->y = 80;
    // The annotation goes on the second photograph, so the check after opening also shows that it
    // returned to the right one. The list takes ownership of it.
    product().Images().GetAt(1).annotations.AddTail(std::move(comment));
    save();
    QCOMPARE(m_player->seen(), QStringList {"CSave2Dlg"});
    const QString itemId = product().Header().itemID;
    QVERIFY(!itemId.isEmpty());
    QVERIFY(!product().IsModified());
    QVERIFY(!product().GetUploadAnswer().key1.isEmpty());
    // A copy, because the product made next and the opened one replace the answer held by the
    // product.
    const CUploadAnswer saved = product().GetUploadAnswer();
    // The archive lies in the work folder under the item's name; no file name carries a credential.
    QVERIFY(QFile::exists(m_editor->Workflow().ArchivePath()));
    QCOMPARE(QFileInfo(m_editor->Workflow().ArchivePath()).fileName(), itemId + QStringLiteral(".zip"));
    for (const QString &name : QDir(m_editor->Session().workFolder).entryList(QDir::Files))
        QVERIFY2(!name.contains(m_editor->Session().loginKey) && !name.contains(kPassword), qPrintable(name));

    // Opening drops the modified product in hand without a question.
    m_editor->MakeProduct(QStringLiteral("의자"), 1);
    QVERIFY(product().IsModified());
    m_player->Add(WorkflowFixture::OpenTitled(QStringLiteral("원목 탁자")));
    m_editor->Click(IdOpenProduct);
    QVERIFY(m_player->finished());
    // This is the whole log of the test, so the missing question between the two dialogs is
    // checked as well.
    QCOMPARE(m_player->seen(), (QStringList {"CSave2Dlg", "COpenFileDlg"}));
    QCOMPARE(product().GetState(), COpenProduct::OpenedProduct);
    QVERIFY(!product().IsModified());
    QCOMPARE(product().Header().itemID, itemId);
    QCOMPARE(product().Header().title, QStringLiteral("원목 탁자"));
    QCOMPARE(product().Header().tag, QStringLiteral("탁자,원목"));
    // The description comes back as it was saved, its lines ended by CR LF.
    QCOMPARE(product().Header().explanation, QStringLiteral("튼튼한 탁자\r\n원목"));
    QCOMPARE(product().Header().categories.GetCount(), 1);
    QCOMPARE(product().Header().categories.GetAt(0).path, QStringLiteral("가구/인테리어|거실가구|탁자"));
    QCOMPARE(product().Images().GetCount(), 2);
    QCOMPARE(product().Images().GetAt(1).annotations.GetCount(), 1);
    QCOMPARE(product().CurrentImage(), 0);
    // The keys are restored with the product, which lets its share codes be shown without another
    // save.
    QCOMPARE(product().GetUploadAnswer().key1, saved.key1);
    QCOMPARE(product().GetUploadAnswer().key2, saved.key2);
    QVERIFY(QFile::exists(m_editor->Session().downloadFolder + QStringLiteral("/item.dat")));

    // Saved again, the product keeps its identifier.
    m_editor->ChangeDetails();
    save();
    QCOMPARE(product().Header().itemID, itemId);
    QVERIFY(!product().IsModified());
}

void TestProductWorkflow::previewOffersToSaveFirst()
{
    // Receives the addresses to be opened for as long as it lives; without it the preview takes
    // the path tested in previewWithoutABrowser().
    BrowserStandIn browser;
    m_editor->MakeProduct(QStringLiteral("의자"), 1);
    m_player->Add(ModalPlayer::Answer(QMessageBox::No));
    m_editor->Click(IdPreview);
    QCOMPARE(m_player->seen(), QStringList {message(CProductWorkflow::kSaveFirstQuestion)});
    QVERIFY(browser.opened.isEmpty());
    QVERIFY(product().Header().itemID.isEmpty());

    // Agreeing runs an ordinary save, options included, and then goes on to the preview. The
    // identifier given by that save is part of the address.
    m_player->Add(ModalPlayer::Answer(QMessageBox::Yes));
    m_player->Add(WorkflowFixture::ConfirmSaveOptions());
    m_editor->Click(IdPreview);
    QVERIFY(m_player->finished());
    const QString itemId = product().Header().itemID;
    QVERIFY(!itemId.isEmpty());
    QCOMPARE(browser.opened,
        QList<QUrl> {
            QUrl(QStringLiteral("http://%1/GetProductPreviewPopMain.olm?itemId=%2").arg(m_service.host(), itemId))});
    // Saved once, the preview opens at once.
    m_editor->Click(IdPreview);
    QCOMPARE(browser.opened.size(), 2);
    // The three entries are the two questions and the save options; the last preview added none.
    QCOMPARE(m_player->seen().size(), 3);
}

// No browser is set up (the test platform opens no address): the seller is told and finds the
// address on the clipboard.
void TestProductWorkflow::previewWithoutABrowser()
{
    m_editor->MakeProduct(QStringLiteral("의자"), 1);
    // An identifier is enough for the preview to skip its question, so this test needs no save.
    product().Header().itemID = QStringLiteral("P5");
    // Emptied first, so that the address found afterwards can only come from this preview.
    QGuiApplication::clipboard()->clear();
    m_player->Add(ModalPlayer::Answer());
    m_editor->Click(IdPreview);
    const QString address = QStringLiteral("http://%1/GetProductPreviewPopMain.olm?itemId=P5").arg(m_service.host());
    QCOMPARE(m_player->seen(), QStringList {message(CProductWorkflow::kNoBrowserText.arg(address))});
    QCOMPARE(QGuiApplication::clipboard()->text(), address);
}

void TestProductWorkflow::shareCodesAfterASave()
{
    m_editor->MakeProduct(QStringLiteral("의자"), 1);
    // The product has not been saved and so has no codes to share: the click must open nothing.
    m_editor->Click(IdShare);
    LetPostedCallsArrive();
    QVERIFY(m_player->seen().isEmpty());
    save();
    QString address;
    // The address is copied out while the dialog is open, since its edit field cannot be relied on
    // after accept().
    m_player->Add([&address](QWidget *window) {
        address = window->findChild<QLineEdit *>(QString::number(CShareDlg::kAddressId))->text();
        qobject_cast<QDialog *>(window)->accept();
    });
    m_editor->Click(IdShare);
    QVERIFY(m_player->finished());
    QCOMPARE(m_player->seen().last(), QStringLiteral("CShareDlg"));
    QCOMPARE(address,
        QStringLiteral("http://%1/GetProductDtlAction.olm?itemId=%2&viewMode=0")
            .arg(m_service.host(), product().Header().itemID));
}

QTEST_MAIN(TestProductWorkflow)
#include "tst_productworkflow.moc"
