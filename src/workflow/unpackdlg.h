#pragma once

#include "package/zipdefs.h"
#include "service/transferdlg.h"

// Unpacks a downloaded product package into a folder on a worker thread, with the transfer
// window's progress and Cancel: a large package leaves the editor answering. It ends Accepted when
// every entry was unpacked; a file that is no archive, or one a product package cannot be, ends it
// with a reason in plain words as its error text; Cancel ends it with none.
class CUnpackDlg final : public CTransferDlg
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CUnpackDlg)

public:
    static inline const QString kNotAnArchiveText = QStringLiteral("받은 파일이 상품 파일(zip)이 아닙니다.");
    static inline const QString kNotUnpackedText = QStringLiteral("상품 파일을 풀지 못했습니다.");

    CUnpackDlg(const QString &archivePath, const QString &folder, QWidget *parent = nullptr);

private:
    std::unique_ptr<CTransferThread> StartTransfer() override;
    QString Finish(CTransferThread &thread, bool success) override;

    QString m_archivePath;
    QString m_folder;
};
