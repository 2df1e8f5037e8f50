#include "annotations/drtextbox.h"
#include "camerafixtures.h"
#include "modalplayer.h"
#include "photos.h"
#include "plugins/commandhost.h"
#include "product/openproduct.h"
#include "referenceservice.h"
#include "service/loginkey.h"
#include "service/serviceapi.h"
#include "setupcheck.h"
#include "support/sessionvalues.h"
#include "testenvironment.h"
#include "workflow/productworkflow.h"
#include "workflowfixture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QWidget>

namespace {

// What the workflow asks of the window it serves, answered by a plain widget: no main window.
class PlainHost final : public CCommandHost
{
public:
    QWidget *DialogParent() override { return &window; }
    bool StoreCanvas() override { return true; }
    void ShowPhotograph(int index) override { shown << index; }
    TrueSize::ScreenScale GetDrawingScale() const override { return {}; }

    QWidget window;
    QList<int> shown;
};

QString message(const QString &text)
{
    return QStringLiteral("message: ") + text;
}

} // namespace

// The product commands on the product alone, against the reference service: the window they run
// in is only a parent for their dialogs.
class TestWorkflowAlone final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void addsWhatCanBeAddedAndNamesTheRest();
    void savesAndOpensAPhonePhotographUpright();
    void textBoxesLeftOutAreToldOnce();

private:
    QString writePhoneJpeg(const QString &name, QSize stored, int orientation);
    [[nodiscard]] bool makeProduct(const QString &title, const QStringList &photographs);

    ReferenceService m_service;
    std::unique_ptr<TestEnvironment> m_env;
    SessionValues m_session;
    std::unique_ptr<COpenProduct> m_product;
    std::unique_ptr<PlainHost> m_host;
    std::unique_ptr<CProductWorkflow> m_workflow;
};

void TestWorkflowAlone::initTestCase()
{
    QVERIFY(m_service.start());
}

void TestWorkflowAlone::init()
{
    m_env = std::make_unique<TestEnvironment>();
    m_session.programFolder = m_env->programFolder();
    m_session.workFolder = m_session.programFolder + QStringLiteral("/__temp__");
    m_session.downloadFolder = m_session.workFolder + QStringLiteral("/__down__");
    QVERIFY(QDir().mkpath(m_session.downloadFolder));
    m_session.serviceHost = m_service.host();
    m_session.userId = QString::fromLatin1(ReferenceService::kDemoUser);
    m_session.password = QString::fromLatin1(ReferenceService::kDemoPassword);
    QString error;
    QVERIFY(ServiceApi::Login(m_session.serviceHost, m_session.userId, m_session.password, m_session.pnsCd, error));
    m_session.loginKey = ServiceApi::LoginKey(m_session.userId, m_session.password);
    m_product = std::make_unique<COpenProduct>(m_session.workFolder);
    m_host = std::make_unique<PlainHost>();
    m_workflow = std::make_unique<CProductWorkflow>(*m_product, m_session, *m_host);
}

void TestWorkflowAlone::cleanup()
{
    m_workflow.reset();
    m_host.reset();
    m_product.reset();
    m_env.reset();
}

// A JPEG stored in the sensor's orientation with the phone's Exif block, as phones write them.
QString TestWorkflowAlone::writePhoneJpeg(const QString &name, QSize stored, int orientation)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    MakePhoto(stored.width(), stored.height()).save(&buffer, "jpeg", 92);
    const QByteArray phone = CameraFixtures::WithExif(jpeg, CameraFixtures::ExifBlock(orientation, true));
    return m_env->writeFile(QStringLiteral("photos/") + name, phone);
}

bool TestWorkflowAlone::makeProduct(const QString &title, const QStringList &photographs)
{
    ProductHeader header;
    header.title = title;
    header.categories.Add(
        {QStringLiteral("탁자"), QStringLiteral("가구/인테리어|거실가구|탁자"), QStringLiteral("30202"), 2});
    m_product->SetHeader(header);
    m_product->SetState(COpenProduct::NewProduct);
    ModalPlayer player({WorkflowFixture::ChooseFiles(photographs)});
    player.Pass("CAddPhotosDlg");
    m_workflow->AddImages();
    SETUP_VERIFY(player.finished());
    return true;
}

// A damaged file in the middle of a selection is named with the reason; the others are added, in
// order, and the first is shown.
void TestWorkflowAlone::addsWhatCanBeAddedAndNamesTheRest()
{
    const QString first = m_env->path(QStringLiteral("photos/first.jpg"));
    QVERIFY(WritePhoto(first, 400, 300));
    const QString damaged = m_env->writeFile(QStringLiteral("photos/damaged.jpg"), "\xff\xd8\xff\xe0 not a picture");
    const QString last = m_env->path(QStringLiteral("photos/last.png"));
    QVERIFY(WritePhoto(last, 300, 200));

    m_product->SetState(COpenProduct::NewProduct);
    ModalPlayer player({WorkflowFixture::ChooseFiles({first, damaged, last}), ModalPlayer::Answer()});
    player.Pass("CAddPhotosDlg");
    m_workflow->AddImages();
    QVERIFY(player.finished());

    QCOMPARE(m_product->Images().GetCount(), 2);
    QCOMPARE(m_product->Images().GetAt(0).fileName, QStringLiteral("first.jpg"));
    QCOMPARE(m_product->Images().GetAt(1).fileName, QStringLiteral("last.png"));
    QCOMPARE(player.seen().size(), 2);
    QVERIFY2(player.seen().last().startsWith(message(QStringLiteral("damaged.jpg"))), qPrintable(player.seen().last()));
    QCOMPARE(m_host->shown, QList<int> {0});
    QVERIFY(!QFile::exists(m_session.workFolder + QStringLiteral("/damaged.jpg")));
    QVERIFY(m_product->IsModified());
}

// A portrait shot stored on its side comes in upright, is saved and uploaded that way, and opens
// upright again: the product saved is not modified, the one opened matches it.
void TestWorkflowAlone::savesAndOpensAPhonePhotographUpright()
{
    QVERIFY(
        makeProduct(QStringLiteral("세워 찍은 의자"), {writePhoneJpeg(QStringLiteral("IMG_0001.JPG"), {640, 480}, 6)}));
    QCOMPARE(m_product->Images().GetCount(), 1);
    QCOMPARE(QSize(m_product->Images().GetAt(0).imageWidth, m_product->Images().GetAt(0).imageHeight), QSize(480, 640));

    {
        ModalPlayer save({WorkflowFixture::ConfirmSaveOptions()});
        save.Pass("CFileUploadDlg");
        QVERIFY(m_workflow->SaveProduct());
    }
    QVERIFY(!m_product->IsModified());
    QVERIFY(!m_product->Header().itemID.isEmpty());

    ModalPlayer open({WorkflowFixture::OpenTitled(QStringLiteral("세워 찍은 의자"))});
    open.Pass("CFileDownloadDlg");
    open.Pass("CUnpackDlg");
    m_workflow->OpenProduct();
    QVERIFY(open.finished());
    QCOMPARE(m_product->GetState(), COpenProduct::OpenedProduct);
    QCOMPARE(m_product->Images().GetCount(), 1);
    const QImage opened(m_product->Images().GetAt(0).workingPath);
    QCOMPARE(opened.size(), QSize(480, 640));
    QVERIFY(!m_product->IsModified());
}

// Text boxes have no place in the package: the first save with some says so before the upload, the
// next save of the same product does not, and they stay in the product in hand.
void TestWorkflowAlone::textBoxesLeftOutAreToldOnce()
{
    const QString photo = m_env->path(QStringLiteral("photos/box.jpg"));
    QVERIFY(WritePhoto(photo, 400, 300));
    QVERIFY(makeProduct(QStringLiteral("글상자 있는 책상"), {photo}));
    m_product->Images().GetAt(0).annotations.AddTail(std::make_unique<CDrTextBox>());
    for (const bool told : {true, false}) {
        QStringList expected {QStringLiteral("CSave2Dlg")};
        ModalPlayer save({WorkflowFixture::ConfirmSaveOptions()});
        if (told) {
            save.Add(ModalPlayer::Answer());
            expected << message(CProductWorkflow::kTextBoxesNotSavedText);
        }
        save.Pass("CFileUploadDlg");
        QVERIFY(m_workflow->SaveProduct());
        QCOMPARE(save.seen(), expected);
    }
    QCOMPARE(m_product->Images().GetAt(0).annotations.GetCount(), 1);
}

QTEST_MAIN(TestWorkflowAlone)
#include "tst_workflowalone.moc"
