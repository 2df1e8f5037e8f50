#pragma once

#include "service/transferdlg.h"
#include "support/uploadanswer.h"

// Uploads a product package and takes the service's answer. A failure leaves the service's refusal
// ("서버에서 업로드 오류 응답을 받았습니다 : (...)") or, without one, "파일을 전송 하지 못했습니다."
// in the error text.
class CFileUploadDlg final : public CTransferDlg
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CFileUploadDlg)

public:
    static inline const QString kFailedText = QStringLiteral("파일을 전송 하지 못했습니다.");

    // fileName is the name the package travels under.
    CFileUploadDlg(const QString &url, const QString &localPath, const QString &fileName, QWidget *parent = nullptr);

    // Filled when the window ended with Accepted.
    const CUploadAnswer &GetUploadAnswer() const { return m_answer; }

private:
    std::unique_ptr<CTransferThread> StartTransfer() override;
    QString Finish(CTransferThread &thread, bool success) override;

    QString m_url;
    QString m_localPath;
    QString m_fileName;
    CUploadAnswer m_answer;
};
