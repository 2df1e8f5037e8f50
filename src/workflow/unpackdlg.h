#pragma once

#include "package/packagereader.h"
#include "package/zipdefs.h"
#include "service/transferdlg.h"

#include <optional>

// Unpacks a downloaded product package into a folder and reads it, the working copies of its
// photographs made in a work folder, all on a worker thread, with the transfer window's progress
// and Cancel: a large package leaves the editor answering. It ends Accepted when the package was
// unpacked and read (TakeProduct then has it); a file that is no archive, or one a product package
// cannot be, ends it with a reason in plain words as its error text; Cancel ends it with none, and
// with no working copy left behind.
class CUnpackDlg final : public CTransferDlg
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CUnpackDlg)

public:
    static inline const QString kNotAnArchiveText = QStringLiteral("받은 파일이 상품 파일(zip)이 아닙니다.");
    static inline const QString kNotUnpackedText = QStringLiteral("상품 파일을 풀지 못했습니다.");

    CUnpackDlg(const QString &archivePath, const QString &folder, const QString &itemId, const QString &workFolder,
        QWidget *parent = nullptr);

    // The package read, once; nothing unless the window ended Accepted.
    std::optional<ProductPackage::ReadProduct> TakeProduct() { return std::exchange(m_product, std::nullopt); }

private:
    std::unique_ptr<CTransferThread> StartTransfer() override;
    QString Finish(CTransferThread &thread, bool success) override;

    QString m_archivePath;
    QString m_folder;
    QString m_itemId;
    QString m_workFolder;
    std::optional<ProductPackage::ReadProduct> m_product;
};
