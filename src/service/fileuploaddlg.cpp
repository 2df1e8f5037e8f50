/*
 * Runs one upload on a worker thread. StartTransfer creates the thread and calls Watch before
 * Start, and Finish turns its outcome into the error text, empty on success.
 */
#include "service/fileuploaddlg.h"

#include "service/upthread.h"

CFileUploadDlg::CFileUploadDlg(const QString &url, const QString &localPath, const QString &fileName, QWidget *parent)
    : CTransferDlg(QStringLiteral("파일을 저장 하고 있습니다."), parent)
    , m_url(url)
    , m_localPath(localPath)
    , m_fileName(fileName)
{ }

std::unique_ptr<CTransferThread> CFileUploadDlg::StartTransfer()
{
    auto thread = std::make_unique<CUpThread>();
    Watch(*thread);
    if (!thread->Start(m_url, m_localPath, m_fileName))
        return nullptr;
    return thread;
}

QString CFileUploadDlg::Finish(CTransferThread &thread, bool success)
{
    const auto &upload = static_cast<const CUpThread &>(thread);
    // Taken before success is looked at, so a failed upload leaves its answer here too.
    m_answer = upload.GetUploadAnswer();
    if (success)
        return {};
    return upload.GetErrorText().isEmpty() ? kFailedText : upload.GetErrorText();
}
