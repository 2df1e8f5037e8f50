#include "productworkflow.h"

#include "addphotosdlg.h"
#include "annotations/drobject.h"
#include "dialogs/iteminfodlg.h"
#include "dialogs/openfiledlg.h"
#include "dialogs/save2dlg.h"
#include "dialogs/sharedlg.h"
#include "package/packagereader.h"
#include "package/packagewriter.h"
#include "plugins/commandhost.h"
#include "product/openproduct.h"
#include "product/photoimporter.h"
#include "product/workfolder.h"
#include "productannouncer.h"
#include "service/filedownloaddlg.h"
#include "service/fileuploaddlg.h"
#include "service/httpaddress.h"
#include "service/loginkey.h"
#include "service/serviceapi.h"
#include "service/serviceurls.h"
#include "skin/lmmessage.h"
#include "support/photoimport.h"
#include "support/sessionvalues.h"
#include "unpackdlg.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

namespace {

const QString kArchiveSuffix = QStringLiteral(".zip");

// Shows the wait cursor while the editor works without asking anything.
class WaitCursor final
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

bool hasTextBoxes(const COpenProduct &product)
{
    for (int i = 0; i < product.Images().GetCount(); ++i) {
        for (const auto &object : product.Images().GetAt(i).annotations) {
            if (object->GetType() == DRT_TEXTBOX)
                return true;
        }
    }
    return false;
}

QString inFolder(const QString &folder, const QString &name)
{
    return folder + QLatin1Char('/') + name;
}

} // namespace

CProductWorkflow::CProductWorkflow(COpenProduct &product, const SessionValues &session, CCommandHost &host)
    : m_product(product)
    , m_host(host)
    , m_session(session)
    , m_photoFolder(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation))
{
    if (!QFileInfo(m_photoFolder).isDir())
        m_photoFolder = QDir::homePath();
}

bool CProductWorkflow::Run(MainCommand command)
{
    switch (command) {
    case MainCommand::NewProduct:
        NewProduct();
        return true;
    case MainCommand::AddPhotos:
        AddImages();
        return true;
    case MainCommand::ProductDetails:
        EditDetails();
        return true;
    case MainCommand::OpenProduct:
        OpenProduct();
        return true;
    case MainCommand::Save:
        SaveProduct();
        return true;
    case MainCommand::Preview:
        PreviewProduct();
        return true;
    case MainCommand::Share:
        ShowShareCodes();
        return true;
    case MainCommand::Settings:
    case MainCommand::Logout:
        break;
    }
    return false;
}

QString CProductWorkflow::ImageFilter()
{
    QStringList shown;
    QStringList patterns;
    for (const QString &suffix : PhotoImport::kSuffixes) {
        shown << QStringLiteral("*.") + suffix;
        patterns << QStringLiteral("*.") + suffix << QStringLiteral("*.") + suffix.toUpper();
    }
    return QStringLiteral("Image files(%1) (%2)").arg(shown.join(QLatin1Char(',')), patterns.join(QLatin1Char(' ')));
}

QWidget *CProductWorkflow::Parent() const
{
    return m_host.DialogParent();
}

void CProductWorkflow::NewProduct()
{
    if (Product().IsModified() && !LmQuestion(Parent(), kDiscardQuestion))
        return;
    CItemInfoDlg details(m_session.serviceHost, m_session.pnsCd, Parent());
    if (details.exec() != QDialog::Accepted)
        return;
    Product().ClearProduct();
    m_textBoxesTold = false;
    WorkFolder::Empty(m_session.downloadFolder);
    WorkFolder::Empty(m_session.workFolder, m_session.downloadFolder);
    Product().SetHeader(details.GetRecord());
    Product().SetState(COpenProduct::NewProduct);
    AddImages();
}

void CProductWorkflow::AddImages()
{
    if (Product().GetState() == COpenProduct::NoProduct) {
        NewProduct();
        return;
    }
    QFileDialog chooser(Parent(), QString(), m_photoFolder);
    chooser.setFileMode(QFileDialog::ExistingFiles);
    chooser.setNameFilter(ImageFilter());
    // Qt's own dialog, the same on every desktop.
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    chooser.setOption(QFileDialog::HideNameFilterDetails);
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty())
        return;
    m_photoFolder = chooser.directory().absolutePath();
    // The photographs come in on workers, each into the strip as soon as it and the ones chosen
    // before it are in; the first one of an empty product goes onto the canvas at once.
    CPhotoImporter importer(Product(), chooser.selectedFiles());
    QObject::connect(&importer, &CPhotoImporter::photographAdded, &importer, [this](int index) {
        if (index == 0)
            m_host.ShowPhotograph(0);
    });
    WaitForImports(importer);
    if (!importer.Refusals().isEmpty())
        LmMessage(Parent(), importer.Refusals().join(QLatin1Char('\n')));
}

// The window's thread goes on painting and answering while the photographs come in; the seller's
// input waits meanwhile. A selection not in by kProgressDelay gets the progress window, whose
// Cancel keeps the photographs already in the strip.
void CProductWorkflow::WaitForImports(CPhotoImporter &importer)
{
    if (importer.IsFinished())
        return;
    {
        WaitCursor wait;
        QEventLoop loop;
        QObject::connect(&importer, &CPhotoImporter::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(kProgressDelay, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (importer.IsFinished())
        return;
    CAddPhotosDlg progress(importer, Parent());
    progress.exec();
}

void CProductWorkflow::EditDetails()
{
    if (Product().GetState() == COpenProduct::NoProduct)
        return;
    CItemInfoDlg details(m_session.serviceHost, m_session.pnsCd, Parent());
    details.SetRecord(Product().Header());
    if (details.exec() == QDialog::Accepted)
        Product().SetHeader(details.GetRecord());
}

void CProductWorkflow::OpenProduct()
{
    COpenFileDlg chooser(m_session.serviceHost, m_session.pnsCd, Parent());
    if (chooser.exec() != QDialog::Accepted)
        return;
    const COpenItem item = chooser.GetChosenItem();
    QString localPath;
    // A package that was not opened is of no use and may be large: it goes on every way out but
    // success (a refusal, a failure, a cancel).
    auto dropDownload = qScopeGuard([&localPath] { QFile::remove(localPath); });
    if (!Download(item, localPath))
        return;
    // The package is unpacked and read beside the product in hand, which stays as it is until the
    // new one has loaded; a cancel or a refusal leaves it untouched.
    const QString staging = inFolder(m_session.downloadFolder, kStagingName);
    const QString stagedWork = inFolder(staging, kStagedWorkName);
    QString refusal;
    std::optional<ProductPackage::ReadProduct> read = Unpack(localPath, staging, item.itemId, stagedWork, refusal);
    if (read) {
        COpenProduct opened(stagedWork);
        ProductPackage::TakeInto(opened, std::move(*read));
        WorkFolder::Empty(m_session.workFolder, m_session.downloadFolder);
        if (!Product().TakeOver(opened))
            refusal = kNotTakenText;
        m_textBoxesTold = false;
        opened.ClearProduct();
    }
    WorkFolder::Empty(staging);
    if (!refusal.isEmpty()) {
        LmMessage(Parent(), kNotAnArchiveText + QLatin1Char('\n') + refusal);
        return;
    }
    if (!read)
        return; // cancelled
    dropDownload.dismiss();
    CUploadAnswer answer = Product().GetUploadAnswer();
    answer.key1 = item.key1;
    answer.key2 = item.key2;
    answer.key3 = item.key3;
    Product().SetUploadAnswer(answer);
    if (!Product().Images().IsEmpty())
        m_host.ShowPhotograph(0);
}

// Fetches the chosen product's package into the download folder; on failure the dialog's error
// text, when it has one, has been shown.
bool CProductWorkflow::Download(const COpenItem &item, QString &localPath)
{
    QDir().mkpath(m_session.downloadFolder);
    localPath = inFolder(m_session.downloadFolder, kDownloadName);
    CFileDownloadDlg download(
        ServiceUrls::PackageDownload(m_session.serviceHost, item.itemId, m_session.userId, m_session.loginKey),
        localPath, Parent());
    if (download.exec() == QDialog::Accepted)
        return true;
    if (!download.GetErrorText().isEmpty())
        LmMessage(Parent(), download.GetErrorText());
    return false;
}

// Unpacks the downloaded archive into folder and reads the package, its working copies made in
// workFolder, on a worker behind the unpack window. Nothing when it was not read: refusal then says
// why, or stays empty when the seller cancelled.
std::optional<ProductPackage::ReadProduct> CProductWorkflow::Unpack(
    const QString &localPath, const QString &folder, const QString &itemId, const QString &workFolder, QString &refusal)
{
    WorkFolder::Empty(folder);
    if (!QDir().mkpath(folder)) {
        refusal = CUnpackDlg::kNotUnpackedText;
        return std::nullopt;
    }
    CUnpackDlg unpack(localPath, folder, itemId, workFolder, Parent());
    if (unpack.exec() == QDialog::Accepted)
        return unpack.TakeProduct();
    refusal = unpack.GetErrorText();
    if (refusal == CUnpackDlg::kNotAnArchiveText)
        QFile::remove(localPath);
    return std::nullopt;
}

bool CProductWorkflow::SaveProduct()
{
    if (Product().GetState() == COpenProduct::NoProduct)
        return false;
    if (Product().Images().IsEmpty()) {
        LmMessage(Parent(), kNoPhotographsText);
        return false;
    }
    if (!m_host.StoreCanvas())
        return false; // the edit stays on the canvas; an upload now would carry the old picture
    ProductHeader &header = Product().Header();
    header.saveOptionsSet = false;
    CSave2Dlg options(Parent());
    if (options.exec() != QDialog::Accepted)
        return false;
    header.saveOptionsSet = true;
    header.publicType = options.GetOptions().publicType;
    // The package has no place for text boxes: the seller hears it once, before they are left out.
    if (!m_textBoxesTold && hasTextBoxes(Product())) {
        LmMessage(Parent(), kTextBoxesNotSavedText);
        m_textBoxesTold = true;
    }
    if (header.itemID.isEmpty()) {
        WaitCursor wait;
        QString itemId;
        if (!ServiceApi::GetProductKey(
                m_session.serviceHost, m_session.userId, m_session.password, m_session.pnsCd, itemId)) {
            LmMessage(Parent(), kNoProductKeyText);
            return false;
        }
        header.itemID = itemId;
    }
    if (!WritePackage() || !Upload())
        return false;
    // The product is saved whatever becomes of the announcement.
    if (options.GetOptions().facebook && m_announcer)
        m_announcer->PostToFacebook(Product());
    Product().MarkSaved();
    return true;
}

// Writes the package files and their archive into the work folder.
bool CProductWorkflow::WritePackage()
{
    WaitCursor wait;
    // The words of old come first; the reason and the folder follow on lines of their own.
    if (!ProductPackage::WritePackageFiles(Product(), m_host.GetDrawingScale())) {
        LmMessage(
            Parent(), kFilesNotWrittenText + QLatin1Char('\n') + WorkFolder::WriteFailure(Product().WorkFolder()));
        return false;
    }
    if (!ProductPackage::ZipPackage(Product(), ArchivePath())) {
        LmMessage(
            Parent(), kArchiveNotWrittenText + QLatin1Char('\n') + WorkFolder::WriteFailure(Product().WorkFolder()));
        return false;
    }
    return true;
}

// Sends the archive; a failure's text is shown, a cancel passes in silence.
bool CProductWorkflow::Upload()
{
    const QString loginKey = ServiceApi::LoginKey(m_session.userId, m_session.password);
    CFileUploadDlg upload(ServiceUrls::PackageUpload(m_session.serviceHost), ArchivePath(),
        ServiceUrls::UploadFileName(m_session.userId, m_session.pnsCd, loginKey), Parent());
    if (upload.exec() != QDialog::Accepted) {
        if (!upload.GetErrorText().isEmpty())
            LmMessage(Parent(), upload.GetErrorText());
        return false;
    }
    Product().SetUploadAnswer(upload.GetUploadAnswer());
    return true;
}

QString CProductWorkflow::ArchivePath() const
{
    return inFolder(m_session.workFolder, Product().Header().itemID + kArchiveSuffix);
}

void CProductWorkflow::PreviewProduct()
{
    if (Product().GetState() == COpenProduct::NoProduct)
        return;
    if (Product().Header().itemID.isEmpty()) {
        if (!LmQuestion(Parent(), kSaveFirstQuestion) || !SaveProduct())
            return;
    }
    // The service's addresses carry no scheme; the browser is handed a whole one.
    const QString address
        = HttpAddress::Absolute(ServiceUrls::PreviewPage(m_session.serviceHost, Product().Header().itemID));
    if (QDesktopServices::openUrl(QUrl(address)))
        return;
    // No browser is set up: the seller can still paste the address into one.
    QGuiApplication::clipboard()->setText(address);
    LmMessage(Parent(), kNoBrowserText.arg(address));
}

void CProductWorkflow::ShowShareCodes()
{
    const QString &itemId = Product().Header().itemID;
    if (itemId.isEmpty() || Product().GetUploadAnswer().key1.isEmpty())
        return;
    CShareDlg share(m_session.serviceHost, itemId, Product().GetUploadAnswer(), Parent());
    share.exec();
}
