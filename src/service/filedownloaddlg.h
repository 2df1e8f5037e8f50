#pragma once

#include "service/transferdlg.h"

// Downloads a product package into a local file. A failure leaves the error text "파일을 다운로드
// 하지 못했습니다.", the message that the product file is too large for a package when it is, or
// the message that the service could not be reached securely when its certificate did not verify
// or it speaks no acceptable TLS; a cancelled or failed download leaves the part already written
// in the file.
class CFileDownloadDlg final : public CTransferDlg
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CFileDownloadDlg)

public:
    static inline const QString kFailedText = QStringLiteral("파일을 다운로드 하지 못했습니다.");
    static inline const QString kTooLargeText = QStringLiteral("상품 파일이 너무 커서 다운로드 하지 못했습니다.");

    CFileDownloadDlg(const QString &url, const QString &localPath, QWidget *parent = nullptr);

private:
    std::unique_ptr<CTransferThread> StartTransfer() override;
    QString Finish(CTransferThread &thread, bool success) override;

    QString m_url;
    QString m_localPath;
};
