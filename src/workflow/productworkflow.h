#pragma once

#include "package/packagereader.h"
#include "plugins/maincommands.h"

#include <QString>

#include <chrono>
#include <optional>

class CCommandHost;
class COpenProduct;
class CPhotoImporter;
class QWidget;
class CProductAnnouncer;
struct COpenItem;
struct SessionValues;

// The main window's product commands: start a new product, add photographs, edit the details,
// open a product stored on the service, save (and upload) it, preview it in the browser and show
// its embed codes. Each command tells the user what went wrong itself; the service is reached
// with the logged-in session's values.
class CProductWorkflow final
{
public:
    static inline const QString kDiscardQuestion
        = QStringLiteral("데이터가 수정되었습니다.\n수정된 데이터를 버리시겠습니까?");
    static inline const QString kNotAnArchiveText = QStringLiteral("파일을 열지 못했습니다.");
    static inline const QString kNoPhotographsText = QStringLiteral("이미지를 등록하세요.");
    static inline const QString kNoProductKeyText = QStringLiteral("서버와 열결되지 않습니다.");
    static inline const QString kFilesNotWrittenText = QStringLiteral("파일저장 실패!");
    static inline const QString kArchiveNotWrittenText = QStringLiteral("zip 저장실패");
    static inline const QString kSaveFirstQuestion
        = QStringLiteral("컨텐츠 저장 후 사용할 수있습니다.\n컨텐츠를 저장 하시겠습니까?");
    // %1: the preview address, which is put on the clipboard instead.
    static inline const QString kNoBrowserText = QStringLiteral(
        "웹 브라우저를 열 수 없습니다.\n미리보기 주소를 클립보드에 복사했습니다. 브라우저에 붙여 넣어 주세요.\n%1");
    // The file dialog's filter: every kind of photograph that can be added, in either letter case
    // (cameras and phones name files IMG_0001.JPG or .HEIC).
    static QString ImageFilter();
    // The downloaded package, in the download folder.
    static inline const QString kDownloadName = QStringLiteral("item.dat");
    // Where, in the download folder, a downloaded package is unpacked and read before it replaces
    // the product in hand.
    static inline const QString kStagingName = QStringLiteral("__open__");
    static inline const QString kStagedWorkName = QStringLiteral("__work__");
    // The second line under kNotAnArchiveText when a package could not be opened.
    static inline const QString kUnreadablePackageText = ProductPackage::kUnreadableText;
    static inline const QString kTextBoxesNotSavedText = QStringLiteral(
        "글상자는 상품 파일에 저장되지 않습니다.\n상품을 닫았다가 다시 열면 글상자는 보이지 않습니다.");
    static inline const QString kNotTakenText = QStringLiteral("사진을 작업 폴더로 옮기지 못했습니다.");
    // Photographs added within this need no progress window: it would only flash.
    static constexpr std::chrono::milliseconds kProgressDelay {500};

    // All three must outlive the workflow.
    CProductWorkflow(COpenProduct &product, const SessionValues &session, CCommandHost &host);
    CProductWorkflow(const CProductWorkflow &) = delete;
    CProductWorkflow &operator=(const CProductWorkflow &) = delete;

    // Who announces a saved product when the save options ask for it; must outlive the workflow.
    void SetAnnouncer(CProductAnnouncer *announcer) { m_announcer = announcer; }

    // Carries out a product command; false for a command that is not one of them.
    bool Run(MainCommand command);

    void NewProduct();
    void AddImages();
    void EditDetails();
    void OpenProduct();
    bool SaveProduct();
    void PreviewProduct();
    void ShowShareCodes();

    // Where the archive of a save is built: in the work folder, named after the item identifier.
    QString ArchivePath() const;

private:
    COpenProduct &Product() const { return m_product; }
    QWidget *Parent() const;
    void WaitForImports(CPhotoImporter &importer);
    bool Download(const COpenItem &item, QString &localPath);
    std::optional<ProductPackage::ReadProduct> Unpack(const QString &localPath, const QString &folder,
        const QString &itemId, const QString &workFolder, QString &refusal);
    bool WritePackage();
    bool Upload();

    COpenProduct &m_product;
    CCommandHost &m_host;
    const SessionValues &m_session;
    CProductAnnouncer *m_announcer = nullptr;
    // Where the file dialog opens: the pictures folder at first, then the folder last chosen from.
    QString m_photoFolder;
    // The seller has heard, for the product in hand, that its text boxes are not saved.
    bool m_textBoxesTold = false;
};
